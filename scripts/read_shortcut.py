#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk) starts, from the file's own bytes (the Shell Link
format): its target, its start folder and its arguments, one a line, as

    target: C:\\...\\tolvan-viewer.exe
    start: C:\\...\\Tolvan Viewer
    arguments:

The target is the link information's local path, which is what Windows opens when the
shortcut's drive is there. Exits with 1 and a message on standard error for a file that is no
shortcut or has no local target."""

import struct
import sys

LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")
HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, IS_UNICODE = 0x10, 0x20, 0x80
VOLUME_ID_AND_LOCAL_BASE_PATH = 0x1


class NotAShortcut(Exception):
    pass


def unpack(fmt, data, offset):
    size = struct.calcsize(fmt)
    if offset < 0 or offset + size > len(data):
        raise NotAShortcut(f"ends before offset {offset + size}")
    return struct.unpack_from(fmt, data, offset)


def c_string(data, offset, wide):
    """The zero-ended string at offset: UTF-16 when wide, else in the ANSI code page."""
    if wide:
        end = offset
        while end + 1 < len(data) and data[end : end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    end = data.find(b"\0", offset)
    if end < 0:
        raise NotAShortcut("a path without its end")
    return data[offset:end].decode("cp1252")


def local_target(data, start):
    """The target path of the LinkInfo structure at start, or None when it has none."""
    size, header, flags, _, base, _, suffix = unpack("<7I", data, start)
    if start + size > len(data):
        raise NotAShortcut("its link information ends past the file")
    if not flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
        return None
    if header >= 0x24:
        base_w, suffix_w = unpack("<2I", data, start + 0x1C)
        return c_string(data, start + base_w, True) + c_string(data, start + suffix_w, True)
    return c_string(data, start + base, False) + c_string(data, start + suffix, False)


def read(data):
    header, clsid, flags = unpack("<I16sI", data, 0)
    if header != 0x4C or clsid != LINK_CLSID:
        raise NotAShortcut("no Shell Link header")
    offset = 0x4C
    if flags & HAS_ID_LIST:
        (id_list,) = unpack("<H", data, offset)
        offset += 2 + id_list
    target = None
    if flags & HAS_LINK_INFO:
        target = local_target(data, offset)
        (size,) = unpack("<I", data, offset)
        offset += size
    if target is None:
        raise NotAShortcut("no local target")
    strings = {}
    wide = bool(flags & IS_UNICODE)
    for flag in (HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR, HAS_ARGUMENTS):
        if flags & flag:
            (count,) = unpack("<H", data, offset)
            length = count * (2 if wide else 1)
            unpack(f"<{length}s", data, offset + 2)
            text = data[offset + 2 : offset + 2 + length]
            # Windows counts no terminating zero, Wine's shell counts it: no path holds one,
            # so the text ends at the first.
            strings[flag] = text.decode("utf-16-le" if wide else "cp1252").split("\0")[0]
            offset += 2 + length
    return target, strings.get(HAS_WORKING_DIR, ""), strings.get(HAS_ARGUMENTS, "")


def main():
    if len(sys.argv) != 2:
        print(f"usage: {sys.argv[0]} SHORTCUT.lnk", file=sys.stderr)
        return 2
    try:
        with open(sys.argv[1], "rb") as f:
            target, start, arguments = read(f.read())
    except (OSError, NotAShortcut, UnicodeDecodeError) as e:
        print(f"{sys.argv[1]}: {e}", file=sys.stderr)
        return 1
    print(f"target: {target}\nstart: {start}\narguments: {arguments}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Tests of scripts/read_shortcut.py on shortcuts put together byte by byte from the Shell
Link format: as Windows writes them, as Wine's shell writes them, and broken ones."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # nothing left beside the scripts
import read_shortcut  # noqa: E402

CLSID = bytes.fromhex("0114020000000000c000000000000046")


def link_info(base, suffix, wide):
    """A LinkInfo of a local path: a volume without a label, then the path in two parts; in
    ANSI only, or with the UTF-16 copies that a header of 0x24 bytes points to."""
    header = 0x24 if wide else 0x1C
    volume = struct.pack("<4I", 0x11, 3, 0x1234, 0x10) + b"\0"
    ansi_base = base.encode("cp1252", "replace") + b"\0"
    ansi_suffix = suffix.encode("cp1252", "replace") + b"\0"
    body = volume + ansi_base + ansi_suffix
    offsets = [header, header + len(volume), 0, header + len(volume) + len(ansi_base)]
    if wide:
        wide_base = header + len(body)
        body += base.encode("utf-16-le") + b"\0\0"
        wide_suffix = header + len(body)
        body += suffix.encode("utf-16-le") + b"\0\0"
        offsets += [wide_base, wide_suffix]
    fields = struct.pack("<3I", header + len(body), header, 0x1) + struct.pack(
        f"<{len(offsets)}I", *offsets
    )
    return fields + body


def shortcut(info, start, arguments, count_zero=False, id_list=b"\x14\0" + bytes(18)):
    """A Unicode shortcut with an ID list, the LinkInfo given, a description, the start
    folder and the arguments; count_zero counts each string's terminating zero, as Wine does."""
    flags = 0x1 | 0x2 | 0x4 | 0x10 | 0x20 | 0x80
    data = struct.pack("<I16sI", 0x4C, CLSID, flags) + bytes(0x4C - 24)
    data += struct.pack("<H", len(id_list)) + id_list + info
    for text in ("A description", start, arguments):
        if count_zero:
            text += "\0"
        data += struct.pack("<H", len(text)) + text.encode("utf-16-le")
    return data


class ReadShortcutTest(unittest.TestCase):
    def test_what_it_starts(self):
        cases = [
            # (what, the target's two parts, with UTF-16 copies, start folder, arguments,
            # zero counted)
            (
                "as Windows writes it",
                ("D:\\Games\\Tolvan Viewer\\tolvan-viewer.exe", ""),
                False,
                "D:\\Spiele\\Tolvan Viewer",
                "",
                False,
            ),
            (
                "as Wine writes it",
                ("C:\\users\\ann\\tolvan-viewer.exe", ""),
                False,
                "C:\\users\\ann\\AppData\\Local\\Tolvan Viewer",
                "",
                True,
            ),
            (
                "a path beyond the ANSI code page, in two parts",
                ("C:\\Users\\", "Дмитрий\\tolvan-viewer.exe"),
                True,
                "C:\\Users\\Дмитрий\\AppData\\Local\\Tolvan Viewer",
                "--import C:\\Sierra",
                False,
            ),
        ]
        for what, (base, suffix), wide, start, arguments, count_zero in cases:
            with self.subTest(what):
                data = shortcut(link_info(base, suffix, wide), start, arguments, count_zero)
                self.assertEqual(read_shortcut.read(data), (base + suffix, start, arguments))

    def test_no_shortcut(self):
        good = shortcut(link_info("C:\\a.exe", "", False), "C:\\", "")
        no_local_path = bytearray(good)
        # The LinkInfo's flags, after the header, the ID list and the LinkInfo's own size.
        flags_at = 0x4C + 2 + 20 + 8
        no_local_path[flags_at : flags_at + 4] = struct.pack("<I", 0)
        cases = [
            ("empty", b""),
            ("text", b"PATH: C:\\Sierra\\HomeWorld\\\r\n"),
            ("another class", good[:4] + bytes(16) + good[20:]),
            ("cut in its header", good[:0x30]),
            ("cut in its ID list", good[: 0x4C + 10]),
            ("cut in its strings", good[:-3]),
            ("no local path", bytes(no_local_path)),
            (
                "a LinkInfo past the end",
                good[: 0x4C + 2 + 20] + struct.pack("<I", 0xFFFF) + good[0x4C + 26 :],
            ),
        ]
        for what, data in cases:
            with self.subTest(what):
                with self.assertRaises(read_shortcut.NotAShortcut):
                    read_shortcut.read(data)


if __name__ == "__main__":
    unittest.main()

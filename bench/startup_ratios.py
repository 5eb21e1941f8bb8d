#!/usr/bin/env python3
"""Prints each command of a hyperfine JSON export with its median and its ratio to the first
command's (the bare window's): bench/startup_ratios.py TIMES.json"""
import json
import sys

results = json.load(open(sys.argv[1]))["results"]
bare = results[0]["median"]
for r in results:
    name = r["command"].split("startup_viewer", 1)[1].strip() or "(the viewer)"
    name = name.removeprefix(".exe").strip() or "(the viewer)"
    name = name.replace(sys.argv[1].rsplit("/", 1)[0], "...")
    print(f"{name:32} median {1000 * r['median']:6.1f} ms  {r['median'] / bare:4.2f}x bare"
          f"  (user {1000 * r['user']:5.1f} ms, system {1000 * r['system']:5.1f} ms)")

#!/usr/bin/env python3
"""Writes a font file's GSUB and GPOS tables as fuzzer seeds: one file each, its first byte 0 for
the substitution table and 1 for the positioning table, as the layout-table fuzzer reads them.
Usage: tools/font_tables.py FONT FOLDER"""
import pathlib
import struct
import sys


def main():
    font, folder = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    data = font.read_bytes()
    count = struct.unpack(">H", data[4:6])[0]
    folder.mkdir(parents=True, exist_ok=True)
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        kind = {b"GSUB": 0, b"GPOS": 1}.get(tag)
        if kind is not None:
            (folder / tag.decode()).write_bytes(bytes([kind]) + data[offset:offset + length])


if __name__ == "__main__":
    main()

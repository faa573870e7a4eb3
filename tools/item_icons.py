#!/usr/bin/env python3
"""Writes the economy items' icons: for every item asset under assets/resources/Economy/Items
whose "thumbnail" names a sprite, the sprite (<path>.json) and its picture (<path>.png), a
badge in the item's colour. Rerun after adding an item.

Usage: python3 tools/item_icons.py
"""
import hashlib
import json
import pathlib
import struct
import zlib

RESOURCES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "resources"
SIZE = 64


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def badge(item_id):
    # A colour of its own per id, a darker rim, transparent corners.
    r, g, b = hashlib.md5(item_id.encode()).digest()[:3]
    rows = []
    centre, radius = (SIZE - 1) / 2, SIZE / 2 - 1
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            distance = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if distance > radius:
                row += [0, 0, 0, 0]
            elif distance > radius - 4:
                row += [r // 2, g // 2, b // 2, 255]
            else:
                row += [r, g, b, 255]
        rows.append(row)
    return png(SIZE, SIZE, rows)


def main():
    for item in sorted((RESOURCES / "Economy" / "Items").rglob("*.json")):
        data = json.loads(item.read_text())
        thumbnail = data.get("thumbnail")
        if not isinstance(thumbnail, dict) or "asset" not in thumbnail:
            continue
        sprite = RESOURCES / (thumbnail["asset"] + ".json")
        picture = thumbnail["asset"] + ".png"
        sprite.parent.mkdir(parents=True, exist_ok=True)
        sprite.write_text(json.dumps({"File": picture}) + "\n")
        (RESOURCES / picture).write_bytes(badge(data["id"]))
        print(thumbnail["asset"])


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""make-ico.py OUT.ico PNG... -- one Windows icon file holding the PNG pictures as they are
(square, 1 to 256 pixels a side; Windows reads PNG entries since Vista)."""
import struct
import sys


def size_of(png):
    # The IHDR chunk follows the 8-byte signature: its data starts with width and height.
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    width, height = struct.unpack(">II", png[16:24])
    if width != height or not 1 <= width <= 256:
        raise ValueError(f"{width} x {height}: an icon entry is square, at most 256")
    return width


def main():
    # An option is no file name: a mistyped one must not become the output.
    if len(sys.argv) < 3 or any(word.startswith("-") for word in sys.argv[1:]):
        print("usage: make-ico.py OUT.ico PNG...", file=sys.stderr)
        sys.exit(2)
    out, names = sys.argv[1], sys.argv[2:]
    pictures = []
    for name in names:
        with open(name, "rb") as f:
            pictures.append(f.read())
    header = struct.pack("<HHH", 0, 1, len(pictures))  # reserved, type 1 (icon), count
    offset = len(header) + 16 * len(pictures)
    entries = b""
    for png in pictures:
        side = size_of(png) % 256  # 0 stands for 256
        # width, height, colours, reserved, planes, bits a pixel, bytes, where they start
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(out, "wb") as f:
        f.write(header + entries + b"".join(pictures))


if __name__ == "__main__":
    try:
        main()
    except (OSError, ValueError) as error:
        sys.exit(f"make-ico.py: {error}")

#!/usr/bin/python3
# icon-png.py -- the page's icon.svg (filled rectangles on a whole-unit grid) as a PNG, each
# unit SCALE pixels, for the web app manifest: browsers install an app by a PNG icon
# Usage: scripts/icon-png.py ICON.SVG SCALE OUT.PNG
import re
import struct
import sys
import zlib


def Rectangles(svg):
    """(x, y, width, height, (r, g, b)) of each rect, and the view box's size."""
    box = re.search(r'viewBox="0 0 (\d+) (\d+)"', svg)
    found = []
    for attributes in re.findall(r'<rect\s([^>]*)/>', svg):
        values = dict(re.findall(r'(\w+)="([^"]*)"', attributes))
        colour = values['fill'].lstrip('#')
        found.append((int(values.get('x', 0)), int(values.get('y', 0)), int(values['width']),
                      int(values['height']), bytes.fromhex(colour)))
    return int(box.group(1)), int(box.group(2)), found


def Png(width, height, rows):
    def Chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b''.join(b'\0' + bytes(row) for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + Chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
            Chunk(b'IDAT', zlib.compress(raw, 9)) + Chunk(b'IEND', b''))


def main():
    source, scale, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(source) as f:
        width, height, rectangles = Rectangles(f.read())
    rows = [bytearray(3 * width * scale) for _ in range(height * scale)]
    for x, y, w, h, colour in rectangles:  # later rectangles paint over earlier ones
        for row in rows[y * scale:(y + h) * scale]:
            row[3 * x * scale:3 * (x + w) * scale] = colour * (w * scale)
    with open(out, 'wb') as f:
        f.write(Png(width * scale, height * scale, rows))


if __name__ == '__main__':
    main()

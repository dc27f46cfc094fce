#!/usr/bin/python3
"""Writes a BDF font with the glyphs of a Glyphoria font folder, for the peers.

The netpbm pipeline (pbmtext) reads BDF fonts: given this one, it typesets a
document with the same glyphs, cell for cell, as glyphoria-render does with
--no-indents --left 0 --upper 0, so that the two make the same picture.

    strip_to_bdf.py FONT_FOLDER OUTPUT.bdf
"""
import sys

from PIL import Image

CODES = {'d': 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz',
         'e': 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'f': 'abcdefghijklmnopqrstuvwxyz',
         'g': '`-=~!@#$%^&*()_+[]\\{}|;\':",./<>?', 'h': '0123456789'}


def read_descriptor(folder):
    with open(folder + '/font.dat', encoding='utf-8') as descriptor:
        lines = [line.rstrip('\r\n') for line in descriptor]
    width, height = (int(v) for v in lines[0][3:].split(','))
    chars = lines[1][5:].strip()
    if len(chars) <= 4 and all(c.lower() in CODES for c in chars):
        chars = ''.join(CODES[c.lower()] for c in chars)
    key = tuple(int(v) for v in lines[3][6:].split(',')) if len(lines) > 3 else (0, 0, 0)
    return width, height, chars, key


def main():
    folder, output = sys.argv[1], sys.argv[2]
    width, height, chars, key = read_descriptor(folder)
    strip = Image.open(folder + '/font.bmp').convert('RGB')
    glyphs = []
    for n, char in enumerate(chars):
        rows = []
        for y in range(1, height + 1):
            bits = 0
            for x in range(width):
                pixel = strip.getpixel((n * (width + 1) + x, y))
                bits = bits << 1 | (pixel != key)
            bits <<= (8 - width % 8) % 8
            rows.append('%0*X' % ((width + 7) // 8 * 2, bits))
        glyphs.append((ord(char), rows))
    glyphs.append((32, ['00' * ((width + 7) // 8)] * height))
    with open(output, 'w', encoding='ascii') as bdf:
        bdf.write('STARTFONT 2.1\nFONT glyphoria\nSIZE %d 75 75\n' % height)
        bdf.write('FONTBOUNDINGBOX %d %d 0 0\n' % (width, height))
        bdf.write('STARTPROPERTIES 2\nFONT_ASCENT %d\nFONT_DESCENT 0\nENDPROPERTIES\n' % height)
        bdf.write('CHARS %d\n' % len(glyphs))
        for code, rows in sorted(glyphs):
            bdf.write('STARTCHAR U+%04X\nENCODING %d\nSWIDTH 500 0\nDWIDTH %d 0\n' % (code, code, width))
            bdf.write('BBX %d %d 0 0\nBITMAP\n%s\nENDCHAR\n' % (width, height, '\n'.join(rows)))
        bdf.write('ENDFONT\n')


if __name__ == '__main__':
    main()

# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Draws one line of text from the glyphs and metrics Pillow reads from a BDF
# font: pillow_bdf_ink.py FONT.bdf TEXT DRAWN.png UNION.png OVERLAP.png
# DRAWN is Pillow's own drawing (ImageFont.load, ImageDraw.text); UNION draws
# every glyph Pillow read at its pen position with its offsets, the ink of all
# glyphs together (a BDF glyph is ink on nothing); OVERLAP marks the pixels
# that two or more glyph boxes cover, where Pillow's drawing pastes a later
# box over an earlier glyph. Prints Pillow's baseline row.
import sys

from PIL import BdfFontFile, Image, ImageDraw, ImageFont

bdf, text, drawn, union, overlap = sys.argv[1:6]
with open(bdf, "rb") as handle:
    font_file = BdfFontFile.BdfFontFile(handle)
font_file.save(drawn + ".pil")
font = ImageFont.load(drawn + ".pil")
size = font.getmask(text).size
picture = Image.new("L", size, 0)
ImageDraw.Draw(picture).text((0, 0), text, font=font, fill=255)
picture.save(drawn)

# Pillow's baseline: the highest glyph top among the glyphs it keeps.
glyphs = [g for g in font_file.glyph if g]
baseline = -min(dst[1] for (_, dst, _, _) in glyphs)
ink = Image.new("L", size, 0)
covered = [[0] * size[0] for _ in range(size[1])]
pen = 0
for c in text:
    glyph = font_file.glyph[ord(c)]
    if not glyph:
        continue
    (advance, _), (left, top, right, bottom), _, im = glyph
    bitmap = im.convert("L")
    for y in range(im.size[1]):
        for x in range(im.size[0]):
            px, py = pen + left + x, baseline + top + y
            if 0 <= px < size[0] and 0 <= py < size[1]:
                covered[py][px] += 1
                if bitmap.getpixel((x, y)):
                    ink.putpixel((px, py), 255)
    pen += advance
ink.save(union)
marks = Image.new("L", size, 0)
for y in range(size[1]):
    for x in range(size[0]):
        if covered[y][x] > 1:
            marks.putpixel((x, y), 255)
marks.save(overlap)
print(baseline)

# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Draws a text with Pillow's own BDF reader: pillow_bdf.py FONT.bdf TEXT OUT.png
# One line, each glyph placed by Pillow from the font's metrics, ink white on
# black, the picture the size Pillow gives the line.
import sys

from PIL import BdfFontFile, Image, ImageDraw, ImageFont

bdf, text, out = sys.argv[1], sys.argv[2], sys.argv[3]
with open(bdf, "rb") as handle:
    font_file = BdfFontFile.BdfFontFile(handle)
font_file.save(out + ".pil")
font = ImageFont.load(out + ".pil")
picture = Image.new("L", font.getmask(text).size, 0)
ImageDraw.Draw(picture).text((0, 0), text, font=font, fill=255)
picture.save(out)

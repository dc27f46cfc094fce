# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Draws a text from a BMFont font as an engine does, with Pillow:
# pillow_bmfont.py PARSED.json PAGE.png TEXT OUT.png. PARSED.json is the font
# as an independent reader parsed it. Each character's box is copied from the
# page to the pen position plus its offsets; the pen moves by its advance.
import json
import sys

from PIL import Image

parsed, page_path, text, out = sys.argv[1:5]
with open(parsed, encoding="utf-8") as handle:
    font = json.load(handle)
chars = {c["id"]: c for c in font["chars"]}
page = Image.open(page_path).convert("RGBA")
width = sum(chars[ord(ch)]["xadvance"] for ch in text)
picture = Image.new("L", (width, font["common"]["lineHeight"]), 0)
pen = 0
for ch in text:
    c = chars[ord(ch)]
    if c["width"] and c["height"]:
        box = page.crop((c["x"], c["y"], c["x"] + c["width"], c["y"] + c["height"]))
        ink = box.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
        picture.paste(255, (pen + c["xoffset"], c["yoffset"]), ink)
    pen += c["xadvance"]
picture.save(out)

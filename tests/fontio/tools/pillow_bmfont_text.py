# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Draws a text from a BMFont font as an engine without a shader does, with
# Pillow: pillow_bmfont_text.py PARSED.json PAGES_DIR TEXT OUT.png WIDTH HEIGHT
# X Y. PARSED.json is the font as an independent reader parsed it. The pen
# starts at (X, Y), the top of the first line; each character's box is
# copied, through its alpha, from its page to the pen plus its offsets, one
# after the other over a black picture; the pen moves by its advance and the
# kerning of the pair; a line feed starts the next line, lineHeight lower; a
# character the font lacks is left out.
import json
import os
import sys

from PIL import Image

parsed, pages_dir, text, out = sys.argv[1:5]
width, height, x0, y0 = (int(value) for value in sys.argv[5:9])
with open(parsed, encoding="utf-8") as handle:
    font = json.load(handle)
chars = {c["id"]: c for c in font["chars"]}
kernings = {(k["first"], k["second"]): k["amount"] for k in font.get("kernings", [])}
pages = [Image.open(os.path.join(pages_dir, name)).convert("RGBA") for name in font["pages"]]
picture = Image.new("RGB", (width, height), (0, 0, 0))
pen, top, previous = x0, y0, None
for ch in text:
    if ch == "\n":
        pen, top, previous = x0, top + font["common"]["lineHeight"], None
        continue
    c = chars.get(ord(ch))
    if c is None:  # a character the font lacks is left out
        continue
    if previous is not None:
        pen += kernings.get((previous, ord(ch)), 0)
    if c["width"] and c["height"]:
        page = pages[c["page"]]
        box = page.crop((c["x"], c["y"], c["x"] + c["width"], c["y"] + c["height"]))
        picture.paste(box.convert("RGB"), (pen + c["xoffset"], top + c["yoffset"]),
                      box.getchannel("A"))
    pen += c["xadvance"]
    previous = ord(ch)
picture.save(out)

# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   atspi_check.py APPLICATION
# Reads the accessibility tree of the running APPLICATION and checks what a
# screen reader is told: the roles of the window's controls, their names and
# the picture's size in its description. Then, where xdotool is at hand, it
# opens the font chooser (Ctrl+Shift+F), checks its list, filter and glyph
# map, clicks a character of the map where the screen reader says it is and
# presses Enter on it, and reads the document back: both went in. Prints the
# trees it read.
import shutil
import subprocess
import sys
import time

import pyatspi


def find_application(name, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        time.sleep(0.2)
    return None


def walk(node, depth, found):
    found.append((depth, node.getRoleName(), node.name, node.description))
    for child in node:
        if child is not None:
            walk(child, depth + 1, found)


def read_tree(application):
    tree = []
    walk(application, 0, tree)
    for depth, role, name, description in tree:
        print("  " * depth + f"{role} | {name} | {description}")
    return tree


def find_node(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for child in node:
        if child is not None:
            found = find_node(child, role, name)
            if found is not None:
                return found
    return None


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True,
                          text=True).stdout


def press(*keys):
    window = xdotool("search", "--name", "Glyphoria Library Demo").split()[0]
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "--delay", "80", *keys)
    time.sleep(1)


application = find_application(sys.argv[1], 30)
if application is None:
    sys.exit(f"FAIL: no application {sys.argv[1]} on the accessibility bus")
time.sleep(1)  # the window's first render
tree = read_tree(application)

# (role, name as it starts) of what must be there.
expected = [
    ("frame", "Glyphoria Library Demo"),
    ("text", "Document"),
    ("image", "Picture"),
    ("slider", "Font 1 of "),
    ("push button", "About"),
    ("push button", "Open"),
    ("push button", "Save"),
    ("push button", "More"),
    ("push button", "Exit"),
    ("push button", "Foreground colour: white"),
    ("push button", "Background colour: black"),
    ("slider", "Zoom 1x"),
    ("check box", "Transparent"),
    ("check box", "Fit to text"),
    ("check box", "Proportional"),
    ("label", "View zoom 1x"),
    ("text", "Canvas"),
    ("text", "Tab size"),
]
faults = []
for role, name in expected:
    if not any(r == role and n.startswith(name) for _, r, n, _ in tree):
        faults.append(f"no {role} named {name!r}")
picture = [d for _, r, n, d in tree if r == "image" and n == "Picture"]
if picture and "453 x 293 pixels" not in picture[0]:
    faults.append(f"the picture's description does not give its size: {picture[0]!r}")
for _, role, name, _ in tree:
    if role == "filler" and name:
        faults.append(f"a named control is a filler: {name!r}")
if faults:
    print("FAIL:", "; ".join(faults))
    sys.exit(1)
print(f"{len(tree)} accessible objects; every control has its role and name")

if shutil.which("xdotool") is None:
    print("SKIP: the font chooser is not checked: xdotool is not installed (Debian xdotool)")
    sys.exit(0)
press("ctrl+shift+f")
tree = read_tree(application)
for role, name in [("text", "Find font"), ("list", "Fonts"), ("list", "Characters of the font"),
                   ("list item", "Basic 5x7"), ("list item", "Candy 8x12"),
                   ("list item", "+, U+002B")]:
    if not any(r == role and n == name for _, r, n, _ in tree):
        faults.append(f"no {role} named {name!r}")
# A cell of the map is described by its code and its place in the strip.
for _, role, name, description in tree:
    if role == "list item" and name == "+, U+002B" and \
            not (description.startswith("U+002B, cell ") and description.endswith(" in the font")):
        faults.append(f"the map's + is described as {description!r}")
if faults:
    print("FAIL:", "; ".join(faults))
    sys.exit(1)
# "+" of the first font's map: clicked where the screen reader says it is,
# then Enter on it.
plus = find_node(application, "list item", "+, U+002B")
x, y, width, height = plus.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
xdotool("click", "1")
time.sleep(1)
press("Return")
document = find_node(application, "text", "Document")
text = document.queryText().getText(0, -1)
if text.count("+") != 2:
    print(f"FAIL: a click and Enter on + in the glyph map left the document {text!r}")
    sys.exit(1)
print("the font chooser and the glyph map have their roles, names and descriptions; a click and"
      " Enter insert")

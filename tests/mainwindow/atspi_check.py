# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   atspi_check.py APPLICATION
# Reads the accessibility tree of the running APPLICATION and checks what a
# screen reader is told: the roles of the window's controls, their names and
# the picture's size in its description. Prints the tree it read.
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


application = find_application(sys.argv[1], 30)
if application is None:
    sys.exit(f"FAIL: no application {sys.argv[1]} on the accessibility bus")
time.sleep(1)  # the window's first render
tree = []
walk(application, 0, tree)
for depth, role, name, description in tree:
    print("  " * depth + f"{role} | {name} | {description}")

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

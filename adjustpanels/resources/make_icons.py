#!/usr/bin/env python3
"""Writes the icons of the adjustment panels (the eyedroppers of the Levels
and Curves panels, the Curves panel's mode buttons) and the Qt resource
collection that lists them under the base style's folder, where every style
finds them through its fallbacks.

Everything here is drawn by this script as simple geometric SVG; run it again
after changing it: python3 make_icons.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = "DocumentFilters"

sys.path.insert(0, os.path.join(HERE, '..', '..', 'gui', 'resources'))
from icon_states import STATES  # noqa: E402

# An eyedropper: the bulb at the top right, the glass tube down to the tip
# at the bottom left, filled with the sample's tone.
DROPPER = ('<path d="M12.5 3.5 L16.5 7.5 L14.8 9.2 L10.8 5.2 Z" fill="{fg}"/>'
           '<path d="M11.6 6.4 L13.6 8.4 L6.2 15.8 L3.6 16.4 L4.2 13.8 Z" stroke="{fg}" stroke-width="1.2" '
           'fill="{ink}" stroke-linejoin="round"/>')

# 20 x 20 drawings; {fg} is the state's ink.
GLYPHS = {
    "white-eyedropper": DROPPER.replace("{ink}", "#ffffff"),
    "gray-eyedropper": DROPPER.replace("{ink}", "#8c8c8c"),
    "black-eyedropper": DROPPER.replace("{ink}", "#000000"),
    "point-eyedropper": DROPPER.replace("{ink}", "none") +
                        '<path d="M13 13 H19 M16 10 V16" stroke="{fg}" stroke-width="1.4"/>',
    # the Curves panel's modes: a spline through points, a free-hand pen
    "Curve/spline_mode": '<path d="M3 17 C7 16 9 4 17 3" stroke="{fg}" stroke-width="1.3" fill="none"/>'
                         '<rect x="1.5" y="15.5" width="3" height="3" fill="{fg}"/>'
                         '<rect x="8.5" y="8.5" width="3" height="3" fill="{fg}"/>'
                         '<rect x="15.5" y="1.5" width="3" height="3" fill="{fg}"/>',
    "Curve/pen_mode": '<path d="M3 17 L5 13 L7 14 L9 9 L11 10 L13 5" stroke="{fg}" stroke-width="1.3" '
                      'fill="none"/><path d="M14 2 L18 6 L11 13 L8.5 13.5 L9 11 Z" fill="{fg}"/>',
}


def svg(body, bg):
    back = f'<rect x="0.5" y="0.5" width="19" height="19" rx="3" fill="{bg}"/>' if bg else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">\n'
            f"{back}{body}\n</svg>\n")


def main():
    files = []
    for name, body in GLYPHS.items():
        for suffix, state in STATES.items():
            rel = f"{FOLDER}/{name}{suffix}.svg"
            path = os.path.join(HERE, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(svg(body.format(fg=state["fg"]), state["bg"]))
            files.append(rel)
    with open(os.path.join(HERE, "zorpa_adjustment_panels.qrc"), "w") as f:
        f.write("<!-- The icons of the adjustment panels, written by make_icons.py. -->\n<RCC>\n")
        f.write('  <qresource prefix="/Styles/ZorpaStyle">\n')
        for rel in sorted(files):
            f.write(f'    <file alias="{rel}">{rel}</file>\n')
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()

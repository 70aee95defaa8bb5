#!/usr/bin/env python3
"""Writes the icons of the shape layer panels (fill and stroke tabs) and the
Qt resource collection that lists them under the base style's folder, where
every style finds them through its fallbacks.

Everything here is drawn by this script as simple geometric SVG; run it again
after changing it: python3 make_icons.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = "DocumentFilters"

sys.path.insert(0, os.path.join(HERE, '..', '..', 'resources'))
from icon_states import STATES  # noqa: E402

# 20 x 20 drawings; {fg} is the state's ink.
GLYPHS = {
    # fill and stroke modes
    "select_no_color_mode": '<rect x="4" y="4" width="12" height="12" stroke="{fg}" stroke-width="1.4" fill="none"/>'
                            '<path d="M4 16 L16 4" stroke="#d02020" stroke-width="1.6"/>',
    "select_solid_mode": '<rect x="4" y="4" width="12" height="12" stroke="{fg}" stroke-width="1.4" fill="{fg}"/>',
    "select_gradient_mode": '<defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" stop-color="{fg}"/>'
                            '<stop offset="1" stop-color="{fg}" stop-opacity="0"/></linearGradient></defs>'
                            '<rect x="4" y="4" width="12" height="12" stroke="{fg}" stroke-width="1.4" fill="url(#g)"/>',
    # gradient types
    "Gradient/gradient_linear": '<defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" stop-color="{fg}"/>'
                                '<stop offset="1" stop-color="{fg}" stop-opacity="0"/></linearGradient></defs>'
                                '<rect x="3" y="3" width="14" height="14" fill="url(#g)"/>',
    "Gradient/gradient_radial": '<defs><radialGradient id="g"><stop offset="0" stop-color="{fg}"/>'
                                '<stop offset="1" stop-color="{fg}" stop-opacity="0"/></radialGradient></defs>'
                                '<rect x="3" y="3" width="14" height="14" fill="url(#g)"/>',
    "Gradient/gradient_angle": '<path d="M10 10 L10 3 A7 7 0 1 1 3 10 Z" fill="{fg}" fill-opacity="0.7"/>'
                               '<path d="M10 10 L3 10 A7 7 0 0 1 10 3 Z" fill="{fg}" fill-opacity="0.2"/>',
    "Gradient/gradient_reflected": '<defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" '
                                   'stop-color="{fg}" stop-opacity="0"/><stop offset="0.5" stop-color="{fg}"/>'
                                   '<stop offset="1" stop-color="{fg}" stop-opacity="0"/></linearGradient></defs>'
                                   '<rect x="3" y="3" width="14" height="14" fill="url(#g)"/>',
    "Gradient/gradient_diamond": '<path d="M10 2 L18 10 L10 18 L2 10 Z" fill="{fg}" fill-opacity="0.3"/>'
                                 '<path d="M10 6 L14 10 L10 14 L6 10 Z" fill="{fg}"/>',
    "Gradient/reverse_gradient": '<path d="M4 7 H15 M12 4 L15 7 L12 10 M16 13 H5 M8 10 L5 13 L8 16" stroke="{fg}" '
                                 'stroke-width="1.4" fill="none"/>',
    # pen styles
    "stroke_line": '<path d="M2 10 H18" stroke="{fg}" stroke-width="2"/>',
    "stroke_dash": '<path d="M2 10 H18" stroke="{fg}" stroke-width="2" stroke-dasharray="4 2"/>',
    "stroke_dot": '<path d="M2 10 H18" stroke="{fg}" stroke-width="2" stroke-dasharray="2 2"/>',
    "stroke_dash_dot": '<path d="M2 10 H18" stroke="{fg}" stroke-width="2" stroke-dasharray="5 2 2 2"/>',
    "stroke_dash_dot_dot": '<path d="M2 10 H18" stroke="{fg}" stroke-width="2" stroke-dasharray="5 2 2 2 2 2"/>',
    # caps: a thick line ending at the guide
    "flat_cap": '<path d="M2 10 H12" stroke="{fg}" stroke-width="6"/><path d="M12 3 V17" stroke="{fg}" '
                'stroke-width="0.8"/>',
    "square_cap": '<path d="M2 10 H12" stroke="{fg}" stroke-width="6" stroke-linecap="square"/>'
                  '<path d="M12 3 V17" stroke="{fg}" stroke-width="0.8"/>',
    "round_cap": '<path d="M2 10 H12" stroke="{fg}" stroke-width="6" stroke-linecap="round"/>'
                 '<path d="M12 3 V17" stroke="{fg}" stroke-width="0.8"/>',
    # joins: a thick corner
    "miter_join": '<path d="M4 17 V5 H16" stroke="{fg}" stroke-width="5" fill="none" stroke-linejoin="miter"/>',
    "bevel_join": '<path d="M4 17 V5 H16" stroke="{fg}" stroke-width="5" fill="none" stroke-linejoin="bevel"/>',
    "round_join": '<path d="M4 17 V5 H16" stroke="{fg}" stroke-width="5" fill="none" stroke-linejoin="round"/>',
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
    with open(os.path.join(HERE, "zorpa_layer_panels.qrc"), "w") as f:
        f.write("<!-- The icons of the shape layer panels, written by make_icons.py. -->\n<RCC>\n")
        f.write('  <qresource prefix="/Styles/ZorpaStyle">\n')
        for rel in sorted(files):
            f.write(f'    <file alias="{rel}">{rel}</file>\n')
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()

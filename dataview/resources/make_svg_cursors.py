# Writes the guide tool's pointer drawings as SVG (our own drawings): every
# path is drawn twice, a wide white halo under a thin black line; "copy"
# variants add a small plus at the lower right.
PLUS = "M17 19 L23 19 M20 16 L20 22"
SHAPES = {
    "move_pivot_cursor": "M8 2 A5 5 0 1 0 8.01 2 M8 4 L8 10 M5 7 L11 7 M14 14 L22 22",
    "move_cursor": "M3 3 L3 15 L7 11 L10 18 M3 3 L12 12 L7 11",
    "copy_cursor": "M3 3 L3 15 L7 11 L10 18 M3 3 L12 12 L7 11",
    "size_hor_cursor": "M2 12 L22 12 M2 12 L6 8 M2 12 L6 16 M22 12 L18 8 M22 12 L18 16",
    "size_ver_cursor": "M12 2 L12 22 M12 2 L8 6 M12 2 L16 6 M12 22 L8 18 M12 22 L16 18",
    "rotate_cursor": "M5 14 A7 7 0 1 1 19 14 M19 14 L16 11 M19 14 L21 10",
    "split_hor_copy_cursor": "M11 3 L11 21 M13 3 L13 21 M2 12 L9 12 M15 12 L22 12 M2 12 L5 9 M2 12 L5 15",
    "split_ver_copy_cursor": "M3 11 L21 11 M3 13 L21 13 M12 2 L12 9 M12 15 L12 22 M12 2 L9 5 M12 2 L15 5",
}
COPIES = {"copy_cursor", "split_hor_copy_cursor", "split_ver_copy_cursor"}
EXTRA = {"size_hor_copy_cursor": "size_hor_cursor", "size_ver_copy_cursor": "size_ver_cursor",
         "copy_rotate_cursor": "rotate_cursor"}


def svg(path):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
            '  <path d="%s" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n'
            '  <path d="%s" fill="none" stroke="#000000" stroke-width="1.2" stroke-linecap="round"/>\n'
            "</svg>\n" % (path, path))


for name, path in SHAPES.items():
    if name in COPIES:
        path += " " + PLUS
    open("cursors/%s.svg" % name, "w").write(svg(path))
for name, base in EXTRA.items():
    open("cursors/%s.svg" % name, "w").write(svg(SHAPES[base] + " " + PLUS))

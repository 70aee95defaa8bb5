"""The inks and fills of a panel icon in each of its button states, shared by
the scripts that draw the panels' icons (gui/layerpanels/resources and
adjustpanels/resources). The state suffixes are the ones the styles look up.
"""

TEXT = "#0a0a0a"
ACCENT = "#2f7fd8"
WINDOW = "#d0d0d0"


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x * (1 - t) + y * t) for x, y in zip(a, b))


STATES = {
    "-normal": dict(fg=TEXT, bg=None),
    "-normal-hovered": dict(fg=mix(TEXT, ACCENT, 0.6), bg=None),
    "-normal-clicked": dict(fg=ACCENT, bg=None),
    "-normal-disabled": dict(fg=mix(TEXT, WINDOW, 0.65), bg=None),
    "-checked": dict(fg=TEXT, bg=mix(WINDOW, ACCENT, 0.45)),
    "-checked-hovered": dict(fg=TEXT, bg=mix(WINDOW, ACCENT, 0.6)),
    "-checked-clicked": dict(fg="#ffffff", bg=ACCENT),
    "-checked-disabled": dict(fg=mix(TEXT, WINDOW, 0.65), bg=mix(WINDOW, ACCENT, 0.2)),
}

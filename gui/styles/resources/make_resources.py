#!/usr/bin/env python3
"""Writes the style resources: palettes, skin pictures and icons of the nine
style folders, and the Qt resource collection that lists them.

Everything here is drawn by this script (simple geometric SVG and PNG
pictures); run it again after changing it: python3 make_resources.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

ROLE_NAMES = [
    "ToolButtonHighlight", "MenuItemHighlight", "Button1", "Button2", "Splitter1", "ChartPen", "ChartGrid",
    "Layers1", "Layers2", "Layers3", "ColorComponent1", "RangeGradientSlider1", "RangeGradientSlider2",
    "ColorWidget2Pen", "ColorPalette1", "ColorPalette2", "ColorPaletteDelimiter", "ColorPaletteInnerFrame",
    "ColorPaletteGradient0", "ColorPaletteGradient1", "ColorPaletteGradient2", "ColorBasketDark",
    "ColorBasketLight", "ColorBasketSelected", "ColorBasketNormal", "ColorButton1", "ColorButton2",
    "ColorButton3", "ColorButton4", "ColorButton5", "ComponentDark", "ComponentLight", "ViewportTilteScheme",
    "ZipViewUiBase", "ZipViewUiHighlight", "ZipViewUiText", "OverlayEdge", "OverlayTransparent", "SwatchesLine",
    "HintText", "HintBackground", "SepartingLines", "TabLineHighlight", "TabLineShadow", "TabShadow",
    "TabBorder", "WindowTitle", "WindowBorder", "RulersBackground", "RulersMarks", "RulersMouseMark",
    "NavigatorTicks", "RollupHeaderColor", "IndicatorArrowBase", "IndicatorArrowShadow",
    "IndicatorArrowHidhlight", "IndicatorArrowDisabled", "SliderFrame", "SliderArrow", "TopBarBackground",
    "ProgressBarBackground", "ProgressBarItem", "ShowCaseCheckedItem", "WindowBase", "WindowAlternateBase",
    "ViewportBackground", "DualSliderMiddleArea", "ViewportSplitterLine", "ViewportSplitterLineDisabled",
    "ActiveTabHeaderColor", "TabSelectedTextColor", "ButtonNormalColor", "ButtonHoveredColor",
    "ButtonClickedColor", "ButtonCheckedColor", "ButtonDisabledColor", "TooLButtonBorder",
    "RollupHeaderTextColor", "RollupTableInnerBorderColor", "DockingUnderTabTitleLineColor",
    "DockingWindowBorderColor", "DockingFilterFooterSeparatorColor", "SpinBoxBackgroundColor",
    "ScrollAreaDelimeter", "ShadowEffectColor", "ComboBoxFrameColor", "NavigatorImageFrameColor",
    "SliderHandleColor", "SliderLeftColor", "SpinBoxFrameColor", "RGBSliderHandleColor",
    "BrushPresetHoveredColor", "NewDockPresetClickedColor", "NewDockPresetHoveredColor",
    "NewDockPresetCheskedColor", "HistoryDefaultColor", "FileInfoDefaultColor", "FileInfoAlternativeColor",
    "BrushPresetUncheckedColor", "SliderHandleFrameColor", "ImageWindowCentralWidgetColor",
    "MenuAndComboboxSplittersColor", "FloatingDockFrameColor", "DoubleSliderHandsArea",
    "SliderDisableHandleFrameColor", "SliderDisableHandleColor", "PicturePresetComboBackSelectColor",
    "PicturePresetComboBackHoverColor", "PicturePresetComboFrameNormalColor",
    "PicturePresetComboFrameSelectColor", "NotificationsNewsItemBackgroundColor", "ProductModeHoveredColor",
    "ProductModeSelectedColor", "ProductModeActiveColor", "OnKeyBoardFocusColor", "HighLightDecorationColor",
    "ScrollSliderColor", "TabBackgroundColor", "TabRealBackgroundColor", "ToolBarBackground",
    "SpinBoxShadowColor", "ButtonHoveredFrame", "ButtonClickedFrame", "ToolButtonBG", "ComboboxNormalColor",
    "ComboboxHoveredColor", "ComboboxClickedColor", "SliderRightColor"]
assert len(ROLE_NAMES) == 128

STANDARD_ROLES = ["WindowText", "Button", "Light", "Midlight", "Dark", "Mid", "Text", "BrightText",
                  "ButtonText", "Base", "Window", "Shadow", "Highlight", "HighlightedText", "Link",
                  "LinkVisited", "AlternateBase", "ToolTipBase", "ToolTipText"]

# The two tabulated standard palettes: (active, inactive, disabled).
TABLE_ZORPA = {
    "WindowText": ((10, 10, 10), (10, 10, 10), (128, 128, 128)),
    "Button": ((185, 185, 185), (185, 185, 185), (205, 207, 210)),
    "Light": ((245, 245, 245),) * 3,
    "Midlight": ((125, 125, 125), (125, 125, 125), (144, 144, 144)),
    "Dark": ((85, 85, 85),) * 3,
    "Mid": ((199, 199, 199), (203, 203, 203), (199, 199, 199)),
    "Text": ((10, 10, 10), (10, 10, 10), (199, 199, 199)),
    "BrightText": ((255, 255, 255),) * 3,
    "ButtonText": ((10, 10, 10), (10, 10, 10), (128, 128, 128)),
    "Base": ((246, 246, 246), (246, 246, 246), (239, 239, 239)),
    "Window": ((230, 230, 230),) * 3,
    "Shadow": ((125, 125, 125),) * 3,
    "Highlight": ((174, 174, 174),) * 3,
    "HighlightedText": ((255, 255, 255),) * 3,
    "Link": ((0, 140, 17), (0, 140, 17), (0, 0, 238)),
    "LinkVisited": ((0, 140, 17), (0, 140, 17), (82, 24, 139)),
    "AlternateBase": ((224, 224, 224),) * 3,
    "ToolTipBase": ((255, 255, 220),) * 3,
    "ToolTipText": ((0, 0, 0),) * 3,
}
TABLE_DARK_SHADOW = {
    "WindowText": ((225, 225, 225), (225, 225, 225), (105, 105, 105)),
    "Button": ((47, 47, 47),) * 3,
    "Light": ((96, 96, 96),) * 3,
    "Midlight": ((96, 96, 96),) * 3,
    "Dark": ((41, 41, 41),) * 3,
    "Mid": ((52, 52, 52),) * 3,
    "Text": ((255, 255, 255), (255, 255, 255), (105, 105, 105)),
    "BrightText": ((255, 255, 255), (255, 255, 255), (52, 52, 52)),
    "ButtonText": ((255, 255, 255), (255, 255, 255), (105, 105, 105)),
    "Base": ((63, 63, 63),) * 3,
    "Window": ((47, 47, 47),) * 3,
    "Shadow": ((102, 102, 102),) * 3,
    "Highlight": ((96, 96, 96),) * 3,
    "HighlightedText": ((255, 255, 255), (255, 255, 255), (105, 105, 105)),
    "Link": ((100, 144, 177),) * 3,
    "LinkVisited": ((100, 144, 177),) * 3,
    "AlternateBase": ((96, 96, 96),) * 3,
    "ToolTipBase": ((0, 120, 225), (255, 255, 220), (255, 255, 220)),
    "ToolTipText": ((24, 24, 24), (24, 24, 24), (53, 53, 53)),
}


def mix(a, b, t):
    return tuple(int(round(a[i] * (1 - t) + b[i] * t)) for i in range(3))


def grey(v):
    return (v, v, v)


class Tone:
    """The few colours a style is drawn from."""

    def __init__(self, window, base, text, accent, button=None):
        self.window, self.base, self.text, self.accent = window, base, text, accent
        self.button = button or window
        self.dark_look = sum(window) < 3 * 128


TONES = {
    "light": Tone(grey(230), grey(246), grey(10), (66, 133, 200), grey(205)),
    "mid": Tone(grey(128), grey(150), grey(15), (70, 130, 190), grey(140)),
    "dark": Tone(grey(47), grey(63), grey(225), (0, 120, 215), grey(58)),
    "gray": Tone(grey(83), grey(96), grey(235), (56, 140, 220), grey(90)),
}

# name -> (tone, modern, folder extras)
STYLES = {
    "ZorpaStyle": ("light", False),
    "DarkStyle": ("dark", False),
    "MidStyle": ("mid", False),
    "ModernStyle": ("light", True),
    "ModernGray": ("gray", True),
    "ModernDarkShadow": ("dark", True),
    "ModernLightShadow": ("light", True),
    "ModernMidShadow": ("mid", True),
}


def derived_standard(tone):
    t = tone
    dis = mix(t.text, t.window, 0.55)
    roles = {
        "WindowText": (t.text, t.text, dis),
        "Button": (t.button,) * 3,
        "Light": (mix(t.window, grey(255), 0.6),) * 3,
        "Midlight": (mix(t.window, t.text, 0.3),) * 3,
        "Dark": (mix(t.window, grey(0), 0.45),) * 3,
        "Mid": (mix(t.window, t.text, 0.12),) * 3,
        "Text": (t.text, t.text, dis),
        "BrightText": (grey(255),) * 3,
        "ButtonText": (t.text, t.text, dis),
        "Base": (t.base,) * 3,
        "Window": (t.window,) * 3,
        "Shadow": (mix(t.window, grey(0), 0.5),) * 3,
        "Highlight": (t.accent, t.accent, mix(t.accent, t.window, 0.5)),
        "HighlightedText": (grey(255), grey(255), dis),
        "Link": ((40, 110, 190),) * 3,
        "LinkVisited": ((110, 70, 160),) * 3,
        "AlternateBase": (mix(t.base, t.text, 0.06),) * 3,
        "ToolTipBase": ((255, 255, 220),) * 3,
        "ToolTipText": (grey(0),) * 3,
    }
    return roles


def extended_colour(name, tone, index):
    t = tone
    lower = name.lower()
    frame = mix(t.window, t.text, 0.35)
    if "shadow" in lower:
        return grey(0) + (60,)
    if "transparent" in lower:
        return t.window + (0,)
    if "disable" in lower:
        return mix(t.window, t.text, 0.3) + (255,)
    if "hover" in lower or "highlight" in lower or "hidhlight" in lower:
        return mix(t.window, t.accent, 0.35) + (255,)
    if "click" in lower or "select" in lower or "checked" in lower or "chesked" in lower or "active" in lower:
        return mix(t.window, t.accent, 0.6) + (255,)
    if "focus" in lower:
        return t.accent + (255,)
    if "text" in lower or "title" in lower or "pen" in lower or "marks" in lower or "ticks" in lower:
        return t.text + (255,)
    if "frame" in lower or "border" in lower or "line" in lower or "delimi" in lower or "splitter" in lower \
            or "separ" in lower or "grid" in lower:
        return frame + (255,)
    if "handle" in lower or "arrow" in lower:
        return mix(t.text, t.window, 0.2) + (255,)
    if "left" in lower or "item" in lower or "progress" in lower:
        return t.accent + (255,)
    if "base" in lower or "background" in lower or "bg" in lower or "viewport" in lower:
        return mix(t.window, t.base, 0.5) + (255,)
    # The rest: a quiet step away from the window colour, varied by role.
    return mix(t.window, t.text, 0.08 + (index % 5) * 0.04) + (255,)


def luma(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def readable_on(fill):
    """Near-black or white, whichever differs more in brightness from fill."""
    dark, light = grey(10), grey(255)
    return dark if luma(fill) - luma(dark) > luma(light) - luma(fill) else light


def fmt(c, trailing=False):
    text = ";".join(str(v) for v in c)
    return text + ";" if trailing else text


def write(path, data):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(full, mode) as f:
        f.write(data)
    return path


def standard_palette(name, tone):
    roles = TABLE_ZORPA if name == "ZorpaStyle" else TABLE_DARK_SHADOW if name == "ModernDarkShadow" \
        else derived_standard(TONES[tone])
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<!DOCTYPE palette>",
             f"<!-- Standard colours of the {name} style (QPalette roles). -->",
             '<palette version="1.0">']
    for i, role in enumerate(STANDARD_ROLES):
        a, ina, dis = roles[role]
        lines.append(f'    <color name="{role}" active="{fmt(a, i % 4 == 0)}" inactive="{fmt(ina)}" '
                     f'disabled="{fmt(dis)}"/>')
    lines.append("</palette>")
    return "\n".join(lines) + "\n"


DARK_SHADOW_EXAMPLES = {
    "ToolButtonHighlight": (33, 33, 33, 255), "MenuItemHighlight": (96, 96, 96, 255),
    "TopBarBackground": (47, 47, 47, 255), "ViewportBackground": (63, 63, 63, 255),
    "SliderHandleColor": (196, 196, 196, 255),
}
MODERN_LEFT_OUT = {3, 4, 5, 8, 9, 10, 22, 23, 33, 34}


def extended_palette(name, tone, modern):
    t = TONES[tone]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<!DOCTYPE palette>",
             f"<!-- Extended drawing colours of the {name} style. -->",
             '<palette version="1.0">']
    for i, role in enumerate(ROLE_NAMES, start=1):
        if modern and i in MODERN_LEFT_OUT:
            continue
        if not modern and i > 84:
            continue
        c = extended_colour(role, t, i)
        if name == "ModernDarkShadow" and role in DARK_SHADOW_EXAMPLES:
            c = DARK_SHADOW_EXAMPLES[role]
        if role == "TopBarBackground" and name != "ModernDarkShadow":
            c = mix(t.window, grey(0), 0.12) + (255,)
        if role == "OverlayTransparent":
            c = t.window + (0,)
        if role == "TabSelectedTextColor":
            # Text drawn on the selected fill (hovered combo boxes, menu
            # items, selected tabs): black or white, whichever reads on it.
            c = readable_on(extended_colour("ActiveTabHeaderColor", t, 0)) + (255,)
        # Opaque colours are written with three components, others with four.
        text = fmt(c[:3], i % 7 == 0) if c[3] == 255 else fmt(c)
        lines.append(f'    <color name="{role}" active="{text}"/>')
    if modern:
        lines.append(f'    <color name="TabTextColor" active="{fmt(t.text)}"/>')
    lines.append("</palette>")
    return "\n".join(lines) + "\n"


# ---- Pictures.

def hexc(c):
    return "#%02x%02x%02x" % tuple(c[:3])


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')


GLYPHS = {
    "close": '<path d="M5 5 L15 15 M15 5 L5 15" stroke="{fg}" stroke-width="1.6" fill="none"/>',
    "max": '<rect x="5" y="5" width="10" height="10" stroke="{fg}" stroke-width="1.4" fill="none"/>',
    "min": '<path d="M5 14 L15 14" stroke="{fg}" stroke-width="1.6"/>',
    "restore": '<rect x="5" y="8" width="7" height="7" stroke="{fg}" stroke-width="1.3" fill="none"/>'
               '<path d="M8 8 L8 5 L15 5 L15 12 L12 12" stroke="{fg}" stroke-width="1.3" fill="none"/>',
    "menu": '<path d="M4 6 H16 M4 10 H16 M4 14 H16" stroke="{fg}" stroke-width="1.6"/>',
    "add": '<path d="M10 4 V16 M4 10 H16" stroke="{fg}" stroke-width="1.8"/>',
    "delete": '<path d="M6 6 H14 L13 16 H7 Z M5 6 H15 M8 4 H12" stroke="{fg}" stroke-width="1.3" fill="none"/>',
    "load": '<path d="M3 6 H8 L9 8 H17 V16 H3 Z" stroke="{fg}" stroke-width="1.3" fill="none"/>',
    "save": '<path d="M4 4 H14 L16 6 V16 H4 Z M7 4 V8 H13 V4" stroke="{fg}" stroke-width="1.3" fill="none"/>',
    "open": '<path d="M3 6 H8 L9 8 H17 V16 H3 Z M10 14 V10 M8 12 L10 10 L12 12" stroke="{fg}" '
            'stroke-width="1.3" fill="none"/>',
    "bell": '<path d="M6 14 V9 A4 4 0 0 1 14 9 V14 Z M9 16 H11" stroke="{fg}" stroke-width="1.3" fill="none"/>',
    "bold": '<text x="10" y="15" font-size="13" font-weight="bold" text-anchor="middle" fill="{fg}">B</text>',
    "italic": '<text x="10" y="15" font-size="13" font-style="italic" text-anchor="middle" fill="{fg}">I</text>',
    "underline": '<text x="10" y="14" font-size="12" text-anchor="middle" fill="{fg}">U</text>'
                 '<path d="M5 16.5 H15" stroke="{fg}" stroke-width="1.2"/>',
    "expander": '<path d="M6 8 L10 12 L14 8" stroke="{fg}" stroke-width="1.6" fill="none"/>',
    "dropper": '<path d="M13 3 L17 7 L9 15 L5 16 L6 12 Z" stroke="{fg}" stroke-width="1.3" fill="none"/>',
    "guide": '<path d="M10 2 V18 M2 10 H18" stroke="{fg}" stroke-width="1" stroke-dasharray="2 2"/>',
    "portrait": '<rect x="6" y="3" width="8" height="14" stroke="{fg}" stroke-width="1.3" fill="none"/>',
    "arrow_down": '<path d="M6 8 L10 12 L14 8 Z" fill="{fg}"/>',
    "info": '<circle cx="10" cy="10" r="8" fill="{accent}"/><path d="M10 9 V15 M10 5 V7" stroke="#ffffff" '
            'stroke-width="2"/>',
    "warning": '<path d="M10 2 L18 17 H2 Z" fill="#e0a800"/><path d="M10 7 V12 M10 14 V16" stroke="#000000" '
               'stroke-width="2"/>',
    "critical": '<circle cx="10" cy="10" r="8" fill="#c83232"/><path d="M6 6 L14 14 M14 6 L6 14" '
                'stroke="#ffffff" stroke-width="2"/>',
    "question": '<circle cx="10" cy="10" r="8" fill="{accent}"/><path d="M7.5 8 A2.5 2.5 0 1 1 10 10.5 V12 '
                'M10 14 V16" stroke="#ffffff" stroke-width="1.8" fill="none"/>',
    "to_parent": '<path d="M10 15 V6 M6 10 L10 6 L14 10" stroke="{fg}" stroke-width="1.6" fill="none"/>',
    "new_folder": '<path d="M3 6 H8 L9 8 H17 V16 H3 Z M10 10 V14 M8 12 H12" stroke="{fg}" stroke-width="1.3" '
                  'fill="none"/>',
    "view_detail": '<path d="M4 5 H16 M4 9 H16 M4 13 H16 M4 17 H16" stroke="{fg}" stroke-width="1.3"/>',
    "view_thumb": '<rect x="3" y="3" width="6" height="6" fill="{fg}"/><rect x="11" y="3" width="6" height="6" '
                  'fill="{fg}"/><rect x="3" y="11" width="6" height="6" fill="{fg}"/><rect x="11" y="11" '
                  'width="6" height="6" fill="{fg}"/>',
    "view_list": '<path d="M7 5 H17 M7 10 H17 M7 15 H17" stroke="{fg}" stroke-width="1.3"/>'
                 '<path d="M3 5 H5 M3 10 H5 M3 15 H5" stroke="{fg}" stroke-width="1.6"/>',
    "arrow_back": '<path d="M15 10 H5 M9 6 L5 10 L9 14" stroke="{fg}" stroke-width="1.6" fill="none"/>',
    "arrow_forward": '<path d="M5 10 H15 M11 6 L15 10 L11 14" stroke="{fg}" stroke-width="1.6" fill="none"/>',
    "pointer": '<path d="M6 3 L6 15 L9 12 L11 17 L13 16 L11 11 L15 11 Z" stroke="{fg}" stroke-width="1.2" '
               'fill="none"/>',
    "print": '<path d="M6 8 V3 H14 V8 M6 14 H4 V8 H16 V14 H14 M6 11 H14 V17 H6 Z" stroke="{fg}" '
             'stroke-width="1.3" fill="none"/>',
    "sliders": '<path d="M4 6 H16 M4 14 H16" stroke="{fg}" stroke-width="1.3"/><circle cx="8" cy="6" r="2" '
               'fill="{fg}"/><circle cx="12" cy="14" r="2" fill="{fg}"/>',
    "load_preset": '<path d="M3 5 H13 M3 10 H9" stroke="{fg}" stroke-width="1.3"/><circle cx="7" cy="5" r="1.8" '
                   'fill="{fg}"/><path d="M14 9 V17 M11 14 L14 17 L17 14" stroke="{fg}" stroke-width="1.4" '
                   'fill="none"/>',
    "save_preset": '<path d="M3 5 H13 M3 10 H9" stroke="{fg}" stroke-width="1.3"/><circle cx="7" cy="5" r="1.8" '
                   'fill="{fg}"/><path d="M11 11 H16 L17 12 V17 H11 Z M13 11 V13 H15 V11" stroke="{fg}" '
                   'stroke-width="1.1" fill="none"/>',
    "batch": '<path d="M7 3 H16 V13 M5 5 H14 V15 M3 7 H12 V17 H3 Z" stroke="{fg}" stroke-width="1.2" '
             'fill="none"/>',
    "run": '<path d="M6 4 L16 10 L6 16 Z" fill="{fg}"/>',
    "ok": '<path d="M4 10 L8 14 L16 5" stroke="{fg}" stroke-width="2" fill="none"/>',
    "info_outline": '<circle cx="10" cy="10" r="7.5" stroke="{fg}" stroke-width="1.3" fill="none"/>'
                    '<path d="M10 9 V14.5 M10 5.5 V7" stroke="{fg}" stroke-width="1.6"/>',
    "help": '<circle cx="10" cy="10" r="7.5" stroke="{fg}" stroke-width="1.3" fill="none"/><path d="M7.8 8 '
            'A2.2 2.2 0 1 1 10 10.2 V11.8 M10 13.6 V15" stroke="{fg}" stroke-width="1.5" fill="none"/>',
    "gear": '<circle cx="10" cy="10" r="3" stroke="{fg}" stroke-width="1.4" fill="none"/><path d="M10 2 V5 '
            'M10 15 V18 M2 10 H5 M15 10 H18 M4.3 4.3 L6.5 6.5 M13.5 13.5 L15.7 15.7 M4.3 15.7 L6.5 13.5 M13.5 6.5 '
            'L15.7 4.3" stroke="{fg}" stroke-width="1.6"/>',
    "grid": '<rect x="3" y="3" width="6" height="6" stroke="{fg}" fill="none"/><rect x="11" y="3" width="6" '
            'height="6" stroke="{fg}" fill="none"/><rect x="3" y="11" width="6" height="6" stroke="{fg}" '
            'fill="none"/><rect x="11" y="11" width="6" height="6" stroke="{fg}" fill="none"/>',
    "strokes": '<path d="M3 14 C6 4 9 4 10 10 C11 16 14 16 17 6" stroke="{fg}" stroke-width="1.6" fill="none"/>',
    "undo": '<path d="M7 5 L3 9 L7 13 M3 9 H12 A4 4 0 0 1 12 17 H9" stroke="{fg}" stroke-width="1.5" '
            'fill="none"/>',
    "redo": '<path d="M13 5 L17 9 L13 13 M17 9 H8 A4 4 0 0 0 8 17 H11" stroke="{fg}" stroke-width="1.5" '
            'fill="none"/>',
    "brush": '<path d="M16 3 L9 11 L11 13 L18 5 Z" stroke="{fg}" stroke-width="1.2" fill="none"/><path d="M9 12 '
             'C5 12 6 16 3 17 C7 18 11 17 10 13 Z" fill="{fg}"/>',
    "eraser": '<path d="M3 13 L11 5 L17 11 L11 17 H7 Z M7 9 L13 15 M7 17 H17" stroke="{fg}" stroke-width="1.3" '
              'fill="none"/>',
    "flip_vert": '<path d="M3 10 H17" stroke="{fg}" stroke-width="1" stroke-dasharray="2 1.5"/><path d="M6 8 '
                 'L10 3 L14 8 Z M6 12 L10 17 L14 12 Z" stroke="{fg}" stroke-width="1.2" fill="none"/>',
    "mirror": '<path d="M10 3 V17" stroke="{fg}" stroke-width="1" stroke-dasharray="2 1.5"/><path d="M8 6 L3 10 '
              'L8 14 Z M12 6 L17 10 L12 14 Z" stroke="{fg}" stroke-width="1.2" fill="none"/>',
    "average": '<path d="M4 16 V9 M8 16 V5 M12 16 V11 M16 16 V7" stroke="{fg}" stroke-width="1.6"/><path d="M3 '
               '10 H17" stroke="{fg}" stroke-width="1" stroke-dasharray="2 1.5"/>',
    "tumble": '<path d="M15 6 A6 6 0 1 0 16 12" stroke="{fg}" stroke-width="1.5" fill="none"/><path d="M12 3 '
              'L16 6 L12 8" stroke="{fg}" stroke-width="1.5" fill="none"/>',
    "corners": '<path d="M3 7 V3 H7 M13 3 H17 V7 M17 13 V17 H13 M7 17 H3 V13" stroke="{fg}" stroke-width="1.6" '
               'fill="none"/>',
    "checker": '<rect x="3" y="3" width="14" height="14" stroke="{fg}" fill="none"/><path d="M3 3 H7 V7 H3 Z '
               'M11 3 H15 V7 H11 Z M7 7 H11 V11 H7 Z M15 7 H17 V11 H15 Z M3 11 H7 V15 H3 Z M11 11 H15 V15 H11 Z '
               'M7 15 H11 V17 H7 Z" fill="{fg}"/>',
    "delete_all": '<path d="M7 7 H15 L14 17 H8 Z M6 7 H16 M9 5 H13" stroke="{fg}" stroke-width="1.2" fill="none"/>'
                  '<path d="M4 4 V14 M2.5 4 H5.5" stroke="{fg}" stroke-width="1.2"/>',
    "move_up": '<path d="M10 16 V5 M5 10 L10 5 L15 10" stroke="{fg}" stroke-width="1.6" fill="none"/>',
    "move_down": '<path d="M10 4 V15 M5 10 L10 15 L15 10" stroke="{fg}" stroke-width="1.6" fill="none"/>',
    "download": '<path d="M10 3 V12 M6 8 L10 12 L14 8 M4 15 V17 H16 V15" stroke="{fg}" stroke-width="1.6" '
                'fill="none"/>',
    "heart": '<path d="M10 16 C3 11 3 5 7 5 C8.5 5 9.5 6 10 7 C10.5 6 11.5 5 13 5 C17 5 17 11 10 16 Z" '
             'stroke="{fg}" stroke-width="1.3" fill="none"/>',
}

# relative prefix -> (glyph, with checked states)
ICONS = {
    "skin/top-icon-closew": ("close", False),
    "skin/top-icon-maxw": ("max", False),
    "skin/top-icon-minw": ("min", False),
    "skin/top-icon-restoresize": ("restore", False),
    "skin/top-icon-menuw": ("menu", False),
    "skin/menuFO": ("menu", False),
    "components/add": ("add", False),
    "components/delete": ("delete", False),
    "components/cancel": ("close", False),
    "components/load": ("load", False),
    "components/save": ("save", False),
    "components/Print/print_portrait": ("portrait", False),
    "topbar/open": ("open", False),
    "topbar/notifications": ("bell", True),
    "texttab/bold": ("bold", True),
    "texttab/italic": ("italic", True),
    "texttab/underline": ("underline", True),
    "Docking/expander": ("expander", True),
    "Docking/menu_c": ("menu", False),
    "tools/eyedropper": ("dropper", True),
    "other/guide_x": ("guide", False),
    "std/MessageBoxInformation": ("info", False),
    "std/MessageBoxWarning": ("warning", False),
    "std/MessageBoxCritical": ("critical", False),
    "std/MessageBoxQuestion": ("question", False),
    "std/to_parent": ("to_parent", False),
    "std/new_folder": ("new_folder", False),
    "std/view_detail": ("view_detail", False),
    "std/view_thumb": ("view_thumb", False),
    "std/view_list": ("view_list", False),
    "std/arrow_back": ("arrow_back", False),
    "std/arrow_forward": ("arrow_forward", False),
    # The navigator's zoom buttons.
    "skin/palette-button-minus": ("min", False),
    "skin/palette-button-plus": ("add", False),
    # The editor window's buttons.
    "topbar/click_me": ("pointer", False),
    "topbar/save": ("save", False),
    "topbar/print": ("print", True),
    "topbar/load_preset": ("load_preset", False),
    "topbar/save_preset": ("save_preset", False),
    "topbar/batch": ("batch", False),
    "topbar/run": ("run", False),
    "topbar/ok": ("ok", False),
    "topbar/info": ("info_outline", False),
    "topbar/help": ("help", False),
    "topbar/settings": ("gear", False),
    "topbar/strokes": ("strokes", True),
    "topbar/undo": ("undo", False),
    "topbar/redo": ("redo", False),
    "gallery/workspace": ("grid", False),
    "tools/mask_brush": ("brush", True),
    "tools/erase": ("eraser", True),
    "flip_vert": ("flip_vert", True),
    "mirror_vert": ("mirror", True),
    "flip_gorizont": ("mirror", True),
    "average": ("average", True),
    "tumble": ("tumble", True),
    "corners": ("corners", True),
    "holes/Show_Trasp": ("checker", True),
    "components/gallery/liked": ("heart", True),
    # The frame packs' favourites list and pack grid.
    "favorite/delete": ("delete", False),
    "favorite/delete_all": ("delete_all", False),
    "components/gallery/move_up": ("move_up", False),
    "components/gallery/move_down": ("move_down", False),
    "gallery/download": ("download", False),
}


def icon_states(tone):
    t = tone
    fg = t.text
    return {
        "-normal": dict(fg=hexc(fg), bg=None),
        "-normal-hovered": dict(fg=hexc(mix(fg, t.accent, 0.6)), bg=None),
        "-normal-clicked": dict(fg=hexc(t.accent), bg=None),
        "-normal-disabled": dict(fg=hexc(mix(fg, t.window, 0.65)), bg=None),
        "-checked": dict(fg=hexc(fg), bg=hexc(mix(t.window, t.accent, 0.45))),
        "-checked-hovered": dict(fg=hexc(fg), bg=hexc(mix(t.window, t.accent, 0.6))),
        "-checked-clicked": dict(fg=hexc(grey(255)), bg=hexc(t.accent)),
        "-checked-disabled": dict(fg=hexc(mix(fg, t.window, 0.65)), bg=hexc(mix(t.window, t.accent, 0.2))),
    }


def icon_svg(glyph, state, tone):
    body = GLYPHS[glyph].format(fg=state["fg"], accent=hexc(tone.accent))
    if state["bg"]:
        body = f'<rect x="0.5" y="0.5" width="19" height="19" rx="3" fill="{state["bg"]}"/>' + body
    return svg(20, 20, body)


def indicator_svg(kind, checkmark, state, tone, modern):
    """Check box and radio button pictures, 13 px classic, 16 px modern."""
    t = tone
    n = 16 if modern else 13
    hovered, clicked, disabled = state
    frame = mix(t.window, t.text, 0.5 if not disabled else 0.25)
    if hovered or clicked:
        frame = t.accent
    fill = t.base if not clicked else mix(t.base, t.accent, 0.25)
    if disabled:
        fill = mix(t.base, t.window, 0.6)
    mark = t.text if not disabled else mix(t.text, t.window, 0.6)
    if modern and checkmark == "checked" and not disabled:
        fill, mark = t.accent, grey(255)
    m = n / 13.0
    if kind == "radio":
        body = (f'<circle cx="{n / 2}" cy="{n / 2}" r="{n / 2 - 0.75}" fill="{hexc(fill)}" stroke="{hexc(frame)}" '
                f'stroke-width="1"/>')
        if checkmark == "checked":
            body += f'<circle cx="{n / 2}" cy="{n / 2}" r="{n / 5:.2f}" fill="{hexc(mark)}"/>'
    else:
        rx = 3 if modern else 0
        body = (f'<rect x="0.5" y="0.5" width="{n - 1}" height="{n - 1}" rx="{rx}" fill="{hexc(fill)}" '
                f'stroke="{hexc(frame)}" stroke-width="1"/>')
        if checkmark == "checked":
            body += (f'<path d="M{3 * m:.2f} {6.5 * m:.2f} L{5.5 * m:.2f} {9 * m:.2f} L{10 * m:.2f} {4 * m:.2f}" '
                     f'stroke="{hexc(mark)}" stroke-width="{1.6 * m:.2f}" fill="none"/>')
        elif checkmark == "partial":
            body += (f'<rect x="{3 * m:.2f}" y="{5.5 * m:.2f}" width="{7 * m:.2f}" height="{2 * m:.2f}" '
                     f'fill="{hexc(mark)}"/>')
    return svg(n, n, body)


def png_rgba(w, h, pixel):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixel(x, y))
    return png_chunks(w, h, 6, bytes(raw))


def png_indexed(w, h, palette, index):
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.append(index(x, y))
    plte = b"".join(bytes(c[:3]) for c in palette)
    trns = bytes(c[3] for c in palette)
    return png_chunks(w, h, 3, bytes(raw), [(b"PLTE", plte), (b"tRNS", trns)])


def png_chunks(w, h, colour_type, raw, extra=()):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff)
    header = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    for tag, data in extra:
        out += chunk(tag, data)
    return out + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def grip_png(colour):
    # Three rows of dots in the lower right corner: 13 x 18, the grip being
    # the picture's height less 5.
    def pixel(x, y):
        on = (x % 4 == 1 and y % 4 == 2 and x + y >= 16 and y >= 6)
        return bytes(colour) + (b"\xff" if on else b"\x00")
    return png_rgba(13, 18, pixel)


def expand_png(direction, colour):
    def pixel(x, y):
        cx, cy = 5, 5
        d = {"left": (cx - x, abs(y - cy)), "right": (x - cx, abs(y - cy)),
             "top": (cy - y, abs(x - cx)), "bottom": (y - cy, abs(x - cx))}[direction]
        on = -2 <= d[0] <= 2 and d[1] <= 2 - d[0] + 1 and d[1] <= 3
        return bytes(colour) + (b"\xff" if on else b"\x00")
    return png_rgba(11, 11, pixel)


def arrow_png(number, colour):
    # The nine anchors of the print placement: the arrow points from the
    # centre towards anchor 1..9 (row by row).
    dx, dy = (number - 1) % 3 - 1, (number - 1) // 3 - 1

    def pixel(x, y):
        cx, cy = 7, 7
        if dx == 0 and dy == 0:
            on = (x - cx) ** 2 + (y - cy) ** 2 <= 9
        else:
            px, py = x - cx, y - cy
            along = px * dx + py * dy
            across = abs(px * dy - py * dx)
            on = -4 <= along <= 5 and across <= max(0, 5 - along) // 2 + (1 if along < 1 else 0)
        return bytes(colour) + (b"\xff" if on else b"\x00")
    return png_rgba(15, 15, pixel)


def toolbar_handle_png(simple):
    # Indexed: 0 transparent, 1 dot, 2 dot light, 3 dot shadow. The style
    # recolours entries 1 to 3 from the palette.
    w, h = (3, 3) if simple else (4, 4)

    def index(x, y):
        if simple:
            return 1 if (x, y) == (1, 1) else 0
        return {(1, 1): 1, (2, 2): 3, (0, 0): 2}.get((x, y), 0)
    palette = [(0, 0, 0, 0), (128, 128, 128, 255), (255, 255, 255, 255), (64, 64, 64, 255)]
    return png_indexed(w, h, palette, index)


def slider_png(w, h, colour, round_ends=False):
    def pixel(x, y):
        alpha = 255
        if round_ends and (x in (0, w - 1)) and (y in (0, h - 1)):
            alpha = 0
        return bytes(colour) + bytes([alpha])
    return png_rgba(w, h, pixel)


def main():
    files = {}  # resource alias -> file path relative to HERE
    for name, (tone_name, modern) in STYLES.items():
        tone = TONES[tone_name]
        base = f"Styles/{name}/"
        files[base + "Standard.palette"] = write(base + "Standard.palette", standard_palette(name, tone_name))
        files[base + "Extended.palette"] = write(base + "Extended.palette",
                                                 extended_palette(name, tone_name, modern))
        full = name in ("ZorpaStyle", "DarkStyle", "MidStyle")
        # Check boxes and radio buttons of every folder: the skin-picture
        # fallback of the shadow styles would give them the classic look.
        if True:
            for kind, marks in (("checkbox", ("normal", "checked", "partial")), ("radiobutton", ("normal", "checked"))):
                for mark in marks:
                    for suffix, state in (("", (False, False, False)), ("-hovered", (True, False, False)),
                                          ("-clicked", (False, True, False)), ("-disabled", (False, False, True))):
                        rel = f"skin/{kind}-{mark}{suffix}.svg"
                        files[base + rel] = write(base + rel, indicator_svg(
                            "radio" if kind == "radiobutton" else "check", mark, state, tone, modern))
        if full:
            states = icon_states(tone)
            for prefix, (glyph, checkable) in ICONS.items():
                for suffix, state in states.items():
                    if suffix.startswith("-checked") and not checkable:
                        continue
                    rel = f"{prefix}{suffix}.svg"
                    files[base + rel] = write(base + rel, icon_svg(glyph, state, tone))
            dot = mix(tone.window, tone.text, 0.55)
            for suffix, colour in (("", dot), ("-hover", tone.accent), ("-clicked", tone.accent),
                                   ("-disabled", mix(tone.window, tone.text, 0.25))):
                rel = f"skin/win/statusbar-resizeico{suffix}.png"
                files[base + rel] = write(base + rel, grip_png(colour))
            for direction in ("left", "right", "top", "bottom"):
                for suffix, colour in (("", tone.text), ("-hover", tone.accent)):
                    rel = f"png/expand_to_{direction}{suffix}.png"
                    files[base + rel] = write(base + rel, expand_png(direction, colour))
            for number in range(1, 10):
                for suffix, colour in (("-normal", tone.text), ("-normal-hovered", tone.accent),
                                       ("-checked", tone.accent)):
                    rel = f"png/arrow_{number}{suffix}.png"
                    files[base + rel] = write(base + rel, arrow_png(number, colour))
            for simple in (False, True):
                rel = "skin/toolbar-handle-simple.png" if simple else "skin/toolbar-handle.png"
                files[base + rel] = write(base + rel, toolbar_handle_png(simple))
        if modern:
            # Addressed by the style's own name, without fallbacks.
            arrow = {"normal": tone.text, "checked": tone.accent, "disabled": mix(tone.text, tone.window, 0.6)}
            for folder in ("components", "topbar"):
                for state, colour in arrow.items():
                    rel = f"{folder}/arrow_down-{state}.svg"
                    files[base + rel] = write(base + rel, svg(12, 12, '<path d="M2 4 L6 8 L10 4 Z" fill="%s"/>'
                                                              % hexc(colour)))
    # The old style: a platform look with skinned horizontal sliders.
    old = "OldStyle/"
    files[old + "Standard.palette"] = write(old + "Standard.palette", standard_palette("ZorpaOldStyle", "light"))
    for rel, data in (("skin/slider_brush.png", slider_png(11, 18, (90, 90, 90), True)),
                      ("skin/slider_grey_brush.png", slider_png(4, 6, (170, 170, 170))),
                      ("skin/slider_blue_brush.png", slider_png(4, 6, (66, 133, 200))),
                      ("skin/slider_left_brush.png", slider_png(2, 6, (66, 133, 200))),
                      ("skin/slider_right_brush.png", slider_png(2, 6, (170, 170, 170)))):
        files[old + rel] = write(old + rel, data)

    lines = ["<!-- The styles' palettes and pictures, written by make_resources.py. -->", "<RCC>",
             '  <qresource prefix="/">']
    for alias in sorted(files):
        lines.append(f'    <file alias="{alias}">{files[alias]}</file>')
    lines += ["  </qresource>", "</RCC>"]
    write("zorpa_styles.qrc", "\n".join(lines) + "\n")
    print(f"{len(files)} files")


if __name__ == "__main__":
    main()

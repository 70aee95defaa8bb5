// Readers of the palette documents and the extended colour lookup.
#include "gui/styles/Palette.h"

#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QHash>
#include <QXmlStreamReader>

#include <stdexcept>

namespace Zorpa::Style {

// Turns XML colour documents into palettes and answers colour queries by role number. Both loaders
// share one token loop, which passes the attributes of "color" elements to a reader for either
// QPalette roles or the extended roles. Names become roles through static tables, and the extended
// numbers follow from the order of one name list. Parsing works on a copy of a base palette, so
// roles the document leaves out keep their base colours. Painting code then asks for an extended
// colour through the application style, giving a fallback for when none is set.
QColor ExtendedPalette::Color(int role, const QColor& fallback) const
{
    auto it = colours.constFind(role);
    if (it == colours.constEnd())
        return fallback;
    // SetColor stores a packed value with alpha, so fromRgba is needed here; fromRgb on the same
    // value would ignore the alpha and return an opaque colour.
    return QColor::fromRgba(*it);
}

// Setting a role again replaces its colour, so the last entry for a role in a document wins.
// Packing keeps eight bits per channel and drops any other colour model the QColor was built in.
void ExtendedPalette::SetColor(int role, const QColor& colour) { colours.insert(role, colour.rgba()); }

// Matches the whole name, case included: "Text" gives QPalette::Text, while "text" gives NoRole,
// as does a name absent from the table. Callers must test for NoRole before using the result as a
// palette index.
QPalette::ColorRole PaletteRoleFromName(const QString& name)
{
    static const QHash<QString, QPalette::ColorRole> kRoles = {
        {QStringLiteral("WindowText"), QPalette::WindowText},
        {QStringLiteral("Button"), QPalette::Button},
        {QStringLiteral("Light"), QPalette::Light},
        {QStringLiteral("Midlight"), QPalette::Midlight},
        {QStringLiteral("Dark"), QPalette::Dark},
        {QStringLiteral("Mid"), QPalette::Mid},
        {QStringLiteral("Text"), QPalette::Text},
        {QStringLiteral("BrightText"), QPalette::BrightText},
        {QStringLiteral("ButtonText"), QPalette::ButtonText},
        {QStringLiteral("Base"), QPalette::Base},
        {QStringLiteral("Window"), QPalette::Window},
        {QStringLiteral("Shadow"), QPalette::Shadow},
        {QStringLiteral("Highlight"), QPalette::Highlight},
        {QStringLiteral("HighlightedText"), QPalette::HighlightedText},
        {QStringLiteral("Link"), QPalette::Link},
        {QStringLiteral("LinkVisited"), QPalette::LinkVisited},
        {QStringLiteral("AlternateBase"), QPalette::AlternateBase},
        {QStringLiteral("ToolTipBase"), QPalette::ToolTipBase},
        {QStringLiteral("ToolTipText"), QPalette::ToolTipText},
    };
    return kRoles.value(name, QPalette::NoRole);
}

// A role's number is its position here plus one: "ToolButtonHighlight" is 1, "MenuItemHighlight" 2
// and "Button1" 3. Add new names at the end only, since inserting, removing or reordering one
// shifts the numbers of those after it. The spelling is matched exactly against the documents, so
// a string such as "SepartingLines" must change in both places or in neither.
const QStringList& ExtendedRoleNames()
{
    // The numbering is part of the interface: widgets ask by number.
    static const QStringList kNames = {"ToolButtonHighlight",
                                       "MenuItemHighlight",
                                       "Button1",
                                       "Button2",
                                       "Splitter1",
                                       "ChartPen",
                                       "ChartGrid",
                                       "Layers1",
                                       "Layers2",
                                       "Layers3",
                                       "ColorComponent1",
                                       "RangeGradientSlider1",
                                       "RangeGradientSlider2",
                                       "ColorWidget2Pen",
                                       "ColorPalette1",
                                       "ColorPalette2",
                                       "ColorPaletteDelimiter",
                                       "ColorPaletteInnerFrame",
                                       "ColorPaletteGradient0",
                                       "ColorPaletteGradient1",
                                       "ColorPaletteGradient2",
                                       "ColorBasketDark",
                                       "ColorBasketLight",
                                       "ColorBasketSelected",
                                       "ColorBasketNormal",
                                       "ColorButton1",
                                       "ColorButton2",
                                       "ColorButton3",
                                       "ColorButton4",
                                       "ColorButton5",
                                       "ComponentDark",
                                       "ComponentLight",
                                       "ViewportTilteScheme",
                                       "ZipViewUiBase",
                                       "ZipViewUiHighlight",
                                       "ZipViewUiText",
                                       "OverlayEdge",
                                       "OverlayTransparent",
                                       "SwatchesLine",
                                       "HintText",
                                       "HintBackground",
                                       "SepartingLines",
                                       "TabLineHighlight",
                                       "TabLineShadow",
                                       "TabShadow",
                                       "TabBorder",
                                       "WindowTitle",
                                       "WindowBorder",
                                       "RulersBackground",
                                       "RulersMarks",
                                       "RulersMouseMark",
                                       "NavigatorTicks",
                                       "RollupHeaderColor",
                                       "IndicatorArrowBase",
                                       "IndicatorArrowShadow",
                                       "IndicatorArrowHidhlight",
                                       "IndicatorArrowDisabled",
                                       "SliderFrame",
                                       "SliderArrow",
                                       "TopBarBackground",
                                       "ProgressBarBackground",
                                       "ProgressBarItem",
                                       "ShowCaseCheckedItem",
                                       "WindowBase",
                                       "WindowAlternateBase",
                                       "ViewportBackground",
                                       "DualSliderMiddleArea",
                                       "ViewportSplitterLine",
                                       "ViewportSplitterLineDisabled",
                                       "ActiveTabHeaderColor",
                                       "TabSelectedTextColor",
                                       "ButtonNormalColor",
                                       "ButtonHoveredColor",
                                       "ButtonClickedColor",
                                       "ButtonCheckedColor",
                                       "ButtonDisabledColor",
                                       "TooLButtonBorder",
                                       "RollupHeaderTextColor",
                                       "RollupTableInnerBorderColor",
                                       "DockingUnderTabTitleLineColor",
                                       "DockingWindowBorderColor",
                                       "DockingFilterFooterSeparatorColor",
                                       "SpinBoxBackgroundColor",
                                       "ScrollAreaDelimeter",
                                       "ShadowEffectColor",
                                       "ComboBoxFrameColor",
                                       "NavigatorImageFrameColor",
                                       "SliderHandleColor",
                                       "SliderLeftColor",
                                       "SpinBoxFrameColor",
                                       "RGBSliderHandleColor",
                                       "BrushPresetHoveredColor",
                                       "NewDockPresetClickedColor",
                                       "NewDockPresetHoveredColor",
                                       "NewDockPresetCheskedColor",
                                       "HistoryDefaultColor",
                                       "FileInfoDefaultColor",
                                       "FileInfoAlternativeColor",
                                       "BrushPresetUncheckedColor",
                                       "SliderHandleFrameColor",
                                       "ImageWindowCentralWidgetColor",
                                       "MenuAndComboboxSplittersColor",
                                       "FloatingDockFrameColor",
                                       "DoubleSliderHandsArea",
                                       "SliderDisableHandleFrameColor",
                                       "SliderDisableHandleColor",
                                       "PicturePresetComboBackSelectColor",
                                       "PicturePresetComboBackHoverColor",
                                       "PicturePresetComboFrameNormalColor",
                                       "PicturePresetComboFrameSelectColor",
                                       "NotificationsNewsItemBackgroundColor",
                                       "ProductModeHoveredColor",
                                       "ProductModeSelectedColor",
                                       "ProductModeActiveColor",
                                       "OnKeyBoardFocusColor",
                                       "HighLightDecorationColor",
                                       "ScrollSliderColor",
                                       "TabBackgroundColor",
                                       "TabRealBackgroundColor",
                                       "ToolBarBackground",
                                       "SpinBoxShadowColor",
                                       "ButtonHoveredFrame",
                                       "ButtonClickedFrame",
                                       "ToolButtonBG",
                                       "ComboboxNormalColor",
                                       "ComboboxHoveredColor",
                                       "ComboboxClickedColor",
                                       "SliderRightColor"};
    return kNames;
}

// The inverse of ExtendedRoleNames: returns the role number for a name, or 0 when the name is
// unknown. That is why the numbering starts at 1. The lookup is case-sensitive.
int ExtendedRoleFromName(const QString& name)
{
    // The lambda runs once, on the first call, so the list is indexed a single time and later
    // lookups cost one hash access. If a name were listed twice, the later position would win.
    static const QHash<QString, int> kIndex = [] {
        QHash<QString, int> index;
        const QStringList& names = ExtendedRoleNames();
        for (int i = 0; i < names.size(); ++i)
            index.insert(names[i], i + 1);
        return index;
    }();
    return kIndex.value(name, 0);
}

namespace {

// Components split at ";" with empty parts dropped; a part that is no
// decimal number reads as 0.
QList<int> Components(const QStringRef& text)
{
    // The result can be shorter than the number of separators suggests: "10;;20;30" gives the
    // three values 10, 20 and 30, so later values move forward. "255;abc;0" also gives three, 255,
    // 0 and 0. Callers judge an entry by this length alone.
    QList<int> parts;
    const auto pieces = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    parts.reserve(pieces.size());
    for (const QStringRef& piece : pieces)
        parts.append(piece.toInt(nullptr, 10));
    return parts;
}

// Reads one "color" element into up to three colour groups. The palette is changed in place, and
// groups that have no usable attribute keep what the base palette held.
void ReadStandardColor(const QXmlStreamAttributes& attributes, QPalette& palette)
{
    const QPalette::ColorRole role = PaletteRoleFromName(attributes.value(QLatin1String("name")).toString());
    // NoRole does not stand for a colour slot, so an element with an unknown name is skipped
    // without stopping the rest of the document.
    if (role == QPalette::NoRole)
        return;
    // Pairs each attribute name with the group it fills, so one element can set different colours
    // for the active, inactive and disabled states.
    static const struct
    {
        const char* attribute;
        QPalette::ColorGroup group;
    } kGroups[] = {{"active", QPalette::Active}, {"inactive", QPalette::Inactive}, {"disabled", QPalette::Disabled}};
    for (const auto& g : kGroups) {
        const QList<int> c = Components(attributes.value(QLatin1String(g.attribute)));
        // Fewer than three components (or no attribute) leave that group as
        // it was: no colour is defined for it.
        if (c.size() < 3)
            continue;
        QColor colour;
        // Only the first three components count and the colour is opaque: "10;20;30;40" gives red
        // 10, green 20, blue 30 and alpha 255. ReadExtendedColor, by contrast, takes a fourth
        // component as alpha.
        colour.setRgb(c[0], c[1], c[2], 255);
        palette.setBrush(g.group, role, QBrush(colour));
    }
}

// Reads one "color" element into the extended palette. These roles have a single colour for all
// widget states, so only the "active" attribute is looked at.
void ReadExtendedColor(const QXmlStreamAttributes& attributes, ExtendedPalette& palette)
{
    const int role = ExtendedRoleFromName(attributes.value(QLatin1String("name")).toString());
    if (role == 0)
        return;
    const QList<int> c = Components(attributes.value(QLatin1String("active")));
    QColor colour;
    // The count must be exactly three or four: "10;20;30" is opaque and "10;20;30;128" is about
    // half transparent. Any other count, including none for an absent attribute, returns before
    // SetColor, so the role keeps its base colour or stays unset.
    if (c.size() == 4)
        colour.setRgb(c[0], c[1], c[2], c[3]);
    else if (c.size() == 3)
        colour.setRgb(c[0], c[1], c[2], 255);
    else
        return;
    palette.SetColor(role, colour);
}

// The loop shared by both loaders; readColor is called with the attributes of each "color"
// element, at whatever depth it stands, and the palette being built. The result is all or nothing:
// an XML error returns base, even if colours had already been read. A DTD with the wrong name
// throws instead, so callers need to be ready for std::runtime_error.
template <typename Palette, typename ReadColor>
Palette ReadDocument(QXmlStreamReader& reader, const Palette& base, ReadColor readColor)
{
    // Changes go to this copy, which leaves base intact to be returned on an error.
    Palette work = base;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        switch (token) {
        case QXmlStreamReader::Invalid: return base;
        case QXmlStreamReader::DTD:
            // The check runs only when the document has a DTD; one without it is accepted. A DTD
            // precedes the root element, so a wrong type is refused before any colour is read.
            if (reader.dtdName() != QLatin1String("palette"))
                throw std::runtime_error("Type of document is not a palette");
            break;
        case QXmlStreamReader::StartElement:
            if (reader.name() == QLatin1String("color"))
                readColor(reader.attributes(), work);
            break;
        default: break;
        }
    }
    // Covers a reader that was already in error on entry: atEnd() is then true at once and the
    // loop, with its Invalid case, never runs.
    if (reader.hasError())
        return base;
    return work;
}

} // namespace

// Reads the three state groups of the standard roles on top of base. Passing QPalette() as base,
// as ZorpaOldStyle::standardPalette does, leaves roles not named in the document at Qt's defaults.
QPalette LoadPalette(QXmlStreamReader& reader, const QPalette& base)
{
    return ReadDocument(reader, base, ReadStandardColor);
}

// Passing an already loaded palette as base layers one document over another: roles named in the
// new one replace the old colours and the others carry over.
ExtendedPalette LoadExtendedPalette(QXmlStreamReader& reader, const ExtendedPalette& base)
{
    return ReadDocument(reader, base, ReadExtendedColor);
}

// Looks the role up in the running application's style at each call, so a change of style shows at
// the next query. The fallback is returned in two cases: the style has no colour for the role, or
// it is not a ZorpaStyle at all.
QColor StyleColor(int role, const QColor& fallback)
{
    // ZorpaOldStyle derives from QProxyStyle and not from ZorpaStyle, so the cast gives null under
    // it and callers get their fallback colours.
    auto* style = qobject_cast<ZorpaStyle*>(QApplication::style());
    if (!style)
        return fallback;
    return style->GetExtendedPalette()->Color(role, fallback);
}

} // namespace Zorpa::Style

// Channel type names, channel-set text and painter-path mapping.
#include "document/ChannelNames.h"

#include "core/Settings.h"

#include <cstring>

namespace Zorpa::Document {

namespace {

// The index is the channel type id, so order matters: ChannelTypeFromName returns these positions
// as literal numbers and ChannelSetText uses them as bit numbers. Moving an entry breaks both.
const char* const kNames[] = {
    "(None)",      "Gray",        "Red",         "Green",       "Blue",        "Cyan",        "Magenta",
    "Yellow",      "Black",       "L",           "A",           "B",           "Indexed",     "Alpha",
    "Mask",        "Selection",   "Extra",       "VMask",       "(UserType0)", "(UserType1)", "(UserType2)",
    "(UserType3)", "(UserType4)", "(UserType5)", "(UserType6)", "(UserType7)",
};
constexpr uint32_t kCount = sizeof(kNames) / sizeof(kNames[0]);

} // namespace

const char* ChannelTypeName(uint32_t id) { return id < kCount ? kNames[id] : "(wrong channel id)"; }

uint32_t ChannelTypeFromName(const char* name)
{
    // Null and empty text share id 0 with "(None)".
    if (!name || !*name)
        return 0;
    // Characters beyond the end are read as NUL: every test below stops at
    // the terminator, so short texts never read past it.
    const size_t len = std::strlen(name);
    auto at = [&](size_t i) { return i < len ? name[i] : '\0'; };
    switch (name[0]) {
    case '(':
        // "(UserType3)" has its digit at index 9 and gives 18 + 3 = 21; "(None)" fails the prefix
        // test and falls through to 0.
        if (std::strncmp(name, "(UserType", 9) == 0 && at(9) >= '0' && at(9) <= '7')
            return 18 + uint32_t(at(9) - '0');
        return 0;
    case 'A': return len == 1 ? 10 : 13;
    case 'B':
        if (len == 1)
            return 11;
        // The third letter separates names with the same initial: "Black" has 'a', "Blue" has 'u'.
        // The G and M cases work alike.
        return at(2) == 'a' ? 8 : 4;
    case 'C': return 5;
    case 'E': return 16;
    case 'I': return 12;
    case 'L': return 9;
    case 'R': return 2;
    case 'S': return 15;
    case 'V': return 17;
    case 'Y': return 7;
    case 'G': return at(2) == 'a' ? 1 : 3;
    case 'M': return at(2) == 'g' ? 6 : 14;
    default: return 0;
    }
}

// Bit n stands for id n, so 0x1C (bits 2, 3 and 4) gives "Red|Green|Blue". Bits 26 to 31 lie past
// the table and add the "(wrong channel id)" text.
QString ChannelSetText(uint32_t mask)
{
    QString text;
    for (uint32_t bit = 0; bit < 32; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        const QString name = QString::fromLatin1(ChannelTypeName(bit));
        text += text.isEmpty() ? name : QStringLiteral("|%1").arg(name);
    }
    return text;
}

void WriteChannelSet(uint32_t mask, SettingsGroupRW& group)
{
    group.setValue(QStringLiteral("Set"), ChannelSetText(mask));
}

void MapPainterPath(QPainterPath& target, const QPainterPath& source, const ProjectiveMatrix& m)
{
    // Control points are mapped one by one, so under a perspective matrix a mapped cubic only
    // approximates the true image of the curve.
    auto map = [&m](const QPainterPath::Element& e) {
        double x, y;
        m.Map(e.x, e.y, x, y);
        return QPointF(x, y);
    };
    const int n = source.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = source.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: target.moveTo(map(e)); break;
        case QPainterPath::LineToElement: target.lineTo(map(e)); break;
        case QPainterPath::CurveToElement:
            // Qt stores a cubic as this element plus two data elements. With a curve at 1 and n =
            // 4, elements 1 to 3 are used and i ends at 3 before the loop's increment; a curve
            // lacking its data is dropped.
            if (i + 2 < n) {
                target.cubicTo(map(e), map(source.elementAt(i + 1)), map(source.elementAt(i + 2)));
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement: break; // consumed with its curve
        }
    }
}

} // namespace Zorpa::Document

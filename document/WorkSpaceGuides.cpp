// Guides of a layered document: stored as text in its metadata, changed only
// inside workspace transactions so that every change is an undo step.
//
// Stored form: one "x:y:angle;" item per guide, in list order. Each number
// is written with the fewest significant digits (6 at least) that read back
// to the same value, so coordinates keep their full precision; texts written
// with 6 digits read as before.
#include "document/MetaData.h"
#include "document/WorkSpace.h"
#include "document/WorkSpaceGuideTool.h"

#include <QStringList>

#include <cmath>

namespace Zorpa::Document {

namespace {

// The section and key together address the stored text. LoadGuides, HasGuides and StoreGuides
// share them, so changing either string would leave guides in existing documents unread.
const char* const kSection = "/ZORPA";
const char* const kKey = "Guidelines";

// Tries 6 to 16 significant digits and keeps the first text that parses back to the same double;
// 17 digits identify any finite double. For 1234567.5, 6 and 7 digits round the fraction away, and
// 8 digits give "1234567.5".
QString ShortestDouble(double v)
{
    for (int p = 6; p < 17; ++p) {
        const QString t = QString::number(v, 'g', p);
        if (t.toDouble() == v)
            return t;
    }
    return QString::number(v, 'g', 17);
}

// The round trip is judged after narrowing to float, otherwise the float's own rounding error
// would be written out: 0.1f is stored as "0.1", not as 0.100000001. Nine digits identify any
// finite float.
QString ShortestFloat(float v)
{
    for (int p = 6; p < 9; ++p) {
        const QString t = QString::number(double(v), 'g', p);
        if (float(t.toDouble()) == v)
            return t;
    }
    return QString::number(double(v), 'g', 9);
}

WorkSpaceGuideToolFactory& GuideToolFactory()
{
    // A function-local static exists from its first use, so a factory can be installed during
    // static initialisation of another source file.
    static WorkSpaceGuideToolFactory factory;
    return factory;
}

} // namespace

void SetWorkSpaceGuideToolFactory(WorkSpaceGuideToolFactory factory) { GuideToolFactory() = std::move(factory); }

const WorkSpaceGuideToolFactory& GetWorkSpaceGuideToolFactory() { return GuideToolFactory(); }

void WorkSpace::BindView(WorkSpaceView* view)
{
    // The pointer is kept even without a guide tool, because the other guide functions here test
    // boundView themselves. A null view also passes a null window on to the tool.
    boundView = view;
    if (guideTool)
        guideTool->SetWindow(view ? view->ViewWindow() : nullptr);
}

QString WorkSpace::GuidesToText(const std::vector<GuideLine>& guides)
{
    QString text;
    for (const GuideLine& g : guides) {
        text += ShortestDouble(g.x);
        text += QLatin1Char(':');
        text += ShortestDouble(g.y);
        text += QLatin1Char(':');
        text += ShortestFloat(g.angle);
        text += QLatin1Char(';');
    }
    return text;
}

std::vector<GuideLine> WorkSpace::GuidesFromText(const QString& text)
{
    std::vector<GuideLine> out;
    const QStringList items = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        // Empty parts are dropped before counting, so an item needs three non-empty numbers. A
        // malformed item is skipped on its own and the guides around it are still read.
        const QStringList parts = item.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (parts.size() != 3)
            continue;
        bool okX = false, okY = false, okA = false;
        const double x = parts[0].toDouble(&okX);
        const double y = parts[1].toDouble(&okY);
        float a = float(parts[2].toDouble(&okA));
        // The angle is tested after narrowing to float, so a number that fits a double but
        // overflows a float is rejected too. Past this point the loops below work on finite
        // values.
        if (!okX || !okY || !okA || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(a))
            continue;
        // Bring the angle into [-180, 180]; a huge value is reduced in one
        // step rather than by a loop of 360s.
        if (std::fabs(a) > 720.0f)
            a = std::fmod(a, 360.0f);
        // Example: 1000 exceeds 720, fmod leaves 280, and one subtraction gives -80. Both -180 and
        // 180 are left as they are.
        while (a < -180.0f)
            a += 360.0f;
        while (a > 180.0f)
            a -= 360.0f;
        out.push_back(GuideLine{x, y, a});
    }
    return out;
}

// Appends to `out` without clearing it, so a caller that wants just the stored guides passes an
// empty vector. Without a document, section or text, `out` is unchanged.
void WorkSpace::LoadGuides(std::vector<GuideLine>& out) const
{
    if (!document)
        return;
    const auto& section = document->GetMetaSection(kSection);
    if (!section)
        return;
    const QString text = section->GetValue(kKey).toString();
    if (text.isEmpty())
        return;
    const std::vector<GuideLine> read = GuidesFromText(text);
    out.insert(out.end(), read.begin(), read.end());
}

// Tests for the key alone and does not parse the text, so it can be true while LoadGuides yields
// no guide.
bool WorkSpace::HasGuides() const
{
    if (!document)
        return false;
    const auto& section = document->GetMetaSection(kSection);
    return section && section->HasValue(kKey);
}

void WorkSpace::StoreGuides(const std::vector<GuideLine>& guides)
{
    const QString text = GuidesToText(guides);
    DocumentHolder& doc = DocumentForWrite(); // fatal outside a transaction
    if (!doc)
        return;
    // The document is detached before its metadata is touched, and the section again before its
    // values are. Keep both calls ahead of the writes they precede.
    doc.Detach();
    if (!doc->Meta())
        doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& section = doc->MakeMetaSection(kSection);
    if (!section)
        return;
    section.Detach();
    if (!text.isEmpty()) {
        section->SetValue(kKey, text);
        return;
    }
    // An empty list is stored as the absence of the key, which is what makes HasGuides false
    // afterwards.
    if (section->HasValue(kKey))
        section->RemoveValue(kKey);
    // The section may hold other entries or subsections, so it is dropped just when removing the
    // guides has left it empty.
    if (section->Entries().empty() && section->Subsections().empty())
        doc->RemoveMetaSection(kSection);
}

void WorkSpace::ClearGuides()
{
    if (!HasGuides() || InTransaction())
        return;
    // The transaction has to be open before StoreGuides runs, since DocumentForWrite is fatal
    // outside one. This is also why a call made while another transaction is running returns early
    // above.
    Commit(QStringLiteral("Clear Guidelines"), QString(), 5);
    StoreGuides({});
    NotifyChanges(0x2000000);
    ApplyPending();
}

void WorkSpace::SetGuidesLocked(bool on)
{
    if (boundView)
        boundView->SetGuidesLocked(on);
}

void WorkSpace::UpdateGuidesResolution()
{
    if (!boundView || !document)
        return;
    const QPointF r = document->Resolution();
    const QPointF w = boundView->GuidesResolution();
    const double eps = double(1e-6f);
    // Either axis differing by more than the tolerance triggers the update; smaller rounding
    // differences leave the view alone.
    if (std::fabs(r.x() - w.x()) > eps || std::fabs(r.y() - w.y()) > eps)
        boundView->SetGuidesResolution(r.x(), r.y());
}

void WorkSpace::UpdateGuideDecorations()
{
    if (!boundView)
        return;
    std::vector<GuideLine> guides;
    LoadGuides(guides);
    // An empty list is passed on as well, so the view is told when the last guide has gone.
    boundView->SetGuides(guides);
}

} // namespace Zorpa::Document

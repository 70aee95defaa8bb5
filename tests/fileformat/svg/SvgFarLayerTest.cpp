// Elements a file places further out than any canvas reaches (a text at
// y = 1e126, shapes at 1e30 in a group): their layers stay in the document,
// out of sight, at places whose pixel coordinates and plane extents are
// integers, and the document composites.
#include "fileformat/svg/FileFormatSVG.h"

#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QBuffer>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

// Each case puts one far element beside a red rectangle in a 60 by 60 SVG and loads it from
// memory. A visitor then counts the layers and those out of bounds, and a WorkSpace composites the
// same document. A failed ASSERT ends the whole test, so later cases do not run, while a failed
// EXPECT lets them go on.
TEST(SvgFarLayer, KeepsIntegerPlacesAndComposites)
{
    struct Case
    {
        const char* name;
        const char* element;
    };
    // Even the smallest of these coordinates, -4e9, lies beyond the 32-bit int minimum of
    // -2147483648.
    const Case cases[] = {
        {"text far below", "<text x=\"40\" y=\"1e126\" font-size=\"20\">Text</text>"},
        {"text far left", "<text x=\"-3e12\" y=\"40\" font-size=\"20\">Text</text>"},
        {"shape in a group far right", "<g opacity=\".5\"><rect x=\"1e30\" y=\"5\" width=\"10\" height=\"10\"/></g>"},
        {"shape far above", "<circle cx=\"10\" cy=\"-4e9\" r=\"5\" stroke=\"#000\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"60\">") +
                           c.element + "<rect x=\"1\" y=\"1\" width=\"20\" height=\"20\" fill=\"#f00\"/></svg>";
        // The buffer reads straight from bytes, which therefore has to outlive it.
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        FileFormatSVG format;
        LoadedDocumentList docs;
        ASSERT_TRUE(format.LoadData(&buffer, docs, nullptr)) << qPrintable(format.GetLastError());
        ASSERT_EQ(docs.size(), 1u);
        struct Places : LayerVisitor
        {
            Places() : LayerVisitor(true, true) {}
            void VisitLayer(Layer* layer) override
            {
                ++layers;
                const QPointF p = layer->Position();
                const double far = double(1 << 29);
                // The negated <= also counts a NaN coordinate as outside, since comparisons with
                // NaN are false. The bound itself, 536870912, still passes.
                if (!(std::fabs(p.x()) <= far && std::fabs(p.y()) <= far))
                    ++outside;
            }
            int layers = 0, outside = 0;
        } places;
        docs.front().document->Root()->Accept(places);
        // Without this, a loader that dropped the far element would pass the next check with
        // nothing outside.
        EXPECT_GE(places.layers, 2);
        EXPECT_EQ(places.outside, 0) << "layers placed where pixel coordinates overflow";
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{docs.front().document, QStringLiteral("far")}}, -1, QStringLiteral("far"), false);
        EXPECT_EQ(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync).Size(), QSize(60, 60));
    }
}

} // namespace

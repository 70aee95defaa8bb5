// The signature panel's layout: at its smallest size and at its usual size,
// on the text page and on the picture page, under the classic style and both
// modern themes, no two of its controls cover each other.
#include "print/PostSignUI.h"

#include "core/KeyedValueList.h"
#include "gui/ColorSwatches.h"
#include "gui/FontComboBox.h"
#include "gui/ImageWidgets.h"
#include "gui/ZorpaParam.h"
#include "gui/ZorpaShiftAngle.h"
#include "gui/styles/StyleSelection.h"
#include "print/PostSignUIForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct StyleScope
{
    explicit StyleScope(const QString& name)
    {
        QApplication::setStyle(name.startsWith(QLatin1String("Modern")) ? Zorpa::Style::CreateStyle(name)
                                                                        : QStyleFactory::create(name));
    }
    ~StyleScope() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
};

// The controls a user sees and clicks, each a box of its own.
std::vector<QWidget*> Controls(PostSignUIClass& ui)
{
    std::vector<QWidget*> all{ui.signIsApply,     ui.signTypeCombo,  ui.signTextEdit,      ui.signForeground,
                              ui.signGlowFrame,   ui.signBackground, ui.labelFont,         ui.signFontFamily,
                              ui.signFontBold,    ui.signFontItalic, ui.signFontUnderline, ui.signFontSize,
                              ui.signFontStretch, ui.signImgScale,   ui.signImage,         ui.signImgGray,
                              ui.signImgTurn90,   ui.signAlpha,      ui.signBoxTurn90,     ui.signBoxIndent,
                              ui.lineReset,       ui.btnReset};
    for (QToolButton* b : ui.btnMove)
        all.push_back(b);
    return all;
}

// Every pair of shown controls that overlap, as "a/b" in panel coordinates.
std::vector<std::string> Overlaps(QWidget& panel, PostSignUIClass& ui)
{
    struct Box
    {
        QWidget* w;
        QRect r;
    };
    std::vector<Box> boxes;
    for (QWidget* w : Controls(ui))
        if (w->isVisibleTo(&panel))
            boxes.push_back({w, QRect(w->mapTo(&panel, QPoint(0, 0)), w->size())});
    std::vector<std::string> out;
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(panel.rect().contains(boxes[i].r)) << boxes[i].w->objectName().toStdString() << " leaves the panel";
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].r.intersects(boxes[j].r))
                out.push_back(boxes[i].w->objectName().toStdString() + "/" + boxes[j].w->objectName().toStdString());
    }
    return out;
}

} // namespace

TEST(PostSignLayout, NoControlsOverlapAtTheSmallestAndTheUsualSize)
{
    for (const char* style : {"Fusion", "ModernGray", "ModernDarkShadow"}) {
        SCOPED_TRACE(style);
        StyleScope scope(QString::fromLatin1(style));
        // The panel sits in its tab as the editor's form lays it: in a
        // vertical layout with a stretch below it.
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* panel = new PostSignUI(&host);
        column->addWidget(panel);
        column->addStretch(1);
        panel->RestoreParams(Zorpa::KeyedValueList());
        PostSignUIClass& ui = panel->Form();
        host.show();
        for (int page : {0, 1}) {
            SCOPED_TRACE(page);
            ui.signTypeCombo->setCurrentIndex(page);
            emit ui.signTypeCombo->activated(page);
            if (!ui.signIsApply->isChecked())
                ui.signIsApply->click();
            for (bool smallest : {true, false}) {
                SCOPED_TRACE(smallest ? "smallest" : "usual");
                column->activate();
                const QSize least = host.minimumSizeHint();
                host.resize(smallest ? least : QSize(std::max(least.width(), 300), std::max(least.height(), 520)));
                column->activate();
                QApplication::processEvents();
                EXPECT_GE(panel->height(), panel->minimumSizeHint().height());
                const std::vector<std::string> overlaps = Overlaps(*panel, ui);
                std::string list;
                for (const std::string& o : overlaps)
                    list += o + " ";
                EXPECT_TRUE(overlaps.empty()) << list;
            }
        }
    }
}

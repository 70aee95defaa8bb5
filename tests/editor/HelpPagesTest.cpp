// The help pages beside the built program list what the program's tables
// hold: every effect of the registry under its category, every file format
// of the window's format manager with what it opens and saves, and every
// command of the window's keyboard registry with its keys; the editor
// window page says what Undo, the mouse wheel, a right click on a
// parameter row and the reset buttons do.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"
#include "common/WheelInput.h"

#include "datastorage/ImageHelpers.h"
#include "dataview/ImageWindow.h"
#include "gui/ZorpaParam.h"

#include "effects/framework/FilterRegistry.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/FileFormatManager.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString HelpPage(const char* name)
{
    QFile f(ZorpaTest::BinaryDir() + "/app/Help/" + name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The cells of each table row of a page, tags removed.
QList<QStringList> Rows(const QString& page)
{
    QList<QStringList> rows;
    const QRegularExpression row("<tr>(.*?)</tr>", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression cell("<t[dh]>(.*?)</t[dh]>", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression tag("<[^>]*>");
    for (auto r = row.globalMatch(page); r.hasNext();) {
        QStringList cells;
        const QString body = r.next().captured(1);
        for (auto c = cell.globalMatch(body); c.hasNext();) {
            QString text = c.next().captured(1);
            text.remove(tag);
            cells << text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").trimmed();
        }
        rows << cells;
    }
    return rows;
}

const QStringList* RowOf(const QList<QStringList>& rows, const QString& first)
{
    for (const QStringList& r : rows)
        if (!r.isEmpty() && r.first() == first)
            return &r;
    return nullptr;
}

} // namespace

TEST(HelpPages, EffectsPageListsEveryEffectOfTheRegistry)
{
    const QString page = HelpPage("effects.html");
    ASSERT_FALSE(page.isEmpty()) << "no effects page in the build's Help folder";
    const QList<QStringList> rows = Rows(page);
    int listed = 0;
    for (const FilterDescriptor& d : FilterRows()) {
        const QStringList* r = RowOf(rows, QString::fromLatin1(d.displayName));
        ASSERT_TRUE(r) << d.displayName;
        ASSERT_EQ(r->size(), 3) << d.displayName;
        EXPECT_EQ(r->at(1), d.presetFile ? "yes" : "no") << d.displayName;
        EXPECT_EQ(r->at(2), (d.hosts & kFilterInEngine) ? "yes" : "no") << d.displayName;
        ++listed;
    }
    EXPECT_EQ(listed, FilterDescriptorCount());
    // Both categories head their tables, in table order.
    EXPECT_LT(page.indexOf(QString("<h2>%1</h2>").arg(FilterCategoryName(0))),
              page.indexOf(QString("<h2>%1</h2>").arg(FilterCategoryName(1))));
}

TEST(HelpPages, FormatsPageSaysWhatEachFormatOpensAndSaves)
{
    using namespace Zorpa::Document::FileFormat;
    const QList<QStringList> rows = Rows(HelpPage("formats.html"));
    FileFormatManager manager;
    manager.RegisterFormats(kOptionalFormatGroups);
    int seen = 0;
    for (FileFormatBase* f : manager.Formats()) {
        const QString filter = QString::fromUtf8(f->GetFilter());
        const QString name = filter.left(filter.indexOf('(')).trimmed();
        const QStringList* r = RowOf(rows, name);
        ASSERT_TRUE(r) << filter.toStdString();
        ASSERT_EQ(r->size(), 4);
        EXPECT_TRUE(filter.contains(r->at(1))) << filter.toStdString();
        EXPECT_EQ(r->at(2), (f->GetCapabilities() & kFeatureLoad) ? "yes" : "no") << name.toStdString();
        EXPECT_EQ(r->at(3), (f->GetCapabilities() & kFeatureSave) ? "yes" : "no") << name.toStdString();
        ++seen;
    }
    EXPECT_GE(seen, 10);
}

TEST(HelpPages, ShortcutsPageListsTheWindowsKeyboardRegistry)
{
    EditorSettingsRoot().remove(QString());
    PluginUI w;
    const QList<QStringList> rows = Rows(HelpPage("shortcuts.html"));
    ASSERT_FALSE(rows.isEmpty()) << "no shortcuts page in the build's Help folder";
    QStringList commands;
    for (const auto& e : w.Shortcuts()) {
        const QString text = QString::fromLatin1(e.text);
        if (commands.contains(text))
            continue; // Save Image is the same command as Apply in the plug-in
        commands << text;
        const QStringList* r = RowOf(rows, text);
        ASSERT_TRUE(r) << e.text;
        QStringList keys;
        for (const QKeySequence& k : e.shortcuts)
            keys << k.toString(QKeySequence::NativeText);
        EXPECT_EQ(r->at(1), keys.isEmpty() ? QString("none") : keys.join(", ")) << e.text;
    }
    EXPECT_EQ(rows.size() - 1, commands.size()) << "the page lists commands the window does not have";
}

// The editor window page says what Undo and the wheel do, and the window
// does it: Undo steps through the mask pen's strokes (its buttons show with
// Glitch only) and leaves a parameter change alone; the wheel over the
// picture scrolls it (down, with Ctrl sideways) at the same zoom, and zooms
// only with Alt.
class HelpWindowPage : public EditorWindowTest
{
protected:
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
    }
    QString Photo()
    {
        QImage image(2400, 1800, QImage::Format_RGB32);
        image.fill(QColor(90, 120, 150));
        const QString path = dir.filePath(QStringLiteral("large.png"));
        return image.save(path) ? path : QString();
    }
};

TEST_F(HelpWindowPage, UndoAndTheWheelAreWhatThePageSays)
{
    const QString page = HelpPage("window.html");
    const QList<QStringList> rows = Rows(page);
    const QStringList* undo = RowOf(rows, QStringLiteral("Undo, Redo"));
    ASSERT_TRUE(undo);
    ASSERT_EQ(undo->size(), 2);
    EXPECT_TRUE(undo->at(1).contains(QStringLiteral("strokes of the mask pen"))) << undo->at(1).toStdString();
    EXPECT_TRUE(undo->at(1).contains(QStringLiteral("not undone"))) << undo->at(1).toStdString();
    QString prose = page;
    prose.remove(QRegularExpression("<[^>]*>")).replace(QRegularExpression("\\s+"), " ");
    EXPECT_TRUE(prose.contains(QStringLiteral("with Alt and the mouse wheel over the picture")));
    EXPECT_TRUE(prose.contains(QStringLiteral("The mouse wheel alone scrolls the picture up and down, with Ctrl from "
                                              "side to side.")));

    const QString photo = Photo();
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_TRUE(Loaded(photo));
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
    Settle(*w);
    auto* undoButton = Find<QAbstractButton>("btnUndo");
    ASSERT_TRUE(undoButton);
    EXPECT_FALSE(undoButton->isVisible()) << "Undo is offered for an effect without a mask";
    auto* row = Find<Zorpa::GUI::ZorpaParam>("bwParam");
    ASSERT_TRUE(row);
    const int changed = row->value() == row->spinBox()->maximum() ? row->value() - 5 : row->value() + 5;
    row->setValue(changed);
    Settle(*w);
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
    Settle(*w);
    EXPECT_EQ(row->value(), changed) << "Ctrl+Z took back a parameter change";
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Glitch")));
    Settle(*w);
    EXPECT_TRUE(undoButton->isVisible()) << "Glitch's mask strokes have no Undo";

    Zorpa::DataView::ImageWindow* view = w->View();
    view->SetImageZoom(1.0);
    Settle(*w);
    struct Turn
    {
        const char* what;
        Qt::KeyboardModifiers modifiers;
        bool zooms, movesX, movesY;
    } turns[] = {{"plain", Qt::NoModifier, false, false, true},
                 {"Ctrl", Qt::ControlModifier, false, true, false},
                 {"Alt", Qt::AltModifier, true, false, false}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.what);
        const double zoom = view->GetImageZoomFactor();
        const Zorpa::DPoint pivot = view->GetImagePivot();
        // Over the middle of the picture: the pivot stays where it is when
        // the zoom keeps the point under the pointer.
        WheelInput::Turn(view, view->rect().center(), -1, t.modifiers);
        Settle(*w);
        const Zorpa::DPoint now = view->GetImagePivot();
        EXPECT_EQ(view->GetImageZoomFactor() != zoom, t.zooms) << zoom << " -> " << view->GetImageZoomFactor();
        if (!t.zooms) {
            EXPECT_EQ(now.x != pivot.x, t.movesX) << pivot.x << " -> " << now.x;
            EXPECT_EQ(now.y != pivot.y, t.movesY) << pivot.y << " -> " << now.y;
        }
    }
}

// The page says what a right click on a parameter row and the two reset
// buttons do, and the window does it: a right click on the row's slider
// changes nothing, Reset gives back the chosen preset's value and Reset to
// Default Settings the first preset's.
TEST_F(HelpWindowPage, ParameterRowsAndResetsAreWhatThePageSays)
{
    QString prose = HelpPage("window.html");
    ASSERT_FALSE(prose.isEmpty());
    prose.remove(QRegularExpression("<[^>]*>")).replace(QRegularExpression("\\s+"), " ");
    EXPECT_FALSE(prose.contains(QStringLiteral("parameter row resets"))) << "the page promises a reset by right click";
    EXPECT_TRUE(prose.contains(QStringLiteral("a right click on the number box opens its edit menu")));
    EXPECT_TRUE(prose.contains(QStringLiteral("Reset, beside the presets, sets the parameters back to the chosen "
                                              "preset")));
    EXPECT_TRUE(prose.contains(QStringLiteral("Reset to Default Settings, below the page, sets them back to the "
                                              "effect's first preset")));

    const QString photo = Photo();
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_TRUE(Loaded(photo));
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
    ASSERT_TRUE(w->ApplyPreset(QStringLiteral("#0")));
    Settle(*w);
    auto* row = Find<Zorpa::GUI::ZorpaParam>("bwParam");
    ASSERT_TRUE(row);
    auto* slider = row->findChild<QAbstractSlider*>();
    ASSERT_TRUE(slider);
    auto* reset = Find<QAbstractButton>("resetParam");
    auto* defaults = Find<QAbstractButton>("btnDefaults");
    ASSERT_TRUE(reset && defaults);
    const int preset = row->value();
    const int changed = preset == row->spinBox()->maximum() ? preset - 5 : preset + 5;
    for (QAbstractButton* button : {reset, defaults}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Typed into the number box as a user does.
        QSpinBox* box = row->spinBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(changed));
        QTest::keyClick(box, Qt::Key_Return);
        Settle(*w);
        ASSERT_EQ(row->value(), changed);
        QTest::mouseClick(slider, Qt::RightButton, Qt::NoModifier, slider->rect().center());
        Settle(*w);
        EXPECT_EQ(row->value(), changed) << "a right click changed the row";
        button->click();
        Settle(*w);
        EXPECT_EQ(row->value(), preset);
    }
}

// The page says the pen marks what the effect leaves out, as the pen's own
// hint does, and what of Glitch passes the marks by: the window does it.
// With the channel shifts, the noise and the interlacing off, the painted
// pixels come out as the source's while the blocks changed the picture
// elsewhere; with them on, the painted pixels change too.
TEST_F(HelpWindowPage, ThePenLeavesOutWhatThePageSays)
{
    QString prose = HelpPage("window.html");
    ASSERT_FALSE(prose.isEmpty());
    prose.remove(QRegularExpression("<[^>]*>")).replace(QRegularExpression("\\s+"), " ");
    EXPECT_FALSE(prose.contains(QStringLiteral("paint where the effect applies")));
    EXPECT_TRUE(prose.contains(QStringLiteral("paint over the parts of the picture that the effect must leave out")));
    EXPECT_TRUE(prose.contains(QStringLiteral("Glitch's shifted and stretched blocks pass the painted parts by, while "
                                              "its channel shifts, noise and interlacing still cover the whole "
                                              "picture")));

    ASSERT_TRUE(Loaded(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"));
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Glitch")));
    Settle(*w);
    const int line = 60, pen = 40;
    w->PaintStroke(QPointF(30, line), QPointF(90, line), pen);
    Settle(*w);
    struct Run
    {
        const char* what;
        const char* overall; // channel shift, noise and interlacing opacity
        bool insideChanges;
    } runs[] = {{"blocks alone", "0", false}, {"with the overall stages", "0.2", true}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        QString error;
        for (const char* key : {"apRed_shift", "apNoise_opacity", "apInterlacing_opacity"})
            ASSERT_TRUE(w->SetParameter(key, r.overall, &error)) << error.toStdString();
        w->runFilter();
        Settle(*w);
        ASSERT_TRUE(w->ResultReady());
        QImage source, result;
        Zorpa::DataStorage::PlaneToQImage(source, Zorpa::CMM::cProfile::ptr_t(),
                                          Zorpa::DataStorage::PixelPlane(w->Data().sourcePyramid), true);
        Zorpa::DataStorage::PlaneToQImage(result, Zorpa::CMM::cProfile::ptr_t(), w->Data().resultPlane, true);
        ASSERT_EQ(source.size(), result.size());
        int changedInside = 0, changedOutside = 0;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const bool differs = source.pixel(x, y) != result.pixel(x, y);
                // Well inside the stroke: along its line, a quarter pen away at most.
                if (x >= 30 && x <= 90 && std::abs(y - line) <= pen / 4)
                    changedInside += differs;
                else if (std::abs(y - line) > pen)
                    changedOutside += differs;
            }
        EXPECT_EQ(changedInside > 0, r.insideChanges) << changedInside << " painted pixels changed";
        EXPECT_GT(changedOutside, 0) << "the effect left the unpainted picture alone";
    }
}

// The widget-based file dialog's detail view shows every size, type and
// date whole once the application's column fit is installed, in every
// style and also when an earlier session's header is restored: each
// entry's text fits its cell with the margins the item view draws it with.
#include "common/WaitFor.h"
#include "gui/FileDialogColumns.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <iterator>

namespace {

bool MakeFile(const QString& path, qint64 size)
{
    QFile f(path);
    // A sparse file: the size is what the dialog shows, no data is written.
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

// Entries of the view that are cut: "name, column: text" for each cell whose
// text is wider than its cell less the view's text margins.
QStringList CutCells(QTreeView* tree)
{
    QStringList cut;
    const QAbstractItemModel* model = tree->model();
    const QModelIndex root = tree->rootIndex();
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const QFontMetrics fm(tree->font());
    for (int r = 0; r < model->rowCount(root); ++r)
        for (int c = 1; c < model->columnCount(root); ++c) {
            const QModelIndex i = model->index(r, c, root);
            const QString text = i.data().toString();
            const int room = tree->header()->sectionSize(c) - 2 * margin;
            if (fm.horizontalAdvance(text) > room)
                cut << model->index(r, 0, root).data().toString() + ", " + QString::number(c) + ": " + text;
        }
    return cut;
}

} // namespace

TEST(FileDialogColumns, SizesTypesAndDatesAreShownWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char* name;
        qint64 size;
    } files[] = {
        {"empty.png", 0},
        {"portrait.jpg", 566'802},          // 553.52 KiB
        {"large.tif", 1'020'000'000},       // 972.75 MiB
        {"archive.psd", 123'456'789'012LL}, // 114.98 GiB
        {"scan.photographic-negative-raw", 99'999},
    };
    for (const auto& f : files)
        ASSERT_TRUE(MakeFile(dir.filePath(f.name), f.size)) << f.name;

    Zorpa::GUI::InstallFileDialogColumnFit();
    Zorpa::GUI::InstallFileDialogColumnFit(); // a second call changes nothing
    const int expected = int(std::size(files));
    QStringList styles = Zorpa::Style::KnownStyleNames();
    styles << QStringLiteral("Fusion");
    for (const QString& name : styles) {
        SCOPED_TRACE(name.toStdString());
        if (name == QLatin1String("Fusion"))
            QApplication::setStyle(QStyleFactory::create(name));
        else
            Zorpa::Style::ZorpaStyle::SetScale(Zorpa::Style::CreateStyle(name), 1.0);
        // The header as an earlier session left it: Qt keeps it in the
        // settings every Qt program of the user shares, and a dialog
        // restores it.
        QByteArray narrow;
        {
            QFileDialog earlier(nullptr, QStringLiteral("Open"), dir.path());
            earlier.setOption(QFileDialog::DontUseNativeDialog);
            auto* header = earlier.findChild<QTreeView*>(QStringLiteral("treeView"))->header();
            for (int c = 1; c < header->count(); ++c)
                header->resizeSection(c, 24);
            narrow = earlier.saveState();
        }
        QFileDialog dialog(nullptr, QStringLiteral("Open"), dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        ASSERT_TRUE(dialog.restoreState(narrow));
        dialog.setViewMode(QFileDialog::Detail);
        dialog.resize(640, 420);
        dialog.show();
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(tree);
        QElapsedTimer t;
        t.start();
        QStringList cut;
        // Entries and their details arrive from the model's own thread.
        ZorpaTest::WaitFor(
            [&] {
                if (tree->model()->rowCount(tree->rootIndex()) != expected || t.elapsed() <= 300)
                    return false;
                cut = CutCells(tree);
                return cut.isEmpty();
            },
            10000);
        ASSERT_EQ(tree->model()->rowCount(tree->rootIndex()), expected);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
        dialog.hide();
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

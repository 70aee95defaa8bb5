/*
 * Widens the columns of file dialogs to fit their contents. A filter on the application object
 * catches the first show of a QFileDialog and gives it a timer, which the dialog's file model
 * restarts whenever entries load or change. Once the model has been quiet for 30 ms the timer runs
 * the fitting, which only grows visible columns. The application object must exist before the
 * filter is installed.
 */
#include "gui/FileDialogColumns.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace Zorpa::GUI {

namespace {

const char kFitted[] = "zorpaColumnsFitted";

// Fits once the model is quiet: entries and their details arrive in bursts.
void Attach(QFileDialog* dialog)
{
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* timer = new QTimer(dialog);
    timer->setSingleShot(true);
    timer->setInterval(30);
    QPointer<QFileDialog> guard(dialog);
    QObject::connect(timer, &QTimer::timeout, dialog, [guard] {
        if (guard)
            FitFileDialogColumns(guard);
    });
    if (model) {
        // Starting a running timer sets it back to the full 30 ms, so a burst of signals ends in
        // one fit.
        auto later = [timer] { timer->start(); };
        QObject::connect(model, &QFileSystemModel::directoryLoaded, timer, later);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, timer, later);
        QObject::connect(model, &QAbstractItemModel::dataChanged, timer, later);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, timer, later);
    }
    // Covers a folder that was loaded before the signals were connected.
    timer->start();
}

class ColumnFit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                if (!dialog->property(kFitted).toBool()) {
                    // The mark keeps a dialog that is hidden and shown again from getting a second
                    // timer.
                    dialog->setProperty(kFitted, true);
                    Attach(dialog);
                }
        return false;
    }
};

} // namespace

void FitFileDialogColumns(QFileDialog* dialog)
{
    auto* tree = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
    if (!tree || !tree->model())
        return;
    QHeaderView* header = tree->header();
    for (int c = 1; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // QTreeView keeps its override protected; it measures the shown rows.
        const QAbstractItemView* view = tree;
        const int wanted = std::max(view->sizeHintForColumn(c), header->sectionSizeHint(c));
        if (wanted > header->sectionSize(c))
            header->resizeSection(c, wanted);
    }
}

void InstallFileDialogColumnFit()
{
    // The pointer clears itself when the application object deletes the filter, so a later
    // application object can get a new one.
    static QPointer<ColumnFit> installed;
    if (installed || !qApp)
        return;
    installed = new ColumnFit(qApp);
    qApp->installEventFilter(installed);
}

} // namespace Zorpa::GUI

// The editor window's print mode: the print panel in place of the effect's
// parameters, the views attached to it, the shortcuts it leaves on. Part of
// the application only: the plug-in engine's editor builds
// editor/engine/EngineWindowParts.cpp in its place.
#include "editor/PluginUI.h"
#include "editor/EditorLog.h"

#include "core/ProductInfo.h"
#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "editor/EditorMessages.h"
#include "editor/HintText.h"
#include "editor/ViewFit.h"
#include "effects/framework/filterBase.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

template <class T = QWidget>
T* Child(const QObject* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

void SetVisible(const QObject* window, const char* name, bool on)
{
    if (QWidget* w = Child(window, name))
        w->setVisible(on);
}

// The window's keyboard shortcut registry in registration order: every entry
// whose text is not in keep gets, on its own action or else on the action of
// its button, no keys (restore false) or its registered keys (restore true).
void SetRegisteredShortcuts(PluginUI* window, bool restore, const QStringList& keep)
{
    for (const PluginUI::ShortcutEntry& e : window->Shortcuts()) {
        if (keep.contains(QLatin1String(e.text)))
            continue;
        QAction* action = e.action;
        if (!action)
            if (auto* button = qobject_cast<QAbstractButton*>(e.target))
                for (QAction* a : button->actions())
                    if (!action)
                        action = a;
        if (action)
            action->setShortcuts(restore ? e.shortcuts : QList<QKeySequence>());
    }
}

// The panel's Print and Cancel row leaves the panel for a bar below the
// parameter column, so that it shows without scrolling however far the panel
// reaches down (at 1280 x 800 the column is shorter than the panel).
QWidget* MovePrintButtons(Zorpa::PrintFilterCore* core, QScrollArea* area)
{
    Ui::PrintFilterCore* form = core ? core->Form() : nullptr;
    auto* column = area && area->parentWidget() ? qobject_cast<QBoxLayout*>(area->parentWidget()->layout()) : nullptr;
    if (!form || !form->horizontalLayout_3 || !form->horizontalLayout_4 || !column)
        return nullptr;
    auto* bar = new QWidget(area->parentWidget());
    bar->setObjectName(QStringLiteral("printButtonBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(form->horizontalLayout_4->contentsMargins());
    form->horizontalLayout_4->removeItem(form->horizontalLayout_3);
    form->horizontalLayout_3->setParent(nullptr);
    row->addLayout(form->horizontalLayout_3);
    // Below the hint panel when that stands under the column.
    int at = column->indexOf(area) + 1;
    if (QWidget* hints = area->parentWidget()->findChild<QWidget*>(QStringLiteral("frameHints")))
        at = std::max(at, column->indexOf(hints) + 1);
    column->insertWidget(at, bar);
    bar->hide();
    return bar;
}

// The hint panel stands under the parameter column (Zorpa::Editor::
// KeepHintsReadable), above the print bar. In print mode it keeps at least
// the room of kPrintHintLines lines of its box; leaving print mode gives it
// back the height its hints need. Seven lines hold a hint's title, the blank
// line after it and the longest texts of the panel at the column's width.
constexpr int kPrintHintLines = 7;

void PlaceHintPanel(const QObject* window, bool print)
{
    QWidget* panel = Child(window, "frameHints");
    auto* w = qobject_cast<const QWidget*>(window);
    if (!panel || !w)
        return;
    panel->setProperty(Zorpa::Editor::kHintLinesProperty, print ? QVariant(kPrintHintLines) : QVariant());
    Zorpa::Editor::RefitHintBoxes(w);
}

// Watches the application's Escape presses: whether the one being handled
// came while a pop-up (an open combo box list, a menu) was shown. Such a
// pop-up closes itself on the key's shortcut stage without accepting it (the
// shortcut event then goes on to the pop-up's parent), so the window's
// Escape shortcut is matched as well, with the pop-up gone. The press's own
// key event (sent when no shortcut took the press) and its release clear the
// mark, so that it never reaches a later press.
class PopupEscapeWatch : public QObject
{
public:
    using QObject::QObject;
    // Whether the Escape being handled closed a pop-up; reading clears it.
    bool TakePopupClosed() { return std::exchange(popupClosed_, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            if (type != QEvent::ShortcutOverride)
                popupClosed_ = false;
            else if (QApplication::activePopupWidget())
                popupClosed_ = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool popupClosed_ = false;
};

} // namespace

void PluginUI::my_PrintDlg_called()
{
    if (printMode_ || host_)
        return;
    setAcceptDrops(false);
    if (QWidget* w = Child(this, "serviceTopPanel"))
        w->setEnabled(false);
    for (const char* n : {"frameBeforeAfter", "frameCombo", "framePreset"})
        SetVisible(this, n, false);
    const FilterType type = currentEffect_ ? currentEffect_->Type() : FilterType::None;
    if (type == FilterType::PackFrames)
        ShowViewBottomPanel(false);
    if (type == FilterType::Glitch) {
        SetVisible(this, "toolsPanel", false);
        setShowStroke(false);
        if (mainView_) {
            savedTool_ = mainView_->GetTool();
            mainView_->SetTool(nullptr);
        }
    }
    if (mainView_ && mainView_->HasImage()) {
        viewBeforePrint_.fitted = !viewFit_ || viewFit_->IsFitted();
        viewBeforePrint_.zoom = mainView_->GetImageZoomFactor();
        const Zorpa::DPoint pivot = mainView_->GetImagePivot();
        viewBeforePrint_.pivotX = pivot.x;
        viewBeforePrint_.pivotY = pivot.y;
    } else {
        viewBeforePrint_.fitted = true;
    }
    if (auto* area = Child<QScrollArea>(this, "scrollArea")) {
        viewBeforePrint_.scrollX = area->horizontalScrollBar()->value();
        viewBeforePrint_.scrollY = area->verticalScrollBar()->value();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SetRegisteredShortcuts(
        this, false,
        {QStringLiteral("Help"), QStringLiteral("About"), QStringLiteral("Zoom In"), QStringLiteral("Zoom Out")});
    if (!printCore) {
        // The panel's warnings (no printer) go through the window's boxes.
        Zorpa::PrintFilterCore::SetMessageHook(
            [w = QPointer<PluginUI>(this)](const QString& title, const QString& text) {
                Zorpa::Editor::ShowMessage(w, Zorpa::Editor::MessageKind::Warning, title, text);
            });
        printCore = new Zorpa::PrintFilterCommon(this);
        printPanel = printCore->CreatePanel(true, true);
        printPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto* area = Child<QScrollArea>(this, "scrollArea");
        QWidget* content = area ? area->widget() : nullptr;
        if (auto* box = content ? qobject_cast<QBoxLayout*>(content->layout()) : nullptr)
            box->insertWidget(0, printPanel, 0);
        else
            printPanel->setParent(content ? content : this);
        connect(printCore, &Zorpa::PrintFilterCore::CloseClicked, this, &PluginUI::my_PrintDlg_closed);
        connect(printCore, &Zorpa::PrintFilterCore::EndPrinting, this, [this] { ShowPrintOutcome(true); });
        connect(printCore, &Zorpa::PrintFilterCore::PrintingFailed, this, [this] { ShowPrintOutcome(false); });
        MovePrintButtons(printCore, area);
        // Escape leaves the panel as Cancel does, unless it stops a run (the
        // Stop action holds the key while the progress shows).
        auto* escape = new QAction(this);
        escape->setObjectName(QStringLiteral("actionLeavePrint"));
        escape->setShortcut(QKeySequence(Qt::Key_Escape));
        escape->setEnabled(false);
        addAction(escape);
        // An open list (the printers, the resolutions) closes on the key's
        // shortcut stage without taking the key, which then reaches this
        // action as well: that Escape only closes the list.
        auto* watch = new PopupEscapeWatch(escape);
        qApp->installEventFilter(watch);
        connect(escape, &QAction::triggered, this, [this, watch] {
            if (watch->TakePopupClosed())
                return;
            if (printMode_ && printCore && printCore->Form() && QGuiApplication::mouseButtons() == Qt::NoButton)
                printCore->Form()->btnCancel->click();
        });
        if (stopAction_)
            connect(stopAction_, &QAction::changed, escape,
                    [this, escape] { escape->setEnabled(printMode_ && !stopAction_->isEnabled()); });
    }
    SetVisible(this, "paramsWidget", false);
    printPanel->show();
    SetVisible(this, "printButtonBar", true);
    PlaceHintPanel(this, true);
    printMode_ = true;
    if (auto* escape = Child<QAction>(this, "actionLeavePrint"))
        escape->setEnabled(!(stopAction_ && stopAction_->isEnabled()));

    const QPointF r = type == FilterType::PackFrames ? dataUtils.holesFrameResolution
                                                     : DataUtils::ReadResolution(dataUtils.metaData_);
    qCDebug(lcEditor, "pt_dpi = %d", int(std::floor(r.x() + 0.5)));
    if (auto* guides = mainView_ ? Zorpa::DataView::Guidelines::Of(mainView_) : nullptr) {
        guides->SetResolution(Zorpa::DataView::GuidePoint(r.x(), r.y()));
        guides->ShowRulers(true);
    }
    printCore->AttachViews(&dataUtils.resultPyramid, mainView_, navigator_);
    // The spooler's job and a written PDF are named after the picture; a PDF
    // is proposed beside it.
    printCore->SetJobTitle(dataUtils.shortName_.isEmpty()
                               ? Zorpa::GetLocalizedProductName()
                               : QStringLiteral("%1 - %2").arg(Zorpa::GetLocalizedProductName(), dataUtils.shortName_));
    if (!dataUtils.fileName_.isEmpty()) {
        const QFileInfo picture(dataUtils.fileName_);
        printCore->SetPdfFileProposal(picture.dir().filePath(picture.completeBaseName() + QStringLiteral(".pdf")));
    }
    printCore->UpdatePanel();
    // The panel opens at its top (the printer row), not at the place the
    // effect's page was scrolled to; the column's range follows the panel
    // once laid out.
    if (auto* area = Child<QScrollArea>(this, "scrollArea")) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        area->verticalScrollBar()->setValue(0);
    }
    QTimer::singleShot(0, this, &PluginUI::zoomFitToView);
}

// The end of a print job in the hint boxes: the panel itself changes nothing
// a user would see when the job leaves.
void PluginUI::ShowPrintOutcome(bool done)
{
    if (!printCore)
        return;
    QString text;
    if (printCore->PrintsToPdfFile()) {
        const QString file = QDir::toNativeSeparators(printCore->PdfTarget());
        text = done ? tr("Printed into the PDF file %1.").arg(file)
                    : tr("Nothing was printed: %1 could not be written.").arg(file);
    } else {
        const QString printer = printCore->PrinterName();
        text = done ? tr("The print job went to the spooler of %1.").arg(printer)
                    : tr("The spooler of %1 refused the print job: nothing was printed.").arg(printer);
    }
    Zorpa::Editor::ShowHint(this, text.toHtmlEscaped());
}

void PluginUI::my_PrintDlg_closed()
{
    if (!printMode_)
        return;
    if (printCore)
        printCore->DetachViews();
    if (auto* guides = mainView_ ? Zorpa::DataView::Guidelines::Of(mainView_) : nullptr)
        guides->ShowRulers(false);
    if (printPanel)
        printPanel->hide();
    SetVisible(this, "printButtonBar", false);
    PlaceHintPanel(this, false);
    if (auto* escape = Child<QAction>(this, "actionLeavePrint"))
        escape->setEnabled(false);
    SetVisible(this, "paramsWidget", true);
    SetRegisteredShortcuts(this, true, {});
    if (QWidget* w = Child(this, "serviceTopPanel"))
        w->setEnabled(true);
    for (const char* n : {"frameBeforeAfter", "frameCombo", "framePreset"})
        SetVisible(this, n, true);
    if (CurrentEffectIs(FilterType::PackFrames))
        ShowViewBottomPanel(true);
    if (CurrentEffectIs(FilterType::Glitch)) {
        SetVisible(this, "toolsPanel", true);
        auto* stroke = Child<QAbstractButton>(this, "btnShowStroke");
        setShowStroke(stroke && stroke->isChecked());
        if (mainView_)
            mainView_->SetTool(savedTool_);
    }
    savedTool_ = nullptr;
    printMode_ = false;
    auto* before = Child<QAbstractButton>(this, "btnBefore");
    setBefore(before && before->isChecked());
    setAcceptDrops(true);
    // Once the panels shown again (the frame pack's strip, the parameter
    // page) have their place.
    QTimer::singleShot(0, this, &PluginUI::restoreViewAfterPrint);
}

void PluginUI::restoreViewAfterPrint()
{
    if (printMode_)
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // A fitted view is fitted into the size it has now and follows its later
    // size changes.
    if (viewBeforePrint_.fitted)
        zoomFitToView();
    else if (mainView_ && mainView_->HasImage())
        mainView_->SetImagePivotZoom(Zorpa::DPoint(viewBeforePrint_.pivotX, viewBeforePrint_.pivotY),
                                     viewBeforePrint_.zoom);
    if (auto* area = Child<QScrollArea>(this, "scrollArea")) {
        area->horizontalScrollBar()->setValue(viewBeforePrint_.scrollX);
        area->verticalScrollBar()->setValue(viewBeforePrint_.scrollY);
    }
}

void PluginUI::DetachPrintPanel()
{
    if (printCore && printPanel && printPanel->isVisible())
        printCore->DetachViews();
}

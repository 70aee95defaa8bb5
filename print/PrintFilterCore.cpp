#include "print/PrintFilterCore.h"

#include "core/Settings.h"
#include "core/ZorpaApplication.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zorpa {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("PrintFilter", text); }

} // namespace

PrintFilterCore::PrintFilterCore(QObject* parent) : QObject(parent)
{
    if (auto* app = ZorpaApplication::instance()) {
        SettingsGroupRW group = app->SettingsGroup(QStringLiteral("PrintFilter"));
        for (const QString& key : group.childKeys())
            settings_.insert(key, group.value(key));
    }
}

PrintFilterCore::~PrintFilterCore()
{
    DetachViews();
    if (auto* app = ZorpaApplication::instance()) {
        SettingsGroupRW group = app->SettingsGroup(QStringLiteral("PrintFilter"));
        for (auto it = settings_.cbegin(); it != settings_.cend(); ++it)
            group.setValue(it.key(), it.value());
    }
    delete panel_.data();
}

QWidget* PrintFilterCore::CreatePanel(bool withClose, bool /*withPreview*/)
{
    if (panel_)
        return panel_;
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("printPanel"));
    auto* v = new QVBoxLayout(frame);
    auto* title = new QLabel(Tr("Print"), frame);
    title->setObjectName(QStringLiteral("printTitle"));
    v->addWidget(title);
    if (withClose) {
        auto* close = new QPushButton(Tr("Close"), frame);
        close->setObjectName(QStringLiteral("printClose"));
        connect(close, &QPushButton::clicked, this, &PrintFilterCore::CloseClicked);
        v->addWidget(close);
    }
    panel_ = frame;
    return frame;
}

void PrintFilterCore::UpdatePanel() {}

void PrintFilterCore::AttachViews(DataStorage::DataPyramid* image, DataView::ImageWindow* mainView,
                                  DataView::Navigator* navigator)
{
    DetachViews();
    image_ = image;
    mainView_ = mainView;
    navigator_ = navigator;
    if (mainView) {
        if (auto* common = qobject_cast<PrintFilterCommon*>(this)) {
            connect(mainView, &DataView::ImageWindow::ImageZoomed, common, &PrintFilterCommon::OnImageZoomed_Slot);
            connect(mainView, &DataView::ImageWindow::ViewportMoved, common, &PrintFilterCommon::OnViewportMoved_Slot);
            connect(mainView, &DataView::ImageWindow::ViewportSized, common, &PrintFilterCommon::OnViewportSized_Slot);
            connect(mainView, &DataView::ImageWindow::NavigatorSized, common,
                    &PrintFilterCommon::OnNavigatorSized_Slot);
        }
        state_ |= AttachedMain;
    }
    if (navigator)
        state_ |= AttachedNavigator;
    RedrawPageDecorations(true, true);
}

void PrintFilterCore::DetachViews()
{
    if (mainView_)
        disconnect(mainView_, nullptr, this, nullptr);
    mainView_ = nullptr;
    navigator_ = nullptr;
    image_ = nullptr;
    state_ &= ~(AttachedMain | AttachedNavigator);
}

void PrintFilterCore::OnImageZoomed(double)
{
    if (state_ & AttachedMain)
        RedrawPageDecorations(true, false);
}

void PrintFilterCore::OnViewportMoved(DPoint) { OnImageZoomed(0.0); }

void PrintFilterCore::OnViewportSized(ISize) { OnImageZoomed(0.0); }

void PrintFilterCore::OnNavigatorSized(ISize)
{
    if (state_ & AttachedNavigator)
        RedrawPageDecorations(false, true);
}

void PrintFilterCore::RedrawPageDecorations(bool mainView, bool navigator)
{
    if (mainView && (state_ & AttachedMain)) {
        ++mainRedraws_;
        if (mainView_)
            mainView_->update();
    }
    if (navigator && (state_ & AttachedNavigator)) {
        ++navigatorRedraws_;
        if (navigator_)
            navigator_->update();
    }
}

} // namespace Zorpa

// The editor window's pack manager dialog, the check for a newer list of
// packs on the download server and the frame-pack effect's link to the
// opened picture. Part of the application only: the plug-in engine's editor
// builds editor/engine/EngineWindowParts.cpp in its place.
#include "editor/PluginUI.h"

#include "editor/EditorMessages.h"
#include "effects/packs/PackDownload.h"
#include "effects/packs/PackManager.h"
#include "effects/packs/f26_Holes.h"
#include "effects/packs/f26_Holes_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include <memory>

using Zorpa::Editor::MessageKind;
using Zorpa::Editor::ShowMessage;

void PluginUI::FramePackFollowsImage()
{
    if (f26_Holes_ui* page = f26_Holes::Page())
        page->FollowImageResolution();
}

std::function<bool(QWidget*)>& PluginUI::PackManagerRunner()
{
    static std::function<bool(QWidget*)> runner = [](QWidget* parent) {
        std::unique_ptr<PackManager> dialog(new PackManager(parent));
        dialog->exec();
        return dialog->rescan_;
    };
    return runner;
}

void PluginUI::AskPackListUpdate()
{
    const int answer = ShowMessage(
        this, MessageKind::Question, QCoreApplication::translate("PackListUpdate", "Attention"),
        QCoreApplication::translate("PackListUpdate", "New frame pack is available! Update the list of the packs?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No);
    if (answer != QDialogButtonBox::Yes)
        return;
    PackManager::reloadOnOpen_ = true;
    packManager();
}

void PluginUI::StartPackListCheck()
{
    if (packUpdateChecked_)
        return;
    packUpdateChecked_ = true;
    const QString base = PackManager::PackServerBase();
    if (base.isEmpty())
        return; // no download server is set
    const QString local = QDir(PackManager::PackFolder()).filePath(QStringLiteral("zorpa_pack_list.txt"));
    packUpdateCheck_ = new FileUpdateCheck(this, QUrl(base).resolved(QUrl(QStringLiteral("packlist.xml"))), local,
                                           [this] { AskPackListUpdate(); });
}

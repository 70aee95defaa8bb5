// Dialog base: option bits, title icon and the title-bar room in layouts.
#include "gui/FileOptionsDialog.h"

#include "core/ProductInfo.h"

#include <QFile>
#include <QLayout>

namespace Zorpa::GUI {

namespace {
constexpr int kTitleBarHeight = 27;
constexpr int kTitleBarOptions = ShowIcon | ShowTitle | CloseButton | ReserveTitleBar | MaximizeButton;

// The product's icon images in ascending size; the first missing size ends
// the list, as the image set is always complete from the smallest up.
QIcon LoadTitleIcon()
{
    QIcon icon;
    const QString pattern = QStringLiteral(":/appicon/Resources/") + GetProductName() + QStringLiteral("_%1x%1.png");
    for (int size : {16, 24, 32, 48, 64, 96, 128, 256}) {
        QString path = pattern.arg(size);
        path.remove(QLatin1Char(' '));
        if (!QFile::exists(path))
            break;
        icon.addFile(path, QSize(size, size), QIcon::Normal, QIcon::Off);
    }
    return icon;
}
} // namespace

FileOptionsDialog::FileOptionsDialog(QWidget* parent, int dialogOptions, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::Dialog)
    , options(dialogOptions)
{
    if (options & ShowIcon) {
        titleIcon = LoadTitleIcon();
        if (!titleIcon.isNull())
            setWindowIcon(titleIcon);
    }
}

FileOptionsDialog::~FileOptionsDialog() = default;

void FileOptionsDialog::ApplyWindowFlags(QLayout* layout, int dialogOptions)
{
    if (!layout || !(dialogOptions & kTitleBarOptions))
        return;
    QMargins m = layout->contentsMargins();
    m.setTop(m.top() + kTitleBarHeight);
    layout->setContentsMargins(m);
}

void FileOptionsDialog::closeWindow()
{
    close();
}

} // namespace Zorpa::GUI

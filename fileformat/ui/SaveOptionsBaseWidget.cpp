// The base of the save options panels: see SaveOptionsBaseWidget.h.
#include "fileformat/ui/SaveOptionsBaseWidget.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

// Turns keep or drop clicks into bits of the shared options object and reports the resulting
// losses. Panels call ShowKeepChoices to fill their boxes as they open, then ApplyKeepChoice from
// their keep-box slots, which updates Kept and Lost together, refreshes the icon and emits
// Attention. The options pointer is borrowed: nothing here deletes it.
SaveOptionsBaseWidget::SaveOptionsBaseWidget(FileSaveOptionsBase* options, QWidget* parent)
    : QWidget(parent), options_(options)
{}

SaveOptionsBaseWidget::~SaveOptionsBaseWidget() = default;

void SaveOptionsBaseWidget::SetProfileName(const QString&) {}

QString SaveOptionsBaseWidget::ProfileCaption(const QString& name)
{
    // arg binds to the literal alone, so a %1 inside the translated word stays untouched; the name
    // sRGB gives Profile: 'sRGB'.
    return QCoreApplication::translate("FileFormat", "Profile") + QStringLiteral(": '%1'").arg(name);
}

QString SaveOptionsBaseWidget::GetDescription() { return QString(); }

void SaveOptionsBaseWidget::ApplyKeepChoice(int keptBit, int lostBit, bool used, QWidget* iconTarget, int shownBits)
{
    if (!options_)
        return;
    options_->Kept = used ? (options_->Kept | keptBit) : (options_->Kept & ~keptBit);
    options_->Lost = used ? (options_->Lost & ~lostBit) : (options_->Lost | lostBit);
    if (iconTarget) {
        // For the EXIF box shownBits also holds kLostMakerNote, so checking the box clears
        // kLostExif but the warning stays while the maker note is lost.
        const bool warn = (options_->Lost & (shownBits ? shownBits : lostBit)) != 0;
        const QIcon icon = warn ? QIcon(QStringLiteral(":/png/Warning.png")) : QIcon();
        if (auto* button = qobject_cast<QAbstractButton*>(iconTarget))
            button->setIcon(icon);
        else if (auto* label = qobject_cast<QLabel*>(iconTarget))
            label->setPixmap(warn ? icon.pixmap(16, 16) : QPixmap());
    }
    emit Attention(options_->Lost);
}

void SaveOptionsBaseWidget::ShowKeepChoices(std::initializer_list<KeepBox> boxes)
{
    for (const KeepBox& b : boxes) {
        const bool used = (options_->Used & b.keptBit) != 0;
        b.box->setEnabled(used);
        b.box->setChecked(used && (options_->Kept & b.keptBit));
        // Only sets the icon and never clears one, so it suits freshly built boxes.
        if (options_->Lost & b.lostBit)
            b.box->setIcon(QIcon(QStringLiteral(":/png/Warning.png")));
    }
}

QLabel* SaveOptionsBaseWidget::BoldLabel(const QString& text, const char* objectName)
{
    auto* label = new QLabel(text, this);
    if (objectName)
        label->setObjectName(QLatin1String(objectName));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

void SaveOptionsBaseWidget::SetQuality(int value)
{
    // Only the upper end is capped: 120 is stored as 100, -5 as -5. Without a quality target
    // nothing is stored.
    if (quality_)
        *quality_ = std::min(value, 100);
}

} // namespace Zorpa::Document::FileFormat

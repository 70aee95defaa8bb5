// The height keeper of wrapping captions: see WrappedLabelHeight.h.
#include "gui/WrappedLabelHeight.h"

#include <QEvent>
#include <QLabel>
#include <QTextDocument>

#include <algorithm>

namespace Zorpa::GUI {

namespace {
class HeightKeeper : public QObject
{
public:
    explicit HeightKeeper(QLabel* label) : QObject(label) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange: FitWrappedLabelHeight(static_cast<QLabel*>(watched)); break;
        default: break;
        }
        return false;
    }
};
} // namespace

void KeepWrappedLabelHeight(QLabel* label)
{
    if (!label || label->findChild<HeightKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    label->installEventFilter(new HeightKeeper(label));
}

void FitWrappedLabelHeight(QLabel* label)
{
    if (!label || !label->wordWrap() || label->width() <= 0 || Qt::mightBeRichText(label->text()))
        return;
    // The lines as the label draws them at its present width (the label's
    // own height for width never falls below its minimum height, so it
    // cannot give a shorter caption its height back). The width never
    // depends on the minimum height: the layouts settle after one more pass.
    const QRect room = label->contentsRect();
    const int margin = label->margin();
    const int flags = int(Qt::TextWordWrap | label->alignment()) | (label->buddy() ? int(Qt::TextShowMnemonic) : 0);
    const QRect lines = label->fontMetrics().boundingRect(QRect(0, 0, std::max(1, room.width() - 2 * margin), 1 << 20),
                                                          flags, label->text());
    const int h = lines.height() + 2 * margin + (label->height() - room.height());
    if (h > 0 && h != label->minimumHeight())
        label->setMinimumHeight(h);
}

} // namespace Zorpa::GUI

// The hint boxes' text and the boxes that show it (see HintText.h).
#include "editor/HintText.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QPair>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Zorpa::Editor {

QString HintForStyle(QString tip, const QString& styleName)
{
    const QString colour = styleName == QLatin1String("ModernLightShadow") ? QStringLiteral("<FONT COLOR=\"black\">")
                                                                           : QStringLiteral("<FONT COLOR=\"white\">");
    tip.replace(QStringLiteral("<FONT COLOR=\"#18115A\">"), colour, Qt::CaseInsensitive);
    return tip;
}

namespace {

// The widget whose height a box takes: the panel around "PLHint", the box
// itself for "PLHint_2".
QWidget* Holder(QTextEdit* box)
{
    QWidget* parent = box->parentWidget();
    return parent && parent->objectName() == QLatin1String("frameHints") ? parent : box;
}

// The height that shows html whole in box, frame included; the text is laid
// out at the width it keeps beside a vertical scroll bar, so that a box that
// needs the bar and one that does not agree on the lines.
int NeededHeight(const QTextEdit* box, const QString& html)
{
    const int frame = 2 * box->frameWidth();
    const int bar = box->style() ? box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box) : 0;
    QTextDocument d;
    d.setDefaultFont(box->font());
    d.setDocumentMargin(box->document()->documentMargin());
    d.setHtml(html);
    d.setTextWidth(std::max(1, box->width() - frame - bar));
    return int(std::ceil(d.size().height())) + frame;
}

// Measures the window's hints in each box and sets the heights.
class HintFitter : public QObject
{
public:
    explicit HintFitter(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("hintFitter"));
        window->installEventFilter(this);
        for (QTextEdit* box : Boxes()) {
            box->installEventFilter(this);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            Holder(box)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        }
        Refit();
    }

    // The texts again, then the heights.
    void Refit()
    {
        tips_.clear();
        for (const QWidget* w : window_->findChildren<QWidget*>()) {
            if (!w->statusTip().isEmpty())
                tips_ << w->statusTip();
            if (auto* combo = qobject_cast<const QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i) {
                    const QString tip = combo->itemData(i, Qt::StatusTipRole).toString();
                    if (!tip.isEmpty())
                        tips_ << tip;
                }
        }
        tips_.removeDuplicates();
        measured_.clear();
        for (QTextEdit* box : Boxes())
            Fit(box);
    }

    // Grows the box to show html whole, within its limit.
    void FitShown(QTextEdit* box, const QString& html)
    {
        const int need = std::min(NeededHeight(box, html), Limit(box));
        if (need > Holder(box)->height())
            Holder(box)->setFixedHeight(need);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (watched == window_) {
            if (t == QEvent::Resize)
                for (QTextEdit* box : Boxes())
                    Fit(box);
        } else if (auto* box = qobject_cast<QTextEdit*>(watched)) {
            if (t == QEvent::FontChange || t == QEvent::StyleChange) {
                measured_.remove(box);
                Fit(box);
            } else if (t == QEvent::Resize && static_cast<QResizeEvent*>(e)->size().width() !=
                                                  static_cast<QResizeEvent*>(e)->oldSize().width()) {
                Fit(box);
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QList<QTextEdit*> Boxes() const
    {
        QList<QTextEdit*> out;
        for (const char* name : {"PLHint", "PLHint_2"})
            if (auto* box = window_->findChild<QTextEdit*>(QLatin1String(name)))
                out << box;
        return out;
    }
    // Three lines, or the lines the holder's kHintLinesProperty asks for.
    int Floor(QTextEdit* box) const
    {
        const QVariant asked = Holder(box)->property(kHintLinesProperty);
        const int lines = asked.isValid() ? std::max(1, asked.toInt()) : 3;
        return lines * box->fontMetrics().lineSpacing() + int(std::ceil(2 * box->document()->documentMargin())) +
               2 * box->frameWidth();
    }
    int Limit(QTextEdit* box) const { return std::max(Floor(box), int(window_->height() * kHintBoxShare)); }
    // The tallest hint at the box's width, measured once per width.
    void Fit(QTextEdit* box)
    {
        auto& m = measured_[box];
        if (m.first != box->width()) {
            int tallest = NeededHeight(box, box->toHtml());
            for (const QString& tip : tips_)
                tallest = std::max(tallest, NeededHeight(box, tip));
            m = {box->width(), tallest};
        }
        Holder(box)->setFixedHeight(std::clamp(m.second, Floor(box), Limit(box)));
    }

    QWidget* window_;
    QStringList tips_;
    QHash<QTextEdit*, QPair<int, int>> measured_; // width, tallest hint
};

HintFitter* FitterOf(const QWidget* window)
{
    // No meta-object of its own: found by its name, told apart by its type.
    return window ? dynamic_cast<HintFitter*>(
                        window->findChild<QObject*>(QStringLiteral("hintFitter"), Qt::FindDirectChildrenOnly))
                  : nullptr;
}

} // namespace

void ShowHint(const QWidget* window, const QString& html)
{
    if (!window)
        return;
    HintFitter* fitter = FitterOf(window);
    for (const char* name : {"PLHint", "PLHint_2"})
        if (auto* box = window->findChild<QTextEdit*>(QLatin1String(name))) {
            box->setHtml(html);
            if (fitter)
                fitter->FitShown(box, html);
        }
}

void KeepHintsReadable(QWidget* window)
{
    if (!window || FitterOf(window))
        return;
    auto* area = window->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    QWidget* panel = window->findChild<QWidget*>(QStringLiteral("frameHints"));
    QWidget* line = window->findChild<QWidget*>(QStringLiteral("line_11"));
    auto* column = area && area->parentWidget() ? qobject_cast<QBoxLayout*>(area->parentWidget()->layout()) : nullptr;
    auto* contents = area && area->widget() ? qobject_cast<QBoxLayout*>(area->widget()->layout()) : nullptr;
    if (panel && line && column && contents && contents->indexOf(panel) >= 0) {
        contents->removeWidget(line);
        contents->removeWidget(panel);
        const int at = column->indexOf(area) + 1;
        column->insertWidget(at, line);
        column->insertWidget(at + 1, panel);
    }
    new HintFitter(window);
}

void RefitHintBoxes(const QWidget* window)
{
    if (HintFitter* fitter = FitterOf(window))
        fitter->Refit();
}

} // namespace Zorpa::Editor

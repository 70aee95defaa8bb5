// The font family combo box: see FontComboBox.h.
#include "gui/FontComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QListView>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace Zorpa::GUI {

namespace {

// Sizes measured with one font, keyed by family name. An entry is valid only for the font it was
// measured with, so replacing the font means clearing the map in the same step, as
// ResetFontFamilyMetrics does.
struct FamilyMetrics
{
    QFont font;
    QHash<QString, std::pair<QSize, QSize>> map;
    bool filled = false;

    std::pair<QSize, QSize> lookup(const QString& family)
    {
        auto it = map.constFind(family);
        if (it != map.constEnd())
            return *it;
        const QFontMetricsF fm(font);
        QSize row(int(fm.horizontalAdvance(family)), int(fm.height()));
        QFont sample = font;
        // QFontInfo gives a point size even for a font set in pixels, where QFont::pointSize() is
        // -1. The arithmetic is in integers: 9 points become 13. paint() uses the same formula, so
        // the two must change together.
        sample.setPointSize(std::max(1, QFontInfo(font).pointSize() * 3 / 2));
        // Taken before setFamily, so this is the height of the enlarged measuring font and is
        // alike for each family; only the width below depends on the family. Glyphs of a taller
        // family are dealt with in paint().
        const int sampleHeight = int(QFontMetricsF(sample).height());
        sample.setFamily(family);
        const int sampleWidth = int(QFontMetricsF(sample).horizontalAdvance(QStringLiteral("Sample")));
        row.setHeight(std::max(row.height(), sampleHeight));
        const std::pair<QSize, QSize> sizes(row, QSize(sampleWidth, sampleHeight));
        map.insert(family, sizes);
        return sizes;
    }
};

// Families are measured when a combo first asks for them: measuring every
// installed family up front loads every font file, before the first window.
FamilyMetrics& Metrics()
{
    // Built on the first call from the application font and never deleted, so its QFont is not
    // destroyed during static teardown, after Qt has gone.
    static FamilyMetrics* metrics = [] {
        auto* m = new FamilyMetrics;
        QFont f = QApplication::font();
        f.setWeight(75);
        m->font = f;
        return m;
    }();
    return *metrics;
}

} // namespace

std::pair<QSize, QSize> FontFamilyMetrics(const QString& family) { return Metrics().lookup(family); }

QFont FontFamilyMetricsFont() { return Metrics().font; }

void ResetFontFamilyMetrics(const QFont& font)
{
    Metrics().font = font;
    Metrics().map.clear();
}

int FontFamilyMetricsCount() { return Metrics().map.size(); }

// ---------------------------------------------------------------- combo

FontComboBox::FontComboBox(QWidget* parent) : QComboBox(parent) { setItemDelegate(new FontFamilyDelegate(this)); }

// Returns the plain combo size; the column widths are a side effect, kept in the mutable fields
// for event() and the delegate. They are worked out again only when the base hint differs from the
// last one seen.
QSize FontComboBox::sizeHint() const
{
    const QSize base = QComboBox::sizeHint();
    if (base == lastBaseSizeHint)
        return base;
    lastBaseSizeHint = base;
    // The cache is shared by the whole process, so a combo with another font empties it and
    // measures its own families anew.
    if (FontFamilyMetricsFont() != font() || FontFamilyMetricsCount() == 0)
        ResetFontFamilyMetrics(font());
    auto* delegate = qobject_cast<FontFamilyDelegate*>(itemDelegate());
    if (delegate && model() && model()->rowCount() > 0) {
        int widestRow = 0, widestSample = -1;
        for (int row = 0; row < model()->rowCount(); ++row) {
            const QModelIndex index = model()->index(row, 0);
            // measure() also stores the sample size in the model, so it has to run before that
            // role is read on the next line.
            widestRow = std::max(widestRow, delegate->measure(index).width());
            const QVariant sample = index.data(Qt::UserRole + 1);
            if (sample.isValid())
                widestSample = std::max(widestSample, sample.toSize().width());
        }
        // With rows up to 140 wide and samples up to 90, the popup becomes 90 + 140 + 20 = 250
        // pixels.
        sampleColumnWidth = widestSample;
        popupWidth = sampleColumnWidth + widestRow + 20;
    }
    return base;
}

bool FontComboBox::event(QEvent* e)
{
    // popupWidth stays 0 until sizeHint() has measured the rows; until then the popup keeps its
    // own width.
    if (e->type() == QEvent::Resize && popupWidth > 0)
        if (auto* list = qobject_cast<QListView*>(view()))
            list->window()->setFixedWidth(popupWidth);
    return QComboBox::event(e);
}

void FontComboBox::showPopup()
{
    QComboBox::showPopup();
    emit ShowPopup();
}

void FontComboBox::hidePopup()
{
    QComboBox::hidePopup();
    emit HidePopup();
}

// ---------------------------------------------------------------- delegate

FontFamilyDelegate::FontFamilyDelegate(FontComboBox* owner)
    : QAbstractItemDelegate(owner), combo(owner), sampleColumnWidth(&owner->sampleColumnWidth),
      truetype(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fonttruetype-16.png")),
      bitmap(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fontbitmap-16.png"))
{}

// Writes the sizes into the model, where sizeHint() and the combo find them. A separator is a
// small square of the frame width and gets no sample size, which the (-1, -1) start value signals
// to the test below.
QSize FontFamilyDelegate::measure(const QModelIndex& index) const
{
    QSize row, sample(-1, -1);
    if (index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")) {
        const int f = combo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, combo);
        row = QSize(f, f);
    } else {
        const auto sizes = FontFamilyMetrics(index.data(Qt::DisplayRole).toString());
        row = sizes.first;
        sample = sizes.second;
    }
    auto* model = const_cast<QAbstractItemModel*>(index.model());
    // setData would otherwise announce a data change for each row, and listening views would lay
    // out again in the middle of a size query.
    model->blockSignals(true);
    model->setData(index, row, Qt::SizeHintRole);
    if (sample.width() >= 0 && sample.height() >= 0)
        model->setData(index, sample, Qt::UserRole + 1);
    model->blockSignals(false);
    return row;
}

QSize FontFamilyDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QVariant stored = index.data(Qt::SizeHintRole);
    if (stored.isValid())
        return stored.toSize();
    return measure(index);
}

void FontFamilyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")) {
        QRect r = option.rect;
        if (option.version > 3)
            if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
                r.setWidth(view->viewport()->width());
        QStyleOption plain;
        plain.rect = r;
        combo->style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &plain, painter, combo);
        return;
    }
    QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->fillRect(option.rect, option.palette.brush(QPalette::Current, QPalette::Highlight));
        painter->setPen(QPen(option.palette.brush(QPalette::Current, QPalette::HighlightedText), 0));
    }
    const bool rtl = option.direction == Qt::RightToLeft;
    const int kind = index.data(Qt::UserRole).toInt();
    if (kind > 0) {
        const QIcon& icon = kind == 1 ? bitmap : truetype;
        const QSize actual = icon.actualSize(r.size());
        const QRect iconRect(rtl ? r.right() - actual.width() + 1 : r.left(),
                             r.top() + (r.height() - actual.height()) / 2, actual.width(), actual.height());
        icon.paint(painter, iconRect);
        if (rtl)
            r.setRight(r.right() - actual.width() - 4);
        else
            r.setLeft(r.left() + actual.width() + 4);
    } else {
        r.setLeft(r.left() + 4);
    }
    const QFont oldFont = painter->font();
    const QString family = index.data(Qt::DisplayRole).toString();
    painter->setFont(option.font);
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, family);
    // The width is read through a pointer into the combo, so a new measurement applies at the next
    // paint without telling the delegate.
    if (rtl)
        r.setRight(r.left() + *sampleColumnWidth + 15);
    else
        r.setLeft(r.right() - *sampleColumnWidth + 15);
    QFont sample = option.font;
    sample.setFamily(family);
    sample.setPointSize(std::max(1, QFontInfo(option.font).pointSize() * 3 / 2));
    painter->setFont(sample);
    const QFontMetrics fm(sample);
    const QString word = QStringLiteral("Sample");
    // The row height came from the measuring font, so this family may be too tall for it. Then the
    // baseline is set from the ink: a 20 pixel row with 12 pixels of ink has it at 16, leaving 4
    // pixels above and below.
    if (fm.ascent() <= r.height())
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, word);
    else
        painter->drawText(QPoint(r.left(), int(r.top() + (r.height() + fm.tightBoundingRect(word).height()) / 2.0)),
                          word);
    // The painter is saved only for selected rows, so the font is put back by hand for the others.
    painter->setFont(oldFont);
    if (selected)
        painter->restore();
}

// ---------------------------------------------------------------- animation

IntAnimation::IntAnimation(QObject* parent) : QVariantAnimation(parent) {}

QVariant IntAnimation::interpolated(const QVariant& from, const QVariant& to, qreal progress) const
{
    const int a = from.toInt(), b = to.toInt();
    // The cast cuts toward zero: from 10 to 20 at 0.37 gives 13, and from 0 to -10 at 0.25 gives
    // -2.
    return int(float(a) + float(b - a) * float(progress));
}

void IntAnimation::updateCurrentValue(const QVariant& value) { emit valueChanged(value.toInt()); }

} // namespace Zorpa::GUI

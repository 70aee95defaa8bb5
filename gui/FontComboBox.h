// A combo box for choosing a font family: its list shows per family an icon
// for the font's kind, the family name and "Sample" written in the family
// at one and a half times the size. Row sizes are measured once per family
// and font and cached for the process; the popup is widened so that both
// columns fit. IntAnimation: an integer animation of the same module.
#pragma once

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QIcon>
#include <QVariantAnimation>

#include <utility>

namespace Zorpa::GUI {

class FontComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit FontComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void showPopup() override;
    void hidePopup() override;

    int sampleColumn() const { return sampleColumnWidth; }
    int popupWidthNow() const { return popupWidth; }

signals:
    void HidePopup();
    void ShowPopup();

protected:
    bool event(QEvent* event) override;

private:
    friend class FontFamilyDelegate;
    mutable int sampleColumnWidth = 0;
    mutable int popupWidth = 0;
    mutable QSize lastBaseSizeHint{0, 0};
};

class FontFamilyDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit FontFamilyDelegate(FontComboBox* combo);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize measure(const QModelIndex& index) const;

private:
    FontComboBox* combo;
    const int* sampleColumnWidth;
    QIcon truetype, bitmap;
};

// The process-wide family metrics: (row size, sample size) per family for
// the measuring font.
std::pair<QSize, QSize> FontFamilyMetrics(const QString& family);
// The measuring font, and replacing it (which forgets every family).
QFont FontFamilyMetricsFont();
void ResetFontFamilyMetrics(const QFont& font);
int FontFamilyMetricsCount();

class IntAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    explicit IntAnimation(QObject* parent = nullptr);

signals:
    void valueChanged(int value);

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;
    void updateCurrentValue(const QVariant& value) override;
};

} // namespace Zorpa::GUI

// Ranges edited together: ZorpaDualSlider, a horizontal slider with two
// handles working in a real range (the stored values) and an integer user
// range (what the user sees), and ZorpaDualParam, two spin boxes with a
// caption above that slider. The row keeps the two values a minimum
// distance apart, announces every step (valueChanged) and a settled pair
// (finalizedValue) 250 ms after the last step or when editing ends.
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLabel;
class QSpinBox;
class QVBoxLayout;

class ZorpaDualSlider : public QWidget
{
    Q_OBJECT
public:
    explicit ZorpaDualSlider(QWidget* parent = nullptr);
    ~ZorpaDualSlider() override;

    void setRealRange(double min, double max);
    void setUserRange(int min, int max);
    void setRealValues(double left, double right);
    void setUserValues(int left, int right);
    void setMinRealDistance(double d);
    int realToUser(double x) const;
    double userToReal(int u) const;

    int leftUser() const { return realToUser(leftReal); }
    int rightUser() const { return realToUser(rightReal); }
    int leftPos() const;
    int rightPos() const;
    int pressedPartNow() const { return pressedPart; }
    int hoverPartNow() const { return hoverPart; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    double leftReal = 0.0, rightReal = 100.0;
    std::vector<QColor> colors;

signals:
    void leftUserValueChanged(int);
    void rightUserValueChanged(int);
    void leftRealValueChanged(double);
    void rightRealValueChanged(double);
    void userRangeChanged(int, int);
    void realRangeChanged(double, double);
    void editingFinished();

public slots:
    void setLeftUserValue(int u);
    void setRightUserValue(int u);
    void setLeftRealValue(double v);
    void setRightRealValue(double v);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void loadMetrics();
    int span() const;
    QBrush gradientBrush(int factor, const QRect& r) const;
    void emitLeft();
    void emitRight();

    int userMin = 0, userMax = 100;
    double realMin = 0.0, realMax = 100.0;
    double minRealDistance = 3.0;
    double sumAtPress = -1.0;
    int pixelGap = 5;
    int pressedPart = 0;
    int hoverPart = 0;
    int lastX = 0;
    bool dragging = false;
    int handleLength = 3;
    int handleThickness = 8;
};

class ZorpaDualParamClass
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* topTextes = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* MinValueText = nullptr;
    QLabel* MaxValueText = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QSpinBox* MinValue = nullptr;
    QLabel* NameText = nullptr;
    QSpinBox* MaxValue = nullptr;
    ZorpaDualSlider* MinMaxSlider = nullptr;

    void setupUi(QWidget* row);
};

class ZorpaDualParam : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(QString label READ text WRITE setLabel DESIGNABLE true SCRIPTABLE true STORED false)
public:
    explicit ZorpaDualParam(QWidget* parent = nullptr);
    ~ZorpaDualParam() override;

    void setRange(int min, int max, double realMin, double realMax);
    void setMinDistance(int d);
    void setSuffix(const QString& suffix);
    void setRealValues(double left, double right);
    std::pair<double, double> realValues() const;
    void setColors(const std::vector<QColor>& colors);
    QString text() const;
    void setText(const QString& s);
    // The caption between the two spin boxes, shown uncut; the header line
    // above them is hidden and emptied (the same as setText).
    void setLabel(const QString& s) { setText(s); }

    ZorpaDualParamClass& form() { return *ui; }
    bool settleTimerRunning() const { return emitTimer.isActive(); }

signals:
    void valueChanged(int min, int max);
    void finalizedValue(int min, int max);

public slots:
    void setValues(int a, int b);

private slots:
    void MinValueChanged(int v);
    void MaxValueChanged(int v);
    void setMinValue(int v);
    void setMaxValue(int v);
    // The settled pair (the 250 ms timer, the end of editing).
    void emitFinalizedValue();

private:
    void fitBoxWidths();
    double realDistanceFor(int d) const;

    int minDistance = 0;
    QTimer emitTimer;
    int lastMin = 0, lastMax = 0;
    std::unique_ptr<ZorpaDualParamClass> ui;
};

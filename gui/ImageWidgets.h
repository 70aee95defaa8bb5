// Two widgets that show pictures: ListViewDelegate paints list items as
// thumbnails with a soft drop shadow (a thick frame when selected) and an
// elided caption; ZorpaImage is a framed holder for a user-chosen picture
// with a shared cache of recently loaded pictures.
//
// The widget library sits below the file-format framework, so ZorpaImage
// loads through a replaceable loader (ZorpaImage::loader): by default Qt's
// image reader and file dialog; the program installs one that goes through
// the format manager.
#pragma once

#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QItemDelegate>

#include <functional>

namespace Zorpa::GUI {

class ListViewDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit ListViewDelegate(QObject* parent = nullptr);
    void UpdateMetrics();
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int margin() const { return margin_; }
    // The height of a caption line in fm: its line spacing, or more where
    // the font's lowest glyphs (the underscore, descenders) reach further
    // down, as some fonts' hinted underscore does.
    static int CaptionHeight(const QFontMetrics& fm);
    int frameWidth() const { return frameWidth_; }

protected:
    void drawCheck(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                   Qt::CheckState state) const override;

private:
    int margin_ = 6;
    int frameWidth_ = 4;
    QPalette::ColorRole textRole_ = QPalette::WindowText;
};

class ZorpaImage : public QFrame
{
    Q_OBJECT
public:
    // How pictures are read; every member may be empty (the default reader
    // then stands in).
    struct Loader
    {
        // The picture's size without decoding it.
        std::function<bool(const QString& path, QSize& size)> imageSize;
        // A reduced picture with the given longest side.
        std::function<bool(const QString& path, QImage& image, int side)> thumbnail;
        // The whole picture.
        std::function<bool(const QString& path, QImage& image)> full;
        // The open-file dialog; empty when cancelled.
        std::function<QString(QWidget* parent, const QString& startPath)> openFile;
    };
    static Loader loader;

    explicit ZorpaImage(QWidget* parent = nullptr);
    ~ZorpaImage() override;

    bool LoadImage(const QString& path);
    // Empties the shared cache (tests and low memory).
    static void ClearCache();
    // How many pictures the shared cache holds.
    static int CacheCount();

    QImage displayImage;
    QImage image;
    QImage defaultImage;
    QString url;
    QString path;
    QString defaultPath;
    int mirror = 0;
    int rotation = 0;
    bool clickable = false;
    bool noDefault = false;
    bool clearable = true;
    const char* confirmContext = nullptr;
    const char* confirmSource = nullptr;
    int maxPixels = 262144;

signals:
    void imageChanged();
    void mouseClicked();
    void mouseDblClickEvent();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void RebuildDisplay();
    bool pressed = false;
};

} // namespace Zorpa::GUI

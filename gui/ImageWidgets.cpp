/*
 * Paints list items as framed thumbnails and runs a picture holder. The delegate derives a picture
 * cell and a caption rectangle from the decoration position, then draws frame or shadow, picture,
 * caption and check box in that order. The holder takes a picture from the shared cache, or else
 * from a reduced or full read, and keeps it in image. From that RebuildDisplay makes the fitted,
 * mirrored copy which paintEvent centres and rotates, so a change of image shows only after a
 * rebuild. The cache and the loader are shared by all holders.
 */
#include "gui/ImageWidgets.h"

#include "core/RegularFile.h"
#include "gui/GuiImages.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/WarningDlg.h"

#include <QApplication>
#include <QCache>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace Zorpa::GUI {

namespace {

int RoundAway(double v) { return int(std::lround(v)); }

// One cached picture with the state of its file when it was read: an entry
// is served only while the file still has that time and size, so a file
// changed on disk is read again.
struct CachedImage
{
    QImage image;
    QDateTime modified;
    // -1 stands for a file that did not exist, as FileState reports it.
    qint64 size = -1;
};

// Built on first use. Each entry is inserted at cost 1, so the limit is 20 pictures whatever their
// pixel size; QCache owns the entries and deletes the least recently used one when it is full.
QCache<QString, CachedImage>& Cache()
{
    static QCache<QString, CachedImage> cache(20);
    return cache;
}

// A missing file gives a null time and size -1, so two looks at a missing path compare equal.
void FileState(const QString& path, QDateTime& modified, qint64& size)
{
    const QFileInfo info(path);
    modified = info.exists() ? info.lastModified() : QDateTime();
    size = info.exists() ? info.size() : -1;
}

// The readers read from a file opened only when it is a regular one (a
// pipe would hold the list that shows the thumbnails); the suffix stays the
// hint for the picture's type, as with a file name.
bool OpenForReader(const QString& path, QFile& file, QImageReader& reader)
{
    if (!OpenRegularFile(file, path))
        return false;
    // The reader borrows the file and does not own it. Callers therefore declare the file before
    // the reader, so that it is destroyed after it.
    reader.setDevice(&file);
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    return true;
}

bool DefaultImageSize(const QString& path, QSize& size)
{
    QFile file;
    QImageReader reader;
    // Some formats cannot tell their size without decoding. The invalid size then makes this
    // return false, and LoadImage goes straight to the full read.
    size = OpenForReader(path, file, reader) ? reader.size() : QSize();
    return size.isValid();
}

bool DefaultFull(const QString& path, QImage& image)
{
    QFile file;
    QImageReader reader;
    return OpenForReader(path, file, reader) && reader.read(&image);
}

bool DefaultThumbnail(const QString& path, QImage& image, int side)
{
    QFile file;
    QImageReader reader;
    if (!OpenForReader(path, file, reader))
        return false;
    const QSize s = reader.size();
    if (!s.isValid() || side <= 0)
        return false;
    // Must be set before read, so that the reader delivers the small picture itself. 4000 x 3000
    // with side 591 becomes 591 x 443.
    reader.setScaledSize(s.scaled(side, side, Qt::KeepAspectRatio));
    return reader.read(&image);
}

} // namespace

// Starts with every member empty, so the Default functions above do the reading until a member is
// set.
ZorpaImage::Loader ZorpaImage::loader;

// ---- ListViewDelegate ----

ListViewDelegate::ListViewDelegate(QObject* parent) : QItemDelegate(parent) { UpdateMetrics(); }

// paint uses the stored sizes, so a new style scale takes effect only after another call. At scale
// 1.25 the margin is 7.5, rounded to 8, and the frame is 5.
void ListViewDelegate::UpdateMetrics()
{
    const double s = Style::CurrentStyleScale();
    margin_ = RoundAway(6 * s);
    frameWidth_ = RoundAway(4 * s);
}

// Splits the item into cell (picture with its margin) and caption, and draws both itself. An item
// without a usable picture or icon goes to the base class whole, with the untouched option.
void ListViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& opt, const QModelIndex& index) const
{
    QStyleOptionViewItem option = opt;
    QImage img;
    QIcon icon;
    bool haveDecoration = false;
    if (index.isValid() && option.decorationSize.width() > 0 && option.decorationSize.height() > 0) {
        const QVariant deco = index.data(Qt::DecorationRole);
        // Only a variant that itself holds a QIcon is drawn as an icon. Other values are tried as
        // a QImage; when that gives a null image, the base class paints the item.
        if (deco.canConvert<QIcon>() && deco.userType() == QMetaType::QIcon) {
            icon = deco.value<QIcon>();
            haveDecoration = !icon.isNull();
        } else if (deco.isValid()) {
            img = deco.value<QImage>();
            haveDecoration = !img.isNull();
        }
    }
    if (!haveDecoration) {
        QItemDelegate::paint(painter, opt, index);
        return;
    }
    painter->save();
    const QRect R = option.rect;
    const int dw = option.decorationSize.width(), dh = option.decorationSize.height();
    // The width and height left over beside the decoration. Where they are split in two, the odd
    // pixel goes to the right or bottom: a spare width of 11 leaves 5 on the left and 6 on the
    // right.
    const int o = R.width() - dw, t = R.height() - dh;
    QRect cell = R, caption = R;
    const bool checkable = index.flags() & Qt::ItemIsUserCheckable;
    QStyle* style = QApplication::style();
    const int iw = style->pixelMetric(QStyle::PM_IndicatorWidth);
    const int ih = style->pixelMetric(QStyle::PM_IndicatorHeight);
    int align = Qt::AlignHCenter | Qt::AlignVCenter;
    switch (option.decorationPosition) {
    case QStyleOptionViewItem::Left:
        cell = QRect(QPoint(R.left(), R.top() + t / 2), QPoint(R.right() - o, R.bottom() - (t - t / 2)));
        caption.setLeft(caption.left() + dw);
        // drawCheck puts the box at the bottom right of the item, so the caption gives up that
        // height here.
        if (checkable)
            caption.setBottom(caption.bottom() - ih);
        align = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case QStyleOptionViewItem::Right:
        cell = QRect(QPoint(R.left() + o, R.top() + t / 2), QPoint(R.right(), R.bottom() - (t - t / 2)));
        caption.setRight(caption.right() - dw);
        align = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case QStyleOptionViewItem::Top:
        cell = QRect(QPoint(R.left() + o / 2, R.top()), QPoint(R.right() - (o - o / 2), R.bottom() - t));
        caption.setTop(cell.bottom() + 1);
        // The caption lies at the bottom in this layout and would run under the check box, so it
        // is narrowed by the box's width. In the Bottom layout it sits at the top and needs no
        // such cut.
        if (checkable)
            caption.setRight(caption.right() - iw);
        align = Qt::AlignHCenter | Qt::AlignTop;
        break;
    case QStyleOptionViewItem::Bottom:
        cell = QRect(QPoint(R.left() + o / 2, R.top() + t), QPoint(R.right() - (o - o / 2), R.bottom()));
        caption.setBottom(caption.bottom() - dh);
        align = Qt::AlignHCenter | Qt::AlignBottom;
        break;
    }
    // The margin on all four sides is the room for the selection frame or the shadow.
    QRect inner = cell.adjusted(margin_, margin_, -margin_, -margin_);
    const QBrush grey(QColor(128, 128, 128, 100));
    QColor frame;
    if (QApplication::style()->objectName() == QLatin1String("MidStyle"))
        frame = option.palette.color(QPalette::Highlight);
    else
        frame = option.palette.color(Style::IsModernStyle() ? QPalette::Mid : QPalette::Midlight);
    // This translucent grey fills the frame rectangle drawn below. It shows through transparent
    // pictures and around those smaller than the cell.
    painter->setBrush(grey);
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(frame, frameWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // The pen is centred on the rectangle's edge. With margin 6 and frame 4, d is 4 and the
        // stroke covers 2 to 6 pixels from the cell's edge, ending where the picture area begins.
        const int d = margin_ - (frameWidth_ - frameWidth_ / 2);
        painter->drawRect(QRect(QPoint(cell.left() + d, cell.top() + d), QPoint(cell.right() - d, cell.bottom() - d)));
    } else {
        const QColor base = option.palette.color(QPalette::Base);
        const QColor dark = base.darker(200);
        // A corner of the shadow: dark at the centre, fading to the list's background colour over
        // margin_ pixels. The shadow blends in only where the item lies on the Base colour.
        auto radial = [&](const QRect& r, const QPointF& centre) {
            QRadialGradient g(centre, margin_, centre);
            g.setColorAt(0, dark);
            g.setColorAt(1, base);
            painter->fillRect(r, g);
        };
        // A straight piece of the shadow, with the same two colours over the same distance, so
        // that it joins the corners without a step.
        auto linear = [&](const QRect& r, const QPointF& from, const QPointF& to) {
            QLinearGradient g(from, to);
            g.setColorAt(0, dark);
            g.setColorAt(1, base);
            painter->fillRect(r, g);
        };
        // The shadow falls to the right and below, starting margin_ pixels from the top and left
        // edges: three corners first, then the bottom and right strips between them. The + 1 terms
        // are needed because QRect's right() and bottom() are the last pixels inside.
        radial(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(cell.right() + 1, inner.top() + margin_)),
               QPointF(inner.right() + 1, inner.top() + margin_));
        radial(QRect(QPoint(inner.right() + 1, inner.bottom() + 1), QPoint(cell.right() + 1, cell.bottom() + 1)),
               QPointF(inner.right() + 1, inner.bottom() + 1));
        radial(QRect(QPoint(inner.left(), inner.bottom() + 1), QPoint(inner.left() + margin_, cell.bottom() + 1)),
               QPointF(inner.left() + margin_, inner.bottom() + 1));
        linear(QRect(QPoint(inner.left() + margin_, inner.bottom() + 1), QPoint(inner.right(), cell.bottom() + 1)),
               QPointF(inner.left() + margin_, inner.bottom() + 1), QPointF(inner.left() + margin_, cell.bottom() + 1));
        linear(QRect(QPoint(inner.right() + 1, inner.top() + margin_), QPoint(cell.right() + 1, inner.bottom())),
               QPointF(inner.right() + 1, inner.top() + margin_), QPointF(cell.right() + 1, inner.top() + margin_));
        painter->setPen(QPen(frame, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // A one-pixel pen draws a column and a row beyond the QRect's own last ones. Starting one
        // pixel outside and ending at the inner corner thus puts the line just outside the picture
        // area on all sides.
        painter->drawRect(QRect(QPoint(inner.left() - 1, inner.top() - 1), inner.bottomRight()));
    }
    painter->setBrush(Qt::NoBrush);
    if (!img.isNull()) {
        // drawImage stretches the picture to the rectangle it gets. Shrinking the rectangle keeps
        // a smaller picture at its own size and centres it: 51 columns in 88 leave 18 on the left
        // and 19 on the right. A larger picture is squeezed to fit.
        if (img.width() < inner.width()) {
            const int d = inner.width() - img.width();
            inner.adjust(d / 2, 0, -(d - d / 2), 0);
        }
        if (img.height() < inner.height()) {
            const int d = inner.height() - img.height();
            inner.adjust(0, d / 2, 0, -(d - d / 2));
        }
        painter->drawImage(inner, img);
    } else {
        icon.paint(painter, inner, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    const QString text =
        option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, caption.width() - 3);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option.palette.color(textRole_), frameWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->drawText(caption, align | Qt::TextWordWrap, text);
    // The state is restored and saved again so that the caption's pen and antialiasing do not
    // reach the check box, and nothing the style sets there reaches the next item.
    painter->restore();
    painter->save();
    const QVariant check = index.data(Qt::CheckStateRole);
    if (checkable && check.isValid())
        drawCheck(painter, option, R, Qt::CheckState(check.toInt()));
    painter->restore();
}

// rect is the whole item, not a box worked out by the base class. The state flags are changed on a
// copy of the option, which gets exactly one of off, partial and on.
void ListViewDelegate::drawCheck(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                 Qt::CheckState state) const
{
    if (!rect.isValid())
        return;
    QStyle* style = QApplication::style();
    const int iw = style->pixelMetric(QStyle::PM_IndicatorWidth);
    const int ih = style->pixelMetric(QStyle::PM_IndicatorHeight);
    QStyleOptionViewItem o = option;
    // At the right end of the item, two pixels above its bottom.
    o.rect = QRect(rect.right() - iw + 1, rect.bottom() - ih - 1, iw, ih);
    o.state &= ~QStyle::State_HasFocus;
    o.state |= state == Qt::Unchecked ? QStyle::State_Off
                                      : (state == Qt::PartiallyChecked ? QStyle::State_NoChange : QStyle::State_On);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &o, painter, nullptr);
}

int ListViewDelegate::CaptionHeight(const QFontMetrics& fm)
{
    // Ink below the baseline, one row more for the antialiased edge.
    const QRect ink = fm.tightBoundingRect(QStringLiteral("_gjpqy,"));
    // The ink rectangle is measured from the baseline, so its bottom is the depth below it. Ascent
    // 12 and bottom 4 give 18, which wins over a line spacing of 16.
    return std::max(fm.lineSpacing(), fm.ascent() + ink.bottom() + 2);
}

QSize ListViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A size from the model comes before any calculation. A valid value that is no size gives (-1,
    // -1), an invalid size.
    const QVariant hint = index.data(Qt::SizeHintRole);
    if (hint.isValid())
        return hint.canConvert<QSize>() ? hint.toSize() : QSize(-1, -1);
    if (option.decorationPosition == QStyleOptionViewItem::Left ||
        option.decorationPosition == QStyleOptionViewItem::Right)
        return QItemDelegate::sizeHint(option, index);
    // One caption line is reckoned above or below the picture, which fits the elided text that
    // paint draws there.
    return QSize(option.decorationSize.width(), option.decorationSize.height() + CaptionHeight(option.fontMetrics));
}

// ---- ZorpaImage ----

ZorpaImage::ZorpaImage(QWidget* parent) : QFrame(parent)
{
    InitGuiImages();
    const QString logo = QStringLiteral(":/images/zorpa-logo.png");
    // The address is stored in the picture's own text, so that clearing can later restore picture
    // and url together from defaultImage. If the load fails, both pictures stay null and the
    // address stays empty.
    if (defaultImage.load(logo)) {
        defaultPath = logo;
        defaultImage.setText(QStringLiteral("Url"), QStringLiteral("osfile://") + logo);
        image = defaultImage;
        url = defaultImage.text(QStringLiteral("Url"));
    }
}

ZorpaImage::~ZorpaImage() = default;

void ZorpaImage::ClearCache() { Cache().clear(); }

int ZorpaImage::CacheCount() { return Cache().count(); }

bool ZorpaImage::LoadImage(const QString& requested)
{
    QString file = requested;
    bool loaded = false;
    bool fromCache = false;
    QImage picture;
    if (!file.isEmpty()) {
        const int sep = file.indexOf(QLatin1String("://"));
        if (sep >= 0) {
            if (file.left(sep) != QLatin1String("osfile"))
                return false;
            file = file.mid(sep + 3);
        }
    } else {
        QString start = path;
        if (url.startsWith(QLatin1String("osfile://")))
            start = url.mid(9);
        file = loader.openFile ? loader.openFile(this, start)
                               : QFileDialog::getOpenFileName(this, QString(), start, QString(), nullptr,
                                                              QFileDialog::DontUseNativeDialog);
        activateWindow();
        if (file.isEmpty())
            return false;
    }
    // The state is taken before the read. If the file changes meanwhile, the entry carries the
    // older state and the next request reads the file again.
    QDateTime modified;
    qint64 size = -1;
    FileState(file, modified, size);
    if (CachedImage* cached = Cache().object(file)) {
        if (cached->modified == modified && cached->size == size) {
            picture = cached->image;
            qWarning("Cache thumnail copying: %s", qPrintable(file));
            loaded = fromCache = true;
        } else {
            Cache().remove(file);
        }
    }
    if (!loaded) {
        // PNG resources bypass the loader and the maxPixels limit.
        if (file.startsWith(QLatin1String(":/")) && file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
            qWarning("Disk file loading (by Qt): %s", qPrintable(file));
            loaded = picture.load(file);
        } else {
            QSize dims;
            const bool known = loader.imageSize ? loader.imageSize(file, dims) : DefaultImageSize(file, dims);
            // Multiplied as doubles, since the product of two large int sides could overflow.
            const double pixels = double(dims.width()) * double(dims.height());
            bool tried = false;
            // 2.25 times the pixel count is 1.5 times each side, so a picture slightly over the
            // limit stays whole. With the default 262144, 768 x 768 is kept and 800 x 800 is
            // reduced. A maxPixels of 0 or less turns the limit off.
            if (maxPixels > 0 && known && pixels > 2.25 * maxPixels) {
                qWarning("Disk thumnail loading: %s", qPrintable(file));
                // The root turns the ratio of areas into a factor for the sides: 4000 x 3000 gives
                // about 0.148, a target of 591 x 443 and side 591.
                const double g = std::sqrt(double(maxPixels) / pixels);
                const QSize target(int(std::lround(dims.width() * g)), int(std::lround(dims.height() * g)));
                const int side = std::max(target.width(), target.height());
                tried =
                    loader.thumbnail ? loader.thumbnail(file, picture, side) : DefaultThumbnail(file, picture, side);
                loaded = tried && !picture.isNull();
            }
            // Also reached when the reduced read failed or the size was unknown. The limit is then
            // applied to the size actually read.
            if (!loaded) {
                qWarning("Disk file loading: %s", qPrintable(file));
                loaded = loader.full ? loader.full(file, picture) : DefaultFull(file, picture);
                const double got = double(picture.width()) * double(picture.height());
                if (loaded && maxPixels > 0 && got > 2.25 * maxPixels) {
                    const double g = std::sqrt(double(maxPixels) / got);
                    picture =
                        picture.scaled(int(std::lround(picture.width() * g)), int(std::lround(picture.height() * g)),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                }
            }
        }
    }
    // The substitute picture is not cached, so a later request for the same path tries the file
    // again.
    if (!loaded || picture.isNull()) {
        loaded = false;
        picture.load(QStringLiteral(":/images/NotFound.png"));
    } else if (!fromCache) {
        Cache().insert(file, new CachedImage{picture, modified, size}, 1);
    }
    image = picture;
    path = file;
    url = QStringLiteral("osfile://%1").arg(file);
    // QImage copies on write, so this text goes into the member alone and not into the cached
    // picture.
    image.setText(QStringLiteral("Url"), url);
    setToolTip(file);
    RebuildDisplay();
    update();
    if (!signalsBlocked())
        emit imageChanged();
    return loaded;
}

// Works from image each time and not from the last displayImage, so repeated resizing does not add
// up scaling losses.
void ZorpaImage::RebuildDisplay()
{
    if (image.isNull()) {
        displayImage = QImage();
        return;
    }
    const int b =
        frameShape() != QFrame::NoFrame ? 2 * int(std::lround(Style::CurrentStyleScale())) + 2 * frameWidth() : 0;
    const QSize avail(width() - b, height() - b);
    QImage d = image;
    // Pictures are shrunk but never enlarged. In a space of 200 x 100, 400 x 400 gets k = 0.25 and
    // becomes 100 x 100. A widget with no room left keeps the picture unscaled.
    if (avail.width() > 0 && avail.height() > 0 && (image.width() > avail.width() || image.height() > avail.height())) {
        const double k = std::min(double(avail.width()) / image.width(), double(avail.height()) / image.height());
        d = image.scaled(int(std::lround(image.width() * k)), int(std::lround(image.height() * k)),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Bit 2 mirrors left to right and bit 1 top to bottom; 3 does both.
    if (mirror)
        d = d.mirrored(mirror & 2, mirror & 1);
    displayImage = d;
}

void ZorpaImage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    RebuildDisplay();
}

void ZorpaImage::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (displayImage.isNull())
        return;
    QPainter p(this);
    QRect target = rect();
    if (frameShape() != QFrame::NoFrame) {
        target = target.adjusted(frameWidth(), frameWidth(), -frameWidth(), -frameWidth());
        p.setClipRect(target);
    }
    const QPoint at(target.left() + (target.width() - displayImage.width()) / 2,
                    target.top() + (target.height() - displayImage.height()) / 2);
    if (!isEnabled())
        p.setOpacity(0.4);
    if (rotation) {
        // Turning about the picture's centre needs the shift there and back. QPainter turns
        // clockwise, so the minus sign makes positive angles counterclockwise.
        const QPointF c = QRectF(at, displayImage.size()).center();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(c);
        p.rotate(-rotation);
        p.translate(-c);
    }
    p.drawImage(at, displayImage);
}

void ZorpaImage::mouseDoubleClickEvent(QMouseEvent*)
{
    if (clickable) {
        if (!signalsBlocked())
            emit mouseDblClickEvent();
        return;
    }
    // The empty path makes LoadImage open the file dialog.
    LoadImage(QString());
}

void ZorpaImage::mousePressEvent(QMouseEvent* event)
{
    // Remembered for mouseReleaseEvent, so that a release without a press here gives no click.
    if (event->button() == Qt::LeftButton)
        pressed = true;
    const bool clearClick = (event->buttons() & Qt::RightButton) ||
                            (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
    if (!clearable || !clearClick || image.isNull())
        return;
    // The comparison is by picture content. When the default is already shown, there is nothing to
    // clear and no question is asked.
    if (!noDefault && image == defaultImage)
        return;
    QString text = QCoreApplication::translate("Velmoria", "Texture will be clean, you certain?");
    // Both strings are needed to replace the standard question. They are translated at each click,
    // and since only pointers are kept, they must outlive the widget.
    if (confirmContext && confirmSource) {
        const QString t = QCoreApplication::translate(confirmContext, confirmSource);
        if (!t.isEmpty())
            text = t;
    }
    // Any other answer leaves the picture as it is.
    if (WarningDlg::askYesNo(this, text, tr("Warning")) != 0x4000)
        return;
    if (noDefault) {
        image = QImage();
        url.clear();
    } else {
        image = defaultImage;
        url = defaultImage.text(QStringLiteral("Url"));
    }
    setToolTip(QString());
    RebuildDisplay();
    update();
    if (!signalsBlocked())
        emit imageChanged();
}

void ZorpaImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed)
        return;
    // Reset before the checks, so a release outside the widget ends the press without a click.
    pressed = false;
    if (clickable && !signalsBlocked() && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit mouseClicked();
}

} // namespace Zorpa::GUI

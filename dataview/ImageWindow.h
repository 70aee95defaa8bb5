// The image view: the window in which a document's picture is shown, zoomed
// and scrolled.
#pragma once

#include <QFrame>

namespace Zorpa::DataView {

class Navigator;

class ImageWindow : public QFrame {
    Q_OBJECT
public:
    explicit ImageWindow(QWidget* parent = nullptr);
    ~ImageWindow() override;
};

} // namespace Zorpa::DataView

// The navigator panel: a thumbnail of the whole picture with the view's
// visible rectangle, and zoom controls.
#pragma once

#include <QFrame>

namespace Zorpa::DataView {

class Navigator : public QFrame {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;
};

} // namespace Zorpa::DataView

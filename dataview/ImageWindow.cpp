#include "dataview/ImageWindow.h"

namespace Zorpa::DataView {

ImageWindow::ImageWindow(QWidget* parent) : QFrame(parent) {}

ImageWindow::~ImageWindow() = default;

} // namespace Zorpa::DataView

#include "dataview/Navigator.h"

namespace Zorpa::DataView {

Navigator::Navigator(QWidget* parent) : QFrame(parent) {}

Navigator::~Navigator() = default;

} // namespace Zorpa::DataView

// ColorExchange as a Qt meta type, for the colour widgets' signals and slots
// (queued connections, signal spies, variants).
#pragma once

#include "datastorage/ColorExchange.h"

#include <QMetaType>

Q_DECLARE_METATYPE(Zorpa::DataStorage::ColorExchange)

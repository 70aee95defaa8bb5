// ColorExchange as a Qt meta type, for the colour widgets' signals and slots
// (queued connections, signal spies, variants).
#pragma once

// The declaration lives with the value (datastorage/ColorExchange.h), so that
// the format code below the widgets can carry colours in variants too.
#include "datastorage/ColorExchange.h"

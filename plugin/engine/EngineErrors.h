// Why a Start of the filter entry cannot go on. Thrown inside the Start's
// body and caught by it: the call then ends as cancelled (the host keeps its
// picture) and the text goes to the engine's log.
#pragma once

#include <stdexcept>

namespace Zorpa::Engine {

class StartError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Zorpa::Engine

// The one export of Velmoria_64.8bf: the host calls it once per selector.
#include <cstdint>

#include "plugin/thunk/ThunkState.h"

extern "C" __attribute__((visibility("default"))) void ENTRYPOINT(int16_t selector, void* filterRecord, intptr_t* data,
                                                                  int16_t* result)
{
    Zorpa::Thunk::Entry().entryPoint = 0;
    Zorpa::Thunk::do_entrypoint(selector, filterRecord, data, result);
}

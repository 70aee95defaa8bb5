// Process-wide state of the filter library and the functions its parts call
// on each other. The library serves one host call at a time: the state is
// read and written by the thread that runs the selector (the worker, or the
// host thread when no worker runs); only the progress hand-off is shared
// between the two threads and is atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "plugin/link/HostInterface.h"

namespace Zorpa::Thunk {

struct EntryState
{
    Host::FilterRecord* filterRecord = nullptr; // the AboutRecord during About
    int16_t selector = 0;
    uint64_t data = 0;
    int16_t result = 0;
    int16_t hostResult = 0; // the result word the host passed in
    int32_t entryPoint = 0;
    std::atomic<bool> fatal{false};
    int32_t channelPortMode = 0; // 0 undecided, 1 off, 2 on
    bool threading = true;
    bool onWorkerThread = false;
    std::atomic<bool> progressPending{false};
    std::atomic<int32_t> progressDone{0};
    std::atomic<int32_t> progressTotal{0};
};

EntryState& Entry();

inline Host::FilterRecord* FR() { return Entry().filterRecord; }

// A failure that has already been shown to the user: the exception handler
// of the entry only logs it.
class silent_exception : public std::runtime_error
{
public:
    silent_exception(const char* file, int line);
};

// A broken consistency check of the link in this process: it ends the host's
// call with an error (never the host process).
class link_assertion : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void Fail(int line);

// The host's call (EntryPoint.cpp).
void do_entrypoint(int16_t selector, void* filterRecord, intptr_t* data, int16_t* result);
void thunkExceptionHandler();

// The state machine (ThunkMachine.cpp).
void postEvAbout();
void postEvParameters();
void postEvPrepare();
void postEvStart();
void postEvFinish();
void postEvReturn();
void killThunkMachine();
bool machine_terminated();
bool machine_exists();

// Selectors and the callback server (CallbackServer.cpp).
void selectorAbout();
void selectorParameters();
void selectorPrepare();
void selectorStart();
void selectorFinish();
void processWorkSelector(int32_t code);
void processSelector();
void ResetSuiteTable();

// Selector records (SelectorRecords.cpp).
struct RecordsView;
void fill_filter_record_snapshot(void* snapshot);
void apply_filter_record_changes(const void* changes);
uint64_t HandleToWire(const void* handle);
void* WireToHandle(uint64_t value);

// Scripting parameters as INFO text (ParamsText.cpp).
std::string read_params_as_string();
bool write_params_from_string(const std::string& text);

} // namespace Zorpa::Thunk

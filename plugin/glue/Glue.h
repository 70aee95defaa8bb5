// The engine program's side of the plug-in link: the message loop with its
// state machine, the selector execution and the in-process filter entry it
// calls. The engine program defines the entry (slave_ENTRYPOINT); the loop
// runs every selector through it with the substitute filter record of
// GlueAPI.h.
#pragma once

#include <cstdint>

namespace Zorpa::Glue {

using FilterEntry = void (*)(int16_t selector, void* record, intptr_t* data, int16_t* result);

// The message loop: 0 when the connection ended normally (the machine
// terminated or the master left between two messages). Link failures end the
// process through slave_exception_handler (exit code 15) or, when the master
// has gone during a wait, with exit code 1.
int work_as_slave(const char* linkName);

bool initGlueMachine(const char* linkName);
bool connectToMaster();
void disconnectFromMaster();
// With an exception in flight: reports it, closes the link, exit code 15.
[[noreturn]] void slave_exception_handler();

// The entry chosen by the handshake (null before it).
FilterEntry activeEntryPoint();

// Selector execution (GlueEntryPoint2.cpp).
void glueProcessAbout();
void glueProcessSelector(int16_t selector);
void glueProcessAutomation();
[[noreturn]] void abort_entrypoint(int16_t selector, void* record, intptr_t* data, int16_t* result);

// The process number of the master for log lines (0 when it is gone), and
// the window activation of it that this platform does not offer.
int processToNumber();
void bringProcessToFrontByNumber(int number);

} // namespace Zorpa::Glue

// The engine's in-process filter entry, defined by the program that links
// the glue.
extern "C" void slave_ENTRYPOINT(int16_t selector, void* record, intptr_t* data, int16_t* result);

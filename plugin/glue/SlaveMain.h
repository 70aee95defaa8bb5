// The engine program's start: reads "--master-link=" and "--master-pid=",
// writes the start lines of the link log and runs the message loop, or
// refuses to run without a link. The program's own main routine prepares
// logging and crash reporting around it.
#pragma once

namespace Zorpa::Glue {

// The text shown when the engine is started by hand.
constexpr const char* kDontRunText = "Please don't run this file directly";

// The engine's exit code: 0 after a normal end of the connection, 1 without
// a link (after the refusal), whatever the loop returns otherwise.
int RunSlave(int argc, char** argv);

// The link name of the command line (null before RunSlave or without one).
const char* LinkName();

} // namespace Zorpa::Glue

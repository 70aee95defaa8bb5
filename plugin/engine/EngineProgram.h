// The engine program's main routine (Velmoria_64.plugin).
#pragma once

// The exit code: 0 after a normal end of the connection (or a handled
// console option), 1 when started without a link (the refusal is shown) or
// when the master died during a wait, 15 after a failure of the link.
int slave_main(int argc, char** argv);

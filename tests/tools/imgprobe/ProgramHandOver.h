// imgprobe's programs hand a command to one another: the one that runs it
// takes the process over with the same arguments.
#pragma once

namespace ImgProbe {
// Runs the program `name` from this program's folder in this process with
// argv (argv[0] is replaced by its path). Returns only when it cannot be
// run, with exit code 1 after saying why on standard error.
int HandOverTo(const char* name, char** argv);
} // namespace ImgProbe

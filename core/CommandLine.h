// Command-line options of the stand-alone program and its console.
//
// Before the application object exists, main hands its argument count and
// vector to ParseCommandLine. "--version", "--locations" and "--qt" print to
// the standard output and make main return 0 at once; "--console" only asks
// for log output on the standard error stream. Options are matched exactly
// (whole argument, case-sensitive) and removed from the vector before Qt sees
// it; every other argument stays.
#pragma once

namespace Zorpa {

// Acts on the options; true means an information option was handled and main
// must return 0. Only the first present of "--version", "--locations", "--qt"
// (in that order) acts; the others stay in the vector.
bool ParseCommandLine(int& argc, char**& argv);

// Finds option among the arguments after the first; removes its first
// occurrence by rotating it to the end of the vector (nothing is freed) and
// lowers argc. False when argc <= 1 or the option is absent.
bool TakeOption(int& argc, char** argv, const char* option);

// The process already has its standard streams on Linux: these keep output
// where it goes. EnsureConsole marks the process as having a console, so the
// logger also writes its lines to the standard error stream.
void EnsureConsole();
void RedirectStdStreams();

// True after EnsureConsole, or when the standard error stream is a terminal.
bool HasConsole();
// True after EnsureConsole only ("--console" or an information option): the
// log's every line goes to the standard error stream, not only what a user
// at a terminal needs (see Logger.h).
bool ConsoleAsked();

// "--help" or "-h" among the arguments after the first: removes it (as
// TakeOption does) and prints the program's usage to the standard output.
// True when it printed: main returns 0 without opening a window.
bool HandleHelpOption(int& argc, char** argv);

// The usage text printed for "--help", lines ending in '\n'.
const char* UsageText();

// Whether a word left for the window is a mistyped option: it starts with
// '-' and names no existing file.
bool IsUnknownOption(const char* word);

// The first word after the first that is a mistyped option, passing over
// Qt's own options and the values they take; null when there is none. For
// a start that cannot reach Qt (no display): once Qt has taken its options,
// every word left that IsUnknownOption is one.
const char* FirstUnknownOption(int argc, char** argv);

// Writes "Velmoria_64: unknown option ..." and the usage to the standard
// error stream; returns the exit code 2.
int RefuseUnknownOption(const char* word);

} // namespace Zorpa

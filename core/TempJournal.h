// The named temporary files of saves and downloads that are in progress,
// listed so that the leftovers of a process killed half-way can be found
// again and removed, and only those.
//
// A temporary file is named "<target>.<random>.tmp" beside its target. While
// its writer lives it holds an exclusive flock on the file (Claim); the lock
// goes with the writer's last descriptor, so a listed file that can be
// locked by someone else has no writer any more. Note lists a claimed file
// (its device, inode and path) before or as it gets its name, Forget drops
// it once it was renamed into place or removed. Sweep removes the listed
// files that nobody holds, in one folder (the next save or download there)
// or everywhere (the program's start); files it did not list are never
// touched, whatever their names.
//
// The list is the text file "TempFiles.list" in the Cache location, one
// line "<device> <inode> <path>" a file, shared by every process of the
// user under an flock of its own.
#pragma once

#include <QString>

namespace Zorpa::TempJournal {

// Takes the writer's lock on fd (exclusive, not waiting). False when
// another descriptor holds it.
bool Claim(int fd);
// Lists the file open as fd (claimed) under path.
void Note(const QString& path, int fd);
// Drops path from the list.
void Forget(const QString& path);
// Removes the listed files of folder (every listed file when folder is
// empty) whose writer has gone, and drops them and the entries of files
// that no longer exist. Returns how many files it removed.
int Sweep(const QString& folder = QString());

// Keeps the writer's lock of fd (a second descriptor of the same open file)
// after the file's own descriptor was closed, until it goes out of scope:
// for the close that checks the last write and the rename after it.
class LockHolder
{
public:
    explicit LockHolder(int fd);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    int fd_ = -1;
};

// The list's path; tests point it elsewhere (empty: the Cache location's).
QString& ListPathOverride();

} // namespace Zorpa::TempJournal

// Shared state of the application-object tests: the temporary home of the
// process, the folders it points the user and machine settings at, and the
// child-process runner for cases that need a fresh application object.
#pragma once

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ZorpaTest {

// The temporary home of this process ("<tmp>/home"); HOME and the XDG
// folders lie inside it, the machine-wide settings in "<tmp>/system".
QString TestRoot();
// The folder the product's Help location resolves to in this process.
QString InstallFolder();

// Runs this executable as a child in a fresh temporary home, with the given
// scenario, extra arguments, settings values and environment changes
// (an empty value unsets the variable). The child prints "key=value" lines;
// they come back as a map. A child that fails or hangs fails the test.
struct ChildSetup
{
    QString scenario;
    QStringList args;
    QMap<QString, QString> userSettings;    // written to the user's settings file
    QMap<QString, QString> machineSettings; // written to the machine-wide file
    QMap<QString, QString> env;
};
QMap<QString, QString> RunChild(const ChildSetup& setup, QString* childRoot = nullptr);

} // namespace ZorpaTest

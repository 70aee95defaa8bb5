// Puts the application style back when it goes: cases that switch looks
// leave the next case the look it started in.
#pragma once

#include "gui/styles/StyleSelection.h"

#include <QApplication>
#include <QString>
#include <QStyle>

namespace ZorpaTest {

class KeepStyle
{
public:
    KeepStyle() : name_(QApplication::style()->objectName()) {}
    ~KeepStyle() { QApplication::setStyle(Zorpa::Style::CreateStyle(name_)); }
    KeepStyle(const KeepStyle&) = delete;
    KeepStyle& operator=(const KeepStyle&) = delete;

private:
    QString name_;
};

} // namespace ZorpaTest

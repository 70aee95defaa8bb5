#include "effects/support/TransparencyLock.h"

#include <QCoreApplication>

std::atomic<bool>& TransparencyLocked()
{
    static std::atomic<bool> locked{false};
    return locked;
}

QString TransparencyLockedMessage()
{
    return QCoreApplication::translate("Velmoria", "Transparency is locked on this layer. You can use color.\n"
                                                   "Or back to the editor and unlock transparency / duplicate the "
                                                   "layer.");
}

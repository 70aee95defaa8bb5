/*
 * Strips the options it knows out of the argument list in one pass: two of them change
 * process-wide state at once, the third hands a path back to the caller.
 */
#include "EngineOptions.h"

#include "core/ProductInfo.h"
#include "effects/support/TransparencyLock.h"

bool TakeEngineOptions(QStringList& args, QString& library)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--as-engine")) {
            Zorpa::SetProgramKind(Zorpa::ProgramKind::Plugin);
            // Stepping back after the removal keeps the loop from skipping the argument that
            // slides into this place.
            args.removeAt(i--);
        } else if (args[i] == QLatin1String("--lock-transparency")) {
            TransparencyLocked().store(true);
            args.removeAt(i--);
        } else if (args[i] == QLatin1String("--library")) {
            if (i + 1 >= args.size())
                return false;
            library = args[i + 1];
            // The value goes first, so that i still points at the option itself.
            args.removeAt(i + 1);
            args.removeAt(i--);
        }
    }
    return true;
}

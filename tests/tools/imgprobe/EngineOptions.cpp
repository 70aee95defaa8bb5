#include "EngineOptions.h"

#include "core/ProductInfo.h"

bool TakeEngineOptions(QStringList& args, QString& library)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--as-engine")) {
            Zorpa::SetProgramKind(Zorpa::ProgramKind::Plugin);
            args.removeAt(i--);
        } else if (args[i] == QLatin1String("--library")) {
            if (i + 1 >= args.size())
                return false;
            library = args[i + 1];
            args.removeAt(i + 1);
            args.removeAt(i--);
        }
    }
    return true;
}

// The parameter rows' caption trimmer: see TrimCaption.h.
#include "gui/TrimCaption.h"

#include <algorithm>

namespace Zorpa::GUI {

QString TrimCaption(const QString& s)
{
    const int cut =
        std::max({s.lastIndexOf(QLatin1Char(',')), s.lastIndexOf(QLatin1Char('(')), s.lastIndexOf(QChar(0x3001))});
    return cut < 0 ? s : s.left(cut);
}

} // namespace Zorpa::GUI

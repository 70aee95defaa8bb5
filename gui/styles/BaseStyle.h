// The common root of the application's own styles.
#pragma once

#include <QCommonStyle>

namespace Zorpa::Style {

// A QCommonStyle that answers one more question: is it a modern style? It
// holds no data and has no meta-object of its own; code finds it with a
// dynamic cast on the application style.
class BaseStyle : public QCommonStyle
{
public:
    BaseStyle() = default;
    ~BaseStyle() override = default;
    // 1 for the modern styles, 0 for the classic ones.
    virtual int IsModern() const = 0;
};

} // namespace Zorpa::Style

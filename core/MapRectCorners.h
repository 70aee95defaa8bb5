// The bounds of the overlap of a rectangle with a transformed rectangle.
//
// MapRectCorners(T, S, A, B): Q is rectangle B with its corners mapped by S.
// The corners of Q inside A, the corners of A inside Q and the crossings of
// their edges bound the overlap of A and Q; mapped by T, they give a
// half-open box (right and bottom just above the largest coordinates). With
// fewer than three such points the result is all zeros.
#pragma once

#include "core/ProjectiveMatrix.h"

namespace Zorpa {

// Four doubles: left, top, right, bottom.
struct CornerRect
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const CornerRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

void MapRectCorners(const ProjectiveMatrix& T, const ProjectiveMatrix& S, const CornerRect& A, const CornerRect& B,
                    CornerRect& out);

} // namespace Zorpa

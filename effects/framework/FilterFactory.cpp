// The factory: one line per effect class. An effect that is not built into
// the program yet answers null, as an unknown type id does.
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"

#include "effects/group1/f00_Frame.h"
#include "effects/group1/f00_Object.h"
#include "effects/group1/f02_Stroke.h"
#include "effects/group1/f03_RStroke.h"
#include "effects/group1/f04_Corner.h"
#include "effects/group1/f07_Square.h"
#include "effects/group1/f09_Torn.h"
#include "effects/group1/f11_Rod.h"
#include "effects/group1/f12_Soft.h"
#include "effects/group1/f17_IcePattern.h"
#include "effects/group1/f18_Blur.h"
#include "effects/group2/f19_Face.h"
#include "effects/group2/f20_Glamour.h"
#include "effects/group2/f21_BlackAndWhite.h"
#include "effects/group2/f22_ShiftColor.h"
#include "effects/group2/f23_Matrix.h"
#include "effects/group2/f24_TwoKeys.h"
#include "effects/group2/f27_Halftone.h"
#include "effects/group2/f29_Partout.h"
#include "effects/group2/f30_Vintage.h"
#include "effects/group2/f31_Stripes.h"
#include "effects/group2/f32_Glitch.h"
#include "effects/packs/f26_Holes.h"

filterBase* CreateFilter(int typeId)
{
    switch (typeId) {
    case 1: return new f00_Frame;
    case 2: return new f00_Object;
    case 3: return new f02_Stroke;
    case 4: return new f03_RStroke;
    case 5: return new f04_Corner;
    case 6: return new f07_Square;      // Squares
    case 7: return new f09_Torn;        // Ragged
    case 8: return new f11_Rod;         // Spray
    case 9: return new f12_Soft;        // Artistic
    case 10: return new f17_IcePattern; // Frost
    case 11: return new f18_Blur;
    case 12: return new f19_Face;          // Texture
    case 13: return new f20_Glamour;       // Glamour
    case 14: return new f21_BlackAndWhite; // Black and White
    case 15: return new f22_ShiftColor;    // Shift Colors
    case 16: return new f23_Matrix;        // Channel Mixer
    case 17: return new f24_TwoKeys;       // Two Keys
    case 18: return new f26_Holes;         // frame packs
    case 19: return new f27_Halftone;      // Halftone
    case 21: return new f29_Partout;       // Partout
    case 22: return new f30_Vintage;       // Vintage
    case 23: return new f31_Stripes;       // Stripes
    case 24: return new f32_Glitch;        // Glitch
    default: return nullptr;
    }
}

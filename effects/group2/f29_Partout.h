// Partout: a passe-partout mat over the picture. A board of one colour with a
// rectangular opening whose corners may be cut straight, rounded or notched,
// and whose inner edge is either a shaded bevel sloping down to the picture
// (the "Outside" slope) or casts a soft shadow onto it ("Inside"). The mat
// covers the picture's margin, or is added around it (outer placing); the
// picture can be shrunk into the opening. With "Add Classic Frame" the
// calculation thread frames the result with Classic as a second pass, from
// the "passe_frame..." records handed over by PrepareSecondPass.
#pragma once

#include "effects/framework/filterBase.h"

class f29_Partout : public filterBase
{
public:
    enum Param : int {
        kFrameWidth,   // passeFrameWidth: mat width, % of a third of the shorter side
        kFrameColor,   // passeFrameColor: mat colour (its alpha is the mat's opacity)
        kShearWidth,   // passeShearWidth: bevel or shadow width, % of the mat width
        kShearColor,   // passeShearColor: bevel colour (alpha 0: the mat colour)
        kOuterPlace,   // passeOuterPlace: add the mat around the picture
        kImageScale,   // passeImageScale: shrink the picture into the opening
        kOuterBtn,     // passeOuterBtn: bevel ("Outside"); off: inner shadow
        kInnerBtn,     // passeInnerBtn: the other radio button (not read)
        kShadowPlay,   // passeShadowPlay: shading or shadow strength, %
        kCornerSize,   // passeCornerSize: corner size, %
        kRoundBtn,     // passeRoundBtn: rounded corners
        kFullyBtn,     // passeFullyBtn: notched (concave) corners
        kSunPoint,     // passeSunPointS: light direction in the unit disc
        kAddClassic,   // passeAddClassic: Classic frame as a second pass
        kClassicFirst, // passe_framePanelTexture: first of the 12 Classic records
        kClassicBright,
        kClassicSize,
        kClassicVert,
        kClassicAloneMirror,
        kClassicAverage,
        kClassicOuterPlace,
        kClassicUse3D,
        kClassic3DPoint,
        kClassic3DShadow,
        kClassic3DConvex,
        kClassic3DTopcut,
        kCount
    };

    f29_Partout();
    ~f29_Partout() override;

    void InitUi(QWidget* container) override;
    void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr) override;
    bool PrepareSecondPass(bool useLists, const QStringList* names, const QVariantList* values, QStringList& passNames,
                           QVariantList& passValues) override;
    bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data, bool useLists,
             const QStringList* names, const QVariantList* values, ProgressData* progress) override;
    // The mat placed outside, and the Classic pass's frame placed outside,
    // each grow the plane by one width on every side: the picture sits
    // unscaled at the centre.
    bool PictureOrigin(const QSize& sourceSize, const QSize& resultSize, QPoint& origin) const override;

    static void FillTable(FilterParamTable& table);

    // Number of progress steps of the mat stage for these options.
    static int MatSteps(int cornerSize, int shearWidth, bool inside);
};

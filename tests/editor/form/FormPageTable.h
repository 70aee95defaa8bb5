// The objects of every effect page with their classes, in creation order:
// "name:Class" separated by blanks (custom classes with their namespace).
// Layouts are listed with their box or grid class; spacers have no name.
#pragma once

namespace FormPageTable {

// One row pairs a page with the widgets and layouts that the form creates below it, nested ones
// included. The page itself is not in its own list: the test that reads the rows leaves it out
// when it counts, so listing it would make the two numbers differ by one. A row records membership
// and class but not nesting. Moving a control to another layout of the same page needs no change
// here, while moving it to another page means taking its entry out of one row and putting it into
// the other.
struct PageObjects
{
    // Object name of the page, compared with the name of the widget that stands at the row's own
    // index in the stack. The text therefore does not select the page, it only confirms it: when
    // two pages swap places in the form, their rows must swap too, even though both names still
    // exist.
    const char* page;
    // The list is cut at blanks, and each entry at its first colon only, because class names
    // contain colons themselves: "matrix1:Zorpa::GUI::MatrixMixer" gives the name "matrix1" and
    // the class "Zorpa::GUI::MatrixMixer". The class must be spelled as the object's meta-object
    // reports it, so a class in a namespace carries its full prefix and one outside, such as
    // ZorpaDualParam, has none. An entry written twice would be found both times, yet it makes the
    // list longer than the number of objects on the page, and the count then fails.
    const char* objects;
};

// The row index is the page's index in the stack, from 0 for page_Classic to 22 for page_Glitch,
// so a new page goes in at its stack position and the expected row count in the test changes with
// it. The pieces of a list are adjacent string literals that the compiler joins without a
// separator. Every piece but the last of a row thus needs its closing blank: without it
// "cbIcoDir:QComboBox" and "frameTxrWidget:QWidget" would fuse into one entry with a class that no
// object has. Being inline, the array can be included by several sources and remains one object.
inline const PageObjects kPages[] = {
    {"page_Classic",
     "verticalLayout_11:QVBoxLayout horizontalLayout_7:QHBoxLayout lblLib:QLabel cbIcoDir:QComboBox "
     "frameTxrWidget:QWidget horizontalLayout_41:QHBoxLayout verticalLayout_35:QVBoxLayout "
     "horizontalLayout_30:QHBoxLayout horizontalLayout_31:QHBoxLayout framePanelVert:QToolButton "
     "frameAloneMirror:QToolButton frameAverage:QToolButton frameRotate90:QCheckBox swFrame:QStackedWidget "
     "page_Combo1:QWidget horizontalLayout_9:QHBoxLayout framePanelTexture:Zorpa::GUI::TexturePrew "
     "cbIcoItem:Zorpa::GUI::IconComboBox page_Button1:QWidget horizontalLayout_10:QHBoxLayout "
     "btnIcoItem:QToolButton verticalLayout_42:QVBoxLayout framePanelSize:Zorpa::GUI::ZorpaParam "
     "framePanelBright:Zorpa::GUI::ZorpaParam frameOuterPlace:QCheckBox frameImageScale:QCheckBox "
     "frameUse3D:QGroupBox verticalLayout_19:QVBoxLayout frame3DOption:QFrame horizontalLayout_27:QHBoxLayout "
     "frame3DPointS:Zorpa::GUI::LightDir verticalLayout_16:QVBoxLayout frame3DShadow:Zorpa::GUI::ZorpaParam "
     "frame3DConvex:Zorpa::GUI::ZorpaParam frame3DTopcut:Zorpa::GUI::ZorpaParam"},
    {"page_Object",
     "verticalLayout_12:QVBoxLayout horizontalLayout_12:QHBoxLayout lblLib2:QLabel cbIcoDir2:QComboBox "
     "objectTxrWidget:QWidget horizontalLayout_42:QHBoxLayout verticalLayout_18:QVBoxLayout "
     "horizontalLayout_26:QHBoxLayout gridLayout:QGridLayout objectPanelVert:QToolButton "
     "objectPanelHoriz:QToolButton objectCornerTumbl:QToolButton objectPanelTumbl:QToolButton "
     "swFrame2:QStackedWidget page_Combo2:QWidget horizontalLayout_14:QHBoxLayout "
     "objectPanelTexture:Zorpa::GUI::TexturePrew cbIcoItem2:Zorpa::GUI::IconComboBox page_Button2:QWidget "
     "horizontalLayout_15:QHBoxLayout btnIcoItem2:QToolButton verticalLayout_58:QVBoxLayout "
     "objectPanelSize:Zorpa::GUI::ZorpaParam objectPanelBright:Zorpa::GUI::ZorpaParam "
     "objectImageScale:QCheckBox hboxLayout2:QHBoxLayout objectColorAlpha:QCheckBox "
     "objectColorFill_label:QLabel objectColorFill:Zorpa::GUI::colorButton horizontalLayout_20:QHBoxLayout "
     "objectRandomUse:QCheckBox objectCountFrame:QFrame horizontalLayout_22:QHBoxLayout label_3:QLabel "
     "objectRandomCount:QSpinBox verticalLayout_59:QVBoxLayout objectRandomSeed:Zorpa::GUI::ZorpaParam"},
    {"page_Stroke", "verticalLayout_47:QVBoxLayout hboxLayout3:QHBoxLayout strokeColorFrame_label:QLabel "
                    "strokeColorFrame:Zorpa::GUI::colorButton verticalLayout_60:QVBoxLayout strokeColorAlpha:QCheckBox "
                    "verticalLayout_61:QVBoxLayout strokeWidthFrame:Zorpa::GUI::ZorpaParam "
                    "strokeWidthStroke:Zorpa::GUI::ZorpaParam strokeNumStroke:Zorpa::GUI::ZorpaParam "
                    "strokeLengthStroke:Zorpa::GUI::ZorpaParam strokeSeed:Zorpa::GUI::ZorpaParam"},
    {"page_RStroke",
     "verticalLayout_48:QVBoxLayout hboxLayout4:QHBoxLayout rstrokeColorFrame_label:QLabel "
     "rstrokeColorFrame:Zorpa::GUI::colorButton verticalLayout_63:QVBoxLayout rstrokeColorAlpha:QCheckBox "
     "verticalLayout_64:QVBoxLayout rstrokeWidthFrame:Zorpa::GUI::ZorpaParam "
     "rstrokeWidthSpace:Zorpa::GUI::ZorpaParam rstrokeWidthStroke:Zorpa::GUI::ZorpaParam "
     "rstrokeNumStroke:Zorpa::GUI::ZorpaParam rstrokeLengthStroke:Zorpa::GUI::ZorpaParam "
     "rstrokeSeed:Zorpa::GUI::ZorpaParam"},
    {"page_Corner", "verticalLayout_49:QVBoxLayout hboxLayout5:QHBoxLayout cornerColorBase_label:QLabel "
                    "cornerColorBase:Zorpa::GUI::colorButton verticalLayout_65:QVBoxLayout cornerColorAlpha:QCheckBox "
                    "hboxLayout6:QHBoxLayout label_13:QLabel cornerColorSide:Zorpa::GUI::colorButton "
                    "verticalLayout_66:QVBoxLayout cornerRadius:Zorpa::GUI::ZorpaParam "
                    "cornerObiliquity:Zorpa::GUI::ZorpaParam frame_15:QFrame hboxLayout7:QHBoxLayout "
                    "cornerSlopping:Zorpa::GUI::Slopping cornerGradient:Zorpa::GUI::ZorpaParam"},
    {"page_Square",
     "verticalLayout_50:QVBoxLayout verticalLayout_67:QVBoxLayout squareColorAlpha:QCheckBox "
     "verticalLayout_68:QVBoxLayout squareLevelALpha:Zorpa::GUI::ZorpaParam squareIsBorder:QGroupBox "
     "vboxLayout3:QVBoxLayout hboxLayout8:QHBoxLayout squareColorBord_label:QLabel "
     "squareColorBord:Zorpa::GUI::colorButton squareBordRandom:QCheckBox "
     "squareWidthBorder:Zorpa::GUI::ZorpaParam squareSizeQuadBord:Zorpa::GUI::ZorpaParam "
     "squareIsFrame:QGroupBox vboxLayout4:QVBoxLayout hboxLayout9:QHBoxLayout squareColorFill_label:QLabel "
     "squareColorFill:Zorpa::GUI::colorButton squareColorRandom:QCheckBox "
     "squareWidthFrame:Zorpa::GUI::ZorpaParam squareSizeQuad:Zorpa::GUI::ZorpaParam "
     "verticalLayout_69:QVBoxLayout squareSeed:Zorpa::GUI::ZorpaParam"},
    {"page_Torn",
     "verticalLayout_51:QVBoxLayout hboxLayout10:QHBoxLayout breakup2ColorFill_label:QLabel "
     "breakup2ColorFill:Zorpa::GUI::colorButton verticalLayout_70:QVBoxLayout breakup2ColorAlpha:QCheckBox "
     "verticalLayout_71:QVBoxLayout breakup2WidthBorder:Zorpa::GUI::ZorpaParam "
     "breakup2RegMed:Zorpa::GUI::ZorpaParam breakup2Seed:Zorpa::GUI::ZorpaParam breakup2EdgeFrame:QFrame "
     "verticalLayout_26:QVBoxLayout horizontalLayout_13:QHBoxLayout breakup2EdgeColor_label:QLabel "
     "breakup2EdgeColor:Zorpa::GUI::colorButton verticalLayout_72:QVBoxLayout "
     "breakup2EdgeApply:Zorpa::GUI::ZorpaParam"},
    {"page_Rod",
     "verticalLayout_52:QVBoxLayout hboxLayout11:QHBoxLayout rodColorFrame_label:QLabel "
     "rodColorFrame:Zorpa::GUI::colorButton verticalLayout_73:QVBoxLayout rodColorAlpha:QCheckBox "
     "verticalLayout_74:QVBoxLayout rodWidthFrame:Zorpa::GUI::ZorpaParam rodNumStroke:Zorpa::GUI::ZorpaParam "
     "rodSeed:Zorpa::GUI::ZorpaParam rodHideParams:QGroupBox vboxLayout5:QVBoxLayout "
     "rodMaxSizeX:Zorpa::GUI::ZorpaParam rodMaxSizeY:Zorpa::GUI::ZorpaParam rodReverse:QCheckBox"},
    {"page_Soft", "verticalLayout_53:QVBoxLayout hboxLayout12:QHBoxLayout softColorFrame_label:QLabel "
                  "softColorFrame:Zorpa::GUI::colorButton verticalLayout_75:QVBoxLayout softColorAlpha:QCheckBox "
                  "verticalLayout_76:QVBoxLayout softWidthFrame:Zorpa::GUI::ZorpaParam hboxLayout13:QHBoxLayout "
                  "label_21:QLabel softType:QComboBox verticalLayout_77:QVBoxLayout softDirectAlpha:QCheckBox "
                  "softNum:Zorpa::GUI::ZorpaParam softCircleSize:Zorpa::GUI::ZorpaParam"},
    {"page_Ice", "verticalLayout_54:QVBoxLayout verticalLayout_81:QVBoxLayout iceAsymmetric:QCheckBox "
                 "hboxLayout14:QHBoxLayout iceColorFill_label:QLabel iceColorFill:Zorpa::GUI::colorButton "
                 "verticalLayout_82:QVBoxLayout iceWidth:Zorpa::GUI::ZorpaParam iceFragment:Zorpa::GUI::ZorpaParam "
                 "icekAlpha:Zorpa::GUI::ZorpaParam icep:Zorpa::GUI::ZorpaParam iceshadow:Zorpa::GUI::ZorpaParam "
                 "icepc:Zorpa::GUI::ZorpaParam iceSeed:Zorpa::GUI::ZorpaParam"},
    {"page_Blur", "verticalLayout_55:QVBoxLayout blurFrameBox:QGroupBox vboxLayout6:QVBoxLayout "
                  "blurSize:Zorpa::GUI::ZorpaParam blurRadius:Zorpa::GUI::ZorpaParam hboxLayout15:QHBoxLayout "
                  "blurFrameColor_label:QLabel blurFrameColor:Zorpa::GUI::colorButton "
                  "blurColorOpacity:Zorpa::GUI::ZorpaParam blurBoundLineBox:QGroupBox vboxLayout7:QVBoxLayout "
                  "hboxLayout16:QHBoxLayout blurBorderColor_label:QLabel blurBorderColor:Zorpa::GUI::colorButton "
                  "blurBorderSize:Zorpa::GUI::ZorpaParam blurScaleImageBox:QGroupBox vboxLayout8:QVBoxLayout "
                  "blurRadioNoScale:QRadioButton blurRadioImage:QRadioButton blurRadioBorder:QRadioButton "
                  "blurWindowShiftBox:QGroupBox verticalLayout_2:QVBoxLayout blurOffsetX:Zorpa::GUI::ZorpaParam "
                  "blurOffsetY:Zorpa::GUI::ZorpaParam"},
    {"page_Face2",
     "verticalLayout_13:QVBoxLayout groupBox_2:QGroupBox verticalLayout_3:QVBoxLayout "
     "horizontalLayout_7c:QHBoxLayout lblLib3:QLabel cbIcoDir3:QComboBox faceTScale_2:Zorpa::GUI::ZorpaParam "
     "faceTxrWidget:QWidget horizontalLayout:QHBoxLayout swFrame3:QStackedWidget page_Combo3:QWidget "
     "horizontalLayout_11:QHBoxLayout faceTexture_2:Zorpa::GUI::TexturePrew "
     "cbIcoItem3:Zorpa::GUI::IconComboBox page_Button3:QWidget verticalLayout_43:QVBoxLayout "
     "btnIcoItem3:QToolButton widget:QWidget verticalLayout_7:QVBoxLayout faceTSimple:QRadioButton "
     "faceTMirror:QRadioButton faceTGenerate:QRadioButton groupBox_3:QGroupBox horizontalLayout_2:QHBoxLayout "
     "facePointS_2:Zorpa::GUI::LightDir verticalLayout_4:QVBoxLayout faceBase_2:Zorpa::GUI::ZorpaParam "
     "faceDiff_2:Zorpa::GUI::ZorpaParam faceDegree_2:Zorpa::GUI::ZorpaParam "
     "faceDistortian_2:Zorpa::GUI::ZorpaParam"},
    {"page_Glamour",
     "vboxLayout9:QVBoxLayout groupBox:QGroupBox hboxLayout17:QHBoxLayout "
     "glamour_Color1:Zorpa::GUI::colorButton glamour_Color2:Zorpa::GUI::colorButton "
     "glamour_Color3:Zorpa::GUI::colorButton glamour_Color4:Zorpa::GUI::colorButton "
     "glamour_Color5:Zorpa::GUI::colorButton glamour_Color6:Zorpa::GUI::colorButton groupBox_4:QGroupBox "
     "vboxLayout10:QVBoxLayout glamour_Threshold:Zorpa::GUI::ZorpaParam glamour_SigmaC:Zorpa::GUI::ZorpaParam"},
    {"page_BlackAndWhite",
     "verticalLayout_56:QVBoxLayout hboxLayout18:QHBoxLayout vboxLayout11:QVBoxLayout lblMixer:QLabel "
     "grayMixer:Zorpa::GUI::GrayMixer vboxLayout12:QVBoxLayout lblHueSat:QLabel "
     "hsCtrl:Zorpa::GUI::HueSaturationWidget verticalLayout_38:QVBoxLayout bwParam:Zorpa::GUI::ZorpaParam"},
    {"page_ShiftColor",
     "verticalLayout_57:QVBoxLayout shifter:Zorpa::GUI::ColorShifter frame_pS:Zorpa::GUI::ZorpaParam "
     "frame_pL:Zorpa::GUI::ZorpaParam"},
    {"page_Matrix", "vboxLayout13:QVBoxLayout matrix1:Zorpa::GUI::MatrixMixer matrix2:Zorpa::GUI::MatrixMixer "
                    "matrix3:Zorpa::GUI::MatrixMixer"},
    {"page_TwoKeys", "vboxLayout14:QVBoxLayout groupBox_5:QGroupBox gridLayout1:QGridLayout label:QLabel "
                     "twoKeys_Black:Zorpa::GUI::colorButton label_2:QLabel twoKeys_White:Zorpa::GUI::colorButton"},
    {"page_Holes", "vboxLayout15:QVBoxLayout lbFramesPacks:QLabel listPacks:QListView btnPackManager:QPushButton "
                   "horizontalLayout_44:QHBoxLayout verticalLayout_36:QVBoxLayout holesInnerClip:QToolButton "
                   "swFrame4:QStackedWidget page_Combo4:QWidget horizontalLayout_18:QHBoxLayout "
                   "holesFramePreview:Zorpa::GUI::TexturePrew cbIcoItem4:Zorpa::GUI::IconComboBox page_Button4:QWidget "
                   "horizontalLayout_19:QHBoxLayout btnIcoItem4:QToolButton verticalLayout_37:QVBoxLayout "
                   "btnHoleFrameLike:QToolButton"},
    {"page_Halftone", "verticalLayout_8:QVBoxLayout halftoneLevels:Zorpa::GUI::ZorpaParam gridHalftone:QGridLayout "
                      "lblHalftoneGrid:QLabel cbHalftoneGrid:QComboBox lblHalftoneSign:QLabel cbHalftoneSign:QComboBox "
                      "halftoneStep:Zorpa::GUI::ZorpaParam halftoneSize:Zorpa::GUI::ZorpaParam "
                      "halftoneBrightness:Zorpa::GUI::ZorpaParam _8:QHBoxLayout ckHalftoneColor:QCheckBox "
                      "halftoneColor:Zorpa::GUI::colorButton"},
    {"page_Partout",
     "verticalLayout_15:QVBoxLayout passeSubTab:QTabWidget subTabPartout:QWidget verticalLayout_17:QVBoxLayout "
     "passeColorFrame:QFrame _6:QHBoxLayout passeFrameWidth:Zorpa::GUI::ZorpaParam "
     "passeFrameColor:Zorpa::GUI::colorButton passeShearFrame:QFrame _5:QHBoxLayout "
     "passeShearWidth:Zorpa::GUI::ZorpaParam passeShearColor:Zorpa::GUI::colorButton passeOuterPlace:QCheckBox "
     "passeImageScale:QCheckBox passeSlopeFrame:QFrame horizontalLayout_4:QHBoxLayout passeSlopeLabel:QLabel "
     "passeOuterBtn:QRadioButton passeInnerBtn:QRadioButton passeShadowPlay:Zorpa::GUI::ZorpaParam "
     "horizontalFrame:QFrame horizontalLayout_8:QHBoxLayout passeSunPointS:Zorpa::GUI::LightDir "
     "passeCornerFrame:QFrame verticalLayout_14:QVBoxLayout passeCornerSize:Zorpa::GUI::ZorpaParam "
     "passeRoundBtn:QCheckBox passeFullyBtn:QCheckBox subTabClassic:QWidget verticalLayout_24:QVBoxLayout "
     "verticalLayout_83:QVBoxLayout passeAddClassic:QCheckBox passeClassicFrame:QFrame "
     "verticalLayout_25:QVBoxLayout horizontalLayout_17:QHBoxLayout passe_lblLib:QLabel "
     "passe_cbIcoDir:QComboBox passe_frameTxrWidget:QWidget horizontalLayout_16:QHBoxLayout "
     "verticalLayout_44:QVBoxLayout horizontalLayout_32:QHBoxLayout horizontalLayout_33:QHBoxLayout "
     "passe_framePanelVert:QToolButton passe_frameAloneMirror:QToolButton passe_frameAverage:QToolButton "
     "passe_frameRotate90:QCheckBox passe_swFrame:QStackedWidget passe_page_Combo1:QWidget "
     "horizontalLayout_23:QHBoxLayout passe_framePanelTexture:Zorpa::GUI::TexturePrew "
     "passe_cbIcoItem:Zorpa::GUI::IconComboBox passe_page_Button1:QWidget horizontalLayout_25:QHBoxLayout "
     "passe_btnIcoItem:QToolButton passe_framePanelSize:Zorpa::GUI::ZorpaParam "
     "passe_framePanelBright:Zorpa::GUI::ZorpaParam passe_frameOuterPlace:QCheckBox passe_frameUse3D:QGroupBox "
     "verticalLayout_22:QVBoxLayout passe_frame3DOption:QFrame horizontalLayout_28:QHBoxLayout "
     "passe_frame3DPointS:Zorpa::GUI::LightDir verticalLayout_23:QVBoxLayout "
     "passe_frame3DShadow:Zorpa::GUI::ZorpaParam passe_frame3DConvex:Zorpa::GUI::ZorpaParam "
     "passe_frame3DTopcut:Zorpa::GUI::ZorpaParam"},
    {"page_Vintage",
     "verticalLayout_20:QVBoxLayout horizontalLayout_24:QHBoxLayout vintageColorFrame_label:QLabel "
     "vintageFrameColor:Zorpa::GUI::colorButton verticalLayout_78:QVBoxLayout vintageColorAlpha:QCheckBox "
     "vintageFrameWidth:Zorpa::GUI::ZorpaParam vintageAmount:Zorpa::GUI::ZorpaParam "
     "vintageRndss:Zorpa::GUI::ZorpaParam vintageFeather:Zorpa::GUI::ZorpaParam "
     "vintageShiftPt:Zorpa::GUI::ZorpaShiftParam"},
    {"page_Stripes",
     "verticalLayout_27:QVBoxLayout verticalLayout_79:QVBoxLayout stripeStripeCount:Zorpa::GUI::ZorpaParam "
     "stripeStripeSlope:Zorpa::GUI::ZorpaParam stripeStripeBend:Zorpa::GUI::ZorpaParam stripeWidget_1:QWidget "
     "_2:QHBoxLayout label_22:QLabel stripeStartAlign:QComboBox horizontalLayout_36:QHBoxLayout "
     "stripeStartFixed:QCheckBox stripeStartWidth:Zorpa::GUI::ZorpaParam verticalLayout_80:QVBoxLayout "
     "stripeFrameWidth:Zorpa::GUI::ZorpaParam stripeWidget_2:QWidget _7:QHBoxLayout "
     "softColorFrame_label_2:QLabel stripeFrameColor:Zorpa::GUI::colorButton stripeTabWidget:QTabWidget "
     "stripeTabLeft:QWidget verticalLayout_28:QVBoxLayout stripeLeftHueDelta:Zorpa::GUI::ZorpaParam "
     "stripeLeftSatDelta:Zorpa::GUI::ZorpaParam stripeLeftLumDelta:Zorpa::GUI::ZorpaParam "
     "horizontalLayout_34:QHBoxLayout stripeLeftColorize:QCheckBox stripeLeftColor:Zorpa::GUI::colorButton "
     "stripeTabRight:QWidget verticalLayout_33:QVBoxLayout stripeRightHueDelta:Zorpa::GUI::ZorpaParam "
     "stripeRightSatDelta:Zorpa::GUI::ZorpaParam stripeRightLumDelta:Zorpa::GUI::ZorpaParam "
     "horizontalLayout_35:QHBoxLayout stripeRightColorize:QCheckBox stripeRightColor:Zorpa::GUI::colorButton "
     "horizontalLayout_37:QHBoxLayout stripeBtnRndShape:QPushButton stripeBtnRndColor:QPushButton"},
    {"page_Glitch",
     "verticalLayout_31:QVBoxLayout tabGlitch:QTabWidget tab_3:QWidget verticalLayout_32:QVBoxLayout "
     "groupBox_9:QGroupBox verticalLayout_39:QVBoxLayout apRed_shift:Zorpa::GUI::ZorpaParam "
     "apGreen_shift:Zorpa::GUI::ZorpaParam apBlue_shift:Zorpa::GUI::ZorpaParam groupBox_10:QGroupBox "
     "verticalLayout_40:QVBoxLayout horizontalLayout_40:QHBoxLayout label_11:QLabel cbInterlacing:QComboBox "
     "apInterlacing_step:Zorpa::GUI::ZorpaParam apInterlacing_contrast:Zorpa::GUI::ZorpaParam "
     "apInterlacing_opacity:Zorpa::GUI::ZorpaParam groupBox_11:QGroupBox verticalLayout_41:QVBoxLayout "
     "apNoise_opacity:Zorpa::GUI::ZorpaParam tab_4:QWidget verticalLayout_34:QVBoxLayout "
     "apHeight_Glitch:ZorpaDualParam apWidth_Glitch:ZorpaDualParam apCoefShifts:Zorpa::GUI::ZorpaParam "
     "apSimpleShifts_Density:Zorpa::GUI::ZorpaParam apSimpleStretches_density:Zorpa::GUI::ZorpaParam "
     "apStretches_Glitch:ZorpaDualParam apInverseShifts_density:Zorpa::GUI::ZorpaParam "
     "glichGroupSplitLine:QFrame horizontalLayout_29:QHBoxLayout cbInverseImage:QCheckBox "
     "horizontalLayout_6:QHBoxLayout rndSeed:QPushButton Seed_Glitch:QSpinBox"},
};

} // namespace FormPageTable

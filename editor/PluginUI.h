// The effects editor's main window: the form with its effect pages, the
// current effect and its presets, runs on the calculation thread with live
// preview, progress and cancel, the painted Glitch mask, opening and saving
// pictures, batch processing and the window's persisted state.
//
// Runs: a parameter change requests a run (RequestRun); a change that comes
// while a run is going cancels it and marks a new run, which starts when the
// running one ends whatever its outcome (an unchanged parameter set is then
// skipped by the comparison with the last run), so a stale result never
// counts as current.
#pragma once

#include "editor/presets/PresetStorage.h"
#include "effects/framework/FilterType.h"
#include "effects/support/DataUtils.h"
#include "print/SignParams.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QPointF>
#include <QColor>
#include <QKeySequence>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class PluginUIClass;
}
namespace Zorpa {
class PrintFilterCommon;
class VelmoriaBatchThread;
class SettingsGroupRW;
class TVelmoriaActionSet;
} // namespace Zorpa
namespace Zorpa::GUI {
class NewsButton;
class Notifications;
class PopupDialog;
class TexturePrew;
} // namespace Zorpa::GUI
namespace Zorpa::DataView {
class AbstractTool;
class ImageWindow;
class Navigator;
class PenTool;
class PreviewRectTool;
} // namespace Zorpa::DataView
namespace Zorpa::DataStorage {
class DataPyramid;
}
namespace Zorpa::GPU {
class FastViewport;
}
namespace Zorpa {
class EyeDropTool;
}
class CalcThread;
class QMenu;
class QMimeData;
class QProgressBar;
class TextureControls;
class MaskModel;
class QComboBox;
class QAbstractButton;
class QTimer;
class QAction;
class filterBase;
class f26_LikedTab;
class FileUpdateCheck;
class PackListModel;
class PackSortFilterProxyModel;
class PluginUIView;
class ViewFit;
class EditorHost;

// The root settings group of the editor: the application's when it runs,
// else a process-wide store in memory (tools and tests).
Zorpa::SettingsGroupRW EditorSettingsRoot();
// The texture library archive: "FrameTextureLibrary.zip", else
// "ZorpaTextureLibrary.zip", in the installed-data folder, else beside the
// program or in the build tree's program folder (tools and tests); empty when
// there is none.
QString TextureLibraryFile();

class PluginUI : public QMainWindow
{
    Q_OBJECT
public:
    explicit PluginUI(QWidget* parent = nullptr);
    // The window inside the plug-in engine: its picture comes from the host,
    // its result goes back there (Apply), and *result (the host call's result)
    // is -128 until the result has been written back, then 0. Throws the text
    // "getFromHost" when the host gives no picture.
    PluginUI(QWidget* parent, EditorHost* host, int16_t* result);
    ~PluginUI() override;

    // --- plug-in mode (PluginUIHost.cpp)
    bool InPluginMode() const { return host_ != nullptr; }
    // The host's rectangle the picture came from.
    QRect HostArea() const { return hostArea_; }
    // The current effect's display name, its parameters as a preset text and
    // the signature's text (empty when the signature is off).
    QString CurrentEffectName() const;
    QString ParameterText() const;
    QString SignatureText() const;
    // Parameters from the host's scripting system, applied before the window
    // is shown: the effect by name, its parameters, the signature and the
    // matching preset.
    void ApplyHostParameters(const QString& name, const QString& paramsText, const QString& signText);

    static QString ElideMiddle(const QString& text, int length);

    // --- operations of the window that buttons, tests and tools share
    // Opens a picture as the new source (asks about an unsaved result first).
    // An empty path shows the open dialog. False when nothing was loaded.
    bool LoadImageFile(const QString& path);
    // Saves the result; an empty path shows the save dialog. keep: called
    // from the unsaved-result question (no "use as source" question).
    bool SaveResult(bool keep, const QString& path = QString());
    // Selects the effect by display name, id name or type id.
    bool SelectEffect(const QString& name);
    // Applies the preset of that name (or "#row" of the combo).
    bool ApplyPreset(const QString& nameOrRow);
    // Sets one parameter from its exchange-file encoding and reports it as
    // a user change.
    bool SetParameter(const QString& key, const QString& value, QString* error);
    // A pen stroke in image coordinates (the brush when size > 0, the eraser
    // when size < 0).
    void PaintStroke(QPointF from, QPointF to, int size);
    bool RunBatch(const QString& source, const QString& target, const QString& nameTemplate, int saveMode,
                  bool recursive, QString* error);
    bool ExportUserPresets(const QString& file);
    bool ImportPresets(const QString& file);
    // Whether the window may close now (asks about an unsaved result).
    bool CanClose();

    filterBase* CurrentEffect() const { return currentEffect_; }
    DataUtils& Data() { return dataUtils; }
    MaskModel& Mask() { return *mask_; }
    PresetStorage& Presets() { return presetStorage; }
    CalcThread* Thread() const { return calcThread; }
    Zorpa::DataView::ImageWindow* View() const { return mainView_; }
    PluginUIView* ViewModes() const { return viewModes_; }
    bool IsRunning() const;
    // Between the start and the end of runFilter (its event pump included).
    bool RunInProgress() const { return runInProgress_; }
    bool ResultReady() const { return dataUtils.resultReady_ != 0; }
    // A result made since the last load or save by something the user did
    // (a parameter, preset, effect, mask stroke or the Run button), on
    // screen or waiting for its next run: what the "save changes?" question
    // is about. The run a load starts by itself makes none.
    bool HasUnsavedWork() const { return unsavedWork_; }
    int CurrentPresetIndex() const { return currentPresetIndex; }
    QComboBox* PresetCombo() const;
    void SetAutorun(bool on) { autorun = on; }
    bool Autorun() const { return autorun; }

    // --- print mode, signature, settings tab, news, recent files, title
    bool InPrintMode() const { return printMode_; }
    Zorpa::PrintFilterCommon* PrintCore() const { return printCore; }
    Zorpa::GUI::PopupDialog* NewsPopup() const { return newsPopup_; }
    Zorpa::GUI::Notifications* News() const { return news_; }
    Zorpa::GUI::NewsButton* NewsButtonWidget() const { return newsButton_; }
    const SignParams& Signature() const { return dataUtils.signParams; }
    int HintsMode() const { return hintsMode_; }
    void AddRecentFile(const QString& path);
    QMenu* RecentFilesMenu();

    // --- frame packs of the framing effect (PluginUIPacks.cpp)
    void FillDefaultPackList();
    void RestorePackSelection(const QString& packName, const QString& itemUrl);
    bool SelectPackFrame(const QModelIndex& index);
    // Loads a frame of the user's (a PNG with transparent pixels); an empty
    // or missing path asks for a file.
    bool LoadFrameImage(const QString& path);
    // The question after a newer remote pack list was found.
    void AskPackListUpdate();
    const QStringList& PackPaths() const { return packPaths_; }
    f26_LikedTab* LikedTab() const { return likedTab_; }
    QString CurrentPackPath() const;
    QString PreviewFrameRef() const;
    // FramePack0.zip of the frame-pack location, else beside the program.
    static QString DefaultFramePackPath();
    // Runs the pack manager with the window as parent; true when the
    // installed packs changed (tests replace it).
    static std::function<bool(QWidget*)>& PackManagerRunner();

public slots:
    // Writes the result back to the host (running the effect first when the
    // result is not current) and closes the window; plug-in mode only.
    void saveChanges();
    // Closes the window without writing anything to the host (the host is
    // told the user cancelled); a run under way is stopped first. The Cancel
    // button and Escape; plug-in mode only.
    void leaveWithoutApplying();
    void runFilter();
    void RequestRun(bool force = false);
    void exitCancel();
    bool AskInterrupt();
    void errorMsg(CalcThread* pThread, QString errorStr, QString title, bool waitReply, bool isAsk);
    void setBefore(bool before = true);
    void setAfter(bool after = true);
    void changeBeforeAfter();
    void filterInit();
    void filterFldUpdated(bool isSignal, bool force);
    void filterFldUpdated(bool isSignal);
    void filterFldUpdated();
    void on_comboCategories_activated(int index);
    void on_comboTools_activated(int index);
    void on_comboPresets_activated(int row);
    void on_resetParam_clicked();
    void on_savePreset_clicked();
    void on_deletePreset_clicked();
    void on_btnLikedStatus_clicked(bool checked);
    void on_btnDefaults_clicked();
    void toolBtnClick(bool checked);
    void key_pressed(bool pressed, QPointF point);
    void mouse_moved(QPointF from, QPointF to);
    void undo();
    void redo();
    void checkUndoRedo();
    void setShowStroke(bool isShow);
    void setBrushSize(int brushSize);
    void ChangeColorPen(int color);
    void ChangeTypeColorPen(bool type);
    void ExecContextUI();
    void ChangeContextUI();
    void AcceptContextUI(bool ok);
    void colorButtonClicked();
    void colorSelected(const QColor& color);
    void leaveEyedropperMode();
    void zoomIn();
    void zoomOut();
    // Shows the picture at 100 %, centred.
    void zoomActualPixels();
    void RandomSeed();
    void showBatch();
    void showOption();
    // Takes autorun and the hint position from the settings.
    void ApplyPreferences();
    void showUserPresets();
    void my_btnFileLoad_clicked();
    void my_btnFileSave_clicked();
    void zoomFitToView();
    void packSelected(const QModelIndex& index);
    void selectPackItem(const QModelIndex& index);
    void packManager();
    void my_btnHoleFrameLike_clicked();
    void my_tabHoleFrameLiked_itemClicked(const QModelIndex& index);
    void OnHoleItemIndexChanged(int index);
    void OnHoleBtnClicked(const QString& fname);
    void my_btnPrint_clicked();
    void my_PrintDlg_called();
    void my_PrintDlg_closed();
    // A print panel still showing leaves the views before they go.
    void DetachPrintPanel();
    void my_signValueChanged();
    void on_stripeBtnRndColor_clicked();
    void on_stripeBtnRndShape_clicked();
    void on_tabWidget_currentChanged(int index);
    void onNotificationsPressed();
    void setLang(const QString& language);
    void RetranslateLibraryCombos();
    // The texture controls (PluginUITextures.cpp). The frame slots serve the
    // Classic, Pattern and Partout sets (the sender's set, else the current
    // effect's); the texture slots the Texture effect's set.
    void OnFrameDirIndexChanged(int index);
    void OnFrameItemIndexChanged(int index);
    void OnFrameBtnClicked(const QString& fname = QString());
    void OnTextureDirIndexChanged(int index);
    void OnTextureItemIndexChanged(int index);
    void OnTextureBtnClicked(const QString& fname = QString());
    void ImageChanged_Classic();
    void ImageChanged_Pattern();
    void ImageChanged_Surface();
    void ImageChanged_Partout();
    void RetranslatePresetCombo();
    void my_btnLoadPresets_clicked();
    void my_btnSavePresets_clicked();
    void OnOpenRecentTriggered();
    // Presses the Cancel button of the run progress bar when it is the view's.
    void OnStopActionTriggered(bool checked = false);
    // The preview-rectangle tool moved the Artistic Crop frame.
    void blurEffectPosChanged(const QRect& rect);

public:
    // The context panel of the active pen (null when none is open).
    QWidget* ContextPanel() const { return contextPanel_; }
    // The colour button that picks its colour from the picture (null when none).
    QAbstractButton* EyedropperButton() const;
    // Margins of the Artistic Crop frame on the source picture.
    void ArtisticCropMargins(filterBase* effect, int& xMargin, int& yMargin, int& xOffset, int& yOffset) const;
    // The rectangle of the last successful Artistic Crop run (empty before).
    QRect LastCropRect() const { return cropRect_; }
    // Window, top panel, ruler and tab colours and shapes of the current style.
    void ApplyStyleColors();
    QAction* StopAction() const { return stopAction_; }

    // One command of the keyboard: the action that carries the keys once
    // installed, the button or action that shows it, the keys, and the
    // window's command when there is no button.
    struct ShortcutEntry
    {
        QAction* action = nullptr;
        QObject* target = nullptr;
        const char* text = "";
        QList<QKeySequence> shortcuts;
        QList<QKeySequence> shortcutsCopy;
        void (PluginUI::*command)() = nullptr;
    };
    const std::vector<ShortcutEntry>& Shortcuts() const { return shortcuts_; }
    // Whether the window takes a drop of this data: local files of types
    // that open, one of them, or several for the frame-pack effect (its
    // photographs).
    bool CanAcceptDrop(const QMimeData* data) const;
    // Files dropped on the window: the current effect's items (the frame
    // packs' photographs, placed in the single view) or, for the others, the
    // first one as the picture to open.
    void OpenDroppedFiles(const QStringList& paths);
    void RetranslateShortcutTips();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    // A click on the image view without a tool toggles Before/After.
    bool ViewClickSwitchesBeforeAfter(QEvent* e);
    // A double click on the image view or the navigator without a picture
    // opens one as the Open button does (the effect may take it).
    bool ViewDoubleClickOpensPicture(QEvent* e);
    // Hides or shows the panel below the image view (the frame strip).
    void ShowViewBottomPanel(bool shown);
    // Icon and pop-up sizes of the thumbnail combos for the interface scale.
    void LayoutThumbCombos();
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    // The local paths of the dropped data, in order, handed to
    // OpenDroppedFiles once the drop event has been delivered.
    void DropFiles(const QMimeData* data);

private slots:
    void pollProgress();

private:
    template <class T = QWidget>
    T* W(const char* name) const;
    void CreateEffectsAndLoadSettings();
    void SaveEffectSettingsAndDestroy();
    void BindEffectPages();
    // Connects the effect pages' widgets to filterFldUpdated() (PluginUIWiring.cpp).
    void WireParameterWidgets();
    // The top panel's buttons take the application actions as their default
    // actions, whose triggered() reaches the window's slots (connect), or
    // take the buttons' current look again after a retranslation.
    void BindTopPanelActions(bool connect = true);
    // The top panel buttons' tool tips and hints by their kind of command.
    void SetTopButtonTexts();
    void FillCategoriesCombo();
    void FitCategoriesCombo();
    void FitPageCaptions();
    void FillToolsCombo();
    int CategoryCurrentType(int category);
    bool SetCurrentEffect(int type);
    bool CurrentEffectIs(FilterType type) const;
    bool CurrentPageAutorun() const;
    QWidget* CurrentPage() const;
    // Says in the hint boxes where the last print job went, or that it failed.
    void ShowPrintOutcome(bool done);
    // Moves boxDefaults into the layout of the page tab index shows (the
    // effect's page for tab 0, the signature's otherwise).
    void PlaceDefaultsBox(int index);
    // After an effect change: the effect's tab, with the box on its page.
    void ShowEffectTabWithDefaults();
    void ShowResult();
    void ShowPyramid(Zorpa::DataStorage::DataPyramid* pyramid, bool fit);
    void ShowMask(bool on);
    void FillPresetCombo(const QString& mode);
    void SetPresetRowFlags();
    QStringList LikedPresetNames() const;
    void UpdateFavoriteButton();
    void ReadPresetState(int& edited, int& row, QString& name);
    void WritePresetState();
    void LeavePresetState();
    void savePresets(const QString& mode);
    void SetPresetButtons(int row);
    void ApplyPresetText(const QString& text, bool resetFirst);
    // Takes a preset's "signOpt" entry out of the lists into the signature
    // (switched off when the preset has none).
    void ApplyPresetSignature(QStringList& names, QVariantList& values);
    void SetupNews();
    void SyncPageQuietly();
    void UpdateTitle();
    void EnableImageActions();
    void SetToolMode(int id, bool checked);
    void SetupFramePacks();
    void SavePackState();
    // The top panel, the navigator box and the effects' texture previews as
    // the settings left them, and back into the settings at close.
    void RestorePanelState();
    void SavePanelState();
    void RestoreTexturePreview(const QString& defaultEntry, const QString& stored, Zorpa::GUI::TexturePrew* preview,
                               int type);
    void SetLikeIcon(bool liked);
    void StartPackListCheck();
    // A frame already chosen in the frame-pack effect takes the resolution of
    // the picture it now frames (the application only: the engine holds no
    // frame-pack effect).
    void FramePackFollowsImage();
    // Offers files to open to the current effect (the framing effect takes
    // them as photographs); false when it leaves them to the window. A file
    // the effect cannot open is named as the window names one.
    bool OfferToEffect(const QStringList& paths);
    // Shows (entering) or hides the favourites tab and the top pack button.
    void HolesEffectSwitched(bool entering);
    // The frame-pack texts and the pack list's order after a language change.
    void RetranslatePacks();
    // The framing effect's title parts: "<pack> - <frame>" and ", <n> dpi".
    void FramingTitleParts(QString& name, QString& dpi) const;
    // The batch of the framing effect: its current frame and placements, no
    // preset; the effect's two hooks empty its queue before and after.
    QString FramingBatchText() const;
    bool RunFramingBatch(const QString& source, const QString& target, const QString& nameTemplate, int saveMode,
                         int rawSaveMode, bool recursive, QString* error);
    void ShowFramingBatch();
    void SetupExtraControls();
    void RandomizeStripes(int mode);
    // Applies the Preferences' theme, scale, lock and hints after OK.
    void ApplyOptionChanges(bool lockBefore, const QString& hintsBefore, const QString& styleBefore,
                            const QVariant& scaleBefore);
    // Pen controls, context panel, eyedropper and keyboard (PluginUIViewTools.cpp).
    void SetUpPenControls();
    void SavePenControls();
    void SetMaskOpacity(double opacity);
    std::vector<Zorpa::GPU::FastViewport*> MaskViewports() const;
    QWidget* BuildContextPanel();
    void SetUpColorButtons();
    void SetUpSeedButton();
    void RegisterShortcuts();
    void InstallShortcuts();
    void StoreCropRect();
    void SetUpRunProgress();
    void RetranslateRunProgress();
    void TextureFallbackShown(Zorpa::GUI::TexturePrew* preview);
    void ConnectTextureControls();
    // The set of the frame slots: the sender's, else the current effect's.
    int FrameSetOfSender() const;
    // The current effect, its second pass with the parameters it derives
    // from the batch's own, and the window's data, into a batch.
    void HandEffectToBatch(Zorpa::VelmoriaBatchThread& thread);
    void TexturePreviewChanged(int set, int type);

    // The unsaved-result question (through the message layer when an
    // answerer is installed).
    static int AskQuit(QWidget* parent, const QString& name);
    // Loads the host's picture (plug-in mode); throws "getFromHost" on failure.
    void LoadFromHost();
    void closeEventInPluginMode(QCloseEvent* e);
    // Apply's and Cancel's tips and the Cancel button and its Escape key
    // (plug-in mode; again after a language change).
    void SetUpHostButtons();
    // Image parameters of a host's preset get their pictures again from their
    // addresses (frames, textures); false keeps the old value.
    bool ReloadHostImage(QVariant& value);

    EditorHost* host_ = nullptr;
    int16_t* hostResult_ = nullptr;
    QRect hostArea_;
    bool leavingWithoutApplying_ = false;
    std::unique_ptr<Ui::PluginUIClass> ui;
    DataUtils dataUtils;
    std::unique_ptr<MaskModel> mask_;
    CalcThread* calcThread = nullptr;
    PresetStorage presetStorage;
    Zorpa::TVelmoriaActionSet* actionSet = nullptr;
    Zorpa::DataView::ImageWindow* mainView_ = nullptr;
    // Refits the view when the fitted picture or the view changes size.
    ViewFit* viewFit_ = nullptr;
    Zorpa::DataView::Navigator* navigator_ = nullptr;
    PluginUIView* viewModes_ = nullptr;
    std::unique_ptr<Zorpa::DataView::PenTool> penTool_;
    TextureControls* textures_ = nullptr;
    QWidget* progressStrip_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QAction* stopAction_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    bool maskShown_ = false;
    bool unsavedWork_ = false;
    // Set for the run a load posts, cleared when a run ends.
    bool runAfterLoad_ = false;
    // From a load until a result of another size than the photograph is on
    // show: that result is fitted whatever the effect.
    bool fitFirstResult_ = false;
    // The file opened last when its reader could read only part of it, and
    // whether what it lost lies after a whole picture (a later page, a
    // transparency mask).
    QString incompleteFile_;
    bool incompleteLaterParts_ = false;
    // Checks "Show Stroke" and shows the mask (after a dab, an undo or a redo).
    void ShowEditedMask();

    filterBase* currentEffect_ = nullptr;
    QString currentPageName_;
    int currentCategory_ = 0;
    int remembered_[2] = {0, 0};
    bool effectsCreated_ = false;

    bool updating = false;
    bool autorun = true;
    bool runInProgress_ = false;
    bool pendingRun_ = false;
    bool randomized_ = false;
    bool shownOnce_ = false;
    bool strokeChanged_ = false;
    int currentPresetIndex = 0;
    int sizeRedPen = 20;
    int sizeErasePen = 80;
    int activeTool_ = 0;
    QPointF strokeLast_;

    QStringList packPaths_;
    static int lastPackRow_;
    static bool packUpdateChecked_;
    PackListModel* packListModel_ = nullptr;
    PackSortFilterProxyModel* packFilter_ = nullptr;
    f26_LikedTab* likedTab_ = nullptr;
    FileUpdateCheck* packUpdateCheck_ = nullptr;
    Zorpa::PrintFilterCommon* printCore = nullptr;
    QWidget* printPanel = nullptr;
    Zorpa::DataView::AbstractTool* savedTool_ = nullptr;
    bool printMode_ = false;
    // The view's zoom and place and the parameter column's scroll position
    // when print mode began, given back when it ends: a fitted view is
    // fitted again (its size may have changed meanwhile), another zoom
    // returns with the image point that was in the middle of the view.
    struct ViewBeforePrint
    {
        bool fitted = true;
        double zoom = 0;
        double pivotX = 0, pivotY = 0;
        int scrollX = 0, scrollY = 0;
    } viewBeforePrint_;
    void restoreViewAfterPrint();
    // The signature drawn on the result on show (disabled when none is).
    SignParams shownSign_;
    Zorpa::GUI::PopupDialog* newsPopup_ = nullptr;
    Zorpa::GUI::Notifications* news_ = nullptr;
    Zorpa::GUI::NewsButton* newsButton_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    bool recentStale_ = true;
    int recentLimit_ = -1;
    int hintsMode_ = 0;
    QPointer<QWidget> contextPanel_;
    QList<QMetaObject::Connection> contextConnections_;
    int contextSavedSize_ = 0;
    int contextSavedOpacity_ = 0;
    QColor contextSavedColor_;
    bool contextHasOpacity_ = false;
    bool contextHasColor_ = false;
    QPointer<QAbstractButton> eyedropperButton_;
    std::unique_ptr<Zorpa::EyeDropTool> eyeDropTool_;
    std::vector<ShortcutEntry> shortcuts_;
    QRect cropRect_;
    std::unique_ptr<Zorpa::DataView::PreviewRectTool> previewRectTool_;
};

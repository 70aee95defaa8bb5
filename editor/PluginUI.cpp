/*
 * Runs the editor's main window, as a program or inside a host. A load fills
 * dataUtils.sourcePyramid, a run on calcThread yields resultPlane, and ShowResult brings it,
 * signed if asked, into resultPyramid, which the view and SaveResult use. A changed control
 * reaches filterFldUpdated, which hands it to the effect and calls RequestRun; that posts
 * runFilter, or cancels the current run and marks another as pending. The flags updating, autorun
 * and runInProgress_ keep these paths from setting each other off. Effect objects live in the
 * shared filter table from construction to the end of the destructor.
 */
#include "editor/PluginUI.h"
#include "editor/EditorSettings.h"
#include "editor/EditorLog.h"

#include "core/ActionSet.h"
#include "core/JobsPool.h"
#include "core/Locations.h"
#include "core/LogCategories.h"
#include "core/ProductInfo.h"
#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "core/ZorpaApplication.h"
#include "datastorage/PixelPlane.h"
#include "editor/EditorHost.h"
#include "editor/EditorMessages.h"
#include "editor/EditorStyleIcons.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "document/EvalProgressBar.h"
#include "dataview/Navigator.h"
#include "editor/PluginUIView.h"
#include "editor/ViewFit.h"
#include "editor/WindowPlacement.h"
#include "dataview/tools/EyeDropTool.h"
#include "dataview/tools/PenTool.h"
#include "dataview/tools/PreviewRectTool.h"
#include "editor/OptionsUI.h"
#include "editor/TextureControls.h"
#include "editor/form/PluginUIForm.h"
#include "editor/mask/MaskModel.h"
#include "editor/presets/PresetFile.h"
#include "editor/LayeredSave.h"
#include "editor/LoadFailure.h"
#include "editor/presets/PresetInfo.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/packs/PackSettings.h"
#include "effects/support/BatchRun.h"
#include "effects/support/CalcThread.h"
#include "effects/support/ParamsEqual.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/svg/SvgNotDrawn.h"
#include "gui/ColorDialog.h"
#include "gui/GuiSettings.h"
#include "gui/PanelWheelFilter.h"
#include "gui/QuitDialog.h"
#include "gui/ZorpaParam.h"
#include "core/KeyedValueList.h"
#include "print/PostSignUI.h"
#include "print/SignParams.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMimeData>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using Zorpa::GetLocalizedOrganizationName;
using Zorpa::GetLocalizedProductName;
using Zorpa::GetProductVersion;
using Zorpa::ZorpaApplication;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::Document::FileFormat::FileFormatManager;
using Zorpa::Document::FileFormat::FormatFailure;
using Zorpa::Document::FileFormat::FormatGroups;
using Zorpa::Editor::MessageKind;
using Zorpa::Editor::ShowMessage;

namespace {

// The position is the category number that a table row's group refers to, and number and name
// together form a settings key such as "0_Frames_currentFilter". Reordering or renaming the
// entries would orphan the stored choices.
const char* const kCategoryNames[2] = {"Frames", "Effects"};
// Item role of the preset combo's bit flags: 1 for rows up to and including the separator, 2 for
// text ending in an asterisk, 4 for the separator, 8 for a favourite. A favourite built-in preset
// thus carries 9.
const int kFlagsRole = Qt::UserRole + 3;

// A tools combo index that can name an effect: one per row of the table at
// most.
bool IsTableIndex(int index) { return index >= 0 && index < FilterDescriptorCount(); }

// Classic's object, which draws the second pass of the effects that ask for
// one.
filterBase* ClassicEffect()
{
    // Gives null if the table has no such row, and also before the effects are created or after
    // they are destroyed.
    const FilterDescriptor* d = FindFilterDescriptor(FilterType::Classic);
    return d ? d->effect : nullptr;
}

// A new manager is made for each load, save and drop test, so the last failure and the failure
// handler of one operation do not reach the next.
std::unique_ptr<FileFormatManager> MakeManager()
{
    auto m = std::make_unique<FileFormatManager>();
    // The window shows the manager's errors itself, through its message layer.
    m->SetQuiet(true);
    // The constructor has registered the default groups: the optional ones
    // complete the set (a group registered twice lists its types twice in
    // the file dialogs).
    m->RegisterFormats(Zorpa::Document::FileFormat::kOptionalFormatGroups);
    return m;
}

// Runs f with the window's flag set, restoring it afterwards.
template <class F>
void WithFlag(bool& flag, F f)
{
    // The previous value is put back rather than false, so a nested call does not clear the flag
    // under its outer caller.
    const bool old = flag;
    flag = true;
    f();
    flag = old;
}

} // namespace

QString TextureLibraryFile() { return DataUtils::FindTextureLibrary(); }

// Without the application object the settings go to a map in memory that lasts as long as the
// process. It is static because the returned group keeps a pointer to it.
Zorpa::SettingsGroupRW EditorSettingsRoot()
{
    if (auto* app = ZorpaApplication::instance())
        return app->SettingsGroup(QString());
    static Zorpa::SettingsMap store;
    return Zorpa::SettingsGroupRW(&store, QString());
}

template <class T>
T* PluginUI::W(const char* name) const
{
    // Searches the window's descendants by object name. The result is null when the name or the
    // type does not match, which is why callers test it before use.
    return findChild<T*>(QLatin1String(name));
}

QComboBox* PluginUI::PresetCombo() const { return W<QComboBox>("comboPresets"); }

QString PluginUI::ElideMiddle(const QString& text, int length)
{
    // Keeps both ends of a long text. With length 20, k is (20 - 3) / 2 = 8, so at most 8 + 3 + 8
    // = 19 characters remain. Lengths of 9 or less leave the text whole.
    if (length > 9 && length < text.size()) {
        const QString s = text.simplified();
        const int k = (length - 3) / 2;
        return s.left(k).trimmed() + QStringLiteral("...") + s.right(k).trimmed();
    }
    return text;
}

PluginUI::PluginUI(QWidget* parent) : PluginUI(parent, nullptr, nullptr) {}

// Builds the window in dependent steps: form and views, then the thread, then presets and effects,
// then the pages and combos that show them. host is null in the standalone program and decides
// which actions exist; result may be null as well.
PluginUI::PluginUI(QWidget* parent, EditorHost* host, int16_t* result)
    : QMainWindow(parent), host_(host), hostResult_(result), ui(new Ui::PluginUIClass),
      mask_(new MaskModel(dataUtils.maskPyramid))
{
    if (hostResult_)
        *hostResult_ = -128;
    actionSet = new Zorpa::TVelmoriaActionSet(this);
    ui->setupUi(this);
    // Every colour button and swatch of the window (and of the dialogs it
    // opens) edits its colour in the application's own colour dialog.
    Zorpa::GUI::UseColorDialog();
    // In the engine pictures come from the host only.
    setAcceptDrops(!host_);
    Zorpa::Editor::ApplyEditorStyleIcons(this);

    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    const QByteArray geometry = root.value(QStringLiteral("geometry")).toByteArray();
    // An empty record, or one that restoreGeometry rejects, leads to the placement used for a
    // first start.
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        Zorpa::Editor::PlaceFirstWindow(*this);
    autorun = EditorKeys::kAutorun.Read(root);
    sizeRedPen = EditorKeys::kPenSizeRed.Read(root);
    sizeErasePen = EditorKeys::kPenSizeErase.Read(root);

    // The image view shows the source or the result with the mask above it.
    mainView_ = W<Zorpa::DataView::ImageWindow>("mainView");
    navigator_ = W<Zorpa::DataView::Navigator>("mainNavigator");
    if (mainView_ && navigator_)
        mainView_->SetNavigator(navigator_);
    if (mainView_) {
        // A fitted picture stays fitted when it changes size (the frame
        // effects' results, the frames of a pack unless the Preferences say
        // otherwise) and when the window does.
        viewFit_ = new ViewFit(
            mainView_, [this] { zoomFitToView(); },
            [this] {
                // The first result of another size after a load is fitted
                // whatever the effect; later ones of the frame effect only
                // as the Preferences say.
                if (fitFirstResult_ && mainView_->GetImage() == &dataUtils.resultPyramid) {
                    // Spent by the first result shown after a load; LoadImageFile arms it again
                    // for the next picture.
                    fitFirstResult_ = false;
                    return true;
                }
                return !currentEffect_ || currentEffect_->Type() != FilterType::PackFrames ||
                       Zorpa::Packs::kFrameZoomFit.Read(Zorpa::GUI::GuiSettingsGroup(QString()));
            });
    }
    penTool_ = std::make_unique<Zorpa::DataView::PenTool>();
    penTool_->innerCircle = false;
    penTool_->UpdateDecoration();
    connect(penTool_.get(), &Zorpa::DataView::PenTool::key_pressed, this, &PluginUI::key_pressed);
    connect(penTool_.get(), &Zorpa::DataView::PenTool::mouse_moved, this, &PluginUI::mouse_moved);
    connect(mask_.get(), &MaskModel::UndoRedoChanged, this, &PluginUI::checkUndoRedo, Qt::DirectConnection);
    connect(mask_.get(), &MaskModel::MaskChanged, this, [this] {
        if (mainView_)
            mainView_->Refresh();
    });
    // The setting is a percentage and the viewport takes a fraction: 50 becomes 0.5.
    const double penOpacity = EditorKeys::kPenOpacity.Read(root) / 100.0;
    if (mainView_ && mainView_->GetPrimaryViewport())
        mainView_->GetPrimaryViewport()->ConnectSource(&dataUtils.maskPyramid, Zorpa::DPoint(), 2, float(penOpacity));

    // Top panel and tools.
    auto bind = [this](const char* name, auto slot) {
        // A button that the form does not have is passed over, so the bindings below need no
        // checks of their own.
        if (auto* b = W<QAbstractButton>(name))
            connect(b, &QAbstractButton::clicked, this, slot);
    };
    bind("btnUndo", &PluginUI::undo);
    bind("btnRedo", &PluginUI::redo);
    if (auto* b = W<QAbstractButton>("btnShowStroke")) {
        b->setCheckable(true);
        b->setChecked(false);
        connect(b, &QAbstractButton::clicked, this, &PluginUI::setShowStroke);
    }
    for (const char* name : {"btnRedPen", "btnErasePen"})
        if (auto* b = W<QAbstractButton>(name)) {
            b->setCheckable(true);
            connect(b, &QAbstractButton::clicked, this, &PluginUI::toolBtnClick);
        }
    if (auto* b = W<QAbstractButton>("btnBefore")) {
        b->setCheckable(true);
        // Listens to clicked, which programmatic setChecked calls do not emit. setBefore can
        // therefore check both buttons itself without being called again.
        connect(b, &QAbstractButton::clicked, this, [this] { setBefore(true); });
    }
    if (auto* b = W<QAbstractButton>("btnAfter")) {
        b->setCheckable(true);
        connect(b, &QAbstractButton::clicked, this, [this] { setBefore(false); });
    }
    viewModes_ = new PluginUIView(this, mainView_, dataUtils, W<QAbstractButton>("btnBefore"),
                                  W<QAbstractButton>("btnAfter"), W("frameBeforeAfter"));
    connect(viewModes_, &PluginUIView::BeforeChosen, this, [this](bool before) { setBefore(before); });
    connect(actionSet->actionCancel(), &QAction::triggered, this, &PluginUI::exitCancel);
    actionSet->actionRun()->setCheckable(true);
    BindTopPanelActions();
    if (host_ && actionSet->actionApply()) {
        // Apply writes the result into the host's document; there is no
        // opening, saving, printing or batch.
        if (auto* ok = W<QToolButton>("btnOK"))
            Zorpa::BindActionToButton(actionSet->actionApply(), ok);
        connect(actionSet->actionApply(), &QAction::triggered, this, &PluginUI::saveChanges);
        for (const char* n : {"btnFileLoad", "btnFileSave", "btnPrint", "btnBatch"})
            if (QWidget* w = W(n))
                w->hide();
        actionSet->actionApply()->setEnabled(true);
        actionSet->actionRun()->setEnabled(true);
        addActions({actionSet->actionApply(), actionSet->actionRun()});
        actionSet->actionApply()->setShortcut(QKeySequence::Save);
    } else {
        if (auto* b = W("btnOK"))
            b->hide();
        actionSet->actionSave()->setEnabled(false);
        actionSet->actionRun()->setEnabled(false);
        if (actionSet->actionPrint())
            actionSet->actionPrint()->setEnabled(false);
        addActions({actionSet->actionOpen(), actionSet->actionSave(), actionSet->actionRun()});
        actionSet->actionOpen()->setShortcut(QKeySequence::Open);
        actionSet->actionSave()->setShortcut(QKeySequence::Save);
    }
    actionSet->actionRun()->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_R));
    if (auto* s = W<QStackedWidget>("stackedWidget"))
        s->setCurrentIndex(0);
    if (auto* g = W("gbPenSettings"))
        g->hide();

    // Calculation thread and progress.
    calcThread = new CalcThread(&dataUtils);
    // The error is raised by the calculation thread, while message boxes belong to the GUI thread:
    // the queued connection moves the call there, and errorMsg sends the user's answer back
    // through errorReply.
    connect(calcThread, &CalcThread::errorMsg, this, &PluginUI::errorMsg, Qt::QueuedConnection);
    SetUpRunProgress();
    progressTimer_ = new QTimer(this);
    // Twenty polls a second while a run is on; runFilter starts and stops the timer.
    progressTimer_->setInterval(50);
    connect(progressTimer_, &QTimer::timeout, this, &PluginUI::pollProgress);
    if (host_)
        LoadFromHost();

    // Texture library: the installed data folder, else beside the program
    // or in the build tree's program folder (tools and tests).
    if (!dataUtils.OpenTextureLibrary())
        ShowMessage(this, MessageKind::Critical, Zorpa::Editor::ProductCaption(),
                    QCoreApplication::translate("QApplication", "Error opening frame library"));

    // Presets, effects, pages.
    RegisterPresetModes(presetStorage);
    LoadUserPresets(presetStorage, root);
    // The effects must exist before the next steps: BindEffectPages passes over table rows without
    // an effect object, and FillToolsCombo does not list them.
    CreateEffectsAndLoadSettings();
    BindEffectPages();
    textures_ = new TextureControls(this, dataUtils.textureLibrary);
    connect(textures_, &TextureControls::FallbackShown, this, &PluginUI::TextureFallbackShown);
    ConnectTextureControls();
    if (!host_)
        SetupFramePacks();
    FillCategoriesCombo();
    FitPageCaptions();
    int type = EditorKeys::kCurrentEffect.Read(root);
    // The stored type may name an effect that the table lacks or that could not be created;
    // Classic takes its place.
    if (!FindFilterDescriptor(type) || !FindFilterDescriptor(type)->effect)
        type = TypeId(FilterType::Classic);
    currentCategory_ = FindFilterDescriptor(type)->group;
    remembered_[currentCategory_] = type;
    // Setting the index does not emit activated, so this selects the category without running the
    // switch. The effect itself becomes active in filterInit, after the window is first shown.
    if (auto* c = W<QComboBox>("comboCategories"))
        c->setCurrentIndex(currentCategory_);
    FillToolsCombo();
    if (auto* t = W<QComboBox>("comboTools")) {
        const int row = t->findData(type);
        t->setCurrentIndex(row < 0 ? 0 : row);
    }
    for (const char* n : {"btnUndo", "btnRedo", "btnShowStroke", "toolsPanel"})
        if (QWidget* w = W(n))
            w->setVisible(false);

    SetUpPenControls();
    SetUpColorButtons();
    SetUpSeedButton();
    RegisterShortcuts();
    InstallShortcuts();
    // Installed on the application, the filter sees events of other windows and widgets too; the
    // destructor has to take it off again.
    qApp->installEventFilter(this);
    // The wheel scrolls the parameter column and the print panel; a control
    // in them takes it only while it has the keyboard focus.
    Zorpa::GUI::PanelWheelFilter::Install();
    ApplyPreferences();
    // The stored signature, or the defaults with the panel's own text and
    // font family (the panel exists since the form was built).
    {
        Zorpa::KeyedValueList stored;
        if (root.contains(QStringLiteral("signOpt")))
            stored.StringListToText(root.value(QStringLiteral("signOpt")).toString());
        SignParamsFromList(stored, dataUtils.signParams);
    }
    SetupExtraControls();
    RestorePanelState();
    // The texts the window sets itself (the top buttons' tips, the
    // navigator box's title) in the language of the start.
    setLang(Zorpa::CurrentLanguageOrDefault());
    ApplyStyleColors();
    LayoutThumbCombos();
    UpdateTitle();
    if (host_) {
        ShowPyramid(&dataUtils.sourcePyramid, true);
        setBefore(true);
        EnableImageActions();
        SetUpHostButtons();
    }
}

// Takes the window apart in the reverse sense: first events and the thread are stopped, then the
// views let go of the pyramids, then the settings are written while the effects still exist.
PluginUI::~PluginUI()
{
    qApp->removeEventFilter(this);
    leaveEyedropperMode();
    DetachPrintPanel();
    // The thread works on dataUtils and on an effect object, both of which go away below.
    // Cancelling shortens the wait; waiting makes sure that it has ended.
    if (calcThread && calcThread->isRunning()) {
        calcThread->Progress().SetCanceled(true);
        calcThread->wait();
    }
    // The views hold the data holder's pyramids, which go before the views.
    if (mainView_) {
        mainView_->SetProgressWidget(nullptr, 1000);
        mainView_->SetTool(nullptr);
        mainView_->SetImage(nullptr, false);
        mainView_->SetSecondImage(nullptr);
        if (auto* vp = mainView_->GetPrimaryViewport())
            vp->DisconnectAll();
    }
    if (navigator_)
        navigator_->SetImage(nullptr);
    delete calcThread;
    calcThread = nullptr;
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    // Keys read at construction go back as they were, so a store always
    // holds them after the first run.
    SavePenControls();
    root.setValue(QStringLiteral("signOpt"), SignParamsToText(dataUtils.signParams));
    root.setValue(QStringLiteral("geometry"), saveGeometry());
    if (auto* t = W<QComboBox>("comboTools"))
        EditorKeys::kCurrentEffect.Write(root, t->currentData(Qt::UserRole).toInt());
    // Saves the preset state while the combo still shows this effect's rows, from which the
    // favourites and the edited name are read.
    if (currentEffect_ && presetStorage.contains(currentEffect_->displayName)) {
        presetStorage.presets(currentEffect_->displayName).likedNames = LikedPresetNames();
        savePresets(currentEffect_->displayName);
        WritePresetState();
    }
    if (!host_)
        SavePackState();
    SavePanelState();
    // Comes last because it deletes the effects and clears currentEffect_, which the preset steps
    // above still read.
    SaveEffectSettingsAndDestroy();
}

// ---------------------------------------------------------------- effects

void PluginUI::CreateEffectsAndLoadSettings()
{
    // The objects are stored in the shared table itself, so a lookup by type finds the effect from
    // here on.
    for (FilterDescriptor& row : FilterRows())
        row.effect = CreateNamedFilter(int(row.typeId));
    effectsCreated_ = true;
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    for (int i = 0; i < 2; ++i)
        remembered_[i] =
            root.value(QStringLiteral("%1_%2_currentFilter").arg(i).arg(kCategoryNames[i]), remembered_[i]).toInt();
    const QStringList groups = root.childGroups();
    for (const FilterDescriptor& row : FilterRows()) {
        filterBase* e = row.effect;
        // An effect without a settings group of its own keeps the values it was created with.
        if (!e || !groups.contains(FilterSettingsKey(e->typeId)))
            continue;
        QStringList names;
        QVariantList values;
        e->GetParams(names, values);
        if (names.isEmpty())
            continue;
        Zorpa::SettingsGroupRW g(root, FilterSettingsKey(e->typeId));
        for (int k = 0; k < names.size(); ++k) {
            const int type = values[k].userType();
            // Images are not restored here: the settings hold just their Url text, which is not a
            // picture that SetParams could take.
            if (type == QMetaType::UnknownType || type == QMetaType::QImage)
                continue;
            if (type == QMetaType::QPointF) {
                QPointF p(0, 0);
                if (g.contains(names[k])) {
                    const QVariant s = g.value(names[k]);
                    if (s.userType() == QMetaType::QPointF) {
                        p = s.toPointF();
                    } else if (s.userType() == QMetaType::QString) {
                        // Points are stored as text, "0.25;0.75" for x 0.25 and y 0.75. A missing
                        // key, or text without exactly two parts, gives 0;0 and not the effect's
                        // own default.
                        const QStringList parts = s.toString().split(QLatin1Char(';'));
                        if (parts.size() == 2)
                            p = QPointF(parts[0].toDouble(), parts[1].toDouble());
                    }
                }
                values[k] = p;
            } else if (type == QMetaType::QColor) {
                // A missing colour becomes black. A stored one comes back either as a colour or as
                // the text written at exit, such as "#ff204060".
                QColor c(0, 0, 0);
                if (g.contains(names[k])) {
                    const QVariant s = g.value(names[k]);
                    c = s.userType() == QMetaType::QColor ? s.value<QColor>() : QColor(s.toString());
                }
                values[k] = c;
            } else {
                // Settings may return a number or truth value as text, so it is converted to the
                // parameter's own type. If that fails, the effect's present value stays in the
                // list.
                QVariant v = g.value(names[k], values[k]);
                if (v.convert(type))
                    values[k] = v;
            }
        }
        e->SetParams(names, values);
    }
}

void PluginUI::SaveEffectSettingsAndDestroy()
{
    // Without this test a second call would write the choices again from a table that no longer
    // holds effects.
    if (!effectsCreated_)
        return;
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    for (int i = 0; i < 2; ++i)
        root.setValue(QStringLiteral("%1_%2_currentFilter").arg(i).arg(kCategoryNames[i]), remembered_[i]);
    for (FilterDescriptor& row : FilterRows()) {
        filterBase* e = row.effect;
        if (!e)
            continue;
        QStringList names;
        QVariantList values;
        e->GetParams(names, values);
        if (!names.isEmpty()) {
            Zorpa::SettingsGroupRW g(root, FilterSettingsKey(e->typeId));
            for (int k = 0; k < names.size(); ++k) {
                const QVariant& v = values[k];
                // Types that do not survive a settings file as they are become text: an image its
                // Url, a point "x;y", a colour "#AARRGGBB". The loader in
                // CreateEffectsAndLoadSettings parses the last two, so both sides must change
                // together.
                if (v.userType() == QMetaType::QImage)
                    g.setValue(names[k], v.value<QImage>().text(QStringLiteral("Url")));
                else if (v.userType() == QMetaType::QPointF)
                    g.setValue(names[k], QStringLiteral("%1;%2").arg(v.toPointF().x()).arg(v.toPointF().y()));
                else if (v.userType() == QMetaType::QColor)
                    g.setValue(names[k], v.value<QColor>().name(QColor::HexArgb));
                else
                    g.setValue(names[k], v);
            }
        }
        // The table outlives the window, so its pointer is cleared at once; lookups such as
        // ClassicEffect then report no effect instead of a deleted one.
        delete e;
        row.effect = nullptr;
    }
    currentEffect_ = nullptr;
    effectsCreated_ = false;
}

// Connects each effect with its page, found by name inside the stack. An effect without a page, or
// a page without an effect, is left unbound.
void PluginUI::BindEffectPages()
{
    auto* stack = W<QStackedWidget>("stackedWidget");
    for (const FilterDescriptor& row : FilterRows()) {
        filterBase* e = row.effect;
        QWidget* page = stack ? stack->findChild<QWidget*>(QLatin1String(row.pageName)) : nullptr;
        if (!e || !page)
            continue;
        e->InitUi(page);
        e->FindUi(page);
        // As used in this window, mode 1 carries the effect's values into the page and mode 2
        // carries the page's values into the effect.
        e->SyncUi(page, 1);
    }
    // Runs after the loop, when the bound pages already show the values of their effects.
    WireParameterWidgets();
}

void PluginUI::FillCategoriesCombo()
{
    auto* c = W<QComboBox>("comboCategories");
    if (!c)
        return;
    // Clearing and refilling would otherwise emit index changes for rows the user did not choose.
    QSignalBlocker b(c);
    c->clear();
    for (int i = 0; i < 2; ++i) {
        c->addItem(QCoreApplication::translate("Categories", kCategoryNames[i]), i);
        c->setItemData(i,
                       QCoreApplication::translate("Categories", (QByteArray("HINT ") + kCategoryNames[i]).constData()),
                       Qt::StatusTipRole);
    }
}

// The category list is exactly as wide as the current category's name needs
// in the current language (the form's width is the floor), so the effect
// list beside it keeps the rest of the row for the effect's name.
void PluginUI::FitCategoriesCombo()
{
    auto* c = W<QComboBox>("comboCategories");
    if (!c)
        return;
    // The form's minimum is kept in a property on the first call, because setFixedWidth below
    // overwrites minimumWidth. Reading it anew would make the widest name so far the floor, and
    // the combo could not shrink again.
    if (!c->property("formMinimumWidth").isValid())
        c->setProperty("formMinimumWidth", c->minimumWidth());
    const int row = c->findData(currentCategory_);
    const int text = row < 0 ? 0 : c->fontMetrics().horizontalAdvance(c->itemText(row));
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    // Measures the frame and arrow by asking the style for the edit field of a box 1000 wide. If
    // the field is 970 wide, 30 go to the decoration, and a name of 60 needs 60 + 30 + 1 = 91.
    opt.rect = QRect(0, 0, 1000, c->height());
    const int chrome =
        1000 - c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
    c->setFixedWidth(std::max(c->property("formMinimumWidth").toInt(), text + chrome + 1));
}

namespace {
// Width a value box needs to show its widest value whole: its frame and
// arrows as the style draws them, the text and the edit's own margins.
int ValueBoxWidth(const QSpinBox* box)
{
    // Same probing as for the category combo, here with a box 200 wide: an edit field of 170 and a
    // text of 25 give 30 + 25 + 8 = 63.
    QStyleOptionSpinBox opt;
    opt.initFrom(box);
    constexpr int probe = 200;
    opt.rect = QRect(0, 0, probe, std::max(box->height(), box->sizeHint().height()));
    opt.subControls = QStyle::SC_All;
    opt.buttonSymbols = box->buttonSymbols();
    opt.frame = box->hasFrame();
    const QRect edit = box->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, box);
    const QFontMetrics fm = box->fontMetrics();
    int text = 0;
    // Both ends of the range are measured, since the smaller number can be the wider text: "-100"
    // needs more room than "100".
    for (int v : {box->minimum(), box->maximum()})
        text = std::max(text, fm.horizontalAdvance(box->prefix() + QString::number(v) + box->suffix()));
    return probe - edit.width() + text + 8;
}
} // namespace

// Captions that the pages' rows leave too little room for at the panel's
// width: a label beside a value may take a second line (the parameter rows
// do so themselves), the frame count of the pattern gets the width its two
// digits need, and the texture's mosaic choices go under the texture picture
// instead of beside it.
void PluginUI::FitPageCaptions()
{
    // Each step here sets a fixed outcome or measures afresh, so the function can run again after
    // a style or font change, as event() makes it do.
    if (auto* l = W<QLabel>("objectColorFill_label"))
        l->setWordWrap(true);
    if (auto* count = W<QSpinBox>("objectRandomCount"))
        count->setFixedWidth(ValueBoxWidth(count));
    // The rows beside the light balls of the 3D frames: their values take
    // the width their widest value needs, the rest goes to the captions.
    for (const char* name : {"frame3DOption", "passe_frame3DOption"})
        if (auto* area = W<QWidget>(name))
            for (auto* row : area->findChildren<Zorpa::GUI::ZorpaParam*>())
                row->spinBox()->setFixedWidth(ValueBoxWidth(row->spinBox()));
    if (auto* area = W<QWidget>("faceTxrWidget"))
        if (auto* box = qobject_cast<QBoxLayout*>(area->layout())) {
            box->setDirection(QBoxLayout::TopToBottom);
            box->setSpacing(2);
            if (QWidget* picture = W<QWidget>("swFrame3"))
                box->setAlignment(picture, Qt::AlignLeft);
        }
}

void PluginUI::FillToolsCombo()
{
    auto* c = W<QComboBox>("comboTools");
    if (!c)
        return;
    QSignalBlocker b(c);
    // The effect list takes the room the category list leaves: its longest
    // name does not set a minimum that squeezes both.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(8);
    c->clear();
    for (const FilterDescriptor& row : FilterRows()) {
        // Since rows are left out, a combo index is not a table index. The type id in the item
        // data is what connects the two.
        if (!row.effect || row.group != currentCategory_)
            continue;
        c->addItem(QCoreApplication::translate("Modules", row.displayName), int(row.typeId));
        c->setItemData(c->count() - 1, QCoreApplication::translate("Modules", row.hintKey), Qt::StatusTipRole);
    }
    FitCategoriesCombo();
}

// Returns the effect to show for a category: the remembered one if it exists and belongs there,
// else the first available one, which is then remembered. A category without effects gives 0.
int PluginUI::CategoryCurrentType(int category)
{
    const int r = remembered_[category];
    const FilterDescriptor* d = FindFilterDescriptor(r);
    if (d && d->effect && d->group == category)
        return r;
    for (const FilterDescriptor& row : FilterRows())
        if (row.effect && row.group == category)
            return remembered_[category] = int(row.typeId);
    return remembered_[category] = 0;
}

// Moves the effect, its page name and its category together, and remembers the choice for that
// category. Type 0 means no effect and succeeds; an unknown type returns false and changes
// nothing.
bool PluginUI::SetCurrentEffect(int type)
{
    for (const FilterDescriptor& row : FilterRows()) {
        if (row.effect && row.typeId == type) {
            leaveEyedropperMode();
            currentEffect_ = row.effect;
            currentPageName_ = QString::fromLatin1(row.pageName);
            currentCategory_ = row.group;
            remembered_[row.group] = type;
            return true;
        }
    }
    if (type == 0) {
        currentEffect_ = nullptr;
        currentPageName_.clear();
        return true;
    }
    return false;
}

bool PluginUI::CurrentEffectIs(FilterType type) const { return currentEffect_ && currentEffect_->Type() == type; }

bool PluginUI::CurrentPageAutorun() const
{
    // Bit 0 of runsOnChange decides: a value of 3 runs on changes, a value of 2 does not. Without
    // a current page the answer is false.
    for (const FilterDescriptor& row : FilterRows())
        if (currentPageName_ == QLatin1String(row.pageName))
            return row.runsOnChange & 1;
    return false;
}

QWidget* PluginUI::CurrentPage() const
{
    auto* stack = W<QStackedWidget>("stackedWidget");
    if (!stack || currentPageName_.isEmpty())
        return nullptr;
    return stack->findChild<QWidget*>(currentPageName_);
}

void PluginUI::SyncPageQuietly()
{
    if (!currentEffect_ || !CurrentPage())
        return;
    // While updating is set, filterFldUpdated returns at once, so filling the controls does not
    // count as an edit. Pending events are delivered inside the flag for the same reason, with
    // user input held back so that a real edit is not lost.
    WithFlag(updating, [&] {
        currentEffect_->SyncUi(CurrentPage(), 1);
        if (textures_)
            textures_->RefreshPreviews();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void PluginUI::on_comboCategories_activated(int index)
{
    auto* c = W<QComboBox>("comboCategories");
    // Choosing the category that is already current does nothing, so the effect is not deactivated
    // and started again.
    if (index < 0 || index > 1 || !c || c->itemData(index).toInt() == currentCategory_)
        return;
    // Index -1 leaves the old effect first, while the preset combo still belongs to it and before
    // the effect list is refilled.
    on_comboTools_activated(-1);
    currentCategory_ = c->itemData(index).toInt();
    FillToolsCombo();
    const int type = CategoryCurrentType(currentCategory_);
    auto* t = W<QComboBox>("comboTools");
    int row = t->findData(type);
    if (row < 0)
        row = 0;
    {
        QSignalBlocker b(t);
        // Selected with signals blocked; the switch is then made by the explicit call below, once.
        t->setCurrentIndex(row);
    }
    on_comboTools_activated(row);
}

// Must run before the preset combo is refilled for another effect: favourites and the edited name
// are taken from its present rows.
void PluginUI::LeavePresetState()
{
    if (!currentEffect_ || !presetStorage.contains(currentEffect_->displayName))
        return;
    presetStorage.presets(currentEffect_->displayName).likedNames = LikedPresetNames();
    savePresets(currentEffect_->displayName);
    WritePresetState();
}

// Switches effects in a fixed order: put the pen away, store and deactivate the old effect,
// activate the new one, show its page, then load its presets. An index outside the list, such as
// -1, stops after the first half and leaves no current effect.
void PluginUI::on_comboTools_activated(int index)
{
    auto* tools = W<QComboBox>("comboTools");
    const int type = tools && index >= 0 ? tools->itemData(index, Qt::UserRole).toInt() : 0;
    // Picking the current effect again must not deactivate it; its page is refreshed and a run
    // requested.
    if (currentEffect_ && IsTableIndex(index) && type == currentEffect_->typeId) {
        SyncPageQuietly();
        RequestRun(false);
        return;
    }
    const bool glitch = type == TypeId(FilterType::Glitch);
    for (const char* n : {"toolsPanel", "btnUndo", "btnRedo", "btnShowStroke"})
        if (QWidget* w = W(n))
            w->setVisible(glitch);
    // The pen goes first: an active pen keeps the stroke shown, and the
    // stroke of Glitch's mask must not stay over another effect's result.
    if (!glitch)
        SetToolMode(-1, false);
    auto* showStroke = W<QAbstractButton>("btnShowStroke");
    // The stroke stays visible just for Glitch, and there only if its button is checked.
    setShowStroke(glitch && showStroke && showStroke->isChecked());
    if (currentEffect_) {
        if (currentEffect_->Type() == FilterType::PackFrames)
            HolesEffectSwitched(false);
        LeavePresetState();
        currentEffect_->Deactivate();
    }
    if (!IsTableIndex(index)) {
        SetCurrentEffect(0);
        return;
    }
    // Held until the new page is filled, so the values written into its controls do not come back
    // as user edits.
    updating = true;
    SetCurrentEffect(type);
    if (CurrentEffectIs(FilterType::PackFrames))
        HolesEffectSwitched(true);
    if (currentEffect_)
        currentEffect_->Activate(this, &dataUtils, mainView_, nullptr);
    if (auto* stack = W<QStackedWidget>("stackedWidget"))
        if (QWidget* page = CurrentPage())
            stack->setCurrentWidget(page);
    if (currentEffect_ && CurrentPage())
        currentEffect_->SyncUi(CurrentPage(), 1);
    if (textures_)
        textures_->RefreshPreviews();
    const bool presets = currentEffect_ && presetStorage.contains(currentEffect_->displayName);
    for (const char* n : {"btnLoadPresets", "btnSavePresets", "presetBlock"})
        if (QWidget* w = W(n))
            w->setVisible(presets);
    EnableImageActions();
    updating = false;
    ShowEffectTabWithDefaults();
    UpdateTitle();
    // FillPresetCombo ends with its own RequestRun, with the stored preset or edited values
    // applied. An effect without presets has to ask for the run here.
    if (presets) {
        FillPresetCombo(currentEffect_->displayName);
    } else {
        RequestRun(false);
    }
}

void PluginUI::filterInit()
{
    // Activating the effect would post a run through RequestRun. autorun is off meanwhile, so the
    // run posted below, marked as belonging to the load, is the one that happens.
    const bool old = autorun;
    autorun = false;
    if (auto* t = W<QComboBox>("comboTools"))
        on_comboTools_activated(t->currentIndex());
    autorun = old;
    if (dataUtils.sourcePyramid.NumLevels() > 0) {
        QTimer::singleShot(0, this, &PluginUI::zoomFitToView);
        // The run of a picture opened before the window was shown is the
        // load's run: its result is nothing the user has to save.
        if (autorun && CurrentPageAutorun())
            QTimer::singleShot(0, this, [this] {
                // runFilter returns after its run has ended, so the flag covers the whole run
                // although it is reset on the next line.
                runAfterLoad_ = true;
                runFilter();
                runAfterLoad_ = false;
            });
    }
}

void PluginUI::filterFldUpdated() { filterFldUpdated(true, false); }

void PluginUI::filterFldUpdated(bool isSignal) { filterFldUpdated(isSignal, false); }

// Takes in a changed control: the effect receives the value, the preset combo changes to an edited
// state and a run is requested. force lets the run start on pages that do not run on change;
// isSignal false means that the effect already has the values.
void PluginUI::filterFldUpdated(bool isSignal, bool force)
{
    if (updating)
        return;
    // sender() names the control that changed, so the effect can tell which one to read; it is
    // null if no signal led here.
    if (isSignal && currentEffect_ && CurrentPage())
        currentEffect_->SyncUi(CurrentPage(), 2, qobject_cast<QWidget*>(sender()));
    auto* combo = PresetCombo();
    // An editable combo already marks an edited preset, so this block acts on the first change and
    // later ones keep the name the user may be typing.
    if (currentEffect_ && combo && presetStorage.contains(currentEffect_->displayName) && !combo->isEditable()) {
        const PresetList& list = presetStorage.presets(currentEffect_->displayName);
        QString name;
        bool builtin = false;
        if (currentPresetIndex >= 0 && currentPresetIndex < list.count()) {
            // An own preset keeps its name, which lets Save offer to overwrite it. A built-in one
            // gets a name of its own, since it cannot be overwritten.
            name = list.name(currentPresetIndex);
            builtin = currentPresetIndex < list.builtinCount();
            if (builtin)
                name = EditedBuiltinName(list, currentPresetIndex);
        }
        QSignalBlocker b(combo);
        combo->setCurrentIndex(-1);
        combo->setEditable(true);
        combo->setEditText(name);
        // A language switch renames it while the user has not (see RetranslatePresetCombo).
        combo->setProperty(kEditedBuiltinName, builtin ? QVariant(name) : QVariant());
        // A negative row stands for edited values: saving and resetting become possible, favourite
        // and delete do not.
        SetPresetButtons(-1);
    }
    RequestRun(force);
}

// ---------------------------------------------------------------- runs

bool PluginUI::IsRunning() const { return calcThread && calcThread->isRunning(); }

// Marks the result as out of date and arranges a run. force overrides the page's setting but not
// autorun: with autorun off, even a forced request just leaves the result marked, and the user
// starts the run.
void PluginUI::RequestRun(bool force)
{
    // Cleared before the tests below, so that SaveResult and the switch to After know that a new
    // run is due even when none is posted here.
    dataUtils.resultReady_ = 0;
    if (!autorun)
        return;
    if (!CurrentPageAutorun() && !force)
        return;
    if (!runInProgress_) {
        // Posted rather than called, so the change that led here is finished first. Several
        // requests in a row post several calls, and the later ones end at the comparison with the
        // last run.
        QTimer::singleShot(0, this, &PluginUI::runFilter);
        return;
    }
    // The running calculation uses old values, so it is cancelled. runFilter sees pendingRun_ when
    // it finishes and posts the next run.
    pendingRun_ = true;
    if (calcThread->isRunning())
        calcThread->Progress().SetCanceled(true);
}

void PluginUI::ShowResult()
{
    // With the signature on, the view shows a signed copy (sharing the
    // result's tiles but those the sign covers); resultPlane stays unsigned.
    const Zorpa::DataStorage::PixelPlane* shown = &dataUtils.resultPlane;
    Zorpa::DataStorage::PixelPlane signedPlane;
    Zorpa::Detail::RectT<int> signedArea;
    // Remembered so that runFilter can redraw when the signature changed and the effect's
    // parameters did not.
    shownSign_ = dataUtils.signParams;
    if (dataUtils.signParams.enabled) {
        signedPlane = dataUtils.resultPlane;
        // If rendering the signature fails, shown still points to the unsigned result and the area
        // stays empty.
        if (dataUtils.postSign.Render(dataUtils.signParams, signedPlane.Bounds(), signedPlane, signedPlane, nullptr)) {
            shown = &signedPlane;
            signedArea = dataUtils.postSign.LastArea();
        }
    }
    bool swapped = false;
    // Levels of another size than resultPlane do not belong to this result; the pyramid is then
    // built from the plane below.
    if (dataUtils.resultLevelsNew && dataUtils.resultLevels.Size() == dataUtils.resultPlane.Size()) {
        // The calculation thread built the result's levels: the pyramids
        // change places, and the views, told that their source was
        // recreated, upload the level they show. The window paints that
        // frame now, before the panels of the run come back. A signature
        // goes into the levels first, so only its area is derived again.
        if (!signedArea.IsEmpty())
            dataUtils.resultLevels.CopyFromPlane(signedPlane, Zorpa::DataStorage::kAllChannelsMask, signedArea,
                                                 QPoint(signedArea.x1, signedArea.y1));
        dataUtils.resultPyramid.Swap(dataUtils.resultLevels);
        // After the swap resultLevels holds the previous picture. Clearing the flag keeps a second
        // call from swapping it back into view.
        dataUtils.resultLevelsNew = false;
        swapped = true;
    } else {
        // The slower way: the levels are derived here, on the GUI thread, from the signed or
        // unsigned plane.
        dataUtils.resultPyramid.Assign(*shown);
        if (mainView_)
            mainView_->Refresh();
    }
    if (navigator_)
        navigator_->UpdateFrame();
    if (swapped)
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

void PluginUI::ShowPyramid(Zorpa::DataStorage::DataPyramid* pyramid, bool fit)
{
    // The view modes are asked first; if they take care of the pyramid themselves, the single view
    // is left alone.
    if (!mainView_ || (viewModes_ && viewModes_->Show(pyramid, fit)))
        return;
    // The same pyramid with new contents needs a repaint only, which leaves the zoom and the
    // position as they are.
    if (mainView_->GetImage() == pyramid) {
        mainView_->Refresh();
        return;
    }
    mainView_->SetImage(pyramid, false);
    if (fit)
        zoomFitToView();
}

void PluginUI::ShowMask(bool on)
{
    maskShown_ = on;
    for (auto* vp : MaskViewports())
        vp->SetItemVisible(&dataUtils.maskPyramid, on);
}

// Calculates the current effect and returns when the run is over, while a nested event loop keeps
// the window alive. It does nothing without a source picture or during another run, and reuses the
// kept result if no input has changed.
void PluginUI::runFilter()
{
    if (dataUtils.sourcePyramid.NumLevels() == 0 || dataUtils.sourcePyramid.Size().isEmpty())
        return;
    // The nested loop below can deliver a second call while the first is still on the stack;
    // runInProgress_ also covers the stretches before and after the thread's work.
    if (calcThread->isRunning() || runInProgress_)
        return;
    runInProgress_ = true;
    // Its destructor resets the Run button and the flag on each way out, the early returns
    // included.
    struct Uncheck
    {
        PluginUI* w;
        ~Uncheck()
        {
            w->actionSet->actionRun()->setChecked(false);
            w->runInProgress_ = false;
        }
    } uncheck{this};

    if (!currentEffect_)
        return;
    // The page is read once more as a whole, so the effect has the values on show even if a change
    // was not signalled.
    if (CurrentPage())
        currentEffect_->SyncUi(CurrentPage(), 2, nullptr);
    if (auto* panel = findChild<PostSignUI*>(QStringLiteral("postSign")))
        panel->GetParams(dataUtils.signParams);
    QStringList names;
    QVariantList values;
    currentEffect_->GetParams(names, values);
    const FilterType type = currentEffect_->Type();
    // Glitch also depends on its mask, so equal parameters are not enough there: once the mask has
    // been touched, its state id must equal the one kept from the last successful run.
    const bool maskTouched = mask_->CanUndo() || mask_->CanRedo();
    const bool unchanged = ParamsEqual(names, values, dataUtils.lastRunNames, dataUtils.lastRunValues);
    auto* after = W<QAbstractButton>("btnAfter");
    if (unchanged &&
        (type != FilterType::Glitch || !maskTouched || mask_->MaskStateId() == dataUtils.lastRunMaskState)) {
        // The kept result is shown again when the view has none yet or the
        // signature changed since it was drawn; otherwise it is on show.
        if (dataUtils.resultPyramid.NumLevels() == 0 || dataUtils.signParams != shownSign_)
            ShowResult();
        // The kept result is valid again after a change that was taken back, although RequestRun
        // had marked it as out of date.
        dataUtils.resultReady_ = 1;
        dataUtils.resultSaved_ = 0;
        if (after && !after->isChecked())
            QTimer::singleShot(0, this, [this] { setAfter(true); });
        pendingRun_ = false;
        return;
    }
    // Checked only for a run that computes: a skipped one leaves the Run
    // button (and the window it would repaint) untouched.
    actionSet->actionRun()->setChecked(true);
    // Glitch reads the mask during its run: the pen is taken away for the
    // run and given back afterwards, so the next drag paints again.
    const int penDuringRun = type == FilterType::Glitch ? activeTool_ : 0;
    if (type == FilterType::Glitch) {
        SetToolMode(-1, false);
        if (QWidget* w = W("toolsPanel"))
            w->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabling the panels takes the keyboard focus from the control being
    // tuned in them; it gets it back with them, so that the next key tunes
    // it again.
    QPointer<QWidget> focused = QApplication::focusWidget();
    bool focusInPanels = false;
    for (const char* n : {"serviceTopPanel", "frameRight"})
        if (QWidget* w = W(n)) {
            // One panel containing the focus is enough; the result of the first panel is kept when
            // the second is checked.
            focusInPanels = focusInPanels || (focused && w->isAncestorOf(focused));
            w->setEnabled(false);
        }
    // The thread works with the effect object itself, so the panels stay disabled until it has
    // ended and the values cannot change under it.
    calcThread->SetFilter(currentEffect_);
    calcThread->SetSecondPassFilter(ClassicEffect());
    calcThread->Progress().Reset();
    progressBar_->setValue(0);
    if (mainView_)
        mainView_->SetProgressWidget(progressStrip_, 1000);
    progressTimer_->start();
    pendingRun_ = false;
    {
        QEventLoop loop;
        // Connected before the start, so the end of a short run is not missed. The test after
        // start skips the loop when the thread is already done, since a loop that nobody quits
        // would not return.
        connect(calcThread, &QThread::finished, &loop, &QEventLoop::quit);
        calcThread->start(QThread::InheritPriority);
        if (calcThread->isRunning())
            loop.exec();
        // finished is emitted shortly before the thread really ends, so the wait closes that gap
        // before the result is read.
        calcThread->wait();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    progressTimer_->stop();
    if (mainView_)
        mainView_->SetProgressWidget(nullptr, 1000);
    const bool ok = calcThread->RunOk();
    // A cancelled or failed run leaves the previous picture in the view, and resultReady_ is not
    // raised.
    if (ok) {
        ShowResult();
        dataUtils.resultReady_ = 1;
        dataUtils.resultSaved_ = 0;
        // The run that follows a load gives the user nothing to lose, so it does not lead to a
        // question about saving.
        if (!runAfterLoad_)
            unsavedWork_ = true;
        // Together with the parameters of the last run this lets the next call recognise unchanged
        // input.
        dataUtils.lastRunMaskState = mask_->MaskStateId();
        if (after && !after->isChecked())
            QTimer::singleShot(0, this, [this] { setAfter(true); });
        // "Show Stroke" is the user's switch: a run leaves it as it is
        // (a stroke or an undo checks it, so the mask stays in view after
        // the run they started). The stroke belongs to Glitch: over another
        // effect's result it stays hidden.
        if (auto* s = W<QAbstractButton>("btnShowStroke"))
            setShowStroke(CurrentEffectIs(FilterType::Glitch) && s->isChecked());
        if (type == FilterType::ArtisticCrop)
            StoreCropRect();
    }
    // A change that came during the run asks for a new one, also after a
    // success: the finished run used the old values. The comparison with the
    // last run skips it when nothing changed.
    if (pendingRun_)
        QTimer::singleShot(0, this, &PluginUI::runFilter);
    // The posted call starts after this function has returned and Uncheck has cleared
    // runInProgress_. A direct call would be turned away by the test at the top.
    pendingRun_ = false;
    for (const char* n : {"serviceTopPanel", "frameRight"})
        if (QWidget* w = W(n))
            w->setEnabled(true);
    // The focus goes back only to a control that still exists, is visible and enabled; the
    // QPointer turns null if it was deleted during the run.
    if (focusInPanels && focused && focused->isVisible() && focused->isEnabled() && !focused->hasFocus())
        focused->setFocus(Qt::OtherFocusReason);
    QApplication::restoreOverrideCursor();
    if (type == FilterType::Glitch) {
        if (QWidget* w = W("toolsPanel"))
            w->setEnabled(true);
        if (penDuringRun != 0 && dataUtils.sourcePyramid.NumLevels() > 0) {
            // The pen comes back as it was, with the stroke shown or hidden
            // as "Show Stroke" says.
            auto* s = W<QAbstractButton>("btnShowStroke");
            const bool shown = s && s->isChecked();
            SetToolMode(penDuringRun, true);
            // SetToolMode checks the button through ShowEditedMask, so the state saved before it
            // has to be restored.
            if (s)
                s->setChecked(shown);
            setShowStroke(shown);
        }
    }
}

void PluginUI::pollProgress()
{
    if (auto* bar = qobject_cast<Zorpa::Document::EvalProgressBar*>(progressStrip_))
        bar->Poll();
}

void PluginUI::errorMsg(CalcThread* pThread, QString errorStr, QString title, bool, bool)
{
    ShowMessage(this, MessageKind::Critical, title.isEmpty() ? Zorpa::Editor::ProductCaption() : title, errorStr);
    // Answers after the message is closed; a call without a thread just shows the text.
    if (pThread)
        pThread->errorReply(QDialogButtonBox::Ok);
}

void PluginUI::exitCancel()
{
    if (calcThread->isRunning())
        AskInterrupt();
}

bool PluginUI::AskInterrupt()
{
    auto& progress = calcThread->Progress();
    if (progress.IsCanceled())
        return true;
    const int answer = ShowMessage(this, MessageKind::Question, QCoreApplication::translate("Velmoria", "Warning"),
                                   QCoreApplication::translate("Velmoria", "Interrupt image processing?"),
                                   QDialogButtonBox::Yes | QDialogButtonBox::No);
    if (answer == QDialogButtonBox::Yes) {
        const bool old = progress.IsCanceled();
        progress.SetCanceled(true);
        return old;
    }
    return false;
}

// Switches between source and result, keeping the two buttons, the data mode and the view in step.
// Going to After can also start a run.
void PluginUI::setBefore(bool before)
{
    auto* b = W<QAbstractButton>("btnBefore");
    auto* a = W<QAbstractButton>("btnAfter");
    if (b)
        b->setChecked(before);
    if (a)
        a->setChecked(!before);
    dataUtils.SetMode(before ? 1 : 2, false);
    ShowPyramid(before ? &dataUtils.sourcePyramid : &dataUtils.resultPyramid, false);
    for (QAbstractButton* btn : {b, a})
        if (btn) {
            QFont f = btn->font();
            f.setBold(btn->isChecked());
            btn->setFont(f);
        }
    if (currentEffect_) {
        currentEffect_->ViewChanged();
        // Starts the missing calculation on pages that do not run on change, and for Glitch. Other
        // pages asked for their run when the value changed. With autorun off the switch starts
        // nothing.
        if (!before && !dataUtils.resultReady_ && autorun &&
            (!CurrentPageAutorun() || currentEffect_->Type() == FilterType::Glitch))
            QTimer::singleShot(0, this, &PluginUI::runFilter);
    }
}

void PluginUI::setAfter(bool after) { setBefore(!after); }

void PluginUI::changeBeforeAfter()
{
    auto* b = W<QAbstractButton>("btnBefore");
    setBefore(!(b && b->isChecked()));
}

void PluginUI::zoomFitToView()
{
    // A picture larger than the view is shown whole; a smaller one at 100 %,
    // not enlarged. The fit's zoom is cut, not rounded to the zoom steps'
    // thousandths, which could make the picture a few pixels too large.
    if (!mainView_ || !mainView_->GetMultiViewport())
        return;
    if (mainView_->IsImageLargerThanView())
        mainView_->Fit2Viewport(false);
    else
        mainView_->Reset();
    // Tells the fit keeper that the picture is fitted, which is the state it preserves when sizes
    // change.
    if (viewFit_)
        viewFit_->Fitted();
}

// ---------------------------------------------------------------- presets

void PluginUI::savePresets(const QString& mode) { SaveUserPresets(presetStorage, EditorSettingsRoot(), mode); }

// Reads the state from the effect's settings group. Missing keys give row 0, unedited, so an
// effect used for the first time starts with its first preset. currentEffect_ must not be null.
void PluginUI::ReadPresetState(int& edited, int& row, QString& name)
{
    Zorpa::SettingsGroupRW g(EditorSettingsRoot(), FilterSettingsKey(currentEffect_->typeId));
    edited = g.value(QStringLiteral("presetEdit"), 0).toInt();
    row = g.value(QStringLiteral("presetIdx"), 0).toInt();
    name = g.value(QStringLiteral("presetName"), QString()).toString();
}

void PluginUI::WritePresetState()
{
    auto* combo = PresetCombo();
    if (!currentEffect_ || !combo || !presetStorage.contains(currentEffect_->displayName))
        return;
    const PresetList& list = presetStorage.presets(currentEffect_->displayName);
    Zorpa::SettingsGroupRW g(EditorSettingsRoot(), FilterSettingsKey(currentEffect_->typeId));
    g.setValue(QStringLiteral("presetEdit"), combo->isEditable() ? 1 : 0);
    // Stores the combo row, which counts the separator. With 5 built-in presets, index 4 is stored
    // as 4 and index 5 as 6. FillPresetCombo undoes the shift.
    g.setValue(QStringLiteral("presetIdx"), currentPresetIndex + (currentPresetIndex >= list.builtinCount() ? 1 : 0));
    g.setValue(QStringLiteral("presetName"), combo->isEditable() ? combo->currentText() : QString());
}

void PluginUI::SetPresetRowFlags()
{
    auto* combo = PresetCombo();
    if (!combo || !currentEffect_ || !presetStorage.contains(currentEffect_->displayName))
        return;
    const PresetList& list = presetStorage.presets(currentEffect_->displayName);
    // With 3 built-in presets, rows 0 to 2 get 1, the separator in row 3 gets 1 + 4 = 5, and an
    // own preset gets 0, or 8 as a favourite. Favourites are matched by the text on show.
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        int flags = i <= list.builtinCount() ? 1 : 0;
        if (text.endsWith(QLatin1Char('*')))
            flags += 2;
        if (text.isEmpty())
            flags = i <= list.builtinCount() ? flags + 4 : 0;
        else if (list.likedNames.contains(text))
            flags += 8;
        combo->setItemData(i, flags, kFlagsRole);
        combo->setItemIcon(i, (flags & 8) ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
    }
}

// The flags in the combo are the current record of favourites. PresetList::likedNames lags behind
// until a caller copies this list into it before saving.
QStringList PluginUI::LikedPresetNames() const
{
    QStringList out;
    if (auto* combo = PresetCombo())
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemData(i, kFlagsRole).toInt() & 8)
                out << combo->itemText(i);
    return out;
}

void PluginUI::UpdateFavoriteButton()
{
    auto* combo = PresetCombo();
    auto* b = W<QAbstractButton>("btnLikedStatus");
    if (!combo || !b)
        return;
    b->setCheckable(true);
    const int row = combo->currentIndex();
    // Without a selected row, as in the edited state, the button is unchecked and has no tool tip.
    const bool liked = row >= 0 && (combo->itemData(row, kFlagsRole).toInt() & 8);
    b->setChecked(liked);
    b->setToolTip(
        row < 0 ? QString()
                : QCoreApplication::translate("PresetsViewUI", liked ? "Remove from Favorites" : "Add to Favorites"));
}

// row is a combo row, not a preset index; a negative one means edited values. The delete button is
// enabled from the built-in count upwards, so built-in presets stay protected.
void PluginUI::SetPresetButtons(int row)
{
    const bool editing = row < 0;
    const PresetList* list = currentEffect_ && presetStorage.contains(currentEffect_->displayName)
                                 ? &presetStorage.presets(currentEffect_->displayName)
                                 : nullptr;
    auto set = [this](const char* n, bool on) {
        if (QWidget* w = W(n))
            w->setEnabled(on);
    };
    set("savePreset", editing);
    set("resetParam", editing);
    set("btnLikedStatus", !editing);
    set("deletePreset", !editing && list && row >= list->builtinCount());
    UpdateFavoriteButton();
}

// Lists the presets of an effect, built-in ones first, then a separator, then the user's own, and
// restores the state stored for the current effect: a preset is applied again, edited values keep
// their name.
void PluginUI::FillPresetCombo(const QString& mode)
{
    auto* combo = PresetCombo();
    if (!combo)
        return;
    {
        QSignalBlocker b(combo);
        combo->setEditable(false);
        combo->clear();
        if (!presetStorage.contains(mode)) {
            combo->setCurrentIndex(-1);
            return;
        }
        const PresetList& list = presetStorage.presets(mode);
        for (int i = 0; i < list.count(); ++i)
            combo->addItem(i < list.builtinCount()
                               ? QCoreApplication::translate("CTX:PresetsVelmoria", list.name(i).toUtf8().constData())
                               : list.name(i));
        // From here on, rows after the separator are one higher than their preset index; the other
        // preset methods convert between the two.
        combo->insertSeparator(list.builtinCount());
        SetPresetRowFlags();
        combo->setCurrentIndex(-1);
    }
    const PresetList& list = presetStorage.presets(mode);
    int edited = 0, row = 0;
    QString name;
    ReadPresetState(edited, row, name);
    if (row < 0)
        edited = 1;
    if (!edited) {
        // A stored row may no longer fit. With 3 built-in presets and none of the user's, the
        // combo has 4 rows: row 3 is the separator and moves to 4, which is past the end and
        // becomes 0.
        if (row == list.builtinCount())
            row = list.builtinCount() + 1;
        if (row >= combo->count())
            row = 0;
        on_comboPresets_activated(row);
        return;
    }
    {
        QSignalBlocker b(combo);
        combo->setCurrentIndex(-1);
        const int r = std::max(row, 0);
        // Converts row to index: with 3 built-in presets, row 5 is index 4. The effect keeps its
        // own values here; applying the preset would throw away the edits.
        currentPresetIndex = r > list.builtinCount() ? r - 1 : r;
        combo->setEditable(true);
        combo->setEditText(name);
    }
    SetPresetButtons(-1);
    SyncPageQuietly();
    RequestRun(false);
}

void PluginUI::ApplyPresetText(const QString& text, bool resetFirst)
{
    // An empty preset text stands for the defaults. It returns before the signature is touched.
    if (text.isEmpty()) {
        currentEffect_->ResetToDefaults();
        return;
    }
    int type = 0;
    QStringList names;
    QVariantList values;
    // Text that cannot be parsed leaves both the effect and the signature as they were.
    if (!PresetFromInfo(text, type, names, values))
        return;
    // A preset need not name each parameter; after a reset, those it leaves out have their
    // defaults and not the values of the preset before.
    if (resetFirst)
        currentEffect_->ResetToDefaults();
    ApplyPresetSignature(names, values);
    if (!names.isEmpty())
        currentEffect_->SetParams(names, values);
}

void PluginUI::ApplyPresetSignature(QStringList& names, QVariantList& values)
{
    // A preset switches the signature off unless it carries one, which then
    // replaces the whole record; the entry is not the effect's.
    auto* panel = findChild<PostSignUI*>(QStringLiteral("postSign"));
    // Starts from what the panel holds, so the user's text and font remain when a preset merely
    // switches the signature off.
    SignParams sign = dataUtils.signParams;
    if (panel)
        panel->GetParams(sign);
    sign.enabled = false;
    const int at = names.indexOf(QStringLiteral("signOpt"));
    if (at >= 0) {
        SignParamsFromText(values.value(at).toString(), sign);
        // names and values are parallel lists, so an entry has to leave both, or the values after
        // it would go to the wrong parameters.
        names.removeAt(at);
        values.removeAt(at);
    }
    dataUtils.signParams = sign;
    if (panel)
        panel->SetParams(sign);
}

void PluginUI::on_comboPresets_activated(int row)
{
    auto* combo = PresetCombo();
    if (row < 0 || !combo || !currentEffect_ || !presetStorage.contains(currentEffect_->displayName))
        return;
    const PresetList& list = presetStorage.presets(currentEffect_->displayName);
    if (row == list.builtinCount() && row < combo->count() && combo->itemText(row).isEmpty())
        return; // the separator
    {
        QSignalBlocker b(combo);
        combo->setEditable(false);
        combo->setCurrentIndex(row);
    }
    // Skips the separator when turning a row into an index: with 3 built-in presets, row 2 is
    // index 2 and row 4 is index 3.
    currentPresetIndex = row > list.builtinCount() ? row - 1 : row;
    SetPresetButtons(row);
    // Applied before the page is synced, since the page takes its values from the effect; the run
    // request then follows with both in agreement.
    if (currentPresetIndex < list.count())
        ApplyPresetText(list.value(currentPresetIndex), true);
    SyncPageQuietly();
    RequestRun(false);
}

void PluginUI::on_resetParam_clicked()
{
    auto* combo = PresetCombo();
    if (!combo || !currentEffect_ || !presetStorage.contains(currentEffect_->displayName))
        return;
    const PresetList& list = presetStorage.presets(currentEffect_->displayName);
    int index = currentPresetIndex;
    // An index that no longer points into the list falls back to the first preset.
    if (index < 0 || index >= list.count())
        index = 0;
    const int row = index >= list.builtinCount() ? index + 1 : index;
    on_comboPresets_activated(row);
}

// Saves the edited values under the name in the combo. An own preset of that name is overwritten
// after a question, a new name is appended, and a built-in name is changed to a unique one. It
// acts only while the combo is editable.
void PluginUI::on_savePreset_clicked()
{
    auto* combo = PresetCombo();
    if (!combo || !combo->isEditable() || !currentEffect_ || !presetStorage.contains(currentEffect_->displayName))
        return;
    QString n = combo->currentText();
    if (n.isEmpty())
        return;
    const QString mode = currentEffect_->displayName;
    PresetList& list = presetStorage.presets(mode);
    QStringList names;
    QVariantList values;
    currentEffect_->GetParams(names, values);
    // A preset saved with the signature on carries it.
    if (auto* panel = findChild<PostSignUI*>(QStringLiteral("postSign")))
        panel->GetParams(dataUtils.signParams);
    if (dataUtils.signParams.enabled) {
        names << QStringLiteral("signOpt");
        values << SignParamsToText(dataUtils.signParams);
    }
    const QString text = PresetToInfoText(currentEffect_->typeId, mode, names, values);
    int c = currentPresetIndex;
    const int b = list.builtinCount();
    bool ask = false;
    // The short way, overwriting the current preset, needs an own preset with an unchanged name.
    // In other cases the name decides: if it belongs to another own preset, that one is the
    // target.
    if (c < b || c >= list.count() || n != list.name(c)) {
        const int r = list.indexOf(n);
        if (r >= b) {
            c = r;
            ask = true;
        } else {
            if (r >= 0)
                n = list.uniqueName(n);
            list.set(n, text, true);
            {
                QSignalBlocker blk(combo);
                combo->addItem(n);
            }
            // The new preset was appended, so it has the last index; its combo row is added in the
            // same place to keep rows and indexes aligned.
            c = list.count() - 1;
        }
    } else {
        ask = true;
    }
    if (ask) {
        const int answer = ShowMessage(this, MessageKind::Question, QCoreApplication::translate("PluginUI", "Warning"),
                                       QCoreApplication::translate("PluginUI", "Overwrite this preset?"),
                                       QDialogButtonBox::Yes | QDialogButtonBox::No);
        if (answer != QDialogButtonBox::Yes) {
            // Nothing has been stored yet. The text is selected so that the user can type another
            // name.
            if (combo->lineEdit())
                combo->lineEdit()->selectAll();
            combo->setFocus();
            return;
        }
        list.values[c] = text;
    }
    // Taken from the combo before saving, as the stored list would otherwise miss recent
    // favourites.
    list.likedNames = LikedPresetNames();
    savePresets(mode);
    {
        QSignalBlocker blk(combo);
        combo->setEditable(false);
        combo->setCurrentIndex(c >= b ? c + 1 : c);
    }
    currentPresetIndex = c;
    SetPresetRowFlags();
    SetPresetButtons(combo->currentIndex());
}

void PluginUI::on_deletePreset_clicked()
{
    auto* combo = PresetCombo();
    if (!combo || !currentEffect_ || !presetStorage.contains(currentEffect_->displayName))
        return;
    const QString mode = currentEffect_->displayName;
    PresetList& list = presetStorage.presets(mode);
    const int c = currentPresetIndex;
    // Built-in presets cannot be deleted, even if the call does not come from the button.
    if (c < list.builtinCount() || c >= list.count())
        return;
    const int answer = ShowMessage(this, MessageKind::Question, QCoreApplication::translate("PluginUI", "Warning"),
                                   QCoreApplication::translate("PluginUI", "Delete this preset?"),
                                   QDialogButtonBox::Yes | QDialogButtonBox::No);
    if (answer != QDialogButtonBox::Yes)
        return;
    const bool oldAutorun = autorun;
    // Selecting the neighbouring preset would request a run; with autorun off during the change,
    // the single request at the end is the one that counts.
    autorun = false;
    // An own preset lies behind the separator, so its row is one above its index.
    int row = c + 1;
    {
        QSignalBlocker blk(combo);
        combo->setCurrentIndex(-1);
        combo->removeItem(row);
    }
    list.remove(c);
    list.likedNames = LikedPresetNames();
    savePresets(mode);
    // The row that moved up is selected, or the last one. With 3 built-in presets and one own,
    // removing row 4 gives min(4, 3) = 3, the separator, so row 2 is chosen.
    row = std::min(row, combo->count() - 1);
    if (row == list.builtinCount())
        row = list.builtinCount() - 1;
    on_comboPresets_activated(row);
    autorun = oldAutorun;
    RequestRun(false);
}

void PluginUI::on_btnLikedStatus_clicked(bool checked)
{
    auto* combo = PresetCombo();
    if (!combo)
        return;
    const int row = combo->currentIndex();
    if (row < 0 || row >= combo->count())
        return;
    int flags = combo->itemData(row, kFlagsRole).toInt();
    if (flags & 4)
        return;
    // Changes the flag and the icon only. The name reaches the settings when the effect is left,
    // when a preset is saved or deleted, or when the window goes.
    flags = checked ? (flags | 8) : (flags & ~8);
    combo->setItemData(row, flags, kFlagsRole);
    combo->setItemIcon(row, checked ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
    UpdateFavoriteButton();
}

// Selects an effect by name, as if the user had picked it. Returns false for an unknown or
// uncreated effect; true means that it is the current one afterwards.
bool PluginUI::SelectEffect(const QString& name)
{
    const int type = FilterTypeByAnyName(name);
    const FilterDescriptor* d = FindFilterDescriptor(type);
    if (!d || !d->effect)
        return false;
    auto* cats = W<QComboBox>("comboCategories");
    auto* tools = W<QComboBox>("comboTools");
    if (!cats || !tools)
        return false;
    if (d->group != currentCategory_) {
        // Remembered first, so the category switch goes straight to this effect instead of
        // activating the one used there last.
        remembered_[d->group] = type;
        cats->setCurrentIndex(d->group);
        on_comboCategories_activated(d->group);
    }
    const int row = tools->findData(type);
    if (row < 0)
        return false;
    {
        QSignalBlocker b(tools);
        tools->setCurrentIndex(row);
    }
    // After a category switch the effect is already current, and this call just refreshes its page
    // and requests a run.
    on_comboTools_activated(row);
    return currentEffect_ && currentEffect_->typeId == type;
}

// Accepts a preset name or "#" and a combo row. Rows count the separator: with 3 built-in presets,
// "#4" is the first own one and "#3" is refused. Built-in names are matched as stored, not as
// translated in the combo.
bool PluginUI::ApplyPreset(const QString& nameOrRow)
{
    auto* combo = PresetCombo();
    if (!combo || !currentEffect_ || !presetStorage.contains(currentEffect_->displayName))
        return false;
    int row = -1;
    if (nameOrRow.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        row = nameOrRow.mid(1).toInt(&ok);
        if (!ok)
            return false;
    } else {
        const PresetList& list = presetStorage.presets(currentEffect_->displayName);
        const int i = list.indexOf(nameOrRow);
        if (i < 0)
            return false;
        row = i >= list.builtinCount() ? i + 1 : i;
    }
    if (row < 0 || row >= combo->count() || combo->itemText(row).isEmpty())
        return false;
    on_comboPresets_activated(row);
    return true;
}

// ---------------------------------------------------------------- parameters by text

bool PluginUI::SetParameter(const QString& key, const QString& value, QString* error)
{
    if (!currentEffect_) {
        if (error)
            *error = QStringLiteral("no effect");
        return false;
    }
    // The byte array is held in a variable because Find receives a pointer into it.
    const QByteArray k = key.toUtf8();
    const FilterParam* rec = currentEffect_->Params().Find(k.constData());
    if (!rec) {
        if (error)
            *error = QStringLiteral("unknown parameter %1").arg(key);
        return false;
    }
    QVariant v;
    bool ok = true;
    switch (rec->kind) {
    case ParamKind::Integer:
    case ParamKind::Choice: v = value.toInt(&ok); break;
    case ParamKind::Real: v = value.toDouble(&ok); break;
    case ParamKind::Boolean:
        ok = value == QLatin1String("true") || value == QLatin1String("false") || value == QLatin1String("1") ||
             value == QLatin1String("0");
        v = value == QLatin1String("true") || value == QLatin1String("1");
        break;
    case ParamKind::Point: {
        // Expects two parts, as in "0.5;0.25"; another number of parts is refused.
        const QStringList parts = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        ok = parts.size() == 2;
        if (ok)
            v = QPointF(parts[0].toDouble(), parts[1].toDouble());
        break;
    }
    case ParamKind::Colour: {
        // A slash marks the colour notation of preset texts; other text is read as a Qt colour
        // name or "#" notation, and an invalid colour is refused below.
        QColor c = value.contains(QLatin1Char('/')) ? PresetColourFromText(value) : QColor(value);
        ok = c.isValid();
        v = c;
        break;
    }
    case ParamKind::Image:
        v = PresetPlaceholderImage(value.contains(QLatin1String("://")) ? value : QStringLiteral("osfile://") + value);
        break;
    case ParamKind::Text: v = value; break;
    default: ok = false; break;
    }
    if (!ok) {
        if (error)
            *error = QStringLiteral("bad value for %1: %2").arg(key, value);
        return false;
    }
    // Reached only with a converted value, so a refused text leaves the effect unchanged.
    currentEffect_->SetParams(QStringList{key}, QVariantList{v});
    SyncPageQuietly();
    // The page was just filled from the effect, so isSignal is false and it is not read back.
    filterFldUpdated(false, false);
    return true;
}

// ---------------------------------------------------------------- images

int PluginUI::AskQuit(QWidget* parent, const QString& name)
{
    // Through the message layer so that tools can answer; the widget
    // library's quit question otherwise.
    Zorpa::Editor::MessageAnswerer probe = Zorpa::Editor::SetMessageAnswerer(nullptr);
    // Setting an answerer returns the former one, which is the way to look at it; it is put back
    // before it can be needed.
    Zorpa::Editor::SetMessageAnswerer(probe);
    if (probe)
        return ShowMessage(parent, MessageKind::Question, Zorpa::Editor::ProductCaption(),
                           QCoreApplication::translate("QuitDialog", "Do you want to save the changes?") +
                               QStringLiteral(" (%1)").arg(name),
                           QDialogButtonBox::Save | QDialogButtonBox::Discard | QDialogButtonBox::Cancel);
    return Zorpa::GUI::QuitDialog::Ask(parent, name);
}

// Loads a picture and makes it the source, or returns false with the old picture in place. A path
// that is empty or does not exist leads to the open dialog, which starts at the last loaded path.
bool PluginUI::LoadImageFile(const QString& path)
{
    // The engine's picture is the host's.
    if (host_)
        return false;
    // Asked before anything is read, because a load replaces the result that has not been saved.
    if (unsavedWork_) {
        activateWindow();
        const int answer = AskQuit(this, dataUtils.shortName_);
        if (answer == QDialogButtonBox::Cancel)
            return false;
        // A save that fails or is cancelled stops the load: the unsaved
        // result is still the only copy.
        if (answer == QDialogButtonBox::Save && !SaveResult(true))
            return false;
    }
    Zorpa::Document::MetaData::ptr_t meta(new Zorpa::Document::MetaData());
    auto manager = MakeManager();
    PixelPlane plane;
    bool ok;
    QString loaded = path;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        ok = manager->LoadPlane(path, plane, meta, nullptr, nullptr);
    } else {
        const QString start = EditorSettingsRoot().value(QStringLiteral("currentLoadPath")).toString();
        // A chosen file that does not open is named before the dialog asks again.
        FileFormatManager& m = *manager;
        // Called while the dialog is still in use. The handler refers to the manager, which lives
        // until this function ends.
        manager->SetLoadFailureHandler([this, &m](const QString& failed, const FormatFailure& error) {
            ShowMessage(this, MessageKind::Critical, Zorpa::Editor::ProductCaption(),
                        Zorpa::Editor::LoadFailureText(failed, error, m));
        });
        ok = manager->OpenAndLoadPlane(this, start, plane, meta, nullptr, nullptr);
        loaded = manager->GetLastLoadedPath();
    }
    if (!ok || plane.Size().isEmpty()) {
        qCDebug(lcEditor, "load process failed.");
        const FormatFailure err = manager->GetLastFailure();
        // A cancelled dialog is not an error and stays silent. If no path is known, the reader's
        // own text is shown, since there is no file to describe.
        if (!err.isEmpty() && err.Kind() != Zorpa::Document::FileFormat::ErrorKind::Canceled)
            ShowMessage(this, MessageKind::Critical, Zorpa::Editor::ProductCaption(),
                        loaded.isEmpty() ? err.Text() : Zorpa::Editor::LoadFailureText(loaded, err, *manager));
        return false;
    }
    // Window state changes from here on, when the picture is complete in plane; the returns above
    // leave the previous one untouched.
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    AddRecentFile(loaded);
    root.setValue(QStringLiteral("currentLoadPath"), loaded);
    dataUtils.fileName_ = loaded;
    dataUtils.shortName_ = QFileInfo(loaded).fileName();
    dataUtils.metaData_ = meta;
    FramePackFollowsImage();
    dataUtils.sourcePyramid.Assign(plane);
    // Until the first run the result is a copy of the source, so After has a picture of the right
    // size to show.
    dataUtils.resultPyramid.Assign(plane);
    // With the kept parameters gone, an effect that has parameters does not mistake the old
    // picture's result for a current one.
    dataUtils.lastRunNames.clear();
    dataUtils.lastRunValues.clear();
    dataUtils.resultReady_ = 0;
    dataUtils.resultSaved_ = 0;
    // The colour is forced to be opaque: 0x0000FF00 becomes 0xFF00FF00. How strongly the mask
    // covers the picture is set by the viewport's opacity.
    const uint32_t colour = uint32_t(EditorKeys::kMaskColor.Read(root)) | 0xFF000000u;
    // The mask must have the size of the new picture, as strokes are painted in its coordinates.
    mask_->Reset(plane.Size(), colour);
    SetToolMode(-1, false);
    if (currentEffect_)
        currentEffect_->Invalidate();
    UpdateTitle();
    fitFirstResult_ = true;
    ShowPyramid(&dataUtils.sourcePyramid, true);
    setBefore(true);
    EnableImageActions();
    unsavedWork_ = false;
    incompleteFile_.clear();
    incompleteLaterParts_ = false;
    if (const auto& hints = meta->GetSection("/TMP/FileHints"))
        if (hints->GetValue(Zorpa::Document::FileFormat::kIncompleteDataKey).toBool()) {
            // Kept for SaveResult, which asks before a result is written over this file.
            incompleteFile_ = loaded;
            incompleteLaterParts_ = hints->GetValue(Zorpa::Document::FileFormat::kLaterPartsLostKey).toBool();
            ShowMessage(this, MessageKind::Warning, Zorpa::Editor::ProductCaption(),
                        incompleteLaterParts_ ? Zorpa::Editor::IncompleteLaterPartsText(loaded)
                                              : Zorpa::Editor::IncompleteFileText(loaded));
        }
    if (const auto& hints = meta->GetSection("/TMP/FileHints")) {
        // What the window's picture lacks of the file (saved selections,
        // document paths) is said in one note.
        QStringList notKept;
        const QStringList saved = hints->GetValue(Zorpa::Document::FileFormat::kSavedChannelsKey).toStringList();
        if (!saved.isEmpty())
            notKept << Zorpa::Editor::SavedSelectionsNotKeptText(loaded, saved);
        const QStringList paths = hints->GetValue(Zorpa::Document::FileFormat::kDocPathsKey).toStringList();
        if (!paths.isEmpty())
            notKept << Zorpa::Editor::DocPathsNotKeptText(loaded, paths);
        if (!notKept.isEmpty())
            ShowMessage(this, MessageKind::Information, Zorpa::Editor::ProductCaption(),
                        notKept.join(QStringLiteral("\n\n")));
        const QStringList notDrawn = hints->GetValue(Zorpa::Document::FileFormat::kSvgNotDrawnKey).toStringList();
        if (!notDrawn.isEmpty())
            ShowMessage(this, MessageKind::Warning, Zorpa::Editor::ProductCaption(),
                        Zorpa::Editor::NotDrawnPartsText(loaded, notDrawn));
        const QStringList skipped = hints->GetValue(Zorpa::Document::FileFormat::kSvgSkippedPicturesKey).toStringList();
        if (!skipped.isEmpty())
            ShowMessage(this, MessageKind::Warning, Zorpa::Editor::ProductCaption(),
                        Zorpa::Editor::SkippedPicturesText(loaded, skipped));
    }
    if (autorun && CurrentPageAutorun())
        QTimer::singleShot(0, this, [this] {
            runAfterLoad_ = true;
            runFilter();
            runAfterLoad_ = false;
        });
    qCDebug(lcEditor, "load process completed.");
    return true;
}

// Saves the result through the dialog, or without it when path is given. keep suppresses the
// question whether the result should become the new source. False means that nothing was saved: no
// result, a cancelled step or a failed write.
bool PluginUI::SaveResult(bool keep, const QString& path)
{
    if (host_)
        return false;
    // runFilter returns after the run, so the test that follows sees its outcome; a cancelled or
    // failed run ends the save.
    if (!dataUtils.resultReady_)
        runFilter();
    if (!dataUtils.resultReady_ || dataUtils.resultPyramid.NumLevels() == 0)
        return false;
    auto manager = MakeManager();
    // Built from the pyramid on show, not from resultPlane, and therefore contains the signature.
    const PixelPlane plane(dataUtils.resultPyramid);
    // The framing effect saves under its frame's name with the frame's
    // resolution.
    const bool framing = CurrentEffectIs(FilterType::PackFrames);
    DataUtils::MetaDataPtr meta = dataUtils.metaData_;
    QString proposedName = dataUtils.shortName_;
    if (framing) {
        // A framed result gets metadata of its own with the frame's resolution, so nothing of the
        // source picture's metadata is passed on.
        meta = DataUtils::MetaDataPtr(new Zorpa::Document::MetaData());
        DataUtils::WriteResolution(meta, dataUtils.holesFrameResolution);
        // Takes the last part of the frame reference, whichever slash it uses: "pack\frame.png"
        // gives "frame.png".
        proposedName =
            QString(dataUtils.holesFrameRef).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    }
    Zorpa::Document::FileFormat::SaveOptionsPtr options;
    QString target = path;
    const QString layerName = currentEffect_ && !currentEffect_->displayName.isEmpty()
                                  ? currentEffect_->displayName
                                  : QCoreApplication::translate("PluginUI", "Result");
    // A layered source: read before the dialog, whose options then say
    // whether the chosen format keeps its layers or merges them. The layers
    // go where the effect put the source's canvas in the result.
    std::optional<QPoint> sourceOrigin;
    QPoint origin;
    // An effect that cannot name the position returns false, and sourceOrigin stays without a
    // value instead of claiming 0, 0.
    if (currentEffect_ && currentEffect_->PictureOrigin(dataUtils.sourcePyramid.Size(), plane.Size(), origin))
        sourceOrigin = origin;
    Zorpa::Document::FileFormat::DocumentStateList layered;
    bool layeredRead = false, layersMerged = false;
    // The source's saved selections and paths, named if the save drops
    // them (a framed result is another picture).
    const QStringList sourceSelections = framing ? QStringList() : Zorpa::Editor::SourceSelections(dataUtils.metaData_);
    const QStringList sourcePaths = framing ? QStringList() : Zorpa::Editor::SourcePaths(dataUtils.metaData_);
    DataUtils::MetaDataPtr dialogMeta = meta;
    if (path.isEmpty() && !framing) {
        layered = Zorpa::Editor::LayeredResultDocument(*manager, dataUtils.fileName_, plane, layerName, sourceOrigin,
                                                       &layersMerged);
        layeredRead = true;
        Zorpa::Editor::NoteLayeredSource(dialogMeta, !layered.entries.empty() || layersMerged, !layersMerged);
    }
    if (path.isEmpty()) {
        Zorpa::SettingsGroupRW root = EditorSettingsRoot();
        const QString savePath = root.value(QStringLiteral("currentSavePath")).toString();
        // The folder of the last save is proposed; before the first save it is the source file's
        // folder.
        QString folder = QFileInfo(savePath.isEmpty() ? dataUtils.fileName_ : savePath).absolutePath();
        QString proposed = folder + QLatin1Char('/') + proposedName;
        if (!manager->CanLoadOrSave(QFileInfo(proposed).suffix(), 1)) {
            // The dot counts only if it lies after the last slash: "/my.dir/photo" becomes
            // "/my.dir/photo.tif", and "/a/photo.xyz" becomes "/a/photo.tif".
            const int dot = proposed.lastIndexOf(QLatin1Char('.'));
            proposed =
                (dot > proposed.lastIndexOf(QLatin1Char('/')) ? proposed.left(dot) : proposed) + QStringLiteral(".tif");
        }
        options = manager->GetSaveFileName(this, proposed, plane, dialogMeta, QString(), true);
        if (!options) {
            qCDebug(lcEditor, "save dialog canceled.");
            return false;
        }
        target = options->TargetPath;
        root.setValue(QStringLiteral("currentSavePath"), target);
    } else {
        options = manager->CreateSaveOptions(path, plane, meta, QStringLiteral("SaveAs"));
        if (!options) {
            ShowMessage(this, MessageKind::Critical, Zorpa::Editor::ProductCaption(),
                        QStringLiteral("No format saves %1").arg(path));
            return false;
        }
    }
    // A result never replaces a damaged original unasked.
    if (!incompleteFile_.isEmpty() && QFileInfo(target) == QFileInfo(incompleteFile_) &&
        ShowMessage(this, MessageKind::Question, Zorpa::Editor::ProductCaption(),
                    incompleteLaterParts_ ? Zorpa::Editor::ReplaceLaterPartsFileQuestion(target)
                                          : Zorpa::Editor::ReplaceIncompleteFileQuestion(target),
                    QDialogButtonBox::Yes | QDialogButtonBox::No) != QDialogButtonBox::Yes)
        return false;
    // A result of a layered document saved in the native format, PSD, PSB or
    // SVG keeps the document's layers, the result on top of them.
    if (Zorpa::Editor::SavesLayeredDocument(options)) {
        // With a given path there was no dialog and the layers have not been read yet; a dialog
        // save already has them and does not read the file again.
        if (!layeredRead && !framing)
            layered = Zorpa::Editor::LayeredResultDocument(*manager, dataUtils.fileName_, plane, layerName,
                                                           sourceOrigin, &layersMerged);
        // Layers that cannot lie under the result are merged: said before
        // the save, as a format's losses are.
        if (layersMerged && ShowMessage(this, MessageKind::Question, Zorpa::Editor::ProductCaption(),
                                        Zorpa::Editor::MergedLayersText(dataUtils.shortName_) + QLatin1String("\n\n") +
                                            QCoreApplication::translate("PluginUI", "Save anyway?"),
                                        QDialogButtonBox::Yes | QDialogButtonBox::No) != QDialogButtonBox::Yes)
            return false;
        Zorpa::Editor::AttachLayeredDocument(options, layered, plane);
    } else {
        layered = Zorpa::Document::FileFormat::DocumentStateList();
    }
    // What the file cannot keep of the layers and of the source's saved
    // selections and paths is named before the save.
    const QString lost = Zorpa::Editor::SaveLossesText(options, layered, sourceSelections, sourcePaths);
    if (!lost.isEmpty() &&
        ShowMessage(this, MessageKind::Question, Zorpa::Editor::ProductCaption(),
                    lost + QLatin1String("\n\n") + QCoreApplication::translate("PluginUI", "Save anyway?"),
                    QDialogButtonBox::Yes | QDialogButtonBox::No) != QDialogButtonBox::Yes)
        return false;
    if (!manager->Save(options, nullptr)) {
        qCDebug(lcEditor, "save process failed.");
        if (!manager->GetLastError().isEmpty())
            ShowMessage(this, MessageKind::Critical, Zorpa::Editor::ProductCaption(), manager->GetLastError());
        return false;
    }
    // Set after the write succeeded, so a failed save still leads to the question on closing or
    // loading.
    dataUtils.resultSaved_ = 1;
    unsavedWork_ = false;
    // Files the save wrote beside its own (an SVG's large pictures) must
    // travel with it: the user is told their names.
    const QString beside = Zorpa::Editor::FilesWrittenBesideText(options);
    if (!beside.isEmpty())
        ShowMessage(this, MessageKind::Information, Zorpa::Editor::ProductCaption(), beside);
    // The damaged file has just been replaced by a complete one, so the next save to it needs no
    // question.
    if (!incompleteFile_.isEmpty() && QFileInfo(target) == QFileInfo(incompleteFile_))
        incompleteFile_.clear();
    if (!keep && path.isEmpty()) {
        const int answer = ShowMessage(this, MessageKind::Question, QCoreApplication::translate("PluginUI", "Warning"),
                                       QCoreApplication::translate("PluginUI", "Do you use result as source image?"),
                                       QDialogButtonBox::Yes | QDialogButtonBox::No);
        if (answer == QDialogButtonBox::Yes) {
            // The result takes the place of the source. Without emptying the last run's values,
            // the same parameters would count as done, although they now apply to a new picture.
            dataUtils.sourcePyramid.Assign(dataUtils.resultPyramid);
            dataUtils.lastRunNames.clear();
            dataUtils.lastRunValues.clear();
            if (framing)
                dataUtils.keptPlane = plane;
            dataUtils.metaData_ = meta;
            dataUtils.fileName_ = target;
            dataUtils.shortName_ = QFileInfo(target).fileName();
            mask_->Reset(dataUtils.sourcePyramid.Size(), 0xFFFF0000u);
            UpdateTitle();
        }
    }
    qCDebug(lcEditor, "save process completed.");
    return true;
}

void PluginUI::my_btnFileLoad_clicked()
{
    // The effect may take the files itself (the framing effect loads photographs).
    if (!OfferToEffect(QStringList()))
        LoadImageFile(QString());
}

// Gives the files to the current effect first and returns whether it took them; on false the
// caller loads a picture itself. An empty list is passed when the user pressed Open without naming
// files.
bool PluginUI::OfferToEffect(const QStringList& paths)
{
    if (!currentEffect_)
        return false;
    // Installed once, at the first offer, so that failures met by the effect are reported in the
    // window's own words.
    if (!dataUtils.loadFailed)
        dataUtils.loadFailed = [this](const QString& path, const FormatFailure& error, FileFormatManager& manager) {
            ShowMessage(this, MessageKind::Critical, Zorpa::Editor::ProductCaption(),
                        Zorpa::Editor::LoadFailureText(path, error, manager));
        };
    if (!currentEffect_->SetItems(paths))
        return false;
    // The first photograph may have become the window's picture.
    UpdateTitle();
    return true;
}

void PluginUI::my_btnFileSave_clicked() { SaveResult(false); }

void PluginUI::UpdateTitle()
{
    QString title = QStringLiteral("%1 %2 v.%3")
                        .arg(GetLocalizedOrganizationName(), GetLocalizedProductName(), GetProductVersion());
    if (dataUtils.sourcePyramid.NumLevels() > 0) {
        const QSize s = dataUtils.sourcePyramid.Size();
        const auto& level = dataUtils.sourcePyramid.GetLevel(0);
        // The colour channels decide the model (the alpha plane does not).
        const uint32_t mask = level.GetChannelMask() & ~Zorpa::DataStorage::kAlphaMask;
        using namespace Zorpa::DataStorage;
        const QString model = mask == kColorsGray   ? QStringLiteral("Gray")
                              : mask == kColorsRGB  ? QStringLiteral("RGB")
                              : mask == kColorsCMYK ? QStringLiteral("CMYK")
                              : mask == kColorsLab  ? QStringLiteral("Lab")
                                                    : QStringLiteral("Unknown");
        int first = 1;
        // Finds the lowest colour channel, whose type stands for the depth: for a mask of binary
        // 1110 that is channel 1. Without colour channels the type is 0.
        while (first < 32 && mask && !(mask & (1u << first)))
            ++first;
        const int type = mask ? level.GetChannelType(first) : 0;
        const QString depth = type == Zorpa::DataStorage::kChannelU8      ? QStringLiteral("8")
                              : type == Zorpa::DataStorage::kChannelU16   ? QStringLiteral("16")
                              : type == Zorpa::DataStorage::kChannelFloat ? QStringLiteral("32")
                                                                          : QStringLiteral("Unknown");
        QString name = dataUtils.shortName_, dpi;
        if (CurrentEffectIs(FilterType::PackFrames))
            FramingTitleParts(name, dpi);
        // For an 8-bit RGB picture the addition reads " - photo.jpg (RGB/8, 800x600)"; the dpi
        // part stays empty outside the framing effect.
        title +=
            QStringLiteral(" - %1 (%2/%3, %4x%5%6)").arg(name, model, depth).arg(s.width()).arg(s.height()).arg(dpi);
    }
    setWindowTitle(title);
}

void PluginUI::EnableImageActions()
{
    // The framing effect runs, saves and batches with its frame alone.
    const bool framing = CurrentEffectIs(FilterType::PackFrames);
    // The framing effect counts as loaded without a source picture, unlike the print action below,
    // which asks for the picture itself.
    const bool loaded = dataUtils.sourcePyramid.NumLevels() > 0 || framing;
    if (actionSet->actionSave())
        actionSet->actionSave()->setEnabled(loaded);
    actionSet->actionRun()->setEnabled(loaded);
    // Printing needs a picture of the user's own (the frame alone does not
    // print) and is not offered inside a host.
    if (QAction* print = actionSet->actionPrint())
        print->setEnabled(!host_ && dataUtils.sourcePyramid.NumLevels() > 0);
    const bool presets = (currentEffect_ && presetStorage.contains(currentEffect_->displayName)) || framing;
    if (actionSet->actionBatch())
        actionSet->actionBatch()->setEnabled(presets);
    if (QWidget* b = W("btnBatch"))
        b->setEnabled(presets);
}

// ---------------------------------------------------------------- mask pen

void PluginUI::SetToolMode(int id, bool checked)
{
    auto* red = W<QAbstractButton>("btnRedPen");
    auto* erase = W<QAbstractButton>("btnErasePen");
    if (id == -1)
        id = red && red->isChecked() ? 1 : erase && erase->isChecked() ? 2 : 0;
    if (red)
        red->setChecked(checked && id == 1);
    if (erase)
        erase->setChecked(checked && id == 2);
    // runFilter reads this to give the pen back after a Glitch run.
    activeTool_ = checked ? id : 0;
    if (checked) {
        mask_->SetPenValue(id == 1 ? 1 : 0);
        penTool_->SetSize(id == 1 ? sizeRedPen : sizeErasePen);
        if (auto* size = W<Zorpa::GUI::PowerParam>("maskingPenSize")) {
            // The control now shows the size of the chosen pen; with signals blocked this does not
            // come back as a change by the user.
            size->blockSignals(true);
            size->setValue(id == 1 ? sizeRedPen : sizeErasePen);
            size->blockSignals(false);
        }
        ShowEditedMask();
        if (mainView_)
            mainView_->SetTool(dataUtils.sourcePyramid.NumLevels() > 0 ? penTool_.get() : nullptr);
    } else {
        // Only the pen is removed; a tool that an effect has set on the view stays there.
        if (mainView_ && mainView_->GetTool() == penTool_.get())
            mainView_->SetTool(nullptr);
    }
}

void PluginUI::toolBtnClick(bool checked)
{
    const QObject* s = sender();
    // Both buttons share this slot, so the sender's name tells them apart; anything but the eraser
    // counts as the red pen.
    const int id = s && s->objectName() == QLatin1String("btnErasePen") ? 2 : 1;
    SetToolMode(id, checked);
}

// Begins a stroke on press and ends it on release. The pen size is a diameter, so the mask
// receives half of it.
void PluginUI::key_pressed(bool pressed, QPointF point)
{
    const float r = float(penTool_->GetSize() / 2.0);
    if (pressed) {
        ShowEditedMask();
        strokeChanged_ = mask_->PaintDab(point, r);
        strokeLast_ = point;
        return;
    }
    // A stroke that changed no part of the mask is not committed and starts no run.
    if (strokeChanged_) {
        mask_->CommitStroke();
        dataUtils.resultReady_ = 0;
        ShowMask(true);
        if (CurrentEffectIs(FilterType::Glitch))
            RequestRun(true);
    }
    strokeChanged_ = false;
}

void PluginUI::mouse_moved(QPointF from, QPointF to)
{
    const float r = float(penTool_->GetSize() / 2.0);
    // Set but not cleared here: one segment that changed the mask is enough for the whole stroke
    // to count.
    if (mask_->PaintSegment(from, to, r))
        strokeChanged_ = true;
}

// Draws a stroke through the same handlers as the mouse. The sign of size selects the pen: -12
// erases with size 12, 12 paints with it, and 0 paints with the red pen's present size.
void PluginUI::PaintStroke(QPointF from, QPointF to, int size)
{
    const int id = size < 0 ? 2 : 1;
    if (size != 0)
        (id == 1 ? sizeRedPen : sizeErasePen) = std::abs(size);
    SetToolMode(id, true);
    key_pressed(true, from);
    mouse_moved(from, to);
    key_pressed(false, to);
}

void PluginUI::undo()
{
    if (!mask_->CanUndo())
        return;
    mask_->Undo();
    ShowEditedMask();
    // The mask has changed, so the result is out of date. For Glitch the run is forced, as its
    // page need not run on changes.
    dataUtils.resultReady_ = 0;
    if (CurrentEffectIs(FilterType::Glitch))
        RequestRun(true);
}

void PluginUI::redo()
{
    if (!mask_->CanRedo())
        return;
    mask_->Redo();
    ShowEditedMask();
    dataUtils.resultReady_ = 0;
    if (CurrentEffectIs(FilterType::Glitch))
        RequestRun(true);
}

void PluginUI::ShowEditedMask()
{
    // setChecked does not emit clicked, so the mask has to be shown by the call that follows.
    if (auto* s = W<QAbstractButton>("btnShowStroke"))
        s->setChecked(true);
    ShowMask(true);
}

void PluginUI::checkUndoRedo()
{
    if (QWidget* w = W("btnUndo"))
        w->setEnabled(mask_->CanUndo());
    if (QWidget* w = W("btnRedo"))
        w->setEnabled(mask_->CanRedo());
}

void PluginUI::setShowStroke(bool isShow) { ShowMask(isShow); }

// ---------------------------------------------------------------- batch, presets dialog, preferences

bool PluginUI::ExportUserPresets(const QString& file)
{
    if (!currentEffect_ || !presetStorage.contains(currentEffect_->displayName))
        return false;
    const QString mode = currentEffect_->displayName;
    const PresetList& list = presetStorage.presets(mode);
    EffectPresetList out;
    // Starts behind the built-in presets, so only the user's own are written. A preset whose text
    // cannot be parsed is left out and the rest still go.
    for (int i = list.builtinCount(); i < list.count(); ++i) {
        EffectPreset p;
        p.name = list.name(i);
        int type = 0;
        if (!PresetFromInfo(list.value(i), type, p.paramNames, p.paramValues))
            continue;
        out.append(p);
    }
    return WritePresetFile(file, out, LegacyEffectId(currentEffect_->typeId), mode);
}

// Adds the presets of a file to the effect they were made for, which need not be the current one.
// False means that the file was not read or its effect has no presets here.
bool PluginUI::ImportPresets(const QString& file)
{
    EffectPresetList in;
    int number = 0;
    QString typeName;
    if (!ReadPresetFile(file, in, number, typeName))
        return false;
    // The effect's name is tried first, and the older number is used if the name is unknown.
    int type = FilterTypeByDisplayName(typeName);
    if (type == 0)
        type = TypeIdFromLegacy(number);
    const FilterDescriptor* d = FindFilterDescriptor(type);
    if (!d || !presetStorage.contains(QString::fromLatin1(d->displayName))) {
        ShowMessage(this, MessageKind::Critical, Zorpa::Editor::ProductCaption(),
                    QStringLiteral("Error reading %1:\nThe presets are for an unknown effect (type %2, \"%3\").")
                        .arg(file)
                        .arg(number)
                        .arg(typeName.left(80)));
        return false;
    }
    const QString mode = QString::fromLatin1(d->displayName);
    PresetList& list = presetStorage.presets(mode);
    QStringList names, texts;
    names.reserve(in.size());
    texts.reserve(in.size());
    for (const EffectPreset& p : in) {
        names << p.name;
        // File presets are turned into the text form that the storage holds, filed under the
        // effect found above.
        texts << PresetToInfoText(type, mode, p.paramNames, p.paramValues);
    }
    list.importPresets(names, texts);
    savePresets(mode);
    if (currentEffect_ && currentEffect_->displayName == mode)
        FillPresetCombo(mode);
    return true;
}

void PluginUI::showUserPresets()
{
    if (!currentEffect_ || !presetStorage.contains(currentEffect_->displayName))
        return;
    const QString filter = QCoreApplication::translate("PluginUI", "Presets (*.arts *.frame)");
    // Two buttons share this slot: the save button exports, another sender imports.
    if (sender() == W("btnSavePresets")) {
        const QString f = QFileDialog::getSaveFileName(this, QString(), currentEffect_->displayName + ".arts", filter);
        if (!f.isEmpty())
            ExportUserPresets(f);
    } else {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
        if (!f.isEmpty())
            ImportPresets(f);
    }
}

void PluginUI::ApplyPreferences()
{
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    autorun = EditorKeys::kAutorun.Read(root);
    const QString hints = EditorKeys::kShowHints.Read(root);
    // Stored words become modes: "right" is 0, "left" is 1, and anything else, "hide" included, is
    // 2 and hides both boxes.
    const int mode = hints == QLatin1String("right") ? 0 : hints == QLatin1String("left") ? 1 : 2;
    hintsMode_ = mode;
    // The box under the settings panel goes with its panel, which otherwise
    // keeps its height in the column.
    for (const char* n : {"frameHints", "PLHint", "line_11"})
        if (QWidget* w = W(n))
            w->setVisible(mode == 0);
    for (const char* n : {"PLHint_2", "line_12"})
        if (QWidget* w = W(n))
            w->setVisible(mode == 1);
}

// ---------------------------------------------------------------- window events

bool PluginUI::CanClose()
{
    if (calcThread->isRunning()) {
        calcThread->Progress().SetCanceled(true);
        calcThread->wait();
    }
    if (!unsavedWork_)
        return true;
    const int answer = AskQuit(this, dataUtils.shortName_);
    if (answer == QDialogButtonBox::Cancel)
        return false;
    // A save that fails or is cancelled keeps the window: the result would
    // be lost otherwise.
    if (answer == QDialogButtonBox::Save)
        return SaveResult(true);
    return true;
}

void PluginUI::closeEvent(QCloseEvent* e)
{
    if (host_) {
        closeEventInPluginMode(e);
        return;
    }
    // The nested loop of runFilter is still on the stack, so the window must not be closed under
    // it. The posted close comes back here and is put off again for as long as the run lasts.
    if (runInProgress_ && calcThread->isRunning()) {
        // Closing mid-run: stop the run; the close is repeated once it ended.
        calcThread->Progress().SetCanceled(true);
        // Without this, the cancelled run would post its successor, which could start before the
        // close is repeated.
        pendingRun_ = false;
        e->ignore();
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (CanClose()) {
        e->accept();
    } else {
        e->ignore();
    }
}

void PluginUI::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // A window is shown again after being hidden or minimised; the first activation and run belong
    // to the first time only.
    if (!shownOnce_) {
        shownOnce_ = true;
        qCInfo(Zorpa::lcKernel()) << "main window shown";
        QTimer::singleShot(0, this, &PluginUI::filterInit);
        // The pool's workers come up while the window waits for its first
        // picture, not inside the first effect run.
        QTimer::singleShot(0, this, [] { Zorpa::JobsPool::StartWorkers(); });
    }
}

bool PluginUI::event(QEvent* e)
{
    // The helpers come first, and an event that one of them takes does not reach the normal
    // handling.
    if (ViewClickSwitchesBeforeAfter(e) || ViewDoubleClickOpensPicture(e))
        return true;
    // The fitted widths follow the style and the interface scale; the
    // widgets take their new fonts and metrics after this event.
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange)
        QTimer::singleShot(0, this, &PluginUI::FitPageCaptions);
    // Sent by the system when a file is opened with the running program; the engine ignores it
    // because its picture comes from the host.
    if (e->type() == QEvent::FileOpen && !host_) {
        const QString path = static_cast<QFileOpenEvent*>(e)->file();
        qCInfo(Zorpa::lcKernel()).noquote() << "open file: " + path;
        if (!OfferToEffect(QStringList{path}))
            LoadImageFile(path);
        return true;
    }
    return QMainWindow::event(e);
}

// True if the files as a whole can be taken: one local file, or several for the framing effect,
// each with a suffix that a reader supports. One unsuitable file refuses the whole drop.
bool PluginUI::CanAcceptDrop(const QMimeData* data) const
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || (urls.size() > 1 && !CurrentEffectIs(FilterType::PackFrames)))
        return false;
    if (urls[0].scheme() != QLatin1String("file"))
        return false;
    auto m = MakeManager();
    for (const QUrl& url : urls)
        if (!url.isLocalFile() || !m->CanLoadOrSave(QFileInfo(url.toLocalFile()).suffix(), 0))
            return false;
    return true;
}

// Qt sends no move events to a window that refuses the enter event, so a drag with URLs is
// accepted here and judged in dragMoveEvent.
void PluginUI::dragEnterEvent(QDragEnterEvent* e)
{
    // Which files are taken is told by the moves over the window.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void PluginUI::dragMoveEvent(QDragMoveEvent* e)
{
    if (CanAcceptDrop(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void PluginUI::dragLeaveEvent(QDragLeaveEvent* e) { e->accept(); }

void PluginUI::OpenDroppedFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    // The frame packs draw their frame, its photographs and their handles on
    // the single view: photographs dropped in another view switch to it and
    // are placed there.
    if (CurrentEffectIs(FilterType::PackFrames) && viewModes_ && viewModes_->GetMode() != PluginUIView::OneView)
        viewModes_->SetMode(PluginUIView::OneView);
    // If the effect does not take the files, the first one is loaded as the picture.
    if (!OfferToEffect(paths))
        LoadImageFile(paths.first());
}

void PluginUI::DropFiles(const QMimeData* data)
{
    // The paths are copied out now, because the drag's data need not exist any more when the
    // posted call runs.
    QStringList paths;
    for (const QUrl& url : data->urls())
        paths << url.toLocalFile();
    // The drag's source waits for the drop event to return: the loading
    // (and any question it asks) comes after.
    QTimer::singleShot(0, this, [this, paths] { OpenDroppedFiles(paths); });
}

void PluginUI::dropEvent(QDropEvent* e)
{
    // Tested again at the drop, since this decides whether the files are really taken; the answers
    // during the moves only guide the cursor.
    if (!CanAcceptDrop(e->mimeData())) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    DropFiles(e->mimeData());
}

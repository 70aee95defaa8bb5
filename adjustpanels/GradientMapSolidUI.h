// The solid gradient map panel: the gradient library, the "Reverse
// Gradient" button beside the gradient editor, the smoothness and the alpha
// switch. The library and the editor follow the working gradient.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/GradientMaps.h"

class QCheckBox;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace Zorpa::GUI {
class GradientEdit;
class GradientLibrary;
class Param;
} // namespace Zorpa::GUI

namespace Zorpa::Document {

// Static adapter between RecordPanel and the adjustment: the panel template works on a plain
// Record and reaches the adjustment's params through Get and Set. It holds no state of its own.
struct GradientMapSolidTraits
{
    using Adjustment = Adjustment_GradientMapSolid;
    using Record = GradientMapSolidParams;
    static constexpr const char* kStoreName = "GradientMapSolid";
    static Record Defaults() { return Record(); }
    static bool Equal(const Record& a, const Record& b) { return a.Equals(b); }
    static const Record& Get(const Adjustment& x) { return x.params; }
    static void Set(Adjustment& x, const Record& r) { x.params = r; }
    // Write and Read have to stay a matching pair: a field that only one of them handles is lost
    // or left at its former value when a stored record is read back.
    static void Write(const Record& r, SettingsGroupRW& g);
    static void Read(Record& r, const SettingsGroupRO& g);
};

class GradientMapSolidUI : public RecordPanel<GradientMapSolidTraits>
{
    Q_OBJECT
public:
    explicit GradientMapSolidUI(AdjustLayer* owner);
    ~GradientMapSolidUI() override;

    // The widget pointers behind these accessors start out null, so a caller that asks before the
    // form is built gets null.
    GUI::GradientEdit* Editor() const { return m_editor; }
    GUI::GradientLibrary* Library() const { return m_library; }
    QToolButton* ReverseButton() const { return m_reverse; }

public slots:
    void OnRestoreDefaults() override;
    void SaveGradientGalleryState();

protected:
    void SetUpForm() override;
    void AfterLoad() override;
    void ShowWorking() override;
    void RetranslateTexts() override;
    // The document format's numeric value serves directly as the channel count, so this cast
    // relies on the enum's numbering.
    int PreviewChannels() const override { return int(DocumentFormat()); }

private slots:
    void OnSmoothnessChanged(int value);
    void OnAlphaBoxClicked(bool);
    void OnDataChanged();
    void OnLibraryItemChanged(int id);
    void OnInverseChanged(bool);

private:
    void TellLibrary();
    void ShowGradient();
    void Changed();

    // Plain pointers without ownership in their type; null marks a form that has not been built
    // yet.
    GUI::Param* m_smoothness = nullptr;
    QCheckBox* m_useAlpha = nullptr;
    GUI::GradientEdit* m_editor = nullptr;
    GUI::GradientLibrary* m_library = nullptr;
    QToolButton* m_reverse = nullptr;
};

using Presets_GradientMapSolidUI = GradientMapSolidUI::Store_t;

} // namespace Zorpa::Document

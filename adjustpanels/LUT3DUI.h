// The 3D LUT panel: a table of the LUT library chosen by name, trilinear or
// tetrahedral interpolation, import of ".cube" and ".3dl" files into the
// user's part of the library, export of the chosen table's file, deleting a
// user table, and the LUT editor to create a table or edit the chosen one.
// No presets, no Defaults button.
//
// Every library operation goes through the process-wide LUT cache, which
// resolves names to the two library folders and refuses names that would
// leave them; the panel writes and deletes only in the user folder, and asks
// before it deletes.
#pragma once

#include "adjustpanels/AdjustmentPanel.h"
#include "document/adjustments/LUT3D.h"

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class Adj_LUTedit_UI;

namespace Zorpa::Document {

// The LUT editor the panel runs: made for the panel's record and preview
// image, it writes its results (name, table, revision, interpolation) into
// the record, emits DefferedUpdate when it applies a change and returns
// Accepted from exec() when the user accepted. isCreating: a new table
// rather than the record's. Without a maker installed the panel's Create and
// Edit buttons stay disabled.
using LUTEditorMaker = Adj_LUTedit_UI* (*)(bool isCreating, Adjustment_LUT3D::sParams* params,
                                           const DataStorage::PixelPlane& preview);
void SetLUTEditorMaker(LUTEditorMaker maker);
LUTEditorMaker GetLUTEditorMaker();

class Adj_LUT3D_UI : public AdjustmentPanel
{
    Q_OBJECT
public:
    // The file dialogs the panel asks (Qt's standard ones unless replaced,
    // as tests and the probe do): the files to import, the target to export
    // to (empty: cancelled).
    using ChooseFiles = std::function<QStringList(QWidget* parent, const QString& caption, const QString& folder,
                                                  const QString& filter)>;
    using ChooseTarget =
        std::function<QString(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)>;
    static void SetFileDialogs(ChooseFiles open, ChooseTarget save);

    explicit Adj_LUT3D_UI(AdjustLayer* owner);
    ~Adj_LUT3D_UI() override;

    const Adjustment_LUT3D::sParams& Setting() const { return m_setting; }
    // The user part of the library ("LUTs" of the user presets, with "/").
    static QString UserLibraryFolder();

protected:
    void SetUpForm() override;
    void LoadWorking(const Adjustment& adjustment) override;
    void ShowWorking() override;
    void FinishStart() override;
    bool WorkingEquals(const Adjustment& adjustment) const override;
    void StoreWorking(Adjustment& live) override;
    void RetranslateTexts() override;

private slots:
    void OnCbLUTs_activated(int index);
    void OnImport_clicked();
    void OnExport_clicked();
    void OnBnDelete_clicked();
    void On_btnEditLUT_clicked();
    void On_btnNewLUT_clicked();
    void OnLutEditUpdated();
    void OnInterpolationClicked(QAbstractButton* button);

private:
    void FillLUTList();
    int SelectCurrentLUT();
    void UpdateLUTButtons();
    void RunEditor(bool create);
    void ShowInterpolation();
    // Sets and clears the "IgnoreAll" property of a popup around the panel
    // while a dialog of the panel is open.
    void BeginPopupGuard();
    void EndPopupGuard();

    Adjustment_LUT3D::sParams m_setting;
    DataStorage::PixelPlane m_preview;
    QLabel* m_lutsLabel = nullptr;
    QComboBox* m_luts = nullptr;
    QToolButton* m_export = nullptr;
    QToolButton* m_import = nullptr;
    QToolButton* m_delete = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QWidget* m_methodBox = nullptr;
    QLabel* m_methodLabel = nullptr;
    QRadioButton* m_trilinear = nullptr;
    QRadioButton* m_tetrahedral = nullptr;
    QButtonGroup* m_method = nullptr;
    QPointer<QWidget> m_popup;
};

} // namespace Zorpa::Document

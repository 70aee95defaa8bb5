// The guide-lines dialog: a small popup that lists the guides of a window's
// guides model and adds, changes or removes guides by typed X, Y and angle.
// It edits the model's list directly, so the view follows every change; OK
// keeps the changes, Cancel puts the list back as it was at the popup. On
// closing it emits hide(result), 1 when the list changed and was accepted;
// the owner turns that into one undoable step named by StepName().
#pragma once

#include "dataview/Guides.h"
#include "gui/PopupDialog.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class ZorpaSpinBoxDbl;

namespace Zorpa::DataView {

class Guidelines;

class GuidelinesUI : public QObject
{
    Q_OBJECT
public:
    explicit GuidelinesUI(QObject* parent = nullptr);
    ~GuidelinesUI() override;

    // Opens the dialog at a global position for the model's guides; hide(int)
    // tells when it closes.
    void Popup(QWidget* parent, const QPoint& globalPos, Guidelines* model);
    // At the widget's bottom-left corner, or without a widget at the top-left
    // corner of the model's window (which is then the parent).
    void PopupAt(QWidget* widget, Guidelines* model);

    // Empty at each popup, then "New Guidelines", "Delete Guideline" or
    // "Changing Guidelines".
    QString StepName() const { return stepName_; }
    GUI::PopupDialog* Dialog() const { return dialog_; }

    // The form's widgets (for the owner's tests and styling).
    QListWidget* List() const { return list_; }
    ::ZorpaSpinBoxDbl* BoxX() const { return boxX_; }
    ::ZorpaSpinBoxDbl* BoxY() const { return boxY_; }
    ::ZorpaSpinBoxDbl* BoxAngle() const { return boxA_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* ChangeButton() const { return change_; }
    QPushButton* RemoveButton() const { return remove_; }
    QDialogButtonBox* ButtonBox() const { return buttons_; }
    const Guideline& EditedGuide() const { return edited_; }

signals:
    void hide(int result);

public slots:
    void on_hide(int result);
    void on_currentRowChanged(int row);
    void on_finalized_X(double v);
    void on_finalized_Y(double v);
    void on_finalized_A(double v);
    void on_change();
    void on_add();
    void on_del();
    void on_accepted();
    void on_rejected();

private:
    void buildForm();
    void retranslate();
    void makeIcons();
    void fillItem(QListWidgetItem* item, const Guideline& g) const;
    void refill();
    void selectMatching();
    void updateButtons();
    int selectedRow() const;
    void showValues();
    void setStep(const char* name);

    QPointer<GUI::PopupDialog> dialog_;
    QPointer<QWidget> container_;
    Guidelines* model_ = nullptr;
    GuideList saved_;
    int currentRow_ = -2;
    Guideline edited_;
    QString stepName_;
    QIcon iconX_, iconY_, iconA_;

    QGroupBox* group_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* remove_ = nullptr;
    ::ZorpaSpinBoxDbl* boxX_ = nullptr;
    ::ZorpaSpinBoxDbl* boxY_ = nullptr;
    ::ZorpaSpinBoxDbl* boxA_ = nullptr;
    QLabel* labelX_ = nullptr;
    QLabel* labelY_ = nullptr;
    QLabel* labelA_ = nullptr;
    QLabel* picX_ = nullptr;
    QLabel* picY_ = nullptr;
    QLabel* picA_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace Zorpa::DataView

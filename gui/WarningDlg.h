// The form-built question box: a centred message above a separator line and
// a button box, on the frameless dialog base; askYesNo / askYesNoCancel
// return the standard button pressed (0 when the box was closed otherwise).
#pragma once

#include "gui/FileOptionsDialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>

class QAbstractButton;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;

namespace Ui {

// The question box's form.
class WarningDlgClass
{
public:
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* leftSpacer = nullptr;
    QLabel* msgLabel = nullptr;
    QSpacerItem* rightSpacer = nullptr;
    QFrame* line = nullptr;
    QSpacerItem* topSpacer = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QSpacerItem* bottomSpacer = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui

namespace Zorpa::GUI {

class WarningDlg : public FileOptionsDialog
{
    Q_OBJECT
public:
    explicit WarningDlg(QWidget* parent = nullptr);
    ~WarningDlg() override;

    Ui::WarningDlgClass& form() { return ui; }

    static int askYesNo(QWidget* parent, const QString& text, const QString& title);
    static int askYesNoCancel(QWidget* parent, const QString& text, const QString& title);

private slots:
    void clickedButton(QAbstractButton* button);

private:
    static int ask(QWidget* parent, const QString& text, const QString& title,
                   QDialogButtonBox::StandardButtons buttons);
    Ui::WarningDlgClass ui;
};

} // namespace Zorpa::GUI

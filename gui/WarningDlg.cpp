// The form of the question box and its two one-call questions.
#include "gui/WarningDlg.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace Ui {

void WarningDlgClass::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("WarningDlgClass"));
    dialog->resize(200, 100);
    dialog->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    leftSpacer = new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    horizontalLayout->addItem(leftSpacer);
    msgLabel = new QLabel(dialog);
    msgLabel->setObjectName(QStringLiteral("msgLabel"));
    msgLabel->setAlignment(Qt::AlignCenter);
    msgLabel->setWordWrap(true);
    horizontalLayout->addWidget(msgLabel);
    rightSpacer = new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    horizontalLayout->addItem(rightSpacer);
    gridLayout->addLayout(horizontalLayout, 0, 0);

    line = new QFrame(dialog);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    gridLayout->addWidget(line, 1, 0);

    topSpacer = new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout->addItem(topSpacer, 2, 0);

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setMinimumHeight(24);
    buttonBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    gridLayout->addWidget(buttonBox, 3, 0);

    bottomSpacer = new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout->addItem(bottomSpacer, 4, 0);

    retranslateUi(dialog);
}

void WarningDlgClass::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("WarningDlgClass", "WarningDlg"));
    msgLabel->setText(QCoreApplication::translate("WarningDlgClass", "Question, Warning or Message"));
}

} // namespace Ui

namespace Zorpa::GUI {

WarningDlg::WarningDlg(QWidget* parent) : FileOptionsDialog(parent, Movable | ShowIcon | ShowTitle | CloseButton)
{
    ui.setupUi(this);
    ui.buttonBox->setContentsMargins(6, 0, 6, 0);
    ApplyWindowFlags(ui.horizontalLayout, ReserveTitleBar);
    connect(ui.buttonBox, &QDialogButtonBox::clicked, this, &WarningDlg::clickedButton);
    setMinimumWidth(300);
}

WarningDlg::~WarningDlg() = default;

void WarningDlg::clickedButton(QAbstractButton* button) { done(int(ui.buttonBox->standardButton(button))); }

int WarningDlg::ask(QWidget* parent, const QString& text, const QString& title,
                    QDialogButtonBox::StandardButtons buttons)
{
    WarningDlg dialog(parent);
    dialog.ui.buttonBox->setStandardButtons(buttons);
    dialog.ui.buttonBox->setCenterButtons(true);
    dialog.setWindowTitle(title);
    dialog.ui.msgLabel->setText(text);
    return dialog.exec();
}

int WarningDlg::askYesNo(QWidget* parent, const QString& text, const QString& title)
{
    return ask(parent, text, title, QDialogButtonBox::Yes | QDialogButtonBox::No);
}

int WarningDlg::askYesNoCancel(QWidget* parent, const QString& text, const QString& title)
{
    return ask(parent, text, title, QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
}

} // namespace Zorpa::GUI

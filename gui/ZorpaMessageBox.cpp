// Message box layout, icon choice and the results of its one-call forms.
#include "gui/ZorpaMessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

using Zorpa::GUI::FileOptionsDialog;

namespace {
constexpr int kIconSize = 31;

// ok tells whether kind was recognised; when it is false the returned value is only a filler, and
// the constructor leaves the icon label empty.
QStyle::StandardPixmap PixmapForKind(int kind, bool* ok)
{
    *ok = true;
    switch (kind) {
    case ZorpaMessageBox::Information: return QStyle::SP_MessageBoxInformation;
    case ZorpaMessageBox::Warning: return QStyle::SP_MessageBoxWarning;
    case ZorpaMessageBox::Critical: return QStyle::SP_MessageBoxCritical;
    case ZorpaMessageBox::Question: return QStyle::SP_MessageBoxQuestion;
    default: *ok = false; return QStyle::SP_CustomBase;
    }
}

// Blocks until the box closes. After a click on a standard button the result is its StandardButton
// value as an int, passed on by onClicked through done.
int RunStandard(int kind, QWidget* parent, const QString& title, const QString& text,
                QDialogButtonBox::StandardButtons buttons)
{
    ZorpaMessageBox box(kind, title, text, buttons, parent);
    return box.exec();
}
} // namespace

ZorpaMessageBox::ZorpaMessageBox(int kind, const QString& title, const QString& text,
                                 QDialogButtonBox::StandardButtons buttons, QWidget* parent)
    : FileOptionsDialog(parent,
                        Zorpa::GUI::Movable | Zorpa::GUI::ShowIcon | Zorpa::GUI::ShowTitle | Zorpa::GUI::CloseButton)
{
    setMinimumSize(450, 100);
    buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    buttonBox->setCenterButtons(true);
    iconLabel = new QLabel(this);
    textLabel = new QLabel(this);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 11);

    auto* messageRow = new QHBoxLayout();
    messageRow->setContentsMargins(7, 32, 7, 0);
    messageRow->setSpacing(6);
    messageRow->addItem(new QSpacerItem(20, 1, QSizePolicy::Maximum, QSizePolicy::Minimum));
    // The size must be fixed before setIconPixmap runs, since that scales to the label's current
    // size.
    iconLabel->setFixedSize(kIconSize, kIconSize);
    iconLabel->setAlignment(Qt::AlignRight);
    messageRow->addWidget(iconLabel);
    textLabel->setWordWrap(true);
    textLabel->setAlignment(Qt::AlignCenter);
    messageRow->addWidget(textLabel);
    messageRow->addItem(new QSpacerItem(20, 1, QSizePolicy::Maximum, QSizePolicy::Minimum));

    setWindowTitle(title);
    textLabel->setText(text);

    buttonLayout = new QHBoxLayout();
    buttonLayout->setContentsMargins(7, 6, 11, 0);
    buttonLayout->setSpacing(6);

    bool known = false;
    const QStyle::StandardPixmap sp = PixmapForKind(kind, &known);
    if (known) {
        // A style without this icon leaves the label empty, but its fixed size still holds the
        // space.
        const QIcon icon = QApplication::style()->standardIcon(sp);
        if (!icon.isNull())
            setIconPixmap(icon.pixmap(QSize(kIconSize, kIconSize), QIcon::Normal, QIcon::Off));
    }

    // One connection to the button box serves the standard buttons and those that addButton adds
    // later.
    connect(buttonBox, &QDialogButtonBox::clicked, this, &ZorpaMessageBox::onClicked);
    // showWithButtonTexts passes an empty set and adds its own buttons afterwards.
    if (buttons)
        buttonBox->setStandardButtons(buttons);
    buttonLayout->addWidget(buttonBox);
    mainLayout->addLayout(messageRow);
    mainLayout->addLayout(buttonLayout);
}

ZorpaMessageBox::~ZorpaMessageBox() = default;

// The button box takes ownership, so the returned pointer is good only as long as the message box
// lives. Only ActionRole buttons are remembered, in the order they were added, and onClicked takes
// its result from that order.
QPushButton* ZorpaMessageBox::addButton(const QString& text, QDialogButtonBox::ButtonRole role)
{
    auto* button = new QPushButton(text, this);
    buttonBox->addButton(button, role);
    if (role == QDialogButtonBox::ActionRole)
        actionButtons.append(button);
    return button;
}

// Ignores null and buttons that are not in this box, so addButton has to come first.
void ZorpaMessageBox::setDefaultButton(QPushButton* button)
{
    if (!button || !buttonBox->buttons().contains(button))
        return;
    defaultButton = button;
    button->setDefault(true);
    button->setFocus(Qt::OtherFocusReason);
}

// Fits the picture into the label's square with its proportions kept. Smaller pictures are
// enlarged: 16 by 16 becomes 31 by 31.
void ZorpaMessageBox::setIconPixmap(const QPixmap& pixmap)
{
    iconLabel->setPixmap(pixmap.scaled(iconLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ZorpaMessageBox::setText(const QString& text) { textLabel->setText(text); }

void ZorpaMessageBox::onClicked(QAbstractButton* button)
{
    // Stored before done, because showWithButtonTexts reads the clicked button after exec has
    // returned.
    clicked = button;
    clickedStandardButton = buttonBox->standardButton(button);
    // standardButton gives 0 for a button that is not a standard one; the place among the action
    // buttons is then the result, 0 for the first and 1 for the second.
    int result = clickedStandardButton;
    if (result == 0)
        result = actionButtons.indexOf(button); // -1 when it is not an action button
    done(result);
}

int ZorpaMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                                 QDialogButtonBox::StandardButtons buttons)
{
    return RunStandard(Information, parent, title, text, buttons);
}

int ZorpaMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                             QDialogButtonBox::StandardButtons buttons)
{
    return RunStandard(Warning, parent, title, text, buttons);
}

int ZorpaMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                              QDialogButtonBox::StandardButtons buttons)
{
    return RunStandard(Critical, parent, title, text, buttons);
}

int ZorpaMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                              QDialogButtonBox::StandardButtons buttons)
{
    return RunStandard(Question, parent, title, text, buttons);
}

// Returns the number of the clicked text, 0 to 2, or -1 when the box was closed without a click,
// unlike the overload with standard buttons, which returns a StandardButton value.
int ZorpaMessageBox::information(QWidget* parent, const QString& title, const QString& text, const QString& button0,
                                 const QString& button1, const QString& button2, int defaultButton)
{
    return showWithButtonTexts(Information, parent, title, text, button0, button1, button2, defaultButton);
}

int ZorpaMessageBox::critical(QWidget* parent, const QString& title, const QString& text, const QString& button0,
                              const QString& button1, const QString& button2, int defaultButton)
{
    return showWithButtonTexts(Critical, parent, title, text, button0, button1, button2, defaultButton);
}

int ZorpaMessageBox::showWithButtonTexts(int kind, QWidget* parent, const QString& title, const QString& text,
                                         const QString& button0, const QString& button1, const QString& button2,
                                         int defaultButtonNumber)
{
    ZorpaMessageBox box(kind, title, text, QDialogButtonBox::StandardButtons(), parent);
    QPushButton* numbered[3] = {};
    // An empty first text still gives a button, labelled with Qt's translation of OK, so the box
    // has at least one. An empty second or third text leaves its entry null.
    numbered[0] = box.addButton(button0.isEmpty() ? QCoreApplication::translate("QDialogButtonBox", "OK") : button0,
                                QDialogButtonBox::ActionRole);
    if (!button1.isEmpty())
        numbered[1] = box.addButton(button1, QDialogButtonBox::ActionRole);
    if (!button2.isEmpty())
        numbered[2] = box.addButton(button2, QDialogButtonBox::ActionRole);
    // 0 is not passed on, so the first button is not made the default here. A 1 or 2 whose text
    // was empty hands over null, which setDefaultButton ignores.
    if (defaultButtonNumber == 1 || defaultButtonNumber == 2)
        box.setDefaultButton(numbered[defaultButtonNumber]);
    // The result of exec is not used: with an empty middle text onClicked passes 1 for the third
    // button, its place among the action buttons.
    box.exec();
    // A box closed by Escape or its close button ends with QDialog's reject (0),
    // which is also button 0's number: tell the two apart by the click.
    // The result is the number the caller gave the button: with an empty
    // middle text the third button is still number 2.
    for (int i = 0; i < 3; ++i)
        if (numbered[i] && box.clickedButton() == numbered[i])
            return i;
    return -1;
}

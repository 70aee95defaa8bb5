// The application's message box: a kind (information, warning, critical,
// question) with its standard icon, a centred message and a centred row of
// buttons, on the dialog base of the widget library. The static functions are
// the one-call form every subsystem uses; they return the standard button
// pressed (0 when the box was closed without a button) or, for the boxes with
// button texts, the button's number (-1 when closed without a button).
#pragma once

#include "gui/FileOptionsDialog.h"

#include <QDialogButtonBox>
#include <QList>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPushButton;

class ZorpaMessageBox : public Zorpa::GUI::FileOptionsDialog
{
    Q_OBJECT
public:
    enum Kind { NoKind = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };

    ZorpaMessageBox(int kind, const QString& title, const QString& text, QDialogButtonBox::StandardButtons buttons,
                    QWidget* parent = nullptr);
    ~ZorpaMessageBox() override;

    QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role);
    void setDefaultButton(QPushButton* button);
    void setIconPixmap(const QPixmap& pixmap);
    void setText(const QString& text);
    QAbstractButton* clickedButton() const { return clicked; }

    static int information(QWidget* parent, const QString& title, const QString& text,
                           QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok);
    static int warning(QWidget* parent, const QString& title, const QString& text,
                       QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok);
    static int critical(QWidget* parent, const QString& title, const QString& text,
                        QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok);
    static int question(QWidget* parent, const QString& title, const QString& text,
                        QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Yes | QDialogButtonBox::No);

    static int information(QWidget* parent, const QString& title, const QString& text, const QString& button0,
                           const QString& button1, const QString& button2, int defaultButton);
    static int critical(QWidget* parent, const QString& title, const QString& text, const QString& button0,
                        const QString& button1, const QString& button2, int defaultButton);
    static int showWithButtonTexts(int kind, QWidget* parent, const QString& title, const QString& text,
                                   const QString& button0, const QString& button1, const QString& button2,
                                   int defaultButton);

private:
    void onClicked(QAbstractButton* button);

    QPushButton* defaultButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QAbstractButton* clicked = nullptr;
    int clickedStandardButton = 0;
    QList<QAbstractButton*> actionButtons;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
};

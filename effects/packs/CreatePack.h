// The "Create New Pack" dialog: description, file name (proposed from the
// description) and a folder of PNG files. Its checks keep it open until the
// file name is a plain "...Pack.zip" name that no known pack uses and the
// folder holds PNG files.
#pragma once

#include "gui/FileOptionsDialog.h"

#include <QStringList>

#include <functional>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;

class CreatePack : public Zorpa::GUI::FileOptionsDialog
{
    Q_OBJECT
public:
    explicit CreatePack(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The file name proposed for a description ("my new frames" ->
    // "My_New_FramesPack.zip").
    static QString ProposeFileName(const QString& description);
    // The typed name corrected to end in "Pack.zip" (case-insensitive).
    static QString CorrectedFileName(const QString& name);

    void done(int result) override;

    QLineEdit* edDescr = nullptr;
    QLineEdit* edFilename = nullptr;
    QLineEdit* edFolder = nullptr;
    QPushButton* btnDir = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QStringList busyNames;

    // Warnings (title, text) and the beep; tests replace them.
    static std::function<void(QWidget*, const QString&, const QString&)>& WarningHook();
    static std::function<void()>& BeepHook();

public slots:
    void descrEdited(const QString& text);
    void browseFolder();

private:
    bool isBusy(const QString& name) const;
};

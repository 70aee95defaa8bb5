// The quit question on the rounded dialog (modern styles) or a plain dialog.
#include "gui/QuitDialog.h"

#include "core/ProductInfo.h"
#include "gui/FileOptionsDialog.h"
#include "gui/styles/StyleSelection.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalMapper>
#include <QVBoxLayout>

#include <memory>

namespace Zorpa::GUI {

namespace {
// The class is no QObject and so has no tr() of its own; the translation context is named by hand.
QString Tr(const char* text) { return QCoreApplication::translate("QuitDialog", text); }
} // namespace

int QuitDialog::Ask(QWidget* parent, const QString& documentName)
{
    // This pointer owns the dialog in both cases. The second one refers to the same object and
    // stays null for a plain dialog, which later decides how the layout is installed.
    std::unique_ptr<QDialog> dialog;
    RoundedShadowdedDialog* rounded = nullptr;
    if (Style::IsModernStyle()) {
        rounded = new RoundedShadowdedDialog(parent);
        dialog.reset(rounded);
    } else {
        dialog.reset(new QDialog(parent, Style::ClassicDialogFlags()));
    }
    dialog->setWindowTitle(Tr("Attention"));

    // The stand-alone application saves; the plug-in engine applies.
    const bool standAlone = GetProgramKind() == ProgramKind::App;
    QString question;
    QPushButton* dontButton = nullptr;
    QPushButton* saveButton = nullptr;
    if (standAlone) {
        dontButton = new QPushButton(Tr("&Don't save"));
        saveButton = new QPushButton(Tr("&Save"));
        // A named document goes into the question: "a.png" gives "Do you want to save the changes
        // to a.png?". Without a name the shorter sentence is used, so no gap shows.
        question = documentName.isEmpty() ? Tr("Do you want to save the changes?")
                                          : Tr("Do you want to save the changes to %1?").arg(documentName);
    } else {
        dontButton = new QPushButton(Tr("&Don't apply"));
        saveButton = new QPushButton(Tr("&Apply"));
        question = documentName.isEmpty() ? Tr("Do you want to apply the changes?")
                                          : Tr("Do you want to apply the changes to %1?").arg(documentName);
    }
    auto* cancelButton = new QPushButton(Tr("Cancel"));
    // Fixed object names let the widgets be found whatever language their captions are in.
    dontButton->setObjectName(QStringLiteral("dontButton"));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* buttonRow = new QHBoxLayout();
    buttonRow->addWidget(dontButton);
    // The fixed 20 pixels remain even when the stretch shrinks to nothing, so the discarding
    // button never touches Cancel.
    buttonRow->addSpacing(20);
    buttonRow->addStretch();
    buttonRow->addWidget(cancelButton);
    buttonRow->addWidget(saveButton);

    auto* layout = new QVBoxLayout();
    layout->setSpacing(9);
    auto* label = new QLabel(question);
    label->setObjectName(QStringLiteral("questionLabel"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    layout->addLayout(buttonRow);
    if (rounded)
        rounded->setContentLayout(layout);
    else
        dialog->setLayout(layout);

    // This follows the installation of the layout because a button registers as default with the
    // dialog that holds it at that moment.
    saveButton->setFocus(Qt::OtherFocusReason);
    saveButton->setDefault(true);

    // Each button's code goes straight to done(), so exec() returns it. The mapper is a child of
    // the dialog and is deleted with it.
    auto* mapper = new QSignalMapper(dialog.get());
    mapper->setMapping(dontButton, int(QDialogButtonBox::Discard));
    mapper->setMapping(saveButton, int(QDialogButtonBox::Save));
    mapper->setMapping(cancelButton, int(QDialogButtonBox::Cancel));
    for (QPushButton* b : {dontButton, saveButton, cancelButton})
        QObject::connect(b, &QPushButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    QObject::connect(mapper, &QSignalMapper::mappedInt, dialog.get(), &QDialog::done);

    const int result = dialog->exec();
    dialog.reset();
    // Escape or closing the window rejects the dialog with 0. None of the three mapped codes is 0,
    // so it can stand for Cancel here.
    return result == 0 ? int(QDialogButtonBox::Cancel) : result;
}

} // namespace Zorpa::GUI

// The base of the save options panels: the widget a format's panel derives
// from, with the reactions every panel shares.
#pragma once

#include "fileformat/FileSaveOptions.h"

#include <QWidget>

#include <initializer_list>

class QAbstractButton;
class QLabel;

namespace Zorpa::Document::FileFormat {

// Base of the options panels that the save dialog shows.
class SaveOptionsBaseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SaveOptionsBaseWidget(FileSaveOptionsBase* options, QWidget* parent = nullptr);
    ~SaveOptionsBaseWidget() override;

    // Panels with a profile check box show "Profile: '<name>'" on it
    // (ProfileCaption).
    virtual void SetProfileName(const QString& name);
    static QString ProfileCaption(const QString& name);
    // Empty in every panel.
    virtual QString GetDescription();

    FileSaveOptionsBase* Options() const { return options_; }

    // The common reaction of a keep-feature check box: the setter's kept bit,
    // the matching lost bit, the warning icon on the control (":/png/Warning.png"
    // while any of shownBits - lostBit when 0 - is lost: unchecked, or a loss
    // no choice of the box avoids) and Attention(lost).
    void ApplyKeepChoice(int keptBit, int lostBit, bool used, QWidget* iconTarget, int shownBits = 0);
    // The losses the EXIF box shows: its own, and the maker note's, which no
    // save keeps.
    static constexpr int kExifBoxLost = kLostExif | kLostMakerNote;
    // A keep-feature check box with its kept and lost bits.
    struct KeepBox
    {
        QAbstractButton* box;
        int keptBit;
        int lostBit;
    };
    // The keep-feature boxes as a panel opens (after UpdateLostFeatures), in
    // the order given: each enabled where the picture has the feature,
    // checked where it has it and keeps it, with the warning icon where the
    // feature is lost.
    void ShowKeepChoices(std::initializer_list<KeepBox> boxes);
    // A bold label of the panel (its title, a group's caption), named when a
    // name is given.
    QLabel* BoldLabel(const QString& text, const char* objectName = nullptr);
    // Shared body of the quality slots: stores min(value, 100) through the
    // options' quality field (formats give it via SetQualityTarget).
    void SetQuality(int value);
    void SetQualityTarget(int* quality) { quality_ = quality; }

signals:
    void Attention(int lostFeatures);

protected:
    FileSaveOptionsBase* options_ = nullptr;
    int* quality_ = nullptr;
};

} // namespace Zorpa::Document::FileFormat

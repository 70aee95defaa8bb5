// The signature and watermark panel of the editor's Signature tab. It keeps
// the whole signature record and shows the settings the editor changes most
// (on/off, text, size, opacity); the sign itself is not drawn yet. A change
// of any control reports valueChanged(); SetParams is silent.
#pragma once

#include "print/SignParams.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace Zorpa {
class KeyedValueList;
}

class PostSignUI : public QWidget
{
    Q_OBJECT
public:
    explicit PostSignUI(QWidget* parent = nullptr);
    ~PostSignUI() override;

    // The panel's record: defaults first, then what the controls show; the
    // enabled flag is the on/off box.
    void GetParams(SignParams& params) const;
    // The controls from the record (no valueChanged).
    void SetParams(const SignParams& params);
    // The panel's record into the list, each field under its key.
    void StoreParams(Zorpa::KeyedValueList& list) const;

signals:
    void valueChanged();

private:
    void ControlChanged();

    SignParams params_;
    bool filling_ = false;
    QCheckBox* enabled_ = nullptr;
    QLineEdit* text_ = nullptr;
    QSpinBox* size_ = nullptr;
    QSpinBox* opacity_ = nullptr;
};

#include "print/PostSignUI.h"

#include "core/KeyedValueList.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("PostSignUI", text); }

} // namespace

PostSignUI::PostSignUI(QWidget* parent) : QWidget(parent)
{
    auto* form = new QFormLayout(this);
    form->setContentsMargins(4, 4, 4, 4);
    enabled_ = new QCheckBox(Tr("Signature"), this);
    enabled_->setObjectName(QStringLiteral("chkSignOn"));
    form->addRow(enabled_);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("editSignText"));
    form->addRow(Tr("Text"), text_);
    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("sboxSignSize"));
    size_->setRange(4, 1000);
    form->addRow(Tr("Size"), size_);
    opacity_ = new QSpinBox(this);
    opacity_->setObjectName(QStringLiteral("sboxSignOpacity"));
    opacity_->setRange(0, 100);
    form->addRow(Tr("Opacity"), opacity_);
    SetParams(params_);
    connect(enabled_, &QCheckBox::toggled, this, &PostSignUI::ControlChanged);
    connect(text_, &QLineEdit::textChanged, this, &PostSignUI::ControlChanged);
    connect(size_, QOverload<int>::of(&QSpinBox::valueChanged), this, &PostSignUI::ControlChanged);
    connect(opacity_, QOverload<int>::of(&QSpinBox::valueChanged), this, &PostSignUI::ControlChanged);
}

PostSignUI::~PostSignUI() = default;

void PostSignUI::ControlChanged()
{
    if (filling_)
        return;
    params_.enabled = enabled_->isChecked();
    params_.text = text_->text();
    params_.fontSize = size_->value();
    params_.opacity = opacity_->value();
    emit valueChanged();
}

void PostSignUI::GetParams(SignParams& params) const
{
    params = params_;
    params.enabled = enabled_->isChecked();
}

void PostSignUI::SetParams(const SignParams& params)
{
    params_ = params;
    filling_ = true;
    enabled_->setChecked(params.enabled);
    text_->setText(params.text);
    size_->setValue(params.fontSize);
    opacity_->setValue(params.opacity);
    filling_ = false;
    // Values the controls clamp stay as the record had them.
    params_ = params;
}

void PostSignUI::StoreParams(Zorpa::KeyedValueList& list) const
{
    SignParams p;
    GetParams(p);
    SignParamsToList(p, list);
}

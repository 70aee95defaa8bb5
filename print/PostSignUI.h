// The signature and watermark panel of the editor's Signature tab. For now a
// plain widget that the editor form places; it reports a change of any of its
// parameters through valueChanged().
#pragma once

#include <QWidget>

class PostSignUI : public QWidget
{
    Q_OBJECT
public:
    explicit PostSignUI(QWidget* parent = nullptr);
    ~PostSignUI() override;

signals:
    void valueChanged();
};

// The signature and watermark panel of the editor's Signature tab: the
// switch, the kind (text or picture), the text with font, colours and
// outline, the picture with its scale and grey option, the opacity, and the
// placement by nine arrow buttons or a free position with a quarter turn.
//
// The panel edits a SignParams record and reports every user change with
// valueChanged(); it never reports what it shows itself (SetParams,
// RestoreParams, Reset's own update). It draws nothing: the renderer
// (print/sign/PostSign.h) stamps the sign.
//
// Placement buttons, in reading order 1 to 9 of a 3 x 3 grid, stand for
// (side, position) pairs: 2, 8, 4, 6 the middles of the top, bottom, left
// and right edges, 5 the centre, 1, 3, 7, 9 the corners. A text sign along a
// side edge is turned (to the right on the left edge, to the left on the
// right edge), and there a corner belongs to the side: a text sign shows two
// buttons for an end of an edge (the edge's middle and the corner).
//
// While the first panel exists, its default text (organisation and product
// name) and font family ("Mistral" when installed, else "Arial") stand in
// for the record's own defaults when parameters are read from a list.
#pragma once

#include "print/SignParams.h"

#include <QFontDatabase>
#include <QWidget>

#include <memory>

class PostSignUIClass;

namespace Zorpa {
class KeyedValueList;
}

class PostSignUI : public QWidget
{
    Q_OBJECT
public:
    explicit PostSignUI(QWidget* parent = nullptr);
    ~PostSignUI() override;

    // LoadParams into a fresh record, then SetParams. Emits nothing.
    void RestoreParams(const Zorpa::KeyedValueList& list);
    // The record a list holds (defaults for what it lacks).
    static void LoadParams(const Zorpa::KeyedValueList& list, SignParams& params);
    // The record the controls show.
    void GetParams(SignParams& params) const;
    // The controls from the record. Emits nothing.
    void SetParams(const SignParams& params);
    // The record the controls show into the list (22 entries).
    void StoreParams(Zorpa::KeyedValueList& list) const;

    // The process-wide defaults (null while no panel exists).
    static const QString* DefaultSignText();
    static const QString* DefaultSignFamily();

    PostSignUIClass& Form() const { return *ui; }

signals:
    void valueChanged();

protected:
    bool event(QEvent* e) override;

private slots:
    void Retranslate();
    void my_signApplyChanged();
    void my_signCommonChanged();
    void my_signFontFamily_activated(int index);
    void my_signFontStyle_clicked();
    void my_signFontChanged();
    void my_btnMove_1_clicked(bool checked);
    void my_btnMove_2_clicked(bool checked);
    void my_btnMove_3_clicked(bool checked);
    void my_btnMove_4_clicked(bool checked);
    void my_btnMove_5_clicked(bool checked);
    void my_btnMove_6_clicked(bool checked);
    void my_btnMove_7_clicked(bool checked);
    void my_btnMove_8_clicked(bool checked);
    void my_btnMove_9_clicked(bool checked);
    void OnAlignChanged();
    void OnLeftClicked(bool set);
    void OnRightClicked(bool set);
    void OnBtnResetClicked();
    void ChoosePicture();

private:
    // The item of signFontFamily that shows a family (see the .cpp).
    int FamilyIndex(const QString& family) const;
    void ShowPictureTip();
    void GetAlignment(int& side, int& pos) const;
    void SetAlignment(int side, int pos);
    void UpdateStyleMetrics();
    // The shift and the turn boxes of a button placement.
    void ShowPlacement(int side, int pos);
    bool TextMode() const;
    void UpdateGlowFrame();
    void ShowPicture(const QString& path);
    void EmitUnlessUpdating();
    bool Checked(int button) const;
    void Check(int button, bool on);

    std::unique_ptr<PostSignUIClass> ui;
    QFontDatabase fontDatabase;
    bool isUpdating = false;
    bool lastBold = false;
    bool lastItalic = false;
};

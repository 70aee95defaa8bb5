// The rows of the layer-effect panels bound to the fields of an effect's
// record (EffectField, EffectRecords.h): a row list names each row's kind,
// field key, object name and caption; FieldRows makes the rows in the
// panel's group, sets them up from the fields' ranges and units, connects
// each to its field and shows a record in them. Both the one-colour panels
// (EffectPanels.cpp) and the relief panel (ReliefPanel.cpp) are built on it;
// what only one of them has (the relief's two blend rows) stays with it.
#pragma once

#include "core/SignalBlocker.h"
#include "gui/Param.h"
#include "gui/ZorpaShiftAngle.h"
#include "gui/layereffects/EffectPanelCommon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zorpa::Document {

inline QString EffectPanelText(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

inline int32_t ModeOf(const LayerCombiner::ptr_t& c) { return c ? c->Mode() : kModeNormal; }
inline float OpacityOf(const LayerCombiner::ptr_t& c) { return c ? c->Opacity() : 1.0f; }

// The record's combiner made private to the record (a new one when it has
// none), ready for a change.
inline LayerCombiner& OwnCombiner(LayerCombiner::ptr_t& c)
{
    if (!c)
        c.Reset(new LayerCombiner);
    else
        c.Detach();
    return *c;
}

// One member of the record of the effect of class E set to value.
template <class E, class P, class V>
void ChangeMember(EffectEditSession& s, V P::*member, V value, bool notify)
{
    s.Change<E>([&](const E& e) { return e.Params().*member == value; },
                [&](E& e) { e.ParamsForWrite().*member = value; }, notify);
}

// The default record in place of the effect's (its new combiners with it),
// unless they are equal already; true when something changed.
template <class E, class P>
bool PutDefaults(EffectEditSession& s, const P& defaults)
{
    if (!s.Editing())
        return false;
    const auto* now = qobject_cast<const E*>(s.Current());
    if (!now || now->Params().IsEqual(defaults))
        return false;
    auto* e = qobject_cast<E*>(s.ForWrite());
    if (!e)
        return false;
    e->ParamsForWrite() = defaults;
    s.Invalidate(false);
    return true;
}

// How a row shows its field: a slider row; an angle row (its value taken
// when the drag ends); a check box (changed by a click, or by any change of
// its state); the list of the stroke's edge positions; the relief's light
// direction as two radio buttons; the relief's list of the band positions,
// built and never shown.
enum class RowKind { kSlider, kAngle, kClickBox, kStateBox, kPositions, kDirection, kHiddenPositions };

struct PanelRow
{
    RowKind kind;
    const char* key; // the effect field
    const char* objectName;
    const char* caption;
};

template <class E>
class FieldRows
{
public:
    using P = std::decay_t<decltype(std::declval<const E&>().Params())>;

    // The rows appended to the form's group, in the list's order.
    void Add(EffectPanelForm& form, QWidget* panel, const std::vector<PanelRow>& list)
    {
        for (const PanelRow& r : list)
            m_rows.push_back(AddRow(form, panel, r));
    }

    // Captions, ranges and units; the list is the one the rows were added from.
    void SetUp(const char* ctx, const std::vector<PanelRow>& list)
    {
        for (size_t i = 0; i < m_rows.size(); ++i)
            SetUpRow(ctx, list[i], m_rows[i]);
    }

    void Connect(QObject* panel, EffectEditSession& session, bool notify)
    {
        EffectEditSession* s = &session;
        for (const Row& row : m_rows) {
            const EffectField<P>* f = row.field;
            auto number = [s, f, notify](int v) { ChangeMember<E>(*s, f->number, int32_t(v), notify); };
            auto flag = [s, f, notify](bool on) { ChangeMember<E>(*s, f->flag, on, notify); };
            switch (row.kind) {
            case RowKind::kSlider:
                QObject::connect(static_cast<GUI::Param*>(row.control), &GUI::Param::valueChanged, panel, number);
                break;
            case RowKind::kAngle:
                QObject::connect(static_cast<GUI::ZorpaAngleParam*>(row.control), &GUI::ZorpaAngleParam::finalizedValue,
                                 panel, number);
                break;
            case RowKind::kClickBox:
                QObject::connect(static_cast<QCheckBox*>(row.control), &QCheckBox::clicked, panel, flag);
                break;
            case RowKind::kStateBox:
                QObject::connect(static_cast<QCheckBox*>(row.control), &QCheckBox::stateChanged, panel,
                                 [flag](int state) { flag(state == 2); });
                break;
            case RowKind::kPositions:
            case RowKind::kHiddenPositions: {
                auto* combo = static_cast<QComboBox*>(row.control);
                QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), panel,
                                 [number, combo](int index) {
                                     if (index >= 0)
                                         number(combo->itemData(index).toInt());
                                 });
                break;
            }
            case RowKind::kDirection: {
                auto* up = static_cast<QRadioButton*>(row.control);
                for (QRadioButton* b : {up, row.down})
                    QObject::connect(b, &QRadioButton::clicked, panel, [flag, up] { flag(up->isChecked()); });
                break;
            }
            }
        }
    }

    // The controls, for blocking their signals while a record is shown.
    QList<QObject*> Controls() const
    {
        QList<QObject*> controls;
        for (const Row& row : m_rows) {
            controls << row.control;
            if (row.down)
                controls << row.down;
        }
        return controls;
    }

    // The record's values in the rows (their signals blocked by the caller).
    void Show(const P& p) const
    {
        for (const Row& row : m_rows) {
            switch (row.kind) {
            case RowKind::kSlider: static_cast<GUI::Param*>(row.control)->setValue(p.*row.field->number); break;
            case RowKind::kAngle:
                static_cast<GUI::ZorpaAngleParam*>(row.control)->setValue(p.*row.field->number);
                break;
            case RowKind::kClickBox:
            case RowKind::kStateBox: static_cast<QCheckBox*>(row.control)->setChecked(p.*row.field->flag); break;
            case RowKind::kPositions: {
                auto* combo = static_cast<QComboBox*>(row.control);
                combo->setCurrentIndex(IndexOfMode(combo, p.*row.field->number));
                break;
            }
            case RowKind::kHiddenPositions:
                static_cast<QComboBox*>(row.control)->setCurrentIndex(std::clamp(p.*row.field->number, 0, 2));
                break;
            case RowKind::kDirection:
                (p.*row.field->flag ? static_cast<QRadioButton*>(row.control) : row.down)->setChecked(true);
                break;
            }
        }
    }

private:
    struct Row
    {
        RowKind kind;
        const EffectField<P>* field;
        QWidget* control;
        QLabel* label = nullptr;      // the lists' and the direction's
        QRadioButton* down = nullptr; // the direction's second button
    };

    static Row AddRow(EffectPanelForm& form, QWidget* panel, const PanelRow& r)
    {
        Row row{r.kind, FindEffectField(E::kFields, r.key), nullptr};
        switch (r.kind) {
        case RowKind::kSlider: row.control = AddParamRow(form, r.objectName); break;
        case RowKind::kAngle: row.control = AddAngleRow(form, r.objectName); break;
        case RowKind::kClickBox:
        case RowKind::kStateBox: {
            auto* box = new QCheckBox(form.group);
            box->setObjectName(QString::fromLatin1(r.objectName));
            form.rows->addWidget(box);
            row.control = box;
            break;
        }
        case RowKind::kPositions: {
            auto* line = new QHBoxLayout;
            line->setSpacing(6);
            row.label = new QLabel(form.group);
            row.label->setObjectName(QStringLiteral("label_2"));
            auto* combo = new QComboBox(form.group);
            combo->setObjectName(QString::fromLatin1(r.objectName));
            line->addWidget(row.label);
            line->addWidget(combo);
            form.rows->addLayout(line);
            row.control = combo;
            break;
        }
        case RowKind::kHiddenPositions: {
            auto* frame = new QFrame(form.group);
            frame->setObjectName(QStringLiteral("framePosition"));
            auto* line = new QHBoxLayout(frame);
            line->setSpacing(4);
            line->setContentsMargins(0, 0, 0, 0);
            row.label = new QLabel(frame);
            row.label->setObjectName(QStringLiteral("label_2"));
            auto* combo = new QComboBox(frame);
            combo->setObjectName(QString::fromLatin1(r.objectName));
            line->addWidget(row.label);
            line->addWidget(combo);
            form.rows->addWidget(frame);
            frame->hide();
            row.control = combo;
            break;
        }
        case RowKind::kDirection: {
            auto* direction = new QWidget(form.group);
            direction->setObjectName(QStringLiteral("horizontalWidget"));
            auto* line = new QHBoxLayout(direction);
            line->setSpacing(8);
            line->setContentsMargins(0, 0, 0, 0);
            row.label = new QLabel(direction);
            row.label->setObjectName(QStringLiteral("label_4"));
            auto* up = new QRadioButton(direction);
            up->setObjectName(QString::fromLatin1(r.objectName));
            row.down = new QRadioButton(direction);
            row.down->setObjectName(QStringLiteral("btnDown"));
            auto* group = new QButtonGroup(panel);
            group->addButton(up);
            group->addButton(row.down);
            up->setChecked(true);
            line->addWidget(row.label);
            line->addStretch();
            line->addWidget(up);
            line->addWidget(row.down);
            form.rows->addWidget(direction);
            row.control = up;
            break;
        }
        }
        return row;
    }

    static void SetUpRow(const char* ctx, const PanelRow& r, const Row& row)
    {
        const QString caption = EffectPanelText(ctx, r.caption);
        switch (row.kind) {
        case RowKind::kSlider: {
            auto* slider = static_cast<GUI::Param*>(row.control);
            slider->setLabel(caption);
            SetUpFieldRow(slider, row.field->low, row.field->high, row.field->unit);
            break;
        }
        case RowKind::kAngle: static_cast<GUI::ZorpaAngleParam*>(row.control)->setText(caption); break;
        case RowKind::kClickBox:
        case RowKind::kStateBox: static_cast<QCheckBox*>(row.control)->setText(caption); break;
        case RowKind::kPositions:
        case RowKind::kHiddenPositions: {
            row.label->setText(caption);
            auto* combo = static_cast<QComboBox*>(row.control);
            const auto blocked = BlockSignalsList({combo});
            if (row.kind == RowKind::kPositions) {
                combo->addItem(EffectPanelText("StrokeEffect", "Inner"), 0);
                combo->addItem(EffectPanelText("StrokeEffect", "Center"), 1);
                combo->addItem(EffectPanelText("StrokeEffect", "Outer"), 2);
                combo->setCurrentIndex(1);
            } else {
                combo->addItem(EffectPanelText("EmbossEffect", "Bevel"), 0);
                combo->addItem(EffectPanelText("EmbossEffect", "BaseEmboss"), 1);
                combo->addItem(EffectPanelText("EmbossEffect", "Scarf"), 2);
            }
            break;
        }
        case RowKind::kDirection: {
            // The light direction is a row of the relief panel alone.
            row.label->setText(caption);
            auto* up = static_cast<QRadioButton*>(row.control);
            up->setText(EffectPanelText("EmbossUIClass", "Up"));
            up->setToolTip(EffectPanelText("EmbossUIClass", "Layer appears to extrude"));
            row.down->setText(EffectPanelText("EmbossUIClass", "Down"));
            row.down->setToolTip(EffectPanelText("EmbossUIClass", "Layer appears to recede"));
            break;
        }
        }
    }

    std::vector<Row> m_rows;
};

} // namespace Zorpa::Document

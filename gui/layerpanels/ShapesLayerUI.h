// The property panels of shapes and text-on-path layers: a "Fill" tab and a
// "Stroke" tab over a working copy of the layer's fill and stroke. `start`
// opens the undo step "Shapes Layer Property" and takes the layer private;
// every tab change is copied into the layer, rendered with the panel's own
// buffer manager and shown at once through the workspace; `accept` keeps the
// live state (when it differs from what the tabs started with) or reverts.
// No named command is sent: the layer changes inside the transaction.
//
// The panels are made by the layers' CreateUI (the makers are installed by
// InstallLayerPanelFactories) without a parent; a host calls start once,
// accept once, and deletes the panel.
#pragma once

#include "datastorage/RectList.h"
#include "document/LayerCombinerPool.h"
#include "document/PropertyPanel.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextOnPathLayer.h"

#include <memory>

class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace Zorpa::Document {

class Layer;
class ShapesFillUI;
class ShapesStrokeUI;
class WorkSpace;

// The generated widget tree of the two-tab panel.
struct ShapesFS_UIClass
{
    QVBoxLayout* verticalLayout_2 = nullptr;
    QTabWidget* tblMode = nullptr;
    QWidget* fillPage = nullptr;
    QWidget* strokePage = nullptr;
    QVBoxLayout* mainLayout1 = nullptr;
    QVBoxLayout* mainLayout2 = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};

// What the two panels share; the kinds differ in how an edit reaches the
// layer (OnLayerInvalidateFS).
class ShapesPanelBase : public BaseAutomationUI
{
    Q_OBJECT
public:
    explicit ShapesPanelBase(const Layer& layer);
    ~ShapesPanelBase() override;

    ShapesFillUI* fillTab() const { return m_fillTab.get(); }
    ShapesStrokeUI* strokeTab() const { return m_strokeTab.get(); }
    ShapesFS_UIClass* form() const { return m_form.get(); }
    ShapeFill& workingFill() { return m_fill; }
    ShapeStroke& workingStroke() { return m_stroke; }
    BlendPool& buffers() { return m_buffers; }

public slots:
    void start(Zorpa::Document::WorkSpace* ws);
    void accept(bool apply);

private slots:
    void OnLayerInvalidateFS();
    void Retranslate();

protected:
    // Takes the edited layer's holder private; false for a layer of
    // another kind.
    virtual bool TakeHolder(Layer& edited) = 0;
    virtual const ShapeFill& HolderFill() const = 0;
    virtual const ShapeStroke& HolderStroke() const = 0;
    // Copies the working records into the holder, lays out and renders;
    // false when neither record changed. changed: plane rectangles.
    virtual bool PushRecords(DataStorage::RectList& changed) = 0;
    // The edited layer and its holder for writing (m_edited, the kind's
    // holder); false when the layer is gone or of another kind.
    bool TakeEdited();
    // The area the layer covered before the edit, in document pixels.
    DataStorage::RectList OldArea() const;
    QPoint IntPosition() const;

    WorkSpace* m_workspace = nullptr;
    const Layer* m_layer;      // the layer that made the panel (its id names the edited one)
    Layer* m_edited = nullptr; // that layer taken for writing, valid until the next TakeEdited
    BlendPool m_buffers;
    ShapeFill m_fill;
    ShapeStroke m_stroke;

private:
    std::unique_ptr<ShapesFS_UIClass> m_form;
    std::unique_ptr<ShapesFillUI> m_fillTab;
    std::unique_ptr<ShapesStrokeUI> m_strokeTab;
};

class ShapesLayerUI : public ShapesPanelBase
{
    Q_OBJECT
public:
    explicit ShapesLayerUI(const Layer& layer);

protected:
    bool TakeHolder(Layer& edited) override;
    const ShapeFill& HolderFill() const override;
    const ShapeStroke& HolderStroke() const override;
    bool PushRecords(DataStorage::RectList& changed) override;

private:
    ShapesLayer::sDataHolder* m_holder = nullptr; // the edited layer's, private
};

class TextOnPathLayerUI : public ShapesPanelBase
{
    Q_OBJECT
public:
    explicit TextOnPathLayerUI(const Layer& layer);

protected:
    bool TakeHolder(Layer& edited) override;
    const ShapeFill& HolderFill() const override;
    const ShapeStroke& HolderStroke() const override;
    bool PushRecords(DataStorage::RectList& changed) override;

private:
    TextOnPathLayer::sDataHolder* m_holder = nullptr; // the edited layer's, private
};

// Installs the makers of the shapes, text-on-path and smart-object panels
// (LayerPanelFactory.h).
void InstallLayerPanelFactories();

} // namespace Zorpa::Document

// The painted mask of the editor (read by Glitch): an indexed pyramid of the
// source's size in the data holder (channel 12, 0 free, 1 painted), the
// dabs and segments of the pen, and the history of finished strokes with
// their state ids (never reused while the model lives).
#pragma once

#include "datastorage/DataPyramid.h"

#include <QObject>
#include <QPointF>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

class MaskModel : public QObject
{
    Q_OBJECT
public:
    explicit MaskModel(Zorpa::DataStorage::DataPyramid& mask, QObject* parent = nullptr);
    ~MaskModel() override;

    // A blank mask of the size with the colour as palette entry 1; the
    // history holds that one state.
    void Reset(const QSize& size, uint32_t argb);
    void SetColor(uint32_t argb);

    // 1 for the brush, 0 for the eraser.
    void SetPenValue(uint8_t v) { penValue_ = v; }
    uint8_t PenValue() const { return penValue_; }

    bool PaintDab(QPointF p, float r);
    bool PaintSegment(QPointF a, QPointF b, float r, bool nested = false);
    void CommitStroke() { PushMaskState(); }

    void PushMaskState();
    void Undo();
    void Redo();
    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ < int(snapshots_.size()) - 1; }
    int MaskStateId() const;
    bool Edited() const { return edited_; }
    QSize Size() const { return mask_.Size(); }
    // Value of one pixel (0 outside).
    uint8_t At(int x, int y) const;

signals:
    void UndoRedoChanged();
    void MaskChanged();

private:
    bool ReadBox(int left, int top, int right, int bottom, int& w, int& h);
    void WriteBox(int left, int top, int w, int h);

    Zorpa::DataStorage::DataPyramid& mask_;
    std::vector<std::unique_ptr<Zorpa::DataStorage::DataPyramid>> snapshots_;
    std::vector<int32_t> stateIds_;
    int32_t current_ = 0;
    int32_t nextId_ = 1;
    uint8_t penValue_ = 1;
    bool edited_ = false;
    std::vector<uint8_t> buffer_;
};

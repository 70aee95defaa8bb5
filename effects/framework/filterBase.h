// The effect base class and the run contract every effect follows.
//
// One object per effect class lives from the editor's start-up to its
// shutdown. The editor calls, on the GUI thread: creation, SetParams of the
// stored values, InitUi once, FindUi after each language change, Activate /
// Deactivate on selection, SyncUi(page, 2) before each run and SyncUi(page, 1)
// after presets, ResetToDefaults, image events, GetParams at shutdown. Run
// and PrepareSecondPass run on the calculation thread or the batch thread.
//
// Run(source, destination, thread, data, useLists, names, values, progress):
//  - progress: the thread's own object when thread is given, else the
//    argument (may be null); a nested range is open for the whole run
//    (FilterRun does it and closes it on every way out);
//  - parameters: with useLists and both lists, a private copy of the table
//    reset to defaults and read from the lists; otherwise the shared table;
//  - the destination already holds the source (channels shared); the run
//    writes the finished image into it and may change its size and channels;
//  - messages go through CalcThread::AskUser only when a thread is given;
//    after a fatal message the run returns false; a cancelled run returns
//    false without a message; the source is never written.
// Effects call runs through ExecuteRun, which turns an allocation failure
// into the message "There is no memory for filter work" and false.
#pragma once

#include "effects/framework/FilterParam.h"
#include "effects/framework/FilterType.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>

class CalcThread;
class DataUtils;
class PluginUI;
class QWidget;

namespace Zorpa::DataStorage {
class DataPyramid;
class PixelPlane;
class ProgressData;
} // namespace Zorpa::DataStorage

namespace Zorpa::DataView {
class ImageWindow;
class Navigator;
} // namespace Zorpa::DataView

// Texts of the messages several effects share (translation context "Velmoria").
namespace FilterMessages {
extern const char* const kNoAlpha;              // "Image not have alpha channel"
extern const char* const kNoMemory;             // "There is no memory for filter work"
extern const char* const kEmptyTexture;         // "Empty texture inadmissibly"
extern const char* const kUnnamedTexture;       // "Unnamed image, select texture again"
extern const char* const kUnableLoadTexture;    // "Unable load texture image"
extern const char* const kIncompleteColorSpace; // "Incomplete color space"
} // namespace FilterMessages

class filterBase
{
public:
    using DataPyramid = Zorpa::DataStorage::DataPyramid;
    using PixelPlane = Zorpa::DataStorage::PixelPlane;
    using ProgressData = Zorpa::DataStorage::ProgressData;

    filterBase() = default;
    virtual ~filterBase();
    filterBase(const filterBase&) = delete;
    filterBase& operator=(const filterBase&) = delete;

    // The generic bodies over the effect's table; effects extend them where
    // their pages need more (dependent enable states and the like).
    virtual void GetParams(QStringList& names, QVariantList& values);
    virtual void SetParams(const QStringList& names, const QVariantList& values);
    virtual void InitUi(QWidget* container);
    virtual void FindUi(QWidget* container);
    // mode 1: values into the widgets; any other mode: widgets into values.
    virtual void SyncUi(QWidget* page, int mode, QWidget* sender = nullptr);
    virtual void ResetToDefaults();
    // Whether the result has a transparent frame (the effect's option).
    virtual bool UsesTransparency();
    // True when a Classic frame must be drawn over the result; then
    // passNames/passValues hold that pass's parameters under Classic's keys.
    virtual bool PrepareSecondPass(bool useLists, const QStringList* names, const QVariantList* values,
                                   QStringList& passNames, QVariantList& passValues);
    virtual bool Run(const DataPyramid& source, PixelPlane& destination, CalcThread* thread, DataUtils* data,
                     bool useLists, const QStringList* names, const QVariantList* values, ProgressData* progress) = 0;
    virtual bool Activate(PluginUI* window, DataUtils* data, Zorpa::DataView::ImageWindow* view,
                          Zorpa::DataView::Navigator* navigator);
    virtual bool Deactivate();
    virtual bool SetItems(const QStringList& paths);
    virtual bool Invalidate();
    virtual bool ViewChanged();
    // Where the source's canvas lies in a result of resultSize that a run
    // made from a source of sourceSize: true with its top-left corner in
    // origin (the editor puts a layered source's layers there, under the
    // result). The base answers (0, 0) for a result of the source's size and
    // false otherwise: a larger or smaller result whose picture was moved or
    // scaled has no place a caller could rely on.
    virtual bool PictureOrigin(const QSize& sourceSize, const QSize& resultSize, QPoint& origin) const;

    // Run inside a guard: an allocation failure (std::bad_alloc, or any
    // std::length_error of a size computation) ends the run with the
    // "There is no memory for filter work" message and false; other
    // exceptions end it with false and a log line.
    static bool ExecuteRun(filterBase& filter, const DataPyramid& source, PixelPlane& destination, CalcThread* thread,
                           DataUtils* data, bool useLists, const QStringList* names, const QVariantList* values,
                           ProgressData* progress);

    // The class-wide table (shared by every object of the class).
    FilterParamTable& Params() { return *m_table; }
    const FilterParamTable& Params() const { return *m_table; }
    const FilterParamTable::ptr_t& ParamsRef() const { return m_table; }

    // Set from the descriptor table after construction.
    int32_t typeId = 0;
    FilterType Type() const { return FilterType(typeId); }
    QString displayName;
    QString idName;
    // Two callables an effect may keep (the frame-pack effect stores its
    // overlay callbacks here); unused by the framework.
    std::function<void()> firstCallback;
    std::function<void()> secondCallback;

protected:
    // The answer of PictureOrigin for effects that grow the plane by a frame
    // of equal widths on opposite sides: the picture sits at the centre.
    static bool CentredPictureOrigin(const QSize& sourceSize, const QSize& resultSize, QPoint& origin);

    // Effect constructors: m_table = FilterParamTable::Shared<MyClass>(fill).
    FilterParamTable::ptr_t m_table = std::make_shared<FilterParamTable>();
};

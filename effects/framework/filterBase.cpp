// Effect defaults of the base class and the guarded run entry.
#include "effects/framework/filterBase.h"
#include "effects/EffectsLog.h"

#include "effects/framework/FilterRun.h"
#include "effects/support/CalcThread.h"

#include <QtGlobal>

#include <new>
#include <stdexcept>

namespace FilterMessages {
const char* const kNoAlpha = QT_TRANSLATE_NOOP("Velmoria", "Image not have alpha channel");
const char* const kNoMemory = QT_TRANSLATE_NOOP("Velmoria", "There is no memory for filter work");
const char* const kEmptyTexture = QT_TRANSLATE_NOOP("Velmoria", "Empty texture inadmissibly");
const char* const kUnnamedTexture = QT_TRANSLATE_NOOP("Velmoria", "Unnamed image, select texture again");
const char* const kUnableLoadTexture = QT_TRANSLATE_NOOP("Velmoria", "Unable load texture image");
const char* const kIncompleteColorSpace = QT_TRANSLATE_NOOP("Velmoria", "Incomplete color space");
} // namespace FilterMessages

filterBase::~filterBase() = default;

void filterBase::GetParams(QStringList& names, QVariantList& values) { Params().GetParams(names, values); }

void filterBase::SetParams(const QStringList& names, const QVariantList& values) { Params().SetParams(names, values); }

void filterBase::InitUi(QWidget* container) { Params().InitUi(container); }

void filterBase::FindUi(QWidget* container) { Params().FindUi(container); }

void filterBase::SyncUi(QWidget* page, int mode, QWidget*) { Params().SyncUi(page, mode == 1); }

void filterBase::ResetToDefaults() { Params().ResetToDefaults(); }

bool filterBase::UsesTransparency() { return false; }

bool filterBase::PrepareSecondPass(bool, const QStringList*, const QVariantList*, QStringList&, QVariantList&)
{
    return false;
}

bool filterBase::Activate(PluginUI*, DataUtils*, Zorpa::DataView::ImageWindow*, Zorpa::DataView::Navigator*)
{
    return false;
}

bool filterBase::Deactivate() { return false; }

bool filterBase::SetItems(const QStringList&) { return false; }

bool filterBase::Invalidate() { return false; }

bool filterBase::ViewChanged() { return false; }

bool filterBase::PictureOrigin(const QSize& sourceSize, const QSize& resultSize, QPoint& origin) const
{
    if (sourceSize != resultSize)
        return false;
    origin = QPoint(0, 0);
    return true;
}

bool filterBase::CentredPictureOrigin(const QSize& sourceSize, const QSize& resultSize, QPoint& origin)
{
    const int dw = resultSize.width() - sourceSize.width(), dh = resultSize.height() - sourceSize.height();
    if (sourceSize.isEmpty() || dw < 0 || dh < 0 || dw % 2 != 0 || dh % 2 != 0)
        return false;
    origin = QPoint(dw / 2, dh / 2);
    return true;
}

bool filterBase::ExecuteRun(filterBase& filter, const DataPyramid& source, PixelPlane& destination, CalcThread* thread,
                            DataUtils* data, bool useLists, const QStringList* names, const QVariantList* values,
                            ProgressData* progress)
{
    try {
        return filter.Run(source, destination, thread, data, useLists, names, values, progress);
    } catch (const std::bad_alloc&) {
        qCWarning(lcEffects, "%s: out of memory", qUtf8Printable(filter.idName));
    } catch (const std::length_error&) {
        qCWarning(lcEffects, "%s: size beyond memory", qUtf8Printable(filter.idName));
    } catch (const std::exception& e) {
        qCWarning(lcEffects, "%s: run failed: %s", qUtf8Printable(filter.idName), e.what());
        return false;
    }
    if (thread)
        thread->AskUser(FilterRun::Translate(FilterMessages::kNoMemory), QString());
    else
        FilterRun::ToSink(FilterRun::Translate(FilterMessages::kNoMemory));
    return false;
}

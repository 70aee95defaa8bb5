// The save options panels of the formats: see SavePanels.h.
#include "fileformat/ui/SavePanels.h"

#include "fileformat/ui/SaveOptionsBMP.h"
#include "fileformat/ui/SaveOptionsJpeg.h"
#include "fileformat/ui/SaveOptionsPDF.h"
#include "fileformat/ui/SaveOptionsPNG.h"
#include "fileformat/ui/SaveOptionsPSD.h"
#include "fileformat/ui/SaveOptionsTGA.h"
#include "fileformat/ui/SaveOptionsTiff.h"
#include "fileformat/ui/SaveOptionsWebp.h"
#include "fileformat/ui/SaveOptionsZorpa.h"

#include <mutex>

namespace Zorpa::Document::FileFormat {

namespace {

// The panel of options made by Options' format: the options class and the
// key are those the format's options constructor passes to MakePanel.
template <class Options, class Panel>
QWidget* MakeFormatPanel(FileSaveOptionsBase* options)
{
    // Options of another class, or a null pointer, make the cast yield null, and the caller gets
    // no panel instead of one bound to the wrong type. The panel is made without a parent, so
    // whoever receives it has to adopt or delete it.
    auto* typed = dynamic_cast<Options*>(options);
    return typed ? new Panel(typed) : nullptr;
}

} // namespace

void InstallSavePanels()
{
    static std::once_flag once;
    // A concurrent caller waits here until the running registration ends, so every normal return
    // finds all makers in place. If the lambda throws, the flag stays unset and the next call
    // registers again.
    std::call_once(once, [] {
        FileSaveOptionsBase::SetPanelMaker(QStringLiteral("BMP"), &MakeFormatPanel<FileSaveOptionsBMP, SaveOptionsBMP>);
        FileSaveOptionsBase::SetPanelMaker(QStringLiteral("Jpeg"),
                                           &MakeFormatPanel<FileSaveOptionsJpeg, SaveOptionsJpeg>);
        FileSaveOptionsBase::SetPanelMaker(QStringLiteral("PDF"), &MakeFormatPanel<FileSaveOptionsPDF, SaveOptionsPDF>);
        FileSaveOptionsBase::SetPanelMaker(QStringLiteral("PNG"), &MakeFormatPanel<FileSaveOptionsPNG, SaveOptionsPNG>);
        FileSaveOptionsBase::SetPanelMaker(QStringLiteral("PSD"), &MakeFormatPanel<FileSaveOptionsPSD, SaveOptionsPSD>);
        FileSaveOptionsBase::SetPanelMaker(QStringLiteral("TGA"), &MakeFormatPanel<FileSaveOptionsTGA, SaveOptionsTGA>);
        FileSaveOptionsBase::SetPanelMaker(QStringLiteral("Tiff"),
                                           &MakeFormatPanel<FileSaveOptionsTiff, SaveOptionsTiff>);
        // For example, CreateSaveOptionsWithPanel passes true to the FileSaveOptionsWebp
        // constructor; the maker under this key then casts those options back to their class and
        // builds a SaveOptionsWebp on them.
        FileSaveOptionsBase::SetPanelMaker(QStringLiteral("Webp"),
                                           &MakeFormatPanel<FileSaveOptionsWebp, SaveOptionsWebp>);
        FileSaveOptionsBase::SetPanelMaker(QStringLiteral("Zorpa"),
                                           &MakeFormatPanel<FileSaveOptionsZorpa, SaveOptionsZorpa>);
    });
}

} // namespace Zorpa::Document::FileFormat

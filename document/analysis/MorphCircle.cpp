// Entry points of circular dilation and erosion: argument checks, dispatch
// on the channel type and the one place the operation objects are
// instantiated.
#include "document/analysis/MorphCircle.h"

#include "document/DocLog.h"
#include "document/analysis/MorphOps.h"

namespace Zorpa::DataStorage {

// Explicit instantiation emits every member defined in the included headers, for three sample
// types with a maximum and a minimum each. A further sample type also needs a case in the switch
// of CircleMorphology.
template class MegatileProcessing<unsigned char, 1024>;
template class MegatileProcessing<unsigned short, 1024>;
template class MegatileProcessing<float, 1024>;
template class vHGW_Circle_apply<unsigned char, fmax<unsigned char>, 1024>;
template class vHGW_Circle_apply<unsigned char, fmin<unsigned char>, 1024>;
template class vHGW_Circle_apply<unsigned short, fmax<unsigned short>, 1024>;
template class vHGW_Circle_apply<unsigned short, fmin<unsigned short>, 1024>;
template class vHGW_Circle_apply<float, fmax<float>, 1024>;
template class vHGW_Circle_apply<float, fmin<float>, 1024>;

namespace {

// op is a template argument, not a runtime pointer, so each pairing of sample type and extremum is
// its own class and the compiler can inline the comparison into the line passes.
template <class T, T& (*op)(T&, T&)>
void Run(int radius, const DataChannel& source, DataChannel& destination, const RectList& region,
         ProgressData* progress)
{
    // The object lives for this one call and is bound to one source, destination and radius.
    vHGW_Circle_apply<T, op, 1024> apply(&destination, source, radius);
    apply.process(region, progress);
}

// dilate is fixed at compile time and picks both the extremum and the name used in the log, so the
// two entry points share the same checks.
template <bool dilate>
void CircleMorphology(int radius, const DataChannel& source, DataChannel& destination, const RectList& region,
                      ProgressData* progress)
{
    // This test comes before the type checks, so a radius of 0 reaches copyRegion even for channel
    // types the switch below ignores. The zero point means no offset.
    if (radius <= 0) {
        if (&source != &destination)
            copyRegion(destination, source, region, Zorpa::Detail::PointT<int>(0, 0));
        return;
    }
    // The limit itself is accepted; only kMaxCircleRadius + 1 and above are refused.
    if (radius > kMaxCircleRadius) {
        qCWarning(Zorpa::Document::lcDoc()) << (dilate ? "DilateCircle" : "ErodeCircle") << "radius" << radius
                                            << "is above the supported" << kMaxCircleRadius;
        return;
    }
    // The megatiles are read in the source's element size and written as
    // they are: another destination type would be read past the buffer.
    if (&source != &destination && destination.type() != source.type()) {
        qCWarning(Zorpa::Document::lcDoc()) << (dilate ? "DilateCircle" : "ErodeCircle") << "destination type"
                                            << destination.type() << "differs from source type" << source.type();
        return;
    }
    // The source type alone can choose the kernel, because the destination type was found equal
    // above.
    switch (source.type()) {
    case kChannelU8:
        Run<unsigned char, dilate ? fmax<unsigned char> : fmin<unsigned char>>(radius, source, destination, region,
                                                                               progress);
        break;
    case kChannelU16:
        Run<unsigned short, dilate ? fmax<unsigned short> : fmin<unsigned short>>(radius, source, destination, region,
                                                                                  progress);
        break;
    case kChannelFloat:
        Run<float, dilate ? fmax<float> : fmin<float>>(radius, source, destination, region, progress);
        break;
    // Unlike the two refusals above, an unserved type returns without a log entry and leaves the
    // destination unchanged.
    default: break;
    }
}

} // namespace

void DilateCircle(int radius, const DataChannel& source, DataChannel& destination, const RectList& region,
                  ProgressData* progress)
{
    CircleMorphology<true>(radius, source, destination, region, progress);
}

void ErodeCircle(int radius, const DataChannel& source, DataChannel& destination, const RectList& region,
                 ProgressData* progress)
{
    CircleMorphology<false>(radius, source, destination, region, progress);
}

} // namespace Zorpa::DataStorage

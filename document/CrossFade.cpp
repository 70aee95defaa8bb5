// CrossFade over the interpolation operations of the kernels: ipol5 for the
// colours (alpha weighted), ipol3 for the alpha.
#include "document/CrossFade.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Interp5.h"
#include "datastorage/kernels/Processing.h"

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;
using DataStorage::ProcessingSource;
using DataStorage::ProcessingTarget;

void CrossFade(PixelPlane& dst, const PixelPlane& from, const PixelPlane& to, const DataChannel* weightChannel,
               float weight, const DataStorage::RectList& rects, uint32_t channelMask, const std::atomic<int>* stop)
{
    if (!(weight > 0.0f) || rects.IsEmpty() || channelMask == 0)
        return;
    const float w = weight > 1.0f ? 1.0f : weight;
    // Without a weight channel an opaque one of the plane's size stands in;
    // all its tiles share one uniform tile, so it costs no memory.
    DataChannel full;
    if (!weightChannel) {
        full = DataChannel(to.Size(), -1);
        DataStorage::fillRectMax(full, full.bounds());
        weightChannel = &full;
    }
    const DataChannel* fa = from.GetChannel(13);
    const DataChannel* ta = to.GetChannel(13);
    if (!fa || !ta || !dst.HasChannel(13))
        return;
    // Keep the from-alpha readable while dst's alpha is rewritten last.
    DataChannel faCopy(*fa);
    DataChannel taCopy(*ta);
    auto op = DataStorage::MakeProcessing_ipol5(dst.GetCommonType(), from.GetCommonType(), to.GetCommonType(),
                                                weightChannel->type());
    if (op) {
        op->SetOpacity(w);
        for (int id = 1; id <= 12; ++id) {
            if (!(channelMask & (1u << id)) || !dst.HasChannel(id) || !from.HasChannel(id) || !to.HasChannel(id))
                continue;
            const DataChannel* f = from.GetChannel(id);
            const DataChannel* t = to.GetChannel(id);
            DataChannel fCopy(*f), tCopy(*t);
            DataChannel* out = dst.GetChannelForWrite(id);
            DataStorage::ProcessChannels6(*op, ProcessingTarget(out, rects), ProcessingSource(&fCopy),
                                          ProcessingSource(&faCopy), ProcessingSource(&tCopy),
                                          ProcessingSource(&taCopy), ProcessingSource(weightChannel));
            if (stop && stop->load(std::memory_order_relaxed))
                return;
        }
    }
    auto aop =
        DataStorage::MakeProcessing_ipol3(dst.GetChannelType(13), faCopy.type(), taCopy.type(), weightChannel->type());
    if (!aop)
        return;
    aop->SetOpacity(w);
    DataChannel* outA = dst.GetChannelForWrite(13);
    DataStorage::ProcessChannels4(*aop, ProcessingTarget(outA, rects), ProcessingSource(&faCopy),
                                  ProcessingSource(&taCopy), ProcessingSource(weightChannel));
}

} // namespace Zorpa::Document

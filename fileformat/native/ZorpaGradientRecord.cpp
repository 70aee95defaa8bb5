// The gradient value record of the native document (see ZorpaLayers.h).
#include "fileformat/native/ZorpaLayers.h"

namespace Zorpa::Document::FileFormat {

// Smallest stop: position, two bytes, opacity and a 6-byte grey colour.
constexpr int64_t kMinStopBytes = 4 + 2 + 4 + 6;

void ReadGradientRecord(BlockFileStruct& in, GradientData& gradient)
{
    gradient = GradientData();
    gradient.smooth = int32_t(in.ReadUInt32());
    const uint32_t count = in.ReadUInt32();
    // The count never decides an allocation beyond what the block holds.
    in.Need(int64_t(count) * kMinStopBytes);
    std::vector<GradientData::Point> points;
    points.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        GradientData::Point p;
        p.position = in.ReadFloat();
        p.colorEnabled = in.ReadBool();
        p.opacityEnabled = in.ReadBool();
        p.opacity = int32_t(in.ReadUInt32());
        p.color = ReadColorRecord(in);
        points.push_back(std::move(p));
    }
    if (points.size() >= 2)
        gradient.points.swap(points);
}

int64_t WriteGradientRecord(ZorpaFileStruct& out, const GradientData& gradient)
{
    int64_t n = out.WriteUInt32(uint32_t(gradient.smooth));
    n += out.WriteUInt32(uint32_t(gradient.points.size()));
    for (const GradientData::Point& p : gradient.points) {
        n += out.WriteFloat(p.position);
        n += out.WriteBool(p.colorEnabled);
        n += out.WriteBool(p.opacityEnabled);
        n += out.WriteUInt32(uint32_t(p.opacity));
        n += WriteColorRecord(out, p.color);
    }
    return n;
}

} // namespace Zorpa::Document::FileFormat

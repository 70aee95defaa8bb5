// The value records every layer record is built from: colours, transform
// parameters, vector paths, path lists and document paths, and the extras
// form (see ZorpaLayers.h).
#include "fileformat/native/ZorpaLayers.h"

#include "cmm/ProfileRegistry.h"
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaMetadataBlocks.h"

#include <cmath>
#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::ColorExchange;
using DataStorage::VPath;
using DataStorage::VPaths;

// --- extras --------------------------------------------------------------------

void NativeExtras::Set(const char* key, const QVariant& value)
{
    // Keys stay unique: a key already present has its value replaced in place, so it keeps its
    // position in the order the write functions follow.
    for (auto& kv : values)
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    values.emplace_back(QByteArray(key), value);
}

bool NativeExtras::Has(const char* key) const
{
    for (const auto& kv : values)
        if (kv.first == key)
            return true;
    return false;
}

QVariant NativeExtras::Value(const char* key) const
{
    for (const auto& kv : values)
        if (kv.first == key)
            return kv.second;
    // An invalid QVariant stands for a missing key; Has tells that apart from a key stored with an
    // invalid value.
    return QVariant();
}

double NativeExtras::Double(const char* key, double fallback) const
{
    // The fallback covers both a missing key and a value that does not convert to a number. A
    // stored 0 converts, so it is returned as 0.
    const QVariant v = Value(key);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isValid() && ok ? d : fallback;
}

int64_t WriteExtrasRecords(ZorpaFileStruct& out, const NativeExtras& extras)
{
    // The records go out back to back with no count or directory, the form ReadTrailingExtras
    // reads, so they must come last in their block.
    int64_t total = 0;
    for (const auto& kv : extras.values)
        total += WriteValueRecord(out, kv.first, kv.second);
    return total;
}

int64_t WriteExtrasBlock(ZorpaFileStruct& out, const NativeExtras& extras)
{
    // Nothing is written for an empty set, not even an empty directory; ReadExtrasBlock likewise
    // takes a zero size as no extras.
    if (extras.Empty())
        return 0;
    DirList entries;
    int64_t total = 0;
    for (const auto& kv : extras.values)
        total += AddEntry(entries, NativeId::kValue, WriteValueRecord(out, kv.first, kv.second));
    // The directory follows the records because its entries hold their sizes, known once they are
    // written. The returned size covers both.
    return total + out.WriteBlockDirectory(entries);
}

NativeExtras ReadTrailingExtras(BlockFileStruct& in)
{
    NativeExtras extras;
    // The end of the block is the end marker, so the caller must pass a block that stops where the
    // extras stop. A repeated key keeps its last value.
    while (in.Left() > 0) {
        NativeValue value;
        // A record of an unknown type has no length: nothing after it can
        // be found.
        if (!ReadValueRecord(in, nullptr, value))
            break;
        extras.Set(value.key.constData(), value.Variant());
    }
    return extras;
}

NativeExtras ReadExtrasBlock(BlockFileStruct& container, int64_t base, const BlockDirectory& dir)
{
    NativeExtras extras;
    const BlockEntry* e = FirstEntry(dir, NativeId::kExtras);
    if (!e || e->size == 0)
        return extras;
    // The entry is resolved against the container's base; the inner entries are resolved from 0
    // because they belong to this block.
    BlockFileStruct block(container, base, *e);
    const BlockDirectory inner = block.ReadBlockDirectory();
    for (const BlockEntry& v : inner) {
        // Each value has its own entry here, so one that cannot be read is passed over and the
        // rest still load, unlike in ReadTrailingExtras.
        if (v.id != NativeId::kValue || v.size == 0)
            continue;
        BlockFileStruct record(block, 0, v);
        NativeValue value;
        if (ReadValueRecord(record, nullptr, value))
            extras.Set(value.key.constData(), value.Variant());
    }
    return extras;
}

// --- colours ---------------------------------------------------------------------

namespace {

// The result is also the index of alpha, which sits right after the components in the values
// array: model 3 has components 0 to 3 and alpha at 4.
int ComponentsOf(int model)
{
    switch (model) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return 3;
    default: return 0;
    }
}

} // namespace

ColorExchange ReadColorRecord(BlockFileStruct& in)
{
    // The length byte counts itself, so the record is measured from here and not from the byte
    // after it.
    const int64_t p = in.Pos();
    const uint8_t length = in.ReadByte();
    if (p + int64_t(length) > in.Size())
        ThrowReadBeyond();
    const uint8_t model = in.ReadByte();
    // A single channel has no alpha: length, model, channel id and one float, 7 bytes in all.
    if (model == 0) {
        const uint8_t channel = in.ReadByte();
        if (channel < 13 || channel > 16)
            ThrowDamaged();
        ColorExchange c(0);
        c.channelId = channel;
        c.values[0] = in.ReadFloat();
        return c;
    }
    if (model > 4)
        ThrowDamaged();
    ColorExchange c(model);
    const int n = ComponentsOf(model);
    for (int i = 0; i < n; ++i)
        c.values[i] = in.ReadFloat();
    // Alpha is optional and defaults to 1. For model 2, length 14 (2 + 3 * 4) ends after the
    // components, while length 18 leaves four bytes that are read as alpha.
    c.values[n] = 1.0f;
    if (in.Pos() - p < int64_t(length))
        c.values[n] = in.ReadFloat();
    // The record's own length decides where the next field starts.
    if (in.Pos() - p < int64_t(length))
        in.MoveTo(p + length);
    // The record names no profile, so the colour is returned without one; WriteColorRecord then
    // skips its profile conversion and writes the same numbers back.
    c.profile = CMM::cProfile::ptr_t();
    return c;
}

int64_t WriteColorRecord(ZorpaFileStruct& out, const ColorExchange& colourIn)
{
    ColorExchange colour = colourIn;
    int model = colour.model;
    // Indexed colours and single channels the record cannot name are
    // stored in the colours they show.
    if (model == 5 || (model == 0 && (colour.channelId < 13 || colour.channelId > 16)) || model < 0 || model > 5) {
        // A channel outside 13 to 16 becomes model 1, any other case here model 2. After this step
        // the model is 0 to 4, the range ReadColorRecord accepts.
        ColorExchange rgb(model == 0 ? 1 : 2);
        colour.ConvertTo(rgb);
        colour = rgb;
        model = colour.model;
    }
    if (model != 0 && colour.profile) {
        // As the record cannot say which profile its numbers belong to, a colour in another
        // profile is converted to the built-in one of its model. Without a manager or a built-in
        // profile the numbers are written unconverted.
        DataStorage::cManagerCMM_Profile* manager = DataStorage::cManagerCMM_Profile::Instance();
        const CMM::cProfile::ptr_t builtIn =
            manager ? manager->FindProfile(DataStorage::cManagerCMM_Profile::BuiltInProfileName(model))
                    : CMM::cProfile::ptr_t();
        if (builtIn && builtIn.get() != colour.profile.get()) {
            ColorExchange target(model);
            target.profile = builtIn;
            colour.ConvertTo(target);
            // Alpha is copied across by hand, so the record carries the source's alpha whatever
            // the conversion leaves in the target.
            target.values[ComponentsOf(model)] = colour.values[ComponentsOf(model)];
            colour = target;
        }
    }
    // 22 bytes is the largest record: length, model, four components and alpha, 2 + 5 * 4.
    uint8_t raw[22];
    int n = 2;
    raw[1] = uint8_t(model);
    auto putFloat = [&](float f) {
        std::memcpy(raw + n, &f, 4);
        n += 4;
    };
    if (model == 0) {
        raw[n++] = uint8_t(colour.channelId);
        putFloat(colour.values[0]);
    } else {
        const int k = ComponentsOf(model);
        for (int i = 0; i < k; ++i)
            putFloat(colour.values[i]);
        const float alpha = colour.values[k];
        if (!(alpha == 1.0f)) // a NaN alpha is written
            putFloat(alpha);
    }
    // The length goes in last, once it is known whether alpha was added; ReadColorRecord relies on
    // it to tell if alpha is there.
    raw[0] = uint8_t(n);
    return out.WriteRawBytes(raw, n);
}

// --- transform parameters and paths -------------------------------------------

void ReadTransformParams(BlockFileStruct& in, XFormUtils::TransformParams& params, bool perspective)
{
    // The angle is a 4-byte float and the rest are doubles, so the block is 36 bytes, or 52 with
    // perspective. WriteTransformParams always writes the perspective pair, so its output must be
    // read with perspective set.
    params.angle = in.ReadFloat();
    params.scaleX = in.ReadDouble();
    params.scaleY = in.ReadDouble();
    params.shearX = in.ReadDouble();
    params.shearY = in.ReadDouble();
    if (perspective) {
        params.perspectiveX = in.ReadDouble();
        params.perspectiveY = in.ReadDouble();
    } else {
        params.perspectiveX = params.perspectiveY = 0;
    }
}

int64_t WriteTransformParams(ZorpaFileStruct& out, const XFormUtils::TransformParams& params)
{
    int64_t total = out.WriteFloat(params.angle);
    total += out.WriteDouble(params.scaleX);
    total += out.WriteDouble(params.scaleY);
    total += out.WriteDouble(params.shearX);
    total += out.WriteDouble(params.shearY);
    total += out.WriteDouble(params.perspectiveX);
    total += out.WriteDouble(params.perspectiveY);
    return total;
}

VPath::ptr_t ReadPathRecord(BlockFileStruct& in, int version)
{
    VPath::ptr_t path(new VPath);
    // Later versions put fields between older ones, so the order of these tests is the layout.
    // Version 1 starts directly at the mode byte.
    if (version >= 3)
        path->SetStoredValue(int32_t(in.ReadUInt32()));
    if (version >= 2)
        in.ReadUInt32(); // the second attribute word: not held by our paths
    if (version >= 3) {
        // These two doubles are read just to move past them; WritePathRecord puts 0.5 in both.
        in.ReadDouble();
        in.ReadDouble();
    }
    const uint8_t mode = in.ReadByte();
    const bool closed = in.ReadBool();
    bool option = false;
    if (version >= 3)
        option = in.ReadBool();
    const uint32_t count = in.ReadUInt32();
    // The size is checked before the points are allocated, so the count is not trusted on its own.
    // It is computed in 64 bits because a u32 count times 17 can exceed 32 bits.
    in.Need(int64_t(count) * 17);
    std::vector<DataStorage::VPathPoint>& points = path->Points();
    points.resize(count);
    const QByteArray raw = in.ReadExactly(int64_t(count) * 17);
    const char* p = raw.constData();
    for (uint32_t i = 0; i < count; ++i, p += 17) {
        // A stored point is 17 packed bytes, x, y and a type byte, so the fields are copied one by
        // one instead of as a whole struct. A type above 3 becomes 0.
        std::memcpy(&points[i].x, p, 8);
        std::memcpy(&points[i].y, p + 8, 8);
        const uint8_t type = uint8_t(p[16]);
        points[i].type = type > 3 ? 0 : type;
    }
    if (version >= 4)
        path->SetName(QString::fromUtf8(in.ReadByteString()));
    path->SetMode(mode <= 2 ? mode : 0);
    path->SetClosed(closed);
    if (version >= 3)
        path->SetOptionBit(option);
    path->MarkChanged();
    return path;
}

int64_t WritePathRecord(ZorpaFileStruct& out, const VPath& path)
{
    QByteArray raw;
    auto put = [&raw](const void* v, int n) { raw.append(static_cast<const char*>(v), n); };
    // The layout is the one ReadPathRecord expects for version 4: 31 fixed bytes, 17 for each
    // point, then the name. A change here must be matched there.
    const uint32_t word1 = uint32_t(path.StoredValue()), word2 = 0;
    const double reserved = 0.5;
    put(&word1, 4);
    put(&word2, 4);
    put(&reserved, 8);
    put(&reserved, 8);
    const int32_t mode = path.Mode();
    raw.append(char(mode >= 0 && mode <= 2 ? mode : 0));
    raw.append(char((path.Flags() & VPath::kClosed) ? 1 : 0));
    // This byte comes back as the option bit in ReadPathRecord.
    raw.append(char((path.Flags() & VPath::kNonZero) ? 1 : 0));
    const uint32_t count = uint32_t(path.Points().size());
    put(&count, 4);
    for (const DataStorage::VPathPoint& pt : path.Points()) {
        put(&pt.x, 8);
        put(&pt.y, 8);
        raw.append(char(pt.type >= 0 && pt.type <= 3 ? pt.type : 0));
    }
    int64_t total = out.WriteRawBytes(raw.constData(), raw.size());
    total += out.WriteByteString(path.Name().toUtf8());
    return total;
}

void ReadPathList(BlockFileStruct& in, VPaths& paths)
{
    const uint32_t count = in.ReadUInt32();
    // A version-4 record takes at least 32 bytes.
    in.Need(int64_t(count) * 32);
    // The paths are appended, so whatever the list already holds stays in front of them.
    for (uint32_t i = 0; i < count; ++i)
        paths.Paths().push_back(ReadPathRecord(in, 4));
}

int64_t WritePathList(ZorpaFileStruct& out, const VPaths& paths)
{
    // Null pointers are skipped, so the count needs its own pass before the records: three
    // pointers with one null give a count of 2. Both loops must use the same test.
    uint32_t count = 0;
    for (const VPath::ptr_t& p : paths.Paths())
        if (p)
            ++count;
    int64_t total = out.WriteUInt32(count);
    for (const VPath::ptr_t& p : paths.Paths())
        if (p)
            total += WritePathRecord(out, *p);
    return total;
}

void ReadDocPathRecord(BlockFileStruct& in, DocPath& path)
{
    path.SetName(in.ReadUtf16String());
    DocPath::DataPtr& data = path.DataForWrite();
    // The holder is detached before its fields are set, and the path list behind it is detached
    // separately before it is filled.
    data.Detach();
    data->posX = in.ReadDouble();
    data->posY = in.ReadDouble();
    XFormUtils::TransformParams params;
    ReadTransformParams(in, params);
    data->angle = params.angle;
    data->scaleX = params.scaleX;
    data->scaleY = params.scaleY;
    data->shearX = params.shearX;
    data->shearY = params.shearY;
    data->perspectiveX = params.perspectiveX;
    data->perspectiveY = params.perspectiveY;
    if (!data->paths)
        data->paths.Reset(new VPaths);
    data->paths.Detach();
    ReadPathList(in, *data->paths);
    // The extras run to the end of the input, so it must cover just this one path. Without an Id
    // the path keeps the id it had.
    const NativeExtras extras = ReadTrailingExtras(in);
    if (extras.Has("Id"))
        path.SetId(extras.Value("Id").toInt());
    // The mask is drawn from the vectors just read, never taken from a file
    // (where the painting services are linked; the file tools draw none).
    if (const NativeLayerKinds::Services* kinds = NativeLayerKinds::Get())
        if (kinds->rasterizePath)
            kinds->rasterizePath(*data);
    data->maskStale = true;
}

int64_t WriteDocPathRecord(ZorpaFileStruct& out, const DocPath* path, bool withId)
{
    // A path without data writes nothing and returns 0, which lets the caller see that there is no
    // record.
    if (!path || !path->Data())
        return 0;
    const DocPath::sDataHolder& d = *path->Data();
    int64_t total = out.WriteUtf16String(path->Name());
    total += out.WriteDouble(d.posX);
    total += out.WriteDouble(d.posY);
    XFormUtils::TransformParams params;
    params.angle = d.angle;
    params.scaleX = d.scaleX;
    params.scaleY = d.scaleY;
    params.shearX = d.shearX;
    params.shearY = d.shearY;
    params.perspectiveX = d.perspectiveX;
    params.perspectiveY = d.perspectiveY;
    total += WriteTransformParams(out, params);
    if (d.paths)
        total += WritePathList(out, *d.paths);
    else
        total += out.WriteUInt32(0);
    if (withId) {
        NativeExtras extras;
        // The Id goes out as a trailing extras record, so nothing may be written after it within
        // the same block.
        extras.Set("Id", int(path->Id()));
        total += WriteExtrasRecords(out, extras);
    }
    return total;
}

} // namespace Zorpa::Document::FileFormat

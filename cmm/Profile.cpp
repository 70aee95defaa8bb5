// Reading, writing and the tag table of cProfileData.
#include "cmm/Profile.h"

#include "cmm/Adaptation.h"
#include "cmm/CmmLog.h"
#include "cmm/LUT.h"
#include "cmm/ToneCurve.h"
#include "core/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace Zorpa::CMM {

namespace {

// Holds a colour profile as header fields plus a map from tag signature to an untyped value, and
// moves it from and to a stream. The map owns its values; copying, freeing, reading and writing
// them goes through CallTagHandler, which is given the signature. Typed access compares the
// signature's family with that of the C++ type before it casts. Reading takes the header, the
// directory and the tags in that order, then derives media white and black. Writing goes back to
// fill in the directory, the size and the ID, so it needs a device that can seek.
template <typename T>
struct FamilyOf;
template <>
struct FamilyOf<QString>
{
    static constexpr TagFamily value = TagFamily::Text;
};
template <>
struct FamilyOf<sCIEXYZ>
{
    static constexpr TagFamily value = TagFamily::XYZ;
};
template <>
struct FamilyOf<sMatrix3>
{
    static constexpr TagFamily value = TagFamily::Array;
};
template <>
struct FamilyOf<sChromaticity>
{
    static constexpr TagFamily value = TagFamily::Chromaticity;
};
template <>
struct FamilyOf<QDateTime>
{
    static constexpr TagFamily value = TagFamily::DateTime;
};
template <>
struct FamilyOf<cToneCurve>
{
    static constexpr TagFamily value = TagFamily::Curve;
};
template <>
struct FamilyOf<cLUT>
{
    static constexpr TagFamily value = TagFamily::Lut;
};
template <>
struct FamilyOf<sUnknownTag>
{
    static constexpr TagFamily value = TagFamily::Unknown;
};

// Most significant byte first, so 0x77747074 gives "wtpt".
QString SigText(uint32_t s)
{
    const char c[4] = {char(s >> 24), char(s >> 16), char(s >> 8), char(s)};
    return QString::fromLatin1(c, 4);
}

} // namespace

cProfileData::cProfileData() = default;

cProfileData::~cProfileData()
{
    // The map holds bare void pointers, so each value has to be freed by the handler of its own
    // signature.
    for (auto& [sig, value] : tags_)
        CallTagHandler(uint32_t(sig), kTagFree, value, 0);
}

// Null means either that the tag is absent or that its signature belongs to another family;
// callers cannot tell the two apart.
template <typename T>
const T* cProfileData::TagAs(uint32_t sig) const
{
    // The cast from void has no check of its own; the family comparison is what keeps a curve from
    // being read as a matrix.
    return TagFamilyOf(sig) == FamilyOf<T>::value ? static_cast<const T*>(Tag(sig)) : nullptr;
}
// The template's body is in this file, so other files can link only against the types instantiated
// here. A new value type needs a line here and a FamilyOf specialisation.
template const QString* cProfileData::TagAs<QString>(uint32_t) const;
template const sCIEXYZ* cProfileData::TagAs<sCIEXYZ>(uint32_t) const;
template const sMatrix3* cProfileData::TagAs<sMatrix3>(uint32_t) const;
template const sChromaticity* cProfileData::TagAs<sChromaticity>(uint32_t) const;
template const QDateTime* cProfileData::TagAs<QDateTime>(uint32_t) const;
template const cToneCurve* cProfileData::TagAs<cToneCurve>(uint32_t) const;
template const cLUT* cProfileData::TagAs<cLUT>(uint32_t) const;
template const sUnknownTag* cProfileData::TagAs<sUnknownTag>(uint32_t) const;

// The result still belongs to the map and dies when the tag is replaced or the profile destroyed.
// Keys are signed, so storing and finding must use the same cast.
const void* cProfileData::Tag(uint32_t sig) const
{
    const auto it = tags_.find(int32_t(sig));
    return it == tags_.end() ? nullptr : it->second;
}

// The profile size is not set here; Read adds it from the header it has just parsed.
sTagProfileInfo cProfileData::Info() const
{
    sTagProfileInfo i;
    i.version = version;
    i.colorSpace = colorSpace;
    i.pcs = pcs;
    return i;
}

// The curve and colorant pointers refer to values in the tag map, null where a tag is missing, so
// the result must not outlive this profile or a change to those tags.
sMatShaperTags cProfileData::ShaperTags() const
{
    sMatShaperTags t;
    t.colorSpace = colorSpace;
    t.pcs = pcs;
    t.illuminant = illuminant;
    t.trc[0] = TagAs<cToneCurve>(IccSig("rTRC"));
    t.trc[1] = TagAs<cToneCurve>(IccSig("gTRC"));
    t.trc[2] = TagAs<cToneCurve>(IccSig("bTRC"));
    t.grayTrc = TagAs<cToneCurve>(IccSig("kTRC"));
    t.colorant[0] = TagAs<sCIEXYZ>(IccSig("rXYZ"));
    t.colorant[1] = TagAs<sCIEXYZ>(IccSig("gXYZ"));
    t.colorant[2] = TagAs<sCIEXYZ>(IccSig("bXYZ"));
    return t;
}

sMatShaper cProfileData::BuildInputMatShaper(const cProfileData& profile)
{
    // The qualifier is needed: inside the class the member of the same name hides the namespace
    // function.
    return CMM::BuildInputMatShaper(profile.ShaperTags());
}

sMatShaper cProfileData::BuildOutputMatShaper(const cProfileData& profile)
{
    return CMM::BuildOutputMatShaper(profile.ShaperTags());
}

sMatShaper cProfileData::SmeltMatShaper(const cProfileData& input, const cProfileData& output)
{
    return CMM::SmeltMatShaper(input.ShaperTags(), output.ShaperTags());
}

bool cProfileData::ReadColorantMatrix(const cProfileData& profile, sMatrix3& matrix)
{
    return CMM::ReadColorantMatrix(profile.ShaperTags(), matrix);
}

// Takes ownership of value. The old value is freed first, so value must not be the pointer already
// stored under this signature.
void cProfileData::Replace(uint32_t sig, void* value)
{
    auto it = tags_.find(int32_t(sig));
    if (it != tags_.end()) {
        CallTagHandler(sig, kTagFree, it->second, 0);
        it->second = value;
    } else {
        tags_.emplace(int32_t(sig), value);
    }
}

bool cProfileData::StoreCopy(uint32_t sig, TagFamily family, const void* value)
{
    if (TagFamilyOf(sig) != family) {
        qCCritical(CMMLogCategory(), "SetTag: '%s' does not hold values of this kind\n", qPrintable(SigText(sig)));
        return false;
    }
    // The copy is made before Replace frees the old value, so v may refer to the very tag being
    // set. If copying fails, the old tag stays.
    void* copy = CallTagHandler(sig, kTagDuplicate, const_cast<void*>(value), 0);
    if (!copy)
        return false;
    Replace(sig, copy);
    // Media white and black are derived from these three tags and would go stale without this
    // call.
    if (sig == IccSig("wtpt") || sig == IccSig("bkpt") || sig == IccSig("chad"))
        UpdateMediaWhiteBlack(sig);
    return true;
}

bool cProfileData::SetTag(uint32_t sig, const QString& v) { return StoreCopy(sig, TagFamily::Text, &v); }
bool cProfileData::SetTag(uint32_t sig, const sCIEXYZ& v) { return StoreCopy(sig, TagFamily::XYZ, &v); }
bool cProfileData::SetTag(uint32_t sig, const sMatrix3& v) { return StoreCopy(sig, TagFamily::Array, &v); }
bool cProfileData::SetTag(uint32_t sig, const sChromaticity& v) { return StoreCopy(sig, TagFamily::Chromaticity, &v); }
bool cProfileData::SetTag(uint32_t sig, const QDateTime& v) { return StoreCopy(sig, TagFamily::DateTime, &v); }
bool cProfileData::SetTag(uint32_t sig, const cToneCurve& v) { return StoreCopy(sig, TagFamily::Curve, &v); }
bool cProfileData::SetTag(uint32_t sig, const cLUT& v) { return StoreCopy(sig, TagFamily::Lut, &v); }

void cProfileData::UpdateMediaWhiteBlack(uint32_t sig)
{
    // Before version 4 the adaptation matrix plays no part in the points, so a new one changes
    // nothing.
    if (sig == IccSig("chad") && !IsVersion4())
        return;
    if (sig != IccSig("bkpt")) {
        const sCIEXYZ* w = TagAs<sCIEXYZ>(IccSig("wtpt"));
        mediaWhite = w ? *w : kD50;
    }
    if (sig != IccSig("wtpt")) {
        const sCIEXYZ* b = TagAs<sCIEXYZ>(IccSig("bkpt"));
        mediaBlack = b ? *b : sCIEXYZ{0, 0, 0};
    }
    if (!IsVersion4())
        return;
    // Version 4 stores the points adapted to D50; the adaptation matrix
    // takes them back to the media's own white.
    sMatrix3 adapt = kIdentityMatrix3;
    // A stored matrix wins. Without one, a display profile or one with flag bit 0 set gets a
    // matrix computed from its white and illuminant; the rest keep the identity, which leaves the
    // points unchanged.
    if (const sMatrix3* chad = TagAs<sMatrix3>(IccSig("chad")))
        adapt = *chad;
    else if (deviceClass == IccSig("mntr") || (flags & 1))
        BradfordAdaptationMatrix(mediaWhite, illuminant, adapt);
    sMatrix3 inv;
    // A matrix that cannot be inverted leaves the points as the tags give them.
    if (!InvertMatrix3(adapt, inv))
        return;
    mediaWhite = Mat3Apply(inv, mediaWhite);
    mediaBlack = Mat3Apply(inv, mediaBlack);
}

QString cProfileData::DisplayName() const
{
    auto text = [this](uint32_t sig) {
        const QString* t = TagAs<QString>(sig);
        return t ? *t : QString();
    };
    QString description = text(IccSig("desc"));
    if (description.startsWith(QLatin1String("Copyrig")))
        description.clear();
    QString maker = text(IccSig("dmnd"));
    if (maker.contains(QLatin1String("http"), Qt::CaseInsensitive))
        maker.clear();
    if (!description.isEmpty()) {
        // The maker is put in front unless the description already mentions it, in whatever case.
        if (maker.isEmpty() || description.contains(maker, Qt::CaseInsensitive))
            return description;
        // Passing both strings in one arg call keeps a "%1" or "%2" inside a name from being
        // substituted in its turn.
        return QStringLiteral("%1 - %2").arg(maker, description);
    }
    QString model = text(IccSig("dmdd"));
    if (model.contains(QLatin1String("http"), Qt::CaseInsensitive))
        model.clear();
    // The model comes first here. A maker "Monitors Inc" is left out for a model "Monitors 27",
    // which begins with the maker's first eight characters; a model of over 30 characters also
    // stands alone.
    if (!maker.isEmpty() && model.size() <= 30 && !model.startsWith(maker.left(8)))
        return QStringLiteral("%1 - %2").arg(model, maker);
    return model;
}

// Tag offsets are used as device positions, so the profile must begin at position 0. A failure
// midway leaves the header fields and the tags read so far in the object.
bool cProfileData::Read(QDataStream& s, const QString& name)
{
    sProfileHeader h;
    ReadProfileHeader(s, h);
    // The header alone takes 128 bytes, so a smaller declared size cannot be right.
    if (s.status() != QDataStream::Ok || h.size < 128) {
        SetCorrupt(s);
        qCCritical(CMMLogCategory()).noquote() << "Invalid '" + name + "' profile header\n";
        return false;
    }
    deviceClass = h.deviceClass;
    colorSpace = h.colorSpace;
    pcs = h.pcs;
    renderingIntent = h.intent;
    version = h.version;
    flags = h.flags;
    // The second attribute word is dropped; Write puts zero in its place.
    attributes = h.attributes[0];
    cmmType = h.cmmType;
    platform = h.platform;
    manufacturer = h.manufacturer;
    model = h.model;
    creator = h.creator;
    created = DateTimeFromNumber(h.date);
    illuminant = XYZFromFixed(h.illuminant);
    std::copy(h.reserved, h.reserved + 16, profileId);

    // An error already recorded on the stream is kept and not logged again here; a stream still Ok
    // is marked corrupt, so the caller sees the failure in its status too.
    auto structureFailure = [&] {
        if (s.status() == QDataStream::Ok) {
            SetCorrupt(s);
            qCCritical(CMMLogCategory()).noquote() << "Corrupted '" + name + "' profile structure\n";
        }
        return false;
    };

    qint32 count = 0;
    s >> count;
    // A directory entry takes 12 bytes, so a size of 1000 admits at most 72 entries. The product
    // is 64-bit because a large count times 12 overflows 32 bits.
    if (s.status() != QDataStream::Ok || count < 0 || 128 + 12 * qint64(count) > qint64(h.size))
        return structureFailure();
    // The declared size may be far larger than the block that holds the
    // profile: the directory must also fit into the bytes that are there.
    QIODevice* device = s.device();
    // A sequential device cannot tell its full length, so this test is left out for it.
    if (!device->isSequential() && 128 + 12 * qint64(count) > device->size())
        return structureFailure();
    std::vector<sTagEntry> entries;
    // The cap keeps a huge declared count from reserving memory before any entry has been read;
    // the vector grows if there really are more.
    entries.reserve(size_t(std::min<qint32>(count, 1024)));
    for (qint32 i = 0; i < count; ++i) {
        entries.emplace_back();
        sTagEntry& e = entries.back();
        if (!ReadTagEntry(s, e))
            return structureFailure();
        // A smaller offset would point into the header.
        if (e.offset < 128 || e.size == 0) {
            qCCritical(CMMLogCategory(), "Invalid icTags%d[%p], offset: %d, size: %d\n", i + 1,
                       static_cast<const void*>(&e), int(e.offset), int(e.size));
            return structureFailure();
        }
    }
    // A count of zero passes the checks above and is refused here.
    if (entries.empty())
        return structureFailure();

    sTagProfileInfo info = Info();
    info.profileSize = h.size;
    for (const sTagEntry& e : entries) {
        if (!s.device()->seek(e.offset))
            break; // keep the tags read so far
        sTagIO io;
        io.profile = &info;
        io.stream = &s;
        io.signature = e.signature;
        io.offset = e.offset;
        void* value = CallTagHandler(e.signature, kTagRead, &io, e.size);
        // A handler may return a value although the stream failed. The map does not own it yet, so
        // it is freed here.
        if (!value || s.status() != QDataStream::Ok) {
            if (value)
                CallTagHandler(e.signature, kTagFree, value, 0);
            return structureFailure();
        }
        // If the directory names a signature twice, the later entry wins and the earlier value is
        // freed.
        Replace(e.signature, value);
    }
    // Done after the loop because the white, black and adaptation tags may come in any order.
    UpdateMediaWhiteBlack(kAllPoints);
    return true;
}

bool cProfileData::LoadFromFile(const QString& path)
{
    // Imported profiles and those of the colour folders are files a user
    // names or puts there: a pipe or a device among them is not opened.
    QFile f;
    QString why;
    if (!OpenRegularFile(f, path, QIODevice::ReadOnly, &why)) {
        qCCritical(CMMLogCategory()) << QStringLiteral("Failed to open file %1: %2\n").arg(path, why);
        return false;
    }
    QDataStream s(&f);
    const bool ok = Read(s, path);
    if (!ok)
        qCDebug(CMMLogCategory()) << QStringLiteral("Failed load profile: \"%1\"\n").arg(path);
    return ok;
}

bool cProfileData::LoadFromMemory(const void* bytes, int32_t count)
{
    // A negative count has to be stopped here: QByteArray would take it as a request to look for a
    // terminating zero.
    if (!bytes || count <= 0)
        return false;
    // This constructor copies the bytes, so the caller's block is not touched after the call.
    QByteArray data(static_cast<const char*>(bytes), count);
    QBuffer buf(&data);
    buf.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QDataStream s(&buf);
    return Read(s, QStringLiteral("MemoryBlock"));
}

// The device must stand at position 0, since the size and the ID are later written at absolute
// positions.
bool cProfileData::Write(QDataStream& s)
{
    QIODevice* d = s.device();
    if (!d)
        return false;
    sProfileHeader h;
    h.cmmType = cmmType, h.version = version, h.deviceClass = deviceClass, h.colorSpace = colorSpace, h.pcs = pcs;
    DateTimeToNumber(created, h.date);
    h.magic = IccSig("acsp"), h.platform = platform, h.flags = flags, h.manufacturer = manufacturer, h.model = model;
    h.attributes[0] = attributes, h.attributes[1] = 0, h.intent = renderingIntent;
    XYZToFixed(illuminant, h.illuminant);
    h.creator = creator;
    if (!WriteProfileHeader(s, h))
        return false;
    s << quint32(tags_.size());
    const qint64 directory = d->pos();
    static const char zeros[1024] = {};
    // Reserves 12 bytes per tag, as offsets and sizes are known only once the data is written. 100
    // tags take 1200 bytes, written as 1024 and 176.
    for (qint64 left = 12 * qint64(tags_.size()); left > 0; left -= 1024)
        s.writeRawData(zeros, int(std::min<qint64>(left, 1024)));
    const sTagProfileInfo info = Info();
    int i = 0;
    for (const auto& [key, value] : tags_) {
        const uint32_t sig = uint32_t(key);
        const qint64 offset = d->pos();
        sTagIO io;
        io.profile = &info;
        io.stream = &s;
        io.signature = sig;
        io.offset = offset;
        io.object = value;
        if (!CallTagHandler(sig, kTagWrite, &io, sig))
            return false;
        // Measured before the padding, so the entry states the bare data length while the next tag
        // starts after the padding.
        const qint64 size = d->pos() - offset;
        if (!WritePadding(s))
            return false;
        const qint64 end = d->pos();
        // Entry i lies 12 * i bytes into the reserved block: with the directory at 132, the third
        // tag's entry goes to 156. The seek to end afterwards keeps the next tag from overwriting
        // the directory.
        if (!d->seek(directory + 12 * i))
            return false;
        WriteTagEntry(s, {sig, uint32_t(offset), uint32_t(size)});
        if (!d->seek(end))
            return false;
        ++i;
    }
    if (s.status() != QDataStream::Ok)
        return false;
    // The loop leaves the device behind the last padding, so the position is the whole length. It
    // goes into the first four header bytes, before the ID is computed over them.
    const qint64 total = d->pos();
    if (!d->seek(0))
        return false;
    s << quint32(total);
    if (IsVersion4()) {
        // The ID is the MD5 of the whole profile with flags, rendering
        // intent and the ID itself taken as zero.
        sMD5 md5;
        MD5Init(md5);
        char piece[1024];
        bool readable = d->seek(0);
        for (qint64 at = 0; readable && at < total;) {
            const int n = int(std::min<qint64>(1024, total - at));
            if (d->read(piece, n) != n) {
                readable = false;
                break;
            }
            for (int k = 0; k < n; ++k) {
                // Counted from the start of the profile: bytes 44 to 47 are the flags, 64 to 67
                // the intent, 84 to 99 the ID. They are cleared in the piece in memory, not on the
                // device.
                const qint64 p = at + k;
                if ((p >= 44 && p < 48) || (p >= 64 && p < 68) || (p >= 84 && p < 100))
                    piece[k] = 0;
            }
            MD5Update(md5, piece, n);
            at += n;
        }
        // A device that cannot be read back keeps a zero ID.
        if (readable) {
            // This also updates the object's own ID, so Write changes the profile it writes.
            MD5Final(md5, profileId);
            if (!d->seek(84))
                return false;
            s.writeRawData(reinterpret_cast<const char*>(profileId), 16);
        }
    }
    // Leaves the device behind the profile instead of behind the last field patched.
    if (!d->seek(total))
        return false;
    return s.status() == QDataStream::Ok;
}

// On success the buffer stays open with its position at the end, so a reader must seek back first;
// on failure it is closed.
bool cProfileData::SaveToBuffer(QBuffer& buffer)
{
    if (buffer.isOpen())
        buffer.close();
    // Read access is needed as well, because Write reads the profile back to compute a version 4
    // ID.
    if (!buffer.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    buffer.buffer().clear();
    buffer.seek(0);
    QDataStream s(&buffer);
    if (!Write(s)) {
        buffer.close();
        return false;
    }
    return true;
}

} // namespace Zorpa::CMM

// The commands of cmmprobe (see cmmprobe.cpp for the command line).
//
// Sample ranges of the colour formats, as typed on standard input and
// printed on standard output: 8-bit 0..255, 16-bit 0..65535, float 0..1;
// Lab 16-bit is the ICC 16-bit encoding (L 0..100 on 0..65535, a and b
// -128..127 on 0..65535 with 0 at 32896), Lab float is in Lab units (L
// 0..100, a and b -128..127). The destination has the source's sample type.
#include "ProbeCommands.h"

#include "cmm/ColorMath.h"
#include "cmm/FormatCode.h"
#include "cmm/IccIO.h"
#include "cmm/IccProfile.h"
#include "cmm/LUT.h"
#include "cmm/Pack.h"
#include "cmm/ProfileBuilders.h"
#include "cmm/ToneCurve.h"
#include "cmm/XForm.h"

#include <QBuffer>
#include <QFile>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Zorpa::CMM;

namespace CmmProbe {

namespace {

// Takes the bytes from the highest down: 0x52474220 gives 52 47 42 20, the text "RGB " with its
// trailing blank. Bytes outside printable ASCII become '?', so the text always has four
// characters.
QString SigText(uint32_t sig)
{
    QString s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // Bytes from 128 up fail the test below whether char is signed (negative, under 32) or
        // unsigned (over 126).
        const char c = char((sig >> shift) & 0xFF);
        s += (c >= 32 && c < 127) ? QChar(c) : QChar('?');
    }
    return s;
}

// Reads four bytes with the highest first, as ICC files store numbers: 00 00 02 0C gives 524.
// Outside the array it gives 0, so a truncated profile reads as having size 0 or no tags.
uint32_t Be32(const QByteArray& b, int at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

cProfile::ptr_t GrayGamma(float gamma, const char* desc)
{
    sCIExyY white;
    WhitePointFromTemp(white, 6504);
    cToneCurve curve;
    curve.FromParametric(256, 1, &gamma, 1);
    auto p = CreateGrayProfile(&white, &curve);
    // The description is set while p still owns the profile; the move into Wrap below gives it
    // away.
    if (p)
        p->SetTag(IccSig("desc"), QString::fromLatin1(desc));
    return cIccProfile::Wrap(std::move(p));
}

// The profile's bytes: the file as it is, or a built-in profile as written.
QByteArray BytesOf(const QString& name, const cProfile::ptr_t& profile)
{
    // A file is read raw, so the id is checked against the bytes on disk and not against what the
    // engine would write. A file that cannot be read gives an empty array.
    if (!name.startsWith('*')) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return profile->IccBytes();
}

// "verified", "mismatch" or "absent" for the profile id at bytes 84..99: the
// MD5 digest of the declared profile with flags, intent and id taken as 0.
QString IdStatus(const QByteArray& bytes)
{
    // An ICC header takes 128 bytes; with fewer, the id and the fields cleared below may not be
    // there.
    if (bytes.size() < 128)
        return "absent";
    const QByteArray id = bytes.mid(84, 16);
    if (id == QByteArray(16, '\0'))
        return "absent";
    const uint32_t size = Be32(bytes, 0);
    // The declared size must cover the header, or the clearing below would write past the copy,
    // and must not exceed the bytes at hand. Bytes after the declared size do not enter the
    // digest.
    if (size < 128 || size > uint32_t(bytes.size()))
        return "mismatch";
    QByteArray data = bytes.left(int(size));
    // The flags are at byte 44, the intent at 64 and the id at 84. Writing through data() detaches
    // the copy, so the caller's bytes stay as they are.
    std::memset(data.data() + 44, 0, 4);
    std::memset(data.data() + 64, 0, 4);
    std::memset(data.data() + 84, 0, 16);
    sMD5 md5;
    MD5Init(md5);
    MD5Update(md5, data.constData(), data.size());
    uint8_t digest[16];
    MD5Final(md5, digest);
    return std::memcmp(digest, id.constData(), 16) == 0 ? "verified" : "mismatch";
}

struct sFormat
{
    uint32_t space; // ICC colour space of the samples
    int sampleType; // kSample8, kSample16, kSampleFloat
};

// Matches the whole name, case included. Without a match f keeps its former value.
bool ParseFormat(const QString& text, sFormat& f)
{
    static const struct
    {
        const char* name;
        // Four characters and the terminating NUL. The blank in "RGB " and "Lab " belongs to the
        // signature and must stay.
        const char space[5];
        int type;
    } kFormats[] = {
        {"rgb8", "RGB ", kSample8},  {"rgb16", "RGB ", kSample16},  {"rgbf", "RGB ", kSampleFloat},
        {"cmyk8", "CMYK", kSample8}, {"cmyk16", "CMYK", kSample16}, {"cmykf", "CMYK", kSampleFloat},
        {"gray8", "GRAY", kSample8}, {"gray16", "GRAY", kSample16}, {"grayf", "GRAY", kSampleFloat},
        {"lab8", "Lab ", kSample8},  {"lab16", "Lab ", kSample16},  {"labf", "Lab ", kSampleFloat},
    };
    for (const auto& k : kFormats)
        if (text == QLatin1String(k.name)) {
            f = {IccSig(k.space), k.type};
            return true;
        }
    return false;
}

// Gives 0 for a colour space the probe does not handle; Transform tests for it before it builds
// any format code.
int CodeModelOf(uint32_t space)
{
    return space == IccSig("Lab ")   ? kCodeModelLab
           : space == IccSig("GRAY") ? kCodeModelGray
           : space == IccSig("RGB ") ? kCodeModelRGB
           : space == IccSig("CMYK") ? kCodeModelCMYK
                                     : 0;
}

uint32_t CodeOf(uint32_t space, int sampleType)
{
    return MakeCode(CodeModelOf(space), sampleType, ChannelsOfColorSpace(space), 0);
}

// Float Lab goes through the engine's Lab-unit routines; everything else
// through the image converter's choice (16-bit Lab in the ICC encoding).
UnpackRoutine UnpackerFor(const uint32_t& code)
{
    // The code comes in by reference so that the address passed on is that of the caller's
    // variable, not of a copy that ends with this call.
    return CodeIsLab(code) && CodeSampleType(code) == kSampleFloat ? GetInputPacker(&code)
                                                                   : ChooseGenericUnpacker(code);
}
PackRoutine PackerFor(const uint32_t& code)
{
    return CodeIsLab(code) && CodeSampleType(code) == kSampleFloat ? GetOutputPacker(&code) : ChooseGenericPacker(code);
}

} // namespace

cProfile::ptr_t ResolveProfile(const QString& name, QString& error)
{
    cProfile::ptr_t p;
    if (name == "*sRGB") {
        p = SharedSRGBProfile();
    } else if (name == "*Lab") {
        const sCIExyY d50 = XYZ2xyY(kD50);
        p = SharedLabIdentityProfile(&d50);
    } else if (name == "*LabD65") {
        sCIExyY d65;
        WhitePointFromTemp(d65, 6504);
        p = SharedLabIdentityProfile(&d65);
    } else if (name == "*XYZ") {
        p = SharedXYZIdentityProfile();
    } else if (name == "*CMYK") {
        p = cIccProfile::Wrap(CreateDefaultCMYKProfile());
    } else if (name == "*Gray_1.8") {
        p = GrayGamma(1.8f, "Gray Gamma 1.8");
    } else if (name == "*Gray_2.2") {
        p = GrayGamma(2.2f, "Gray Gamma 2.2");
    } else if (name.startsWith('*')) {
        error = QString("no built-in profile is called %1").arg(name);
        return {};
    } else {
        if (!QFile::exists(name)) {
            error = QString("no such file: %1").arg(name);
            return {};
        }
        p = cIccProfile::FromFile(name);
    }
    // Covers builders and the file reader alike: a null profile without a reason so far gets this
    // one.
    if (!p && error.isEmpty())
        error = QString("profile refused: %1").arg(name);
    return p;
}

int Info(const QString& name, QTextStream& out, QTextStream& err)
{
    QString why;
    const cProfile::ptr_t profile = ResolveProfile(name, why);
    if (!profile) {
        err << "cmmprobe: " << why << "\n";
        return 1;
    }
    // Refers into the profile, so it is valid only while the pointer above is held.
    const cProfileData& d = *IccData(profile);
    const QByteArray bytes = BytesOf(name, profile);
    // The major version is the top byte, the minor and bugfix numbers are the next two half-bytes:
    // 0x04200000 prints "version 4.2.0".
    out << QString("version %1.%2.%3\n").arg(d.version >> 24).arg((d.version >> 20) & 15).arg((d.version >> 16) & 15);
    out << "class " << SigText(d.deviceClass) << "\n";
    out << "colorspace " << SigText(d.colorSpace) << "\n";
    out << "pcs " << SigText(d.pcs) << "\n";
    out << "intent " << d.renderingIntent << "\n";
    out << "flags " << d.flags << "\n";
    out << QString("illuminant %1 %2 %3\n")
               .arg(d.illuminant.X, 0, 'f', 4)
               .arg(d.illuminant.Y, 0, 'f', 4)
               .arg(d.illuminant.Z, 0, 'f', 4);
    // The digits come from the header the engine holds, the status from the bytes. The explicit
    // length 16 keeps zero bytes inside the id, so there are 32 digits in any case.
    out << "id " << QByteArray(reinterpret_cast<const char*>(d.profileId), 16).toHex() << " " << IdStatus(bytes)
        << "\n";
    // One line: control characters (texts may carry their terminating NUL)
    // are left out.
    QString description = profile->Description();
    description.remove(QRegExp("[\\x0000-\\x001f]"));
    out << "description " << description << "\n";
    // The directory of the bytes, for the tags the engine kept.
    const uint32_t size = Be32(bytes, 0);
    // The tag count is at byte 128 and the entries of 12 bytes follow from 132: signature, offset
    // and size, four bytes each.
    const int64_t count = int64_t(Be32(bytes, 128));
    QStringList seen;
    // An entry must end within both the declared size and the real bytes, whatever the count says:
    // with a size of 156, entries 0 and 1 end at 144 and 156 and are read, while entry 2 would end
    // at 168 and stops the loop. The sums are 64-bit because 12 times a large count from a damaged
    // file does not fit in 32 bits.
    for (int64_t i = 0; i < count && 132 + 12 * i + 12 <= int64_t(size) && 132 + 12 * i + 12 <= bytes.size(); ++i) {
        const int at = int(132 + 12 * i);
        const uint32_t sig = Be32(bytes, at);
        // Skips tags the engine did not keep and repeated signatures, so the first entry of a
        // signature is the one printed.
        if (!d.HasTag(sig) || seen.contains(SigText(sig)))
            continue;
        seen << SigText(sig);
        out << "tag " << SigText(sig) << " " << Be32(bytes, at + 8) << "\n";
    }
    out.flush();
    // Cross-check of the engine against the directory. The listing is already out by then, so exit
    // code 1 can come with complete-looking output.
    if (seen.size() != d.TagCount()) {
        err << "cmmprobe: the engine holds " << d.TagCount() << " tags, the directory lists " << seen.size() << "\n";
        return 1;
    }
    return 0;
}

int Copy(const QString& in, const QString& outPath, QTextStream& err)
{
    QString why;
    const cProfile::ptr_t profile = ResolveProfile(in, why);
    if (!profile) {
        err << "cmmprobe: " << why << "\n";
        return 1;
    }
    // The bytes come from the engine's writer even if the source is a file, so the result need not
    // equal the input byte for byte.
    const QByteArray bytes = profile->IccBytes();
    // Tested before the output is opened, because opening with Truncate would already have emptied
    // an existing file.
    if (bytes.isEmpty()) {
        err << "cmmprobe: the profile could not be written\n";
        return 1;
    }
    QFile f(outPath);
    // A short write counts as a failure too, not only an error from open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        err << "cmmprobe: cannot write " << outPath << ": " << f.errorString() << "\n";
        return 1;
    }
    return 0;
}

// Reads and checks all input before it converts anything, then converts in one call and prints. A
// bad line therefore ends the run with no colours written. An unknown format name returns 2, as
// bad usage; the other refusals return 1.
int Transform(const QString& srcName, const QString& dstName, const sTransformOptions& o, QTextStream& in,
              QTextStream& out, QTextStream& err)
{
    QString why;
    const cProfile::ptr_t src = ResolveProfile(srcName, why);
    // Resolved only if the source was found, so that why holds the reason of the first failure.
    const cProfile::ptr_t dst = src ? ResolveProfile(dstName, why) : cProfile::ptr_t();
    if (!src || !dst) {
        err << "cmmprobe: " << why << "\n";
        return 1;
    }
    // Without a format option this default stands: 16-bit samples in the source's own colour
    // space.
    sFormat f{src->ColorSpace(), kSample16};
    if (!o.format.isEmpty() && !ParseFormat(o.format, f)) {
        err << "cmmprobe: unknown format " << o.format << "\n";
        return 2;
    }
    if (f.space != src->ColorSpace()) {
        err << "cmmprobe: format " << o.format << " does not fit the source colour space " << SigText(src->ColorSpace())
            << "\n";
        return 1;
    }
    // A device link carries its exit space in the connection-space field.
    const uint32_t exitSpace = src->DeviceClass() == IccSig("link") ? src->ConnectionSpace() : dst->ColorSpace();
    // Must come before CodeOf, which would otherwise build a code with colour model 0.
    if (CodeModelOf(f.space) == 0 || CodeModelOf(exitSpace) == 0) {
        err << "cmmprobe: colour spaces " << SigText(f.space) << " -> " << SigText(exitSpace)
            << " are not supported (RGB, CMYK, gray and Lab are)\n";
        return 1;
    }
    const uint32_t inCode = CodeOf(f.space, f.sampleType), outCode = CodeOf(exitSpace, f.sampleType);
    uint32_t flags = 0;
    if (o.bpc)
        flags |= cXForm::BlackPointCompensation;
    if (o.noPrecalc)
        flags |= cXForm::NoPrecalculation;
    if (o.preserveBlack)
        flags |= cXForm::PreserveBlackInkOnly;
    // Gets plain pointers; src and dst keep the profiles alive to the end of this function.
    const cXForm xform(src.get(), inCode, dst.get(), outCode, o.intent, flags);
    if (!xform.IsValid()) {
        err << "cmmprobe: no transform from " << srcName << " to " << dstName << "\n";
        return 1;
    }
    const cInternalProcessing conv(xform, UnpackerFor(inCode), PackerFor(outCode));
    if (!conv.IsUsable()) {
        err << "cmmprobe: no pixel routines for these formats\n";
        return 1;
    }

    const int ni = ChannelsOfColorSpace(f.space), no = ChannelsOfColorSpace(exitSpace);
    // One size serves input and output, since both codes were made with the same sample type.
    const int size = CodeSampleSize(inCode);
    // Integer samples: 0..255 or 0..65535; float: as typed.
    const double maxInt = f.sampleType == kSample8 ? 255.0 : 65535.0;
    std::vector<uint8_t> pixels;
    // lineNo counts blank and comment lines too, so that messages name the line as typed; count is
    // the number of colours.
    int lineNo = 0, count = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Any run of blanks and commas separates numbers: "255, 0,0" gives three parts.
        const QStringList parts = line.split(QRegExp("[\\s,]+"), Qt::SkipEmptyParts);
        if (parts.size() != ni) {
            err << "cmmprobe: line " << lineNo << ": " << ni << " numbers expected\n";
            return 1;
        }
        for (const QString& p : parts) {
            bool ok = false;
            const double v = p.toDouble(&ok);
            if (!ok) {
                err << "cmmprobe: line " << lineNo << ": not a number: " << p << "\n";
                return 1;
            }
            // Floats are not range-checked. Their bytes go in as they lie in memory, in the
            // machine's own order.
            if (f.sampleType == kSampleFloat) {
                const float fv = float(v);
                const auto* b = reinterpret_cast<const uint8_t*>(&fv);
                pixels.insert(pixels.end(), b, b + 4);
                continue;
            }
            if (!(v >= 0.0 && v <= maxInt)) {
                err << "cmmprobe: line " << lineNo << ": " << p << " is outside 0.." << maxInt << "\n";
                return 1;
            }
            // Halves round away from zero, so 127.5 becomes 128. After the check above the result
            // fits the sample type.
            const long iv = std::lround(v);
            if (size == 1) {
                pixels.push_back(uint8_t(iv));
            } else {
                const uint16_t w = uint16_t(iv);
                const auto* b = reinterpret_cast<const uint8_t*>(&w);
                pixels.insert(pixels.end(), b, b + 2);
            }
        }
        ++count;
    }
    // Two CMYK colours of 16 bits take 2 * 4 * 2 = 16 bytes. The factors are widened first so that
    // the product is not computed in int.
    std::vector<uint8_t> result(size_t(count) * size_t(no) * size_t(size));
    // Without colours the vectors are empty and data() may be null, so nothing is converted; the
    // output stays empty and the exit code is 0.
    if (count > 0)
        conv.Process(pixels.data(), result.data(), count);
    for (int i = 0; i < count; ++i) {
        QStringList parts;
        for (int c = 0; c < no; ++c) {
            // The samples of a colour lie side by side: channel 2 of colour 1 in 16-bit RGB starts
            // at byte (1 * 3 + 2) * 2 = 10.
            const uint8_t* s = result.data() + (size_t(i) * size_t(no) + size_t(c)) * size_t(size);
            if (size == 1) {
                parts << QString::number(*s);
            } else if (size == 2) {
                uint16_t w;
                // Copied out instead of read through a cast pointer, which would break the
                // aliasing rules for a byte buffer.
                std::memcpy(&w, s, 2);
                parts << QString::number(w);
            } else {
                float v;
                std::memcpy(&v, s, 4);
                parts << QString::number(double(v), 'f', 6);
            }
        }
        out << parts.join(' ') << "\n";
    }
    out.flush();
    return 0;
}

} // namespace CmmProbe

// The profile object: defaults, reading every sample profile, writing it back
// for embedding (layout, profile ID checked with md5sum), refusals of damaged
// headers and directories, media points, display names and the built-in
// profiles (the written sRGB profile is run through transicc).
#include "CmmTestUtil.h"

#include "cmm/LUT.h"
#include "cmm/Profile.h"
#include "cmm/ToneCurve.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::CMM;
using namespace ZorpaTest;

namespace {

// Takes the profile by non-const reference because saving can write into it: the version 4 test
// reads p.profileId after this call and finds the stored hash. A failed save is recorded but does
// not stop the test, so callers that go on to index the bytes check for an empty array first.
QByteArray Save(cProfileData& p)
{
    QBuffer buf;
    EXPECT_TRUE(p.SaveToBuffer(buf));
    return buf.data();
}

// Profile files store numbers big-endian on every platform. The offset is not checked against the
// array size, so the caller must know that at + 4 bytes exist.
uint32_t U32(const QByteArray& b, int at) { return qFromBigEndian<quint32>(b.constData() + at); }
// Overwrites four bytes with the highest first: 300000000 is 0x11E1A300 and is stored as 11 E1 A3
// 00. The non-const indexing detaches a shared QByteArray, so patching a copy leaves the array it
// was copied from as it was.
void Put32(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (24 - 8 * i));
}

// A null result means the bytes were refused, which the damage test relies on. In calls such as
// Load(Save(p)) the array is gone before the profile is examined, so a loaded profile has to stay
// usable without the bytes it came from.
std::unique_ptr<cProfileData> Load(const QByteArray& b)
{
    auto p = std::make_unique<cProfileData>();
    return p->LoadFromMemory(b.constData(), b.size()) ? std::move(p) : nullptr;
}

// Gives an empty array if the built-in profile cannot be made, so the user of this helper asserts
// on that before patching fixed offsets.
QByteArray SmallProfile()
{
    auto p = CreateSRGBProfile();
    return p ? Save(*p) : QByteArray();
}

} // namespace

TEST(CmmProfile, NewProfileDefaults)
{
    const cProfileData p;
    EXPECT_EQ(p.deviceClass, 0xFFFFFFFFu);
    EXPECT_EQ(p.colorSpace, IccSig("RGB "));
    EXPECT_EQ(p.pcs, IccSig("XYZ "));
    // The version is held in its header encoding, major number in the top byte and minor in the
    // next four bits, so this is 2.3.
    EXPECT_EQ(p.version, 0x02300000u);
    EXPECT_EQ(p.platform, IccSig("MSFT"));
    EXPECT_EQ(p.cmmType, IccSig("ZRPA"));
    EXPECT_EQ(p.manufacturer, IccSig("ZRPA"));
    EXPECT_EQ(p.creator, IccSig("ZRPA"));
    EXPECT_EQ(p.mediaWhite.Z, kD50.Z);
    EXPECT_EQ(p.mediaBlack.Y, 0.0f);
    EXPECT_EQ(p.TagCount(), 0);
}

TEST(CmmProfile, SampleProfilesSurviveSavingForEmbedding)
{
    // Counts the profiles that went through the whole round trip. Without the final check against
    // 50, an empty or misplaced sample folder would let the loop pass with nothing tested.
    int checked = 0;
    for (const QString& path : ProfileFiles()) {
        cProfileData p;
        LogCapture log;
        if (!p.LoadFromFile(path)) {
            // Only these five files may fail to load. A new refusal elsewhere in the samples fails
            // here and prints the captured log, and a listed file that does load simply goes
            // through the round trip below.
            const QString n = QFileInfo(path).fileName();
            // Damaged on purpose, or the named-colour tables that overlap.
            EXPECT_TRUE(n == "bad.icc" || n == "bad_mpe.icc" || n == "toosmall.icc" || n == "Crayons.icc" ||
                        n == "x11-colors.icc")
                << path.toStdString() << " " << log.All().toStdString();
            continue;
        }
        const QByteArray b = Save(p);
        ASSERT_FALSE(b.isEmpty()) << path.toStdString();
        // Offset 0 holds the total size the file declares about itself, which has to equal the
        // number of bytes really written.
        EXPECT_EQ(U32(b, 0), uint32_t(b.size()));
        // Bytes 56 to 63 are the 64-bit attributes field. This is its second half, written as zero
        // for each sample.
        EXPECT_EQ(U32(b, 60), 0u);
        const uint32_t count = U32(b, 128);
        EXPECT_EQ(int(count), p.TagCount());
        // Starts at the lowest signed value so that the first signature passes the comparison. The
        // order is that of signed 32-bit numbers: a signature whose top bit is set counts as
        // negative and belongs before the plain ASCII ones. Being strict, the check also rules out
        // two entries with one signature.
        int32_t last = INT32_MIN;
        for (uint32_t i = 0; i < count; ++i) {
            // The directory follows the count at 128 in entries of 12 bytes: signature, offset,
            // size. Entry 1 therefore has its signature at 144, its offset at 148 and its size at
            // 152.
            const int32_t sig = int32_t(U32(b, int(132 + 12 * i)));
            EXPECT_GT(sig, last);
            last = sig;
            // Tag data must start on a four-byte boundary, so the writer has to pad after a tag of
            // odd length.
            EXPECT_EQ(U32(b, int(136 + 12 * i)) % 4, 0u);
            EXPECT_LE(U32(b, int(136 + 12 * i)) + U32(b, int(140 + 12 * i)), uint32_t(b.size()));
        }
        const auto q = Load(b);
        ASSERT_TRUE(q) << path.toStdString();
        EXPECT_EQ(q->deviceClass, p.deviceClass);
        EXPECT_EQ(q->colorSpace, p.colorSpace);
        EXPECT_EQ(q->pcs, p.pcs);
        EXPECT_EQ(q->version, p.version);
        EXPECT_EQ(q->flags, p.flags);
        EXPECT_EQ(q->attributes, p.attributes);
        EXPECT_EQ(q->renderingIntent, p.renderingIntent);
        // The header stores this as 16.16 fixed point, whose step is about 1.5e-5, so the value
        // may move by roughly one step. The media white below gets a wider tolerance, since for
        // version 4 profiles with a 'chad' tag it also passes through an inverted matrix.
        EXPECT_NEAR(q->illuminant.X, p.illuminant.X, 2e-5);
        EXPECT_EQ(q->TagCount(), p.TagCount());
        EXPECT_NEAR(q->mediaWhite.Y, p.mediaWhite.Y, 1e-4) << path.toStdString();
        EXPECT_EQ(q->DisplayName(), p.DisplayName());
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

TEST(CmmProfile, Version4ProfileIdIsTheMd5OfTheZeroedProfile)
{
    const QString md5sum = FindTool("md5sum");
    // A missing tool fails the test instead of skipping it, so the ID can't go unchecked
    // unnoticed.
    ASSERT_FALSE(md5sum.isEmpty());
    cProfileData p;
    ASSERT_TRUE(p.LoadFromFile(CmmCorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc"));
    ASSERT_TRUE(p.IsVersion4());
    // Flags and intent are given non-zero values on purpose. If both were zero, hashing them by
    // mistake would give the same digest as leaving them out.
    p.flags = 3;
    p.renderingIntent = 1;
    const QByteArray b = Save(p);
    QByteArray zeroed = b;
    // The ID is defined over the profile with three fields set to zero: flags at 44, rendering
    // intent at 64 and the 16 bytes of the ID itself at 84. The work is done on a copy because b
    // must keep the ID that is compared below.
    for (int i : {44, 45, 46, 47, 64, 65, 66, 67})
        zeroed[i] = 0;
    for (int i = 84; i < 100; ++i)
        zeroed[i] = 0;
    QTemporaryDir dir;
    QFile f(dir.filePath("z.icc"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(zeroed);
    // Closing flushes the data to disk; md5sum run on a file still being buffered could hash only
    // part of it.
    f.close();
    QProcess proc;
    proc.start(md5sum, {f.fileName()});
    ASSERT_TRUE(proc.waitForFinished());
    // The tool prints the digest first and the file name after it, so the first 32 characters are
    // the 16 bytes in hex.
    const QByteArray hex = proc.readAllStandardOutput().left(32);
    EXPECT_EQ(b.mid(84, 16).toHex(), hex);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(p.profileId), 16).toHex(), hex);

    // The profile ID came with version 4 of the format. The built-in sRGB profile is expected to
    // leave those 16 bytes zero.
    auto v2 = CreateSRGBProfile();
    const QByteArray b2 = Save(*v2);
    EXPECT_EQ(b2.mid(84, 16), QByteArray(16, '\0'));
}

TEST(CmmProfile, DamagedHeadersAndDirectoriesAreRefused)
{
    const QByteArray good = SmallProfile();
    ASSERT_FALSE(good.isEmpty());
    ASSERT_TRUE(Load(good));

    cProfileData empty;
    const QByteArray none = Save(empty);
    // A profile without tags still saves: a header of 128 bytes plus the four-byte count. The
    // first case below shows that the reader then refuses it.
    EXPECT_EQ(none.size(), 132);

    // The two strings are pieces of text that must both appear in the log, in whatever order. A
    // null second means that one message is enough.
    struct Case
    {
        const char* name;
        QByteArray data;
        const char* first;
        const char* second;
    };
    QByteArray size127 = good, noMagic = good, offset64 = good, size0 = good, bigCount = good, negCount = good;
    // One byte less than the fixed 128-byte header, the nearest size that cannot be valid.
    Put32(size127, 0, 127);
    noMagic[36] = 'x';
    // Offsets 136 and 140 are the data offset and size of the first directory entry. An offset of
    // 64 points back into the header, where no tag data can lie.
    Put32(offset64, 136, 64);
    Put32(size0, 140, 0);
    // The entries alone would need 5000 * 12 = 60000 bytes, far more than the block holds.
    Put32(bigCount, 128, 5000);
    Put32(negCount, 128, 0xFFFFFFFF);
    // A header that claims 4 GB and a directory of 300 million entries in a
    // block of a few kilobytes: refused before anything is sized by it.
    QByteArray claims = good;
    // The two claims agree with each other: 300 million entries take 3.6 GB, which fits in the
    // declared size of nearly 4.3 GB. Checking the count against the declared size alone would let
    // this through, so the real length of the block has to decide.
    Put32(claims, 0, 0xFFFFFFF0u);
    Put32(claims, 128, 300000000u);
    const Case cases[] = {
        {"no tags", none, "Corrupted 'MemoryBlock' profile structure", nullptr},
        {"size 127", size127, "Invalid 'MemoryBlock' profile header", nullptr},
        {"no acsp", noMagic, "Invalid 'MemoryBlock' profile header", "Corrupted profile header"},
        {"offset 64", offset64, "Invalid icTags1[", "Corrupted 'MemoryBlock' profile structure"},
        {"size 0", size0, "offset: ", "Corrupted 'MemoryBlock' profile structure"},
        {"count past size", bigCount, "Corrupted 'MemoryBlock' profile structure", nullptr},
        {"negative count", negCount, "Corrupted 'MemoryBlock' profile structure", nullptr},
        {"huge declared size", claims, "Corrupted 'MemoryBlock' profile structure", nullptr},
        // The tag reader gives its own reason; the structure line is left
        // out once the stream has failed.
        {"truncated", good.left(good.size() / 2), "does not fit into the profile", nullptr},
    };
    for (const Case& c : cases) {
        // Each case has its own capture, so text logged for an earlier case cannot satisfy the
        // checks of this one.
        LogCapture log;
        EXPECT_FALSE(Load(c.data)) << c.name;
        EXPECT_TRUE(log.Contains(c.first)) << c.name << ": " << log.All().toStdString();
        if (c.second) {
            EXPECT_TRUE(log.Contains(c.second)) << c.name << ": " << log.All().toStdString();
        }
        // The excessive count must be caught before the entries are walked, so no complaint about
        // a single entry may appear. The name is wrapped in a QByteArray because comparing two
        // char pointers would compare addresses.
        if (QByteArray(c.name) == "count past size") {
            EXPECT_FALSE(log.Contains("icTags")) << log.All().toStdString();
        }
    }
    LogCapture log;
    cProfileData missing;
    EXPECT_FALSE(missing.LoadFromFile("/nonexistent/zorpa.icc"));
    EXPECT_TRUE(log.Contains("Failed to open file /nonexistent/zorpa.icc"));
}

TEST(CmmProfile, LaterDuplicateTagWins)
{
    auto p = std::make_unique<cProfileData>();
    p->SetTag(IccSig("desc"), QStringLiteral("first"));
    p->SetTag(IccSig("cprt"), QStringLiteral("second"));
    QByteArray b = Save(*p);
    // Rename the 'desc' entry to 'cprt': two entries of one signature.
    ASSERT_EQ(U32(b, 132 + 12), IccSig("desc"));
    // Entries are written in signature order, so 'cprt' comes first and 'desc' second, although
    // 'desc' was set first. After the rename the second entry, whose data is "first", also says
    // 'cprt'. Loading must keep one tag with that text, which shows that position in the directory
    // decides.
    Put32(b, 132 + 12, IccSig("cprt"));
    const auto q = Load(b);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->TagCount(), 1);
    EXPECT_EQ(*q->TagAs<QString>(IccSig("cprt")), QString("first"));
}

// The white tag is read in two ways. With a version 4 profile it holds the white already adapted
// to D50, so loading applies the inverse of the 'chad' matrix to recover the real one. With a
// version 2 profile the stored value is taken as it is, even though a 'chad' tag is there.
TEST(CmmProfile, MediaPointsAndAdaptation)
{
    const sMatrix3 chad = {1.0479f, 0.0229f, -0.0502f, 0.0296f, 0.9904f, -0.0171f, -0.0092f, 0.0151f, 0.7519f};
    const sCIEXYZ wtpt = kD50;
    for (uint32_t version : {0x04200000u, 0x02100000u}) {
        cProfileData p;
        p.version = version;
        p.deviceClass = IccSig("mntr");
        p.SetTag(IccSig("desc"), QStringLiteral("x"));
        p.SetTag(IccSig("wtpt"), wtpt);
        p.SetTag(IccSig("chad"), chad);
        const auto q = Load(Save(p));
        ASSERT_TRUE(q);
        if (version >= 0x04000000) {
            sMatrix3 inv;
            ASSERT_TRUE(InvertMatrix3(chad, inv));
            const sCIEXYZ want = Mat3Apply(inv, wtpt);
            EXPECT_NEAR(q->mediaWhite.X, want.X, 1e-4);
            EXPECT_NEAR(q->mediaWhite.Z, want.Z, 1e-4);
            // That is the D65 white the matrix adapts from.
            EXPECT_NEAR(q->mediaWhite.X, 0.9505, 2e-3);
        } else {
            EXPECT_NEAR(q->mediaWhite.X, wtpt.X, 1e-4);
            EXPECT_NEAR(q->mediaWhite.Z, wtpt.Z, 1e-4);
        }
    }
}

TEST(CmmProfile, DisplayNames)
{
    struct Case
    {
        const char *desc, *maker, *model, *want;
    } cases[] = {
        {"Studio Display", "Acme", nullptr, "Acme - Studio Display"},
        {"ACME studio display", "Acme", nullptr, "ACME studio display"},
        {"Copyright 2001", "Acme", "Model 7", "Model 7 - Acme"},
        {"Studio Display", "see HTTP://acme", nullptr, "Studio Display"},
        {nullptr, "AcmeCorporation", "AcmeCorp Model 7", "AcmeCorp Model 7"},
        {nullptr, "Acme", "A model name that is much longer than thirty",
         "A model name that is much longer than thirty"},
        {nullptr, nullptr, "Plain", "Plain"},
    };
    for (const Case& c : cases) {
        cProfileData p;
        // A null entry leaves the tag out altogether, which is a different case from a tag with
        // empty text.
        if (c.desc)
            p.SetTag(IccSig("desc"), QString(c.desc));
        if (c.maker)
            p.SetTag(IccSig("dmnd"), QString(c.maker));
        if (c.model)
            p.SetTag(IccSig("dmdd"), QString(c.model));
        EXPECT_EQ(p.DisplayName(), QString(c.want));
    }
    cProfileData p;
    // A refused value must leave nothing behind, so the tag is still absent afterwards.
    EXPECT_FALSE(p.SetTag(IccSig("wtpt"), QStringLiteral("not an XYZ"))); // wrong kind
    EXPECT_FALSE(p.HasTag(IccSig("wtpt")));
}

TEST(CmmProfile, BuiltInSrgbMatchesTheReferenceSrgb)
{
    auto p = CreateSRGBProfile();
    ASSERT_TRUE(p);
    EXPECT_EQ(*p->TagAs<QString>(IccSig("desc")), QString("sRGB IEC61966-2.1"));
    EXPECT_EQ(*p->TagAs<QString>(IccSig("dmdd")), QString("sRGB built-in"));
    for (const char* t : {"rTRC", "gTRC", "bTRC"}) {
        // Rebuilds the four letters with a terminating NUL, giving IccSig an array of the same
        // size as a literal such as "rTRC".
        const char z[5] = {t[0], t[1], t[2], t[3], 0};
        ASSERT_NE(p->TagAs<cToneCurve>(IccSig(z)), nullptr);
        EXPECT_EQ(p->TagAs<cToneCurve>(IccSig(z))->table.size(), 1024u);
    }
    const sCIEXYZ* w = p->TagAs<sCIEXYZ>(IccSig("wtpt"));
    ASSERT_NE(w, nullptr);
    // The tag keeps the white of the display, not D50. With Y = 1, X is x / y of the D65
    // chromaticity, about 0.9502.
    EXPECT_NEAR(w->X, 0.31271407 / 0.32911912, 1e-5);

    // The written profile, read by transicc, converts like its own sRGB.
    QTemporaryDir dir;
    QFile f(dir.filePath("srgb.icc"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Save(*p));
    f.close();
    QStringList lines;
    // Gives 6 * 4 * 6 = 144 colours. Each step divides 255 exactly, so black, white and the full
    // primaries are among them.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 85)
            for (int b = 0; b <= 255; b += 51)
                lines << QString("%1 %2 %3").arg(r).arg(g).arg(b);
    // Both runs use the same tool, output space and intent. Only the input profile differs, so a
    // deviation comes from the written profile.
    const auto ours = RunTransicc({"-i" + f.fileName(), "-o*XYZ", "-t1"}, lines);
    const auto ref = RunTransicc({"-i*sRGB", "-o*XYZ", "-t1"}, lines);
    ASSERT_EQ(ours.size(), ref.size());
    for (size_t k = 0; k < ours.size(); ++k)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(ours[k][size_t(i)], ref[k][size_t(i)], 0.15) << lines[int(k)].toStdString();
}

TEST(CmmProfile, IdentityAndGrayBuilders)
{
    const sCIExyY d50 = XYZ2xyY(kD50);
    auto lab = CreateLabIdentityProfile(&d50);
    ASSERT_TRUE(lab);
    EXPECT_EQ(*lab->TagAs<QString>(IccSig("desc")), QString("Lab D50 identity"));
    EXPECT_EQ(lab->colorSpace, IccSig("Lab "));
    EXPECT_EQ(lab->deviceClass, IccSig("abst"));
    const auto back = Load(Save(*lab));
    ASSERT_TRUE(back);
    for (const char* t : {"A2B0", "B2A0"}) {
        const char z[5] = {t[0], t[1], t[2], t[3], 0};
        const cLUT* table = back->TagAs<cLUT>(IccSig(z));
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->IsUsable());
        for (uint32_t v = 0; v <= 0xFFFF; v += 3001) {
            // The three channels carry different values, for example 3001, 62534 and 32768, so a
            // table that swapped channels would not pass as an identity. The comparison is exact:
            // saving and loading may not cost a single step.
            const uint16_t in[3] = {uint16_t(v), uint16_t(0xFFFF - v), 0x8000};
            uint16_t out[3];
            table->Eval(in, out);
            EXPECT_EQ(out[0], in[0]);
            EXPECT_EQ(out[1], in[1]);
            EXPECT_EQ(out[2], in[2]);
        }
    }
    auto xyz = CreateXYZIdentityProfile();
    ASSERT_TRUE(xyz);
    EXPECT_TRUE(xyz->HasTag(IccSig("pre0")));
    EXPECT_EQ(*xyz->TagAs<QString>(IccSig("desc")), QString("XYZ identity"));

    const float g = 2.2f;
    cToneCurve c;
    c.FromParametric(256, 1, &g, 1);
    auto gray = CreateGrayProfile(nullptr, &c);
    ASSERT_TRUE(gray);
    EXPECT_EQ(*gray->TagAs<QString>(IccSig("desc")), QString("Gray virtual profile"));
    // No white point was passed in, and the builder must not invent a tag for it.
    EXPECT_FALSE(gray->HasTag(IccSig("wtpt")));
    // These primaries lie on the line x = y and span no triangle. Their matrix has no inverse, so
    // a null profile is expected.
    const sCIExyY collinear[3] = {{0.3f, 0.3f, 1}, {0.4f, 0.4f, 1}, {0.5f, 0.5f, 1}};
    EXPECT_FALSE(CreateRGBProfile(&d50, collinear, nullptr));
}

// Writers often count a terminating NUL into a description's length; the text
// shown in profile lists must not carry it (nor any other NUL).
TEST(ProfileDescription, NoTerminatingNulInAnySampleProfile)
{
    int checked = 0;
    for (const QString& path : ZorpaTest::ProfileFiles()) {
        Zorpa::CMM::cProfileData profile;
        if (!profile.LoadFromFile(path))
            continue;
        const QString name = profile.DisplayName();
        EXPECT_FALSE(name.contains(QChar(0))) << path.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// The profile's matrix-shaper stages: the colorant matrix of the reference
// sRGB file against the published D50 (Bradford) sRGB matrix, white through
// the input stage onto the PCS white and back through the output stage, and
// the default stage for a profile without the tags.
TEST(CmmProfile, MatrixShaperStagesOfAProfile)
{
    cProfileData srgb;
    ASSERT_TRUE(srgb.LoadFromFile("/usr/share/color/icc/sRGB.icc"));
    sMatrix3 m{};
    ASSERT_TRUE(cProfileData::ReadColorantMatrix(srgb, m));
    // Stored by rows X, Y, Z with red, green and blue as columns. Each row adds up to the D50
    // white: 0.9642, 1.0 and 0.8252.
    const sMatrix3 published = {0.4360747f, 0.3850649f, 0.1430804f, 0.2225045f, 0.7168786f,
                                0.0606169f, 0.0139322f, 0.0971045f, 0.7141733f};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m[size_t(i)], published[size_t(i)], 2e-3) << i;

    const sMatShaper in = cProfileData::BuildInputMatShaper(srgb);
    const sMatShaper out = cProfileData::BuildOutputMatShaper(srgb);
    // Joins both directions into one stage, so its output is compared with device values and not
    // with XYZ.
    const sMatShaper same = cProfileData::SmeltMatShaper(srgb, srgb);
    ASSERT_TRUE(in.IsUsable() && out.IsUsable() && same.IsUsable());
    const uint16_t white[3] = {65535, 65535, 65535};
    uint16_t xyz[3] = {}, back[3] = {}, through[3] = {};
    in.Eval(white, xyz);
    // In this 16-bit encoding of XYZ 1.0 is 32768, not 65535, which leaves room for values above
    // white. X of D50 therefore becomes about 31595; the tolerance of 40 is roughly 0.0012.
    EXPECT_NEAR(xyz[0], 0.9642 * 32768, 40);
    EXPECT_NEAR(xyz[1], 32768, 40);
    EXPECT_NEAR(xyz[2], 0.8249 * 32768, 40);
    out.Eval(xyz, back);
    same.Eval(white, through);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(back[i], 65535, 2) << i;
        EXPECT_NEAR(through[i], 65535, 2) << i;
    }

    const auto lab = CreateLabIdentityProfile(nullptr);
    ASSERT_TRUE(lab);
    EXPECT_FALSE(cProfileData::ReadColorantMatrix(*lab, m));
    EXPECT_FALSE(cProfileData::BuildInputMatShaper(*lab).IsUsable());
    EXPECT_FALSE(cProfileData::BuildOutputMatShaper(*lab).IsUsable());
    // One profile without the tags is enough to make the joined stage unusable, even though the
    // other one is complete.
    EXPECT_FALSE(cProfileData::SmeltMatShaper(srgb, *lab).IsUsable());
}

// zlib row codecs: streams checked with python's zlib in both directions,
// the read-ahead given back so the device stands right behind the stream,
// 16-bit and 32-bit float channels round-tripping in both byte orders with and
// without prediction (the prediction layouts checked against a python model
// and against the 16- and 32-bit layer channels of sample PSD files, whose
// flattened image holds the same pixels uncompressed), empty writes, refused
// writes and damaged streams.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/ZipCodec.h"
#include "io/IoTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using Zorpa::Document::FileFormat::BaseReadWrite;
using Zorpa::Document::FileFormat::FileFormatError;
using Zorpa::Document::FileFormat::Codecs::ZipCodec;
using Zorpa::Document::FileFormat::Codecs::ZipPredCodec;
using ZorpaTest::Bytes;

namespace {

constexpr uint16_t II = 0x4949;
constexpr uint16_t MM = 0x4D4D;

QByteArray Random(int n, int range, unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray r(n, '\0');
    for (char& c : r)
        c = char(rng() % unsigned(range));
    return r;
}

// Float rows with special values and smooth runs (what prediction is for).
std::vector<float> FloatRow(int n, int seed)
{
    std::vector<float> row(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        row[size_t(i)] = float(std::sin(0.05 * (i + seed)) * 0.5 + 0.5);
    const float specials[] = {0.0f, -0.0f, 1.0f, INFINITY, -INFINITY, 1e-42f, 3.4e38f, -1e-3f};
    for (int i = 0; i < n && i < 8; ++i)
        row[size_t(i * 7 % n)] = specials[(i + seed) % 8];
    return row;
}

QByteArray PyZlib(const QString& expr, const QByteArray& input)
{
    return ZorpaTest::RunPython("import sys, zlib\nd=sys.stdin.buffer.read()\nsys.stdout.buffer.write(" + expr + ")",
                                input);
}

template <class Codec>
std::shared_ptr<Codec> Install(BaseReadWrite& s)
{
    auto codec = std::make_shared<Codec>(&s);
    s.SetCodec(codec);
    return codec;
}

QString ErrorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const FileFormatError& e) {
        return e.Message().isEmpty() ? QStringLiteral("<empty>") : e.Message();
    }
    return {};
}

} // namespace

// Rows deflated one call at a time form one zlib stream that python
// inflates to the rows' bytes; row results and Finish add up to the bytes
// on the device.
TEST(ZipCodecStream, DeflatedRowsInflateWithPython)
{
    std::vector<QByteArray> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back(i % 2 ? Random(5000, 256, unsigned(i)) : QByteArray(3000 + i, char(i)));
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::WriteOnly);
    BaseReadWrite s(&device, MM);
    auto codec = Install<ZipCodec>(s);
    int64_t accounted = 0;
    QByteArray all;
    for (const QByteArray& r : rows) {
        accounted += s.WriteData(r.constData(), r.size());
        all += r;
    }
    accounted += codec->Finish();
    EXPECT_EQ(accounted, data.size());
    EXPECT_EQ(codec->GetState(), ZipCodec::State::Idle);
    EXPECT_EQ(PyZlib("zlib.decompress(d)", data), all);
}

// Streams made by python at several levels, read row by row through a
// buffer and through a file; the bytes after the stream are read exactly
// where they are, although up to 4096 bytes were read ahead.
TEST(ZipCodecStream, InflatesPythonStreamsAndStopsBehindThem)
{
    const QByteArray payload = Random(20000, 256, 3) + QByteArray(30000, 'k') + Random(7000, 4, 4);
    const QByteArray trailer("TRAILER-after-the-stream");
    for (const int level : {0, 1, 9}) {
        const QByteArray compressed = PyZlib(QString("zlib.compress(d, %1)").arg(level), payload);
        ASSERT_FALSE(compressed.isEmpty());
        for (const char* kind : {"buffer", "file", "sequential"}) {
            SCOPED_TRACE(QString("level %1 %2").arg(level).arg(kind).toStdString());
            const bool useFile = std::string(kind) == "file";
            const bool sequential = std::string(kind) == "sequential";
            QByteArray bytes = QByteArray("head") + compressed + trailer;
            QBuffer buffer(&bytes);
            QTemporaryFile file;
            ZorpaTest::LimitedDevice pipe(0, false, bytes);
            QIODevice* device = &buffer;
            if (sequential) {
                device = &pipe;
            } else if (useFile) {
                ASSERT_TRUE(file.open());
                file.write(bytes);
                file.flush();
                file.seek(0);
                device = &file;
            } else {
                buffer.open(QIODevice::ReadOnly);
            }
            BaseReadWrite s(device, MM);
            char head[4];
            ASSERT_EQ(s.ReadRawBytes(head, 4), 4);
            auto codec = Install<ZipCodec>(s);
            QByteArray out;
            const int rowBytes = 777;
            QByteArray row(rowBytes, '\0');
            int got;
            while ((got = s.ReadData(row.data(), rowBytes)) > 0)
                out.append(row.constData(), got);
            EXPECT_EQ(out.size(), payload.size());
            EXPECT_TRUE(out == payload);
            EXPECT_EQ(codec->GetState(), ZipCodec::State::InflateEnded);
            // After the end, reads give 0 until Finish.
            EXPECT_EQ(s.ReadData(row.data(), rowBytes), 0);
            if (!sequential) {
                EXPECT_EQ(s.Pos(), 4 + compressed.size());
            }
            EXPECT_EQ(codec->Finish(), 0);
            if (!sequential) {
                EXPECT_EQ(s.Pos(), 4 + compressed.size());
            }
            EXPECT_EQ(s.ReadBlock(trailer.size()), trailer);
        }
    }
}

// Finish in the middle of a stream gives the read-ahead back; the same codec
// then reads a second stream that follows... once positioned at it.
TEST(ZipCodecStream, FinishReturnsReadAheadAndRestarts)
{
    const QByteArray a = QByteArray(100, 'a'), b = Random(500, 256, 9);
    const QByteArray ca = PyZlib("zlib.compress(d)", a), cb = PyZlib("zlib.compress(d)", b);
    QByteArray bytes = ca + cb;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite s(&device, II);
    auto codec = Install<ZipCodec>(s);
    QByteArray row(50, '\0');
    EXPECT_EQ(s.ReadData(row.data(), 50), 50);
    EXPECT_EQ(codec->Finish(), 0);
    // The read-ahead goes back: the position is behind the input that zlib
    // consumed for the 50 bytes, well inside the first stream.
    EXPECT_GT(s.Pos(), 0);
    EXPECT_LT(s.Pos(), ca.size());
    ASSERT_TRUE(s.Seek(ca.size()));
    QByteArray second(500, '\0');
    EXPECT_EQ(s.ReadData(second.data(), 500), 500);
    EXPECT_EQ(second, b);
    EXPECT_EQ(s.Pos(), bytes.size());
}

// Writing nothing is no zlib error, neither before a stream starts nor in
// the middle of one; a stream made with empty writes mixed in is intact.
TEST(ZipCodecStream, EmptyWritesAreNoError)
{
    for (const bool pred : {false, true}) {
        QByteArray data;
        QBuffer device(&data);
        device.open(QIODevice::WriteOnly);
        BaseReadWrite s(&device, MM);
        std::shared_ptr<ZipCodec> codec = pred ? Install<ZipPredCodec>(s) : Install<ZipCodec>(s);
        const char row[3] = {0x10, 0x12, 0x11};
        int64_t total = 0;
        EXPECT_EQ(ErrorOf([&] { total += s.WriteData(row, 0); }), QString());
        EXPECT_EQ(ErrorOf([&] { total += s.WriteData(row, 3); }), QString());
        EXPECT_EQ(ErrorOf([&] { total += s.WriteData(row, 0); }), QString());
        EXPECT_EQ(ErrorOf([&] { total += s.WriteUInt16Data(nullptr, 0); }), QString());
        EXPECT_EQ(ErrorOf([&] { total += s.WriteFloatData(nullptr, 0); }), QString());
        total += codec->Finish();
        EXPECT_EQ(total, data.size());
        // The predictor stores 10 12 11 as 10 02 FF.
        EXPECT_EQ(PyZlib("zlib.decompress(d)", data).toHex(), pred ? QByteArray("1002ff") : QByteArray("101211"));
    }
}

// The float channel mend: what WriteFloatData writes, ReadFloatData reads
// back bit for bit, for both codecs and both byte orders. ZipCodec stores
// the samples interleaved in the stream's order (python unpacks them);
// ZipPredCodec stores byte planes with running differences (python's model).
TEST(ZipCodecSamples, FloatAndUInt16ChannelsRoundTrip)
{
    const int width = 333, height = 5;
    for (const bool pred : {false, true})
        for (const uint16_t order : {II, MM}) {
            SCOPED_TRACE(std::string(pred ? "pred " : "plain ") + (order == MM ? "MM" : "II"));
            QByteArray data;
            QBuffer device(&data);
            device.open(QIODevice::ReadWrite);
            BaseReadWrite s(&device, order);
            std::shared_ptr<ZipCodec> codec = pred ? Install<ZipPredCodec>(s) : Install<ZipCodec>(s);
            std::vector<std::vector<float>> rows;
            std::vector<std::vector<uint16_t>> rows16;
            int64_t total = 0;
            for (int y = 0; y < height; ++y) {
                rows.push_back(FloatRow(width, y));
                total += s.WriteFloatData(rows.back().data(), width);
            }
            for (int y = 0; y < height; ++y) {
                std::vector<uint16_t> r(static_cast<size_t>(width));
                for (int x = 0; x < width; ++x)
                    r[size_t(x)] = uint16_t(x * 197 + y * 4099);
                rows16.push_back(r);
                total += s.WriteUInt16Data(r.data(), width);
            }
            total += codec->Finish();
            EXPECT_EQ(total, data.size());

            // The layout, by python: plain = interleaved samples in the
            // stream's order; pred = per row, planes MSB first with running
            // differences over the 4n bytes (16-bit: differences of samples).
            const QString script = QString(R"(
import sys, zlib, struct
raw=zlib.decompress(sys.stdin.buffer.read())
w=%1; h=%2; pred=%3; o='%4'
out=[]
p=0
for y in range(h):
    row=bytearray(raw[p:p+4*w]); p+=4*w
    if pred:
        for k in range(1,len(row)): row[k]=(row[k]+row[k-1])&255
        vals=[(row[x]<<24)|(row[w+x]<<16)|(row[2*w+x]<<8)|row[3*w+x] for x in range(w)]
    else:
        vals=list(struct.unpack(o+'%dI'%w,bytes(row)))
    out.append(' '.join(map(str,vals)))
for y in range(h):
    vals=list(struct.unpack(o+'%dH'%w,raw[p:p+2*w])); p+=2*w
    if pred:
        for k in range(1,w): vals[k]=(vals[k]+vals[k-1])&0xFFFF
    out.append(' '.join(map(str,vals)))
assert p==len(raw)
print('\n'.join(out))
)")
                                       .arg(width)
                                       .arg(height)
                                       .arg(pred ? 1 : 0)
                                       .arg(order == MM ? ">" : "<");
            const QList<QByteArray> lines = ZorpaTest::RunPython(script, data).trimmed().split('\n');
            ASSERT_EQ(lines.size(), 2 * height);
            for (int y = 0; y < height; ++y) {
                const QList<QByteArray> f = lines[y].split(' ');
                const QList<QByteArray> u = lines[height + y].split(' ');
                ASSERT_EQ(f.size(), width);
                ASSERT_EQ(u.size(), width);
                for (int x = 0; x < width; ++x) {
                    uint32_t bits;
                    std::memcpy(&bits, &rows[size_t(y)][size_t(x)], 4);
                    ASSERT_EQ(f[x].toUInt(), bits) << y << "," << x;
                    ASSERT_EQ(u[x].toUInt(), rows16[size_t(y)][size_t(x)]) << y << "," << x;
                }
            }

            // And our own reading gives the rows back.
            ASSERT_TRUE(s.Seek(0));
            std::shared_ptr<ZipCodec> reader = pred ? Install<ZipPredCodec>(s) : Install<ZipCodec>(s);
            for (int y = 0; y < height; ++y) {
                std::vector<float> got(static_cast<size_t>(width), 42.0f);
                ASSERT_EQ(s.ReadFloatData(got.data(), width), width);
                EXPECT_EQ(std::memcmp(got.data(), rows[size_t(y)].data(), 4 * size_t(width)), 0) << "row " << y;
            }
            for (int y = 0; y < height; ++y) {
                std::vector<uint16_t> got(static_cast<size_t>(width));
                ASSERT_EQ(s.ReadUInt16Data(got.data(), width), width);
                EXPECT_EQ(got, rows16[size_t(y)]) << "row " << y;
            }
            EXPECT_EQ(s.ReadData(nullptr, 0), 0);
            reader->Finish();
            EXPECT_EQ(s.Pos(), data.size());
        }
}

// 8-bit rows with prediction, decoded from python's model of the predictor.
TEST(ZipCodecSamples, BytePredictionMatchesPythonModel)
{
    const int width = 1000, height = 4;
    QByteArray plain;
    for (int y = 0; y < height; ++y)
        plain += Random(width, y == 0 ? 256 : 16, unsigned(y));
    const QByteArray coded = ZorpaTest::RunPython(QString(R"(
import sys, zlib
d=bytearray(sys.stdin.buffer.read()); w=%1
out=bytearray()
for y in range(0,len(d),w):
    row=d[y:y+w]; prev=0
    for x in range(len(row)):
        out.append((row[x]-prev)&255); prev=row[x]
sys.stdout.buffer.write(zlib.compress(bytes(out)))
)")
                                                      .arg(width),
                                                  plain);
    QByteArray bytes = coded;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite s(&device, MM);
    Install<ZipPredCodec>(s);
    QByteArray out(plain.size(), '\0');
    for (int y = 0; y < height; ++y)
        ASSERT_EQ(s.ReadData(out.data() + y * width, width), width);
    EXPECT_TRUE(out == plain);
}

// Layer channels of sample PSD files are stored with zlib and prediction
// (16 and 32 bits); their flattened image is stored raw. Where a fully
// opaque layer is the top-most at a pixel, our decoding of its channel must
// equal the flattened pixel.
TEST(ZipCodecSamples, PsdLayerChannelsMatchTheFlattenedImage)
{
    // Python only cuts the file into its sections; all decoding is ours.
    // (Files with shape or adjustment layers are left out: their pixels are
    // not in the layer channels.)
    const QString extract = R"(
import sys, struct, json
d=open(sys.argv[1],'rb').read()
ch,h,w,depth,mode=struct.unpack('>HIIHH',d[12:26])
o=26
for _ in range(2):
    n=struct.unpack('>I',d[o:o+4])[0]; o+=4+n
lm=struct.unpack('>I',d[o:o+4])[0]; o+=4; merged=o+lm
i=d.find(b'8BIMLr32' if depth==32 else b'8BIMLr16'); o=i+12
cnt=abs(struct.unpack('>h',d[o:o+2])[0]); o+=2
recs=[]
for _ in range(cnt):
    t,l,b,r,nc=struct.unpack('>iiiiH',d[o:o+18]); o+=18
    chans=[]
    for c in range(nc):
        cid,cl=struct.unpack('>hI',d[o:o+6]); o+=6; chans.append((cid,cl))
    o+=12; extra=struct.unpack('>I',d[o:o+4])[0]; o+=4+extra
    recs.append((t,l,b,r,chans))
layers=[]
for (t,l,b,r,chans) in recs:
    cs=[]
    for cid,cl in chans:
        cs.append({'id':cid,'comp':struct.unpack('>H',d[o:o+2])[0],'data':d[o+2:o+cl].hex()}); o+=cl
    layers.append({'top':t,'left':l,'bottom':b,'right':r,'channels':cs})
assert struct.unpack('>H',d[merged:merged+2])[0]==0
print(json.dumps({'w':w,'h':h,'depth':depth,'channels':ch,'merged':d[merged+2:].hex(),'layers':layers}))
)";
    int checkedPixels = 0;
    for (const char* name : {"psd-tools/32bit5x5.psd", "psd-tools/16bit5x5.psd"}) {
        SCOPED_TRACE(name);
        const QString path = ZorpaTest::CorpusDir() + "/" + name;
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        const QJsonObject doc = QJsonDocument::fromJson(ZorpaTest::RunPython(extract, {}, {path})).object();
        const int w = doc["w"].toInt(), h = doc["h"].toInt(), depth = doc["depth"].toInt();
        const int channels = doc["channels"].toInt();
        ASSERT_GT(w, 0);
        const QByteArray merged = QByteArray::fromHex(doc["merged"].toString().toLatin1());
        const int sampleBytes = depth / 8;
        ASSERT_GE(merged.size(), channels * w * h * sampleBytes);
        auto mergedBits = [&](int c, int x, int y) {
            uint32_t v = 0;
            for (int k = 0; k < sampleBytes; ++k)
                v = (v << 8) | uchar(merged[((c * h + y) * w + x) * sampleBytes + k]);
            return v;
        };
        // Top-most opaque layer value per pixel and colour channel.
        std::vector<int64_t> top(static_cast<size_t>(w * h * 3), -1);
        for (const QJsonValue& lv : doc["layers"].toArray()) {
            const QJsonObject layer = lv.toObject();
            const int lt = layer["top"].toInt(), ll = layer["left"].toInt();
            const int lw = layer["right"].toInt() - ll, lh = layer["bottom"].toInt() - lt;
            if (lw <= 0 || lh <= 0)
                continue;
            std::map<int, std::vector<uint32_t>> planes;
            for (const QJsonValue& cv : layer["channels"].toArray()) {
                const QJsonObject c = cv.toObject();
                const int id = c["id"].toInt();
                if (id < -1 || id > 2)
                    continue;
                ASSERT_EQ(c["comp"].toInt(), 3) << "expected zlib with prediction";
                QByteArray bytes = QByteArray::fromHex(c["data"].toString().toLatin1());
                QBuffer device(&bytes);
                device.open(QIODevice::ReadOnly);
                BaseReadWrite s(&device, MM);
                auto codec = Install<ZipPredCodec>(s);
                std::vector<uint32_t>& plane = planes[id];
                plane.resize(size_t(lw * lh));
                for (int y = 0; y < lh; ++y) {
                    if (depth == 32) {
                        std::vector<float> row(static_cast<size_t>(lw));
                        ASSERT_EQ(s.ReadFloatData(row.data(), lw), lw);
                        std::memcpy(&plane[size_t(y * lw)], row.data(), 4 * size_t(lw));
                    } else {
                        std::vector<uint16_t> row(static_cast<size_t>(lw));
                        ASSERT_EQ(s.ReadUInt16Data(row.data(), lw), lw);
                        for (int x = 0; x < lw; ++x)
                            plane[size_t(y * lw + x)] = row[size_t(x)];
                    }
                }
                codec->Finish();
                EXPECT_EQ(s.Pos(), bytes.size()) << "channel " << id << " ends where its data ends";
            }
            const uint32_t opaque = depth == 32 ? 0x3F800000u : 0xFFFFu;
            for (int y = 0; y < lh; ++y)
                for (int x = 0; x < lw; ++x) {
                    const int px = ll + x, py = lt + y;
                    if (px < 0 || py < 0 || px >= w || py >= h)
                        continue;
                    const uint32_t alpha = planes.count(-1) ? planes[-1][size_t(y * lw + x)] : opaque;
                    if (alpha == 0)
                        continue;               // transparent here: what lies below shows
                    for (int c = 0; c < 3; ++c) // partly covered: blended, not checked
                        top[size_t((py * w + px) * 3 + c)] =
                            alpha == opaque ? int64_t(planes[c][size_t(y * lw + x)]) : int64_t(-1);
                }
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int64_t v = top[size_t((y * w + x) * 3 + c)];
                    if (v < 0)
                        continue;
                    ASSERT_EQ(uint32_t(v), mergedBits(c, x, y))
                        << "pixel " << x << "," << y << " channel " << c << " of " << w << "x" << h;
                    ++checkedPixels;
                }
    }
    EXPECT_GE(checkedPixels, 2 * 5 * 5 * 3); // every pixel of both files
}

TEST(ZipCodecErrors, DamagedAndTruncatedStreams)
{
    const QByteArray good = PyZlib("zlib.compress(d)", Random(4000, 256, 5));
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool throws; // else: the read returns 0
    };
    QByteArray flipped = good;
    flipped[20] = char(flipped[20] ^ 0x55);
    const Case cases[] = {
        {"not zlib", QByteArray("this is no zlib stream at all"), true},
        {"damaged", flipped, true},
        {"truncated", good.left(good.size() / 2), false},
        {"empty", QByteArray(), false},
    };
    for (const Case& c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        BaseReadWrite s(&device, MM);
        Install<ZipCodec>(s);
        QByteArray row(4000, '\0');
        int32_t got = -1;
        const QString error = ErrorOf([&] { got = s.ReadData(row.data(), row.size()); });
        if (c.throws) {
            EXPECT_FALSE(error.isEmpty()) << c.name;
            EXPECT_NE(error, QStringLiteral("<empty>")) << c.name << ": zlib's message is carried";
        } else {
            EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
            EXPECT_EQ(got, 0) << c.name;
        }
    }
}

// A device that refuses or shortens writes: "Write error!" from the row
// write or from Finish, never a silent success; a codec dropped while
// deflating on such a device finishes without throwing out of its
// destructor, and a new codec can be installed.
TEST(ZipCodecErrors, RefusedWritesAreReported)
{
    const QByteArray row = Random(20000, 256, 11); // incompressible
    for (const bool partial : {true, false})
        for (const int budget : {0, 100, 10000}) {
            ZorpaTest::LimitedDevice device(budget, partial);
            BaseReadWrite s(&device, MM);
            auto codec = Install<ZipCodec>(s);
            const QString error = ErrorOf([&] {
                s.WriteData(row.constData(), row.size());
                codec->Finish();
            });
            EXPECT_EQ(error, QStringLiteral("Write error!")) << budget << (partial ? " partial" : " refused");
            EXPECT_EQ(codec->GetState(), ZipCodec::State::Idle) << "zlib state released after the failure";
        }
    ZorpaTest::LimitedDevice device(5, true);
    BaseReadWrite s(&device, MM);
    Install<ZipCodec>(s);
    const QByteArray small(10, 'z');
    EXPECT_EQ(ErrorOf([&] { s.WriteData(small.constData(), small.size()); }), QString());
    s.SetCodec(nullptr); // the destructor's Finish fails; it must not throw
    SUCCEED();
}

// Replacing a codec that is deflating completes its stream on the device.
TEST(ZipCodecStream, ReplacingADeflatingCodecCompletesTheStream)
{
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::WriteOnly);
    {
        BaseReadWrite s(&device, MM);
        Install<ZipCodec>(s);
        const QByteArray row(1000, 'r');
        s.WriteData(row.constData(), row.size());
        s.SetCodec(nullptr);
        EXPECT_EQ(PyZlib("zlib.decompress(d)", data), row);
        Install<ZipCodec>(s);
        s.WriteData(row.constData(), 10);
    } // and so does destroying the stream
    EXPECT_EQ(PyZlib("zlib.decompressobj().decompress(d)", data).size(), 1000);
}

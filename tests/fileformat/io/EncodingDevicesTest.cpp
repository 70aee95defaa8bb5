// Base64 and deflate encoding devices: output compared with python's base64
// and zlib on the same bytes written in chunks of several sizes (so groups and
// windows straddle calls), the padding and empty cases, open-mode rules, and
// targets that refuse or shorten writes.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/Base64Device.h"
#include "fileformat/io/FlateEncode.h"
#include "io/IoTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <random>

using Zorpa::Document::FileFormat::Base64Device;
using Zorpa::Document::FileFormat::FileFormatError;
using Zorpa::Document::FileFormat::Filters::FlateEncode;

namespace {

QByteArray Random(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray r(n, '\0');
    for (char& c : r)
        c = char(rng());
    return r;
}

std::vector<QByteArray> Inputs()
{
    return {QByteArray(), QByteArray("M"), QByteArray("Ma"), QByteArray("Man"), QByteArray("Many hands"),
            Random(1, 1), Random(2, 2),    Random(1000, 3),  Random(4097, 4),   QByteArray(5000, '\xff')};
}

// Writes `data` to `device` in pieces of `chunk` bytes.
void WriteInChunks(QIODevice& device, const QByteArray& data, int chunk)
{
    for (int at = 0; at < data.size(); at += chunk)
        ASSERT_EQ(device.write(data.constData() + at, std::min(chunk, data.size() - at)),
                  std::min(chunk, data.size() - at));
}

} // namespace

TEST(Base64DeviceTest, MatchesPythonBase64)
{
    const std::vector<QByteArray> inputs = Inputs();
    const std::vector<QByteArray> expected = ZorpaTest::Unframe(ZorpaTest::RunPython(
        ZorpaTest::PythonFraming() + "import base64\nsys.stdout.buffer.write(frame([base64.b64encode(p) for p in "
                                     "unframe(sys.stdin.buffer.read())]))",
        ZorpaTest::Frame(inputs)));
    ASSERT_EQ(expected.size(), inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i)
        for (const int chunk : {1, 2, 3, 7, 4096}) {
            QByteArray text("prefix:");
            QBuffer target(&text);
            ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Append));
            {
                Base64Device b64(&target);
                ASSERT_TRUE(b64.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                WriteInChunks(b64, inputs[i], chunk);
                b64.close();
                EXPECT_FALSE(b64.Failed());
            }
            EXPECT_TRUE(target.isOpen()) << "the target stays open";
            EXPECT_EQ(text, "prefix:" + expected[i]) << "input " << i << " chunk " << chunk;
        }
}

TEST(Base64DeviceTest, PublishedExamplesAndTail)
{
    struct Case
    {
        QByteArray in;
        QByteArray out;
        bool closeByDestructor;
    };
    for (const Case& c : {Case{"Man", "TWFu", false}, Case{"Ma", "TWE=", false}, Case{"M", "TQ==", false},
                          Case{"M", "TQ==", true}, Case{"", "", false}, Case{"", "", true}}) {
        QByteArray text;
        QBuffer target(&text);
        target.open(QIODevice::WriteOnly);
        {
            Base64Device b64(&target);
            ASSERT_TRUE(b64.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            b64.write(c.in);
            if (!c.closeByDestructor)
                b64.close();
        }
        EXPECT_EQ(text, c.out) << c.in.toStdString() << (c.closeByDestructor ? " (destructor)" : "");
    }
}

TEST(Base64DeviceTest, OpenModes)
{
    QByteArray text("TWFu");
    QBuffer readOnly(&text);
    readOnly.open(QIODevice::ReadOnly);
    Base64Device refused(&readOnly);
    EXPECT_FALSE(refused.open(QIODevice::WriteOnly | QIODevice::Unbuffered));

    // A closed target is opened with the same mode.
    QByteArray out;
    QBuffer closed(&out);
    {
        Base64Device b64(&closed);
        ASSERT_TRUE(b64.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        EXPECT_TRUE(closed.isOpen());
        b64.write("Ma");
    }
    EXPECT_EQ(out, "TWE=");

    // Reading: decodes, skips white space, ends at the given length.
    QByteArray coded("TWFu\r\nTWE=");
    QBuffer in(&coded);
    in.open(QIODevice::ReadOnly);
    Base64Device reader(&in);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    EXPECT_EQ(reader.read(5), QByteArray("ManMa"));
    EXPECT_TRUE(reader.seek(1));
    EXPECT_EQ(reader.read(2), QByteArray("an"));
    EXPECT_EQ(reader.readAll().size(), reader.size() - 3) << "reading ends at size()";
}

TEST(Base64DeviceTest, ShortTargetWritesThrow)
{
    for (const bool partial : {true, false}) {
        ZorpaTest::LimitedDevice target(6, partial); // room for one group and a bit
        Base64Device b64(&target);
        ASSERT_TRUE(b64.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QString error;
        try {
            b64.write("ManMan");
        } catch (const FileFormatError& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, QStringLiteral("Write error!"));
        EXPECT_TRUE(b64.Failed());
    }
    // The tail written by close fails too; by the destructor it is logged.
    ZorpaTest::LimitedDevice target(4, true);
    {
        Base64Device b64(&target);
        ASSERT_TRUE(b64.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        b64.write("ManM");
        QString error;
        try {
            b64.close();
        } catch (const FileFormatError& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, QStringLiteral("Write error!"));
        EXPECT_FALSE(b64.isOpen());
    }
    {
        Base64Device b64(&target);
        ASSERT_TRUE(b64.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        b64.write("M");
    } // no exception may leave the destructor
}

// What the encoder writes inflates with python's zlib to the input, for every
// chunking; nothing written still gives a complete empty stream; the stream's
// length is the difference of the target's positions around the encoder.
TEST(FlateEncodeTest, OutputInflatesWithPython)
{
    const std::vector<QByteArray> inputs = Inputs();
    std::vector<QByteArray> streams;
    for (size_t i = 0; i < inputs.size(); ++i)
        for (const int chunk : {1, 100, 5000}) {
            QByteArray out("<<obj>>stream\n");
            QBuffer target(&out);
            target.open(QIODevice::WriteOnly | QIODevice::Append);
            const qint64 before = target.pos();
            {
                FlateEncode flate(&target);
                EXPECT_TRUE(flate.isOpen());
                EXPECT_TRUE(flate.isWritable());
                WriteInChunks(flate, inputs[i], chunk);
            }
            const qint64 length = target.pos() - before;
            EXPECT_EQ(length, out.size() - 14);
            streams.push_back(out.mid(14));
        }
    const std::vector<QByteArray> inflated = ZorpaTest::Unframe(ZorpaTest::RunPython(
        ZorpaTest::PythonFraming() + "import zlib\nsys.stdout.buffer.write(frame([zlib.decompress(p) for p in "
                                     "unframe(sys.stdin.buffer.read())]))",
        ZorpaTest::Frame(streams)));
    ASSERT_EQ(inflated.size(), streams.size());
    for (size_t k = 0; k < streams.size(); ++k)
        EXPECT_TRUE(inflated[k] == inputs[k / 3]) << "input " << k / 3 << " chunking " << k % 3;
    // The empty input still made a header and a trailer.
    EXPECT_GE(streams[0].size(), 8);
}

// A target that takes fewer bytes makes write() fail (-1) instead of passing
// unnoticed; Finish reports failures of the closing bytes too.
TEST(FlateEncodeTest, ShortTargetWritesAreReported)
{
    const QByteArray incompressible = Random(50000, 9);
    for (const bool partial : {true, false}) {
        ZorpaTest::LimitedDevice target(2000, partial);
        FlateEncode flate(&target);
        qint64 result = 0;
        for (int at = 0; at < incompressible.size() && result >= 0; at += 1000)
            result = flate.write(incompressible.constData() + at, 1000);
        EXPECT_EQ(result, -1);
        EXPECT_TRUE(flate.Failed());
        EXPECT_FALSE(flate.Finish());
    }
    // Everything fits but the end of the stream.
    ZorpaTest::LimitedDevice tight(3, true);
    FlateEncode flate(&tight);
    EXPECT_EQ(flate.write("abc", 3), 3); // still buffered inside zlib
    EXPECT_FALSE(flate.Finish());
    EXPECT_EQ(flate.GetState(), FlateEncode::State::Closed);
    EXPECT_FALSE(flate.Finish()) << "the answer stays";

    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    FlateEncode ok(&target);
    EXPECT_EQ(ok.write("abc", 3), 3) << "write() reports the input count";
    EXPECT_TRUE(ok.Finish());
    EXPECT_EQ(ok.write("x", 1), -1) << "nothing after the end of the stream";
    const qint64 size = out.size();
    EXPECT_TRUE(ok.Finish());
    EXPECT_EQ(out.size(), size);
    EXPECT_EQ(ZorpaTest::RunPython(
                  "import sys, zlib\nsys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))", out),
              QByteArray("abc"));
}

// exiftool as the oracle of the directory reader: a file (or the "Exif"
// payload of a JPEG file) is read into a tree and compared, tag by tag,
// with exiftool's verbose dump of the same file: every tag exiftool lists
// in a directory the reader maps is a node with the same id, name (or a
// listed alias where the two vocabularies differ) and value, and every node
// the reader made is one exiftool lists.
#include "IfdTestSupport.h"

#include "fileformat/metadata/Iptc.h"
#include "fileformat/metadata/TagNaming.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <QtEndian>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace IfdTest {

namespace {

// Where the reader puts the directory exiftool shows under this nesting;
// empty for directories it does not map (maker notes, XMP, APP13 IPTC).
QByteArray OurPath(const QStringList& dirs)
{
    if (dirs.isEmpty())
        return {};
    const QString last = dirs.last();
    static const QRegularExpression ifd(QStringLiteral("^IFD\\d+$"));
    static const QRegularExpression sub(QStringLiteral("^SubIFD(\\d*)$"));
    if (dirs.size() == 1 && ifd.match(last).hasMatch())
        return "/TMP/" + last.toLatin1();
    if (last == "ExifIFD")
        return "/EXIF";
    if (last == "GPS")
        return "/GPS";
    if (last == "InteropIFD")
        return "/EXIF/Interoperability";
    if (last == "IPTC" && dirs.size() == 2 && ifd.match(dirs.first()).hasMatch())
        return "/IPTC";
    const auto m = sub.match(last);
    if (m.hasMatch() && dirs.size() == 2 && ifd.match(dirs.first()).hasMatch())
        return "/TMP/" + dirs.first().toLatin1() + "/SubIFD" +
               (m.captured(1).isEmpty() ? "0" : m.captured(1)).toLatin1();
    return {};
}

// Tags the reader follows or hands on instead of storing.
bool Handled(const QByteArray& path, int id)
{
    if (path == "/GPS" || path == "/IPTC")
        return false;
    if (path == "/EXIF")
        return id == 330 || id == 37500 || id == 40965;
    static const QSet<int> ifdTags = {330, 700, 33424, 33723, 34310, 34665, 34853, 50740, 51071, 65024};
    return ifdTags.contains(id);
}

// Where exiftool's tag names differ from the system's vocabulary: (id,
// exiftool's name) -> the node name.
QByteArray ExpectedName(int id, const QString& exiftoolName)
{
    static const QMap<QPair<int, QString>, QByteArray> aliases = {
        {{254, "SubfileType"}, "NewSubfileType"},
        {{255, "OldSubfileType"}, "SubfileType"},
        {{257, "ImageHeight"}, "ImageLength"},
        {{306, "ModifyDate"}, "DateTime"},
        {{513, "ThumbnailOffset"}, "JPEGInterchangeFormat"},
        {{514, "ThumbnailLength"}, "JPEGInterchangeFormatLength"},
        {{1, "InteropIndex"}, "InteroperabilityIndex"},
        {{2, "InteropVersion"}, "InteroperabilityVersion"},
        {{34855, "ISO"}, "ISOSpeedRatings"},
        {{34856, "Opto-ElectricConvFactor"}, "OECF"},
        {{36868, "CreateDate"}, "DateTimeDigitized"},
        {{37380, "ExposureCompensation"}, "ExposureBiasValue"},
        {{40962, "ExifImageWidth"}, "PixelXDimension"},
        {{40963, "ExifImageHeight"}, "PixelYDimension"},
        {{41989, "FocalLengthIn35mmFormat"}, "FocalLengthIn35mmFilm"},
        {{42032, "OwnerName"}, "CameraOwnerName"},
        {{42033, "SerialNumber"}, "BodySerialNumber"},
        {{42034, "LensInfo"}, "LensSpecification"},
        {{4098, "RelatedImageHeight"}, "RelatedImageLength"},
        {{34377, "PhotoshopSettings"}, "ImageResources"},
        {{34864, "SensitivityType"}, "SensitivityType"},
        {{33434, "ExposureTime"}, "ExposureTime"},
        {{37121, "ComponentsConfiguration"}, "ComponentsConfiguration"},
        {{41495, "SensingMethod"}, "SensingMethod"},
        {{50341, "PrintIM"}, "PrintIM"},
        {{532, "ReferenceBlackWhite"}, "ReferenceBlackWhite"},
    };
    return aliases.value({id, exiftoolName}, exiftoolName.toLatin1());
}

QByteArray UpToNul(const QByteArray& b)
{
    const int nul = b.indexOf('\0');
    return nul < 0 ? b : b.left(nul);
}

QList<double> Numbers(const QString& text)
{
    QList<double> out;
    for (const QString& part : text.split(' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double d = part.toDouble(&ok);
        if (ok)
            out.append(d);
        else if (part.compare("inf", Qt::CaseInsensitive) == 0)
            out.append(INFINITY);
        else if (part.compare("-inf", Qt::CaseInsensitive) == 0)
            out.append(-INFINITY);
    }
    return out;
}

// The node's value against exiftool's raw bytes and printed value; empty
// when they agree, else what differs.
// Values of a numeric format decoded from exiftool's raw bytes, for the
// arrays it prints as binary data.
QList<double> DecodeRaw(const ExifToolTag& t, bool big)
{
    QList<double> out;
    const QByteArray& d = t.data;
    const int width = t.format.endsWith("16u") || t.format.endsWith("16s") ? 2 : t.format == "double" ? 8 : 4;
    for (int at = 0; at + width <= d.size(); at += width) {
        const char* p = d.constData() + at;
        const quint64 v = width == 2   ? (big ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p))
                          : width == 4 ? (big ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p))
                                       : (big ? qFromBigEndian<quint64>(p) : qFromLittleEndian<quint64>(p));
        if (t.format == "int16s")
            out.append(double(qint16(v)));
        else if (t.format == "int32s")
            out.append(double(qint32(v)));
        else if (t.format == "float") {
            const quint32 bits = quint32(v);
            float f;
            std::memcpy(&f, &bits, 4);
            out.append(double(f));
        } else if (t.format == "double") {
            double x;
            std::memcpy(&x, &v, 8);
            out.append(x);
        } else {
            out.append(double(v));
        }
    }
    return out;
}

// The text of a user comment from its raw bytes: the 8-byte character code,
// then ASCII text or UTF-16 in the file's byte order.
QString UserCommentText(const QByteArray& raw, bool big)
{
    if (raw.startsWith(QByteArray("ASCII\0\0\0", 8)))
        return QString::fromLatin1(UpToNul(raw.mid(8)));
    QString text;
    for (int at = 8; at + 2 <= raw.size(); at += 2) {
        const char* p = raw.constData() + at;
        text.append(QChar(big ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p)));
    }
    return text;
}

QString CompareValue(const ExifToolTag& t, const DataNode::ptr_t& node, bool big)
{
    const QVariant first = node->ValueAt(0);
    const QString f = t.format;
    if (f == "rational64u" || f == "rational64s") {
        static const QRegularExpression fraction(QStringLiteral("(-?\\d+)/(-?\\d+)"));
        QList<double> expected;
        auto it = fraction.globalMatch(t.value.mid(t.value.lastIndexOf('(')));
        while (it.hasNext()) {
            const auto m = it.next();
            const double n = m.captured(1).toDouble();
            const double d = m.captured(2).toDouble();
            expected.append(n == 0 && d == 0 ? 0.0 : n / d);
        }
        if (expected.size() != node->ValueCount())
            return QString("%1 rationals, exiftool %2").arg(node->ValueCount()).arg(expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            if (node->ValueAt(i).toDouble() != expected[i])
                return QString("rational %1: %2 vs %3").arg(i).arg(node->ValueAt(i).toDouble()).arg(expected[i]);
        }
        return {};
    }
    if (f == "int16u" || f == "int16s" || f == "int32u" || f == "int32s" || f == "ifd" || f == "float" ||
        f == "double") {
        QList<double> expected = Numbers(t.value);
        if (expected.size() != node->ValueCount() && t.data.size() == t.bytes)
            expected = DecodeRaw(t, big); // printed as binary data
        if (expected.size() != node->ValueCount())
            return QString("%1 values, exiftool %2").arg(node->ValueCount()).arg(expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const double ours = node->ValueAt(i).toDouble();
            const double tol = (f == "float" || f == "double") ? 1e-6 * std::fabs(expected[i]) : 0.0;
            if (!(std::fabs(ours - expected[i]) <= tol))
                return QString("value %1: %2 vs %3").arg(i).arg(ours, 0, 'g', 17).arg(expected[i], 0, 'g', 17);
        }
        return {};
    }
    // Bytes: string, undef, int8u, int8s and anything read as bytes.
    if (t.data.size() != t.bytes)
        return QString("exiftool dump holds %1 of %2 bytes").arg(t.data.size()).arg(t.bytes);
    switch (first.type()) {
    case QVariant::ByteArray: return first.toByteArray() == t.data ? QString() : "bytes differ";
    case QVariant::String: {
        if (node->name == "GPSVersionID") {
            QStringList parts;
            for (char c : t.data.left(4))
                parts << QString::number(int(qint8(c)));
            return first.toString() == parts.join('.') ? QString() : "version " + first.toString();
        }
        if (node->name == "UserComment")
            return first.toString() == UserCommentText(t.data, big) ? QString() : "comment " + first.toString();
        const QString expected = QString::fromUtf8(UpToNul(t.data));
        return first.toString() == expected ? QString() : "text " + first.toString() + " vs " + expected;
    }
    case QVariant::DateTime: {
        const QString text = QString::fromUtf8(UpToNul(t.data));
        const QDateTime expected = QDateTime::fromString(text, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
        return first.toDateTime() == expected ? QString() : "date " + first.toDateTime().toString() + " vs " + text;
    }
    default: return "unexpected value type " + QString(first.typeName());
    }
}

} // namespace

// Reads the file (or its "Exif" payload), compares with exiftool, returns
// the number of tags compared.
int CompareWithExiftool(const QString& file, QSet<QByteArray>* pathsSeen)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing sample " << file.toStdString();
        return 0;
    }
    QByteArray bytes = f.readAll();
    const bool jpeg = bytes.startsWith("\xFF\xD8");
    if (jpeg)
        bytes = ExifPayloadOfJpeg(bytes);
    EXPECT_FALSE(bytes.isEmpty());
    const bool big = !bytes.startsWith("II");
    bool ok = false;
    const auto root = ReadTree(bytes, &ok);
    EXPECT_TRUE(ok);

    QString error;
    const QByteArray dump = RunTool("exiftool", {"-v5", file}, &error);
    if (dump.isEmpty()) {
        ADD_FAILURE() << "exiftool: " << error.toStdString();
        return 0;
    }
    QMap<QByteArray, QSet<DataNode*>> matched;
    int compared = 0;
    for (const ExifToolTag& t : ParseExifToolVerbose(dump)) {
        const QByteArray path = OurPath(t.dirs);
        if (path.isEmpty() || Handled(path, t.id) || t.record < 0)
            continue;
        SCOPED_TRACE((path + " " + t.name.toLatin1() + " " + QByteArray::number(t.id)).toStdString());
        const auto c = root->FindByPath(path);
        const int key = path == "/IPTC" ? t.record * 65536 + t.id : t.id;
        const auto node = c->FindDataByAttribute("Id", key);
        if (node->IsEmpty()) {
            ADD_FAILURE() << "no node";
            continue;
        }
        matched[path].insert(node.get());
        ++compared;
        if (pathsSeen)
            pathsSeen->insert(path);
        if (path == "/IPTC") {
            // Repeated datasets (Keywords) are one node with a value each.
            bool found = false;
            for (const QVariant& v : node->values)
                found =
                    found || v.toString().toUtf8() == t.data || v.toByteArray() == t.data || v.toString() == t.value;
            EXPECT_TRUE(found) << t.value.toStdString();
            continue;
        }
        const bool gps = path == "/GPS";
        const QByteArray expectedName = ExpectedName(t.id, t.name);
        const bool known = gps ? GpsTagName(t.id) != nullptr : TiffTagName(t.id) != nullptr;
        if (known) {
            EXPECT_EQ(node->name.toStdString(), expectedName.toStdString());
        } else {
            EXPECT_EQ(node->name, UnknownTagName(t.id));
        }
        EXPECT_EQ(CompareValue(t, node, big).toStdString(), "");
    }
    // Nothing the reader stored is unknown to exiftool.
    for (auto it = matched.cbegin(); it != matched.cend(); ++it) {
        const auto c = root->FindByPath(it.key());
        for (const auto& node : c->data) {
            if (node->name == "JPEGInterchangeFormatArray")
                continue;
            EXPECT_TRUE(it.value().contains(node.get())) << it.key().toStdString() << " " << node->name.toStdString();
        }
    }
    // The thumbnail bytes are the ones exiftool extracts.
    const auto thumb = root->FindByPath("/TMP/IFD1")->GetData("JPEGInterchangeFormatArray");
    if (!thumb->IsEmpty()) {
        EXPECT_EQ(thumb->ValueAt(0).toByteArray(), RunTool("exiftool", {"-b", "-ThumbnailImage", file}));
    }
    return compared;
}

} // namespace IfdTest

/*
 * Moves effect presets between memory and XML exchange files. Reading opens the file, finds the
 * root element and turns the text of the parameter elements into typed values by their type
 * number; writing runs the same mapping the other way. Two kinds of trouble are kept apart on
 * reading: XML errors make the read fail, while errors in single values are gathered as text and
 * shown after an otherwise successful read. The functions working on the XML streams show no
 * messages; the two functions that take a file name do.
 */
#include "editor/presets/PresetFile.h"

#include "core/RegularFile.h"
#include "editor/EditorMessages.h"
#include "editor/presets/PresetInfo.h"
#include "effects/framework/FilterRegistry.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointF>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

void ShowFileMessage(const QString& text)
{
    Zorpa::Editor::ShowMessage(nullptr, Zorpa::Editor::MessageKind::Critical, Zorpa::Editor::ProductCaption(), text);
}

// A number of the file: false for text that is no number, a NaN or an
// infinity (which no parameter takes and a stored preset could not keep).
bool FiniteNumber(const QString& text, double& out)
{
    // Blanks around the number are accepted, so " 2.5 " reads as 2.5. out is overwritten even when
    // the result is false.
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(out);
}

// The value of one "param_define"; refused (with the reason in refusal) when
// a number is no finite number: the preset is then left out.
QVariant DecodeValue(int type, const QXmlStreamAttributes& a, QString* error, QString* refusal)
{
    // type is a QMetaType id. The two outputs differ in weight: after an error the value is
    // replaced and the preset kept, after a refusal ReadPresetParams reports the whole preset as
    // unusable.
    const QString value = a.value(QLatin1String("value")).toString();
    const QString name = a.value(QLatin1String("name")).toString();
    auto refuse = [&] {
        *refusal = QStringLiteral("parameter '%1' holds \"%2\", not a finite number").arg(name, value.left(40));
        // Only a filler: the text in refusal marks the failure, since an invalid value alone is
        // accepted.
        return QVariant();
    };
    double d = 0, e = 0;
    switch (type) {
    case QMetaType::Bool: return QVariant(value == QLatin1String("true"));
    // Read as a double and rounded half away from zero, so "2.5" gives 3, "1e3" gives 1000 and
    // "3000000000" gives 2147483647.
    case QMetaType::Int:
        if (!FiniteNumber(value, d))
            return refuse();
        // Whole numbers beyond int hold the nearest int; the parameter
        // table brings it into the parameter's range.
        return QVariant(int(std::clamp(std::round(d), double(INT_MIN), double(INT_MAX))));
    case QMetaType::Double:
        if (!FiniteNumber(value, d))
            return refuse();
        return QVariant(d);
    case QMetaType::QString: return QVariant(value);
    case QMetaType::QPointF: {
        const QStringList parts = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Another count, as in "1;2;3", gives an invalid value without a refusal: the preset
        // stays, and PresetToInfo later skips this parameter.
        if (parts.size() != 2)
            return QVariant();
        if (!FiniteNumber(parts[0], d) || !FiniteNumber(parts[1], e))
            return refuse();
        return QVariant(QPointF(d, e));
    }
    case QMetaType::QColor: return QVariant(PresetColourFromText(value));
    case QMetaType::QImage: {
        QString url;
        if (a.hasAttribute(QLatin1String("url"))) {
            url = a.value(QLatin1String("url")).toString();
            if (!url.contains(QLatin1String("://")))
                url = QStringLiteral("zipframe://") + url;
        } else {
            *error = QStringLiteral("No image URL");
            url = QStringLiteral("osfile://") + PresetPlaceholderPath();
        }
        return QVariant(PresetPlaceholderImage(url));
    }
    default: return QVariant();
    }
}

// False when a value refuses the preset (the reasons are in errors).
bool ReadPresetParams(QXmlStreamReader& xml, EffectPreset& preset, const QString& enclosing, QStringList& errors)
{
    // The reader must stand on the start tag of the enclosing element. The loop consumes
    // everything up to and including the matching end tag, so the caller can go on with the next
    // sibling.
    preset.paramNames.clear();
    preset.paramValues.clear();
    bool whole = true;
    // Broken XML also ends the loop, with whole unchanged; ReadPresetXml finds that case through
    // hasError().
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == enclosing)
            break;
        if (token != QXmlStreamReader::StartElement || xml.name() != QLatin1String("param_define"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        // A missing or unreadable type becomes 0, which DecodeValue answers with an invalid value.
        const int type = a.value(QLatin1String("type")).toString().toInt();
        QString error, refusal;
        const QVariant v = DecodeValue(type, a, &error, &refusal);
        if (!error.isEmpty())
            errors.append(error);
        // Reading goes on after a refusal, so that all reasons of the preset are gathered and the
        // reader still reaches the end tag.
        if (!refusal.isEmpty()) {
            errors.append(refusal + QStringLiteral(": the preset is left out"));
            whole = false;
        }
        // Name and value are appended together, also for invalid values, because the two lists are
        // matched by index.
        preset.paramNames.append(a.value(QLatin1String("name")).toString());
        preset.paramValues.append(v);
    }
    return whole;
}

// The reverse of DecodeValue. For an image the text is its "Url" entry, which the caller must
// write as another attribute; for a type without a text form hasValue is false and the element
// carries no value.
QString EncodeValue(const QVariant& v, bool* isImage, bool* hasValue)
{
    *isImage = false;
    *hasValue = true;
    switch (v.userType()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int: return QString::number(v.toInt());
    // Six significant digits are kept: 0.1234567 is written as 0.123457.
    case QMetaType::Double: return FormatShortDouble(v.toDouble());
    case QMetaType::QString: return v.toString();
    case QMetaType::QPointF: {
        const QPointF p = v.toPointF();
        return FormatShortDouble(p.x()) + QLatin1Char(';') + FormatShortDouble(p.y());
    }
    case QMetaType::QColor: {
        const QColor c = v.value<QColor>();
        return QStringLiteral("%1/%2/%3/%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    }
    case QMetaType::QImage: *isImage = true; return v.value<QImage>().text(QStringLiteral("Url"));
    default: *hasValue = false; return QString();
    }
}

} // namespace

// The registry's rows carry the numbers; a type id that no row has follows
// the rule of the later rows (type id + 9), and 0 stays 0.
int LegacyEffectId(int typeId)
{
    // A row's own number goes before the rule: without a row, type id 30 gives 39.
    if (const FilterDescriptor* row = FindFilterDescriptor(typeId))
        return row->legacyId;
    return typeId == 0 ? 0 : typeId + 9;
}

// Rows are searched first, and the first match wins. Without one, numbers from 20 up are taken
// back by 9, so 39 gives 30 and 20 gives 11; smaller ones give 0.
int TypeIdFromLegacy(int number)
{
    for (const FilterDescriptor& row : FilterRows())
        if (row.legacyId == number)
            return int(row.typeId);
    return number >= 20 ? number - 9 : 0;
}

bool ReadPresetXml(QXmlStreamReader& xml, EffectPresetList& presets, int& typeNumber, QString& typeName,
                   QStringList& errors)
{
    // Skips the XML declaration, the DTD and comments up to the root element.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {}
    if (xml.tokenType() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Brandolin_Preset")) {
        const QXmlStreamAttributes a = xml.attributes();
        const QString version = a.value(QLatin1String("version")).toString();
        // Only a supported version sets the two outputs; otherwise they keep what the caller put
        // there.
        if (version == QLatin1String("1.0") || version == QLatin1String("2.0")) {
            typeNumber = a.value(QLatin1String("type")).toString().toInt();
            typeName = a.value(QLatin1String("typeName")).toString();
        }
        if (version == QLatin1String("1.0")) {
            EffectPreset preset;
            if (ReadPresetParams(xml, preset, QStringLiteral("Brandolin_Preset"), errors))
                presets.append(preset);
        } else if (version == QLatin1String("2.0")) {
            while (!xml.atEnd()) {
                const auto token = xml.readNext();
                if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("Brandolin_Preset"))
                    break;
                if (token != QXmlStreamReader::StartElement || xml.name() != QLatin1String("preset_define"))
                    continue;
                EffectPreset preset;
                preset.name = xml.attributes().value(QLatin1String("name")).toString();
                // Collected apart from errors, so that each reason can be given the name of its
                // preset.
                QStringList own;
                const bool whole = ReadPresetParams(xml, preset, QStringLiteral("preset_define"), own);
                for (const QString& e : own)
                    errors.append(preset.name + QStringLiteral(" : ") + e);
                if (whole)
                    presets.append(preset);
            }
        } else {
            // Raised through the reader, so that hasError() alone decides the result and
            // errorString() gives the message ReadPresetFile shows.
            xml.raiseError(QStringLiteral("Version \"%1\" of the preset file is not supported.").arg(version.left(20)));
        }
    } else if (!xml.hasError()) {
        // Raised only when the parser has no error of its own, whose text says more about the
        // place and cause.
        xml.raiseError(QStringLiteral("The file is not an 'Velmoria preset' file."));
    }
    return !xml.hasError();
}

bool ReadPresetFile(const QString& fileName, EffectPresetList& presets, int& typeNumber, QString& typeName)
{
    QFile file;
    QString why;
    if (!Zorpa::OpenRegularFile(file, fileName, QIODevice::ReadOnly | QIODevice::Text, &why)) {
        ShowFileMessage(QStringLiteral("Error opening %1:\n%2").arg(fileName, why));
        return false;
    }
    QXmlStreamReader xml(&file);
    QStringList errors;
    // The list may already hold presets of other files; the difference tells how many came from
    // this one.
    const int before = presets.size();
    if (!ReadPresetXml(xml, presets, typeNumber, typeName, errors)) {
        ShowFileMessage(QStringLiteral("Error reading %1:\n%2").arg(fileName, xml.errorString()));
        return false;
    }
    // Errors in single values are shown, but the read still counts as successful with the presets
    // that remain.
    if (!errors.isEmpty())
        ShowFileMessage(QStringLiteral("Error reading %1:\n%2").arg(fileName, errors.join(QLatin1Char('\n'))));
    // A single unnamed preset, as version 1.0 gives it, takes the file name up to its first dot:
    // "warm.glow.xml" gives "warm".
    if (presets.size() - before == 1 && presets.last().name.isEmpty()) {
        const QString base = QFileInfo(fileName).fileName();
        presets.last().name = base.section(QLatin1Char('.'), 0, 0);
    }
    return true;
}

// Stops at the first image without a URL and leaves the document unfinished, so the output may be
// used only when the result is true.
bool WritePresetXml(QXmlStreamWriter& xml, const EffectPresetList& presets, int typeNumber, const QString& typeName,
                    QString* badPreset)
{
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE Brandolin_Preset>"));
    xml.writeStartElement(QStringLiteral("Brandolin_Preset"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    xml.writeAttribute(QStringLiteral("type"), QString::number(typeNumber));
    xml.writeAttribute(QStringLiteral("typeName"), typeName);
    for (const EffectPreset& preset : presets) {
        xml.writeStartElement(QStringLiteral("preset_define"));
        xml.writeAttribute(QStringLiteral("name"), preset.name);
        for (int i = 0; i < preset.paramNames.size(); ++i) {
            // A name without a value is written with an invalid value, thus as an element of type
            // 0 without a "value".
            const QVariant v = i < preset.paramValues.size() ? preset.paramValues[i] : QVariant();
            bool isImage = false;
            bool hasValue = false;
            const QString text = EncodeValue(v, &isImage, &hasValue);
            // Checked before the element is begun. An image is stored by its URL alone, never by
            // its pixels.
            if (isImage && text.isEmpty()) {
                if (badPreset)
                    *badPreset = preset.name;
                return false;
            }
            xml.writeEmptyElement(QStringLiteral("param_define"));
            xml.writeAttribute(QStringLiteral("type"), QString::number(v.userType()));
            xml.writeAttribute(QStringLiteral("typeName"), QString::fromLatin1(QMetaType::typeName(v.userType())));
            xml.writeAttribute(QStringLiteral("name"), preset.paramNames[i]);
            if (hasValue)
                xml.writeAttribute(isImage ? QStringLiteral("url") : QStringLiteral("value"), text);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return true;
}

bool WritePresetFile(const QString& fileName, const EffectPresetList& presets, int typeNumber, const QString& typeName)
{
    // The document is built in memory first, so a preset that cannot be written is found before
    // the target is touched.
    QByteArray body;
    QString badPreset;
    {
        // The inner block ends the writer and the buffer before body is changed below.
        QBuffer buffer(&body);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter xml(&buffer);
        if (!WritePresetXml(xml, presets, typeNumber, typeName, &badPreset)) {
            ShowFileMessage(QStringLiteral("Error writing of preset '%1'\nEmpty URL of image").arg(badPreset));
            return false;
        }
    }
    // Both steps are needed: replacing "\n" directly would turn an existing "\r\n" into "\r\r\n".
    body.replace("\r\n", "\n");
    body.replace("\n", "\r\n");
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowFileMessage(QStringLiteral("Error opening %1:\n%2").arg(fileName, file.errorString()));
        return false;
    }
    // The target is replaced only by commit(); a short write must not get that far.
    if (file.write(body) != body.size() || !file.commit()) {
        // Taken before cancelWriting(), so the message gives the reason of the failed write or
        // commit.
        const QString err = file.errorString();
        file.cancelWriting();
        ShowFileMessage(QStringLiteral("Error opening %1:\n%2").arg(fileName, err));
        return false;
    }
    return true;
}

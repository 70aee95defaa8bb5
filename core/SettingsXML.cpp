// Loading and writing the XML settings store.
#include "core/SettingsXML.h"

#include "core/LogCategories.h"
#include "core/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace Zorpa {

namespace {

thread_local QString t_lastError;

enum class Kind { Group, Item, Array, AItem, Other };

struct Open
{
    Kind kind;
    QString name;
    bool hasContent;
};

Kind KindOf(QStringRef element)
{
    if (element.compare(QLatin1String("group"), Qt::CaseInsensitive) == 0)
        return Kind::Group;
    if (element.compare(QLatin1String("item"), Qt::CaseInsensitive) == 0)
        return Kind::Item;
    if (element.compare(QLatin1String("array"), Qt::CaseInsensitive) == 0)
        return Kind::Array;
    if (element.compare(QLatin1String("aitem"), Qt::CaseInsensitive) == 0)
        return Kind::AItem;
    return Kind::Other;
}

QString CurrentPath(const std::vector<Open>& stack)
{
    QString path;
    for (const Open& o : stack) {
        if (o.kind == Kind::Group || o.kind == Kind::Array)
            path += o.name + QLatin1Char('/');
    }
    return path;
}

void MarkBelow(std::vector<Open>& stack)
{
    // Every element below the top one.
    for (size_t i = 0; i + 1 < stack.size(); ++i)
        stack[i].hasContent = true;
}

// Names an item attribute can take: an XML name without namespace prefix, and
// not the namespace declaration "xmlns", which a reader would not report as
// an attribute.
bool IsItemName(const QString& s)
{
    if (s.isEmpty() || s == QLatin1String("xmlns"))
        return false;
    const QChar first = s.at(0);
    if (!first.isLetter() && first != QLatin1Char('_'))
        return false;
    for (const QChar c : s) {
        if (!(c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_') || c == QLatin1Char('-') ||
              c == QLatin1Char('.')))
            return false;
    }
    return true;
}

} // namespace

SettingsXML::SettingsXML(const QString& fileName, bool loadNow) : m_fileName(fileName)
{
    if (loadNow)
        load(fileName);
}

SettingsXML::SettingsXML(QByteArray* buffer, bool loadNow) : m_buffer(buffer)
{
    if (loadNow)
        load(buffer);
}

SettingsXML::~SettingsXML() { SettingsXML::sync(); }

int32_t SettingsXML::status() const { return m_status; }

QString SettingsXML::LastError() { return t_lastError; }

QString SettingsXML::DeviceName() const { return m_buffer ? QString::number(quintptr(m_buffer)) : m_fileName; }

bool SettingsXML::load(const QString& fileName)
{
    m_fileName = fileName;
    m_buffer = nullptr;
    m_status = 1;
    // A name the user gave (an imported presets file) may stand for a pipe
    // or a device: only a regular file is read.
    QFile file;
    QString openError;
    if (OpenRegularFile(file, fileName, QIODevice::ReadOnly, &openError)) {
        QXmlStreamReader reader(&file);
        if (parse(reader))
            m_status = 0;
    }
    if (m_status != 0) {
        // A failed open gets its own message: the thread's last error may be
        // left from an earlier, unrelated parse.
        const QString why = openError.isEmpty() ? t_lastError : QStringLiteral("cannot open: ") + openError;
        if (!why.isEmpty())
            qCWarning(lcKernel()).noquote() << QStringLiteral("SettingsXML::load(%1): %2").arg(DeviceName(), why);
    }
    m_modified = false;
    return m_status == 0;
}

bool SettingsXML::load(QByteArray* buffer)
{
    m_fileName.clear();
    m_buffer = buffer;
    m_status = 1;
    QString openError;
    if (buffer) {
        QBuffer device(buffer);
        if (device.open(QIODevice::ReadOnly)) {
            QXmlStreamReader reader(&device);
            if (parse(reader))
                m_status = 0;
        } else {
            openError = device.errorString();
        }
    } else {
        openError = QStringLiteral("no byte array");
    }
    if (m_status != 0) {
        const QString why = openError.isEmpty() ? t_lastError : QStringLiteral("cannot open: ") + openError;
        if (!why.isEmpty())
            qCWarning(lcKernel()).noquote() << QStringLiteral("SettingsXML::load(%1): %2").arg(DeviceName(), why);
    }
    m_modified = false;
    return m_status == 0;
}

bool SettingsXML::parse(QXmlStreamReader& reader)
{
    std::vector<Open> stack;
    int expected = 0; // array items still expected

    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const Kind kind = KindOf(reader.name());
            const QXmlStreamAttributes attrs = reader.attributes();
            QString name = reader.name().toString();
            if (kind != Kind::Other && attrs.isEmpty()) {
                reader.raiseError(QStringLiteral("Expectied Attributes"));
                break;
            }
            switch (kind) {
            case Kind::Group:
                name = attrs.value(QLatin1String("name")).toString();
                if (name.isEmpty()) {
                    reader.raiseError(QStringLiteral("Expectied Group Name"));
                    continue;
                }
                break;
            case Kind::Item: {
                const QXmlStreamAttribute& a = attrs.at(0);
                setValue(CurrentPath(stack) + a.name().toString(), DecodeValue(a.value().toString()));
                break;
            }
            case Kind::Array: {
                name = attrs.value(QLatin1String("name")).toString();
                if (name.isEmpty()) {
                    reader.raiseError(QStringLiteral("Expectied Array Name"));
                    continue;
                }
                bool ok = false;
                const int size = attrs.value(QLatin1String("size")).toInt(&ok);
                if (!ok || size < 1 || expected != 0) {
                    reader.raiseError(QStringLiteral("Invalid Array Size"));
                    continue;
                }
                expected = size;
                break;
            }
            case Kind::AItem: {
                const QString idx = attrs.value(QLatin1String("idx")).toString();
                // Without an element number the key would name no element.
                if (attrs.size() != 2 || expected <= 0 || idx.isEmpty()) {
                    reader.raiseError(QStringLiteral("Invalid Array item"));
                    continue;
                }
                const QXmlStreamAttribute& a = attrs.at(1);
                setValue(CurrentPath(stack) + idx + QLatin1Char('/') + a.name().toString(),
                         DecodeValue(a.value().toString()));
                --expected;
                break;
            }
            case Kind::Other: break;
            }
            stack.push_back(Open{kind, name, false});
        } else if (token == QXmlStreamReader::EndElement) {
            if (stack.empty())
                continue;
            const Open& top = stack.back();
            if (top.kind == Kind::Item && stack.size() >= 2 && stack[stack.size() - 2].kind == Kind::Group) {
                MarkBelow(stack);
            } else if (top.kind == Kind::Group && !top.hasContent) {
                setValue(CurrentPath(stack) + NullMarker, QString(QLatin1String("")));
                MarkBelow(stack);
            }
            stack.pop_back();
        }
    }

    if (reader.hasError()) {
        t_lastError = QStringLiteral("Error[%1]: %2 (L: %3, C: %4)")
                          .arg(int(reader.error()))
                          .arg(reader.errorString())
                          .arg(reader.lineNumber())
                          .arg(reader.columnNumber());
        return false;
    }
    t_lastError.clear();
    return true;
}

void SettingsXML::WriteEntries(QXmlStreamWriter& writer) const
{
    // Segments of the elements now open: groups, then (when `itemOpen`) the
    // item of the previous key. An item is never shared with the next key,
    // so a value "a" followed by "a/b" closes the item before opening the
    // group a.
    QStringList open;
    bool itemOpen = false;

    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        QStringList segs = it.key().split(QLatin1Char('/'));
        const QString last = segs.takeLast();
        const bool nil = last == NullMarker;

        bool expressible = nil || IsItemName(last);
        for (const QString& g : segs)
            expressible = expressible && !g.isEmpty() && Detail::IsXmlText(g);
        if (!expressible) {
            qCWarning(lcKernel()).noquote()
                << QStringLiteral("SettingsXML: key \"%1\" cannot be written to an XML document; skipped")
                       .arg(it.key());
            continue;
        }

        const int openGroups = open.size() - (itemOpen ? 1 : 0);
        int common = 0;
        while (common < openGroups && common < segs.size() && open[common] == segs[common])
            ++common;
        for (int i = open.size(); i > common; --i)
            writer.writeEndElement();
        open = segs.mid(0, common);
        itemOpen = false;

        for (int i = common; i < segs.size(); ++i) {
            writer.writeStartElement(QStringLiteral("group"));
            writer.writeAttribute(QStringLiteral("name"), segs[i]);
            open.append(segs[i]);
        }
        if (!nil) {
            writer.writeStartElement(QStringLiteral("item"));
            writer.writeAttribute(last, EncodeValue(it.value()));
            open.append(last);
            itemOpen = true;
        }
    }
    for (int i = 0; i < open.size(); ++i)
        writer.writeEndElement();
}

void SettingsXML::sync()
{
    if (!m_modified)
        return;

    QString error;
    bool ok = false;
    const auto writeDocument = [this](QIODevice* device) {
        QXmlStreamWriter writer(device);
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("Zorpa"));
        WriteEntries(writer);
        writer.writeEndElement();
        writer.writeEndDocument();
        return !writer.hasError();
    };

    if (m_buffer) {
        QBuffer device(m_buffer);
        if (device.open(QIODevice::WriteOnly | QIODevice::Truncate) && device.isWritable()) {
            ok = writeDocument(&device);
            if (!ok)
                error = QStringLiteral("write failed: ") + device.errorString();
        } else {
            error = QStringLiteral("cannot open for writing: ") + device.errorString();
        }
    } else if (m_fileName.isEmpty()) {
        error = QStringLiteral("no file name");
    } else {
        const QFileInfo info(m_fileName);
        QDir().mkpath(info.absolutePath());
        // Written beside the old document and moved over it only when
        // complete: a failure leaves the old document as it was.
        QSaveFile file(m_fileName);
        if (file.open(QIODevice::WriteOnly) && file.isWritable()) {
            ok = writeDocument(&file);
            if (ok) {
                ok = file.commit();
                if (!ok)
                    error = QStringLiteral("cannot replace the file: ") + file.errorString();
            } else {
                error = QStringLiteral("write failed: ") + file.errorString();
                file.cancelWriting();
            }
        } else {
            error = QStringLiteral("cannot open for writing: ") + file.errorString();
        }
    }

    m_status = ok ? 0 : 1;
    if (!ok)
        qCWarning(lcKernel()).noquote() << QStringLiteral("SettingsXML::sync(%1): %2").arg(DeviceName(), error);
    m_modified = false;
}

} // namespace Zorpa

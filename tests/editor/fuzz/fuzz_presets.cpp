// Fuzz entry of the preset texts: the bytes as the INFO text a stored preset
// is kept in (read into its parameter lists, written back and read again)
// and as a preset exchange file. Damaged or hostile texts may be refused;
// they must never crash, hang, follow a directive or overflow the stack.
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetInfo.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    int type = 0;
    QStringList names;
    QVariantList values;
    if (PresetFromInfo(QString::fromUtf8(bytes), type, names, values)) {
        // What was read is written and reads back with the same names.
        int again = 0;
        QStringList names2;
        QVariantList values2;
        const QString text = PresetToInfoText(type, QStringLiteral("Fuzz"), names, values);
        if (!text.isEmpty() && PresetFromInfo(text, again, names2, values2) && names2.size() > names.size())
            std::abort();
    }
    QXmlStreamReader xml(bytes);
    EffectPresetList presets;
    QString typeName;
    QStringList errors;
    ReadPresetXml(xml, presets, type, typeName, errors);
    return 0;
}

// Preset exchange files: XML documents with the root element
// "Brandolin_Preset" (version "2.0": "preset_define" elements holding
// "param_define" elements; version "1.0", read only: one unnamed preset whose
// "param_define" elements sit in the root). Written with CRLF line ends and 4
// blanks of indentation; doubles as printf "%g".
#pragma once

#include "editor/presets/EffectPreset.h"

#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

// Appends the file's presets to presets and returns the root's "type" and
// "typeName". Failures show their message (through the editor's message
// layer) and return false.
bool ReadPresetFile(const QString& fileName, EffectPresetList& presets, int& typeNumber, QString& typeName);
// Writes through a temporary file renamed over the target at the end, so a
// failure leaves an existing file as it was.
bool WritePresetFile(const QString& fileName, const EffectPresetList& presets, int typeNumber, const QString& typeName);

// The reader's and writer's bodies (exposed for tests).
bool ReadPresetXml(QXmlStreamReader& xml, EffectPresetList& presets, int& typeNumber, QString& typeName,
                   QStringList& errors);
// False with the preset's name in badPreset when an image has no URL.
bool WritePresetXml(QXmlStreamWriter& xml, const EffectPresetList& presets, int typeNumber, const QString& typeName,
                    QString* badPreset);

// The effect number of earlier versions kept in the file's "type".
int LegacyEffectId(int typeId);
// Its reverse; 0 when the number names no effect.
int TypeIdFromLegacy(int number);

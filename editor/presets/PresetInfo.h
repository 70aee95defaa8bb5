// The text a stored preset holds: a property tree in the INFO format with the
// root keys "name" ("Velmoria preset"), "type", "typeName" and one "param"
// child per parameter ("type", "typeName", "name", "value" or "url").
// Doubles keep 17 significant digits, so they read back bit-exact.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <boost/property_tree/ptree.hpp>

using PresetTree = boost::property_tree::ptree;

// The placeholder every image parameter of a preset reads into; only its
// "Url" text matters.
QString PresetPlaceholderPath();
QImage PresetPlaceholderImage(const QString& url);

bool PresetToInfo(PresetTree& tree, int typeId, const QString& typeName, const QStringList& names,
                  const QVariantList& values);
QString PresetToInfoText(int typeId, const QString& typeName, const QStringList& names, const QVariantList& values);
QString PresetTreeToText(const PresetTree& tree);
bool PresetTextToTree(const QString& text, PresetTree& tree);
bool PresetTreeToParams(const PresetTree& tree, int& typeId, QStringList& names, QVariantList& values);
bool PresetFromInfo(const QString& text, int& typeId, QStringList& names, QVariantList& values);

// "r/g/b" or "r/g/b/a" (parts 0 to 255): transparent for another count,
// invalid for a part out of range.
QColor PresetColourFromText(const QString& text);

// printf "%g" (6 significant digits) with "." whatever the locale.
QString FormatShortDouble(double v);

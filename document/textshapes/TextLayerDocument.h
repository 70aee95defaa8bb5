// The rich-text document of a text layer. Text from a file is outside input:
// its image and style-sheet references are never fetched from disk or the
// network (the toolkit's document would read any local file an <img> names);
// only data: addresses, which carry their bytes in the text, are decoded.
#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace Zorpa::Document {

class TextLayerDocument : public QTextDocument
{
    Q_OBJECT
public:
    TextLayerDocument() = default;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// A copy of a document's content and settings (its default font, text
// option, style sheet, page size, indent, margins and meta information) as a
// text layer document; resources added to the source by hand are not copied.
TextLayerDocument* CopyTextDocument(const QTextDocument& source);

} // namespace Zorpa::Document

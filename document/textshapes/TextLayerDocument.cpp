/*
 * Duplicates a rich-text document in a fixed order, settings, then content, then the root frame's
 * format, into a type that filters which resources its text can load.
 */
#include "document/textshapes/TextLayerDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>

namespace Zorpa::Document {

QVariant TextLayerDocument::loadResource(int type, const QUrl& name)
{
    // A relative name such as pic.png has an empty scheme, so it gets the invalid variant below.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QTextDocument::loadResource(type, name);
    return QVariant();
}

// The result has no parent, so the caller owns it.
TextLayerDocument* CopyTextDocument(const QTextDocument& source)
{
    auto* doc = new TextLayerDocument;
    // Off before anything is inserted, so the copying records no undo steps.
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(source.defaultFont());
    doc->setDefaultStyleSheet(source.defaultStyleSheet());
    doc->setDefaultTextOption(source.defaultTextOption());
    doc->setIndentWidth(source.indentWidth());
    doc->setUseDesignMetrics(source.useDesignMetrics());
    doc->setPageSize(source.pageSize());
    doc->setMetaInformation(QTextDocument::DocumentTitle, source.metaInformation(QTextDocument::DocumentTitle));
    doc->setMetaInformation(QTextDocument::DocumentUrl, source.metaInformation(QTextDocument::DocumentUrl));
    // An empty document has no text for a fragment to carry, so its only block's formats are
    // copied by hand.
    if (source.isEmpty()) {
        const QTextCursor from(const_cast<QTextDocument*>(&source));
        QTextCursor to(doc);
        if (from.blockFormat().isValid() && !from.blockFormat().isEmpty())
            to.setBlockFormat(from.blockFormat());
        if (from.blockCharFormat().isValid() && !from.blockCharFormat().isEmpty())
            to.setBlockCharFormat(from.blockCharFormat());
    } else {
        QTextCursor(doc).insertFragment(QTextDocumentFragment(&source));
    }
    // The root frame's format holds the document margins, which inserting a fragment does not
    // bring along.
    doc->rootFrame()->setFrameFormat(source.rootFrame()->frameFormat());
    return doc;
}

} // namespace Zorpa::Document

// Fuzz entry of the SVG reader's own parsers, each on the input bytes: the
// XML reader (the whole node tree, the declared encoding, every value read
// back), the style-sheet tokenizer and parser, style attributes, path data,
// and the attribute values (lengths, transforms, view boxes, colours).
// Bad input must end in an error or a result, never a crash, a hang or an
// allocation the input cannot justify.
#include "document/SvgPathData.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/svg/SvgFileStruct.h"
#include "fileformat/svg/SvgValues.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace {

using namespace Zorpa::Document::FileFormat;

void Walk(SvgFileStruct& file, const XmlPtr& node, int depth)
{
    if (!node || depth > 600)
        return;
    for (int i = 0; i < node->GetAttributeCount(); ++i) {
        const QByteArray name = node->GetAttributeName(uint32_t(i));
        const QVariant value = node->GetAttribute(name);
        const QByteArray bytes = file.ValueBytes(value);
        file.ValueText(value);
        if (name == "d")
            file.ParsePathData(value);
        else if (name == "style") {
            std::vector<SvgStyleDeclaration> out;
            ParseStyleAttribute(out, bytes);
        }
    }
    if (node->GetValue().isValid())
        file.ValueText(node->GetValue());
    for (int i = 0; i < node->GetChildCount(); ++i)
        Walk(file, node->GetChild(uint32_t(i)), depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        SvgFileStruct file(&buffer);
        try {
            const XmlPtr doc = file.ReadDocument();
            file.SelectEncoding(doc);
            Walk(file, doc, 0);
        } catch (const FileFormatError&) {}
    }
    {
        DataSourceMem source(bytes);
        CssTokenizer tokenizer(&source);
        ParseStyleSheet(tokenizer);
        std::vector<SvgStyleDeclaration> declarations;
        ParseStyleAttribute(declarations, bytes);
    }
    {
        DataSourceMem source(bytes);
        ParseSvgPathCommands(source, [](const Zorpa::Document::SvgPathCommand&) { return true; });
    }
    const QByteArray head = bytes.left(4096);
    ParseSvgLengthList(head);
    ParseStopOffset(head);
    Zorpa::ProjectiveMatrix m;
    ParseTransformList(m, head);
    double box[4];
    ParseViewBox(box, head);
    ParseSvgColor(head);
    SvgSelectorSpecificity(head);
    return 0;
}

// The reading context of one SVG file: the byte stream with its own XML
// reader, the element tree built from the XML, the layer records built from
// the elements, and the layers built from the records.
//
// Stages, in the order ReadRoot and LoadData run them:
//   XML      ReadDocument: XmlData nodes; long values stay in the file as
//            SVG::FileDataRef ranges (SvgXmlReader.cpp).
//   elements BuildNode: SvgNodeData per element with "use" references,
//            nested viewports, style sheets, presentation attributes and
//            definitions resolved (SvgNodes.cpp, SvgStyles.cpp).
//   records  ElementToLayer / ReadText: one SVGLayerStruct per future layer
//            (SvgShapes.cpp, SvgText.cpp, SvgPaint.cpp, SvgImages.cpp).
//   layers   BuildDocumentLayers (SvgDocument.cpp).
//
// Hostile input: the element nesting, the chain of references being
// resolved, the number of elements built and the number of layers are
// bounded; a reference that leads back into itself is cut with an error.
// The trees of all stages share one memory budget (SvgLimits): each node,
// attribute, path command, layer record and gradient stop is charged an
// estimate of what it holds as it is made, and a file whose trees would
// take more fails with a message before they do. Errors name the element
// and the line of the file they arose in ("[line 12, <path>] ...").
// Everything runs on the caller's thread; a file reference is valid only
// while the context lives.
#pragma once

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/svg/SvgNodeData.h"
#include "fileformat/svg/SvgTypes.h"
#include "fileformat/svg/SvgXml.h"

#include "document/DocumentData.h"
#include "document/VPath.h"

#include <QColor>
#include <QFont>
#include <QSet>
#include <QSize>

#include <memory>
#include <utility>
#include <vector>

class QTextCursor;

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document::FileFormat {

enum SvgToken : int {
    TokenStartTag = 1,
    TokenXmlDecl = 2,
    TokenCData = 3,
    TokenComment = 4,
    TokenDoctype = 5,
    TokenEndTag = 6,
    TokenText = 7,
    TokenEndOfInput = 8,
};

// Limits of what one file may make.
struct SvgLimits
{
    int maxDepth = 512;         // element nesting (XML and built nodes)
    int maxReferenceDepth = 64; // "use" and "href" chains being resolved
    int64_t maxNodes = 4000000; // element nodes built, copies included
    int64_t maxLayers = 200000; // layer records
    int64_t maxTextChars = 1000000;
    int64_t maxSide = 30000; // document side in pixels
    // XML elements and texts: at most one for every bytesPerXmlNode bytes
    // of the file, and xmlNodesFloor more. A real file's elements average
    // far more than that with their attributes and the line breaks between
    // them; a file of bare empty elements ("<g/>") meets the limit.
    int64_t bytesPerXmlNode = 16;
    int64_t xmlNodesFloor = 100000;
    // Stop elements of one gradient (a real gradient has tens, a smooth
    // one written by us fifteen for every pair of stops).
    int64_t maxStops = 65536;
    // The memory budget of the trees: treeBytesFloor, plus
    // treeBytesPerFileByte for every byte of the file. A real file's trees
    // take up to a few tens of times its size (a drawn element is tens of
    // bytes of text, and its nodes, parsed path and record a kilobyte or
    // two); the floor leaves room for the copies "use" makes of the
    // definitions of a small file.
    int64_t treeBytesFloor = int64_t(128) << 20;
    int64_t treeBytesPerFileByte = 64;
    // The text layers' own budget: treeBytesFloor, plus textBytesPerFileByte
    // for every byte of the file. A text layer's document takes some
    // hundred times the bytes of a short text element ("<text x="1" y="2">
    // Label</text>"); a text whose characters each start a block of their
    // own (a dx or dy each) takes thousands of times its bytes.
    int64_t textBytesPerFileByte = 256;
};

// What the trees' budget charges for the parts of a tree, estimates of the
// bytes each holds with its allocations and its place in its parent: an
// XML element or text, an attribute of one (its name and short value come
// on top), an element node and an entry of its maps, a parsed path command
// (its points on top) and a layer record.
constexpr int64_t kXmlElementBytes = 160;
constexpr int64_t kXmlTextBytes = 112;
constexpr int64_t kXmlAttributeBytes = 112;
constexpr int64_t kNodeEntryBytes = 96;
constexpr int64_t kCommandBytes = 104;
constexpr int64_t kPointBytes = 16;
// A text block's layer record with its rich-text document and layout (a
// block of a few characters takes some 14 KB), charged to the text layers'
// budget; its characters come on top, charged to the trees' budget.
constexpr int64_t kTextBlockBytes = 16384;
// The characters a text may have measured for each of its characters, and
// this many more, while its runs are laid out.
constexpr int64_t kMeasuresPerCharacter = 64;
constexpr int64_t kMeasuresFloor = int64_t(1) << 20;

// One character of a text element with its position overrides and style.
struct SvgTextChar
{
    bool hasX = false, hasY = false, hasDx = false, hasDy = false;
    double x = 0, y = 0, dx = 0, dy = 0;
    ushort character = 0;
    QVariant fill;
    QColor strokeColor = QColor(Qt::transparent);
    QByteArray fontFamily;
    double fontSize = 0;
    double fontWeight = 0;
    double letterSpacing = 0;
    double strokeWidth = 0; // in pixels, as the file gives it
    int32_t fontStyle = 0;
    int32_t fontStretch = 100;
    bool underline = false, overline = false, lineThrough = false, onPath = false;
    QByteArray pathId;
    QString elementId;
    int32_t anchor = 1;

    // The style test of run building (positions, character, id and anchor
    // play no part).
    bool SameStyle(const SvgTextChar& o) const;
};

struct SvgTextPositions
{
    std::vector<double> x, y, dx, dy;
    int32_t firstIndex = 0;
};

struct SvgTextRun
{
    QString name;
    bool chunkStart = false;
    QString text;
    QVariant fill;
    QColor strokeColor;
    QFont font;
    ProjectiveMatrix matrix;
    int32_t anchor = 1;
    bool onPath = false;
    QByteArray pathId;
    int32_t x = 0, y = 0;
    double strokeWidth = 0;
    double width = 0;
    double startOffset = 0;
};

class SvgFileStruct : public BaseReadWrite
{
public:
    explicit SvgFileStruct(QIODevice* device);
    ~SvgFileStruct() override;

    // --- the byte stream (a window buffer over the device) ------------------
    int64_t Size() override;
    int64_t Pos() override;
    bool Seek(int64_t position) override;
    // Throws "Read error!" at the end.
    uint8_t ReadByte() override;
    void UngetByte(uint8_t byte) override;
    int64_t ReadBytesAt(void* buffer, int64_t count, int64_t& offset) override;
    // One byte at an offset without moving the stream; false past the end.
    bool PeekByteAt(int64_t offset, uint8_t& byte);
    // The next byte; false at the end (the position does not move then).
    bool NextByte(uint8_t& byte)
    {
        const int64_t i = m_position - m_windowStart;
        if (i >= 0 && i < m_window.size()) {
            byte = uint8_t(m_window.constData()[i]);
            ++m_position;
            return true;
        }
        return NextByteSlow(byte);
    }

    // --- XML (SvgXmlReader.cpp) ---------------------------------------------
    XmlPtr ReadDocument();
    XmlPtr ReadNode();
    SvgToken ScanToken();
    XmlPtr ReadElement();
    XmlPtr ReadXmlDecl();
    XmlPtr ReadCData();
    // Character data between tags.
    XmlPtr ReadCharacterData();
    XmlPtr ReadChildren(const XmlPtr& element);
    bool ReadAttribute(QByteArray& name, QVariant& value);
    QByteArray ReadName();
    void SelectEncoding(const XmlPtr& document);
    QByteArray ValueBytes(const QVariant& value);
    QString ValueText(const QVariant& value);
    void ReadStyleSheet(SvgStyleRules& rules, const QVariant& value);
    // A character source over a value (file range or bytes); "Read error!"
    // for any other value.
    DataSource* MakeSource(const QVariant& value);

    // --- attribute values (SvgValues.cpp, SvgPathParser.cpp) ------------------
    double LengthToPixels(const QVariant& value, double reference, double fontSize) const;
    // The same with the font size of fontNode (the node's computed
    // "font-size", a percentage of fontReference), looked up only for a
    // length in em or ex.
    double LengthToPixels(const QVariant& value, double reference, const SvgNodeData* fontNode,
                          double fontReference) const;
    // The command list of "d"; commands before an error in the data stay.
    QVariant ParsePathData(const QVariant& value);
    QVariant ParsePaintValue(const QVariant& value);
    QString DecodeText(const QVariant& value);

    // --- elements (SvgNodes.cpp, SvgStyles.cpp) -----------------------------------
    SvgNodePtr BuildNode(const XmlPtr& element, SvgStyleRules rules);
    void ReadDefinitions(const XmlPtr& defs, SvgStyleRules& rules);
    void ReadStyleElement(SvgStyleRules& rules, const XmlPtr& style);
    void SetNodeAttribute(SvgNodeData& node, const QByteArray& name, const QVariant& value);
    void ApplyStyleRules(SvgNodeData& node, const SvgStyleRules& rules,
                         const std::vector<SvgStyleDeclaration>& inlineDeclarations);
    // A private copy of the definition with the id, completed from the
    // definitions it links to; null when none has the id.
    SvgNodePtr ResolveElement(const QByteArray& wanted);

    // --- records (SvgShapes.cpp, SvgImages.cpp, SvgPaint.cpp) --------------------
    SvgLayerPtr ElementToLayer(const SvgNodePtr& node, int applyTransform);
    void ReadChildRecords(SVGLayerStruct& parent, const SvgNodePtr& node);
    // The element's layer is hidden where its visibility turns hidden, or
    // where it is not displayed (DisplayNone).
    static bool StartsHidden(const SvgNodeData& n);
    // The element has "display" "none" (attribute or style): an element of
    // the drawing that would make a layer is kept as a hidden one (what is
    // inside definitions, inside a text or only referenced is left out).
    static bool DisplayNone(const SvgNodeData& n);
    // The record's visibility, and its name from "aria-label" when the
    // element has one.
    void NameAndShow(SVGLayerStruct& record, const SvgNodeData& n);
    SvgLayerPtr ReadGroup(const SvgNodePtr& node);
    SvgLayerPtr ReadDefsElement(const SvgNodePtr& node);
    SvgLayerPtr ReadImage(const SvgNodePtr& node);
    SvgLayerPtr ReadPath(const SvgNodePtr& node, int applyTransform);
    SvgLayerPtr ReadRect(const SvgNodePtr& node, int applyTransform);
    SvgLayerPtr ReadCircle(const SvgNodePtr& node, int applyTransform);
    SvgLayerPtr ReadEllipse(const SvgNodePtr& node, int applyTransform);
    SvgLayerPtr ReadLine(const SvgNodePtr& node, int applyTransform);
    SvgLayerPtr ReadPolyline(const SvgNodePtr& node, int applyTransform);
    SvgLayerPtr ReadPolygon(const SvgNodePtr& node, int applyTransform);
    SvgLayerPtr MakeShapesRecord(const SvgNodePtr& node);
    // The fill of an element painting the device box (left, top, right,
    // bottom); userBox, when given, is the element's own bounding box in
    // its user units (else the device box mapped back).
    QVariant FillPaint(const SvgNodeData* node, const int box[4], const double* userBox = nullptr);
    QVariant StrokeColor(const SvgNodeData* node);
    // The gradient element of a paint reference with the attributes and
    // stops of the gradients it links to; null when there is none.
    SvgNodePtr PaintServer(const SvgNodeData* from, const QByteArray& id);
    void LoadImageReference(SharedPtr<DataStorage::PixelPlane>& plane, const SvgNodePtr& node);

    // --- text (SvgText.cpp) ---------------------------------------------------
    std::vector<SvgLayerPtr> ReadText(const SvgNodePtr& node);
    // The runs of a text, each block of them counted and charged as a layer
    // before any is made (CountTextBlock).
    void BuildTextRuns(std::vector<SvgTextRun>& runs, const SvgNodePtr& node);
    void CountTextBlock();
    // Counts characters measured for the text being laid out; throws when
    // it asks for many more than its length allows.
    void CountMeasureWork(int64_t characters);
    int64_t MeasureWork() const { return m_measureWork; }
    void CollectTextChars(std::vector<SvgTextChar>& out, std::vector<SvgTextPositions>& stack,
                          const SvgNodeData* element, int32_t& index, double& startOffset, double& pathLength,
                          const QByteArray& pathId, bool onPath);
    // The steps of CollectTextChars: the text of each child of element
    // (white space joined across children), and the characters of one
    // chunk in style's style, placed by the positions of stack.
    std::vector<QString> TextChunks(const SvgNodeData* element);
    void EmitTextChunk(std::vector<SvgTextChar>& out, const std::vector<SvgTextPositions>& stack, const QString& chunk,
                       const SvgNodeData* style, int32_t& index, const QByteArray& pathId, bool onPath);
    // The steps of ReadText: the record of a text on a path from its first
    // run (the guide mapped by block), and the record of a text block,
    // whose runs cursor then inserts.
    SvgLayerPtr MakeTextOnPathRecord(const SvgTextRun& r, const ProjectiveMatrix& block);
    SvgLayerPtr MakeTextBlockRecord(const SvgTextRun& r, std::unique_ptr<QTextCursor>& cursor);
    QString ElementText(const SvgNodeData* node);
    SvgTextPositions ReadTextPositions(const SvgNodeData* node);
    void ReadTextStyle(SvgTextChar& record, const SvgNodeData* node);

    // --- the document (SvgDocument.cpp) -----------------------------------------
    // Reads the XML, builds the elements, sizes the document and collects
    // the layer records.
    void ReadRoot();
    // The step of ReadRoot that fits a document of docW x docH user units
    // (at scale) into the caller's targetSize when one is given, centred by
    // shiftX, shiftY, and checks the final size against the limits.
    void FitTargetSize(double docW, double docH, double& shiftX, double& shiftY, double& finalW, double& finalH);
    void ContentBounds(const SvgNodeData* element, double bounds[4]);
    void CollectLayerRecords(SVGLayerStruct& rootRecord, const SvgNodePtr& rootElement);
    void BuildDocumentLayers(DocumentData& document, DataStorage::ProgressData* progress);
    // The layers of `count` records of the root from `first` on, over a
    // bottom layer holding `backdrop` when one is given (what the records
    // before them composite to). Nothing drawn gives one transparent layer.
    void BuildDocumentLayers(DocumentData& document, DataStorage::ProgressData* progress, size_t first, size_t count,
                             const DataStorage::PixelPlane* backdrop);
    // The root's records cut into runs (first, count) of about maxLayers
    // layers each (a record counts with its descendants; a record is never
    // cut), in order.
    std::vector<std::pair<size_t, size_t>> LayerParts(size_t maxLayers) const;
    void BuildLayer(DocumentData& document, SVGLayerStruct& record, uint32_t parentId,
                    DataStorage::ProgressData* progress);
    void BuildGroupLayer(DocumentData& document, SVGLayerStruct& record, uint32_t parentId,
                         DataStorage::ProgressData* progress);
    void BuildShapesLayer(DocumentData& document, SVGLayerStruct& record, uint32_t parentId);
    void BuildRasterLayer(DocumentData& document, SVGLayerStruct& record, uint32_t parentId,
                          DataStorage::ProgressData* progress);
    void AddTextLayer(DocumentData& document, SVGLayerStruct& record, uint32_t parentId);
    void AddTextOnPathLayer(DocumentData& document, SVGLayerStruct& record, uint32_t parentId);

    // --- state ------------------------------------------------------------------
    int32_t width = 0, height = 0;
    double xResolution = 96.0, yResolution = 96.0;
    int32_t colorModel = 2;
    // kType16 once a picture of 16 bits a channel was read: the document
    // keeps that depth (shapes and text alone make an 8-bit document).
    int32_t channelType = -1;
    double scale = 1.0;
    SvgLayerPtr root;
    int32_t encoding = 1;
    QMap<QByteArray, XmlPtr> elementsById;
    QMap<QByteArray, SvgNodePtr> nodesById;
    QMap<QByteArray, DataStorage::VPaths::ptr_t> pathsById;
    // A size the caller wants the document drawn at (empty: its own).
    QSize targetSize;
    // BuildDocumentLayers leaves the pixels of shapes and text layers
    // undrawn (FileFormatSVG::SetDeferVectorPixels).
    bool deferVectorPixels = false;
    // The folder linked images may come from (and below); empty when the
    // SVG is not read from a file, which allows embedded images only.
    QString imageFolder;
    SvgLimits limits;
    // What the layers hold otherwise than the file says (the kinds of
    // SvgNotDrawn.h, each once, as building them met them), and the links
    // of the "image" elements whose pictures were not read (each once, in
    // the order met: the first kMaxSkippedPictures, then "\u2026" when there
    // are more).
    static constexpr int kMaxSkippedPictures = 20;
    QStringList drawnOtherwise;
    // The kinds of kSvgSvgOnlyKey the layers hold (each once).
    QStringList svgOnly;
    QStringList skippedPictures;
    void NoteDrawnOtherwise(const char* kind);

    void CountNode();
    void CountLayer();
    // Throws the refusal of a file that makes more layers than the limit.
    [[noreturn]] void FailLayerLimit();
    // Counts a path or line of the drawing (outside definitions and
    // references, under groups only), each of which makes a layer, against
    // the layer limit as its node is built.
    void CountDrawnShape();
    // Charges the trees' budget with bytes; throws when it is spent.
    void Charge(int64_t bytes);
    // Counts an XML element or text against the file's size and charges it.
    void CountXmlNode(int64_t bytes);
    int64_t ChargedBytes() const { return m_charged; }
    // "[line L, <name>]" of the element at offset of the file (its '<'); the
    // line alone without a name, nothing when offset < 0.
    QString PlaceText(int64_t offset, const QByteArray& name);
    // Throws "text [place] what" ("[place] what" without text) for the
    // element read or built last, of the kind given.
    [[noreturn]] void Fail(const char* text, const QString& what, ErrorKind kind = ErrorKind::Damaged);
    // Makes the element at offset called name the place of errors; the
    // old place comes back when the scope ends.
    struct PlaceScope
    {
        PlaceScope(SvgFileStruct& s, int64_t offset, const QByteArray& name)
            : m_s(s), m_offset(s.m_placeOffset), m_name(s.m_placeName)
        {
            s.m_placeOffset = offset;
            s.m_placeName = name;
        }
        ~PlaceScope()
        {
            m_s.m_placeOffset = m_offset;
            m_s.m_placeName = m_name;
        }
        SvgFileStruct& m_s;
        int64_t m_offset;
        QByteArray m_name;
    };

private:
    friend class DataSourceFile;
    // Makes the window hold the byte at position; false past the end.
    bool Fill(int64_t position);
    bool NextByteSlow(uint8_t& byte);
    // The id of a reference value ("#id" and "url(#id)" alike).
    static QByteArray ReferenceId(const QByteArray& href);
    // The link of an element or a node: SVG 2's "href" when it has one, else
    // the older "xlink:href"; an invalid value when it has neither.
    static QVariant Href(const XmlData& element);
    static QVariant Href(const SvgNodeData& node);

    // The steps of BuildDocumentLayers (SvgDocument.cpp): the layer of one
    // record into out (nothing for a record that draws nothing), and the
    // layer of each kind of record, null when it draws nothing.
    struct LayerBuild;
    void BuildRecordLayer(SVGLayerStruct& record, std::vector<Layer::ptr_t>& out, LayerBuild& b);
    Layer::ptr_t MakeGroupLayer(SVGLayerStruct& record, LayerBuild& b);
    Layer::ptr_t MakeShapesLayer(SVGLayerStruct& record, LayerBuild& b);
    Layer::ptr_t MakeRasterLayer(SVGLayerStruct& record, LayerBuild& b);
    Layer::ptr_t MakeTextLayer(SVGLayerStruct& record, LayerBuild& b);
    Layer::ptr_t MakeTextOnPathLayer(SVGLayerStruct& record, LayerBuild& b);
    // Draws the shapes layers MakeShapesLayer left for later (all at once,
    // side by side) and updates their bounds.
    void DrawShapesLayers(const std::vector<ShapesLayer*>& layers, const QSize& documentSize);

    // The steps of BuildNode (SvgNodes.cpp): a length attribute of element
    // in pixels (0 when missing); the wrapper node of a "use" of target;
    // the x, y and nested view box of an "svg" element on m; the children
    // of element into n (own the rules in its scope, rules the ones of its
    // parent); the placement of a text whose first textPath child is
    // textPath; and the definition of target, resolved or built as a child
    // of parent.
    double LengthAttribute(const XmlPtr& element, const char* name, double reference);
    // A used symbol's view box mapped into the viewport the use gives it:
    // its matrix maps the box first (nothing without a valid view box).
    void PlaceSymbolViewBox(const XmlPtr& use, SvgNodeData& symbol);
    SvgNodePtr BuildUseNode(const XmlPtr& element, const QByteArray& ownId, const QByteArray& target,
                            const ProjectiveMatrix& m, const SvgStyleRules& rules);
    void ApplyViewportPlacement(const XmlPtr& element, ProjectiveMatrix& m);
    void BuildChildNodes(const XmlPtr& element, SvgNodeData& n, const SvgStyleRules& own, const SvgStyleRules& rules);
    void PlaceTextOnPath(const XmlPtr& text, const XmlData& textPath, SvgNodeData& built, const SvgStyleRules& rules);
    SvgNodePtr ResolveOrBuild(const QByteArray& target, const SvgStyleRules& rules, SvgNodeData* parent);
    // An element of this name that is not displayed is kept (marked by
    // DisplayNone) where it is built now, instead of being left out.
    bool KeepsHidden(const QByteArray& elementName) const;

    QByteArray m_window;
    int64_t m_windowStart = 0;
    int64_t m_position = 0;
    int64_t m_size = -1;
    int m_xmlDepth = 0;
    int m_buildDepth = 0;
    int64_t m_nodes = 0;
    int64_t m_layers = 0;
    int64_t m_xmlNodes = 0;
    int64_t m_charged = 0;
    int64_t m_budget = -1;
    // What the text blocks made so far take; characters measured for texts
    // so far, and the most the text being laid out may take the count to.
    int64_t m_textCharged = 0;
    int64_t m_measureWork = 0;
    int64_t m_measureAllowed = 0;
    // The element being read or built (its '<' in the file and its name),
    // for the place an error names; what of it the XML reader is inside.
    int64_t m_placeOffset = -1;
    QByteArray m_placeName;
    const char* m_inside = nullptr;
    // Ids whose "use" or definition is being built: a reference back into
    // one of them is a loop.
    QSet<QByteArray> m_resolving;
    QSet<QByteArray> m_building;
    // The node whose children BuildNode is making (null at the root).
    SvgNodeData* m_buildParent = nullptr;
    // Elements not displayed are kept as hidden layers (off inside
    // definitions, texts and references).
    bool m_keepHidden = true;
    // The elements built are part of the drawing (not inside definitions,
    // references, texts or elements other than groups); the paths and lines
    // of it counted so far.
    bool m_inDrawing = true;
    int64_t m_drawnShapes = 0;
    // Paint servers built from the XML where no definition had them.
    QMap<QByteArray, SvgNodePtr> m_paintServers;
    BlendPool m_pool;
};

// A number property; a percentage counts as its fraction and text that is
// no number gives the fallback (the property's default).
double NumberOf(const QVariant& v, double fallback);
// The element's "opacity", 0 to 1 (1 when missing or no number).
double SvgOpacityOf(const SvgNodeData* node);
// How far a stroke width in pixels may lie from a whole number and still be
// held as it (printed widths such as 2.0001).
constexpr double kWholeWidth = 1e-3;

// Sets a shapes record's fill from a paint value (a colour or a gradient;
// anything else leaves no fill).
void SvgApplyFillPaint(ShapesLayer::sDataHolder& data, const QVariant& fill);
// A gradient paint as a fill: its stops, kind and placement, drawn with
// the smoothness, dithering and alignment the layer kind asks for.
void SvgSetGradientFill(ShapeFill& fill, const SVG::Gradient& g, int smooth, bool dither, bool alignWithLayer);

// The font of a family name or of a face's PostScript name; the default
// serif font when neither is installed.
QFont SvgFindFont(const QString& name);
QFont SvgDefaultFont();

} // namespace Zorpa::Document::FileFormat

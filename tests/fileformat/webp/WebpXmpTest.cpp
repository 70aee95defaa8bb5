// The XMP packet of WebP files: the packet kept from "<x:xmpmeta" through
// "</x:xmpmeta>", and the standard values taken from its properties, with
// EXIF-namespace and EXIF-block values winning and damaged XML keeping what
// came before the damage.
#include "fileformat/webp/WebpXmp.h"

#include <gtest/gtest.h>

using namespace Zorpa::Document::FileFormat;

namespace {

// Wraps small property snippets in a complete XMP packet, passes them to ReadXmpPacket and checks
// the node tree it fills. The packet text is expected under "XMP" and the values derived from it
// under "STD". Tests either start from a new tree or hand in one that already holds values, which
// shows what wins when both sources supply a key. This opening text stops inside the start tag of
// rdf:Description, so that Packet can still add attributes to it.
const char kHead[] = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                     "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                     "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                     " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\""
                     " xmlns:exif=\"http://ns.adobe.com/exif/1.0/\""
                     " xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\"";
const char kTail[] = "</rdf:Description></rdf:RDF></x:xmpmeta>";

QByteArray Packet(const QByteArray& body, const QByteArray& attributes = QByteArray())
{
    // The ">" closes the start tag that kHead leaves open. Attributes are pasted straight after
    // the last namespace declaration, so they must begin with a space.
    return QByteArray(kHead) + attributes + ">" + body + kTail;
}

QString Std(const ContainerNode::ptr_t& root, const char* key)
{
    // The "STD" container is used without a check, so it has to exist even when the packet gave no
    // values. Cases that expect "" rely on an unset key reading as an empty string.
    return root->GetContainer("STD")->GetData(key)->ValueAt(0).toString();
}

// The default argument is evaluated on each call, so calls without a root never share a tree.
ContainerNode::ptr_t ReadInto(const QByteArray& chunk, const ContainerNode::ptr_t& root = ContainerNode::Create())
{
    ReadXmpPacket(chunk, root);
    return root;
}

} // namespace

TEST(WebpXmp, PacketIsCutToTheXmpmetaElement)
{
    const QByteArray inner = Packet("<tiff:Make>M</tiff:Make>");
    // The processing instructions and the blank padding lie outside the element, so the stored
    // packet must equal inner exactly.
    const QByteArray wrapped =
        "<?xpacket begin=\"\xef\xbb\xbf\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n" + inner + "\n   \n<?xpacket end=\"w\"?>";
    const ContainerNode::ptr_t root = ReadInto(wrapped);
    EXPECT_EQ(root->GetContainer("XMP")->GetData("XMLPacket")->ValueAt(0).toString(), QString::fromUtf8(inner));
    EXPECT_EQ(Std(root, "Make"), "M");

    // Without the element nothing is cut; an empty chunk still gives the packet.
    const ContainerNode::ptr_t plain = ReadInto("<a>text</a>");
    EXPECT_EQ(plain->GetContainer("XMP")->GetData("XMLPacket")->ValueAt(0).toString(), "<a>text</a>");
    const ContainerNode::ptr_t empty = ReadInto(QByteArray());
    // A node holding one empty string is not the same as a node without a value; this line and the
    // next tell the two apart.
    EXPECT_FALSE(empty->GetContainer("XMP")->GetData("XMLPacket")->IsEmpty());
    EXPECT_EQ(empty->GetContainer("XMP")->GetData("XMLPacket")->ValueAt(0).toString(), "");
    EXPECT_TRUE(empty->GetContainer("STD")->IsEmpty());
}

TEST(WebpXmp, PropertiesGiveStandardValues)
{
    struct Case
    {
        const char* name;
        QByteArray body;
        QByteArray attributes;
        const char* key;
        const char* expected; // "" when nothing is set
    };
    // Among non-EXIF sources the later one wins, so 2002 replaces 2001, while an EXIF value wins
    // from either position. Fractions are divided and cut to a whole number: 1000/3 gives 333,
    // whereas 72/0 cannot be divided and stays as text. The dc properties need a list and give its
    // first item. The stray "</bad>" makes the XML malformed at that point, so Make, read before
    // it, survives and Model, after it, is lost.
    const std::vector<Case> cases = {
        {"dc:title Alt, first item",
         "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">One</rdf:li>"
         "<rdf:li xml:lang=\"de\">Eins</rdf:li></rdf:Alt></dc:title>",
         "", "Title", "One"},
        {"dc:creator Seq", "<dc:creator><rdf:Seq><rdf:li>Ann</rdf:li><rdf:li>Bob</rdf:li></rdf:Seq></dc:creator>", "",
         "Author", "Ann"},
        {"dc without a list", "<dc:rights>plain</dc:rights>", "", "Copyright", ""},
        {"later non-EXIF replaces",
         "<xmp:CreateDate>2001</xmp:CreateDate><photoshop:DateCreated>2002"
         "</photoshop:DateCreated>",
         "", "CreationDate", "2002"},
        {"EXIF after xmp wins",
         "<xmp:CreateDate>2001</xmp:CreateDate><exif:DateTimeOriginal>2003"
         "</exif:DateTimeOriginal>",
         "", "CreationDate", "2003"},
        {"EXIF before xmp stays",
         "<exif:DateTimeOriginal>2003</exif:DateTimeOriginal><xmp:CreateDate>2001"
         "</xmp:CreateDate>",
         "", "CreationDate", "2003"},
        {"resolution fraction", "<tiff:XResolution>300/1</tiff:XResolution>", "", "XResolution", "300"},
        {"resolution fraction truncated", "<tiff:YResolution>1000/3</tiff:YResolution>", "", "YResolution", "333"},
        {"resolution plain", "<tiff:XResolution>72</tiff:XResolution>", "", "XResolution", "72"},
        {"resolution over zero kept", "<tiff:XResolution>72/0</tiff:XResolution>", "", "XResolution", "72/0"},
        {"attribute supplies nothing", "", " exif:Make=\"AttrMake\"", "Make", ""},
        {"UserComment list gives the blank before it",
         "<exif:UserComment>\n <rdf:Alt>\n  <rdf:li>text</rdf:li>\n </rdf:Alt>\n</exif:UserComment>", "", "Comment",
         "\n "},
        {"empty value keeps looking", "<exif:Model></exif:Model><tiff:Model>T</tiff:Model>", "", "Model", "T"},
        {"CreatorTool", "<xmp:CreatorTool>Tool</xmp:CreatorTool>", "", "Software", "Tool"},
        {"entity", "<tiff:Make>A &amp; B</tiff:Make>", "", "Make", "A & B"},
        {"damage ends the scan", "<tiff:Make>Early</tiff:Make></bad><tiff:Model>Late</tiff:Model>", "", "Model", ""},
        {"damage keeps the earlier value", "<tiff:Make>Early</tiff:Make></bad><tiff:Model>Late</tiff:Model>", "",
         "Make", "Early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new tree, so a value left by an earlier case cannot satisfy a later
        // one.
        const ContainerNode::ptr_t root = ReadInto(Packet(c.body, c.attributes));
        EXPECT_EQ(Std(root, c.key), QString::fromUtf8(c.expected));
    }
}

TEST(WebpXmp, ExifBlockValuesWin)
{
    // The tree is filled by hand before the packet is read, standing for values that an EXIF block
    // has already supplied. Make is present and must stay; Model is absent and must be added to
    // the same container.
    auto root = ContainerNode::Create();
    auto std = ContainerNode::Create("STD");
    std->AddData(DataNode::Create("Make", QStringLiteral("FromExif")));
    root->AddContainer(std);
    ReadInto(Packet("<tiff:Make>FromXmp</tiff:Make><tiff:Model>X</tiff:Model>"), root);
    EXPECT_EQ(Std(root, "Make"), "FromExif");
    EXPECT_EQ(Std(root, "Model"), "X");
    EXPECT_EQ(root->ContainerCount(), 2); // STD and XMP, no second STD
}

// A prefix bound to another namespace still matches by its text, and the
// EXIF namespace under another prefix supplies nothing through "exif:".
TEST(WebpXmp, PrefixesAsWritten)
{
    // This packet is written out in full because kHead already binds the "exif" prefix. Here the
    // same namespace is bound to "ex", so a reader that resolved namespaces would find Make, while
    // one that goes by the written prefix finds nothing.
    const QByteArray packet =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description xmlns:ex=\"http://ns.adobe.com/exif/1.0/\"><ex:Make>Other</ex:Make></rdf:Description>"
        "</rdf:RDF></x:xmpmeta>";
    EXPECT_EQ(Std(ReadInto(packet), "Make"), "");
}

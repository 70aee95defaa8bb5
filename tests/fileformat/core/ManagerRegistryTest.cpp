// The registry of the format manager: the table of built formats, the
// extension rows parsed from filter texts, look-up by extension with its
// move-to-front, save look-ups by largest side, and the filter lists.
#include "FakeFormat.h"

#include "fileformat/FileFormatManager.h"
#include "fileformat/FileFormatRegistry.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Zorpa::Document::FileFormat;
using namespace Zorpa::Document::FileFormat::Testing;

namespace {

// One format's expected answers, written out as literals so that a change in a format class shows
// up as a difference. The position of a row in the table counts too: the tests compare it with the
// order in which formats are created and listed.
struct RegistryRow
{
    const char* shortName;
    const char* filter;
    // A bit set. The look-ups below show 1 as "can load" and 2 as "can save": RAW with 17 has only
    // the first of the two, PDF with 2 only the second.
    int caps;
    // Largest side in pixels that can be saved. The look-up compares it as unsigned, which turns
    // -1 into 4294967295, in effect no limit.
    int maxSide;
    int type;
    FormatGroup group;
};

// The system's vocabulary of formats.
const RegistryRow kTable[] = {
    // PNG keeps EXIF and XMP in chunks of their own (0x10).
    {"png", "Portable Network Graphics (*.png)", 31, -1, 2, FormatGroup::Standard},
    {"bmp", "Windows Bitmap (*.bmp)", 7, 2147483647, 1, FormatGroup::Standard},
    {"jpg", "Joint Photographic Experts Group (*.jpg *.jpeg)", 27, 65535, 3, FormatGroup::Standard},
    {"tif", "Tagged Image File Format (*.tif *.tiff)", 31, -1, 4, FormatGroup::Standard},
    {"webp", "Web Picture (*.webp)", 31, -1, 11, FormatGroup::Standard},
    {"tga", "Truevision Graphics Adapter (*.tga)", 7, 64535, 15, FormatGroup::Standard},
    {"zorpa", "ZORPA Document (*.zorpa)", 2147483647, -1, 0, FormatGroup::Native},
    {"psd", "Photoshop Format (*.psd)", 735, 30000, 5, FormatGroup::PSD},
    {"psb", "Large Document Photoshop Format (*.psb)", 735, 300000, 7, FormatGroup::PSD},
    {"raw",
     "RAW Images(*.3fr *.arq *.arw *.cr2 *.cr3 *.crw *.dcr *.dng *.erf *.fff *.iiq *.kdc *.mdc *.mef *.mos *.mrw "
     "*.nef *.nrw *.orf *.ori *.pef *.raf *.raw *.rw2 *.rwl *.sr2 *.srf *.srw *.x3f)",
     17, -1, 12, FormatGroup::RAW},
    {"hdr", "High Dynamic Range Image File (*.hdr)", 3, 32767, 6, FormatGroup::HDR},
    {"svg", "Scalable Vector Graphics (*.svg)", 199, -1, 9, FormatGroup::SVG},
    {"odi", "Open Document Image (*.odi)", 15, -1, 8, FormatGroup::ODI},
    {"pdf", "Portable Document Format (*.pdf)", 2, -1, 10, FormatGroup::PDF},
};

// Finds a row by exact, case-sensitive short name. The pointer leads into the static table; an
// unknown name gives nullptr, which the loops over real formats assert against before they use the
// row.
const RegistryRow* rowOf(const std::string& name)
{
    for (const RegistryRow& r : kTable)
        if (name == r.shortName)
            return &r;
    return nullptr;
}

int tableIndex(const std::string& name)
{
    for (size_t i = 0; i < std::size(kTable); ++i)
        if (name == kTable[i].shortName)
            return int(i);
    return -1;
}

// Describes a fake format that by default can load and save and has no size limit. Fields not set
// here keep the defaults of FakeSpec.
FakeSpec spec(const char* name, const char* filter, int caps = 7, int maxSide = -1)
{
    FakeSpec s;
    s.shortName = name;
    s.filter = filter;
    s.caps = caps;
    s.maxSide = maxSide;
    return s;
}

} // namespace

TEST(FormatRegistry, BuiltFormatsMatchTheTable)
{
    // Every format the library builds answers exactly its row, and the
    // factory table lists them in the fixed creation order.
    int count = 0;
    const FormatFactory* rows = FormatFactories(count);
    // Starting below 0 lets the first row pass. The index must then rise strictly, so a format
    // listed twice fails just like one out of order, while table rows without a built format may
    // be skipped.
    int lastIndex = -1;
    for (int i = 0; i < count; ++i) {
        // The factory hands over a new object, which the unique_ptr deletes at the end of the
        // round.
        std::unique_ptr<FileFormatBase> f(rows[i].create());
        const RegistryRow* row = rowOf(f->GetShortName());
        ASSERT_NE(row, nullptr) << rows[i].className;
        EXPECT_STREQ(f->GetFilter(), row->filter);
        EXPECT_EQ(f->GetCapabilities(), row->caps) << row->shortName;
        EXPECT_EQ(f->GetMaxSide(), row->maxSide) << row->shortName;
        EXPECT_EQ(f->GetFormatType(), row->type) << row->shortName;
        EXPECT_EQ(int(rows[i].group), int(row->group)) << row->shortName;
        EXPECT_EQ(f->OptionWord, 0);
        EXPECT_TRUE(f->GetLastError().isEmpty());
        const int index = tableIndex(f->GetShortName());
        EXPECT_GT(index, lastIndex) << "creation order differs from the table at " << row->shortName;
        lastIndex = index;
    }
}

TEST(FormatRegistry, DefaultManagerOffersOnlyTheDefaultGroups)
{
    // RegisterFormats is not called here, so the list holds just what the constructor put in.
    FileFormatManager manager;
    int lastIndex = -1;
    for (FileFormatBase* f : manager.Formats()) {
        const RegistryRow* row = rowOf(f->GetShortName());
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->group == FormatGroup::Standard || row->group == FormatGroup::PSD ||
                    row->group == FormatGroup::RAW)
            << row->shortName << " is not in a default group";
        const int index = tableIndex(f->GetShortName());
        EXPECT_GT(index, lastIndex);
        lastIndex = index;
    }
    // Suffixes of formats outside the default groups are not known.
    for (const char* ext : {"zorpa", "hdr", "svg", "odi", "pdf"}) {
        // Both modes are asked, 0 for loading and 1 for saving, because a suffix could be known
        // for one and not the other.
        EXPECT_FALSE(manager.CanLoadOrSave(ext, 0)) << ext;
        EXPECT_FALSE(manager.CanLoadOrSave(ext, 1)) << ext;
    }
}

TEST(FormatRegistry, ExtensionRowsComeFromTheFilterText)
{
    struct Case
    {
        const char* filter;
        std::vector<QString> extensions;
    };
    // Extensions are taken only from between "(" and ")". If either is missing or nothing stands
    // between them, the format has no rows, though it is still added. A blank before "(" is not
    // needed.
    const Case cases[] = {
        {"Joint Photographic Experts Group (*.qjpg *.qjpeg)", {"qjpg", "qjpeg"}},
        {"No parenthesis *.qnone", {}},
        {"Unclosed (*.qopen", {}},
        {"Empty ()", {}},
        {"Tight(*.qa *.qb)", {"qa", "qb"}},
    };
    for (const Case& c : cases) {
        FileFormatManager manager;
        // The manager starts with the rows of its default formats, so the total is compared with
        // this count and the fake's own rows are picked out by pointer.
        const size_t before = manager.Extensions().size();
        auto* fake = new FakeFormat(spec("q", c.filter));
        manager.AddFormat(fake);
        std::vector<QString> got;
        for (const auto& e : manager.Extensions())
            if (e.format == fake)
                got.push_back(e.extension);
        // Comparing the vectors checks the order as well as the names.
        EXPECT_EQ(got, c.extensions) << c.filter;
        EXPECT_EQ(manager.Extensions().size(), before + c.extensions.size());
    }
    // The RAW filter text has no blank before "(" and 29 extensions.
    FileFormatManager manager;
    // Uses the filter text of the real RAW row under another short name, so the long list is
    // tested even if the library was built without RAW.
    auto* raw = new FakeFormat(spec("qraw", rowOf("raw")->filter, 17));
    manager.AddFormat(raw);
    int n = 0;
    for (const auto& e : manager.Extensions())
        n += e.format == raw;
    EXPECT_EQ(n, 29);
}

TEST(FormatRegistry, FindFormatMatchesCaseInsensitivelyAndMovesToFront)
{
    FileFormatManager manager;
    auto* a = new FakeFormat(spec("qa", "A (*.qa *.qaa)"));
    auto* b = new FakeFormat(spec("qb", "B (*.qb)"));
    manager.AddFormat(a);
    manager.AddFormat(b);

    // "QAA" matches the second extension of the format, yet all its rows move together and keep
    // their order. That is why the first row afterwards is "qa" and not the extension that was
    // asked for.
    EXPECT_EQ(manager.FindFormat("QAA", 0, 0, true), a);
    EXPECT_EQ(manager.Formats().front(), a);
    EXPECT_EQ(manager.Extensions().front().format, a);
    EXPECT_EQ(manager.Extensions().front().extension, QStringLiteral("qa")); // first row of the format

    // A find for saving moves the format to the front just as one for loading does, and the filter
    // list follows the new order.
    EXPECT_EQ(manager.FindFormat("qB", 1, 0, true), b);
    EXPECT_EQ(manager.Formats().front(), b);
    EXPECT_EQ(manager.GetFilters(0).front(), QStringLiteral("*.qb"));

    // Unknown extension: strict finds nothing, otherwise the first candidate
    // (the most recent find), and nothing is reordered.
    const auto order = manager.Formats();
    EXPECT_EQ(manager.FindFormat("nope", 0, 0, true), nullptr);
    EXPECT_EQ(manager.FindFormat("nope", 0, 0, false), b);
    EXPECT_EQ(manager.FindFormat("", 0, 0, false), b);
    EXPECT_EQ(manager.Formats(), order);
    // "qa" is known and strict is off, so the nullptr can only come from the mode.
    EXPECT_EQ(manager.FindFormat("qa", 2, 0, false), nullptr); // no such mode
}

TEST(FormatRegistry, SaveLookupHonoursLargestSideAsUnsigned)
{
    FileFormatManager manager;
    auto* small = new FakeFormat(spec("qs", "S (*.qs)", 7, 30000));
    auto* big = new FakeFormat(spec("qbig", "Big (*.qbig)", 7, 300000));
    auto* unlimited = new FakeFormat(spec("qu", "U (*.qu)", 7, -1));
    auto* loadOnly = new FakeFormat(spec("ql", "L (*.ql)", 1, -1));
    manager.AddFormat(small);
    manager.AddFormat(big);
    manager.AddFormat(unlimited);
    manager.AddFormat(loadOnly);
    struct Case
    {
        const char* ext;
        unsigned side;
        FileFormatBase* expected;
    };
    // The limit itself is still allowed: 30000 fits "qs" and 300001 is one too many for "qbig". A
    // side of 4000000000 is below 4294967295 and so fits the -1 of "qu"; as a signed comparison it
    // would fail. "ql" lacks the save bit, so even a side of 1 finds nothing.
    const Case cases[] = {
        {"qs", 30000, small},           {"qs", 40000, nullptr}, {"qbig", 40000, big},
        {"qu", 4000000000u, unlimited}, {"ql", 1, nullptr},     {"qbig", 300001, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.FindFormat(c.ext, 1, c.side, true), c.expected) << c.ext << " " << c.side;
    // The suffix is matched without regard to case here too. An empty suffix or an unknown mode
    // gives false; there is no fallback to a first candidate as in a find that is not strict.
    EXPECT_TRUE(manager.CanLoadOrSave("QL", 0));
    EXPECT_FALSE(manager.CanLoadOrSave("ql", 1));
    EXPECT_FALSE(manager.CanLoadOrSave("", 0));
    EXPECT_FALSE(manager.CanLoadOrSave("qs", 3));
    // CanLoadOrSave never reorders.
    const auto order = manager.Formats();
    manager.CanLoadOrSave("qu", 0);
    EXPECT_EQ(manager.Formats(), order);
    // The save filters leave out load-only formats.
    EXPECT_FALSE(manager.GetFilters(1).contains(QStringLiteral("*.ql")));
    EXPECT_TRUE(manager.GetFilters(0).contains(QStringLiteral("*.ql")));
    // An unknown mode gives an empty list, not the list of one of the known modes.
    EXPECT_TRUE(manager.GetFilters(7).isEmpty());
}

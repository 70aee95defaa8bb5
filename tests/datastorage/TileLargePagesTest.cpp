// When tile slabs ask for large pages: the reading of the system's
// settings and free lists, and what a committed slab's mapping says after.
#include "datastorage/TileBlockPool.h"
#include "datastorage/TileBlocksAhead.h"
#include "datastorage/TileLargePages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using namespace Zorpa::DataStorage::Detail;

namespace {

// The settings as the kernel prints them (chosen value in brackets).
constexpr const char* kEnabledMadvise = "always [madvise] never\n";
constexpr const char* kEnabledAlways = "[always] madvise never\n";
constexpr const char* kEnabledNever = "always madvise [never]\n";
constexpr const char* kSizeInherit = "always [inherit] madvise never\n";
constexpr const char* kSizeNever = "always inherit madvise [never]\n";
constexpr const char* kSizeMadvise = "always inherit [madvise] never\n";
constexpr const char* kSizeAlways = "[always] inherit madvise never\n";
constexpr const char* kDefragMadvise = "always defer defer+madvise [madvise] never\n";
constexpr const char* kDefragAlways = "[always] defer defer+madvise madvise never\n";
constexpr const char* kDefragDefer = "always [defer] defer+madvise madvise never\n";
constexpr const char* kDefragDeferMadvise = "always defer [defer+madvise] madvise never\n";
constexpr const char* kDefragNever = "always defer defer+madvise madvise [never]\n";

} // namespace

TEST(TileLargePages, ModeFollowsTheSizesOwnSettingThenTheCompactionRule)
{
    struct Case
    {
        const char* enabled;
        const char* size;
        const char* defrag;
        LargePages mode;
    };
    const Case cases[] = {
        // This machine's default: large pages for slabs that ask, and the
        // fault compacts for them.
        {kEnabledMadvise, kSizeInherit, kDefragMadvise, LargePages::Compact},
        {kEnabledAlways, kSizeInherit, kDefragMadvise, LargePages::Compact},
        {kEnabledMadvise, kSizeInherit, kDefragAlways, LargePages::Compact},
        {kEnabledMadvise, kSizeInherit, kDefragDeferMadvise, LargePages::Compact},
        // Rules that never compact on the faulting thread.
        {kEnabledMadvise, kSizeInherit, kDefragDefer, LargePages::Free},
        {kEnabledAlways, kSizeInherit, kDefragNever, LargePages::Free},
        // Switched off, as a whole or for the 2 MiB size.
        {kEnabledNever, kSizeInherit, kDefragDefer, LargePages::Off},
        {kEnabledMadvise, kSizeNever, kDefragDefer, LargePages::Off},
        // The size's own setting wins over the general one.
        {kEnabledNever, kSizeMadvise, kDefragNever, LargePages::Free},
        // Kernels without per-size settings follow the general one.
        {kEnabledMadvise, "", kDefragDefer, LargePages::Free},
        {kEnabledNever, "", kDefragDefer, LargePages::Off},
        // Unreadable or unknown settings: no large pages, or the careful rule.
        {"", "", kDefragNever, LargePages::Off},
        {"always [sometimes] never", "", kDefragNever, LargePages::Off},
        {kEnabledMadvise, kSizeInherit, "", LargePages::Compact},
        {kEnabledMadvise, kSizeInherit, "[lazily]", LargePages::Compact},
        // Older kernels print the setting alone, without brackets.
        {"madvise\n", "", "defer\n", LargePages::Free},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enabled) + " | " + c.size + " | " + c.defrag);
        EXPECT_EQ(LargePagesFromSettings(c.enabled, c.size, c.defrag), c.mode);
    }
}

// Where the kernel backs memory with large pages that nobody asked for,
// slabs that must not take one say so; elsewhere they leave it alone.
TEST(TileLargePages, SlabsRefuseLargePagesOnlyWhereTheSystemGivesThemUnasked)
{
    struct Case
    {
        const char* enabled;
        const char* size;
        bool unasked;
    };
    const Case cases[] = {
        {kEnabledAlways, kSizeInherit, true},
        {kEnabledAlways, "", true},
        {kEnabledNever, kSizeAlways, true},
        {kEnabledMadvise, kSizeInherit, false},
        {kEnabledAlways, kSizeMadvise, false},
        {kEnabledAlways, kSizeNever, false},
        {kEnabledNever, kSizeInherit, false},
        {"", "", false},
        {"always\n", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enabled) + " | " + c.size);
        EXPECT_EQ(LargePagesUnasked(c.enabled, c.size), c.unasked);
    }
}

TEST(TileLargePages, FreeBlocksCountLargerOrdersByTheirSizeAndSkipDma)
{
    // A fragmented machine: DMA holds large blocks an ordinary allocation
    // never gets; Normal has none left of 2 MiB.
    const char* fragmented =
        "Node 0, zone      DMA      0      0      0      0      0      0      0      0      1      1      3 \n"
        "Node 0, zone    DMA32    119    160    147     88     85    210    122     46      8    127    486 \n"
        "Node 0, zone   Normal   1723     84    422    864    249     44     37     45     26      0      0 \n";
    EXPECT_EQ(FreeLargeBlocks(fragmented, 9), 127u + 2 * 486u);
    EXPECT_EQ(FreeLargeBlocks(fragmented, 10), 486u);
    // Order 8 (1 MiB) blocks: every larger one holds 2 or 4 of them.
    EXPECT_EQ(FreeLargeBlocks(fragmented, 8), 8u + 26u + 2 * 127u + 4 * 486u);

    // Two nodes, a Movable zone, and a last line without its line end.
    const char* twoNodes =
        "Node 0, zone    DMA32      1      1      1      1      1      1      1      1      1      2      0 \n"
        "Node 0, zone   Normal      5      5      5      5      5      5      5      5      5      3      1 \n"
        "Node 1, zone   Normal      0      0      0      0      0      0      0      0      0      0      7 \n"
        "Node 1, zone  Movable      0      0      0      0      0      0      0      0      0      4      1";
    EXPECT_EQ(FreeLargeBlocks(twoNodes, 9), 2u + (3u + 2) + 14u + (4u + 2));

    // Nothing readable counts as nothing free.
    EXPECT_EQ(FreeLargeBlocks("", 9), 0u);
    EXPECT_EQ(FreeLargeBlocks("garbage\nmore garbage\n", 9), 0u);
    EXPECT_EQ(FreeLargeBlocks("Node 0, zone Normal 1 2 x 4", 0), 1u + 2 * 2u);
}

TEST(TileLargePages, SlabsAskOnlyForBlocksOverTheReserveAndAFewPerLook)
{
    struct Case
    {
        size_t free;
        size_t granted;
    };
    const Case cases[] = {
        {0, 0},
        {kLargeBlocksLeftFree, 0},
        {kLargeBlocksLeftFree + 1, 0},
        {kLargeBlocksLeftFree + 2, 1},
        {kLargeBlocksLeftFree + 7, 3},
        {kLargeBlocksLeftFree + 2 * kLargeSlabsPerLook, kLargeSlabsPerLook},
        {size_t(1) << 30, kLargeSlabsPerLook},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        EXPECT_EQ(LargeSlabsGranted(c.free), c.granted);
    }
}

namespace {

// The "VmFlags" line of the mapping in /proc/self/smaps that holds p.
std::string VmFlagsAt(const void* p)
{
    std::ifstream smaps("/proc/self/smaps");
    const auto a = reinterpret_cast<uintptr_t>(p);
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        // Mapping lines start with the range in lower-case hex; the fields
        // under them with a capitalised name.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && !std::isupper(line[0])) {
            unsigned long from = 0, to = 0;
            char dash = 0;
            std::istringstream head(line);
            head >> std::hex >> from >> dash >> to;
            inside = dash == '-' && a >= from && a < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

bool HasFlag(const std::string& flags, const char* flag)
{
    std::istringstream words(flags.substr(flags.find(':') + 1));
    std::string w;
    while (words >> w)
        if (w == flag)
            return true;
    return false;
}

} // namespace

// Whole slabs committed ahead ask for a large page only as this system's
// rules allow, and none keeps the request once committed: pages the pool
// gives back later must never be gathered into a large page again.
TEST(TileLargePages, CommittedSlabsKeepNoLargePageRequest)
{
    if (!TileBlocksFromSlabs()) {
        // Blocks come from the C++ heap in this build: no slab, no request.
        void* b = AllocTileBlock(32768);
        FreeTileBlock(b, 32768);
        EXPECT_EQ(TileBlockSlabsLarge(), 0u);
        return;
    }
    constexpr size_t kSlab = size_t(2) << 20;
    constexpr size_t kBytes = 32768;
    TrimTileBlockPool();
    const size_t largeBefore = TileBlockSlabsLarge();
    std::vector<uint8_t*> blocks;
    {
        Zorpa::DataStorage::TileBlocksAhead ahead(kBytes);
        ahead.Ensure(4 * kSlab);
        ahead.Wait();
        for (size_t i = 0; i < 4 * kSlab / kBytes; ++i) {
            blocks.push_back(static_cast<uint8_t*>(AllocTileBlock(kBytes)));
            std::memset(blocks.back(), int(i % 200) + 1, kBytes);
        }
    }
    const size_t asked = TileBlockSlabsLarge() - largeBefore;
    if (SystemLargePages() == LargePages::Off) {
        EXPECT_EQ(asked, 0u) << "this system gives no large page to a slab";
    }
    std::set<uintptr_t> slabs;
    for (uint8_t* b : blocks)
        slabs.insert(reinterpret_cast<uintptr_t>(b) & ~uintptr_t(kSlab - 1));
    size_t withdrawn = 0;
    for (uintptr_t s : slabs) {
        const std::string flags = VmFlagsAt(reinterpret_cast<void*>(s));
        ASSERT_FALSE(flags.empty()) << "no mapping holds a slab";
        EXPECT_FALSE(HasFlag(flags, "hg")) << "a committed slab still asks for large pages: " << flags;
        withdrawn += HasFlag(flags, "nh");
    }
    if (asked > 0) {
        EXPECT_GE(withdrawn, 1u) << "a slab that asked did not withdraw its request";
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_TRUE(blocks[i][0] == uint8_t(i % 200 + 1) && blocks[i][kBytes - 1] == uint8_t(i % 200 + 1));
    for (uint8_t* b : blocks)
        FreeTileBlock(b, kBytes);
    TrimTileBlockPool();
}

namespace {

// Resident bytes of the `bytes` (2 MiB by default) at s, page-aligned.
size_t ResidentInSlab(const void* s, size_t bytes = size_t(2) << 20)
{
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in(bytes / page);
    if (::mincore(const_cast<void*>(s), bytes, in.data()) != 0)
        return 0;
    size_t n = 0;
    for (unsigned char b : in)
        n += (b & 1) ? page : 0;
    return n;
}

} // namespace

// A writer that says how much is due gets a fresh slab committed that far
// in one call: no further than needed for the last few bands of a plane,
// the whole slab for more (where it may take a large page).
TEST(TileLargePages, FreshSlabsAreCommittedAsFarAsAWriterSaidIsDue)
{
    if (!TileBlocksFromSlabs()) {
        // Blocks come from the C++ heap in this build; the hint is taken
        // and blocks are sound.
        Zorpa::DataStorage::ExpectTileBlocks(16384, size_t(1) << 20);
        auto* b = static_cast<uint8_t*>(AllocTileBlock(16384));
        std::memset(b, 7, 16384);
        FreeTileBlock(b, 16384);
        return;
    }
    constexpr size_t kSlab = size_t(2) << 20;
    constexpr size_t kBytes = 16384;
    struct Case
    {
        size_t due;
        size_t committed;
    };
    const Case cases[] = {
        {size_t(300) << 10, size_t(320) << 10}, // in parts of 64 KiB
        {kBytes, size_t(64) << 10},
        {size_t(3) << 20, kSlab}, // more than a slab: all of it
    };
    TrimTileBlockPool();
    std::vector<void*> taken;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.due);
        // Blocks come from given-back addresses (their pages out) before a
        // new slab is mapped; the first block of a new one is at its start
        // and its pages are in before anything touches them.
        void* first = nullptr;
        for (int i = 0; i < 20000 && !first; ++i) {
            Zorpa::DataStorage::ExpectTileBlocks(kBytes, c.due);
            void* b = AllocTileBlock(kBytes);
            taken.push_back(b);
            if ((reinterpret_cast<uintptr_t>(b) & (kSlab - 1)) == 0 && ResidentInSlab(b, kBytes) == kBytes)
                first = b;
        }
        ASSERT_NE(first, nullptr) << "no fresh slab was mapped";
        EXPECT_EQ(ResidentInSlab(first), c.committed);
        // The blocks of what was due are usable, and the rest of the slab
        // still commits as it is carved.
        for (size_t i = 0; i < kSlab / kBytes - 1; ++i) {
            auto* b = static_cast<uint8_t*>(AllocTileBlock(kBytes));
            std::memset(b, 7, kBytes);
            taken.push_back(b);
        }
    }
    Zorpa::DataStorage::ExpectTileBlocks(kBytes, 0);
    for (void* b : taken)
        FreeTileBlock(b, kBytes);
    TrimTileBlockPool();
}

// A virtio balloon's features are printed one digit per bit from bit 0;
// free page reporting is bit 5. The features of the test machine's own
// balloon decide its mode: a guest whose host takes free memory back gives
// no slab a large page.
TEST(TileLargePages, NoLargePagesWhereTheBalloonReportsFreePages)
{
    struct Case
    {
        const char* features;
        bool reports;
    };
    const Case cases[] = {
        {"0110010100000000000000000000000010000000000000000000000000000000\n", true},
        {"0110000100000000000000000000000010000000000000000000000000000000\n", false},
        {"000001", true},
        {"00000", false}, // too short to hold the bit
        {"", false},
        {"1111101111", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.features);
        EXPECT_EQ(BalloonReportsFreePages(c.features), c.reports);
    }
    bool reporting = false;
    for (int i = 0; i < 16 && !reporting; ++i) {
        std::ifstream in("/sys/bus/virtio/drivers/virtio_balloon/virtio" + std::to_string(i) + "/features");
        std::string bits;
        if (in >> bits)
            reporting = bits.size() > 5 && bits[5] == '1';
    }
    if (reporting) {
        EXPECT_EQ(SystemLargePages(), LargePages::Off);
        EXPECT_FALSE(GrantLargeSlab());
    }
}

// Slabs committed ahead have all their pages in before any block is
// written; a slab mapped on demand for a writer that said nothing is due
// holds only the pages its blocks' writers wrote (or one large page).
TEST(TileLargePages, SlabsAheadAreCommittedWholeAndOnDemandOnlyAsWritten)
{
    if (!TileBlocksFromSlabs())
        GTEST_SKIP() << "blocks come from the C++ heap in this build";
    constexpr size_t kSlab = size_t(2) << 20;
    constexpr size_t kBytes = 16384;
    TrimTileBlockPool();
    std::vector<void*> taken;
    {
        Zorpa::DataStorage::TileBlocksAhead ahead(kBytes);
        ahead.Ensure(2 * kSlab);
        ahead.Wait();
        ASSERT_GE(TileBlockSlabsAhead(), 1u);
        // Given-back addresses go first; the first block at a slab's start
        // whose pages are in comes from a slab committed ahead.
        void* first = nullptr;
        for (int i = 0; i < 20000 && !first; ++i) {
            void* b = AllocTileBlock(kBytes);
            taken.push_back(b);
            if ((reinterpret_cast<uintptr_t>(b) & (kSlab - 1)) == 0 && ResidentInSlab(b, kBytes) == kBytes)
                first = b;
        }
        ASSERT_NE(first, nullptr) << "no slab committed ahead was carved";
        EXPECT_EQ(ResidentInSlab(first), kSlab);
    }
    for (void* b : taken)
        FreeTileBlock(b, kBytes);
    taken.clear();
    TrimTileBlockPool();
    Zorpa::DataStorage::ExpectTileBlocks(kBytes, 0);
    // The first block of a slab with no page in whose next block follows
    // it: a fresh slab being carved (given-back addresses come last freed
    // first, in falling order).
    uint8_t* first = nullptr;
    size_t large = 0;
    for (int i = 0; i < 20000 && !first; ++i) {
        const size_t largeBefore = TileBlockSlabsLarge();
        auto* b = static_cast<uint8_t*>(AllocTileBlock(kBytes));
        taken.push_back(b);
        if ((reinterpret_cast<uintptr_t>(b) & (kSlab - 1)) != 0 || ResidentInSlab(b) > kBytes)
            continue;
        auto* next = static_cast<uint8_t*>(AllocTileBlock(kBytes));
        taken.push_back(next);
        if (next == b + kBytes) {
            first = b;
            large = TileBlockSlabsLarge() - largeBefore;
        }
    }
    ASSERT_NE(first, nullptr) << "no fresh slab was mapped";
    std::memset(first, 3, 2 * kBytes);
    EXPECT_EQ(ResidentInSlab(first), large ? kSlab : 2 * kBytes);
    for (void* b : taken)
        FreeTileBlock(b, kBytes);
    TrimTileBlockPool();
}

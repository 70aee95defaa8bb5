// Texel formats, the one-colour test, the staging heap and the texture lock
// protocol, checked against per-texel references written out here.
#include "GLFixture.h"

#include "dataview/gpu/TextureHeap.h"

#include <random>

namespace Zorpa::GPU::Test {
namespace {

// Reference: one texel of a format as straight 0xAARRGGBB.
uint32_t referenceARGB(const uint8_t* p, int format)
{
    // Colour bytes lie in memory as blue, green, red, alpha. The default branch reads four bytes,
    // so the 16-bit colour formats must not be passed here.
    switch (format) {
    // Alpha alone stands for white with that opacity: 0x80 becomes 0x80FFFFFF.
    case A8: return (uint32_t(p[0]) << 24) | 0xFFFFFF;
    case L8: return 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[0]) << 8) | p[0];
    case A8L8: return (uint32_t(p[1]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[0]) << 8) | p[0];
    case X8R8G8B8: return 0xFF000000u | uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    default: return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
}

TEST(TexelFormats, SizesAndAlpha)
{
    // Both tables are indexed by the format's value and end with the entry for None, which the
    // loop includes. A new format needs an entry in each, at its own position.
    const int sizes[] = {1, 1, 2, 2, 2, 2, 4, 4, 0};
    const bool alpha[] = {true, false, true, false, true, true, false, true, false};
    for (int f = 0; f <= None; ++f) {
        EXPECT_EQ(TexelSize(f), sizes[f]) << f;
        EXPECT_EQ(TextureFormatHasAlpha(f), alpha[f]) << f;
    }
    EXPECT_STREQ(TextureFormatName(A8R8G8B8), "32BGRA");
}

TEST(TexelFormats, ConversionsMatchPerTexelReference)
{
    struct Pair
    {
        int src, dst;
    } pairs[] = {{A8, A8L8}, {L8, A8L8}, {X8R8G8B8, A8R8G8B8}, {A8, A8R8G8B8}, {L8, A8R8G8B8}, {A8L8, A8R8G8B8}};
    // A fixed seed gives the same texels on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    const int w = 13, h = 5;
    for (const Pair& p : pairs) {
        std::vector<uint8_t> src(size_t(w * h * TexelSize(p.src)));
        for (auto& b : src)
            b = uint8_t(rng());
        // The destination pitch is in bytes and the source is packed without gaps. For A8L8 it is
        // 13 * 2 + 6 = 32.
        const int pitch = w * TexelSize(p.dst) + 6; // rows with padding
        std::vector<uint8_t> dst(size_t(pitch * h), 0xCD);
        ConvertTexels(dst.data(), p.dst, pitch, src.data(), w, h, p.src);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Source and result are both widened to ARGB, so one comparison serves every pair
                // whatever its byte layout.
                const uint32_t want = referenceARGB(&src[size_t((y * w + x) * TexelSize(p.src))], p.src);
                const uint32_t got = referenceARGB(&dst[size_t(y * pitch + x * TexelSize(p.dst))], p.dst);
                ASSERT_EQ(got, want) << TextureFormatName(p.src) << "->" << TextureFormatName(p.dst) << " at " << x
                                     << "," << y;
            }
        // Padding between rows is never written.
        EXPECT_EQ(dst[size_t(pitch - 1)], 0xCD);
    }
}

TEST(TexelFormats, UniformTest)
{
    // The expected codes are 1 for one visible colour, 0 for no uniform result, -1 for fully
    // transparent texels that are all alike, and -2 for fully transparent texels whose hidden
    // colours differ.
    struct Case
    {
        const char* name;
        int format;
        std::vector<uint8_t> texels;
        int code;
        uint32_t colour;
    } cases[] = {
        {"L8 one grey", L8, {7, 7, 7, 7, 7, 7, 7, 7}, 1, 0xFF070707u},
        {"A8 zero", A8, {0, 0, 0, 0}, -1, 0},
        {"A8 mixed", A8, {0, 1, 0, 0}, 0, 0},
        {"A8L8 transparent, differing", A8L8, {5, 0, 9, 0, 12, 0}, -2, 0x00090905u},
        {"A8L8 one colour", A8L8, {5, 200, 5, 200}, 1, 0xC8050505u},
        {"ARGB opaque", A8R8G8B8, {1, 2, 3, 255, 1, 2, 3, 255}, 1, 0xFF030201u},
        {"ARGB transparent differing", A8R8G8B8, {1, 2, 3, 0, 9, 9, 9, 0}, -2, 0x00FFFFFFu},
        {"ARGB transparent same", A8R8G8B8, {1, 2, 3, 0, 1, 2, 3, 0}, -1, 0x00030201u},
        {"ARGB differing", A8R8G8B8, {1, 2, 3, 255, 1, 2, 4, 255}, 0, 0},
        {"16-bit never", R5G6B5, {1, 2, 1, 2}, 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t colour = 0;
        // The function takes a number of texels, not bytes: six bytes of A8L8 are three texels.
        const int n = int(c.texels.size()) / TexelSize(c.format);
        EXPECT_EQ(IsUniformTexels(c.texels.data(), n, c.format, colour), c.code) << c.name;
        // With code 0 the colour has no meaning and is not compared.
        if (c.code) {
            EXPECT_EQ(colour, c.colour) << c.name;
        }
    }
}

TEST(TexelFormats, ReductionIsBoxAverage)
{
    const uint8_t src[3 * 3] = {0, 10, 20, 30, 40, 50, 60, 70, 80};
    uint8_t dst[4] = {};
    ReduceTexels2x(dst, src, 3, 3, L8);
    // The added 2 rounds to nearest: 82 / 4 gives 20. Three texels a side reduce to two, so the
    // odd column and row are kept.
    EXPECT_EQ(dst[0], (0 + 10 + 30 + 40 + 2) / 4);
    EXPECT_EQ(dst[1], (20 + 20 + 50 + 50 + 2) / 4); // odd edge repeats
    // The corner has no neighbours, so 80 counts four times: (320 + 2) / 4 = 80.
    EXPECT_EQ(dst[3], 80);
}

TEST(StagingHeap, ReusesBlocksAndNeverFails)
{
    // Starts from a trimmed heap, so that blocks left by earlier tests cannot decide which one is
    // reused.
    TextureHeap::Trim();
    void* a = TextureHeap::Alloc(200);
    TextureHeap::Free(a);
    void* b = TextureHeap::Alloc(100);
    EXPECT_EQ(a, b) << "a freed block large enough is taken again";
    TextureHeap::Free(b);
    // Four blocks in use, then a fifth request: a temporary block, never a
    // fatal "heap is full".
    void* p[5];
    for (int i = 0; i < 5; ++i)
        p[i] = TextureHeap::Alloc(64 + i);
    EXPECT_EQ(TextureHeap::TemporaryCount(), 1);
    for (void* q : p)
        ASSERT_NE(q, nullptr);
    for (void* q : p)
        TextureHeap::Free(q);
    EXPECT_EQ(TextureHeap::TemporaryCount(), 0);
    for (int i = 0; i < TextureHeap::kSlots; ++i)
        EXPECT_FALSE(TextureHeap::SlotInUse(i));
}

TEST(StagingHeap, GrowsTheOnlyFreeBlock)
{
    TextureHeap::Trim();
    void* held[3];
    for (auto& h : held)
        h = TextureHeap::Alloc(1000);
    void* small = TextureHeap::Alloc(200);
    TextureHeap::Free(small);
    void* big = TextureHeap::Alloc(300);
    int slot = -1;
    // Alloc returns an address and not a slot number, so the block is found by its state and exact
    // size. The three held blocks of 1000 bytes cannot be mistaken for it.
    for (int i = 0; i < TextureHeap::kSlots; ++i)
        if (TextureHeap::SlotInUse(i) && TextureHeap::SlotSize(i) == 300)
            slot = i;
    EXPECT_GE(slot, 0) << "the 200-byte block was replaced by one of 300";
    TextureHeap::Free(big);
    for (auto& h : held)
        TextureHeap::Free(h);
}

TEST(Stipple, PeriodFollowsPixelsPerBit)
{
    // 0x30F0F: 3 pixels per bit, period 48 texels.
    for (int i = 0; i < 256 - 48; ++i)
        EXPECT_EQ(StippleBit(0x30F0F, i), StippleBit(0x30F0F, i + 48)) << i;
    // The low 16 bits are the pattern and the bits above them the pixels per bit. Bits 0 to 3 of
    // 0x0F0F are set, which covers texels 0 to 11, and bit 4 is clear from texel 12 on.
    EXPECT_TRUE(StippleBit(0x30F0F, 0));
    EXPECT_TRUE(StippleBit(0x30F0F, 11));
    EXPECT_FALSE(StippleBit(0x30F0F, 12));
    EXPECT_EQ(StipplePixelsPerBit(0x1FFFF), 1);
    // Without a count in the upper bits a pattern bit covers one pixel.
    EXPECT_EQ(StipplePixelsPerBit(0x00FF), 1);
    // 0x40 asks for 64 pixels per bit and is limited to 16.
    EXPECT_EQ(StipplePixelsPerBit(0x40FFFF), 16);
}

class TextureLock : public ::testing::Test
{
protected:
    void SetUp() override { dev = GPUDevice::CreateOffscreen(Backend::Raster, QSize(32, 32)); }
    std::unique_ptr<GPUDevice> dev;
};

TEST_F(TextureLock, SetupRoundsToPowersOfTwoAndKeepsMatchingTexture)
{
    dev->MakeCurrent();
    cTexture t;
    t.Setup(300, 1, A8R8G8B8);
    EXPECT_EQ(t.Width(), 256);
    EXPECT_EQ(t.Height(), 1);
    cTexture::sLock lock;
    // Setup only records size and format; the backend texture comes into being through a whole
    // lock and its unlock.
    ASSERT_TRUE(t.Lock(lock));
    ASSERT_TRUE(t.Unlock(lock));
    ASSERT_TRUE(t.IsCreated());
    const DeviceTexture* before = t.Handle().get();
    EXPECT_TRUE(t.Setup(300, 1, A8R8G8B8, 1, false, 1, 1)) << "only filters changed: kept";
    EXPECT_EQ(t.Handle().get(), before);
    EXPECT_EQ(t.MinFilter(), 0) << "the old filter modes stay";
    // A different height cannot reuse the texture, so Setup returns false and drops it.
    EXPECT_FALSE(t.Setup(300, 2, A8R8G8B8));
    EXPECT_FALSE(t.IsCreated());
    dev->DoneCurrent();
}

TEST_F(TextureLock, LockFailures)
{
    dev->MakeCurrent();
    cTexture t;
    cTexture::sLock lock;
    EXPECT_FALSE(t.Lock(lock)) << "no size";
    t.Setup(16, 16, L8);
    // Part of a texture can only be locked once the texture exists, so a whole lock has to come
    // first.
    EXPECT_FALSE(t.LockRect(lock, IRect(0, 0, 4, 4))) << "not created";
    ASSERT_TRUE(t.Lock(lock));
    ASSERT_TRUE(t.Unlock(lock));
    EXPECT_FALSE(t.LockRect(lock, IRect(8, 8, 17, 12))) << "outside";
    EXPECT_TRUE(t.LockRect(lock, IRect(8, 8, 16, 12)));
    // The rectangle's right and bottom are exclusive: 16 - 8 = 8 texels of one byte, and 12 - 8 =
    // 4 rows.
    EXPECT_EQ(lock.pitch, 8);
    EXPECT_EQ(lock.rows, 4);
    EXPECT_TRUE(t.Unlock(lock));
    dev->DoneCurrent();
}

TEST_F(TextureLock, UniformTexturesShareOneBackendTexture)
{
    dev->MakeCurrent();
    auto fill = [&](cTexture& t, uint32_t v) {
        t.Setup(128, 128, A8R8G8B8);
        cTexture::sLock lock;
        // The second argument asks for the one-colour test when the texture is unlocked. The loop
        // below relies on a pitch of exactly 128 * 4 bytes.
        ASSERT_TRUE(t.Lock(lock, true));
        for (int i = 0; i < 128 * 128; ++i)
            std::memcpy(lock.texels + 4 * i, &v, 4);
        ASSERT_TRUE(t.Unlock(lock));
    };
    cTexture a, b, c;
    fill(a, 0xFF336699u);
    fill(b, 0xFF336699u);
    fill(c, 0x00000000u);
    EXPECT_EQ(a.UniformCode(), 1);
    EXPECT_EQ(a.Handle().get(), b.Handle().get());
    EXPECT_EQ(c.UniformCode(), -1);
    EXPECT_TRUE(c.IsEmptyMarker());
    // One entry for the opaque colour that a and b share, one for the transparent colour of c.
    EXPECT_EQ(dev->Monotone().Count(), 2u);
    // A whole lock renews a shared texture instead of writing into it.
    cTexture::sLock lock;
    ASSERT_TRUE(a.Lock(lock, false));
    // These texels are all alike too, yet the code becomes 0, because this lock was taken without
    // the one-colour test.
    std::memset(lock.texels, 0x10, size_t(lock.pitch) * lock.rows);
    ASSERT_TRUE(a.Unlock(lock));
    EXPECT_EQ(a.UniformCode(), 0);
    EXPECT_NE(a.Handle().get(), b.Handle().get());
    dev->DoneCurrent();
}

TEST_F(TextureLock, MissingFormatsAreSubstituted)
{
    // A device without L8 but with A8L8 stores L8 as opaque A8L8; without
    // A8L8 too, as A8R8G8B8; 16-bit colour formats have no substitute.
    GPUCaps caps(Backend::Raster, 0);
    caps.status = 1;
    caps.maxTextureSize = 4096;
    for (bool& f : caps.formats)
        f = true;
    caps.formats[L8] = false;
    GPUCaps* saved = &dev->Caps();
    // The device keeps the pointer, so the changes made to caps further down take effect without
    // another call.
    dev->SetCaps(&caps);
    dev->MakeCurrent();
    cTexture t;
    t.Setup(4, 4, L8);
    cTexture::sLock lock;
    ASSERT_TRUE(t.Lock(lock));
    // The lock reports the format actually stored. Writers must follow it and not the format they
    // passed to Setup.
    EXPECT_EQ(lock.format, A8L8);
    ASSERT_TRUE(t.Unlock(lock));
    EXPECT_EQ(t.Handle()->Format(), A8L8);
    caps.formats[A8L8] = false;
    caps.formats[A8] = false;
    cTexture t2;
    t2.Setup(4, 4, A8);
    ASSERT_TRUE(t2.Lock(lock));
    EXPECT_EQ(lock.format, A8R8G8B8);
    ASSERT_TRUE(t2.Unlock(lock));
    caps.formats[R5G6B5] = false;
    cTexture t3;
    t3.Setup(4, 4, R5G6B5);
    ASSERT_TRUE(t3.Lock(lock));
    // This mode marks a lock for which no substitute format exists; unlocking it still succeeds.
    EXPECT_EQ(lock.mode, -666);
    ASSERT_TRUE(t3.Unlock(lock));
    EXPECT_TRUE(t3.IsEmptyMarker()) << "shown as the shared transparent texture";
    dev->DoneCurrent();
    // caps is a local variable, so the device must get its former pointer back before the test
    // returns.
    dev->SetCaps(saved);
}

} // namespace
} // namespace Zorpa::GPU::Test

// The seeded masks of Squares, Spray and Artistic against an independent
// reference of their rules (oracles/frame_masks_reference.py): the draw
// order is part of the picture, so masks, spot maps, per-square colours and
// the generator's final state must all agree exactly.
#include "effects/group1/ArtisticBands.h"
#include "effects/group1/SprayBlobs.h"
#include "effects/group1/SquaresGrid.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zorpa::Effects;

namespace {

// Keeps the first 16 hex digits of the SHA-256, which is 8 of its 32 bytes, so a whole mask
// compares against a short literal. A mismatch shows that some byte differs but not which one.
std::string Sha16(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

std::string Sha16(const std::vector<uint8_t>& v)
{
    // The size is passed explicitly because a mask is full of zero bytes, which would otherwise
    // end the data early.
    return Sha16(QByteArray(reinterpret_cast<const char*>(v.data()), int(v.size())));
}

} // namespace

// One generator runs through both bands: the frame band continues from the state the border band
// left. A changed draw count in the border therefore also shifts the frame's squares, the later
// colours and the final state.
TEST(FrameMasksReference, SquaresBandsAndColours)
{
    struct Case
    {
        int w, h;
        float frame, border;
        int quad, quadBord;
        uint32_t seed;
        const char* borderHash;
        const char* frameHash;
        const char* coloursHash;
        uint32_t state;
    };
    const Case cases[] = {
        {90, 60, 0.3f, 0.1f, 3, 1, 7, "48cee55d8b13fcd5", "020441288993ea0a", "491df5aa49f81f05", 1358335078u},
        {90, 60, 0.3f, 0.0f, 2, 1, 11, "df469ce41663d86d", "5028de94dc15369a", "9283cc6b33698033", 3123063989u},
        {77, 91, 0.5f, 0.2f, 4, 2, 3, "ab3845176fcc9b27", "9f815707d0f13aff", "9e49e252a0e5cfd1", 828219872u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " seed " << c.seed);
        const auto g = Squares::ComputeGeometry(c.w, c.h, c.frame, c.border, c.quad, c.quadBord);
        std::vector<uint8_t> mask(size_t(c.w) * c.h, 0);
        SeededRandom random(c.seed);
        // The colours in the reference's own notation: [(r, g, b), ...].
        QStringList colours;
        // Both bands append to the same list, so its hash fixes the colours and the order of the
        // squares. The text is hashed as it stands, spaces included: two squares give "[(1, 2, 3),
        // (4, 5, 6)]".
        auto paint = [&](const Squares::MaskRect&, const QColor& col) {
            colours << QString("(%1, %2, %3)").arg(col.red()).arg(col.green()).arg(col.blue());
        };
        // With the border off nothing is drawn here, so borderHash is that of the all-zero mask
        // and the frame band takes the seed's first draw.
        if (g.BorderOn()) {
            ASSERT_TRUE(Squares::DrawBorderBand(g, 0.0f, random, mask.data(), c.w, c.h, nullptr, paint));
        }
        EXPECT_EQ(Sha16(mask), c.borderHash);
        // Clears only the mask, so that frameHash covers the frame band alone. The generator and
        // the colours must carry on.
        std::fill(mask.begin(), mask.end(), uint8_t(0));
        ASSERT_TRUE(Squares::DrawFrameBand(g, 0.0f, random, mask.data(), c.w, c.h, nullptr, paint));
        EXPECT_EQ(Sha16(mask), c.frameHash);
        EXPECT_EQ(Sha16(("[" + colours.join(", ") + "]").toUtf8()), c.coloursHash);
        EXPECT_EQ(random.State(), c.state);
    }
}

TEST(FrameMasksReference, SprayBlobs)
{
    struct Case
    {
        int w, h;
        float width, maxX, maxY;
        int strokes;
        uint32_t seed;
        bool reverse;
        const char* maskHash;
        uint32_t state;
    };
    const Case cases[] = {
        {80, 50, 0.7f, 0.5f, 0.5f, 10, 0, false, "2582c112acc15b03", 1650014512u},
        {80, 50, 0.7f, 0.5f, 0.5f, 10, 5, true, "2b2da4a842e1a8fd", 1248323531u},
        {45, 70, 0.9f, 0.3f, 0.8f, 6, 99, false, "b50ae54c47feb216", 3785925241u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " seed " << c.seed << " reverse " << c.reverse);
        const auto g = Spray::ComputeGeometry(c.w, c.h, c.width, c.maxX, c.maxY, c.strokes);
        std::vector<uint8_t> mask(size_t(c.w) * c.h, 0);
        // The band has to be in the mask before the blobs, which are painted into it. Filling it
        // uses no random draws, so the blobs start from the seed either way.
        if (c.reverse)
            Spray::FillReverseBand(mask.data(), c.w, c.h, g.frame);
        SeededRandom random(c.seed);
        ASSERT_TRUE(Spray::PlaceBlobs(g, c.reverse, random, mask.data(), c.w, c.h, nullptr));
        EXPECT_EQ(Sha16(mask), c.maskHash);
        // The state also catches extra or missing draws that leave no trace in the mask, such as
        // those for pixels off the picture.
        EXPECT_EQ(random.State(), c.state);
    }
}

TEST(FrameMasksReference, ArtisticGrainAndSpot)
{
    struct Case
    {
        int w, h;
        float width, circle;
        int bands, texture;
        bool flip;
        const char* maskHash;
        const char* spotHash;
        uint32_t state;
    };
    const Case cases[] = {
        {70, 50, 0.6f, 0.5f, 3, 1, true, "aad5b8c2343235fe", "35b2040a56c60e04", 3377510567u},
        {70, 50, 0.6f, 0.5f, 2, 2, false, "155684efa3505e7b", "8793a2ed19cb6631", 794606965u},
        {64, 64, 0.8f, 0.0f, 4, 2, true, "54607d86d2ebb284", "36b26cf272299816", 3827988911u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " texture " << c.texture);
        const auto g = Artistic::ComputeGeometry(c.w, c.h, c.width, c.circle, c.bands);
        std::vector<uint8_t> mask(size_t(c.w) * c.h, 0), spots(size_t(c.w) * c.h, 0);
        SeededRandom random(0);
        const auto texture = Artistic::Texture(c.texture);
        // For the other textures the spot map stays all zero, and spotHash is the hash of that
        // empty map.
        if (texture == Artistic::Texture::Spot) {
            // The mask serves as scratch space here and must come back all zero, since the bands
            // are drawn into it next. The map has to be built first because its draws precede the
            // bands' on the shared generator.
            ASSERT_TRUE(Artistic::BuildSpotMap(spots.data(), mask.data(), c.w, c.h, g, random, nullptr));
        }
        ASSERT_TRUE(Artistic::DrawBands(mask.data(), spots.data(), c.w, c.h, g, texture, c.flip, random, nullptr));
        EXPECT_EQ(Sha16(mask), c.maskHash);
        EXPECT_EQ(Sha16(spots), c.spotHash);
        EXPECT_EQ(random.State(), c.state);
    }
}

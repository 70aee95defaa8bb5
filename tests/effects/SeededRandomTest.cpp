// The seeded generator against the published sequence of the classic
// linear congruential generator (multiplier 214013, increment 2531011, draw
// bits 16..30): the first draws for seed 1 are 41, 18467, 6334, 26500,
// 19169, 15724, 11478, 29358, 26962, 24464.
#include "effects/framework/SeededRandom.h"

#include <gtest/gtest.h>

TEST(SeededRandom, PublishedSequenceForSeedOne)
{
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    SeededRandom g(1);
    for (int e : expected)
        EXPECT_EQ(g.Next(), e);
}

TEST(SeededRandom, StateFollowsTheRecurrenceModulo2To32)
{
    // Independent 64-bit evaluation of the recurrence.
    for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu, 0x80000000u}) {
        SeededRandom g(seed);
        uint64_t s = seed;
        for (int i = 0; i < 1000; ++i) {
            s = (s * 214013ull + 2531011ull) & 0xFFFFFFFFull;
            const int draw = g.Next();
            ASSERT_EQ(uint64_t(draw), (s >> 16) & 0x7FFFull) << seed << " " << i;
            ASSERT_EQ(g.State(), uint32_t(s));
            ASSERT_GE(draw, 0);
            ASSERT_LE(draw, SeededRandom::kMax);
        }
    }
}

TEST(SeededRandom, NextBelowKeepsTheSequenceAlignedForBadModuli)
{
    SeededRandom a(7), b(7);
    EXPECT_EQ(a.NextBelow(0), 0);
    EXPECT_EQ(a.NextBelow(-5), 0);
    b.Next();
    b.Next();
    EXPECT_EQ(a.Next(), b.Next());
    SeededRandom c(7), d(7);
    EXPECT_EQ(c.NextBelow(100), d.Next() % 100);
}

// Skipping n draws leaves the state n single steps leave, for counts around
// the powers of two the jump is built from and one far beyond a picture.
TEST(SeededRandom, SkipEqualsThatManyDraws)
{
    for (uint32_t seed : {1u, 0u, 0xDEADBEEFu})
        for (uint64_t n : {0ull, 1ull, 2ull, 3ull, 7ull, 8ull, 255ull, 256ull, 1000ull, 65537ull, 3000001ull}) {
            SeededRandom stepped(seed), skipped(seed);
            for (uint64_t i = 0; i < n; ++i)
                stepped.Next();
            skipped.Skip(n);
            EXPECT_EQ(skipped.State(), stepped.State()) << "seed " << seed << " n " << n;
            EXPECT_EQ(skipped.Next(), stepped.Next());
        }
    // 2^32 draws bring every state back (the generator's full period).
    SeededRandom r(12345);
    r.Skip(uint64_t(1) << 32);
    EXPECT_EQ(r.State(), 12345u);
}

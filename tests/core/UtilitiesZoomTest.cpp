// The zoom ladder and the zoom slider mapping.
#include "core/Zoom.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;

// Steps zoom factors up and down a fixed ladder and maps them to slider positions from 0 to 1 and
// back. The lower half of the slider covers the 9 steps from 0.01 to 1 and the upper half the 14
// steps from 1 to 64, with linear interpolation between neighbouring rungs.
TEST(Zoom, Steps)
{
    struct Case
    {
        double zoom, up, down;
    };
    // A zoom close enough to a rung counts as that rung, so 0.9995 steps down to 0.66, while 1.002
    // is already past 1 and steps down to 1. Values beyond either end step to the end rung.
    const Case cases[] = {
        {1, 1.25, 0.66},      {0.9995, 1.25, 0.66}, // within the tolerance of 1
        {1.0009, 1.25, 0.66}, {1.002, 1.25, 1},     {0.7, 1, 0.66},       {64, 64, 32},     {100, 64, 64},
        {0.01, 0.05, 0.01},   {0.001, 0.01, 0.01},  {0.0105, 0.05, 0.01}, {-5, 0.01, 0.01},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ZoomStepUp(c.zoom), c.up) << c.zoom;
        EXPECT_DOUBLE_EQ(ZoomStepDown(c.zoom), c.down) << c.zoom;
    }
    EXPECT_EQ(ZoomMin(), 0.01);
    EXPECT_EQ(ZoomMax(), 64.0);
    // Stepping walks the whole ladder both ways.
    double z = ZoomMin();
    int steps = 0;
    // The limit of 100 ends the loop if a step ever fails to advance.
    while (z < ZoomMax() && steps < 100) {
        z = ZoomStepUp(z);
        ++steps;
    }
    EXPECT_EQ(steps, 23);
}

TEST(Zoom, SliderPositions)
{
    struct Case
    {
        double zoom, position;
    };
    const Case cases[] = {
        {0.01, 0},
        {0.001, 0},
        {1, 0.5},
        {2, 0.5 + 4 * 0.5 / 14},
        {64, 1},
        {1000, 1},
        {0.5, 7 * 0.5 / 9},
        {1.125, 0.5 + 0.25 / 14},    // half-way between 1 and 1.25
        {0.03, 0.5 * 0.5 / 9},       // half-way between 0.01 and 0.05
        {48, 0.5 + 13.5 * 0.5 / 14}, // half-way between 32 and 64
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ZoomToSlider(c.zoom), c.position, 1e-12) << c.zoom;

    EXPECT_EQ(SliderToZoom(0.5), 1.0);
    EXPECT_EQ(SliderToZoom(0), 0.01);
    EXPECT_EQ(SliderToZoom(-1), 0.01);
    EXPECT_EQ(SliderToZoom(1), 64.0);
    EXPECT_EQ(SliderToZoom(7), 64.0);
    const double quarter = SliderToZoom(0.25);
    EXPECT_GT(quarter, 0.2);
    EXPECT_LT(quarter, 0.25);
    EXPECT_NEAR(quarter, 0.225, 1e-12); // position 0.25 is step 4.5 of 9
    // NaN maps to the low end in both directions.
    EXPECT_EQ(ZoomToSlider(std::nan("")), 0.0);
    EXPECT_EQ(SliderToZoom(std::nan("")), 0.01);
}

TEST(Zoom, SliderMappingIsMonotonicAndInvertible)
{
    // Starting below every zoom lets the first strict comparison pass.
    double last = -1;
    for (int i = 0; i <= 2000; ++i) {
        const double p = i / 2000.0;
        const double z = SliderToZoom(p);
        EXPECT_GE(z, ZoomMin());
        EXPECT_LE(z, ZoomMax());
        EXPECT_GT(z, last) << p;
        last = z;
        EXPECT_NEAR(ZoomToSlider(z), p, 1e-9) << p;
    }
    for (double f : ZoomLadder())
        EXPECT_NEAR(SliderToZoom(ZoomToSlider(f)), f, 1e-12) << f;
}

// The rate counter every effect benchmark row carries. One name for all rows
// matters: the CSV and JSON reporters stop a run whose rows carry different
// counters, so a filter that picks rows of several files needs them alike.
#pragma once

#include <benchmark/benchmark.h>

inline void SetPixelRate(benchmark::State& state, double pixelsPerIteration)
{
    state.counters["MPix/s"] =
        benchmark::Counter(pixelsPerIteration * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

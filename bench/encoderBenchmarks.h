#pragma once

#include <benchmark/benchmark.h>

// The frame encoder alone, in this process: what encodeFrame takes for the frames of keys
// and for a frame that changes every cell, each timed alone (manual time), its bytes kept in
// the counter "bytes".
namespace bench {

void encodePageDownFrame(benchmark::State& run);
void encodeDownFrame(benchmark::State& run);
void encodeEveryCellSixteenColours(benchmark::State& run);
void encodeEveryCellEightColours(benchmark::State& run);
void encodeEveryCellDirectColour(benchmark::State& run);
void encodeEveryCellNoColour(benchmark::State& run);

} // namespace bench

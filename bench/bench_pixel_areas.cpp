// SPDX-License-Identifier: MIT
// Scaling a picture by pixel areas, as the splash is at start-up where the scale is not
// 100 % (its 520 x 317 picture to 150 % and to 200 %) and as a toolbar button's picture is at
// 150 %.
#include "platform/pictures/pixel_areas.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void ScaleByPixelAreasTo(benchmark::State& state)
{
    const int nWidth = static_cast<int>(state.range(0));
    const int nHeight = static_cast<int>(state.range(1));
    const int nScaledWidth = static_cast<int>(state.range(2));
    const int nScaledHeight = static_cast<int>(state.range(3));
    std::vector<std::uint32_t> source(static_cast<std::size_t>(nWidth * nHeight));
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    std::vector<std::uint32_t> target(static_cast<std::size_t>(nScaledWidth * nScaledHeight));
    for (auto _ : state) {
        ScaleByPixelAreas({source.data(), nWidth, nHeight, nWidth},
                          {target.data(), nScaledWidth, nScaledHeight, nScaledWidth});
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations() * nScaledWidth * nScaledHeight);
}

} // namespace

BENCHMARK(ScaleByPixelAreasTo)
    ->Args({520, 317, 780, 476})
    ->Args({520, 317, 1040, 634})
    ->Args({16, 15, 24, 23})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

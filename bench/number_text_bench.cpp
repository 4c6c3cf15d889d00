#include "calc/number_text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kTexts = {
    "0.5",      "20",     "40",     "1000",  "0.51", "1e15",          "244,000",
    "1008.645", "  3.14", "2.5E-1", "20,5x", "",     "123456.7890123"};

void BM_ParseFieldNumber(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cievka::ParseFieldNumber(kTexts[i], U','));
        i = (i + 1) % kTexts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseFieldNumber);

void BM_FormatFieldNumber(benchmark::State& state) {
    const std::vector<double> values = {21.53, 3.06, 46.12, 194, 1008.6448, 0.026, 1.5e14, -1.25};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            cievka::FormatFieldNumber(values[i], static_cast<int>(i % 5), U','));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFieldNumber);

} // namespace

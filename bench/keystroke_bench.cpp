// One keystroke: the pass it starts and the nested passes that settle after it, through the
// toolkit-free window of the tests. Each case runs with the search and with the plain count,
// so the speed-up reads off one run.

#include "calc/internal/turns_search_p.h"
#include "tests/support/fake_window.h"
#include "tests/support/turn_count.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using cievka::Field;
using cievka::testing::FakeWindow;

std::int64_t g_evaluations = 0;

cievka::TurnsSearch countedSearch(double Lw, double fi, double V, double D) {
    cievka::SearchCost cost;
    const auto result = cievka::searchTurnsAs<cievka::Extended>(Lw, fi, V, D, &cost);
    g_evaluations += cost.evaluations;
    return result;
}

cievka::TurnsSearch countedCount(double Lw, double fi, double V, double D) {
    cievka::SearchCost cost;
    const auto result = cievka::testing::countTurnsAs<cievka::Extended>(Lw, fi, V, D, &cost);
    g_evaluations += cost.evaluations;
    return result;
}

struct Keystroke {
    bool turnsMode;
    std::string wire, length, diameter, inductance, turns;
    Field typedField;
    std::string typedText;
};

// Every iteration starts from the results of other inputs, so each of the four written fields
// changes and the keystroke runs the full five passes.
void runKeystroke(benchmark::State& state, const Keystroke& k, cievka::TurnsSearchFunction search) {
    FakeWindow window(U',', search);
    window.setMode(!k.turnsMode);
    window.load(Field::Edit8, k.wire);
    window.load(Field::Edit2, k.length);
    window.load(Field::Edit4, k.diameter);
    window.load(Field::Edit6, k.inductance);
    window.load(Field::Edit7, k.turns);
    g_evaluations = 0;
    std::int64_t passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (Field f :
             {Field::Edit1, Field::Edit3, Field::Edit5, k.turnsMode ? Field::Edit6 : Field::Edit7})
            window.load(f, "0");
        window.load(k.typedField, "");
        window.resetCounters();
        state.ResumeTiming();
        window.type(k.typedField, k.typedText);
        passes += window.passes();
    }
    if (!window.faults().empty())
        state.SkipWithError(window.faults().front().c_str());
    if (k.turnsMode)
        g_evaluations = passes; // one evaluation of the coil per pass
    const auto perKeystroke = benchmark::Counter::kAvgIterations;
    state.counters["evaluations"] =
        benchmark::Counter(static_cast<double>(g_evaluations), perKeystroke);
    state.counters["passes"] = benchmark::Counter(static_cast<double>(passes), perKeystroke);
}

const Keystroke kInitialTexts{false, "0.5", "20", "40", "1000", "", Field::Edit8, "0.51"};
Keystroke wanted(const std::string& L) {
    return {false, "0.05", "200", "300", "", "", Field::Edit6, L};
}
const Keystroke kTurnBound{false, "0.01", "700", "1000", "", "", Field::Edit6, "1e15"};
const Keystroke kTurnsMode{true, "0.5", "20", "40", "1000", "", Field::Edit7, "194"};

void registerKeystroke(const std::string& name, const Keystroke& k, bool withCount = true) {
    benchmark::RegisterBenchmark(("Keystroke/" + name + "/search").c_str(),
                                 [k](benchmark::State& s) { runKeystroke(s, k, &countedSearch); })
        ->Unit(benchmark::kMicrosecond);
    if (withCount)
        benchmark::RegisterBenchmark(
            ("Keystroke/" + name + "/count").c_str(),
            [k](benchmark::State& s) { runKeystroke(s, k, &countedCount); })
            ->Unit(benchmark::kMicrosecond);
}

const bool kRegistered = [] {
    registerKeystroke("initial_texts", kInitialTexts);
    registerKeystroke("L_1e3", wanted("1e3"));
    registerKeystroke("L_1e6", wanted("1e6"));
    registerKeystroke("L_1e9", wanted("1e9"));
    registerKeystroke("turn_bound", kTurnBound);
    registerKeystroke("turns_mode", kTurnsMode, false);
    return true;
}();

} // namespace

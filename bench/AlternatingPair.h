// Benchmarks that compare our code with a reference doing the same work: every iteration runs ours,
// then the reference, so that both meet the same load of a shared machine. The counters are the
// medians in milliseconds and their ratio (ours / reference).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

template <typename Ours, typename Reference>
void RunAlternating(benchmark::State &state, Ours ours, Reference reference)
{
    std::vector<double> oursMs, referenceMs;
    auto timed = [](auto &&work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        oursMs.push_back(timed(ours));
        referenceMs.push_back(timed(reference));
    }
    auto median = [](std::vector<double> v) {
        if (v.empty())
            return 0.0;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double o = median(oursMs), r = median(referenceMs);
    state.counters["ours_ms"] = o;
    state.counters["reference_ms"] = r;
    state.counters["ratio"] = r > 0 ? o / r : 0;
}

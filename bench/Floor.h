// A figure and its floor timed in turn, iteration by iteration, so that both meet the same
// machine (it is shared, and its speed drifts). The benchmark's time is the figure's (manual
// time: register with ->UseManualTime()); the counters are the medians of both and their ratio:
// median_us, floor_us, x_floor.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace quantix::bench {

template <typename Work> double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class BesideFloor {
public:
    void add(double figure, double floor) {
        m_figure.push_back(figure);
        m_floor.push_back(floor);
    }

    // `per` divides both (one iteration doing `per` pieces of work); `unit` (ns, us or ms)
    // names the counters.
    void report(benchmark::State& state, double per = 1, const std::string& unit = "us") const {
        if (m_figure.empty()) return;
        const double scale = (unit == "ns" ? 1e9 : unit == "ms" ? 1e3 : 1e6) / per;
        const double figure = median(m_figure), floor = median(m_floor);
        state.counters["median_" + unit] = figure * scale;
        state.counters["floor_" + unit] = floor * scale;
        state.counters["x_floor"] = floor > 0 ? figure / floor : 0;
    }

private:
    static double median(std::vector<double> values) {
        const std::size_t middle = values.size() / 2;
        std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
        return values[middle];
    }

    std::vector<double> m_figure;
    std::vector<double> m_floor;
};

// The loop of a benchmark whose figure and floor need no preparation between iterations.
template <typename Figure, typename Floor>
BesideFloor timeBesideFloor(benchmark::State& state, Figure&& figure, Floor&& floor) {
    BesideFloor times;
    for (auto _ : state) {
        const double seconds = secondsOf(figure);
        state.SetIterationTime(seconds);
        times.add(seconds, secondsOf(floor));
    }
    return times;
}

} // namespace quantix::bench

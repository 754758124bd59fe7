/*
 * Reduces lists of frame costs to summary figures, then merges runs by taking the median of each
 * figure separately, so a merged Spread may match no single run.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>

double MedianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Spread SpreadOf(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    // The rank counts from 1: 50 samples give ceil(49.5) = 50, index 49, which is also the
    // maximum.
    const std::size_t rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(samples.size())));
    return Spread{MedianOf(samples), samples[std::max<std::size_t>(rank, 1) - 1], samples.back()};
}

Spread MedianOf(const std::vector<Spread>& runs) {
    std::vector<double> medians, p99s, maxes;
    for (const Spread& s : runs) {
        medians.push_back(s.median);
        p99s.push_back(s.p99);
        maxes.push_back(s.max);
    }
    return Spread{MedianOf(medians), MedianOf(p99s), MedianOf(maxes)};
}

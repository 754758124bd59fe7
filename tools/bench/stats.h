// Figures of a list of frame costs, and the median of figures over runs.
#pragma once

#include <vector>

struct Spread {
    double median = 0, p99 = 0, max = 0;  // ms
};

// Median, 99th percentile (nearest rank) and maximum; all 0 for no samples.
Spread SpreadOf(std::vector<double> samples);
// The median of each figure across runs.
Spread MedianOf(const std::vector<Spread>& runs);
double MedianOf(std::vector<double> values);

#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

// The value below which the given fraction of the samples lie (nearest rank); 0 when there
// are none.
inline double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0;
    }
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * samples.size()));
    const std::size_t index = std::clamp<std::size_t>(rank, 1, samples.size()) - 1;
    std::nth_element(samples.begin(), samples.begin() + index, samples.end());
    return samples[index];
}

inline double median(std::vector<double> samples) {
    return percentile(std::move(samples), 0.5);
}

} // namespace bench

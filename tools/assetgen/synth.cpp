/*
 * Finishes an effect buffer in place and layers one buffer onto another at a time offset, all in
 * mono samples at kSampleRate.
 */
#include "synth.h"

#include <algorithm>

namespace synth {

void Finish(Buffer& b, double fadeIn, double fadeOut, double drive, double peakLevel) {
    const size_t n = b.size();
    if (n < 4) return;
    // At least one sample, so even a fade of 0 s brings the end sample to zero.
    const size_t in = std::max<size_t>(1, static_cast<size_t>(fadeIn * kSampleRate));
    const size_t out = std::max<size_t>(1, static_cast<size_t>(fadeOut * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        double g = 1.0;
        if (i < in) g *= static_cast<double>(i) / in;
        if (n - 1 - i < out) g *= static_cast<double>(n - 1 - i) / out;
        b[i] = static_cast<float>(b[i] * g);
    }
    if (drive > 1.0) {
        double before = 0.0;
        // Dividing by the loudest sample makes the clipping independent of the input level: at
        // drive 2 that sample becomes tanh(2), about 0.96.
        for (float s : b) before = std::max(before, std::fabs(static_cast<double>(s)));
        if (before > 0.0)
            for (float& s : b) s = static_cast<float>(std::tanh(drive * s / before));
    }
    // Subtract the mean shaped by a window that is zero at both ends, so the
    // sum becomes zero while the first and last samples stay exactly zero.
    double sum = 0.0, windowSum = 0.0;
    std::vector<double> window(n);
    for (size_t i = 0; i < n; ++i) {
        window[i] = std::sin(kPi * static_cast<double>(i) / (n - 1));
        windowSum += window[i];
        sum += b[i];
    }
    // For n = 5 the window is 0, 0.71, 1, 0.71, 0 and sums to 2.41, so a sum of 1.2 gives a scale
    // of 0.5.
    const double scale = sum / windowSum;
    double peak = 0.0;
    for (size_t i = 0; i < n; ++i) {
        b[i] = static_cast<float>(b[i] - scale * window[i]);
        peak = std::max(peak, std::fabs(static_cast<double>(b[i])));
    }
    if (peak <= 0.0) return;
    // The peak is measured after the mean is removed, since that shifts it; scaling by a constant
    // keeps the sum at zero.
    for (float& s : b) s = static_cast<float>(s * peakLevel / peak);
    b.front() = 0.0f;
    b.back() = 0.0f;
}

void MixInto(Buffer& dst, const Buffer& src, double offset, double gain) {
    // The offset must not be negative, as it becomes an unsigned index.
    const size_t start = static_cast<size_t>(offset * kSampleRate);
    if (start + src.size() > dst.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(src[i] * gain);
}

}  // namespace synth

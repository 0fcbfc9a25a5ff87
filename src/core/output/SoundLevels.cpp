/*
 * Measures sound peaks and levels for the meters and the live link, and applies the player's
 * volume and balance to 16-bit stereo. Both sample formats go through one template that scans
 * interleaved frames and reports percent and dB per channel. levelDb turns percent into decibels,
 * and the meter helpers map that onto a needle position and its fall-back.
 */
#include "core/output/SoundLevels.h"

#include <algorithm>
#include <cmath>

namespace glow {
namespace {

template <typename Sample, typename Magnitude>
AudioPeak peakOf(std::span<const Sample> samples, int channels, Magnitude magnitude) {
    AudioPeak peak;
    if (channels <= 0) return peak;
    const size_t step = static_cast<size_t>(channels);
    double left = 0, right = 0;
    // Only whole frames are scanned; a trailing partial frame is ignored. A mono block reads the
    // same sample for both sides.
    for (size_t i = 0; i + step <= samples.size(); i += step) {
        left = std::max(left, magnitude(samples[i]));
        right = std::max(right, magnitude(samples[channels > 1 ? i + 1 : i]));
    }
    peak.leftPercent = std::min(100.0, left * 100.0);
    peak.rightPercent = std::min(100.0, right * 100.0);
    peak.leftDb = levelDb(peak.leftPercent);
    peak.rightDb = levelDb(peak.rightPercent);
    return peak;
}

}  // namespace

AudioPeak peakOfS16(std::span<const int16_t> samples, int channels) {
    // Dividing by 32768 makes -32768 give exactly 100% and 32767 just under it.
    return peakOf(samples, channels, [](int16_t s) { return std::abs(static_cast<double>(s)) / 32768.0; });
}

AudioPeak peakOfFloat(std::span<const float> samples, int channels) {
    return peakOf(samples, channels, [](float s) {
        const double m = std::abs(static_cast<double>(s));
        // NaN or infinite samples count as silence; values above 1.0 are capped at 100% by the
        // caller.
        return std::isfinite(m) ? m : 0.0;
    });
}

double levelDb(double percent) {
    // Written as !(percent > 0) so that NaN, zero and negative values all give silence. Example:
    // 50% gives about -6.02 dB.
    if (!(percent > 0)) return AudioPeak::kSilenceDb;
    return std::max(AudioPeak::kSilenceDb, 20.0 * std::log10(percent / 100.0));
}

AudioPeak louder(const AudioPeak& a, const AudioPeak& b) {
    AudioPeak p;
    p.leftPercent = std::max(a.leftPercent, b.leftPercent);
    p.rightPercent = std::max(a.rightPercent, b.rightPercent);
    p.leftDb = std::max(a.leftDb, b.leftDb);
    p.rightDb = std::max(a.rightDb, b.rightDb);
    return p;
}

void applyVolumeBalance(std::span<int16_t> stereo, int volume, int balance) {
    const double gain = std::clamp(volume, 0, kMaxVolume) / static_cast<double>(kMaxVolume);
    const double b = std::clamp(balance, -kMaxBalance, kMaxBalance) / static_cast<double>(kMaxBalance);
    const double left = gain * (b > 0 ? 1.0 - b : 1.0);
    const double right = gain * (b < 0 ? 1.0 + b : 1.0);
    // Full volume with balance 0 leaves the samples as they are without a pass over them.
    if (left == 1.0 && right == 1.0) return;
    // An odd trailing sample is not touched. Example: balance 16128 gives b 0.5, so left is scaled
    // by 0.5 and right is left alone.
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        stereo[i] = static_cast<int16_t>(std::lround(stereo[i] * left));
        stereo[i + 1] = static_cast<int16_t>(std::lround(stereo[i + 1] * right));
    }
}

double meterNeedle(double percent) {
    constexpr double kFloorDb = -40.0;
    const double db = levelDb(percent);
    // Example: 10% is -20 dB, which puts the needle at 0.5. Anything at or below -40 dB rests at
    // 0.
    return std::clamp((db - kFloorDb) / -kFloorDb, 0.0, 1.0);
}

double meterFall(double shown, double target, double elapsedMs, double fallPerSecond) {
    if (target >= shown) return target;
    // A negative elapsed time counts as zero. Example: shown 0.8, target 0.2, 100 ms at 1.5 per
    // second gives 0.65.
    return std::max(target, shown - fallPerSecond * std::max(0.0, elapsedMs) / 1000.0);
}

}  // namespace glow

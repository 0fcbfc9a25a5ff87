#pragma once
// Loudness of sound blocks for the live link and the level meters, and the player's own
// volume and balance. Samples are interleaved; a mono block shows on both channels, and of
// more than two channels the first two count.
#include <cstdint>
#include <span>

namespace glow {

struct AudioPeak {
    double leftPercent = 0;  // 0..100 of full scale
    double leftDb = kSilenceDb;
    double rightPercent = 0;
    double rightDb = kSilenceDb;
    static constexpr double kSilenceDb = -100.0;
};

AudioPeak peakOfS16(std::span<const int16_t> samples, int channels);
AudioPeak peakOfFloat(std::span<const float> samples, int channels);
// 20 log10(percent / 100), no lower than AudioPeak::kSilenceDb.
double levelDb(double percent);
// The louder of two peaks, channel by channel (several blocks reported as one).
AudioPeak louder(const AudioPeak& a, const AudioPeak& b);

inline constexpr int kMaxVolume = 65535;
inline constexpr int kMaxBalance = 32256;
// Scales interleaved stereo samples in place: volume 0..65535 (65535 leaves them), balance
// -32256 (left only) .. 0 (both) .. 32256 (right only).
void applyVolumeBalance(std::span<int16_t> stereo, int volume, int balance);

// The analogue meter: where the needle stands on its scale (0 at rest, 1 at full deflection)
// for a level in percent, the scale running from -40 dB to 0 dB of full scale.
double meterNeedle(double percent);
// The needle rises at once and falls back by at most `fallPerSecond` of the scale.
double meterFall(double shown, double target, double elapsedMs, double fallPerSecond = 1.5);

}  // namespace glow

/*
 * Checks the audio meter helpers on small hand-made blocks: per-side peaks in percent and decibels
 * for interleaved 16-bit and float samples, the louder of two peaks, in-place volume and balance
 * scaling, and the needle's position and fall.
 */
#include "core/output/SoundLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace glow {
namespace {

// A stereo block: a sine of amplitude a on the left and b on the right (of full scale).
std::vector<int16_t> stereoSine(double a, double b, int frames = 441) {
    std::vector<int16_t> s;
    for (int i = 0; i < frames; ++i) {
        // At 44100 Hz a 1000 Hz sine has 44.1 samples per cycle, so 441 frames hold ten cycles and
        // the largest sample lands just below the crest, well inside 0.1 percent.
        const double v = std::sin(2 * M_PI * 1000.0 * i / 44100.0);
        s.push_back(static_cast<int16_t>(std::lround(v * a * 32767)));
        s.push_back(static_cast<int16_t>(std::lround(v * b * 32767)));
    }
    return s;
}

TEST(SoundPeaks, SixteenBitChannelsApart) {
    const auto block = stereoSine(0.5, 0.25);
    const AudioPeak p = peakOfS16(block, 2);
    EXPECT_NEAR(p.leftPercent, 50.0, 0.1);
    EXPECT_NEAR(p.rightPercent, 25.0, 0.1);
    // 20·log10(0.5) is about -6.02 dB, and 0.25 gives -12.04.
    EXPECT_NEAR(p.leftDb, -6.02, 0.05);
    EXPECT_NEAR(p.rightDb, -12.04, 0.05);
}

TEST(SoundPeaks, EdgesOfTheScale) {
    const std::vector<int16_t> full = {-32768, 0, 0, 32767};
    const AudioPeak p = peakOfS16(full, 2);
    // Full scale is 32768: -32768 reads as exactly 100 percent and 0 dB, while 32767 is 99.997
    // percent, hence the looser check.
    EXPECT_DOUBLE_EQ(p.leftPercent, 100.0);
    EXPECT_DOUBLE_EQ(p.leftDb, 0.0);
    EXPECT_NEAR(p.rightPercent, 100.0, 0.01);
    const AudioPeak silent = peakOfS16(std::vector<int16_t>(64, 0), 2);
    EXPECT_EQ(silent.leftPercent, 0.0);
    EXPECT_EQ(silent.leftDb, AudioPeak::kSilenceDb);
    const AudioPeak none = peakOfS16({}, 2);
    EXPECT_EQ(none.rightPercent, 0.0);
    // A half frame at the end is not read.
    const std::vector<int16_t> odd = {0, 0, 32767};
    // With two channels this is one silent frame plus a lone sample that is dropped.
    EXPECT_EQ(peakOfS16(odd, 2).leftPercent, 0.0);
    EXPECT_EQ(peakOfS16(odd, 0).leftPercent, 0.0);
}

TEST(SoundPeaks, MonoShowsOnBothAndExtraChannelsAreLeftOut) {
    const std::vector<int16_t> mono = {100, -16384, 200};
    const AudioPeak m = peakOfS16(mono, 1);
    EXPECT_DOUBLE_EQ(m.leftPercent, 50.0);
    EXPECT_DOUBLE_EQ(m.rightPercent, 50.0);
    const std::vector<float> four = {0.1f, 0.2f, 0.9f, 0.9f, -0.3f, 0.1f, 0.9f, 0.9f};
    const AudioPeak f = peakOfFloat(four, 4);
    // Only the first two of four channels count: left peaks at |-0.3| and right at 0.2, and the
    // 0.9 values are ignored.
    EXPECT_NEAR(f.leftPercent, 30.0, 1e-4);
    EXPECT_NEAR(f.rightPercent, 20.0, 1e-4);
    // Floats past full scale or not numbers at all do not break the meter.
    const std::vector<float> wild = {2.0f, std::nanf(""), -0.5f, INFINITY};
    const AudioPeak w = peakOfFloat(wild, 2);
    // Left 2.0 is capped at 100 percent; the right side holds only NaN and infinity and reads 0.
    EXPECT_DOUBLE_EQ(w.leftPercent, 100.0);
    EXPECT_DOUBLE_EQ(w.rightPercent, 0.0);
}

TEST(SoundPeaks, LouderOfTwoBlocks) {
    const AudioPeak a = peakOfS16(stereoSine(0.5, 0.1), 2);
    const AudioPeak b = peakOfS16(stereoSine(0.2, 0.4), 2);
    const AudioPeak l = louder(a, b);
    EXPECT_DOUBLE_EQ(l.leftPercent, a.leftPercent);
    EXPECT_DOUBLE_EQ(l.rightPercent, b.rightPercent);
    EXPECT_DOUBLE_EQ(l.rightDb, b.rightDb);
}

TEST(VolumeBalance, ScalesEachSide) {
    struct Case {
        int volume, balance;
        int16_t left, right;
    };
    const Case cases[] = {
        {65535, 0, 20000, -20000}, {0, 0, 0, 0},
        {32768, 0, 10000, -10000}, {65535, 32256, 0, -20000},
        {65535, -32256, 20000, 0}, {65535, 16128, 10000, -20000},
        {70000, -40000, 20000, 0},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> s = {20000, -20000};
        applyVolumeBalance(s, c.volume, c.balance);
        // Volume 65535 keeps a sample and 32768 about halves it. A balance of 32256 silences the
        // left, -32256 the right, and 16128 halves the left. 70000 and -40000 act like the range
        // ends.
        EXPECT_NEAR(s[0], c.left, 1) << c.volume << " " << c.balance;
        EXPECT_NEAR(s[1], c.right, 1) << c.volume << " " << c.balance;
    }
}

TEST(Meter, NeedleOnADecibelScale) {
    EXPECT_DOUBLE_EQ(meterNeedle(0), 0.0);
    EXPECT_DOUBLE_EQ(meterNeedle(1), 0.0);  // -40 dB
    EXPECT_DOUBLE_EQ(meterNeedle(100), 1.0);
    // The needle is linear in decibels from -40 dB (1 percent) to 0 dB (100 percent), so 10
    // percent sits halfway, and 400 percent is held at 1.
    EXPECT_NEAR(meterNeedle(10), 0.5, 1e-9);  // -20 dB
    EXPECT_DOUBLE_EQ(meterNeedle(400), 1.0);
    // Up at once, down slowly.
    EXPECT_DOUBLE_EQ(meterFall(0.2, 0.9, 10), 0.9);
    // A 100 ms fall from 0.9 toward 0 reaches only 0.75, and a long fall stops at the target
    // instead of passing it.
    EXPECT_NEAR(meterFall(0.9, 0.0, 100), 0.75, 1e-12);
    EXPECT_DOUBLE_EQ(meterFall(0.9, 0.8, 1000), 0.8);
}

}  // namespace
}  // namespace glow

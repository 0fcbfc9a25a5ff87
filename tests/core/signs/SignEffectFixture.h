#pragma once
// What the tests of the clock, scroll and animation-page effects share: a clock that runs on
// with the waits the player asks for, a sink that drives it, pictures read back as column
// words, and fonts whose glyph for a code is one column holding the code itself, so a picture
// tells which codes were drawn where.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/signs/ProgramPacket.h"
#include "core/signs/SignFontFixture.h"
#include "core/signs/SignPlayer.h"
#include "core/signs/SignPlayer32.h"
#include "core/signs/SignPlayerFixture.h"

namespace glow::testing {

// Starts at `start` and runs on by every wait the sink is asked for (or stands still).
class RunningClock : public SignClock {
  public:
    SignDateTime start;
    int64_t elapsed = 0;  // milliseconds
    bool standsStill = false;

    SignDateTime now() override {
        SignDateTime t = start;
        int64_t ms = ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond + elapsed;
        const int64_t days = ms / 86400000;
        ms %= 86400000;
        t.day += static_cast<int>(days);
        t.dayOfWeek = static_cast<int>((t.dayOfWeek - 1 + days) % 7) + 1;
        t.hour = static_cast<int>(ms / 3600000);
        t.minute = static_cast<int>(ms / 60000 % 60);
        t.second = static_cast<int>(ms / 1000 % 60);
        t.millisecond = static_cast<int>(ms % 1000);
        return t;
    }
    uint32_t seed() override { return 1; }
    void advance(int milliseconds) {
        if (!standsStill) elapsed += milliseconds;
    }
};

class ClockSink : public LoggingSink {
  public:
    explicit ClockSink(RunningClock& clock, Document* doc = nullptr) : LoggingSink(doc), clock_(clock) {}
    std::vector<int64_t> shownAt;  // the clock's milliseconds at each picture

    void show(const SignDisplay& display) override {
        shownAt.push_back(clock_.elapsed);
        LoggingSink::show(display);
    }
    void delay(int milliseconds) override {
        LoggingSink::delay(milliseconds);
        clock_.advance(milliseconds);
    }

  private:
    RunningClock& clock_;
};

// The column words of a picture's plane A (bit r = row r) or plane B, leftmost LED first.
inline std::vector<uint32_t> columnWords(const std::vector<std::string>& rows, bool planeB = false) {
    std::vector<uint32_t> words(rows.empty() ? 0 : rows.front().size(), 0);
    for (size_t r = 0; r < rows.size() && r < 32; ++r)
        for (size_t x = 0; x < words.size(); ++x) {
            const int leds = rows[r][x] == '.' ? 0 : rows[r][x] - '0';
            if (leds & (planeB ? 2 : 1)) words[x] |= 1u << r;
        }
    return words;
}

// The lit columns of a picture from the right, as their words (the order glyphs are drawn in).
inline std::vector<uint32_t> litFromRight(const std::vector<uint32_t>& words) {
    std::vector<uint32_t> lit;
    for (size_t x = words.size(); x > 0; --x)
        if (words[x - 1]) lit.push_back(words[x - 1]);
    return lit;
}

// A glyph per code that is one column holding the code (and the blank column of class 8).
inline std::vector<uint16_t> codeColumn(int code) { return {static_cast<uint16_t>(code)}; }

// 16 fonts: every Persian font's codes 1..97 and the English fonts' codes 98..180.
inline Synthetic16 codeFonts16() {
    Synthetic16 f;
    for (int font = 0; font < 14; ++font)
        for (int code = font < 10 ? 1 : 98; code <= (font < 10 ? 97 : 180); ++code)
            f.fonts.set(font, code, codeColumn(code));
    return f;
}
// 32 tables likewise, in both drawn sizes.
inline Synthetic32 codeFonts32() {
    Synthetic32 f;
    for (int table = 0; table < 11; ++table)
        for (int code = table < 8 ? 1 : 98; code <= (table < 8 ? 97 : 180); ++code)
            f.set(table, code, codeColumn(code));
    return f;
}

inline EffectSlot effectSlot(uint8_t code, WorkArea area, uint8_t flags = 0) {
    EffectSlot s;
    s.code = code;
    s.parameter = flags;
    s.area = area;
    return s;
}

// A 16-px message of the given glyph codes in font byte `font` (0 Persian table 0, 9 English
// table 8), through its end byte.
inline std::vector<uint8_t> message32(const std::vector<uint8_t>& codes, uint8_t font = 0) {
    std::vector<uint8_t> m = {0xFE, 0x01, font, 0x00, 0x00, 0x00, 0x00};
    m.insert(m.end(), codes.begin(), codes.end());
    m.push_back(0xFF);
    return m;
}

// A 32 player on the code fonts and a running clock, playing one message with its slots.
struct CodePlayer32 {
    Synthetic32 fonts = codeFonts32();
    Random random;
    RunningClock clock;
    SignPlayer32 player{random, clock, fonts.tables()};

    CodePlayer32(int width, int height, uint32_t seed) : random(seed) { player.setSign(width, height); }
    void play(const std::vector<uint8_t>& message, const std::vector<EffectSlot>& slots, LoggingSink& sink) {
        EffectList32 list;
        for (size_t k = 0; k < slots.size(); ++k) list.store(static_cast<int>(k), slots[k]);
        auto p = BuildProgramPacket32(message, list, player.Sign32Width, player.Sign32Height);
        ASSERT_TRUE(p.ok());
        player.loadProgram(std::span<const uint8_t>(p->bytes).first(p->end));
        player.StopPlay = 0;
        player.RunSignProgram(sink);
    }
};

}  // namespace glow::testing

#pragma once
// What the sign player tests share: a step sink that logs every picture, wait and preview and
// records through the real recorder, a clock whose time and seed the test sets, LED pictures
// as rows of characters, and hand-made 16 programs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/document/Document.h"
#include "core/signs/SignDisplay.h"
#include "core/signs/SignPlayer.h"

namespace glow::testing {

// The LEDs as rows, leftmost LED first: '.' dark, '1' plane A (Color1), '2' plane B, '3' both.
inline std::vector<std::string> ledRows(const SignDisplay& d) {
    std::vector<std::string> rows(static_cast<size_t>(d.height()),
                                  std::string(static_cast<size_t>(d.width()), '.'));
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            const unsigned leds = d.led(x, y);
            if (leds) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = static_cast<char>('0' + leds);
        }
    return rows;
}

class FixedClock : public SignClock {
  public:
    SignDateTime time;
    uint32_t seedValue = 12345;
    int seeds = 0;  // how often the player asked for a seed
    SignDateTime now() override { return time; }
    uint32_t seed() override {
        ++seeds;
        return seedValue;
    }
};

class LoggingSink : public SignStepSink {
  public:
    // Records into `doc` when given; otherwise record() only counts.
    explicit LoggingSink(Document* doc = nullptr, SignColours colours = {}) {
        if (doc) recorder.emplace(*doc, colours);
    }

    std::vector<std::vector<std::string>> pictures;  // every picture shown, in order
    std::vector<int> delays;                         // every wait, in milliseconds
    int records = 0;                                 // record() calls
    int polls = 0;
    std::optional<Picture> strip;  // the last preview strip
    // A stop is asked for once this many pictures have been shown (-1: never).
    int stopAfterShows = -1;
    bool stopAsked = false;
    std::optional<SignFrameRecorder> recorder;
    std::function<void()> onShow;  // runs after each picture is logged

    void show(const SignDisplay& display) override {
        pictures.push_back(ledRows(display));
        if (stopAfterShows >= 0 && static_cast<int>(pictures.size()) >= stopAfterShows) stopAsked = true;
        if (onShow) onShow();
    }
    Status record(const SignDisplay& display) override {
        ++records;
        return recorder ? recorder->RecordSignFrame(display) : Status{};
    }
    void delay(int milliseconds) override { delays.push_back(milliseconds); }
    bool pollStop() override {
        ++polls;
        return stopAsked;
    }
    void preview(const Picture& s) override { strip = s; }
};

// A 16 page holding a picture: FE 00 80, the last column's number and the column words, the
// first word becoming the leftmost column of the page.
inline std::vector<uint8_t> graphicPage16(const std::vector<uint16_t>& words) {
    std::vector<uint8_t> page = {0xFE, 0x00, 0x80};
    const size_t last = words.size() - 1;
    page.push_back(static_cast<uint8_t>(last & 0xFF));
    page.push_back(static_cast<uint8_t>(last >> 8));
    for (uint16_t w : words) {
        page.push_back(static_cast<uint8_t>(w & 0xFF));
        page.push_back(static_cast<uint8_t>(w >> 8));
    }
    return page;
}

struct Page16 {
    std::vector<uint8_t> bytes;
    std::vector<std::pair<uint8_t, uint8_t>> effects;  // (code, parameter), at most four
    uint8_t repeat = 1;
    uint8_t delay = 1;
};

// A 16 program packet of these pages: header, then each page with its ten-byte effect list.
inline std::vector<uint8_t> program16(const std::vector<Page16>& pages) {
    std::vector<uint8_t> p(20, 0xFF);
    p[1] = static_cast<uint8_t>(pages.size());
    for (const Page16& page : pages) {
        p.insert(p.end(), page.bytes.begin(), page.bytes.end());
        for (size_t e = 0; e < 4; ++e) {
            const bool used = e < page.effects.size();
            p.push_back(used ? page.effects[e].first : 0xFF);
            p.push_back(used ? page.effects[e].second : 0xFF);
        }
        p.push_back(page.repeat);
        p.push_back(page.delay);
    }
    return p;
}

}  // namespace glow::testing

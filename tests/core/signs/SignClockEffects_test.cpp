// "Time", "Date" and "Temperature": where each digit, mark and weekday glyph lands, one picture
// per second of the clock (the wait sleeping in short slices, even while recording, and giving
// up on a clock that stands still), stop requests, and the page and screens given back to the
// effects after them.
#include "core/signs/SignClockEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/signs/SignEffectFixture.h"
#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"
#include "core/signs/fonts/SignGlyphClass.h"

using namespace glow;
using namespace glow::testing;

namespace {

using Words = std::vector<uint32_t>;
using Codes = std::vector<uint32_t>;

constexpr SignEffectRow16 kTable16[] = {
    {41, 0, HoldEffect16},
    {68, 0, ShowTime},
    {69, 0, ShowDate},
    {70, 0, ShowTemperature},
};

SignDateTime at(int hour, int minute, int second, int millisecond = 0) {
    SignDateTime t;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = millisecond;
    return t;
}

// The English digit glyph codes: 0 is 159, 1..9 are 150..158.
uint32_t english(int d) { return d == 0 ? 159u : 149u + static_cast<uint32_t>(d); }
// The Persian digit glyph codes: 0 is 81, 1..9 are 72..80.
uint32_t persian(int d) { return d == 0 ? 81u : 71u + static_cast<uint32_t>(d); }

struct Clock16 {
    Synthetic16 fonts = codeFonts16();
    Random random{31};
    RunningClock clock;
    SignPlayer16 player{random, clock, fonts.tables()};
    explicit Clock16(int width = 80) {
        player.DisplayWidth = width;
        player.effectTable = kTable16;
    }
    // A two-column page, its effects and no delay after them.
    void play(const std::vector<std::pair<uint8_t, uint8_t>>& effects, LoggingSink& sink,
              bool recording = false) {
        player.loadProgram(program16({{graphicPage16({0x00FF, 0x00F0}), effects, 1, 0}}));
        player.StopPlay = 0;
        player.GenerateFrames = recording ? 1 : 0;
        player.RunSignProgram(sink);
    }
};

// The 16 time on an 80-column sign: 66 columns centred (7 columns of margin), work column c at
// LED 72 - c; digits in 10-column cells from the right, a tens digit and its colon in 13 with
// the colon 11 columns after the digit's start.
Words time16(int h, int m, int s) {
    Words w(80, 0);
    const auto put = [&w](int c, uint32_t word) { w[static_cast<size_t>(72 - c)] = word; };
    put(0, english(s % 10));
    put(10, english(s / 10));
    put(21, 0x0660);
    put(23, english(m % 10));
    put(33, english(m / 10));
    put(44, 0x0660);
    put(46, english(h % 10));
    put(56, english(h / 10));
    return w;
}

}  // namespace

TEST(SignClockEffects, TimeTurnsFrom235959ToMidnightOneSecondLater) {
    Clock16 t;
    t.clock.start = at(23, 59, 59);
    ClockSink sink(t.clock);
    t.play({{68, 0}}, sink);
    ASSERT_EQ(sink.pictures.size(), 6u);
    EXPECT_EQ(columnWords(sink.pictures[0]), time16(23, 59, 59));
    EXPECT_EQ(columnWords(sink.pictures[1]), time16(0, 0, 0));
    for (int k = 2; k < 6; ++k) EXPECT_EQ(columnWords(sink.pictures[k]), time16(0, 0, k - 1)) << k;
    // Plane A only.
    for (const auto& picture : sink.pictures) EXPECT_EQ(columnWords(picture, true), Words(80, 0));
    // One picture per second of the clock, the waits in 10 ms slices, the last second waited
    // for too.
    EXPECT_EQ(sink.shownAt, (std::vector<int64_t>{0, 1000, 2000, 3000, 4000, 5000}));
    EXPECT_EQ(sink.delays, std::vector<int>(600, kClockPollMilliseconds));
}

TEST(SignClockEffects, TimeWaitsOnlyForTheRestOfTheSecondItStartedIn) {
    Clock16 t;
    t.clock.start = at(12, 34, 56, 970);
    ClockSink sink(t.clock);
    t.play({{68, 0}}, sink);
    ASSERT_EQ(sink.pictures.size(), 6u);
    EXPECT_EQ(columnWords(sink.pictures[1]), time16(12, 34, 57));
    EXPECT_EQ(sink.shownAt, (std::vector<int64_t>{0, 30, 1030, 2030, 3030, 4030}));
}

TEST(SignClockEffects, TheNextEffectPlaysThePageAgain) {
    // Hold alone, and Time, Date and Temperature each before Hold: Hold shows the same
    // picture, the page keeps its spans and the previous screen stays what it was.
    Clock16 reference;
    LoggingSink alone;
    reference.play({{41, 0}}, alone);
    for (uint8_t code : {68, 69, 70}) {
        Clock16 t;
        t.clock.start = at(10, 0, 0);
        ClockSink sink(t.clock);
        t.play({{code, 0}, {41, 0}}, sink);
        ASSERT_FALSE(sink.pictures.empty()) << int(code);
        EXPECT_EQ(sink.pictures.back(), alone.pictures.back()) << int(code);
        EXPECT_EQ(t.player.Page.glyphWidths, reference.player.Page.glyphWidths) << int(code);
        EXPECT_EQ(t.player.Page.width, reference.player.Page.width) << int(code);
        EXPECT_EQ(t.player.PreviousPlanes.a, reference.player.PreviousPlanes.a) << int(code);
        EXPECT_EQ(t.player.WorkPlanes.a, reference.player.WorkPlanes.a) << int(code);
    }
}

TEST(SignClockEffects, AStopEndsTheClockAtOnce) {
    for (uint8_t code : {68, 69}) {
        Clock16 t;
        ClockSink sink(t.clock);
        sink.stopAfterShows = 2;
        t.play({{code, 0}, {41, 0}}, sink);
        // Two pictures, then the blank sign of a stopped play: the second second's wait ends
        // with the slice in which the stop is seen.
        ASSERT_EQ(sink.pictures.size(), 3u) << int(code);
        EXPECT_EQ(columnWords(sink.pictures[2]), Words(80, 0));
        EXPECT_EQ(sink.shownAt[1], 1000);
        EXPECT_EQ(sink.delays.size(), 101u);
        EXPECT_EQ(t.player.PlayDone, 1);
    }
}

TEST(SignClockEffects, RecordingFollowsTheClockToo) {
    Document doc(8 << 20);
    doc.createBlank({80, 16, 5});
    Clock16 t;
    t.clock.start = at(8, 0, 0);
    ClockSink sink(t.clock, &doc);
    t.play({{68, 0}, {41, 0}}, sink, true);
    // Six seconds of the clock and the held page, recorded without the step delays.
    EXPECT_EQ(sink.records, 7);
    EXPECT_EQ(doc.frameCount(), 8);
    EXPECT_EQ(sink.delays, std::vector<int>(600, kClockPollMilliseconds));
}

TEST(SignClockEffects, AClockThatStandsStillIsNotWaitedForEver) {
    Clock16 t;
    t.clock.start = at(9, 15, 0);
    t.clock.standsStill = true;
    ClockSink sink(t.clock);
    t.play({{68, 0}}, sink);
    ASSERT_EQ(sink.pictures.size(), 6u);
    for (const auto& picture : sink.pictures) EXPECT_EQ(columnWords(picture), time16(9, 15, 0));
    const int waited = std::accumulate(sink.delays.begin(), sink.delays.end(), 0);
    EXPECT_EQ(waited, 6 * kClockWaitLimitMilliseconds);
}

TEST(SignClockEffects, PersianDateGlyphsFromTheRight) {
    struct Case {
        int year, month, day;
        Codes glyphs;
    };
    const std::vector<Case> cases = {
        {1403, 1, 1, {persian(1), 96, persian(1), 96, persian(3), persian(0), persian(4), persian(1)}},
        {1402,
         12,
         29,
         {persian(9), persian(2), 96, persian(2), persian(1), 96, persian(2), persian(0), persian(4),
          persian(1)}},
        {1403,
         12,
         30,
         {persian(0), persian(3), 96, persian(2), persian(1), 96, persian(3), persian(0), persian(4),
          persian(1)}},
        {1404,
         10,
         10,
         {persian(0), persian(1), 96, persian(0), persian(1), 96, persian(4), persian(0), persian(4),
          persian(1)}},
        {1378, 7, 5, {persian(5), 96, persian(7), 96, persian(8), persian(7), persian(3), persian(1)}},
    };
    for (const Case& c : cases) {
        SignDateTime d;
        d.persianYear = c.year;
        d.persianMonth = c.month;
        d.persianDay = c.day;
        const auto glyphs = persianDateGlyphs(d);
        EXPECT_EQ(Codes(glyphs.begin(), glyphs.end()), c.glyphs) << c.year << "/" << c.month << "/" << c.day;
    }
}

TEST(SignClockEffects, DateShowsDateAndWeekdayInTurn) {
    // The weekday names and the dates, drawn from the right in the fonts whose glyphs are their
    // own codes (a space is blank).
    struct Case {
        int dayOfWeek, year, month, day;
        Codes weekday;
    };
    const std::vector<Case> cases = {
        {1, 1403, 1, 5, {66, 51, 27, 59, 4, 64}},           // Sunday
        {2, 1403, 1, 6, {20, 61, 27, 59, 4, 64}},           // Monday
        {3, 1403, 1, 7, {25, 64, 27, 59, 4, 64}},           // Tuesday
        {4, 1402, 12, 29, {14, 63, 3, 22, 27, 59, 4, 64}},  // Wednesday
        {5, 1403, 1, 2, {6, 59, 12, 27, 59, 4, 64}},        // Thursday
        {6, 1403, 1, 3, {12, 57, 40, 64}},                  // Friday
        {7, 1403, 1, 4, {27, 59, 4, 64}},                   // Saturday
    };
    for (const Case& c : cases) {
        Clock16 t(120);
        t.clock.start = at(21, 0, 0);
        t.clock.start.dayOfWeek = c.dayOfWeek;
        t.clock.start.persianYear = c.year;
        t.clock.start.persianMonth = c.month;
        t.clock.start.persianDay = c.day;
        ClockSink sink(t.clock);
        t.play({{69, 0}}, sink);
        ASSERT_EQ(sink.pictures.size(), 6u) << c.dayOfWeek;
        const auto dateGlyphs = persianDateGlyphs(t.clock.start);
        const Codes date(dateGlyphs.begin(), dateGlyphs.end());
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ(litFromRight(columnWords(sink.pictures[k])), k % 2 == 0 ? date : c.weekday)
                << c.dayOfWeek << " picture " << k;
        EXPECT_EQ(sink.shownAt, (std::vector<int64_t>{0, 1000, 2000, 3000, 4000, 5000}));
    }
}

TEST(SignClockEffects, DateIsCentredInTheColourTypeInForce) {
    // A page with colour code 1 (Color2) in force: the date is drawn in plane B, centred.
    Clock16 t(40);
    t.clock.start.persianYear = 1403;
    t.clock.start.persianMonth = 1;
    t.clock.start.persianDay = 1;
    t.player.loadProgram(program16({{{0xFE, 0x02, 0x01, 0xFF}, {{69, 0}}, 1, 0}}));
    ClockSink sink(t.clock);
    t.player.RunSignProgram(sink);
    ASSERT_EQ(sink.pictures.size(), 6u);
    const Words a = columnWords(sink.pictures[0]);
    const Words b = columnWords(sink.pictures[0], true);
    EXPECT_EQ(a, Words(40, 0));
    // Eight glyphs of one column and a gap: 16 columns, 12 columns of margin on either side.
    Words expected(40, 0);
    const Codes date = {persian(1), 96, persian(1), 96, persian(3), persian(0), persian(4), persian(1)};
    for (size_t k = 0; k < date.size(); ++k) expected[39 - 12 - 2 * k] = date[k];
    EXPECT_EQ(b, expected);
    // The Persian font is drawn at random, once.
    Random drawn(31);
    drawn.next(10);
    EXPECT_EQ(t.random.seed(), drawn.seed());
}

TEST(SignClockEffects, TemperatureShowsTheSampleReadingForTwoSeconds) {
    Clock16 t;
    LoggingSink sink;
    t.play({{70, 0}}, sink);
    ASSERT_EQ(sink.pictures.size(), 1u);
    // From the right: C (a column and its gap), the degree mark's two columns, six columns
    // after the mark's start the 5, the point's two columns and a blank, 0 and 2 in 10-column
    // cells: 33 columns, 23 columns of margin; work column c at LED 56 - c.
    Words expected(80, 0);
    const auto put = [&expected](int c, uint32_t word) { expected[static_cast<size_t>(56 - c)] = word; };
    put(0, 100);
    put(2, 0x000C);
    put(3, 0x000C);
    put(8, english(5));
    put(10, 0x1800);
    put(11, 0x1800);
    put(13, english(0));
    put(23, english(2));
    EXPECT_EQ(columnWords(sink.pictures[0]), expected);
    EXPECT_EQ(sink.delays, (std::vector<int>{4001}));
}

// ---- the 32 family ----

namespace {

constexpr SignEffectRow32 kTable32[] = {
    {41, 0, HoldEffect32},
    {68, 0, ShowTime},
    {69, 0, ShowDate},
};

struct Clock32 : CodePlayer32 {
    Clock32(int width, int height) : CodePlayer32(width, height, 77) { player.effectTable = kTable32; }
};

// The low byte of each column word: the top band of a 16-row line placed at the area's top
// holds the glyph codes.
Words lowBytes(const Words& words, int shift = 0) {
    Words w;
    for (uint32_t v : words) w.push_back((v >> shift) & 0xFF);
    return w;
}

}  // namespace

TEST(SignClockEffects, Time32ShowsSecondsOnlyInAreasOf61ColumnsAndMore) {
    struct Case {
        int right;
        bool seconds;
    };
    for (const Case c : {Case{96, true}, Case{61, true}, Case{60, false}}) {
        Clock32 t(96, 32);
        t.clock.start = at(23, 59, 59);
        ClockSink sink(t.clock);
        t.play(message32({1}), {effectSlot(68, {0, 0, 32, c.right})}, sink);
        ASSERT_EQ(sink.pictures.size(), 6u) << c.right;
        // 9-column cells from the line's right end (its column 0), a 3-column colon cell after
        // the tens; the line centred in the area, at its top.
        const int width = c.seconds ? 60 : 39;
        const int first = (c.right - width) / 2;
        Words expected(96, 0);
        const auto put = [&](int i, uint32_t code) {
            expected[static_cast<size_t>(first + width - 1 - i)] = code;
        };
        int base = 0;
        if (c.seconds) {
            put(0, english(0));
            put(9, english(0));
            put(18, 175);
            base = 21;
        }
        put(base, english(0));
        put(base + 9, english(0));
        put(base + 18, 175);
        put(base + 21, english(0));
        put(base + 30, english(0));
        const Words words = columnWords(sink.pictures[1]);
        EXPECT_EQ(lowBytes(words), expected) << c.right;
        // Nothing below the line's top band.
        EXPECT_EQ(lowBytes(words, 8), Words(96, 0)) << c.right;
        EXPECT_EQ(sink.shownAt[1], 1000);
    }
}

TEST(SignClockEffects, Time32TooWideForItsAreaLosesItsLeftmostColumns) {
    // Hours and minutes are 39 columns; an area of 32 keeps their right 32.
    Clock32 t(64, 16);
    t.clock.start = at(12, 34, 0);
    ClockSink sink(t.clock);
    t.play(message32({1}), {effectSlot(68, {0, 8, 16, 40})}, sink);
    ASSERT_EQ(sink.pictures.size(), 6u);
    Words expected(64, 0);
    const auto put = [&](int i, uint32_t code) { expected[static_cast<size_t>(8 + 31 - i)] = code; };
    put(0, english(4));
    put(9, english(3));
    put(18, 175);
    put(21, english(2));
    put(30, english(1));
    EXPECT_EQ(lowBytes(columnWords(sink.pictures[0])), expected);
}

TEST(SignClockEffects, Time32GivesTheMessageBackToTheEffectsAfterIt) {
    // Hold, Time, Hold on a one-line message: the last Hold replays the message's page.
    Clock32 t(64, 16);
    const WorkArea area{0, 0, 16, 64};
    ClockSink sink(t.clock);
    t.play(message32({5, 6, 7}), {effectSlot(41, area), effectSlot(68, area), effectSlot(41, area)}, sink);
    ASSERT_EQ(sink.pictures.size(), 8u);
    EXPECT_EQ(sink.pictures[7], sink.pictures[0]);
    EXPECT_NE(sink.pictures[1], sink.pictures[0]);
}

TEST(SignClockEffects, Date32RunsWeekdayAndDateAsAMarqueeToTheRight) {
    Clock32 t(48, 32);
    t.clock.start = at(7, 0, 0);
    t.clock.start.dayOfWeek = 6;  // Friday: 0, 0, 12, 57, 40, 64, 0, 0
    t.clock.start.persianYear = 1403;
    t.clock.start.persianMonth = 2;
    t.clock.start.persianDay = 14;
    ClockSink sink(t.clock);
    t.play(message32({1}), {effectSlot(69, {0, 0, 32, 48}, 0x04)}, sink);
    // The line: the weekday (spaces four columns, joined letters 57 and 40 without a gap), five
    // blank columns, the date.
    const std::vector<uint8_t> weekday = {0, 0, 12, 57, 40, 64, 0, 0};
    const auto date = persianDateGlyphs(t.clock.start);
    int width = 5;
    for (uint8_t code : weekday) width += code == 0 ? 4 : 1 + (GlyphClass[code] == 8);
    for (uint8_t code : date) width += 1 + (GlyphClass[code] == 8);
    ASSERT_EQ(sink.pictures.size(), static_cast<size_t>(48 + width));
    // Speed 1: StepDelay(25) after every step.
    ASSERT_GE(sink.delays.size(), sink.pictures.size());
    EXPECT_EQ(std::vector<int>(sink.delays.begin(),
                               sink.delays.begin() + static_cast<std::ptrdiff_t>(sink.pictures.size())),
              std::vector<int>(sink.pictures.size(), 26));
    // Once the whole line has come in, it reads from the right: weekday, then date, in the
    // middle bands of the area (rows 8..23).
    const Words words = columnWords(sink.pictures[static_cast<size_t>(width + 2)]);
    Codes expected = {12, 57, 40, 64};
    expected.insert(expected.end(), date.begin(), date.end());
    EXPECT_EQ(litFromRight(lowBytes(words, 8)), expected);
    EXPECT_EQ(lowBytes(words, 0), Words(48, 0));
    // The last step has run everything out.
    EXPECT_EQ(columnWords(sink.pictures.back()), Words(48, 0));
}

#include "core/signs/SignClockEffects.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/signs/SignLayout32.h"
#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"
#include "core/signs/SignScrollEffects.h"
#include "core/signs/fonts/SignGlyphClass.h"

namespace glow {

const std::array<uint8_t, 80> SignDateTables = {
    // English digits 0..9, then two codes no effect reads.
    159, 150, 151, 152, 153, 154, 155, 156, 157, 158, 139, 192,
    // Persian digits 0..9, then two codes no effect reads.
    81, 72, 73, 74, 75, 76, 77, 78, 79, 80, 139, 192,
    // Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday.
    0, 66, 51, 27, 59, 4, 64, 0,   //
    0, 20, 61, 27, 59, 4, 64, 0,   //
    25, 64, 0, 27, 59, 4, 64, 0,   //
    14, 63, 3, 22, 27, 59, 4, 64,  //
    6, 59, 12, 27, 59, 4, 64, 0,   //
    0, 0, 12, 57, 40, 64, 0, 0,    //
    0, 0, 27, 59, 4, 64, 0, 0};

std::span<const uint8_t, 8> weekdayGlyphs(int dayOfWeek) {
    const int day = ((dayOfWeek - 1) % 7 + 7) % 7 + 1;
    return std::span<const uint8_t, 8>(SignDateTables.data() + 16 + 8 * day, 8);
}

std::vector<uint8_t> persianDateGlyphs(const SignDateTime& today) {
    std::vector<uint8_t> codes;
    const auto dayOrMonth = [&codes](int value) {
        value = std::abs(value) % 100;
        codes.push_back(persianDigitGlyph(value % 10));
        if (value >= 10) codes.push_back(persianDigitGlyph(value / 10));
    };
    dayOrMonth(today.persianDay);
    codes.push_back(kDateSeparatorGlyph);
    dayOrMonth(today.persianMonth);
    codes.push_back(kDateSeparatorGlyph);
    int year = std::abs(today.persianYear);
    do {
        codes.push_back(persianDigitGlyph(year % 10));
        year /= 10;
    } while (year > 0);
    return codes;
}

void WaitNextSecond(SignPlayerBase& player, const SignDateTime& shown) {
    for (int waited = 0; waited < kClockWaitLimitMilliseconds && !player.stopped();
         waited += kClockPollMilliseconds) {
        const SignDateTime t = player.clock().now();
        if (t.second != shown.second || t.minute != shown.minute || t.hour != shown.hour ||
            t.day != shown.day)
            return;
        player.ClockDelay(kClockPollMilliseconds);
    }
}

namespace {

constexpr int kPictures = 6;
constexpr uint8_t kTimeFont16 = 12;         // "Times(Eng)"
constexpr uint8_t kTemperatureFont16 = 11;  // "Arial(Eng)"
constexpr uint8_t kTimeTable32 = 9;         // the 12-px English "Times"
constexpr uint8_t kColonGlyph = 175;
constexpr uint8_t kLetterC = 100;
constexpr uint16_t kColonColumn = 0x0660;   // rows 5, 6, 9 and 10
constexpr uint16_t kDegreeColumn = 0x000C;  // rows 2 and 3
constexpr uint16_t kPointColumn = 0x1800;   // rows 11 and 12
constexpr int kDigitCell16 = 10;
constexpr int kTensAndColonCell16 = 13;
constexpr int kColonInCell16 = 11;  // the colon's column from the tens digit's start
constexpr int kDigitCell32 = 9;
constexpr int kGroupCell32 = 21;  // units, tens and the colon's three columns
constexpr int kTimeLineSeconds32 = 60;
constexpr int kTimeLineMinutes32 = 39;
constexpr int kSecondsFromWidth32 = 61;
constexpr int kDateGap32 = 5;

// The 16 clock effects draw their pictures through the page machinery (CentrePage, the glyph
// drawer) and keep saved screens as scratch; the page and the picture the next effect starts
// from come back when they end, however they end.
class KeepPage16 {
  public:
    explicit KeepPage16(SignPlayer16& player)
        : player_(player), page_(player.Page), previous_(player.PreviousPlanes) {}
    ~KeepPage16() {
        player_.Page = std::move(page_);
        player_.PreviousPlanes = previous_;
    }
    KeepPage16(const KeepPage16&) = delete;
    KeepPage16& operator=(const KeepPage16&) = delete;

  private:
    SignPlayer16& player_;
    SignPage16 page_;
    SignPlanes16 previous_;
};

// `width` columns drawn into WorkPlanes from column 0 moved to the middle of the sign, as
// CentrePage moves a page.
void centreDrawn16(SignPlayer16& player, int width) {
    player.Page = SignPage16{};
    player.Page.width = static_cast<uint32_t>(std::max(width, 0));
    player.CentrePage();
}

void orColumnA(SignPlayer16& player, int column, uint16_t word) {
    if (column >= 0 && column < kSignColumns16) player.WorkPlanes.a[static_cast<size_t>(column)] |= word;
}

// The English glyph `code` of 16 font `font` into plane A from work column `at` (its rightmost
// column there); its width, the gap after it included.
int glyphIntoPlaneA(SignPlayer16& player, uint8_t code, uint8_t font, int at) {
    SignDrawState state = SignDrawState::family16();
    state.englishFont = font;
    SignGlyph16 glyph;
    LookupSignGlyph(player.fonts(), code, state, glyph);
    for (int i = 0; i < glyph.width(); ++i) orColumnA(player, at + i, glyph.columns[static_cast<size_t>(i)]);
    return glyph.width();
}

// The glyphs drawn as a page in the colour type of `state`, from the right, into WorkPlanes
// and centred.
void drawCentredPage16(SignPlayer16& player, SignDrawState& state, std::span<const uint8_t> codes) {
    player.ClearPagePlanes();
    state.previousClass = 8;
    SignGlyph16 glyph;
    for (uint8_t code : codes) {
        LookupSignGlyph(player.fonts(), code, state, glyph);
        DrawGlyphInColourMode(glyph, state.colour, state.persianFont, state, player.Page, player.width());
        state.previousClass = GlyphClass[code];
    }
    player.PageToWork();
    player.CentrePage();
}

// The time as a 32 line: 9-column cells from the right, seconds (when asked for), minutes and
// hours, a colon after each but the hours.
SignLine32 timeLine32(const SignFonts32& fonts, SignDrawState state, const SignDateTime& t, bool seconds) {
    SignLine32 line;
    SignGlyph32 glyph;
    const auto drawAt = [&](int column, uint8_t code) {
        line.textWidth = static_cast<uint32_t>(column);
        DrawSignGlyph32(fonts, code, state, glyph, line);
    };
    std::vector<int> groups = {t.minute, t.hour};
    if (seconds) groups.insert(groups.begin(), t.second);
    int base = 0;
    for (size_t k = 0; k < groups.size(); ++k) {
        const int value = std::abs(groups[k]) % 100;
        drawAt(base, englishDigitGlyph(value % 10));
        drawAt(base + kDigitCell32, englishDigitGlyph(value / 10));
        if (k + 1 < groups.size()) drawAt(base + 2 * kDigitCell32, kColonGlyph);
        base += kGroupCell32;
    }
    const int width = seconds ? kTimeLineSeconds32 : kTimeLineMinutes32;
    line.reserveColumns(static_cast<size_t>(width));
    line.textWidth = static_cast<uint32_t>(width);
    return line;
}

}  // namespace

void ShowTime(SignPlayer16& player) {
    KeepPage16 keep(player);
    player.CopyPlanes(31);
    for (int k = 0; k < kPictures && !player.stopped(); ++k) {
        const SignDateTime t = player.clock().now();
        player.WorkPlanes.clear();
        int at = 0;
        const int values[] = {t.second, t.minute, t.hour};
        for (int v = 0; v < 3; ++v) {
            const int value = std::abs(values[v]) % 100;
            glyphIntoPlaneA(player, englishDigitGlyph(value % 10), kTimeFont16, at);
            at += kDigitCell16;
            glyphIntoPlaneA(player, englishDigitGlyph(value / 10), kTimeFont16, at);
            if (v < 2) {
                orColumnA(player, at + kColonInCell16, kColonColumn);
                at += kTensAndColonCell16;
            } else {
                at += kDigitCell16;
            }
        }
        centreDrawn16(player, at);
        player.ShowStep();
        if (player.stopped()) break;
        WaitNextSecond(player, t);
    }
    player.CopyPlanes(13);
}

void ShowDate(SignPlayer16& player) {
    const SignDateTime today = player.clock().now();
    KeepPage16 keep(player);
    player.CopyPlanes(31);
    SignDrawState state = player.drawState;
    state.persianFont = static_cast<uint8_t>(player.random().next(kFirstEnglishFont16));
    state.invert = 0;
    // The weekday waits in the previous screen, the date in the target screen.
    drawCentredPage16(player, state, weekdayGlyphs(today.dayOfWeek));
    player.CopyPlanes(51);
    const std::vector<uint8_t> date = persianDateGlyphs(today);
    drawCentredPage16(player, state, date);
    player.CopyPlanes(21);
    player.drawState.rainbowPhase = state.rainbowPhase;
    SignDateTime shown = today;
    for (int k = 0; k < kPictures && !player.stopped(); ++k) {
        player.CopyPlanes(k % 2 == 0 ? 12 : 15);
        player.ShowStep();
        if (player.stopped()) break;
        WaitNextSecond(player, shown);
        shown = player.clock().now();
    }
    player.CopyPlanes(13);
}

void ShowTemperature(SignPlayer16& player) {
    KeepPage16 keep(player);
    player.CopyPlanes(31);
    player.WorkPlanes.clear();
    const int tenths = kSampleTemperatureTenths;
    // From the right: C, the degree mark, the tenths, the point, the units and the tens.
    int at = glyphIntoPlaneA(player, kLetterC, kTemperatureFont16, 0);
    orColumnA(player, at, kDegreeColumn);
    orColumnA(player, at + 1, kDegreeColumn);
    at += 6;
    at += glyphIntoPlaneA(player, englishDigitGlyph(tenths % 10), kTemperatureFont16, at);
    orColumnA(player, at, kPointColumn);
    orColumnA(player, at + 1, kPointColumn);
    at += 3;
    glyphIntoPlaneA(player, englishDigitGlyph(tenths / 10 % 10), kTemperatureFont16, at);
    at += kDigitCell16;
    glyphIntoPlaneA(player, englishDigitGlyph(tenths / 100 % 10), kTemperatureFont16, at);
    at += kDigitCell16;
    centreDrawn16(player, at);
    player.ShowStep();
    player.StepDelay(2000);
    player.CopyPlanes(13);
}

void ShowTime(SignPlayer32& player) {
    // The time is laid out in the source planes; the message's page comes back afterwards for
    // the effects that replay it.
    const BandPlanes source = player.SourcePlanes;
    SignDrawState state = player.drawState;
    state.size = Size12;
    state.englishFont = kTimeTable32;
    state.invert = 0;
    state.previousClass = 8;
    const bool seconds = player.areaWidth() >= kSecondsFromWidth32;
    for (int k = 0; k < kPictures && !player.stopped(); ++k) {
        const SignDateTime t = player.clock().now();
        SignLine32 line = timeLine32(player.fonts(), state, t, seconds);
        // Too wide for the area: its leftmost columns are cut off.
        line.textWidth = std::min(line.textWidth, static_cast<uint32_t>(player.areaWidth()));
        player.ClearSourceArea();
        LineLayout32 place;
        place.lineTop = player.area.top;
        place.lineHeight = 16;
        PlaceLine(line, place, player.area, player.SourcePlanes);
        player.CopyPlanes(12);
        player.ShowStep();
        if (player.stopped()) break;
        WaitNextSecond(player, t);
    }
    player.SourcePlanes = source;
}

void ShowDate(SignPlayer32& player) {
    const SignDateTime today = player.clock().now();
    SignDrawState state = player.drawState;
    state.size = Size16;
    state.persianFont = static_cast<uint8_t>(player.random().next(kFirstEnglishTable32));
    state.invert = 0;
    state.previousClass = 8;
    SignLine32 line;
    SignGlyph32 glyph;
    for (uint8_t code : weekdayGlyphs(today.dayOfWeek))
        DrawSignGlyph32(player.fonts(), code, state, glyph, line);
    line.reserveColumns(line.textWidth + kDateGap32);
    line.textWidth += kDateGap32;
    for (uint8_t code : persianDateGlyphs(today)) DrawSignGlyph32(player.fonts(), code, state, glyph, line);
    player.drawState.rainbowPhase = state.rainbowPhase;
    playMarquee(player, line, Size16, MarqueeDirection::Right);
}

}  // namespace glow

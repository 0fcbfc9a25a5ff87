// glowedit_signsheet: renders sample messages in every sign font, size and colour type through
// the sign renderers and writes them as PNG sheets for review.
//
//   glowedit_signsheet OUTDIR
//   glowedit_signsheet --render-only
//
// Writes OUTDIR/sign16-fonts.png, sign16-colours.png, sign32-fonts.png, sign32-colours.png,
// sign32-layout.png, and sign16-effects.png and sign32-effects.png (six steps of every effect
// the players play, from its first to its last); --render-only renders the same and writes
// nothing. LEDs are drawn as dots: Color1 red, Color2 green, Color3 yellow.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Png.h"
#include "core/signs/EffectCatalog.h"
#include "core/signs/ProgramPacket.h"
#include "core/signs/SignDisplay.h"
#include "core/signs/SignLayout32.h"
#include "core/signs/SignMessage.h"
#include "core/signs/SignPageRender.h"
#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"
#include "core/signs/SignRender.h"
#include "core/signs/SignText.h"

namespace {

using glow::pictures::Image;
using glow::pictures::Rgba;
using namespace glow;

// The LED palette used by ledColour, together with the background and the label ink. An unlit LED
// is drawn in kDark rather than kBackground, so the dot grid stays visible where no light is on.
constexpr Rgba kBackground{0, 0, 0, 255};
constexpr Rgba kDark{38, 38, 38, 255};
constexpr Rgba kColor1{255, 40, 30, 255};
constexpr Rgba kColor2{40, 230, 40, 255};
constexpr Rgba kColor3{255, 225, 0, 255};
constexpr Rgba kLabel{200, 200, 200, 255};
constexpr int kPitch = 3;  // pixels per LED: a 2 x 2 dot and a gap

// The names are looked up by font number in fonts16, which reads every index below kSignFonts16.
// The list must therefore hold at least that many entries, in the same order as the font numbers.
const char* const kFonts16[] = {"Arial",         "Andalus",    "Elham",      "Homa",        "Jadid",
                                "Nasim",         "Sans",       "Sina",       "Tahoma",      "Zar",
                                "Albertus(Eng)", "Arial(Eng)", "Times(Eng)", "Univers(Eng)"};
// Indexed by table number in fonts32, up to kSignTables32. kSizes is indexed by the size values
// Size12..Size32, so those values must start at 0 and follow this order.
const char* const kTables32[] = {"Elham",  "Homa", "Jadid", "Nasim", "Sans",   "Sina",
                                 "Tahoma", "Zar",  "Arial", "Times", "Univers"};
const char* const kSizes[] = {"12 px", "16 px", "24 px", "32 px"};

// Sample text: Persian (a welcome, a pangram-like run of letters and the digits) and English.
const std::u16string_view kPersian = u"خوش آمدید به گلو ادیت! پژوهش، ثبت و ضبط ۱۲۳۴۵۶۷۸۹۰";
// The short samples are used where several parts must share one line or one small sign: the colour
// sheets, the 32-row font sheet and the effect players.
const std::u16string_view kPersianShort = u"سلام دنیا ۱۴۰۳";
const std::u16string_view kEnglish = u"The quick brown fox jumps: 0123456789 (GlowEdit) $@&?";
const std::u16string_view kEnglishShort = u"Sign 42";

// A sheet that grows downwards as things are drawn. It starts zero rows tall. y is the first free
// row, and every draw call grows the image by its own height and then sets y to the new height.
struct Canvas {
    Image image;
    int y = 0;
    explicit Canvas(int width) : image(width, 0, kBackground) {}
    // This appends width * rows background pixels at the end of the vector, so rows already drawn
    // keep their place.
    void grow(int rows) {
        image.height += rows;
        image.pixels.resize(static_cast<size_t>(image.width) * image.height, kBackground);
    }
};

// The two plane bits choose the LED colour: A alone gives Color1, B alone gives Color2, both give
// Color3, and neither gives the dark unlit dot.
Rgba ledColour(bool a, bool b) { return a ? (b ? kColor3 : kColor1) : (b ? kColor2 : kDark); }

// Draws `columns` LED columns from a reader (x counted from the left) at the canvas's row.
template <class Reader>
void drawLeds(Canvas& c, int x0, int columns, int rows, Reader planes) {
    // Each LED fills a kPitch by kPitch cell, and the extra kPitch of height leaves a blank strip
    // under the block. For example, 16 rows grow the canvas by 51 pixels. Columns past the canvas
    // edge are dropped by the px check. Rows never need that check, because the canvas has just
    // grown to hold them.
    const int top = c.y;
    c.grow(rows * kPitch + kPitch);
    for (int x = 0; x < columns; ++x)
        for (int r = 0; r < rows; ++r) {
            const auto [a, b] = planes(x, r);
            const Rgba colour = ledColour(a, b);
            for (int dy = 0; dy < kPitch - 1; ++dy)
                for (int dx = 0; dx < kPitch - 1; ++dx) {
                    const int px = x0 + x * kPitch + dx;
                    if (px < c.image.width) c.image.at(px, top + r * kPitch + dy) = colour;
                }
        }
    c.y = c.image.height;
}

// A label in English sign font 11, one pixel per LED, rows 0..15.
void drawLabel(Canvas& c, const std::string& text) {
    // The label is drawn into a scratch 16-row page with the same glyph lookup and drawing the
    // sign renderers use. Only plane A is read back, in the label colour, one pixel per LED.
    const SignFonts16 fonts = builtInSignFonts16();
    SignDrawState state = SignDrawState::family16();
    state.englishFont = 11;
    SignPage16 page;
    SignGlyph16 glyph;
    // English is laid out from the right: the last character is drawn first.
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const uint8_t code = IsolatedGlyph(static_cast<uint8_t>(*it), true);
        LookupSignGlyph(fonts, code, state, glyph);
        DrawGlyphInColourMode(glyph, 0, 0, state, page, 0);
    }
    const int top = c.y;
    // 18 rows: the 16 glyph rows plus one blank pixel row above and one below.
    c.grow(18);
    const int w = static_cast<int>(page.width);
    for (int x = 0; x < w && x < c.image.width; ++x)
        for (int r = 0; r < 16; ++r)
            if ((page.columnA(w - x) >> r) & 1) c.image.at(x + 2, top + 1 + r) = kLabel;
    c.y = c.image.height;
}

// The display stream of a text typed with the given attributes.
std::vector<uint8_t> encode(SignFamily family, std::u16string_view memo, AttributeRecord attributes) {
    // The digit set follows the font, so an English font encodes its digits as English ones.
    SignMessage message(family);
    message.englishDigitSet = isEnglishFont(family, attributes.font);
    const MessageText text = messageTextFromMemo(memo, static_cast<int>(memo.size()));
    EncodeRequest r;
    r.text = text.text;
    r.caret = text.caret;
    r.current = attributes;
    // A refused message is only reported. The stream of whatever the message holds is still
    // returned, so the sheet shows the refusal as it renders.
    if (!EncodeMessage(message, r).ok()) std::fprintf(stderr, "message refused\n");
    return message.displayStream();
}

void drawPage16(Canvas& c, const std::vector<uint8_t>& stream, int maxColumns) {
    SignPage16 page;
    SignDrawState state = SignDrawState::family16();
    size_t rp = 0;
    // Rendering stops at maxColumns, and the width is clipped again below in case the page came
    // out wider.
    RenderPage(builtInSignFonts16(), stream, rp, RenderPageOptions{maxColumns, 0}, state, page);
    const int w = std::min<int>(static_cast<int>(page.width), maxColumns);
    drawLeds(c, 2, w, 16, [&](int x, int r) {
        // Here page columns run from 1 to page.width, so x = 0 reads column page.width and x = w -
        // 1 reads column page.width - w + 1.
        const int64_t k = page.width - x;  // leftmost LED = last page column
        return std::pair<bool, bool>{(page.columnA(k) >> r) & 1, (page.columnB(k) >> r) & 1};
    });
}

void drawLine32(Canvas& c, const SignLine32& line, int firstRow, int rows, int maxColumns) {
    // A line wider than the strip is reported and cut, not wrapped.
    if (static_cast<int>(line.textWidth) > maxColumns)
        std::fprintf(stderr, "a line of %u columns is cut to %d\n", line.textWidth, maxColumns);
    const int w = std::min<int>(static_cast<int>(line.textWidth), maxColumns);
    drawLeds(c, 2, w, rows, [&](int x, int r) {
        // Line columns are zero-based, unlike the 16-row page. For example, with textWidth 100, x
        // = 0 reads column 99 and x = 99 reads column 0. Row r of the drawing is bit r + firstRow
        // of the column.
        const int64_t k = static_cast<int64_t>(line.textWidth) - 1 - x;
        return std::pair<bool, bool>{(line.columnA(k) >> (r + firstRow)) & 1,
                                     (line.columnB(k) >> (r + firstRow)) & 1};
    });
}

// The whole message as one line, as the preview strip draws it.
SignLine32 previewLine(const std::vector<uint8_t>& stream) {
    PreviewLine32 preview;
    SignDrawState state = SignDrawState::family32();
    RenderPreviewLine(builtInSignFonts32(), stream, 0, state, preview);
    return preview.shown;
}

// An empty folder renders without writing: the sanitizer build's check needs the rendering,
// not the encoding.
bool save(const Canvas& c, const std::filesystem::path& out, const char* name) {
    // save returns false only when a file cannot be written. That false stops the remaining sheets
    // in main.
    if (out.empty()) return true;
    const std::filesystem::path path = out / name;
    if (!glow::pictures::writeFile(path.string(), glow::pictures::encodePng(c.image))) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        return false;
    }
    std::printf("%s\n", path.string().c_str());
    return true;
}

std::string number(int n) { return std::to_string(n); }

bool fonts16(const std::filesystem::path& out) {
    Canvas c(kPitch * 400 + 8);
    // Fonts from kFirstEnglishFont16 on get the English sample and the rest get the Persian one.
    // All of them use colour code 0 and the first attribute field 0.
    for (int font = 0; font < kSignFonts16; ++font) {
        drawLabel(c, "font " + number(font) + " " + kFonts16[font]);
        const bool english = font >= kFirstEnglishFont16;
        const AttributeRecord a{0, static_cast<uint8_t>(font), 0, 0};
        drawPage16(c, encode(SignFamily::Rows16, english ? kEnglish : kPersian, a), 400);
    }
    return save(c, out, "sign16-fonts.png");
}

bool colours16(const std::filesystem::path& out) {
    Canvas c(kPitch * 260 + 8);
    // The loop runs one code past the named colour types, so the sheet also shows what an
    // out-of-range colour code renders.
    for (int code = 0; code < kColourTypes + 1; ++code) {
        const std::string name =
            code < kColourTypes ? std::string(ColourTypeNames[code]) : "above 39: nothing";
        drawLabel(c, number(code) + " " + name);
        const std::vector<uint8_t> persian =
            encode(SignFamily::Rows16, kPersianShort, AttributeRecord{0, 3, static_cast<uint8_t>(code), 0});
        // The Persian stream loses its last byte, so the joined stream keeps just one final byte,
        // the English stream's. The two zero bytes between the parts give the blank.
        std::vector<uint8_t> stream(persian.begin(), persian.end() - 1);
        // Then the English sample in the same colour type, after a blank.
        const std::vector<uint8_t> english =
            encode(SignFamily::Rows16, kEnglishShort, AttributeRecord{0, 11, static_cast<uint8_t>(code), 0});
        stream.insert(stream.end(), {0, 0});
        stream.insert(stream.end(), english.begin(), english.end());
        drawPage16(c, stream, 260);
    }
    drawLabel(c, "Invert Color 1, Invert Color 2 (Color3 text)");
    // Per the label, the high bits ORed into font 11 select the two inversions. Both parts use
    // colour code 2, and only the first part drops its final byte before the two are joined.
    std::vector<uint8_t> inverted =
        encode(SignFamily::Rows16, kEnglishShort, AttributeRecord{0, 0x80 | 11, 2, 0});
    inverted.pop_back();
    const std::vector<uint8_t> b =
        encode(SignFamily::Rows16, kEnglishShort, AttributeRecord{0, 0x40 | 11, 2, 0});
    inverted.insert(inverted.end(), b.begin(), b.end());
    drawPage16(c, inverted, 260);
    return save(c, out, "sign16-colours.png");
}

bool fonts32(const std::filesystem::path& out) {
    Canvas c(kPitch * 420 + 8);
    for (int table = 0; table < kSignTables32; ++table)
        for (int size = Size12; size <= Size32; ++size) {
            drawLabel(c, "table " + number(table) + " " + kTables32[table] + ", " + kSizes[size]);
            const bool english = table >= kFirstEnglishTable32;
            // English tables take font number table + 1, so the font numbers after
            // kFirstEnglishTable32 are one ahead of the table numbers.
            const uint8_t font = static_cast<uint8_t>(english ? table + 1 : table);
            const AttributeRecord a{static_cast<uint8_t>(size), font, 0, 0};
            const SignLine32 line =
                previewLine(encode(SignFamily::Rows32, english ? kEnglishShort : kPersianShort, a));
            // Doubled sizes fill all 32 rows. The other sizes use 16 rows, drawn from row 8 so the
            // strip shows the middle band.
            if (isDoubledSize(size))
                drawLine32(c, line, 0, 32, 420);
            else
                drawLine32(c, line, 8, 16, 420);
        }
    return save(c, out, "sign32-fonts.png");
}

bool colours32(const std::filesystem::path& out) {
    Canvas c(kPitch * 480 + 8);
    // Unlike colours16, no out-of-range code is shown here.
    for (int code = 0; code < kColourTypes; ++code) {
        drawLabel(c, number(code) + " " + std::string(ColourTypeNames[code]) + ": 12, 16, 24 and 32 px");
        std::vector<uint8_t> stream;
        // The first part drawn takes the line's right end: the largest size first, so the
        // sizes read 12 to 32 px from the left.
        for (int size = Size32; size >= Size12; --size) {
            const std::vector<uint8_t> part =
                encode(SignFamily::Rows32, size < Size24 ? u"Ab 1" : u"Ab",
                       AttributeRecord{static_cast<uint8_t>(size), 10, static_cast<uint8_t>(code), 0});
            // Each part drops its final byte and is followed by a zero separator. One 0xFF closes
            // the joined stream after the loop.
            stream.insert(stream.end(), part.begin(), part.end() - 1);
            stream.push_back(0);
        }
        stream.push_back(0xFF);
        drawLine32(c, previewLine(stream), 0, 32, 480);
    }
    return save(c, out, "sign32-colours.png");
}

// The player's layout of a long message into a 32-row work area, step by step.
bool layout32(const std::filesystem::path& out) {
    constexpr int kWidth = 128, kHeight = 64;
    Canvas c(kPitch * kWidth + 8);
    SignMessage message(SignFamily::Rows32);
    // The zero-width non-joiner is written as an escape: an invisible character in a literal is
    // easy to lose.
    const std::u16string memo =
        u"سلام دنیا، این یک پیام بلند است "
        u"که در چند خط نوشته می\u200cشود and English text";
    const MessageText text = messageTextFromMemo(memo, static_cast<int>(memo.size()));
    EncodeRequest r;
    r.text = text.text;
    r.caret = text.caret;
    // englishDigitSet is set to false here rather than derived from the font as encode does. The
    // layout reads messageStream(), not the display stream used elsewhere.
    r.current = AttributeRecord{1, 2, 17, 0};
    message.englishDigitSet = false;
    EncodeMessage(message, r);
    const std::vector<uint8_t>& stream = message.messageStream();

    const SignFonts32 fonts = builtInSignFonts32();
    LineLayout32 layout;
    SignDrawState state = SignDrawState::family32();
    SignLine32 line;
    // A fixed seed makes every run of the tool lay out the same sheet.
    Random random(7);
    // The work area is stored in bands of 8 rows, one byte per band column. Row 13, for example,
    // is bit 5 of band 1, which is how the drawing below reads it back.
    BandPlanes source(kHeight / 8, kWidth);
    const WorkArea area{0, 0, kHeight, kWidth};
    layout.startMessage();
    // Each step starts a fresh screen from the top of the area and places lines until the area is
    // full, the message ends, or a line is too wide. At most 8 steps are drawn.
    for (int step = 0; step < 8 && !layout.messageDone; ++step) {
        source.clear();
        layout.lineTop = area.top;
        layout.lineTooWide = false;
        while (layout.lineTop < area.bottom && !layout.messageDone && !layout.lineTooWide) {
            RenderLine(fonts, stream, area, layout, state, line, random);
            // An over-wide line that is not the first in the area is not placed. The lines already
            // placed are centred, and the read position goes back to the line's start with
            // messageDone cleared, so the line is read again.
            if (line.textWidth > kWidth && layout.lineTop != area.top) {
                CentreLinesInArea(layout, area, source);
                line.textWidth = 0;
                layout.linePosition = layout.lineStart;
                layout.messageDone = false;
            } else if (line.textWidth <= kWidth) {
                PlaceLine(line, layout, area, source);
            }
        }
        drawLabel(c, "step " + number(step + 1) + (layout.lineTooWide ? " (marquee)" : ""));
        drawLeds(c, 2, kWidth, kHeight, [&](int x, int row) {
            return std::pair<bool, bool>{(source.a.get(row / 8, x) >> (row % 8)) & 1,
                                         (source.b.get(row / 8, x) >> (row % 8)) & 1};
        });
    }
    return save(c, out, "sign32-layout.png");
}

// ---- the transition effects, a few steps of each

// The LEDs of every picture a player shows.
class PictureLog : public SignStepSink {
  public:
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint8_t> leds;  // bit 0 plane A, bit 1 plane B, row by row
    };
    std::vector<Picture> pictures;
    void show(const SignDisplay& d) override {
        // Pictures are stored row by row, so the LED at (x, y) sits at y * width + x.
        Picture p{d.width(), d.height(), std::vector<uint8_t>(static_cast<size_t>(d.width() * d.height()))};
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < d.width(); ++x)
                p.leds[static_cast<size_t>(y * d.width() + x)] = static_cast<uint8_t>(d.led(x, y));
        pictures.push_back(std::move(p));
    }
    Status record(const SignDisplay&) override { return {}; }
    void delay(int) override {}
    bool pollStop() override { return false; }
};

class NoonClock : public SignClock {
  public:
    // The clock reports a default-initialised time and a fixed seed, so each effect run starts
    // from the same state.
    SignDateTime now() override { return {}; }
    uint32_t seed() override { return 1; }
};

// Six pictures of a run side by side: its first, its last and four between.
void drawSteps(Canvas& c, const std::string& name, const std::vector<PictureLog::Picture>& pictures) {
    // The shots are evenly spaced indices shot * (n - 1) / 5. For n = 21 these are 0, 4, 8, 12, 16
    // and 20. With a single picture, all six shots repeat it.
    constexpr int kShots = 6;
    drawLabel(c, name + ": " + number(static_cast<int>(pictures.size())) + " steps");
    if (pictures.empty()) return;
    const int w = pictures.front().width;
    const int h = pictures.front().height;
    const int n = static_cast<int>(pictures.size());
    // Each shot takes w columns plus 3 blank ones. Every picture is read with the first picture's
    // width and height.
    drawLeds(c, 2, kShots * (w + 3), h, [&](int x, int r) {
        const int shot = x / (w + 3);
        const int col = x % (w + 3);
        if (col >= w) return std::pair<bool, bool>{false, false};
        const auto& p = pictures[static_cast<size_t>(shot * (n - 1) / (kShots - 1))];
        const uint8_t leds = p.leds[static_cast<size_t>(r * w + col)];
        return std::pair<bool, bool>{(leds & 1) != 0, (leds & 2) != 0};
    });
}

// Width in LEDs of the sign each effect plays on.
constexpr int kEffectSign = 96;

// Every effect a family's dispatch table plays (the preview strip's 91 aside), in code order,
// each playing once on a player of its own, recording.
template <class Player, class Row, class Setup, class Packet>
void drawEffects(Canvas& c, std::span<const Row> table, void (*notBuilt)(Player&), Setup setup,
                 Packet packet) {
    // A sorted copy, so the table's own order does not matter. The sheet lists effects by code.
    std::vector<Row> rows(table.begin(), table.end());
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.code < b.code; });
    for (const Row& row : rows) {
        if (row.play == notBuilt || row.code == effect::kPreview) continue;
        auto bytes = packet(row.code);
        // Codes for which the packet builder returns nothing are left off the sheet.
        if (!bytes) continue;
        // Each effect gets a new random source, clock and player, so no state carries from one
        // effect into the next.
        Random random(1);
        NoonClock clock;
        Player player(random, clock);
        setup(player);
        player.GenerateFrames = 1;
        player.loadProgram(bytes->bytes);
        PictureLog log;
        player.RunSignProgram(log);
        // Names are looked up at code - 1, so effect codes start at 1 and the name table must
        // cover every code in the table.
        drawSteps(c, number(row.code) + " " + std::string(SignNameTable[static_cast<size_t>(row.code - 1)]),
                  log.pictures);
    }
}

bool effects16(const std::filesystem::path& out) {
    // The canvas fits six shots of kEffectSign + 3 columns: 3 * 6 * 99 + 8 = 1790 pixels.
    Canvas c(kPitch * 6 * (kEffectSign + 3) + 8);
    const std::vector<uint8_t> stream =
        encode(SignFamily::Rows16, kPersianShort, AttributeRecord{0, 3, 5, 0});
    drawEffects(
        c, signEffectTable16(), &EffectNotBuilt16, [](SignPlayer16& p) { p.DisplayWidth = kEffectSign; },
        [&](uint8_t code) {
            EffectList list;
            // The text-and-graphics effects (71..79) play the gallery's first picture.
            list.store(0, {code, static_cast<uint8_t>(code >= 71 && code <= 79 ? 0x81 : 0)});
            return BuildProgramPacket16(stream, list, PictureSlots{});
        });
    return save(c, out, "sign16-effects.png");
}

bool effects32(const std::filesystem::path& out) {
    constexpr int kHeight = 32;
    Canvas c(kPitch * 6 * (kEffectSign + 3) + 8);
    const std::vector<uint8_t> stream =
        encode(SignFamily::Rows32, kPersianShort, AttributeRecord{1, 2, 5, 0});
    drawEffects(
        c, signEffectTable32(), &EffectNotBuilt32, [](SignPlayer32& p) { p.setSign(kEffectSign, kHeight); },
        [&](uint8_t code) {
            EffectList32 list;
            // A single effect slot whose area covers the whole 96 x 32 sign.
            list.store(0, EffectSlot{code, 0, {0, 0, kHeight, kEffectSign}, 1});
            return BuildProgramPacket32(stream, list, kEffectSign, kHeight);
        });
    return save(c, out, "sign32-effects.png");
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for a wrong argument count, 1 when a sheet fails, 0 when all are done.
    if (argc != 2) {
        std::fprintf(stderr, "usage: glowedit_signsheet OUTDIR | --render-only\n");
        return 2;
    }
    const std::string_view argument = argv[1];
    // --render-only becomes an empty path, which makes save render without writing.
    const std::filesystem::path out = argument == "--render-only" ? std::filesystem::path() : argv[1];
    std::error_code error;
    // Errors go into the error_code and are not checked here. A folder that cannot be made shows
    // up as a write failure in save.
    std::filesystem::create_directories(out, error);
    // The && chain stops at the first sheet that fails, so later sheets are not rendered.
    const bool ok = fonts16(out) && colours16(out) && fonts32(out) && colours32(out) && layout32(out) &&
                    effects16(out) && effects32(out);
    return ok ? 0 : 1;
}

/*
 * Plays the text-and-graphic effects 71..79 on both sign families. An animated gallery picture is
 * loaded into a PlayGraphic, wrapped in Run16 or Run32 with its step delay and colour mode, and
 * handed to one routine per variant, which moves the picture and, for some variants, the text.
 * Each routine draws into the working columns and then calls the run's step(), which waits and
 * advances FrameCycle, so the picture changes frame every third step. The 32 routines take their
 * text from TextFeed one column per step. They set layout.messageDone only when they reach their
 * last step; a stop returns early and leaves it unset.
 */
#include "core/signs/SignGraphicEffects.h"

#include <algorithm>

#include "core/signs/SignEffectSteps.h"
#include "core/signs/graphics/GraphicGallery.h"

namespace glow {

using namespace signfx;

namespace {

// Codes 71..79 carry variants 0..8 in both effect tables in this order, so 71 plays kTextRight and
// 79 plays kGraphCenter.
enum Variant : uint8_t {
    kTextRight = 0,
    kGrTextRight = 1,
    kGraphRight = 2,
    kGrOnTextRight = 3,
    kTextLeft = 4,
    kGrTextLeft = 5,
    kGraphLeft = 6,
    kGrOnTextLeft = 7,
    kGraphCenter = 8,
};

// Each frame stays for three steps; after the last frame the cycle starts again.
class FrameCycle {
  public:
    // steps_ is the cycle length from stepCount(). With stepCount() 9, frame_ becomes 1 at counter
    // 3 and 2 at counter 6, and at counter 9 both reset to 0, so frames 0, 1 and 2 each show for
    // three steps.
    explicit FrameCycle(const PlayGraphic& g) : steps_(g.stepCount()) {}
    int frame() const { return frame_; }
    void advance() {
        ++counter_;
        if (counter_ % 3 == 0) ++frame_;
        // The wrap depends on stepCount() alone, not on the frame count.
        if (counter_ >= steps_) counter_ = frame_ = 0;
    }

  private:
    int steps_;
    int counter_ = 0;
    int frame_ = 0;
};

// ---- 16 family

struct Run16 {
    SignPlayer16& p;
    const PlayGraphic& g;
    bool colour;
    int display;
    int pageWidth;
    int delay;
    FrameCycle cycle;

    // colour is true on a two-colour sign. pageWidth is the page width capped at 0x7FFFFFF so it
    // fits an int and the step arithmetic below cannot overflow.
    Run16(SignPlayer16& player, const PlayGraphic& graphic)
        : p(player),
          g(graphic),
          colour(player.Sign16ColorType != 0),
          display(player.width()),
          pageWidth(static_cast<int>(std::min<uint32_t>(player.Page.width, 0x7FFFFFF))),
          delay(0),
          cycle(graphic) {
        // Bit 7 of EffectParam selects the longer delays: 60 instead of 25 for the centred
        // picture, and 15 instead of 5 for the others. The low seven bits are the picture number
        // (see TextGraphEffect16).
        const bool normal = (player.EffectParam & 0x80) != 0;
        if (player.EffectVariant == kGraphCenter)
            delay = normal ? 60 : 25;
        else
            delay = normal ? 15 : 5;
    }

    // The variants count page columns from 1: the first one fed is page(1), or page(pageWidth)
    // when the text runs the other way.
    Column16 page(int64_t k) const { return {p.Page.columnA(k), p.Page.columnB(k)}; }
    bool inside(int column) const { return column >= 0 && column < display; }
    // Picture word i of the current frame at work column base + direction x i, clipped to
    // the display.
    void putPicture(int base, int direction) {
        const int f = cycle.frame();
        for (int i = 0; i < g.width; ++i) {
            const int c = base + direction * i;
            // On a one-colour sign the b plane is written dark.
            if (inside(c)) p.SetWorkColumn(c, g.a(f, i), colour ? g.b(f, i) : uint16_t{0});
        }
    }
    // The picture laid over the page: its lit LEDs in their own colour, its dark ones letting
    // the page through; on a one-colour sign combined by exclusive or.
    void overlayPicture(int base, int direction) {
        const int f = cycle.frame();
        for (int i = 0; i < g.width; ++i) {
            const int c = base + direction * i;
            if (!inside(c)) continue;
            const auto at = static_cast<size_t>(c);
            uint16_t& a = p.WorkPlanes.a[at];
            uint16_t& b = p.WorkPlanes.b[at];
            const uint16_t pa = g.a(f, i);
            if (colour) {
                const uint16_t pb = g.b(f, i);
                // Wherever the picture lights either plane, both planes take the picture's bits;
                // elsewhere the page shows. For example, page a 0x0F, b 0x00 and picture a 0x03, b
                // 0x01 give a 0x0F and b 0x01.
                a = static_cast<uint16_t>(pa | (a & ~pb));
                b = static_cast<uint16_t>(pb | (b & ~pa));
            } else {
                // With XOR, the picture's lit LEDs turn lit page LEDs dark.
                a = static_cast<uint16_t>(a ^ pa);
            }
        }
    }
    // The delay passes before the frame advances, so the first step shows frame 0, and a stop
    // returns false without moving the cycle.
    bool step() {
        if (!step16(p, delay)) return false;
        cycle.advance();
        return true;
    }
};

// 71, 75: the picture stands at one end and the text runs into it.
void textIntoPicture16(Run16& r, bool rightEnd) {
    SignPlayer16& p = r.p;
    const int d = r.display;
    const int w = r.g.width;
    startDark16(p);
    // For example, page 100, display 96 and picture 16 give 181 steps: 100 to feed every page
    // column and 81 more.
    const int steps = r.pageWidth + d - w + 1;
    for (int s = 0; s < steps; ++s) {
        if (rightEnd) {
            // rightEnd keeps the picture on columns 0 .. w - 1 and feeds the page at column d - 1
            // from page(1) on. The other end keeps it on d - w .. d - 1 and feeds at column 0 from
            // page(pageWidth) backwards.
            r.putPicture(0, 1);
            for (int c = w + 1; c < d; ++c) p.CopyWorkColumn(c, c - 1);
            // With a picture as wide as the display there is no column to feed, and only the
            // picture plays.
            if (d - 1 >= w) setColumn(p, d - 1, r.page(s + 1));
        } else {
            r.putPicture(d - w, 1);
            for (int c = d - w - 2; c >= 0; --c) p.CopyWorkColumn(c, c + 1);
            if (d - w - 1 >= 0) setColumn(p, 0, r.page(static_cast<int64_t>(r.pageWidth) - s));
        }
        if (!r.step()) return;
    }
    // Runs only after the last step; a stop leaves the work planes as drawn.
    p.CopyPlanes(12);
}

// 72, 73, 76, 77: the picture crosses the sign, the text (72, 76) following it.
void pictureLeads16(Run16& r, uint8_t variant) {
    SignPlayer16& p = r.p;
    const int d = r.display;
    const int w = r.g.width;
    const int pw = r.pageWidth;
    const bool toRight = variant == kGrTextRight || variant == kGraphRight;
    const bool text = variant == kGrTextRight || variant == kGrTextLeft;
    startDark16(p);
    // A one-colour sign runs the picture one column ahead and the text one step behind on its
    // way right; on its way left it starts one step in.
    const int ahead = toRight && !r.colour ? 1 : 0;
    const int first = !toRight && !r.colour ? 1 : 0;
    // For example, on a colour sign with text, display 96, picture 16 and page 40 give 152 steps.
    // At the last step page column 40 would land at column -1, so the text has left the sign.
    const int end = (text ? w + d + pw : w + d + 1) + ahead + (!toRight && !r.colour && !text ? 1 : 0);
    for (int s = first; s < end; ++s) {
        // Every work column is rebuilt each step: dark unless a text column falls on it, with the
        // picture then drawn over it.
        for (int c = 0; c < d; ++c) {
            Column16 col;
            if (text && toRight) {
                // Moving towards column 0, page column k sits k columns after the picture's last
                // word. At s = 0, with a picture of 16 on a display of 96, the picture starts at
                // column 95 and page(1) would be at 111.
                const int64_t k = static_cast<int64_t>(c) - (d + w - 2 - s + ahead);
                if (k >= 1 && k <= pw) col = r.page(k);
            } else if (text) {
                // Moving towards the last column, picture word 0 leads at column s. The page
                // follows last column first: page(pw) lies just behind the picture's trailing
                // column s - w + 1.
                const int64_t j = static_cast<int64_t>(s) - w + 1 - c;
                if (j >= 1 && j <= pw) col = r.page(pw + 1 - j);
            }
            p.SetWorkColumn(c, col.a, col.b);
        }
        if (toRight)
            r.putPicture(d - 1 - s - ahead, 1);
        else
            r.putPicture(s, -1);
        if (!r.step()) return;
    }
    p.CopyPlanes(12);
}

// 74, 78: the picture crosses the page as it stands.
void pictureOverPage16(Run16& r, uint8_t variant) {
    SignPlayer16& p = r.p;
    const int d = r.display;
    const int w = r.g.width;
    const bool toRight = variant == kGrOnTextRight;
    p.CopyPlanes(21);
    // On a two-colour sign the rightward variant moves two columns per step over w + d + 2
    // columns, taking about half the steps.
    const int stride = toRight && r.colour ? 2 : 1;
    const int end = toRight && r.colour ? w + d + 2 : w + d + 1;
    for (int s = 0; s < end; s += stride) {
        p.CopyPlanes(12);
        if (toRight)
            r.overlayPicture(d - 1 - s, 1);
        else
            r.overlayPicture(s, -1);
        if (!r.step()) return;
    }
}

// 79: the picture alone in the middle, a new frame every step, four passes.
void pictureCentre16(Run16& r) {
    SignPlayer16& p = r.p;
    const int d = r.display;
    const int w = r.g.width;
    startDark16(p);
    // For example, display 96 and picture 16 give first column 40. A picture as wide as the
    // display or wider starts at 0 and is clipped.
    const int first = w < d ? (d - w) / 2 : 0;
    for (int k = 0; k < 4 * r.g.frames; ++k) {
        const int f = k % r.g.frames;
        for (int i = 0; i < w; ++i)
            if (r.inside(first + i))
                p.SetWorkColumn(first + i, r.g.a(f, i), r.colour ? r.g.b(f, i) : uint16_t{0});
        // Calls step16 directly rather than r.step(): the frame comes from k, so each step shows
        // the next frame and FrameCycle is not used.
        if (!step16(p, r.delay)) return;
    }
    p.CopyPlanes(12);
}

// ---- 32 family

struct Run32 {
    SignPlayer32& p;
    const PlayGraphic& g;
    bool colour;
    bool doubled;
    int size;
    int columns;  // a: the picture's columns as drawn
    int delay;
    FrameCycle cycle;

    // doubled (bit 0 of CurrentEffectFlags) draws at Size24 with every picture row and column
    // twice, so columns is twice the picture width.
    Run32(SignPlayer32& player, const PlayGraphic& graphic)
        : p(player),
          g(graphic),
          colour(player.Sign32ColorType != 0),
          doubled((player.CurrentEffectFlags & 1) != 0),
          size(doubled ? Size24 : Size12),
          columns(doubled ? 2 * graphic.width : graphic.width),
          delay(0),
          cycle(graphic) {
        const int s = speed32(player);
        // For example, speed 2 gives 110 for the overlays, 120 for the centred picture and 45 for
        // the rest.
        if (player.EffectVariant == kGrOnTextRight || player.EffectVariant == kGrOnTextLeft)
            delay = s * 40 + 30;
        else if (player.EffectVariant == kGraphCenter)
            delay = s * 40 + 40;
        else
            delay = s * 20 + 5;
    }

    // Picture column l (of `columns`) of a frame as line-column masks.
    uint32_t maskOf(uint16_t word) const {
        // Undoubled, the 16 rows sit in bits 8..23, the bytes forColumnBands takes at shifts 8 and
        // 16.
        return doubled ? doubleGraphicRows(word) : static_cast<uint32_t>(word) << 8;
    }
    // Doubled, l / 2 picks the word, so columns 2i and 2i + 1 both show word i.
    uint32_t maskA(int frame, int l) const { return maskOf(g.a(frame, doubled ? l / 2 : l)); }
    uint32_t maskB(int frame, int l) const { return colour ? maskOf(g.b(frame, doubled ? l / 2 : l)) : 0u; }
    bool inside(int column) const { return column >= p.area.left && column < p.area.right; }
    // Picture column l of the frame `frame` at screen column base + direction x l, inside the
    // work area only.
    void putPicture(int base, int direction, int frame) {
        for (int l = 0; l < columns; ++l) {
            const int c = base + direction * l;
            if (inside(c)) p.PutColumnPair(size, c, maskA(frame, l), maskB(frame, l));
        }
    }
    void putPicture(int base, int direction) { putPicture(base, direction, cycle.frame()); }
    void overlayPicture(int base, int direction) {
        const int f = cycle.frame();
        for (int l = 0; l < columns; ++l) {
            const int c = base + direction * l;
            if (!inside(c)) continue;
            if (colour)
                OverlayAreaColumn(p, size, c, maskA(f, l), maskB(f, l));
            else
                XorAreaColumn(p, size, c, maskA(f, l));
        }
    }
    bool step() {
        if (!step32(p, delay)) return false;
        cycle.advance();
        return true;
    }
};

// The message's columns as the text effects feed them, one per step, dark after the message.
class TextFeed {
  public:
    // fromTheRight takes TypingOrderCopy and reads each glyph's columns last first. total_ is the
    // number of columns all glyphs carry, the count the callers base their step counts on.
    TextFeed(SignPlayer32& p, bool fromTheRight)
        : glyphs_(movingGlyphs(p, fromTheRight ? p.TypingOrderCopy : p.MessageCopy)),
          order_(glyphEntryOrder(glyphs_, fromTheRight)),
          reversed_(fromTheRight) {
        for (const MovingGlyph& g : glyphs_) total_ += static_cast<int>(g.a.size());
    }
    int total() const { return total_; }
    // The next column into screen column `column`, cleared first.
    void feed(SignPlayer32& p, int column) {
        clearScreenColumn(p, column);
        // Skips used-up and empty glyphs. Once all are used, each call leaves only the cleared,
        // dark column.
        while (glyph_ < order_.size() && index_ >= glyphs_[order_[glyph_]].a.size()) {
            ++glyph_;
            index_ = 0;
        }
        if (glyph_ >= order_.size()) return;
        const MovingGlyph& g = glyphs_[order_[glyph_]];
        const size_t n = g.a.size();
        const size_t at = reversed_ ? n - 1 - index_ : index_;
        p.PutColumnPair(g.size, column, g.a[at], g.b[at]);
        ++index_;
    }

  private:
    std::vector<MovingGlyph> glyphs_;
    std::vector<size_t> order_;
    bool reversed_;
    int total_ = 0;
    size_t glyph_ = 0;
    size_t index_ = 0;
};

// 71, 75: the picture stands at one end of the area and the text runs into it.
void textIntoPicture32(Run32& r, bool rightEnd) {
    SignPlayer32& p = r.p;
    const int left = p.area.left;
    const int right = p.area.right;
    p.ClearWorkArea();
    // The text enters at the end opposite the picture: with the picture at the right end it comes
    // in at area.left, from MessageCopy.
    TextFeed text(p, !rightEnd);
    // Text columns plus the sign width, so the last column fed can cross the whole sign.
    const int steps = text.total() + p.Sign32Width;
    for (int k = 0; k < steps; ++k) {
        if (rightEnd) {
            r.putPicture(right - 1, -1);
            const int pictureLeft = right - r.columns;
            // Columns left .. pictureLeft - 2 move one place towards the picture, the last one
            // landing beside it. The picture's own columns are redrawn each step, never moved.
            if (pictureLeft - 1 > left) moveScreenColumns(p, left, left + 1, pictureLeft - 1 - left);
            if (left < pictureLeft) text.feed(p, left);
        } else {
            r.putPicture(left, 1);
            const int pictureEnd = left + r.columns;
            if (right - 1 > pictureEnd)
                moveScreenColumns(p, pictureEnd + 1, pictureEnd, right - 1 - pictureEnd);
            if (right - 1 >= pictureEnd) text.feed(p, right - 1);
        }
        if (!r.step()) return;
    }
    // Only a run that reaches its last step marks the message done.
    p.layout.messageDone = true;
}

// 72, 73, 76, 77: the picture crosses the area, the text (72, 76) four columns behind it.
void pictureLeads32(Run32& r, uint8_t variant) {
    SignPlayer32& p = r.p;
    const int left = p.area.left;
    const int right = p.area.right;
    const int width = areaColumns(p);
    const bool toRight = variant == kGrTextRight || variant == kGraphRight;
    const bool withText = variant == kGrTextRight || variant == kGrTextLeft;
    p.ClearWorkArea();
    std::optional<TextFeed> text;
    if (withText) text.emplace(p, !toRight);
    const int a = r.columns;
    // The picture's trailing column is at left + s - a when moving right. Text is fed from s = a +
    // 5, when that column is at left + 5, leaving columns left + 1 .. left + 4 dark between
    // picture and text.
    for (int s = 1;; ++s) {
        const int entry = toRight ? left : right - 1;
        if (toRight)
            moveScreenColumns(p, left, left + 1, width - 1);
        else
            moveScreenColumns(p, left + 1, left, width - 1);
        clearScreenColumn(p, entry);
        if (text && s >= a + 5) text->feed(p, entry);
        if (toRight)
            r.putPicture(left + s - 1, -1);
        else
            r.putPicture(right - s, 1);
        if (!r.step()) return;
        const bool pictureGone = s >= a + width;
        // The last text column is fed at step a + 4 + total and needs width more steps to cross
        // the area.
        const bool textGone = !text || s - a - 4 >= text->total() + width;
        if (pictureGone && textGone) break;
    }
    p.layout.messageDone = true;
}

// 74, 78: the picture crosses the laid-out page.
void pictureOverPage32(Run32& r, uint8_t variant) {
    SignPlayer32& p = r.p;
    const bool toRight = variant == kGrOnTextRight;
    // Area columns plus picture columns: from the first picture column entering to the last one
    // leaving.
    const int steps = areaColumns(p) + r.columns;
    for (int s = 1; s <= steps; ++s) {
        p.CopyPlanes(12);
        if (toRight)
            r.overlayPicture(p.area.left + s - 1, -1);
        else
            r.overlayPicture(p.area.right - s, 1);
        if (!r.step()) return;
    }
}

// 79: the picture alone in the middle of the area, a new frame every step, five passes; the
// screen as it was comes back afterwards.
void pictureCentre32(Run32& r) {
    SignPlayer32& p = r.p;
    const int width = areaColumns(p);
    // A stop returns before the closing CopyPlanes(12).
    p.CopyPlanes(21);
    p.ClearWorkArea();
    const int first = r.columns < width ? p.area.left + (width - r.columns) / 2 : p.area.left;
    for (int k = 0; k < 5 * r.g.frames; ++k) {
        r.putPicture(first, 1, k % r.g.frames);
        if (!step32(p, r.delay)) return;
    }
    p.CopyPlanes(12);
}

// The bands PutColumn writes a column of `size` into: f(band of the sign, shift) for each,
// the byte being (mask >> shift).
template <class F>
void forColumnBands(const SignPlayer32& p, int size, F&& f) {
    // For example, with an area height of 32 a Size12 column gets first band (32 - 16) / 16 = 1,
    // using bands 1 and 2 at shifts 8 and 16, while a doubled column uses bands 0..3 at shifts 0,
    // 8, 16 and 24. Bands below 0 or at or past height / kBandRows are skipped, as are sign bands
    // past ScreenPlanes, so a short area takes part of the mask only.
    const int height = p.areaHeight();
    const int bands = height / kBandRows;
    const bool doubled = size >= Size24;
    const int first = doubled ? (height - 32) / 16 : (height - 16) / 16;
    const int count = doubled ? 4 : 2;
    const int fromByte = doubled ? 0 : 1;
    for (int k = 0; k < count; ++k) {
        const int band = first + k;
        if (band < 0 || band >= bands) continue;
        const int signBand = p.area.top / kBandRows + band;
        if (signBand < p.ScreenPlanes.a.bands()) f(signBand, 8 * (fromByte + k));
    }
}

}  // namespace

uint16_t PlayGraphic::word(int frame, int plane, int column) const {
    if (frame < 0 || frame >= frames || column < 0 || column >= width || plane >= planes) return 0;
    // Frame-major, then plane, then column. With width 16 and two planes, frame 1, plane 1, column
    // 3 is word (1*2+1)*16+3 = 51. A frame, column or plane past its count, or an index past
    // words, reads 0.
    const size_t at = (static_cast<size_t>(frame) * planes + plane) * width + column;
    return at < words.size() ? words[at] : 0;
}

std::optional<PlayGraphic> playGraphicFromRecord(std::span<const uint16_t> record, bool colourSign,
                                                 bool mirrored) {
    const auto r = readGraphicRecord(record);
    // An unreadable record, or one without width or frames, gives no picture.
    if (!r || r->width <= 0 || r->frames <= 0) return std::nullopt;
    PlayGraphic g;
    g.width = r->width;
    g.frames = r->frames;
    // The planes follow the sign, not the record: two on a colour sign, whatever the record holds.
    g.planes = colourSign ? 2 : 1;
    const auto w = static_cast<size_t>(r->width);
    g.words.reserve(static_cast<size_t>(g.frames) * g.planes * w);
    for (int f = 0; f < g.frames; ++f) {
        // Each frame of the record spans r->planes * width words.
        const auto frame = r->frameWords.subspan(static_cast<size_t>(f) * r->planes * w, r->planes * w);
        for (int plane = 0; plane < g.planes; ++plane) {
            // A one-plane record lights both planes alike.
            const auto words = frame.subspan(plane < r->planes ? plane * w : 0, w);
            // mirrored reverses the column order within each plane.
            if (mirrored)
                g.words.insert(g.words.end(), words.rbegin(), words.rend());
            else
                g.words.insert(g.words.end(), words.begin(), words.end());
        }
    }
    return g;
}

std::optional<PlayGraphic> loadPlayGraphic16(int number, bool colourSign) {
    const Gallery gallery = colourSign ? Gallery::ColourAnimations : Gallery::MonoAnimations;
    // Gallery items are counted from 0, picture numbers from 1.
    return playGraphicFromRecord(galleryItem(gallery, number - 1), colourSign);
}

std::optional<PlayGraphic> loadPlayGraphic32(int number, bool colourSign, bool invert) {
    const Gallery gallery = colourSign ? Gallery::Colour32 : Gallery::Mono32;
    // invert is passed as mirrored, so its pictures have their columns reversed.
    return playGraphicFromRecord(galleryItem(gallery, number - 1), colourSign, invert);
}

void TextGraphEffect16(SignPlayer16& player) {
    // The low seven bits of EffectParam are the picture number; bit 7 is the delay choice read by
    // Run16.
    const auto g = loadPlayGraphic16(player.EffectParam & 0x7F, player.Sign16ColorType != 0);
    if (g) playTextGraphic16(player, *g);
}

void TextGraphEffect32(SignPlayer32& player) {
    const auto g = loadPlayGraphic32(player.CurrentPictureNumber, player.Sign32ColorType != 0,
                                     (player.CurrentEffectFlags & 2) != 0);
    if (g) {
        playTextGraphic32(player, *g);
    } else {
        // The text effects would have finished the message: without a picture it ends here.
        const uint8_t v = player.EffectVariant;
        // The overlay and centre variants never mark the message done, so they are left as they
        // are.
        if (v != kGrOnTextRight && v != kGrOnTextLeft && v != kGraphCenter) player.layout.messageDone = true;
    }
}

void playTextGraphic16(SignPlayer16& player, const PlayGraphic& graphic) {
    // An empty picture plays nothing, as does a variant with no case below.
    if (graphic.width <= 0 || graphic.frames <= 0) return;
    Run16 r(player, graphic);
    switch (player.EffectVariant) {
        case kTextRight:
        case kTextLeft:
            textIntoPicture16(r, player.EffectVariant == kTextRight);
            break;
        case kGrTextRight:
        case kGraphRight:
        case kGrTextLeft:
        case kGraphLeft:
            pictureLeads16(r, player.EffectVariant);
            break;
        case kGrOnTextRight:
        case kGrOnTextLeft:
            pictureOverPage16(r, player.EffectVariant);
            break;
        case kGraphCenter:
            pictureCentre16(r);
            break;
        default:
            break;
    }
}

void playTextGraphic32(SignPlayer32& player, const PlayGraphic& graphic) {
    if (graphic.width <= 0 || graphic.frames <= 0 || !areaReady(player)) return;
    Run32 r(player, graphic);
    switch (player.EffectVariant) {
        case kTextRight:
        case kTextLeft:
            textIntoPicture32(r, player.EffectVariant == kTextRight);
            break;
        case kGrTextRight:
        case kGraphRight:
        case kGrTextLeft:
        case kGraphLeft:
            pictureLeads32(r, player.EffectVariant);
            break;
        case kGrOnTextRight:
        case kGrOnTextLeft:
            pictureOverPage32(r, player.EffectVariant);
            break;
        case kGraphCenter:
            pictureCentre32(r);
            break;
        default:
            break;
    }
}

uint32_t doubleGraphicRows(uint16_t word) {
    uint32_t mask = 0;
    for (int r = 0; r < 16; ++r)
        if (word & (1u << r)) mask |= 3u << (2 * r);
    return mask;
}

void XorAreaColumn(SignPlayer32& player, int size, int column, uint32_t mask) {
    // A column outside ScreenPlanes is ignored, and only plane a is changed.
    if (column < 0 || column >= player.ScreenPlanes.a.columns()) return;
    forColumnBands(player, size, [&](int band, int shift) {
        uint8_t& a = player.ScreenPlanes.a.at(band, column);
        a = static_cast<uint8_t>(a ^ (mask >> shift));
    });
}

void OverlayAreaColumn(SignPlayer32& player, int size, int column, uint32_t maskA, uint32_t maskB) {
    if (column < 0 || column >= player.ScreenPlanes.a.columns()) return;
    forColumnBands(player, size, [&](int band, int shift) {
        const auto pa = static_cast<uint8_t>(maskA >> shift);
        const auto pb = static_cast<uint8_t>(maskB >> shift);
        uint8_t& a = player.ScreenPlanes.a.at(band, column);
        uint8_t& b = player.ScreenPlanes.b.at(band, column);
        // The same rule as Run16::overlayPicture, applied to each band's byte.
        a = static_cast<uint8_t>(pa | (a & ~pb));
        b = static_cast<uint8_t>(pb | (b & ~pa));
    });
}

}  // namespace glow

/*
 * Reads a Flash movie into a Movie. parse checks the header, inflates a compressed body through
 * the given Inflater and hands the tag stream to a Parser. Parser::tags walks the tags, gathering
 * placements and removals into the pending display list of the current frame and sending
 * definitions by tag code into the movie's maps keyed by character id; a sprite's body goes
 * through tags again with its own Timeline. One Parser holds the Limits budgets, so edge,
 * display-change, bitmap-pixel and glyph counts add up over the whole movie, and unsupported
 * features become notes, each text once.
 */
#include "core/import/swf/SwfMovie.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "core/import/swf/SwfReader.h"
#include "core/import/swf/SwfShape.h"

namespace glow::swf {

namespace {

Error bad(std::string what) { return makeError(ErrorCode::BadFile, std::move(what)); }

// Cap on the frames of one timeline, the main one or a sprite's.
constexpr size_t kMaxFrames = 65535;

enum Tag : uint16_t {
    End = 0,
    ShowFrame = 1,
    DefineShape = 2,
    PlaceObject = 4,
    RemoveObject = 5,
    DefineBits = 6,
    DefineButton = 7,
    JPEGTables = 8,
    SetBackgroundColor = 9,
    DefineFont = 10,
    DefineText = 11,
    DoAction = 12,
    DefineSound = 14,
    StartSound = 15,
    DefineButtonSound = 17,
    SoundStreamHead = 18,
    SoundStreamBlock = 19,
    DefineBitsLossless = 20,
    DefineBitsJPEG2 = 21,
    DefineShape2 = 22,
    PlaceObject2 = 26,
    RemoveObject2 = 28,
    DefineShape3 = 32,
    DefineText2 = 33,
    DefineButton2 = 34,
    DefineBitsJPEG3 = 35,
    DefineBitsLossless2 = 36,
    DefineEditText = 37,
    DefineSprite = 39,
    SoundStreamHead2 = 45,
    DefineMorphShape = 46,
    DefineFont2 = 48,
    DoInitAction = 59,
    DefineVideoStream = 60,
    VideoFrame = 61,
    PlaceObject3 = 70,
    DoABC = 72,
    DefineFont3 = 75,
    DefineScalingGrid = 78,
    DoABC2 = 82,
    DefineShape4 = 83,
    DefineMorphShape2 = 84,
    StartSound2 = 89,
    DefineBitsJPEG4 = 90,
    DefineFont4 = 91,
};

enum class PictureKind { Unknown, Jpeg, Png, Gif };

// Reads n bytes most significant first, e.g. 0x01 0x02 gives 258; n is at most 4.
uint32_t bigEndian(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | p[i];
    return v;
}

// The size an encoded picture declares in its header: a PNG's IHDR, a GIF's logical screen or
// a JPEG's frame header (the first SOF segment before the scan). False when none is found.
bool pictureSize(const uint8_t* p, size_t n, int& width, int& height, PictureKind& kind) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // A PNG needs 24 bytes: the signature, then the IHDR chunk's length and type, then the width
    // at 16 and the height at 20.
    if (n >= 24 && std::memcmp(p, kPng, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        const uint32_t w = bigEndian(p + 16, 4), h = bigEndian(p + 20, 4);
        // Values that would turn negative as int are refused.
        if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        kind = PictureKind::Png;
        return true;
    }
    if (n >= 10 && std::memcmp(p, "GIF8", 4) == 0) {
        // GIF keeps the logical screen size little-endian, width at 6..7 and height at 8..9.
        width = p[6] | p[7] << 8;
        height = p[8] | p[9] << 8;
        kind = PictureKind::Gif;
        return true;
    }
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    size_t i = 2;
    // i always sits on an 0xFF; four bytes are needed to read a segment's marker and length.
    while (i + 3 < n) {
        if (p[i] != 0xFF) return false;
        const uint8_t m = p[i + 1];
        // Fill bytes before a marker are skipped one at a time.
        if (m == 0xFF) {
            ++i;
            continue;
        }
        // Markers without a length field (start of image, TEM and the restart markers) take two
        // bytes.
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            i += 2;
            continue;
        }
        if (m == 0xDA || m == 0xD9) return false;  // the scan or the end before any frame header
        // The length counts its own two bytes but not the marker, so the next marker sits at i + 2
        // + len.
        const size_t len = bigEndian(p + i + 2, 2);
        // Start-of-frame markers lie in C0..CF, except C4, C8 and CC, which share the range but
        // are not frame headers.
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) {
            // After the length come one precision byte, then the height and the width, two bytes
            // each, so i + 9 bytes must be present.
            if (len < 7 || i + 9 > n) return false;
            height = static_cast<int>(bigEndian(p + i + 5, 2));
            width = static_cast<int>(bigEndian(p + i + 7, 2));
            kind = PictureKind::Jpeg;
            return true;
        }
        i += 2 + len;
    }
    return false;
}

// Shared by action tags and placements with actions, so both give one note between them.
constexpr const char* kActionsNote = "Actions are skipped: scripts never run.";
constexpr const char* kEmptyBitmapNote = "A bitmap with no pixels (0 wide or 0 high) is not drawn.";

class Parser {
  public:
    Parser(Movie& movie, const Inflater& inflate, const Limits& limits)
        : m_(movie), inflate_(inflate), limits_(limits) {
        // Seeded once; every shape, morph and glyph read charges the same budget.
        budget_.total = limits.maxEdges;
        budget_.perShape = limits.maxEdgesPerShape;
    }

    Status tags(Reader& r, Timeline& timeline, bool inSprite);

  private:
    void note(const std::string& text) {
        // Each text is kept once, in the order first raised.
        if (noted_.insert(text).second) m_.notes.push_back(text);
    }
    bool definesCharacter(uint16_t code) const;
    Status place(Reader& r, int version, std::vector<DisplayOp>& ops);
    Status remove(Reader& r, int version, std::vector<DisplayOp>& ops);
    Status define(uint16_t code, Reader& r);
    Status shape(Reader& r, int version);
    Status morph(Reader& r, int version);
    Status font(Reader& r, int version);
    Status text(Reader& r, int version);
    Status sprite(Reader& r);
    Status jpeg(Reader& r, uint16_t code);
    Status lossless(Reader& r, bool withAlpha);
    Status countOp() {
        // Counts each placement and removal of the movie and its sprites; exactly maxDisplayOps
        // are allowed.
        if (++ops_ > limits_.maxDisplayOps) return bad("The movie has too many display changes.");
        return {};
    }
    // Every bitmap's pixels and every alpha plane's bytes count against one total, whether the
    // movie holds them decoded or the renderer decodes them later.
    Status countPixels(uint64_t w, uint64_t h) {
        const uint64_t n = w * h;
        // The running total grows only when both the per-bitmap and the whole-movie limit hold.
        if (n > limits_.maxBitmapPixels || pixels_ + n > limits_.maxAllBitmapPixels)
            return bad("A bitmap of the movie is too large.");
        pixels_ += n;
        return {};
    }
    // A bitmap nothing could draw (a picture that cannot be read, or one with no pixels) still
    // takes its id: a later definition of the id is skipped as for any other character.
    void undrawable(uint16_t id, const std::string& why) {
        note(why);
        // An empty Bitmap is enough for kindOf to report the id as taken.
        m_.bitmaps[id] = Bitmap{};
    }
    Status skipFilters(Reader& r);

    Movie& m_;
    const Inflater& inflate_;
    const Limits& limits_;
    EdgeBudget budget_;
    size_t ops_ = 0;
    uint64_t pixels_ = 0;
    size_t glyphs_ = 0, textGlyphs_ = 0;
    std::vector<uint8_t> jpegTables_;
    bool backgroundSet_ = false;
    std::set<std::string> noted_;
};

Status Parser::tags(Reader& r, Timeline& timeline, bool inSprite) {
    std::vector<DisplayOp> pending;
    bool anyTag = false;
    while (r.remaining() > 0) {
        const uint16_t head = r.u16();
        // The code sits in the upper 10 bits and the length in the lower 6, e.g. 0x0040 is
        // ShowFrame with no body; length 0x3F means a 32-bit length follows.
        const uint16_t code = head >> 6;
        size_t length = head & 0x3F;
        if (length == 0x3F) length = r.u32();
        if (!r.ok()) return bad("A tag header runs past the end of the file.");
        if (length > r.remaining()) return bad("A tag runs past the end of the file.");
        // r moves past the whole tag here, so a handler reading its own Reader t, too little or
        // too much, cannot put the stream out of step.
        Reader t(r.take(length), length);
        // End stops this timeline; bytes after it are never read.
        if (code == End) break;
        Status s;
        switch (code) {
            case ShowFrame:
                if (timeline.frames.size() >= kMaxFrames) return bad("The movie has too many frames.");
                // pending becomes the frame's list of display changes; anyTag starts over for the
                // next frame.
                timeline.frames.push_back(std::move(pending));
                pending.clear();
                anyTag = false;
                continue;
            case PlaceObject:
                s = place(t, 1, pending);
                break;
            case PlaceObject2:
                s = place(t, 2, pending);
                break;
            case PlaceObject3:
                s = place(t, 3, pending);
                break;
            case RemoveObject:
                s = remove(t, 1, pending);
                break;
            case RemoveObject2:
                s = remove(t, 2, pending);
                break;
            case DoAction:
            case DoInitAction:
            case DoABC:
            case DoABC2:
                note(kActionsNote);
                break;
            case DefineSound:
            case StartSound:
            case StartSound2:
            case DefineButtonSound:
            case SoundStreamHead:
            case SoundStreamHead2:
            case SoundStreamBlock:
                note("Sound is ignored.");
                break;
            case DefineVideoStream:
            case VideoFrame:
                note("Video is ignored.");
                break;
            default:
                // Definitions belong to the movie, not to a sprite's timeline.
                if (!inSprite) s = define(code, t);
                break;
        }
        // Any handler error aborts the whole parse.
        if (!s) return s;
        anyTag = anyTag || !pending.empty();
    }
    // Display changes after the last ShowFrame still form a final frame while the frame cap holds.
    if (anyTag && timeline.frames.size() < kMaxFrames) timeline.frames.push_back(std::move(pending));
    return {};
}

// Each filter's size follows from its kind; the variable kinds give their counts in the filter
// itself.
Status Parser::skipFilters(Reader& r) {
    note("Filters are ignored.");
    const int count = r.u8();
    for (int i = 0; i < count && r.ok(); ++i) {
        switch (r.u8()) {
            case 0:  // drop shadow
                r.skip(23);
                break;
            case 1:  // blur
                r.skip(9);
                break;
            case 2:  // glow
                r.skip(15);
                break;
            case 3:  // bevel
                r.skip(27);
                break;
            case 4:  // gradient glow
            case 7:  // gradient bevel
                // A colour count, then 5 bytes per colour and 19 fixed bytes.
                r.skip(size_t{5} * r.u8() + 19);
                break;
            case 5: {  // convolution
                // Matrix width times height cells of 4 bytes each, with 8 bytes before and 5 after
                // them.
                const size_t cells = size_t{r.u8()} * r.u8();
                r.skip(8 + 4 * cells + 5);
                break;
            }
            case 6:  // colour matrix
                r.skip(80);
                break;
            default:
                // An unknown kind has no known size, so nothing after it could be found.
                return bad("A placement has a filter of unknown kind.");
        }
    }
    return r.ok() ? Status{} : bad("The filters of a placement run past its tag.");
}

// Version 1 always names a character and a matrix, with a colour transform only when bytes remain.
// Versions 2 and 3 read each field only when its flag is set, in the tag's fixed order, so the
// reads must keep this order.
Status Parser::place(Reader& r, int version, std::vector<DisplayOp>& ops) {
    if (Status s = countOp(); !s) return s;
    DisplayOp op;
    if (version == 1) {
        op.hasCharacter = true;
        op.characterId = r.u16();
        op.depth = r.u16();
        op.hasMatrix = true;
        op.matrix = r.matrix();
        if (r.ok() && r.remaining() > 0) {
            op.hasCx = true;
            op.cx = r.cxform(false);
        }
        if (!r.ok()) return bad("A placement runs past its tag.");
        ops.push_back(op);
        return {};
    }
    const uint8_t flags = r.u8();
    const uint8_t flags2 = version == 3 ? r.u8() : 0;
    op.depth = r.u16();
    op.move = flags & 0x01;
    op.hasCharacter = flags & 0x02;
    op.hasMatrix = flags & 0x04;
    op.hasCx = flags & 0x08;
    op.hasRatio = flags & 0x10;
    const bool hasName = flags & 0x20;
    op.hasClip = flags & 0x40;
    const bool hasActions = flags & 0x80;
    // Version 3 may carry a class name string first; it is read and dropped.
    if (version == 3 && ((flags2 & 0x08) || ((flags2 & 0x10) && op.hasCharacter))) r.string();
    if (op.hasCharacter) op.characterId = r.u16();
    if (op.hasMatrix) op.matrix = r.matrix();
    if (op.hasCx) op.cx = r.cxform(true);
    if (op.hasRatio) op.ratio = r.u16();
    if (hasName) r.string();
    if (op.hasClip) op.clipDepth = r.u16();
    if (!r.ok()) return bad("A placement runs past its tag.");
    // Only noted; the actions themselves are never read.
    if (hasActions) note(kActionsNote);
    if (version == 3) {
        // What follows the filters can only be found by reading past them.
        Status filters = (flags2 & 0x01) ? skipFilters(r) : Status{};
        // When the filters cannot be skipped, blend mode and visibility stay unread and the
        // placement is kept without them; no error is returned.
        if (filters) {
            if (flags2 & 0x02) {
                const uint8_t blend = r.u8();
                // Modes 0 and 1 pass without a note.
                if (blend > 1) note("Blend modes are ignored.");
            }
            // Read only to reach the visibility byte after it.
            if (flags2 & 0x04) r.u8();
            if (flags2 & 0x20) {
                // hasVisible records whether the byte was actually there.
                op.hasVisible = r.ok() && r.remaining() > 0;
                op.visible = r.u8() != 0;
            }
        }
    }
    ops.push_back(op);
    return {};
}

Status Parser::remove(Reader& r, int version, std::vector<DisplayOp>& ops) {
    if (Status s = countOp(); !s) return s;
    DisplayOp op;
    op.remove = true;
    // Version 1 names the character before the depth; it is dropped, since the removal goes by
    // depth alone.
    if (version == 1) r.u16();
    op.depth = r.u16();
    if (!r.ok()) return bad("A removal runs past its tag.");
    ops.push_back(op);
    return {};
}

// Tags whose bodies begin with the id of the character they define, so their ids can be checked
// for repeats.
bool Parser::definesCharacter(uint16_t code) const {
    switch (code) {
        case DefineShape:
        case DefineShape2:
        case DefineShape3:
        case DefineShape4:
        case DefineMorphShape:
        case DefineMorphShape2:
        case DefineFont:
        case DefineFont2:
        case DefineFont3:
        case DefineText:
        case DefineText2:
        case DefineSprite:
        case DefineBits:
        case DefineBitsJPEG2:
        case DefineBitsJPEG3:
        case DefineBitsJPEG4:
        case DefineBitsLossless:
        case DefineBitsLossless2:
            return true;
        default:
            return false;
    }
}

Status Parser::define(uint16_t code, Reader& r) {
    if (definesCharacter(code)) {
        // A character keeps its first definition for the whole movie (some writers define
        // one id again on every frame); the later ones are not even read.
        Reader peek = r;
        // A copy reads the id, so the handler below still starts at the tag's first byte.
        const uint16_t id = peek.u16();
        if (peek.ok() && m_.kindOf(id) != CharacterKind::None) {
            note("Character " + std::to_string(id) + " is defined again; the first definition is kept.");
            return {};
        }
    }
    switch (code) {
        case DefineShape:
            return shape(r, 1);
        case DefineShape2:
            return shape(r, 2);
        case DefineShape3:
            return shape(r, 3);
        case DefineShape4:
            return shape(r, 4);
        case DefineMorphShape:
            return morph(r, 1);
        case DefineMorphShape2:
            return morph(r, 2);
        case DefineFont:
            return font(r, 1);
        case DefineFont2:
            return font(r, 2);
        case DefineFont3:
            return font(r, 3);
        case DefineText:
            return text(r, 1);
        case DefineText2:
            return text(r, 2);
        case DefineSprite:
            return sprite(r);
        case JPEGTables: {
            const size_t n = r.remaining();
            const uint8_t* p = r.take(n);
            // The tables are kept whole, and a later JPEGTables replaces them; only DefineBits
            // pictures merge with them.
            jpegTables_.assign(p, p + n);
            return {};
        }
        case DefineBits:
        case DefineBitsJPEG2:
        case DefineBitsJPEG3:
        case DefineBitsJPEG4:
            return jpeg(r, code);
        case DefineBitsLossless:
            return lossless(r, false);
        case DefineBitsLossless2:
            return lossless(r, true);
        case SetBackgroundColor:
            // Only the first background that reads in full is kept.
            if (!backgroundSet_) {
                m_.background = r.rgb();
                backgroundSet_ = r.ok();
            }
            return {};
        case DefineButton:
        case DefineButton2:
            note("Buttons are not drawn.");
            return {};
        case DefineEditText:
            note("Dynamic text fields are not drawn.");
            return {};
        case DefineFont4:
            note("Fonts without outlines (DefineFont4) are not drawn.");
            return {};
        case DefineScalingGrid:
            note("9-slice scaling is ignored.");
            return {};
        // Any other tag code is skipped without a note.
        default:
            return {};
    }
}

// The bounds rectangle is read only to reach the edges; version 4 adds a second rectangle and a
// flags byte whose 0x04 bit selects winding fill.
Status Parser::shape(Reader& r, int version) {
    const uint16_t id = r.u16();
    r.rect();
    ShapeEdges edges;
    if (version >= 4) {
        r.rect();
        edges.windingFill = r.u8() & 0x04;
    }
    if (Status s = readShapeWithStyles(r, version, edges, budget_); !s) return s;
    m_.shapes[id] = buildGeometry(edges);
    return {};
}

Status Parser::morph(Reader& r, int version) {
    const uint16_t id = r.u16();
    MorphShape shape;
    if (Status s = readMorph(r, version, shape, budget_); !s) return s;
    m_.morphs[id] = std::move(shape);
    return {};
}

// Glyph offsets count from the start of the offset table, tableAt; glyph i runs to the next offset
// and the last glyph to glyphsEnd, and every range must stay inside the tag.
Status Parser::font(Reader& r, int version) {
    const uint16_t id = r.u16();
    Font f;
    f.emUnits = version == 3 ? 20480 : 1024;
    std::vector<uint32_t> offsets;
    size_t tableAt = 0, glyphsEnd = 0;
    if (version == 1) {
        tableAt = r.position();
        const uint16_t first = r.u16();
        // The first offset also gives the table size, two bytes per glyph: first = 8 means 4
        // glyphs, and a first offset below 2 means no glyphs.
        const size_t n = first / 2;
        if (n > 0) offsets.push_back(first);
        for (size_t i = 1; i < n && r.ok(); ++i) offsets.push_back(r.u16());
        // The last glyph runs to the tag's end, taken relative to tableAt.
        glyphsEnd = r.position() + r.remaining() - tableAt;
    } else {
        const uint8_t flags = r.u8();
        r.u8();  // language
        // Skips the font name, whose length byte comes first.
        r.skip(r.u8());
        const uint16_t n = r.u16();
        tableAt = r.position();
        // Flag 0x08 selects 32-bit offsets; the offset after the table ends the last glyph.
        const bool wide = flags & 0x08;
        for (uint16_t i = 0; i < n && r.ok(); ++i) offsets.push_back(wide ? r.u32() : r.u16());
        if (n > 0) glyphsEnd = wide ? r.u32() : r.u16();
    }
    if (!r.ok()) return bad("A font's glyph table runs past its tag.");
    // The glyph total is checked before any outline is read.
    if (glyphs_ + offsets.size() > limits_.maxGlyphs) return bad("The movie has too many glyphs.");
    glyphs_ += offsets.size();
    const size_t tagEnd = r.size();
    for (size_t i = 0; i < offsets.size(); ++i) {
        const size_t from = tableAt + offsets[i];
        const size_t to = tableAt + (i + 1 < offsets.size() ? offsets[i + 1] : glyphsEnd);
        if (from > to || to > tagEnd || from < tableAt) return bad("A glyph lies outside its font.");
        Reader g(r.base() + from, to - from);
        ShapeEdges edges;
        if (Status s = readGlyph(g, edges, budget_); !s) return s;
        f.glyphs.push_back(buildGeometry(edges));
    }
    m_.fonts[id] = std::move(f);
    return {};
}

// After the bounds and the matrix, each record's head byte says which style fields follow, and 0
// ends the list. run is reused, so font, colour and height carry over until a record changes them;
// x and y carry over as well, and only the glyph list is cleared.
Status Parser::text(Reader& r, int version) {
    const uint16_t id = r.u16();
    Text t;
    r.rect();
    t.matrix = r.matrix();
    const int glyphBits = r.u8(), advanceBits = r.u8();
    // Widths above 32 bits are refused.
    if (glyphBits > 32 || advanceBits > 32) return bad("A text has glyph fields too wide.");
    GlyphRun run;
    double x = 0, y = 0;
    for (;;) {
        const uint8_t head = r.u8();
        if (!r.ok()) return bad("A text runs past its tag.");
        if (head == 0) break;
        if (head & 0x08) run.fontId = r.u16();
        if (head & 0x04) run.color = version >= 2 ? r.rgba() : r.rgb();
        if (head & 0x01) x = r.s16();
        if (head & 0x02) y = r.s16();
        // The height comes after the offsets even though the font id's flag announces it.
        if (head & 0x08) run.height = r.u16();
        const int count = r.u8();
        // The glyph total is checked before the record's glyphs are read.
        if (textGlyphs_ + count > limits_.maxTextGlyphs) return bad("The movie has too many text glyphs.");
        textGlyphs_ += count;
        run.glyphs.clear();
        for (int i = 0; i < count; ++i) {
            GlyphRun::Glyph g;
            g.index = r.ub(glyphBits);
            g.x = x;
            g.y = y;
            // Each glyph sits at the current pen position, which then moves by its signed advance:
            // advances 100 and 120 from x = 0 place glyphs at 0 and 100 and leave the pen at 220.
            x += r.sb(advanceBits);
            run.glyphs.push_back(g);
        }
        // Glyph entries are bit-packed; the next record starts on a byte boundary.
        r.align();
        if (!r.ok()) return bad("A text runs past its tag.");
        t.runs.push_back(run);
    }
    m_.texts[id] = std::move(t);
    return {};
}

Status Parser::sprite(Reader& r) {
    const uint16_t id = r.u16();
    r.u16();  // frame count as written; the frames are counted as read
    Timeline timeline;
    // The rest of the tag is the sprite's own tag stream, parsed with definitions off, so a nested
    // DefineSprite never reaches this method again.
    Reader body(r.here(), r.remaining());
    if (Status s = tags(body, timeline, true); !s) return s;
    // A sprite with no frames gets one empty frame.
    if (timeline.frames.empty()) timeline.frames.emplace_back();
    m_.sprites[id] = std::move(timeline);
    return {};
}

// DefineBitsJPEG3 and 4 start with the picture size, and the tag's bytes after the picture are a
// compressed alpha plane; DefineBitsJPEG4 also holds a 16-bit deblocking value, read and dropped.
// A picture whose size cannot be read, or one with no pixels, only takes the id.
Status Parser::jpeg(Reader& r, uint16_t code) {
    const uint16_t id = r.u16();
    Bitmap b;
    size_t imageSize = r.remaining();
    if (code == DefineBitsJPEG3 || code == DefineBitsJPEG4) {
        imageSize = r.u32();
        if (code == DefineBitsJPEG4) r.u16();  // deblocking
        if (!r.ok() || imageSize > r.remaining()) return bad("A JPEG's alpha lies outside its tag.");
    }
    const uint8_t* image = r.take(imageSize);
    if (!r.ok()) return bad("A JPEG runs past its tag.");
    // Only DefineBits uses the shared JPEGTables; the other kinds carry their own tables.
    if (code == DefineBits)
        b.encoded = mergeJpeg(jpegTables_.data(), jpegTables_.size(), image, imageSize);
    else
        b.encoded = mergeJpeg(nullptr, 0, image, imageSize);
    PictureKind kind = PictureKind::Unknown;
    if (!pictureSize(b.encoded.data(), b.encoded.size(), b.width, b.height, kind)) {
        undrawable(id, "A bitmap whose picture cannot be read is not drawn.");
        return {};
    }
    if (b.width == 0 || b.height == 0) {
        undrawable(id, kEmptyBitmapNote);
        return {};
    }
    // Checked against the size the picture's header declares, before anything is decoded.
    if (Status s = countPixels(static_cast<uint64_t>(b.width), static_cast<uint64_t>(b.height)); !s) return s;
    // Only a JPEG takes an alpha plane; it holds one byte for each pixel.
    if (r.remaining() > 0 && kind == PictureKind::Jpeg) {
        const size_t plane = static_cast<size_t>(b.width) * static_cast<size_t>(b.height);
        if (Status s = countPixels(plane, 1); !s) return s;
        // The plane size goes to the inflater as the expected output size.
        auto alpha = inflate_(r.here(), r.remaining(), plane);
        if (!alpha) return bad("A JPEG's alpha plane does not inflate: " + alpha.error().message);
        b.alpha = std::move(*alpha);
    }
    m_.bitmaps[id] = std::move(b);
    return {};
}

// Keeps a channel no larger than its alpha, as a premultiplied value must be: 200 under alpha 128
// becomes 128.
uint8_t premultiplied(uint8_t c, uint8_t a) { return std::min(c, a); }

// Format 3 is colour-mapped with 1 to 256 palette entries, format 4 is 15-bit colour and format 5
// takes 32 bits a pixel. The alpha variant adds an alpha byte to palette entries and takes the
// first byte of format-5 pixels as alpha. The inflated data must hold at least the palette and
// every row; extra bytes are ignored.
Status Parser::lossless(Reader& r, bool withAlpha) {
    const uint16_t id = r.u16();
    const uint8_t format = r.u8();
    const int w = r.u16(), h = r.u16();
    const int tableSize = format == 3 ? r.u8() + 1 : 0;
    if (!r.ok()) return bad("A bitmap header runs past its tag.");
    if (format != 3 && format != 4 && format != 5) return bad("A bitmap has an unknown format.");
    if (w == 0 || h == 0) {
        undrawable(id, kEmptyBitmapNote);
        return {};
    }
    if (Status s = countPixels(static_cast<uint64_t>(w), static_cast<uint64_t>(h)); !s) return s;
    const size_t entry = withAlpha ? 4 : 3;
    // Rows of formats 3 and 4 are padded to four bytes: w = 5 gives 8 bytes for format 3 and 12
    // for format 4.
    const size_t stride = format == 3   ? (static_cast<size_t>(w) + 3) & ~size_t{3}
                          : format == 4 ? (static_cast<size_t>(w) * 2 + 3) & ~size_t{3}
                                        : static_cast<size_t>(w) * 4;
    const size_t table = format == 3 ? entry * tableSize : 0;
    const size_t expected = table + stride * static_cast<size_t>(h);
    auto data = inflate_(r.here(), r.remaining(), expected);
    if (!data) return bad("A bitmap does not inflate: " + data.error().message);
    if (data->size() < expected) return bad("A bitmap holds fewer pixels than its size.");
    const uint8_t* p = data->data();
    Bitmap b;
    b.width = w;
    b.height = h;
    b.argb.resize(static_cast<size_t>(w) * h);
    auto argb = [](uint8_t a, uint8_t red, uint8_t g, uint8_t bl) {
        return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(premultiplied(red, a)) << 16 |
               static_cast<uint32_t>(premultiplied(g, a)) << 8 | premultiplied(bl, a);
    };
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = p + table + stride * static_cast<size_t>(y);
        uint32_t* out = &b.argb[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            if (format == 3) {
                const int k = row[x];
                // An index past the palette gives a fully transparent pixel instead of a read
                // outside it.
                if (k >= tableSize) {
                    out[x] = 0;
                    continue;
                }
                const uint8_t* c = p + entry * k;
                out[x] = argb(withAlpha ? c[3] : 255, c[0], c[1], c[2]);
            } else if (format == 4) {
                // Big-endian 16 bits: red in bits 10..14, green in 5..9, blue in 0..4.
                const unsigned v = static_cast<unsigned>(row[2 * x]) << 8 | row[2 * x + 1];
                // Widens 5 bits to 8 by repeating the top bits: 31 becomes 255 and 16 becomes 132.
                auto five = [](unsigned f) { return static_cast<uint8_t>((f << 3) | (f >> 2)); };
                out[x] = argb(255, five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
            } else {
                const uint8_t* c = row + 4 * x;
                out[x] = argb(withAlpha ? c[0] : 255, c[1], c[2], c[3]);
            }
        }
    }
    m_.bitmaps[id] = std::move(b);
    return {};
}

// Appends the segments of one JPEG stream, leaving out start and end markers; everything from
// the first scan on is copied as it stands.
void appendSegments(std::vector<uint8_t>& out, const uint8_t* p, size_t n) {
    // E.g. a stream of a start marker, one table segment and an end marker leaves only the table
    // segment.
    size_t i = 0;
    while (i + 1 < n) {
        if (p[i] != 0xFF) {  // not a marker: keep the rest as it is
            out.insert(out.end(), p + i, p + n);
            return;
        }
        const uint8_t m = p[i + 1];
        if (m == 0xFF) {
            ++i;
            continue;
        }
        if (m == 0xD8 || m == 0xD9 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            i += 2;
            continue;
        }
        if (m == 0xDA) {
            out.insert(out.end(), p + i, p + n);
            return;
        }
        // A segment header cut short ends the copy.
        if (i + 3 >= n) return;
        const size_t len = static_cast<size_t>(p[i + 2]) << 8 | p[i + 3];
        // A length reaching past the buffer is cut at its end.
        const size_t end = std::min(n, i + 2 + len);
        out.insert(out.end(), p + i, p + end);
        i = end;
    }
}

}  // namespace

// PNG and GIF data is returned unchanged. A JPEG is rebuilt as one stream: a start marker, the
// table segments, then the data's segments, so both streams' own start and end markers vanish.
// E.g. tables SOI DQT DHT EOI and data SOI SOF SOS ... EOI give SOI DQT DHT SOF SOS ... EOI. An
// end marker is appended when the copied tail does not already end with one.
std::vector<uint8_t> mergeJpeg(const uint8_t* tables, size_t tablesSize, const uint8_t* data,
                               size_t dataSize) {
    static constexpr uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    static constexpr uint8_t kGif[4] = {'G', 'I', 'F', '8'};
    if (dataSize >= 4 && (std::memcmp(data, kPng, 4) == 0 || std::memcmp(data, kGif, 4) == 0))
        return std::vector<uint8_t>(data, data + dataSize);
    std::vector<uint8_t> out = {0xFF, 0xD8};
    if (tables && tablesSize > 0) appendSegments(out, tables, tablesSize);
    if (data && dataSize > 0) appendSegments(out, data, dataSize);
    if (out.size() < 2 || out[out.size() - 2] != 0xFF || out.back() != 0xD9) {
        out.push_back(0xFF);
        out.push_back(0xD9);
    }
    return out;
}

// Looks through the maps in a fixed order and reports the first that holds the id; None means the
// id is free.
CharacterKind Movie::kindOf(uint16_t id) const {
    if (shapes.count(id)) return CharacterKind::Shape;
    if (morphs.count(id)) return CharacterKind::Morph;
    if (sprites.count(id)) return CharacterKind::Sprite;
    if (texts.count(id)) return CharacterKind::Text;
    if (bitmaps.count(id)) return CharacterKind::Bitmap;
    if (fonts.count(id)) return CharacterKind::Font;
    return CharacterKind::None;
}

Result<std::shared_ptr<const Movie>> Movie::parse(const uint8_t* data, size_t size, const Inflater& inflate,
                                                  const Limits& limits) {
    if (size < 8) return bad("Not a Flash movie: the file is too short.");
    // Byte 0 marks an uncompressed (F), compressed (C) or LZMA (Z) body; bytes 1 and 2 must be W
    // and S, byte 3 is the version and bytes 4..7 the little-endian length of the whole file.
    const char sig = static_cast<char>(data[0]);
    if (data[1] != 'W' || data[2] != 'S' || (sig != 'F' && sig != 'C' && sig != 'Z'))
        return bad("Not a Flash movie.");
    if (sig == 'Z') return bad("LZMA-compressed Flash movies are not supported.");
    auto movie = std::make_shared<Movie>();
    movie->version = data[3];
    movie->compressed = sig == 'C';
    const uint32_t fileLength = static_cast<uint32_t>(data[4]) | static_cast<uint32_t>(data[5]) << 8 |
                                static_cast<uint32_t>(data[6]) << 16 | static_cast<uint32_t>(data[7]) << 24;
    std::vector<uint8_t> inflated;
    const uint8_t* body = data + 8;
    // An uncompressed body is everything after the header; its length field is not checked.
    size_t bodySize = size - 8;
    if (movie->compressed) {
        if (fileLength < 8) return bad("The movie's length field is wrong.");
        // The length includes the 8-byte header; the remainder is checked against the limit before
        // anything is inflated.
        const size_t declared = fileLength - 8;
        if (declared > limits.maxBodyBytes) return bad("The movie is too large to open.");
        auto out = inflate(body, bodySize, declared);
        if (!out) return bad("The movie does not inflate: " + out.error().message);
        inflated = std::move(*out);
        body = inflated.data();
        bodySize = inflated.size();
    }
    Reader r(body, bodySize);
    movie->stage = r.rect();
    // The frame rate is 8.8 fixed point: 0x1800 gives 24.0.
    movie->frameRate = r.u16() / 256.0;
    movie->headerFrameCount = r.u16();
    if (!r.ok()) return bad("The movie's header is cut short.");
    Parser parser(*movie, inflate, limits);
    if (Status s = parser.tags(r, movie->timeline, false); !s) return s.error();
    // A movie that declares frames but shows none gets one empty frame.
    if (movie->timeline.frames.empty() && movie->headerFrameCount > 0) movie->timeline.frames.emplace_back();
    return std::shared_ptr<const Movie>(std::move(movie));
}

}  // namespace glow::swf

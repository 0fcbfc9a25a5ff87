/*
 * Reads the text sources of the graphics galleries and turns them into 16-bit column words for the
 * generated tables. Both parsers start with readPreamble, which fixes the gallery and checks its
 * item count. parseGalleryFile then reads item headers and 16-row frames line by line, while
 * parseGalleryPickList reads one pick per line. packGallery and packPickedGallery collect picture
 * pointers for packPictures, which checks each picture, appends its words and records half-open
 * offsets. Only Colour32 and Mono32 come from pick lists, and packPickedGallery needs the parsed
 * colour and mono galleries to find the picked pictures by name.
 */
#include "core/signs/graphics/GallerySource.h"

#include <map>
#include <set>

#include "core/common/TextLines.h"

namespace glow {

namespace {

using text::nextWord;
using text::splitLines;
using text::toInt;
using text::trimLeft;
using text::trimRight;

// Every parser error goes through here so the message carries its position, e.g. "a.txt:12:
// unexpected line".
Error bad(const std::string& where, int line, const std::string& what) {
    return makeError(ErrorCode::BadFile, where + ":" + std::to_string(line) + ": " + what);
}

// The galleries galleryByName searches; a name matching none of their galleryFileName values is
// refused.
constexpr Gallery kGalleries[] = {Gallery::Symbols, Gallery::ColourAnimations, Gallery::MonoAnimations,
                                  Gallery::Colour32, Gallery::Mono32};

// Leaves out unchanged when nothing matches, so callers must test the return value.
bool galleryByName(std::string_view name, Gallery& out) {
    for (Gallery g : kGalleries)
        if (name == galleryFileName(g)) {
            out = g;
            return true;
        }
    return false;
}

// The 32-row galleries are built from picks, not drawn, so each parser refuses the other kind of
// file.
bool isPickList(Gallery g) { return g == Gallery::Colour32 || g == Gallery::Mono32; }

// Non-empty and only lowercase letters, digits and '-'; an uppercase letter or '_' fails.
bool validName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// The "gallery NAME" and "items COUNT" lines that open both kinds of file. Returns the index of
// the first line after them.
struct Preamble {
    Gallery gallery = Gallery::Symbols;
    // An index into lines, not a line number; the caller's loop resumes from it.
    size_t next = 0;
};

// Blank and ';' lines are skipped; the first other line must be gallery and the next items. A
// second gallery line, items before gallery, or any other key falls to the final else. The
// function returns at the items line, so nothing after it is read here.
Result<Preamble> readPreamble(const std::vector<std::string_view>& lines, const std::string& where) {
    Preamble p;
    bool haveGallery = false;
    int count = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string_view rest = trimRight(lines[i]);
        if (trimLeft(rest).empty() || trimLeft(rest).front() == ';') continue;
        const std::string_view key = nextWord(rest);
        const std::string_view value = nextWord(rest);
        if (key == "gallery" && !haveGallery) {
            // A trailing word after the name is reported as an unknown gallery too.
            if (!galleryByName(value, p.gallery) || !nextWord(rest).empty())
                return bad(where, lineNo, "unknown gallery '" + std::string(value) + "'");
            haveGallery = true;
        } else if (key == "items" && haveGallery && count < 0) {
            if (!toInt(value, count) || !nextWord(rest).empty())
                return bad(where, lineNo, "expected 'items COUNT'");
            // The count is not free: it must equal the gallery's fixed item count.
            if (count != galleryItemCount(p.gallery))
                return bad(where, lineNo,
                           std::string("the ") + galleryFileName(p.gallery) + " gallery holds " +
                               std::to_string(galleryItemCount(p.gallery)) + " items");
            p.next = i + 1;
            return p;
        } else {
            return bad(where, lineNo, "expected 'gallery NAME' and then 'items COUNT'");
        }
    }
    // Reached when the file ends before an items line; the position given is the last line.
    return bad(where, static_cast<int>(lines.size()), "the file lacks its 'gallery' and 'items' lines");
}

// '.' and 'R' are always allowed; 'G' and 'Y' only in two-plane pictures, so a 'Y' in a one-plane
// picture is refused.
bool legendChar(char c, int planes) {
    if (c == '.' || c == 'R') return true;
    return planes == 2 && (c == 'G' || c == 'Y');
}

// 'Y' lights both planes, so it sets the same bit in the plane A word and the plane B word.
bool planeA(char c) { return c == 'R' || c == 'Y'; }
bool planeB(char c) { return c == 'G' || c == 'Y'; }

// Column x of a frame as a column word of the given plane.
std::uint16_t columnWord(const std::vector<std::string>& rows, int x, bool (*lit)(char)) {
    // Bit r is row r, bit 0 the top row: rows 0 and 3 lit in column x give 0x0009. Assumes 16 rows
    // at least x + 1 wide, which checkGalleryPicture ensures before packing.
    std::uint16_t word = 0;
    for (int r = 0; r < kSignGraphicRows; ++r)
        if (lit(rows[r][x])) word |= static_cast<std::uint16_t>(1u << r);
    return word;
}

// Index starts at 0 and gets the running word total after each picture, so picture i spans
// index[i] to index[i+1]: pictures of 10 and 6 words give 0, 10, 16.
Result<PackedGallery> packPictures(Gallery gallery, const std::vector<const GalleryPicture*>& pictures,
                                   const std::string& what) {
    PackedGallery packed;
    packed.index.push_back(0);
    for (const GalleryPicture* p : pictures) {
        // Checked first because packGalleryPicture reads rows without bounds checks.
        if (Status s = checkGalleryPicture(gallery, *p); !s) return s.error();
        const std::vector<std::uint16_t> words = packGalleryPicture(gallery, *p);
        packed.words.insert(packed.words.end(), words.begin(), words.end());
        // Tested after every insertion, so no offset above 0xFFFF reaches the 16-bit cast below.
        if (packed.words.size() > 0xFFFF)
            return makeError(ErrorCode::InvalidInput,
                             what + " holds more words than its 16-bit index can count");
        packed.index.push_back(static_cast<std::uint16_t>(packed.words.size()));
        packed.names.push_back(p->name);
    }
    return packed;
}

}  // namespace

const char* galleryFileName(Gallery gallery) {
    switch (gallery) {
        case Gallery::Symbols:
            return "symbols";
        case Gallery::ColourAnimations:
            return "colour";
        case Gallery::MonoAnimations:
            return "mono";
        case Gallery::Colour32:
            return "colour32";
        case Gallery::Mono32:
            return "mono32";
    }
    return "";
}

Result<GalleryFile> parseGalleryFile(std::string_view text, const std::string& where) {
    const std::vector<std::string_view> lines = splitLines(text);
    auto preamble = readPreamble(lines, where);
    if (!preamble) return preamble.error();
    GalleryFile file;
    file.gallery = preamble->gallery;
    if (isPickList(file.gallery)) return bad(where, 1, "a 32-row gallery is a pick list");
    std::set<std::string, std::less<>> names;
    GalleryPicture* current = nullptr;
    std::vector<std::string>* frame = nullptr;
    int currentLine = 0;
    // Run when a new item starts and at the end of the file; refuses a picture whose header was
    // followed by no frame line.
    auto finishPicture = [&](int lineNo) -> Status {
        if (!current) return {};
        if (current->frames.empty())
            return bad(where, lineNo, "picture '" + current->name + "' has no frame");
        return {};
    };
    for (size_t i = preamble->next; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string_view line = trimRight(lines[i]);
        // While a frame holds fewer than 16 rows, every line is taken as a row, so a blank line or
        // a ';' comment inside a frame is an error rather than skipped.
        if (frame && static_cast<int>(frame->size()) < kSignGraphicRows) {
            for (char c : line)
                if (!legendChar(c, current->planes))
                    return bad(where, lineNo,
                               "picture '" + current->name + "': '" + std::string(1, c) +
                                   "' is not in the legend of a " + std::to_string(current->planes) +
                                   "-plane picture");
            if (line.empty())
                return bad(where, lineNo, "picture '" + current->name + "': a frame has 16 rows");
            // The very first row sets width(), which reads frames.front().front(), so it has
            // nothing to match; every later row in any frame must equal it, e.g. a 19-character
            // row after a 20-character first row is refused.
            const bool firstRow = current->frames.size() == 1 && frame->empty();
            if (!firstRow && static_cast<int>(line.size()) != current->width())
                return bad(where, lineNo, "picture '" + current->name + "': rows of unequal width");
            frame->emplace_back(line);
            continue;
        }
        if (line.empty() || line.front() == ';') continue;
        std::string_view rest = line;
        const std::string_view word = nextWord(rest);
        if (word == "frame") {
            int k = -1;
            // A frame line before any item header is refused here.
            if (!current || !toInt(nextWord(rest), k) || !nextWord(rest).empty())
                return bad(where, lineNo, "expected 'frame NUMBER' inside a picture");
            // Frames count from 0 in order: after frames 0 and 1 only "frame 2" is accepted.
            if (k != static_cast<int>(current->frames.size()))
                return bad(where, lineNo,
                           "picture '" + current->name + "': frame " +
                               std::to_string(current->frames.size()) + " expected");
            current->frames.emplace_back();
            frame = &current->frames.back();
            continue;
        }
        if (word != "item") return bad(where, lineNo, "unexpected line");
        // The previous picture is closed before this header replaces it as current.
        if (Status s = finishPicture(lineNo); !s) return s.error();
        // item NUMBER NAME planes PLANES [edited] [; note]
        std::string_view header = rest;
        std::string note;
        // The note is split off before the words are read, so it may hold any text, including
        // spaces.
        if (const size_t semi = header.find(';'); semi != std::string_view::npos) {
            note = std::string(trimLeft(header.substr(semi + 1)));
            header = header.substr(0, semi);
        }
        GalleryPicture p;
        const bool numberOk = toInt(nextWord(header), p.number);
        p.name = std::string(nextWord(header));
        const bool planesWord = nextWord(header) == "planes";
        const bool planesOk = toInt(nextWord(header), p.planes);
        const std::string_view flag = nextWord(header);
        // The optional flag must be exactly "edited"; any other fifth word is refused.
        if (!numberOk || !planesWord || !planesOk || (!flag.empty() && flag != "edited") ||
            !nextWord(header).empty())
            return bad(where, lineNo, "expected 'item NUMBER NAME planes PLANES [edited]'");
        if (!validName(p.name)) return bad(where, lineNo, "a picture's name is made of a-z, 0-9 and '-'");
        if (p.planes != 1 && p.planes != 2) return bad(where, lineNo, "a picture has 1 or 2 planes");
        // Items are numbered from 0 in file order, with no gaps.
        if (p.number != static_cast<int>(file.pictures.size()))
            return bad(where, lineNo, "item " + std::to_string(file.pictures.size()) + " expected");
        if (!names.insert(p.name).second) return bad(where, lineNo, "the name '" + p.name + "' is taken");
        // One item too many is caught here, before it is stored.
        if (static_cast<int>(file.pictures.size()) == galleryItemCount(file.gallery))
            return bad(where, lineNo, "more items than the gallery holds");
        p.edited = !flag.empty();
        p.note = std::move(note);
        file.pictures.push_back(std::move(p));
        // Both pointers are taken again after every push_back, so a reallocation of pictures or
        // frames never leaves one dangling.
        current = &file.pictures.back();
        frame = nullptr;
        currentLine = lineNo;
    }
    // The file ended partway through a frame.
    if (frame && static_cast<int>(frame->size()) < kSignGraphicRows)
        return bad(where, static_cast<int>(lines.size()), "picture '" + current->name + "' is cut short");
    // currentLine is the last header's line, so a frameless last picture is reported at its
    // header.
    if (Status s = finishPicture(currentLine); !s) return s.error();
    // Fewer items than the gallery's count.
    if (static_cast<int>(file.pictures.size()) != galleryItemCount(file.gallery))
        return bad(where, static_cast<int>(lines.size()),
                   "only " + std::to_string(file.pictures.size()) + " of " +
                       std::to_string(galleryItemCount(file.gallery)) + " items");
    return file;
}

// Each line that is neither blank nor a comment must be exactly "pick NUMBER GALLERY NAME"; names
// are not resolved until packPickedGallery.
Result<GalleryPickList> parseGalleryPickList(std::string_view text, const std::string& where) {
    const std::vector<std::string_view> lines = splitLines(text);
    auto preamble = readPreamble(lines, where);
    if (!preamble) return preamble.error();
    GalleryPickList list;
    list.gallery = preamble->gallery;
    if (!isPickList(list.gallery)) return bad(where, 1, "only the 32-row galleries are pick lists");
    for (size_t i = preamble->next; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::string_view rest = trimRight(lines[i]);
        if (trimLeft(rest).empty() || trimLeft(rest).front() == ';') continue;
        GalleryPick pick;
        const bool pickWord = nextWord(rest) == "pick";
        const bool numberOk = toInt(nextWord(rest), pick.number);
        const bool fromOk = galleryByName(nextWord(rest), pick.from);
        pick.name = std::string(nextWord(rest));
        if (!pickWord || !numberOk || !fromOk || pick.name.empty() || !nextWord(rest).empty())
            return bad(where, lineNo, "expected 'pick NUMBER GALLERY NAME'");
        // Only the 16-row animation galleries can be picked from; symbols and the 32-row galleries
        // are refused.
        if (pick.from != Gallery::ColourAnimations && pick.from != Gallery::MonoAnimations)
            return bad(where, lineNo, "pictures are picked from the colour or mono gallery");
        // Picks are numbered from 0 in order, as items are.
        if (pick.number != static_cast<int>(list.picks.size()))
            return bad(where, lineNo, "pick " + std::to_string(list.picks.size()) + " expected");
        if (static_cast<int>(list.picks.size()) == galleryItemCount(list.gallery))
            return bad(where, lineNo, "more picks than the gallery holds");
        list.picks.push_back(std::move(pick));
    }
    if (static_cast<int>(list.picks.size()) != galleryItemCount(list.gallery))
        return bad(where, static_cast<int>(lines.size()),
                   "only " + std::to_string(list.picks.size()) + " of " +
                       std::to_string(galleryItemCount(list.gallery)) + " picks");
    return list;
}

Status checkGalleryPicture(Gallery gallery, const GalleryPicture& picture) {
    const std::string what = std::string(galleryFileName(gallery)) + " picture '" + picture.name + "'";
    auto refuse = [&](const std::string& why) {
        return makeError(ErrorCode::InvalidInput, what + " " + why);
    };
    const int width = picture.width();
    const int frames = static_cast<int>(picture.frames.size());
    // Shape comes first: 16 rows per frame, each as wide as the first row of the first frame.
    for (const auto& frame : picture.frames) {
        if (static_cast<int>(frame.size()) != kSignGraphicRows) return refuse("needs 16 rows per frame");
        for (const std::string& row : frame)
            if (static_cast<int>(row.size()) != width) return refuse("has rows of unequal width");
    }
    // A symbol is a single one-plane frame of 1 to kSymbolMaxWidth columns and gets no record
    // header.
    if (gallery == Gallery::Symbols) {
        if (picture.planes != 1) return refuse("must have one plane");
        if (frames != 1) return refuse("must have one frame");
        if (width < 1 || width > kSymbolMaxWidth)
            return refuse("must be 1 to " + std::to_string(kSymbolMaxWidth) + " columns wide");
        return {};
    }
    // The colour galleries accept one or two planes; the mono ones only one.
    if ((gallery == Gallery::MonoAnimations || gallery == Gallery::Mono32) && picture.planes != 1)
        return refuse("must have one plane");
    if (width < kAnimationMinWidth || width > kAnimationMaxWidth)
        return refuse("must be " + std::to_string(kAnimationMinWidth) + " to " +
                      std::to_string(kAnimationMaxWidth) + " columns wide");
    // The frame count travels in one byte of the record header, hence at most 255.
    if (frames < 1 || frames > 255) return refuse("must have 1 to 255 frames");
    // Two header words plus one word per column per frame per plane: 24 columns, 10 frames, 2
    // planes need 2 + 480 = 482 words.
    if (2 + width * frames * picture.planes > kGraphicRecordWordLimit)
        return refuse("needs " + std::to_string(2 + width * frames * picture.planes) +
                      " words, more than the pickers' buffer of " + std::to_string(kGraphicRecordWordLimit));
    return {};
}

std::vector<std::uint16_t> packGalleryPicture(Gallery gallery, const GalleryPicture& picture) {
    std::vector<std::uint16_t> words;
    const int width = picture.width();
    // Symbols get column words only; every other gallery starts each record with two header words.
    if (gallery != Gallery::Symbols) {
        // The first header word holds twice the width through reverseBits: width 24 gives 48
        // before reversal.
        words.push_back(reverseBits(static_cast<std::uint8_t>(2 * width)));
        const std::uint16_t marker = picture.planes == 2 ? kTwoPlaneMarker : kOnePlaneMarker;
        // Plane marker in the high byte, bit-reversed frame count in the low byte.
        words.push_back(static_cast<std::uint16_t>(
            marker << 8 | reverseBits(static_cast<std::uint8_t>(picture.frames.size()))));
    }
    for (const auto& frame : picture.frames) {
        // The sign draws a picture from its right edge leftwards.
        for (int x = width - 1; x >= 0; --x) words.push_back(columnWord(frame, x, planeA));
        // Within each frame, all plane A columns come before all plane B columns.
        if (picture.planes == 2)
            for (int x = width - 1; x >= 0; --x) words.push_back(columnWord(frame, x, planeB));
    }
    return words;
}

// Repeats the parser's count check, so a GalleryFile assembled in code is held to the same rule.
Result<PackedGallery> packGallery(const GalleryFile& file) {
    std::vector<const GalleryPicture*> pictures;
    for (const GalleryPicture& p : file.pictures) pictures.push_back(&p);
    if (static_cast<int>(pictures.size()) != galleryItemCount(file.gallery))
        return makeError(ErrorCode::InvalidInput,
                         std::string("the ") + galleryFileName(file.gallery) + " gallery holds " +
                             std::to_string(galleryItemCount(file.gallery)) + " items");
    return packPictures(file.gallery, pictures, galleryFileName(file.gallery));
}

Result<PackedGallery> packPickedGallery(const GalleryPickList& list, const GalleryFile& colour,
                                        const GalleryFile& mono) {
    std::vector<const GalleryPicture*> pictures;
    std::set<std::pair<Gallery, std::string>> seen;
    const std::string what = galleryFileName(list.gallery);
    for (const GalleryPick& pick : list.picks) {
        const GalleryFile& from = pick.from == Gallery::MonoAnimations ? mono : colour;
        const GalleryPicture* found = nullptr;
        // The search keeps the last match; the parser already makes names unique within a gallery.
        for (const GalleryPicture& p : from.pictures)
            if (p.name == pick.name) found = &p;
        if (!found)
            return makeError(ErrorCode::InvalidInput, what + " pick " + std::to_string(pick.number) +
                                                          ": the " + galleryFileName(pick.from) +
                                                          " gallery has no '" + pick.name + "'");
        // The same name from both colour and mono counts as two different pictures and is allowed.
        if (!seen.insert({pick.from, pick.name}).second)
            return makeError(ErrorCode::InvalidInput, what + " picks '" + pick.name + "' twice");
        pictures.push_back(found);
    }
    if (static_cast<int>(pictures.size()) != galleryItemCount(list.gallery))
        return makeError(ErrorCode::InvalidInput,
                         what + " holds " + std::to_string(galleryItemCount(list.gallery)) + " items");
    // Packing under list.gallery applies the 32-row gallery's rules, so a two-plane picture picked
    // into Mono32 is refused there.
    return packPictures(list.gallery, pictures, what);
}

}  // namespace glow

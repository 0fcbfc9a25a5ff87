// The edit found from old and new text, the attributes read back at the caret, the stream
// limits, and the invariants of the streams under random editing.
#include "core/signs/SignMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "SignEditing.h"

using namespace glow;
using namespace glow::testing;

namespace {

// Each case gives the edit as where it starts, how many characters it removes and how many it
// inserts; where the change is ambiguous the caret decides it. For "aa" to "aaa" with the caret at
// 2, the insertion is placed at 1 so it ends at the caret. An unchanged text yields an empty edit
// at the end, {3, 0, 0}, and "ab" to "ba" shares no prefix or suffix, so both characters are
// replaced.
TEST(FindTextEdit, CaretSettlesWhereTheTextLeavesItOpen) {
    struct Case {
        const char *before, *after;
        int caret;
        TextEdit edit;
    } cases[] = {
        {"aa", "aaa", 1, {0, 0, 1}},    {"aa", "aaa", 2, {1, 0, 1}},      {"aa", "aaa", 3, {2, 0, 1}},
        {"abc", "ac", 1, {1, 1, 0}},    {"aaa", "aa", 0, {0, 1, 0}},      {"aaa", "aa", 2, {2, 1, 0}},
        {"abcd", "aXYd", 3, {1, 2, 2}}, {"abc", "abc", 1, {3, 0, 0}},     {"", "xyz", 3, {0, 0, 3}},
        {"abc", "", 0, {0, 3, 0}},      {"abab", "ababab", 4, {2, 0, 2}}, {"ab", "ba", 1, {0, 2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findTextEdit(T(c.before), T(c.after), c.caret), c.edit) << c.before << " -> " << c.after;
}

TEST(AttributesAtCaret, ReadsTheRecordLeftOfTheCaret16) {
    Memo memo(SignFamily::Rows16, rec16(0, 0));
    // Re-attributing at 4 leaves carets 4 through 6 reading the new record, while 7 and 8 read the
    // first record again.
    memo.type(T({Beh, Teh, Sp, Seen, Sheen, Sp, Meem, Noon})).reattribute(4, rec16(0xC2, 5));
    struct Expect {
        int caret;
        uint8_t font, colour;
    } expects[] = {{0, 0, 0}, {3, 0, 0}, {4, 0xC2, 5}, {6, 0xC2, 5}, {7, 0, 0}, {8, 0, 0}};
    for (const Expect& e : expects) {
        auto a = memo.message.attributesAtCaret(e.caret);
        ASSERT_TRUE(a) << e.caret;
        EXPECT_EQ(a->record.font, e.font) << e.caret;
        EXPECT_EQ(a->record.colour, e.colour) << e.caret;
        // A 16-row record under a Persian font reports English mode as set and false, not absent.
        EXPECT_EQ(a->englishMode, std::optional<bool>(false));
    }
    // Font byte 0xC2 splits into font number 2 (its low bits) and the two invert flags (bits 7 and
    // 6).
    auto a = memo.message.attributesAtCaret(5);
    EXPECT_EQ(a->fontNumber, 2);
    EXPECT_TRUE(a->invertColor1);
    EXPECT_TRUE(a->invertColor2);
    // Colour 5 lies in the group whose base is 3, so its type within the group is 5 - 3 = 2.
    EXPECT_EQ(a->colourGroup, 1);  // "2 Color", base 3
    EXPECT_EQ(a->colourType, 2);

    // A message with no record yet has no attributes to report; a picture message has none either.
    SignMessage empty(SignFamily::Rows16);
    EXPECT_FALSE(empty.attributesAtCaret(0));
    ASSERT_TRUE(empty.setPictureMessage({0xFE, 0x00, 0x80}).ok());
    EXPECT_FALSE(empty.attributesAtCaret(0));
}

// With nothing typed, the 32-row message reports fixed defaults: size 1, font 9 and English mode.
TEST(AttributesAtCaret, ThirtyTwoFamilyFollowsTheRecordOnlyWhenEmpty) {
    SignMessage fresh(SignFamily::Rows32);
    auto a = fresh.attributesAtCaret(0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size, 1);
    EXPECT_EQ(a->fontNumber, 9);
    EXPECT_EQ(a->englishMode, std::optional<bool>(true));

    Memo memo(SignFamily::Rows32, rec32(0x03, 4, 39, 0x80));
    memo.type(T({Beh}));
    a = memo.message.attributesAtCaret(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size, 3);
    // Flags 0x80 set only the first invert flag.
    EXPECT_TRUE(a->invertColor1);
    EXPECT_FALSE(a->invertColor2);
    // Colour 39 is at least base 34, so it falls in group 5 with type 39 - 34 = 5.
    EXPECT_EQ(a->colourGroup, 5);  // "Shadow", base 34
    EXPECT_EQ(a->colourType, 5);
    EXPECT_FALSE(a->englishMode);
}

TEST(ColourGroups, LastGroupWhoseBaseIsNotAbove) {
    const std::pair<int, int> cases[] = {{0, 0},  {2, 0},  {3, 1},  {9, 1}, {10, 2},
                                         {18, 2}, {19, 3}, {33, 4}, {39, 5}};
    // The group is the last one whose base does not exceed the code; for example, 9 falls in group
    // 1 because base 3 <= 9 < 10.
    for (auto [code, group] : cases) EXPECT_EQ(colourGroupOf(static_cast<uint8_t>(code)), group) << code;
}

// A message that does not fit its stream is refused whole: the streams and the text they were
// made from stay, so the editor can put the memo back and go on.
void checkStreamLimit(SignFamily family, size_t capacity, AttributeRecord attributes) {
    Memo memo(family, attributes);
    // The full stream holds one leading record, the characters and the 0xFF end byte; for 16 rows
    // that is 65536 - 3 - 1 = 65532 characters.
    const size_t fits = capacity - recordSize(family) - 1;
    memo.paste(SignText(fits, 'a'), 0);
    ASSERT_EQ(memo.stream().size(), capacity);
    const Bytes full = memo.stream();

    // The text is grown directly and encode is called by hand, so the refusal is seen without the
    // editor helpers reacting to it.
    memo.text.push_back('a');
    memo.caret = static_cast<int>(memo.text.size());
    const Status refused = memo.encode();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ErrorCode::NoRoom);
    // A refused encode must leave both the stream and the message's own text as they were before.
    EXPECT_EQ(memo.stream(), full);
    EXPECT_EQ(memo.message.text().size(), fits);

    memo.text.pop_back();  // the editor puts the memo back
    // Removing one character after the refusal must still encode normally, leaving one byte of
    // room.
    memo.backspace(static_cast<int>(memo.text.size()));
    EXPECT_EQ(memo.stream().size(), capacity - 1);
}

TEST(StreamLimit, SixteenFamilyRefusesPast64K) { checkStreamLimit(SignFamily::Rows16, 65536, rec16(10, 0)); }

TEST(StreamLimit, ThirtyTwoFamilyRefusesPast1M) {
    checkStreamLimit(SignFamily::Rows32, 1048576, rec32(1, 9, 0, 0));
}

TEST(StreamLimit, AutomaticRecordsCountToo) {
    // Persian letters between English ones under an English font each bring two records.
    Memo memo(SignFamily::Rows16, rec16(10, 0));
    SignText pairs;
    // Alternating English and Persian letters forces a record change at every script switch.
    for (int i = 0; i < 5000; ++i) pairs.insert(pairs.end(), {'a', Beh});
    memo.paste(pairs, 0);
    // Each pair adds two glyphs and two 3-byte records (8 bytes); the first record is the leading
    // one, so 3 + 40000 - 3 + 1 = 40001.
    EXPECT_EQ(memo.stream().size(), 40001u);  // 3 + 8 per pair - 3 (no record before the first) + 1
    const Bytes before = memo.stream();
    // 8000 more characters bring the stream well past 65536 bytes.
    memo.text.insert(memo.text.end(), pairs.begin(), pairs.begin() + 8000);
    memo.caret = static_cast<int>(memo.text.size());
    EXPECT_FALSE(memo.encode().ok());
    EXPECT_EQ(memo.stream(), before);
}

// --- Invariants under random editing -----------------------------------------------------

struct Parsed {
    std::vector<SignMessage::Element> elements;
    bool ok = true;
};

// Splits a stream into elements. A 0xFE record takes 3 bytes in the 16-row family and 7 in the
// 32-row family, a 0xFD graphic takes 3 bytes, and any other byte is one glyph.
Parsed parse(SignFamily family, const Bytes& s) {
    Parsed p;
    size_t i = 0;
    while (i < s.size() && s[i] != 0xFF) {
        SignMessage::Element e;
        if (s[i] == 0xFE) {
            e.kind = SignMessage::Element::Record;
            if (family == SignFamily::Rows16) {
                e.record = AttributeRecord{0, s[i + 1], s[i + 2], 0};
                i += 3;
            } else {
                e.record = AttributeRecord{s[i + 1], s[i + 2], s[i + 3], s[i + 4]};
                i += 7;
            }
        } else if (s[i] == 0xFD) {
            e.kind = SignMessage::Element::Graphic;
            e.value = s[i + 1];
            i += 3;
        } else {
            e.value = s[i++];
        }
        p.elements.push_back(e);
    }
    // The parse is well formed only if it stopped on a 0xFF that is the stream's last byte; a
    // missing end byte leaves i at the size, and trailing bytes leave it short of the end.
    p.ok = i + 1 == s.size();
    return p;
}

// Every glyph and graphic with the record governing it, in a fixed order.
std::vector<std::tuple<int, int, uint8_t, uint8_t, uint8_t, uint8_t>> shownUnder(
    const std::vector<SignMessage::Element>& elements) {
    // Each entry pairs an element's kind and value with every field of the record in force at that
    // point.
    std::vector<std::tuple<int, int, uint8_t, uint8_t, uint8_t, uint8_t>> shown;
    AttributeRecord governing;
    for (const auto& e : elements) {
        if (e.kind == SignMessage::Element::Record)
            governing = e.record;
        else
            shown.emplace_back(e.kind, e.value, governing.size, governing.font, governing.colour,
                               governing.flags);
    }
    // Sorting turns the list into a multiset, so two streams that differ only in order compare
    // equal.
    std::sort(shown.begin(), shown.end());
    return shown;
}

// Checks one encoded memo: the end byte, the capacity, a leading record, no adjacent or repeated
// records, the glyph count, fonts that match each glyph's script, and a display stream that keeps
// every glyph under its record.
void checkInvariants(const Memo& memo, const std::string& step) {
    const SignFamily family = memo.message.family();
    const Bytes& s = memo.stream();
    ASSERT_FALSE(s.empty()) << step;
    ASSERT_EQ(s.back(), 0xFF) << step;
    ASSERT_LE(s.size(), streamCapacity(family)) << step;
    const Parsed p = parse(family, s);
    ASSERT_TRUE(p.ok) << step;
    if (!p.elements.empty()) {
        EXPECT_EQ(p.elements.front().kind, SignMessage::Element::Record) << step;
    }
    size_t glyphs = 0;
    const SignMessage::Element* lastRecord = nullptr;
    bool previousWasRecord = false;
    for (const auto& e : p.elements) {
        if (e.kind == SignMessage::Element::Record) {
            EXPECT_FALSE(previousWasRecord) << step << ": two records stand together";
            if (lastRecord) {
                // A record equal to the one already in force would be redundant, even with glyphs
                // between them.
                EXPECT_FALSE(lastRecord->record == e.record) << step << ": a record repeats";
            }
            lastRecord = &e;
            previousWasRecord = true;
            continue;
        }
        previousWasRecord = false;
        if (e.kind != SignMessage::Element::Glyph) continue;
        ++glyphs;
        ASSERT_NE(lastRecord, nullptr) << step;
        // Glyph 0 is exempt; glyph values from 98 up must sit under an English font and lower ones
        // under the other script's font.
        if (e.value != 0) {
            EXPECT_EQ(isEnglishFont(family, lastRecord->record.font), e.value >= 98)
                << step << ": glyph " << int(e.value) << " under the other script's font";
        }
    }
    // One glyph per character that shows one (a lam-alef pair shows one).
    size_t expected = 0;
    for (size_t i = 0; i < memo.text.size(); ++i) {
        if (producesNoGlyph(memo.text[i])) continue;
        ++expected;
        // The alef of a lam-alef pair is skipped, so the pair counts as one glyph.
        if (memo.text[i] == Lam && formsLamAlef(memo.text, i)) ++i;
    }
    EXPECT_EQ(glyphs, expected) << step;
    // Display order moves glyphs and graphics, never changes them nor the record each one is
    // shown under (a number whose attributes change inside gains the records that keep them).
    const Parsed d = parse(family, memo.display());
    ASSERT_TRUE(d.ok) << step;
    EXPECT_EQ(shownUnder(p.elements), shownUnder(d.elements)) << step;
}

void randomEditing(SignFamily family, unsigned seed) {
    std::mt19937 rng(seed);
    // Lam and Sp appear twice so they are picked more often, which makes lam-alef pairs and word
    // breaks common.
    const uint8_t alphabet[] = {Beh, Teh, Alef, Lam, Lam,  Madda, Meem, Sp,  Sp, 'a',
                                'b', '1', '2',  '!', Zwnj, 215,   0xE9, '.', ','};
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto randomAttributes = [&] {
        // For 16 rows the font byte takes one of 14 fonts in its low bits plus random values in
        // its top two bits, and the colour is 0 to 2.
        if (family == SignFamily::Rows16)
            return rec16(static_cast<uint8_t>(pick(14) | (pick(4) << 6)), static_cast<uint8_t>(pick(3)));
        return rec32(static_cast<uint8_t>(pick(4)), static_cast<uint8_t>(pick(13)),
                     static_cast<uint8_t>(pick(3)), static_cast<uint8_t>(pick(2) << 7));
    };
    Memo memo(family, randomAttributes());
    for (int step = 0; step < 2500; ++step) {
        const int length = static_cast<int>(memo.text.size());
        std::string what;
        // Messages stay short enough that edits keep meeting records and each other.
        const int action = length > 160 ? 5 : pick(9);
        switch (action) {
            case 0:
            case 1:
                what = "type at end";
                memo.type(T({alphabet[pick(std::size(alphabet))]}));
                break;
            case 2:
                what = "type inside";
                memo.type(T({alphabet[pick(std::size(alphabet))]}), pick(length + 1));
                break;
            case 3: {
                what = "paste";
                SignText chunk;
                for (int k = pick(5) + 1; k > 0; --k) chunk.push_back(alphabet[pick(std::size(alphabet))]);
                memo.paste(chunk, pick(length + 1));
                break;
            }
            case 4:
                what = "backspace";
                // The backspace position is 1 to length, so there is always a character to its
                // left.
                if (length > 0) memo.backspace(pick(length) + 1);
                break;
            case 5:
                what = "cut";
                if (length > 0) {
                    const int from = pick(length);
                    // The cut length is 1 to min(cap, length - from), so the end never passes the
                    // text's length; the cap is 40 when the text is long and 4 otherwise.
                    memo.cut(from, from + pick(std::min(length > 160 ? 40 : 4, length - from)) + 1);
                }
                break;
            case 6:
                what = "new attributes";
                memo.attributes(randomAttributes());
                break;
            case 7:
                what = "re-attribute";
                if (length > 0) memo.reattribute(pick(length), randomAttributes());
                break;
            case 8:
                what = "graphic";
                if (family == SignFamily::Rows16)
                    memo.graphic(pick(length + 1), static_cast<uint8_t>(pick(208)));
                break;
        }
        const std::string label = "step " + std::to_string(step) + " (" + what + ")";
        checkInvariants(memo, label);
        // Encoding again without an edit gives the same streams.
        const Bytes message = memo.stream(), display = memo.display();
        // Re-encoding the unchanged text with the caret at the end must reproduce both streams
        // byte for byte.
        memo.caret = static_cast<int>(memo.text.size());
        ASSERT_TRUE(memo.encode().ok());
        ASSERT_EQ(memo.stream(), message) << label;
        ASSERT_EQ(memo.display(), display) << label;
        // Stopping at the first failure keeps the reported label on the step that broke.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(EncodeMessageInvariants, SixteenFamilyUnderRandomEditing) {
    // Four fixed seeds of 2500 steps each make any failure reproducible.
    for (unsigned seed = 1; seed <= 4; ++seed) randomEditing(SignFamily::Rows16, seed);
}

TEST(EncodeMessageInvariants, ThirtyTwoFamilyUnderRandomEditing) {
    for (unsigned seed = 1; seed <= 4; ++seed) randomEditing(SignFamily::Rows32, seed);
}

}  // namespace

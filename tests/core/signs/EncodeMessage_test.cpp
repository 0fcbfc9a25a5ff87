// Text and edits become MessageStream and DisplayStream, byte for byte, in both families.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "SignEditing.h"
#include "core/signs/SignMessage.h"

using namespace glow;
using namespace glow::testing;

namespace {

// One row of the table run by StreamsAreByteExact: the family and attribute record the Memo starts
// with, the edits applied to it, and the exact MessageStream and DisplayStream bytes expected
// afterwards; name also becomes the test name through caseName.
struct StreamCase {
    const char* name;
    SignFamily family;
    AttributeRecord start;
    std::function<void(Memo&)> edit;
    Bytes message;
    Bytes display;
};

// Short aliases keep the table rows readable; the same two values choose the record layout in
// expandDisplay below.
constexpr SignFamily F16 = SignFamily::Rows16;
constexpr SignFamily F32 = SignFamily::Rows32;

// Beh Teh, space, Seen Sheen, space, Meem Noon: three Persian words.
const SignText kThreeWords = T({Beh, Teh, Sp, Seen, Sheen, Sp, Meem, Noon});

// In the F16 rows each record is three bytes (0xFE, font, colour) ahead of its glyph bytes, and
// every stream ends in 0xFF; where the two streams differ, only the order inside and between runs
// changes, e.g. "ab" under font 10 is 0x7C 0x7D in MessageStream and 0x7D 0x7C in DisplayStream.
const StreamCase kCases[] = {
    {"beh then alef join", F16, rec16(0, 0), [](Memo& m) { m.type(T({Beh, Alef})); },
     {0xFE, 0x00, 0x00, 4, 3, 0xFF},
     {0xFE, 0x00, 0x00, 4, 3, 0xFF}},
    {"alef then beh do not join", F16, rec16(0, 0), [](Memo& m) { m.type(T({Alef, Beh})); },
     {0xFE, 0x00, 0x00, 2, 5, 0xFF},
     {0xFE, 0x00, 0x00, 2, 5, 0xFF}},
    {"a lone lam", F16, rec16(0, 0), [](Memo& m) { m.type(T({Lam})); },
     {0xFE, 0x00, 0x00, 56, 0xFF},
     {0xFE, 0x00, 0x00, 56, 0xFF}},
    {"lam and alef make one ligature", F16, rec16(0, 0), [](Memo& m) { m.type(T({Lam, Alef})); },
     {0xFE, 0x00, 0x00, 71, 0xFF},
     {0xFE, 0x00, 0x00, 71, 0xFF}},
    {"lam before alef with madda stays apart", F16, rec16(0, 0), [](Memo& m) { m.type(T({Lam, Madda})); },
     {0xFE, 0x00, 0x00, 56, 1, 0xFF},
     {0xFE, 0x00, 0x00, 56, 1, 0xFF}},
    {"zero-width non-joiner shows nothing and parts the letters", F16, rec16(0, 0),
     [](Memo& m) { m.type(T({Beh, Zwnj, Beh})); },
     {0xFE, 0x00, 0x00, 5, 5, 0xFF},
     {0xFE, 0x00, 0x00, 5, 5, 0xFF}},
    {"persian words then english words (p1 p2 / e1 e2 e3)", F16, rec16(0, 2),
     [](Memo& m) {
         // The Persian run keeps its order in both streams, while the English run typed under font
         // 10, colour 2 turns round in DisplayStream: 0x7C 0x7D 0x00 0x7E becomes 0x7E 0x00 0x7D
         // 0x7C behind the same record.
         m.type(T({Beh, Teh, Sp}));
         m.attributes(rec16(10, 2)).type(T("ab c"));
     },
     {0xFE, 0x00, 0x02, 4, 9, 0x00, 0xFE, 0x0A, 0x02, 0x7C, 0x7D, 0x00, 0x7E, 0xFF},
     {0xFE, 0x00, 0x02, 4, 9, 0x00, 0xFE, 0x0A, 0x02, 0x7E, 0x00, 0x7D, 0x7C, 0xFF}},
    {"persian letter under an english font and the digits after it", F16, rec16(10, 0),
     [](Memo& m) { m.type(T("ab")).type(T({Beh})).type(T("12")); },
     {0xFE, 0x0A, 0x00, 0x7C, 0x7D, 0xFE, 0x00, 0x00, 5, 0xFE, 0x0A, 0x00, 0x96, 0x97, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7D, 0x7C, 0xFE, 0x00, 0x00, 5, 0xFE, 0x0A, 0x00, 0x97, 0x96, 0xFF}},
    {"automatic record takes the last persian record's font", F16, rec16(3, 0),
     [](Memo& m) {
         m.type(T({Teh}));
         // Beh is typed while the current attributes carry font 11, yet its automatic record (0xFE
         // 0x03 0x00) carries font 3, taken from the Teh run typed earlier.
         m.attributes(rec16(11, 0)).type(T("a")).type(T({Beh}));
     },
     {0xFE, 0x03, 0x00, 9, 0xFE, 0x0B, 0x00, 0x7C, 0xFE, 0x03, 0x00, 5, 0xFF},
     {0xFE, 0x03, 0x00, 9, 0xFE, 0x0B, 0x00, 0x7C, 0xFE, 0x03, 0x00, 5, 0xFF}},
    {"digits under a persian font", F16, rec16(0, 0), [](Memo& m) { m.type(T("12")); },
     {0xFE, 0x00, 0x00, 72, 73, 0xFF},
     {0xFE, 0x00, 0x00, 73, 72, 0xFF}},
    {"digits under an english font", F16, rec16(10, 0), [](Memo& m) { m.type(T("12")); },
     {0xFE, 0x0A, 0x00, 150, 151, 0xFF},
     {0xFE, 0x0A, 0x00, 151, 150, 0xFF}},

    // Numbers in Persian digits read left to right: each run of them is reversed in its place,
    // every digit keeping its record and the text after the number its own.
    {"a number in persian digits", F16, rec16(0, 0), [](Memo& m) { m.type(T("123")); },
     {0xFE, 0x00, 0x00, 0x48, 0x49, 0x4A, 0xFF},
     {0xFE, 0x00, 0x00, 0x4A, 0x49, 0x48, 0xFF}},
    {"a number between persian words", F16, rec16(0, 0),
     [](Memo& m) { m.type(T({Beh, Teh, Sp}) + T("1230") + T({Sp, Seen, Sheen})); },
     {0xFE, 0x00, 0x00, 4, 9, 0x00, 0x48, 0x49, 0x4A, 0x51, 0x00, 25, 28, 0xFF},
     {0xFE, 0x00, 0x00, 4, 9, 0x00, 0x51, 0x4A, 0x49, 0x48, 0x00, 25, 28, 0xFF}},
    {"two numbers each turn in their own place", F16, rec16(0, 0),
     [](Memo& m) { m.type(T("12") + T({Sp, Beh, Sp}) + T("34")); },
     {0xFE, 0x00, 0x00, 0x48, 0x49, 0x00, 5, 0x00, 0x4A, 0x4B, 0xFF},
     {0xFE, 0x00, 0x00, 0x49, 0x48, 0x00, 5, 0x00, 0x4B, 0x4A, 0xFF}},
    {"a colour change inside a number, the words after in the new colour", F16, rec16(0, 0),
     [](Memo& m) {
         // MessageStream keeps typed order with one colour change before '2'; DisplayStream
         // reverses the whole number 1 2 3, so the colour-5 digits come first, '1' needs a record
         // back to colour 0, and another colour-5 record has to follow for the space and the
         // words.
         m.type(T({Beh, Teh, Sp, '1'}));
         m.attributes(rec16(0, 5)).type(T({'2', '3', Sp, Seen, Sheen}));
     },
     {0xFE, 0x00, 0x00, 4, 9, 0x00, 0x48, 0xFE, 0x00, 0x05, 0x49, 0x4A, 0x00, 25, 28, 0xFF},
     {0xFE, 0x00, 0x00, 4, 9, 0x00, 0xFE, 0x00, 0x05, 0x4A, 0x49, 0xFE, 0x00, 0x00, 0x48, 0xFE, 0x00, 0x05, 0x00,
      25, 28, 0xFF}},
    {"a colour change inside a number, the words after in the first colour", F16, rec16(0, 0),
     [](Memo& m) {
         // Unlike the row above, the space and words return to colour 0, so in DisplayStream they
         // follow the reversed '1' with no further record.
         m.type(T({Beh, Teh, Sp, '1'}));
         m.attributes(rec16(0, 5)).type(T("23"));
         m.attributes(rec16(0, 0)).type(T({Sp, Seen, Sheen}));
     },
     {0xFE, 0x00, 0x00, 4, 9, 0x00, 0x48, 0xFE, 0x00, 0x05, 0x49, 0x4A, 0xFE, 0x00, 0x00, 0x00, 25, 28, 0xFF},
     {0xFE, 0x00, 0x00, 4, 9, 0x00, 0xFE, 0x00, 0x05, 0x4A, 0x49, 0xFE, 0x00, 0x00, 0x48, 0x00, 25, 28, 0xFF}},
    {"a re-attributed number keeps its record in front", F16, rec16(0, 0),
     [](Memo& m) { m.type(T({Beh, Sp}) + T("12") + T({Sp, Teh})).reattribute(3, rec16(3, 2)); },
     {0xFE, 0x00, 0x00, 5, 0x00, 0xFE, 0x03, 0x02, 0x48, 0x49, 0x00, 0xFE, 0x00, 0x00, 9, 0xFF},
     {0xFE, 0x00, 0x00, 5, 0x00, 0xFE, 0x03, 0x02, 0x49, 0x48, 0x00, 0xFE, 0x00, 0x00, 9, 0xFF}},
    {"an english word then a number in persian digits", F16, rec16(0, 0), [](Memo& m) { m.type(T("ab12")); },
     {0xFE, 0x0A, 0x00, 0x7C, 0x7D, 0xFE, 0x00, 0x00, 0x48, 0x49, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7D, 0x7C, 0xFE, 0x00, 0x00, 0x49, 0x48, 0xFF}},
    {"an inline graphic parts two numbers", F16, rec16(0, 0),
     [](Memo& m) { m.type(T("1234")).graphic(2, 7); },
     {0xFE, 0x00, 0x00, 0x48, 0x49, 0xFD, 0x07, 0xFD, 0x4A, 0x4B, 0xFF},
     {0xFE, 0x00, 0x00, 0x49, 0x48, 0xFD, 0x07, 0xFD, 0x4B, 0x4A, 0xFF}},

    {"re-attributing a later word gives three runs", F16, rec16(0, 0),
     [](Memo& m) { m.type(kThreeWords).reattribute(4, rec16(0, 5)); },
     {0xFE, 0x00, 0x00, 4, 9, 0x00, 0xFE, 0x00, 0x05, 25, 28, 0x00, 0xFE, 0x00, 0x00, 57, 60, 0xFF},
     {0xFE, 0x00, 0x00, 4, 9, 0x00, 0xFE, 0x00, 0x05, 25, 28, 0x00, 0xFE, 0x00, 0x00, 57, 60, 0xFF}},
    {"re-attributing the first word rewrites the run's record", F16, rec16(0, 0),
     [](Memo& m) { m.type(kThreeWords).reattribute(1, rec16(0, 5)); },
     {0xFE, 0x00, 0x05, 4, 9, 0x00, 0xFE, 0x00, 0x00, 25, 28, 0x00, 57, 60, 0xFF},
     {0xFE, 0x00, 0x05, 4, 9, 0x00, 0xFE, 0x00, 0x00, 25, 28, 0x00, 57, 60, 0xFF}},
    {"deleting the only character of a run removes its record", F16, rec16(10, 0),
     [](Memo& m) {
         // The text is "abxcd" with only 'x' in colour 3; removing it leaves two neighbouring
         // colour-0 runs, which the expected bytes show merged under a single record.
         m.type(T("ab"));
         m.attributes(rec16(10, 3)).type(T("x"));
         m.attributes(rec16(10, 0)).type(T("cd"));
         m.backspace(3);
     },
     {0xFE, 0x0A, 0x00, 0x7C, 0x7D, 0x7E, 0x7F, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7F, 0x7E, 0x7D, 0x7C, 0xFF}},
    {"Delete takes the character right of the caret and its run", F16, rec16(10, 0),
     [](Memo& m) {
         m.type(T("ab"));
         m.attributes(rec16(10, 3)).type(T("x"));
         // With the caret at 2 the character to its right is 'x', so the colour-3 record goes with
         // it and only the first run is left.
         m.del(2);
     },
     {0xFE, 0x0A, 0x00, 0x7C, 0x7D, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7D, 0x7C, 0xFF}},
    {"cutting across runs keeps the later characters' record", F16, rec16(10, 0),
     [](Memo& m) {
         m.type(T("ab"));
         m.attributes(rec16(10, 3)).type(T("x"));
         m.attributes(rec16(10, 0)).type(T("cd"));
         // Cutting positions 1 to 3 of "abxcd" removes b, x and c; the remaining 'd' (0x7F) is
         // colour 0 like 'a', so one record covers both.
         m.cut(1, 4);
     },
     {0xFE, 0x0A, 0x00, 0x7C, 0x7F, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7F, 0x7C, 0xFF}},
    {"emptying the memo empties the stream", F16, rec16(10, 0), [](Memo& m) { m.type(T("ab")).cut(0, 2); },
     {0xFF},
     {0xFF}},
    {"inline graphic inside the text", F16, rec16(10, 0), [](Memo& m) { m.type(T("ab")).graphic(1, 7); },
     {0xFE, 0x0A, 0x00, 0x7C, 0xFD, 0x07, 0xFD, 0x7D, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7D, 0xFD, 0x07, 0xFD, 0x7C, 0xFF}},
    {"deleting before an inline graphic removes the graphic", F16, rec16(10, 0),
     [](Memo& m) { m.type(T("ab")).graphic(1, 7).backspace(1); },
     {0xFE, 0x0A, 0x00, 0x7D, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7D, 0xFF}},
    {"inline graphic at the start stays behind the first record", F16, rec16(10, 0),
     [](Memo& m) { m.type(T("ab")).graphic(0, 4); },
     {0xFE, 0x0A, 0x00, 0xFD, 0x04, 0xFD, 0x7C, 0x7D, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7D, 0x7C, 0xFD, 0x04, 0xFD, 0xFF}},
    {"inline graphic at the end with new attributes, then typing", F16, rec16(10, 0),
     [](Memo& m) {
         m.type(T("ab"));
         // The graphic is placed after the new colour-3 record, so it and 'c' share that run; an
         // inline graphic is written as 0xFD, its number, 0xFD.
         m.attributes(rec16(10, 3)).graphic(2, 9).type(T("c"));
     },
     {0xFE, 0x0A, 0x00, 0x7C, 0x7D, 0xFE, 0x0A, 0x03, 0xFD, 0x09, 0xFD, 0x7E, 0xFF},
     {0xFE, 0x0A, 0x03, 0x7E, 0xFD, 0x09, 0xFD, 0xFE, 0x0A, 0x00, 0x7D, 0x7C, 0xFF}},
    {"a five-character paste in the middle keeps later records on their characters", F16, rec16(0, 0),
     [](Memo& m) {
         // The paste goes in at position 1, between Beh and Teh; the colour-5 record must still
         // sit in front of Seen Sheen, not at the old character offset.
         m.type(T({Beh, Teh, Sp, Seen, Sheen})).reattribute(4, rec16(0, 5));
         m.paste(T("12345"), 1);
     },
     {0xFE, 0x00, 0x00, 5, 72, 73, 74, 75, 76, 9, 0x00, 0xFE, 0x00, 0x05, 25, 28, 0xFF},
     {0xFE, 0x00, 0x00, 5, 76, 75, 74, 73, 72, 9, 0x00, 0xFE, 0x00, 0x05, 25, 28, 0xFF}},
    {"breaking a lam-alef before a coloured word", F16, rec16(0, 0),
     [](Memo& m) {
         m.type(T({Lam, Alef, Sp, Beh, Teh})).reattribute(4, rec16(0, 5));
         // Meem typed between Lam and Alef splits the ligature: the single byte 71 of the ligature
         // row gives way to separate glyphs, and the coloured run after the space is untouched.
         m.type(T({Meem}), 1);
     },
     {0xFE, 0x00, 0x00, 55, 57, 3, 0x00, 0xFE, 0x00, 0x05, 4, 9, 0xFF},
     {0xFE, 0x00, 0x00, 55, 57, 3, 0x00, 0xFE, 0x00, 0x05, 4, 9, 0xFF}},
    {"forming a lam-alef before a coloured word", F16, rec16(0, 0),
     [](Memo& m) {
         m.type(T({Lam, Meem, Alef, Sp, Beh, Teh})).reattribute(5, rec16(0, 5));
         // Deleting Meem brings Lam and Alef together again, so they collapse to byte 71 as in the
         // ligature row, with the coloured run unchanged.
         m.del(1);
     },
     {0xFE, 0x00, 0x00, 71, 0x00, 0xFE, 0x00, 0x05, 4, 9, 0xFF},
     {0xFE, 0x00, 0x00, 71, 0x00, 0xFE, 0x00, 0x05, 4, 9, 0xFF}},
    {"typing at the end with new attributes starts a run; the same ones add none", F16, rec16(10, 0),
     [](Memo& m) {
         m.type(T("ab"));
         m.attributes(rec16(10, 3));
         // Encoding here, with attributes changed but no character typed under them, must add no
         // empty record; the colour-3 record appears only once "c" is typed, and "d" with the same
         // attributes adds none.
         EXPECT_TRUE(m.encode().ok());  // Enter: nothing typed yet, nothing re-attributed
         m.type(T("c")).type(T("d"));
     },
     {0xFE, 0x0A, 0x00, 0x7C, 0x7D, 0xFE, 0x0A, 0x03, 0x7E, 0x7F, 0xFF},
     {0xFE, 0x0A, 0x03, 0x7F, 0x7E, 0xFE, 0x0A, 0x00, 0x7D, 0x7C, 0xFF}},
    {"typing inside joins the run on the left, at the start the first run", F16, rec16(10, 0),
     [](Memo& m) {
         m.type(T("ab"));
         m.attributes(rec16(10, 3)).type(T("cd"));
         // 'x' at 2 lands between 'b' and 'c' and takes the colour-0 run on its left; 'y' at 0 has
         // no run on its left and joins the first run.
         m.type(T("x"), 2).type(T("y"), 0);
     },
     {0xFE, 0x0A, 0x00, 0x94, 0x7C, 0x7D, 0x93, 0xFE, 0x0A, 0x03, 0x7E, 0x7F, 0xFF},
     {0xFE, 0x0A, 0x03, 0x7F, 0x7E, 0xFE, 0x0A, 0x00, 0x93, 0x7D, 0x7C, 0x94, 0xFF}},
    {"a space after the last english word belongs to the english run", F16, rec16(0, 0),
     [](Memo& m) {
         m.type(T({Beh, Sp}));
         m.attributes(rec16(10, 0)).type(T("a "));
         m.attributes(rec16(0, 0)).type(T({Teh}));
     },
     {0xFE, 0x00, 0x00, 5, 0x00, 0xFE, 0x0A, 0x00, 0x7C, 0x00, 0xFE, 0x00, 0x00, 9, 0xFF},
     {0xFE, 0x00, 0x00, 5, 0x00, 0xFE, 0x0A, 0x00, 0x00, 0x7C, 0xFE, 0x00, 0x00, 9, 0xFF}},
    {"a persian space after english text stays in place", F16, rec16(10, 0),
     [](Memo& m) {
         m.type(T("ab"));
         m.attributes(rec16(0, 0)).type(T({Sp, Beh}));
     },
     {0xFE, 0x0A, 0x00, 0x7C, 0x7D, 0xFE, 0x00, 0x00, 0x00, 5, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7D, 0x7C, 0xFE, 0x00, 0x00, 0x00, 5, 0xFF}},
    {"a persian space between two english words joins their run", F16, rec16(10, 0),
     [](Memo& m) {
         m.type(T("a"));
         m.attributes(rec16(0, 0)).type(T({Sp}));
         m.attributes(rec16(10, 0)).type(T("b"));
     },
     {0xFE, 0x0A, 0x00, 0x7C, 0xFE, 0x00, 0x00, 0x00, 0xFE, 0x0A, 0x00, 0x7D, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7D, 0xFE, 0x00, 0x00, 0x00, 0xFE, 0x0A, 0x00, 0x7C, 0xFF}},
    {"a window-font page is no text to the encoder", F16, rec16(10, 0),
     [](Memo& m) {
         // The message is replaced with a picture-page stream; after typing 'a' both streams hold
         // just the typed text, so nothing from that page is carried into the encoded text.
         ASSERT_TRUE(m.message.setPictureMessage({0xFE, 0x00, 0x80, 20, 0x00, 12, 0, 0, 0x80, 32, 0, 0, 1, 'A',
                                                   1, 0, 0xFF, 0x00, 0x01, 0x00})
                         .ok());
         m.type(T("a"));
     },
     {0xFE, 0x0A, 0x00, 0x7C, 0xFF},
     {0xFE, 0x0A, 0x00, 0x7C, 0xFF}},

    // The 32 family: 7-byte records FE size font colour flags 0 0, English fonts from 9.
    {"32: a new message holds the default record", F32, rec32(1, 9, 0, 0), [](Memo&) {},
     {0xFE, 1, 9, 0, 0, 0, 0, 0xFF},
     {0xFE, 1, 9, 0, 0, 0, 0, 0xFF}},
    {"32: typing with the default attributes keeps the default record", F32, rec32(1, 9, 0, 0),
     [](Memo& m) { m.type(T("ab")); },
     {0xFE, 1, 9, 0, 0, 0, 0, 0x7C, 0x7D, 0xFF},
     {0xFE, 1, 9, 0, 0, 0, 0, 0x7D, 0x7C, 0xFF}},
    {"32: the first character with other attributes replaces the default record", F32, rec32(2, 0, 3, 0x80),
     [](Memo& m) { m.type(T({Beh, Alef})); },
     {0xFE, 2, 0, 3, 0x80, 0, 0, 4, 3, 0xFF},
     {0xFE, 2, 0, 3, 0x80, 0, 0, 4, 3, 0xFF}},
    {"32: automatic record keeps size, colour and flags", F32, rec32(3, 10, 5, 0x40),
     [](Memo& m) { m.type(T("a")).type(T({Beh})); },
     {0xFE, 3, 10, 5, 0x40, 0, 0, 0x7C, 0xFE, 3, 0, 5, 0x40, 0, 0, 5, 0xFF},
     {0xFE, 3, 10, 5, 0x40, 0, 0, 0x7C, 0xFE, 3, 0, 5, 0x40, 0, 0, 5, 0xFF}},
    {"32: re-attributing a later word gives three runs", F32, rec32(1, 0, 0, 0),
     [](Memo& m) { m.type(kThreeWords).reattribute(4, rec32(2, 0, 5, 0x80)); },
     {0xFE, 1, 0, 0, 0, 0, 0, 4, 9, 0x00, 0xFE, 2, 0, 5, 0x80, 0, 0, 25, 28, 0x00, 0xFE, 1, 0, 0, 0, 0, 0, 57, 60,
      0xFF},
     {0xFE, 1, 0, 0, 0, 0, 0, 4, 9, 0x00, 0xFE, 2, 0, 5, 0x80, 0, 0, 25, 28, 0x00, 0xFE, 1, 0, 0, 0, 0, 0, 57, 60,
      0xFF}},
    {"32: deleting the only character of a run removes its record", F32, rec32(1, 9, 0, 0),
     [](Memo& m) {
         m.type(T("ab"));
         m.attributes(rec32(1, 9, 0, 0x40)).type(T("x"));
         m.attributes(rec32(1, 9, 0, 0)).type(T("cd"));
         m.backspace(3);
     },
     {0xFE, 1, 9, 0, 0, 0, 0, 0x7C, 0x7D, 0x7E, 0x7F, 0xFF},
     {0xFE, 1, 9, 0, 0, 0, 0, 0x7F, 0x7E, 0x7D, 0x7C, 0xFF}},
    {"32: a size change alone starts a run; english segments reverse", F32, rec32(1, 9, 0, 0),
     [](Memo& m) {
         m.type(T("ab"));
         m.attributes(rec32(0, 9, 0, 0)).type(T("c"));
     },
     {0xFE, 1, 9, 0, 0, 0, 0, 0x7C, 0x7D, 0xFE, 0, 9, 0, 0, 0, 0, 0x7E, 0xFF},
     {0xFE, 0, 9, 0, 0, 0, 0, 0x7E, 0xFE, 1, 9, 0, 0, 0, 0, 0x7D, 0x7C, 0xFF}},
    {"32: a number in persian digits", F32, rec32(1, 0, 0, 0), [](Memo& m) { m.type(T("123")); },
     {0xFE, 1, 0, 0, 0, 0, 0, 0x48, 0x49, 0x4A, 0xFF},
     {0xFE, 1, 0, 0, 0, 0, 0, 0x4A, 0x49, 0x48, 0xFF}},
    {"32: a size change inside a number between persian words", F32, rec32(1, 0, 0, 0),
     [](Memo& m) {
         m.type(T({Beh, Sp, '1'}));
         m.attributes(rec32(2, 0, 0, 0)).type(T({'2', Sp, Teh}));
     },
     {0xFE, 1, 0, 0, 0, 0, 0, 5, 0x00, 0x48, 0xFE, 2, 0, 0, 0, 0, 0, 0x49, 0x00, 9, 0xFF},
     {0xFE, 1, 0, 0, 0, 0, 0, 5, 0x00, 0xFE, 2, 0, 0, 0, 0, 0, 0x49, 0xFE, 1, 0, 0, 0, 0, 0, 0x48, 0xFE, 2, 0, 0, 0,
      0, 0, 0x00, 9, 0xFF}},
    {"english digits with a decimal point turn round with their english run", F16, rec16(10, 0),
     [](Memo& m) { m.type(T("3.14")); },
     {0xFE, 0x0A, 0x00, 152, 162, 150, 153, 0xFF},
     {0xFE, 0x0A, 0x00, 153, 150, 162, 152, 0xFF}},
    {"32: english digits stay with their english run", F32, rec32(1, 9, 0, 0), [](Memo& m) { m.type(T("a12")); },
     {0xFE, 1, 9, 0, 0, 0, 0, 0x7C, 0x96, 0x97, 0xFF},
     {0xFE, 1, 9, 0, 0, 0, 0, 0x97, 0x96, 0x7C, 0xFF}},
    {"32: emptying the memo empties the stream", F32, rec32(1, 9, 0, 0), [](Memo& m) { m.type(T("a")).backspace(1); },
     {0xFF},
     {0xFF}},
};

// Parameterised over kCases by the INSTANTIATE_TEST_SUITE_P below; the fixture adds no state.
class EncodeMessageTable : public ::testing::TestWithParam<StreamCase> {};

TEST_P(EncodeMessageTable, StreamsAreByteExact) {
    const StreamCase& c = GetParam();
    Memo memo(c.family, c.start);
    // The Memo is built fresh for each row, so edits in one row never affect another.
    c.edit(memo);
    EXPECT_EQ(memo.stream(), c.message);
    EXPECT_EQ(memo.display(), c.display);
    // Encoding again without an edit changes nothing.
    const Bytes before = memo.stream();
    // The caret is moved to the end so the extra encode acts like Enter after the last character;
    // the stream must equal the one just checked, so a second encode is a no-op.
    memo.caret = static_cast<int>(memo.text.size());
    ASSERT_TRUE(memo.encode().ok());
    EXPECT_EQ(memo.stream(), before);
}

// Gtest names allow only letters, digits and underscores, so every other character becomes '_',
// e.g. "a lone lam" gives "a_lone_lam"; the unsigned char cast keeps std::isalnum defined for
// bytes above 127.
std::string identifier(std::string name, const char* words) {
    for (const char* p = words; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

std::string caseName(const ::testing::TestParamInfo<StreamCase>& info) {
    return identifier("", info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodeMessageTable, ::testing::ValuesIn(kCases), caseName);

// Numbers in Persian digits with separators, in both families: each piece of the memo is typed
// under the Persian font in its colour, and DisplayStream is checked byte for byte. Tokens
// stand for the records in the family's own format: P0 and P5 the Persian font in colour 0
// and 5, E0 the automatic English record the comma brings (its glyph is English).
constexpr int P0 = 0x100, P5 = 0x105, E0 = 0x200;

// typed holds pieces in order, each a colour and the text typed under it; display holds the
// expected DisplayStream as tokens for expandDisplay.
struct NumberCase {
    const char* name;
    std::vector<std::pair<uint8_t, SignText>> typed;  // colour, text
    std::vector<int> display;
};

const NumberCase kNumberCases[] = {
    {"a decimal point", {{0, T("3.14")}}, {P0, 75, 72, 84, 74}},
    {"a time", {{0, T("12:30")}}, {P0, 81, 74, 95, 73, 72}},
    {"a date", {{0, T("1402/05/12")}}, {P0, 73, 72, 96, 76, 81, 96, 73, 81, 75, 72}},
    {"a thousands comma", {{0, T("1,250")}}, {P0, 81, 76, 73, E0, 174, P0, 72}},
    {"a minus between digits", {{0, T("1-2")}}, {P0, 73, 86, 72}},
    {"a plus between digits", {{0, T("1+2")}}, {P0, 73, 87, 72}},
    {"a colour change inside a date",
     {{0, T("1402/")}, {5, T("05")}, {0, T("/12")}},
     {P0, 73, 72, 96, P5, 76, 81, P0, 96, 73, 81, 75, 72}},
    {"a decimal point in another colour",
     {{0, T("3")}, {5, T(".")}, {0, T("14")}},
     {P0, 75, 72, P5, 84, P0, 74}},
    {"a separator at the end stays after the number", {{0, T("12.")}}, {P0, 73, 72, 84}},
    {"a separator at the start stays before the number", {{0, T("-12")}}, {P0, 86, 73, 72}},
    {"two separators in a row part two numbers", {{0, T("12..34")}}, {P0, 73, 72, 84, 84, 75, 74}},
    {"two commas in a row part two numbers", {{0, T("1,,2")}}, {P0, 72, E0, 174, 174, P0, 73}},
    {"a space after a separator parts two numbers", {{0, T("12. 34")}}, {P0, 73, 72, 84, 0, 75, 74}},
    {"a separator between persian words", {{0, T("12/")}, {0, T({Sp, Beh})}}, {P0, 73, 72, 96, 0, 5}},
};

// Gtest uses this to print a failing parameter, so the failure shows the case name instead of raw
// struct bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

// Each token becomes one byte or one whole record in the family's layout, e.g. P5 in F16 gives
// 0xFE 0x00 0x05, and E0 in F32 gives 0xFE 1 9 0 0 0 0.
Bytes expandDisplay(SignFamily family, const std::vector<int>& tokens) {
    Bytes bytes;
    for (int t : tokens) {
        if (t < 0x100) {
            bytes.push_back(static_cast<uint8_t>(t));
            continue;
        }
        const bool english = t >= E0;
        const auto colour = static_cast<uint8_t>(t & 0xFF);
        if (family == F16)
            bytes.insert(bytes.end(), {0xFE, static_cast<uint8_t>(english ? 10 : 0), colour});
        else
            bytes.insert(bytes.end(), {0xFE, 1, static_cast<uint8_t>(english ? 9 : 0), colour, 0, 0, 0});
    }
    // Ends the expected bytes with 0xFF, as every stream in kCases ends.
    bytes.push_back(0xFF);
    return bytes;
}

class PersianNumbers : public ::testing::TestWithParam<std::tuple<NumberCase, SignFamily>> {};

TEST_P(PersianNumbers, ReadAsTypedInDisplayStream) {
    const auto& [c, family] = GetParam();
    // Font 0 in both families, with size 1 in F32, matches the non-English records expandDisplay
    // writes; the init-capture copies family because a structured binding cannot be captured by
    // name before C++20.
    auto persian = [family = family](uint8_t colour) {
        return family == F16 ? rec16(0, colour) : rec32(1, 0, colour, 0);
    };
    // The Memo starts in the first piece's colour, and each piece sets its colour before typing,
    // so a piece in the same colour as the last adds no record.
    Memo memo(family, persian(c.typed.front().first));
    for (const auto& [colour, text] : c.typed) memo.attributes(persian(colour)).type(text);
    EXPECT_EQ(memo.display(), expandDisplay(family, c.display));
}

// Combine runs every NumberCase once per family; the name prefix "16_" or "32_" keeps the two
// instances of a case apart.
INSTANTIATE_TEST_SUITE_P(Cases, PersianNumbers,
                         ::testing::Combine(::testing::ValuesIn(kNumberCases), ::testing::Values(F16, F32)),
                         [](const ::testing::TestParamInfo<std::tuple<NumberCase, SignFamily>>& info) {
                             return identifier(std::get<1>(info.param) == F16 ? "16_" : "32_",
                                               std::get<0>(info.param).name);
                         });

}  // namespace

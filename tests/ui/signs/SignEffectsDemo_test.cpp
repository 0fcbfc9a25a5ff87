// Every roll, wipe, rotate, move, flow, elastic and single-step effect played by the sign
// player windows: Apply / Applay records one frame per step of each (the same steps the core
// player takes headless), and Simulate shows them step by step.
#include <QtTest>

#include "core/signs/ProgramPacket.h"
#include "core/signs/SignPlayer16.h"
#include "core/signs/SignPlayer32.h"
#include "ui/app/TMainForm.h"
#include "ui/document/DocumentFixture.h"
#include "ui/signs/TFDemo16.h"
#include "ui/signs/TFDemo32.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::newDocument;
using glow::testing::ScriptedDialogsGuard;

namespace {

const SignColours kColours{0x0000FF, 0x00FF00, 0x00FFFF};

// Persian font 2 in colour 0, a few letters and digits of the shipped fonts; an English word in
// font 11, "Color3,Color1".
const std::vector<uint8_t> kPage16 = {0xFE, 0x02, 0x00, 0x05, 0x17, 0x29, 0x00, 0x4B, 0x4C,
                                      0x00, 0xFE, 0x0B, 0x05, 0x68, 0x67, 0x66, 0xFF};
// Persian table 1 in 16 px, then English in colour 2.
const std::vector<uint8_t> kMessage32 = {0xFE, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x05, 0x17, 0x29, 0x00,
                                         0x4B, 0xFE, 0x01, 0x09, 0x02, 0x00, 0x00, 0x00, 0x68, 0x67, 0xFF};

// Codes 1 to 61 plus 66 and 67 give 63 effects. program16 turns these into (63 + 3) / 4 = 16
// pages, and the last page is padded with one 0xFF slot.
std::vector<int> codes16() {
    std::vector<int> c;
    for (int code = 1; code <= 61; ++code) c.push_back(code);
    c.push_back(66);
    c.push_back(67);
    return c;
}
// Codes 1 to 23, 26 to 28, 30 to 42, 45, 46 and 50 to 55 give 47 effects, and 66 and 67 bring it
// to 49. That makes 13 messages, the last padded with three 0xFF slots.
std::vector<int> codes32() {
    std::vector<int> c;
    for (int code = 1; code <= 55; ++code)
        if (code <= 23 || (code >= 26 && code <= 28) || (code >= 30 && code <= 42) || code == 45 ||
            code == 46 || code >= 50)
            c.push_back(code);
    c.push_back(66);
    c.push_back(67);
    return c;
}

// A 16 program of one page per four effects, no pause after them.
std::vector<uint8_t> program16(const std::vector<int>& codes, uint8_t parameter) {
    // The 20-byte header starts as 0xFF. Only byte 1 (the page count) and bytes 2 and 3 (the table
    // offset, low byte first) are then overwritten.
    std::vector<uint8_t> p(20, 0xFF);
    // This rounds up to whole pages of four slots: 5 codes give 2 pages, 4 codes give 1.
    const size_t pages = (codes.size() + 3) / 4;
    p[1] = static_cast<uint8_t>(pages);
    for (size_t page = 0; page < pages; ++page) {
        p.insert(p.end(), kPage16.begin(), kPage16.end());
        for (size_t e = 0; e < 4; ++e) {
            const size_t k = 4 * page + e;
            // Slots past the end of the list get 0xFF in both the code and the parameter byte.
            p.push_back(k < codes.size() ? static_cast<uint8_t>(codes[k]) : 0xFF);
            p.push_back(k < codes.size() ? parameter : 0xFF);
        }
        p.push_back(1);
        p.push_back(0);
    }
    // The offset is the size after the last page, taken before the ten 0xFF bytes go on. With 16
    // pages of 17 + 8 + 2 bytes it is 20 + 16 × 27 = 452, so p[2] = 0xC4 and p[3] = 0x01.
    const size_t table = p.size();
    p[2] = static_cast<uint8_t>(table);
    p[3] = static_cast<uint8_t>(table >> 8);
    p.insert(p.end(), 10, 0xFF);
    return p;
}

// A 32 program of one message per four effects over the whole sign, no pause after them.
std::vector<uint8_t> program32(const std::vector<int>& codes, int width, int height, uint8_t flags) {
    // A one-Hold packet is built here only so its first 40 header bytes, already sized for this
    // width and height, can be reused. The message body is then rewritten below.
    EffectList32 list;
    list.store(0, EffectSlot{41, 0, {0, 0, height, width}, 0xFF});
    auto single = BuildProgramPacket32(kMessage32, list, width, height);
    // A refused packet has no header to borrow, so the test aborts here instead of playing
    // garbage.
    if (!single) qFatal("the packet was refused");
    std::vector<uint8_t> p(single->bytes.begin(), single->bytes.begin() + 40);
    const size_t messages = (codes.size() + 3) / 4;
    p[1] = static_cast<uint8_t>(messages);
    for (size_t m = 0; m < messages; ++m) {
        p.insert(p.end(), kMessage32.begin(), kMessage32.end());
        for (size_t s = 0; s < 4; ++s) {
            const size_t k = 4 * m + s;
            // Each slot covers the whole sign, {0, 0, height, width}, with the caller's flags.
            // Unused slots take code 0xFF.
            EffectSlot slot{k < codes.size() ? static_cast<uint8_t>(codes[k]) : uint8_t{0xFF},
                            flags,
                            {0, 0, height, width},
                            0xFF};
            const auto bytes = slot.toBytes();
            p.insert(p.end(), bytes.begin(), bytes.end());
        }
        p.push_back(1);
        p.push_back(0);
    }
    // Unlike program16, the end offset here counts the ten trailing 0xFF bytes. It is stored in
    // three bytes: low in p[2], middle in p[3], high in p[9].
    p.insert(p.end(), 10, 0xFF);
    const size_t end = p.size();
    p[2] = static_cast<uint8_t>(end);
    p[3] = static_cast<uint8_t>(end >> 8);
    p[9] = static_cast<uint8_t>(end >> 16);
    return p;
}

// Every handover in this file uses colour type 5 and the same three colours.
SignHandover sign(int width, int height) {
    SignHandover s;
    s.width = width;
    s.height = height;
    s.colorType = 5;
    s.colours = kColours;
    return s;
}

// show is the only call counted. record always succeeds, delay returns at once and pollStop never
// asks to stop, so a headless run goes through every step without waiting.
class Steps : public SignStepSink {
  public:
    int shows = 0;
    void show(const SignDisplay&) override { ++shows; }
    Status record(const SignDisplay&) override { return {}; }
    void delay(int) override {}
    bool pollStop() override { return false; }
};

// A fixed date and seed make repeated headless runs of one program give the same step count.
class FixedClock : public SignClock {
  public:
    SignDateTime now() override { return {}; }
    uint32_t seed() override { return 1; }
};

// The steps the core player takes for a program, headless.
int headless16(const std::vector<uint8_t>& program, int width) {
    // Both players get the same random seed, so calling headless16 twice for one program returns
    // one count.
    Random random(3);
    FixedClock clock;
    SignPlayer16 player(random, clock);
    player.DisplayWidth = width;
    player.GenerateFrames = 1;
    player.loadProgram(program);
    Steps steps;
    player.RunSignProgram(steps);
    return steps.shows;
}
int headless32(const std::vector<uint8_t>& program, int width, int height) {
    Random random(3);
    FixedClock clock;
    SignPlayer32 player(random, clock);
    player.setSign(width, height);
    player.GenerateFrames = 1;
    player.loadProgram(program);
    Steps steps;
    player.RunSignProgram(steps);
    return steps.shows;
}

// playProgram must already have armed the start timer. Calling its handler starts the play at
// once, and the test then waits up to 5 s for the window to close itself.
void playNow(SignDemoForm* player) {
    QVERIFY(player->Timer1->isActive());
    player->Timer1Timer();
    QTRY_VERIFY_WITH_TIMEOUT(!player->isVisible(), 5000);
}

}  // namespace

class SignEffectsDemoTest : public QObject {
    Q_OBJECT
  private slots:
    void applyRecordsEveryStepOfEveryEffect16();
    void applayRecordsEveryStepOfEveryEffect32();
    void simulateShowsTheEffectsStepByStep();
};

void SignEffectsDemoTest::applyRecordsEveryStepOfEveryEffect16() {
    ScriptedDialogsGuard dialogs;
    // 64 MiB leaves room for every recorded frame, so a full store cannot cut the recording short.
    auto main = ProjectMainBlock(64 << 20);
    newDocument(*main, *dialogs, "48", "16");
    const std::vector<uint8_t> program = program16(codes16(), 0x00);
    const int expected = headless16(program, 48);
    // With 16 pages this needs more than 3 steps per slot on average (over 192), so an empty or
    // broken program cannot pass with a matching small count.
    QVERIFY(expected > 64 * 3);
    TFDemo16* player = main->forms().FDemo16;
    QVERIFY(player->playProgram(ProgramPacket{program, program.size()}, true, sign(48, 16)));
    playNow(player);
    // Apply records exactly one frame per headless step. The document also keeps its starting
    // frame, hence 1 + expected.
    QCOMPARE(int(player->framesRecorded()), expected);
    QCOMPARE(main->document().frameCount(), 1 + expected);
}

void SignEffectsDemoTest::applayRecordsEveryStepOfEveryEffect32() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(64 << 20);
    newDocument(*main, *dialogs, "48", "32");
    const std::vector<uint8_t> program = program32(codes32(), 48, 32, 0x00);
    const int expected = headless32(program, 48, 32);
    // Over 141 steps for 47 slots means more than 3 steps per slot on average.
    QVERIFY(expected > 47 * 3);
    TFDemo32* player = main->forms().FDemo32;
    QVERIFY(player->playProgram(ProgramPacket{program, program.size()}, true, sign(48, 32)));
    playNow(player);
    QCOMPARE(int(player->framesRecorded()), expected);
    QCOMPARE(main->document().frameCount(), 1 + expected);
}

void SignEffectsDemoTest::simulateShowsTheEffectsStepByStep() {
    // A few effects of each family played as the user sees them; a picture of each is kept
    // halfway through it (GLOWEDIT_SCREENSHOT_DIR).
    ScriptedDialogsGuard dialogs;
    // Simulate records nothing (the frame count stays 1), so a 4 MiB store is enough.
    auto main = ProjectMainBlock(4 << 20);
    newDocument(*main, *dialogs, "96", "32");
    struct Shot {
        int step;
        const char* name;
    };
    TFDemo16* p16 = main->forms().FDemo16;
    const std::vector<int> effects16 = {5, 27, 45, 53};
    // Each step is the stepShown index at which a picture is saved. The sums add the steps of the
    // earlier effects to a point partway through the next one; for example, 48 is halfway through
    // a first effect of 96 steps.
    const std::vector<Shot> shots16 = {{48, "sign-effect-16-roll-left"},
                                       {96 + 12, "sign-effect-16-rotate-middle"},
                                       {96 + 73 + 190, "sign-effect-16-bandlook-left"},
                                       {96 + 73 + 381 + 40, "sign-effect-16-spray-left"}};
    int shown = 0;
    // shown is checked before it is incremented, so the first step shown is step 0.
    auto connection = connect(p16, &SignDemoForm::stepShown, [&] {
        for (const Shot& s : shots16)
            if (shown == s.step) glow::testing::saveScreenshot(p16, s.name);
        ++shown;
    });
    const auto program = program16(effects16, 0x00);
    QVERIFY(p16->playProgram(ProgramPacket{program, program.size()}, false, sign(96, 16)));
    playNow(p16);
    // The connection is reused for the 32 player, so this one is dropped first and cannot fire
    // again into the shared counter.
    disconnect(connection);
    // Simulate shows each step the core player takes headless, one stepShown per show.
    QCOMPARE(shown, headless16(program, 96) + 0);
    QCOMPARE(main->document().frameCount(), 1);

    TFDemo32* p32 = main->forms().FDemo32;
    const std::vector<int> effects32 = {9, 28, 35, 51};
    const std::vector<Shot> shots32 = {{48, "sign-effect-32-roll-interlock"},
                                       {96 + 10, "sign-effect-32-rotate-right"},
                                       {96 + 38 + 60, "sign-effect-32-flow-right"},
                                       {96 + 38 + 96 + 150, "sign-effect-32-snow"}};
    // The count starts again from 0 so that the 32 player's shot steps line up.
    shown = 0;
    connection = connect(p32, &SignDemoForm::stepShown, [&] {
        for (const Shot& s : shots32)
            if (shown == s.step) glow::testing::saveScreenshot(p32, s.name);
        ++shown;
    });
    const auto program32x = program32(effects32, 96, 32, 0x00);
    QVERIFY(p32->playProgram(ProgramPacket{program32x, program32x.size()}, false, sign(96, 32)));
    playNow(p32);
    disconnect(connection);
    QCOMPARE(shown, headless32(program32x, 96, 32));
}

// QTEST_MAIN builds the application and runs each private slot in turn.
QTEST_MAIN(SignEffectsDemoTest)
#include "SignEffectsDemo_test.moc"

// The sign players' windows playing the clock, scroll and animation-page effects with a clock
// the test sets: Simulate shows every picture of each effect in the editor's colours, Apply
// records them, and the windows close afterwards. Set GLOWEDIT_SCREENSHOT_DIR to keep a
// picture of each.
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <map>
#include <vector>

#include "core/signs/ProgramPacket.h"
#include "ui/app/TMainForm.h"
#include "ui/signs/TFDemo16.h"
#include "ui/signs/TFDemo32.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::saveScreenshot;
using glow::testing::ScriptedDialogsGuard;

namespace {

// Every reading is 100 ms later than the one before, from 23:59:58 on 20 March 2025 (a
// Thursday, 30 Esfand 1403): the clock effects see their seconds go by quickly.
class SteppingClock : public SignClock {
  public:
    int readings = 0;
    SignDateTime now() override {
        const int ms = 23 * 3600000 + 59 * 60000 + 58000 + 100 * readings++;
        SignDateTime t;
        t.year = 2025;
        t.month = 3;
        t.day = 20;
        t.dayOfWeek = 5;
        t.persianYear = 1403;
        t.persianMonth = 12;
        t.persianDay = 30;
        t.hour = ms / 3600000 % 24;
        t.minute = ms / 60000 % 60;
        t.second = ms / 1000 % 60;
        t.millisecond = ms % 1000;
        return t;
    }
    uint32_t seed() override { return 4321; }
};

const SignColours kColours{0x0000FF, 0x00FF00, 0x00FFFF};  // red, green, yellow

// How many pixels of each colour a picture has: black, Color1, Color2, Color3.
std::array<int, 4> colourCounts(const QImage& image) {
    std::array<int, 4> counts{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == qRgb(255, 0, 0))
                ++counts[1];
            else if (p == qRgb(0, 255, 0))
                ++counts[2];
            else if (p == qRgb(255, 255, 0))
                ++counts[3];
            else if (p == qRgb(0, 0, 0))
                ++counts[0];
        }
    return counts;
}

struct Played {
    std::vector<QImage> pictures;
    uint32_t recorded = 0;
};

// Plays in `form` (started by `start`) until the window has closed after it; a screenshot of
// each picture named in `shots` (counted from 0) is kept.
Played play(SignDemoForm& form, const std::function<bool()>& start, const std::map<int, QString>& shots) {
    Played played;
    QSignalSpy closed(&form, &SignDemoForm::closedAfterPlay);
    const auto connection = QObject::connect(&form, &SignDemoForm::stepShown, [&] {
        played.pictures.push_back(form.displayBitmap().copy());
        if (const auto shot = shots.find(static_cast<int>(played.pictures.size()) - 1); shot != shots.end())
            saveScreenshot(&form, shot->second);
    });
    if (!start()) return played;
    closed.wait(30000);
    QObject::disconnect(connection);
    played.recorded = form.framesRecorded();
    return played;
}

ProgramPacket packet16(std::vector<EffectEntry> effects, const PictureSlots& pictures = {}) {
    EffectList list;
    for (size_t k = 0; k < effects.size(); ++k) list.store(static_cast<int>(k), effects[k]);
    // A page of Persian letters.
    auto p = BuildProgramPacket16({11, 13, 0, 15, 0xFF}, list, pictures);
    if (!p.ok()) qFatal("%s", p.error().message.c_str());
    return *p;
}

ProgramPacket packet32(const EffectSlot& slot, int width, int height) {
    EffectList32 list;
    list.store(0, slot);
    // The default record (16 px, English "Arial") and a word.
    const std::vector<uint8_t> message = {0xFE, 0x01, 0x09, 0x00, 0x00, 0x00, 0x00, 105, 108, 111, 0xFF};
    auto p = BuildProgramPacket32(message, list, width, height);
    if (!p.ok()) qFatal("%s", p.error().message.c_str());
    return *p;
}

// A heart of 16 x 16 in two colours: red outline (plane A), green inside (plane B).
PictureSlot heartSlot() {
    static const char* rows[16] = {
        "................", "..AAA......AAA..", ".ABBBA....ABBBA.", "ABBBBBA..ABBBBBA",
        "ABBBBBBAABBBBBBA", "ABBBBBBBBBBBBBBA", "ABBBBBBBBBBBBBBA", ".ABBBBBBBBBBBBA.",
        "..ABBBBBBBBBBA..", "...ABBBBBBBBA...", "....ABBBBBBA....", ".....ABBBBA.....",
        "......ABBA......", ".......AA.......", "................", "................"};
    PictureSlot s;
    s.bytes[0] = 16;
    s.bytes[1] = 16;
    s.bytes[2] = 2;
    for (int band = 0; band < 2; ++band)
        for (int plane = 0; plane < 2; ++plane)
            for (int x = 0; x < 16; ++x) {
                uint8_t byte = 0;
                for (int j = 0; j < 8; ++j)
                    if (rows[8 * band + j][x] == (plane == 0 ? 'A' : 'B'))
                        byte |= static_cast<uint8_t>(1u << j);
                s.bytes[static_cast<size_t>(3 + (band * 2 + plane) * 16 + x)] = byte;
            }
    return s;
}

// A packet of one animation page: a bar moving four columns right per frame, eight frames
// twice at speed 2.
ProgramPacket animationPacket(int width) {
    std::vector<uint8_t> data;
    for (int frame = 0; frame < 8; ++frame) {
        // Run-length, rows from the top: each row dark up to the bar, a 4-column bar, dark after.
        for (int row = 0; row < 16; ++row) {
            const int before = 10 + 4 * frame;
            data.push_back(static_cast<uint8_t>(before));
            data.push_back(0x80 | 4);
            data.push_back(static_cast<uint8_t>(width - before - 4));
        }
    }
    const size_t length = 11 + data.size();
    std::vector<uint8_t> bytes(20, 0xFF);
    bytes[1] = 1;
    const std::vector<uint8_t> header = {
        0xFD, 1, 8, 0, static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8), 0x22,
        0,    0, 0, 0};
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return ProgramPacket{bytes, bytes.size()};
}

}  // namespace

class SignDemoEffectsTest : public QObject {
    Q_OBJECT
  private slots:
    void simulate16();
    void applyTimeRecordsEverySecond();
    void simulate32();
};

void SignDemoEffectsTest::simulate16() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(16 << 20);
    TFDemo16& form = *main->forms().FDemo16;
    SteppingClock clock;
    form.setClock(&clock);
    const SignHandover sign{96, 16, 5, kColours, 0};
    PictureSlots pictures;
    pictures[0] = heartSlot();
    struct Case {
        std::map<int, QString> shots;  // the first is checked
        ProgramPacket packet;
        size_t pictures;
        bool color1Only;
    };
    const std::vector<Case> cases = {
        {{{2, "sign-time-16"}}, packet16({{68, 0}}), 6, true},
        {{{0, "sign-date-16"}, {1, "sign-weekday-16"}}, packet16({{69, 0}}), 6, true},
        {{{0, "sign-temperature-16"}}, packet16({{70, 0}}), 1, true},
        {{{15, "sign-bmp-scroll-16"}}, packet16({{80, 0x01}}, pictures), 16 + 17, false},
        {{{5, "sign-animation-page-16"}}, animationPacket(96), 16, true},
    };
    for (const Case& c : cases) {
        const auto& [shotIndex, name] = *c.shots.begin();
        const Played p = play(
            form, [&] { return form.playProgram(c.packet, false, sign); }, c.shots);
        QVERIFY2(p.pictures.size() == c.pictures,
                 qPrintable(name + QStringLiteral(" %1").arg(p.pictures.size())));
        const QImage& shot = p.pictures[static_cast<size_t>(shotIndex)];
        QCOMPARE(shot.size(), QSize(192, 32));
        const auto counts = colourCounts(shot);
        QVERIFY2(counts[1] > 0, qPrintable(name));
        if (c.color1Only)
            QVERIFY2(counts[2] == 0 && counts[3] == 0, qPrintable(name));
        else
            QVERIFY2(counts[2] > 0, qPrintable(name));
        QVERIFY(!form.isVisible());
    }
}

void SignDemoEffectsTest::applyTimeRecordsEverySecond() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(16 << 20);
    main->document().createBlank({96, 16, 5});
    TFDemo16& form = *main->forms().FDemo16;
    SteppingClock clock;
    form.setClock(&clock);
    const Played p = play(form,
                          [&] {
                              return form.playProgram(packet16({{68, 0}}), true, {96, 16, 5, kColours, 0});
                          },
                          {});
    QCOMPARE(p.pictures.size(), size_t{6});
    QCOMPARE(p.recorded, 6u);
    QCOMPARE(main->document().frameCount(), 7);
}

void SignDemoEffectsTest::simulate32() {
    ScriptedDialogsGuard dialogs;
    auto main = ProjectMainBlock(16 << 20);
    TFDemo32& form = *main->forms().FDemo32;
    SteppingClock clock;
    form.setClock(&clock);
    const SignHandover sign{96, 32, 5, kColours, 0};
    EffectSlot time;
    time.code = 68;
    time.parameter = 0;
    time.area = {8, 0, 24, 96};
    EffectSlot date = time;
    date.code = 69;
    date.area = {0, 0, 32, 96};
    // The date runs as a marquee (96 + its width steps); in the round after it Random plays
    // the message and the play ends.
    struct Case {
        QString name;
        ProgramPacket packet;
        int shot;
    };
    const std::vector<Case> cases = {
        {"sign-time-32", packet32(time, 96, 32), 1},
        {"sign-date-32", packet32(date, 96, 32), 120},
    };
    for (const Case& c : cases) {
        const Played p =
            play(form, [&] { return form.playProgram(c.packet, false, sign); }, {{c.shot, c.name}});
        QVERIFY2(p.pictures.size() > static_cast<size_t>(c.shot), qPrintable(c.name));
        const QImage& shot = p.pictures[static_cast<size_t>(c.shot)];
        QCOMPARE(shot.size(), QSize(96, 32));
        QVERIFY2(colourCounts(shot)[1] > 0, qPrintable(c.name));
        QVERIFY(!form.isVisible());
    }
}

QTEST_MAIN(SignDemoEffectsTest)
#include "SignDemoEffects_test.moc"

// The transition player's state machine driven by a fake clock, a fake timer and a host that
// records its events and delivers posted messages when the test says so.
#include "core/transitions/TransitionPlayer.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/transitions/FakeStepTimer.h"

namespace glow {
namespace {

using glow::testing::FakeStepTimer;

// Stands in for the window. tickCount reads the fake clock now, progress and finish posts wait in
// posted, and each Do* callback appends one string to events, so a test can compare the exact
// order of start, progress, complete and stop. Posts reach the player only when deliver runs,
// called either by a test or by pumpMessagesUntil.
class RecordingHost : public TransitionHost {
  public:
    // One queued post. Its generation goes back to the player with it, which lets the
    // stale-completion test hand over a finished run's posts after a newer transition has started.
    struct Posted {
        bool finished;
        uint64_t generation;
    };
    // Must be set before anything is delivered or DoProgress runs, since both dereference it; the
    // fixture and the timer-device test set it right after building their player.
    TransitionPlayer* player = nullptr;
    // Fake clock read by tickCount; only runTicks, a test or pumpMessagesUntil moves it.
    uint32_t now = 5000;
    int width = 100, height = 100;
    uint32_t backgroundColor = 0x00123456;
    // When true, renderBackground throws std::runtime_error, so preparing a transition fails.
    bool failBackground = false;
    std::vector<std::string> events;
    std::deque<Posted> posted;
    int pumps = 0;
    // Runs at the start of each pump with the 1-based pump count, before the queue is delivered;
    // the window-thread loop tests use it to stop or restart the player in the middle of a run.
    std::function<void(int pump)> onPump;

    uint32_t tickCount() override { return now; }
    int clientWidth() override { return width; }
    int clientHeight() override { return height; }
    // The progress byte is dropped; only the generation is queued, since progressPosted takes
    // nothing else.
    void postProgress(uint8_t, uint64_t generation) override { posted.push_back({false, generation}); }
    void postFinished(uint64_t generation) override { posted.push_back({true, generation}); }
    // Stands for the wait between two loop steps: deliver what is queued, then advance the clock
    // to the deadline so the next step sees the delay as elapsed.
    void pumpMessagesUntil(uint32_t until) override {
        ++pumps;
        if (onPump) onPump(pumps);
        deliver();
        // The difference is read as signed 32-bit, so the clock only moves forward, even across
        // the uint32_t wrap: with now 5000, an until of 4990 gives −10 and leaves now alone, while
        // now 0xFFFFFFF0 and until 16 give +32 and the clock moves to 16.
        if (static_cast<int32_t>(until - now) > 0) now = until;
    }
    // Returns a solid bitmap of the requested rectangle's size in backgroundColor, which the
    // OverDraw test compares the screen against.
    Bitmap32 renderBackground(IntRect r) override {
        if (failBackground) throw std::runtime_error("no background");
        return Bitmap32(r.width(), r.height(), backgroundColor);
    }
    // Reads the player's progress at the moment of the callback, so the recorded string holds the
    // value the player reports with.
    void DoProgress() override { events.push_back("progress " + std::to_string(player->Progress())); }
    void DoComplete() override { events.push_back("complete"); }
    void DoStart(Bitmap32&, Bitmap32&) override { events.push_back("start"); }
    void DoStop() override { events.push_back("stop"); }

    // What the window thread does with the queue.
    void deliver() {
        // Drains in FIFO order until empty, so any post appended while delivering is also handed
        // over in this call.
        while (!posted.empty()) {
            // The entry is copied and removed before the player is called, so whatever the call
            // appends lands behind it and this post is never handed over twice.
            const Posted m = posted.front();
            posted.pop_front();
            if (m.finished)
                player->finishedPosted(m.generation);
            else
                player->progressPosted(m.generation);
        }
    }
    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

class PlayerTest : public ::testing::Test {
  protected:
    // host, timer and player are declared in that order, so the player is built from references to
    // members that already exist; the back pointer can only be set once the player exists.
    PlayerTest() { host.player = &player; }

    // Solid test image, 8 x 4 unless told otherwise.
    static Bitmap32 picture(uint32_t color, int w = 8, int h = 4) { return Bitmap32(w, h, color); }
    // Ticks as a running timer would, `ms` apart, delivering posted messages after each.
    int runTicks(int ms = 40, int limit = 1000) {
        int n = 0;
        // limit bounds the loop if fire keeps returning true.
        while (n < limit) {
            host.now += static_cast<uint32_t>(ms);
            // The clock moves before fire, so the player sees ms elapsed. A false fire ends the
            // run and is not counted, so a run with step 4 returns 25, one tick for each of 4, 8,
            // ..., 100.
            if (!timer.fire()) break;
            host.deliver();
            ++n;
        }
        return n;
    }
    std::vector<std::string> progressEvents(std::initializer_list<int> values) {
        std::vector<std::string> out;
        for (int v : values) out.push_back("progress " + std::to_string(v));
        return out;
    }
    // ScreenBitmap is read while the player's ShowLock is held; the result is returned by value,
    // so the test can keep it after the lock is released.
    Bitmap32 screen() {
        std::lock_guard lock(player.ShowLock());
        return player.ScreenBitmap();
    }

    RecordingHost host;
    FakeStepTimer timer;
    TransitionPlayer player{host, timer, 7};
};

TEST_F(PlayerTest, DefaultsOfANewPlayer) {
    EXPECT_EQ(player.Style(), 51);
    EXPECT_EQ(player.StyleName(), "Appear and Contract to middle");
    EXPECT_EQ(player.Step(), 4);
    EXPECT_EQ(player.Delay(), 40);
    EXPECT_TRUE(player.Threaded());
    EXPECT_TRUE(player.OverDraw());
    EXPECT_FALSE(player.Manual() || player.Reverse() || player.ExactTiming() || player.Busy());
    EXPECT_FALSE(player.Stretch() || player.Proportional() || player.Center());
    EXPECT_EQ(player.FrameWidth(), 0);
    EXPECT_EQ(player.Progress(), 0);
}

// Worked cases: 0 and 1 become 1, 4 and 100 stay as they are, 101 and 150 fall to 99, and 65536
// ends at 1, as 0 does.
TEST_F(PlayerTest, StepIsClampedIntoOneToNinetyNineOrAHundred) {
    const std::pair<int, int> cases[] = {{0, 1},    {1, 1},    {4, 4},    {100, 100},
                                         {101, 99}, {150, 99}, {65536, 1}};
    for (auto [given, kept] : cases) {
        player.setStep(given);
        EXPECT_EQ(player.Step(), kept) << given;
    }
}

// Out-of-range numbers are ignored and keep the last style: 177 leaves 176 and −3 leaves 33. Names
// match regardless of case ("FADE" gives 119, "custom" gives 0), an unknown name leaves 119, and a
// name held twice selects its lower number, 18. The cases run in order, so each expectation
// depends on the one before it.
TEST_F(PlayerTest, StyleAndStyleNameIgnoreWhatIsNotInTheTable) {
    struct Case {
        int style;
        const char* name;  // set by name when given
        int expected;
    };
    const Case cases[] = {
        {176, nullptr, 176},
        {177, nullptr, 176},  // above the table: ignored
        {0, "custom", 0},
        {0, "FADE", 119},
        {0, "no such style", 119},
        {0, "Expand from bottom", 18},  // held twice: the lower number
        {0, "expand in from top", 25},
        {33, nullptr, 33},
        {-3, nullptr, 33},
        {0, nullptr, 0},
    };
    for (const Case& c : cases) {
        if (c.name)
            player.setStyleName(c.name);
        else
            player.setStyle(c.style);
        EXPECT_EQ(player.Style(), c.expected) << c.style << " " << (c.name ? c.name : "");
    }
    // The last case left style 0, whose name is reported as Custom.
    EXPECT_EQ(player.StyleName(), "Custom");
    player.setDelay(70000);
    // Only the low 16 bits are kept: 70000 − 65536 = 4464.
    EXPECT_EQ(player.Delay(), 70000 & 0xFFFF) << "Delay is a 16-bit value";
}

// Resolution 4 is a tenth of the 40 ms period. The 25th tick reaches 100 and the player stops its
// timer, so the 26th fire returns false and runTicks reports 25.
TEST_F(PlayerTest, ThreadedForwardStepsByFourThenCompletesAndStops) {
    player.ExecuteTransition(picture(0xFF0000));
    EXPECT_TRUE(player.Busy());
    EXPECT_EQ(host.events, std::vector<std::string>{"start"});
    ASSERT_TRUE(timer.running);
    EXPECT_EQ(timer.period, 40);
    EXPECT_EQ(timer.resolution, 4);
    EXPECT_EQ(runTicks(), 25);
    std::vector<std::string> expected{"start"};
    for (int p = 4; p <= 100; p += 4) expected.push_back("progress " + std::to_string(p));
    expected.push_back("complete");
    expected.push_back("stop");
    EXPECT_EQ(host.events, expected);
    EXPECT_FALSE(player.Busy());
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(screen(), picture(0xFF0000)) << "the screen keeps the last step";
}

// Style 5 with Reverse counts progress down by the step: 100 at the start, 90 after one tick and 0
// at the end, and complete is still reported once. Of the 8 columns, x = 6 is already red at 90.
TEST_F(PlayerTest, ReverseStartsAtTheNewImageAndEndsOnTheOld) {
    player.setStyle(5);  // Reveal from left
    player.setReverse(true);
    player.setStep(10);
    player.ExecuteTransition(picture(0xFF0000));
    EXPECT_EQ(player.Progress(), 100);
    const Bitmap32 old = screen();
    runTicks(40, 1);
    EXPECT_EQ(player.Progress(), 90);
    EXPECT_EQ(screen().pixel(6, 0), 0xFF0000u) << "mostly the new image at 90";
    runTicks();
    EXPECT_EQ(player.Progress(), 0);
    EXPECT_EQ(host.events.back(), "stop");
    EXPECT_EQ(host.count("complete"), 1);
    EXPECT_EQ(screen(), old);
}

// Each step is the configured step scaled by the elapsed time over the delay: 4 × 60 / 40 = 6,
// then 4 × 10 / 40 = 1 (7), 4 × 50 / 40 = 5 (12) and 4 × 40 / 40 = 4 (16).
TEST_F(PlayerTest, ExactTimingScalesTheStepWithTheTimeThatPassed) {
    player.setExactTiming(true);
    player.ExecuteTransition(picture(0xFF0000));
    for (int ms : {60, 10, 50, 40}) runTicks(ms, 1);
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"start", "progress 6", "progress 7", "progress 12", "progress 16"}));
}

// The timer was started for delay 30, so ticks keep coming after the delay becomes 0. From
// progress 0 the first tick reports 100 and finishes, so runTicks counts 1.
TEST_F(PlayerTest, ExactTimingWithDelayZeroJumpsToTheEnd) {
    player.setExactTiming(true);
    player.setDelay(30);
    player.ExecuteTransition(picture(0xFF0000));
    player.setDelay(0);  // while the timer runs: every later step is −1
    EXPECT_EQ(runTicks(30), 1);
    EXPECT_EQ(host.events, (std::vector<std::string>{"start", "progress 100", "complete", "stop"}));
}

// Two 30 ms ticks at delay 30 give 4 and 8. After the delay drops to 0, each tick lowers progress
// by one, from 7 down to 0, and only the tick after 0 jumps to 100 and completes.
TEST_F(PlayerTest, ExactTimingWithDelayZeroAboveZeroStepsBackThenJumps) {
    player.setExactTiming(true);
    player.setDelay(30);
    player.ExecuteTransition(picture(0xFF0000));
    runTicks(30, 2);
    ASSERT_EQ(player.Progress(), 8);
    player.setDelay(0);
    runTicks(30);
    std::vector<std::string> expected{"start", "progress 4", "progress 8"};
    for (int p = 7; p >= 0; --p) expected.push_back("progress " + std::to_string(p));
    for (const char* e : {"progress 100", "complete", "stop"}) expected.push_back(e);
    EXPECT_EQ(host.events, expected);
}

// Reverse begins at 100, so the first −1 step at delay 0 ends the run at 0 in one tick, well
// within the limit of 5.
TEST_F(PlayerTest, ReverseWithExactTimingAndDelayZeroEnds) {
    player.setExactTiming(true);
    player.setReverse(true);
    player.setDelay(30);
    player.ExecuteTransition(picture(0xFF0000));
    player.setDelay(0);
    EXPECT_EQ(runTicks(30, 5), 1);
    EXPECT_EQ(host.events, (std::vector<std::string>{"start", "progress 0", "complete", "stop"}));
}

// Each case gets its own host, timer and player, because the player keeps references to them. In
// these cases the first Caps value acts as a floor and the second as a ceiling for the period, and
// the resolution is a tenth of the period but never below the floor: delay 300 on {1, 100} gives
// 100 and 10, delay 40 on {5, 100} gives 40 and 5, and delays 0 and 3 give 5 and 5. With caps {0,
// 0} no timer starts and Delay reads 0.
TEST_F(PlayerTest, StartTimerFitsTheDelayToTheTimerDevice) {
    struct Case {
        StepTimer::Caps caps;
        int delay;
        int period, resolution;  // period 0: no timer
    };
    const Case cases[] = {
        {{5, 100}, 40, 40, 5},  // a tenth is finer than the device: its minimum
        {{1, 100}, 40, 40, 4}, {{1, 100}, 300, 100, 10}, {{5, 100}, 0, 5, 5},
        {{5, 100}, 3, 5, 5},   {{0, 0}, 40, 0, 0},  // the device could not be asked
    };
    for (const Case& c : cases) {
        RecordingHost h;
        FakeStepTimer t;
        t.capsValue = c.caps;
        TransitionPlayer p(h, t, 1);
        h.player = &p;
        p.setDelay(c.delay);
        p.ExecuteTransition(picture(0xFF));
        EXPECT_EQ(t.running, c.period != 0) << c.delay;
        EXPECT_EQ(p.Delay(), c.period) << c.delay << ": the property follows";
        if (c.period) {
            EXPECT_EQ(t.period, c.period);
            EXPECT_EQ(t.resolution, c.resolution);
        } else {
            // Without a timer nothing advances the run, so StopTransition is the only way out, and
            // it yields stop without complete.
            EXPECT_TRUE(p.Busy()) << "stays at its first step until stopped";
            EXPECT_EQ(p.Progress(), 0);
            p.StopTransition();
            EXPECT_EQ(h.events, (std::vector<std::string>{"start", "stop"}));
        }
    }
}

// With Threaded off, ExecuteTransition runs every step itself before returning. Between steps it
// calls pumpMessagesUntil with a deadline one delay ahead, so 25 steps take 24 pumps, none after
// the last, and 24 × 40 = 960 ms of fake time.
TEST_F(PlayerTest, WindowThreadLoopStepsAndWaitsTheDelayBetweenSteps) {
    player.setThreaded(false);
    std::vector<uint32_t> pumpTimes;
    host.onPump = [&](int) { pumpTimes.push_back(host.now); };
    const uint32_t start = host.now;
    player.ExecuteTransition(picture(0xFF0000));
    std::vector<std::string> expected{"start"};
    for (int p = 4; p <= 100; p += 4) expected.push_back("progress " + std::to_string(p));
    expected.push_back("complete");
    expected.push_back("stop");
    EXPECT_EQ(host.events, expected);
    ASSERT_EQ(pumpTimes.size(), 24u);
    EXPECT_EQ(pumpTimes[1] - pumpTimes[0], 40u);
    EXPECT_EQ(host.now - start, 24u * 40);
    EXPECT_FALSE(player.Busy());
    EXPECT_FALSE(timer.running);
}

// The third pump follows the third step (12). Stopping there ends the loop without another step
// and without complete.
TEST_F(PlayerTest, StoppingInsideTheLoopEndsItWithOnlyStop) {
    player.setThreaded(false);
    host.onPump = [&](int pump) {
        if (pump == 3) player.StopTransition();
    };
    player.ExecuteTransition(picture(0xFF0000));
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"start", "progress 4", "progress 8", "progress 12", "stop"}));
    EXPECT_FALSE(player.Busy());
}

// A threaded transition started inside the second pump is not advanced by the loop that was
// waiting: the loop ends, and the new run stays at 0 with its timer running.
TEST_F(PlayerTest, ALoopNeverStepsATransitionStartedWhileItWaited) {
    player.setThreaded(false);
    host.onPump = [&](int pump) {
        if (pump != 2) return;
        player.StopTransition();
        player.setThreaded(true);
        player.ExecuteTransition(picture(0x00FF00));
    };
    player.ExecuteTransition(picture(0xFF0000));
    EXPECT_TRUE(player.Busy());
    EXPECT_EQ(player.Progress(), 0) << "the new transition waits for its timer";
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(host.count("complete"), 0);
}

// Manual mode starts no timer, and SetProgress composes the frame and calls DoProgress before it
// returns. At 50 with style 5, columns 0 to 3 of the 8 are red and columns 4 to 7 still show the
// old picture; style 6 mirrors that.
TEST_F(PlayerTest, ManualProgressComposesAndReportsAtOnce) {
    player.setManual(true);
    player.setStyle(5);  // Reveal from left
    const Bitmap32 red = picture(0xFF0000);
    player.ExecuteTransition(red);
    EXPECT_FALSE(timer.running);
    const Bitmap32 old = screen();
    player.SetProgress(50);
    EXPECT_EQ(host.events, (std::vector<std::string>{"start", "progress 50"}));
    EXPECT_EQ(screen().pixel(3, 0), 0xFF0000u);
    EXPECT_EQ(screen().pixel(4, 0), old.pixel(4, 0));
    // Changing the style while busy redraws the current step at once.
    player.setStyle(6);  // Reveal from right: the step is drawn again at once
    EXPECT_EQ(screen().pixel(3, 0), old.pixel(3, 0));
    EXPECT_EQ(screen().pixel(4, 0), 0xFF0000u);
    // Repeating the current value reports nothing.
    player.SetProgress(50);
    EXPECT_EQ(host.count("progress 50"), 1) << "an unchanged progress does nothing";
    // 150 is clamped to 100, which shows the new picture exactly.
    player.SetProgress(150);
    EXPECT_EQ(player.Progress(), 100);
    EXPECT_EQ(screen(), red);
    player.SetProgress(0);
    EXPECT_EQ(screen(), old);
    player.StopTransition();
    EXPECT_EQ(host.events.back(), "stop");
    // Stopping a manual run reports stop but never complete.
    EXPECT_EQ(host.count("complete"), 0);
}

// Each pixel of the 5 x 3 picture gets its own value, 0x010203 times 1 to 15, so a single
// misplaced pixel at 0 or 100 fails the comparison. The loop includes kStyleCount itself.
TEST_F(PlayerTest, ProgressZeroAndHundredShowTheOldAndTheNewPictureForEveryStyle) {
    player.setManual(true);
    Bitmap32 next(5, 3);
    for (int i = 0; i < 15; ++i) next.data()[i] = 0x010203u * static_cast<uint32_t>(i + 1);
    player.ExecuteTransition(next);
    const Bitmap32 old = screen();
    ASSERT_NE(old, next);
    for (int style = 0; style <= kStyleCount; ++style) {
        player.setStyle(style);
        player.SetProgress(100);
        EXPECT_EQ(screen(), next) << style;
        player.SetProgress(37);
        player.SetProgress(0);
        EXPECT_EQ(screen(), old) << style;
    }
}

// Turning Manual on during a threaded run stops the timer but keeps the run busy at 12. Turning it
// off restarts the timer, and the next tick goes from 12 to 16. Toggling while idle resets
// progress to 0.
TEST_F(PlayerTest, SwitchingManualFreezesAndResumesAThreadedRun) {
    player.ExecuteTransition(picture(0xFF0000));
    runTicks(40, 3);
    ASSERT_EQ(player.Progress(), 12);
    player.setManual(true);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(runTicks(), 0);
    EXPECT_TRUE(player.Busy());
    player.setManual(false);
    EXPECT_TRUE(timer.running);
    runTicks(40, 1);
    EXPECT_EQ(player.Progress(), 16);
    player.StopTransition();
    player.setManual(true);
    EXPECT_EQ(player.Progress(), 0) << "switching while idle rewinds";
}

// With step 50 the second tick reaches 100, the player stops its timer and posts the end, which
// the test holds back. Restarting gives a new generation, so the late end and the first run's
// progress posts are ignored. The new run stays busy at 0, and after it has run there is one
// complete, two stops and one progress 50, the new run's.
TEST_F(PlayerTest, AStaleCompletionNeverFinishesANewerTransition) {
    player.setStep(50);
    player.ExecuteTransition(picture(0xFF0000));
    host.now += 40;
    timer.fire();
    host.now += 40;
    timer.fire();  // reaches 100: stops its timer and posts the end, not yet delivered
    ASSERT_FALSE(timer.running);
    player.StopTransition();
    player.ExecuteTransition(picture(0x00FF00));
    host.deliver();  // the first transition's end arrives late
    EXPECT_TRUE(player.Busy()) << "a stale completion was taken for the new transition";
    EXPECT_EQ(player.Progress(), 0);
    runTicks();
    EXPECT_EQ(host.count("complete"), 1);
    EXPECT_EQ(host.count("stop"), 2);
    EXPECT_EQ(host.count("progress 50"), 1) << "the first transition's progress posts were dropped";
}

// The old picture is the one last shown only when OverDraw is on and the size matches. The first
// run, with nothing shown yet, a 6 x 4 picture after an 8 x 4 one, and a run with OverDraw off all
// start from renderBackground's solid colour instead.
TEST_F(PlayerTest, OverDrawStartsFromTheShownPictureWhenTheSizeMatches) {
    player.setManual(true);
    player.ExecuteTransition(picture(0xFF0000));
    EXPECT_TRUE(player.OldImageFromBackground()) << "nothing shown yet";
    EXPECT_EQ(screen(), picture(host.backgroundColor));
    player.SetProgress(100);
    player.StopTransition();

    player.ExecuteTransition(picture(0x0000FF));
    EXPECT_FALSE(player.OldImageFromBackground());
    EXPECT_EQ(screen(), picture(0xFF0000));
    player.SetProgress(100);
    player.StopTransition();

    player.ExecuteTransition(picture(0x00FF00, 6, 4));  // another size
    EXPECT_TRUE(player.OldImageFromBackground());
    EXPECT_EQ(screen(), picture(host.backgroundColor, 6, 4));
    player.SetProgress(100);
    player.StopTransition();

    player.setOverDraw(false);
    player.ExecuteTransition(picture(0x0000FF, 6, 4));
    EXPECT_TRUE(player.OldImageFromBackground());
    EXPECT_EQ(screen(), picture(host.backgroundColor, 6, 4));
}

// A bitmap with no pixels, default or 0 x 5, starts nothing and reports nothing. A second start
// while busy keeps the generation and the single start event.
TEST_F(PlayerTest, EmptyPicturesAndSecondStartsAreIgnored) {
    player.ExecuteTransition(Bitmap32());
    player.ExecuteTransition(Bitmap32(0, 5));
    EXPECT_FALSE(player.Busy());
    EXPECT_TRUE(host.events.empty());
    player.ExecuteTransition(picture(1));
    const uint64_t gen = player.generation();
    player.ExecuteTransition(picture(2));
    EXPECT_EQ(player.generation(), gen);
    EXPECT_EQ(host.count("start"), 1);
}

// The exception from renderBackground passes out of ExecuteTransition and leaves the player idle
// with no timer, so the next call starts normally.
TEST_F(PlayerTest, AFailedPreparationFreesAndPassesTheErrorOn) {
    host.failBackground = true;
    EXPECT_THROW(player.ExecuteTransition(picture(0xFF0000)), std::runtime_error);
    EXPECT_FALSE(player.Busy());
    EXPECT_FALSE(timer.running);
    host.failBackground = false;
    player.ExecuteTransition(picture(0xFF0000));
    EXPECT_TRUE(player.Busy());
}

// ClearDisplay does nothing while busy; once the player is idle it empties the screen and resets
// both rectangles to empty.
TEST_F(PlayerTest, ClearDisplayOnlyWhenIdle) {
    player.setManual(true);
    player.ExecuteTransition(picture(0xFF0000));
    player.ClearDisplay();
    EXPECT_FALSE(screen().empty()) << "ignored while busy";
    player.StopTransition();
    player.ClearDisplay();
    EXPECT_TRUE(screen().empty());
    EXPECT_EQ(player.PictureRect(), IntRect{});
    EXPECT_EQ(player.SourceRect(), IntRect{});
}

// The arguments are client width and height, frame, picture width and height, then the three
// flags. Centring 50 x 20 in 100 x 100 gives left 25 and top 40; a proportional stretch makes it
// 100 x 40 at top 30. A 200 x 100 picture shrinks to 100 x 50 with proportional alone, and centred
// without scaling its left edge is −50. With frame 1 in 768 x 256 the inner area is 766 x 254, the
// fit is 762 x 254, and the left edge is 1 + (766 − 762) / 2 = 3.
TEST(PictureRect, FitFillCentreAndFrame) {
    struct Case {
        int cw, ch, frame, w, h;
        bool proportional, stretch, center;
        IntRect expected;
    };
    const Case cases[] = {
        {100, 100, 0, 50, 20, false, false, false, {0, 0, 50, 20}},
        {100, 100, 0, 50, 20, false, false, true, {25, 40, 75, 60}},
        {100, 100, 0, 50, 20, false, true, false, {0, 0, 100, 100}},
        {100, 100, 0, 50, 20, true, true, true, {0, 30, 100, 70}},
        {100, 100, 0, 50, 20, true, false, false, {0, 0, 50, 20}},     // fits: left alone
        {100, 100, 0, 200, 100, true, false, false, {0, 0, 100, 50}},  // larger: shrunk
        {100, 100, 0, 200, 100, false, false, true, {-50, 0, 150, 100}},
        {386, 130, 1, 384, 128, false, false, false, {1, 1, 385, 129}},
        {768, 256, 1, 384, 128, true, true, true, {3, 1, 765, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calculatePictureRect(c.cw, c.ch, c.frame, c.w, c.h, c.proportional, c.stretch, c.center),
                  c.expected)
            << c.w << "x" << c.h << " in " << c.cw << "x" << c.ch;
}

// Tiles are laid from the rectangle's top-left corner in steps of the tile size and kept only
// where they meet the clip. For the rectangle from (2, 2) with 4 x 4 tiles, columns start at 2, 6,
// 10 and so on, and the clip 9..12 by 11..13 needs the tiles at x 6 and x 10 in the row at 10. In
// the first case the tile at x 8 is listed although it overhangs the 10-wide rectangle.
TEST(BackgroundTiles, StartAtTheRectangleCornerAndCoverTheClip) {
    const auto corners = [](const std::vector<IntRect>& tiles) {
        std::vector<std::pair<int, int>> out;
        for (const IntRect& t : tiles) out.push_back({t.left, t.top});
        return out;
    };
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(corners(tileRects({0, 0, 10, 6}, {0, 0, 100, 100}, 4, 4)),
              (V{{0, 0}, {4, 0}, {8, 0}, {0, 4}, {4, 4}, {8, 4}}));
    EXPECT_EQ(corners(tileRects({2, 2, 20, 20}, {9, 11, 12, 13}, 4, 4)), (V{{6, 10}, {10, 10}}));
    EXPECT_TRUE(tileRects({0, 0, 10, 10}, {20, 20, 30, 30}, 4, 4).empty());
    // A disjoint clip or a tile width of zero gives no tiles.
    EXPECT_TRUE(tileRects({0, 0, 10, 10}, {0, 0, 10, 10}, 0, 4).empty());
}

}  // namespace
}  // namespace glow

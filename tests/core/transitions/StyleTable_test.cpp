// Every row of the style table: its name, its ends, its steps on pictures of every shape (run
// under the sanitizers in CI), and the repeatable pattern of the seeded styles.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/transitions/PictureFixture.h"
#include "core/transitions/TransitionStyles.h"

namespace glow {
namespace {

using testing::patterned;

TEST(StyleTable, HoldsTheNamesAsUsersSeeThem) {
    const auto& table = ShowStyleTable();
    std::multiset<std::string> names;
    for (const ShowStyle& row : table) {
        ASSERT_NE(row.proc, nullptr);
        names.insert(row.name);
    }
    // There are 176 rows but 174 distinct names: styles 18 and 33 share one name, as do 25 and 34.
    EXPECT_EQ(names.size(), 176u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 174u) << "two names are held twice";
    struct Case {
        int style;
        const char* name;
    };
    const Case cases[] = {
        {0, "Custom"},
        {1, "Expand from right"},
        {18, "Expand from bottom"},
        {33, "Expand from bottom"},
        {25, "Expand in from top"},
        {34, "Expand in from top"},
        {51, "Appear and Contract to middle"},
        {76, "Unven shred from bottom"},
        {119, "Fade"},
        {135, "Push and sqeeze down"},
        {146, "Rectangles apear from left and disapear to right"},
        {176, "Slide out from top"},
        {177, ""},
        {-1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(styleName(c.style), c.name) << c.style;
    // styleByName ignores case and returns the lower style of a shared name (18, not 33); a
    // partial name finds nothing and gives −1.
    EXPECT_EQ(styleByName("expand from bottom"), 18);
    EXPECT_EQ(styleByName("EXPAND IN FROM TOP"), 25);
    EXPECT_EQ(styleByName("Custom"), 0);
    EXPECT_EQ(styleByName("Expand from"), -1);
    for (int k = 1; k <= kStyleCount; ++k)
        if (k != 33 && k != 34) {
            EXPECT_EQ(styleByName(styleName(k)), k);
        }
}

TEST(StepExtent, CarriesTheProgressToTheLargerSideAndTheRatioToTheOther) {
    struct Case {
        int w, h, progress, x, y;
    };
    const Case cases[] = {
        {384, 128, 50, 192, 64}, {128, 384, 50, 64, 192}, {100, 100, 37, 37, 37}, {1, 1, 49, 0, 0},
        {1, 1, 50, 1, 1},        {1000, 1, 1, 10, 0},     {1000, 2, 75, 750, 2},  {3, 2, 50, 2, 1},
    };
    for (const Case& c : cases) {
        const StepExtent e = stepExtent(c.w, c.h, c.progress);
        EXPECT_EQ(e.X, c.x) << c.w << "x" << c.h << " at " << c.progress;
        EXPECT_EQ(e.Y, c.y) << c.w << "x" << c.h << " at " << c.progress;
    }
    for (int p = 0; p <= 100; ++p) EXPECT_EQ(stepExtent(64, 64, p).X, stepExtent(64, 64, p).Y);
}

TEST(StyleTable, ProgressZeroIsTheOldPictureAndHundredTheNewOneExactly) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {40, 17}}) {
        const Bitmap32 oldImage = patterned(w, h, 1), newImage = patterned(w, h, 2);
        for (int style = 1; style <= kStyleCount; ++style) {
            TransitionRandom rnd = TransitionRandom::forNewImage(5);
            StyleWorkspace work;
            Bitmap32 screen;
            // screen starts empty and composeTransitionFrame sizes it; progress 0 and 100 must
            // give the two pictures bit for bit for every style, even on 1 × 1.
            composeTransitionFrame(screen, oldImage, newImage, style, 0, rnd, work);
            EXPECT_EQ(screen, oldImage) << style;
            composeTransitionFrame(screen, oldImage, newImage, style, 100, rnd, work);
            EXPECT_EQ(screen, newImage) << style;
        }
    }
}

// Every style at every step on pictures of every shape the document allows, from a single
// pixel to the widest strip: nothing may be read or written outside a picture (the sanitizer
// run watches) and the new picture stays as it is.
struct Sweep {
    int w, h, first, last;
};

class EveryStyleEveryStep : public ::testing::TestWithParam<Sweep> {};

TEST_P(EveryStyleEveryStep, StaysInsideThePicturesAndLeavesTheNewOneAlone) {
    const Sweep c = GetParam();
    const Bitmap32 oldImage = patterned(c.w, c.h, 11);
    const Bitmap32 newImage = patterned(c.w, c.h, 12);
    // image starts equal to newImage and is passed as the new picture to every step; it is
    // compared with newImage once per style, so a write into it is caught at that style.
    Bitmap32 image = newImage;
    Bitmap32 screen;
    StyleWorkspace work;
    for (int style = c.first; style <= c.last; ++style) {
        // Each style gets its own generator id, and that generator runs on across all 99 steps of
        // the style, while work is shared by every style and step.
        TransitionRandom rnd = TransitionRandom::forNewImage(0x9E3779B9u + static_cast<uint32_t>(style));
        for (int p = 1; p <= 99; ++p) {
            screen = oldImage;
            drawTransitionStep(style, screen, image, p, rnd, work);
            ASSERT_EQ(screen.width(), c.w);
            ASSERT_EQ(screen.height(), c.h);
        }
        ASSERT_EQ(image, newImage) << "style " << style << " wrote into the new picture";
    }
}

std::vector<Sweep> sweeps() {
    std::vector<Sweep> out;
    for (auto [w, h] : {std::pair{1, 1}, {2, 1}, {3, 2}, {1000, 1}, {1000, 2}})
        out.push_back({w, h, 1, kStyleCount});
    // The 384 × 128 picture is split into groups of 22 styles starting at 1, 23, 45 and so on,
    // each run as its own test instance.
    for (int first = 1; first <= kStyleCount; first += 22) out.push_back({384, 128, first, first + 21});
    return out;
}

// Names each instance from its size and style range, as in 384x128_styles1to22.
INSTANTIATE_TEST_SUITE_P(Sizes, EveryStyleEveryStep, ::testing::ValuesIn(sweeps()), [](const auto& info) {
    const Sweep& c = info.param;
    return std::to_string(c.w) + "x" + std::to_string(c.h) + "_styles" + std::to_string(c.first) + "to" +
           std::to_string(c.last);
});

TEST(StyleTable, StylesWithoutARunningGeneratorDrawTheSameStepTheSameWay) {
    const Bitmap32 oldImage = patterned(50, 30, 3), newImage = patterned(50, 30, 4);
    for (int style = 1; style <= kStyleCount; ++style) {
        if (styleUsesRunningRandom(style)) continue;
        for (int p : {7, 50, 93}) {
            // b's generator has run on, and its workspace holds another step: neither may matter.
            TransitionRandom a = TransitionRandom::forNewImage(77), b = TransitionRandom::forNewImage(77);
            b.generator.next(1000);
            StyleWorkspace wa, wb;
            Bitmap32 first = oldImage, second = oldImage;
            // The step at 100 − p runs first in b's workspace and its picture is then discarded; a
            // style that uses no running generator must still draw step p exactly as a does.
            drawTransitionStep(style, second, newImage, 100 - p, b, wb);
            second = oldImage;
            drawTransitionStep(style, first, newImage, p, a, wa);
            drawTransitionStep(style, second, newImage, p, b, wb);
            EXPECT_EQ(first, second) << style << " at " << p;
        }
    }
}

TEST(StyleTable, SeededStylesKeepWhatTheyShowedAndPutTheSeedBack) {
    // These seeded styles start from seed 4242; after each step the seed must be 4242 again, every
    // pixel already shown must stay shown, the number shown must never fall, and near the end more
    // than half must be new.
    for (int style : {128, 169, 170, 171}) {
        for (auto [w, h] : {std::pair{100, 20}, {384, 128}, {1000, 2}}) {
            const Bitmap32 oldImage(w, h, 0x000000), newImage(w, h, 0xFFFFFF);
            TransitionRandom rnd = TransitionRandom::forNewImage(0xC0FFEEu);
            rnd.generator.setSeed(4242);
            StyleWorkspace work;
            Bitmap32 before = oldImage, screen;
            size_t shownBefore = 0;
            for (int p = 1; p <= 99; ++p) {
                screen = oldImage;
                drawTransitionStep(style, screen, newImage, p, rnd, work);
                EXPECT_EQ(rnd.generator.seed(), 4242u) << style;
                size_t shown = 0;
                for (size_t i = 0; i < screen.pixelCount(); ++i) {
                    shown += screen.data()[i] != 0;
                    if (before.data()[i] != 0) {
                        ASSERT_NE(screen.data()[i], 0u) << style << " hid at " << p;
                    }
                }
                EXPECT_GE(shown, shownBefore);
                shownBefore = shown;
                before = screen;
            }
            EXPECT_GT(shownBefore, screen.pixelCount() / 2) << style << ": most is shown near the end";
        }
    }
}

}  // namespace
}  // namespace glow

/*
 * Interprets a 16-row program packet page by page and keeps the five plane sets the effect
 * routines work on. RunSignProgram walks the pages from byte 20. Each page is rendered into Page
 * and centred into WorkPlanes. Each of its effects is then looked up in effectTable, and its
 * routine calls back into ShowStep, StepDelay and the plane copies. PreviousPlanes holds the
 * picture from before the page and TargetPlanes the centred page, so an effect can move from one
 * to the other; a stop seen after any effect blanks the sign and ends the page's loops.
 */
#include "core/signs/SignPlayer16.h"

#include <algorithm>

#include "core/signs/EffectCatalog.h"
#include "core/signs/ProgramPacket.h"
#include "core/signs/SignEffects.h"
#include "core/signs/SignPageRender.h"

namespace glow {

namespace {

constexpr size_t kFirstPage = 20;
constexpr uint8_t kAnimationPage = 0xFD;
constexpr size_t kAnimationHeader = 11;
constexpr int kEffectPause = 500;

void copyColumns(const SignPlanes16& from, SignPlanes16& to, int columns) {
    std::copy_n(from.a.begin(), columns, to.a.begin());
    std::copy_n(from.b.begin(), columns, to.b.begin());
}

}  // namespace

SignPlayer16::SignPlayer16(Random& random, SignClock& clock, const SignFonts16& fonts)
    : SignPlayerBase(random, clock, kPlayBuffer16), fonts_(fonts) {}

void SignPlayer16::RunSignProgram(SignStepSink& sink) {
    startRun(sink);
    drawState.startPlay();
    ReadPosition = static_cast<int32_t>(kFirstPage);
    // Byte 1 counts the pages, 0 standing for 256; a buffer of one byte or none plays nothing.
    int pages = playBuffer_.size() > 1 ? (playBuffer_[1] == 0 ? 256 : playBuffer_[1]) : 0;
    while (!stopped() && pages > 0 && static_cast<size_t>(ReadPosition) < playBuffer_.size()) {
        const size_t before = static_cast<size_t>(ReadPosition);
        playPage();
        // playPage leaves ReadPosition unchanged on a page it cannot read, so without this check
        // the loop would spin on that page until the count ran out.
        if (static_cast<size_t>(ReadPosition) <= before) break;  // nothing more to read
        --pages;
    }
    PlayDone = 1;
}

// One page and its effect list; ReadPosition moves past them (it stays where it was when the
// page cannot be read).
void SignPlayer16::playPage() {
    const std::span<const uint8_t> buffer(playBuffer_);
    const size_t at = static_cast<size_t>(ReadPosition);
    if (buffer[at] == kAnimationPage) {
        // An animation page carries its own repeat count and speed and no effect list; the
        // next page follows its L bytes.
        if (at + 6 > buffer.size()) return;
        // L is the little-endian word at bytes 4 and 5 and spans the whole page from its first
        // byte; below 11 or running past the buffer, the page counts as unreadable.
        const size_t length = buffer[at + 4] | (static_cast<size_t>(buffer[at + 5]) << 8);
        if (length < kAnimationHeader || at + length > buffer.size()) return;
        EffectCode = kAnimationPage;
        animationPageRoutine16()(*this);
        ReadPosition = static_cast<int32_t>(at + length);
        return;
    }
    auto page = readPage16(buffer, at);
    if (!page) return;
    size_t position = at;
    // The renderer sees the buffer only up to the page's end, never its effect list.
    RenderPage(fonts_, buffer.first(at + page->length), position, {width(), caret}, drawState, Page);
    // The picture still in WorkPlanes is saved as PreviousPlanes before the new page replaces it;
    // BeginEffect brings it back for effects without Clear Screen.
    CopyPlanes(51);
    PageToWork();
    CentrePage();

    // A page with no effects still plays its first entry once per repeat.
    const int effects = std::max(page->effectCount, 1);
    const int repeat = page->repeat == 0 ? 256 : page->repeat;
    for (int r = 0; r < repeat && !stopped(); ++r) {
        for (int e = 0; e < effects; ++e) {
            EffectCode = page->entries[static_cast<size_t>(e)].code;
            EffectParam = page->entries[static_cast<size_t>(e)].parameter;
            const SignEffectRow16* row = findSignEffect(effectTable, EffectCode);
            EffectVariant = row ? row->variant : 0;
            if (row) row->play(*this);
            // The page's delay counts pauses of StepDelay(500), 1001 ms each while not recording;
            // the preview effect gets none.
            if (EffectCode != effect::kPreview)
                for (int d = 0; d < page->delay; ++d) StepDelay(kEffectPause);
            if (stopped()) {
                blankAfterStop();
                break;
            }
        }
    }
    // The next page starts after this page and the ten bytes that follow it.
    ReadPosition = static_cast<int32_t>(at + page->length + 10);
}

// A stopped program leaves the sign dark: the blank picture is drawn although StopPlay is set
// (it is not recorded).
void SignPlayer16::blankAfterStop() {
    WorkPlanes.clear();
    ShownPlanes.clear();
    if (sink_) sink_->show(shown());
    StopPlay = 1;
}

void SignPlayer16::ShowStep() {
    const int w = width();
    std::copy_n(WorkPlanes.a.begin(), w, ShownPlanes.a.begin());
    // Colour type 0 shows plane B dark whatever WorkPlanes holds.
    if (Sign16ColorType == 0)
        std::fill_n(ShownPlanes.b.begin(), w, uint16_t{0});
    else
        std::copy_n(WorkPlanes.b.begin(), w, ShownPlanes.b.begin());
    // A stop seen before the picture was drawn records nothing: the bitmap would still hold
    // the step before. A picture that was drawn is recorded, whatever came while drawing it.
    if (DrawSignDisplay()) recordShown(shown());
}

void SignPlayer16::StepDelay(int n) { waitStep(stepDelayMilliseconds16(n)); }

bool SignPlayer16::DrawSignDisplay() {
    pollStop();
    if (stopped() || !sink_) return false;
    sink_->show(shown());
    return true;
}

void SignPlayer16::BeginEffect() {
    CopyPlanes(21);
    ClearShownAndWork();
    if (!(EffectParam & 1)) CopyPlanes(15);
}

void SignPlayer16::CopyPlanes(int code) {
    const int w = width();
    switch (code) {
        case 12:
            copyColumns(TargetPlanes, WorkPlanes, w);
            break;
        case 13:
            copyColumns(SparePlanes, WorkPlanes, w);
            break;
        case 15:
            copyColumns(PreviousPlanes, WorkPlanes, w);
            break;
        case 21:
            copyColumns(WorkPlanes, TargetPlanes, w);
            break;
        case 31:
            copyColumns(WorkPlanes, SparePlanes, w);
            break;
        case 51:
            copyColumns(WorkPlanes, PreviousPlanes, w);
            break;
        default:
            break;
    }
}

void SignPlayer16::PageToWork() {
    for (int c = 0; c < kSignColumns16; ++c) {
        WorkPlanes.a[static_cast<size_t>(c)] = Page.columnA(c + 1);
        WorkPlanes.b[static_cast<size_t>(c)] = Page.columnB(c + 1);
    }
}

void SignPlayer16::CentrePage() {
    const int64_t display = width();
    if (static_cast<int64_t>(Page.width) >= display) return;
    // A 60-column page on 100 columns gives margins of 20 and 20; 61 columns give 19 before and 20
    // after.
    const int m = static_cast<int>((display - Page.width) / 2);
    const int after = static_cast<int>(display - Page.width) - m;
    // A margin of no columns is no span: the Word effects step span by span.
    if (m > 0) Page.glyphWidths.insert(Page.glyphWidths.begin(), static_cast<uint16_t>(m));
    if (after > 0) Page.glyphWidths.push_back(static_cast<uint16_t>(after));
    for (auto* plane : {&WorkPlanes.a, &WorkPlanes.b}) {
        // Every column moves m places toward the end of the array and the first m are zeroed, so
        // the page sits after a blank margin of m columns.
        std::copy_backward(plane->begin(), plane->end() - m, plane->end());
        std::fill_n(plane->begin(), m, uint16_t{0});
    }
}

void SignPlayer16::ClearShownAndWork() {
    WorkPlanes.clear();
    ShownPlanes.clear();
}

void SignPlayer16::ClearPagePlanes() { Page.clear(); }

void SignPlayer16::PreviewPage() {
    Picture strip(kPreviewStripWidth16, kPreviewStripHeight16, 0);
    for (int k = 0; k < 291; ++k) {
        // Page column previewOffset + 1 lands at the strip's right edge: k 0 fills x 579 and 580,
        // k 290 only x 0, as x -1 is skipped.
        const int64_t column = static_cast<int64_t>(Page.previewOffset) + k + 1;
        const uint16_t a = Page.columnA(column);
        const uint16_t b = Page.columnB(column);
        for (int row = 0; row < 16; ++row) {
            // The row's bit of plane A and of plane B form the two plane bits colours.of expects;
            // each LED row covers pixel rows 2row and 2row + 1.
            const Color c = colours.of(((a >> row) & 1u) | (((b >> row) & 1u) << 1));
            for (int x : {579 - 2 * k, 580 - 2 * k}) {
                if (x < 0) continue;
                strip.at(x, 2 * row) = c;
                strip.at(x, 2 * row + 1) = c;
            }
        }
    }
    if (sink_) sink_->preview(strip);
}

}  // namespace glow

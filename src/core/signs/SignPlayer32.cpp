/*
 * Interprets a 32-row program message by message over planes kept as 8-row bands, and offers the
 * band operations its effect routines build on. A text message is copied and put back in typing
 * order, then played round its effect slots. Each slot sets the effect, its flags and the work
 * area; layOutPage renders lines into SourcePlanes, the effect moves them into ScreenPlanes, and
 * ShowStep copies ScreenPlanes into DisplayPlanes for the sink. Rounds end once the layout reports
 * the message done after the last slot, or when a round changes nothing; setSign must size the
 * planes first, and with no bands or columns nothing plays.
 */
#include "core/signs/SignPlayer32.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/signs/EffectCatalog.h"
#include "core/signs/SignEffects.h"
#include "core/signs/SignMessage.h"

namespace glow {

namespace {

constexpr int kBandRows = 8;
constexpr int kEffectPause = 800;
constexpr uint8_t kRandom = 62;
constexpr uint8_t kMarqueeRight = 80;
constexpr uint8_t kMarqueeLeft = 81;
constexpr uint8_t kFirstEnglishFont = 9;

bool isClockCode(uint8_t code) { return code >= 68 && code <= 70; }
// The effects that draw the message themselves, without the line layout.
bool drawsTextItself(uint8_t code) {
    return code == 66 || code == 67 || code == 71 || code == 72 || code == 75 || code == 76;
}

}  // namespace

WorkArea clampWorkArea(const WorkArea& area, int signWidth, int signHeight) {
    // The area is snapped to whole bands and kept at least one band high and one column wide: on a
    // 32-row sign, top 5 and bottom 12 become rows 0 to 8.
    const int bands = std::max(signHeight / kBandRows, 1);
    const int width = std::max(signWidth, 1);
    WorkArea a;
    const int topBand = std::clamp(area.top / kBandRows, 0, bands - 1);
    const int bottomBand = std::clamp(area.bottom / kBandRows, topBand + 1, bands);
    a.top = topBand * kBandRows;
    a.bottom = bottomBand * kBandRows;
    a.left = std::clamp(area.left, 0, width - 1);
    a.right = std::clamp(area.right, a.left + 1, width);
    return a;
}

std::vector<uint8_t> RestoreTypingOrder(std::span<const uint8_t> message) {
    // Display order reverses every English run segment by segment; doing it again brings the
    // run back into typing order. Numbers in Persian digits stay as the display holds them: the
    // line layout turns only English runs round, so they read the right way on every line.
    std::vector<SignMessage::Element> elements;
    for (size_t p = 0; p < message.size() && message[p] != stream::kEnd;) {
        SignMessage::Element e;
        // A record byte with too few bytes left for a whole record is kept as a plain value.
        if (message[p] == stream::kRecord && p + recordSize(SignFamily::Rows32) <= message.size()) {
            e.kind = SignMessage::Element::Record;
            e.record = AttributeRecord{message[p + 1], message[p + 2], message[p + 3], message[p + 4]};
            p += recordSize(SignFamily::Rows32);
        } else {
            e.value = message[p++];
        }
        elements.push_back(e);
    }
    return serializeStream(SignFamily::Rows32, reverseEnglishRuns(SignFamily::Rows32, elements));
}

SignPlayer32::SignPlayer32(Random& random, SignClock& clock, const SignFonts32& fonts)
    : SignPlayerBase(random, clock, kPlayBuffer32), fonts_(fonts) {}

void SignPlayer32::setSign(int width, int height) {
    Sign32Width = std::max(width, 0);
    // Height is cut to whole bands: 20 rows give 2 bands and a height of 16. Rebuilding the planes
    // drops whatever picture they held.
    BandCount = std::max(height, 0) / kBandRows;
    Sign32Height = BandCount * kBandRows;
    ScreenPlanes = BandPlanes(BandCount, Sign32Width);
    SourcePlanes = BandPlanes(BandCount, Sign32Width);
    DisplayPlanes = BandPlanes(BandCount, Sign32Width);
    for (BandPlane& p : TempPlanes) p = BandPlane(BandCount, Sign32Width);
    area = clampWorkArea(area, Sign32Width, Sign32Height);
}

void SignPlayer32::RunSignProgram(SignStepSink& sink) {
    startRun(sink);
    drawState.startPlay();
    ReadPosition = 40;
    // The reader stops at MessageEnd (bytes 2, 3 and 9), at the buffer's end and at a message
    // position holding 0xFD; every message it gives lies inside the program.
    auto program = readSignProgram32(playBuffer_);
    if (program && BandCount > 0 && Sign32Width > 0) {
        for (const ProgramView32::Message& m : program->messages) {
            if (stopped()) break;
            // Routines that read ReadPosition see the message's start; afterwards it moves past
            // the message and its effect list.
            ReadPosition = static_cast<int32_t>(m.offset);
            currentMessage = m;
            if (m.image)
                imageMessageRoutine32()(*this);
            else
                playTextMessage(m);
            ReadPosition = static_cast<int32_t>(m.offset + m.length + EffectList32::kBytes);
        }
    }
    PlayDone = 1;
}

void SignPlayer32::playTextMessage(const ProgramView32::Message& m) {
    const auto bytes = std::span<const uint8_t>(playBuffer_).subspan(m.offset, m.length);
    MessageCopy.assign(bytes.begin(), bytes.end());
    // layOutPage renders lines from this typing-order copy, not from the message as stored.
    TypingOrderCopy = RestoreTypingOrder(MessageCopy);
    EffectBlockPosition = m.offset + m.length;
    // An empty effect list shows nothing.
    const int effects = m.effectCount;
    if (effects == 0) return;
    const int repeat = m.repeat == 0 ? 256 : m.repeat;
    for (int r = 0; r < repeat && !stopped(); ++r) {
        layout.startMessage();
        // Each repeat starts the layout afresh and cycles the slots from slot 0 until MorePages
        // turns false.
        MorePages = true;
        int slot = 0;
        bool secondRound = false;
        bool lastPlayed = false;
        // Where the message stood after the last whole round of effects.
        std::optional<std::pair<size_t, bool>> roundEnd;
        while (MorePages) {
            loadSlot(m.effectSlots[static_cast<size_t>(slot)], secondRound);
            layOutPage();
            if (EffectCode == kRandom) {
                // The generator is reseeded from the clock each time, then picks one of the
                // table's codes.
                random_.setSeed(clock_.seed());
                EffectCode = RandomEffectTable[random_.next(static_cast<uint32_t>(RandomEffectTable.size()))];
            }
            const SignEffectRow32* row = findSignEffect(effectTable, EffectCode);
            EffectVariant = row ? row->variant : 0;
            if (row) row->play(*this);
            if (slot == effects - 1) lastPlayed = true;
            // The message ends only once every slot has played at least once and the layout has
            // run out of text.
            if (lastPlayed && layout.messageDone) MorePages = false;
            if (++slot == effects) {
                slot = 0;
                // A round after the first that leaves the message where the round before left it
                // would do so for ever (effects that draw the text themselves and never finish
                // it): the message ends there.
                const std::pair<size_t, bool> now{layout.linePosition, layout.messageDone};
                if (secondRound && roundEnd == now) MorePages = false;
                roundEnd = now;
                secondRound = true;
            }
            // Each pause unit is StepDelay(800): 801 ms while not recording, nothing while
            // recording.
            for (int p = 0; p < m.pause; ++p) StepDelay(kEffectPause);
            if (stopped()) {
                blankAfterStop();
                return;
            }
        }
    }
}

void SignPlayer32::loadSlot(const EffectSlot& slot, bool secondRound) {
    EffectCode = slot.code;
    // After the first round Time, Date and Temperature give the page to a random effect.
    if (secondRound && isClockCode(EffectCode)) EffectCode = kRandom;
    CurrentEffectFlags = slot.parameter;
    CurrentPictureNumber = slot.picture;
    // Each slot brings its own area, clamped to the sign's bands and columns.
    area = clampWorkArea(slot.area, Sign32Width, Sign32Height);
}

// The page of this step: as many lines as the area holds, from LinePosition on.
void SignPlayer32::layOutPage() {
    // Once the message is done, the source area is not cleared, so it keeps the last page laid
    // out.
    if (!layout.messageDone) ClearSourceArea();
    layout.lineTop = area.top;
    layout.lineTooWide = false;
    // Time, Date and Temperature draw their own content, so no lines are laid out and the line
    // position stays.
    if (isClockCode(EffectCode)) return;
    if (drawsTextItself(EffectCode)) {
        LineColumns.textWidth = 0;
        // These effects take the whole message: the layout restarts at position 0 each time, and a
        // zero width cannot trigger the marquee below.
        layout.linePosition = 0;
        return;
    }
    const auto width = static_cast<uint32_t>(areaWidth());
    while (layout.lineTop < area.bottom && !layout.messageDone && !layout.lineTooWide) {
        RenderLine(fonts_, TypingOrderCopy, area, layout, drawState, LineColumns, random_);
        if (LineColumns.textWidth > width && layout.lineTop != area.top) {
            // Too wide below the first line: it waits for the next step.
            CentreLinesInArea(layout, area, SourcePlanes);
            LineColumns.textWidth = 0;
            // The line position goes back to where the too-wide line began and messageDone is
            // cleared, so the next page starts with that line.
            layout.linePosition = layout.lineStart;
            layout.messageDone = false;
        } else if (LineColumns.textWidth <= width) {
            PlaceLine(LineColumns, layout, area, SourcePlanes);
        }
    }
    // A first line too wide for the area runs through it as a marquee: Persian fonts from the
    // left, English fonts from the right.
    if (LineColumns.textWidth > width) {
        // Byte 2 of the attributes after the line is read as a font number: below 9 picks code 80,
        // otherwise 81, and the marquee runs with no flags.
        EffectCode = layout.attributeAfterLine[2] < kFirstEnglishFont ? kMarqueeRight : kMarqueeLeft;
        CurrentEffectFlags = 0;
    }
}

void SignPlayer32::PlaySignPreview(SignStepSink& sink) {
    startRun(sink);
    drawState.startPlay();
    ReadPosition = 40;
    auto program = readSignProgram32(playBuffer_);
    if (program) {
        for (const ProgramView32::Message& m : program->messages) {
            if (stopped()) break;
            currentMessage = m;
            if (!m.image) {
                RenderPreviewLine(fonts_, std::span<const uint8_t>(playBuffer_).subspan(m.offset, m.length),
                                  caret, drawState, preview);
                // At least slot 0 is checked, so a message with an empty effect list still
                // previews if slot 0 holds the preview code.
                const int slots = std::max(m.effectCount, 1);
                for (int s = 0; s < slots; ++s)
                    if (m.effectSlots[static_cast<size_t>(s)].code == effect::kPreview) PreviewPage();
            }
            ReadPosition = static_cast<int32_t>(m.offset + m.length + EffectList32::kBytes);
        }
    }
    PlayDone = 1;
}

void SignPlayer32::blankAfterStop() {
    ClearPlayerPlanes();
    if (sink_) sink_->show(shown());
    StopPlay = 1;
}

void SignPlayer32::ShowStep() {
    // After a stop nothing more is shown: the picture would never be seen, nor recorded.
    if (stopped()) return;
    // Effects draw into ScreenPlanes; the sink only ever sees DisplayPlanes, copied whole at each
    // step.
    DisplayPlanes = ScreenPlanes;
    DrawSignDisplay();
    recordShown(shown());
}

void SignPlayer32::StepDelay(int n) { waitStep(stepDelayMilliseconds32(n)); }

void SignPlayer32::DrawSignDisplay() {
    if (!sink_) return;
    sink_->show(shown());
    // The picture is shown before the stop poll, so the step during which a stop was asked for is
    // still drawn.
    pollStop();
}

void SignPlayer32::ClearWorkArea() {
    // Bands run from area.top / 8 up to but not including area.bottom / 8; the screen planes and
    // the shown copy are both cleared, so the next draw shows the area dark even before a
    // ShowStep.
    for (int band = area.top / kBandRows; band < area.bottom / kBandRows; ++band)
        for (int c = area.left; c < area.right; ++c) {
            ScreenPlanes.a.set(band, c, 0);
            ScreenPlanes.b.set(band, c, 0);
            DisplayPlanes.a.set(band, c, 0);
            DisplayPlanes.b.set(band, c, 0);
        }
}

void SignPlayer32::ClearSourceArea() {
    for (int band = area.top / kBandRows; band < area.bottom / kBandRows; ++band)
        for (int c = area.left; c < area.right; ++c) {
            SourcePlanes.a.set(band, c, 0);
            SourcePlanes.b.set(band, c, 0);
            // Plane c is cleared too, as the column shifts carry it along with a and b.
            SourcePlanes.c.set(band, c, 0);
        }
}

void SignPlayer32::CopyPlanes(int code) {
    // Only 12 (source into screen) and 21 (screen into source) copy, and only planes a and b
    // inside the area; any other code does nothing.
    if (code != 12 && code != 21) return;
    BandPlanes& from = code == 12 ? SourcePlanes : ScreenPlanes;
    BandPlanes& to = code == 12 ? ScreenPlanes : SourcePlanes;
    for (int band = area.top / kBandRows; band < area.bottom / kBandRows; ++band)
        for (int c = area.left; c < area.right; ++c) {
            to.a.set(band, c, from.a.get(band, c));
            to.b.set(band, c, from.b.get(band, c));
        }
}

void SignPlayer32::ShiftColumnsDown(int sourceRow, int column) {
    if (column < 0 || column >= Sign32Width) return;
    const int from = sourceRow / kBandRows;
    const int bit = sourceRow % kBandRows;
    for (auto [screen, source] :
         {std::pair{&ScreenPlanes.a, &SourcePlanes.a}, std::pair{&ScreenPlanes.b, &SourcePlanes.b},
          std::pair{&ScreenPlanes.c, &SourcePlanes.c}}) {
        // The bit pushed into the area's top row is source row sourceRow (row 13 is band 1, bit
        // 5); a negative row feeds a dark pixel.
        unsigned carry = sourceRow >= 0 ? (source->get(from, column) >> bit) & 1u : 0u;
        for (int band = area.top / kBandRows; band < area.bottom / kBandRows; ++band) {
            const unsigned v = screen->get(band, column);
            screen->set(band, column, static_cast<uint8_t>((v << 1) | carry));
            // Bit 7 of one band carries into bit 0 of the band below; the last band's bit 7 leaves
            // the area.
            carry = v >> 7;
        }
    }
}

void SignPlayer32::ShiftColumnsUp(int sourceRow, int column) {
    if (column < 0 || column >= Sign32Width) return;
    const int from = sourceRow / kBandRows;
    const int bit = sourceRow % kBandRows;
    for (auto [screen, source] :
         {std::pair{&ScreenPlanes.a, &SourcePlanes.a}, std::pair{&ScreenPlanes.b, &SourcePlanes.b},
          std::pair{&ScreenPlanes.c, &SourcePlanes.c}}) {
        unsigned carry = sourceRow >= 0 ? (source->get(from, column) >> bit) & 1u : 0u;
        // Bands are walked from the bottom up: each byte moves one bit toward bit 0, its bit 0
        // carries into bit 7 of the band above, and the source row enters at the bottom.
        for (int band = area.bottom / kBandRows - 1; band >= area.top / kBandRows; --band) {
            const unsigned v = screen->get(band, column);
            screen->set(band, column, static_cast<uint8_t>((v >> 1) | (carry << 7)));
            carry = v & 1u;
        }
    }
}

void SignPlayer32::ShiftAreaRight(int column) {
    if (column < 0 || column + 1 >= Sign32Width) return;
    // The bytes of column go into column + 1 for every band of the area, in all three screen
    // planes; column + 1 must lie on the sign.
    for (BandPlane* p : {&ScreenPlanes.a, &ScreenPlanes.b, &ScreenPlanes.c})
        for (int band = area.top / kBandRows; band < area.bottom / kBandRows; ++band)
            p->at(band, column + 1) = p->at(band, column);
}

void SignPlayer32::ShiftAreaLeft(int column) {
    // Column takes the bytes of column + 1, in every band of the area and all three screen planes.
    if (column < 0 || column + 1 >= Sign32Width) return;
    for (BandPlane* p : {&ScreenPlanes.a, &ScreenPlanes.b, &ScreenPlanes.c})
        for (int band = area.top / kBandRows; band < area.bottom / kBandRows; ++band)
            p->at(band, column) = p->at(band, column + 1);
}

void SignPlayer32::PutColumn(int size, int column, uint32_t bits, BandPlane& plane) {
    if (column < 0 || column >= Sign32Width) return;
    const int bands = areaHeight() / kBandRows;
    const bool doubled = size >= 2;
    // Sizes 12 and 16 use rows 8..23 of the line column, 24 and 32 all of it; the text sits in
    // the middle bands of the area.
    const int first = doubled ? (areaHeight() - 32) / 16 : (areaHeight() - 16) / 16;
    const int count = doubled ? 4 : 2;
    const int fromByte = doubled ? 0 : 1;
    for (int k = 0; k < count; ++k) {
        const int band = first + k;
        if (band < 0 || band >= bands) continue;
        plane.set(area.top / kBandRows + band, column, static_cast<uint8_t>(bits >> (8 * (fromByte + k))));
    }
}

void SignPlayer32::PutColumnPair(int size, int column, uint32_t a, uint32_t b) {
    PutColumn(size, column, a, ScreenPlanes.a);
    PutColumn(size, column, b, ScreenPlanes.b);
}

void SignPlayer32::ClearPlayerPlanes() {
    ScreenPlanes.clear();
    DisplayPlanes.clear();
}

SignDisplay SignPlayer32::shown() const { return SignDisplay::bands(DisplayPlanes.a, DisplayPlanes.b); }

void SignPlayer32::PreviewPage() {
    Picture strip(kPreviewStripWidth32, kPreviewStripHeight32, 0);
    for (int i = 0; i < PreviewLine32::kColumns; ++i) {
        const uint32_t a = preview.shown.columnA(i);
        const uint32_t b = preview.shown.columnB(i);
        // Column i of the preview line is drawn mirrored at x 765 - i, its 32 rows one pixel below
        // the strip's top.
        for (int row = 0; row < 32; ++row)
            strip.at(765 - i, row + 1) = colours.of(((a >> row) & 1u) | (((b >> row) & 1u) << 1));
    }
    if (sink_) sink_->preview(strip);
}

}  // namespace glow

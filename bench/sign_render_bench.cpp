// Sign renderers per keystroke: the editor re-renders the 16-row page of the whole message and
// the 32-row preview line after every edit (target under 1 ms each), each beside a plain fill
// of the same column words in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/signs/SignLayout32.h"
#include "core/signs/SignMessage.h"
#include "core/signs/SignPageRender.h"
#include "core/signs/SignRender.h"

namespace {

using namespace glow;

// Persian words with an English word every third, the colour type changing every few words
// (bold contours, shadows and rainbows among them), typed until the text has `characters`.
SignMessage makeMessage(SignFamily family, int characters, uint8_t size) {
    SignMessage message(family);
    const SignText persian = {200, 202, 32, 225, 199, 32, 211, 212, 227, 32};
    const SignText english = {'a', 'b', 'c', ' ', '1', '2', ' '};
    SignText text;
    int word = 0;
    while (static_cast<int>(text.size()) < characters) {
        const SignText& w = (word % 3 == 2) ? english : persian;
        text.insert(text.end(), w.begin(), w.end());
        ++word;
    }
    text.resize(static_cast<size_t>(characters));
    EncodeRequest r;
    r.text = text;
    r.caret = characters;
    r.current = family == SignFamily::Rows16 ? AttributeRecord{0, 3, 0, 0} : AttributeRecord{size, 2, 0, 0};
    EncodeMessage(message, r);
    const uint8_t colours[] = {0, 9, 17, 19, 28, 31, 34, 39, 14};
    int k = 0;
    for (int caret = 15; caret < characters; caret += 30) {
        r.kind = EditRequest::ReattributeWord;
        r.caret = caret;
        r.current.colour = colours[k++ % std::size(colours)];
        EncodeMessage(message, r);
    }
    return message;
}

// About 2,000 page columns: the page the original player's planes were sized for.
constexpr int kPageCharacters = 330;
constexpr int kDisplayWidth = 384;

void BM_RenderPage16_Full(benchmark::State& state) {
    const SignMessage message = makeMessage(SignFamily::Rows16, kPageCharacters, 0);
    const std::vector<uint8_t>& stream = message.displayStream();
    const SignFonts16 fonts = builtInSignFonts16();
    SignPage16 page;
    for (auto _ : state) {
        SignDrawState draw = SignDrawState::family16();
        size_t readPosition = 0;
        RenderPage(fonts, stream, readPosition, RenderPageOptions{kDisplayWidth, kPageCharacters}, draw,
                   page);
        benchmark::DoNotOptimize(page.a.data());
    }
    state.counters["page_columns"] = page.width;
}
BENCHMARK(BM_RenderPage16_Full)->Unit(benchmark::kMicrosecond);

// The floor of a page: both planes of the same number of columns filled once.
void BM_Baseline_FillPage16(benchmark::State& state) {
    const SignMessage message = makeMessage(SignFamily::Rows16, kPageCharacters, 0);
    SignPage16 rendered;
    SignDrawState draw = SignDrawState::family16();
    size_t readPosition = 0;
    RenderPage(builtInSignFonts16(), message.displayStream(), readPosition, {kDisplayWidth, 0}, draw,
               rendered);
    std::vector<uint16_t> a(rendered.width + 1), b(rendered.width + 1);
    uint16_t value = 0;
    for (auto _ : state) {
        std::fill(a.begin(), a.end(), ++value);
        std::fill(b.begin(), b.end(), value);
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_Baseline_FillPage16)->Unit(benchmark::kMicrosecond);

// A 2,000-character message at 24 px (doubled and smoothed glyphs) with the caret at its end:
// the whole line is measured, the strip's 765 columns drawn.
constexpr int kLineCharacters = 2000;

void BM_RenderPreviewLine32_Full(benchmark::State& state) {
    const SignMessage message = makeMessage(SignFamily::Rows32, kLineCharacters, Size24);
    const std::vector<uint8_t>& stream = message.displayStream();
    const SignFonts32 fonts = builtInSignFonts32();
    PreviewLine32 preview;
    for (auto _ : state) {
        SignDrawState draw = SignDrawState::family32();
        RenderPreviewLine(fonts, stream, kLineCharacters, draw, preview);
        benchmark::DoNotOptimize(preview.shown.a.data());
    }
    state.counters["line_columns"] = preview.totalWidth;
}
BENCHMARK(BM_RenderPreviewLine32_Full)->Unit(benchmark::kMicrosecond);

// The floor of the preview: the message read once and the strip's columns filled.
void BM_Baseline_ReadMessageFillStrip32(benchmark::State& state) {
    const SignMessage message = makeMessage(SignFamily::Rows32, kLineCharacters, Size24);
    const std::vector<uint8_t>& stream = message.displayStream();
    std::vector<uint8_t> copy(stream.size());
    std::vector<uint32_t> a(PreviewLine32::kColumns), b(PreviewLine32::kColumns);
    uint32_t value = 0;
    for (auto _ : state) {
        std::memcpy(copy.data(), stream.data(), stream.size());
        std::fill(a.begin(), a.end(), ++value);
        std::fill(b.begin(), b.end(), value);
        benchmark::DoNotOptimize(copy.data());
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_Baseline_ReadMessageFillStrip32)->Unit(benchmark::kMicrosecond);

}  // namespace

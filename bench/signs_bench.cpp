// Sign messages: one keystroke re-encodes a 2,000-character message and its display stream
// (target under 1 ms), and a program packet is built from it (target under 0.5 ms), each
// beside copying the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/signs/ProgramPacket.h"
#include "core/signs/SignMessage.h"

namespace {

using namespace glow;

constexpr int kCharacters = 2000;

// Persian words with English words among them, a colour change every few words: the message
// keeps about a hundred records, automatic ones included.
SignMessage makeMessage(SignFamily family, SignText& text) {
    SignMessage message(family);
    const SignText persian = {200, 202, 32, 225, 199, 32, 211, 212, 227, 32};
    const SignText english = {'a', 'b', 'c', ' ', '1', '2', ' '};
    text.clear();
    int word = 0;
    while (static_cast<int>(text.size()) < kCharacters) {
        const SignText& w = (word % 3 == 2) ? english : persian;
        text.insert(text.end(), w.begin(), w.end());
        ++word;
    }
    text.resize(kCharacters);
    EncodeRequest r;
    r.text = text;
    r.caret = kCharacters;
    r.current = family == SignFamily::Rows16 ? AttributeRecord{0, 0, 0, 0} : AttributeRecord{1, 0, 0, 0};
    EncodeMessage(message, r);
    for (int caret = 15; caret < kCharacters; caret += 40) {
        r.kind = EditRequest::ReattributeWord;
        r.caret = caret;
        r.current.colour = static_cast<uint8_t>((caret / 40) % 19);
        EncodeMessage(message, r);
    }
    return message;
}

void keystrokes(benchmark::State& state, SignFamily family) {
    SignText text;
    SignMessage message = makeMessage(family, text);
    EncodeRequest r;
    r.current = message.inForce();
    const int at = kCharacters / 2;
    bool typed = false;
    for (auto _ : state) {
        // Alternately type a letter in the middle and take it away again.
        if (!typed)
            text.insert(text.begin() + at, 200);
        else
            text.erase(text.begin() + at);
        r.text = text;
        r.caret = typed ? at : at + 1;
        typed = !typed;
        if (!EncodeMessage(message, r).ok()) state.SkipWithError("refused");
        benchmark::DoNotOptimize(message.displayStream().data());
    }
    state.counters["stream_bytes"] = static_cast<double>(message.messageStream().size());
}

void BM_EncodeKeystroke16_2000(benchmark::State& state) { keystrokes(state, SignFamily::Rows16); }
BENCHMARK(BM_EncodeKeystroke16_2000)->Unit(benchmark::kMicrosecond);

void BM_EncodeKeystroke32_2000(benchmark::State& state) { keystrokes(state, SignFamily::Rows32); }
BENCHMARK(BM_EncodeKeystroke32_2000)->Unit(benchmark::kMicrosecond);

// The physical floor of a keystroke: writing both streams of the same size once.
void BM_Baseline_CopyBothStreams16_2000(benchmark::State& state) {
    SignText text;
    const SignMessage message = makeMessage(SignFamily::Rows16, text);
    const std::vector<uint8_t>& source = message.messageStream();
    std::vector<uint8_t> a(source.size()), b(source.size());
    for (auto _ : state) {
        std::memcpy(a.data(), source.data(), source.size());
        std::memcpy(b.data(), message.displayStream().data(), source.size());
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_Baseline_CopyBothStreams16_2000)->Unit(benchmark::kMicrosecond);

void BM_BuildProgramPacket16_2000(benchmark::State& state) {
    SignText text;
    const SignMessage message = makeMessage(SignFamily::Rows16, text);
    EffectList list;
    list.store(0, {1, 0x03});
    list.store(1, {41, 0x0C});
    const PictureSlots slots{};
    for (auto _ : state) {
        auto packet = BuildProgramPacket16(message.displayStream(), list, slots);
        benchmark::DoNotOptimize(packet->bytes.data());
    }
}
BENCHMARK(BM_BuildProgramPacket16_2000)->Unit(benchmark::kMicrosecond);

void BM_BuildProgramPacket32_2000(benchmark::State& state) {
    SignText text;
    const SignMessage message = makeMessage(SignFamily::Rows32, text);
    EffectList32 list;
    list.store(0, EffectSlot{1, 0x03, {0, 0, 32, 384}, 0xFF});
    for (auto _ : state) {
        auto packet = BuildProgramPacket32(message.displayStream(), list, 384, 32);
        benchmark::DoNotOptimize(packet->bytes.data());
    }
}
BENCHMARK(BM_BuildProgramPacket32_2000)->Unit(benchmark::kMicrosecond);

// The floor of a packet: a fresh buffer of the packet's size filled and the message copied in.
void BM_Baseline_FillAndCopyPacket32_2000(benchmark::State& state) {
    SignText text;
    const SignMessage message = makeMessage(SignFamily::Rows32, text);
    const std::vector<uint8_t>& source = message.displayStream();
    for (auto _ : state) {
        std::vector<uint8_t> packet(std::max<size_t>(3601, source.size() + 84), 0xFF);
        std::memcpy(packet.data() + 40, source.data(), source.size());
        benchmark::DoNotOptimize(packet.data());
    }
}
BENCHMARK(BM_Baseline_FillAndCopyPacket32_2000)->Unit(benchmark::kMicrosecond);

}  // namespace

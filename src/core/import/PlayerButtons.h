#pragma once
// The speed bar of the GIF and Flash dialogs: which buttons may be pressed, and where
// "Back One Frame" and "Forward One Frame" go, for n frames, frame c shown.
namespace glow {

struct PlayerButtons {
    bool play = false, stop = false, rewind = false, back = false, next = false, forward = false;
    bool operator==(const PlayerButtons&) const = default;
};

constexpr PlayerButtons playerButtons(int n, int c, bool playing, bool loop) {
    PlayerButtons b;
    b.play = !playing && n > 1;
    b.stop = playing;
    b.rewind = c > 0;
    b.back = n > 1 && (c >= 1 || loop);
    b.next = n > 1 && (c < n - 1 || loop);
    b.forward = c < n - 1;
    return b;
}

// One frame back: before the first wraps to the end when looping, else stays at 0.
constexpr int backFrame(int c, int n, bool loop) {
    const int k = c - 1;
    if (k >= 0) return k;
    return loop ? k + n : 0;
}

// One frame on: past the last wraps to the start when looping, else stays on the last.
constexpr int nextFrame(int c, int n, bool loop) {
    const int k = c + 1;
    if (k < n) return k;
    return loop ? k - n : n - 1;
}

}  // namespace glow

/*
 * Holds the packets in decoding order and maps each one to the number of the frame it shows, or 0
 * for none. number() sorts the shown packets within key-packet stretches to give the first
 * numbers. settleStart and settle then drop or reorder numbers once decoding shows what came out.
 * Every path ends in findKeys, which lists the key packets that give frames for the binary
 * searches of startFor, keyBefore and keyAfter.
 */
#include "core/import/VideoFrameIndex.h"

#include <algorithm>

#include "core/common/Memory.h"

namespace glow {

Status VideoFrameIndex::add(const Packet& packet) {
    // Frame numbers are int32_t, so the packet count is capped at that limit.
    if (packets_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return makeError(ErrorCode::BadFile, "The video holds more frames than can be counted.");
    return guardAllocation([&]() -> Status {
        packets_.push_back(packet);
        return {};
    });
}

void VideoFrameIndex::number(bool usePictureOrder) {
    // Every picture decoded before a key packet is shown before every picture from it on, so
    // the order is worked out within each stretch from one key packet to the next: times that
    // start again (joined recordings) and picture counts that do stay in their stretch.
    std::vector<uint32_t> shown;
    // Shown packets before the first key packet get stretch 0. Packets never shown, including key
    // packets, are left out of shown and open no stretch.
    std::vector<int64_t> stretch(packets_.size(), 0), value(packets_.size(), 0);
    shown.reserve(packets_.size());
    bool everyTime = true;
    int64_t stretches = 0;
    for (size_t k = 0; k < packets_.size(); ++k) {
        if (!packets_[k].shown) continue;
        if (packets_[k].key) ++stretches;
        stretch[k] = stretches;
        shown.push_back(static_cast<uint32_t>(k));
        everyTime = everyTime && packets_[k].time != kNoTime;
    }
    // Ties keep the decoding order.
    auto before = [&](uint32_t a, uint32_t b) {
        return stretch[a] != stretch[b] ? stretch[a] < stretch[b] : value[a] < value[b];
    };
    // Values are handed out in the current order of shown, and each call receives the value given
    // before it. A stable sort then keeps decoding order among ties.
    auto sortBy = [&](auto valueOf) {
        // A first packet with no value gets the lowest int64_t, which puts it first in its
        // stretch.
        int64_t last = std::numeric_limits<int64_t>::min();
        for (uint32_t k : shown) value[k] = last = valueOf(packets_[k], last);
        std::stable_sort(shown.begin(), shown.end(), before);
    };
    bool ordered = false;
    if (everyTime) {
        sortBy([](const Packet& p, int64_t) { return p.time; });
        // Times are used only if no two frames of one stretch share a time. Times 0, 40, 40 leave
        // a tie, so shown goes back to decoding order for the fallback.
        ordered = std::adjacent_find(shown.begin(), shown.end(), [&](uint32_t a, uint32_t b) {
                      return !before(a, b) && !before(b, a);
                  }) == shown.end();
        if (!ordered) std::sort(shown.begin(), shown.end());
    }
    if (!ordered && usePictureOrder) {
        // A packet without a count follows the packet before it.
        sortBy([](const Packet& p, int64_t last) { return p.pictureOrderKnown ? p.pictureOrder : last; });
        ordered = true;
    }
    if (!ordered) sortBy([](const Packet& p, int64_t last) { return p.time != kNoTime ? p.time : last; });
    frameOf_.assign(packets_.size(), 0);
    for (size_t i = 0; i < shown.size(); ++i) frameOf_[shown[i]] = static_cast<int32_t>(i + 1);
    frames_ = static_cast<int64_t>(shown.size());
    findKeys();
}

void VideoFrameIndex::renumber() {
    std::vector<uint32_t> order;
    order.reserve(static_cast<size_t>(frames_));
    for (size_t k = 0; k < frameOf_.size(); ++k)
        if (frameOf_[k] > 0) order.push_back(static_cast<uint32_t>(k));
    // Keeps the relative order and closes gaps, so numbers 1, 3, 4 become 1, 2, 3.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return frameOf_[a] < frameOf_[b]; });
    for (size_t i = 0; i < order.size(); ++i) frameOf_[order[i]] = static_cast<int32_t>(i + 1);
    frames_ = static_cast<int64_t>(order.size());
    findKeys();
}

void VideoFrameIndex::findKeys() {
    // Their frames come in decoding order too: each starts a stretch shown after the one before.
    keys_.clear();
    for (size_t k = 0; k < packets_.size(); ++k)
        if (packets_[k].key && frameOf_[k] > 0) keys_.push_back(k);
}

std::optional<size_t> VideoFrameIndex::startFor(int64_t n) const {
    // This works because the frames of keys_ rise: upper_bound finds the first key whose frame is
    // past n. With keys at frames 1, 31 and 61, n = 45 gives the key at 31, and n below the first
    // key's frame gives none.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), n,
                                        [&](int64_t frame, size_t key) { return frame < frameOf_[key]; });
    if (after == keys_.begin()) return std::nullopt;
    return *std::prev(after);
}

std::optional<size_t> VideoFrameIndex::keyBefore(size_t k) const {
    // Returns the last key strictly before k, and keyAfter likewise returns the first key strictly
    // after k.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), k);
    if (at == keys_.begin()) return std::nullopt;
    return *std::prev(at);
}

std::optional<size_t> VideoFrameIndex::firstKey() const {
    if (keys_.empty()) return std::nullopt;
    return keys_.front();
}

std::optional<size_t> VideoFrameIndex::lastKey() const {
    if (keys_.empty()) return std::nullopt;
    return keys_.back();
}

std::vector<bool> VideoFrameIndex::cameOut(const std::vector<size_t>& delivered) const {
    std::vector<bool> came(packets_.size(), false);
    for (size_t k : delivered)
        if (k < came.size()) came[k] = true;
    return came;
}

void VideoFrameIndex::settleStart(const std::vector<size_t>& delivered, bool ended) {
    const std::vector<bool> came = cameOut(delivered);
    // The highest number delivered marks how far decoding got. Missing frames below it are
    // dropped, and those above it stay unless the video ended. For example, frames 3, 4, 5
    // arriving without 1 and 2 become 1, 2, 3 after renumber.
    int64_t last = 0;
    for (size_t k : delivered) last = std::max<int64_t>(last, frameOf(k));
    for (size_t k = 0; k < frameOf_.size(); ++k)
        if (frameOf_[k] > 0 && !came[k] && (ended || frameOf_[k] < last)) frameOf_[k] = 0;
    renumber();
}

void VideoFrameIndex::settle(size_t from, size_t to, const std::vector<size_t>& delivered) {
    to = std::min(to, packets_.size());
    if (from >= to) return;
    // The numbers these frames had, handed out again in the order decoding delivered them.
    std::vector<int32_t> numbers;
    for (size_t k = from; k < to; ++k)
        if (frameOf_[k] > 0) numbers.push_back(frameOf_[k]);
    // Packets 10..13 numbered 5, 7, 6, 8 and delivered as 11, 10, 13 get 5, 6, 7, while packet 12
    // gets 0 and renumber closes the gap.
    std::sort(numbers.begin(), numbers.end());
    std::vector<bool> came(to - from, false);
    size_t given = 0;
    for (size_t k : delivered) {
        // Out-of-range, repeated and frameless packets are skipped, so each accepted packet has
        // its own entry in numbers and given never passes its size.
        if (k < from || k >= to || came[k - from] || frameOf_[k] <= 0) continue;
        came[k - from] = true;
        frameOf_[k] = numbers[given++];
    }
    for (size_t k = from; k < to; ++k)
        if (!came[k - from]) frameOf_[k] = 0;
    renumber();
}

std::optional<size_t> VideoFrameIndex::keyAfter(size_t k) const {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), k);
    if (at == keys_.end()) return std::nullopt;
    return *at;
}

}  // namespace glow

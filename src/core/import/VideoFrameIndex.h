#pragma once
// The frames of a video as decoding delivers them: which packets of its video stream give a
// frame, the order the frames are shown in (their numbers, counted from 1), and the key packet
// decoding starts from to reach each of them. Built when a file is opened from what the
// container and the codec's headers say of every packet, then corrected where decoding shows
// that packets give no picture (the start of a recording cut inside a group of pictures, a
// damaged end).
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/common/Result.h"

namespace glow {

class VideoFrameIndex {
  public:
    static constexpr int64_t kNoTime = std::numeric_limits<int64_t>::min();

    struct Packet {
        int64_t pos = -1;              // where it starts in the file; -1 when the container does not say
        int64_t time = kNoTime;        // when it is shown, in the stream's time base
        int64_t decodeTime = kNoTime;  // when it is decoded
        int32_t size = 0;
        int32_t pictureOrder = 0;  // the codec's own count of the picture's place (H.264, HEVC)
        bool pictureOrderKnown = false;
        bool key = false;   // decoding can start here
        bool shown = true;  // false: decoded for the pictures that refer to it, never shown
    };

    // Packets are added in the order they are decoded. Fails only when memory runs out.
    Status add(const Packet& packet);

    // Numbers the frames in the order they are shown: the frames decoded before a key packet
    // first, and among the frames from one key packet to the next, when every frame has a time
    // of its own, the times. Otherwise, when `usePictureOrder` (the codec counts its pictures),
    // that count; otherwise the times there are. A packet without a count or a time follows
    // the packet before it.
    void number(bool usePictureOrder);

    size_t packets() const { return packets_.size(); }
    const Packet& packet(size_t k) const { return packets_[k]; }
    int64_t frames() const { return frames_; }
    // The number of the frame packet k gives; 0 when it gives none.
    int64_t frameOf(size_t k) const { return k < frameOf_.size() ? frameOf_[k] : 0; }

    // The key packet to start decoding from for frame n: the last key packet whose frame
    // comes no later than n. None when decoding must start at the first packet.
    std::optional<size_t> startFor(int64_t n) const;
    // The key packet that decoding can start from before packet k, if there is one.
    std::optional<size_t> keyBefore(size_t k) const;
    std::optional<size_t> firstKey() const;
    std::optional<size_t> lastKey() const;

    // Decoding from the first packet delivered the frames of `delivered` (packets, in the
    // order they came) before it stopped, or before the video ended (`ended`). A frame shown
    // before the last one delivered, or any frame when the video ended, that did not come is
    // no frame: the numbers close up.
    void settleStart(const std::vector<size_t>& delivered, bool ended);
    // Decoding from a key packet before packet `from` on past packet `to` (or to the end of
    // the video) delivered the frames of `delivered`, in that order. The frames of packets
    // from..to - 1 are those that came, in the order they came; the others are no frames.
    // `from` and `to` are where frames start from a key packet, so that the numbers of the
    // frames between them follow one another.
    void settle(size_t from, size_t to, const std::vector<size_t>& delivered);
    // The first key packet after packet k that decoding can start from, if there is one.
    std::optional<size_t> keyAfter(size_t k) const;

  private:
    // Per packet: whether its frame is among `delivered`.
    std::vector<bool> cameOut(const std::vector<size_t>& delivered) const;
    void renumber();
    void findKeys();

    std::vector<Packet> packets_;
    std::vector<int32_t> frameOf_;  // per packet, 0 for none
    std::vector<size_t> keys_;      // key packets giving frames, in decoding order (and so in showing order)
    int64_t frames_ = 0;
};

}  // namespace glow

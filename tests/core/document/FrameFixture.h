#pragma once
// A small document whose frames are told apart byte by byte: frame `tag` has prefix bytes
// 0xA0 + tag, 0xB0 + tag, its first plane byte is `tag` and every other plane byte is
// distinct across the fixture. Tests compare the store against the image a list of tags
// would give (tag -1 is a blank frame).
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/document/Document.h"

namespace glow::testing {

// Small stores keep the tests light; the layout is the same at any capacity.
inline constexpr uint64_t kSmallStore = 1 << 20;

inline std::vector<uint8_t> taggedFrame(const Geometry& g, int tag) {
    std::vector<uint8_t> bytes(g.frameSize(), 0);
    if (tag < 0) return bytes;
    bytes[0] = static_cast<uint8_t>(0xA0 + tag);
    bytes[1] = static_cast<uint8_t>(0xB0 + tag);
    bytes[2] = static_cast<uint8_t>(tag);
    for (size_t i = 3; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(16 + tag * 23 + i);
    return bytes;
}

inline void fillTagged(Document& doc, const Geometry& g, int frames, uint8_t speed) {
    doc.createBlank(g);
    doc.setFrameCount(static_cast<uint32_t>(frames));
    doc.frameStore().setSpeed(speed);
    for (int k = 0; k < frames; ++k) {
        const auto bytes = taggedFrame(g, k);
        std::memcpy(doc.frame(static_cast<uint32_t>(k)), bytes.data(), bytes.size());
    }
    doc.modified = false;
}

// The store bytes 0 .. `length` of a document made of the frames `tags` (zeros after it).
inline std::vector<uint8_t> expectedStore(const Geometry& g, const std::vector<int>& tags, uint8_t speed,
                                          size_t length) {
    std::vector<uint8_t> store(length, 0);
    const uint32_t count = static_cast<uint32_t>(tags.size());
    const uint32_t used = static_cast<uint32_t>(g.usedLengthFor(count));
    for (int i = 0; i < 4; ++i) {
        store[1 + i] = static_cast<uint8_t>(count >> (8 * i));
        store[5 + i] = static_cast<uint8_t>(used >> (8 * i));
    }
    store[9] = speed;
    for (size_t k = 0; k < tags.size(); ++k) {
        const auto bytes = taggedFrame(g, tags[k]);
        std::memcpy(store.data() + g.frameOffset(k), bytes.data(), bytes.size());
    }
    return store;
}

// The tag of each frame (its first plane byte) as the store holds them.
inline std::vector<int> storedTags(const Document& doc) {
    std::vector<int> tags;
    for (int32_t k = 0; k < doc.frameCount(); ++k) tags.push_back(doc.frame(static_cast<uint32_t>(k))[2]);
    return tags;
}

inline std::vector<uint8_t> storeBytes(const Document& doc, size_t length) {
    return std::vector<uint8_t>(doc.frameStore().data(), doc.frameStore().data() + length);
}

}  // namespace glow::testing

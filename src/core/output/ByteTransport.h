#pragma once
// A byte link to the controller as the upload sees it. The serial layer implements it over a
// real device; tests implement it with a scripted peer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/common/Result.h"

namespace glow {

class ByteTransport {
  public:
    virtual ~ByteTransport() = default;
    // Sends all bytes (or fails with the link's message).
    virtual Status write(std::span<const uint8_t> bytes) = 0;
    // Number of received bytes waiting to be read.
    virtual size_t queued() = 0;
    // Waits until at least `count` bytes are queued or `timeoutMs` milliseconds have passed,
    // and returns the number queued then.
    virtual size_t waitForInput(size_t count, int timeoutMs) = 0;
    // Takes up to buffer.size() queued bytes; returns how many.
    virtual size_t read(std::span<uint8_t> buffer) = 0;
    // Drops every queued byte.
    virtual void discardInput() = 0;
};

}  // namespace glow

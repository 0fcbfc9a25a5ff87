/*
 * Connects the code under test to a SimulatedController. Each successful write is logged at the
 * current clock and handed to the peer, and the peer's replies are queued as timed arrivals. Every
 * input call first moves the arrivals due by now into the readable byte queue, so bytes appear
 * only once the clock reaches them. Only waitForInput moves the clock.
 */
#pragma once
// An in-memory link with a clock of its own: the controller's answers arrive at their
// scripted times, and waiting moves the clock instead of sleeping, so the protocol's
// deadlines are tested exactly and at once.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/output/ByteTransport.h"
#include "core/output/SimulatedController.h"

namespace glow::testing {

class ScriptedLink : public ByteTransport {
  public:
    explicit ScriptedLink(SimulatedController& peer) : peer_(peer) {}

    struct Write {
        int64_t at;
        std::vector<uint8_t> bytes;
    };
    std::vector<Write> writes;
    int64_t now = 0;
    std::string failWritesWith;  // not empty: every write fails with this text

    Status write(std::span<const uint8_t> bytes) override {
        // A failing write is neither logged nor fed to the peer, so the controller never sees it.
        if (!failWritesWith.empty()) return makeError(ErrorCode::Device, failWritesWith);
        writes.push_back({now, {bytes.begin(), bytes.end()}});
        // Each reply is timed from this write, not from the previous reply, so replies of 0 and 40
        // ms arrive 40 ms apart.
        for (Reply& r : peer_.feed(bytes)) schedule(now + r.delayMs, std::move(r.bytes));
        return {};
    }
    size_t queued() override {
        deliverUntil(now);
        return queue_.size();
    }
    size_t waitForInput(size_t count, int timeoutMs) override {
        const int64_t deadline = now + timeoutMs;
        deliverUntil(now);
        // The clock jumps straight to each arrival inside the deadline and stops there once enough
        // bytes are in. From 0 with a 100 ms timeout and one byte due at 30, now ends at 30.
        while (queue_.size() < count && !pending_.empty() && pending_.front().at <= deadline) {
            now = pending_.front().at;
            deliverUntil(now);
        }
        // When too few bytes came, the whole timeout is spent: with nothing due by 100, now
        // becomes 100.
        if (queue_.size() < count) now = deadline;
        return queue_.size();
    }
    size_t read(std::span<uint8_t> buffer) override {
        deliverUntil(now);
        const size_t n = std::min(buffer.size(), queue_.size());
        std::copy_n(queue_.begin(), n, buffer.begin());
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }
    void discardInput() override {
        // Only arrivals already due are dropped; later ones stay pending and show up afterwards.
        deliverUntil(now);
        queue_.clear();
    }

    // Every byte written, in order.
    std::vector<uint8_t> sent() const {
        std::vector<uint8_t> all;
        for (const Write& w : writes) all.insert(all.end(), w.bytes.begin(), w.bytes.end());
        return all;
    }

  private:
    struct Arrival {
        int64_t at;
        std::vector<uint8_t> bytes;
    };
    void schedule(int64_t at, std::vector<uint8_t> bytes) {
        // upper_bound places a new arrival after any with the same time, so equal times arrive in
        // the order they were scheduled.
        auto pos = std::upper_bound(pending_.begin(), pending_.end(), at,
                                    [](int64_t t, const Arrival& a) { return t < a.at; });
        pending_.insert(pos, {at, std::move(bytes)});
    }
    void deliverUntil(int64_t t) {
        while (!pending_.empty() && pending_.front().at <= t) {
            queue_.insert(queue_.end(), pending_.front().bytes.begin(), pending_.front().bytes.end());
            pending_.pop_front();
        }
    }

    SimulatedController& peer_;
    std::deque<Arrival> pending_;
    std::deque<uint8_t> queue_;
};

}  // namespace glow::testing

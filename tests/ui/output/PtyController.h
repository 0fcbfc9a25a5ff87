#pragma once
// A simulated controller on a pseudo-terminal: the test opens the terminal's device path
// with the real serial layer, and a thread plays the controller on the master side.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "core/output/SimulatedController.h"

namespace glow::testing {

class PtyController {
  public:
    PtyController() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) device_ = ::ptsname(master_);
    }
    ~PtyController() {
        stop();
        if (master_ >= 0) ::close(master_);
    }
    PtyController(const PtyController&) = delete;
    PtyController& operator=(const PtyController&) = delete;

    bool ok() const { return master_ >= 0 && !device_.empty(); }
    const std::string& device() const { return device_; }

    // Starts answering; `controller` may be scripted before this.
    void start() {
        running_ = true;
        thread_ = std::thread([this] { serve(); });
    }
    void stop() {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }
    // Runs f on the controller while the thread is not touching it.
    template <typename F>
    auto with(F f) {
        std::lock_guard lock(mutex_);
        return f(controller_);
    }
    SimulatedController& controllerBeforeStart() { return controller_; }

  private:
    void serve() {
        uint8_t buffer[4096];
        while (running_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                // The slave side is closed between commands: wait for the next opening.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            Answer answer;
            {
                std::lock_guard lock(mutex_);
                answer = controller_.feed({buffer, static_cast<size_t>(n)});
            }
            for (const Reply& r : answer) {
                if (r.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.delayMs));
                if (!r.bytes.empty()) (void)!::write(master_, r.bytes.data(), r.bytes.size());
            }
        }
    }

    int master_ = -1;
    std::string device_;
    SimulatedController controller_;
    std::mutex mutex_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace glow::testing

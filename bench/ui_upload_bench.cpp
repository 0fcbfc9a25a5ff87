// Upload speed over the real serial layer to a simulated controller on a pseudo-terminal
// that answers each block at once, beside a plain write of 515 bytes to the same kind of
// terminal with a reader draining it. At 460800 baud the wire carries one block per
// 11.2 ms, so the program must manage far more than 300 blocks per second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <thread>
#include <vector>

#include "core/output/UploadProtocol.h"
#include "platform/output/SerialLink.h"
#include "ui/output/PtyController.h"

namespace {

using glow::OutputDelegate;
using glow::SerialLink;
using glow::Upload;

void BM_PtyWrite515(benchmark::State& state) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master);
    ::unlockpt(master);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    termios t{};
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
    std::atomic<bool> running{true};
    std::thread drain([&] {
        char buffer[4096];
        while (running) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) (void)!::read(master, buffer, sizeof buffer);
        }
    });
    std::vector<uint8_t> block(515, 0x5A);
    for (auto _ : state) {
        size_t done = 0;
        while (done < block.size()) {
            const ssize_t n = ::write(slave, block.data() + done, block.size() - done);
            if (n > 0) done += static_cast<size_t>(n);
        }
        ::tcdrain(slave);
    }
    state.counters["blocks_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    running = false;
    drain.join();
    ::close(slave);
    ::close(master);
}
BENCHMARK(BM_PtyWrite515)->UseRealTime();

void BM_UploadBlocks(benchmark::State& state) {
    std::vector<uint8_t> image(static_cast<size_t>(state.range(0)), 0x3C);
    image[5] = static_cast<uint8_t>(image.size());
    image[6] = static_cast<uint8_t>(image.size() >> 8);
    image[7] = static_cast<uint8_t>(image.size() >> 16);
    OutputDelegate quiet;
    uint64_t blocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        glow::testing::PtyController pty;
        SerialLink link;
        link.setDeviceName(QString::fromStdString(pty.device()));
        if (!link.open().ok()) {
            state.SkipWithError("cannot open the pseudo-terminal");
            break;
        }
        pty.start();
        Upload upload(image, 0);
        // The handshake waits its fixed windows; only the blocks are timed.
        while (upload.state() != Upload::State::Blocks && upload.step(link, quiet)) {
        }
        state.ResumeTiming();
        while (upload.step(link, quiet)) {
        }
        state.PauseTiming();
        if (upload.outcome().end != glow::UploadEnd::Done)
            state.SkipWithError(upload.outcome().message.c_str());
        blocks += upload.blockCount();
        link.close();
        pty.stop();
        state.ResumeTiming();
    }
    state.counters["blocks_per_s"] =
        benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UploadBlocks)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The serial layer wants an application object for its socket notifiers.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

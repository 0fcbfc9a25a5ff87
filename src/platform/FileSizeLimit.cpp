/*
 * Ignores SIGXFSZ, so a write past the size limit fails instead of ending the process.
 */
#include "platform/FileSizeLimit.h"

#include <csignal>

namespace glow {

void ignoreFileSizeLimitSignal() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace glow

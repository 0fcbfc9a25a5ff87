#pragma once
// Living with a limit on the size of the files the process writes (ulimit -f).

namespace glow {

// The system's answer to a write past the limit is the signal SIGXFSZ, which ends the process
// unless it is caught or ignored. Ignored, the write fails with EFBIG instead, and the saves
// report it as they report a full disk: the file they replace stays, and so does the unsaved
// work. Called at start-up, before anything (the sound library's memory pool, for one) may
// meet the limit.
void ignoreFileSizeLimitSignal();

}  // namespace glow

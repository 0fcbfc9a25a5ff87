#pragma once
// What long output work (card write, upload) tells its caller while it runs. The windows
// pass one in that updates the gauge and status panels and keeps the event loop turning;
// the work itself stays free of any window code.
#include <string>

namespace glow {

class OutputDelegate {
  public:
    virtual ~OutputDelegate() = default;
    // A status text for the main window's first status panel ("Try:" N).
    virtual void status(const std::string& text) {}
    // The gauge position, 0..100.
    virtual void progress(int percent) {}
    // Lets the window handle pending events.
    virtual void pump() {}
    // Asked between steps; true ends the work.
    virtual bool cancelled() { return false; }
};

}  // namespace glow

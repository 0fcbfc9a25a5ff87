#pragma once
// Progress of card writes and uploads on the main window: "Try:" N in status panel 0, the
// gauge, and the event loop kept turning so the window stays alive.
#include <span>

#include "core/output/OutputDelegate.h"

namespace glow {

class Document;
class MainWindow;

class MainFormProgress : public OutputDelegate {
  public:
    explicit MainFormProgress(MainWindow& main) : main_(main) {}
    void status(const std::string& text) override;
    void progress(int percent) override;
    void pump() override;

  private:
    MainWindow& main_;
};

// The controller data image in the output store: its first L bytes, L from its header
// (never past the store's end).
std::span<const uint8_t> outputImage(const Document& doc);

}  // namespace glow

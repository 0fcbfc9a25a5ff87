#pragma once
// The 16-row sign player: plays the 16 editor's program on an emulated sign of 2 x 2 pixels
// per LED, and refreshes the editor's preview strip (effect 91) on the same player.
#include <optional>

#include "core/signs/ProgramPacket.h"
#include "core/signs/SignPlayer16.h"
#include "ui/signs/SignDemoForm.h"

namespace glow {

class TFDemo16 : public SignDemoForm {
    Q_OBJECT
  public:
    explicit TFDemo16(MainWindow& main);

    // Simulate (generateFrames false) or Apply (true): the program handed to the player and
    // the window shown without waiting; it starts half a second later. Refused while a play
    // runs. For Apply the editor closes first.
    bool playProgram(const ProgramPacket& packet, bool generateFrames, const SignHandover& sign);
    // RunPreviewPacket: the editor's preview packet played at once; the preview strip it drew
    // (581 x 32), or nothing while a play runs.
    std::optional<Picture> RefreshPreview(const ProgramPacket& packet, const SignHandover& sign);

    SignPlayer16& signPlayer() { return player_; }

    QWidget* Paintdemo = nullptr;

  protected:
    SignPlayerBase& player() override { return player_; }
    void runProgram(SignStepSink& sink) override { player_.RunSignProgram(sink); }
    void applyLayout() override;
    void paintDisplay() override;
    QSize bitmapSize() const override;
    void placeWindow() override;
    void takeSign(const SignHandover& sign) override;

  private:
    SystemSignClock clock_;
    SignPlayer16 player_;
};

}  // namespace glow

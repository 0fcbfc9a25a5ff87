#pragma once
// The sign player of the 32-row family: plays the 32 editor's program on an emulated sign of
// 32 to 96 rows, each LED shown as 3 x 3 pixels, and draws the editor's preview strip.
#include <optional>

#include "core/signs/ProgramPacket.h"
#include "core/signs/SignPlayer32.h"
#include "ui/signs/SignDemoForm.h"

class QLabel;

namespace glow {

class TFDemo32 : public SignDemoForm {
    Q_OBJECT
  public:
    explicit TFDemo32(MainWindow& main);

    // Simulate (generateFrames false) or Applay (true): the program handed to the player and
    // the window shown without waiting; it starts a second later. Refused while a play runs.
    // For Applay the editor closes first.
    bool playProgram(const ProgramPacket& packet, bool generateFrames, const SignHandover& sign);
    // RunPreviewPacket: the preview program played at once (PlaySignPreview); the preview strip
    // it drew (766 x 33), or nothing while a play runs.
    std::optional<Picture> RefreshPreview(const ProgramPacket& packet, const SignHandover& sign);

    SignPlayer32& signPlayer() { return player_; }

    QLabel* Image = nullptr;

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
    SignPlayer32 player_;
};

}  // namespace glow

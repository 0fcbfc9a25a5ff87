#pragma once
// "Program Select": sixteen buttons that choose one of the controller's programs, and
// "On/Off", "Gray Level" and "Speed", each sending its two-letter command on its own
// opening of the serial port.
#include <array>

#include "core/output/LiveLink.h"
#include "ui/common/TForm.h"

class QPushButton;

namespace glow {

class OutputArea;

class TFProgSelect : public TForm {
    Q_OBJECT
  public:
    explicit TFProgSelect(MainWindow& main);
    // The serial port the commands go through.
    void attachOutput(OutputArea& output) { output_ = &output; }

    // BP1Click..BP16Click, BOnOffClick, BGrayLevelClick, BSpeedClick: button `index` of
    // kProgramSelectButtons.
    void sendButtonCommand(int index);
    void Button17Click();

  protected:
    void FormShow() override;

  private:
    OutputArea* output_ = nullptr;
    std::array<QPushButton*, kProgramSelectButtons.size()> buttons_{};
    QPushButton* Button17 = nullptr;
};

}  // namespace glow

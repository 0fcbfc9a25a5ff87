#include "ui/signs/TMainForm16.h"

namespace glow {

TMainForm16::TMainForm16(TMainForm& main)
    : TForm(main, QStringLiteral("MainForm16"), QStringLiteral("Tesra Vinto")) {
    setMinimumSize(600, 300);
}

}  // namespace glow

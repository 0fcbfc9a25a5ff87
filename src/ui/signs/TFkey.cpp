#include "ui/signs/TFkey.h"

namespace glow {

TFkey::TFkey(TMainForm& main) : TForm(main, QStringLiteral("Fkey"), QStringLiteral("Keyboard")) {}

}  // namespace glow

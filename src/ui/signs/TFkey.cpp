#include "ui/signs/TFkey.h"

namespace glow {

TFkey::TFkey(MainWindow& main) : TForm(main, QStringLiteral("Fkey"), QStringLiteral("Keyboard")) {}

}  // namespace glow

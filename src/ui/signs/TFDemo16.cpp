#include "ui/signs/TFDemo16.h"

namespace glow {

TFDemo16::TFDemo16(MainWindow& main) : TForm(main, QStringLiteral("FDemo16"), QStringLiteral("Demo")) {}

}  // namespace glow

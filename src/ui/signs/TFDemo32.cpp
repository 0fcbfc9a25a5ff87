#include "ui/signs/TFDemo32.h"

namespace glow {

TFDemo32::TFDemo32(MainWindow& main) : TForm(main, QStringLiteral("FDemo32"), QStringLiteral("Demo")) {}

}  // namespace glow

#include "ui/import/TFGif.h"

namespace glow {

TFGif::TFGif(TMainForm& main) : TForm(main, QStringLiteral("FGif"), QStringLiteral("Load GIF Files")) {}

}  // namespace glow

#include "ui/output/TFCocyfile.h"

namespace glow {

TFCocyfile::TFCocyfile(TMainForm& main) : TForm(main, QStringLiteral("FCocyfile"), QStringLiteral("Copy To MMC")) {}

}  // namespace glow

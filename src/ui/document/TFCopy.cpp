#include "ui/document/TFCopy.h"

namespace glow {

TFCopy::TFCopy(TMainForm& main) : TForm(main, QStringLiteral("FCopy"), QStringLiteral("Copy Frame(s)")) {}

}  // namespace glow

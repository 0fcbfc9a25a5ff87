#include "ui/signs/TFScroll.h"

namespace glow {

TFScroll::TFScroll(MainWindow& main) : TForm(main, QStringLiteral("FScroll"), QStringLiteral("Scroll")) {}

bool TFScroll::ShowPicker() { return showModal() == QDialog::Accepted; }

}  // namespace glow

/*
 * Shows the graphics picker modally and reports whether it closed with OK.
 */
#include "ui/signs/TGraphic.h"

namespace glow {

TGraphic::TGraphic(MainWindow& main) : TForm(main, QStringLiteral("Graphic"), QStringLiteral("Graphic")) {}

bool TGraphic::ShowPicker() { return showModal() == QDialog::Accepted; }

}  // namespace glow

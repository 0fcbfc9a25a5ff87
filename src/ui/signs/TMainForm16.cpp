#include "ui/signs/TMainForm16.h"

#include "core/document/Document.h"

namespace glow {

TMainForm16::TMainForm16(MainWindow& main)
    : TForm(main, QStringLiteral("MainForm16"), QStringLiteral("Tesra Vinto")) {
    setMinimumSize(600, 300);
}

void TMainForm16::HandOver(const Document& doc) {
    Sign16Width = doc.width();
    Sign16Height = 16;
    Sign16ColorType = doc.colorType();
}

}  // namespace glow

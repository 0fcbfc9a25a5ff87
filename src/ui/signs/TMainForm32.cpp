#include "ui/signs/TMainForm32.h"

#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/document/Document.h"

namespace glow {

TMainForm32::TMainForm32(MainWindow& main)
    : TForm(main, QStringLiteral("MainForm32"), QStringLiteral("Tesra Vinto")) {
    setMinimumSize(808, 480);
    auto* layout = new QVBoxLayout(this);
    ScrollBox = new QScrollArea(this);
    nameControl(ScrollBox, QStringLiteral("ScrollBox"));
    ScrollBox->setFixedSize(790, 330);
    Image32 = new QLabel(ScrollBox);
    nameControl(Image32, QStringLiteral("Image32"), QStringLiteral("Sign grid"));
    ScrollBox->setWidget(Image32);
    layout->addWidget(ScrollBox);
    layout->addStretch();
}

Status TMainForm32::HandOver(const Document& doc) {
    auto grid = prepareSign32Grid(ScrollBox->width(), ScrollBox->height(), doc.width(), doc.height());
    if (!grid) return grid.error();
    Sign32Width = doc.width();
    Sign32Height = doc.height();
    Sign32ColorType = handoverColorType(SignEditorTarget::Rows32, doc.colorType());
    setGrid(*grid);
    return {};
}

void TMainForm32::setGrid(const Sign32Grid& grid) {
    Grid = grid;
    const int z = grid.cellSize;
    QPixmap pix(grid.width * z + 1, grid.height * z + 1);
    pix.fill(Qt::black);
    QPainter p(&pix);
    p.setPen(QColor(0x40, 0x40, 0x40));
    for (int i = 0; i < grid.height; ++i)
        for (int j = 0; j < grid.width; ++j) p.drawRect(j * z, i * z, z, z);
    p.end();
    Image32->setPixmap(pix);
    Image32->resize(pix.size());
}

}  // namespace glow

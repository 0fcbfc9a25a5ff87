/*
 * Builds the fixed-size About dialog: a bold product name six points larger than the default font,
 * a version line and a default OK button that accepts the dialog.
 */
#include "ui/app/TAboutBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/FormBuilders.h"

namespace glow {

TAboutBox::TAboutBox(MainWindow& main) : TForm(main, QStringLiteral("AboutBox"), QStringLiteral("About")) {
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(QStringLiteral("GlowEdit"), this);
    QFont f = product->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    product->setFont(f);
    nameControl(product, QStringLiteral("ProductName"));
    auto* version = new QLabel(QStringLiteral("Version 2.22"), this);
    nameControl(version, QStringLiteral("Version"));
    QPushButton* ok = pushButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"));
    // As the default button, OK answers the Enter key.
    ok->setDefault(true);
    layout->addWidget(product, 0, Qt::AlignCenter);
    layout->addWidget(version, 0, Qt::AlignCenter);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Fixed at 300 by 160, so the dialog cannot be resized.
    setFixedSize(300, 160);
}

}  // namespace glow

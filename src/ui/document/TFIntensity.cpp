/*
 * Builds the Change Intensity dialog on top of FrameRangeForm. It has four rows, each a horizontal
 * scroll bar with a read-only percent box beside it: one row each for red, green, blue and all
 * colours. Each bar's valueChanged copies its value into its box, and moving the All bar also
 * moves the three colour bars. FormShow puts every bar and box back to 100 each time the dialog
 * opens. Apply passes the three colour values and the form's first and last frame to
 * changeIntensity on the project document, then closes with accept.
 */
#include "ui/document/TFIntensity.h"

#include <QGridLayout>
#include <QLabel>

#include "core/document/FrameRange.h"
#include "ui/common/MainWindow.h"

namespace glow {

TFIntensity::TFIntensity(MainWindow& main)
    : FrameRangeForm(main, QStringLiteral("FIntensity"), QStringLiteral("Change Intensity")) {
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("IntensityBox"));
    auto* grid = new QGridLayout(box);
    // The bar and the edit are taken by reference, so each call fills in the caller's member
    // pointers; the connect calls below need them set.
    auto row = [&](int r, const QString& caption, const QString& barName, const QString& editName,
                   QScrollBar*& bar, QLineEdit*& edit) {
        auto* label = new QLabel(caption, box);
        bar = new QScrollBar(Qt::Horizontal, box);
        nameControl(bar, barName, caption);
        bar->setRange(0, 200);
        bar->setPageStep(10);
        bar->setValue(100);
        edit = new QLineEdit(QStringLiteral("100"), box);
        nameControl(edit, editName);
        edit->setAccessibleName(caption + QStringLiteral(" percent"));
        // The box only mirrors its bar and is never read back; only bar values reach BApplyClick.
        edit->setReadOnly(true);
        edit->setFixedWidth(60);
        label->setBuddy(edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(bar, r, 1);
        grid->addWidget(edit, r, 2);
    };
    row(0, QStringLiteral("Red Intensity"), QStringLiteral("SBRed"), QStringLiteral("ERed"), SBRed, ERed);
    row(1, QStringLiteral("Green Intensity"), QStringLiteral("SBGreen"), QStringLiteral("EGreen"), SBGreen,
        EGreen);
    row(2, QStringLiteral("Blue Intensity"), QStringLiteral("SBBlue"), QStringLiteral("EBlue"), SBBlue,
        EBlue);
    row(3, QStringLiteral("All Colors Intensity"), QStringLiteral("SBAll"), QStringLiteral("EAll"), SBAll,
        EAll);
    grid->setColumnStretch(1, 1);
    body_->addWidget(box);
    // Connected after row() has already set each bar to 100, so building the rows fires none of
    // these handlers.
    connect(SBRed, &QScrollBar::valueChanged, this, &TFIntensity::SBRedChange);
    connect(SBGreen, &QScrollBar::valueChanged, this, &TFIntensity::SBGreenChange);
    connect(SBBlue, &QScrollBar::valueChanged, this, &TFIntensity::SBBlueChange);
    connect(SBAll, &QScrollBar::valueChanged, this, &TFIntensity::SBAllChange);

    BApply = addCommandButton(QStringLiteral("Apply"), QStringLiteral("BApply"));
    connect(BApply, &QPushButton::clicked, this, &TFIntensity::BApplyClick);
}

void TFIntensity::FormShow() {
    FrameRangeForm::FormShow();
    // Every opening starts from 100 on all bars, whatever was applied last time.
    for (QScrollBar* bar : {SBRed, SBGreen, SBBlue, SBAll}) bar->setValue(100);
    for (QLineEdit* edit : {ERed, EGreen, EBlue, EAll}) edit->setText(QStringLiteral("100"));
}

void TFIntensity::SBRedChange() { ERed->setText(QString::number(SBRed->value())); }
void TFIntensity::SBGreenChange() { EGreen->setText(QString::number(SBGreen->value())); }
void TFIntensity::SBBlueChange() { EBlue->setText(QString::number(SBBlue->value())); }

void TFIntensity::SBAllChange() {
    EAll->setText(QString::number(SBAll->value()));
    // Moving All overwrites the three colour bars, and their boxes follow through their own
    // handlers: All at 150 sets red, green and blue to 150. A colour bar moved afterwards differs
    // from All again.
    for (QScrollBar* bar : {SBRed, SBGreen, SBBlue}) bar->setValue(SBAll->value());
}

void TFIntensity::BApplyClick() {
    // Only red, green and blue are passed, so All acts only through the bars it has set.
    changeIntensity(project().document, firstFrame(), lastFrame(),
                    {SBRed->value(), SBGreen->value(), SBBlue->value()});
    accept();
}

}  // namespace glow

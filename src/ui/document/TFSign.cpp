/*
 * Builds the new-sign setup dialog: a Lighting tab with a three-way lighting type group, height
 * and width number edits and a colour type list, above the Wiring, Design View, OK and Cancel
 * buttons. Picking a lighting type resets the size edits' ranges and defaults from signLimits, and
 * every change to the width text passes through limitTypedWidth. Wiring, Design View and OK all
 * start from typedSize, which checks the typed size against the lighting type and shows an error
 * when it is refused. OK creates the document through createNewDocument and keeps the returned
 * presets, while Wiring and Design View only emit the size.
 */
#include "ui/document/TFSign.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/app/NewDocument.h"
#include "core/common/PaletteText.h"
#include "platform/Dialogs.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/MainWindow.h"
#include "ui/common/RadioGroup.h"

namespace glow {

TFSign::TFSign(MainWindow& main)
    : TForm(main, QStringLiteral("FSign"), QStringLiteral("Setup Sign Dimention")) {
    // With CustomizeWindowHint, only the listed hints apply, so the title bar carries no close
    // button and the form's own buttons close the dialog.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
    auto* modeBox = new QGroupBox(QStringLiteral(" Mode Select  "), this);
    nameControl(modeBox, QStringLiteral("GBModeSelect"));
    auto* modeLayout = new QVBoxLayout(modeBox);
    auto* pages = new QTabWidget(modeBox);
    nameControl(pages, QStringLiteral("PageControl1"));
    auto* lighting = new QWidget(pages);
    nameControl(lighting, QStringLiteral("TSLighting"));
    pages->addTab(lighting, QStringLiteral("Lighting"));
    modeLayout->addWidget(pages);
    buildLightingPage(lighting);
    outer->addWidget(modeBox);
    outer->addLayout(
        commandRow(this,
                   {{&BWiring, QStringLiteral("BWiring"), QStringLiteral("Wiring")},
                    {&BDesignView, QStringLiteral("BDesignView"), QStringLiteral("Design View")}},
                   {{&BBOK, QStringLiteral("BBOK"), QStringLiteral("OK")},
                    {&BBCancel, QStringLiteral("BBCancel"), QStringLiteral("Cancel")}}));

    // idToggled fires for the button switched off as well as the one switched on; the on check
    // makes RGLightingClick run once per change.
    connect(RGLighting, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) RGLightingClick();
    });
    connect(LiWidth, &QLineEdit::textChanged, this, &TFSign::LiWidthChange);
    connect(BWiring, &QPushButton::clicked, this, &TFSign::BWiringClick);
    connect(BDesignView, &QPushButton::clicked, this, &TFSign::BDesignViewClick);
    connect(BBOK, &QPushButton::clicked, this, &TFSign::BBOKClick);
    connect(BBCancel, &QPushButton::clicked, this, &TFSign::BBCancelClick);
    // The dialog is at least 520 pixels wide, otherwise as large as the layout asks, and its size
    // is fixed.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
}

// The lighting type beside the height, the width and the colour type.
void TFSign::buildLightingPage(QWidget* lighting) {
    auto* page = new QHBoxLayout(lighting);
    RadioGroup* const type =
        radioGroup(lighting, QStringLiteral("RGLighting"), QStringLiteral("Lighting Type : "),
                   {QStringLiteral("General"), QStringLiteral("One Line Strip (1000)"),
                    QStringLiteral("Two Line Strip (1000)")});
    RGLighting = type->group();
    for (int i = 0; i < 3; ++i) LightingItems[i] = type->item(i);
    page->addWidget(type);

    auto* form = new QFormLayout();
    const NumberEdit height =
        numberEdit(lighting, QStringLiteral("Height (Pixels) :"), QStringLiteral("LiHeight"),
                   QStringLiteral("UDLHeight"), 2, 128, 32, 70);
    const NumberEdit width =
        numberEdit(lighting, QStringLiteral("Width (Pixels) :"), QStringLiteral("LiWidth"),
                   QStringLiteral("UDLWidth"), 2, 384, 64, 70);
    // Only the edits and up-downs are kept as members; the labels and rows stay in the layout.
    LiHeight = height.edit;
    UDLHeight = height.upDown;
    LiWidth = width.edit;
    UDLWidth = width.upDown;
    form->addRow(height.label, height.row);
    form->addRow(width.label, width.row);
    CBLColor = new QComboBox(lighting);
    nameControl(CBLColor, QStringLiteral("CBLColor"));
    CBLColor->addItems({QStringLiteral("R      Level"), QStringLiteral("RGB Level")});
    // Index 1, RGB Level, is preselected; BBOKClick turns index 1 into colour type 5 and index 0
    // into 3.
    CBLColor->setCurrentIndex(1);
    auto* colorLabel = new QLabel(QStringLiteral("Color Type :"), lighting);
    colorLabel->setBuddy(CBLColor);
    form->addRow(colorLabel, CBLColor);
    page->addLayout(form);
}

LightingType TFSign::lightingType() const {
    const int id = RGLighting->checkedId();
    // Any other id, including -1 when no button is checked, reads as General.
    return id == 1   ? LightingType::OneLineStrip
           : id == 2 ? LightingType::TwoLineStrip
                     : LightingType::General;
}

void TFSign::FormShow() {
    // The frame timer stays paused while the dialog is open; FormClose resumes it only when a
    // document exists.
    mainWindow().pauseFrameTimer();
    SignSizeBackupWidth = project().document.width();
    SignSizeBackupHeight = project().document.height();
    // Every opening resets the current palette to the first default palette.
    project().document.currentPalette = defaultPalettes()[0];
}

void TFSign::FormClose() {
    if (project().document.exists()) mainWindow().resumeFrameTimer();
}

void TFSign::RGLightingClick() {
    const SignLimits lim = signLimits(lightingType());
    UDLHeight->setRange(lim.minHeight, lim.maxHeight);
    UDLHeight->setPosition(lim.defaultHeight);
    UDLWidth->setRange(lim.minWidth, lim.maxWidth);
    UDLWidth->setPosition(lim.defaultWidth);
    // For a type whose height is not editable, the edit becomes read-only and the up-down
    // disabled, so the default set just above stands.
    LiHeight->setReadOnly(!lim.heightEditable);
    UDLHeight->setEnabled(lim.heightEditable);
}

void TFSign::LiWidthChange() {
    // setText fires textChanged and runs this handler again; writing back only when the limited
    // text differs lets that second pass stop.
    const QString limited = QString::fromStdString(limitTypedWidth(LiWidth->text().toStdString()));
    if (limited != LiWidth->text()) LiWidth->setText(limited);
}

std::optional<SignSize> TFSign::typedSize() {
    // The width and height go in as typed text; the result is either the size or an error whose
    // message is shown below.
    auto size = checkSignSize(lightingType(), LiWidth->text().toStdString(), LiHeight->text().toStdString());
    if (!size) {
        Dialogs::current().error(this, QString::fromStdString(size.error().message));
        return std::nullopt;
    }
    return *size;
}

void TFSign::BWiringClick() {
    auto size = typedSize();
    if (!size) return;
    // The wiring is reset to the typed size before the signal, so a receiver sees the wiring at
    // that size.
    project().wiring.resetForSize(size->width, size->height);
    emit wiringRequested(size->width, size->height);
}

void TFSign::BDesignViewClick() {
    auto size = typedSize();
    if (!size) return;
    emit designViewRequested(size->width, size->height);
}

void TFSign::BBCancelClick() { reject(); }

void TFSign::BBOKClick() {
    auto size = typedSize();
    if (!size) return;
    NewDocumentRequest request;
    request.width = size->width;
    request.height = size->height;
    request.colorType = CBLColor->currentIndex() == 1 ? 5 : 3;
    // The new document is sized against the main window's canvas box as it is at this moment.
    const QSize box = mainWindow().canvasBoxSize();
    request.canvasBoxWidth = box.width();
    request.canvasBoxHeight = box.height();
    // The main window shows the new document once the dialog has closed (New1Click).
    presets_ = createNewDocument(project(), request);
    accept();
}

}  // namespace glow

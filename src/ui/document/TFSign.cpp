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
#include "ui/common/MainWindow.h"

namespace glow {

TFSign::TFSign(MainWindow& main)
    : TForm(main, QStringLiteral("FSign"), QStringLiteral("Setup Sign Dimention")) {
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

    auto* page = new QHBoxLayout(lighting);
    auto* typeBox = new QGroupBox(QStringLiteral("Lighting Type : "), lighting);
    nameControl(typeBox, QStringLiteral("RGLighting"));
    auto* typeLayout = new QVBoxLayout(typeBox);
    RGLighting = new QButtonGroup(this);
    const QString items[3] = {QStringLiteral("General"), QStringLiteral("One Line Strip (1000)"),
                              QStringLiteral("Two Line Strip (1000)")};
    for (int i = 0; i < 3; ++i) {
        LightingItems[i] = new QRadioButton(items[i], typeBox);
        nameControl(LightingItems[i], QStringLiteral("RGLightingItem%1").arg(i));
        RGLighting->addButton(LightingItems[i], i);
        typeLayout->addWidget(LightingItems[i]);
    }
    LightingItems[0]->setChecked(true);
    page->addWidget(typeBox);

    auto* form = new QFormLayout();
    auto sizeRow = [&](const QString& label, const QString& editName, const QString& udName,
                       const QString& text, QLineEdit*& edit, UpDown*& ud) {
        edit = new QLineEdit(text, lighting);
        nameControl(edit, editName);
        edit->setAccessibleName(label.trimmed().remove(QLatin1Char(':')).trimmed());
        edit->setFixedWidth(70);
        ud = new UpDown(udName, edit, lighting);
        auto* row = new QHBoxLayout();
        row->setSpacing(0);
        row->addWidget(edit);
        row->addWidget(ud);
        row->addStretch();
        auto* l = new QLabel(label, lighting);
        l->setBuddy(edit);
        form->addRow(l, row);
    };
    sizeRow(QStringLiteral("Height (Pixels) :"), QStringLiteral("LiHeight"), QStringLiteral("UDLHeight"),
            QStringLiteral("32"), LiHeight, UDLHeight);
    sizeRow(QStringLiteral("Width (Pixels) :"), QStringLiteral("LiWidth"), QStringLiteral("UDLWidth"),
            QStringLiteral("64"), LiWidth, UDLWidth);
    UDLHeight->setRange(2, 128);
    UDLWidth->setRange(2, 384);
    UDLHeight->setPosition(32);
    UDLWidth->setPosition(64);
    CBLColor = new QComboBox(lighting);
    nameControl(CBLColor, QStringLiteral("CBLColor"));
    CBLColor->addItems({QStringLiteral("R      Level"), QStringLiteral("RGB Level")});
    CBLColor->setCurrentIndex(1);
    auto* colorLabel = new QLabel(QStringLiteral("Color Type :"), lighting);
    colorLabel->setBuddy(CBLColor);
    form->addRow(colorLabel, CBLColor);
    page->addLayout(form);
    outer->addWidget(modeBox);

    auto* buttons = new QHBoxLayout();
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        nameControl(b, name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    BWiring = button(QStringLiteral("BWiring"), QStringLiteral("Wiring"));
    BDesignView = button(QStringLiteral("BDesignView"), QStringLiteral("Design View"));
    buttons->addStretch();
    BBOK = button(QStringLiteral("BBOK"), QStringLiteral("OK"));
    BBCancel = button(QStringLiteral("BBCancel"), QStringLiteral("Cancel"));
    BBOK->setDefault(true);
    outer->addLayout(buttons);

    connect(RGLighting, &QButtonGroup::idClicked, this, [this](int) { RGLightingClick(); });
    connect(LiWidth, &QLineEdit::textChanged, this, &TFSign::LiWidthChange);
    connect(BWiring, &QPushButton::clicked, this, &TFSign::BWiringClick);
    connect(BDesignView, &QPushButton::clicked, this, &TFSign::BDesignViewClick);
    connect(BBOK, &QPushButton::clicked, this, &TFSign::BBOKClick);
    connect(BBCancel, &QPushButton::clicked, this, &TFSign::BBCancelClick);
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
}

LightingType TFSign::lightingType() const {
    const int id = RGLighting->checkedId();
    return id == 1   ? LightingType::OneLineStrip
           : id == 2 ? LightingType::TwoLineStrip
                     : LightingType::General;
}

void TFSign::FormShow() {
    mainWindow().pauseFrameTimer();
    SignSizeBackupWidth = project().document.width();
    SignSizeBackupHeight = project().document.height();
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
    LiHeight->setReadOnly(!lim.heightEditable);
    UDLHeight->setEnabled(lim.heightEditable);
}

void TFSign::LiWidthChange() {
    const QString limited = QString::fromStdString(limitTypedWidth(LiWidth->text().toStdString()));
    if (limited != LiWidth->text()) LiWidth->setText(limited);
}

std::optional<SignSize> TFSign::typedSize() {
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
    const QSize box = mainWindow().canvasBoxSize();
    request.canvasBoxWidth = box.width();
    request.canvasBoxHeight = box.height();
    // The main window shows the new document once the dialog has closed (New1Click).
    presets_ = createNewDocument(project(), request);
    accept();
}

}  // namespace glow

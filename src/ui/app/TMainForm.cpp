#include "ui/app/TMainForm.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/app/SignEditorHandover.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/app/ColorPanel.h"
#include "ui/app/Pictures.h"
#include "ui/app/TAboutBox.h"
#include "ui/document/TFCopy.h"
#include "ui/document/TFDelete.h"
#include "ui/document/TFDemoAnim.h"
#include "ui/document/TFIntensity.h"
#include "ui/document/TFSign.h"
#include "ui/editor/CanvasWidget.h"
#include "ui/editor/ColorSelect.h"
#include "ui/editor/TFAddText.h"
#include "ui/effects/TFBorder.h"
#include "ui/effects/TFMove.h"
#include "ui/effects/TFScroll.h"
#include "ui/import/TFGif.h"
#include "ui/import/TFSwf.h"
#include "ui/import/TFVideo.h"
#include "ui/output/TFCocyfile.h"
#include "ui/output/TFProgSelect.h"
#include "ui/output/TFRunView.h"
#include "ui/output/TFView.h"
#include "ui/output/TFWiring.h"
#include "ui/signs/TFAddText32.h"
#include "ui/signs/TFDemo16.h"
#include "ui/signs/TFDemo32.h"
#include "ui/signs/TFMovProp.h"
#include "ui/signs/TFMovProp32.h"
#include "ui/signs/TFRotProp.h"
#include "ui/signs/TFRotProp32.h"
#include "ui/signs/TFkey.h"
#include "ui/signs/TGraphic.h"
#include "ui/signs/TGraphic32.h"
#include "ui/signs/TMainForm16.h"
#include "ui/signs/TMainForm32.h"
#include "ui/transitions/TFEffect.h"

namespace glow {

namespace {
const char* const kPanelNames[8] = {"PBlack", "PRed",     "PGreen", "PYellow",
                                    "PBlue",  "PFuchsia", "PAqua",  "PWhite"};
const char* const kPanelHuman[8] = {"Black", "Red", "Green", "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
}  // namespace

std::unique_ptr<TMainForm> ProjectMainBlock(uint64_t storeCapacity) {
    QApplication::setApplicationName(QStringLiteral("GlowEditV2.22"));
    auto main = std::make_unique<TMainForm>(storeCapacity);
    main->createForms();
    return main;
}

TMainForm::TMainForm(uint64_t storeCapacity, QWidget* parent)
    : QMainWindow(parent), project_(std::make_unique<Project>(storeCapacity)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("GlowEdit V2.22"));
    buildMenus();
    buildToolBar();
    applyToolbarPictures(*this);
    buildCentral();
    buildStatusBar();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    describeChildren(this);
    setFixedSize(1180, 800);
    FormCreate();
    // Until the window is shown for real, the start-up state holds.
    FormShow();
}

TMainForm::~TMainForm() = default;

void TMainForm::createForms() {
    auto add = [this](auto* form) {
        forms_.all.push_back(form);
        return form;
    };
    forms_.AboutBox = add(new TAboutBox(*this));
    forms_.FDemoAnim = add(new TFDemoAnim(*this));
    forms_.FSign = add(new TFSign(*this));
    forms_.FAddText = add(new TFAddText(*this));
    forms_.FCocyfile = add(new TFCocyfile(*this));
    forms_.FMove = add(new TFMove(*this));
    forms_.FEffect = add(new TFEffect(*this));
    forms_.FBorder = add(new TFBorder(*this));
    forms_.MainForm16 = add(new TMainForm16(*this));
    forms_.FMovProp = add(new TFMovProp(*this));
    forms_.FRotProp = add(new TFRotProp(*this));
    forms_.Graphic = add(new TGraphic(*this));
    forms_.FDemo16 = add(new TFDemo16(*this));
    forms_.FScroll = add(new TFScroll(*this));
    forms_.Fkey = add(new TFkey(*this));
    forms_.MainForm32 = add(new TMainForm32(*this));
    forms_.FMovProp32 = add(new TFMovProp32(*this));
    forms_.FRotProp32 = add(new TFRotProp32(*this));
    forms_.Graphic32 = add(new TGraphic32(*this));
    forms_.FDemo32 = add(new TFDemo32(*this));
    forms_.FAddText32 = add(new TFAddText32(*this));
    forms_.FWiring = add(new TFWiring(*this));
    forms_.FSwf = add(new TFSwf(*this));
    forms_.FGif = add(new TFGif(*this));
    forms_.FCopy = add(new TFCopy(*this));
    forms_.FVideo = add(new TFVideo(*this));
    forms_.FView = add(new TFView(*this));
    forms_.FProgSelect = add(new TFProgSelect(*this));
    forms_.FRunView = add(new TFRunView(*this));
    forms_.FIntensity = add(new TFIntensity(*this));
    forms_.FDelete = add(new TFDelete(*this));
    for (TForm* f : forms_.all) describeChildren(f);
}

// ---- construction

void TMainForm::buildMenus() {
    auto menu = [this](const QString& name, const QString& caption) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    auto item = [this](QMenu* m, const QString& name, const QString& caption, auto handler) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        if constexpr (!std::is_same_v<decltype(handler), std::nullptr_t>)
            connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    File = menu(QStringLiteral("File"), QStringLiteral("&File"));
    New1 = item(File, QStringLiteral("New1"), QStringLiteral("New"), &TMainForm::New1Click);
    Open1 = item(File, QStringLiteral("Open1"), QStringLiteral("Open"), &TMainForm::SBLoadClick);
    // "Save" runs the toolbar's save, so both ways to save without a new name work alike.
    Save = item(File, QStringLiteral("Save"), QStringLiteral("Save"), &TMainForm::FilesaveClick);
    SaveAs1 = item(File, QStringLiteral("SaveAs1"), QStringLiteral("Save As.."), &TMainForm::SaveAs1Click);
    File->addSeparator();
    Exit1 = item(File, QStringLiteral("Exit1"), QStringLiteral("Exit"), &TMainForm::Exit1Click);

    Edit = menu(QStringLiteral("Edit"), QStringLiteral("&Edit"));
    InsertFrame1 =
        item(Edit, QStringLiteral("InsertFrame1"), QStringLiteral("Insert Frame"), &TMainForm::SBInsertClick);
    DeleteFrames1 = item(Edit, QStringLiteral("DeleteFrames1"), QStringLiteral("Delete Frame(s)"),
                         &TMainForm::DeleteFrames1Click);
    CutFrame1 = item(Edit, QStringLiteral("CutFrame1"), QStringLiteral("Cut Frame"), &TMainForm::SBCutClick);
    CopyFrame1 = item(Edit, QStringLiteral("CopyFrame1"), QStringLiteral("Copy Frame(s)"),
                      &TMainForm::CopyFrame1Click);
    PasteFrame1 =
        item(Edit, QStringLiteral("PasteFrame1"), QStringLiteral("Paste Frame"), &TMainForm::SBPasteClick);
    DeleteAllFrames1 = item(Edit, QStringLiteral("DeleteAllFrames1"), QStringLiteral("Delete All Frames"),
                            &TMainForm::DeleteAllFrames1Click);
    FrameUp1 = item(Edit, QStringLiteral("FrameUp1"), QStringLiteral("Frame Up"), &TMainForm::SBUpClick);
    FrameDown1 =
        item(Edit, QStringLiteral("FrameDown1"), QStringLiteral("Frame Down"), &TMainForm::SBDownClick);
    ChangeIntensity1 = item(Edit, QStringLiteral("ChangeIntensity1"), QStringLiteral("Change Intensity"),
                            &TMainForm::ChangeIntensity1Click);

    Paint = menu(QStringLiteral("Paint"), QStringLiteral("&Paint"));
    SelectArea1 =
        item(Paint, QStringLiteral("SelectArea1"), QStringLiteral("Select Area"), &TMainForm::SBSelClick);
    Pen1 = item(Paint, QStringLiteral("Pen1"), QStringLiteral("Pen"), &TMainForm::SBPenClick);
    Line1 = item(Paint, QStringLiteral("Line1"), QStringLiteral("Line"), &TMainForm::SBLineClick);
    Rectangle1 =
        item(Paint, QStringLiteral("Rectangle1"), QStringLiteral("Rectangle"), &TMainForm::SBRectClick);
    FillRectangle1 = item(Paint, QStringLiteral("FillRectangle1"), QStringLiteral("Fill Rectangle"),
                          &TMainForm::SBFillrectClick);
    LoadPicture1 =
        item(Paint, QStringLiteral("LoadPicture1"), QStringLiteral("Load Picture"), &TMainForm::SBPicClick);
    ZoomOut1 =
        item(Paint, QStringLiteral("ZoomOut1"), QStringLiteral("Zoom Out"), &TMainForm::SBZoomOutClick);
    ZoomIn1 = item(Paint, QStringLiteral("ZoomIn1"), QStringLiteral("Zoom In"), &TMainForm::SBZoominClick);

    Tools = menu(QStringLiteral("Tools"), QStringLiteral("&Tools"));
    Sendon56K = item(Tools, QStringLiteral("Sendon56K"), QStringLiteral("Send"), &TMainForm::Sendon56KClick);
    WritetoMMC = item(Tools, QStringLiteral("WritetoMMC"), QStringLiteral("Write to MMC"),
                      &TMainForm::WritetoMMCClick);
    Demo1 = item(Tools, QStringLiteral("Demo1"), QStringLiteral("Demo"), &TMainForm::SBDemoClick);
    OpenWiring =
        item(Tools, QStringLiteral("OpenWiring"), QStringLiteral("Open Wiring"), &TMainForm::OpenWiringClick);
    ApplyMaskFilter1 = item(Tools, QStringLiteral("ApplyMaskFilter1"), QStringLiteral("Apply Mask Filter"),
                            &TMainForm::ApplyMaskFilter1Click);
    ProgramSelect1 = item(Tools, QStringLiteral("ProgramSelect1"), QStringLiteral("Program Select"),
                          &TMainForm::ProgramSelect1Click);
    ViewDesign1 = item(Tools, QStringLiteral("ViewDesign1"), QStringLiteral("View Design"),
                       &TMainForm::ViewDesign1Click);
    RunView1 = item(Tools, QStringLiteral("RunView1"), QStringLiteral("Run View"), &TMainForm::RunView1Click);

    Insert = menu(QStringLiteral("Insert"), QStringLiteral("&Insert"));
    Border1 = item(Insert, QStringLiteral("Border1"), QStringLiteral("Border"), &TMainForm::BBorderClick);
    Effect1 = item(Insert, QStringLiteral("Effect1"), QStringLiteral("Effect"), &TMainForm::BBEffectClick);
    MoveLR1 = item(Insert, QStringLiteral("MoveLR1"), QStringLiteral("Move L / R"), &TMainForm::BBMoveClick);
    TesraVinto1 =
        item(Insert, QStringLiteral("TesraVinto1"), QStringLiteral("Tesra Vinto"), &TMainForm::BBTesraClick);
    LoadGif1 =
        item(Insert, QStringLiteral("LoadGif1"), QStringLiteral("Load Gif"), &TMainForm::BBLoadgifClick);
    LoadSWF1 =
        item(Insert, QStringLiteral("LoadSWF1"), QStringLiteral("Load SWF"), &TMainForm::BBLoadSWFClick);
    // Runs the video importer like its toolbar button does.
    LoadMovie1 =
        item(Insert, QStringLiteral("LoadMovie1"), QStringLiteral("Load Movie"), &TMainForm::BBmovieClick);

    Options = menu(QStringLiteral("Options"), QStringLiteral("&Options"));
    SettingComport = Options->addMenu(QStringLiteral("Setting Comport"));
    SettingComport->setObjectName(QStringLiteral("SettingComport"));
    connect(SettingComport, &QMenu::aboutToShow, this, &TMainForm::SettingComportPopup);
    auto* comGroup = new QActionGroup(this);
    for (int n = 1; n <= 16; ++n) {
        QAction* a = SettingComport->addAction(QStringLiteral("Com%1").arg(n));
        a->setObjectName(QStringLiteral("Com%1").arg(n));
        a->setCheckable(true);
        a->setChecked(n == 1);
        comGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, n] { ComClick(n); });
        Com[n - 1] = a;
    }

    Help = menu(QStringLiteral("Help"), QStringLiteral("&Help"));
    About1 = item(Help, QStringLiteral("About1"), QStringLiteral("About"), &TMainForm::About1Click);
}

void TMainForm::buildToolBar() {
    auto makeBar = [this](const QString& name, const QString& title) {
        QToolBar* b = addToolBar(title);
        b->setObjectName(name);
        b->setMovable(false);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    QToolBar* bar = makeBar(QStringLiteral("ToolBar1"), QStringLiteral("Edit commands"));
    auto button = [this, &bar](const QString& name, const QString& caption, const QString& human,
                               auto handler) {
        auto* b = new QToolButton(bar);
        b->setText(caption);
        nameControl(b, name, human);
        b->setAutoRaise(true);
        if constexpr (!std::is_same_v<decltype(handler), std::nullptr_t>)
            connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        bar->addWidget(b);
        return b;
    };
    SBNew =
        button(QStringLiteral("SBNew"), QStringLiteral("New"), QStringLiteral("New"), &TMainForm::New1Click);
    SBLoad = button(QStringLiteral("SBLoad"), QStringLiteral("Open"), QStringLiteral("Open"),
                    &TMainForm::SBLoadClick);
    Filesave = button(QStringLiteral("Filesave"), QStringLiteral("Save"), QStringLiteral("Save"),
                      &TMainForm::FilesaveClick);
    bar->addSeparator();
    SBInsert = button(QStringLiteral("SBInsert"), QStringLiteral("Ins"), QStringLiteral("Insert Frame"),
                      &TMainForm::SBInsertClick);
    SBDelete = button(QStringLiteral("SBDelete"), QStringLiteral("Del"), QStringLiteral("Delete Frame"),
                      &TMainForm::SBDeleteClick);
    SBCut = button(QStringLiteral("SBCut"), QStringLiteral("Cut"), QStringLiteral("Cut Frame"),
                   &TMainForm::SBCutClick);
    SBCopy = button(QStringLiteral("SBCopy"), QStringLiteral("Copy"), QStringLiteral("Copy Frame"),
                    &TMainForm::SBCopyClick);
    SBPaste = button(QStringLiteral("SBPaste"), QStringLiteral("Paste"), QStringLiteral("Paste Frame"),
                     &TMainForm::SBPasteClick);
    SBUp = button(QStringLiteral("SBUp"), QStringLiteral("Up"), QStringLiteral("Frame Up"),
                  &TMainForm::SBUpClick);
    SBDown = button(QStringLiteral("SBDown"), QStringLiteral("Down"), QStringLiteral("Frame Down"),
                    &TMainForm::SBDownClick);
    bar->addSeparator();
    SBSel = button(QStringLiteral("SBSel"), QStringLiteral("Sel"), QStringLiteral("Select Area"),
                   &TMainForm::SBSelClick);
    SBPen =
        button(QStringLiteral("SBPen"), QStringLiteral("Pen"), QStringLiteral("Pen"), &TMainForm::SBPenClick);
    SBLine = button(QStringLiteral("SBLine"), QStringLiteral("Line"), QStringLiteral("Line"),
                    &TMainForm::SBLineClick);
    SBRect = button(QStringLiteral("SBRect"), QStringLiteral("Rect"), QStringLiteral("Rectangle"),
                    &TMainForm::SBRectClick);
    SBFillrect = button(QStringLiteral("SBFillrect"), QStringLiteral("Fill"),
                        QStringLiteral("Fill Rectangle"), &TMainForm::SBFillrectClick);
    SBText = button(QStringLiteral("SBText"), QStringLiteral("Text"), QStringLiteral("Text"),
                    &TMainForm::SBTextClick);
    auto* tools = new QButtonGroup(this);
    tools->setExclusive(true);
    for (QToolButton* b : {SBSel, SBPen, SBLine, SBRect, SBFillrect, SBText}) {
        b->setCheckable(true);
        tools->addButton(b);
    }
    SBPic = button(QStringLiteral("SBPic"), QStringLiteral("Pic"), QStringLiteral("Load Picture"),
                   &TMainForm::SBPicClick);
    SBZoomOut = button(QStringLiteral("SBZoomOut"), QStringLiteral("Zoom-"), QStringLiteral("Zoom Out"),
                       &TMainForm::SBZoomOutClick);
    SBZoomin = button(QStringLiteral("SBZoomin"), QStringLiteral("Zoom+"), QStringLiteral("Zoom In"),
                      &TMainForm::SBZoominClick);
    addToolBarBreak();
    bar = makeBar(QStringLiteral("ToolBar2"), QStringLiteral("Output and insert commands"));
    SBSEnd = button(QStringLiteral("SBSEnd"), QStringLiteral("Send"), QStringLiteral("Send"),
                    &TMainForm::Sendon56KClick);
    SBMMC = button(QStringLiteral("SBMMC"), QStringLiteral("SD"), QStringLiteral("Write to MMC"),
                   &TMainForm::WritetoMMCClick);
    SBDemo = button(QStringLiteral("SBDemo"), QStringLiteral("Demo"), QStringLiteral("Demo"),
                    &TMainForm::SBDemoClick);
    SBClock = button(QStringLiteral("SBClock"), QStringLiteral("PG"), QStringLiteral("Program Select"),
                     &TMainForm::ProgramSelect1Click);
    bar->addSeparator();
    BBorder =
        button(QStringLiteral("BBorder"), QStringLiteral("Border"), QString(), &TMainForm::BBorderClick);
    BBEffect =
        button(QStringLiteral("BBEffect"), QStringLiteral("Effect"), QString(), &TMainForm::BBEffectClick);
    BBMove = button(QStringLiteral("BBMove"), QStringLiteral(" Move"), QString(), &TMainForm::BBMoveClick);
    BBTesra =
        button(QStringLiteral("BBTesra"), QStringLiteral("Tesra Vinto"), QString(), &TMainForm::BBTesraClick);
    BBLoadgif = button(QStringLiteral("BBLoadgif"), QStringLiteral("Laod Gif"), QString(),
                       &TMainForm::BBLoadgifClick);
    BBLoadSWF = button(QStringLiteral("BBLoadSWF"), QStringLiteral("Laod SWF"), QString(),
                       &TMainForm::BBLoadSWFClick);
    BBmovie = button(QStringLiteral("BBmovie"), QStringLiteral("Movie"), QStringLiteral("Load Movie"),
                     &TMainForm::BBmovieClick);
}

void TMainForm::buildCentral() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainPanel"));
    auto* layout = new QGridLayout(central);

    ScrollBox = new QScrollArea(central);
    nameControl(ScrollBox, QStringLiteral("ScrollBox"), QStringLiteral("Canvas"));
    ScrollBox->setFixedSize(900, 410);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    Image = new CanvasWidget(ScrollBox);
    nameControl(Image, QStringLiteral("Image"), QStringLiteral("Frame canvas"));
    ScrollBox->setWidget(Image);
    connect(Image, &CanvasWidget::mouseDown, this, &TMainForm::ImageMouseDown);
    connect(Image, &CanvasWidget::mouseMove, this, &TMainForm::ImageMouseMove);
    connect(Image, &CanvasWidget::mouseUp, this, &TMainForm::ImageMouseUp);
    buildCanvas();
    layout->addWidget(ScrollBox, 0, 0);

    // right column: colours, speed, program select, gauge
    auto* side = new QWidget(central);
    side->setObjectName(QStringLiteral("SidePanel"));
    auto* sideLayout = new QVBoxLayout(side);
    auto* colors = new QGroupBox(QStringLiteral("Colors"), side);
    colors->setObjectName(QStringLiteral("GBColors"));
    auto* grid = new QGridLayout(colors);
    for (int i = 0; i < 8; ++i) {
        auto* p =
            new ColorPanel(QString::fromLatin1(kPanelNames[i]), QString::fromLatin1(kPanelHuman[i]), colors);
        p->setEnabled(false);
        p->setMinimumSize(36, 28);
        connect(p, &ColorPanel::mousePressed, this,
                [this, i](Qt::MouseButton b) { ColorPanelMouseDown(i, b); });
        connect(p, &ColorPanel::doubleClicked, this, [this, i] { ColorPanelDblClick(i); });
        ColorPanels[i] = p;
        grid->addWidget(p, i / 4, i % 4);
    }
    PCLeft = new ColorPanel(QStringLiteral("PCLeft"), QStringLiteral("Left button colour"), colors);
    PCRight = new ColorPanel(QStringLiteral("PCRight"), QStringLiteral("Right button colour"), colors);
    PCLeft->setMinimumSize(60, 36);
    PCRight->setMinimumSize(60, 36);
    grid->addWidget(PCLeft, 2, 0, 1, 2);
    grid->addWidget(PCRight, 2, 2, 1, 2);
    sColorSelect = new ColorSelect(colors);
    nameControl(sColorSelect, QStringLiteral("sColorSelect"), QStringLiteral("Colour selector"));
    grid->addWidget(sColorSelect, 3, 0, 1, 4);
    connect(sColorSelect, &ColorSelect::changed, this, &TMainForm::sColorSelectChange);
    sideLayout->addWidget(colors);

    auto* speedRow = new QHBoxLayout();
    LSpeed = new QLabel(QStringLiteral("Speed"), side);
    LSpeed->setObjectName(QStringLiteral("LSpeed"));
    sTBSpeed = new QSlider(Qt::Horizontal, side);
    nameControl(sTBSpeed, QStringLiteral("sTBSpeed"));
    sTBSpeed->setAccessibleName(QStringLiteral("Speed"));
    sTBSpeed->setRange(1, 10);
    sTBSpeed->setValue(9);
    LSpeed->setBuddy(sTBSpeed);
    connect(sTBSpeed, &QSlider::valueChanged, this, [this](int) { sTBSpeedChange(); });
    speedRow->addWidget(LSpeed);
    speedRow->addWidget(sTBSpeed);
    sideLayout->addLayout(speedRow);

    CBProg = new QCheckBox(QStringLiteral("Program Select"), side);
    nameControl(CBProg, QStringLiteral("CBProg"));
    CBOProg = new QComboBox(side);
    nameControl(CBOProg, QStringLiteral("CBOProg"));
    CBOProg->setAccessibleName(QStringLiteral("Program"));
    for (int i = 1; i <= 16; ++i) CBOProg->addItem(QStringLiteral("P%1").arg(i));
    connect(CBProg, &QCheckBox::clicked, this, &TMainForm::CBProgClick);
    sideLayout->addWidget(CBProg);
    sideLayout->addWidget(CBOProg);
    CBStrech = new QCheckBox(QStringLiteral("Strech"), side);
    nameControl(CBStrech, QStringLiteral("CBStrech"));
    sideLayout->addWidget(CBStrech);
    Gauge = new QProgressBar(side);
    nameControl(Gauge, QStringLiteral("Gauge"));
    Gauge->setAccessibleName(QStringLiteral("Upload progress"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    sideLayout->addWidget(Gauge);
    sideLayout->addStretch();
    layout->addWidget(side, 0, 1);

    PageControl1 = new QTabWidget(central);
    nameControl(PageControl1, QStringLiteral("PageControl1"));
    TSFrames = buildFramesTab();
    PageControl1->addTab(TSFrames, QStringLiteral("Frames"));
    TSLightEffects = buildLightEffectsTab();
    PageControl1->addTab(TSLightEffects, QStringLiteral("Light Effects"));
    TSAutoLighting = new QWidget(PageControl1);
    TSAutoLighting->setObjectName(QStringLiteral("TSAutoLighting"));
    PageControl1->addTab(TSAutoLighting, QStringLiteral("Auto Lighting"));
    TSSoundWave = new QWidget(PageControl1);
    TSSoundWave->setObjectName(QStringLiteral("TSSoundWave"));
    PageControl1->addTab(TSSoundWave, QStringLiteral("Sound Wave"));
    TSSoundActivity = new QWidget(PageControl1);
    TSSoundActivity->setObjectName(QStringLiteral("TSSoundActivity"));
    auto* activity = new QVBoxLayout(TSSoundActivity);
    cboAudioDevices = new QComboBox(TSSoundActivity);
    nameControl(cboAudioDevices, QStringLiteral("cboAudioDevices"));
    cboAudioDevices->setAccessibleName(QStringLiteral("Audio capture device"));
    activity->addWidget(cboAudioDevices);
    activity->addStretch();
    PageControl1->addTab(TSSoundActivity, QStringLiteral("Sound Activity"));
    layout->addWidget(PageControl1, 1, 0, 1, 2);
    layout->setRowStretch(1, 1);
    setCentralWidget(central);
}

QWidget* TMainForm::buildLightEffectsTab() {
    auto* tab = new QWidget(PageControl1);
    tab->setObjectName(QStringLiteral("TSLightEffects"));
    auto* layout = new QVBoxLayout(tab);
    auto* row = new QHBoxLayout();
    row->setSpacing(2);
    for (int i = 0; i < 24; ++i) {
        LC[i] = new ColorPanel(QStringLiteral("LC%1").arg(i + 1),
                               QStringLiteral("Effect colour %1").arg(i + 1), tab);
        row->addWidget(LC[i]);
    }
    PLColor = new ColorPanel(QStringLiteral("PLColor"), QStringLiteral("Current effect colour"), tab);
    PLColor->setMinimumSize(40, 24);
    row->addSpacing(8);
    row->addWidget(PLColor);
    row->addStretch();
    layout->addLayout(row);

    auto* settings = new QHBoxLayout();
    LColorMode = new QGroupBox(QStringLiteral("Change Color Mode :"), tab);
    nameControl(LColorMode, QStringLiteral("LColorMode"));
    LColorModeGroup = new QButtonGroup(this);
    auto* modeLayout = new QVBoxLayout(LColorMode);
    const QString modes[2] = {QStringLiteral("Main Colors"), QStringLiteral("Snow Bar")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(modes[i], LColorMode);
        nameControl(b, QStringLiteral("LColorModeItem%1").arg(i));
        LColorModeGroup->addButton(b, i);
        modeLayout->addWidget(b);
    }
    LColorModeGroup->button(0)->setChecked(true);
    settings->addWidget(LColorMode);
    auto* fromTo = new QGridLayout();
    const QStringList colorNames = {
        QStringLiteral("Black"),  QStringLiteral("Red"),  QStringLiteral("Green"),   QStringLiteral("Blue"),
        QStringLiteral("Yellow"), QStringLiteral("Aqua"), QStringLiteral("Fuchsia"), QStringLiteral("White")};
    LFirstColor = new QComboBox(tab);
    nameControl(LFirstColor, QStringLiteral("LFirstColor"));
    LFirstColor->addItems(colorNames);
    LFirstColor->setEnabled(false);
    LLastColor = new QComboBox(tab);
    nameControl(LLastColor, QStringLiteral("LLastColor"));
    LLastColor->addItems(colorNames);
    LLastColor->setCurrentIndex(1);
    LLastColor->setEnabled(false);
    auto* fromLabel = new QLabel(QStringLiteral("From :"), tab);
    fromLabel->setBuddy(LFirstColor);
    auto* toLabel = new QLabel(QStringLiteral("To :"), tab);
    toLabel->setBuddy(LLastColor);
    fromTo->addWidget(fromLabel, 0, 0);
    fromTo->addWidget(LFirstColor, 0, 1);
    fromTo->addWidget(toLabel, 1, 0);
    fromTo->addWidget(LLastColor, 1, 1);
    settings->addLayout(fromTo);

    auto* autoBox = new QGroupBox(QStringLiteral("Auto Effeft : "), tab);
    autoBox->setObjectName(QStringLiteral("GBAutoEffect"));
    auto* autoLayout = new QGridLayout(autoBox);
    ALFunc = new QGroupBox(QStringLiteral("Function Select : "), autoBox);
    nameControl(ALFunc, QStringLiteral("ALFunc"));
    ALFuncGroup = new QButtonGroup(this);
    auto* funcLayout = new QHBoxLayout(ALFunc);
    const QString funcs[2] = {QStringLiteral("Move"), QStringLiteral("Fade")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(funcs[i], ALFunc);
        nameControl(b, QStringLiteral("ALFuncItem%1").arg(i));
        ALFuncGroup->addButton(b, i);
        funcLayout->addWidget(b);
    }
    ALFuncGroup->button(0)->setChecked(true);
    autoLayout->addWidget(ALFunc, 0, 0, 1, 8);
    for (int i = 0; i < 8; ++i) {
        FC[i] = new ColorPanel(QStringLiteral("FC%1").arg(i + 1),
                               QStringLiteral("Foreground colour %1").arg(i + 1), autoBox);
        BC[i] = new ColorPanel(QStringLiteral("BC%1").arg(i + 1),
                               QStringLiteral("Background colour %1").arg(i + 1), autoBox);
        autoLayout->addWidget(FC[i], 1, i);
        autoLayout->addWidget(BC[i], 2, i);
    }
    settings->addWidget(autoBox);
    settings->addStretch();
    layout->addLayout(settings);

    LImageScroll = new QScrollBar(Qt::Horizontal, tab);
    nameControl(LImageScroll, QStringLiteral("LImageScroll"), QStringLiteral("Frame"));
    LImageScroll->setRange(0, 0);
    // Moving the mirror moves the current frame.
    connect(LImageScroll, &QScrollBar::valueChanged, this, [this](int v) {
        if (ImageScroll->value() != v) ImageScroll->setValue(v);
    });
    layout->addWidget(LImageScroll);
    return tab;
}

void TMainForm::buildStatusBar() {
    // The last panel is wider than the classic 50 pixels so "(128 * 1000)" fits in today's fonts.
    const int widths[5] = {240, 40, 120, 300, 100};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(statusBar());
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFixedWidth(widths[i]);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(l);
        StatusPanels[i] = l;
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(false);
}

void TMainForm::setStatusText(int panel, const QString& text) { StatusPanels[panel]->setText(text); }
QString TMainForm::statusText(int panel) const { return StatusPanels[panel]->text(); }

// ---- life

void TMainForm::FormCreate() {
    project_->random.seedFromClock();
    ImageScroll->setRange(0, 0);
    ImageScroll->setEnabled(true);
    document().editor.zoom = 1;
}

void TMainForm::FormShow() {
    LC[0]->setCaption(QStringLiteral("="));
    PLColor->setColor(255);
    FC[0]->setCaption(QStringLiteral("="));
    BC[1]->setCaption(QStringLiteral("="));
    DisableEditing();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    shown_ = true;
}

void TMainForm::setSaveEnabled(bool on) {
    Filesave->setEnabled(on);
    Save->setEnabled(on);
}

void TMainForm::DisableEditing() {
    setSaveEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             SBClock, BBorder, SBSEnd,     SBDemo, BBLoadgif, BBLoadSWF, BBMove,   SBSel,    SBPen,
             SBLine,  SBRect,  SBFillrect, SBText, SBPic,     SBZoomOut, SBZoomin, SBInsert, SBDelete,
             SBCut,   SBCopy,  SBPaste,    SBUp,   SBDown,    CBStrech,  BBEffect, sTBSpeed, sColorSelect,
             BBmovie, BBTesra, LSpeed,     SBMMC,  CBProg,    CBOProg})
        w->setEnabled(false);
    for (QAction* a : {SaveAs1, Sendon56K, WritetoMMC, Demo1, OpenWiring, ApplyMaskFilter1})
        a->setEnabled(false);
    for (QMenu* m : {Edit, Paint, Insert})
        for (QAction* a : m->actions()) a->setEnabled(false);
    CBProg->setChecked(false);
    CBOProg->setCurrentIndex(0);
    document().modified = false;
}

void TMainForm::EnableEditing() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             SBClock,  BBorder,  SBDemo,   BBLoadgif,    BBLoadSWF, BBMove, SBSel,
             SBPen,    SBLine,   SBRect,   SBFillrect,   SBText,    SBPic,  SBZoomOut,
             SBZoomin, SBInsert, SBDelete, SBCut,        SBCopy,    SBUp,   SBDown,
             CBStrech, BBEffect, sTBSpeed, sColorSelect, BBmovie,   LSpeed, CBProg})
        w->setEnabled(true);
    for (QAction* a : {SaveAs1, Demo1, ApplyMaskFilter1}) a->setEnabled(true);
    for (QMenu* m : {Edit, Paint, Insert})
        for (QAction* a : m->actions()) a->setEnabled(true);
    // Paste waits for something to paste.
    PasteFrame1->setEnabled(SBPaste->isEnabled());
    CBOProg->setCurrentIndex(0);
    CBOProg->setEnabled(false);
    CBProg->setChecked(false);
    const Document& doc = document();
    setStatusText(4, QStringLiteral("(%1 * %2)").arg(doc.height()).arg(doc.width()));
    // Recomputed for each document, so a sign the editors cannot take never keeps the button.
    const bool signEditor = signEditorEnabled(doc.width(), doc.height());
    BBTesra->setEnabled(signEditor);
    TesraVinto1->setEnabled(signEditor);
}

void TMainForm::Timer1Timer() {
    if (!document().exists()) return;
    DrawThumbs();
    if (document().modified) setSaveEnabled(true);
    const QSignalBlocker block(LImageScroll);
    LImageScroll->setMaximum(ImageScroll->maximum());
    LImageScroll->setValue(ImageScroll->value());
}

void TMainForm::CBProgClick() {
    CBOProg->setEnabled(CBProg->isChecked());
    CBOProg->setCurrentIndex(0);
}

bool TMainForm::QuerySaveChanges() {
    if (!document().modified) return true;
    const auto answer = Dialogs::current().askYesNoCancel(
        this, QStringLiteral("Save changes to %1?").arg(QString::fromStdString(document().docFileName)));
    if (answer == Dialogs::Cancel) return false;
    if (answer == Dialogs::Yes) return FilesaveClick();
    return true;
}

void TMainForm::New1Click() {
    if (!QuerySaveChanges()) return;
    if (forms_.FSign->showModal() != QDialog::Accepted) return;
    for (QAction* a : {Sendon56K, WritetoMMC}) a->setEnabled(true);
    SBSEnd->setEnabled(true);
    SBMMC->setEnabled(true);
    BBMove->setFocus();
    OpenWiring->setEnabled(true);
}

void TMainForm::PrepareNewDocument(const ColorTypePresets& presets) {
    Document& doc = document();
    DiscardFloating();  // a block of the old document must not land in the new one
    {
        const QSignalBlocker block(ImageScroll);
        ImageScroll->setRange(0, 0);
        ImageScroll->setValue(0);
    }
    LoadThumbs();
    Timer1->start();
    ImageScrollChange();
    SBPen->setChecked(true);
    SBPenClick();
    doc.frameStore().setSpeed(9);
    {
        const QSignalBlocker block(sTBSpeed);
        sTBSpeed->setValue(9);
    }
    ApplyColorTypePresets(presets);
    RenderWorkFrame();
    OpenWiring->setEnabled(true);
}

void TMainForm::ApplyColorTypePresets(const ColorTypePresets& p) {
    for (int i = 0; i < 8; ++i) {
        ColorPanels[i]->setColor(p.panelColor[i]);
        ColorPanels[i]->setEnabled(p.panelEnabled[i]);
    }
    for (int i = 0; i < 24; ++i) LC[i]->setColor(p.lc[i]);
    for (int i = 0; i < 8; ++i) {
        FC[i]->setColor(p.fc[i]);
        BC[i]->setColor(p.bc[i]);
    }
    if (p.levelMode) {
        LFirstColor->setCurrentIndex(p.lFirstColorIndex);
        LLastColor->setCurrentIndex(p.lLastColorIndex);
        for (int i = 0; i < 24; ++i) LC[i]->setCaption(i == 0 ? QStringLiteral("=") : QString());
        PLColor->setColor(p.lc[0]);
    }
    LColorMode->setEnabled(p.lColorModeEnabled);
    if (p.alFuncResetToFirst) ALFuncGroup->button(0)->setChecked(true);
    ALFunc->setEnabled(p.alFuncEnabled);
    document().editor.leftColor = p.leftColor;
    document().editor.rightColor = p.rightColor;
    PCLeft->setColor(p.leftColor);
    PCRight->setColor(p.rightColor);
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::closeEvent(QCloseEvent* event) {
    // The upload and the save pump events; closing under them would free what they read.
    if (uploading() || saving_ || !QuerySaveChanges()) {
        event->ignore();
        return;
    }
    Timer1->stop();
    event->accept();
}

// ---- launchers

template <typename Dialog>
void TMainForm::launch(Dialog* dialog, void (TMainForm::*after)(), bool advance) {
    SettleFloating();  // the launched window may change the frame under a floating block
    dialog->showModal();
    if (after) (this->*after)();
    if (advance) ImageScroll->setValue(ImageScroll->value() + 1);
}

void TMainForm::RefreshA() {
    SelectFrame(ImageScroll->value(), false);
    LoadThumbs();
    document().loadWorkFrame();
    RenderWorkFrame();
    Timer1->start();
    document().modified = true;
}

void TMainForm::RefreshB() {
    ClearThumbs();
    LoadThumbs();
    document().loadWorkFrame();
    RenderWorkFrame();
    document().modified = true;
}

void TMainForm::About1Click() { forms_.AboutBox->showModal(); }
void TMainForm::BBLoadgifClick() { launch(forms_.FGif, &TMainForm::RefreshA); }
void TMainForm::BBLoadSWFClick() { launch(forms_.FSwf, &TMainForm::RefreshA); }
void TMainForm::BBmovieClick() { launch(forms_.FVideo, &TMainForm::RefreshA); }
void TMainForm::BBMoveClick() { launch(forms_.FMove, &TMainForm::RefreshA); }
void TMainForm::BBEffectClick() { launch(forms_.FEffect, &TMainForm::RefreshB, true); }
void TMainForm::BBorderClick() { launch(forms_.FBorder, &TMainForm::RefreshB, true); }
void TMainForm::DeleteFrames1Click() { launch(forms_.FDelete, &TMainForm::RefreshB); }
void TMainForm::CopyFrame1Click() { launch(forms_.FCopy, &TMainForm::RefreshB); }
void TMainForm::ChangeIntensity1Click() { launch(forms_.FIntensity, &TMainForm::RefreshB); }
void TMainForm::ViewDesign1Click() {
    forms_.FView->setSignSize(document().width(), document().height());
    forms_.FView->showModal();
}
void TMainForm::ProgramSelect1Click() { forms_.FProgSelect->showModal(); }

void TMainForm::OpenWiringClick() {
    forms_.FWiring->setSignSize(document().width(), document().height());
    forms_.FWiring->prepareOpen();
    forms_.FWiring->showModal();
    // Wiring lives in the project file: a change unsaved would be lost without asking.
    if (forms_.FWiring->changed()) document().modified = true;
}

void TMainForm::CopyDocumentForPreview() {
    setStatusText(3, QString::fromStdString(document().memoryUseLine()));
    document().copyToOutputStore();
    Timer1->stop();
}

void TMainForm::RunView1Click() {
    CopyDocumentForPreview();
    forms_.FRunView->showModal();
    Timer1->start();
}

void TMainForm::WritetoMMCClick() {
    if (!BuildOutput()) return;
    forms_.FCocyfile->showModal();
}

void TMainForm::BBTesraClick() {
    const Document& doc = document();
    if (!doc.exists() || !signEditorEnabled(doc.width(), doc.height())) return;
    const SignEditorTarget target = signEditorTarget(doc.height());
    if (target == SignEditorTarget::Rows16) {
        TMainForm16* editor = forms_.MainForm16;
        editor->Sign16Width = doc.width();
        editor->Sign16Height = 16;
        editor->Sign16ColorType = doc.colorType();
        editor->showModal();
    } else if (target == SignEditorTarget::Rows32) {
        TMainForm32* editor = forms_.MainForm32;
        auto grid = prepareSign32Grid(editor->ScrollBox->width(), editor->ScrollBox->height(), doc.width(),
                                      doc.height());
        if (!grid) {
            Dialogs::current().message(this, QString::fromStdString(grid.error().message));
            return;
        }
        editor->Sign32Width = doc.width();
        editor->Sign32Height = doc.height();
        editor->Sign32ColorType = handoverColorType(target, doc.colorType());
        editor->setGrid(*grid);
        editor->showModal();
    }
}

}  // namespace glow

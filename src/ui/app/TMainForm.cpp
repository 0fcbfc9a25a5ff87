#include "ui/app/TMainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/SignEditorHandover.h"
#include "core/effects/ColorPresets.h"
#include "platform/FileSizeLimit.h"
#include "ui/common/Controls.h"
#include "ui/common/ScreenFit.h"
#include "ui/document/FramesArea.h"
#include "ui/editor/CanvasArea.h"
#include "ui/effects/AutoLightingArea.h"
#include "ui/effects/LightEffectsArea.h"
#include "ui/import/ReadyEffectsArea.h"
#include "ui/output/OutputArea.h"
#include "ui/output/SoundActivityArea.h"

namespace glow {
namespace {
QString mainCaption() { return QStringLiteral("GlowEdit V2.22"); }

// A status panel of its classic width; the first one gives up width on a narrow screen,
// where its tooltip still shows its whole text.
class StatusPanel : public QLabel {
  public:
    StatusPanel(int width, bool narrows, QWidget* parent)
        : QLabel(parent), width_(width), least_(narrows ? width / 2 : width) {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        setMinimumWidth(least_);
        setMaximumWidth(width);
    }
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {least_, QLabel::minimumSizeHint().height()}; }

  private:
    int width_, least_;
};
}  // namespace

std::unique_ptr<TMainForm> ProjectMainBlock(uint64_t storeCapacity) {
    // Before the windows and the sound component exist: a file-size limit must cost a save,
    // never the program.
    ignoreFileSizeLimitSignal();
    QApplication::setApplicationName(QStringLiteral("GlowEditV2.22"));
    auto main = std::make_unique<TMainForm>(storeCapacity);
    main->createForms();
    return main;
}

TMainForm::TMainForm(uint64_t storeCapacity, QWidget* parent)
    : MainWindow(parent), project_(std::make_unique<Project>(storeCapacity)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(mainCaption());
    // The areas in the order they hear the notifications: the canvas first, so that a
    // floating block is settled or gone before the frames are reloaded.
    canvas_ = new CanvasArea(*this);
    frames_ = new FramesArea(*this);
    lightEffects_ = new LightEffectsArea(*this);
    readyEffects_ = new ReadyEffectsArea(*this);
    autoLighting_ = new AutoLightingArea(*this);
    output_ = new OutputArea(*this);
    soundActivity_ = new SoundActivityArea(*this, *output_);
    areas_ = {canvas_, frames_, lightEffects_, readyEffects_, autoLighting_, output_, soundActivity_};
    buildCommands();
    buildCentral();
    buildStatusBar();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connectAreas();
    describeChildren(this);
    placeOnScreen();
    FormCreate();
    // Until the window is shown for real, the start-up state holds.
    FormShow();
}

TMainForm::~TMainForm() { soundActivity_->shutDown(); }

// ---- construction

void TMainForm::buildCentral() {
    // On a screen too small for the whole panel, the panel (canvas and tabs) scrolls while the
    // menus, toolbars and status bar keep their places.
    centralScroll_ = FittingScrollArea::around(this, QStringLiteral("MainScroll"));
    auto* central = new QWidget(centralScroll_);
    central->setObjectName(QStringLiteral("MainPanel"));
    auto* layout = new QGridLayout(central);
    layout->addWidget(canvas_->buildCanvas(central), 0, 0);

    // The right column: colours, speed, program select, gauge.
    auto* side = new QWidget(central);
    side->setObjectName(QStringLiteral("SidePanel"));
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(canvas_->buildColors(side));
    sideLayout->addLayout(frames_->buildSpeed(side));
    sideLayout->addWidget(output_->buildProgramSelect(side));
    sideLayout->addWidget(canvas_->buildStretch(side));
    sideLayout->addWidget(output_->buildGauge(side));
    sideLayout->addStretch();
    // Beside the canvas and the tabs both, so the window's least height is theirs alone.
    layout->addWidget(side, 0, 1, 2, 1);

    // Each tab is an area of its own; those without one yet are placeholders. The tabs'
    // mnemonics take letters the menu bar leaves free (File, Edit, Paint, Tools, Insert,
    // Options, Help), so Alt and a letter is never ambiguous.
    PageControl1 = new QTabWidget(central);
    nameControl(PageControl1, QStringLiteral("PageControl1"));
    PageControl1->addTab(frames_->buildTab(PageControl1), QStringLiteral("F&rames"));
    PageControl1->addTab(lightEffects_->buildTab(PageControl1), QStringLiteral("&Light Effects"));
    auto placeholder = [this](const QString& name, const QString& caption) {
        auto* tab = new QWidget(PageControl1);
        tab->setObjectName(name);
        PageControl1->addTab(tab, caption);
        return tab;
    };
    // Tabs of wide groups side by side scroll on a small screen instead of widening the window.
    auto scrollingRow = [](QWidget* tab) {
        auto* scroll = new QScrollArea(tab);
        scroll->setObjectName(tab->objectName() + QStringLiteral("Scroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* page = new QWidget(scroll);
        auto* row = new QHBoxLayout(page);
        scroll->setWidget(page);
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
        return row;
    };
    QWidget* autoLighting = placeholder(QStringLiteral("TSAutoLighting"), QStringLiteral("&Auto Lighting"));
    QHBoxLayout* autoLightingRow = scrollingRow(autoLighting);
    autoLightingRow->addWidget(autoLighting_->buildAutoEffects(autoLighting));
    autoLightingRow->addWidget(readyEffects_->buildGroup(autoLighting));
    autoLightingRow->addStretch();
    QWidget* soundWave = placeholder(QStringLiteral("TSSoundWave"), QStringLiteral("Sound &Wave"));
    QHBoxLayout* soundWaveRow = scrollingRow(soundWave);
    soundWaveRow->addWidget(autoLighting_->buildEqualizer(soundWave));
    soundWaveRow->addStretch();
    PageControl1->addTab(soundActivity_->buildTab(PageControl1), QStringLiteral("Sound A&ctivity"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TMainForm::PageControl1Change);
    layout->addWidget(PageControl1, 1, 0);
    // The canvas takes the room a larger window gives.
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    centralScroll_->setWidget(central);
    setCentralWidget(centralScroll_);
}

void TMainForm::buildStatusBar() {
    // The last panel is wider than the classic 50 pixels so "(128 * 1000)" fits in today's fonts.
    const int widths[5] = {240, 40, 120, 300, 100};
    for (int i = 0; i < 5; ++i) {
        auto* l = new StatusPanel(widths[i], i == 0, statusBar());
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(l);
        StatusPanels[i] = l;
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
}

// The classic size where the desktop has room for it, else what fits; centred either way,
// and never with its top (the caption and the menus) above the desktop's.
QRect TMainForm::openingGeometry(const QRect& desktop, const QSize& least, const QMargins& frame) {
    const QSize room = desktop.size().shrunkBy(frame);
    // As wide as the screen allows (up to a size that still looks like a window on large
    // screens): the tabs' rows of commands need the width with wide fonts.
    const QSize size = QSize(1600, 1000).boundedTo(room).expandedTo(least);
    const QSize outer = size.grownBy(frame);
    const QRect centred(desktop.center() - QPoint(outer.width(), outer.height()) / 2, outer);
    // The position of a window is that of its frame.
    return QRect(placedInside(centred, desktop).topLeft(), size);
}

void TMainForm::placeOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1180, 800);
    const QMargins frame = windowFrame(this);
    // Where the whole panel does not fit, the window's least size shrinks to the desktop and
    // the panel scrolls.
    fitLeastSize(this, desktop.size().shrunkBy(frame));
    const QRect opening = openingGeometry(desktop, minimumSizeHint(), frame);
    resize(opening.size());
    move(opening.topLeft());
}

void TMainForm::connectAreas() {
    connect(canvas_, &CanvasArea::toolChosen, this, [this](int tool) {
        for (auto it = toolButtons_.begin(); it != toolButtons_.end(); ++it) {
            const QSignalBlocker quiet(it.value());  // shown, not chosen again
            it.value()->setChecked(it.key() == tool);
        }
    });
    connect(frames_, &FramesArea::clipboardFilled, this, [this] {
        pasteReady_ = true;
        enableCommands(Enable::Paste, true);
    });
}

// ---- life

void TMainForm::FormCreate() {
    project_->random.seedFromClock();
    document().editor.zoom = 1;
}

void TMainForm::FormShow() {
    for (AreaController* area : areas_) area->startUp();
    DisableEditing();
}

// FormClose: the exit; unsaved changes are asked about first.
void TMainForm::closeEvent(QCloseEvent* event) {
    // The upload, the save and an area's long work pump events; closing under them would free
    // what they read.
    const bool areaBusy =
        std::any_of(areas_.begin(), areas_.end(), [](AreaController* a) { return a->busy(); });
    if (output_->uploading() || saving_ || areaBusy || !QuerySaveChanges()) {
        event->ignore();
        return;
    }
    Timer1->stop();
    event->accept();
}

// ---- commands on and off

void TMainForm::enableCommands(Enable which, bool on) {
    for (const auto& [command, rule] : enabling_) {
        if (rule != which) continue;
        if (auto* a = qobject_cast<QAction*>(command))
            a->setEnabled(on);
        else if (auto* w = qobject_cast<QWidget*>(command))
            w->setEnabled(on);
    }
}

void TMainForm::setSaveEnabled(bool on) { enableCommands(Enable::Save, on); }

void TMainForm::DisableEditing() {
    for (Enable e : {Enable::Editing, Enable::Document, Enable::Save, Enable::Paste, Enable::SignEditor})
        enableCommands(e, false);
    for (AreaController* area : areas_) area->setEditingEnabled(false);
    document().modified = false;
}

void TMainForm::EnableEditing() {
    enableCommands(Enable::Editing, true);
    // Paste waits for something to paste.
    enableCommands(Enable::Paste, pasteReady_);
    for (AreaController* area : areas_) area->setEditingEnabled(true);
    const Document& doc = document();
    setStatusText(4, QStringLiteral("(%1 * %2)").arg(doc.height()).arg(doc.width()));
    // Recomputed for each document, so a sign the editors cannot take never keeps the button.
    enableCommands(Enable::SignEditor, signEditorEnabled(doc.width(), doc.height()));
}

void TMainForm::Timer1Timer() {
    if (!document().exists()) return;
    for (AreaController* area : areas_) area->frameTimerTick();
    if (document().modified) setSaveEnabled(true);
}

void TMainForm::PageControl1Change(int index) {
    QWidget* page = PageControl1->widget(index);
    for (AreaController* area : areas_) area->pageChanged(page);
}

// ---- the notification paths

void TMainForm::DocumentReplaced(const ColorTypePresets* presets) {
    if (presets) ApplyColorTypePresets(*presets);
    for (AreaController* area : areas_) area->documentReplaced();
    showDocumentName();
    showMemoryUse();
    Timer1->start();
    emit documentReplaced();
}

void TMainForm::ApplyColorTypePresets(const ColorTypePresets& presets) {
    for (AreaController* area : areas_) area->applyColorTypePresets(presets);
}

void TMainForm::FramesChanged() {
    for (AreaController* area : areas_) area->framesChanged();
    showMemoryUse();
    document().modified = true;
    emit framesChanged();
}

void TMainForm::RefreshA() {
    FramesChanged();
    Timer1->start();
}

void TMainForm::RefreshB() { FramesChanged(); }

// The caption names the document's file once it has one, as Save As does; a new document
// has none, so no earlier file's name stays on it.
void TMainForm::showDocumentName() {
    const std::string& name = document().docFileName;
    setWindowTitle(name == "Untitled" ? mainCaption() : QString::fromStdString(name));
}

// Every change of the frame count passes here or through DocumentReplaced, so the figure
// never waits for the next Demo.
void TMainForm::showMemoryUse() { setStatusText(3, QString::fromStdString(document().memoryUseLine())); }

void TMainForm::CopyDocumentForPreview() {
    showMemoryUse();
    document().copyToOutputStore();
    Timer1->stop();
}

// ---- MainWindow

void TMainForm::setCurrentFrame(int position) { frames_->setCurrentFrame(position); }
void TMainForm::showLastFrameQuietly() { frames_->showLastFrameQuietly(); }
void TMainForm::LoadThumbs() { frames_->LoadThumbs(); }
void TMainForm::RenderWorkFrame() { canvas_->RenderWorkFrame(); }
void TMainForm::pauseFrameTimer() { Timer1->stop(); }
void TMainForm::resumeFrameTimer() { Timer1->start(); }
void TMainForm::SettleFloating() { canvas_->SettleFloating(); }

QSize TMainForm::canvasBoxSize() {
    // A window not shown yet has laid nothing out: its layouts place the canvas box now.
    if (!isVisible()) {
        for (QLayout* l : {layout(), centralScroll_->widget()->layout()}) {
            l->invalidate();
            l->activate();
        }
    }
    return canvas_->canvasBoxSize();
}

void TMainForm::setStatusText(int panel, const QString& text) {
    StatusPanels[panel]->setText(text);
    // A text longer than its panel can still be read whole.
    StatusPanels[panel]->setToolTip(text);
}
QString TMainForm::statusText(int panel) const { return StatusPanels[panel]->text(); }
void TMainForm::showProgress(int percent) { output_->showProgress(percent); }

}  // namespace glow

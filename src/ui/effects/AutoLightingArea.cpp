/*
 * Builds the palette editor panel, the automatic lighting controls and the equalizer controls, and
 * turns user actions on them into edits of the document's current and saved palette texts or into
 * frame-building runs in the core effects code. The palette editor is one panel, and pageChanged
 * reparents it into the host layout of whichever of the two tabs is shown. Every palette edit ends
 * in RebuildPaletteList, which refreshes the colour count, the strip and the cursor, and refills
 * the saved-palette combo when it has been emptied. A click on either effect list pauses the frame
 * timer and starts a 100 ms single-shot timer whose timeout builds a preview through previewRun,
 * while the Apply buttons go through applyRun. Both paths run their work inside runGuarded, which
 * uses running_ to refuse re-entry and pauses editing while frames are built into frames_.
 */
#include "ui/effects/AutoLightingArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "core/common/PaletteText.h"
#include "core/document/ColorType.h"
#include "core/effects/AutoLighting.h"
#include "core/effects/AutoPalette.h"
#include "core/effects/Equalizer.h"
#include "core/effects/FrameRoutines.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/common/ColorSelect.h"
#include "ui/common/Controls.h"
#include "ui/common/EditingPause.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/Pictures.h"
#include "ui/common/RadioGroup.h"
#include "ui/effects/PaletteWidgets.h"

namespace glow {

namespace {

// Appends a caption label and a spin box as a new row below every row already in the grid, so
// successive calls stack in call order. The control's descriptive name is the caption with its
// colon removed and trimmed, so "Frame :" gives "Frame".
QSpinBox* spinEdit(QWidget* parent, QGridLayout* grid, const QString& name, const QString& caption, int min,
                   int max, int value) {
    auto* spin = new QSpinBox(parent);
    nameControl(spin, name, QString(caption).remove(QLatin1Char(':')).trimmed());
    spin->setRange(min, max);
    spin->setValue(value);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(spin);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(spin, row, 1);
    return spin;
}

// QTimer::start on an active timer restarts it, so a quick burst of list clicks produces a single
// timeout 100 ms after the last click, and one preview.
QTimer* oneShot(QObject* parent, const QString& name) {
    auto* t = new QTimer(parent);
    t->setObjectName(name);
    t->setInterval(100);
    t->setSingleShot(true);
    return t;
}

}  // namespace

// frames_ is bound to the main window's document and is handed to every preview and apply run. The
// two timers are created here, before any build method runs, so the list-click slots always find
// them.
AutoLightingArea::AutoLightingArea(MainWindow& main)
    : AreaController(main), frames_(std::make_unique<GeneratorFrames>(main.document())) {
    Timer3 = oneShot(this, QStringLiteral("Timer3"));
    Timer2 = oneShot(this, QStringLiteral("Timer2"));
    connect(Timer3, &QTimer::timeout, this, &AutoLightingArea::Timer3Timer);
    connect(Timer2, &QTimer::timeout, this, &AutoLightingArea::Timer2Timer);
}

AutoLightingArea::~AutoLightingArea() = default;

// ---- construction

QWidget* AutoLightingArea::buildPalettePanel(QWidget* parent) {
    sPanel18 = new QWidget(parent);
    sPanel18->setObjectName(QStringLiteral("sPanel18"));
    auto* v = new QVBoxLayout(sPanel18);
    v->setContentsMargins(0, 0, 0, 0);

    Image1 = new PaletteChartWidget(sPanel18);
    nameControl(Image1, QStringLiteral("Image1"), QStringLiteral("Colour chart"));
    Image1->setToolTip(QStringLiteral("Drag over the chart to add its colours to the palette"));
    v->addWidget(Image1);

    auto* countRow = new QHBoxLayout;
    ETotColor = new QLineEdit(sPanel18);
    nameControl(ETotColor, QStringLiteral("ETotColor"), QStringLiteral("Total Color"));
    ETotColor->setReadOnly(true);
    ETotColor->setFixedWidth(50);
    auto* countLabel = new QLabel(QStringLiteral("Total Color :"), sPanel18);
    countLabel->setBuddy(ETotColor);
    PaletteColorSelect = new ColorSelect(sPanel18);
    nameControl(PaletteColorSelect, QStringLiteral("PaletteColorSelect"), QStringLiteral("Colour to add"));
    PaletteColorSelect->setToolTip(QStringLiteral("The colour a click on the strip adds"));
    PaletteColorSelect->setColor(0x0000FF);
    countRow->addWidget(countLabel);
    countRow->addWidget(ETotColor);
    countRow->addWidget(PaletteColorSelect);
    countRow->addStretch();
    v->addLayout(countRow);

    CurImage = new PaletteCursorWidget(sPanel18);
    nameControl(CurImage, QStringLiteral("CurImage"), QStringLiteral("Palette start"));
    // This is only a starting value: showCursor overwrites the tool tip with the cursor's palette
    // start after every rebuild.
    CurImage->setToolTip(QStringLiteral("5"));
    v->addWidget(CurImage);
    PalImage = new PaletteStripWidget(sPanel18);
    nameControl(PalImage, QStringLiteral("PalImage"), QStringLiteral("Palette"));
    PalImage->setToolTip(QStringLiteral("Click to add the selected colour"));
    v->addWidget(PalImage);

    // Two rows of two keep the panel as narrow as its chart, so the "Auto Lighting" tab holds
    // its two groups side by side without scrolling.
    auto* buttons = new QGridLayout;
    BBClear = pushButton(sPanel18, QStringLiteral("BBClear"), QStringLiteral("Clear"));
    BBDelete = pushButton(sPanel18, QStringLiteral("BBDelete"), QStringLiteral("Delete"));
    BBSave = pushButton(sPanel18, QStringLiteral("BBSave"), QStringLiteral("Save"));
    BBRemove = pushButton(sPanel18, QStringLiteral("BBRemove"), QStringLiteral("Remove"));
    buttons->addWidget(BBClear, 0, 0);
    buttons->addWidget(BBDelete, 0, 1);
    buttons->addWidget(BBSave, 1, 0);
    buttons->addWidget(BBRemove, 1, 1);
    v->addLayout(buttons);

    auto* listRow = new QHBoxLayout;
    CBPalette = new QComboBox(sPanel18);
    nameControl(CBPalette, QStringLiteral("CBPalette"), QStringLiteral("Saved palettes"));
    // Matches the 80×16 images that RebuildPaletteList paints for each saved palette.
    CBPalette->setIconSize(QSize(80, 16));
    CBPalette->setMinimumWidth(170);
    CBPalette->setPlaceholderText(QStringLiteral("Palette"));
    auto* listLabel = new QLabel(QStringLiteral("Palettes :"), sPanel18);
    listLabel->setBuddy(CBPalette);
    listRow->addWidget(listLabel);
    listRow->addWidget(CBPalette);
    listRow->addStretch();
    v->addLayout(listRow);
    v->addStretch();

    connect(Image1, &PaletteChartWidget::mousePressed, this, &AutoLightingArea::Image1MouseDown);
    connect(Image1, &PaletteChartWidget::mouseMoved, this, &AutoLightingArea::Image1MouseMove);
    connect(Image1, &PaletteChartWidget::mouseReleased, this, &AutoLightingArea::Image1MouseUp);
    connect(PaletteColorSelect, &ColorSelect::changed, this, &AutoLightingArea::PaletteColorSelectChange);
    connect(PalImage, &PaletteStripWidget::clicked, this, &AutoLightingArea::PalImageClick);
    connect(BBClear, &QPushButton::clicked, this, &AutoLightingArea::BBClearClick);
    connect(BBDelete, &QPushButton::clicked, this, &AutoLightingArea::BBDeleteClick);
    connect(BBSave, &QPushButton::clicked, this, &AutoLightingArea::BBSaveClick);
    connect(BBRemove, &QPushButton::clicked, this, &AutoLightingArea::BBRemoveClick);
    // activated fires only on a user choice, so the clear() and setCurrentIndex(-1) calls in
    // RebuildPaletteList never load a palette by themselves.
    connect(CBPalette, &QComboBox::activated, this, &AutoLightingArea::CBPaletteChange);
    connect(CurImage, &PaletteCursorWidget::arrowPressed, this, &AutoLightingArea::CurImageMouseDown);
    connect(CurImage, &PaletteCursorWidget::arrowMoved, this, &AutoLightingArea::CurImageMouseMove);
    connect(CurImage, &PaletteCursorWidget::arrowReleased, this, &AutoLightingArea::CurImageMouseUp);
    return sPanel18;
}

QGroupBox* AutoLightingArea::buildAutoEffects(QWidget* parent) {
    // pageChanged compares the shown tab against this pointer to decide where the palette panel
    // goes.
    autoLightingTab_ = parent;
    GBAutoLighting = new QGroupBox(QStringLiteral("Auto Effects"), parent);
    GBAutoLighting->setObjectName(QStringLiteral("GBAutoLighting"));
    auto* row = new QHBoxLayout(GBAutoLighting);
    auto* host = new QWidget(GBAutoLighting);
    // Holds sPanel18 at first. equalizerHost_ stays empty until pageChanged moves the panel into
    // it.
    autoLightingHost_ = new QVBoxLayout(host);
    autoLightingHost_->setContentsMargins(0, 0, 0, 0);
    autoLightingHost_->addWidget(buildPalettePanel(host));
    row->addWidget(host);

    auto* right = new QWidget(GBAutoLighting);
    auto* grid = new QGridLayout(right);
    grid->setContentsMargins(0, 0, 0, 0);
    CBAutoEffect = labelledCombo(right, grid, QStringLiteral("CBAutoEffect"), QStringLiteral("Action :"));
    // The index of the chosen category becomes the tens part of AutoEffectCode.
    for (const char* c : kAutoLightingCategories) CBAutoEffect->addItem(QString::fromLatin1(c));
    LVAutoEffect = new QListWidget(right);
    nameControl(LVAutoEffect, QStringLiteral("LVAutoEffect"), QStringLiteral("Automatic lighting effects"));
    LVAutoEffect->setIconSize(QSize(16, 16));
    LVAutoEffect->setMinimumSize(170, 120);
    grid->addWidget(LVAutoEffect, grid->rowCount(), 0, 1, 2);
    SEFrameNum = spinEdit(right, grid, QStringLiteral("SEFrameNum"), QStringLiteral("Frame :"), 1, 1000, 100);
    ALStep2 = spinEdit(right, grid, QStringLiteral("ALStep2"), QStringLiteral("Step:"), 1, 10, 1);
    CBPreview = new QCheckBox(QStringLiteral("Preview"), right);
    nameControl(CBPreview, QStringLiteral("CBPreview"));
    CBPreview->setChecked(true);
    BAdd008 = pushButton(right, QStringLiteral("BAdd008"), QStringLiteral("Apply"));
    const int last = grid->rowCount();
    grid->addWidget(CBPreview, last, 0);
    grid->addWidget(BAdd008, last, 1);
    row->addWidget(right);

    connect(CBAutoEffect, &QComboBox::activated, this, &AutoLightingArea::CBAutoEffectChange);
    connect(LVAutoEffect, &QListWidget::itemClicked, this, &AutoLightingArea::LVAutoEffectClick);
    connect(BAdd008, &QPushButton::clicked, this, &AutoLightingArea::BAdd008Click);
    return GBAutoLighting;
}

QGroupBox* AutoLightingArea::buildEqualizer(QWidget* parent) {
    soundWaveTab_ = parent;
    GBEqualizer = new QGroupBox(QStringLiteral("Equalizer :"), parent);
    GBEqualizer->setObjectName(QStringLiteral("GBEqualizer"));
    auto* row = new QHBoxLayout(GBEqualizer);
    auto* host = new QWidget(GBEqualizer);
    // The equalizer side starts with no palette panel. The minimum width keeps the space open so
    // the layout does not jump when the panel arrives.
    equalizerHost_ = new QVBoxLayout(host);
    equalizerHost_->setContentsMargins(0, 0, 0, 0);
    host->setMinimumWidth(230);
    row->addWidget(host);

    auto* right = new QWidget(GBEqualizer);
    auto* grid = new QGridLayout(right);
    grid->setContentsMargins(0, 0, 0, 0);
    LVEqualizer = new QListWidget(right);
    nameControl(LVEqualizer, QStringLiteral("LVEqualizer"), QStringLiteral("Effect"));
    LVEqualizer->setIconSize(QSize(16, 16));
    LVEqualizer->setMaximumHeight(90);
    // The row index of each direction is what previewEqualizer and applyEqualizer receive.
    for (int d = 0; d < 4; ++d)
        LVEqualizer->addItem(
            new QListWidgetItem(autoLightPicture(d), QString::fromLatin1(kEqualizerDirections[d])));
    auto* effectLabel = new QLabel(QStringLiteral("Effect :"), right);
    effectLabel->setBuddy(LVEqualizer);
    grid->addWidget(effectLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(LVEqualizer, 0, 1);
    EquStep = spinEdit(right, grid, QStringLiteral("EquStep"), QStringLiteral("Step:"), 1, 5, 1);
    EquFrameNum =
        spinEdit(right, grid, QStringLiteral("EquFrameNum"), QStringLiteral("Frame :"), 1, 1000, 100);
    EquMoveStep = spinEdit(right, grid, QStringLiteral("EquMoveStep"), QStringLiteral("Move Step:"), 1, 4, 1);
    EquColStep = spinEdit(right, grid, QStringLiteral("EquColStep"), QStringLiteral("Color Step:"), 1, 20, 1);
    EquColorEffect =
        labelledCombo(right, grid, QStringLiteral("EquColorEffect"), QStringLiteral("Color Effects :"));
    for (const char* c : kEqualizerColorEffects) EquColorEffect->addItem(QString::fromLatin1(c));
    CBEquPreview = new QCheckBox(QStringLiteral("Preview"), right);
    nameControl(CBEquPreview, QStringLiteral("CBEquPreview"));
    CBEquPreview->setChecked(true);
    sButton2 = pushButton(right, QStringLiteral("sButton2"), QStringLiteral("Apply"));
    const int last = grid->rowCount();
    grid->addWidget(CBEquPreview, last, 0);
    grid->addWidget(sButton2, last, 1);
    row->addWidget(right);

    // Shown as the tab has it, but nothing reads it.
    EquMoveEffect = new RadioGroup(QStringLiteral("EquMoveEffect"), QStringLiteral("Move Effects : "),
                                   {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 5, GBEqualizer);
    // Disabled and never read, so its default of 5 has no effect on a run.
    EquMoveEffect->setEnabled(false);
    row->addWidget(EquMoveEffect);
    row->addStretch();

    connect(LVEqualizer, &QListWidget::itemClicked, this, &AutoLightingArea::LVEqualizerClick);
    connect(sButton2, &QPushButton::clicked, this, &AutoLightingArea::sButton2Click);
    return GBEqualizer;
}

// Returns early if the panel has not been built yet. setParent hides a widget, which is why show()
// follows. The parent check skips the move when the panel is already in place, and any other tab
// leaves the panel where it is.
void AutoLightingArea::pageChanged(QWidget* tab) {
    if (!sPanel18) return;
    if (tab == soundWaveTab_ && equalizerHost_ &&
        sPanel18->parentWidget() != equalizerHost_->parentWidget()) {
        sPanel18->setParent(equalizerHost_->parentWidget());
        equalizerHost_->addWidget(sPanel18);
        sPanel18->show();
    } else if (tab == autoLightingTab_ && autoLightingHost_ &&
               sPanel18->parentWidget() != autoLightingHost_->parentWidget()) {
        sPanel18->setParent(autoLightingHost_->parentWidget());
        autoLightingHost_->addWidget(sPanel18);
        sPanel18->show();
    }
}

// ---- hooks

void AutoLightingArea::startUp() {
    // Fills the pattern list for the first category and builds the palette views. The apply
    // controls start disabled until the main window enables editing.
    CBAutoEffect->setCurrentIndex(0);
    CBAutoEffectChange();
    RebuildPaletteList();
    setEditingEnabled(false);
}

void AutoLightingArea::setEditingEnabled(bool on) {
    // Only the two Apply buttons and the two effect lists are toggled. The null checks cover calls
    // made before both groups are built.
    for (QWidget* w : std::initializer_list<QWidget*>{BAdd008, sButton2, LVAutoEffect, LVEqualizer})
        if (w) w->setEnabled(on);
}

void AutoLightingArea::documentReplaced() {
    // New and Open set the palettes; the list is emptied so that it is rebuilt from them.
    CBPalette->clear();
    // The combo is empty at this point, so this call refills it from the new document's saved
    // palettes.
    RebuildPaletteList();
    // Reloads the pattern list for the current category and selects its first row again.
    CBAutoEffectChange();
}

// ---- palette editor

void AutoLightingArea::RebuildPaletteList() {
    // Clear leaves the text as a single "/", and each added colour appends one entry followed by
    // "/". The shown total is therefore one less than paletteSlashes reports.
    const std::string& palette = document().currentPalette;
    const int n = paletteSlashes(palette);
    ETotColor->setText(QString::number(n - 1));
    project().paletteCursor.rebuilt(palette);
    PalImage->setPicture(imageFromPicture(paletteStrip(palette)));
    // The saved-palette list is rebuilt only when someone has emptied the combo (documentReplaced,
    // changeSavedPalettes). An ordinary edit of the current palette leaves it untouched.
    if (CBPalette->count() == 0) {
        const std::vector<std::string> saved = savedPaletteTexts(document().savedPalettes);
        for (const std::string& p : saved) {
            // The first character of each saved text is skipped before counting. The empty check
            // matters because substr(1) on an empty string throws std::out_of_range.
            const int m = paletteSlashes(p.empty() ? p : p.substr(1));
            QImage item(80, 16, QImage::Format_RGB32);
            QPainter painter(&item);
            // Scales the saved palette's picture into the full 80×16 icon image, covering every
            // pixel.
            painter.drawImage(QRect(0, 0, 80, 16), imageFromPicture(savedPalettePicture(p)));
            painter.end();
            CBPalette->addItem(QIcon(QPixmap::fromImage(item)), QStringLiteral("%1 Color").arg(m));
        }
        // Leaves no entry selected, so the placeholder shows and choosing any entry, even the
        // first, fires activated.
        CBPalette->setCurrentIndex(-1);
    }
    // Runs after paletteCursor.rebuilt, so the arrow and tool tip reflect the cursor as adjusted
    // to the new palette.
    showCursor();
}

void AutoLightingArea::showCursor() {
    const PaletteCursor& c = project().paletteCursor;
    CurImage->setCursorLeft(c.left);
    CurImage->setToolTip(QString::number(c.paletteStart));
}

// The press point is kept until the release, where it becomes one corner of the chart selection.
void AutoLightingArea::Image1MouseDown(QPoint at) { chartStart_ = at; }

// The chart widget draws the rubber band itself.
void AutoLightingArea::Image1MouseMove(QPoint) {}

void AutoLightingArea::Image1MouseUp(QPoint at) {
    // Appends each colour that chartSelection returns, in the order it returns them. Colours
    // already in the palette are not filtered out here.
    for (Color c : chartSelection({chartStart_.x(), chartStart_.y()}, {at.x(), at.y()}))
        document().currentPalette += paletteEntry(c) + "/";
    RebuildPaletteList();
}

void AutoLightingArea::PaletteColorSelectChange() {
    // Replaces a picked colour with what snapColor gives for the document's colour type, so the
    // colour a strip click adds matches that type.
    PaletteColorSelect->setColor(snapColor(document().colorType(), PaletteColorSelect->color()));
}

void AutoLightingArea::PalImageClick() {
    document().currentPalette += paletteEntry(PaletteColorSelect->color()) + "/";
    RebuildPaletteList();
}

void AutoLightingArea::BBClearClick() {
    // A single slash is the empty palette, which RebuildPaletteList shows as 0 colours.
    document().currentPalette = std::string(1, '/');
    RebuildPaletteList();
}

void AutoLightingArea::BBDeleteClick() {
    document().currentPalette = deleteLastColor(document().currentPalette);
    RebuildPaletteList();
}

void AutoLightingArea::BBSaveClick() {
    // savePalette returns the whole new saved-palettes text. changeSavedPalettes stores it and
    // rebuilds the combo.
    changeSavedPalettes(savePalette(document().savedPalettes, document().currentPalette));
}

void AutoLightingArea::BBRemoveClick() { changeSavedPalettes(removeLastSaved(document().savedPalettes)); }

// The saved palettes live in the project file: a change is a change of the document.
void AutoLightingArea::changeSavedPalettes(std::string saved) {
    // The document is marked modified only when the text actually changes, so a save or remove
    // that changes nothing does not mark it.
    if (saved != document().savedPalettes) document().modified = true;
    document().savedPalettes = std::move(saved);
    // Emptying the combo makes RebuildPaletteList refill it from the new text.
    CBPalette->clear();
    RebuildPaletteList();
}

void AutoLightingArea::CBPaletteChange(int index) {
    const std::vector<std::string> saved = savedPaletteTexts(document().savedPalettes);
    // The combo was filled from the same savedPaletteTexts list in the same order, so a valid
    // index selects the matching text. Out-of-range indices are ignored.
    if (index < 0 || index >= static_cast<int>(saved.size())) return;
    document().currentPalette = saved[static_cast<size_t>(index)];
    RebuildPaletteList();
}

void AutoLightingArea::CurImageMouseDown(int x) {
    // Clamped so that a palette whose slash count is 0 gives 0 colours rather than -1 to the
    // cursor.
    const int colors = std::max(0, paletteSlashes(document().currentPalette) - 1);
    project().paletteCursor.press(x, colors);
}

void AutoLightingArea::CurImageMouseMove(int x) {
    // Each move redraws the arrow and tool tip at once. release only ends the drag.
    project().paletteCursor.move(x);
    showCursor();
}

void AutoLightingArea::CurImageMouseUp() { project().paletteCursor.release(); }

// ---- automatic lighting

int AutoLightingArea::AutoEffectCode() const {
    // For example, category 2 and row 3 give 23. With no row selected this would give category ×
    // 10 − 1, which is why both callers check currentRow first.
    return CBAutoEffect->currentIndex() * 10 + LVAutoEffect->currentRow();
}

void AutoLightingArea::CBAutoEffectChange() {
    LVAutoEffect->clear();
    for (const AutoLightingPattern& p : autoLightingItems(CBAutoEffect->currentIndex()))
        LVAutoEffect->addItem(new QListWidgetItem(autoLightPicture(p.picture), QString::fromLatin1(p.name)));
    // If the category has no patterns, the row stays at -1, and Timer3Timer and BAdd008Click then
    // return without running.
    LVAutoEffect->setCurrentRow(0);
}

void AutoLightingArea::reportRefusal(const Status& s) {
    // A successful status shows nothing. Only a failure brings up the error dialog with its
    // message.
    if (!s) Dialogs::current().error(&mainWindow(), QString::fromStdString(s.error().message));
}

template <typename Run>
void AutoLightingArea::runGuarded(Run&& run) {
    // running_ is set before editing is paused, so a nested call that arrives during keepAlive's
    // event pumping returns at once. The inner block ends the EditingPause before running_ is
    // cleared.
    if (running_ || !document().exists()) return;
    running_ = true;
    {
        EditingPause pause(mainWindow());
        run();
    }
    running_ = false;
}

namespace {

// Pumps the window now and then while a run of up to a thousand frames is built.
AutoRunProgress keepAlive() {
    // Pumps events when made is 0, 16, 32 and so on. User input is excluded so the window repaints
    // without letting a click start another run.
    return [](int made) {
        if (made % 16 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

}  // namespace

std::optional<std::vector<Color>> AutoLightingArea::usablePalette() {
    // runPalette decides whether the palette text can drive a run. On refusal the error is shown
    // here, and the callers stop before building anything.
    const Result<std::vector<Color>> palette = runPalette(document().currentPalette);
    if (!palette) {
        reportRefusal(palette.error());
        return std::nullopt;
    }
    return *palette;
}

void AutoLightingArea::previewRun(QCheckBox* show, const std::function<AutoLightingOutcome()>& build) {
    Document& doc = document();
    std::optional<std::vector<Color>> palette;
    // With no document the palette stays empty, the run is skipped, and the method only reports
    // the default outcome and resumes the frame timer.
    if (doc.exists()) {
        mainWindow().SettleFloating();
        palette = usablePalette();
    }
    AutoLightingOutcome out;
    if (palette)
        runGuarded([&] {
            // Loads the work frame before building, so the run starts from the current frame.
            doc.loadWorkFrame();
            out = build();
            // The run drew over the work frame: the current frame comes back.
            doc.loadWorkFrame();
        });
    // The demo movie plays only when frames were made and the given Preview box is checked.
    if (out.framesMade > 0 && show->isChecked()) mainWindow().ShowDemoMovie();
    reportRefusal(out.status);
    // Always resumes, balancing the pauseFrameTimer call made by the list click that started the
    // timer.
    mainWindow().resumeFrameTimer();
}

void AutoLightingArea::applyRun(const std::function<AutoLightingOutcome()>& build) {
    Document& doc = document();
    // running_ is checked here as well as in runGuarded, so a busy area does not settle the
    // floating selection or show a palette error.
    if (!doc.exists() || running_) return;
    mainWindow().SettleFloating();
    if (!usablePalette()) return;
    AutoLightingOutcome out;
    mainWindow().pauseFrameTimer();
    runGuarded([&] {
        doc.loadWorkFrame();
        out = build();
    });
    mainWindow().resumeFrameTimer();
    showCursor();
    // FramesChanged is called only when frames were added, so a failed run with nothing made
    // leaves the frame views alone.
    if (out.framesMade > 0) mainWindow().FramesChanged();
    // Running out of room gets a message built from the number of frames already made. Any other
    // failure goes through the general report.
    if (!out.status && out.status.error().code == ErrorCode::NoRoom)
        Dialogs::current().error(
            &mainWindow(), QString::fromStdString(noRoomMessage(static_cast<uint64_t>(out.framesMade))));
    else
        reportRefusal(out.status);
}

AutoLightingParams AutoLightingArea::autoLightingParams() {
    const Document& doc = document();
    // Falls back to an empty colour list if parsing fails. The run paths have already checked the
    // palette through usablePalette before this is read.
    auto palette = parsePalette(doc.currentPalette);
    return {doc.width(),
            doc.height(),
            SEFrameNum->value(),
            ALStep2->value(),
            palette ? *palette : std::vector<Color>{},
            project().paletteCursor.paletteStart};
}

EqualizerParams AutoLightingArea::equalizerParams() {
    const Document& doc = document();
    auto palette = parsePalette(doc.currentPalette);
    return {doc.width(),
            doc.height(),
            EquFrameNum->value(),
            EquStep->value(),
            EquMoveStep->value(),
            EquColStep->value(),
            EquColorEffect->currentIndex(),
            palette ? *palette : std::vector<Color>{}};
}

void AutoLightingArea::LVAutoEffectClick() {
    if (running_) return;
    // Frame playback stops at the click. Timer3Timer resumes it, either directly when no row is
    // selected or through previewRun.
    mainWindow().pauseFrameTimer();
    Timer3->start();
}

void AutoLightingArea::Timer3Timer() {
    Timer3->stop();
    // Returning a void call both resumes the frame timer and ends the slot.
    if (LVAutoEffect->currentRow() < 0) return mainWindow().resumeFrameTimer();
    previewRun(CBPreview, [&] {
        // The lambda captures by reference, so the spin boxes, the effect code and the cursor are
        // read when the run starts, not when the timer fires.
        return previewAutoLighting(document(), *frames_, AutoEffectCode(), autoLightingParams(), keepAlive());
    });
}

void AutoLightingArea::BAdd008Click() {
    // With no pattern selected this returns silently, unlike sButton2Click, which explains itself.
    if (LVAutoEffect->currentRow() < 0) return;
    applyRun([&] {
        // The run receives the palette cursor, and applyRun calls showCursor afterwards so the
        // arrow reflects its state after the run.
        return applyAutoLighting(document(), *frames_, AutoEffectCode(), autoLightingParams(),
                                 project().paletteCursor, keepAlive());
    });
}

// ---- equalizer

void AutoLightingArea::LVEqualizerClick() {
    if (running_) return;
    mainWindow().pauseFrameTimer();
    Timer2->start();
}

void AutoLightingArea::Timer2Timer() {
    Timer2->stop();
    // The same pattern as Timer3Timer: with no direction chosen, only the timer paused by the
    // click is resumed.
    if (LVEqualizer->currentRow() < 0) return mainWindow().resumeFrameTimer();
    previewRun(CBEquPreview, [&] {
        // Preview and apply both draw from the project's shared random generator.
        return previewEqualizer(document(), *frames_, LVEqualizer->currentRow(), equalizerParams(),
                                project().random, keepAlive());
    });
}

void AutoLightingArea::sButton2Click() {
    // No direction is chosen at start: say so rather than add nothing without a word.
    if (LVEqualizer->currentRow() < 0) {
        Dialogs::current().message(&mainWindow(),
                                   QStringLiteral("Choose a direction in the Effect list first."));
        return;
    }
    applyRun([&] {
        // The direction row, already checked to be non-negative, chooses the equalizer direction.
        return applyEqualizer(document(), *frames_, LVEqualizer->currentRow(), equalizerParams(),
                              project().random, keepAlive());
    });
}

}  // namespace glow

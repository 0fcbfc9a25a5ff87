/*
 * Builds and runs the light-effects tab, with the effect colour row, colour settings, the
 * mode-dependent effect buttons with their keys, the auto-effect group and a frame bar. The colour
 * state lives in the project and is reached through colors(). Each colour handler changes it
 * through a core helper and then calls showColors, which repaints every panel from it. Effect
 * presses read their edits through positionOf, pass the settings to core and call FramesChanged on
 * success. AutoApplyClick runs an AutoEffectRun loop while running_ is set, the frame timer is
 * paused and an EditingPause is held. The hooks and handlers use the widgets that buildTab
 * creates, so buildTab must run before any of them.
 */
#include "ui/effects/LightEffectsArea.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/document/ColorType.h"
#include "core/document/SignSetup.h"
#include "core/effects/AutoEffect.h"
#include "core/effects/ColorPresets.h"
#include "core/effects/EffectColors.h"
#include "core/effects/EffectPalette.h"
#include "core/effects/FrameRoutines.h"
#include "core/effects/LightEffects.h"
#include "platform/Dialogs.h"
#include "platform/DiskSync.h"
#include "platform/PictureIO.h"
#include "ui/common/ColorPanel.h"
#include "ui/common/Controls.h"
#include "ui/common/EditingPause.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/Pictures.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/UpDown.h"

namespace glow {

namespace {

// File filter for both the load and save dialogs. It lists three spellings of the extension so
// that files match whatever their case.
QString paletteFilter() { return QStringLiteral("*.pal (*.pal *.Pal *.PAL)"); }

// Text colour for a panel caption, chosen by captionColorFor from the panel's own fill colour.
QColor toFont(Color c) { return toQColor(captionColorFor(c)); }

// A small group box with a grid, for the tab's three groups.
QGridLayout* compactGrid(QWidget* box) {
    // The grid is installed as box's layout, so box owns it. Only buildAutoEffect uses it.
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    return grid;
}

}  // namespace

// frames_ is created over the main window's document once, at construction, and every press is
// handed it.
LightEffectsArea::LightEffectsArea(MainWindow& main)
    : AreaController(main), frames_(std::make_unique<GeneratorFrames>(main.document())) {}

LightEffectsArea::~LightEffectsArea() = default;

// The area keeps no colour state of its own. Panels, marks, the current colour and the direction
// all come from this project member.
LightEffectColors& LightEffectsArea::colors() { return project().lightEffects; }

// ---- building

QWidget* LightEffectsArea::buildTab(QWidget* parent) {
    // tab_ is also the object whose Show and Hide events switch the shortcuts on and off.
    tab_ = new QWidget(parent);
    tab_->setObjectName(QStringLiteral("TSLightEffects"));
    auto* layout = new QVBoxLayout(tab_);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // The tab's controls scroll when the window is narrower than they are.
    auto* scroll = new QScrollArea(tab_);
    scroll->setObjectName(QStringLiteral("LightEffectsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The content only scrolls sideways. The minimum height set below keeps it whole in the
    // vertical direction.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("LightEffectsPanel"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(2, 2, 2, 0);
    contentLayout->setSpacing(4);
    // The colour row sits on top, and the three groups sit side by side beneath it, each aligned
    // to the top.
    contentLayout->addWidget(buildColorRow(content));
    auto* groups = new QHBoxLayout();
    groups->setSpacing(6);
    groups->addWidget(buildColorSettings(content), 0, Qt::AlignTop);
    groups->addSpacing(6);
    groups->addWidget(buildEffects(content), 0, Qt::AlignTop);
    groups->addSpacing(6);
    groups->addWidget(buildAutoEffect(content), 0, Qt::AlignTop);
    // The trailing stretch keeps the groups packed to the left when the tab is wider than they
    // are.
    groups->addStretch();
    contentLayout->addLayout(groups);
    contentLayout->addStretch();
    scroll->setWidget(content);
    // Tall enough for the controls and a horizontal scroll bar, so none is ever cut off.
    scroll->setMinimumHeight(content->sizeHint().height() +
                             scroll->horizontalScrollBar()->sizeHint().height());
    // Stretch factor 1 gives any spare height to the scroll area. The frame bar below keeps its
    // own height.
    layout->addWidget(scroll, 1);

    // The range starts at 0..0; frameTimerTick widens it to the document's last frame index.
    LImageScroll = new QScrollBar(Qt::Horizontal, tab_);
    nameControl(LImageScroll, QStringLiteral("LImageScroll"), QStringLiteral("Frame"));
    LImageScroll->setRange(0, 0);
    // Moving the mirror moves the current frame.
    connect(LImageScroll, &QScrollBar::valueChanged, this,
            [this](int v) { mainWindow().setCurrentFrame(v); });
    layout->addWidget(LImageScroll);
    // Must come after tab_ exists, because buildKeys installs the event filter on it.
    buildKeys();
    // Selects the first mode, so the six buttons get their icons, accessible names, tooltips and
    // "Tag" properties. Until then they only carry their captions.
    RGLEffeftClick(0);
    return tab_;
}

QWidget* LightEffectsArea::buildColorRow(QWidget* parent) {
    auto* rowWidget = new QWidget(parent);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The lambdas capture i by value, so each panel reports its own 0-based index. Left clicks
    // select a panel. Presses go to LC1MouseDown, which reacts only to the right button.
    for (int i = 0; i < kEffectPanels; ++i) {
        LC[i] = new ColorPanel(QStringLiteral("LC%1").arg(i + 1),
                               QStringLiteral("Effect colour %1").arg(i + 1), rowWidget);
        LC[i]->setToolTip(
            QStringLiteral("Effect colour %1: click to use it, right-click to change it").arg(i + 1));
        LC[i]->setFixedSize(24, 24);
        connect(LC[i], &ColorPanel::clicked, this, [this, i] { LC1Click(i); });
        connect(LC[i], &ColorPanel::mousePressed, this, [this, i](Qt::MouseButton b) { LC1MouseDown(i, b); });
        row->addWidget(LC[i]);
    }
    // Shows the current effect colour, with an arrow for the direction of the colour change.
    PLColor = new ColorPanel(QStringLiteral("PLColor"), QStringLiteral("Current effect colour and direction"),
                             rowWidget);
    PLColor->setFixedSize(48, 24);
    PLColor->setToolTip(QStringLiteral("The current effect colour; click to turn the colour change round"));
    connect(PLColor, &ColorPanel::clicked, this, &LightEffectsArea::PLColorClick);
    row->addSpacing(10);
    row->addWidget(PLColor);
    row->addSpacing(10);
    OpenPalette = pushButton(rowWidget, QStringLiteral("OpenPalette"), QStringLiteral("Load Palette"));
    SavePalette = pushButton(rowWidget, QStringLiteral("SavePalette"), QStringLiteral("Save Palette"));
    connect(OpenPalette, &QPushButton::clicked, this, &LightEffectsArea::OpenPaletteClick);
    connect(SavePalette, &QPushButton::clicked, this, &LightEffectsArea::SavePaletteClick);
    row->addWidget(OpenPalette);
    row->addWidget(SavePalette);
    row->addStretch();
    return rowWidget;
}

QWidget* LightEffectsArea::buildColorSettings(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("PColorSettings"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    // Each radio group has two items, and item index 1 means "Move", "Snow Bar" or "Full Wave".
    // press and LColorModeClick test exactly that index.
    LColorChange = radioGroup(box, QStringLiteral("LColorChange"), QStringLiteral("Color Change"),
                              {QStringLiteral("Fixed"), QStringLiteral("Move")});
    LColorMode = radioGroup(box, QStringLiteral("LColorMode"), QStringLiteral("Change Color Mode :"),
                            {QStringLiteral("Main Colors"), QStringLiteral("Snow Bar")});
    // Only the colour mode reacts at once. LColorChange and LWaveMode are read when an effect is
    // pressed.
    connect(LColorMode, &RadioGroup::clicked, this, &LightEffectsArea::LColorModeClick);
    LWaveMode = radioGroup(box, QStringLiteral("LWaveMode"), QStringLiteral("Wave Mode : "),
                           {QStringLiteral("Half Wave"), QStringLiteral("Full Wave")});
    auto* radios = new QHBoxLayout();
    radios->setSpacing(4);
    radios->addWidget(LColorChange);
    radios->addWidget(LColorMode);
    radios->addWidget(LWaveMode);
    grid->addLayout(radios, 0, 0, 1, 2);

    auto* steps = new QGridLayout();
    steps->setVerticalSpacing(2);
    const NumberEdit change = numberEdit(box, QStringLiteral("Change Color Step :"), QStringLiteral("sEdit1"),
                                         QStringLiteral("LManColor"), 1, 20, 3, 36);
    // The edit and up-down pair is read by press through positionOf, which puts the typed text
    // into the up-down.
    sEdit1 = change.edit;
    LManColor = change.upDown;
    const NumberEdit fade = numberEdit(box, QStringLiteral("Fade   Step :"), QStringLiteral("EFColor"),
                                       QStringLiteral("LFColor"), 1, 32, 1, 36);
    EFColor = fade.edit;
    LFColor = fade.upDown;
    steps->addWidget(change.label, 0, 0);
    steps->addLayout(change.row, 0, 1);
    steps->addWidget(fade.label, 1, 0);
    steps->addLayout(fade.row, 1, 1);
    grid->addLayout(steps, 1, 0);

    const QStringList colorNames = {
        QStringLiteral("Black"),  QStringLiteral("Red"),  QStringLiteral("Green"),   QStringLiteral("Blue"),
        QStringLiteral("Yellow"), QStringLiteral("Aqua"), QStringLiteral("Fuchsia"), QStringLiteral("White")};
    // Both combos get the same eight names and start disabled. Only Snow Bar mode enables them.
    // QComboBox::activated fires only on a user choice, so a setCurrentIndex call never reaches
    // LFirstColorChange. The handler reads both indexes, whichever combo changed.
    for (QComboBox** combo : {&LFirstColor, &LLastColor}) {
        *combo = new QComboBox(box);
        (*combo)->addItems(colorNames);
        (*combo)->setEnabled(false);
        connect(*combo, &QComboBox::activated, this, &LightEffectsArea::LFirstColorChange);
    }
    nameControl(LFirstColor, QStringLiteral("LFirstColor"));
    nameControl(LLastColor, QStringLiteral("LLastColor"));
    // The last colour starts one item after the first, which stays at index 0.
    LLastColor->setCurrentIndex(1);
    QGridLayout* fromTo = fromToGrid(box, {LFirstColor}, {LLastColor});
    fromTo->setVerticalSpacing(2);
    grid->addLayout(fromTo, 1, 1);
    return box;
}

QWidget* LightEffectsArea::buildEffects(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("PManualEffects"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    QStringList modes;
    // The names come from the core mode table. The radio item index is the mode that
    // RGLEffeftClick receives.
    for (const char* m : kLightEffectModeNames) modes << QString::fromLatin1(m);
    RGLEffeft = radioGroup(box, QStringLiteral("RGLEffeft"), QStringLiteral("Effects : "), modes);
    connect(RGLEffeft, &RadioGroup::clicked, this, &LightEffectsArea::RGLEffeftClick);
    grid->addWidget(RGLEffeft, 0, 0, 2, 1, Qt::AlignTop);

    auto* buttons = new QGridLayout();
    buttons->setSpacing(2);
    // The buttons are laid out three to a row, at row k / 3 and column k % 3; for example k = 4
    // goes to row 1, column 1. Only the caption is set here, because the icon and tooltip depend
    // on the mode and are set by RGLEffeftClick.
    for (int k = 0; k < kLightEffectButtons; ++k) {
        auto* b = new QToolButton(box);
        b->setText(QString::fromLatin1(kLightEffectButtonCaptions[static_cast<size_t>(k)]));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setMinimumWidth(48);
        nameControl(b, QStringLiteral("LMEffect%1").arg(k + 1));
        connect(b, &QToolButton::clicked, this, [this, k] { LMEffect1Click(k); });
        // Kept by index so that RGLEffeftClick, updateEnabled and FormKeyPress can reach each
        // button.
        LMEffect[static_cast<size_t>(k)] = b;
        buttons->addWidget(b, k / 3, k % 3);
    }
    // The "All ON" button keeps one picture and presses kAllOnTag, whatever mode is selected.
    BAllOn = new QToolButton(box);
    BAllOn->setText(QStringLiteral("All ON"));
    BAllOn->setIcon(lightEffectPicture(kAllOnPicture));
    BAllOn->setIconSize(QSize(24, 24));
    BAllOn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    nameControl(BAllOn, QStringLiteral("BAllOn"));
    BAllOn->setToolTip(QStringLiteral("Fill the sign with the effect colour"));
    connect(BAllOn, &QToolButton::clicked, this, &LightEffectsArea::BAllOnClick);
    // Placed on row 2, across all three columns.
    buttons->addWidget(BAllOn, 2, 0, 1, 3);
    grid->addLayout(buttons, 0, 1);

    auto* stepRow = new QHBoxLayout();
    const NumberEdit step = numberEdit(box, QStringLiteral("Step :"), QStringLiteral("LMUDEdit"),
                                       QStringLiteral("LMUD"), 1, 20, 1, 36);
    LMUDEdit = step.edit;
    LMUD = step.upDown;
    stepRow->addWidget(step.label);
    stepRow->addLayout(step.row);
    stepRow->addStretch();
    grid->addLayout(stepRow, 1, 1);
    return box;
}

QWidget* LightEffectsArea::buildAutoEffect(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Auto Effeft : "), parent);
    box->setObjectName(QStringLiteral("GBAutoEffect"));
    QGridLayout* grid = compactGrid(box);
    QStringList functions;
    // The functions come from the core autoEffects table. AutoApplyClick passes ALFunc's item
    // index on as settings.function.
    for (const AutoEffect& e : autoEffects()) functions << QString::fromLatin1(e.name);
    ALFunc = radioGroup(box, QStringLiteral("ALFunc"), QStringLiteral("Function Select : "), functions, true);
    AutoApply = pushButton(box, QStringLiteral("AutoApply"), QStringLiteral("Apply"));
    connect(AutoApply, &QPushButton::clicked, this, &LightEffectsArea::AutoApplyClick);
    auto* top = new QHBoxLayout();
    top->addWidget(ALFunc, 1);
    top->addWidget(AutoApply, 0, Qt::AlignBottom);
    grid->addLayout(top, 0, 0);

    auto* settings = new QGridLayout();
    settings->setVerticalSpacing(2);
    ALMode = labelledCombo(box, settings, QStringLiteral("ALMode"), QStringLiteral("Mode :"));
    // AutoApplyClick casts the clamped index straight to BarDirection, so this item order decides
    // which direction each entry means.
    ALMode->addItems({QStringLiteral("Right to Left"), QStringLiteral("Left to Right"),
                      QStringLiteral("Down to Up"), QStringLiteral("Up to Down")});
    ALMode->setCurrentIndex(0);
    const NumberEdit step = numberEdit(box, QStringLiteral("Move Step:"), QStringLiteral("ALStepEdit"),
                                       QStringLiteral("ALStep"), 1, 100, 1, 36);
    ALStepEdit = step.edit;
    ALStep = step.upDown;
    const NumberEdit div = numberEdit(box, QStringLiteral("Area Division:"), QStringLiteral("ALDivEdit"),
                                      QStringLiteral("ALDiv"), 1, 100, 1, 36);
    ALDivEdit = div.edit;
    ALDiv = div.upDown;
    auto* numbers = new QHBoxLayout();
    numbers->addLayout(step.row);
    numbers->addSpacing(6);
    numbers->addWidget(div.label);
    numbers->addLayout(div.row);
    numbers->addStretch();
    // Appends the step row after any rows that labelledCombo has already put into settings.
    const int row = settings->rowCount();
    settings->addWidget(step.label, row, 0);
    settings->addLayout(numbers, row, 1);
    grid->addLayout(settings, 1, 0);

    auto* panels = new QGridLayout();
    panels->setSpacing(2);
    panels->addWidget(new QLabel(QStringLiteral("Foreground color"), box), 0, 0);
    panels->addWidget(new QLabel(QStringLiteral("Background color"), box), 1, 0);
    // Column 0 holds the two labels, and panel i goes to column i + 1: foreground on row 0,
    // background on row 1.
    for (int i = 0; i < kAutoPanels; ++i) {
        FC[i] = new ColorPanel(QStringLiteral("FC%1").arg(i + 1),
                               QStringLiteral("Foreground colour %1").arg(i + 1), box);
        BC[i] = new ColorPanel(QStringLiteral("BC%1").arg(i + 1),
                               QStringLiteral("Background colour %1").arg(i + 1), box);
        for (ColorPanel* p : {FC[i], BC[i]}) p->setFixedSize(20, 20);
        connect(FC[i], &ColorPanel::clicked, this, [this, i] { FC1Click(i); });
        connect(FC[i], &ColorPanel::mousePressed, this, [this, i](Qt::MouseButton b) { FC1MouseDown(i, b); });
        connect(BC[i], &ColorPanel::clicked, this, [this, i] { BC1Click(i); });
        connect(BC[i], &ColorPanel::mousePressed, this, [this, i](Qt::MouseButton b) { BC1MouseDown(i, b); });
        panels->addWidget(FC[i], 0, i + 1);
        panels->addWidget(BC[i], 1, i + 1);
    }
    // The stretch in the column after the last panel keeps the panels packed to the left.
    panels->setColumnStretch(kAutoPanels + 1, 1);
    grid->addLayout(panels, 2, 0);
    return box;
}

// The keys press the buttons only while this tab is the page shown; an edit with the focus
// keeps its letters.
void LightEffectsArea::buildKeys() {
    // Entry k is the key for button k. The letter passed to FormKeyPress is taken from button k's
    // caption, not from this table.
    static constexpr Qt::Key kKeys[kLightEffectButtons] = {Qt::Key_A, Qt::Key_D, Qt::Key_W,
                                                           Qt::Key_S, Qt::Key_F, Qt::Key_B};
    // Each button gets two shortcuts, plain and Shift, so keys_ is filled in pairs.
    size_t n = 0;
    for (int k = 0; k < kLightEffectButtons; ++k) {
        for (Qt::KeyboardModifier shift : {Qt::NoModifier, Qt::ShiftModifier}) {
            // The shortcuts belong to the main window and fire anywhere in it. They start
            // disabled, and eventFilter enables them only while tab_ is shown.
            auto* key = new QShortcut(QKeySequence(QKeyCombination(shift, kKeys[k])), &mainWindow());
            key->setContext(Qt::WindowShortcut);
            key->setEnabled(false);
            const QChar letter = QChar::fromLatin1(kLightEffectButtonCaptions[static_cast<size_t>(k)][0]);
            connect(key, &QShortcut::activated, this, [this, letter] { FormKeyPress(letter); });
            keys_[n++] = key;
        }
    }
    tab_->installEventFilter(this);
}

// Show enables and Hide disables all twelve shortcuts. Every event still goes on to the base
// filter.
bool LightEffectsArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tab_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        for (QShortcut* key : keys_) key->setEnabled(event->type() == QEvent::Show);
    return AreaController::eventFilter(watched, event);
}

// ---- hooks

void LightEffectsArea::startUp() {
    // EffectColors[0] and AutoForeColor red, AutoBackColor black; "=" on LC1, FC1 and BC2.
    LightEffectColors& c = colors();
    c.effect.marked = 0;
    c.effect.effectColor = 255;
    c.effect.current = 255;
    c.fore.marked = 0;
    c.fore.color = 255;
    c.back.marked = 1;
    c.back.color = 0;
    // Repaints the panels so that they show the marks and colours just set.
    showColors();
}

// The argument is ignored. Availability depends only on whether the document can take light
// effects.
void LightEffectsArea::setEditingEnabled(bool) { updateEnabled(); }

void LightEffectsArea::applyColorTypePresets(const ColorTypePresets& p) {
    // Core updates the colour model first, and the widgets below follow the presets.
    glow::applyColorTypePresets(colors(), p);
    if (p.levelMode) {
        // Signals are blocked, so setting the indexes does not run LFirstColorChange a second
        // time; the panels were already set by core.
        const QSignalBlocker first(LFirstColor), last(LLastColor);
        LFirstColor->setCurrentIndex(p.lFirstColorIndex);
        LLastColor->setCurrentIndex(p.lLastColorIndex);
    }
    LColorMode->setEnabled(p.lColorModeEnabled);
    // ALFunc is reset to its first item before it may be disabled, so a disabled group never keeps
    // a stale choice.
    if (p.alFuncResetToFirst) ALFunc->setItemIndex(0);
    ALFunc->setEnabled(p.alFuncEnabled);
    showColors();
}

void LightEffectsArea::documentReplaced() { updateEnabled(); }

// The signals are blocked so that writing the range and value does not call setCurrentFrame back.
// The maximum is set first so the value is not clamped to the old range. For example, if the last
// index grows from 4 to 9 with frame 7 current, setting the value first would leave it at 4.
void LightEffectsArea::frameTimerTick() {
    const QSignalBlocker block(LImageScroll);
    LImageScroll->setMaximum(document().lastFrameIndex());
    LImageScroll->setValue(document().currentFrame());
}

// The effect buttons and Apply are enabled only for a usable document. press and AutoApplyClick
// check the same condition again.
void LightEffectsArea::updateEnabled() {
    const bool usable = lightEffectsUsable(document());
    for (QToolButton* b : LMEffect) b->setEnabled(usable);
    BAllOn->setEnabled(usable);
    AutoApply->setEnabled(usable);
}

// "=" marks the selected panel in each of the three rows. PLColor shows ">" when the direction is
// forward and "<" otherwise.
void LightEffectsArea::showColors() {
    const LightEffectColors& c = colors();
    for (int i = 0; i < kEffectPanels; ++i) {
        const Color color = c.effect.panels[static_cast<size_t>(i)];
        LC[i]->setColor(color);
        LC[i]->setCaption(i == c.effect.marked ? QStringLiteral("=") : QString());
        LC[i]->setFontColor(toFont(color));
    }
    PLColor->setColor(c.effect.current);
    PLColor->setCaption(c.effect.forward ? QStringLiteral(">") : QStringLiteral("<"));
    PLColor->setFontColor(toFont(c.effect.current));
    for (int i = 0; i < kAutoPanels; ++i) {
        const size_t k = static_cast<size_t>(i);
        FC[i]->setColor(c.fore.panels[k]);
        FC[i]->setCaption(i == c.fore.marked ? QStringLiteral("=") : QString());
        FC[i]->setFontColor(toFont(c.fore.panels[k]));
        BC[i]->setColor(c.back.panels[k]);
        BC[i]->setCaption(i == c.back.marked ? QStringLiteral("=") : QString());
        BC[i]->setFontColor(toFont(c.back.panels[k]));
    }
}

// ---- colours

Color LightEffectsArea::askDialogColor() {
    // dialogColor_ changes only when the dialog is accepted. Either way it is reduced to the
    // document's colour type and returned, so a cancelled dialog gives back the previous colour
    // and the caller still stores it.
    QColor chosen;
    if (Dialogs::current().chooseColor(&mainWindow(), toQColor(dialogColor_), &chosen))
        dialogColor_ = fromQColor(chosen);
    dialogColor_ = snapColor(document().colorType(), dialogColor_);
    return dialogColor_;
}

// Which colour becomes current, and which panel is marked, is decided by pickEffectColor.
void LightEffectsArea::LC1Click(int panel) {
    pickEffectColor(colors().effect, panel);
    showColors();
}

void LightEffectsArea::LC1MouseDown(int panel, Qt::MouseButton button) {
    // Left presses are ignored here because the clicked signal handles them. The bounds check
    // guards the array index.
    if (button != Qt::RightButton || panel < 0 || panel >= kEffectPanels) return;
    colors().effect.panels[static_cast<size_t>(panel)] = askDialogColor();
    // After the colour is stored, the panel is selected just as a left click would select it.
    LC1Click(panel);
}

void LightEffectsArea::PLColorClick() {
    turnEffectDirection(colors().effect);
    showColors();
}

void LightEffectsArea::LColorModeClick(int item) {
    LColorMode->setItemIndex(item);
    // Each switch resets the fade step to 1.
    LFColor->setPosition(1);
    const bool snowBar = item == 1;
    LFColor->setEnabled(!snowBar);
    EFColor->setEnabled(!snowBar);
    LFirstColor->setEnabled(snowBar);
    LLastColor->setEnabled(snowBar);
    // Snow Bar takes the fade step's place: the first and last combos are enabled and the panels
    // are rebuilt from their colour range. Main Colors restores the main panels instead.
    if (snowBar)
        setLevelPanels(colors().effect, LFirstColor->currentIndex(), LLastColor->currentIndex());
    else
        setMainColors(colors().effect);
    showColors();
}

void LightEffectsArea::LFirstColorChange() {
    setLevelPanels(colors().effect, LFirstColor->currentIndex(), LLastColor->currentIndex());
    showColors();
    // Moves the focus off the combo after a choice.
    BAllOn->setFocus();
}

void LightEffectsArea::OpenPaletteClick() {
    const QString name = Dialogs::current().openFile(&mainWindow(), QStringLiteral("Load Palette"), QString(),
                                                     paletteFilter());
    // A cancelled dialog gives an empty name, and a path that is not a file is ignored without a
    // message.
    if (name.isEmpty() || !QFileInfo(name).isFile()) return;
    const Result<EffectPalette> palette = loadEffectPalette(name.toStdString());
    // If loading fails, the error is shown and the panels keep their old colours.
    if (!palette) {
        Dialogs::current().error(&mainWindow(), QString::fromStdString(palette.error().message));
        return;
    }
    // The mark, the effect colour and PLColor stay as they are.
    colors().effect.panels = *palette;
    showColors();
}

void LightEffectsArea::SavePaletteClick() {
    const QString chosen =
        Dialogs::current().saveFile(&mainWindow(), QStringLiteral("Save Palette"), PaletteFileName,
                                    paletteFilter(), QStringLiteral("pal"));
    if (chosen.isEmpty()) return;
    // The chosen name goes through effectPalettePathFor, and the result is remembered before
    // saving, so the next dialog starts there even if this save fails.
    const auto path = effectPalettePathFor(chosen.toStdString());
    PaletteFileName = QString::fromStdString(path.string());
    if (Status saved = saveEffectPalette(path, colors().effect.panels, systemDiskSync()); !saved)
        Dialogs::current().error(&mainWindow(), QString::fromStdString(saved.error().message));
}

void LightEffectsArea::FC1Click(int panel) {
    // pickAutoColor decides the selected foreground colour and the mark.
    pickAutoColor(colors().fore, panel);
    showColors();
}

void LightEffectsArea::FC1MouseDown(int panel, Qt::MouseButton button) {
    // Only right presses open the dialog, and only for a valid panel index.
    if (button != Qt::RightButton || panel < 0 || panel >= kAutoPanels) return;
    colors().fore.panels[static_cast<size_t>(panel)] = askDialogColor();
    FC1Click(panel);
}

void LightEffectsArea::BC1Click(int panel) {
    // Same as FC1Click, for the background row.
    pickAutoColor(colors().back, panel);
    showColors();
}

void LightEffectsArea::BC1MouseDown(int panel, Qt::MouseButton button) {
    // Same as FC1MouseDown, for the background row.
    if (button != Qt::RightButton || panel < 0 || panel >= kAutoPanels) return;
    colors().back.panels[static_cast<size_t>(panel)] = askDialogColor();
    BC1Click(panel);
}

// ---- effects

int LightEffectsArea::buttonTag(int button) const { return mode_ * kLightEffectButtons + button; }

void LightEffectsArea::RGLEffeftClick(int mode) {
    // The mode is clamped, so an index past the end selects the last mode. Each tag then picks the
    // picture and the entry in the lightEffects() table.
    mode_ = std::clamp(mode, 0, kLightEffectModes - 1);
    RGLEffeft->setItemIndex(mode_);
    const auto& table = lightEffects();
    for (int k = 0; k < kLightEffectButtons; ++k) {
        const int tag = buttonTag(k);
        QToolButton* b = LMEffect[static_cast<size_t>(k)];
        b->setIcon(lightEffectPicture(tag));
        const QString name = QString::fromLatin1(table[static_cast<size_t>(tag)].name);
        b->setAccessibleName(name);
        b->setToolTip(QStringLiteral("%1 (%2)").arg(name, b->text()));
        // The tag is also stored as the button's dynamic "Tag" property.
        b->setProperty("Tag", tag);
    }
    BAllOn->setFocus();
}

Result<int> LightEffectsArea::positionOf(UpDown* upDown, QLineEdit* edit) {
    // If the text is not a whole number, the error is shown and the up-down is left unchanged.
    const Result<int> typed = parseWholeNumber(edit->text().toStdString());
    if (!typed) {
        Dialogs::current().error(&mainWindow(), QString::fromStdString(typed.error().message));
        return typed;
    }
    // The up-down's own position is returned, not the typed number, so any limit that setPosition
    // applies decides the value.
    upDown->setPosition(*typed);
    return upDown->position();
}

void LightEffectsArea::press(int tag) {
    Document& doc = document();
    // running_ blocks presses while an auto effect is running.
    if (running_ || !lightEffectsUsable(doc)) return;
    // The three inputs are read in order and the press stops at the first bad one, so the user
    // sees at most one error.
    const Result<int> step = positionOf(LMUD, LMUDEdit);
    if (!step) return;
    const Result<int> changeStep = positionOf(LManColor, sEdit1);
    if (!changeStep) return;
    const Result<int> fadeStep = positionOf(LFColor, EFColor);
    if (!fadeStep) return;
    PressSettings settings;
    settings.step = *step;
    settings.colorChangeMove = LColorChange->itemIndex() == 1;
    settings.sequencer.changeStep = *changeStep;
    settings.sequencer.fadeStep = *fadeStep;
    settings.sequencer.fullWave = LWaveMode->itemIndex() == 1;
    // Floating content is settled before the effect changes the frames.
    mainWindow().SettleFloating();
    const Status pressed = pressLightEffect(doc, *frames_, colors().effect, tag, settings);
    // The colours are shown again whether or not the press succeeded. FramesChanged runs only on
    // success.
    showColors();
    if (!pressed) {
        Dialogs::current().error(&mainWindow(), QString::fromStdString(pressed.error().message));
        return;
    }
    mainWindow().FramesChanged();
}

void LightEffectsArea::LMEffect1Click(int button) {
    // Buttons outside 0..kLightEffectButtons-1 are ignored.
    if (button >= 0 && button < kLightEffectButtons) press(buttonTag(button));
}

void LightEffectsArea::BAllOnClick() { press(kAllOnTag); }

bool LightEffectsArea::FormKeyPress(QChar key) {
    // The letter is compared in upper case, so "a" and "A" press the same button.
    const char upper = key.toUpper().toLatin1();
    for (int k = 0; k < kLightEffectButtons; ++k) {
        if (upper != kLightEffectButtonCaptions[static_cast<size_t>(k)][0]) continue;
        QToolButton* b = LMEffect[static_cast<size_t>(k)];
        // A disabled button takes the key without pressing and reports false. Only the first
        // caption that matches is tried.
        if (!b->isEnabled()) return false;
        LMEffect1Click(k);
        return true;
    }
    return false;
}

void LightEffectsArea::AutoApplyClick() {
    Document& doc = document();
    // The same guards as press: no second run, and a usable document only.
    if (running_ || !lightEffectsUsable(doc)) return;
    const Result<int> step = positionOf(ALStep, ALStepEdit);
    if (!step) return;
    const Result<int> division = positionOf(ALDiv, ALDivEdit);
    if (!division) return;
    AutoEffectSettings settings;
    settings.function = ALFunc->itemIndex();
    // The mode index is clamped to 0..3 before the cast to BarDirection.
    settings.mode = static_cast<BarDirection>(std::clamp(ALMode->currentIndex(), 0, 3));
    settings.step = *step;
    settings.division = *division;
    // The auto run uses the selected foreground and background colours, not the panel rows
    // themselves.
    settings.fore = colors().fore.color;
    settings.back = colors().back.color;

    mainWindow().SettleFloating();
    // running_ makes busy() true and blocks new presses. The frame timer stays paused until the
    // run ends.
    running_ = true;
    mainWindow().pauseFrameTimer();
    Status limit;
    int64_t made = 0;
    {
        // The later frames are moved back for the whole run at once, so nothing may touch the
        // document until every frame of the gap is written.
        EditingPause pause(mainWindow());
        AutoEffectRun run(doc, settings);
        // Each next() produces frames until the run is done. The progress is made * 100 / frames
        // in whole numbers, so 30 of 120 frames shows 25%.
        while (run.next()) {
            mainWindow().setStatusText(0,
                                       QStringLiteral("Progress=%1%").arg(run.made() * 100 / run.frames()));
            // Events are processed so that the status text repaints, but user input is excluded,
            // so no click or key can reach the document during the run.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        // The limit status and frame count are read while the run still exists, before the scope
        // ends it and the editing pause.
        limit = run.storeLimit();
        made = run.made();
    }
    running_ = false;
    mainWindow().resumeFrameTimer();
    // The editing pause has already ended when the timer resumes and the frames are announced.
    mainWindow().FramesChanged();
    // A NoRoom failure gets a message built from the number of frames made. Any other failure
    // shows the run's own message.
    if (!limit)
        Dialogs::current().error(&mainWindow(),
                                 QString::fromStdString(limit.error().code == ErrorCode::NoRoom
                                                            ? noRoomMessage(static_cast<uint64_t>(made))
                                                            : limit.error().message));
}

}  // namespace glow

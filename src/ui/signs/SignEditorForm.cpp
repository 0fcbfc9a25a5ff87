/*
 * Builds and runs the sign message editor window shared by both sign families: effect-family
 * buttons whose pop-up menus add numbered effects to a four-row grid, colour pickers, font and
 * colour combos, a preview strip, a one-line memo with reading-order buttons, and OK/Cancel. Each
 * memo change is sent to `text_` for encoding. A refused encoding puts back the last accepted text
 * (`memoText_`, `memoCaret_`) and shows the error. Attribute controls re-encode the text at the
 * caret only when the caret sits inside the text. Code that fills the memo goes through
 * `setMemoQuietly`, so `REditChange` ignores those changes. A connected player's `playingChanged`
 * sets `playing_`, and Simulate and OK are refused while it is set.
 */
#include "ui/signs/SignEditorForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>

#include "core/signs/EffectList.h"
#include "platform/Dialogs.h"
#include "platform/PictureIO.h"
#include "ui/signs/SignDemoForm.h"
#include "ui/signs/WindowFontsPage.h"

namespace glow {

// ---- the memo

SignMemo::SignMemo(QWidget* parent) : PlainTextBox(parent) {
    // One line only: no wrapping, a horizontal scroll bar that is always shown, and no vertical
    // one.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    QFont f = font();
    f.setPointSize(f.pointSize() + 4);
    setFont(f);
    // The height fits one line of text, the scroll bar and 14 pixels of margin; for example, a
    // font height of 20 and a scroll bar of 17 give 51.
    setFixedHeight(fontMetrics().height() + horizontalScrollBar()->sizeHint().height() + 14);
}

void SignMemo::setCaret(int position) {
    QTextCursor c = textCursor();
    // The position is clamped to the text, so a caret of 12 in a 10-character text lands at 10,
    // and a negative one lands at 0.
    c.setPosition(std::clamp(position, 0, static_cast<int>(toPlainText().size())));
    setTextCursor(c);
}

// Only the press is swallowed here. The release still reaches `keyReleaseEvent`, which is how
// `REditKeyUp` sees Enter on the Window Fonts page.
void SignMemo::keyPressEvent(QKeyEvent* event) {
    // One line: Enter is the editor's command, not a line break.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    PlainTextBox::keyPressEvent(event);
}

void SignMemo::keyReleaseEvent(QKeyEvent* event) {
    PlainTextBox::keyReleaseEvent(event);
    // Auto-repeat releases are dropped, so holding an arrow key gives one `keyReleased`, when the
    // key is let go.
    if (!event->isAutoRepeat()) emit keyReleased(event->key());
}

void SignMemo::mousePressEvent(QMouseEvent* event) {
    // The base class runs first, so the caret has already moved to the click when `mousePressed`
    // reaches `REditMouseDown`.
    PlainTextBox::mousePressEvent(event);
    emit mousePressed();
}

// ---- the window

SignEditorForm::SignEditorForm(MainWindow& main, SignFamily family, const QString& formName)
    : TForm(main, formName, QStringLiteral("Tesra Vinto")), text_(family) {
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

namespace {

// A text-only family button at least 58 pixels wide, named for lookup and added to the family row.
QToolButton* familyButton(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption) {
    auto* b = new QToolButton(parent);
    b->setText(QString::fromLatin1(caption));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(58);
    nameControl(b, QString::fromLatin1(name));
    row->addWidget(b);
    return b;
}

QMenu* familyMenu(QWidget* parent, const char* name) {
    auto* m = new QMenu(parent);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

}  // namespace

// Each action's object name is the menu's name followed by the effect code (for example "PoRoll"
// and 82 give "PoRoll82"). Its data holds the code, and it is enabled only when `effectOffered`
// allows that code for this family.
void SignEditorForm::addMenu(QMenu* menu, std::initializer_list<std::pair<const char*, int>> items) {
    for (const auto& item : items) {
        const char* caption = item.first;
        const int code = item.second;
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(menu->objectName() + QString::number(code));
        a->setData(code);
        a->setEnabled(effectOffered(family(), code));
        // The code is captured by value, so each menu entry adds its own effect through
        // `Down1Click`.
        connect(a, &QAction::triggered, this, [this, code] { Down1Click(code); });
    }
}

// `withWord` adds the Word button and menu. Without it, `SBWord_` is not assigned here but is
// still listed in `familyButtons`.
void SignEditorForm::buildShared(bool withWord) {
    outer_ = new QVBoxLayout(this);

    // The effect family buttons and the Move buttons.
    familyRow_ = new QHBoxLayout;
    SBRoll = familyButton(this, familyRow_, "SBRoll", "Roll");
    SBWipe = familyButton(this, familyRow_, "SBWipe", "Wipe");
    SBRotate = familyButton(this, familyRow_, "SBRotate", "Rotate");
    SBFlow = familyButton(this, familyRow_, "SBFlow", "Flow");
    SBElastic = familyButton(this, familyRow_, "SBElastic", "Elastic");
    SBSimple = familyButton(this, familyRow_, "SBSimple", "Simple");
    SBSpecial = familyButton(this, familyRow_, "SBSpecial", "Special");
    if (withWord) SBWord_ = familyButton(this, familyRow_, "SBWord", "Word");
    SBGraphic = familyButton(this, familyRow_, "SBGraphic", "Graphic");
    familyButtons = {SBRoll, SBWipe, SBRotate, SBFlow, SBElastic, SBSimple, SBSpecial, SBWord_, SBGraphic};
    familyRow_->addStretch();
    BMLeft = new QPushButton(this);
    BMRight = new QPushButton(this);
    familyRow_->addWidget(BMLeft);
    familyRow_->addWidget(BMRight);
    outer_->addLayout(familyRow_);

    // The 32-row family gets extra entries: Roll 82–85, Simple 68–70 and Special 86–87.
    const bool rows32 = family() == SignFamily::Rows32;
    PoRoll = familyMenu(this, "PoRoll");
    addMenu(PoRoll, {{"Down", 1},
                     {"In", 3},
                     {"Left", 5},
                     {"Right", 6},
                     {"Out", 4},
                     {"Up", 2},
                     {"Left Right", 7},
                     {"Right Left", 8},
                     {"Interlock", 9},
                     {"Comblike", 10}});
    if (rows32) addMenu(PoRoll, {{"Down Left", 82}, {"Down Right", 83}, {"Up Left", 84}, {"Up Right", 85}});
    PoWipe = familyMenu(this, "PoWipe");
    addMenu(PoWipe, {{"Down", 11},
                     {"In", 13},
                     {"Left", 15},
                     {"Right", 16},
                     {"Out", 14},
                     {"Up", 12},
                     {"In Vertical", 17},
                     {"Out Vertical", 18},
                     {"Left Right", 19},
                     {"Right Left", 20},
                     {"Interlock", 21},
                     {"In Double", 22},
                     {"Out Double", 23}});
    PoRotate = familyMenu(this, "PoRotate");
    addMenu(PoRotate,
            {{"Center", 24}, {"Down", 25}, {"Left", 26}, {"Middle", 27}, {"Right", 28}, {"Up", 29}});
    PoFlow = familyMenu(this, "PoFlow");
    addMenu(
        PoFlow,
        {{"Block Left", 30}, {"Block Right", 31}, {"Center", 32}, {"Down", 33}, {"Left", 34}, {"Right", 35}});
    Poelastic = familyMenu(this, "Poelastic");
    addMenu(Poelastic, {{"Center", 36}, {"Left", 37}, {"Right", 38}});
    PoSimple = familyMenu(this, "PoSimple");
    addMenu(
        PoSimple,
        {{"Comblike", 39}, {"Flash", 40}, {"Hold", 41}, {"Invert", 42}, {"Zoom In", 43}, {"Zoom Out", 44}});
    if (rows32) addMenu(PoSimple, {{"Time", 68}, {"Date", 69}, {"Temperature", 70}});
    PoSpecial = familyMenu(this, "PoSpecial");
    addMenu(PoSpecial, {{"Bandlook Left", 45},
                        {"Bandlook Right", 46},
                        {"Clock", 47},
                        {"Color Cycle", 48},
                        {"Explode", 49},
                        {"Shrink", 50},
                        {"Snow", 51},
                        {"Sparkle", 52},
                        {"Spray Left", 53},
                        {"Spray Right", 54},
                        {"Twinkle", 55}});
    if (rows32) addMenu(PoSpecial, {{"Wave", 86}, {"Flag", 87}});
    if (withWord) {
        PoWord_ = familyMenu(this, "PoWord");
        addMenu(PoWord_, {{"Left", 56},
                          {"Right", 57},
                          {"Down Left", 58},
                          {"Down Right", 59},
                          {"Wipe Left", 60},
                          {"Wipe Right", 61}});
    }
    Pographic = familyMenu(this, "Pographic");
    addMenu(Pographic, {{"BMP scroll", 80},
                        {"Text Right", 71},
                        {"Text Left", 75},
                        {"Gr Text Right", 72},
                        {"Gr Text Left", 76},
                        {"Graph Right", 73},
                        {"Graph Left", 77},
                        {"Graph Center", 79},
                        {"Gr On Text Right", 74},
                        {"Gr On Text Left", 78}});
    // Each family button has a click handler of its own, and the two Move buttons add the
    // move-left and move-right effects.
    connect(SBRoll, &QToolButton::clicked, this, &SignEditorForm::SBRollClick);
    connect(SBWipe, &QToolButton::clicked, this, &SignEditorForm::SBWipeClick);
    connect(SBRotate, &QToolButton::clicked, this, &SignEditorForm::SBRotateClick);
    connect(SBFlow, &QToolButton::clicked, this, &SignEditorForm::SBFlowClick);
    connect(SBElastic, &QToolButton::clicked, this, &SignEditorForm::SBElasticClick);
    connect(SBSimple, &QToolButton::clicked, this, &SignEditorForm::SBSimpleClick);
    connect(SBSpecial, &QToolButton::clicked, this, &SignEditorForm::SBSpecialClick);
    connect(SBGraphic, &QToolButton::clicked, this, &SignEditorForm::SBGraphicClick);
    connect(BMLeft, &QPushButton::clicked, this, &SignEditorForm::BMLeftClick);
    connect(BMRight, &QPushButton::clicked, this, &SignEditorForm::BMrightClick);

    // The effect grid, the colour pickers and Simulate, the attributes.
    auto* middle = new QHBoxLayout;
    auto* gridColumn = new QVBoxLayout;
    // Column 0 holds the row number and column 1 the effect name (see `setRowName`). The fixed
    // height fits all four rows plus 4 pixels, so the grid never scrolls.
    grid = new QTableWidget(4, 2, this);
    nameControl(grid, QStringLiteral("grid"), QStringLiteral("Effects"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 24);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFixedSize(200, 4 * grid->verticalHeader()->defaultSectionSize() + 4);
    gridColumn->addWidget(grid);
    auto* gridButtons = new QHBoxLayout;
    BEdit = new QPushButton(this);
    BRemove = new QPushButton(QStringLiteral("Remove"), this);
    nameControl(BEdit, QStringLiteral("BEdit"));
    nameControl(BRemove, QStringLiteral("BRemove"));
    gridButtons->addWidget(BEdit);
    gridButtons->addWidget(BRemove);
    gridColumn->addLayout(gridButtons);
    gridColumn->addStretch();
    middle->addLayout(gridColumn);
    // A double click and the Edit button both open the effect in the current row.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { gridDblClick(); });
    connect(BEdit, &QPushButton::clicked, this, &SignEditorForm::gridDblClick);
    connect(BRemove, &QPushButton::clicked, this, &SignEditorForm::BRemoveClick);

    auto* colours = new QGridLayout;
    // Pointers to the member pointers let the loop below create and store Color1 to Color3 in
    // turn.
    std::array<ColorSelect**, 3> pickers = {&Color1, &Color2, &Color3};
    for (int k = 0; k < 3; ++k) {
        auto* label = new QLabel(QStringLiteral("Color  %1").arg(k + 1), this);
        auto* picker = new ColorSelect(this);
        nameControl(picker, QStringLiteral("Color%1").arg(k + 1), QStringLiteral("Color %1").arg(k + 1));
        label->setBuddy(picker);
        colours->addWidget(label, k, 0);
        colours->addWidget(picker, k, 1);
        *pickers[static_cast<size_t>(k)] = picker;
    }
    connect(Color1, &ColorSelect::changed, this, &SignEditorForm::Color1Change);
    connect(Color2, &ColorSelect::changed, this, &SignEditorForm::Color2Change);
    connect(Color3, &ColorSelect::changed, this, &SignEditorForm::Color3Change);
    simulateButton = new QToolButton(this);
    simulateButton->setText(QStringLiteral("Simulate"));
    simulateButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Simulate spans both columns under the pickers, and the stretch in row 4 keeps the pickers at
    // the top.
    colours->addWidget(simulateButton, 3, 0, 1, 2);
    colours->setRowStretch(4, 1);
    middle->addLayout(colours);

    PCFont = new QTabWidget(this);
    nameControl(PCFont, QStringLiteral("PCFont"), QStringLiteral("Fonts"));
    TSSignFonts = new QWidget(PCFont);
    TSSignFonts->setObjectName(QStringLiteral("TSSignFonts"));
    TSWindowFonts = new WindowFontsPage(PCFont);
    PCFont->addTab(TSSignFonts, QStringLiteral("<< Sign Fonts >>"));
    PCFont->addTab(TSWindowFonts, QStringLiteral("<< Window Fonts >>"));
    signFontsLayout_ = new QVBoxLayout(TSSignFonts);
    auto* attributes = new QGridLayout;
    // The box is taken by reference to the member pointer, so each call fills the member it is
    // given and puts its label in the given row.
    auto combo = [this, attributes](QComboBox*& box, const char* name, const char* caption, int row) {
        box = new QComboBox(TSSignFonts);
        nameControl(box, QString::fromLatin1(name));
        auto* label = new QLabel(QString::fromLatin1(caption), TSSignFonts);
        label->setBuddy(box);
        attributes->addWidget(label, row, 0);
        attributes->addWidget(box, row, 1);
    };
    combo(CFont, "CFont", "&Font", 0);
    combo(Ccolourgroup, "Ccolourgroup", "Colour &group", 1);
    combo(Ccolourtype, "Ccolourtype", "Colour &type", 2);
    Ccolourtype->setMinimumContentsLength(22);
    // The group combo is filled once here; `fillColourTypes` fills the type combo for each group.
    for (std::string_view g : ColourGroupNames)
        Ccolourgroup->addItem(QString::fromLatin1(g.data(), g.size()));
    signFontsLayout_->addLayout(attributes);
    auto* inverts = new QHBoxLayout;
    // The two families differ only in the spacing of this caption.
    CRed = new QCheckBox(
        family() == SignFamily::Rows16 ? QStringLiteral("Invert Color 1") : QStringLiteral("Invert Color1"),
        TSSignFonts);
    CGreen = new QCheckBox(QStringLiteral("Invert Color 2"), TSSignFonts);
    nameControl(CRed, QStringLiteral("CRed"));
    nameControl(CGreen, QStringLiteral("CGreen"));
    inverts->addWidget(CRed);
    inverts->addWidget(CGreen);
    inverts->addStretch();
    signFontsLayout_->addLayout(inverts);
    middle->addWidget(PCFont, 1);
    outer_->addLayout(middle);
    connect(CFont, &QComboBox::currentIndexChanged, this, &SignEditorForm::CFontChange);
    connect(Ccolourgroup, &QComboBox::currentIndexChanged, this, &SignEditorForm::CcolourgroupChange);
    connect(Ccolourtype, &QComboBox::currentIndexChanged, this, &SignEditorForm::CcolourtypeChange);
    connect(CRed, &QCheckBox::toggled, this, &SignEditorForm::CRedClick);
    connect(CGreen, &QCheckBox::toggled, this, &SignEditorForm::CGreenClick);

    // The preview strip.
    PbPrv = new QLabel(this);
    nameControl(PbPrv, QStringLiteral("PbPrv"), QStringLiteral("Preview"));
    PbPrv->setAutoFillBackground(true);
    QPalette black = PbPrv->palette();
    black.setColor(QPalette::Window, Qt::black);
    PbPrv->setPalette(black);
    PbPrv->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    outer_->addWidget(PbPrv);
    // The Window Fonts page draws into the same preview strip.
    TSWindowFonts->usePreview(PbPrv);
    // Entering the page hands it the memo's text; leaving it goes back to the message.
    connect(PCFont, &QTabWidget::currentChanged, this, [this](int) {
        if (family() != SignFamily::Rows16) return;  // the 32 editor never keeps the page
        if (onWindowFontsTab()) {
            onWindowFonts_ = true;
            TSWindowFonts->setMemoText(memo->toPlainText());
        } else if (onWindowFonts_) {
            onWindowFonts_ = false;
            leaveWindowFonts();
        }
    });
    connect(TSWindowFonts, &WindowFontsPage::memoTextReplaced, this,
            [this](const QString& t) { setMemoQuietly(t, static_cast<int>(t.size())); });
    connect(TSWindowFonts, &WindowFontsPage::focusMemo, this, [this] { memo->setFocus(); });

    // The memo with the language and reading-order buttons.
    auto* memoRow = new QHBoxLayout;
    memo = new SignMemo(this);
    memoRow->addWidget(memo, 1);
    Sfont = new QPushButton(QStringLiteral("En"), this);
    nameControl(Sfont, QStringLiteral("Sfont"), QStringLiteral("Typing language"));
    Sfont->setFixedWidth(40);
    SRight = new QToolButton(this);
    SLeft = new QToolButton(this);
    SRight->setText(QStringLiteral("\u21E0"));
    SLeft->setText(QStringLiteral("\u21E2"));
    nameControl(SRight, QStringLiteral("SRight"), QStringLiteral("Right to left"));
    nameControl(SLeft, QStringLiteral("SLeft"), QStringLiteral("Left to right"));
    // Checkable and auto-exclusive, so the two reading-order buttons act as a pair where exactly
    // one stays on.
    SRight->setCheckable(true);
    SLeft->setCheckable(true);
    SRight->setAutoExclusive(true);
    SLeft->setAutoExclusive(true);
    memoRow->addWidget(Sfont);
    memoRow->addWidget(SRight);
    memoRow->addWidget(SLeft);
    outer_->addLayout(memoRow);
    connect(memo, &QPlainTextEdit::textChanged, this, &SignEditorForm::REditChange);
    connect(memo, &SignMemo::keyReleased, this, &SignEditorForm::REditKeyUp);
    connect(memo, &SignMemo::mousePressed, this, &SignEditorForm::REditMouseDown);
    connect(Sfont, &QPushButton::clicked, this, &SignEditorForm::SfontClick);
    // A two-button group: only the button turned on acts.
    connect(SLeft, &QToolButton::toggled, this, [this](bool on) {
        if (on) SLeftClick();
    });
    connect(SRight, &QToolButton::toggled, this, [this](bool on) {
        if (on) SRightClick();
    });

    bottomRow_ = new QHBoxLayout;
    bottomRow_->addStretch();
    BOK = new QPushButton(this);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    bottomRow_->addWidget(BOK);
    bottomRow_->addWidget(cancelButton);
    outer_->addLayout(bottomRow_);
    connect(BOK, &QPushButton::clicked, this, &SignEditorForm::BOKClick);
    connect(cancelButton, &QPushButton::clicked, this, &SignEditorForm::reject);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Four status panels with minimum widths. The last one gets a stretch factor of 1 and takes
    // whatever width is left.
    const std::array<int, 4> widths = {240, 40, 100, 333};
    for (size_t k = 0; k < widths.size(); ++k) {
        statusPanels[k] = new QLabel(StatusBar1);
        statusPanels[k]->setMinimumWidth(widths[k]);
        StatusBar1->addWidget(statusPanels[k], k + 1 == widths.size() ? 1 : 0);
    }
    outer_->addWidget(StatusBar1);

    // Every 500 ms `Timer1Timer` checks the keyboard layout, so the language shown follows a
    // layout switched outside the editor. The timer runs from the moment the window is built.
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &SignEditorForm::Timer1Timer);
    Timer1->start();
}

void SignEditorForm::popUp(QToolButton* button, QMenu* menu) {
    // The menu opens under the button's bottom-left corner, moved 5 pixels up and to the left.
    const QPoint at = button->mapToGlobal(QPoint(0, button->height())) - QPoint(5, 5);
    menu->popup(at);
}

// ---- effects

void SignEditorForm::setRowName(int row, int code) {
    // A code of 0 or less gives an empty name, which is how rows are cleared.
    const QString name =
        code > 0 ? QString::fromLatin1(effectName(code).data(), effectName(code).size()) : QString();
    grid->setItem(row, 1, new QTableWidgetItem(name));
}

void SignEditorForm::Down1Click(int code) {
    // The effect is added only while the grid is not full and `openNewEffect` accepts it. The
    // command refresh and the focus move happen even when it is not added.
    if (effectCount() < EffectList::kMaxEffects && openNewEffect(code)) BRemove->setEnabled(true);
    updateCommands();
    memo->setFocus();
}

void SignEditorForm::BMLeftClick() { Down1Click(effect::kMoveLeft); }
void SignEditorForm::BMrightClick() { Down1Click(effect::kMoveRight); }

void SignEditorForm::BRemoveClick() {
    if (effectCount() == 0) return;
    removeLastEffect();
    // After the removal the count is the index of the freed row: 3 effects, one removed, count 2,
    // so row 2 is blanked.
    setRowName(effectCount(), 0);
    // Remove is disabled once the last effect is gone, and `Down1Click` enables it again.
    if (effectCount() == 0) BRemove->setEnabled(false);
    updateCommands();
}

void SignEditorForm::gridDblClick() {
    const int row = grid->currentRow();
    // Rows past the last effect, and the -1 returned when no row is selected, are ignored.
    if (row < 0 || row >= effectCount()) return;
    openRowEffect(row);
}

void SignEditorForm::ActSimulateExecute() {
    // Simulate is refused while a play runs and passes false to `playMessage`; OK passes true.
    if (playing_) return;
    playMessage(false);
}

void SignEditorForm::BOKClick() {
    if (playing_) return;
    playMessage(true);
}

void SignEditorForm::showPlaying(bool playing) {
    // Connected to the player's `playingChanged`, so the commands follow each start and end of a
    // play.
    playing_ = playing;
    updateCommands();
}

SignHandover SignEditorForm::handover() const {
    SignHandover h;
    h.width = signWidth();
    h.height = signHeight();
    h.colorType = colorType();
    h.colours = SignColours{Color1->color(), Color2->color(), Color3->color()};
    // The memo position is converted into a caret within the message text before it is handed to
    // the player.
    h.caret = messageTextFromMemo(memo->toPlainText().toStdU16String(), memo->caret()).caret;
    return h;
}

void SignEditorForm::RunPreviewPacket() {
    // When no strip comes back, the strip shown before stays.
    if (const std::optional<Picture> strip = previewPicture(handover()))
        PbPrv->setPixmap(QPixmap::fromImage(imageFromPicture(*strip)));
}

// ---- the memo

void SignEditorForm::setMemoQuietly(const QString& text, int caret) {
    // While the flag is up, `REditChange` returns at once, so text set here is not encoded or sent
    // to the page.
    settingMemo_ = true;
    // Identical text is not set again, so no needless `textChanged` is raised and the document's
    // undo history is not cleared.
    if (memo->toPlainText() != text) memo->setPlainText(text);
    memo->setCaret(caret);
    settingMemo_ = false;
}

// Returns true when the encoding succeeded. Otherwise it puts the old text and caret back quietly,
// shows the error and returns false.
bool SignEditorForm::encodeOrRefuse(const Status& encoded, const QString& oldText, int oldCaret) {
    if (encoded) return true;
    setMemoQuietly(oldText, oldCaret);
    Dialogs::current().message(this, QString::fromStdString(encoded.error().message));
    return false;
}

// Returns whether `text_` accepted the new text. On a refusal the memo goes back to `oldText`, and
// `memoText_` and `memoCaret_` stay as they were.
bool SignEditorForm::MemoEdit(const QString& oldText, const QString& newText, int caret) {
    // The memo is aligned first, so calls from outside `REditChange` also leave the memo showing
    // what is being encoded.
    if (memo->toPlainText() != newText || memo->caret() != caret) setMemoQuietly(newText, caret);
    const Status encoded = text_.memoEdited(newText.toStdU16String(), caret);
    // The last accepted caret is clamped to the old text: `oldText` "abc" with `memoCaret_` 5
    // restores the caret at 3.
    if (!encodeOrRefuse(encoded, oldText, std::min(memoCaret_, static_cast<int>(oldText.size()))))
        return false;
    memoText_ = newText;
    memoCaret_ = caret;
    RunPreviewPacket();
    updateCommands();
    return true;
}

void SignEditorForm::REditChange() {
    if (settingMemo_) return;
    // On the Window Fonts page the typed text goes to the page and is not encoded, and `memoText_`
    // keeps the last accepted message.
    if (onWindowFontsTab()) {
        TSWindowFonts->setMemoText(memo->toPlainText());
        return;
    }
    MemoEdit(memoText_, memo->toPlainText(), memo->caret());
}

void SignEditorForm::REditKeyUp(int key) {
    if (onWindowFontsTab()) {
        // StoreGraphicPage.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        if (const Status stored = text_.message().setPictureMessage(TSWindowFonts->StoreGraphicPage());
            !stored)
            Dialogs::current().message(this, QString::fromStdString(stored.error().message));
        return;
    }
    memoCaret_ = memo->caret();
    // Only End, Home, Left and Right move the caret without changing the text; typing is already
    // handled through `textChanged`.
    if (key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home) {
        SyncAttributesAtCaret();
        RunPreviewPacket();
    }
}

void SignEditorForm::REditMouseDown() {
    // A click can put the caret anywhere, so the attributes and the preview follow it each time.
    if (onWindowFontsTab()) return;
    memoCaret_ = memo->caret();
    SyncAttributesAtCaret();
    RunPreviewPacket();
}

void SignEditorForm::SyncAttributesAtCaret() {
    const QString t = memo->toPlainText();
    const int caret = messageTextFromMemo(t.toStdU16String(), memo->caret()).caret;
    // `syncAtCaret` may return nothing, and then every control keeps what it shows. The empty-text
    // flag is passed along with the caret.
    const std::optional<AttributeControls> c = text_.syncAtCaret(caret, t.isEmpty());
    if (!c) return;
    showFont(c->font);
    setInvertBoxes(c->invertColor1, c->invertColor2);
    fillColourTypes(c->colourGroup);
    // `fillColourTypes` has just selected type 0. Blocking signals while the real type is set
    // keeps `CcolourtypeChange` from choosing a colour while the controls are only being shown.
    const QSignalBlocker type(Ccolourtype);
    Ccolourtype->setCurrentIndex(c->colourType);
    showSize(c->size);
    showLanguage();
}

// ---- attributes

void SignEditorForm::fillFonts() {
    // Signals are blocked so that clearing and refilling the combo does not reach `CFontChange`
    // and choose a font.
    const QSignalBlocker quiet(CFont);
    CFont->clear();
    for (std::string_view f : signEditorFonts(family()))
        CFont->addItem(QString::fromLatin1(f.data(), f.size()));
}

void SignEditorForm::showFont(int font) {
    const QSignalBlocker quiet(CFont);
    CFont->setCurrentIndex(font);
}

void SignEditorForm::setInvertBoxes(bool color1, bool color2) {
    CheckBoxEventsEnabled = false;
    CRed->setChecked(color1);
    CGreen->setChecked(color2);
    CheckBoxEventsEnabled = true;
}

// Lists the types from `ColourGroupBase[group]` up to but not including `ColourGroupBase[group +
// 1]`. For example, bases of 4 and 9 list types 4 to 8, and index 0 means type 4.
void SignEditorForm::fillColourTypes(int group) {
    const QSignalBlocker groupQuiet(Ccolourgroup);
    const QSignalBlocker typeQuiet(Ccolourtype);
    Ccolourgroup->setCurrentIndex(group);
    Ccolourtype->clear();
    for (int c = ColourGroupBase[static_cast<size_t>(group)];
         c < ColourGroupBase[static_cast<size_t>(group) + 1]; ++c)
        Ccolourtype->addItem(QString::fromLatin1(ColourTypeNames[static_cast<size_t>(c)].data(),
                                                 ColourTypeNames[static_cast<size_t>(c)].size()));
    Ccolourtype->setCurrentIndex(0);
}

bool SignEditorForm::caretInsideText() const {
    const QString t = memo->toPlainText();
    const MessageText m = messageTextFromMemo(t.toStdU16String(), memo->caret());
    // True only when the caret is before the end of the message text. At the end, attribute
    // changes apply to what is typed next and nothing is re-encoded.
    return m.caret < static_cast<int>(m.text.size());
}

void SignEditorForm::reencodeAtCaret() {
    const QString t = memo->toPlainText();
    const Status encoded = text_.reattributeAtCaret(t.toStdU16String(), memo->caret());
    // The preview is refreshed even when the encoding fails.
    if (!encoded) Dialogs::current().message(this, QString::fromStdString(encoded.error().message));
    RunPreviewPacket();
}

void SignEditorForm::appendMemoSpace() {
    // The new font begins with the next word: the space is encoded with the next keystroke.
    const QString t = memo->toPlainText() + QLatin1Char(' ');
    // Set quietly, with the caret after the space, so the space waits to be encoded with the next
    // keystroke.
    setMemoQuietly(t, static_cast<int>(t.size()));
}

void SignEditorForm::CFontChange(int index) {
    // An index of -1 comes from a cleared combo and is ignored.
    if (index < 0) return;
    // A font that `chooseFont` refuses is undone by showing the font in force again.
    if (!text_.chooseFont(index)) {
        showFont(text_.fontNumber());
        return;
    }
    const QString t = memo->toPlainText();
    if (caretInsideText()) {
        reencodeAtCaret();
    } else if (!t.isEmpty() && !t.endsWith(QLatin1Char(' ')) && !text_.isEnglish(index)) {
        appendMemoSpace();
    }
    memo->setFocus();
}

void SignEditorForm::CcolourgroupChange(int index) {
    if (index < 0) return;
    // A new group refills the type list and chooses the group's first type.
    fillColourTypes(index);
    text_.chooseColour(index, 0);
    if (caretInsideText()) reencodeAtCaret();
}

void SignEditorForm::CcolourtypeChange(int index) {
    if (index < 0) return;
    text_.chooseColour(Ccolourgroup->currentIndex(), index);
    if (caretInsideText()) reencodeAtCaret();
}

// While the editor shows the attributes in force (setInvertBoxes) the boxes do nothing; the
// flag stays down until both are set.
void SignEditorForm::CRedClick() {
    if (!CheckBoxEventsEnabled) return;
    text_.setInvert(true, CRed->isChecked());
    if (caretInsideText()) reencodeAtCaret();
    memo->setFocus();
}

void SignEditorForm::CGreenClick() {
    if (!CheckBoxEventsEnabled) return;
    text_.setInvert(false, CGreen->isChecked());
    if (caretInsideText()) reencodeAtCaret();
    memo->setFocus();
}

// Snaps the picked colour to what the sign's colour type can show before the preview is redrawn.
// The int argument is not used.
void SignEditorForm::colourPicked(ColorSelect* picker, int) {
    picker->setColor(snapPickedColour(colorType(), picker->color()));
    RunPreviewPacket();
    memo->setFocus();
}

// ---- language and reading order

void SignEditorForm::showLanguage() {
    // The button's label, the font combo and the invert boxes are set together from the mode and
    // attributes in `text_`.
    Sfont->setText(text_.englishMode() ? QStringLiteral("En") : QStringLiteral("Fa"));
    showFont(text_.fontNumber());
    setInvertBoxes(text_.invertColor1(), text_.invertColor2());
}

void SignEditorForm::SfontClick() {
    // After the language toggles, the keyboard moves on to the next layout so typing follows it.
    text_.toggleLanguage();
    showLanguage();
    layout_->activateNextLayout();
    memo->setFocus();
}

void SignEditorForm::setReadingOrder(bool leftToRight) {
    // The document's direction and alignment, and the widget's layout direction, are all set, so
    // the text and the memo's layout flip together.
    QTextOption option = memo->document()->defaultTextOption();
    option.setTextDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    option.setAlignment(leftToRight ? Qt::AlignLeft : Qt::AlignRight);
    memo->document()->setDefaultTextOption(option);
    memo->setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    // Shown, not chosen again: the button's handler would switch the keyboard layout.
    QToolButton* const shown = leftToRight ? SLeft : SRight;
    const QSignalBlocker quiet(shown);
    shown->setChecked(true);
}

void SignEditorForm::SLeftClick() {
    setReadingOrder(true);
    // Choosing left to right switches the keyboard layout only when the text is not in English
    // mode; `SRightClick` switches it only when it is.
    if (!text_.englishMode()) layout_->activateNextLayout();
    memo->setFocus();
}

void SignEditorForm::SRightClick() {
    setReadingOrder(false);
    if (text_.englishMode()) layout_->activateNextLayout();
    memo->setFocus();
}

void SignEditorForm::Timer1Timer() {
    // `poll` reports only when there is something to follow. `followLayout` decides whether the
    // language changes, and only then are the language controls refreshed.
    const std::optional<bool> follow = follower_.poll(layout_->englishLayout());
    if (follow && text_.followLayout(*follow)) showLanguage();
}

void SignEditorForm::leaveWindowFonts() {
    const QString shown = memo->toPlainText();
    if (!text_.message().holdsText()) {
        // The stored page is the message now; the memo's text is what a new text starts from.
        memoText_ = shown;
        memoCaret_ = memo->caret();
        RunPreviewPacket();
        return;
    }
    // No page was stored: the message typed before stays. Text typed on the page's tab is an
    // edit of it; a picture loaded there (the memo's "<Image Mode>") is not.
    if (TSWindowFonts->imageMode())
        setMemoQuietly(memoText_, std::min(memoCaret_, static_cast<int>(memoText_.size())));
    // Because of `||`, the preview is refreshed here only when the text is unchanged or the edit
    // was refused; an accepted edit has already refreshed it inside `MemoEdit`.
    if (memo->toPlainText() == memoText_ || !MemoEdit(memoText_, memo->toPlainText(), memo->caret()))
        RunPreviewPacket();
    SyncAttributesAtCaret();
}

void SignEditorForm::showMemoCaption(const QString& caption) {
    // Shown quietly with the caret at the end, so the caption is never encoded as message text.
    setMemoQuietly(caption, static_cast<int>(caption.size()));
}

bool SignEditorForm::showTypedMessage() {
    // Returns false, changing nothing, when the message holds no text. Otherwise the last accepted
    // text comes back with its caret clamped to its length.
    if (!text_.message().holdsText()) return false;
    setMemoQuietly(memoText_, std::min(memoCaret_, static_cast<int>(memoText_.size())));
    SyncAttributesAtCaret();
    RunPreviewPacket();
    updateCommands();
    return true;
}

// ---- a new message

void SignEditorForm::startPictureMessage(const QString& memoText) {
    // The given text becomes `memoText_`, the base that the next memo edit is checked against and
    // restored to.
    text_.reset();
    setMemoQuietly(memoText, static_cast<int>(memoText.size()));
    memoText_ = memoText;
    memoCaret_ = static_cast<int>(memoText.size());
    RunPreviewPacket();
    updateCommands();
}

void SignEditorForm::startNewMessage() {
    // Numbers the four grid rows 1 to 4 and blanks their effect names before the effect list is
    // emptied.
    for (int row = 0; row < 4; ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        setRowName(row, 0);
    }
    clearEffects();
    BRemove->setEnabled(false);
    text_.reset();
    // The fonts are filled before `showLanguage`, which selects the font in force in the filled
    // combo.
    fillFonts();
    fillColourTypes(0);
    setMemoQuietly(QString(), 0);
    memoText_.clear();
    memoCaret_ = 0;
    showLanguage();
    showSize(text_.sizeIndex());
    setReadingOrder(true);
    PCFont->setCurrentWidget(TSSignFonts);
    // The pickers get the defaults for the sign's colour type. The same flag enables or disables
    // the pickers and both colour combos together.
    const ColourPickerDefaults d = colourPickerDefaults(colorType());
    Color1->setColor(d.color1);
    Color2->setColor(d.color2);
    Color3->setColor(d.color3);
    for (QWidget* w :
         {static_cast<QWidget*>(Color1), static_cast<QWidget*>(Color2), static_cast<QWidget*>(Color3),
          static_cast<QWidget*>(Ccolourgroup), static_cast<QWidget*>(Ccolourtype)})
        w->setEnabled(d.enabled);
    follower_.restart();
    // Copies the player's state, so a play already running keeps Simulate and OK refused.
    if (SignDemoForm* p = player()) playing_ = p->playing();
    memo->setFocus();
}

void SignEditorForm::connectPlayer() {
    SignDemoForm* p = player();
    // Connects once. With no player, the flag stays down so a later call can still connect.
    if (!p || playerConnected_) return;
    playerConnected_ = true;
    connect(p, &SignDemoForm::playingChanged, this, &SignEditorForm::showPlaying);
    connect(p, &SignDemoForm::closedAfterPlay, this, [this](bool recorded) {
        // After a Simulate (not recorded) the memo gets the focus back, but only while the editor
        // is visible.
        if (!recorded && isVisible()) memo->setFocus();
    });
}

}  // namespace glow

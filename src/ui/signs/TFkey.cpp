/*
 * Builds an on-screen keyboard whose buttons come from a table of key places, and sends each key
 * through pressKey into the memo of a KeyboardTarget. ShowFor sets the target for one modal run
 * and clears it afterwards. FormShow resets the shift, the queue, the pressed looks and the status
 * panels. While the window has the focus, each physical key is mapped to a key number, shown sunk
 * in, queued, and replayed as a button click on a 100 ms timer tick, so typed and clicked keys
 * take the same path. Shift presses and releases redraw the character legends.
 */
#include "ui/signs/TFkey.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <iterator>
#include <vector>

#include "core/signs/SignText.h"
#include "platform/signs/PhysicalKeys.h"

namespace glow {

namespace {

// Key places in quarters of a key pitch: the typing block is 16 keys wide, the editing keys
// and arrows sit to its right.
constexpr int kPitch = 38;  // pixels from one key to the next
// Pixels left empty between neighbouring keys, taken off each key's width and height.
constexpr int kGap = 3;
// The board's inset inside the frame; px adds it, so a key's geometry subtracts it again because
// keys are placed inside the board.
constexpr int kMargin = 8;

struct KeyPlace {
    int tag;
    const char* legend;  // nullptr: the legend is the key's character
    // x4 and w4 are in quarters of a pitch and row counts from 0 at the top; rows above 1 makes a
    // key taller, as for Enter.
    int x4, row, w4, rows = 1;
};

// Runs of one-pitch character keys: first key, count, place of the first.
struct KeyRun {
    int first, count, x4, row;
};
// Each typing row ends at 64 quarters (16 keys). For example, keys 14..27 sit at 0, 4, ..., 52 in
// row 1, and Backspace fills 56..64. Keys 52..61 fill 10..50 in row 4, and the right Shift fills
// 50..64.
constexpr KeyRun kCharacterRuns[] = {{14, 14, 0, 1}, {29, 12, 6, 2}, {41, 11, 10, 3}, {52, 10, 10, 4}};

// Every other key.
constexpr KeyPlace kOtherKeys[] = {
    {signkey::kLanguage, "F1", 0, 0, 4},
    {signkey::kBackspace, "Backspace", 56, 1, 8},
    {signkey::kTab, "Tab", 0, 2, 6},
    {signkey::kEnter, "Enter", 54, 2, 10, 2},  // spans the top and the home row
    {signkey::kCaps, "Caps", 0, 3, 10},
    {signkey::kLeftShift, "Shift", 0, 4, 10},
    {signkey::kRightShift, "Shift", 50, 4, 14},
    {signkey::kLeftCtrl, "Ctrl", 0, 5, 6},
    {signkey::kLeftAlt, "Alt", 6, 5, 6},
    {signkey::kSpace, nullptr, 12, 5, 40},
    {signkey::kRightAlt, "Alt", 52, 5, 6},
    {signkey::kRightCtrl, "Ctrl", 58, 5, 6},
    {signkey::kInsert, "Ins", 66, 1, 6},
    {signkey::kHome, "Home", 72, 1, 6},
    {signkey::kDelete, "Del", 66, 2, 6},
    {signkey::kEnd, "End", 72, 2, 6},
    {signkey::kUp, "\u2191", 70, 4, 4},
    {signkey::kLeft, "\u2190", 66, 5, 4},
    {signkey::kDown, "\u2193", 70, 5, 4},
    {signkey::kRight, "\u2192", 74, 5, 4},
};

// Copies the named keys and then expands each run into one-pitch keys, so every key number appears
// once in the result.
std::vector<KeyPlace> keyPlaces() {
    std::vector<KeyPlace> places(std::begin(kOtherKeys), std::end(kOtherKeys));
    for (const KeyRun& run : kCharacterRuns)
        for (int i = 0; i < run.count; ++i)
            places.push_back({run.first + i, nullptr, run.x4 + 4 * i, run.row, 4});
    return places;
}

// The right edge of the widest column: the Right arrow at 74 plus its 4 quarters, and the Close
// button at 66..78.
constexpr int kBlockQuarters = 78;
// The virtual-key code of Shift; FormKeyUp acts only on its release.
constexpr int kVirtualShift = 16;  // the widest row: the arrows end at 78 quarters

// Converts quarters to pixels with integer division. For example, px(6) = 8 + 228/4 = 65, and
// px(2) = 8 + 76/4 = 27.
int px(int quarters) { return kMargin + quarters * kPitch / 4; }

// The accessible name of a key: fixed words for keys whose legend is a symbol or blank, otherwise
// the legend, otherwise the unshifted English character, and the key number as a last resort.
QString humanName(int tag, const char* legend) {
    switch (tag) {
        case signkey::kLanguage:
            return QStringLiteral("Language");
        case signkey::kUp:
            return QStringLiteral("Up");
        case signkey::kLeft:
            return QStringLiteral("Left");
        case signkey::kDown:
            return QStringLiteral("Down");
        case signkey::kRight:
            return QStringLiteral("Right");
        case signkey::kSpace:
            return QStringLiteral("Space");
        default:
            break;
    }
    if (legend) return QString::fromUtf8(legend);
    // These are the same arguments updateLegends passes as the English and shift state, so the
    // name uses the English unshifted character.
    const std::optional<uint8_t> c = KeyCharacter(tag, true, false);
    return QStringLiteral("Key %1").arg(c ? QString(QChar(*c)) : QString::number(tag));
}

}  // namespace

TFkey::TFkey(MainWindow& main) : TForm(main, QStringLiteral("Fkey"), QStringLiteral("Keyboard")) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // StrongFocus lets the form receive physical key events; the buttons take no focus, so the
    // form keeps it.
    setFocusPolicy(Qt::StrongFocus);
    buildKeys();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A queued key is replayed at most every 100 ms.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFkey::Timer1Timer);
}

void TFkey::buildKeys() {
    // Without a window frame, a raised panel edges the keyboard off from what lies under it.
    auto* edge = new QFrame(this);
    nameControl(edge, QStringLiteral("Panel1"));
    edge->setFrameStyle(QFrame::Panel | QFrame::Raised);
    edge->setLineWidth(2);
    auto* board = new QWidget(edge);
    QFont keyFont = font();
    keyFont.setPointSize(keyFont.pointSize() + 2);
    // For example, Backspace (x4 56, w4 8) lands at x = 532 with width px(64) - px(56) - 3 = 608 -
    // 532 - 3 = 73 and height 35.
    for (const KeyPlace& k : keyPlaces()) {
        auto* b = new QToolButton(board);
        // A click must not move the focus off the form, or physical key events would stop
        // arriving.
        b->setFocusPolicy(Qt::NoFocus);
        b->setProperty("tag", k.tag);
        if (k.legend) b->setText(QString::fromUtf8(k.legend));
        // Character keys get a larger font; keys with a fixed legend keep the form's font.
        if (!k.legend) b->setFont(keyFont);
        b->setGeometry(px(k.x4) - kMargin, k.row * kPitch, px(k.x4 + k.w4) - px(k.x4) - kGap,
                       k.rows * kPitch - kGap);
        nameControl(b, QStringLiteral("SpeedButton%1").arg(k.tag), humanName(k.tag, k.legend));
        connect(b, &QToolButton::clicked, this, [this, tag = k.tag] { SpeedButtonClick(tag); });
        // Keyed by key number; a repeated number would replace the earlier entry.
        keys_[k.tag] = b;
    }
    sBitBtn1 = new QPushButton(QStringLiteral("Close"), board);
    nameControl(sBitBtn1, QStringLiteral("sBitBtn1"));
    sBitBtn1->setFocusPolicy(Qt::NoFocus);
    // Close sits in row 0 above Ins and Home, spanning 66..78 quarters.
    sBitBtn1->setGeometry(px(66) - kMargin, 0, px(78) - px(66) - kGap, kPitch - kGap);
    connect(sBitBtn1, &QPushButton::clicked, this, &TFkey::sBitBtn1Click);
    // Width px(78) - 8 = 741 pixels and six rows of 38 pixels.
    board->setFixedSize(px(kBlockQuarters) - kMargin, 6 * kPitch);

    StatusBar1 = new QStatusBar(edge);
    nameControl(StatusBar1, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const std::array<int, 3> widths = {80, 100, 100};
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(StatusBar1);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanel[i]->setMinimumWidth(widths[static_cast<size_t>(i)]);
        StatusBar1->addWidget(StatusPanel[i]);
    }

    auto* inner = new QVBoxLayout(edge);
    inner->setContentsMargins(kMargin, kMargin, kMargin, 2);
    inner->setSpacing(4);
    inner->addWidget(board);
    inner->addWidget(StatusBar1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge);
    // With SetFixedSize the window takes the layout's size hint and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

// Returns nullptr for a number that has no button.
QToolButton* TFkey::key(int number) const {
    const auto it = keys_.find(number);
    return it == keys_.end() ? nullptr : it->second;
}

// The window is first sized by adjustSize, so width() is the laid-out width and centring works.
// The target is set only for the modal run; afterwards SpeedButtonClick returns early because
// target_ is null.
int TFkey::ShowFor(KeyboardTarget& target) {
    target_ = &target;
    adjustSize();
    if (QWidget* editor = target.editorWindow()) {
        const QRect e = editor->frameGeometry();
        move(e.center().x() - width() / 2, e.top() + 335);
    }
    const int result = showModal();
    target_ = nullptr;
    return result;
}

void TFkey::FormShow() {
    queue_.clear();
    Timer1->stop();
    // Releases the sunk look left from a previous run.
    for (const auto& [tag, button] : keys_) showPressed(button, false);
    state_.shift = false;
    // Without a target, the keyboard starts in English.
    state_.english = target_ ? target_->englishDigitSet() : true;
    StatusPanel[1]->setText(state_.english ? QStringLiteral("English") : QStringLiteral("Farsi"));
    state_.insert = true;
    StatusPanel[2]->setText(QStringLiteral("Insert"));
    if (target_) showCaret(target_->memoCaret());
    updateLegends();
    setFocus();
}

void TFkey::FormClose() { Timer1->stop(); }

// Takes a snapshot of the memo text and caret, lets pressKey decide the outcome from the current
// state, and applies it through the target.
void TFkey::SpeedButtonClick(int tag) {
    if (!target_) return;
    const MemoCaret memo{target_->memoText().toStdU16String(), target_->memoCaret()};
    const KeyOutcome out = pressKey(tag, state_, memo);
    switch (out.action) {
        case KeyAction::EditText:
            target_->typeIntoMemo(QString::fromStdU16String(out.memo.text), out.memo.caret);
            break;
        case KeyAction::MoveCaret:
            target_->moveMemoCaret(out.memo.caret);
            break;
        case KeyAction::ToggleLanguage:
            target_->toggleLanguage();
            // Reads the language back from the editor instead of flipping it locally, so the
            // keyboard follows the editor's En/Fa switch.
            state_.english = target_->englishDigitSet();
            StatusPanel[1]->setText(state_.english ? QStringLiteral("English") : QStringLiteral("Persian"));
            updateLegends();
            break;
        case KeyAction::ToggleInsert:
            state_.insert = !state_.insert;
            StatusPanel[2]->setText(state_.insert ? QStringLiteral("Insert") : QStringLiteral("Overwrite"));
            break;
        case KeyAction::Nothing:
            break;
    }
    // The caret readout is refreshed after every key, including keys that do nothing.
    showCaret(target_->memoCaret());
}

// Only the Shift state matters here; the legends are redrawn only when it changes.
void TFkey::FormKeyDown(int virtualKey, bool shiftHeld) {
    (void)virtualKey;
    if (shiftHeld != state_.shift) {
        state_.shift = shiftHeld;
        showShift(shiftHeld);
        updateLegends();
    }
}

void TFkey::FormKeyUp(int virtualKey) {
    // The Shift look and state are released only by Shift itself.
    if (virtualKey != kVirtualShift) return;
    state_.shift = false;
    showShift(false);
    updateLegends();
}

void TFkey::FormShortCut(int virtualKey) {
    // A key with no button on the board is ignored.
    const int tag = keyOfVirtualKey(virtualKey);
    QToolButton* button = key(tag);
    if (!button) return;
    // push returns the keys dropped from the queue; their buttons are raised so no key stays shown
    // as pressed.
    for (int dropped : queue_.push(tag))
        if (QToolButton* b = key(dropped)) showPressed(b, false);
    showPressed(button, true);
    Timer1->start();
}

void TFkey::Timer1Timer() {
    // One key per tick; the timer stops once the queue is empty, so a later key restarts it.
    const std::optional<int> tag = queue_.pop();
    if (queue_.empty()) Timer1->stop();
    if (!tag) return;
    if (QToolButton* button = key(*tag)) {
        showPressed(button, false);
        // click() emits clicked, which runs SpeedButtonClick exactly as a mouse click does.
        button->click();
    }
}

void TFkey::sBitBtn1Click() { close(); }

void TFkey::keyPressEvent(QKeyEvent* event) {
    // Escape goes to the base form's handling; every other key is taken by the keyboard.
    if (event->key() == Qt::Key_Escape) {
        TForm::keyPressEvent(event);
        return;
    }
    const int virtualKey = virtualKeyOf(*event);
    FormShortCut(virtualKey);
    // Shift counts as held either through the modifier flag or when the pressed key is Shift
    // itself.
    FormKeyDown(virtualKey, event->modifiers().testFlag(Qt::ShiftModifier) || event->key() == Qt::Key_Shift);
    event->accept();
}

void TFkey::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are ignored, so holding a key does not release Shift over and over.
    if (!event->isAutoRepeat()) FormKeyUp(virtualKeyOf(*event));
    event->accept();
}

void TFkey::showPressed(QToolButton* button, bool pressed) {
    // A pressed key looks sunk in; a key that comes back up is raised again.
    button->setDown(pressed);
}

void TFkey::showShift(bool pressed) {
    // The left and right Shift keys show the same state.
    for (int tag : {signkey::kLeftShift, signkey::kRightShift}) showPressed(key(tag), pressed);
}

void TFkey::updateLegends() {
    for (const auto& [tag, button] : keys_) {
        if (!isCharacterKey(tag)) continue;
        const std::optional<uint8_t> c = KeyCharacter(tag, state_.english, state_.shift);
        QString legend;
        // Keys with no character, or with a space, get an empty legend. KeyCharacter gives a
        // code-page-1256 byte, which is converted for display.
        if (c && *c != ' ') legend = QString(QChar(cp1256ToUnicode(*c)));
        // QToolButton reads "&" as a mnemonic marker, so it is doubled to show a literal
        // ampersand.
        if (legend == QStringLiteral("&")) legend = QStringLiteral("&&");
        button->setText(legend);
    }
}

// The cast shows a negative caret as a large number, for example -1 as 65535.
void TFkey::showCaret(int caret) { StatusPanel[0]->setText(QString::number(static_cast<uint16_t>(caret))); }

}  // namespace glow

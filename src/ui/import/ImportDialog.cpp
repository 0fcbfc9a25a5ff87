/*
 * Reworks the frame-range form into an import window. The range bar is moved into a column beside
 * a picture panel, a frame slider, a player bar and the load options, and Load, Demo and Apply
 * buttons and a status bar are added. runImport reads the settings and locks the controls with a
 * Busy guard. It then runs previewImport or importFrames with a RunDelegate, which reports
 * progress, pumps events and passes Cancel or a close request back as a stop. The player buttons
 * are enabled from the viewer's frame count, position, playing state and loop flag through the
 * PlayerButtons helpers.
 */
#include "ui/import/ImportDialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "core/app/Project.h"
#include "core/import/PlayerButtons.h"
#include "platform/Dialogs.h"
#include "ui/common/MainWindow.h"

namespace glow {

namespace {
// The largest preview of a range bar; smaller signs are shown one pixel per cell.
constexpr QSize kPreviewBox(240, 96);
// The progress text changes at most this often (and always on reaching 100 %): a short movie
// imports hundreds of frames a second, more than anyone can read.
constexpr qint64 kProgressEveryMs = 30;
}  // namespace

// The window's side of a run: the progress text, pending events after every frame, and the
// stop that Cancel or closing the window asks for.
class ImportDialog::RunDelegate : public ImportDelegate {
  public:
    // The delegate keeps a reference to the dialog, so it lives only inside runImport's run scope.
    explicit RunDelegate(ImportDialog& dialog) : dialog_(dialog) {}
    void progress(int percent) override {
        // The first call always shows, because the timer has not started yet. With calls at 0, 10
        // and 25 ms, only the 0 ms one updates the text; 100 % shows whatever the time.
        if (shown_.isValid() && shown_.elapsed() < kProgressEveryMs && percent < 100) return;
        dialog_.setProgress(percent);
        shown_.start();
    }
    bool keepGoing() override {
        // The import runs on the GUI thread, so pending events are handled here. That is how a
        // Cancel click or a close request can set stopRequested_ before it is read.
        QCoreApplication::processEvents();
        return !dialog_.stopRequested_;
    }

  private:
    ImportDialog& dialog_;
    QElapsedTimer shown_;
};

ImportDialog::ImportDialog(MainWindow& main, const Layout& l) : FrameRangeForm(main, l.formName, l.caption) {
    // The base form's layout is taken as a vertical box; the new top row is inserted above what it
    // already holds.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    ProgressBar->hide();
    BFirstFrame->hide();
    BLastFrame->hide();
    // RangeBox leaves the outer layout so it can be added again to the right of the picture
    // column, with its panels stacked top to bottom.
    outer->removeWidget(RangeBox);
    static_cast<QBoxLayout*>(RangeBox->layout())->setDirection(QBoxLayout::TopToBottom);
    // Sizes the preview panels at construction; FormShow sizes them again for the document as it
    // is at that time.
    for (QFrame* panel : {Panel5, Panel6}) placePreview(FirstImage, panel);

    auto* top = new QHBoxLayout();
    // A stretch of 1 gives the top row all the extra height when the window grows.
    outer->insertLayout(0, top, 1);
    auto* left = new QVBoxLayout();
    top->addLayout(left, 1);
    top->addWidget(RangeBox, 0, Qt::AlignTop);

    ImagePanel = new QFrame(this);
    nameControl(ImagePanel, QStringLiteral("ImagePanel"));
    ImagePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ImagePanel->setLineWidth(5);
    ImagePanel->setMinimumSize(360, 200);
    // ImagePanel gets a layout of its own, which holds nothing yet.
    new QVBoxLayout(ImagePanel);
    left->addWidget(ImagePanel, 1);

    Slider = new QSlider(Qt::Horizontal, this);
    nameControl(Slider, QStringLiteral("Slider"), QStringLiteral("Frame position"));
    Slider->setRange(0, 1);
    Slider->setSingleStep(1);
    // Single and page steps of 1 move the slider one frame per key press.
    Slider->setPageStep(1);
    left->addWidget(Slider);

    SpeedBar = new QWidget(this);
    nameControl(SpeedBar, QStringLiteral("SpeedBar"), QStringLiteral("Player"));
    auto* bar = new QHBoxLayout(SpeedBar);
    bar->setContentsMargins(0, 0, 0, 0);
    PlayBtn = speedButton(bar, QStringLiteral("PlayBtn"), QStringLiteral("Play"), QStyle::SP_MediaPlay);
    StopBtn = speedButton(bar, QStringLiteral("StopBtn"), QStringLiteral("Stop"), QStyle::SP_MediaStop);
    RewindBtn =
        speedButton(bar, QStringLiteral("RewindBtn"), QStringLiteral("Rewind"), QStyle::SP_MediaSkipBackward);
    BackBtn = speedButton(bar, QStringLiteral("BackBtn"), QStringLiteral("Back One Frame"),
                          QStyle::SP_MediaSeekBackward);
    NextBtn = speedButton(bar, QStringLiteral("NextBtn"), QStringLiteral("Forward One Frame"),
                          QStyle::SP_MediaSeekForward);
    ForwardBtn = speedButton(bar, QStringLiteral("ForwardBtn"), QStringLiteral("Fast Forward"),
                             QStyle::SP_MediaSkipForward);
    // Held down, the one-frame buttons keep stepping.
    BackBtn->setAutoRepeat(true);
    NextBtn->setAutoRepeat(true);
    bar->addSpacing(12);
    auto* frameLabel = new QLabel(QStringLiteral("Frame:   "), SpeedBar);
    bar->addWidget(frameLabel);
    FrameNo = new QLabel(QStringLiteral("1"), SpeedBar);
    FrameNo->setObjectName(QStringLiteral("FrameNo"));
    FrameNo->setAccessibleDescription(QStringLiteral("FrameNo"));
    FrameNo->setMinimumWidth(40);
    bar->addWidget(FrameNo);
    bar->addStretch();
    left->addWidget(SpeedBar);

    auto* options = new QHBoxLayout();
    RGLoadType =
        new RadioGroup(QStringLiteral("RGLoadType"), QStringLiteral("Load Type :"), l.loadTypes, 1, this);
    // Item 0 is the only load type that ignores the range; RGLoadTypeClick disables the range
    // controls for it.
    RGLoadType->setItemIndex(0);
    options->addWidget(RGLoadType, 0, Qt::AlignTop);
    auto* mixColumn = new QVBoxLayout();
    Label1 = new QLabel(QStringLiteral("Mix Rate Percent"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TBMix = new QSlider(Qt::Horizontal, this);
    nameControl(TBMix, QStringLiteral("TBMix"), QStringLiteral("Mix Rate Percent"));
    // The slider value 0 to 20, starting at 10, goes unchanged into ImportSettings::mixRate.
    TBMix->setRange(0, 20);
    TBMix->setValue(10);
    TBMix->setTickPosition(QSlider::TicksBelow);
    TBMix->setTickInterval(1);
    Label1->setBuddy(TBMix);
    mixColumn->addWidget(Label1);
    mixColumn->addWidget(TBMix);
    mixColumn->addStretch();
    options->addLayout(mixColumn, 1);
    optionsColumn_ = new QVBoxLayout();
    RGFilter = new RadioGroup(QStringLiteral("RGFilter"), l.filterCaption,
                              {QStringLiteral("Linear"), QStringLiteral("NonLinear")}, 2, this);
    RGFilter->setItemIndex(l.filterItem);
    optionsColumn_->addWidget(RGFilter);
    optionsColumn_->addStretch();
    options->addLayout(optionsColumn_);
    left->addLayout(options);

    loadButton_ = new QPushButton(QStringLiteral("Load"), this);
    nameControl(loadButton_, l.loadButtonName);
    // Load goes first. Demo and Apply are then inserted at 2 and 3, after the button that already
    // sits at index 1, and the order of these inserts matters.
    buttons_->insertWidget(0, loadButton_);
    BDemo = new QPushButton(QStringLiteral("Demo"), this);
    nameControl(BDemo, QStringLiteral("BDemo"));
    BApply = new QPushButton(QStringLiteral("Apply"), this);
    nameControl(BApply, QStringLiteral("BApply"));
    buttons_->insertWidget(2, BDemo);
    buttons_->insertWidget(3, BApply);

    StatusBar = new QStatusBar(this);
    nameControl(StatusBar, QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    progressPanel = new QLabel(StatusBar);
    progressPanel->setObjectName(QStringLiteral("StatusPanel0"));
    // A stretch of 1 lets the progress text use the whole width of the bar.
    StatusBar->addWidget(progressPanel, 1);
    outer->addWidget(StatusBar);
    // A zero bottom margin puts the status bar flush with the window's bottom edge.
    outer->setContentsMargins(8, 8, 8, 0);
    resize(l.clientSize);

    connect(RGLoadType, &RadioGroup::clicked, this, &ImportDialog::RGLoadTypeClick);
    connect(BDemo, &QPushButton::clicked, this, &ImportDialog::BDemoClick);
    connect(BApply, &QPushButton::clicked, this, &ImportDialog::BApplyClick);
    connect(PlayBtn, &QToolButton::clicked, this, &ImportDialog::PlayBtnClick);
    connect(StopBtn, &QToolButton::clicked, this, &ImportDialog::StopBtnClick);
    connect(RewindBtn, &QToolButton::clicked, this, &ImportDialog::RewindBtnClick);
    connect(BackBtn, &QToolButton::clicked, this, &ImportDialog::BackBtnClick);
    connect(NextBtn, &QToolButton::clicked, this, &ImportDialog::NextBtnClick);
    connect(ForwardBtn, &QToolButton::clicked, this, &ImportDialog::ForwardBtnClick);
}

QToolButton* ImportDialog::speedButton(QLayout* row, const QString& name, const QString& human, int icon) {
    auto* b = new QToolButton(SpeedBar);
    // The icon comes in as an int and is cast back to a QStyle standard pixmap.
    b->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    nameControl(b, name, human);
    row->addWidget(b);
    return b;
}

void ImportDialog::placePreview(QLabel* image, QFrame* panel) {
    // The panel is 8 px larger than the preview box each way: 248x104.
    panel->setFixedSize(kPreviewBox.width() + 8, kPreviewBox.height() + 8);
    const Document& doc = project().document;
    // The sign's size is used, at least 1x1, and is scaled down only when it is too big. A 480x64
    // sign becomes 240x32, while a 100x16 sign stays 100x16.
    QSize size(std::max<int>(doc.width(), 1), std::max<int>(doc.height(), 1));
    if (size.width() > kPreviewBox.width() || size.height() > kPreviewBox.height())
        size.scale(kPreviewBox, Qt::KeepAspectRatio);
    // Scaling can give a zero side: a 1000x1 sign scales to 240x0, which expandedTo turns into
    // 240x1.
    image->setFixedSize(size.expandedTo(QSize(1, 1)));
}

void ImportDialog::FormShow() {
    FrameRangeForm::FormShow();
    // The first frame lies at or before the current one, the last at or after it.
    const int position = static_cast<int>(project().document.currentFrame());
    {
        // Signals are blocked while the ranges change, so any clamping of the scroll values emits
        // nothing during setup.
        const QSignalBlocker first(FirstImageScroll), last(lastImageScroll);
        // With the current frame 7 and last index 19, the first-frame scroll spans 0..7 and the
        // last-frame scroll spans 7..19.
        FirstImageScroll->setRange(0, position);
        lastImageScroll->setRange(position, static_cast<int>(project().document.lastFrameIndex()));
    }
    placePreview(FirstImage, Panel5);
    placePreview(LImage, Panel6);
    RGLoadType->setItemIndex(0);
    TBMix->setValue(10);
    // Called directly, so the enabled state of the range controls matches the load type just
    // reset.
    RGLoadTypeClick();
    progressPanel->clear();
    // Clears any stop or close request left over from an earlier run.
    stopRequested_ = closeRequested_ = false;
    updateCommands();
    updatePlayerButtons();
}

bool ImportDialog::FormCloseQuery() {
    // While idle the window closes normally.
    if (!running_) return true;
    // The run stops at the next frame and the window closes then.
    stopRequested_ = closeRequested_ = true;
    return false;
}

void ImportDialog::RGLoadTypeClick() {
    // Every load type except item 0 uses the frame range and the mix rate.
    const bool range = RGLoadType->itemIndex() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{FirstImageScroll, lastImageScroll, FUDScroll, LUDScroll,
                                                      TBMix, Label1})
        w->setEnabled(range);
}

ImportSettings ImportDialog::importSettings() const {
    ImportSettings s;
    s.mode = modeFor(RGLoadType->itemIndex());
    s.nonLinear = RGFilter->itemIndex() == 1;
    s.mixRate = TBMix->value();
    // A negative frame is clamped to 0 before the unsigned cast, so -1 becomes 0 rather than a
    // huge index.
    s.first = static_cast<uint32_t>(std::max(firstFrame(), 0));
    s.last = static_cast<uint32_t>(std::max(lastFrame(), 0));
    return s;
}

void ImportDialog::updateCommands() {
    FrameSource* source = frameSource();
    // Demo and Apply are enabled only while idle and while the source has at least one frame.
    const bool ready = !running_ && source && source->frameCount() > 0;
    BDemo->setEnabled(ready);
    BApply->setEnabled(ready);
}

void ImportDialog::updatePlayerButtons() {
    // playerButtons works out each button's enabled state from the viewer's frame count, position,
    // playing state and loop flag.
    const PlayerButtons b = playerButtons(viewerFrameCount(), viewerFrame(), viewerPlaying(), viewerLoop());
    PlayBtn->setEnabled(b.play);
    StopBtn->setEnabled(b.stop);
    RewindBtn->setEnabled(b.rewind);
    BackBtn->setEnabled(b.back);
    NextBtn->setEnabled(b.next);
    ForwardBtn->setEnabled(b.forward);
}

void ImportDialog::PlayBtnClick() {
    setViewerPlaying(true);
    updatePlayerButtons();
}

void ImportDialog::StopBtnClick() {
    setViewerPlaying(false);
    updatePlayerButtons();
}

void ImportDialog::RewindBtnClick() { setViewerFrame(0); }
void ImportDialog::BackBtnClick() {
    // backFrame and nextFrame decide, from the loop flag, whether a step at either end wraps
    // around.
    setViewerFrame(backFrame(viewerFrame(), viewerFrameCount(), viewerLoop()));
}
void ImportDialog::NextBtnClick() {
    setViewerFrame(nextFrame(viewerFrame(), viewerFrameCount(), viewerLoop()));
}
// Jumps to the last frame, which is the frame count minus one.
void ImportDialog::ForwardBtnClick() { setViewerFrame(viewerFrameCount() - 1); }

void ImportDialog::BDemoClick() { runImport(true); }
void ImportDialog::BApplyClick() { runImport(false); }

// Records each locked control's enabled state before disabling it. The destructor puts those exact
// states back, so a control that was already disabled stays disabled.
ImportDialog::Busy::Busy(ImportDialog& dialog) : dialog_(dialog) {
    QList<QWidget*> locked = {dialog.loadButton_, dialog.BDemo,   dialog.BApply, dialog.RangeBox,
                              dialog.RGLoadType,  dialog.TBMix,   dialog.Label1, dialog.RGFilter,
                              dialog.Slider,      dialog.SpeedBar};
    // The subclass's own controls are locked along with the shared ones.
    locked += dialog.ownControls();
    for (QWidget* w : locked) {
        states_.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    dialog.running_ = true;
    // Starts each run with no stop or close pending.
    dialog.stopRequested_ = dialog.closeRequested_ = false;
}

ImportDialog::Busy::~Busy() {
    // running_ is cleared before the controls come back on.
    dialog_.running_ = false;
    for (const auto& [w, enabled] : states_) w->setEnabled(enabled);
}

void ImportDialog::setProgress(int percent) {
    progressPanel->setText(QStringLiteral("Progress=%1%").arg(percent));
}

void ImportDialog::runImport(bool demo) {
    FrameSource* source = frameSource();
    // Returns without a word when a run is already going or the source has no frames.
    if (running_ || !source || source->frameCount() <= 0) return;
    const ImportSettings settings = importSettings();
    // prepareRun gets the settings before the controls are locked and the run starts.
    prepareRun(settings);

    ImportOutcome out;
    {
        const Busy busy(*this);
        RunDelegate delegate(*this);
        Document& doc = project().document;
        out = demo ? previewImport(doc, *source, settings, &delegate)
                   : importFrames(doc, *source, settings, &delegate);
    }
    // An error is reported first. Otherwise a capped run, or a New Movie run from a truncated
    // source, gets a no-room message: fixed text for Demo, and a text built from the imported
    // frame count for Apply.
    if (out.error.code != ErrorCode::None)
        Dialogs::current().error(this, QString::fromStdString(out.error.message));
    else if (out.capped || (settings.mode == ImportMode::NewMovie && sourceTruncated()))
        showMessage(demo ? QString::fromLatin1(kNoRoomMessage)
                         : QString::fromStdString(noRoomMessage(out.frames)));
    if (demo) {
        // A close asked for during a Demo closes the window with Rejected. Otherwise the window
        // stays open, and the preview movie is shown only if at least one frame was produced.
        if (closeRequested_) {
            done(QDialog::Rejected);
        } else if (out.frames > 0) {
            mainWindow().ShowDemoMovie();
        }
        return;
    }
    // The launcher refreshes the main window once the dialog has closed.
    done(closeRequested_ ? QDialog::Rejected : QDialog::Accepted);
}

}  // namespace glow

/*
 * Runs the Flash import dialog on top of ImportDialog: four load types with filter item 1 chosen
 * at start, a viewer made of a scroll box holding the bevelled PlayerFrame around the FlashPlayer
 * sFP and a zoom bar, and a grey type group added to the options column. frames_ wraps sFP's
 * player at PlayerScale and is the FrameSource Apply and Demo read; FormShow works out PlayerScale
 * again from the sign's width and resizes the player before each showing. The player's frame and
 * paint signals move the slider and FrameNo, and the slider seeks the player only while it is
 * dragged with the mouse (SliderDragging), so clicks on the groove and the blocked updates from
 * playback never seek.
 */
#include "ui/import/TFSwf.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <algorithm>

#include "core/app/Project.h"
#include "platform/Dialogs.h"
#include "ui/common/MainWindow.h"

namespace glow {

namespace {
// The widest sign whose Flash dialog player is shown doubled.
constexpr int kWidestDoubled = 384;
// The bevelled panel is this much wider and higher than the player.
constexpr int kPanelMargin = 20;
}  // namespace

TFSwf::TFSwf(MainWindow& main)
    : ImportDialog(main, {QStringLiteral("FSwf"),
                          QStringLiteral("Load SWF Files"),
                          QStringLiteral("BBLoadSWF"),
                          {QStringLiteral("New Movie"), QStringLiteral("Foreground"),
                           QStringLiteral("Background"), QStringLiteral("Mix")},
                          QStringLiteral("Load Filter : "),
                          1,
                          QSize(830, 678)}) {
    BBLoadSWF = loadButton_;
    // Here the bevelled panel named ImagePanel is the one around the player (PlayerFrame); the
    // shared viewer frame holds the scroll box and the zoom bar.
    nameControl(ImagePanel, QStringLiteral("ViewerPanel"));
    // Relies on ImportDialog having given ImagePanel a QVBoxLayout; the scroll box and zoom row
    // are appended to it.
    auto* viewer = static_cast<QVBoxLayout*>(ImagePanel->layout());
    SBPanel = new QScrollArea(ImagePanel);
    nameControl(SBPanel, QStringLiteral("SBPanel"), QStringLiteral("Movie"));
    SBPanel->setAlignment(Qt::AlignCenter);
    // Not resizable: PlayerFrame keeps the fixed size FormShow gives it, and a larger one scrolls.
    SBPanel->setWidgetResizable(false);
    PlayerFrame = new QFrame();
    nameControl(PlayerFrame, QStringLiteral("ImagePanel"));
    PlayerFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PlayerFrame->setLineWidth(5);
    sFP = new FlashPlayer(PlayerFrame);
    nameControl(sFP, QStringLiteral("sFP"), QStringLiteral("Flash movie"));
    SBPanel->setWidget(PlayerFrame);
    viewer->addWidget(SBPanel, 1);
    auto* zoomRow = new QHBoxLayout();
    auto* zoomLabel = new QLabel(QStringLiteral("Zoom :"), ImagePanel);
    ScrollBar7 = new QScrollBar(Qt::Horizontal, ImagePanel);
    nameControl(ScrollBar7, QStringLiteral("ScrollBar7"), QStringLiteral("Zoom"));
    ScrollBar7->setRange(SwfPlayer::kMinZoom, SwfPlayer::kMaxZoom);
    ScrollBar7->setValue(100);
    zoomLabel->setBuddy(ScrollBar7);
    zoomRow->addWidget(zoomLabel);
    zoomRow->addWidget(ScrollBar7, 1);
    viewer->addLayout(zoomRow);

    RGCOLOR = new RadioGroup(
        QStringLiteral("RGCOLOR"), QStringLiteral("Choose Grey Type:"),
        {QStringLiteral("None"), QStringLiteral("White"), QStringLiteral("Red"), QStringLiteral("Green"),
         QStringLiteral("Blue"), QStringLiteral("Yellow"), QStringLiteral("Fuchsia"), QStringLiteral("Aqua")},
        2, this);
    // "None" is chosen at start; importSettings reads the index as the grey type.
    RGCOLOR->setItemIndex(0);
    optionsColumn_->insertWidget(1, RGCOLOR);

    // Built with the starting PlayerScale of 2; FormShow passes the scale of the current sign
    // through setScale before each showing.
    frames_ = std::make_unique<SwfFrames>(sFP->player(), PlayerScale);
    connect(BBLoadSWF, &QPushButton::clicked, this, &TFSwf::BBLoadSWFClick);
    connect(Slider, &QSlider::sliderPressed, this, &TFSwf::SliderMouseDown);
    connect(Slider, &QSlider::sliderReleased, this, &TFSwf::SliderMouseUp);
    connect(Slider, &QSlider::valueChanged, this, &TFSwf::SliderChange);
    connect(sFP, &FlashPlayer::painted, this, &TFSwf::sFPPaint);
    // Frame changes are routed to the same handler as paints, so the slider and FrameNo follow the
    // player whichever of the two comes.
    connect(&sFP->player(), &SwfPlayer::frameChanged, this, &TFSwf::sFPPaint);
    connect(&sFP->player(), &SwfPlayer::playingChanged, this, &TFSwf::UpdateSwfButtons);
    connect(ScrollBar7, &QScrollBar::valueChanged, this, &TFSwf::ScrollBar7Change);
    // Brings the slider, speed bar, Apply and Demo into line with the empty player before any
    // movie is loaded.
    movieChanged();
}

ImportMode TFSwf::modeFor(int loadType) const {
    // Index order follows the load types given to the constructor: New Movie, Foreground,
    // Background, Mix; any other value makes a new movie.
    switch (loadType) {
        case 1:
            return ImportMode::OverlayForeground;
        case 2:
            return ImportMode::OverlayBackground;
        case 3:
            return ImportMode::Mix;
        default:
            return ImportMode::NewMovie;
    }
}

ImportSettings TFSwf::importSettings() const {
    ImportSettings s = ImportDialog::importSettings();
    // With no grey type chosen the index is -1 and is raised to 0, the same as "None"; the item
    // order must match GreyType's since the index is cast directly.
    s.grey = static_cast<GreyType>(std::max(RGCOLOR->itemIndex(), 0));
    s.newMovieProgress = true;
    return s;
}

void TFSwf::prepareRun(const ImportSettings& settings) {
    // Only a new movie stops the player before the run; the overlay modes leave it as it is.
    if (settings.mode == ImportMode::NewMovie) player().stop();
}

void TFSwf::FormShow() {
    const Document& doc = project().document;
    // Example: a sign 384 columns wide gives scale 2 and a 768-wide player, one of 385 gives scale
    // 1; the panel is 20 larger each way with the player at (10, 10), and a zero-sized sign still
    // gets a 1 x 1 player.
    PlayerScale = doc.width() <= kWidestDoubled ? 2 : 1;
    frames_->setScale(PlayerScale);
    const QSize movie(doc.width() * PlayerScale, doc.height() * PlayerScale);
    sFP->setFixedSize(movie.expandedTo(QSize(1, 1)));
    PlayerFrame->setFixedSize(sFP->size() + QSize(kPanelMargin, kPanelMargin));
    sFP->move(kPanelMargin / 2, kPanelMargin / 2);
    ImportDialog::FormShow();
}

void TFSwf::FormClose() { player().stop(); }

void TFSwf::BBLoadSWFClick() {
    if (running()) return;
    const QString file = Dialogs::current().openFile(this, QStringLiteral("Open"), openFolder_,
                                                     QStringLiteral("Flash Files (*.swf)"));
    // A cancelled dialog or a name that no longer exists does nothing, leaving the loaded movie as
    // it was.
    if (file.isEmpty() || !QFileInfo::exists(file)) return;
    openFolder_ = QFileInfo(file).absolutePath();
    const Status s = player().load(file);
    // Runs whether or not the load worked, so the slider, speed bar, Apply and Demo match whatever
    // the player now holds.
    movieChanged();
    if (!s) Dialogs::current().error(this, QString::fromStdString(s.error().message));
}

void TFSwf::movieChanged() {
    const int total = player().totalFrames();
    {
        const QSignalBlocker block(Slider);
        // The maximum is at least 1, so a movie of 0 or 1 frames does not give a 0..0 range; the
        // slider is disabled for those.
        Slider->setMaximum(std::max(1, total - 1));
        Slider->setValue(player().currentFrame());
    }
    FrameNo->setText(QString::number(player().currentFrame() + 1));
    UpdateSwfButtons();
    Slider->setEnabled(total > 1);
    SpeedBar->setEnabled(total > 1);
    updateCommands();
}

// Set by the press and cleared by the release; SliderChange seeks only in between.
void TFSwf::SliderMouseDown() { SliderDragging = 1; }

void TFSwf::SliderMouseUp() {
    SliderDragging = 0;
    UpdateSwfButtons();
}

void TFSwf::SliderChange() {
    // Value changes that are not a mouse drag (a click on the groove, a key, the blocked updates)
    // are ignored.
    if (SliderDragging != 1) return;
    player().gotoFrame(Slider->value());
    const QSignalBlocker block(Slider);
    // The player may not land on the asked frame; the slider is set to where it did land without
    // seeking again.
    Slider->setValue(player().currentFrame());
}

void TFSwf::sFPPaint() {
    {
        const QSignalBlocker block(Slider);
        Slider->setValue(player().currentFrame());
    }
    FrameNo->setText(QString::number(player().currentFrame() + 1));
    // During a run the speed bar's buttons are left as the run set them.
    if (!running()) UpdateSwfButtons();
}

void TFSwf::ScrollBar7Change() { player().setZoom(ScrollBar7->value()); }

}  // namespace glow

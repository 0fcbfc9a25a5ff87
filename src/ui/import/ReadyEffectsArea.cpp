/*
 * Builds the "Ready Effects" group and runs it: the folder in DEEffect is listed as the readable
 * .swf files in LVPreview, a clicked entry is loaded into the FlashPlayer preview and played, and
 * Apply hands that same player to importFrames through SwfFrames to append its frames to the
 * document. The preview's size follows the document's width, height and previewScale in
 * documentReplaced, which buildGroup also calls once so the first size is set before any document
 * hook. running_ is the shared state of an import: while it is set, list clicks are dropped, the
 * list is disabled and updateApply keeps Apply off. buildGroup must run before startUp and the
 * other hooks, since they all reach the widgets it creates.
 */
#include "ui/import/ReadyEffectsArea.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/import/FrameImport.h"
#include "platform/Dialogs.h"
#include "platform/import/SwfFrames.h"
#include "ui/common/Controls.h"
#include "ui/import/FlashPlayer.h"

namespace glow {

namespace {
// The panel around the preview is this much wider and higher than the player.
constexpr int kPanelMargin = 10;
// SBPreview keeps this fixed width while SWFPanel keeps the fixed size documentReplaced gives it,
// so a wider panel also gets a horizontal scroll bar instead of shrinking.
constexpr int kPreviewBox = 220;  // the scroll box's width; taller signs scroll

// Pending events are handled after every frame, so the window stays alive; the user's clicks
// and keys wait, so nothing (New, Open, another generator) replaces the document mid-run.
class KeepAlive : public ImportDelegate {
  public:
    // Always answers true, so the import is never stopped from here; it only runs the paint and
    // timer events that are waiting.
    bool keepGoing() override {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
};
}  // namespace

ReadyEffectsArea::ReadyEffectsArea(MainWindow& main) : AreaController(main) {}

// Tried in order: `swf` beside the executable, then `../share/glowedit/swf` relative to it, then
// the generic data locations; QStandardPaths::locate gives an empty string when none of them holds
// the folder.
QString ReadyEffectsArea::effectsFolder() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("swf"));
    if (QFileInfo(beside).isDir()) return beside;
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/glowedit/swf"));
    // cleanPath folds the "../" away, so the field shows a plain path rather than one through the
    // executable's folder.
    if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("glowedit/swf"),
                                  QStandardPaths::LocateDirectory);
}

// Creates every widget the other members use, so it must be called before startUp,
// documentReplaced or any slot runs.
QGroupBox* ReadyEffectsArea::buildGroup(QWidget* parent) {
    GBReadyEffect = new QGroupBox(QStringLiteral("Ready Effects"), parent);
    nameControl(GBReadyEffect, QStringLiteral("GBReadyEffect"));
    auto* row = new QHBoxLayout(GBReadyEffect);

    SBPreview = new QScrollArea(GBReadyEffect);
    nameControl(SBPreview, QStringLiteral("SBPreview"), QStringLiteral("Effect preview"));
    SBPreview->setAlignment(Qt::AlignCenter);
    // Not resizable: the scroll area must not stretch or squeeze SWFPanel, whose size
    // documentReplaced fixes.
    SBPreview->setWidgetResizable(false);
    SBPreview->setFixedWidth(kPreviewBox);
    SWFPanel = new QFrame();
    SWFPanel->setObjectName(QStringLiteral("SWFPanel"));
    SWFPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SWFPanel->setLineWidth(2);
    // The player sits in SWFPanel with no layout; documentReplaced sizes it and moves it inside
    // the panel's margin by hand.
    FPPreview = new FlashPlayer(SWFPanel);
    nameControl(FPPreview, QStringLiteral("FPPreview"), QStringLiteral("Ready effect"));
    SBPreview->setWidget(SWFPanel);
    row->addWidget(SBPreview);

    auto* side = new QVBoxLayout();
    auto* folderRow = new QHBoxLayout();
    auto* folderLabel = new QLabel(QStringLiteral("Folder:"), GBReadyEffect);
    DEEffect = new QLineEdit(GBReadyEffect);
    nameControl(DEEffect, QStringLiteral("DEEffect"));
    folderLabel->setBuddy(DEEffect);
    folderRow->addWidget(folderLabel);
    DEEffectButton = new QPushButton(QStringLiteral("..."), GBReadyEffect);
    nameControl(DEEffectButton, QStringLiteral("DEEffectButton"),
                QStringLiteral("Choose the effects folder"));
    DEEffectButton->setFixedWidth(28);
    folderRow->addWidget(DEEffect, 1);
    folderRow->addWidget(DEEffectButton);
    side->addLayout(folderRow);
    LVPreview = new QListWidget(GBReadyEffect);
    nameControl(LVPreview, QStringLiteral("LVPreview"));
    LVPreview->setAccessibleName(QStringLiteral("Ready effects"));
    LVPreview->setViewMode(QListView::ListMode);
    LVPreview->setFlow(QListView::TopToBottom);
    // Top-to-bottom flow with wrapping fills a column of names and then starts the next one, and
    // Adjust relays them when the list is resized.
    LVPreview->setWrapping(true);
    LVPreview->setResizeMode(QListView::Adjust);
    LVPreview->setMinimumWidth(200);
    side->addWidget(LVPreview, 1);
    auto* zoomRow = new QHBoxLayout();
    auto* zoomLabel = new QLabel(QStringLiteral("Zoom:"), GBReadyEffect);
    SBPreZoom = new QScrollBar(Qt::Horizontal, GBReadyEffect);
    nameControl(SBPreZoom, QStringLiteral("SBPreZoom"), QStringLiteral("Preview zoom"));
    SBPreZoom->setRange(SwfPlayer::kMinZoom, SwfPlayer::kMaxZoom);
    SBPreZoom->setValue(100);
    zoomLabel->setBuddy(SBPreZoom);
    zoomRow->addWidget(zoomLabel);
    zoomRow->addWidget(SBPreZoom, 1);
    side->addLayout(zoomRow);
    auto* bottom = new QHBoxLayout();
    LPreTotal = new QLabel(QStringLiteral("Total Frame :"), GBReadyEffect);
    LPreTotal->setObjectName(QStringLiteral("LPreTotal"));
    bottom->addWidget(LPreTotal, 1);
    sButton1 = new QPushButton(QStringLiteral("Apply"), GBReadyEffect);
    nameControl(sButton1, QStringLiteral("sButton1"));
    sButton1->setToolTip(QStringLiteral("Append the effect's frames to the document"));
    bottom->addWidget(sButton1);
    side->addLayout(bottom);
    row->addLayout(side, 1);

    // editingFinished fires on Return or when the field loses focus, so the folder is not listed
    // again after every key.
    connect(DEEffect, &QLineEdit::editingFinished, this, &ReadyEffectsArea::DEEffectChange);
    connect(DEEffectButton, &QPushButton::clicked, this, &ReadyEffectsArea::DEEffectBrowse);
    connect(LVPreview, &QListWidget::itemClicked, this, &ReadyEffectsArea::LVPreviewClick);
    connect(SBPreZoom, &QScrollBar::valueChanged, this, &ReadyEffectsArea::SBPreZoomChange);
    connect(sButton1, &QPushButton::clicked, this, &ReadyEffectsArea::sButton1Click);
    // Sizes the preview for the current document and sets Apply's first state before the group is
    // shown.
    documentReplaced();
    return GBReadyEffect;
}

void ReadyEffectsArea::startUp() {
    const QString folder = effectsFolder();
    // An empty result leaves the field empty and DEEffectChange then just clears the list;
    // otherwise a trailing separator is added in the platform's style.
    DEEffect->setText(folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder + QStringLiteral("/")));
    DEEffectChange();
}

// The flag itself is not used: Apply follows only the conditions updateApply checks.
void ReadyEffectsArea::setEditingEnabled(bool) { updateApply(); }

void ReadyEffectsArea::updateApply() {
    // Apply needs no import in progress, an existing document and a loaded movie with at least one
    // frame.
    sButton1->setEnabled(!running_ && document().exists() && FPPreview->player().totalFrames() > 0);
}

void ReadyEffectsArea::documentReplaced() {
    const Document& doc = document();
    const int s = doc.previewScale;
    // Each side is at least 1 before scaling, so an empty sign still gets a visible player; e.g. a
    // 96 x 32 sign with previewScale 2 gives a 192 x 64 player, a 202 x 74 panel and the player at
    // (5, 5).
    const QSize movie(std::max<int>(doc.width(), 1) * s, std::max<int>(doc.height(), 1) * s);
    FPPreview->setFixedSize(movie);
    SWFPanel->setFixedSize(movie + QSize(kPanelMargin, kPanelMargin));
    FPPreview->move(kPanelMargin / 2, kPanelMargin / 2);
    updateApply();
}

void ReadyEffectsArea::DEEffectChange() {
    // Cleared first, so an empty or missing folder leaves an empty list rather than the old one.
    LVPreview->clear();
    const QDir dir(DEEffect->text());
    if (DEEffect->text().isEmpty() || !dir.exists()) return;
    const QStringList files =
        dir.entryList({QStringLiteral("*.swf")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        // completeBaseName drops only the last suffix, so "fire.v2.swf" shows as "fire.v2"; the
        // full path is kept in UserRole for the click handler.
        auto* item = new QListWidgetItem(QFileInfo(name).completeBaseName(), LVPreview);
        item->setData(Qt::UserRole, dir.filePath(name));
        item->setToolTip(name);
    }
}

void ReadyEffectsArea::DEEffectBrowse() {
    const QString folder =
        Dialogs::current().chooseFolder(&mainWindow(), QStringLiteral("Ready Effects"), DEEffect->text());
    // A cancelled folder dialog gives an empty string and leaves the field and the list as they
    // were.
    if (folder.isEmpty()) return;
    DEEffect->setText(QDir::toNativeSeparators(folder + QStringLiteral("/")));
    DEEffectChange();
}

void ReadyEffectsArea::LVPreviewClick(QListWidgetItem* item) {
    // The import reads its frames from this same player, so a click that reaches here during an
    // import is dropped instead of loading another movie.
    if (!item || running_) return;
    SwfPlayer& player = FPPreview->player();
    const Status s = player.load(item->data(Qt::UserRole).toString());
    // The total and Apply are refreshed before the status check, so after a failed load they show
    // whatever frame count the player has.
    LPreTotal->setText(QStringLiteral("Total Frame : %1").arg(player.totalFrames()));
    updateApply();
    if (!s) {
        Dialogs::current().error(&mainWindow(), QString::fromStdString(s.error().message));
        return;
    }
    // Zoom and playback are set only after a successful load.
    player.setZoom(SBPreZoom->value());
    player.setPlaying(true);
}

void ReadyEffectsArea::SBPreZoomChange() { FPPreview->player().setZoom(SBPreZoom->value()); }

void ReadyEffectsArea::sButton1Click() { ImportReadyEffect(); }

// Refuses to start a second run, and does nothing without a document or a movie with frames.
void ReadyEffectsArea::ImportReadyEffect() {
    Document& doc = document();
    SwfPlayer& player = FPPreview->player();
    if (running_ || !doc.exists() || player.totalFrames() <= 0) return;
    mainWindow().SettleFloating();
    player.stop();
    // Set before the import so updateApply, LVPreviewClick and a second call all see the run; the
    // list is locked too, since paint events still run through KeepAlive.
    running_ = true;
    sButton1->setEnabled(false);
    LVPreview->setEnabled(false);
    SwfFrames frames(player, doc.previewScale);
    KeepAlive delegate;
    // Default settings: the whole movie is appended with whatever ImportSettings starts with.
    const ImportOutcome out = importFrames(doc, frames, ImportSettings{}, &delegate);
    // The controls are restored before any message box, so they are usable again whether the run
    // succeeded, failed or was capped.
    running_ = false;
    LVPreview->setEnabled(true);
    updateApply();
    // The main window is told about new frames only when at least one was added, even if an error
    // ended the run after that.
    if (out.frames > 0) mainWindow().FramesChanged();
    // An error is reported in preference to the capped message; only one of them is shown.
    if (out.error.code != ErrorCode::None)
        Dialogs::current().error(&mainWindow(), QString::fromStdString(out.error.message));
    else if (out.capped)
        Dialogs::current().message(&mainWindow(), QString::fromStdString(noRoomMessage(out.frames)));
}

}  // namespace glow

/*
 * Plays the preview on a copy of the design picture. PlayRunView builds the canvas and prepares
 * sequence_. A single-shot timer then draws one frame into RunBitmap per timeout and restarts with
 * that frame's delay until RunViewStop is set. RunImage keeps only a pointer to the picture it
 * shows, so PlayRunView and FormClose detach RImage before they reset RunBitmap. The buttons are
 * placed by hand rather than by a layout, and FormResize moves them on each resize.
 */
#include "ui/output/TFRunView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "core/app/Project.h"
#include "core/common/Memory.h"
#include "platform/Dialogs.h"
#include "ui/common/MainWindow.h"
#include "ui/common/ScreenFit.h"

namespace glow {

namespace {
// The window's least size where the screen has room for it.
const QSize kDesignedLeast(879, 660);
}  // namespace

RunImage::RunImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void RunImage::setPicture(const Picture* picture) {
    picture_ = picture;
    const QSize size =
        picture_ && !picture_->empty() ? QSize(picture_->width, picture_->height) : QSize(0, 0);
    setFixedSize(size);
    update();
}

void RunImage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Only the exposed part inside the widget is converted. Since setPicture makes the widget the
    // picture's size, the intersection also keeps row and column reads within the picture.
    const QRect area = event->rect() & rect();
    if (!picture_ || picture_->empty() || area.isEmpty()) return;
    QImage part(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        const uint32_t* in =
            picture_->pixels.data() + static_cast<size_t>(area.top() + y) * picture_->width + area.left();
        auto* out = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            // The low byte becomes red, the next green and the third blue, and the top byte is
            // ignored. For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
            const uint32_t c = in[x];
            out[x] = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                          static_cast<int>((c >> 16) & 0xFF));
        }
    }
    p.drawImage(area.topLeft(), part);
}

TFRunView::TFRunView(MainWindow& main) : TForm(main, QStringLiteral("FRunView"), QStringLiteral("Run View")) {
    setMinimumSize(kDesignedLeast);
    resize(kDesignedLeast);
    setSizeGripEnabled(true);
    sa = new QScrollArea(this);
    nameControl(sa, QStringLiteral("sa"));
    // Created without a parent; setWidget hands it to the scroll area.
    RImage = new RunImage();
    nameControl(RImage, QStringLiteral("RImage"), QStringLiteral("Run picture"));
    sa->setWidget(RImage);
    BRun = new QPushButton(QStringLiteral("Run"), this);
    nameControl(BRun, QStringLiteral("BRun"));
    BClose = new QPushButton(QStringLiteral("Close"), this);
    nameControl(BClose, QStringLiteral("BClose"));
    for (QPushButton* b : {BRun, BClose}) {
        b->setAutoDefault(false);
        b->resize(90, 28);
    }
    RunTimer = new QTimer(this);
    RunTimer->setObjectName(QStringLiteral("RunTimer"));
    // Single-shot so that each frame schedules the next with its own delay, in RunTimerTimer.
    RunTimer->setSingleShot(true);
    connect(BRun, &QPushButton::clicked, this, &TFRunView::BRunClick);
    connect(BClose, &QPushButton::clicked, this, &TFRunView::BCloseClick);
    connect(RunTimer, &QTimer::timeout, this, &TFRunView::RunTimerTimer);
    FormResize();
}

void TFRunView::FormShow() {
    // A screen too small for the designed least size gets a smaller window: the picture
    // scrolls, and Run and Close follow the bottom edge.
    setMinimumSize(kDesignedLeast.boundedTo(screenRoom(this, &main_)));
    RunBitmap = Picture{};
    // The movie may be of another size than the layout was last placed for: cells without a
    // record are then simply not drawn.
    Document& doc = project().document;
    project().design.positions.resize(doc.width(), doc.height());
    // Until Run is pressed the view shows the design picture itself.
    RImage->setPicture(&project().design.picture);
    RunViewStop = false;
}

void TFRunView::BRunClick() { PlayRunView(); }

void TFRunView::PlayRunView() {
    RunTimer->stop();
    const DesignLayout& design = project().design;
    // The last run's picture goes first: the new one may be as large.
    RImage->setPicture(nullptr);
    RunBitmap = Picture{};
    const Document& doc = project().document;
    // Building the canvas and preparing the sequence both run under guardAllocation. A failed
    // Result is shown in a dialog, and the view is left with no picture because RImage was
    // detached above.
    Result<Picture> canvas = guardAllocation([&]() -> Result<Picture> {
        Picture picture = runCanvas(design.picture, design.positions);
        sequence_.prepare(doc.geometry(), design.positions, picture);
        return picture;
    });
    if (!canvas) {
        Dialogs::current().error(this, QString::fromStdString(canvas.error().message));
        return;
    }
    RunBitmap = std::move(*canvas);
    RImage->setPicture(&RunBitmap);
    sequence_.start(project().document.outputStore());
    RunViewStop = false;
    // The first frame is drawn at once; the timer paces only the frames after it.
    RunTimerTimer();
}

void TFRunView::RunTimerTimer() {
    // A stop set between timeouts ends the loop here, because the timer is then not restarted.
    if (RunViewStop) return;
    DrawRunFrame();
    RunTimer->start(sequence_.delayMs());
}

void TFRunView::DrawRunFrame() {
    Document& doc = project().document;
    lastFrame_ = sequence_.drawNext(doc.outputStore(), doc.geometry(), project().design.positions, RunBitmap);
    RImage->update();
}

void TFRunView::BCloseClick() {
    RunViewStop = true;
    close();
}

void TFRunView::FormClose() {
    RunViewStop = true;
    RunTimer->stop();
    // RImage lets go of RunBitmap before RunBitmap is emptied, so a later repaint reads no
    // discarded pixels.
    RImage->setPicture(nullptr);
    RunBitmap = Picture{};
}

void TFRunView::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    FormResize();
}

void TFRunView::FormResize() {
    // At the designed 879 by 660, the scroll area is 852 by 565 at (8, 8) and both buttons sit at
    // y 584, with Close at x 16 + 90 + 12 = 118. The max calls keep the scroll area's size from
    // going negative on a very small window.
    sa->setGeometry(8, 8, std::max(width() - 27, 0), std::max(height() - 95, 0));
    BRun->move(16, height() - 76);
    BClose->move(16 + BRun->width() + 12, height() - 76);
}

}  // namespace glow

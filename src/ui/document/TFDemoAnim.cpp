#include "ui/document/TFDemoAnim.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstring>

#include "core/app/Project.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/MainWindow.h"
#include "ui/common/ScreenFit.h"

namespace glow {

TFDemoAnim::TFDemoAnim(MainWindow& main) : TForm(main, QStringLiteral("FDemoAnim"), QStringLiteral("Demo")) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(false);

    const DemoPanels panels = demoPanels(this, palette().color(QPalette::ButtonText));
    Panel1 = panels.Panel1;
    Pdemo = panels.Pdemo;
    PPDemo = panels.PPDemo;

    // The longest strips are wider than a small screen even at one pixel per LED: there the
    // picture scrolls along its length.
    ImageBox = new FittingScrollArea(PPDemo);
    ImageBox->setObjectName(QStringLiteral("ImageBox"));
    ImageBox->setFrameShape(QFrame::NoFrame);
    ImageBox->setFocusPolicy(Qt::NoFocus);
    Image = new QLabel();
    nameControl(Image, QStringLiteral("Image"), QStringLiteral("Preview"));
    // The picture is enlarged here by whole cells; a label's own scaling would smooth the LEDs.
    Image->setScaledContents(false);
    ImageBox->setWidget(Image);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFDemoAnim::Timer1Timer);

    frameTimer_ = new QTimer(this);
    frameTimer_->setSingleShot(true);
    frameTimer_->setTimerType(Qt::PreciseTimer);
    connect(frameTimer_, &QTimer::timeout, this, &TFDemoAnim::PlayStep);
}

void TFDemoAnim::applyLayout() {
    geometry_ = main_.document().geometry();
    // Cells as large as the screen has room for.
    const QSize room = screenRoom(this, &main_);
    layout_ = previewLayout(geometry_.width, geometry_.height, room.width(), room.height());
    const PreviewLayout& l = layout_;
    const QSize picture(l.pictureWidth - 14, l.pictureHeight - 14);
    Image->setFixedSize(picture);
    ImageBox->setWantedSize(picture);
    // Still larger than the room with the cells at one pixel: the frames around the picture
    // keep their widths, and the picture's view gives up the rest (and takes its scroll bar).
    const QSize over = (QSize(l.windowWidth, l.windowHeight) - room).expandedTo(QSize(0, 0));
    ImageBox->setMostLeast(over.isNull() ? QSize() : picture - over);
    const QSize view = ImageBox->minimumSizeHint();
    const QSize grown = view - picture;
    setFixedSize(QSize(l.windowWidth, l.windowHeight) + grown);
    Panel1->setGeometry(QRect(QPoint(0, 0), QSize(l.windowWidth, l.windowHeight) + grown));
    Pdemo->setGeometry(QRect(QPoint(7, 7), QSize(l.frameWidth, l.frameHeight) + grown));
    PPDemo->setGeometry(QRect(QPoint(7, 7), QSize(l.pictureWidth, l.pictureHeight) + grown));
    ImageBox->setGeometry(QRect(QPoint(7, 7), view));
}

void TFDemoAnim::ShowDemoMovie() {
    main_.document().outputStore()[0] = 0;
    // Started from a modal dialog's Demo, the player belongs to that dialog while it plays:
    // otherwise the dialog would block it, so it could never take the focus nor lose it.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal && modal != this ? modal : static_cast<QWidget*>(&main_);
    if (parentWidget() != owner) setParent(owner, windowFlags());
    applyLayout();
    const QScreen* desktop = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
    if (desktop) move(desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    activateWindow();
}

void TFDemoAnim::FormShow() {
    Timer1->start();
    applyLayout();
    workPlanes_ = QImage(geometry_.width, geometry_.height, QImage::Format_RGB888);
    displayPlanes_ = QImage(geometry_.width, geometry_.height, QImage::Format_RGB888);
    ClearPreviewPlanes();
    ShowPreviewBitmap();
    PreviewEnded = false;
    PreviewStop = false;
    playing_ = false;
    wasActive_ = false;
}

void TFDemoAnim::Timer1Timer() {
    Timer1->stop();
    PlayPreview();
}

void TFDemoAnim::PlayPreview() {
    round_.emplace(PreviewRound::forOutputStore(main_.document()));
    ClearPreviewPlanes();
    playing_ = true;
    PlayStep();
}

// One frame of the play loop; the frame timer brings the next one after this frame's delay.
void TFDemoAnim::PlayStep() {
    if (!playing_) return;
    if (PreviewStop) {
        endPlay();
        return;
    }
    if (round_->empty()) {
        ClearPreviewPlanes();
        ShowPreviewBitmap();
    } else {
        ReadPreviewFrame();
        ShowPreviewFrame();
        emit frameShown(static_cast<int>(round_->index()));
        round_->advance();
    }
    // The speed byte is read for every frame, so a caller may change it while the movie plays.
    frameTimer_->start(previewFrameDelay(main_.document().outputStore().speed()));
}

void TFDemoAnim::ReadPreviewFrame() {
    if (workPlanes_.isNull() || !round_) return;
    readPreviewFrame(main_.document().outputStore(), geometry_, round_->position(), workPlanes_.bits(),
                     static_cast<size_t>(workPlanes_.bytesPerLine()));
}

void TFDemoAnim::ShowPreviewFrame() {
    if (!workPlanes_.isNull())
        std::memcpy(displayPlanes_.bits(), workPlanes_.constBits(),
                    static_cast<size_t>(workPlanes_.sizeInBytes()));
    ShowPreviewBitmap();
}

void TFDemoAnim::ShowPreviewBitmap() {
    if (displayPlanes_.isNull()) return;
    QImage enlarged(displayPlanes_.width() * layout_.cellWidth, displayPlanes_.height() * layout_.cellHeight,
                    QImage::Format_RGB888);
    enlargeByCells(displayPlanes_.constBits(), static_cast<size_t>(displayPlanes_.bytesPerLine()),
                   displayPlanes_.width(), displayPlanes_.height(), layout_.cellWidth, layout_.cellHeight,
                   enlarged.bits(), static_cast<size_t>(enlarged.bytesPerLine()));
    // On a scaled desktop the label would smooth a pixmap of logical size and blur the LEDs'
    // edges: the cells are enlarged to device pixels here, without blending.
    const qreal ratio = Image->devicePixelRatio();
    if (ratio == 1.0) {
        Image->setPixmap(QPixmap::fromImage(enlarged));
        return;
    }
    QPixmap sharp = QPixmap::fromImage(enlarged.scaled(qRound(enlarged.width() * ratio),
                                                       qRound(enlarged.height() * ratio),
                                                       Qt::IgnoreAspectRatio, Qt::FastTransformation));
    sharp.setDevicePixelRatio(ratio);
    Image->setPixmap(sharp);
}

void TFDemoAnim::ClearPreviewPlanes() {
    workPlanes_.fill(Qt::black);
    displayPlanes_.fill(Qt::black);
}

void TFDemoAnim::FormDeactivate() {
    PreviewStop = true;
    if (playing_ || Timer1->isActive()) endPlay();
}

void TFDemoAnim::endPlay() {
    Timer1->stop();
    frameTimer_->stop();
    playing_ = false;
    ClearPreviewPlanes();
    ShowPreviewBitmap();
    PreviewEnded = true;
    close();
    if (parentWidget() != &main_) setParent(&main_, windowFlags());
}

void TFDemoAnim::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        FormDeactivate();
    else
        TForm::keyPressEvent(event);
}

void TFDemoAnim::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // Only a window that had the focus can lose it; the first activation after the show
    // arrives as a change too.
    if (isActiveWindow())
        wasActive_ = true;
    else if (wasActive_)
        FormDeactivate();
}

}  // namespace glow

/*
 * Runs the GIF import dialog on top of ImportDialog: the constructor passes a layout with two load
 * types and filter item 0, puts a GifAnimator into ImagePanel and wires the slider and the
 * animator's signals. gif_ is the FrameSource Apply and Demo read; it is decoded at the sign's
 * size and never past the number of frames the frame store could hold, and FormShow decodes it
 * again when the sign's size has changed since. The animator's change and frame signals drive the
 * slider, FrameNo and the speed bar, and each write to the slider is made under a QSignalBlocker
 * so it does not call SliderChange back.
 */
#include "ui/import/TFGif.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <algorithm>

#include "core/app/Project.h"
#include "platform/Dialogs.h"
#include "ui/common/MainWindow.h"

namespace glow {

TFGif::TFGif(MainWindow& main)
    : ImportDialog(main, {QStringLiteral("FGif"),
                          QStringLiteral("Load GIF Files"),
                          QStringLiteral("BBLoadgif"),
                          {QStringLiteral("New Movie"), QStringLiteral("Background")},
                          QStringLiteral("Mix Filter : "),
                          0,
                          QSize(786, 420)}) {
    // The shared Load button is kept under this dialog's own name; it is created by ImportDialog's
    // constructor, which has already run here.
    BBLoadgif = loadButton_;
    Image = new GifAnimator(ImagePanel);
    nameControl(Image, QStringLiteral("Image"), QStringLiteral("GIF animation"));
    ImagePanel->layout()->addWidget(Image);
    connect(BBLoadgif, &QPushButton::clicked, this, &TFGif::BBLoadgifClick);
    connect(Slider, &QSlider::valueChanged, this, &TFGif::SliderChange);
    connect(Image, &GifAnimator::change, this, &TFGif::ImageChange);
    connect(Image, &GifAnimator::frameChanged, this, &TFGif::ImageFrameChanged);
    connect(Image, &GifAnimator::started, this, &TFGif::ImageStartstop);
    connect(Image, &GifAnimator::stopped, this, &TFGif::ImageStartstop);
    // Brings the slider, frame number and speed bar into line with the animator before any GIF is
    // loaded.
    ImageChange();
}

QSize TFGif::signSize() {
    const Document& doc = project().document;
    return QSize(doc.width(), doc.height());
}

// Example: a store with a capacity of 1,000,000 and a frame size of 4096 gives 244 frames; a frame
// size of 0 gives 0 instead of dividing by zero, and the result is clamped to fit an int.
int TFGif::storeFrameLimit() {
    const Document& doc = project().document;
    if (doc.frameSize() == 0) return 0;
    return static_cast<int>(std::min<uint64_t>(doc.frameStore().capacity() / doc.frameSize(), INT32_MAX));
}

ImportMode TFGif::modeFor(int loadType) const {
    // Item 1 ("Background") mixes into existing frames; item 0 and any other index, including none
    // chosen, make a new movie.
    return loadType == 1 ? ImportMode::Mix : ImportMode::NewMovie;
}

void TFGif::FormShow() {
    // A GIF kept from the last opening is decoded again when the sign's size has changed.
    if (!gif_.empty() && gif_.cellSize() != signSize()) {
        // On failure the file name is cleared, but the animator is still pointed at gif_ in
        // whatever state resize left it.
        const Status s = gif_.resize(signSize(), storeFrameLimit());
        Image->setImage(&gif_);
        if (!s) {
            gifFileName_.clear();
            Dialogs::current().error(this, QString::fromStdString(s.error().message));
        }
    }
    ImportDialog::FormShow();
}

void TFGif::FormClose() { Image->setAnimate(false); }

void TFGif::BBLoadgifClick() {
    if (running()) return;
    const QString file = Dialogs::current().openFile(this, QStringLiteral("Open"), openFolder_,
                                                     QStringLiteral("GIF Image (*.gif)"));
    // An empty name (the file dialog was cancelled) skips the load, but the kept GIF is still
    // reattached and played below.
    if (!file.isEmpty()) {
        openFolder_ = QFileInfo(file).absolutePath();
        // Lets the window repaint after the file dialog closes, before the possibly long decode
        // starts.
        QCoreApplication::processEvents();
        // The animator lets go of gif_ before load rewrites it, and takes it back only after a
        // successful load or below.
        Image->setImage(nullptr);
        Status s;
        {
            // A long GIF keeps the window alive while it is decoded; Cancel stops it.
            const Busy busy(*this);
            // The callback returns false once Cancel asked the work to stop; load then ends with
            // ErrorCode::Cancelled, which is not shown as an error.
            s = gif_.load(file, signSize(), storeFrameLimit(), [&busy] {
                QCoreApplication::processEvents();
                return !busy.stopRequested();
            });
        }
        if (!s) {
            gifFileName_.clear();
            ImageChange();
            updateCommands();
            if (s.error().code != ErrorCode::Cancelled)
                Dialogs::current().error(this, QString::fromStdString(s.error().message));
            // A close asked for during the decode is carried out now that Busy has released the
            // controls.
            if (closeRequested()) done(QDialog::Rejected);
            return;
        }
        gifFileName_ = file;
    }
    Image->setImage(&gif_);
    Image->setLoop(gif_.looping());
    // Starts at the first frame only when the GIF has frames; an empty one keeps the animator's
    // position.
    if (!gif_.empty()) Image->setFrameIndex(0);
    updateCommands();
    if (closeRequested()) {
        done(QDialog::Rejected);
        return;
    }
    // Plays straight away only when the speed bar allows it, i.e. updatePlayerButtons enabled Play
    // for this GIF.
    if (PlayBtn->isEnabled()) PlayBtnClick();
}

void TFGif::SliderChange() {
    Image->setFrameIndex(Slider->value());
    // A refused position snaps back.
    const QSignalBlocker block(Slider);
    Slider->setValue(Image->frameIndex());
}

void TFGif::ImageChange() {
    const int frames = Image->frameCount();
    {
        const QSignalBlocker block(Slider);
        // The maximum is at least 1, so an empty or one-frame GIF does not give a 0..0 range; the
        // slider is disabled for those anyway.
        Slider->setMaximum(std::max(1, frames - 1));
        Slider->setValue(Image->frameIndex());
    }
    // FrameNo counts from 1 while the animator's index counts from 0.
    FrameNo->setText(QString::number(Image->frameIndex() + 1));
    UpdateGifButtons();
    Slider->setEnabled(frames > 1);
    SpeedBar->setEnabled(frames > 1);
}

void TFGif::ImageFrameChanged() {
    {
        const QSignalBlocker block(Slider);
        Slider->setValue(Image->frameIndex());
    }
    FrameNo->setText(QString::number(Image->frameIndex() + 1));
    UpdateGifButtons();
}

void TFGif::ImageStartstop() { UpdateGifButtons(); }

}  // namespace glow

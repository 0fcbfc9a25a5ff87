/*
 * Runs the "Copy Frame(s)" dialog. It keeps the shared range bars, retitled as the copy selection,
 * and adds a paste group with its own frame bar, edit and preview. A choice sits beside it: copy
 * the range after the paste frame, or repeat each frame a typed number of times. FormShow resets
 * the paste bar to the document's current frame, the count to 1 and the mode to copying. Apply
 * checks the range, runs the chosen document operation and closes with accept only when it
 * succeeds; on any error the dialog stays open.
 */
#include "ui/document/TFCopy.h"

#include "core/document/FrameRange.h"
#include "core/document/SignSetup.h"
#include "platform/Dialogs.h"
#include "ui/common/MainWindow.h"

namespace glow {

TFCopy::TFCopy(MainWindow& main)
    : FrameRangeForm(main, QStringLiteral("FCopy"), QStringLiteral("Copy Frame(s)")) {
    RangeBox->setTitle(QStringLiteral("Copy Select"));
    PasteBox = new QGroupBox(QStringLiteral("Paste Select"), this);
    PasteBox->setObjectName(QStringLiteral("PasteBox"));
    // The layout must exist before addFrameBar, which adds the bar as the next column of this
    // box's layout; the mode grid is later appended through PasteBox->layout().
    new QHBoxLayout(PasteBox);
    addFrameBar(PasteBox, QStringLiteral("Start Frame :"), PasteScroll, EPaste, Panel1, PasteImage,
                QStringLiteral("PasteScroll"), QStringLiteral("EPaste"), QStringLiteral("Panel1"),
                QStringLiteral("PasteImage"));
    PasteScroll->setAccessibleName(QStringLiteral("Paste after frame"));
    connect(PasteScroll, &QScrollBar::valueChanged, this, &TFCopy::PasteScrollChange);

    // The two modes sit beside the paste bar.
    const ModeChoice modes =
        addModeChoice(PasteBox, QStringLiteral("Copy and Paste selected"), QStringLiteral("RBPaste"),
                      QStringLiteral("Repeat time of every frame"), QStringLiteral("RBRepeat"),
                      QStringLiteral("ERepeat"), QStringLiteral("Repeats of every frame"));
    RBPaste = modes.first;
    RBRepeat = modes.second;
    ERepeat = modes.number;
    // Stretching the row below the two modes keeps them at the top of their column.
    modes.layout->setRowStretch(2, 1);
    static_cast<QHBoxLayout*>(PasteBox->layout())->addLayout(modes.layout, 1);
    body_->addWidget(PasteBox);
    BCopy = addCommandButton(QStringLiteral("Apply"), QStringLiteral("BCopy"));
    connect(BCopy, &QPushButton::clicked, this, &TFCopy::BCopyClick);
}

void TFCopy::FormShow() {
    FrameRangeForm::FormShow();
    sizeStorePreview(project().document, Panel1, PasteImage);
    {
        // Range and value are set with the signals blocked, so PasteScrollChange does not run once
        // for each. The explicit call below then refreshes the edit and preview even when the
        // value did not change.
        const QSignalBlocker block(PasteScroll);
        PasteScroll->setRange(0, project().document.lastFrameIndex());
        PasteScroll->setValue(project().document.currentFrame());
    }
    PasteScrollChange();
    ERepeat->setText(QStringLiteral("1"));
    RBPaste->setChecked(true);
}

void TFCopy::PasteScrollChange() {
    EPaste->setText(QString::number(PasteScroll->value()));
    ShowStoreFrame(project().document, PasteScroll->value(), PasteImage);
}

void TFCopy::BCopyClick() {
    const int first = firstFrame(), last = lastFrame();
    // A reversed range, for example first 5 and last 3, only shows the message and changes
    // nothing.
    if (last < first) return showMessage(QString::fromUtf8(kParameterMistakeMessage));
    Status s;
    if (RBPaste->isChecked()) {
        s = copyFramesAfter(project().document, first, last, PasteScroll->value());
    } else {
        const Result<int> r = parseWholeNumber(ERepeat->text().toStdString());
        // An unreadable repeat count shows an error dialog, and the copy dialog stays open for
        // correction.
        if (!r) return Dialogs::current().error(this, QString::fromStdString(r.error().message));
        s = RepeatFrames(*r);
    }
    if (!s) return showMessage(QString::fromStdString(s.error().message));
    accept();
}

// The range is read again from the two bars at the moment of the call.
Status TFCopy::RepeatFrames(int r) { return repeatFrames(project().document, firstFrame(), lastFrame(), r); }

}  // namespace glow

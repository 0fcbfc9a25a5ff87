#include "ui/document/TFDelete.h"

#include <QApplication>
#include <QGridLayout>

#include "core/document/FrameRange.h"
#include "core/document/SignSetup.h"
#include "platform/Dialogs.h"
#include "ui/app/TMainForm.h"

namespace glow {

TFDelete::TFDelete(TMainForm& main) : FrameRangeForm(main, QStringLiteral("FDelete"), QStringLiteral("Delete Frame(s)")) {
    auto* modes = new QGridLayout();
    auto* group = new QButtonGroup(this);
    RBAllFrame = new QRadioButton(QStringLiteral("Delete appoint range of all frame"), this);
    nameControl(RBAllFrame, QStringLiteral("RBAllFrame"));
    RBSpace = new QRadioButton(QStringLiteral("Space frame numbers"), this);
    nameControl(RBSpace, QStringLiteral("RBSpace"));
    group->addButton(RBAllFrame);
    group->addButton(RBSpace);
    RBAllFrame->setChecked(true);
    ESpace = new QLineEdit(QStringLiteral("1"), this);
    nameControl(ESpace, QStringLiteral("ESpace"));
    ESpace->setAccessibleName(QStringLiteral("Frames kept between deleted frames"));
    ESpace->setFixedWidth(60);
    modes->addWidget(RBAllFrame, 0, 0, 1, 2);
    modes->addWidget(RBSpace, 1, 0);
    modes->addWidget(ESpace, 1, 1, Qt::AlignLeft);
    modes->setColumnStretch(2, 1);
    body_->addLayout(modes);
    BDelete = new QPushButton(QStringLiteral("Delete"), this);
    nameControl(BDelete, QStringLiteral("BDelete"));
    connect(BDelete, &QPushButton::clicked, this, &TFDelete::BDeleteClick);
    addCommandButton(BDelete);
    BDelete->setDefault(true);
}

void TFDelete::FormShow() {
    FrameRangeForm::FormShow();
    ESpace->setText(QStringLiteral("1"));
    RBAllFrame->setChecked(true);
}

void TFDelete::BDeleteClick() {
    if (busy_) return;
    const int first = firstFrame(), last = lastFrame();
    if (last < first) return showMessage(QString::fromUtf8(kParameterMistakeMessage));
    if (RBAllFrame->isChecked()) {
        const Status s = deleteFrameRange(project().document, first, last);
        if (!s) return showMessage(QString::fromStdString(s.error().message));
    } else {
        const Result<int> n = parseWholeNumber(ESpace->text().toStdString());
        if (!n) return Dialogs::current().error(this, QString::fromStdString(n.error().message));
        if (!DeleteSpacedFrames(*n)) return;
    }
    documentChanged();
    accept();
}

bool TFDelete::DeleteSpacedFrames(int n) {
    busy_ = true;
    setEnabled(false);
    const Status s = deleteSpacedFrames(project().document, firstFrame(), lastFrame(), n, [this](int percent) {
        ProgressBar->setValue(percent);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    setEnabled(true);
    busy_ = false;
    if (!s) showMessage(QString::fromStdString(s.error().message));
    return s.ok();
}

}  // namespace glow

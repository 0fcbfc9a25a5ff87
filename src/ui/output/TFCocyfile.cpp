/*
 * Lets the user pick a card folder and writes the document's output image there as the file of the
 * slot set by setProgramSlot. The constructor offers the default card folder, and FormShow
 * refreshes that offer as long as the user has not replaced it. DirectoryEditChange keeps a
 * trailing separator on whatever is typed, so BBOkClick can append the card file name directly.
 * BBOkClick holds writing_ true for the length of the write, and FormCloseQuery refuses to close
 * while it is set.
 */
#include "ui/output/TFCocyfile.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "core/output/MemoryCardFile.h"
#include "platform/Dialogs.h"
#include "platform/DiskSync.h"
#include "platform/output/RemovableVolumes.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/MainWindow.h"
#include "ui/output/OutputProgress.h"

namespace glow {

TFCocyfile::TFCocyfile(MainWindow& main)
    : TForm(main, QStringLiteral("FCocyfile"), QStringLiteral("Copy To MMC")) {
    // With CustomizeWindowHint only the listed hints apply, so the title bar has no close or
    // minimise buttons and Cancel is the way out.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Please Select Drive To Creat Executable File"), this);
    nameControl(label, QStringLiteral("Label1"));
    outer->addWidget(label);

    auto* row = new QHBoxLayout();
    row->setSpacing(2);
    DirectoryEdit = new QLineEdit(this);
    nameControl(DirectoryEdit, QStringLiteral("DirectoryEdit"));
    DirectoryEdit->setAccessibleName(QStringLiteral("Card folder"));
    DirectoryEdit->setMaxLength(255);
    label->setBuddy(DirectoryEdit);
    DirectoryEditButton = new QToolButton(this);
    nameControl(DirectoryEditButton, QStringLiteral("DirectoryEditButton"),
                QStringLiteral("Browse for folder"));
    DirectoryEditButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    row->addWidget(DirectoryEdit, 1);
    row->addWidget(DirectoryEditButton);
    outer->addLayout(row);

    outer->addLayout(commandRow(this, {},
                                {{&BBOk, QStringLiteral("BBOk"), QStringLiteral("Ok")},
                                 {&BBCancel, QStringLiteral("BBCancel"), QStringLiteral("Cancel")}}));

    connect(DirectoryEdit, &QLineEdit::textChanged, this, &TFCocyfile::DirectoryEditChange);
    connect(DirectoryEditButton, &QToolButton::clicked, this, &TFCocyfile::DirectoryEditBrowse);
    connect(BBOk, &QPushButton::clicked, this, &TFCocyfile::BBOkClick);
    connect(BBCancel, &QPushButton::clicked, this, &TFCocyfile::reject);

    // The offer is stored exactly as the edit shows it, native and trailing separators included,
    // so FormShow can tell by plain comparison whether the user has changed it.
    offeredFolder_ = QString::fromStdString(
        withTrailingSeparator(QDir::toNativeSeparators(defaultCardFolder()).toStdString()));
    DirectoryEdit->setText(offeredFolder_);
    resize(360, 110);
}

void TFCocyfile::FormShow() {
    // A card put in after start-up is offered as long as the user has not chosen a folder.
    if (DirectoryEdit->text() == offeredFolder_) {
        offeredFolder_ = QString::fromStdString(
            withTrailingSeparator(QDir::toNativeSeparators(defaultCardFolder()).toStdString()));
        DirectoryEdit->setText(offeredFolder_);
    }
    BBOk->setFocus();
}

void TFCocyfile::DirectoryEditChange() {
    const QString text = DirectoryEdit->text();
    const QString fixed = QString::fromStdString(withTrailingSeparator(text.toStdString()));
    // Setting the text below emits textChanged again and re-enters this handler. The second pass
    // finds the text already fixed and stops here.
    if (fixed == text) return;
    // The separator goes after the text; typing continues where it was.
    const int cursor = DirectoryEdit->cursorPosition();
    DirectoryEdit->setText(fixed);
    DirectoryEdit->setCursorPosition(cursor);
}

void TFCocyfile::DirectoryEditBrowse() {
    const QString folder = Dialogs::current().chooseFolder(
        this, QStringLiteral("Please Select Drive To Creat Executable File"), DirectoryEdit->text());
    // An empty result means the dialog was cancelled, and the edit keeps its text.
    if (!folder.isEmpty()) DirectoryEdit->setText(QDir::toNativeSeparators(folder));
}

void TFCocyfile::BBOkClick() {
    // Keeps a second click from starting another write while one is still running.
    if (writing_) return;
    const std::span<const uint8_t> image = outputImage(project().document);
    // Status field 3 gets the memory line for the image size after padding, set before the write
    // starts.
    mainWindow().setStatusText(3, QString::fromStdString(cardMemoryLine(paddedImageSize(image.size()))));
    writing_ = true;
    BBOk->setEnabled(false);
    BBCancel->setEnabled(false);
    MainFormProgress progress(mainWindow());
    const std::string folder = DirectoryEdit->text().toStdString();
    // The folder is passed as typed. It ends in a separator because DirectoryEditChange adds one,
    // which also lets the success message join it to the card file name with nothing between.
    const Status written = writeCardFile(folder, programSlot_, image, progress, systemDiskSync());
    BBOk->setEnabled(true);
    BBCancel->setEnabled(true);
    writing_ = false;
    if (written) {
        // Nothing else would tell that the card now holds the program.
        const QString path = QString::fromStdString(folder + cardFileName(programSlot_));
        mainWindow().setStatusText(0, QStringLiteral("Written to %1").arg(path));
    } else {
        // An earlier write's "Written to" must not outlast this one's failure.
        mainWindow().setStatusText(0, QStringLiteral("Writing failed"));
        Dialogs::current().error(this, QString::fromStdString(written.error().message));
    }
    // The dialog closes after a failure too, once the error has been shown.
    accept();
}

}  // namespace glow

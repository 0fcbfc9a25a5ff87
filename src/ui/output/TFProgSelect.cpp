/*
 * Builds the program-select dialog from kProgramSelectButtons and forwards each button's
 * two-letter command to the attached OutputArea. The first kPrograms entries go into a four-column
 * grid and the rest into a row beneath. Every button calls sendButtonCommand with its table index,
 * and FormShow prepares the port before any command can go out.
 */
#include "ui/output/TFProgSelect.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "ui/common/FormBuilders.h"
#include "ui/output/OutputArea.h"

namespace glow {
namespace {
constexpr int kPrograms = 16;
constexpr int kColumns = 4;
}  // namespace

TFProgSelect::TFProgSelect(MainWindow& main)
    : TForm(main, QStringLiteral("FProgSelect"), QStringLiteral("Program Select")) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* outer = new QVBoxLayout(this);
    auto* programs = new QGridLayout();
    programs->setSpacing(8);
    auto* settings = new QHBoxLayout();
    settings->setSpacing(8);
    // Buttons are laid out in table order: index 5 lands at row 5 / 4 = 1, column 5 % 4 = 1, while
    // index 16 and later join the settings row.
    for (size_t i = 0; i < kProgramSelectButtons.size(); ++i) {
        const ProgramSelectButton& b = kProgramSelectButtons[i];
        QPushButton* button =
            pushButton(this, QString::fromLatin1(b.component), QString::fromLatin1(b.caption));
        button->setMinimumHeight(40);
        buttons_[i] = button;
        const int index = static_cast<int>(i);
        // The index is captured by value, so each button keeps its own number after the loop moves
        // on.
        connect(button, &QPushButton::clicked, this, [this, index] { sendButtonCommand(index); });
        if (index < kPrograms)
            programs->addWidget(button, index / kColumns, index % kColumns);
        else
            settings->addWidget(button);
    }
    outer->addLayout(programs);
    outer->addSpacing(8);
    outer->addLayout(settings);
    outer->addStretch();
    outer->addLayout(
        commandRow(this, {}, {{&Button17, QStringLiteral("Button17"), QStringLiteral("Close")}}));
    connect(Button17, &QPushButton::clicked, this, &TFProgSelect::Button17Click);
    resize(544, 287);
}

void TFProgSelect::FormShow() {
    // The device of the port menu's checked item, as it is now.
    if (output_) output_->preparePort();
}

void TFProgSelect::sendButtonCommand(int index) {
    // Does nothing before attachOutput has been called, or for an index outside the table.
    if (!output_ || index < 0 || index >= static_cast<int>(kProgramSelectButtons.size())) return;
    const char* command = kProgramSelectButtons[static_cast<size_t>(index)].command;
    // Only the command's first two characters are sent, each as one byte.
    const uint8_t bytes[2] = {static_cast<uint8_t>(command[0]), static_cast<uint8_t>(command[1])};
    if (Status sent = output_->sendCommand(bytes); !sent)
        Dialogs::current().error(this, QString::fromStdString(sent.error().message));
}

void TFProgSelect::Button17Click() { close(); }

}  // namespace glow

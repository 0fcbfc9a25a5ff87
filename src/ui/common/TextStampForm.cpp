/*
 * Builds the text dialog: three edit-over-list font columns with check boxes and a sample panel, a
 * line for the text, a preview with move pads, and OK and Cancel. A font choice reaches the three
 * edits from a list click, an Up or Down key, or typing, and ApplyTextFont reads only those edits
 * to build panelFont_. DrawPreview then draws the text into preview_ at TextOffsetX and
 * TextOffsetY. preview_ takes its size from previewSize() in FormCreate and again at each
 * FormShow. OK copies preview_ into textBitmap_ before the dialog accepts.
 */
#include "ui/common/TextStampForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/document/SignSetup.h"
#include "platform/Dialogs.h"
#include "platform/TextRaster.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/MainWindow.h"

namespace glow {

namespace {
// ApplyTextFont casts the style list's row number to StampStyle, so the order of these entries
// decides which style each one selects.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// ApplyTextFont parses the size edit as a whole number, so every entry has to parse as one.
const char* const kSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                              "20", "22", "24", "26", "28", "36", "48", "72"};
// Shown in the sample panel while the text line is empty.
constexpr const char* kSample = "AaBaYyZz";
}  // namespace

TextStampForm::TextStampForm(MainWindow& main, const QString& formName)
    : TForm(main, formName, QStringLiteral("Add Text")) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFontGroup());

    auto* textRow = new QHBoxLayout();
    auto* textLabel = new QLabel(QStringLiteral("&Text:"), this);
    Edit = new QLineEdit(this);
    nameControl(Edit, QStringLiteral("Edit"));
    textLabel->setBuddy(Edit);
    textRow->addWidget(textLabel);
    textRow->addWidget(Edit);
    layout->addLayout(textRow);
    layout->addLayout(buildPreview());
    layout->addLayout(commandRow(this, {},
                                 {{&OKBtn, QStringLiteral("OKBtn"), QStringLiteral("OK")},
                                  {&CancelBtn, QStringLiteral("CancelBtn"), QStringLiteral("Cancel")}}));
    // Only called once every control exists, because it connects through the member pointers that
    // the builders fill in.
    connectHandlers();
}

// "Font attributes": name, style and size, each an edit over its list; underline, strike-out
// and the sample panel.
QGroupBox* TextStampForm::buildFontGroup() {
    GroupBox1 = new QGroupBox(QStringLiteral("Font attributes"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* fonts = new QGridLayout(GroupBox1);
    // Each column puts its label in row 0, its edit in row 1 and its list in row 2. The label is
    // the edit's buddy, so its mnemonic focuses the edit. The edit's keys also pass through this
    // dialog's eventFilter, which turns Up and Down into list steps.
    auto column = [&](int col, const QString& caption, QLineEdit*& edit, const QString& editName,
                      QListWidget*& list, const QString& listName) {
        auto* label = new QLabel(caption, GroupBox1);
        edit = new QLineEdit(GroupBox1);
        nameControl(edit, editName);
        list = new QListWidget(GroupBox1);
        nameControl(list, listName);
        // The mnemonic and the colon are dropped from the caption, so "&Name:" gives the list the
        // name "Name".
        list->setAccessibleName(QString(caption).remove('&').remove(':'));
        label->setBuddy(edit);
        edit->installEventFilter(this);
        fonts->addWidget(label, 0, col);
        fonts->addWidget(edit, 1, col);
        fonts->addWidget(list, 2, col);
    };
    column(0, QStringLiteral("&Name:"), EFontName, QStringLiteral("EFontName"), FontName,
           QStringLiteral("FontName"));
    column(1, QStringLiteral("St&yle:"), EFontstyle, QStringLiteral("EFontstyle"), Fontstyle,
           QStringLiteral("Fontstyle"));
    column(2, QStringLiteral("&Size:"), EFontSize, QStringLiteral("EFontSize"), fontsize,
           QStringLiteral("fontsize"));
    // Only the name column stretches, so any extra width goes to the font list.
    fonts->setColumnStretch(0, 3);
    FontName->setMinimumSize(200, 140);
    for (const char* s : kStyles) Fontstyle->addItem(QString::fromLatin1(s));
    for (const char* s : kSizes) fontsize->addItem(QString::fromLatin1(s));

    auto* checks = new QVBoxLayout();
    CBUnderline = new QCheckBox(QStringLiteral("&Underline"), GroupBox1);
    nameControl(CBUnderline, QStringLiteral("CBUnderline"));
    CBStrikeout = new QCheckBox(QStringLiteral("Stri&keout"), GroupBox1);
    nameControl(CBStrikeout, QStringLiteral("CBStrikeout"));
    checks->addWidget(CBUnderline);
    checks->addWidget(CBStrikeout);
    checks->addStretch();
    fonts->addLayout(checks, 2, 3);
    Panel = new QLabel(QStringLiteral("panel"), GroupBox1);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setAccessibleDescription(QStringLiteral("Panel"));
    Panel->setFrameShape(QFrame::StyledPanel);
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setMinimumHeight(60);
    // The sample panel spans all four columns under the lists. ApplyTextFont gives it the chosen
    // font.
    fonts->addWidget(Panel, 3, 0, 1, 4);
    return GroupBox1;
}

// The preview in its panel, and the pads that move the text by one and by five pixels.
QHBoxLayout* TextStampForm::buildPreview() {
    auto* previewRow = new QHBoxLayout();
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setMinimumSize(200, 80);
    auto* previewLayout = new QGridLayout(Panel1);
    Image = new QLabel(Panel1);
    nameControl(Image, QStringLiteral("Image"), QStringLiteral("Text preview"));
    // Centred in the sunken frame. DrawPreview fixes the label to the image's size.
    previewLayout->addWidget(Image, 0, 0, Qt::AlignCenter);
    previewRow->addWidget(Panel1, 1);

    auto* moves = new QGridLayout();
    arrowPad(this, moves, 0, QString(), {&SBUp, QStringLiteral("SBUp"), QStringLiteral("Up one pixel")},
             {&SBLeft, QStringLiteral("SBLeft"), QStringLiteral("Left one pixel")},
             {&SBRight, QStringLiteral("SBRight"), QStringLiteral("Right one pixel")},
             {&SBDown, QStringLiteral("SBDown"), QStringLiteral("Down one pixel")});
    arrowPad(this, moves, 3, QStringLiteral("5"),
             {&SBUp5, QStringLiteral("SBUp5"), QStringLiteral("Up five pixels")},
             {&SBLeft5, QStringLiteral("SBLeft5"), QStringLiteral("Left five pixels")},
             {&SBRight5, QStringLiteral("SBRight5"), QStringLiteral("Right five pixels")},
             {&SBDown5, QStringLiteral("SBDown5"), QStringLiteral("Down five pixels")});
    previewRow->addLayout(moves);
    return previewRow;
}

void TextStampForm::connectHandlers() {
    // OK copies the preview first. accept() goes through TForm::done, where FormCloseQuery can
    // still keep the window open.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        accept();
    });
    // Cancel leaves textBitmap_ as the last OK left it.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged also fires when the text is set from code. The font edits use textEdited
    // instead, which fires only on typing, so SearchList's rewrite of an edit does not re-enter
    // it.
    connect(Edit, &QLineEdit::textChanged, this, &TextStampForm::EditChange);
    connect(FontName, &QListWidget::itemClicked, this, &TextStampForm::FontNameClick);
    connect(Fontstyle, &QListWidget::itemClicked, this, &TextStampForm::FontstyleClick);
    connect(fontsize, &QListWidget::itemClicked, this, &TextStampForm::fontsizeClick);
    // Typing in these edits only searches the list. A typed name, style or size reaches the font
    // at the next ApplyTextFont, which a list click, an Up or Down step, or a check box triggers.
    connect(EFontName, &QLineEdit::textEdited, this, &TextStampForm::EFontNameChange);
    connect(EFontstyle, &QLineEdit::textEdited, this, &TextStampForm::EFontstyleChange);
    connect(CBUnderline, &QCheckBox::toggled, this, &TextStampForm::CBUnderlineClick);
    connect(CBStrikeout, &QCheckBox::toggled, this, &TextStampForm::CBStrikeoutClick);
    // Each pad paired with its handler, so one loop can connect all eight.
    const std::pair<QToolButton*, void (TextStampForm::*)()> pads[] = {
        {SBUp, &TextStampForm::SBUpClick},         {SBLeft, &TextStampForm::SBLeftClick},
        {SBRight, &TextStampForm::SBRightClick},   {SBDown, &TextStampForm::SBDownClick},
        {SBUp5, &TextStampForm::SBUp5Click},       {SBLeft5, &TextStampForm::SBLeft5Click},
        {SBRight5, &TextStampForm::SBRight5Click}, {SBDown5, &TextStampForm::SBDown5Click}};
    for (const auto& [button, handler] : pads) connect(button, &QToolButton::clicked, this, handler);
}

void TextStampForm::FormCreate() {
    FillFontList();
    // Start from a font that exists, "Regular" and the first size, so the dialog never
    // opens on a conversion error.
    const QString preferred = QFont().family();
    // MatchFixedString compares without case, so the default family is found however the installed
    // list spells it.
    const auto found = FontName->findItems(preferred, Qt::MatchFixedString);
    // With an empty font list, item(0) is null, which leaves no current item; the guard below then
    // skips the name edit.
    FontName->setCurrentItem(found.isEmpty() ? FontName->item(0) : found.first());
    Fontstyle->setCurrentRow(0);
    fontsize->setCurrentRow(0);
    if (FontName->currentItem()) EFontName->setText(FontName->currentItem()->text());
    EFontstyle->setText(Fontstyle->currentItem()->text());
    EFontSize->setText(fontsize->currentItem()->text());
    const QSize size = previewSize();
    // Kept at least 1 x 1, so a zero previewSize still gives a drawable image.
    preview_ = QImage(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_RGB32);
    // Last, because it draws into preview_, which has to exist first.
    ApplyTextFont();
}

void TextStampForm::FillFontList() {
    FontName->clear();
    FontName->addItems(installedFontFamilies());
}

bool TextStampForm::ApplyTextFont() {
    // On a parse failure the error is shown and panelFont_ and the preview stay as they were.
    const auto size = parseWholeNumber(EFontSize->text().toStdString());
    if (!size) {
        Dialogs::current().error(this, QString::fromStdString(size.error().message));
        return false;
    }
    const int row = Fontstyle->currentRow();
    // A row of -1 means SearchList found no exact style. For example, "Bo" typed in the style edit
    // gives Regular until it is completed to "Bold".
    const auto style = row < 0 ? StampStyle::Regular : static_cast<StampStyle>(row);
    panelFont_ =
        stampFont(EFontName->text(), *size, style, CBUnderline->isChecked(), CBStrikeout->isChecked());
    Panel->setFont(panelFont_);
    Panel->setStyleSheet(QStringLiteral("color: #ff0000"));
    DrawPreview();
    return true;
}

void TextStampForm::DrawPreview() {
    // Draws into preview_ at the current offsets. Each move or edit redraws the whole preview.
    drawStampText(preview_, panelFont_, Edit->text(), TextOffsetX, TextOffsetY);
    Image->setPixmap(QPixmap::fromImage(preview_));
    // A fixed size gives the label exactly the image's room in the panel's layout.
    Image->setFixedSize(preview_.size());
}

void TextStampForm::FormShow() {
    // Read again at each opening, since the cells may differ from the last time.
    const QSize size = previewSize();
    preview_ = QImage(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_RGB32);
    // Offsets restart at zero at each opening, so a text moved before starts back at the origin.
    TextOffsetX = TextOffsetY = 0;
    // The kept text shows at once, so OK without an edit stamps what the preview shows.
    DrawPreview();
    Panel->setText(Edit->text().isEmpty() ? QString::fromLatin1(kSample) : Edit->text());
    Edit->setFocus();
}

void TextStampForm::EditChange() {
    DrawPreview();
    Panel->setText(Edit->text().isEmpty() ? QString::fromLatin1(kSample) : Edit->text());
}

void TextStampForm::MoveText(int dx, int dy) {
    // Offsets add up across clicks with no bound. For example, three "Right five" clicks and one
    // "Left one" give TextOffsetX 14.
    TextOffsetX += dx;
    TextOffsetY += dy;
    DrawPreview();
}

// copy() makes a deep copy, so redrawing preview_ at the next opening leaves the saved drawing
// unchanged.
void TextStampForm::OKBtnClick() { textBitmap_ = preview_.copy(); }

// A list click copies the item into its edit and moves focus there, so Up and Down keep walking
// the same list, and then applies the font.
void TextStampForm::FontNameClick() {
    if (!FontName->currentItem()) return;
    EFontName->setText(FontName->currentItem()->text());
    EFontName->setFocus();
    ApplyTextFont();
}

void TextStampForm::FontstyleClick() {
    if (!Fontstyle->currentItem()) return;
    EFontstyle->setText(Fontstyle->currentItem()->text());
    EFontstyle->setFocus();
    ApplyTextFont();
}

void TextStampForm::fontsizeClick() {
    if (!fontsize->currentItem()) return;
    EFontSize->setText(fontsize->currentItem()->text());
    EFontSize->setFocus();
    ApplyTextFont();
}

// Moves to the first item whose text starts with the typed prefix, ignoring case. Only an exact
// match becomes current. For example, in the style list "bo" scrolls to "Bold" with no current
// row, while "bold" makes "Bold" current and rewrites the edit as "Bold". Empty text matches the
// first item; no match leaves no current row and scrolls to the top.
void TextStampForm::SearchList(QLineEdit* edit, QListWidget* list) {
    list->setCurrentRow(-1);
    list->clearSelection();
    const QString typed = edit->text().toUpper();
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const QString name = item->text().toUpper();
        if (!name.startsWith(typed)) continue;
        if (name == typed) {
            list->setCurrentItem(item);
            if (edit->text() != item->text()) {
                // Blocked so that rewriting the edit's case raises no textChanged. The cursor is
                // restored because setText moves it to the end.
                const QSignalBlocker block(edit);
                const int cursor = edit->cursorPosition();
                edit->setText(item->text());
                edit->setCursorPosition(cursor);
            }
        }
        list->scrollToItem(item, QAbstractItemView::PositionAtTop);
        return;
    }
    list->scrollToTop();
}

void TextStampForm::EFontNameChange() { SearchList(EFontName, FontName); }
void TextStampForm::EFontstyleChange() { SearchList(EFontstyle, Fontstyle); }

void TextStampForm::StepList(QListWidget* list, int step) {
    // With no current row (-1), Down gives row 0 and Up gives -2, which is ignored. A step past
    // either end does nothing.
    const int row = list->currentRow() + step;
    if (row < 0 || row >= list->count()) return;
    list->setCurrentRow(row);
    // Any list other than the name and style lists is treated as the size list.
    if (list == FontName)
        FontNameClick();
    else if (list == Fontstyle)
        FontstyleClick();
    else
        fontsizeClick();
}

bool TextStampForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QListWidget* list = watched == EFontName    ? FontName
                            : watched == EFontstyle ? Fontstyle
                            : watched == EFontSize  ? fontsize
                                                    : nullptr;
        // Up and Down are consumed so the edit does not act on them too. Other keys, and other
        // watched objects, pass on unchanged.
        if (list && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            StepList(list, key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

}  // namespace glow

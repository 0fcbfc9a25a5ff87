// The main window's commands: one table gives every menu item and toolbar button its
// component name, caption with mnemonic, shortcut, picture, enabling rule and handler.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <iterator>
#include <vector>

#include "core/document/Document.h"
#include "ui/app/TMainForm.h"
#include "ui/common/Controls.h"
#include "ui/common/Pictures.h"
#include "ui/document/FramesArea.h"
#include "ui/editor/CanvasArea.h"
#include "ui/output/OutputArea.h"
#include "ui/output/SoundActivityArea.h"

namespace glow {

const TMainForm::Command TMainForm::kCommands[] = {
    // clang-format off
    // File
    {.menu = "File", .item = "New1", .caption = "&New", .shortcut = QKeySequence::New, .button = "SBNew",
     .buttonText = "New", .slot = 100, .handler = [](TMainForm& m) { m.New1Click(); }},
    {.menu = "File", .item = "Open1", .caption = "&Open", .shortcut = QKeySequence::Open, .button = "SBLoad",
     .buttonText = "Open", .slot = 101, .handler = [](TMainForm& m) { m.SBLoadClick(); }},
    // "Save" runs the toolbar's save, so both ways to save without a new name work alike.
    {.menu = "File", .item = "Save", .caption = "&Save", .shortcut = QKeySequence::Save, .button = "Filesave",
     .buttonText = "Save", .slot = 102, .enable = Enable::Save,
     .handler = [](TMainForm& m) { m.FilesaveClick(); }},
    {.menu = "File", .item = "SaveAs1", .caption = "Save &As..", .shortcut = QKeySequence::SaveAs,
     .enable = Enable::Editing, .handler = [](TMainForm& m) { m.SaveAs1Click(); }},
    {.menu = "File", .item = "Exit1", .caption = "E&xit", .shortcut = QKeySequence::Quit, .separatorBefore = true,
     .handler = [](TMainForm& m) { m.Exit1Click(); }},
    // Edit
    {.menu = "Edit", .item = "InsertFrame1", .caption = "&Insert Frame", .button = "SBInsert",
     .buttonText = "Ins", .buttonName = "Insert Frame", .slot = 110, .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.frames().SBInsertClick(); }},
    {.button = "SBDelete", .buttonText = "Del", .buttonName = "Delete Frame", .slot = 111,
     .enable = Enable::Editing, .handler = [](TMainForm& m) { m.frames().SBDeleteClick(); }},
    {.menu = "Edit", .item = "DeleteFrames1", .caption = "&Delete Frame(s)", .shortcut = QKeySequence::Delete,
     .enable = Enable::Editing, .handler = [](TMainForm& m) { m.DeleteFrames1Click(); }},
    {.menu = "Edit", .item = "CutFrame1", .caption = "Cu&t Frame", .shortcut = QKeySequence::Cut,
     .button = "SBCut", .buttonText = "Cut", .buttonName = "Cut Frame", .slot = 112, .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.frames().SBCutClick(); }},
    {.button = "SBCopy", .buttonText = "Copy", .buttonName = "Copy Frame", .slot = 113, .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.frames().SBCopyClick(); }},
    {.menu = "Edit", .item = "CopyFrame1", .caption = "&Copy Frame(s)", .shortcut = QKeySequence::Copy,
     .enable = Enable::Editing, .handler = [](TMainForm& m) { m.CopyFrame1Click(); }},
    // The menu item comes on with the other Edit items only once there is a frame to paste.
    {.menu = "Edit", .item = "PasteFrame1", .caption = "&Paste Frame", .shortcut = QKeySequence::Paste,
     .button = "SBPaste", .buttonText = "Paste", .buttonName = "Paste Frame", .slot = 114,
     .enable = Enable::Paste, .handler = [](TMainForm& m) { m.frames().SBPasteClick(); }},
    {.menu = "Edit", .item = "DeleteAllFrames1", .caption = "Delete &All Frames", .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.DeleteAllFrames1Click(); }},
    {.menu = "Edit", .item = "FrameUp1", .caption = "Frame &Up", .button = "SBUp", .buttonText = "Up",
     .buttonName = "Frame Up", .slot = 115, .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.frames().SBUpClick(); }},
    {.menu = "Edit", .item = "FrameDown1", .caption = "Frame Do&wn", .button = "SBDown", .buttonText = "Down",
     .buttonName = "Frame Down", .slot = 116, .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.frames().SBDownClick(); }},
    {.menu = "Edit", .item = "ChangeIntensity1", .caption = "C&hange Intensity", .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.ChangeIntensity1Click(); }},
    // Paint
    {.menu = "Paint", .item = "SelectArea1", .caption = "&Select Area", .button = "SBSel", .buttonText = "Sel",
     .buttonName = "Select Area", .slot = 120, .enable = Enable::Editing, .tool = ToolSelect,
     .handler = [](TMainForm& m) { m.canvas().SBSelClick(); }},
    {.menu = "Paint", .item = "Pen1", .caption = "&Pen", .button = "SBPen", .buttonText = "Pen", .slot = 121,
     .enable = Enable::Editing, .tool = ToolPen, .handler = [](TMainForm& m) { m.canvas().SBPenClick(); }},
    {.menu = "Paint", .item = "Line1", .caption = "&Line", .button = "SBLine", .buttonText = "Line", .slot = 122,
     .enable = Enable::Editing, .tool = ToolLine, .handler = [](TMainForm& m) { m.canvas().SBLineClick(); }},
    {.menu = "Paint", .item = "Rectangle1", .caption = "&Rectangle", .button = "SBRect", .buttonText = "Rect",
     .buttonName = "Rectangle", .slot = 123, .enable = Enable::Editing, .tool = ToolRect,
     .handler = [](TMainForm& m) { m.canvas().SBRectClick(); }},
    {.menu = "Paint", .item = "FillRectangle1", .caption = "&Fill Rectangle", .button = "SBFillrect",
     .buttonText = "Fill", .buttonName = "Fill Rectangle", .slot = 124, .enable = Enable::Editing,
     .tool = ToolFillRect, .handler = [](TMainForm& m) { m.canvas().SBFillrectClick(); }},
    {.button = "SBText", .buttonText = "Text", .slot = 125, .enable = Enable::Editing, .tool = ToolText,
     .handler = [](TMainForm& m) { m.canvas().SBTextClick(); }},
    {.menu = "Paint", .item = "LoadPicture1", .caption = "Load Pi&cture", .button = "SBPic", .buttonText = "Pic",
     .buttonName = "Load Picture", .slot = 126, .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.canvas().SBPicClick(); }},
    {.menu = "Paint", .item = "ZoomOut1", .caption = "Zoom &Out", .shortcut = QKeySequence::ZoomOut,
     .button = "SBZoomOut", .buttonText = "Zoom-", .buttonName = "Zoom Out", .slot = 127,
     .enable = Enable::Editing, .handler = [](TMainForm& m) { m.canvas().SBZoomOutClick(); }},
    {.menu = "Paint", .item = "ZoomIn1", .caption = "Zoom &In", .shortcut = QKeySequence::ZoomIn,
     .button = "SBZoomin", .buttonText = "Zoom+", .buttonName = "Zoom In", .slot = 128, .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.canvas().SBZoominClick(); }},
    // Tools
    {.menu = "Tools", .item = "Sendon56K", .caption = "&Send", .button = "SBSEnd", .buttonText = "Send",
     .slot = 200, .enable = Enable::Document, .handler = [](TMainForm& m) { m.output().Sendon56KClick(); }},
    {.menu = "Tools", .item = "WritetoMMC", .caption = "&Write to MMC", .button = "SBMMC", .buttonText = "SD",
     .buttonName = "Write to MMC", .slot = 201, .enable = Enable::Document,
     .handler = [](TMainForm& m) { m.WritetoMMCClick(); }},
    {.menu = "Tools", .item = "Demo1", .caption = "&Demo", .button = "SBDemo", .buttonText = "Demo", .slot = 202,
     .enable = Enable::Editing, .handler = [](TMainForm& m) { m.SBDemoClick(); }},
    {.menu = "Tools", .item = "OpenWiring", .caption = "Open Wi&ring", .enable = Enable::Document,
     .handler = [](TMainForm& m) { m.OpenWiringClick(); }},
    {.menu = "Tools", .item = "ApplyMaskFilter1", .caption = "Apply &Mask Filter", .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.frames().ApplyMaskFilter1Click(); }},
    // The menu item stays usable without a document; the button does not.
    {.menu = "Tools", .item = "ProgramSelect1", .caption = "&Program Select", .button = "SBClock",
     .buttonText = "PG", .buttonName = "Program Select", .slot = 203, .buttonEnable = Enable::Editing,
     .handler = [](TMainForm& m) { m.ProgramSelect1Click(); }},
    {.menu = "Tools", .item = "ViewDesign1", .caption = "&View Design",
     .handler = [](TMainForm& m) { m.ViewDesign1Click(); }},
    {.menu = "Tools", .item = "RunView1", .caption = "R&un View",
     .handler = [](TMainForm& m) { m.RunView1Click(); }},
    // Insert
    {.menu = "Insert", .item = "Border1", .caption = "&Border", .button = "BBorder", .buttonText = "Border",
     .slot = 210, .enable = Enable::Editing, .handler = [](TMainForm& m) { m.BBorderClick(); }},
    {.menu = "Insert", .item = "Effect1", .caption = "&Effect", .button = "BBEffect", .buttonText = "Effect",
     .slot = 211, .enable = Enable::Editing, .handler = [](TMainForm& m) { m.BBEffectClick(); }},
    {.menu = "Insert", .item = "MoveLR1", .caption = "&Move L / R", .button = "BBMove", .buttonText = " Move",
     .slot = 212, .enable = Enable::Editing, .handler = [](TMainForm& m) { m.BBMoveClick(); }},
    {.menu = "Insert", .item = "TesraVinto1", .caption = "&Tesra Vinto", .button = "BBTesra",
     .buttonText = "Tesra Vinto", .slot = 213, .enable = Enable::SignEditor,
     .handler = [](TMainForm& m) { m.BBTesraClick(); }},
    {.menu = "Insert", .item = "LoadGif1", .caption = "Load &Gif", .button = "BBLoadgif",
     .buttonText = "Laod Gif", .slot = 214, .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.BBLoadgifClick(); }},
    {.menu = "Insert", .item = "LoadSWF1", .caption = "Load S&WF", .button = "BBLoadSWF",
     .buttonText = "Laod SWF", .slot = 215, .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.BBLoadSWFClick(); }},
    // Runs the video importer like its toolbar button does.
    {.menu = "Insert", .item = "LoadMovie1", .caption = "Load M&ovie", .button = "BBmovie", .buttonText = "Movie",
     .buttonName = "Load Movie", .slot = 216, .enable = Enable::Editing,
     .handler = [](TMainForm& m) { m.BBmovieClick(); }},
    // Options > Setting Comport > Com1..Com16: buildPortMenu.
    {.menu = "Help", .item = "About1", .caption = "&About", .handler = [](TMainForm& m) { m.About1Click(); }},
    // clang-format on
};

namespace {
QString text(const char* s) { return QString::fromLatin1(s); }

// The desktop's keys for a standard command; where a desktop has none for Save As or Exit,
// the keys most desktops use.
QKeySequence standardKeys(QKeySequence::StandardKey key) {
    const QKeySequence keys(key);
    if (!keys.isEmpty()) return keys;
    if (key == QKeySequence::SaveAs) return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    if (key == QKeySequence::Quit) return QKeySequence(Qt::CTRL | Qt::Key_Q);
    return keys;
}
}  // namespace

void TMainForm::buildCommands() {
    buildMenus();
    for (const Command& c : kCommands)
        if (c.item) addMenuItem(c);
    buildPortMenu();
    buildToolBars();
}

void TMainForm::buildMenus() {
    struct MenuSpec {
        const char* name;
        const char* caption;
        const char* parent;
    };
    for (const MenuSpec& m :
         {MenuSpec{"File", "&File", nullptr}, MenuSpec{"Edit", "&Edit", nullptr},
          MenuSpec{"Paint", "&Paint", nullptr}, MenuSpec{"Tools", "&Tools", nullptr},
          MenuSpec{"Insert", "&Insert", nullptr}, MenuSpec{"Options", "&Options", nullptr},
          MenuSpec{"SettingComport", "&Setting Comport", "Options"}, MenuSpec{"Help", "&Help", nullptr}}) {
        QMenu* menu = m.parent ? menus_.value(text(m.parent))->addMenu(text(m.caption))
                               : menuBar()->addMenu(text(m.caption));
        menu->setObjectName(text(m.name));
        menus_.insert(text(m.name), menu);
    }
}

void TMainForm::addMenuItem(const Command& c) {
    QMenu* menu = menus_.value(text(c.menu));
    if (c.separatorBefore) menu->addSeparator();
    QAction* a = menu->addAction(text(c.caption));
    a->setObjectName(text(c.item));
    // An item that runs a toolbar button's command shows the button's picture.
    if (c.button) a->setIcon(toolbarPicture(text(c.button)));
    a->setShortcut(standardKeys(c.shortcut));
    const auto handler = c.handler;
    connect(a, &QAction::triggered, this, [this, handler] { handler(*this); });
    items_.insert(text(c.item), a);
    enabling_.push_back({a, c.enable});
}

// Options > Setting Comport: Com1Click..Com16Click, one handler for the sixteen items, of
// which one is checked.
void TMainForm::buildPortMenu() {
    QMenu* menu = menus_.value(QStringLiteral("SettingComport"));
    auto* group = new QActionGroup(this);
    QList<QAction*> com;
    for (int n = 1; n <= kComPorts; ++n) {
        const QString digits = QString::number(n);
        // Com&1 .. Com&9, Com1&0 .. Com1&6: the last digit is the mnemonic.
        QAction* a =
            menu->addAction(QStringLiteral("Com") + digits.chopped(1) + QLatin1Char('&') + digits.right(1));
        a->setObjectName(QStringLiteral("Com%1").arg(n));
        a->setCheckable(true);
        group->addAction(a);
        // The item turned on chooses the port, from the menu or set by a program.
        connect(a, &QAction::toggled, this, [this, n](bool on) {
            if (on) output_->ComClick(n);
        });
        items_.insert(a->objectName(), a);
        com << a;
    }
    output_->attachPortMenu(menu, com);
    com.first()->setChecked(true);
}

// The two rows of buttons, a separator between groups (the tens of the slots). A row the
// screen has no room for is broken before the group that would not fit, and every row is at
// least as wide as its buttons: at the window's least width each command is a button, none
// hidden behind the row's extension button, whatever the font.
void TMainForm::buildToolBars() {
    std::vector<const Command*> onBars;
    for (const Command& c : kCommands)
        if (c.button) onBars.push_back(&c);
    std::sort(onBars.begin(), onBars.end(),
              [](const Command* a, const Command* b) { return a->slot < b->slot; });
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Less the frame the desktop puts around the window.
    const int room = screen ? screen->availableGeometry().width() - 16 : 1180;
    std::vector<QToolBar*> bars;
    const auto newRow = [&](int row) {
        if (!bars.empty()) addToolBarBreak();
        QToolBar* bar = addToolBar(row == 1 ? QStringLiteral("Edit commands")
                                            : QStringLiteral("Output and insert commands"));
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(bars.size() + 1));
        bar->setMovable(false);
        bars.push_back(bar);
        return bar;
    };
    for (auto group = onBars.begin(); group != onBars.end();) {
        const int row = (*group)->slot / 100, tens = (*group)->slot / 10;
        const auto end =
            std::find_if(group, onBars.end(), [tens](const Command* c) { return c->slot / 10 != tens; });
        const bool sameRow = group != onBars.begin() && (*std::prev(group))->slot / 100 == row;
        QToolBar* bar = sameRow ? bars.back() : newRow(row);
        QList<QAction*> added;
        if (sameRow) added << bar->addSeparator();
        for (auto c = group; c != end; ++c) added << addToolButton(bar, **c);
        if (sameRow && bar->sizeHint().width() > room) {
            for (QAction* a : added) bar->removeAction(a);
            delete added.takeFirst();  // the separator
            newRow(row)->addActions(added);
        }
        group = end;
    }
    for (QToolBar* bar : bars) bar->setMinimumWidth(bar->sizeHint().width());
    output_->setPortCommands({item(QStringLiteral("Sendon56K")), button(QStringLiteral("SBSEnd")),
                              item(QStringLiteral("ProgramSelect1")), button(QStringLiteral("SBClock"))});
    soundActivity_->setProgramSelectButton(button(QStringLiteral("SBClock")));
}

QAction* TMainForm::addToolButton(QToolBar* bar, const Command& c) {
    auto* b = new QToolButton(bar);
    const QString caption = text(c.buttonText);
    b->setText(caption);
    // The caption names the button where no other name is given.
    nameControl(b, text(c.button), c.buttonName ? text(c.buttonName) : caption.trimmed());
    // Speed buttons show their picture in place of the caption, bit buttons (BB...) beside it;
    // a picture that is missing leaves the caption alone.
    const QIcon picture = toolbarPicture(text(c.button));
    const bool bitButton = text(c.button).startsWith(QLatin1String("BB"));
    b->setIcon(picture);
    b->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly
                          : bitButton      ? Qt::ToolButtonTextBesideIcon
                                           : Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::TabFocus);
    const auto handler = c.handler;
    QAction* placed = bar->addWidget(b);
    buttons_.insert(text(c.button), b);
    enabling_.push_back({b, c.buttonEnable.value_or(c.enable)});
    // One tool button is down at a time (toolChosen); each stays a Tab stop of its own.
    // A tool acts whenever its button changes, however it is pressed: the handler puts the
    // button down again when it was let up.
    if (c.tool >= 0) {
        b->setCheckable(true);
        toolButtons_.insert(c.tool, b);
        connect(b, &QToolButton::toggled, this, [this, handler] { handler(*this); });
    } else {
        connect(b, &QToolButton::clicked, this, [this, handler] { handler(*this); });
    }
    return placed;
}

}  // namespace glow

// The main window's commands: one table gives every menu item and toolbar button its
// component name, caption with mnemonic, shortcut, picture, enabling rule and handler.
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "core/document/Document.h"
#include "ui/app/TMainForm.h"
#include "ui/common/Controls.h"
#include "ui/document/FramesArea.h"
#include "ui/editor/CanvasArea.h"
#include "ui/output/OutputArea.h"

namespace glow {

std::vector<TMainForm::Command> TMainForm::commandTable() {
    using K = QKeySequence;
    auto frames = [this](void (FramesArea::*h)()) { return [this, h] { (frames_->*h)(); }; };
    auto canvas = [this](void (CanvasArea::*h)()) { return [this, h] { (canvas_->*h)(); }; };
    auto shell = [this](auto h) { return [this, h] { (this->*h)(); }; };
    const Enable E = Enable::Editing;
    std::vector<Command> t = {
        // File
        {.menu = "File",
         .item = "New1",
         .caption = "&New",
         .shortcut = K::New,
         .button = "SBNew",
         .buttonText = "New",
         .slot = 100,
         .handler = shell(&TMainForm::New1Click)},
        {.menu = "File",
         .item = "Open1",
         .caption = "&Open",
         .shortcut = K::Open,
         .button = "SBLoad",
         .buttonText = "Open",
         .slot = 101,
         .handler = shell(&TMainForm::SBLoadClick)},
        // "Save" runs the toolbar's save, so both ways to save without a new name work alike.
        {.menu = "File",
         .item = "Save",
         .caption = "&Save",
         .shortcut = K::Save,
         .button = "Filesave",
         .buttonText = "Save",
         .slot = 102,
         .enable = Enable::Save,
         .handler = shell(&TMainForm::FilesaveClick)},
        {.menu = "File",
         .item = "SaveAs1",
         .caption = "Save &As..",
         .shortcut = K::SaveAs,
         .enable = E,
         .handler = shell(&TMainForm::SaveAs1Click)},
        {.menu = "File",
         .item = "Exit1",
         .caption = "E&xit",
         .shortcut = K::Quit,
         .separatorBefore = true,
         .handler = shell(&TMainForm::Exit1Click)},
        // Edit
        {.menu = "Edit",
         .item = "InsertFrame1",
         .caption = "&Insert Frame",
         .button = "SBInsert",
         .buttonText = "Ins",
         .buttonName = "Insert Frame",
         .slot = 110,
         .enable = E,
         .handler = frames(&FramesArea::SBInsertClick)},
        {.button = "SBDelete",
         .buttonText = "Del",
         .buttonName = "Delete Frame",
         .slot = 111,
         .enable = E,
         .handler = frames(&FramesArea::SBDeleteClick)},
        {.menu = "Edit",
         .item = "DeleteFrames1",
         .caption = "&Delete Frame(s)",
         .shortcut = K::Delete,
         .enable = E,
         .handler = shell(&TMainForm::DeleteFrames1Click)},
        {.menu = "Edit",
         .item = "CutFrame1",
         .caption = "Cu&t Frame",
         .shortcut = K::Cut,
         .button = "SBCut",
         .buttonText = "Cut",
         .buttonName = "Cut Frame",
         .slot = 112,
         .enable = E,
         .handler = frames(&FramesArea::SBCutClick)},
        {.button = "SBCopy",
         .buttonText = "Copy",
         .buttonName = "Copy Frame",
         .slot = 113,
         .enable = E,
         .handler = frames(&FramesArea::SBCopyClick)},
        {.menu = "Edit",
         .item = "CopyFrame1",
         .caption = "&Copy Frame(s)",
         .shortcut = K::Copy,
         .enable = E,
         .handler = shell(&TMainForm::CopyFrame1Click)},
        // The menu item comes on with the other Edit items only once there is a frame to paste.
        {.menu = "Edit",
         .item = "PasteFrame1",
         .caption = "&Paste Frame",
         .shortcut = K::Paste,
         .button = "SBPaste",
         .buttonText = "Paste",
         .buttonName = "Paste Frame",
         .slot = 114,
         .enable = Enable::Paste,
         .handler = frames(&FramesArea::SBPasteClick)},
        {.menu = "Edit",
         .item = "DeleteAllFrames1",
         .caption = "Delete &All Frames",
         .enable = E,
         .handler = shell(&TMainForm::DeleteAllFrames1Click)},
        {.menu = "Edit",
         .item = "FrameUp1",
         .caption = "Frame &Up",
         .button = "SBUp",
         .buttonText = "Up",
         .buttonName = "Frame Up",
         .slot = 115,
         .enable = E,
         .handler = frames(&FramesArea::SBUpClick)},
        {.menu = "Edit",
         .item = "FrameDown1",
         .caption = "Frame Do&wn",
         .button = "SBDown",
         .buttonText = "Down",
         .buttonName = "Frame Down",
         .slot = 116,
         .enable = E,
         .handler = frames(&FramesArea::SBDownClick)},
        {.menu = "Edit",
         .item = "ChangeIntensity1",
         .caption = "C&hange Intensity",
         .enable = E,
         .handler = shell(&TMainForm::ChangeIntensity1Click)},
        // Paint
        {.menu = "Paint",
         .item = "SelectArea1",
         .caption = "&Select Area",
         .button = "SBSel",
         .buttonText = "Sel",
         .buttonName = "Select Area",
         .slot = 120,
         .enable = E,
         .tool = ToolSelect,
         .handler = canvas(&CanvasArea::SBSelClick)},
        {.menu = "Paint",
         .item = "Pen1",
         .caption = "&Pen",
         .button = "SBPen",
         .buttonText = "Pen",
         .slot = 121,
         .enable = E,
         .tool = ToolPen,
         .handler = canvas(&CanvasArea::SBPenClick)},
        {.menu = "Paint",
         .item = "Line1",
         .caption = "&Line",
         .button = "SBLine",
         .buttonText = "Line",
         .slot = 122,
         .enable = E,
         .tool = ToolLine,
         .handler = canvas(&CanvasArea::SBLineClick)},
        {.menu = "Paint",
         .item = "Rectangle1",
         .caption = "&Rectangle",
         .button = "SBRect",
         .buttonText = "Rect",
         .buttonName = "Rectangle",
         .slot = 123,
         .enable = E,
         .tool = ToolRect,
         .handler = canvas(&CanvasArea::SBRectClick)},
        {.menu = "Paint",
         .item = "FillRectangle1",
         .caption = "&Fill Rectangle",
         .button = "SBFillrect",
         .buttonText = "Fill",
         .buttonName = "Fill Rectangle",
         .slot = 124,
         .enable = E,
         .tool = ToolFillRect,
         .handler = canvas(&CanvasArea::SBFillrectClick)},
        {.button = "SBText",
         .buttonText = "Text",
         .slot = 125,
         .enable = E,
         .tool = ToolText,
         .handler = canvas(&CanvasArea::SBTextClick)},
        {.menu = "Paint",
         .item = "LoadPicture1",
         .caption = "Load Pi&cture",
         .button = "SBPic",
         .buttonText = "Pic",
         .buttonName = "Load Picture",
         .slot = 126,
         .enable = E,
         .handler = canvas(&CanvasArea::SBPicClick)},
        {.menu = "Paint",
         .item = "ZoomOut1",
         .caption = "Zoom &Out",
         .shortcut = K::ZoomOut,
         .button = "SBZoomOut",
         .buttonText = "Zoom-",
         .buttonName = "Zoom Out",
         .slot = 127,
         .enable = E,
         .handler = canvas(&CanvasArea::SBZoomOutClick)},
        {.menu = "Paint",
         .item = "ZoomIn1",
         .caption = "Zoom &In",
         .shortcut = K::ZoomIn,
         .button = "SBZoomin",
         .buttonText = "Zoom+",
         .buttonName = "Zoom In",
         .slot = 128,
         .enable = E,
         .handler = canvas(&CanvasArea::SBZoominClick)},
        // Tools
        {.menu = "Tools",
         .item = "Sendon56K",
         .caption = "&Send",
         .button = "SBSEnd",
         .buttonText = "Send",
         .slot = 200,
         .enable = Enable::Document,
         .handler = [this] { output_->Sendon56KClick(); }},
        {.menu = "Tools",
         .item = "WritetoMMC",
         .caption = "&Write to MMC",
         .button = "SBMMC",
         .buttonText = "SD",
         .buttonName = "Write to MMC",
         .slot = 201,
         .enable = Enable::Document,
         .handler = shell(&TMainForm::WritetoMMCClick)},
        {.menu = "Tools",
         .item = "Demo1",
         .caption = "&Demo",
         .button = "SBDemo",
         .buttonText = "Demo",
         .slot = 202,
         .enable = E,
         .handler = shell(&TMainForm::SBDemoClick)},
        {.menu = "Tools",
         .item = "OpenWiring",
         .caption = "Open Wi&ring",
         .enable = Enable::Document,
         .handler = shell(&TMainForm::OpenWiringClick)},
        {.menu = "Tools",
         .item = "ApplyMaskFilter1",
         .caption = "Apply &Mask Filter",
         .enable = E,
         .handler = frames(&FramesArea::ApplyMaskFilter1Click)},
        // The menu item stays usable without a document; the button does not.
        {.menu = "Tools",
         .item = "ProgramSelect1",
         .caption = "&Program Select",
         .button = "SBClock",
         .buttonText = "PG",
         .buttonName = "Program Select",
         .slot = 203,
         .buttonEnable = E,
         .handler = shell(&TMainForm::ProgramSelect1Click)},
        {.menu = "Tools",
         .item = "ViewDesign1",
         .caption = "&View Design",
         .handler = shell(&TMainForm::ViewDesign1Click)},
        {.menu = "Tools",
         .item = "RunView1",
         .caption = "R&un View",
         .handler = shell(&TMainForm::RunView1Click)},
        // Insert
        {.menu = "Insert",
         .item = "Border1",
         .caption = "&Border",
         .button = "BBorder",
         .buttonText = "Border",
         .slot = 210,
         .enable = E,
         .handler = shell(&TMainForm::BBorderClick)},
        {.menu = "Insert",
         .item = "Effect1",
         .caption = "&Effect",
         .button = "BBEffect",
         .buttonText = "Effect",
         .slot = 211,
         .enable = E,
         .handler = shell(&TMainForm::BBEffectClick)},
        {.menu = "Insert",
         .item = "MoveLR1",
         .caption = "&Move L / R",
         .button = "BBMove",
         .buttonText = " Move",
         .slot = 212,
         .enable = E,
         .handler = shell(&TMainForm::BBMoveClick)},
        {.menu = "Insert",
         .item = "TesraVinto1",
         .caption = "&Tesra Vinto",
         .button = "BBTesra",
         .buttonText = "Tesra Vinto",
         .slot = 213,
         .enable = Enable::SignEditor,
         .handler = shell(&TMainForm::BBTesraClick)},
        {.menu = "Insert",
         .item = "LoadGif1",
         .caption = "Load &Gif",
         .button = "BBLoadgif",
         .buttonText = "Laod Gif",
         .slot = 214,
         .enable = E,
         .handler = shell(&TMainForm::BBLoadgifClick)},
        {.menu = "Insert",
         .item = "LoadSWF1",
         .caption = "Load S&WF",
         .button = "BBLoadSWF",
         .buttonText = "Laod SWF",
         .slot = 215,
         .enable = E,
         .handler = shell(&TMainForm::BBLoadSWFClick)},
        // Runs the video importer like its toolbar button does.
        {.menu = "Insert",
         .item = "LoadMovie1",
         .caption = "Load M&ovie",
         .button = "BBmovie",
         .buttonText = "Movie",
         .buttonName = "Load Movie",
         .slot = 216,
         .enable = E,
         .handler = shell(&TMainForm::BBmovieClick)},
    };
    // Options > Setting Comport: Com1Click..Com16Click, one handler for the sixteen items.
    for (int n = 1; n <= kComPorts; ++n) {
        const QString digits = QString::number(n);
        t.push_back({.menu = "SettingComport",
                     .item = QStringLiteral("Com%1").arg(n),
                     .caption = QStringLiteral("Com") + digits.left(digits.size() - 1) + QLatin1Char('&') +
                                digits.right(1),
                     .checkable = true,
                     .handler = [this, n] { output_->ComClick(n); }});
    }
    t.push_back(
        {.menu = "Help", .item = "About1", .caption = "&About", .handler = shell(&TMainForm::About1Click)});
    return t;
}

void TMainForm::buildCommands() {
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
        QMenu* menu =
            m.parent ? menus_.value(QString::fromLatin1(m.parent))->addMenu(QString::fromLatin1(m.caption))
                     : menuBar()->addMenu(QString::fromLatin1(m.caption));
        menu->setObjectName(QString::fromLatin1(m.name));
        menus_.insert(QString::fromLatin1(m.name), menu);
    }

    QToolBar* bars[2] = {};
    for (int i = 0; i < 2; ++i) {
        if (i == 1) addToolBarBreak();
        bars[i] = addToolBar(i == 0 ? QStringLiteral("Edit commands")
                                    : QStringLiteral("Output and insert commands"));
        bars[i]->setObjectName(QStringLiteral("ToolBar%1").arg(i + 1));
        bars[i]->setMovable(false);
    }
    auto* tools = new QButtonGroup(this);
    tools->setExclusive(true);
    auto* ports = new QActionGroup(this);

    std::vector<Command> table = commandTable();
    std::vector<const Command*> onBars;
    for (const Command& c : table) {
        if (!c.item.isEmpty()) {
            QMenu* menu = menus_.value(c.menu);
            if (c.separatorBefore) menu->addSeparator();
            QAction* a = menu->addAction(c.caption);
            a->setObjectName(c.item);
            a->setShortcut(c.shortcut);
            a->setCheckable(c.checkable);
            if (c.checkable) ports->addAction(a);
            connect(a, &QAction::triggered, this, c.handler);
            items_.insert(c.item, a);
            enabling_.push_back({a, c.enable});
        }
        if (!c.button.isEmpty()) onBars.push_back(&c);
    }
    std::sort(onBars.begin(), onBars.end(),
              [](const Command* a, const Command* b) { return a->slot < b->slot; });
    const Command* previous = nullptr;
    for (const Command* c : onBars) {
        QToolBar* bar = bars[c->slot / 100 - 1];
        if (previous && previous->slot / 100 == c->slot / 100 && previous->slot / 10 != c->slot / 10)
            bar->addSeparator();
        previous = c;
        auto* b = new QToolButton(bar);
        b->setText(c->buttonText);
        // A picture that is missing leaves the button with its text.
        const QString picture = QStringLiteral(":/toolbar/%1.png").arg(c->button);
        if (QFile::exists(picture)) {
            b->setIcon(QIcon(picture));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        } else {
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        nameControl(b, c->button, c->buttonName);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QToolButton::clicked, this, c->handler);
        bar->addWidget(b);
        buttons_.insert(c->button, b);
        enabling_.push_back({b, c->buttonEnable.value_or(c->enable)});
        if (c->tool >= 0) {
            b->setCheckable(true);
            tools->addButton(b);
            toolButtons_.insert(c->tool, b);
        }
    }

    QList<QAction*> com;
    for (int n = 1; n <= kComPorts; ++n) com << item(QStringLiteral("Com%1").arg(n));
    com.first()->setChecked(true);
    output_->attachPortMenu(menus_.value(QStringLiteral("SettingComport")), com);
    output_->setPortCommands({item(QStringLiteral("Sendon56K")), button(QStringLiteral("SBSEnd")),
                              item(QStringLiteral("ProgramSelect1")), button(QStringLiteral("SBClock"))});
}

}  // namespace glow

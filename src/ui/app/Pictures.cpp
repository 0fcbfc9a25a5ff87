/*
 * Loads the program's pictures from Qt resources by folder and number or component name, and puts
 * them on a main window's toolbar buttons and menu items. Every loader first makes sure the
 * resource list is registered; a missing picture gives a null icon, which applyToolbarPictures
 * takes as a reason to leave the button alone. Menu items borrow the picture of the toolbar button
 * paired with them in kMenuButtons.
 */
#include "ui/app/Pictures.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <utility>

// The resource list lives in a static library, so it is pulled in and registered by name.
static void registerPictureResources() {
    // A function-local static runs its initializer once, so the resources are registered on the
    // first load only.
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)registered;
}

namespace glow {

namespace {

QPixmap load(const QString& path) {
    registerPictureResources();
    return QPixmap(path);
}

QIcon iconOf(const QString& path) {
    const QPixmap pm = load(path);
    return pm.isNull() ? QIcon() : QIcon(pm);
}

// The menu items that run a toolbar button's command, and that button.
constexpr std::array<std::pair<const char*, const char*>, 27> kMenuButtons{{
    {"New1", "SBNew"},
    {"Open1", "SBLoad"},
    {"Save", "Filesave"},
    {"InsertFrame1", "SBInsert"},
    {"CutFrame1", "SBCut"},
    {"PasteFrame1", "SBPaste"},
    {"FrameUp1", "SBUp"},
    {"FrameDown1", "SBDown"},
    {"SelectArea1", "SBSel"},
    {"Pen1", "SBPen"},
    {"Line1", "SBLine"},
    {"Rectangle1", "SBRect"},
    {"FillRectangle1", "SBFillrect"},
    {"LoadPicture1", "SBPic"},
    {"ZoomOut1", "SBZoomOut"},
    {"ZoomIn1", "SBZoomin"},
    {"Sendon56K", "SBSEnd"},
    {"WritetoMMC", "SBMMC"},
    {"Demo1", "SBDemo"},
    {"ProgramSelect1", "SBClock"},
    {"Border1", "BBorder"},
    {"Effect1", "BBEffect"},
    {"MoveLR1", "BBMove"},
    {"TesraVinto1", "BBTesra"},
    {"LoadGif1", "BBLoadgif"},
    {"LoadSWF1", "BBLoadSWF"},
    {"LoadMovie1", "BBmovie"},
}};

// First list picture of each automatic-lighting category and the category's item count.
constexpr std::array<std::pair<int, int>, 7> kAutoLightCategories{
    {{0, 8}, {8, 6}, {14, 2}, {16, 10}, {26, 2}, {28, 5}, {33, 4}}};

}  // namespace

int autoLightPictureOf(int autoEffectCode) {
    // Codes run ten per category with the category in the tens: code 31 is item 1 of category 3,
    // list picture 16 + 1 = 17, while 23 gives -1 because category 2 has only 2 items.
    if (autoEffectCode < 0) return -1;
    const int category = autoEffectCode / 10, item = autoEffectCode % 10;
    if (category >= static_cast<int>(kAutoLightCategories.size())) return -1;
    const auto [first, count] = kAutoLightCategories[static_cast<size_t>(category)];
    return item < count ? first + item : -1;
}

QIcon toolbarPicture(const QString& componentName) {
    return iconOf(QStringLiteral(":/toolbar/%1.png").arg(componentName));
}

QIcon wiringPatternPicture(int pattern) {
    // Patterns count from 0 and the files from 1, so pattern 0 is SBM1.png.
    return iconOf(QStringLiteral(":/wiring/SBM%1.png").arg(pattern + 1));
}

QIcon lightEffectPicture(int manualEffectTag) {
    return iconOf(QStringLiteral(":/effects/%1.png").arg(manualEffectTag));
}

QIcon autoLightPicture(int pictureNumber) {
    return iconOf(QStringLiteral(":/autolight/%1.png").arg(pictureNumber));
}

QPixmap paletteCursorPicture() { return load(QStringLiteral(":/palette/cursor.png")); }

QImage borderStripPicture(BorderStripList list, int index) {
    // Loads straight into a QImage rather than through load, so it registers here itself.
    registerPictureResources();
    const QString folder =
        list == BorderStripList::Single ? QStringLiteral("single") : QStringLiteral("colored");
    return QImage(QStringLiteral(":/borders/%1/%2.png").arg(folder).arg(index));
}

void applyToolbarPictures(QMainWindow& window) {
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        for (QToolButton* b : bar->findChildren<QToolButton*>()) {
            const QIcon icon = toolbarPicture(b->objectName());
            if (icon.isNull()) continue;
            b->setIcon(icon);
            const QString caption = b->text().trimmed();
            // The trimmed caption fills only a tooltip or accessible name not already set.
            if (b->toolTip().isEmpty()) b->setToolTip(caption);
            if (b->accessibleName().isEmpty()) b->setAccessibleName(caption);
            const bool bitButton = b->objectName().startsWith(QLatin1String("BB"));
            // Buttons whose names begin with BB keep their caption beside the picture; the rest
            // show the picture alone.
            b->setToolButtonStyle(bitButton ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        }
    }
    for (QAction* a : window.menuBar()->findChildren<QAction*>()) {
        for (const auto& [item, button] : kMenuButtons)
            if (a->objectName() == QLatin1String(item)) a->setIcon(toolbarPicture(QLatin1String(button)));
    }
}

}  // namespace glow

/*
 * Loads the compiled-in pictures by resource path, registering the resource list once on first
 * use. It also maps automatic-lighting effect codes to list picture numbers. A missing picture
 * comes back null and is never an error.
 */
#include "ui/common/Pictures.h"

#include <array>

// The resource list lives in a static library, so it is pulled in and registered by name.
static void registerPictureResources() {
    // The static local's initializer runs only once, even across threads, so the resource list is
    // registered a single time.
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
    // A null pixmap becomes a null icon, not an icon holding an empty pixmap.
    return pm.isNull() ? QIcon() : QIcon(pm);
}

// First list picture of each automatic-lighting category and the category's item count.
constexpr std::array<std::pair<int, int>, 7> kAutoLightCategories{
    {{0, 8}, {8, 6}, {14, 2}, {16, 10}, {26, 2}, {28, 5}, {33, 4}}};

}  // namespace

int autoLightPictureOf(int autoEffectCode) {
    // The tens digit picks the category and the units digit the item. For example, 31 gives {16,
    // 10}, so 17; 23 gives {14, 2}, and item 3 is beyond the count, so -1; 70 has no category, so
    // -1.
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
    // Pattern numbers start at 0, file numbers at 1: pattern 0 loads SBM1.png.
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
    // QImage does not go through load, so it registers the resources itself.
    registerPictureResources();
    const QString folder =
        list == BorderStripList::Single ? QStringLiteral("single") : QStringLiteral("colored");
    return QImage(QStringLiteral(":/borders/%1/%2.png").arg(folder).arg(index));
}

}  // namespace glow

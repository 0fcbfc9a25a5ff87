/*
 * Lets the user place, edit and delete a marker for each cell of the sign over the design picture,
 * and save or load these places as a position file. The left column holds the controls. The right
 * holds a scroll area with the picture in a QLabel and a DesignOverlay on top, which draws the
 * markers and reports clicks. syncEditor copies the controls' state into editor_ before it handles
 * a click or a move. DrawPositions rebuilds the whole marker layer after most changes and, in Edit
 * mode, shows the selected marker's values back in the controls.
 */
#include "ui/output/TFView.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "core/output/PosFile.h"
#include "platform/Dialogs.h"
#include "platform/DiskSync.h"
#include "platform/PictureIO.h"
#include "ui/common/FormBuilders.h"
#include "ui/common/MainWindow.h"
#include "ui/common/ScreenFit.h"

namespace glow {
namespace {

// Without a picture the markers are placed on a black area of this size.
constexpr int kDefaultArea = 1000;
// The window's size where the screen has room for it.
const QSize kDesignedSize(815, 584);
const QColor kMarkerPen(255, 0, 0);
const QColor kSelectedPen(0, 255, 0);
const QColor kGridPen(255, 255, 0);

// The up-down's position as the window reads it: the number in its edit when that is a whole
// number (kept in range), else the last position.
int upDownValue(const UpDown* ud, const QLineEdit* edit) {
    bool ok = false;
    const int typed = edit->text().trimmed().toInt(&ok);
    // With a range of 1 to 25, an edit holding " 30 " gives 25, "7" gives 7 and "abc" gives the
    // up-down's own position.
    return ok ? std::clamp(typed, ud->minimum(), ud->maximum()) : ud->position();
}

// A speed button: a tool button that stretches across the panel.
QToolButton* speedButton(QWidget* parent, const QString& name, const QString& caption, bool checkable) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setCheckable(checkable);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Expanding horizontally, so buttons sharing a row split its width.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    nameControl(b, name);
    return b;
}

QIcon shapeIcon(MarkerShape shape) {
    // A transparent 20 by 20 pixmap with a 2-pixel black outline, used as the shape buttons' icon.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    if (shape == MarkerShape::Ellipse)
        p.drawEllipse(QRectF(3, 3, 14, 14));
    else
        p.drawRect(QRectF(3, 4, 14, 12));
    return QIcon(pm);
}

// The figure of a marker: from (left - halfWidth, top - halfHeight) to (left + halfWidth, top + halfHeight).
void drawMarker(QPainter& p, const PixelPlace& place) {
    const QRectF box(place.left - place.halfWidth, place.top - place.halfHeight, 2.0 * place.halfWidth,
                     2.0 * place.halfHeight);
    // Any shape value other than Rectangle is drawn as an ellipse. For example, left 100, top 50,
    // halfWidth 5 and halfHeight 3 give a box from (95, 47), 10 wide and 6 high.
    if (place.shape == static_cast<uint8_t>(MarkerShape::Rectangle))
        p.drawRect(box);
    else
        p.drawEllipse(box);
}

}  // namespace

DesignOverlay::DesignOverlay(QWidget* parent) : QWidget(parent) {
    // The overlay's transparent pixels let the picture label beneath show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::CrossCursor);
}

void DesignOverlay::setLayer(const QImage& layer) {
    layer_ = layer;
    // The overlay takes the layer's size, which DrawPositions makes the picture's size.
    resize(layer_.size());
    update();
}

// The whole layer is drawn on each paint; only its outlines cover the picture.
void DesignOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, layer_);
}

void DesignOverlay::mousePressEvent(QMouseEvent* event) {
    // The overlay sits at the picture's origin, so these coordinates are picture pixels.
    const QPoint pos = event->position().toPoint();
    emit mousePressed(event->button(), pos.x(), pos.y());
}

TFView::TFView(MainWindow& main)
    : TForm(main, QStringLiteral("FView"), QStringLiteral("FView")),
      editor_(main.project().design.positions) {
    setFixedSize(kDesignedSize);
    auto* outer = new QHBoxLayout(this);
    // On a screen too short for the column of controls, they scroll while OK stays below them
    // in view.
    auto* left = new QVBoxLayout();
    constexpr int kRowSpacing = 4;
    left->setSpacing(kRowSpacing);
    auto* controls = FittingScrollArea::around(this, QStringLiteral("ViewControls"));
    controls->setShrinksAlong(Qt::Vertical);
    controls->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* panel = new QWidget(controls);
    panel->setFixedWidth(220);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(kRowSpacing);
    buildPlacing(panel, grid);
    buildMarkers(panel, grid);
    controls->setWidget(panel);
    left->addWidget(controls);
    BOK = pushButton(this, QStringLiteral("BOK"), QStringLiteral("OK"));
    left->addWidget(BOK);
    outer->addLayout(left);

    ScrollBox = new QScrollArea(this);
    nameControl(ScrollBox, QStringLiteral("ScrollBox"));
    Image = new QLabel();
    nameControl(Image, QStringLiteral("Image"), QStringLiteral("Design picture"));
    Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A child of the label, so the markers scroll together with the picture.
    TransImage = new DesignOverlay(Image);
    nameControl(TransImage, QStringLiteral("TransImage"), QStringLiteral("Pixel markers"));
    ScrollBox->setWidget(Image);
    // Stretch 1 gives the picture all the width the fixed 220-pixel control column leaves.
    outer->addWidget(ScrollBox, 1);
    connectHandlers();
    describeChildren(this);
    // Sizes the label and the overlay before the first FormShow.
    showPicture();
}

// Load BMP, the modes, Delete, the X and Y bars of the selected pixel, Auto Place.
void TFView::buildPlacing(QWidget* panel, QGridLayout* grid) {
    // Rows continue after whatever the grid already holds. buildMarkers starts the same way, so
    // its rows follow these.
    int row = grid->rowCount();
    BLoadBMP = pushButton(panel, QStringLiteral("BLoadBMP"), QStringLiteral("Load BMP"));
    grid->addWidget(BLoadBMP, row++, 0, 1, 4);
    SBPlace = speedButton(panel, QStringLiteral("SBPlace"), QStringLiteral("Place"), true);
    SBEdit = speedButton(panel, QStringLiteral("SBEdit"), QStringLiteral("Edit"), true);
    SBShow = speedButton(panel, QStringLiteral("SBShow"), QStringLiteral("Show Num"), true);
    auto* modes = new QButtonGroup(this);
    // Only one mode is down at a time, which syncEditor relies on to pick Place, Edit or Show Num.
    modes->setExclusive(true);
    auto* modeRow = new QHBoxLayout();
    for (QToolButton* b : {SBPlace, SBEdit, SBShow}) {
        modes->addButton(b);
        modeRow->addWidget(b);
    }
    SBPlace->setChecked(true);
    grid->addLayout(modeRow, row++, 0, 1, 4);
    SBDelete = speedButton(panel, QStringLiteral("SBDelete"), QStringLiteral("Delete"), false);
    grid->addWidget(SBDelete, row++, 0, 1, 4);

    auto scrollRow = [&](const QString& caption, const QString& name, const QString& human,
                         const QString& labelName, QScrollBar*& bar, QLabel*& label) {
        auto* l = new QLabel(caption, panel);
        bar = new QScrollBar(Qt::Horizontal, panel);
        nameControl(bar, name, human);
        // The range stays 0 to 0 until FormShow sets it from the sign size.
        bar->setRange(0, 0);
        l->setBuddy(bar);
        // The label shows the bar's value counted from 1.
        label = new QLabel(QStringLiteral("1"), panel);
        label->setObjectName(labelName);
        label->setMinimumWidth(32);
        grid->addWidget(l, row, 0);
        grid->addWidget(bar, row, 1, 1, 2);
        grid->addWidget(label, row++, 3);
    };
    scrollRow(QStringLiteral("X:"), QStringLiteral("SBX"), QStringLiteral("Pixel column"),
              QStringLiteral("LWidth"), SBX, LWidth);
    scrollRow(QStringLiteral("Y:"), QStringLiteral("SBY"), QStringLiteral("Pixel row"),
              QStringLiteral("LHeight"), SBY, LHeight);
    CBAutoplace = new QCheckBox(QStringLiteral("Auto Place"), panel);
    nameControl(CBAutoplace, QStringLiteral("CBAutoplace"));
    grid->addWidget(CBAutoplace, row++, 0, 1, 4);
}

// The marker's shape and size, its place, Clear, the grid, Save and Load.
void TFView::buildMarkers(QWidget* panel, QGridLayout* grid) {
    int row = grid->rowCount();
    SBCircle = speedButton(panel, QStringLiteral("SBCircle"), QString(), true);
    SBrect = speedButton(panel, QStringLiteral("SBrect"), QString(), true);
    SBCircle->setIcon(shapeIcon(MarkerShape::Ellipse));
    SBrect->setIcon(shapeIcon(MarkerShape::Rectangle));
    for (QToolButton* b : {SBCircle, SBrect}) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    nameControl(SBCircle, QStringLiteral("SBCircle"), QStringLiteral("Ellipse"));
    nameControl(SBrect, QStringLiteral("SBrect"), QStringLiteral("Rectangle"));
    // QButtonGroup is exclusive by default, so only one shape can be down.
    auto* shapes = new QButtonGroup(this);
    shapes->addButton(SBCircle);
    shapes->addButton(SBrect);
    SBCircle->setChecked(true);
    auto* shapeRow = new QHBoxLayout();
    shapeRow->addWidget(SBCircle);
    shapeRow->addWidget(SBrect);
    grid->addLayout(shapeRow, row++, 0, 1, 4);

    auto number = [&](const QString& caption, const QString& editName, const QString& udName, int min,
                      int max, int position, QLineEdit*& edit, UpDown*& ud) {
        const NumberEdit n = numberEdit(panel, caption, editName, udName, min, max, position);
        edit = n.edit;
        ud = n.upDown;
        grid->addWidget(n.label, row, 0, 1, 2);
        grid->addLayout(n.row, row++, 2, 1, 2);
    };
    // Half sizes start at 5. Top and Left range from 0 to 1000 until BLoadBMPClick sets them to
    // the picture's height and width.
    number(QStringLiteral("Width : "), QStringLiteral("VWidth"), QStringLiteral("VUDWidth"), kMinMarkerHalf,
           kMaxMarkerHalf, 5, VWidth, VUDWidth);
    number(QStringLiteral("Height :"), QStringLiteral("VHeight"), QStringLiteral("VUDHeight"), kMinMarkerHalf,
           kMaxMarkerHalf, 5, VHeight, VUDHeight);
    number(QStringLiteral("Top :"), QStringLiteral("VTop"), QStringLiteral("VUDTop"), 0, 1000, 0, VTop,
           VUDTop);
    number(QStringLiteral("Left :"), QStringLiteral("VLeft"), QStringLiteral("VUDLeft"), 0, 1000, 0, VLeft,
           VUDLeft);
    BClear = pushButton(panel, QStringLiteral("BClear"), QStringLiteral("Clear"));
    grid->addWidget(BClear, row++, 0, 1, 4);
    // Grid spacing ranges from 1 to 25 and starts at 1, a spacing for which DrawPositions draws no
    // lines.
    number(QStringLiteral("X Grid :"), QStringLiteral("EXGrid"), QStringLiteral("VXGrid"), 1, 25, 1, EXGrid,
           VXGrid);
    number(QStringLiteral("Y Grid :"), QStringLiteral("EYGrid"), QStringLiteral("VYGrid"), 1, 25, 1, EYGrid,
           VYGrid);
    CBShowGrid = new QCheckBox(QStringLiteral("Show Grid"), panel);
    nameControl(CBShowGrid, QStringLiteral("CBShowGrid"));
    grid->addWidget(CBShowGrid, row++, 0, 1, 4);
    BSave = pushButton(panel, QStringLiteral("BSave"), QStringLiteral("Save"));
    BLoad = pushButton(panel, QStringLiteral("BLoad"), QStringLiteral("Load"));
    grid->addWidget(BSave, row, 0, 1, 2);
    grid->addWidget(BLoad, row++, 2, 1, 2);
    // The controls keep to the top of their column; OK is below the column, at the bottom.
    grid->setRowStretch(row, 1);
}

void TFView::connectHandlers() {
    connect(BLoadBMP, &QPushButton::clicked, this, &TFView::BLoadBMPClick);
    connect(TransImage, &DesignOverlay::mousePressed, this, &TFView::TransImageMouseDown);
    // The mode and shape buttons are two groups: only the button turned on acts.
    connect(SBPlace, &QToolButton::toggled, this, &TFView::SBPlaceClick);
    connect(SBEdit, &QToolButton::toggled, this, &TFView::SBEditClick);
    connect(SBX, &QScrollBar::valueChanged, this, &TFView::SBXChange);
    connect(SBY, &QScrollBar::valueChanged, this, &TFView::SBYChange);
    connect(CBAutoplace, &QCheckBox::toggled, this, &TFView::CBAutoplaceClick);
    connect(SBCircle, &QToolButton::toggled, this, [this](bool on) {
        if (on) SBCircleClick();
    });
    connect(SBrect, &QToolButton::toggled, this, [this](bool on) {
        if (on) SBrectClick();
    });
    connect(VUDWidth, &UpDown::stepped, this, &TFView::VUDWidthClick);
    connect(VUDHeight, &UpDown::stepped, this, &TFView::VUDHeightClick);
    connect(VUDTop, &UpDown::stepped, this, &TFView::VUDTopClick);
    connect(VUDLeft, &UpDown::stepped, this, &TFView::VUDLeftClick);
    connect(VXGrid, &UpDown::stepped, this, &TFView::VXGridChanging);
    // Both grid up-downs lead to the same redraw, which reads both values itself.
    connect(VYGrid, &UpDown::stepped, this, &TFView::VXGridChanging);
    connect(SBDelete, &QToolButton::clicked, this, &TFView::SBDeleteClick);
    connect(BClear, &QPushButton::clicked, this, &TFView::BClearClick);
    connect(CBShowGrid, &QCheckBox::toggled, this, &TFView::CBShowGridClick);
    connect(BSave, &QPushButton::clicked, this, &TFView::BSaveClick);
    connect(BLoad, &QPushButton::clicked, this, &TFView::BLoadClick);
    connect(BOK, &QPushButton::clicked, this, &TFView::BOKClick);
}

DesignLayout& TFView::layout() { return project().design; }

QSize TFView::pictureSize() const {
    const Picture& pic = main_.project().design.picture;
    // An empty picture gives the 1000 by 1000 default area, which both the shown image and the
    // marker layer use.
    return pic.empty() ? QSize(kDefaultArea, kDefaultArea) : QSize(pic.width, pic.height);
}

void TFView::showPicture() {
    const Picture& pic = layout().picture;
    // With no picture, a black area is shown so the markers have a background.
    QImage shown = pic.empty() ? QImage(pictureSize(), QImage::Format_RGB32) : imageFromPicture(pic);
    if (pic.empty()) shown.fill(Qt::black);
    Image->setPixmap(QPixmap::fromImage(shown));
    Image->setFixedSize(shown.size());
    // The overlay covers the whole label, so every click on the picture reaches it.
    TransImage->setGeometry(0, 0, shown.width(), shown.height());
}

void TFView::FormShow() {
    // A screen too small for the designed size gets a smaller window: the picture scrolls, and
    // so do the controls where they must.
    setFixedSize(kDesignedSize.boundedTo(screenRoom(this, &main_)));
    // Positions are sized to the sign before the selection is clamped, so clampSelection sees the
    // new size.
    layout().positions.resize(signWidth_, signHeight_);
    editor_.clampSelection();
    showPicture();
    // A sign 16 wide gives SBX a range of 0 to 15. A sign of width 0 still gets 0 rather than -1.
    SBX->setMaximum(std::max(signWidth_ - 1, 0));
    SBY->setMaximum(std::max(signHeight_ - 1, 0));
    setSelection({0, 0});
    enablePositionEdits(false);
    {
        const QSignalBlocker quiet(SBPlace);
        SBPlace->setChecked(true);
    }
    SBPlaceClick();
}

void TFView::BLoadBMPClick() {
    const QString path = Dialogs::current().openFile(this, QStringLiteral("Open"), QString(),
                                                     QStringLiteral("Bitmaps (*.bmp);;JPEG (*.JPG) (*.jpg)"));
    if (path.isEmpty()) return;
    // Larger pictures could hold centres a position file cannot keep.
    Result<Picture> pic = loadPicture(path, kMaxDesignPicture);
    if (!pic) {
        Dialogs::current().error(this, QString::fromStdString(pic.error().message));
        return;
    }
    layout().picture = std::move(*pic);
    showPicture();
    ScrollBox->ensureVisible(0, 0);
    // Top and Left may now range over the whole picture, from 0 to its height and width.
    VUDTop->setRange(0, layout().picture.height);
    VUDLeft->setRange(0, layout().picture.width);
    setSelection({0, 0});
    DrawPositions();
}

void TFView::syncEditor() {
    // Show Num is taken when neither Place nor Edit is checked.
    editor_.mode = SBPlace->isChecked()  ? DesignMode::Place
                   : SBEdit->isChecked() ? DesignMode::Edit
                                         : DesignMode::ShowNum;
    // The selection comes from the bars, not from the editor's own copy.
    editor_.selected = {SBX->value(), SBY->value()};
    editor_.xGrid = upDownValue(VXGrid, EXGrid);
    editor_.yGrid = upDownValue(VYGrid, EYGrid);
    editor_.style.shape = SBCircle->isChecked() ? MarkerShape::Ellipse : MarkerShape::Rectangle;
    // Half sizes come from the edits, clamped to their up-down ranges, so a typed value counts
    // before it is stepped.
    editor_.style.halfWidth = static_cast<uint16_t>(upDownValue(VUDWidth, VWidth));
    editor_.style.halfHeight = static_cast<uint8_t>(upDownValue(VUDHeight, VHeight));
}

// Moves the scroll bars without a redraw for each: the caller redraws once.
void TFView::setSelection(CellPos cell) {
    {
        // With both bars blocked, the labels and the editor's selection, which their handlers
        // would update, are set by hand below.
        const QSignalBlocker blockX(SBX), blockY(SBY);
        SBX->setValue(cell.x);
        SBY->setValue(cell.y);
    }
    // Read back from the bars, which clamp to their ranges: asking for (5, 0) with SBX's maximum
    // at 3 selects (3, 0).
    editor_.selected = {SBX->value(), SBY->value()};
    LWidth->setText(QString::number(SBX->value() + 1));
    LHeight->setText(QString::number(SBY->value() + 1));
}

void TFView::TransImageMouseDown(Qt::MouseButton, int x, int y) {
    // Clicks do nothing in Show Num mode.
    if (!SBPlace->isChecked() && !SBEdit->isChecked()) return;
    // The editor must see the current mode, grid, shape and sizes before it handles the click.
    syncEditor();
    // When clickAt reports false, the selection and the layer stay as they are.
    if (!editor_.clickAt(x, y)) return;
    setSelection(editor_.selected);
    DrawPositions();
}

bool TFView::PositionFree(int left, int top) const { return editor_.positions().positionFree(left, top); }

void TFView::GotoFirstUnplaced() {
    syncEditor();
    // Same order as a click: the controls go into the editor first, then comes the move, then the
    // bars and the redraw.
    editor_.gotoFirstUnplaced();
    setSelection(editor_.selected);
    DrawPositions();
}

void TFView::enablePositionEdits(bool on) {
    // Top and Left can be typed or stepped only in Edit mode.
    for (QWidget* w : std::initializer_list<QWidget*>{VUDTop, VUDLeft, VTop, VLeft}) w->setEnabled(on);
}

void TFView::SBPlaceClick() {
    if (!SBPlace->isChecked()) return;
    enablePositionEdits(false);
    DrawPositions();
}

void TFView::SBEditClick() {
    if (!SBEdit->isChecked()) return;
    enablePositionEdits(true);
    DrawPositions();
}

void TFView::SBXChange() {
    // Only x changes here; y keeps the editor's current value.
    editor_.selected.x = SBX->value();
    LWidth->setText(QString::number(SBX->value() + 1));
    DrawPositions();
}

void TFView::SBYChange() {
    editor_.selected.y = SBY->value();
    LHeight->setText(QString::number(SBY->value() + 1));
    DrawPositions();
}

void TFView::CBAutoplaceClick() {
    // While Auto Place is on, the bars cannot be moved by hand.
    SBX->setEnabled(!CBAutoplace->isChecked());
    SBY->setEnabled(!CBAutoplace->isChecked());
}

// The shape buttons and the up-downs change the selected marker only while it is placed and
// Edit is down.
void TFView::changeSelected(const std::function<void(PixelPlace&)>& change) {
    if (!SBEdit->isChecked() || !editor_.selectedIsPlaced()) return;
    change(editor_.selectedPlace());
    DrawPositions();
}

void TFView::SBCircleClick() {
    changeSelected([](PixelPlace& p) { p.shape = static_cast<uint8_t>(MarkerShape::Ellipse); });
}

void TFView::SBrectClick() {
    changeSelected([](PixelPlace& p) { p.shape = static_cast<uint8_t>(MarkerShape::Rectangle); });
}

void TFView::VUDWidthClick() {
    // Each up-down handler reads the number now in its edit, clamped to that up-down's range.
    changeSelected(
        [this](PixelPlace& p) { p.halfWidth = static_cast<uint16_t>(upDownValue(VUDWidth, VWidth)); });
}

void TFView::VUDHeightClick() {
    changeSelected(
        [this](PixelPlace& p) { p.halfHeight = static_cast<uint8_t>(upDownValue(VUDHeight, VHeight)); });
}

void TFView::VUDTopClick() {
    changeSelected([this](PixelPlace& p) { p.top = static_cast<uint16_t>(upDownValue(VUDTop, VTop)); });
}

void TFView::VUDLeftClick() {
    changeSelected([this](PixelPlace& p) { p.left = static_cast<uint16_t>(upDownValue(VUDLeft, VLeft)); });
}

void TFView::SBDeleteClick() {
    // A selection outside the positions grid deletes nothing.
    if (!editor_.positions().contains(editor_.selected.x, editor_.selected.y)) return;
    editor_.positions().deletePlace(editor_.selected.x, editor_.selected.y);
    DrawPositions();
}

void TFView::BClearClick() {
    editor_.positions().clearAll();
    DrawPositions();
}

void TFView::CBShowGridClick() { DrawPositions(); }
void TFView::VXGridChanging() { DrawPositions(); }

// A name typed without an extension gets ".Pos", so the file shows up again in the open dialog.
void TFView::BSaveClick() {
    const QString path = Dialogs::current().saveFile(this, QStringLiteral("Save"), QString(),
                                                     QStringLiteral("*.Pos (*.Pos)"), QStringLiteral("Pos"));
    if (path.isEmpty()) return;
    // A failed save is reported in an error dialog.
    const Status saved = savePosFile(path.toStdString(), editor_.positions(), systemDiskSync());
    if (!saved) Dialogs::current().error(this, QString::fromStdString(saved.error().message));
}

void TFView::BLoadClick() {
    const QString path =
        Dialogs::current().openFile(this, QStringLiteral("Open"), QString(), QStringLiteral("*.Pos (*.Pos)"));
    // A cancelled dialog, or a path that no longer exists, leaves the positions untouched.
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    const Status loaded = loadPosFile(path.toStdString(), editor_.positions());
    if (!loaded) Dialogs::current().error(this, QString::fromStdString(loaded.error().message));
    // The layer is redrawn after a failed load as well, so it matches whatever the positions now
    // hold.
    DrawPositions();
}

void TFView::BOKClick() { accept(); }

void TFView::DrawPositions() {
    // The marker layer is transparent but for the outlines: a marker's inside clears what an
    // earlier marker drew there, as the picture shows through it.
    QImage layer(pictureSize(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    // Source mode writes the brush's transparency over the layer instead of blending, which is
    // what clears each marker's inside.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setBrush(QColor(Qt::transparent));
    p.setPen(QPen(kMarkerPen, 3));
    const PixelPositions& positions = editor_.positions();
    // Cells are drawn column by column, so where markers overlap, the later cell's inside clears
    // the earlier outline.
    for (int x = 0; x < positions.width(); ++x)
        for (int y = 0; y < positions.height(); ++y) drawMarker(p, positions.at(x, y));

    if (CBShowGrid->isChecked()) {
        // Grid lines blend over the markers instead of clearing them.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QPen(kGridPen, 1));
        p.setBrush(Qt::NoBrush);
        const int xGrid = upDownValue(VXGrid, EXGrid), yGrid = upDownValue(VYGrid, EYGrid);
        // A spacing of 1 draws no lines. Spacing 4 on a 1000-wide layer draws lines at x 0, 4,
        // ..., 996, 250 in all.
        if (xGrid > 1)
            for (int x = 0; x < layer.width(); x += xGrid) p.drawLine(x, 0, x, layer.height());
        if (yGrid > 1)
            for (int y = 0; y < layer.height(); y += yGrid) p.drawLine(0, y, layer.width(), y);
    }

    // The selected marker is drawn last in green, over the markers and the grid. Its values then
    // fill the controls, so the up-downs step from them.
    if (SBEdit->isChecked() && positions.contains(editor_.selected.x, editor_.selected.y)) {
        const PixelPlace& sel = positions.at(editor_.selected.x, editor_.selected.y);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setBrush(QColor(Qt::transparent));
        p.setPen(QPen(kSelectedPen, 3));
        drawMarker(p, sel);
        // Shown, not chosen: the shape button's handler would set the shape it shows.
        QToolButton* const shape =
            sel.shape == static_cast<uint8_t>(MarkerShape::Rectangle) ? SBrect : SBCircle;
        const QSignalBlocker quiet(shape);
        shape->setChecked(true);
        VUDWidth->setPosition(sel.halfWidth);
        VUDHeight->setPosition(sel.halfHeight);
        VUDTop->setPosition(static_cast<uint16_t>(sel.top));
        VUDLeft->setPosition(static_cast<uint16_t>(sel.left));
    }
    // Painting ends before the layer is handed to the overlay.
    p.end();
    TransImage->setLayer(layer);
}

}  // namespace glow

#pragma once
// The rows and groups that windows repeat: command button rows (OK, Cancel), radio groups,
// "From :" / "To :" grids, edits with an up-down, labelled combos and arrow pads. Each names
// its controls for tests and assistive technology (nameControl) and makes them in reading
// order, so Tab walks them as they are read.
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QButtonGroup;
class QColor;
class QFrame;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace glow {

class RadioGroup;
class UpDown;

// A push button named after its component; it does not take Enter unless made the default.
QPushButton* pushButton(QWidget* parent, const QString& componentName, const QString& caption);

// A button of a command row: where to keep it, its component name and caption.
struct ButtonSpec {
    QPushButton** button;
    QString componentName;
    QString caption;
};

// The command row at the foot of a dialog: the `left` buttons, a stretch, then the `right`
// ones (OK, Cancel). The first of the right buttons is the default one (Enter presses it).
QHBoxLayout* commandRow(QWidget* parent, std::initializer_list<ButtonSpec> left,
                        std::initializer_list<ButtonSpec> right);

// A group box of exclusive radio buttons, named <componentName>Item0, Item1, ...; the first
// is checked. The group's ids are the item indexes.
RadioGroup* radioGroup(QWidget* parent, const QString& componentName, const QString& title,
                       const QStringList& items, bool horizontal = false);

// "From :" and "To :" rows, each label the buddy of its row's first control.
QGridLayout* fromToGrid(QWidget* parent, std::initializer_list<QWidget*> from,
                        std::initializer_list<QWidget*> to);

// An edit for a number with its up-down beside it and a label that is the edit's buddy; the
// edit's accessible name is the label without its colon.
struct NumberEdit {
    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
    UpDown* upDown = nullptr;
    QHBoxLayout* row = nullptr;  // the edit and the up-down
};
NumberEdit numberEdit(QWidget* parent, const QString& caption, const QString& editName,
                      const QString& upDownName, int min, int max, int position, int editWidth = 60);

// A combo box with a label that is its buddy, added as the next row of a two-column grid.
QComboBox* labelledCombo(QWidget* parent, QGridLayout* grid, const QString& componentName,
                         const QString& caption);

// Four buttons in a cross (up, left, right, down) at `column` of a grid: arrows, or the
// caption when it is given ("5" for the five-pixel steps).
struct PadButton {
    QToolButton** button;
    QString componentName;
    QString humanName;
};
void arrowPad(QWidget* parent, QGridLayout* grid, int column, const QString& caption, PadButton up,
              PadButton left, PadButton right, PadButton down);

// Tab walks the widgets in the order given.
void setTabChain(std::initializer_list<QWidget*> widgets);

// The frame of a Demo window: the raised `Panel1`, the dark green `Pdemo` on it and the
// sunken `PPDemo` the picture is shown in, filled with `screen`.
struct DemoPanels {
    QFrame* Panel1 = nullptr;
    QFrame* Pdemo = nullptr;
    QFrame* PPDemo = nullptr;
};
DemoPanels demoPanels(QWidget* parent, const QColor& screen);

}  // namespace glow

/*
 * Builds the widgets and layouts that dialogs repeat, names each control through nameControl and
 * creates the controls in the order Tab should visit them. Widgets are parented to `parent`. The
 * returned layouts have no parent until the caller adds them to its own layout.
 */
#include "ui/common/FormBuilders.h"

#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/common/Controls.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/UpDown.h"

namespace glow {
namespace {
// "Width (Pixels) :" reads "Width (Pixels)" as a name.
QString nameOfLabel(const QString& caption) {
    // Every ampersand and colon is removed, then the ends are trimmed: "&Width (Pixels) :" gives
    // "Width (Pixels)".
    return QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
}
}  // namespace

QPushButton* pushButton(QWidget* parent, const QString& componentName, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    nameControl(b, componentName);
    // Without this, a focused button would take Enter from the dialog's default button.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* commandRow(QWidget* parent, std::initializer_list<ButtonSpec> left,
                        std::initializer_list<ButtonSpec> right) {
    auto* row = new QHBoxLayout();
    // The new button is also written through the spec's pointer into the caller's member.
    for (const ButtonSpec& s : left)
        row->addWidget(*s.button = pushButton(parent, s.componentName, s.caption));
    row->addStretch();
    bool first = true;
    for (const ButtonSpec& s : right) {
        row->addWidget(*s.button = pushButton(parent, s.componentName, s.caption));
        // Only the first right button becomes the default; an empty right list leaves the row
        // without one.
        if (first) (*s.button)->setDefault(true);
        first = false;
    }
    return row;
}

RadioGroup* radioGroup(QWidget* parent, const QString& componentName, const QString& title,
                       const QStringList& items, bool horizontal) {
    // Horizontal gives one column per item, at least one so an empty list never divides by zero;
    // RadioGroup then fills ceil(n / columns) rows, so three items make one row of three.
    auto* g =
        new RadioGroup(componentName, title, items, horizontal ? std::max<int>(items.size(), 1) : 1, parent);
    // RadioGroup has already checked the first item; this call is silent, so no clicked signal
    // fires.
    g->setItemIndex(0);
    return g;
}

QGridLayout* fromToGrid(QWidget* parent, std::initializer_list<QWidget*> from,
                        std::initializer_list<QWidget*> to) {
    auto* grid = new QGridLayout();
    int row = 0;
    for (const auto& [caption, widgets] :
         {std::pair{QStringLiteral("From :"), from}, std::pair{QStringLiteral("To :"), to}}) {
        auto* label = new QLabel(caption, parent);
        // Each list needs at least one widget, because its first widget becomes the label's buddy
        // and takes focus from the label's mnemonic.
        label->setBuddy(*widgets.begin());
        grid->addWidget(label, row, 0);
        int column = 1;
        // Widgets follow the label in columns 1, 2, and so on.
        for (QWidget* w : widgets) grid->addWidget(w, row, column++);
        ++row;
    }
    return grid;
}

NumberEdit numberEdit(QWidget* parent, const QString& caption, const QString& editName,
                      const QString& upDownName, int min, int max, int position, int editWidth) {
    NumberEdit n;
    n.label = new QLabel(caption, parent);
    n.edit = new QLineEdit(parent);
    nameControl(n.edit, editName);
    // Screen readers get the caption without its colon, e.g. "Width (Pixels)".
    n.edit->setAccessibleName(nameOfLabel(caption));
    n.edit->setFixedWidth(editWidth);
    n.label->setBuddy(n.edit);
    n.upDown = new UpDown(upDownName, n.edit, parent);
    n.upDown->setRange(min, max);
    n.upDown->setPosition(position);
    n.row = new QHBoxLayout();
    // No spacing, so the up-down sits flush against the edit.
    n.row->setSpacing(0);
    n.row->addWidget(n.edit);
    n.row->addWidget(n.upDown);
    n.row->addStretch();
    return n;
}

QComboBox* labelledCombo(QWidget* parent, QGridLayout* grid, const QString& componentName,
                         const QString& caption) {
    auto* combo = new QComboBox(parent);
    nameControl(combo, componentName);
    combo->setAccessibleName(nameOfLabel(caption));
    auto* label = new QLabel(caption, parent);
    label->setBuddy(combo);
    // The label and the combo go on a new row below the grid's existing rows, in columns 0 and 1.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(combo, row, 1);
    return combo;
}

void arrowPad(QWidget* parent, QGridLayout* grid, int column, const QString& caption, PadButton up,
              PadButton left, PadButton right, PadButton down) {
    struct Place {
        PadButton pad;
        Qt::ArrowType arrow;
        int row, column;
    };
    // Made in reading order: up, then left and right, then down.
    for (const Place& p : {Place{up, Qt::UpArrow, 0, 1}, Place{left, Qt::LeftArrow, 1, 0},
                           Place{right, Qt::RightArrow, 1, 2}, Place{down, Qt::DownArrow, 2, 1}}) {
        auto* b = new QToolButton(parent);
        // An empty caption gives arrow buttons; any other caption, such as "5", is shown as text
        // on all four.
        if (caption.isEmpty())
            b->setArrowType(p.arrow);
        else
            b->setText(caption);
        nameControl(b, p.pad.componentName, p.pad.humanName);
        // The cross takes rows 0 to 2 and columns `column` to `column` + 2.
        grid->addWidget(b, p.row, column + p.column);
        *p.pad.button = b;
    }
}

void setTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        // Each widget is chained after the one before it: for a, b, c this sets a to b, then b to
        // c. A list of fewer than two widgets changes nothing.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

DemoPanels demoPanels(QWidget* parent, const QColor& screen) {
    DemoPanels panels;
    panels.Panel1 = new QFrame(parent);
    nameControl(panels.Panel1, QStringLiteral("Panel1"));
    panels.Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panels.Panel1->setLineWidth(5);

    // The frames are nested by parent and not by layout, so the caller places and sizes them.
    panels.Pdemo = new QFrame(panels.Panel1);
    nameControl(panels.Pdemo, QStringLiteral("Pdemo"));
    // Without autofill the Window colour set in the palette is not painted.
    panels.Pdemo->setAutoFillBackground(true);
    QPalette green = panels.Pdemo->palette();
    green.setColor(QPalette::Window, QColor(0, 0x40, 0));
    panels.Pdemo->setPalette(green);

    panels.PPDemo = new QFrame(panels.Pdemo);
    nameControl(panels.PPDemo, QStringLiteral("PPDemo"));
    panels.PPDemo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panels.PPDemo->setLineWidth(2);
    panels.PPDemo->setAutoFillBackground(true);
    QPalette dark = panels.PPDemo->palette();
    dark.setColor(QPalette::Window, screen);
    panels.PPDemo->setPalette(dark);
    return panels;
}

}  // namespace glow

/*
 * Starts Qt, shows the ProjectMainBlock window, and runs the event loop.
 */
#include <QApplication>

#include "ui/app/TMainForm.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto main = glow::ProjectMainBlock();
    main->show();
    return app.exec();
}

#pragma once
// The screen a window test measures on, made before the application starts so neither the
// machine's screen nor the desktop's scaling counts: the offscreen platform with one screen
// of the given size in logical pixels.
#include <QApplication>
#include <QSize>
#include <QtTest>

namespace glow::testing {

// Sets up the offscreen platform with one screen `logical` large in logical pixels, whatever
// scale factor or font DPI the environment asks Qt to scale by. Call before QApplication.
void useOffscreenScreen(const QSize& logical);

}  // namespace glow::testing

// QTEST_MAIN on a screen of width x height logical pixels.
#define GLOWEDIT_TEST_MAIN_ON_SCREEN(TestObject, width, height)  \
    int main(int argc, char* argv[]) {                           \
        glow::testing::useOffscreenScreen(QSize(width, height)); \
        QApplication app(argc, argv);                            \
        app.setAttribute(Qt::AA_Use96Dpi, true);                 \
        TestObject test;                                         \
        return QTest::qExec(&test, argc, argv);                  \
    }

// One road through the program: New, paint, wire, choose the board, save, start again,
// open, and build the controller image from what came back from the file.
#include <QTemporaryDir>
#include <QtTest>

#include "ui/app/TMainForm.h"
#include "ui/document/TFSign.h"
#include "ui/support/Controls.h"
#include "ui/support/ScriptedDialogs.h"

using namespace glow;
using glow::testing::ScriptedDialogsGuard;

class EndToEndTest : public QObject {
    Q_OBJECT
  private slots:
    void newPaintWireSaveOpenBuild();
};

void EndToEndTest::newPaintWireSaveOpenBuild() {
    // Each queued answer is taken by the dialog the next handler shows, so it has to be pushed
    // before the call that opens that dialog.
    ScriptedDialogsGuard dialogs;
    QTemporaryDir dir;
    // The controller store is 8 << 20 bytes, which is 8 MB.
    auto main = ProjectMainBlock(8 << 20);
    // The answer fills in a 3 x 2 sign with colour type index 1 and presses OK. It returns the
    // dialog's own result, so New1Click goes on only if OK accepted the values.
    dialogs->modal.push_back([](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LiWidth->setText("3");
        sign->LiHeight->setText("2");
        sign->CBLColor->setCurrentIndex(1);
        sign->BBOKClick();
        return sign->result();
    });
    main->New1Click();
    // This reference is taken once and still checked after the second New and the Open, so both of
    // them reuse the same Document object rather than replace it.
    Document& doc = main->document();
    QCOMPARE(doc.width(), uint16_t(3));
    // The three pixels of row 0 get different colours. storeWorkFrame is called before the save,
    // so the saved frame holds them.
    doc.workFrame().at(0, 0) = 0x332211;
    doc.workFrame().at(1, 0) = 0x665544;
    doc.workFrame().at(2, 0) = 0x998877;
    doc.storeWorkFrame();
    WiringModel& w = main->wiring();
    w.setMainboard(2);       // KAV-3: one output, LED chips
    w.choices.subBoard = 0;  // "WS2811"
    // Port 0 lists the pixel codes of row 0 in x order, and its count of 3 says how many of those
    // entries are in use.
    for (int x = 0; x < 3; ++x) w.ports()[0].code[x] = pixelCode(x, 0);
    w.ports()[0].count = 3;

    const QString path = dir.filePath("sign.lvx");
    dialogs->files.push_back(path);
    QVERIFY(main->SaveAs1Click());
    // A successful Save As clears the modified flag.
    QVERIFY(!doc.modified);

    // a different document in between, then the saved one again
    dialogs->modal.push_back([](QDialog* d) {
        // A 16 x 8 document replaces the saved one. Its wiring comes back with a count of 0, so
        // the count of 3 seen after Open can only come from the file.
        auto* sign = static_cast<TFSign*>(d);
        sign->LiWidth->setText("16");
        sign->LiHeight->setText("8");
        sign->BBOKClick();
        return sign->result();
    });
    main->New1Click();
    QCOMPARE(main->wiring().port(0).count, 0u);
    dialogs->files.push_back(path);
    // The queued path answers the open-file dialog. Any errors are gathered rather than shown, and
    // they are joined into the failure message.
    main->SBLoadClick();
    QVERIFY2(dialogs->errors.isEmpty(), qPrintable(dialogs->errors.join("; ")));
    QCOMPARE(doc.width(), uint16_t(3));
    QCOMPARE(main->wiring().port(0).count, 3u);
    QCOMPARE(main->wiring().choices.mainboard, 2);

    // BuildOutput writes the controller image into the document's output store.
    QVERIFY(main->output().BuildOutput());
    const uint8_t expected[] = {0x00, 0x01, 0,    0,    0,    0x1D, 0,    0,    0,   0x09,
                                0x03, 0x00, 0x02, 0x05, 0x01, 0,    0,    0,    0,   0,
                                0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99};
    // Only the first sizeof expected bytes of the store are compared, 29 here; anything after them
    // is not checked.
    const QByteArray image(reinterpret_cast<const char*>(doc.outputStore().data()), sizeof expected);
    QCOMPARE(image, QByteArray(reinterpret_cast<const char*>(expected), sizeof expected));
}

QTEST_MAIN(EndToEndTest)
#include "EndToEnd_test.moc"

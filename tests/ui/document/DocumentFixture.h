#pragma once
// A main window with a new document whose frames can be told apart: frame k is one colour,
// red k * 20, green 100, blue 200, with prefix byte 0xA0 + k.
#include <QDialog>
#include <QList>
#include <cstring>
#include <functional>

#include "ui/app/TMainForm.h"
#include "ui/document/TFSign.h"
#include "ui/support/Controls.h"
#include "ui/support/ScriptedDialogs.h"

namespace glow::testing {

// `lighting` is the item of the sign setup's colour list: 0 red levels, 1 RGB levels.
inline void newDocument(TMainForm& main, ScriptedDialogs& dialogs, const QString& width = "8",
                        const QString& height = "4", int lighting = 1) {
    dialogs.modal.push_back([=](QDialog* d) {
        auto* sign = static_cast<TFSign*>(d);
        sign->LiWidth->setText(width);
        sign->LiHeight->setText(height);
        sign->CBLColor->setCurrentIndex(lighting);
        sign->BBOKClick();
        return sign->result();
    });
    main.New1Click();
}

inline void paintFrames(TMainForm& main, int frames) {
    Document& doc = main.document();
    for (int k = doc.frameCount(); k < frames; ++k) main.frames().SBInsertClick();
    const uint32_t plane = doc.geometry().planeSize();
    for (int k = 0; k < frames; ++k) {
        uint8_t* f = doc.frame(static_cast<uint32_t>(k));
        f[0] = static_cast<uint8_t>(0xA0 + k);
        std::memset(f + 2, k * 20, plane);
        std::memset(f + 2 + plane, 100, plane);
        std::memset(f + 2 + 2 * plane, 200, plane);
    }
    control<QScrollBar>(main, "ImageScroll")->setValue(0);
    main.FramesChanged();
}

// The frame each position holds, by its red level.
inline QList<int> frameOrder(TMainForm& main) {
    QList<int> tags;
    for (int k = 0; k < main.document().frameCount(); ++k)
        tags << main.document().frame(static_cast<uint32_t>(k))[2] / 20;
    return tags;
}

// Opens a window through `launch` with `act` pressing its controls; true when it closed
// with OK (the command ran).
template <typename Form>
bool runDialog(ScriptedDialogs& dialogs, const std::function<void()>& launch,
               const std::function<void(Form&)>& act) {
    bool accepted = false;
    dialogs.modal.push_back([&](QDialog* d) {
        auto* f = static_cast<Form*>(d);
        act(*f);
        accepted = f->result() == QDialog::Accepted;
        return f->result();
    });
    launch();
    return accepted;
}

}  // namespace glow::testing

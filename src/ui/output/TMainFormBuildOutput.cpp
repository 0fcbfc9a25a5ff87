// The main window's build of the controller data image, run before Write to MMC and Send.
#include "core/output/ControllerData.h"
#include "platform/Dialogs.h"
#include "ui/app/TMainForm.h"

namespace glow {

bool TMainForm::BuildOutput() {
    const Status built = BuildControllerData(document(), wiring());
    if (!built) {
        Dialogs::current().message(this, QString::fromStdString(built.error().message));
        return false;
    }
    return true;
}

}  // namespace glow

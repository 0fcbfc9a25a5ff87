#pragma once
#include "ui/app/TForm.h"

namespace glow {

class TFWiring : public TForm {
    Q_OBJECT
public:
    explicit TFWiring(TMainForm& main);
    // The size of the sign being wired: the document's, or the size typed in the sign setup.
    void setSignSize(int width, int height) { signWidth_ = width; signHeight_ = height; }
    int signWidth() const { return signWidth_; }
    int signHeight() const { return signHeight_; }

private:
    int signWidth_ = 0;
    int signHeight_ = 0;
};

}  // namespace glow

#pragma once
// The windows created at start-up after the main one, each living until exit. Any window
// reaches another through MainWindow::forms() (TForm::forms()); only forward declarations
// here, so no area includes another's headers through this one.
#include <vector>

namespace glow {

class TForm;
class TAboutBox;
class TFDemoAnim;
class TFSign;
class TFAddText;
class TFCocyfile;
class TFMove;
class TFEffect;
class TFBorder;
class TMainForm16;
class TFMovProp;
class TFRotProp;
class TGraphic;
class TFDemo16;
class TFScroll;
class TFkey;
class TMainForm32;
class TFMovProp32;
class TFRotProp32;
class TGraphic32;
class TFDemo32;
class TFAddText32;
class TFWiring;
class TFSwf;
class TFGif;
class TFCopy;
class TFVideo;
class TFView;
class TFProgSelect;
class TFRunView;
class TFIntensity;
class TFDelete;

// The windows created at start-up after the main one, each living until exit.
struct Forms {
    TAboutBox* AboutBox = nullptr;
    TFDemoAnim* FDemoAnim = nullptr;
    TFSign* FSign = nullptr;
    TFAddText* FAddText = nullptr;
    TFCocyfile* FCocyfile = nullptr;
    TFMove* FMove = nullptr;
    TFEffect* FEffect = nullptr;
    TFBorder* FBorder = nullptr;
    TMainForm16* MainForm16 = nullptr;
    TFMovProp* FMovProp = nullptr;
    TFRotProp* FRotProp = nullptr;
    TGraphic* Graphic = nullptr;
    TFDemo16* FDemo16 = nullptr;
    TFScroll* FScroll = nullptr;
    TFkey* Fkey = nullptr;
    TMainForm32* MainForm32 = nullptr;
    TFMovProp32* FMovProp32 = nullptr;
    TFRotProp32* FRotProp32 = nullptr;
    TGraphic32* Graphic32 = nullptr;
    TFDemo32* FDemo32 = nullptr;
    TFAddText32* FAddText32 = nullptr;
    TFWiring* FWiring = nullptr;
    TFSwf* FSwf = nullptr;
    TFGif* FGif = nullptr;
    TFCopy* FCopy = nullptr;
    TFVideo* FVideo = nullptr;
    TFView* FView = nullptr;
    TFProgSelect* FProgSelect = nullptr;
    TFRunView* FRunView = nullptr;
    TFIntensity* FIntensity = nullptr;
    TFDelete* FDelete = nullptr;
    // Creation order, main window excluded.
    std::vector<TForm*> all;
};

}  // namespace glow

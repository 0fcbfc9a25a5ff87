#pragma once
// The picture sets the generator draws. Each returns its pictures with their paths inside the
// resource folder (the Qt resource names without ":/").
#include <string>
#include <vector>

#include "Canvas.h"
#include "Png.h"

namespace glow::pictures {

struct Picture {
    std::string path;  // e.g. "effects/3.png"
    Image image;
};

// SBM1..SBM8: the order in which each wiring pattern chains a 3 x 3 block.
std::vector<Picture> wiringPictures();
// 0..29 the light effects (mode x 6 + button A D W S F B), 30 "All ON".
std::vector<Picture> lightEffectPictures();
// 0..36 the automatic-lighting list pictures in list order.
std::vector<Picture> autoLightPictures();
// The palette's start cursor.
std::vector<Picture> palettePictures();
// The toolbar pictures that no icon set supplies, drawn for the named buttons.
std::vector<Picture> drawnToolbarPictures(const std::vector<std::string>& names, std::string& error);
// The border dialog's strips from their definitions text; `error` tells what is wrong.
std::vector<Picture> borderStripPictures(const std::string& definitions, std::string& error);

// Shared look: the dark panel that stands for a lit sign, with a light rim so that it reads
// on dark and light window themes alike.
void signTile(Canvas& c, double inset = 0.0);

}  // namespace glow::pictures

// glowedit_pictures: draws the pictures the program ships and writes them, with the resource
// list that compiles them into the program, under an output folder.
//
//   glowedit_pictures --data data/pictures --out src/ui/resources
//
// The definitions are data/pictures/toolbar.txt (which toolbar pictures come from the Tango
// icons and which are drawn here) and data/pictures/borders.txt (the border strips); the other
// sets are defined in this tool's sources. The output is the same bytes on every run.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Png.h"
#include "Sets.h"

namespace {

using namespace glow::pictures;

bool readText(const std::string& path, std::string& text) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    text = s.str();
    return true;
}

struct ToolbarEntry {
    std::string name;    // the button's component name
    std::string source;  // "tango <path>" or "drawn"
};

bool readToolbar(const std::string& text, std::vector<ToolbarEntry>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name, kind, path;
        if (!(words >> name)) continue;
        words >> kind >> path;
        if (kind == "drawn" && path.empty()) {
            out.push_back({name, "drawn"});
        } else if (kind == "tango" && !path.empty()) {
            out.push_back({name, "tango " + path});
        } else {
            error = "toolbar.txt line " + std::to_string(number) +
                    ": expected '<name> drawn' or '<name> tango <path>'";
            return false;
        }
    }
    return true;
}

std::string resourceList(std::vector<std::string> files) {
    std::sort(files.begin(), files.end());
    std::string out =
        "<!DOCTYPE RCC>\n<!-- Written by glowedit_pictures; see data/pictures/PROVENANCE.md -->\n";
    out += "<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const std::string& f : files) out += "  <file>" + f + "</file>\n";
    out += "</qresource>\n</RCC>\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir, outDir;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--data") dataDir = argv[i + 1];
        if (key == "--out") outDir = argv[i + 1];
    }
    if (dataDir.empty() || outDir.empty()) {
        std::cerr << "usage: glowedit_pictures --data <data/pictures> --out <resource folder>\n";
        return 2;
    }
    std::string toolbarText, bordersText, error;
    if (!readText(dataDir + "/toolbar.txt", toolbarText) ||
        !readText(dataDir + "/borders.txt", bordersText)) {
        std::cerr << "cannot read the definitions in " << dataDir << "\n";
        return 1;
    }
    std::vector<ToolbarEntry> toolbar;
    if (!readToolbar(toolbarText, toolbar, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::vector<std::string> drawnNames;
    std::vector<std::string> listed;  // every file of the resource list
    for (const ToolbarEntry& e : toolbar) {
        if (e.source == "drawn") drawnNames.push_back(e.name);
        listed.push_back("toolbar/" + e.name + ".png");
    }

    std::vector<Picture> all;
    auto add = [&all](std::vector<Picture> set) {
        for (Picture& p : set) all.push_back(std::move(p));
    };
    add(drawnToolbarPictures(drawnNames, error));
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    add(wiringPictures());
    add(lightEffectPictures());
    add(autoLightPictures());
    add(palettePictures());
    add(borderStripPictures(bordersText, error));
    if (!error.empty()) {
        std::cerr << "borders.txt: " << error << "\n";
        return 1;
    }

    for (const Picture& p : all) {
        if (!writeFile(outDir + "/" + p.path, encodePng(p.image))) {
            std::cerr << "cannot write " << outDir << "/" << p.path << "\n";
            return 1;
        }
        if (p.path.rfind("toolbar/", 0) != 0) listed.push_back(p.path);
    }
    const std::string qrc = resourceList(listed);
    if (!writeFile(outDir + "/pictures.qrc", std::vector<uint8_t>(qrc.begin(), qrc.end()))) {
        std::cerr << "cannot write " << outDir << "/pictures.qrc\n";
        return 1;
    }
    std::cout << all.size() << " pictures written to " << outDir << "\n";
    return 0;
}

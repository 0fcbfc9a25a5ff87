#pragma once
// What the packers of data we make ourselves share (signfontpack, gallerypack): reading the
// text sources, and writing the generated C++ files or checking that the committed ones are
// what the sources pack to.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace glow::packtool {

inline bool readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

inline int fail(const std::string& tool, const std::string& message) {
    std::cerr << tool << ": " << message << "\n";
    return 2;
}

struct Outputs {
    std::string tool;                                        // "gallerypack"
    std::string data;                                        // "data/galleries"
    std::string target;                                      // the build target that packs again: "galleries"
    std::vector<std::pair<std::string, std::string>> files;  // file name, text
};

// Writes the files into `out`; with `check`, compares them with what stands there instead and
// returns 1 when any differs.
inline int writeOrCheck(const std::filesystem::path& out, const Outputs& o, bool check) {
    int status = 0;
    for (const auto& [name, text] : o.files) {
        const std::filesystem::path path = out / name;
        if (check) {
            std::string committed;
            if (!readFile(path, committed) || committed != text) {
                std::cerr << o.tool << ": " << path.string() << " is not what " << o.data
                          << " packs to; run: cmake --build build --target " << o.target << "\n";
                status = 1;
            }
            continue;
        }
        std::ofstream f(path, std::ios::binary);
        f << text;
        if (!f) return fail(o.tool, "cannot write " + path.string());
    }
    if (check && status == 0) std::cout << o.tool << ": the tables match " << o.data << "\n";
    return status;
}

}  // namespace glow::packtool

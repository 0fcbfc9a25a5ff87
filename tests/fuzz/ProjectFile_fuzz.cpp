// Feeds arbitrary bytes to the project file reader. Whatever it accepts must be a document
// that saves to a file of the predicted size and reads back.
#include <cstddef>
#include <cstdint>

#include "core/app/Project.h"
#include "core/document/ProjectFile.h"

namespace {
glow::Project& project() {
    static glow::Project p(1 << 20);
    return p;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    glow::Project& p = project();
    glow::MemorySource source(data, size);
    auto staged = glow::parseProjectFile(source, p.document.outputStore());
    if (!staged) return 0;
    glow::commitProject(std::move(*staged), p.document, p.wiring);

    glow::MemorySink sink;
    if (!glow::writeProjectFile(p.document, p.wiring, sink)) __builtin_trap();
    if (sink.bytes.size() != glow::projectFileSize(p.document)) __builtin_trap();
    glow::MemorySource again(sink.bytes);
    if (!glow::parseProjectFile(again, p.document.outputStore())) __builtin_trap();
    return 0;
}

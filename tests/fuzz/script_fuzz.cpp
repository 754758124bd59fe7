// Scripts: every batch of a file parsed, with the work commands do while they
// are parsed (file switches, pictures and sounds loaded), none executed.
#include "core/frame.h"
#include "fuzz_harness.h"
#include "platform/platform.h"
#include "chara/image_set.h"
#include "chara/sound_effects.h"
#include "script/script_context.h"
#include "script/story.h"

namespace {

// Far above any real script; a file of tiny batches still ends here.
constexpr int kMaxBatches = 4096;

void ParseWholeScript(const std::string& path) {
    currentSyori = GetNormalSyori();
    ScriptContext context;
    scriptContext = &context;
    context.scriptFile = FileRead_open(path.c_str());
    if (context.scriptFile == 0) return;
    SetScriptDir(path.c_str());
    for (int batch = 0; batch < kMaxBatches && !FileRead_eof(context.scriptFile); ++batch) {
        ParseBatch(context);
        DeleteCommands(context);
    }
    FileRead_close(context.scriptFile);
    if (context.inGoSub && context.returnFile != 0) FileRead_close(context.returnFile);
    scriptContext = nullptr;
}

}  // namespace

const bool fuzz::kWorkInScratch = false;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("test.sin", data, size);
    fuzz::RunInput([&] { ParseWholeScript(path); },
                   [] {
                       scriptContext = nullptr;
                       ReleaseAllImageSets();
                       ReleaseAllSoundEffects();
                       ClearMiniGraphs();
                   });
    return 0;
}

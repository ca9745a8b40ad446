/*
 * Turns the start of a run into JSON and a map of file contents, and back into options, sandbox
 * keys and files on disk. The names Describe writes are the ones Apply and ApplySandboxKeys look
 * up, so both sides have to change together. A replay goes through Apply and WriteSavedGame before
 * there is an engine; ApplySandboxKeys needs one. Reading and writing the saved game share one
 * list of file names.
 */
#include "app/ReplayOptions.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/sandbox/SandboxKeys.h"
#include "platform/sdk/sandbox/SandboxSdks.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace app {

namespace {

using platform::Json;

// Relative to the data folder.
const char* const k_SavedGameFiles[] = {"settings.json", "settings.json.bak", "sandbox/game-services.json",
                                        "sandbox/billing.json"};
// As the settings store: anything larger is no saved game of ours.
constexpr std::uintmax_t k_MaxSavedFile = 16u << 20;

bool ReadInt(const Json::Value& run, const char* key, int32_t& out) { return Json::Read(run, key, out); }

} // namespace

Json::Value ReplayOptions::Describe(const CommandLineOptions& options, const platform::Engine& engine) {
    Json::Value run = Json::Value::object();
    run["headless"] = options.headless;
    run["seed"] = options.seed ? Json::Value(*options.seed) : Json::Value(nullptr);
    run["frameTime"] = Json::Float(options.frameTime);
    // The clock comes from the engine, not the options, so a run begun without a fixed time still
    // records the one it had.
    run["now"] = engine.Now().ToString();
    run["scene"] = options.scene;
    const platform::InputSystem* input = engine.FindSystem<platform::InputSystem>();
    run["width"] = input ? input->ScreenWidth() : 0;
    run["height"] = input ? input->ScreenHeight() : 0;
    const platform::RenderSystem* renderer = engine.FindSystem<platform::RenderSystem>();
    run["pixelRatio"] = Json::Float(renderer ? renderer->PixelRatio() : 1.0f);
    run["autopilot"] = options.autopilot;
    Json::Value keys = Json::Value::object();
    for (platform::SandboxKeys* family : platform::SandboxSdks::Find(engine).Families()) {
        // ApplySandboxKeys splits the name again at its first dot: "a.b.c" is read as key "b.c" of
        // family "a". A family name must therefore hold no dot itself.
        for (const platform::SandboxKeys::Key& key : family->Keys()) keys[family->Family() + "." + key.name] = key.current;
    }
    run["sdk"] = std::move(keys);
    return run;
}

// The frame time, scene and autopilot are read straight into `options`, so after a false they may
// be half changed.
bool ReplayOptions::Apply(const Json::Value& run, CommandLineOptions& options, std::string& error) {
    std::string now;
    int32_t width = 0;
    int32_t height = 0;
    if (!Json::Read(run, "frameTime", options.frameTime) || !Json::Read(run, "now", now) ||
        !Json::Read(run, "scene", options.scene) || !ReadInt(run, "width", width) || !ReadInt(run, "height", height) ||
        !Json::Read(run, "autopilot", options.autopilot)) {
        error = "its record of the options is not whole";
        return false;
    }
    options.now = platform::LocalDateTime::Parse(now);
    int32_t seed = 0;
    // A missing seed is no error: `options.seed` keeps what it held. Describe writes null for a
    // run without one.
    if (ReadInt(run, "seed", seed)) options.seed = seed;
    // "Not greater than zero" also catches a NaN frame time, which "<= 0" would let pass. The
    // negated range of the pixel ratio below works alike, with 1 and 4 themselves allowed.
    if (!options.now || width <= 0 || height <= 0 || !(options.frameTime > 0.0f)) {
        error = "its record of the options has a clock, a screen or a frame time that can't be";
        return false;
    }
    float ratio = 1.0f;
    // Recordings from before screens had a pixel ratio have none: one pixel a point.
    if (run.contains("pixelRatio") && (!Json::Read(run, "pixelRatio", ratio) || !(ratio >= 1.0f && ratio <= 4.0f))) {
        error = "its record of the options has a pixel ratio that can't be";
        return false;
    }
    options.size = ScreenSize{width, height, ratio};
    return true;
}

void ReplayOptions::ApplySandboxKeys(const Json::Value& run, platform::Engine& engine) {
    auto keys = run.find("sdk");
    if (keys == run.end() || !keys->is_object()) return;
    std::vector<platform::SandboxKeys*> families = platform::SandboxSdks::Find(engine).Families();
    for (auto key = keys->begin(); key != keys->end(); ++key) {
        std::string name = key.key();
        std::string family = name.substr(0, name.find('.'));
        bool set = false;
        // Logged as it stands when no family matches or the value is not a string; SetKey gets the
        // same variable for its own reason.
        std::string error = "no sandbox has it";
        for (platform::SandboxKeys* sandbox : families) {
            if (sandbox->Family() == family && key->is_string()) {
                set = sandbox->SetKey(name.substr(family.size() + 1), key->get<std::string>(), error);
            }
        }
        if (!set) platform::Log::Error("The replay's sandbox key {} was not set: {}", name, error);
    }
}

std::map<std::string, std::string> ReplayOptions::ReadSavedGame(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const char* name : k_SavedGameFiles) {
        std::filesystem::path path = folder / name;
        std::error_code code;
        // file_size answers the largest uintmax_t when it fails, so a file whose size can't be
        // read is skipped like one over 16 MiB. Skipped files are just absent from the map,
        // without an error.
        if (!std::filesystem::is_regular_file(path, code) || std::filesystem::file_size(path, code) > k_MaxSavedFile) continue;
        std::ifstream input(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << input.rdbuf();
        // An empty file still counts: copying nothing marks `bytes` as failed, not `input`, so it
        // is kept as an empty string.
        if (input) files[name] = bytes.str();
    }
    return files;
}

// Stops at the first file that fails and leaves the ones already written; LoadReplay then deletes
// the whole folder.
bool ReplayOptions::WriteSavedGame(const std::filesystem::path& folder, const std::map<std::string, std::string>& files,
                                   std::string& error) {
    for (const auto& [name, bytes] : files) {
        bool known = false;
        for (const char* allowed : k_SavedGameFiles) known = known || name == allowed;
        // Only the files a recording keeps: a name from the file never leads out of the folder.
        if (!known) {
            error = "it carries a file \"" + name + "\" that no recording keeps";
            return false;
        }
        std::filesystem::path path = folder / name;
        std::error_code code;
        std::filesystem::create_directories(path.parent_path(), code);
        std::ofstream output(path, std::ios::binary | std::ios::trunc);
        output << bytes;
        if (!output) {
            error = "its saved game could not be written to " + path.string();
            return false;
        }
    }
    return true;
}

// Frees the name and returns it without creating the file. Each call shifts the kept recordings
// again, so call it once per recording.
std::filesystem::path ReplayOptions::NextDefaultReplay(const std::filesystem::path& dataFolder, std::string& error) {
    std::filesystem::path folder = dataFolder / "replays";
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = folder.string() + " can't be made: " + code.message();
        return {};
    }
    auto named = [&](int age) {
        return folder / (age == 0 ? std::string("last.replay") : "last." + std::to_string(age) + ".replay");
    };
    // Oldest first, so that no rename lands on a recording yet to move: with 5 kept, last.4 goes,
    // then 3 becomes 4, 2 becomes 3, 1 becomes 2 and last.replay becomes last.1. Gaps are passed
    // over.
    std::filesystem::remove(named(k_KeptReplays - 1), code);
    for (int age = k_KeptReplays - 2; age >= 0; --age) {
        if (std::filesystem::exists(named(age), code)) std::filesystem::rename(named(age), named(age + 1), code);
    }
    return named(0);
}

} // namespace app

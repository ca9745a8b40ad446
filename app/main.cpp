#include "app/CommandLineOptions.h"
#include "app/GameApp.h"
#include "app/ProgramFiles.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(arguments, error);
    if (!options) {
        std::fprintf(stderr, "vontels-runner: %s (see vontels-runner --help)\n", error.c_str());
        return 2;
    }
    if (options->dataDirectory.empty()) options->dataDirectory = app::DefaultDataDirectory();
    if (options->help) {
        std::fputs(app::CommandLineUsage(options->dataDirectory, app::ProgramFiles::DocumentationFolder()).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::puts("vontels-runner " VR_VERSION);
        return 0;
    }
    if (!app::GameApp::PrepareDataDirectory(options->dataDirectory, error)) {
        std::fprintf(stderr, "vontels-runner: %s; choose another with --data-dir\n", error.c_str());
        return 1;
    }
    app::GameApp game(*options);
    return game.Run();
}

// The browser build's program: the page (web/index.html) mounts the saved game's storage, then calls
// main with the options of its address; from then on the browser turns the game's loop once per
// display refresh, and the page drives the automation through vr_automate.
#include "app/CommandLineOptions.h"
#include "app/GameApp.h"
#include "platform/automation/AutomationSession.h"
#include "platform/core/Engine.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Where the page mounts the browser's persistent storage.
constexpr const char* k_DataFolder = "/data";
// How long one turn of the browser's loop may run frames back to back when no window waits for them
// (a headless run plays as fast as it can, and the page still answers).
constexpr double k_TurnBudgetMs = 40.0;

EM_JS(void, vr_tell_page, (const char* what, const char* text), {
    const handler = Module[UTF8ToString(what)];
    if (handler) handler(UTF8ToString(text));
});

// Each frame's start and end (the page's clock, milliseconds) and the scenes then loaded, for a page
// that keeps Module.vrFrameLog (the benchmark's).
EM_JS(int, vr_frames_wanted, (), { return Module.vrFrameLog ? 1 : 0; });
EM_JS(void, vr_frame_done, (double start, double end, const char* scenes), {
    Module.vrFrameLog.push({start: start, end: end, scenes: UTF8ToString(scenes)});
});

// The automation's answers, a line at a time, to the page.
class PageAnswers final : public std::streambuf {
protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        if (c == '\n') {
            vr_tell_page("vrAnswer", m_Line.c_str());
            m_Line.clear();
        } else {
            m_Line.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    std::string m_Line;
};

// The game and what the page talks to, alive as long as the page is.
struct PageGame {
    PageAnswers answers;
    std::ostream answerStream{&answers};
    std::unique_ptr<app::GameApp> game;
    bool headless = false;
    bool drawn = false;
};

PageGame* g_Game = nullptr;  // the page's one game, for vr_automate

void Turn(void* data) {
    PageGame& page = *static_cast<PageGame*>(data);
    double deadline = emscripten_get_now() + k_TurnBudgetMs;
    app::GameApp::Turn turn;
    do {
        double start = emscripten_get_now();
        turn = page.game->Step();
        if (turn == app::GameApp::Turn::Frame && vr_frames_wanted()) {
            std::string scenes;
            for (const std::string& name : page.game->GetEngine().LoadedSceneNames()) scenes += name + " ";
            vr_frame_done(start, emscripten_get_now(), scenes.c_str());
        }
    } while (turn == app::GameApp::Turn::Frame && page.headless && emscripten_get_now() < deadline);
    if (turn == app::GameApp::Turn::Frame && !page.drawn) {
        page.drawn = true;
        vr_tell_page("vrFirstFrame", "");
    }
    if (turn != app::GameApp::Turn::Over) return;
    emscripten_cancel_main_loop();
    std::string code = std::to_string(page.game->Finish());
    vr_tell_page("vrStopped", code.c_str());
}

} // namespace

extern "C" {

// One line of the automation protocol; its answer comes through Module.vrAnswer, at once or once
// the frames it asks for have run.
EMSCRIPTEN_KEEPALIVE void vr_automate(const char* line) {
    if (!g_Game || !g_Game->game->Session()) return;
    g_Game->game->Session()->Execute(line);
}

} // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(arguments, error);
    if (!options) {
        vr_tell_page("vrFailed", ("the page's options: " + error).c_str());
        return 2;
    }
    if (options->dataDirectory.empty()) options->dataDirectory = k_DataFolder;
    auto page = std::make_unique<PageGame>();
    page->headless = options->headless;
    page->game = std::make_unique<app::GameApp>(*options);
    page->game->AnswerTheHost(page->answerStream);
    if (std::optional<int> failed = page->game->Start()) {
        vr_tell_page("vrFailed", ("the game could not start (exit code " + std::to_string(*failed) + ")").c_str());
        return *failed;
    }
    g_Game = page.release();
    vr_tell_page("vrStarted", "");
    emscripten_set_main_loop_arg(Turn, g_Game, 0, 0);
    return 0;
}

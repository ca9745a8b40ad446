#include "window/sdl/SdlWindowBackend.h"

#include "window/sdl/X11Window.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/QuietStandardError.h"
#include "input/InputSystem.h"
#include "input/StickFlick.h"
#include "render/Bitmap.h"
#include "render/RenderSystem.h"
#include "render/gl/GlBackend.h"
#include "ui/UISystem.h"

#include <SDL.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The finger id of the mouse; touch-screen fingers count from 1.
constexpr int k_MouseFinger = 0;

// The usable area of every display (without the desktop's panels), in the desktop's points.
std::vector<WindowPlacement::Area> UsableDisplays() {
    std::vector<WindowPlacement::Area> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0) displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

// The keys that switch fullscreen: F11, and Enter with Alt.
bool SwitchesFullscreen(const SDL_Keysym& key) {
    bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

// The desktop's key to quit a program: Ctrl+Q, from any screen, as closing the window does.
bool Quits(const SDL_Keysym& key) { return key.sym == SDLK_q && (key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT); }

// Names the window to the desktop, so that it is matched with the program's menu entry, and names the
// program to the sound server and the screen saver; what the environment sets already stays.
void NameTheProgram(const EngineSettings& settings) {
    if (!settings.desktopId.empty()) {
        ::setenv("SDL_VIDEO_X11_WMCLASS", settings.desktopId.c_str(), 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", settings.desktopId.c_str(), 0);
    }
    if (!settings.productName.empty()) SDL_SetHint(SDL_HINT_APP_NAME, settings.productName.c_str());
}

// The window's icon from a PNG; a missing or broken file leaves the desktop's default.
void SetIcon(SDL_Window* window, const std::filesystem::path& file) {
    if (file.empty()) return;
    Bitmap icon;
    std::string error;
    if (!PngFile::Read(file, icon, error)) {
        Log::Info("The window keeps the desktop's icon: {}", error);
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace

struct SdlWindowBackend::State {
    platform::Engine* engine = nullptr;
    platform::WindowEventSink* sink = nullptr;  // the backend's
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<X11Window> x11;  // on X11: what the X server says of the window
    int width = 0;   // drawable pixels, as last told to the game
    int height = 0;
    bool paused = false;
    bool focused = true;
    bool minimised = false;
    bool mouseDown = false;
    bool textInput = false;
    bool quit = false;  // Ctrl+Q was pressed
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 1;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    StickFlick stickX;
    StickFlick stickY;
    Clock::time_point frameStart;
    Clock::time_point deadline;
    bool started = false;
    bool controllersStarted = false;
    WindowPlacement windowed;  // while fullscreen: the window it comes back to
    std::optional<int> frameCap;  // frames a second, 0 uncapped; none: the game's target

    ~State() {
        for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    platform::UISystem* Ui() const { return engine->FindSystem<platform::UISystem>(); }

    void Emit(const platform::WindowEvent& event) const {
        if (*sink) (*sink)(event);
    }

    platform::WindowEvent Touch(platform::WindowEvent::Kind kind, int finger, glm::vec2 position) const {
        platform::WindowEvent event;
        event.kind = kind;
        event.finger = finger;
        event.position = position;
        return event;
    }

    // The pixels OpenGL draws into now. SDL's own answer is what it expects (a fullscreen window the
    // display's size the moment it asked), which a window manager that answers late, or none at all,
    // makes untrue for a while or for good; the X server knows.
    glm::ivec2 DrawableSize() const {
        if (x11) {
            glm::ivec2 size = x11->Size();
            if (size.x > 0 && size.y > 0) return size;
        }
        glm::ivec2 size;
        SDL_GL_GetDrawableSize(window, &size.x, &size.y);
        return size;
    }

    // Tells the game the drawable's size: always, or only when it has changed since it was told last.
    void UpdateSize(bool always = true) {
        glm::ivec2 size = DrawableSize();
        if (!always && size.x == width && size.y == height) return;
        width = size.x;
        height = size.y;
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::Resized;
        event.width = width;
        event.height = height;
        event.pixelRatio = static_cast<float>(height) / static_cast<float>(std::max(WindowSize().y, 1));
        Emit(event);
    }

    // The window's size in the points its events measure. The X server's coordinates are its pixels,
    // whatever size SDL expects the window to have: there a point is a pixel.
    glm::ivec2 WindowSize() const {
        if (x11) return {width, height};
        glm::ivec2 size{1, 1};
        SDL_GetWindowSize(window, &size.x, &size.y);
        return size;
    }

    // Window coordinates (points, y down) to screen pixels (y up).
    glm::vec2 ToScreen(float x, float y) const {
        glm::ivec2 points = WindowSize();
        float sx = static_cast<float>(width) / static_cast<float>(std::max(points.x, 1));
        float sy = static_cast<float>(height) / static_cast<float>(std::max(points.y, 1));
        return {x * sx, static_cast<float>(height) - y * sy};
    }

    int TargetFrameRate() const { return frameCap.value_or(engine->TargetFrameRate()); }

    // The renderer draws the 3D scene smaller while frames overrun the frame cap's period.
    void TellBudget() const {
        if (auto* renderer = engine->FindSystem<RenderSystem>()) renderer->SceneScale().SetFrameRate(TargetFrameRate());
    }

    bool IsFullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

    // The window opens hidden and shows with its first frame, or as soon as it is placed.
    void Show() const {
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0) SDL_ShowWindow(window);
    }

    // The window as it stands now.
    WindowPlacement Current() const {
        WindowPlacement placement;
        SDL_GetWindowSize(window, &placement.width, &placement.height);
        glm::ivec2 position;
        SDL_GetWindowPosition(window, &position.x, &position.y);
        placement.position = position;
        placement.fullscreen = IsFullscreen();
        return placement;
    }

    // Fullscreen on the display the window is on, at the desktop's resolution: no mode change, so
    // that switching is instant and other windows keep their places.
    void SetFullscreen(bool on) {
        if (on == IsFullscreen()) return;
        Show();  // a hidden window takes no fullscreen
        if (on) windowed = Current();
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Error("The window could not {} fullscreen: {}", on ? "go" : "leave", SDL_GetError());
            return;
        }
        if (on) {
            // Fullscreen is the window manager's to grant; without one, the window covers the display itself.
            SDL_Rect bounds{0, 0, 0, 0};
            int display = SDL_GetWindowDisplayIndex(window);
            if (display >= 0) SDL_GetDisplayBounds(display, &bounds);
            if (x11 && !x11->HasWindowManager() && bounds.w > 0) x11->Cover(bounds.x, bounds.y, bounds.w, bounds.h);
            UpdateSize();
            Log::Info("Fullscreen on the desktop's {}x{} display, drawing {}x{} pixels", bounds.w, bounds.h, width, height);
        } else {
            // Window managers put the window back themselves; without one it would stay display-sized.
            SetWindowed(windowed);
            Log::Info("Back in a window of {}x{} pixels", width, height);
        }
    }

    void SetWindowed(const WindowPlacement& placement) {
        SDL_SetWindowSize(window, placement.width, placement.height);
        if (placement.position) SDL_SetWindowPosition(window, placement.position->x, placement.position->y);
        UpdateSize();
    }

    void SetPaused(bool pause) {
        if (pause == paused) return;
        paused = pause;
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::Paused;
        event.paused = pause;
        Emit(event);
    }

    void Press(platform::Key key) const {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::Key;
        event.key = key;
        Emit(event);
    }

    void PressUi(platform::UiKey key) const {
        platform::WindowEvent event;
        event.kind = platform::WindowEvent::Kind::UiKey;
        event.uiKey = key;
        Emit(event);
    }

    static std::optional<platform::Key> KeyOf(SDL_Keycode code, uint16_t modifiers) {
        using platform::Key;
        if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
        switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return (modifiers & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        default: return std::nullopt;
        }
    }

    void OnKey(const SDL_KeyboardEvent& key) {
        // The window's own keys come before everything, typing included.
        if (SwitchesFullscreen(key.keysym)) {
            if (!key.repeat) SetFullscreen(!IsFullscreen());
            return;
        }
        if (Quits(key.keysym)) {
            quit = true;
            return;
        }
        platform::UISystem* ui = Ui();
        // While a name is typed, the editing keys go to it in step with the typed text; the rest (moving
        // the focus, shortcuts, the run's moves) through the input system at the next frame.
        if (ui && ui->WantsTextInput()) {
            switch (key.keysym.sym) {
            case SDLK_BACKSPACE: PressUi(platform::UiKey::Backspace); break;
            case SDLK_DELETE: PressUi(platform::UiKey::Delete); break;
            case SDLK_LEFT: PressUi(platform::UiKey::Left); break;
            case SDLK_RIGHT: PressUi(platform::UiKey::Right); break;
            case SDLK_HOME: PressUi(platform::UiKey::Home); break;
            case SDLK_END: PressUi(platform::UiKey::End); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: PressUi(platform::UiKey::Enter); break;
            case SDLK_ESCAPE: PressUi(platform::UiKey::Escape); break;
            default: break;
            }
            return;  // typing a name moves nobody
        }
        if (key.repeat) return;
        if (std::optional<platform::Key> pressed = KeyOf(key.keysym.sym, key.keysym.mod)) Press(*pressed);
    }

    void OnControllerButton(const SDL_ControllerButtonEvent& button) {
        using platform::Key;
        switch (button.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Press(Key::PadLeft); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Press(Key::PadRight); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Press(Key::PadUp); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Press(Key::PadDown); break;
        case SDL_CONTROLLER_BUTTON_A: Press(Key::PadA); break;
        case SDL_CONTROLLER_BUTTON_B: Press(Key::PadB); break;
        case SDL_CONTROLLER_BUTTON_X: Press(Key::PadX); break;
        case SDL_CONTROLLER_BUTTON_Y: Press(Key::PadY); break;
        case SDL_CONTROLLER_BUTTON_START: Press(Key::PadStart); break;
        case SDL_CONTROLLER_BUTTON_BACK: Press(Key::PadBack); break;
        default: break;
        }
    }

    void OnControllerAxis(const SDL_ControllerAxisEvent& axis) {
        using platform::Key;
        float value = static_cast<float>(axis.value) / 32767.0f;
        bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
        if (!horizontal && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
        int way = (horizontal ? stickX : stickY).Read(value);
        if (way == 0) return;
        // The stick's y grows downward.
        if (horizontal) {
            Press(way < 0 ? Key::PadLeft : Key::PadRight);
        } else {
            Press(way < 0 ? Key::PadUp : Key::PadDown);
        }
    }

    void OnWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What the window showed may be gone: the next frame is drawn even if nothing changed.
            if (auto* renderer = engine->FindSystem<RenderSystem>()) renderer->Invalidate();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised = false; break;
        default: break;
        }
        SetPaused(!focused || minimised);
    }

    // Starts or stops the system's text input (and its on-screen keyboard or composition window)
    // as an input field gains or loses focus.
    void SyncTextInput() {
        platform::UISystem* ui = Ui();
        bool wanted = ui && ui->WantsTextInput();
        if (wanted == textInput) return;
        textInput = wanted;
        if (wanted) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
};

SdlWindowBackend::SdlWindowBackend(std::unique_ptr<State> state) : m_State(std::move(state)) {
    platform::Engine& engine = *m_State->engine;
    m_Sink = [&engine](const platform::WindowEvent& event) { platform::DeliverWindowEvent(engine, event); };
    m_State->sink = &m_Sink;
}

SdlWindowBackend::~SdlWindowBackend() {
    // The renderer's OpenGL objects belong to this window's context: let them go first.
    if (auto* renderer = m_State->engine->FindSystem<platform::RenderSystem>()) renderer->SetBackend(nullptr);
}

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Open(platform::Engine& engine, const WindowPlacement& placement,
                                                         std::string& error) {
    NameTheProgram(engine.Settings());
    int started = 0;
    {
        // The display libraries SDL tries report each failure; SDL_GetError says what counts.
        platform::QuietStandardError quiet;
        // Game controllers join once the first frame is up (StartControllers): the window comes first.
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        error = std::string("SDL could not start its video: ") + SDL_GetError();
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->engine = &engine;
    // Without a display SDL falls back on drivers that show nothing; only take them when asked for.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        error = "there is no display (SDL found only its " + driver + " video driver)";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const std::string& title = engine.Settings().productName;
    // A place remembered on a display that is gone, or larger than the display, is made to fit.
    WindowPlacement fitted = placement.FittedTo(UsableDisplays());
    int x = fitted.position ? fitted.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = fitted.position ? fitted.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // Hidden until its first frame is drawn: the player never sees a black window while the game
    // makes its first picture (the splash).
    state->window = SDL_CreateWindow(title.c_str(), x, y, fitted.width, fitted.height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!state->window) {
        error = std::string("no window on the ") + SDL_GetCurrentVideoDriver() + " video driver: " + SDL_GetError();
        return nullptr;
    }
    state->x11 = X11Window::Of(state->window);
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_SetSwapInterval(1) != 0) platform::Log::Info("No vsync on this display: frames are paced by the clock alone");

    auto* renderer = engine.FindSystem<platform::RenderSystem>();
    if (!renderer) {
        error = "the game has no renderer";
        return nullptr;
    }
    SDL_Window* window = state->window;
    auto backend = platform::CreateGlWindowBackend(
        [window] {
            SDL_GL_SwapWindow(window);
            if ((SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0) SDL_ShowWindow(window);
        },
        error);
    if (!backend) return nullptr;
    renderer->SetBackend(std::move(backend));
    SDL_StopTextInput();
    SetIcon(state->window, engine.Settings().windowIcon);
    // The size is told through the backend's listeners, so it is read once the backend exists.
    std::unique_ptr<SdlWindowBackend> opened(new SdlWindowBackend(std::move(state)));
    State& made = *opened->m_State;
    made.UpdateSize();
    made.TellBudget();
    platform::Log::Info("Window of {}x{} pixels on the {} video driver", made.width, made.height, SDL_GetCurrentVideoDriver());
    if (fitted.fullscreen) made.SetFullscreen(true);
    return opened;
}

bool SdlWindowBackend::PumpEvents() {
    State& state = *m_State;
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            state.OnWindow(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            state.mouseDown = true;
            state.Emit(state.Touch(platform::WindowEvent::Kind::TouchDown, k_MouseFinger, state.ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !state.mouseDown) break;
            state.Emit(state.Touch(platform::WindowEvent::Kind::TouchMove, k_MouseFinger, state.ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !state.mouseDown) break;
            state.mouseDown = false;
            state.Emit(state.Touch(platform::WindowEvent::Kind::TouchUp, k_MouseFinger, state.ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            {
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                platform::WindowEvent scroll;
                scroll.kind = platform::WindowEvent::Kind::Scroll;
                scroll.notches = static_cast<float>(event.wheel.y) * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                scroll.position = state.ToScreen(static_cast<float>(x), static_cast<float>(y));
                state.Emit(scroll);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            glm::vec2 position(event.tfinger.x * static_cast<float>(state.width), (1.0f - event.tfinger.y) * static_cast<float>(state.height));
            if (event.type == SDL_FINGERDOWN) {
                int id = state.nextFinger++;
                state.fingers[event.tfinger.fingerId] = id;
                state.Emit(state.Touch(platform::WindowEvent::Kind::TouchDown, id, position));
                break;
            }
            auto found = state.fingers.find(event.tfinger.fingerId);
            if (found == state.fingers.end()) break;
            if (event.type == SDL_FINGERMOTION) {
                state.Emit(state.Touch(platform::WindowEvent::Kind::TouchMove, found->second, position));
            } else {
                state.Emit(state.Touch(platform::WindowEvent::Kind::TouchUp, found->second, position));
                state.fingers.erase(found);
            }
            break;
        }
        case SDL_KEYDOWN: state.OnKey(event.key); break;
        case SDL_TEXTINPUT:
            if (platform::UISystem* ui = state.Ui(); ui && ui->WantsTextInput()) {
                platform::WindowEvent typed;
                typed.kind = platform::WindowEvent::Kind::Text;
                typed.text = event.text.text;
                state.Emit(typed);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                state.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto found = state.controllers.find(event.cdevice.which); found != state.controllers.end()) {
                SDL_GameControllerClose(found->second);
                state.controllers.erase(found);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN: state.OnControllerButton(event.cbutton); break;
        case SDL_CONTROLLERAXISMOTION: state.OnControllerAxis(event.caxis); break;
        default: break;
        }
    }
    state.SyncTextInput();
    // A size the window got without SDL seeing it (a window manager that answered late) counts too.
    state.UpdateSize(false);
    return open && !state.quit;
}

void SdlWindowBackend::RequestSize(int width, int height) {
    // The drawable may be larger than the window on a high-density display: ask for the pixels.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_State->window, &windowWidth, &windowHeight);
    float density = m_State->width > 0 && windowWidth > 0 ? static_cast<float>(m_State->width) / static_cast<float>(windowWidth) : 1.0f;
    SDL_SetWindowSize(m_State->window, static_cast<int>(std::lround(static_cast<float>(width) / density)),
                      static_cast<int>(std::lround(static_cast<float>(height) / density)));
}

WindowPlacement SdlWindowBackend::Placement() const {
    const State& state = *m_State;
    if (!state.IsFullscreen()) return state.Current();
    WindowPlacement placement = state.windowed;
    placement.fullscreen = true;
    return placement;
}

void SdlWindowBackend::Place(const WindowPlacement& placement) {
    State& state = *m_State;
    state.Show();
    if (state.IsFullscreen() && placement.fullscreen) {
        state.windowed = placement;  // for when it leaves fullscreen
        return;
    }
    state.SetFullscreen(false);
    state.SetWindowed(placement);
    state.SetFullscreen(placement.fullscreen);
}

WindowPlacement::Area SdlWindowBackend::Display() const {
    SDL_Rect bounds{0, 0, 0, 0};
    int display = SDL_GetWindowDisplayIndex(m_State->window);
    if (display >= 0) SDL_GetDisplayBounds(display, &bounds);
    return {bounds.x, bounds.y, bounds.w, bounds.h};
}

bool SdlWindowBackend::PostKey(std::string_view key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(m_State->window);
    event.key.state = SDL_PRESSED;
    if (key == "F11") {
        event.key.keysym.sym = SDLK_F11;
        event.key.keysym.scancode = SDL_SCANCODE_F11;
    } else if (key == "Alt+Enter") {
        event.key.keysym.sym = SDLK_RETURN;
        event.key.keysym.scancode = SDL_SCANCODE_RETURN;
        event.key.keysym.mod = KMOD_LALT;
    } else if (key == "Ctrl+Q") {
        event.key.keysym.sym = SDLK_q;
        event.key.keysym.scancode = SDL_SCANCODE_Q;
        event.key.keysym.mod = KMOD_LCTRL;
    } else {
        return false;
    }
    return SDL_PushEvent(&event) == 1;
}

void SdlWindowBackend::SetFrameCap(std::optional<int> fps) {
    m_State->frameCap = fps;
    // Uncapped means what the machine can draw, not what the display shows.
    if (fps == 0) SDL_GL_SetSwapInterval(0);
    m_State->TellBudget();
}

float SdlWindowBackend::NextFrame() {
    State& state = *m_State;
    int target = state.TargetFrameRate();
    if (state.started && !state.controllersStarted) {
        // Pads already plugged in are announced as added by the next events.
        state.controllersStarted = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Info("No game controllers: {}", SDL_GetError());
    }
    if (!state.started) {
        // The first frame: loading took what it took; the game sees one ordinary frame.
        state.started = true;
        state.frameStart = state.deadline = Clock::now();
        return target > 0 ? 1.0f / static_cast<float>(target) : 1.0f / 60.0f;
    }
    if (target > 0) {
        auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
        state.deadline += period;
        Clock::time_point now = Clock::now();
        // Far behind (a stall, a debugger): start the schedule again rather than racing to catch up.
        if (state.deadline < now - period) state.deadline = now;
        // Asleep until the deadline: an oversleep of a fraction of a millisecond is taken back by the
        // schedule, which counts from the deadline and not from the wake-up.
        std::this_thread::sleep_until(state.deadline);
    }
    Clock::time_point now = Clock::now();
    float delta = std::chrono::duration<float>(now - state.frameStart).count();
    state.frameStart = now;
    return delta;
}

} // namespace platform

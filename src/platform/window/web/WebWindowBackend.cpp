#include "window/web/WebWindowBackend.h"

#include "audio/AudioSystem.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "input/StickFlick.h"
#include "render/RenderSystem.h"
#include "render/gl/GlBackend.h"
#include "ui/InputField.h"
#include "ui/UISystem.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <map>
#include <vector>

namespace platform {

namespace {

constexpr const char* k_Canvas = "#canvas";
// The finger id of the mouse; touch-screen fingers count from 1.
constexpr int k_MouseFinger = 0;
// A frame that comes this early is still taken: display refreshes do not fall exactly on the
// game's period (a 60 Hz display shows 30 frames a second on every other refresh).
constexpr double k_EarlyMs = 4.0;
// Pixels a wheel notch scrolls in the browser.
constexpr double k_PixelsPerNotch = 100.0;
// The buttons of the browser's "standard" pad layout the game reads, by their index there.
constexpr std::pair<int, Key> k_PadButtons[] = {
    {0, Key::PadA},     {1, Key::PadB},      {2, Key::PadX},     {3, Key::PadY},      {8, Key::PadBack},
    {9, Key::PadStart}, {12, Key::PadUp},    {13, Key::PadDown}, {14, Key::PadLeft},  {15, Key::PadRight},
};

// The browser's fullscreen, of the whole page (the canvas fills it). A browser grants it only to a
// page the player has just touched, clicked or typed to; asked outside that (the switch's press comes
// a frame after the tap, which most browsers still count as the tap's), it is asked again inside the
// player's next touch, click or key.
EM_JS(int, vr_is_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(int, vr_can_fullscreen, (), {
    return document.fullscreenEnabled && document.documentElement.requestFullscreen ? 1 : 0;
});
EM_JS(void, vr_set_fullscreen, (int on), {
    const gestures = ["touchend", "click", "keydown"];
    const retry = Module.vrFullscreenRetry;
    if (retry) gestures.forEach(function(type) { document.removeEventListener(type, retry, true); });
    Module.vrFullscreenRetry = null;
    const page = document.documentElement;
    if (!on) {
        if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
        return;
    }
    if (document.fullscreenElement || !page.requestFullscreen) return;
    page.requestFullscreen().catch(function() {
        const again = Module.vrFullscreenRetry = function() {
            gestures.forEach(function(type) { document.removeEventListener(type, again, true); });
            Module.vrFullscreenRetry = null;
            if (!document.fullscreenElement) page.requestFullscreen().catch(function() {});
        };
        gestures.forEach(function(type) { document.addEventListener(type, again, true); });
    });
});
// The page's hidden field for a phone's keyboard (web/index.html), and what was typed into it since
// the last frame: one line a keystroke, "t" and the text or "k" and the key's name.
EM_JS(void, vr_set_typing, (int on), {
    if (Module.vrTyping) Module.vrTyping(on !== 0);
});
EM_JS(char*, vr_take_typed, (), {
    const typed = Module.vrTakeTyped ? Module.vrTakeTyped() : [];
    const lines = typed.map(function(each) { return each.key ? "k" + each.key : "t" + each.text; }).join("\n");
    const size = lengthBytesUTF8(lines) + 1;
    const text = _malloc(size);
    stringToUTF8(lines, text, size);
    return text;
});
EM_JS(int, vr_screen_width, (), { return screen.width | 0; });
EM_JS(int, vr_screen_height, (), { return screen.height | 0; });

std::optional<Key> KeyOf(const char* name) {
    std::string_view key(name);
    if (key.size() == 1) {
        char c = key[0];
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c == ' ') return Key::Space;
        return std::nullopt;
    }
    static const std::map<std::string_view, Key> k_Named = {
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down},
        {"Enter", Key::Enter},    {"Escape", Key::Escape},    {"Tab", Key::Tab},    {"Backspace", Key::Backspace},
    };
    auto found = k_Named.find(key);
    if (found == k_Named.end()) return std::nullopt;
    return found->second;
}

std::optional<UiKey> UiKeyOf(const char* name) {
    static const std::map<std::string_view, UiKey> k_Editing = {
        {"Backspace", UiKey::Backspace}, {"Delete", UiKey::Delete}, {"ArrowLeft", UiKey::Left},
        {"ArrowRight", UiKey::Right},    {"Home", UiKey::Home},     {"End", UiKey::End},
        {"Enter", UiKey::Enter},         {"Escape", UiKey::Escape},
    };
    auto found = k_Editing.find(name);
    if (found == k_Editing.end()) return std::nullopt;
    return found->second;
}

// A key that types a character: one code point, without Ctrl or Meta.
bool Types(const EmscriptenKeyboardEvent& key) {
    if (key.ctrlKey || key.metaKey) return false;
    auto first = static_cast<unsigned char>(key.key[0]);
    if (first == 0) return false;
    size_t length = std::strlen(key.key);
    size_t expected = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
    return length == expected;
}

} // namespace

struct WebWindowBackend::State {
    Engine* engine = nullptr;
    WindowEventSink* sink = nullptr;  // the backend's
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::vector<WindowEvent> queued;  // what the page told since the last frame, in order
    int width = 0;    // drawable pixels
    int height = 0;
    double cssWidth = 1.0;
    double cssHeight = 1.0;
    bool mouseDown = false;
    std::map<long, int> fingers;  // the browser's touch identifiers to the game's fingers
    int nextFinger = 1;
    bool hidden = false;
    bool soundAllowed = false;
    bool typing = false;  // the page's field for a phone's keyboard has the focus
    // A pad's buttons as the last frame saw them, and whether its stick is back at rest, by the pad's index.
    struct Pad {
        std::array<bool, 16> down{};
        StickFlick stickX;
        StickFlick stickY;
    };
    std::map<long, Pad> pads;
    std::optional<int> frameCap;  // frames a second, 0 for every refresh; none: the game's target
    double frameStart = 0.0;      // milliseconds, the page's clock
    double nextDue = 0.0;
    bool started = false;

    int TargetFrameRate() const { return frameCap.value_or(engine->TargetFrameRate()); }

    // The renderer draws the 3D scene smaller while frames overrun the frame cap's period.
    void TellBudget() const {
        if (auto* renderer = engine->FindSystem<RenderSystem>()) renderer->SceneScale().SetFrameRate(TargetFrameRate());
    }

    void Queue(const WindowEvent& event) { queued.push_back(event); }

    void QueueTouch(WindowEvent::Kind kind, int finger, double x, double y) {
        WindowEvent event;
        event.kind = kind;
        event.finger = finger;
        event.position = ToScreen(x, y);
        Queue(event);
    }

    // CSS pixels from the canvas's top-left corner to drawable pixels from its bottom-left.
    glm::vec2 ToScreen(double x, double y) const {
        double sx = width / std::max(cssWidth, 1.0);
        double sy = height / std::max(cssHeight, 1.0);
        return {static_cast<float>(x * sx), static_cast<float>(height - y * sy)};
    }

    // The canvas's drawable size from its CSS size; a change is told as a new screen size.
    void UpdateSize() {
        emscripten_get_element_css_size(k_Canvas, &cssWidth, &cssHeight);
        double ratio = std::min(emscripten_get_device_pixel_ratio(), k_MaxPixelRatio);
        double pixels = cssWidth * cssHeight * ratio * ratio;
        if (pixels > k_MaxPixels) ratio *= std::sqrt(k_MaxPixels / pixels);
        int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
        int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
        if (w == width && h == height) return;
        width = w;
        height = h;
        emscripten_set_canvas_element_size(k_Canvas, width, height);
        WindowEvent event;
        event.kind = WindowEvent::Kind::Resized;
        event.width = width;
        event.height = height;
        event.pixelRatio = static_cast<float>(ratio);  // a CSS pixel is the page's point
        Queue(event);
    }

    // The first touch, click or key lets the page make sound: the device opens in that handler.
    void AllowSound() {
        if (soundAllowed) return;
        soundAllowed = true;
        if (auto* audio = engine->FindSystem<AudioSystem>()) {
            audio->HoldOpening(false);
            audio->FinishOpening();
        }
    }

    void SetHidden(bool hide) {
        if (hide == hidden) return;
        hidden = hide;
        WindowEvent event;
        event.kind = WindowEvent::Kind::Paused;
        event.paused = hide;
        Queue(event);
        // What the canvas showed may be gone when the tab comes back.
        if (!hide) {
            if (auto* renderer = engine->FindSystem<RenderSystem>()) renderer->Invalidate();
        }
    }

    void OnKey(const EmscriptenKeyboardEvent& key, bool& handled) {
        handled = false;
        bool enter = std::strcmp(key.key, "Enter") == 0;
        if (std::strcmp(key.key, "F11") == 0 || (enter && key.altKey)) {
            if (!key.repeat) vr_set_fullscreen(!vr_is_fullscreen());
            handled = true;
            return;
        }
        UISystem* ui = engine->FindSystem<UISystem>();
        if (ui && ui->WantsTextInput()) {
            if (std::optional<UiKey> editing = UiKeyOf(key.key)) {
                WindowEvent event;
                event.kind = WindowEvent::Kind::UiKey;
                event.uiKey = *editing;
                Queue(event);
                handled = true;
            } else if (Types(key)) {
                WindowEvent event;
                event.kind = WindowEvent::Kind::Text;
                event.text = key.key;
                Queue(event);
                handled = true;
            }
            return;  // typing a name moves nobody
        }
        if (key.ctrlKey || key.metaKey || key.altKey) return;  // the browser's own shortcuts
        std::optional<Key> pressed = KeyOf(key.key);
        if (!pressed) return;
        handled = true;  // no page scrolling under the game
        if (!key.repeat) Press(*pressed);
    }

    void OnTouch(int type, const EmscriptenTouchEvent& touches) {
        for (int i = 0; i < touches.numTouches; ++i) {
            const EmscriptenTouchPoint& touch = touches.touches[i];
            if (!touch.isChanged) continue;
            auto x = static_cast<double>(touch.targetX);
            auto y = static_cast<double>(touch.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                int finger = nextFinger++;
                fingers[touch.identifier] = finger;
                QueueTouch(WindowEvent::Kind::TouchDown, finger, x, y);
                continue;
            }
            auto found = fingers.find(touch.identifier);
            if (found == fingers.end()) continue;
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                QueueTouch(WindowEvent::Kind::TouchMove, found->second, x, y);
            } else {
                QueueTouch(WindowEvent::Kind::TouchUp, found->second, x, y);
                fingers.erase(found);
                if (type == EMSCRIPTEN_EVENT_TOUCHEND) TypeIfFieldAt(x, y);
            }
        }
    }

    void OnMouse(int type, const EmscriptenMouseEvent& mouse) {
        auto x = static_cast<double>(mouse.targetX);
        auto y = static_cast<double>(mouse.targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && mouse.button == 0) {
            mouseDown = true;
            QueueTouch(WindowEvent::Kind::TouchDown, k_MouseFinger, x, y);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && mouseDown) {
            QueueTouch(WindowEvent::Kind::TouchMove, k_MouseFinger, x, y);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && mouse.button == 0 && mouseDown) {
            mouseDown = false;
            QueueTouch(WindowEvent::Kind::TouchUp, k_MouseFinger, x, y);
            TypeIfFieldAt(x, y);
        }
    }

    void OnWheel(const EmscriptenWheelEvent& wheel) {
        double notches = wheel.deltaY;
        if (wheel.deltaMode == DOM_DELTA_PIXEL) notches /= k_PixelsPerNotch;
        else if (wheel.deltaMode == DOM_DELTA_LINE) notches /= 3.0;
        WindowEvent event;
        event.kind = WindowEvent::Kind::Scroll;
        event.notches = static_cast<float>(-notches);  // the page's down is toward the player
        event.position = ToScreen(static_cast<double>(wheel.mouse.targetX), static_cast<double>(wheel.mouse.targetY));
        Queue(event);
    }

    // A tap or click that ends on a name field gives the page's field the focus at once, inside the
    // player's event: iOS brings its keyboard up only for a focus given there. The game focuses its
    // field with the next frame, and SyncTyping takes the page's focus back if it did not. A field
    // already typed into is focused again: the player may have put the keyboard away.
    void TypeIfFieldAt(double x, double y) {
        UISystem* ui = engine->FindSystem<UISystem>();
        if (!ui || !dynamic_cast<InputField*>(ui->ControlAt(ToScreen(x, y)))) return;
        typing = true;
        vr_set_typing(1);
    }

    // A phone's keyboard comes up while a name field has the focus; what it typed reaches the field
    // as typed text and editing keys.
    void SyncTyping() {
        UISystem* ui = engine->FindSystem<UISystem>();
        bool wanted = ui && ui->WantsTextInput();
        if (wanted != typing) {
            typing = wanted;
            vr_set_typing(wanted ? 1 : 0);
        }
        char* taken = vr_take_typed();
        std::string lines(taken);
        std::free(taken);
        for (size_t start = 0; start < lines.size();) {
            size_t end = std::min(lines.find('\n', start), lines.size());
            std::string_view line(lines.data() + start, end - start);
            start = end + 1;
            if (!wanted || line.empty()) continue;
            WindowEvent event;
            if (line[0] == 't') {
                event.kind = WindowEvent::Kind::Text;
                event.text = std::string(line.substr(1));
            } else if (std::optional<UiKey> key = UiKeyOf(std::string(line.substr(1)).c_str())) {
                event.kind = WindowEvent::Kind::UiKey;
                event.uiKey = *key;
            } else {
                continue;
            }
            Queue(event);
        }
    }

    void Press(Key key) {
        WindowEvent event;
        event.kind = WindowEvent::Kind::Key;
        event.key = key;
        Queue(event);
    }

    // The browser tells a pad's state when asked, not its presses: a button that went down since the
    // last frame is a press, and so is the stick pushed past the press point from rest.
    void PollPads() {
        if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
        for (int i = 0; i < emscripten_get_num_gamepads(); ++i) {
            EmscriptenGamepadEvent state;
            if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) continue;
            if (std::strcmp(state.mapping, "standard") != 0) continue;  // an unknown layout: its buttons mean nothing
            Pad& pad = pads[state.index];
            for (auto [button, key] : k_PadButtons) {
                bool down = button < state.numButtons && state.digitalButton[button];
                if (down && !pad.down[static_cast<size_t>(button)]) Press(key);
                pad.down[static_cast<size_t>(button)] = down;
            }
            if (state.numAxes < 2) continue;
            Stick(pad.stickX.Read(state.axis[0]), Key::PadLeft, Key::PadRight);
            Stick(pad.stickY.Read(state.axis[1]), Key::PadUp, Key::PadDown);  // the stick's y grows downward
        }
    }

    void Stick(int way, Key negative, Key positive) {
        if (way != 0) Press(way < 0 ? negative : positive);
    }

    void Listen();
};

namespace {

WebWindowBackend::State& StateOf(void* data) { return *static_cast<WebWindowBackend::State*>(data); }

EM_BOOL PageKeyDown(int, const EmscriptenKeyboardEvent* key, void* data) {
    bool handled = false;
    StateOf(data).AllowSound();
    StateOf(data).OnKey(*key, handled);
    return handled;
}

EM_BOOL PageTouch(int type, const EmscriptenTouchEvent* touches, void* data) {
    StateOf(data).AllowSound();
    StateOf(data).OnTouch(type, *touches);
    return EM_TRUE;  // no scrolling, zooming or emulated mouse under a finger
}

EM_BOOL PageMouse(int type, const EmscriptenMouseEvent* mouse, void* data) {
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) StateOf(data).AllowSound();
    StateOf(data).OnMouse(type, *mouse);
    return EM_TRUE;
}

EM_BOOL PageWheel(int, const EmscriptenWheelEvent* wheel, void* data) {
    StateOf(data).OnWheel(*wheel);
    return EM_TRUE;
}

EM_BOOL PageResize(int, const EmscriptenUiEvent*, void* data) {
    StateOf(data).UpdateSize();
    return EM_FALSE;
}

EM_BOOL PageOrientation(int, const EmscriptenOrientationChangeEvent*, void* data) {
    StateOf(data).UpdateSize();
    return EM_FALSE;
}

EM_BOOL PageFullscreen(int, const EmscriptenFullscreenChangeEvent*, void* data) {
    StateOf(data).UpdateSize();
    return EM_FALSE;
}

EM_BOOL PageVisibility(int, const EmscriptenVisibilityChangeEvent* visibility, void* data) {
    StateOf(data).SetHidden(visibility->hidden);
    return EM_FALSE;
}

} // namespace

void WebWindowBackend::State::Listen() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, PageKeyDown);
    emscripten_set_touchstart_callback(k_Canvas, this, EM_TRUE, PageTouch);
    emscripten_set_touchmove_callback(k_Canvas, this, EM_TRUE, PageTouch);
    emscripten_set_touchend_callback(k_Canvas, this, EM_TRUE, PageTouch);
    emscripten_set_touchcancel_callback(k_Canvas, this, EM_TRUE, PageTouch);
    emscripten_set_mousedown_callback(k_Canvas, this, EM_TRUE, PageMouse);
    // Moves and releases outside the canvas still end a drag begun on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, PageMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, PageMouse);
    emscripten_set_wheel_callback(k_Canvas, this, EM_TRUE, PageWheel);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, PageResize);
    emscripten_set_orientationchange_callback(this, EM_FALSE, PageOrientation);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, PageFullscreen);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, PageVisibility);
}

WebWindowBackend::WebWindowBackend(std::unique_ptr<State> state) : m_State(std::move(state)) {
    Engine& engine = *m_State->engine;
    m_Sink = [&engine](const WindowEvent& event) { DeliverWindowEvent(engine, event); };
    m_State->sink = &m_Sink;
}

WebWindowBackend::~WebWindowBackend() {
    emscripten_html5_remove_all_event_listeners();
    if (auto* renderer = m_State->engine->FindSystem<RenderSystem>()) renderer->SetBackend(nullptr);
    if (m_State->context) emscripten_webgl_destroy_context(m_State->context);
}

std::unique_ptr<WebWindowBackend> WebWindowBackend::Open(Engine& engine, std::string& error) {
    auto* renderer = engine.FindSystem<RenderSystem>();
    if (!renderer) {
        error = "the game has no renderer";
        return nullptr;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;  // the page never shows through the game
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // as on the desktop; it also keeps the canvas copyable by a blit
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    auto state = std::make_unique<State>();
    state->engine = &engine;
    state->context = emscripten_webgl_create_context(k_Canvas, &attributes);
    if (state->context <= 0) {
        error = "the browser has no WebGL 2 for the page's canvas";
        return nullptr;
    }
    emscripten_webgl_make_context_current(state->context);
    auto backend = CreateGlWindowBackend([] {}, error);  // the browser shows the frame when the turn ends
    if (!backend) return nullptr;
    renderer->SetBackend(std::move(backend));
    if (auto* audio = engine.FindSystem<AudioSystem>()) audio->HoldOpening(true);
    std::unique_ptr<WebWindowBackend> opened(new WebWindowBackend(std::move(state)));
    State& made = *opened->m_State;
    made.Listen();
    made.UpdateSize();
    made.TellBudget();
    Log::Info("Canvas of {}x{} pixels ({}x{} CSS pixels) with WebGL 2", made.width, made.height, made.cssWidth,
              made.cssHeight);
    return opened;
}

bool WebWindowBackend::PumpEvents() {
    State& state = *m_State;
    state.SyncTyping();
    state.PollPads();
    std::vector<WindowEvent> events;
    events.swap(state.queued);
    for (const WindowEvent& event : events) Emit(event);
    return true;
}

bool WebWindowBackend::FrameDue() {
    State& state = *m_State;
    if (!state.started) return true;
    int target = state.TargetFrameRate();
    if (target <= 0) return true;
    double now = emscripten_get_now();
    if (now + k_EarlyMs < state.nextDue) return false;
    double period = 1000.0 / target;
    // Far behind (a hidden tab, a stall): the schedule starts again rather than racing to catch up.
    state.nextDue = now - state.nextDue > period ? now + period : state.nextDue + period;
    return true;
}

float WebWindowBackend::NextFrame() {
    State& state = *m_State;
    double now = emscripten_get_now();
    int target = state.TargetFrameRate();
    if (!state.started) {
        // The first frame: loading took what it took; the game sees one ordinary frame.
        state.started = true;
        state.frameStart = now;
        state.nextDue = now + (target > 0 ? 1000.0 / target : 0.0);
        return target > 0 ? 1.0f / static_cast<float>(target) : 1.0f / 60.0f;
    }
    auto delta = static_cast<float>((now - state.frameStart) / 1000.0);
    state.frameStart = now;
    return delta;
}

void WebWindowBackend::RequestSize(int, int) {
    // A page can't size the browser's window: the game plays at the canvas's size.
}

WindowPlacement WebWindowBackend::Placement() const {
    WindowPlacement placement;
    placement.width = static_cast<int>(std::lround(m_State->cssWidth));
    placement.height = static_cast<int>(std::lround(m_State->cssHeight));
    placement.fullscreen = vr_is_fullscreen() != 0;
    return placement;
}

void WebWindowBackend::Place(const WindowPlacement& placement) { vr_set_fullscreen(placement.fullscreen ? 1 : 0); }

bool WebWindowBackend::CanGoFullscreen() const { return vr_can_fullscreen() != 0; }

WindowPlacement::Area WebWindowBackend::Display() const { return {0, 0, vr_screen_width(), vr_screen_height()}; }

bool WebWindowBackend::PostKey(std::string_view key) {
    if (key != "F11" && key != "Alt+Enter") return false;
    vr_set_fullscreen(!vr_is_fullscreen());
    return true;
}

void WebWindowBackend::SetFrameCap(std::optional<int> fps) {
    m_State->frameCap = fps;
    m_State->TellBudget();
}

} // namespace platform

/*
 * Makes one event of each kind, filling only the fields that kind uses and leaving the rest at
 * their defaults. The texts are taken by value and moved in.
 */
#include "replay/ReplayRecording.h"

namespace platform {

ReplayEvent ReplayEvent::Command(std::string line) {
    ReplayEvent event;
    event.kind = Kind::Command;
    event.line = std::move(line);
    return event;
}

ReplayEvent ReplayEvent::Window(WindowEvent window) {
    ReplayEvent event;
    event.kind = Kind::Window;
    event.window = std::move(window);
    return event;
}

ReplayEvent ReplayEvent::WebAnswer(uint64_t request, long status, std::string error) {
    ReplayEvent event;
    event.kind = Kind::WebAnswer;
    event.request = request;
    event.status = status;
    event.error = std::move(error);
    return event;
}

} // namespace platform

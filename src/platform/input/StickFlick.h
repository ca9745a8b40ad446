#pragma once

namespace platform {

// One axis of a pad's stick read as presses: a push past most of its travel presses once, and it
// presses again only after coming back near its rest, so a stick held over makes one swipe.
class StickFlick final {
public:
    // -1 or +1 when this deflection (-1 to 1) is a new push that way; 0 otherwise.
    int Read(double value);

private:
    bool m_Armed = true;
};

} // namespace platform

#include "render/gl/BackBufferAge.h"

namespace platform {

// A WebGL canvas made without preserveDrawingBuffer is cleared once the browser has shown it: each
// frame is drawn whole. (A frame with nothing new draws nothing, and the canvas keeps what it shows.)
BackBufferAge::Source BackBufferAge::Find() { return Source::Unknown; }

int BackBufferAge::Age() {
    if (m_Source == Source::Unasked) m_Source = Find();
    return 0;
}

} // namespace platform

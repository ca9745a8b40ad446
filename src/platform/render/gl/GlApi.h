#pragma once

// The OpenGL the renderer draws with: 3.3 core through libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2)
// in the browser. The shared path calls only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

/*
 * Tells how many frames old the back buffer's picture is. The first call of Age looks for a
 * current GLX context, then for an EGL one, and remembers which source can answer; later calls go
 * straight to that source, so the window's context has to be current from the first call on. Where
 * no age can be asked but a swap keeps the buffer, the count of swaps decides.
 */
#include "render/gl/BackBufferAge.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <cstring>

namespace platform {

namespace {

// Whether the program has this library loaded already (asking GLX or EGL would load it otherwise).
bool Loaded(const char* library) {
    // RTLD_NOLOAD gives a handle only for a library already loaded, and that handle holds a
    // reference which dlclose gives back.
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

// Mesa's software rasterisers show a frame through GLX by copying the back buffer into the window,
// which leaves the back buffer as it was.
bool SoftwareRasteriser() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strncmp(renderer, "llvmpipe", 8) == 0 || std::strncmp(renderer, "softpipe", 8) == 0);
}

} // namespace

BackBufferAge::Source BackBufferAge::Find() {
    if (Loaded("libGL.so.1") || Loaded("libGLX.so.0")) {
        Display* display = glXGetCurrentDisplay();
        GLXDrawable drawable = glXGetCurrentDrawable();
        // Both libraries may be loaded, so it takes a current context and drawable to settle on
        // GLX.
        if (glXGetCurrentContext() && display && drawable) {
            if (epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_EXT_buffer_age")) return Source::GlxAge;
            return SoftwareRasteriser() ? Source::Kept : Source::Unknown;
        }
    }
    if (Loaded("libEGL.so.1")) {
        EGLDisplay display = eglGetCurrentDisplay();
        EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE) {
            if (epoxy_has_egl_extension(display, "EGL_EXT_buffer_age")) return Source::EglAge;
            // Stays so when the query fails, which then counts as unknown.
            EGLint behaviour = EGL_BUFFER_DESTROYED;
            eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour);
            return behaviour == EGL_BUFFER_PRESERVED ? Source::Kept : Source::Unknown;
        }
    }
    return Source::Unknown;
}

int BackBufferAge::Age() {
    if (m_Source == Source::Unasked) m_Source = Find();
    switch (m_Source) {
    case Source::GlxAge: {
        unsigned int age = 0;
        glXQueryDrawable(glXGetCurrentDisplay(), glXGetCurrentDrawable(), GLX_BACK_BUFFER_AGE_EXT, &age);
        return static_cast<int>(age);
    }
    case Source::EglAge: {
        EGLint age = 0;
        EGLDisplay display = eglGetCurrentDisplay();
        if (!eglQuerySurface(display, eglGetCurrentSurface(EGL_DRAW), EGL_BUFFER_AGE_EXT, &age)) return 0;
        return age;
    }
    // Before the first swap the buffer holds no frame that was shown.
    case Source::Kept: return m_Swaps > 0 ? 1 : 0;
    default: return 0;
    }
}

} // namespace platform

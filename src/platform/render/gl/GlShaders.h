#pragma once

namespace platform::glsl {

// GLSL 3.30 sources of the backend's programs.
extern const char* const k_WorldVertex;
extern const char* const k_WorldFragment;
extern const char* const k_ParticleVertex;
extern const char* const k_ParticleFragment;
extern const char* const k_OverlayVertex;
extern const char* const k_OverlayFragment;
extern const char* const k_OverlayPlainFragment;

} // namespace platform::glsl

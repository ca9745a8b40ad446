#pragma once

namespace platform::glsl {

// The first lines of every shader: the language version (GLSL 3.30 on the desktop, GLSL ES 3.00 in
// the browser) and, for ES, the precision. The sources below are written once for both.
extern const char* const k_Prelude;

// Sources of the backend's programs, without their version line.
extern const char* const k_WorldVertex;
extern const char* const k_WorldFragment;
extern const char* const k_ParticleVertex;
extern const char* const k_ParticleFragment;
extern const char* const k_OverlayVertex;
extern const char* const k_OverlayFragment;
extern const char* const k_OverlayPlainFragment;

} // namespace platform::glsl

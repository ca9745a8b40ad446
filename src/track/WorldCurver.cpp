/*
 * Looks up the shader value's id on enabling, then sends curveStrength under it every frame.
 */
#include "track/WorldCurver.h"

#include "platform/render/ShaderGlobals.h"

void WorldCurver::OnEnable() { m_CurveStrengthID = platform::ShaderGlobals::PropertyToId("_CurveStrength"); }

void WorldCurver::OnFrame() { platform::ShaderGlobals::SetGlobalFloat(m_CurveStrengthID, curveStrength); }

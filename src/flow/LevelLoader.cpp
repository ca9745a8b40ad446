/*
 * Passes the scene name on to the engine's single-mode load.
 */
#include "flow/LevelLoader.h"

#include "platform/core/Engine.h"

void LevelLoader::LoadLevel(std::string name) { GetEngine().LoadScene(std::move(name), platform::LoadMode::Single); }

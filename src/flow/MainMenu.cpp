/*
 * Passes the scene name on to the engine's single-mode load.
 */
#include "flow/MainMenu.h"

#include "platform/core/Engine.h"

void MainMenu::LoadScene(std::string name) { GetEngine().LoadScene(std::move(name), platform::LoadMode::Single); }

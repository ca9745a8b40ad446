/*
 * Defaults that let a derived modifier override just the hooks it needs.
 */
#include "flow/Modifier.h"

void Modifier::OnRunStart(GameState&) {}

void Modifier::OnRunTick(GameState&) {}

bool Modifier::OnRunEnd(GameState&) { return true; }

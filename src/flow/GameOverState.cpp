#include "flow/GameOverState.h"

#include "flow/GameManager.h"

void GameOverState::GoToStore() {
    if (GameManager* game = manager.Get()) game->CustomeLoadScene("shop", platform::LoadMode::Additive);
}

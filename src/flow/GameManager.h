#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "session/GameSession.h"

#include <map>
#include <string>
#include <vector>

class AState;
class ConsumableDatabase;

// Drives the game as a stack of screens. When the main scene starts it loads the player record and the
// power-up catalogue, registers the states by name and enters the first; then it ticks the top state once
// per frame. It also loads scenes behind the preloader overlay after a short random wait.
class GameManager final : public platform::Component {
    PLATFORM_COMPONENT(GameManager)
public:
    static GameManager* instance() { return s_Instance.Get(); }

    // Set by content.
    platform::Ref<platform::SceneObject> preLoader;
    std::vector<platform::Ref<AState>> states;
    platform::Ref<ConsumableDatabase> m_ConsumableDatabase;

    AState* topState() const;

    void PushState(const std::string& name);
    void PopState();
    void SwitchState(const std::string& newState);
    AState* FindState(const std::string& stateName) const;

    // Shows the preloader and loads the scene 0.5 to 1.0 seconds of game time later.
    void CustomeLoadScene(const std::string& name, platform::LoadMode _mode);
    // The load asked for by CustomeLoadScene.
    void LOADScene();

    void VisitRefs(platform::RefVisitor& visit) override;
    void Describe(nlohmann::ordered_json& out) const override;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    static SessionRef<GameManager> s_Instance;

    std::vector<platform::Ref<AState>> m_StateStack;  // the last is the top
    std::map<std::string, platform::Ref<AState>> m_StateDict;
    std::string scenename;
    platform::LoadMode _mode = platform::LoadMode::Single;
};

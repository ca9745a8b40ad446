#pragma once

#include "core/SceneObject.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/SphereCollider.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>

namespace testing_support {

// Writes "<object> <- <other collider's object>" into the journal for every trigger contact.
class ContactRecorder final : public platform::Component {
    PLATFORM_COMPONENT(ContactRecorder)
public:
    explicit ContactRecorder(std::vector<std::string>* out = nullptr) : journal(out) {}
    std::vector<std::string>* journal;

protected:
    void OnTriggerEntered(platform::Component& other) override {
        journal->push_back(Owner().Name() + " <- " + other.Owner().Name());
    }
};

// An engine with a physics world, and helpers that place box and sphere colliders.
class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() : world(engine().AddSystem(std::make_unique<platform::PhysicsWorld>())) {}

    platform::SceneObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                               bool trigger = false, int layer = 0) {
        platform::SceneObject& object = engine().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<platform::BoxCollider>(size, glm::vec3(0.0f), trigger);
        return object;
    }
    platform::SceneObject& Sphere(const std::string& name, const glm::vec3& position, float radius,
                                  bool trigger = false, int layer = 0) {
        platform::SceneObject& object = engine().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<platform::SphereCollider>(radius, glm::vec3(0.0f), trigger);
        return object;
    }
    ContactRecorder& Record(platform::SceneObject& object) { return object.AddComponent<ContactRecorder>(&journal); }
    // One physics step's worth of frames at 30 fps is always at least one step.
    void Step() { Frames(1); }

    platform::PhysicsWorld& world;
};

} // namespace testing_support

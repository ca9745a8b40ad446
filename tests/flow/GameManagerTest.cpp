/*
 * Loads a small main scene with a real GameManager and checks the order in which it exits, enters,
 * stacks and ticks its states. The recording states append each call to the test's journal,
 * together with the state on top at that moment, and the tests compare that with the stack the
 * manager describes afterwards. The scene is built anew at each load from the fixture's fields, so
 * a test that wants other states changes those fields before it calls Start. Helpers that go
 * through GameManager::instance() need a loaded scene, and a plain reference to a manager must not
 * be used after the main scene loads again.
 */
#include "flow/GameManager.h"

#include "character/ConsumableDatabase.h"
#include "character/PlayerData.h"
#include "flow/AState.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "session/GameSession.h"
#include "support/GameTest.h"
#include "support/TestConsumable.h"

#include <nlohmann/json.hpp>

using platform::LogLevel;
using platform::Ref;
using platform::SceneObject;

namespace {

// Writes every call into the test's journal: "Loadout.Enter(DashboardState) top=DashboardState".
class RecordingState final : public AState {
    PLATFORM_COMPONENT(RecordingState)
public:
    RecordingState(std::string stateName, std::vector<std::string>* journal) : name(std::move(stateName)), log(journal) {}

    // The top is read while the call is running. That is what shows when the stack changes: in a
    // push, the entered state still sees the old state on top.
    void Enter(AState* from) override { log->push_back(name + ".Enter(" + NameOf(from) + ") top=" + Top()); }
    void Exit(AState* to) override { log->push_back(name + ".Exit(" + NameOf(to) + ") top=" + Top()); }
    void Tick() override { ++ticks; }
    std::string GetName() override { return name; }

    std::string name;
    std::vector<std::string>* log;
    int ticks = 0;

private:
    static std::string NameOf(AState* state) { return state ? state->GetName() : "none"; }
    // Keeps two cases apart in the journal: "no manager" for a state that has no manager set, and
    // "none" for a manager whose stack is still empty.
    std::string Top() { return manager ? NameOf(manager->topState()) : "no manager"; }
};

class CatalogueEntry final : public testing_support::TestConsumable {
    PLATFORM_COMPONENT(CatalogueEntry)
public:
    ConsumableType GetConsumableType() override { return ConsumableType::COIN_MAG; }
};

class GameManagerTest : public testing_support::GameTest {
protected:
    GameManagerTest() {
        // The catalogue hangs under the template library and not in "Main", so the same one can be
        // handed to the manager of each later load.
        SceneObject& catalogueObject = engine().CreateObject("Catalogue", &engine().TemplateLibrary());
        catalogue = &catalogueObject.AddComponent<ConsumableDatabase>();
        magnet = &catalogueObject.AddComponent<CatalogueEntry>();
        catalogue->consumbales.push_back(magnet);
        engine().RegisterScene("Main", [this](platform::Scene& scene) { Build(scene); });
        engine().RegisterScene("shop", [](platform::Scene& scene) { scene.CreateObject("Shop"); });
    }

    void Build(platform::Scene& scene) {
        SceneObject& holder = scene.CreateObject("States");
        std::vector<Ref<AState>> made;
        // The order of stateNames becomes the order of the manager's list, and the first name is
        // the state that start-up enters.
        for (const std::string& name : stateNames) made.push_back(&holder.AddComponent<RecordingState>(name, &journal));
        scene.CreateObject("Preloader").SetActive(false);
        GameManager& manager = scene.CreateObject("Game Manager").AddComponent<GameManager>();
        // These fields are filled after the component was added, so the manager has to read them
        // later than AddComponent.
        manager.states = made;
        manager.preLoader = scene.Find("Preloader");
        manager.m_ConsumableDatabase = catalogue;
    }

    GameManager& Start(bool rerun = false) {
        // The flag lives in the player record, so the record must exist before the scene loads and
        // the manager looks at the flag.
        if (rerun) {
            PlayerData::Create();
            PlayerData::instance()->isReRun = true;
        }
        engine().LoadScene("Main");
        // LoadScene only makes the request. Applying it here means the manager exists and has
        // started when Start returns, without a frame having ticked.
        engine().ApplySceneRequests();
        return *GameManager::instance();
    }

    RecordingState& State(const std::string& name) {
        // The cast is unchecked and the result is dereferenced, so the name has to be one that the
        // loaded scene registered.
        return *static_cast<RecordingState*>(GameManager::instance()->FindState(name));
    }

    // Goes through the manager's JSON description. Names come bottom first, so {"DashboardState",
    // "Game"} means that Game is on top.
    static std::vector<std::string> Stack(const GameManager& manager) {
        nlohmann::ordered_json described;
        manager.Describe(described);
        return described["stateStack"].get<std::vector<std::string>>();
    }

    bool LoggedExactly(const std::string& message) const {
        for (const auto& line : m_Log.Lines()) {
            if (line.level == LogLevel::Error && line.message == message) return true;
        }
        return false;
    }

    // The first entry is the start state, and "Game" is the one a rerun goes to, so both names
    // matter to the start-up test.
    std::vector<std::string> stateNames{"DashboardState", "Loadout", "Game", "GameOver"};
    Ref<ConsumableDatabase> catalogue;
    Ref<CatalogueEntry> magnet;
};

TEST_F(GameManagerTest, StartUpEntersTheFirstStateOrGoesStraightToTheRun) {
    struct Case {
        bool rerun;
        std::vector<std::string> journal;
        std::vector<std::string> stack;
    };
    // A rerun still enters the first state and then switches to Game within the same start-up. The
    // journal therefore has three entries while the stack has one.
    const Case cases[] = {
        {false, {"DashboardState.Enter(none) top=none"}, {"DashboardState"}},
        {true,
         {"DashboardState.Enter(none) top=none", "DashboardState.Exit(Game) top=DashboardState",
          "Game.Enter(DashboardState) top=DashboardState"},
         {"Game"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rerun ? "rerun" : "no rerun");
        session().Reset();
        journal.clear();
        GameManager& manager = Start(c.rerun);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(Stack(manager), c.stack);
        // Start-up uses the flag up. If it stayed set, the next load of the main scene would skip
        // the menu as well.
        EXPECT_FALSE(PlayerData::instance()->isReRun);
        // Loadout has not been entered in either case, so its link to the manager must come from
        // registration and not from Enter.
        EXPECT_EQ(&*State("Loadout").manager, &manager);
    }
    // Start-up also made the player record's save and loaded the catalogue.
    EXPECT_TRUE(store().HasKey("FIRST"));
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::COIN_MAG), magnet.Get());
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::EXTRALIFE), nullptr);
}

TEST_F(GameManagerTest, TransitionsExitTheLeavingStateBeforeEnteringTheNextAndChangeTheStackAfter) {
    // An empty `error` means that no error at all may be logged; otherwise exactly this message
    // must be among the errors.
    struct Case {
        const char* name;
        std::function<void(GameManager&)> run;
        std::vector<std::string> journal;
        std::vector<std::string> stack;
        std::string error;
    };
    const Case cases[] = {
        {"push then pop",
         [](GameManager& m) {
             m.PushState("Loadout");
             m.PopState();
         },
         {"DashboardState.Exit(Loadout) top=DashboardState", "Loadout.Enter(DashboardState) top=DashboardState",
          "Loadout.Exit(DashboardState) top=Loadout", "DashboardState.Enter(Loadout) top=Loadout"},
         {"DashboardState"},
         ""},
        {"switch keeps the depth", [](GameManager& m) { m.SwitchState("Loadout"); },
         {"DashboardState.Exit(Loadout) top=DashboardState", "Loadout.Enter(DashboardState) top=DashboardState"},
         {"Loadout"},
         ""},
        {"switch on a pushed state",
         [](GameManager& m) {
             m.PushState("Loadout");
             // A switch replaces only the top entry, so the stack goes from DashboardState,
             // Loadout to DashboardState, Game and keeps its depth of two.
             m.SwitchState("Game");
         },
         {"DashboardState.Exit(Loadout) top=DashboardState", "Loadout.Enter(DashboardState) top=DashboardState",
          "Loadout.Exit(Game) top=Loadout", "Game.Enter(Loadout) top=Loadout"},
         {"DashboardState", "Game"},
         ""},
        {"switch to an unknown name", [](GameManager& m) { m.SwitchState("Dashboard"); }, {}, {"DashboardState"},
         "Can't find the state named Dashboard"},
        {"push of an unknown name", [](GameManager& m) { m.PushState("Shop"); }, {}, {"DashboardState"},
         "Can't find the state named Shop"},
        {"pop of the only state", [](GameManager& m) { m.PopState(); }, {}, {"DashboardState"},
         "Can't pop states, only one in stack."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& manager = Start();
        // Cleared after Start, because start-up itself journals the entry of DashboardState, which
        // the expected lists leave out.
        journal.clear();
        log().Clear();
        c.run(manager);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(Stack(manager), c.stack);
        if (c.error.empty()) {
            EXPECT_EQ(log().Count(LogLevel::Error), 0u);
        } else {
            EXPECT_TRUE(LoggedExactly(c.error)) << c.error;
        }
    }
}

TEST_F(GameManagerTest, OnlyTheTopStateTicksOncePerFrame) {
    GameManager& manager = Start();
    Frames(3);
    manager.PushState("Loadout");
    Frames(2);
    // DashboardState stays on the stack under Loadout but gets no more ticks: three frames before
    // the push count, the two after it do not.
    EXPECT_EQ(State("DashboardState").ticks, 3);
    EXPECT_EQ(State("Loadout").ticks, 2);
    EXPECT_EQ(State("Game").ticks, 0);
}

TEST_F(GameManagerTest, WithoutStatesNothingIsPushedButTheRecordIsLoaded) {
    // Has to come before Start, since the scene builder reads the names during the load. The
    // frames that follow then tick a manager with an empty stack.
    stateNames.clear();
    GameManager& manager = Start();
    Frames(2);
    EXPECT_EQ(manager.topState(), nullptr);
    EXPECT_TRUE(Stack(manager).empty());
    EXPECT_TRUE(store().HasKey("FIRST"));
    EXPECT_EQ(ConsumableDatabase::GetConsumbale(ConsumableType::COIN_MAG), magnet.Get());
}

TEST_F(GameManagerTest, ASecondStateWithATakenNameIsNotRegistered) {
    stateNames = {"DashboardState", "Loadout", "Loadout"};
    Start();
    EXPECT_TRUE(log().Contains("Two states are named Loadout", LogLevel::Error));
    Ref<AState> registered(GameManager::instance()->FindState("Loadout"));
    // The manager's list still holds both, at indices 1 and 2. The lookup by name must give the
    // first of them, so the later one did not replace it.
    EXPECT_EQ(registered.Get(), GameManager::instance()->states[1].Get());
}

TEST_F(GameManagerTest, SceneLoadsWaitBehindThePreloader) {
    for (platform::LoadMode mode : {platform::LoadMode::Additive, platform::LoadMode::Single}) {
        SCOPED_TRACE(mode == platform::LoadMode::Additive ? "additive" : "single");
        // A Ref and not a plain reference: the single load destroys this manager, and the Ref then
        // tests false, which is how the loop below sees that the load is done.
        Ref<GameManager> manager(Start());
        Frames(1);
        journal.clear();
        const double askedAt = engine().Time().time;
        manager->CustomeLoadScene(mode == platform::LoadMode::Additive ? "shop" : "Main", mode);
        EXPECT_TRUE(engine().Find("Preloader")->IsActiveSelf());

        // An additive load is seen by the object it brings, a single one by the loss of the old
        // manager, since "Main" looks the same before and after.
        auto loaded = [&] {
            return mode == platform::LoadMode::Additive ? engine().Find("Shop") != nullptr : !manager;
        };
        while (!loaded() && engine().Time().time - askedAt < 2.0) Frames(1);
        // The load must come between half a second and one second after the request, plus the one
        // frame by which the loop may notice it late. The two-second limit in the loop lets a load
        // that never comes fail here and not hang.
        double waited = engine().Time().time - askedAt;
        EXPECT_GE(waited, 0.5);
        EXPECT_LE(waited, 1.0 + engine().Settings().frameTime + 1e-6);
        if (mode == platform::LoadMode::Additive) {
            EXPECT_EQ(engine().LoadedSceneNames(), (std::vector<std::string>{"Main", "shop"}));
            EXPECT_EQ(GameManager::instance(), manager.Get());
        } else {
            // The reloaded main scene has a new game manager, which started afresh.
            EXPECT_FALSE(manager);
            ASSERT_NE(GameManager::instance(), nullptr);
            EXPECT_EQ(journal, std::vector<std::string>{"DashboardState.Enter(none) top=none"});
        }
    }
}

} // namespace

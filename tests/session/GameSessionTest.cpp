/*
 * Checks that game state reached through static names, such as the player data, the coin pool and
 * the network speed, belongs to a session that lives and dies with its engine. One test replaces
 * the engine and looks for leftovers; the other watches marker pieces to see when the session
 * makes them and in what order it destroys them.
 */
#include "character/PlayerData.h"
#include "flow/CoroutineHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "services/NetworkCheck.h"
#include "session/GameSession.h"
#include "track/Coin.h"
#include "track/Pooler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Global because the destructors that fill it outlive any local of the session; clear it before
// each teardown to be checked.
std::vector<std::string> g_Gone;  // pieces in the order they were destroyed

// Each N is a type of its own, and the session keeps one piece per type.
template <int N>
struct Piece {
    ~Piece() { g_Gone.push_back("piece " + std::to_string(N)); }
};

std::unique_ptr<Engine> NewEngine() {
    Log::SetEcho(false);
    auto engine = std::make_unique<Engine>();
    engine->AddSystem(std::make_unique<SettingsStore>());
    return engine;
}

TEST(GameSessionTest, TheGameStateOfOneEngineIsNoneOfTheNext) {
    auto engine = NewEngine();
    // Looking makes nothing: a new engine has no session until something needs one.
    EXPECT_EQ(GameSession::Current(), nullptr);
    EXPECT_EQ(PlayerData::instance(), nullptr);
    PlayerData::Create();
    PlayerData::instance()->coins = 77;
    SceneObject& coin = engine->CreateObject("Coin");
    Coin::coinPool = std::make_unique<Pooler>(coin, 1);
    CoroutineHandler* runner = CoroutineHandler::instance();
    // Differs from the starting value of 1, so a speed carried over to the next engine would show.
    NetworkCheck::Speed = 0;
    ASSERT_NE(GameSession::Current(), nullptr);
    EXPECT_EQ(NetworkCheck::Speed, 0);
    EXPECT_EQ(PlayerData::instance()->coins, 77);
    EXPECT_TRUE(Coin::coinPool);
    EXPECT_EQ(CoroutineHandler::instance(), runner);
    engine.reset();

    // No engine: nothing to reach, and nothing is made.
    EXPECT_EQ(PlayerData::instance(), nullptr);
    EXPECT_FALSE(Coin::coinPool);
    // Ensure makes a session only where there is an engine to own it.
    EXPECT_EQ(GameSession::Ensure(), nullptr);

    engine = NewEngine();
    EXPECT_EQ(PlayerData::instance(), nullptr);
    EXPECT_FALSE(Coin::coinPool);
    EXPECT_EQ(NetworkCheck::Speed, 1);  // where every session starts
    PlayerData::Create();
    EXPECT_EQ(PlayerData::instance()->coins, 20000);  // a new save: the old record went with its engine
    EXPECT_NE(CoroutineHandler::instance(), nullptr);
}

TEST(GameSessionTest, PiecesAreMadeOnFirstUseAndGoInTheReverseOrder) {
    auto engine = NewEngine();
    GameSession& session = GameSession::Of(*engine);
    EXPECT_EQ(&GameSession::Of(*engine), &session);
    // Find only looks, while Get makes the piece when it is missing.
    EXPECT_EQ(session.Find<Piece<1>>(), nullptr);
    // Made before piece 1 on purpose: the expected order, 1 then 2, is then the reverse of
    // creation.
    Piece<2>& second = session.Get<Piece<2>>();
    Piece<1>& first = session.Get<Piece<1>>();
    EXPECT_EQ(&session.Get<Piece<2>>(), &second);
    EXPECT_EQ(session.Find<Piece<1>>(), &first);

    g_Gone.clear();
    session.Reset();
    EXPECT_EQ(g_Gone, (std::vector<std::string>{"piece 1", "piece 2"}));
    EXPECT_EQ(session.Find<Piece<2>>(), nullptr);

    // The session stays usable after Reset, though the references to its old pieces no longer are.
    session.Get<Piece<3>>();
    g_Gone.clear();
    engine.reset();
    EXPECT_EQ(g_Gone, std::vector<std::string>{"piece 3"});
}

} // namespace

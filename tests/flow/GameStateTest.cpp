/*
 * Plays runs under a real GameManager and checks the run state from its countdown through pause,
 * death and second chance to the game over. The first fixture puts the game's own run screen on a
 * small track, and its helpers lead from the main menu into a run, to the popup after a death and
 * back out. Enter must come before anything that needs a run, and LeaveRun between two runs of one
 * test, since they share one scene and one track. The second fixture adds sandbox ads and the
 * services object; its tests script how ads behave and then step frames past the delays. Those
 * delays are counted in frames, 30 to a second.
 */
#include "flow/GameState.h"

#include "character/Character.h"
#include "character/CharacterCollider.h"
#include "character/CharacterInputController.h"
#include "character/ConsumableDatabase.h"
#include "character/ExtraLife.h"
#include "character/PlayerData.h"
#include "character/PowerupIcon.h"
#include "character/Score2Multiplier.h"
#include "content/run/RunScreen.h"
#include "flow/DashboardState.h"
#include "flow/GameManager.h"
#include "flow/GameOverState.h"
#include "flow/LimitedLengthRun.h"
#include "flow/LoadoutState.h"
#include "flow/Modifier.h"
#include "flow/SeededRun.h"
#include "flow/SingleLifeRun.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/sdk/sandbox/SandboxAds.h"
#include "platform/sdk/sandbox/SandboxNetwork.h"
#include "platform/sdk/sandbox/SandboxSdks.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiRect.h"
#include "services/AdmobManagar.h"
#include "services/GS.h"
#include "support/RunTest.h"
#include "support/ServicesTest.h"
#include "track/MusicPlayer.h"
#include "track/TrackManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace platform;

namespace {

// Counts the hooks the run calls; a tick can also take the last life, as a modifier may.
class RecordingModifier final : public Modifier {
public:
    void OnRunStart(GameState&) override { ++starts; }
    void OnRunTick(GameState& state) override {
        ++ticks;
        // Compared after the increment, so the value counts ticks from one, and the default of -1
        // never matches. The life is taken without any hit, at the end of the state's tick.
        if (killOnTick == ticks) state.trackManager->characterController->currentLife(0);
    }
    bool OnRunEnd(GameState&) override {
        ++ends;
        // With true the usual ending goes on and the second-chance popup opens.
        return true;
    }
    int starts = 0;
    int ticks = 0;
    int ends = 0;
    int killOnTick = -1;
};

// The run state with the game's own run screen on the small run of RunTest, under a game manager with
// the four states, entered from the main menu.
class GameStateTest : public testing_support::RunTest {
protected:
    GameStateTest() {
        Engine& e = engine();
        e.AddSystem(std::make_unique<TweenSystem>());
        e.AddSystem(std::make_unique<UISystem>());
        // A clip made only for this test, so that finding it in stem 0 shows that the run state
        // put it there.
        gameTheme = AudioClip::FromFloat("game theme", 1, 8000, std::vector<float>(800, 0.1f));
        SceneObject& ko = e.CreateObject("KO", collider->Owner());
        // Starts inactive, so that its being active after a death can only come from the death.
        ko.SetActive(false);
        collider->koParticle = ko.AddComponent<ParticleEffect>();
        SceneObject& stem = e.CreateObject("Stem 0", music->Owner());
        // The stem begins without a clip; entering the run has to fill it.
        music->stems.push_back({stem.AddComponent<AudioSource>(), nullptr, 0.0f});

        SceneObject& catalogueObject = e.CreateObject("Catalogue", &e.TemplateLibrary());
        ConsumableDatabase& catalogue = catalogueObject.AddComponent<ConsumableDatabase>();
        SceneObject& lifeTemplate = e.CreateObject("Life", &e.TemplateLibrary());
        lifeTemplate.AddComponent<ExtraLife>().duration = 1.0f;
        // The extra life is the only entry in the catalogue, so it is also the only power-up the
        // loadout can hand to a run here.
        catalogue.consumbales.emplace_back(lifeTemplate.GetComponent<ExtraLife>());

        SceneObject& states = e.CreateObject("States");
        // The order matters twice: the manager starts on the first state, and the casts below pick
        // the loadout and the run by index without a check.
        std::vector<Ref<AState>> registered{
            &e.CreateObject("DashboardState", states).AddComponent<DashboardState>(),
            &e.CreateObject("Loadout", states).AddComponent<LoadoutState>(),
            &e.CreateObject("Game", states).AddComponent<GameState>(),
            &e.CreateObject("GameOver", states).AddComponent<GameOverState>(),
        };
        loadout = static_cast<LoadoutState*>(registered[1].Get());
        game = static_cast<GameState*>(registered[2].Get());
        game->trackManager = track;
        game->gameTheme = gameTheme;
        content::BuildRunScreen(e.ActiveScene(), *game, *controller, content::BuildPowerupIconTemplate(e));

        // Enabled once it knows its states, as the scene builder does it.
        SceneObject& managerObject = e.CreateObject("GameManager");
        managerObject.SetActive(false);
        GameManager& made = managerObject.AddComponent<GameManager>();
        made.states = registered;
        made.m_ConsumableDatabase = catalogue;
        manager = made;
        managerObject.SetActive(true);
        // Lets the manager get through its start, so that the main menu is the state that the
        // first Enter leaves.
        Frames(1);
    }

    // From the main menu through the loadout, which hands over `modifier`.
    void Enter(std::shared_ptr<Modifier> modifier = nullptr) {
        manager->SwitchState("Loadout");
        // Given to the loadout between its entry and its start control. A null is not passed on,
        // which leaves the loadout with its base rules.
        if (modifier) loadout->SetModifier(std::move(modifier));
        loadout->StartGame();
        ASSERT_EQ(manager->topState(), static_cast<AState*>(game.Get()));
    }
    void EnterAndRun(std::shared_ptr<Modifier> modifier = nullptr) {
        Enter(std::move(modifier));
        // The countdown falls from 5 by 0.05 a frame and so ends after about 100 frames; 200 is
        // only a limit that turns a stuck countdown into a failure.
        ASSERT_TRUE(RunUntil([&] { return track->isMoving(); }, 200)) << "the countdown did not end";
    }
    // Runs until the second-chance popup is up (two seconds after a death).
    void DieAndWaitForThePopup() {
        // Takes the life directly, without a hit, so no hit reaction is involved. The popup is due
        // after about 60 frames, well within the limit of 100.
        controller->currentLife(0);
        ASSERT_TRUE(RunUntil([&] { return Shown("RunScreen/gameOverPopup"); }, 100));
    }
    bool Shown(const char* path) {
        SceneObject* object = engine().Find(path);
        // A missing object counts as not shown, and so does an active one under an inactive
        // parent.
        return object && object->IsActiveInHierarchy();
    }
    // Back to the main menu with the run torn down, so that the next test case begins a fresh one.
    void LeaveRun() {
        manager->SwitchState("DashboardState");
        track->StopMove();
        track->End();
        // The track is not rebuilt between cases, so a second chance taken in this run would
        // otherwise still be marked in the next.
        track->isRerun(false);
        Frames(1);
    }
    std::string Label(const Ref<Text>& text) { return text ? text->GetText() : "(none)"; }
    std::string Top() { return manager->topState() ? manager->topState()->GetName() : "none"; }
    Button& ButtonAt(const char* path) { return *engine().Find(path)->GetComponent<Button>(); }
    AudioSystem& Audio() { return *engine().FindSystem<AudioSystem>(); }
    InputSystem& Input() { return *engine().FindSystem<InputSystem>(); }
    // Gives one letter for each heart in the row: W for white (a life left), B for black (a life
    // lost), ? for any other colour. One life left of three reads "WBB".
    std::string Hearts() {
        std::string colours;
        SceneObject& row = game->lifeRectTransform->Owner();
        for (size_t i = 0; i < row.ChildCount(); ++i) {
            const glm::vec4& colour = row.Child(i).GetComponent<Image>()->Color();
            colours += colour == glm::vec4(1.0f) ? 'W' : colour == glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) ? 'B' : '?';
        }
        return colours;
    }

    std::shared_ptr<const AudioClip> gameTheme;
    Ref<GameManager> manager;
    Ref<LoadoutState> loadout;
    Ref<GameState> game;
};

// Paths of the run screen's controls. ButtonAt dereferences what it finds, so a renamed object in
// the run screen must be renamed here too.
constexpr const char* k_Premium = "RunScreen/gameOverPopup/Panel/Choices/premiumForLifeButton";
constexpr const char* k_GiveUp = "RunScreen/gameOverPopup/Panel/Choices/giveUpButton";
constexpr const char* k_Pause = "RunScreen/pauseButton";
constexpr const char* k_Resume = "RunScreen/pauseMenu/Panel/resumeButton";

TEST_F(GameStateTest, EnteringStartsAFreshRunOnTheRunScreenAndLeavingItShowsTheBackground) {
    // Set before entering, because a fresh run fills the current lives from it.
    controller->maxLife = 3;
    Enter();
    EXPECT_TRUE(track->Owner().IsActiveSelf());
    EXPECT_EQ(controller->currentLife(), 3);
    EXPECT_TRUE(Shown("RunScreen"));
    EXPECT_TRUE(Shown("RunScreen/wholeUI"));
    EXPECT_TRUE(Shown(k_Pause));
    EXPECT_FALSE(Shown("RunScreen/pauseMenu"));
    EXPECT_FALSE(Shown("RunScreen/gameOverPopup"));
    EXPECT_FALSE(Shown("tempBG"));
    EXPECT_EQ(music->GetStem(0), gameTheme);
    EXPECT_TRUE(Input().KeysAreSwipes());
    // The hearts and labels are filled by the state's own tick, so they are read only after a
    // frame.
    Frames(1);
    EXPECT_EQ(Hearts(), "WWW");
    EXPECT_EQ(Label(game->multiplierText), "x 0");
    EXPECT_EQ(Label(game->distanceText), "0m");

    manager->SwitchState("GameOver");
    EXPECT_TRUE(Shown("tempBG"));
    EXPECT_FALSE(Shown("RunScreen"));
    EXPECT_FALSE(Input().KeysAreSwipes());
}

TEST_F(GameStateTest, TheDeathFrameStillTicksShowsAndAsksTheModifierAndNothingRunsAfter) {
    // The two ways differ in when the state learns of the death. A hit takes the life before the
    // state's tick in the same frame; a modifier takes it at the end of a tick, so only the next
    // tick sees it.
    enum class Way { Hit, Modifier };
    for (Way way : {Way::Hit, Way::Modifier}) {
        SCOPED_TRACE(way == Way::Hit ? "hit" : "modifier");
        auto modifier = std::make_shared<RecordingModifier>();
        EnterAndRun(modifier);
        Frames(5);
        Score2Multiplier& doubler = engine().CreateObject("Doubler").AddComponent<Score2Multiplier>();
        // Far longer than the test runs, so if the doubler is gone after the death, the death
        // ended it and not its own time.
        doubler.duration = 30.0f;
        controller->UseConsumable(doubler);
        Ref<Score2Multiplier> powerup(doubler);
        Frames(1);
        ASSERT_EQ(game->powerupIcons().size(), 1u);
        Ref<PowerupIcon> icon = game->powerupIcons().front();

        controller->coins(7);
        if (way == Way::Hit) {
            // With one life left, a single blocker placed on the collider is enough to kill.
            controller->currentLife(1);
            MakeBlocker(collider->GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.4f));
        } else {
            // Ticks count from one, so this picks the very next tick. The state is not finished
            // after it, which leaves room to change the coins before the death frame.
            modifier->killOnTick = modifier->ticks + 1;
            Frames(1);  // the modifier takes the last life at the end of this tick
            EXPECT_FALSE(game->isFinished());
            controller->coins(8);
        }
        // Taken just before the death frame in both ways, so that frame must add exactly one tick
        // and no later frame may add another.
        int ticks = modifier->ticks;
        Frames(1);  // the death frame
        EXPECT_TRUE(game->isFinished());
        EXPECT_EQ(modifier->ticks, ticks + 1);
        // The label shows the value set just before this frame, so the screen was still refreshed
        // in the frame that noticed the death.
        EXPECT_EQ(Label(game->coinText), way == Way::Hit ? "7" : "8");
        EXPECT_EQ(Hearts(), "BBB");
        EXPECT_FALSE(Shown(k_Pause));
        EXPECT_TRUE(controller->consumables().empty());
        EXPECT_TRUE(track->modifyMultiply.empty()) << "the doubler was ended";
        EXPECT_TRUE(controller->character->animator->GetBool("Dead"));
        EXPECT_TRUE(collider->koParticle->Owner().IsActiveSelf());
        EXPECT_FALSE(track->isMoving());
        EXPECT_FALSE(Input().KeysAreSwipes());

        // A value that must never reach the label: the state stops updating the screen once the
        // run is finished.
        controller->coins(9);
        Frames(10);
        EXPECT_EQ(modifier->ticks, ticks + 1) << "nothing ticks after the death frame";
        EXPECT_EQ(Label(game->coinText), way == Way::Hit ? "7" : "8");
        EXPECT_FALSE(powerup);
        EXPECT_EQ(modifier->ends, 0);
        // With the death frame and the ten above this makes 61 frames, just past two seconds. The
        // modifier is asked once, at that point and not at the death.
        Frames(50);  // two seconds after the death
        EXPECT_EQ(modifier->ends, 1);
        EXPECT_TRUE(Shown("RunScreen/gameOverPopup"));
        EXPECT_FALSE(icon) << "the popup clears the power-up icons";
        LeaveRun();
    }
}

TEST_F(GameStateTest, ThePremiumControlNeedsTwoAndItsSecondChanceIsSavedAtOnce) {
    struct Case {
        int64_t balance;
        bool interactable;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        PlayerData::instance()->premium = c.balance;
        // Stored as well as set, because the record is read back from the store further down and
        // must start from this balance.
        PlayerData::instance()->Save();
        EnterAndRun();
        DieAndWaitForThePopup();
        Button& premium = ButtonAt(k_Premium);
        EXPECT_EQ(premium.IsInteractable(), c.interactable);
        EXPECT_EQ(Label(game->premiumCurrencyOwned), std::to_string(c.balance));
        EXPECT_EQ(premium.Press(), c.interactable);
        game->PremiumForLife();  // as a keyboard might, past the control's condition
        // From 5, the press leaves 3, and the direct call after it must not take it down to 1.
        // From 0 or 1 neither the press nor the call may take anything.
        int64_t expected = c.interactable ? c.balance - 2 : c.balance;
        EXPECT_EQ(PlayerData::instance()->premium, expected);
        // The main scene re-reads the record whenever it loads: the deduction is already stored.
        PlayerData::Create();
        EXPECT_EQ(PlayerData::instance()->premium, expected);
        if (c.interactable) {
            // The second chance gives back one life, not the full number the run began with.
            EXPECT_EQ(controller->currentLife(), 1);
            EXPECT_TRUE(track->isRerun());
            EXPECT_FALSE(Shown("RunScreen/gameOverPopup"));
            Frames(1);
            EXPECT_EQ(Hearts(), "WBB");
        } else {
            EXPECT_TRUE(Shown("RunScreen/gameOverPopup"));
        }
        ButtonAt(k_GiveUp).Press();
        // Where the second chance was bought the popup is closed, so pressing its give-up control
        // does nothing and the run stays on top.
        EXPECT_EQ(Top(), c.interactable ? "Game" : "GameOver") << "give-up lives in the popup only";
        LeaveRun();
    }
}

TEST_F(GameStateTest, ThePopupFadesInOverASecondFastAtFirst) {
    EnterAndRun();
    controller->currentLife(0);
    ASSERT_TRUE(RunUntil([&] { return Shown("RunScreen/gameOverPopup"); }, 100));
    CanvasGroup& fade = *game->gameOverPopupUI;
    // Read in the frame in which the popup appeared, before the fade has moved.
    EXPECT_EQ(fade.Alpha(), 0.0f);
    std::vector<float> alphas;
    // Two frames more than the fade's second, so that the last sample is taken after its end.
    for (int frame = 0; frame < 32; ++frame) {
        Frames(1);
        alphas.push_back(fade.Alpha());
    }
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
    // 1 - 2^(-10 p) of the elapsed fraction p: half way after a tenth, nearly there half way through,
    // exactly there at the end.
    EXPECT_NEAR(alphas[2], 0.5f, 1e-4f);
    // Index 15 is the value after 16 frames, so p is 16/30 and the alpha about 0.975. Index 2
    // above is after three frames: p is 0.1 and the alpha 1 - 2^-1 = 0.5.
    EXPECT_NEAR(alphas[15], 1.0f - std::exp2(-10.0f * 16.0f / 30.0f), 1e-4f);
    // The formula alone would stop at 1 - 2^-10, about 0.999, so an exact 1 needs the end of the
    // fade to be handled by itself.
    EXPECT_EQ(alphas.back(), 1.0f);
}

TEST_F(GameStateTest, AfterTheSecondChanceTheNextDeathGoesStraightToGameOver) {
    PlayerData::instance()->premium = 10;
    EnterAndRun();
    // Killed by a hit: its reaction never plays, the character falls instead.
    controller->currentLife(1);
    MakeBlocker(collider->GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.4f));
    ASSERT_TRUE(RunUntil([&] { return Shown("RunScreen/gameOverPopup"); }, 100));
    Animator& animator = *controller->character->animator;
    // The flag is still set when the popup opens, which makes the check after the second chance
    // meaningful.
    EXPECT_TRUE(animator.GetBool("Hit"));
    ButtonAt(k_Premium).Press();
    // Called again past the closed popup, with enough premium left for another purchase. Only the
    // first may count, so 10 becomes 8 and not 6.
    game->PremiumForLife();
    EXPECT_EQ(PlayerData::instance()->premium, 8) << "one second chance per stay";
    // Left set, the reaction would play in the countdown and its end would set the track moving.
    EXPECT_FALSE(animator.GetBool("Hit"));
    EXPECT_FALSE(animator.GetBool("Dead"));
    ASSERT_TRUE(RunUntil([&] { return track->isMoving(); }, 200));
    controller->currentLife(0);
    // The first of these frames notices the death, so after 59 the two seconds are not quite over,
    // and two more frames carry the run past them.
    Frames(59);
    EXPECT_EQ(Top(), "Game");
    Frames(2);
    EXPECT_EQ(Top(), "GameOver");
    EXPECT_FALSE(Shown("RunScreen/gameOverPopup"));
}

TEST_F(GameStateTest, APowerUpGetsAnIconWithItsTimeLeftUnlessItEndsOnItsFirstTick) {
    struct Case {
        float duration;
        size_t icons;
        float barAfterASecond;
    };
    // A duration of 0 is over on the first tick and must leave no icon behind. With 5 seconds, one
    // second later 4 of 5 remain, so the bar stands at 0.8.
    const Case cases[] = {{0.0f, 0, 0.0f}, {5.0f, 1, 0.8f}};
    EnterAndRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        Score2Multiplier& doubler = engine().CreateObject("Doubler").AddComponent<Score2Multiplier>();
        doubler.duration = c.duration;
        doubler.icon = std::make_shared<Sprite>("x2", 1, 1, std::vector<uint8_t>(4, 255));
        // The Ref lets the test see the component go; the plain reference must not be used once it
        // is destroyed.
        Ref<Score2Multiplier> powerup(doubler);
        controller->UseConsumable(doubler);
        Frames(1);
        EXPECT_EQ(game->powerupIcons().size(), c.icons);
        if (c.icons == 0) {
            EXPECT_TRUE(controller->consumables().empty());
            EXPECT_TRUE(track->modifyMultiply.empty()) << "it was ended";
            // Ending and destroying are separate steps: the power-up is out of the lists after the
            // first frame, and its object is gone after this one.
            Frames(1);
            EXPECT_FALSE(powerup);
            continue;
        }
        PowerupIcon& icon = *game->powerupIcons().front();
        EXPECT_EQ(icon.Owner().Parent(), &game->powerupZone->Owner());
        EXPECT_EQ(icon.linkedConsumable.Get(), &doubler);
        // Together with the frame above this makes 30 frames, which is the one second that the
        // expected bar value stands for.
        Frames(29);
        EXPECT_EQ(icon.icon->GetSprite(), doubler.icon);
        EXPECT_NEAR(icon.slider->Value(), c.barAfterASecond, 0.01f);
    }
}

TEST_F(GameStateTest, TheCountdownShowsItsValueRoundedUpGrowingFromNothingEachTime) {
    struct Case {
        int frame;  // since the run began; the countdown falls 0.05 a frame from 5
        const char* text;
        float scale;
    };
    // The scale is the part of the current unit that has passed. At frame 30 the countdown is 5 -
    // 1.5 = 3.5, which shows "4" at scale 0.5; at frame 85 it is 0.75, which shows "1" at 0.25. A
    // whole number, as at frame 0, shows full size.
    const Case cases[] = {{0, "5", 1.0f}, {5, "5", 0.25f}, {10, "5", 0.5f}, {30, "4", 0.5f}, {85, "1", 0.25f}, {95, "1", 0.75f}};
    Enter();
    UiRect& pulse = *game->countdownText->Owner().GetComponent<UiRect>();
    int frame = 0;
    for (const Case& c : cases) {
        // The table gives frames from the start of the run, so only the difference is stepped: 0,
        // 5, 5, 20, 55 and 10.
        Frames(c.frame - frame);
        frame = c.frame;
        // Called directly, so that the text fits the countdown as it stands now, even for frame 0,
        // where the state has not ticked yet.
        game->UpdateUI();
        EXPECT_EQ(Label(game->countdownText), c.text) << c.frame;
        EXPECT_NEAR(pulse.GetTransform().LocalScale().x, c.scale, 1e-3f) << c.frame;
    }
    ASSERT_TRUE(RunUntil([&] { return track->timeToStart() < 0.0f; }, 20));
    game->UpdateUI();
    // Below zero there is no number left to show, and the scale has to be exactly zero.
    EXPECT_EQ(pulse.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_TRUE(pulse.Owner().IsActiveSelf()) << "scaled away, not hidden";
}

TEST_F(GameStateTest, PauseStopsTimeTheTrackAndSoundAndResumeGoesOnWhereItWas) {
    EnterAndRun();
    Frames(5);
    ButtonAt(k_Pause).Press();
    EXPECT_TRUE(game->isPaused());
    EXPECT_TRUE(Audio().IsPaused());
    EXPECT_EQ(engine().Time().timeScale, 0.0f);
    EXPECT_FALSE(Shown("RunScreen/wholeUI"));
    EXPECT_FALSE(Shown(k_Pause));
    EXPECT_FALSE(Input().KeysAreSwipes());
    // Taken after the pause, so that 30 paused frames must leave it exactly unchanged.
    float distance = track->worldDistance();
    Frames(30);
    EXPECT_EQ(track->worldDistance(), distance);
    game->Pause();  // ignored: already paused
    // One resume has to be enough, even though Pause was called twice.
    ButtonAt(k_Resume).Press();
    EXPECT_FALSE(game->isPaused());
    EXPECT_FALSE(Audio().IsPaused());
    EXPECT_EQ(engine().Time().timeScale, 1.0f);
    EXPECT_TRUE(Shown("RunScreen/wholeUI"));
    EXPECT_TRUE(Input().KeysAreSwipes());
    Frames(2);
    EXPECT_GT(track->worldDistance(), distance);

    // Paused in the countdown, it is still a countdown after the resume.
    LeaveRun();
    Enter();
    Frames(3);
    game->Pause();
    // The countdown must stand still in the pause and then go on from this value, neither starting
    // again nor being skipped.
    float countdown = track->timeToStart();
    Frames(10);
    EXPECT_EQ(track->timeToStart(), countdown);
    game->Resume();
    Frames(1);
    // Resuming must not simply set the track moving; that would cut off the rest of the countdown.
    EXPECT_FALSE(track->isMoving());
    EXPECT_LT(track->timeToStart(), countdown);
}

TEST_F(GameStateTest, NoPauseAfterDeathAndTheSystemPausesOnlyARunAndNeverResumesIt) {
    // In the menus the window's focus changes nothing: a pause there could never be resumed.
    engine().NotifyApplicationPaused(true);
    EXPECT_FALSE(game->isPaused());
    EXPECT_EQ(engine().Time().timeScale, 1.0f);
    EXPECT_FALSE(Audio().IsPaused());
    engine().NotifyApplicationPaused(false);

    EnterAndRun();
    engine().NotifyApplicationPaused(true);
    EXPECT_TRUE(game->isPaused());
    // Getting the focus back is only the system's notice. The run stays paused until Resume is
    // called.
    engine().NotifyApplicationPaused(false);
    EXPECT_TRUE(game->isPaused()) << "the pause menu waits for the player";
    game->Resume();

    controller->currentLife(0);
    // The state notices the lost life in its next tick, so it takes a frame before the run counts
    // as finished and refuses both kinds of pause.
    Frames(1);
    game->Pause();
    EXPECT_FALSE(game->isPaused());
    EXPECT_FALSE(Audio().IsPaused());
    engine().NotifyApplicationPaused(true);
    EXPECT_FALSE(game->isPaused());
}

TEST_F(GameStateTest, KeysPauseResumeAndUseTheReserveAndOnlyARunTakesArrowsAsSwipes) {
    struct Step {
        Key key;
        bool pausedAfter;
    };
    EnterAndRun();
    // Escape works both ways, while P only pauses: the second P in a row leaves the run paused,
    // and it takes Escape to go on.
    const Step steps[] = {{Key::Escape, true}, {Key::Escape, false}, {Key::P, true}, {Key::P, true}, {Key::Escape, false}};
    for (const Step& step : steps) {
        Input().KeyDown(step.key);
        Frames(1);
        EXPECT_EQ(game->isPaused(), step.pausedAfter) << KeyName(step.key);
    }
    EXPECT_TRUE(Input().KeysAreSwipes());
    int lane = controller->currentLane();
    Input().KeyDown(Key::Left);
    // The arrow is played as a swipe spread over k_SwipeFrames frames, so the lane is read one
    // frame after that.
    Frames(InputSystem::k_SwipeFrames + 1);
    EXPECT_EQ(controller->currentLane(), lane - 1);

    // Leaves room below the maximum, so that using the reserve can be seen as a step from one life
    // to two.
    controller->currentLife(1);
    ExtraLife& reserve = engine().CreateObject("Reserve").AddComponent<ExtraLife>();
    controller->inventory = reserve;
    Frames(1);
    EXPECT_TRUE(Shown("RunScreen/wholeUI/powerupButton"));
    Input().KeyDown(Key::E);
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 2);
    EXPECT_FALSE(controller->inventory);
    // The key was handled in the frame before; the button follows the now empty inventory in the
    // next refresh of the screen.
    Frames(1);
    EXPECT_FALSE(Shown("RunScreen/wholeUI/powerupButton"));
}

TEST_F(GameStateTest, TheModifiersShapeTheRunAndEndItBackAtTheMainMenu) {
    // One life: the start's three and an extra life's one more are cut back at the end of the tick.
    EnterAndRun(std::make_shared<SingleLifeRun>());
    EXPECT_EQ(controller->currentLife(), 1);
    ExtraLife& life = engine().CreateObject("Life").AddComponent<ExtraLife>();
    life.duration = 1.0f;
    controller->UseConsumable(life);
    // The extra life acts as soon as it is used, so there are two lives for a moment, until the
    // modifier's next tick cuts them back to one.
    EXPECT_EQ(controller->currentLife(), 2);
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 1);
    LeaveRun();

    // This week's seed is set before the run seeds its generator.
    auto weekly = std::make_shared<SeededRun>();
    EXPECT_EQ(weekly->seed(), 152 / 7) << "2026-06-01 is the 152nd day";
    Enter(weekly);
    // The division above is a whole-number one, so the seed is 21, and the track must have taken
    // it over by the time Enter returns.
    EXPECT_EQ(track->trackSeed(), weekly->seed());
    EXPECT_EQ(game->currentModifier, weekly);
    LeaveRun();

    // A limited run of 0 takes the last life at the end of its first tick; the second tick sees it, and
    // two seconds later the main scene loads again without a popup or the game-over state.
    engine().RegisterScene("Dashboard", [](Scene& scene) { scene.CreateObject("Main Menu"); });
    // A limit of 0 is reached at distance 0, so the run is over while the countdown is still
    // going.
    Enter(std::make_shared<LimitedLengthRun>(0.0f));
    Frames(1);
    EXPECT_EQ(controller->currentLife(), 0);
    EXPECT_FALSE(game->isFinished());
    Frames(1);
    EXPECT_TRUE(game->isFinished());
    // Counted from the frame that noticed the death, this is one short of the two seconds and a
    // little more, so nothing may have changed yet.
    Frames(59);
    EXPECT_EQ(Top(), "Game");
    EXPECT_FALSE(Shown("RunScreen/gameOverPopup"));
    Frames(2);
    EXPECT_NE(engine().Find("Main Menu"), nullptr);
    // The Ref has gone empty with the scene that held the state, so neither it nor the other Refs
    // into that scene may be used from here on.
    EXPECT_FALSE(game) << "the old main scene is gone";
}

TEST_F(GameStateTest, TheLoadoutHandsOverItsModifierOnceAndAPowerUpFromStock) {
    auto modifier = std::make_shared<RecordingModifier>();
    PlayerData& record = *PlayerData::instance();
    // Two in stock: starting the run moves one into the inventory and leaves one, and leaving
    // without using it brings the stock back to two.
    record.consumables[ConsumableType::EXTRALIFE] = 2;
    loadout->powerupToUse(ConsumableType::EXTRALIFE);
    Enter(modifier);
    EXPECT_EQ(game->currentModifier, modifier);
    EXPECT_EQ(modifier->starts, 1);
    EXPECT_EQ(record.consumables[ConsumableType::EXTRALIFE], 1);
    ASSERT_TRUE(controller->inventory);
    EXPECT_EQ(controller->inventory->GetConsumableType(), ConsumableType::EXTRALIFE);
    // A reserve stays inactive until the player uses it, so it has no effect on the run yet.
    EXPECT_FALSE(controller->inventory->Owner().IsActiveSelf());
    LeaveRun();
    EXPECT_EQ(record.consumables[ConsumableType::EXTRALIFE], 2) << "an unused reserve goes back to stock";

    // The next run gets the base rules again, and no power-up without stock.
    record.consumables.clear();
    Enter();
    EXPECT_NE(game->currentModifier, modifier);
    EXPECT_FALSE(controller->inventory);
    // The loadout let go of the modifier with the first run, so its start count must not rise with
    // the second.
    EXPECT_EQ(modifier->starts, 1);
}

// The same with the sandbox ads and the services object of the splash scene.
class GameStateAdsTest : public GameStateTest {
protected:
    // The sandbox SDKs are installed before a services object is made, because that object asks
    // for its first ads as soon as it wakes.
    GameStateAdsTest() : sdks(SandboxSdks::Install(engine())) {}
    // The services object wakes and asks for its first ads, which the sandbox loads as scripted.
    void StartServices() {
        services = testing_support::MakeServicesObject(engine());
        Frames(5);
    }
    // Changes to the loading script have to come before StartServices if they are to apply to the
    // first ads.
    void Script(const char* key, const char* value) {
        std::string error;
        ASSERT_TRUE(sdks.ads->SetKey(key, value, error)) << error;
    }
    // A seed whose first draw of the interstitial's 0 to 9 is at most 4 (`shows`), or above.
    static int32_t SeedWhereTheInterstitialShows(bool shows) {
        // Tries 1, 2, 3 and so on, each with a fresh generator, and returns the first seed whose
        // first draw falls on the wanted side. The upper bound of Range is exclusive, so half of
        // the ten values count as showing. The seed only predicts the very next draw, so a test
        // must set it shortly before that.
        for (int32_t seed = 1;; ++seed) {
            Random random;
            random.Seed(seed);
            if ((random.Range(0, 10) <= 4) == shows) return seed;
        }
    }

    SandboxSdks sdks;
    testing_support::ServicesObject services;
};

TEST_F(GameStateAdsTest, OnlineTheRunShowsTheBannerAndItsStripOfflineNeither) {
    StartServices();
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        // Set before the run is entered, since the banner and its strip are decided at that point.
        sdks.network->SetOnline(online);
        EnterAndRun();
        EXPECT_EQ(Shown("RunScreen/blackObj"), online);
        EXPECT_EQ(sdks.ads->GetView().bannerShown, online);
        LeaveRun();
        // Hidden by hand, so that a banner from the online case cannot be mistaken for one shown
        // offline.
        services.ads->BannerVisibality(false);
    }
}

TEST_F(GameStateAdsTest, TheVideoControlIsOfferedWhenAVideoIsReadyAndContinuesOnlyWhenItPays) {
    struct Case {
        const char* video;    // how the sandbox's video ends
        bool continues;
    };
    // Getting paid is what counts, not how the video ends: a late reward still continues the run,
    // and a doubled one gives a single life all the same. Closing or leaving early pays nothing.
    const Case cases[] = {{"pay", true}, {"late", true}, {"twice", true}, {"close", false}, {"leave", false}};
    StartServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.video);
        Script("video", c.video);
        EnterAndRun();
        DieAndWaitForThePopup();
        ASSERT_TRUE(Shown("RunScreen/gameOverPopup/Panel/Choices/adsForLifeButton"));
        ASSERT_TRUE(ButtonAt("RunScreen/gameOverPopup/Panel/Choices/adsForLifeButton").Press());
        EXPECT_TRUE(sdks.ads->GetView().rewardedShowing);
        // The video's five seconds, the late reward's half second and the watcher's patience.
        Frames(8 * 30);
        // Eight seconds have passed by now, enough for the slowest ending, so a run that has not
        // continued is not going to.
        EXPECT_EQ(track->isRerun(), c.continues);
        EXPECT_EQ(controller->currentLife(), c.continues ? 1 : 0);
        EXPECT_EQ(Shown("RunScreen/gameOverPopup"), !c.continues);
        if (!c.continues) {
            // Both second-chance controls are spent; giving up still works.
            ButtonAt(k_Premium).Press();
            EXPECT_EQ(controller->currentLife(), 0);
            ButtonAt(k_GiveUp).Press();
            EXPECT_EQ(Top(), "GameOver");
        }
        LeaveRun();
        Frames(5);
    }
}

TEST_F(GameStateAdsTest, AVideoThatPaysAfterThePlayerGaveUpRestartsNothing) {
    StartServices();
    EnterAndRun();
    DieAndWaitForThePopup();
    ButtonAt("RunScreen/gameOverPopup/Panel/Choices/adsForLifeButton").Press();
    // Pressed while the video is still showing, so the reward arrives when the game-over state is
    // already on top.
    ButtonAt(k_GiveUp).Press();
    Frames(8 * 30);
    // Proves that the video did pay in the end; without this the checks below would also pass for
    // a video that never finished.
    EXPECT_TRUE(services.ads->isRewarddd);
    EXPECT_EQ(Top(), "GameOver");
    EXPECT_FALSE(track->isRerun());
    EXPECT_EQ(controller->currentLife(), 0);
}

TEST_F(GameStateAdsTest, NoVideoReadyHidesItsControlAndUsingItAnywaySpendsTheSecondChance) {
    // Comes before the services start, because their first request for a video is the one that
    // must go unfilled.
    Script("load", "nofill");
    StartServices();
    ASSERT_FALSE(services.ads->isRewardAvailable());
    PlayerData::instance()->premium = 10;
    EnterAndRun();
    DieAndWaitForThePopup();
    EXPECT_FALSE(Shown("RunScreen/gameOverPopup/Panel/Choices/adsForLifeButton"));
    // Called past the hidden control. With no video to show, the attempt still uses up the one
    // second chance, so the premium control below neither gives a life nor takes any of the 10.
    game->ShowRewardedAd();
    ButtonAt(k_Premium).Press();
    EXPECT_EQ(controller->currentLife(), 0);
    EXPECT_EQ(PlayerData::instance()->premium, 10);
}

// Space is the jump the player was pressing when the run ended: pressed on through the death and the
// popup, it never spends Bucks. The popup opens on a choice that spends nothing (the video when one is
// offered, else giving up), the first press after the run only shows where the keys are, and a press
// made before the popup was up does nothing to it.
TEST_F(GameStateAdsTest, JumpsPressedOnThroughADeathNeverSpendBucks) {
    const struct {
        const char* load;
        const char* focused;
        const char* after;  // what the presses went on to do
    } cases[] = {{"nofill", "giveUpButton", "GameOver"}, {"fill", "adsForLifeButton", "a video"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.load);
        Script("load", c.load);
        StartServices();
        PlayerData::instance()->premium = 10;
        EnterAndRun();
        controller->currentLife(0);
        std::string focused;
        // Four seconds: about two until the popup comes up and two more on it, with a press in
        // each frame, so presses land before, during and after its opening.
        for (int frame = 0; frame < 4 * 30; ++frame) {
            Input().KeyDown(Key::Space);
            Frames(1);
            UISystem& ui = *engine().FindSystem<UISystem>();
            // Only the first focused control is kept, since the presses that follow leave the
            // popup or open the video.
            if (focused.empty() && Shown("RunScreen/gameOverPopup") && ui.FocusedControl()) focused = ui.FocusedControl()->Owner().Name();
        }
        EXPECT_EQ(focused, c.focused);
        EXPECT_EQ(PlayerData::instance()->premium, 10);
        EXPECT_EQ(controller->currentLife(), 0);
        EXPECT_EQ(std::string(c.after) == "GameOver" ? Top() : std::string(sdks.ads->GetView().rewardedShowing ? "a video" : "none"),
                  c.after);
        // A video left open would still be showing when the next case begins.
        if (sdks.ads->GetView().rewardedShowing) sdks.ads->CloseVideo();
        LeaveRun();
        // The next case starts its own services object, so this one has to go; a new one also asks
        // for its ads under the new script.
        engine().Destroy(services.ads->Owner());
        Frames(5);
    }
}

TEST_F(GameStateAdsTest, TheInterstitialDrawComesTwoSecondsAfterThePopupWhateverThePlayerDidMeanwhile) {
    struct Case {
        bool shows;      // the draw is 4 or less
        bool continued;  // the player bought the second chance before the draw
    };
    // Both outcomes of the draw are tried with and without a second chance, because buying it
    // closes the popup but must not cancel the draw.
    const Case cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    StartServices();
    PlayerData::instance()->premium = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shows ? "shows" : "not drawn") + (c.continued ? ", continued" : ""));
        EnterAndRun();
        DieAndWaitForThePopup();
        if (c.continued) ButtonAt(k_Premium).Press();
        // Two frames short of two seconds after the popup, so nothing may be showing yet, whatever
        // the draw will be.
        Frames(58);
        EXPECT_FALSE(sdks.ads->GetView().interstitialShowing);
        // Seeded as late as possible, so that the predicted value is the next one drawn and is not
        // used up by something else in the run.
        engine().Random().Seed(SeedWhereTheInterstitialShows(c.shows));
        // Brings the count to 61 frames, just past the two seconds at which the draw is made.
        Frames(3);
        EXPECT_EQ(sdks.ads->GetView().interstitialShowing, c.shows);
        sdks.ads->CloseInterstitial();
        LeaveRun();
        Frames(5);
    }
}

TEST_F(GameStateAdsTest, ThePauseControlAsksForTheCountedInterstitial) {
    StartServices();
    EnterAndRun();
    // Compared as a difference, since entering the run or starting the services may already have
    // counted.
    int32_t before = services.services->Counter;
    ButtonAt(k_Pause).Press();
    EXPECT_EQ(services.services->Counter, before + 1);
    EXPECT_TRUE(game->isPaused());
}

} // namespace

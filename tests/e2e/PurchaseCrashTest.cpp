/*
 * Plays seeded random schedules of purchases against game processes and checks that what the store
 * recorded and what the save credited agree. A worker thread takes the next seed and runs one
 * schedule, which starts the game repeatedly on one data folder and talks to it in text commands
 * and JSON answers. A game that ends during a purchase is expected, while a refused command or a
 * wrong final count becomes a failure text. Workers add figures and failures to shared totals
 * under a mutex, reported once all threads have joined.
 */
#include "shop/InAppPurchase.h"
#include "support/LiveRunner.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>

using nlohmann::json;
using testing_support::LiveRunner;

namespace {

// What the environment asks for: how many schedules, from which seed, on how many workers.
int Setting(const char* name, int fallback) {
    // The fallback serves only a variable that is not set: one set to an empty or non-numeric text
    // reads as 0 through atoi.
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

struct Figures {
    int launches = 0;
    int kills = 0;      // the process killed from outside, between two commands
    int deaths = 0;     // the process killed by the sandbox at a step of a purchase
    int presses = 0;
    int sold = 0;       // purchases the store recorded
};

// One seeded schedule: a few starts of the game on one data folder, each buying a pack or two under
// scripted faults (cancels, declines, failed consumptions, every event twice, an app resumed midway, a
// second pack pressed while the first is consumed) and often ending in a kill, from outside at a random
// frame or by the sandbox at a step of the purchase; then one clean start, and the check: every pack
// the store sold is consumed and credited exactly once.
class Schedule {
public:
    // Every random choice comes from this one generator, so a seed repeats its choices while the
    // draws keep their number and order; a draw added in the middle shifts the ones after it.
    explicit Schedule(uint32_t seed) : m_Seed(seed), m_Random(seed) {}

    // Empty when it holds; else what went wrong and the steps taken.
    std::string Run(Figures& figures) {
        int starts = Between(1, 3);
        for (int start = 0; start < starts && m_Failure.empty(); ++start) Start(figures);
        if (m_Failure.empty()) Settle(figures);
        if (m_Failure.empty()) return {};
        std::ostringstream text;
        text << "schedule " << m_Seed << ": " << m_Failure << "\n  steps:";
        for (const std::string& step : m_Steps) text << "\n    " << step;
        return text.str();
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Random); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_Random) < p; }

    // False when the game ended before answering.
    bool Send(LiveRunner& game, const std::string& command, json* answer = nullptr) {
        m_Steps.push_back(command);
        std::optional<std::string> line = game.Send(command);
        if (!line) {
            m_Steps.push_back("  (the game ended)");
            return false;
        }
        json parsed = json::parse(*line, nullptr, false);
        // A refusal sets m_Failure yet returns true, since the game still runs; callers that need
        // the answer have to look at m_Failure as well as at the result.
        if (parsed.is_discarded() || !parsed.value("ok", false)) {
            m_Failure = "\"" + command + "\" was answered " + *line;
            return true;
        }
        if (answer) *answer = std::move(parsed);
        return true;
    }

    void Start(Figures& figures) {
        ++figures.launches;
        m_Steps.push_back("-- start");
        LiveRunner game(m_Data.Path());
        if (!Send(game, "seconds 3")) {
            m_Failure = "the game did not start: " + game.Errors();
            return;
        }
        int purchases = Between(1, 2);
        for (int i = 0; i < purchases && m_Failure.empty(); ++i) {
            if (!Purchase(game, figures)) return;  // ended
        }
        if (m_Failure.empty() && game.Running()) Send(game, "quit");
        game.Finish();
    }

    // One purchase under its faults; false when the game ended during it.
    bool Purchase(LiveRunner& game, Figures& figures) {
        static const char* const k_Outcomes[] = {"succeed", "succeed", "succeed", "succeed", "succeed", "cancel", "fail"};
        static const char* const k_Deaths[] = {"purchase", "purchase-told", "consume", "consume-told"};
        // All four settings are sent before each purchase, the harmless values too, so that a
        // fault scripted for one purchase does not carry over to the next in the same process.
        std::vector<std::string> keys{
            std::string("sdk billing.purchase ") + k_Outcomes[Between(0, 6)],
            std::string("sdk billing.consume ") + (Chance(0.25) ? "fail" : "ok"),
            std::string("sdk billing.twice ") + (Chance(0.25) ? "yes" : "no"),
            std::string("sdk billing.die ") + (Chance(0.3) ? k_Deaths[Between(0, 3)] : "never"),
        };
        for (const std::string& key : keys) {
            if (!Send(game, key)) return false;
        }
        // Four packs share a page and their numbers run on across pages: pack 5 opens page 5 / 4 =
        // 1 and is found as "Bucks Packs/Pack 5".
        int pack = Between(0, InAppPurchase::k_PackCount - 1);
        ++figures.presses;
        // If the game ends before the press, this returns false without counting a death; from the
        // press on, Died counts it.
        if (!Send(game, "dashboard GoToStore " + std::to_string(pack / 4))) return false;
        if (!Send(game, "press \"Store Canvas/Store/Card/Pages/" + std::string(pack < 4 ? "Coin" : "Bucks") + " Packs/Pack " +
                            std::to_string(pack) + "\"")) {
            return Died(figures);
        }
        // The steps of a purchase come 3 frames apart: a kill within 14 frames lands between any two.
        bool resume = Chance(0.25);
        bool second = Chance(0.15);
        bool kill = Chance(0.25);
        if (resume && (!Send(game, "frames " + std::to_string(Between(1, 10))) || !Send(game, "focus lost") ||
                       !Send(game, "focus gained"))) {
            return Died(figures);
        }
        if (second) {
            // At 3 frames a step, 6 to 10 frames put the second press two or three steps after the
            // first one, later still when a resume came before.
            if (!Send(game, "frames " + std::to_string(Between(6, 10)))) return Died(figures);
            int other = Between(0, InAppPurchase::k_PackCount - 1);
            ++figures.presses;
            if (!Send(game, "dashboard GoToStore " + std::to_string(other / 4)) ||
                !Send(game, "press \"Store Canvas/Store/Card/Pages/" + std::string(other < 4 ? "Coin" : "Bucks") + " Packs/Pack " +
                                std::to_string(other) + "\"")) {
                return Died(figures);
            }
        }
        if (kill) {
            if (!Send(game, "frames " + std::to_string(Between(1, 14)))) return Died(figures);
            m_Steps.push_back("  (killed)");
            game.Kill();
            ++figures.kills;
            return false;
        }
        if (!Send(game, "seconds 1")) return Died(figures);
        return true;
    }

    // Leaves m_Failure empty: a death during a purchase is part of the schedule, and the next
    // start goes on with what the data folder holds.
    bool Died(Figures& figures) {
        ++figures.deaths;
        return false;
    }

    // A clean start that settles everything, then the count.
    void Settle(Figures& figures) {
        ++figures.launches;
        m_Steps.push_back("-- settling start");
        LiveRunner game(m_Data.Path());
        json status, prefs;
        bool answered = Send(game, "seconds 3") && Send(game, "focus lost") && Send(game, "focus gained") &&
                        Send(game, "seconds 1") && Send(game, "status", &status) && Send(game, "prefs", &prefs);
        if (!answered) m_Failure = "the settling start ended: " + game.Errors();
        // This also catches a refused command, after which status or prefs may still be null.
        if (!m_Failure.empty()) return;
        Send(game, "quit");
        game.Finish();
        Check(status["status"], prefs["prefs"], figures);
    }

    void Check(const json& status, const json& prefs, Figures& figures) {
        std::ifstream file(m_Data.Path() / "sandbox" / "billing.json");
        // No ledger file means that no purchase was recorded, as when each one was cancelled; the
        // balances must then still be 20000 and 20.
        json ledger = file ? json::parse(file, nullptr, false) : json::object({{"purchases", json::array()}});
        if (ledger.is_discarded()) {
            m_Failure = "the store's ledger is unreadable";
            return;
        }
        int64_t coins = 20000;
        int64_t premium = 20;
        std::multiset<std::string> sold;
        for (const json& purchase : ledger["purchases"]) {
            const InAppPurchase::Pack* pack = InAppPurchase::PackOf(purchase["productId"].get<std::string>());
            coins += pack ? pack->coins : 0;
            premium += pack ? pack->premium : 0;
            sold.insert(purchase["token"].get<std::string>());
            if (!purchase["consumed"].get<bool>()) m_Failure = "a purchase is still owned: " + purchase.dump();
        }
        figures.sold += static_cast<int>(sold.size());
        // The saved value is itself JSON text, hence the second parse; a save without the key
        // reads as an empty list.
        json credited = json::parse(prefs.value("creditedPurchases", json::object()).value("value", "[]"), nullptr, false);
        std::multiset<std::string> tokens;
        for (const json& token : credited) tokens.insert(token.get<std::string>());
        std::ostringstream expected;
        expected << "coins " << coins << ", premium " << premium << ", " << sold.size() << " credited";
        std::ostringstream found;
        found << "coins " << prefs["coins"].value("value", "?") << ", premium " << prefs["premium"].value("value", "?") << ", "
              << tokens.size() << " credited";
        // Equal balances and counts are not enough: with tokens a and b sold for like packs and a
        // credited twice, both sides count 2 and only the sets differ.
        if (expected.str() != found.str() || tokens != sold) m_Failure = "expected " + expected.str() + ", found " + found.str();
        if (status["owedPurchases"] != json::array()) m_Failure = "still owed: " + status["owedPurchases"].dump();
    }

    uint32_t m_Seed;
    std::mt19937 m_Random;
    // One folder for all starts of the schedule, so the save and the store's ledger outlive each
    // killed process.
    testing_support::TempDirectory m_Data;
    std::vector<std::string> m_Steps;
    std::string m_Failure;
};

TEST(PurchaseCrashTest, EveryPackSoldIsCreditedExactlyOnceWhateverKillsRepeatsAndOrdersBefallIt) {
    const int schedules = Setting("VR_PURCHASE_SCHEDULES", 100);
    const int firstSeed = Setting("VR_PURCHASE_FIRST_SEED", 1);
    // hardware_concurrency may return 0 when the count is unknown, and the outer max then still
    // gives one worker; 16 cores give 4.
    const int workers = std::max(1, Setting("VR_PURCHASE_WORKERS", std::min(4, static_cast<int>(std::thread::hardware_concurrency()))));
    auto began = std::chrono::steady_clock::now();
    std::atomic<int> next{0};
    std::mutex guard;
    Figures total;
    std::vector<std::string> failures;
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            // Each index is taken by exactly one worker. With 100 schedules and 4 workers next
            // ends at 104, as each worker draws one number past the end before it stops.
            for (int i = next++; i < schedules; i = next++) {
                Figures figures;
                std::string failure = Schedule(static_cast<uint32_t>(firstSeed + i)).Run(figures);
                std::lock_guard<std::mutex> lock(guard);
                total.launches += figures.launches;
                total.kills += figures.kills;
                total.deaths += figures.deaths;
                total.presses += figures.presses;
                total.sold += figures.sold;
                if (!failure.empty()) failures.push_back(std::move(failure));
            }
        });
    }
    // The threads hold references to these locals, and the totals are read below without the lock,
    // so the join must come first.
    for (std::thread& worker : pool) worker.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%d schedules from seed %d on %d workers: %d starts, %d kills from outside, %d deaths at a purchase's step, "
                "%d pack presses, %d packs sold and credited once each, in %.1f s\n",
                schedules, firstSeed, workers, total.launches, total.kills, total.deaths, total.presses, total.sold, seconds);
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
    // The schedules did reach the paths they are for.
    EXPECT_GT(total.sold, schedules / 2);
    EXPECT_GT(total.kills + total.deaths, schedules / 4);
}

} // namespace

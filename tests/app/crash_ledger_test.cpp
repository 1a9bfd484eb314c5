// Killed at any moment while it buys bikes, riders and upgrades and wins
// races, the game never leaves a store whose coins disagree with what they
// bought and won: on reopen, the coins plus the price of everything owned
// equal the coins it started with plus the rewards of the levels won. A copy
// started the moment the other is stopped reads all of it too.
//
// THROTTLE_CRASH_TRIALS sets the number of kills (scripts/crash-trials.sh runs a thousand).

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/console/console.h"
#include "app/game.h"
#include "menu/character_manager.h"
#include "menu/garage_manager.h"
#include "platform/store/preference_store.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kStartCoins = 1000000;
constexpr int kLevelsRaced = 4;

app::GameOptions options(const std::string& store, const std::string& scene) {
    app::GameOptions o;
    o.store_path = store;
    o.scene = scene;
    o.seed = 7;
    return o;
}

// What the shipped scenes charge and pay, read from the game itself.
struct Prices {
    std::vector<int32_t> bike, rider;
    std::vector<bool> bike_owned, rider_owned;  // before anything is bought
    std::vector<int32_t> reward;                // first place, by level
};

Prices read_prices() {
    Prices p;
    app::Game game(options(":memory:", "MainMenu"));
    game.start();
    for (const auto& b : game.world().find_component<menu::GarageManager>()->bike_attributes) {
        p.bike.push_back(b.bike_price);
        p.bike_owned.push_back(b.locked_status != 0);
    }
    for (const auto& r : game.world().find_component<menu::CharacterManager>()->character_specification) {
        p.rider.push_back(r.price);
        p.rider_owned.push_back(r.lock_status != 0);
    }
    app::Console c(game);
    for (int level = 0; level < kLevelsRaced; ++level) {
        c.handle("pref-set int CurrentLevel " + std::to_string(level));
        c.handle("load GamePlay");
        const std::string reply = c.handle("race settings").value_or("");
        p.reward.push_back(nlohmann::json::parse(reply.substr(3))["rewards"][0]["coins"].get<int32_t>());
    }
    return p;
}

volatile std::sig_atomic_t g_stopped = 0;

// The player's session, as fast as the console drives it. SIGTERM ends it as
// the terminal's Ctrl-C does: the game stops, saves and closes.
void play_session(const std::string& path, const Prices& prices, int ready_fd) {
    std::signal(SIGTERM, [](int) { g_stopped = 1; });
    app::Game game(options(path, "MainMenu"));
    game.start();
    app::Console c(game);
    const char ready = 1;
    if (write(ready_fd, &ready, 1) != 1) _exit(3);
    auto run = [&](const std::string& line) {
        if (!g_stopped) c.handle(line);
    };
    for (int level = 0; level < kLevelsRaced; ++level) {
        run("frame");
        for (size_t bike = 1; bike < prices.bike.size(); ++bike) {
            run("call GarageManager.ChangeCurrntBike " + std::to_string(bike));
            run("call GarageManager.UnlockBike");
            run("call GarageManager.SpeedUpgrade");
        }
        run("set CharacterManager.CurrentCharacter " + std::to_string(1 + level % (prices.rider.size() - 1)));
        run("call CharacterManager.UnlockWeapon");
        run("pref-set int CurrentLevel " + std::to_string(level));
        run("load GamePlay");
        run("wait 22");
        run("race finish 1");
        run("wait 8");
        run("load MainMenu");
    }
    game.shutdown();
}

[[noreturn]] void play(const std::string& path, const Prices& prices, int ready_fd) {
    play_session(path, prices, ready_fd);
    _exit(0);
}

// Coins the stored purchases and wins account for.
int64_t ledger(const store::PreferenceStore& s, const Prices& p) {
    int64_t coins = s.get_int("TotalCoins");
    for (size_t i = 0; i < p.bike.size(); ++i) {
        const std::string n = std::to_string(i);
        if (!p.bike_owned[i] && s.get_int("LockStatus" + n) == 1) coins += p.bike[i];
        for (int32_t level = 1; level < s.get_int("SpeedLevel" + n, 1); ++level) {
            coins += menu::upgrade_price(level, p.bike[i]);
        }
    }
    for (size_t i = 0; i < p.rider.size(); ++i) {
        if (!p.rider_owned[i] && s.get_int("CharacterLock" + std::to_string(i)) == 1) coins += p.rider[i];
    }
    for (int32_t level = 0; level < s.get_int("UnlockedLevel"); ++level) coins -= p.reward.at(static_cast<size_t>(level));
    return coins;
}

// Runs one session, stopping it with `sig` `kill_after` into its play (never,
// when negative), and calls `then` at once, while it may still be ending.
// Returns how long it played.
std::chrono::microseconds session(const std::string& path, const Prices& prices, std::chrono::microseconds kill_after,
                                  int sig = SIGKILL, const std::function<void()>& then = {}) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        play(path, prices, fds[1]);
    }
    close(fds[1]);
    char ready = 0;
    EXPECT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);
    const auto start = std::chrono::steady_clock::now();
    if (kill_after.count() >= 0) {
        std::this_thread::sleep_for(kill_after);
        kill(child, sig);
        if (then) then();
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (kill_after.count() < 0) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

class CrashLedger : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "crash_ledger.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string fresh_store(int trial) {
        const std::string path = (dir_ / ("prefs" + std::to_string(trial) + ".db")).string();
        auto s = store::PreferenceStore::open(path, [](const std::string&) {});
        s->set_string("FirstInstall", "NO");
        s->set_string("PlayerName", "Ada");
        s->set_int("TotalCoins", kStartCoins);
        EXPECT_TRUE(s->commit());
        return path;
    }
    static void remove_store(const std::string& path) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    }
    static int trials() {
        const char* wanted = std::getenv("THROTTLE_CRASH_TRIALS");
        return wanted ? std::atoi(wanted) : 24;
    }
    fs::path dir_;
};

TEST_F(CrashLedger, AKillAtAnyMomentLeavesCoinsAndPurchasesInAgreement) {
    const Prices prices = read_prices();

    // A whole session first: it must buy and win, or the kills prove nothing.
    const std::string whole = fresh_store(-1);
    const auto length = session(whole, prices, std::chrono::microseconds(-1));
    {
        auto s = store::PreferenceStore::open(whole, [](const std::string&) {});
        ASSERT_EQ(s->get_int("UnlockedLevel"), kLevelsRaced);
        ASSERT_EQ(s->get_int("LockStatus1"), 1);
        ASSERT_EQ(ledger(*s, prices), kStartCoins);
    }

    std::mt19937 random(20261223);
    std::uniform_int_distribution<int64_t> moment(0, length.count());
    for (int trial = 0; trial < trials(); ++trial) {
        const std::string path = fresh_store(trial);
        const std::chrono::microseconds kill_after(moment(random));
        session(path, prices, kill_after);
        auto s = store::PreferenceStore::open(path, [](const std::string&) {});
        EXPECT_EQ(ledger(*s, prices), kStartCoins) << "killed " << kill_after.count() << " µs into the session";
        EXPECT_EQ(s->state(), store::StoreState::Ok);
        s.reset();
        remove_store(path);
    }
}

// A second copy started the moment the first is stopped (killed, or ending on
// a signal while it saves and closes) plays from all the first one saved, and
// neither loses anything.
TEST_F(CrashLedger, ACopyStartedAsAnotherIsStoppedReadsAllItSaved) {
    const Prices prices = read_prices();
    const std::string whole = fresh_store(-1);
    const auto length = session(whole, prices, std::chrono::microseconds(-1));

    std::mt19937 random(20261224);
    std::uniform_int_distribution<int64_t> moment(0, length.count());
    for (int trial = 0; trial < trials(); ++trial) {
        const std::string path = fresh_store(trial);
        const std::chrono::microseconds kill_after(moment(random));
        const int sig = trial % 2 ? SIGKILL : SIGTERM;
        SCOPED_TRACE("signal " + std::to_string(sig) + " " + std::to_string(kill_after.count()) + " µs into the session");
        session(path, prices, kill_after, sig, [&] {
            app::Game next(options(path, "MainMenu"));
            next.start();
            const store::PreferenceStore& s = next.store();
            EXPECT_EQ(s.state(), store::StoreState::Ok) << store::state_name(s.state());
            EXPECT_EQ(s.get_string("PlayerName"), "Ada");
            EXPECT_EQ(ledger(s, prices), kStartCoins);
            app::Console(next).handle("frame 5");
            next.shutdown();
        });
        auto s = store::PreferenceStore::open(path, [](const std::string&) {});
        EXPECT_EQ(s->get_string("PlayerName"), "Ada");
        EXPECT_EQ(ledger(*s, prices), kStartCoins);
        s.reset();
        remove_store(path);
    }
}

}  // namespace

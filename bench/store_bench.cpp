// Preference store costs: get_int hit and miss from memory; a frame commit of three writes to the SQLite file against a plain write + fsync + rename of the same bytes; commit() with nothing pending.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/store/preference_store.h"

namespace {

// On the real disk under TMPDIR (or /tmp), so fsync costs what it costs.
class BenchDir {
public:
    BenchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "store_bench.XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
    }
    ~BenchDir() { std::filesystem::remove_all(path_); }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Roughly the key set of a played-through career.
void fill(store::PreferenceStore& s) {
    const char* families[] = {"Speed", "Breaking", "Handling", "Torque", "LockStatus", "SpeedLevel",
                              "BreakingLevel", "HandlingLevel", "TorqueLvel", "CharacterLock"};
    for (const char* family : families) {
        for (int i = 0; i < 10; ++i) s.set_int(std::string(family) + std::to_string(i), i);
    }
    s.set_int("TotalCoins", 1120);
    s.set_string("PlayerName", "Ada");
}

void BM_GetIntHit(benchmark::State& state) {
    auto s = store::PreferenceStore::in_memory();
    fill(*s);
    for (auto _ : state) benchmark::DoNotOptimize(s->get_int("BreakingLevel7"));
}
BENCHMARK(BM_GetIntHit);

void BM_GetIntMiss(benchmark::State& state) {
    auto s = store::PreferenceStore::in_memory();
    fill(*s);
    for (auto _ : state) benchmark::DoNotOptimize(s->get_int("BreakingLevel12", 1));
}
BENCHMARK(BM_GetIntMiss);

// A purchase: coins, a lock flag and the selected bike, changed in one frame.
void BM_FrameCommitSqlite(benchmark::State& state) {
    BenchDir dir;
    auto s = store::PreferenceStore::open(dir.file("prefs.db"));
    int32_t n = 0;
    for (auto _ : state) {
        ++n;
        s->set_int("TotalCoins", n);
        s->set_int("LockStatus3", n);
        s->set_int("CurrentBike", n);
        if (!s->commit()) state.SkipWithError("commit failed");
    }
    state.SetLabel("sqlite WAL synchronous=FULL");
    state.counters["commits/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameCommitSqlite)->UseRealTime();

void BM_FrameCommitWriteFsyncRename(benchmark::State& state) {
    BenchDir dir;
    const std::string tmp = dir.file("prefs.txt.tmp");
    const std::string final_path = dir.file("prefs.txt");
    int32_t n = 0;
    char buf[128];
    for (auto _ : state) {
        ++n;
        const int len = std::snprintf(buf, sizeof buf, "TotalCoins\tint\t%d\nLockStatus3\tint\t%d\nCurrentBike\tint\t%d\n", n, n, n);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool ok = fd >= 0 && ::write(fd, buf, static_cast<size_t>(len)) == len && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok || std::rename(tmp.c_str(), final_path.c_str()) != 0) state.SkipWithError("write failed");
    }
    state.SetLabel("write+fsync+rename");
    state.counters["commits/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameCommitWriteFsyncRename)->UseRealTime();

// What every frame without a write pays.
void BM_CommitNothingPending(benchmark::State& state) {
    BenchDir dir;
    auto s = store::PreferenceStore::open(dir.file("prefs.db"));
    fill(*s);
    s->commit();
    for (auto _ : state) benchmark::DoNotOptimize(s->commit());
}
BENCHMARK(BM_CommitNothingPending);

}  // namespace



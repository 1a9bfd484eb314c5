// Preference store costs: get_int hit and miss from memory; a frame's commit of
// three writes to the SQLite file, first in a session and later, against a plain
// 4 KiB write + fsync + rename; commit() with nothing pending.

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
bool commit_purchase(store::PreferenceStore& s, int32_t n) {
    s.set_int("TotalCoins", n);
    s.set_int("LockStatus3", n);
    s.set_int("CurrentBike", n);
    return s.commit();
}

// A frame's commit on a store whose write-ahead log was kept from the session
// before. Arg 0: the first commit of a session just opened (the opening is not
// timed); arg 1: the commits after it. Either way a commit is two writes to
// the log and one fdatasync of it. Here commits follow the opening and each
// other within a tick of the kernel's clock; commits a frame apart also move
// the log's modification time, which ext4 without a journal writes with the
// sync (a second write, of the inode), so there both sides pay an inode write.
void BM_FrameCommit(benchmark::State& state) {
    BenchDir dir;
    const std::string path = dir.file("prefs.db");
    {
        auto before = store::PreferenceStore::open(path);
        fill(*before);
        before->commit();
    }
    const bool first = state.range(0) == 0;
    auto s = store::PreferenceStore::open(path);
    int32_t n = 0;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            s.reset();  // the session before ends
            s = store::PreferenceStore::open(path);
            state.ResumeTiming();
        }
        if (!commit_purchase(*s, ++n)) state.SkipWithError("commit failed");
    }
    state.SetLabel(first ? "first commit of a session" : "later commits");
}
BENCHMARK(BM_FrameCommit)->Arg(0)->Arg(1)->UseRealTime();

// The plain way to keep a small file safe: 4 KiB written to a new file, fsync, rename over the old.
void BM_WriteFsyncRename4K(benchmark::State& state) {
    BenchDir dir;
    const std::string tmp = dir.file("prefs.txt.tmp");
    const std::string final_path = dir.file("prefs.txt");
    std::string bytes(4096, 'x');
    int32_t n = 0;
    for (auto _ : state) {
        std::snprintf(bytes.data(), bytes.size(), "TotalCoins\tint\t%d\n", ++n);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                        ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok || std::rename(tmp.c_str(), final_path.c_str()) != 0) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteFsyncRename4K)->UseRealTime();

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



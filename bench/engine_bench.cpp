// What the engine's core costs as a world grows, at 1,000 and 100,000 objects:
// a steady frame (per object, and its heap allocations: must be 0), one
// destroy, one routine stopped, unloading a scene and loading one whose objects
// refer to each other (per object), and finding the one component of a class
// made after all the others.
//
// The world is made of bikes of four objects each, as a scene file:
//   Bike<i>                    a mover (every frame, after every frame)
//   Bike<i>/Body               a patroller: two routines, two delayed calls
//   Bike<i>/Body/Rider         looks at the rider of the bike ahead (a reference)
//   Bike<i>/Body/Rider/Helmet  a prop with no hooks at all
//
// Heap allocations are counted by replacing the global operator new in this program.
//
// A world of 100,000 objects takes seconds to build and settle, and the
// benchmark library calls a benchmark's function several times: each
// benchmark builds its world once per size and keeps it while it runs. Where
// putting the world back between timed steps costs far more than the step
// (refilling after destroys, loading before an unload), the benchmark runs
// for a shorter minimum time; the steps timed are the same.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/world.h"
#include "platform/store/preference_store.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}  // namespace

// The replacements below pair malloc with free on purpose; g++ cannot see that
// every new in this program comes from here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class BenchMover : public engine::Component {
    THROTTLE_CLASS(BenchMover)
public:
    static void describe(engine::ClassBuilder<BenchMover>& b) { b.field("Speed", &BenchMover::Speed); }
    float Speed = 3;
    void on_update() override {
        engine::GameObject& o = game_object();
        engine::Vec3 p = o.position();
        p.z += Speed * world().delta_time();
        o.set_position(p);
    }
    void on_late_update() override {
        if (world().store().get_int("Paused") != 0) Speed = 0;
    }
};
THROTTLE_COMPONENT(BenchMover)

class BenchPatrol : public engine::Component {
    THROTTLE_CLASS(BenchPatrol)
public:
    static void describe(engine::ClassBuilder<BenchPatrol>& b) {
        b.op("Tick", &BenchPatrol::Tick);
        b.op("Wake", &BenchPatrol::Wake);
        b.routine("Patrol", &BenchPatrol::Patrol);
        b.routine("Sleep", &BenchPatrol::Sleep);
    }
    int32_t laps = 0;
    void on_start() override {
        start_routine("Patrol");
        start_routine("Sleep");
        call_later("Tick", 0.5f);
        call_later("Wake", 1000);
    }
    // A delayed call that runs twice a second and asks for itself again.
    void Tick() {
        ++laps;
        call_later("Tick", 0.5f);
    }
    void Wake() { ++laps; }
    // Wakes four times a second.
    engine::Routine Patrol() {
        for (;;) {
            co_await engine::wait_seconds(0.25f);
            ++laps;
        }
    }
    engine::Routine Sleep() {
        co_await engine::wait_seconds(10000);
        ++laps;
    }
};
THROTTLE_COMPONENT(BenchPatrol)

class BenchLook : public engine::Component {
    THROTTLE_CLASS(BenchLook)
public:
    static void describe(engine::ClassBuilder<BenchLook>& b) { b.field("Ahead", &BenchLook::Ahead); }
    engine::Ref<BenchLook> Ahead;
    float gap = 0;
    void on_update() override {
        float me = game_object().position().z;
        if (Ahead) gap = Ahead->game_object().position().z - me;
    }
};
THROTTLE_COMPONENT(BenchLook)

class BenchProp : public engine::Component {
    THROTTLE_CLASS(BenchProp)
public:
    static void describe(engine::ClassBuilder<BenchProp>& b) { b.field("Colour", &BenchProp::Colour); }
    std::string Colour = "red";
};
THROTTLE_COMPONENT(BenchProp)

// The one of its class, made after every bike.
class BenchReferee : public engine::Component {
    THROTTLE_CLASS(BenchReferee)
public:
    static void describe(engine::ClassBuilder<BenchReferee>&) {}
};
THROTTLE_COMPONENT(BenchReferee)

constexpr int kObjectsPerBike = 4;

// A scenes folder of its own, with "Empty" and "Bikes<N>" scenes.
class BenchScenes {
public:
    BenchScenes() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "engine_bench.XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir_ = tmpl;
        std::ofstream(dir_ / "build.json") << R"({"build": ["Empty"]})";
        std::ofstream(dir_ / "Empty.json") << R"({"objects": []})";
    }
    ~BenchScenes() { std::filesystem::remove_all(dir_); }
    std::string dir() const { return dir_.string(); }

    // Every rider looks at the rider of the bike ahead, the last at the first.
    std::string bikes(int objects) {
        std::string name = "Bikes" + std::to_string(objects);
        if (written_.count(objects)) return name;
        written_[objects] = true;
        int n = objects / kObjectsPerBike;
        std::ofstream out(dir_ / (name + ".json"));
        out << "{\"objects\": [\n";
        for (int i = 0; i < n; ++i) {
            std::string bike = "Bike" + std::to_string(i);
            std::string ahead = "Bike" + std::to_string((i + 1) % n) + "/Body/Rider";
            out << (i ? ",\n" : "") << bike_object(bike, ahead);
        }
        out << "\n]}\n";
        return name;
    }

    // "Bike": one bike as a template, for putting destroyed ones back; its
    // rider looks at its own bike.
    void bike_template() {
        if (written_.count(0)) return;
        written_[0] = true;
        std::filesystem::create_directories(dir_ / "resources");
        std::ofstream(dir_ / "resources" / "Bike.json") << R"({"object": )" << bike_object("Bike", "Bike/Body/Rider") << "}";
    }

private:
    static std::string bike_object(const std::string& name, const std::string& ahead) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "BenchMover"}], )" +
               R"("children": [{"name": "Body", "components": [{"type": "BenchPatrol"}], )" +
               R"("children": [{"name": "Rider", "components": [{"type": "BenchLook", "Ahead": ")" + ahead +
               R"("}], "children": [{"name": "Helmet", "components": [{"type": "BenchProp"}]}]}]}]})";
    }

    std::filesystem::path dir_;
    std::map<int, bool> written_;
};

BenchScenes& scenes() {
    static BenchScenes s;
    return s;
}

struct BenchWorld {
    explicit BenchWorld(int objects) : store(store::PreferenceStore::in_memory()), world(*store, options()) {
        name = scenes().bikes(objects);
        world.switch_scene_now(name);
        for (int i = 0; i < 120; ++i) world.frame();  // every Start has run, routines wait
    }
    static engine::WorldOptions options() {
        engine::WorldOptions o;
        o.scenes_dir = scenes().dir();
        return o;
    }
    std::unique_ptr<store::PreferenceStore> store;
    engine::World world;
    std::string name;
};

// The world of one benchmark and size, built on its first call and kept until
// another benchmark or size asks.
BenchWorld& world_for(const char* benchmark, int objects) {
    static std::unique_ptr<BenchWorld> world;
    static std::string key;
    std::string wanted = std::string(benchmark) + "/" + std::to_string(objects);
    if (!world || key != wanted) {
        world.reset();  // the old one's memory first
        world = std::make_unique<BenchWorld>(objects);
        key = wanted;
    }
    return *world;
}

void per_object(benchmark::State& state, int objects) {
    state.counters["objects"] = objects;
    state.counters["per_object"] =
        benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SteadyFrame(benchmark::State& state) {
    int objects = static_cast<int>(state.range(0));
    BenchWorld& b = world_for("SteadyFrame", objects);
    static double allocations_per_frame = -1;
    static int counted_for = 0;
    if (counted_for != objects) {  // over two seconds: every routine and call wakes several times
        int64_t before = g_allocations.load();
        constexpr int kCheckFrames = 120;
        for (int i = 0; i < kCheckFrames; ++i) b.world.frame();
        allocations_per_frame = static_cast<double>(g_allocations.load() - before) / kCheckFrames;
        counted_for = objects;
    }

    for (auto _ : state) b.world.frame();

    state.counters["allocs_per_frame"] = allocations_per_frame;
    per_object(state, objects);
}

// The bikes, last first, for taking apart one at a time.
std::vector<engine::GameObject*> bikes_of(engine::World& world) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* root : world.roots()) out.push_back(root);
    return {out.rbegin(), out.rend()};
}

// One bike (four objects, two routines, two delayed calls) destroyed between
// frames; once a tenth of the bikes are gone, as many are placed again.
void BM_Destroy(benchmark::State& state) {
    int objects = static_cast<int>(state.range(0));
    BenchWorld& b = world_for("Destroy", objects);
    scenes().bike_template();
    const size_t bikes = static_cast<size_t>(objects / kObjectsPerBike);
    const size_t keep = bikes * 9 / 10;  // the world stays nearly whole
    std::vector<engine::GameObject*> left = bikes_of(b.world);
    for (auto _ : state) {
        if (left.size() <= keep) {
            state.PauseTiming();
            while (b.world.roots().size() < bikes) b.world.instantiate("Bike");
            b.world.frame();  // the new bikes start their routines
            left = bikes_of(b.world);
            state.ResumeTiming();
        }
        b.world.destroy(*left.back());
        left.pop_back();
    }
    state.counters["objects"] = objects;
}

// One patrol routine stopped between frames.
void BM_StopRoutine(benchmark::State& state) {
    int objects = static_cast<int>(state.range(0));
    BenchWorld& b = world_for("StopRoutine", objects);
    std::vector<engine::Component*> running;
    for (auto _ : state) {
        if (running.empty()) {
            state.PauseTiming();
            for (auto* bike : bikes_of(b.world)) {
                auto* patrol = bike->find_child("Body")->get_component<BenchPatrol>();
                if (!b.world.has_routine(*patrol, "Patrol")) patrol->start_routine("Patrol");
                running.push_back(patrol);
            }
            state.ResumeTiming();
        }
        running.back()->stop_routine("Patrol");
        running.pop_back();
    }
    state.counters["objects"] = objects;
}

// The whole scene unloaded by a switch to an empty one.
void BM_SceneUnload(benchmark::State& state) {
    int objects = static_cast<int>(state.range(0));
    BenchWorld& b = world_for("SceneUnload", objects);
    for (auto _ : state) {
        state.PauseTiming();
        b.world.switch_scene_now(b.name);
        state.ResumeTiming();
        b.world.switch_scene_now("Empty");
    }
    per_object(state, objects);
}

// A scene whose objects all refer to each other, loaded over an empty one.
void BM_SceneLoadLinked(benchmark::State& state) {
    int objects = static_cast<int>(state.range(0));
    BenchWorld& b = world_for("SceneLoadLinked", objects);
    for (auto _ : state) {
        state.PauseTiming();
        b.world.switch_scene_now("Empty");
        state.ResumeTiming();
        b.world.switch_scene_now(b.name);
    }
    per_object(state, objects);
}

// find_component of a class whose one component was made last.
void BM_FindComponent(benchmark::State& state) {
    int objects = static_cast<int>(state.range(0));
    BenchWorld& b = world_for("FindComponent", objects);
    if (!b.world.find_component<BenchReferee>()) b.world.add_component<BenchReferee>(b.world.create_object("Referee"));
    for (auto _ : state) benchmark::DoNotOptimize(b.world.find_component<BenchReferee>());
    state.counters["objects"] = objects;
}

void sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond); }

BENCHMARK(BM_SteadyFrame)->Apply(sizes);
BENCHMARK(BM_Destroy)->Apply(sizes)->MinTime(0.1);
BENCHMARK(BM_StopRoutine)->Apply(sizes);
BENCHMARK(BM_SceneUnload)->Apply(sizes)->MinTime(0.1);
BENCHMARK(BM_SceneLoadLinked)->Apply(sizes);
BENCHMARK(BM_FindComponent)->Apply(sizes);

}  // namespace

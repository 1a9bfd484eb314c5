// A steady-state frame of a scene of 200 objects, each with a mover that follows
// a neighbour through a reference and a patroller with waiting routines and
// delayed calls (one due twice a second, one pending): its cost per component, and its heap allocations
// (counted by replacing the global operator new in this program; must be 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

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
    static void describe(engine::ClassBuilder<BenchMover>& b) {
        b.field("Speed", &BenchMover::Speed);
        b.field("Next", &BenchMover::Next);
    }
    float Speed = 3;
    engine::Ref<BenchMover> Next;
    void on_update() override {
        engine::GameObject& o = game_object();
        o.local_position.z += Speed * world().delta_time();
        if (Next) o.local_position.x = Next->game_object().local_position.z * 0.5f;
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

constexpr int kObjects = 200;
constexpr int kComponents = 2 * kObjects;

void build(engine::World& world) {
    BenchMover* previous = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject& o = world.create_object("Bike" + std::to_string(i));
        auto& mover = world.add_component<BenchMover>(o);
        world.add_component<BenchPatrol>(o);
        mover.Next = previous;
        previous = &mover;
    }
}

void BM_SteadyFrame(benchmark::State& state) {
    auto store = store::PreferenceStore::in_memory();
    engine::World world(*store);
    build(world);
    for (int i = 0; i < 120; ++i) world.frame();  // every Start has run, routines wait

    int64_t before = g_allocations.load();
    constexpr int kCheckFrames = 600;
    for (int i = 0; i < kCheckFrames; ++i) world.frame();
    double allocations_per_frame = static_cast<double>(g_allocations.load() - before) / kCheckFrames;

    for (auto _ : state) world.frame();

    state.counters["allocs_per_frame"] = allocations_per_frame;
    state.counters["components"] = kComponents;
    state.counters["per_component"] = benchmark::Counter(
        kComponents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SteadyFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

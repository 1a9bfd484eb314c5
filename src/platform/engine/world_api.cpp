/*
 * Builds the engine's parts and passes game code's calls on to them: scene loads to Scenes,
 * creating and destroying to Lifecycle, routines and delayed calls to Scheduler, triggers to
 * Hooks, and calls from other threads to MainQueue. Lookups by path, tag and class are worked out
 * here, over the roots and the component list those parts keep. Operations run here too, under
 * guard(), so a fault in one is logged and does not reach the caller.
 */
#include "platform/engine/world_api.h"

#include "platform/engine/audio.h"
#include "platform/engine/bindings.h"
#include "platform/engine/component.h"
#include "platform/engine/events.h"
#include "platform/engine/hooks.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/main_queue.h"
#include "platform/engine/scenes.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/services.h"

namespace engine {

WorldApi::WorldApi(store::PreferenceStore& store, const WorldOptions& options)
    : clock_(options.fps),
      code_(log_),
      store_(&store),
      random_(options.seed),
      audio_(std::make_unique<AudioSystem>()),
      events_(std::make_unique<Events>()),
      main_queue_(std::make_unique<MainQueue>()),
      services_(std::make_unique<Services>()) {
    // These four are made in the body because their order differs from the members' own. Lifecycle
    // takes references to Hooks and Scheduler, and Scenes takes one to Lifecycle, so each must
    // exist before it is passed on. The header declares scheduler_ after lifecycle_, so that at
    // the end routines go before objects.
    hooks_ = std::make_unique<Hooks>(code_);
    scheduler_ = std::make_unique<Scheduler>(clock_, code_);
    lifecycle_ = std::make_unique<Lifecycle>(*this, code_, *hooks_, *scheduler_);
    scenes_ = std::make_unique<Scenes>(*this, clock_, code_, *lifecycle_, log_, options.scenes_dir);
}

// Defined here, where the parts are complete types: the header only names them, and a unique_ptr
// cannot delete a type it knows by name alone.
WorldApi::~WorldApi() = default;

// ---- scenes -------------------------------------------------------------------------

const SceneCatalog& WorldApi::catalog() const { return scenes_->catalog(); }
const std::string& WorldApi::scene_name() const { return scenes_->scene_name(); }
void WorldApi::load_scene(std::string_view name) { scenes_->load(name); }
void WorldApi::load_scene(int build_index) { scenes_->load(build_index); }
void WorldApi::load_scene_async(std::string_view name) { scenes_->load_async(name); }
void WorldApi::switch_scene_now(const std::string& name) { scenes_->switch_now(name); }
std::vector<std::string> WorldApi::take_loads() { return scenes_->take_loads(); }
uint64_t WorldApi::load_count() const { return scenes_->load_count(); }
bool WorldApi::load_pending() const { return scenes_->load_pending(); }
GameObject* WorldApi::instantiate(std::string_view resource, GameObject* parent, const nlohmann::ordered_json& placement) {
    return scenes_->instantiate(resource, parent, placement);
}

// ---- objects ------------------------------------------------------------------------

GameObject& WorldApi::create_object(std::string name, GameObject* parent) {
    return lifecycle_->create_object(std::move(name), parent);
}
Component& WorldApi::add_component(GameObject& o, const ClassInfo& cls) { return lifecycle_->add_component(o, cls); }
void WorldApi::destroy(GameObject& o) { lifecycle_->destroy(o); }
void WorldApi::destroy(Component& c) { lifecycle_->destroy(c); }
void WorldApi::dont_destroy_on_load(GameObject& o) { lifecycle_->dont_destroy_on_load(o); }
void WorldApi::flush_destroyed() { lifecycle_->flush(); }

// ---- finding ------------------------------------------------------------------------

const Children& WorldApi::roots() const { return lifecycle_->roots(); }
const std::vector<Component*>& WorldApi::components() const { return hooks_->all(); }

// Walks the path one name at a time. For "Canvas/Garage/BuyButton" the head is "Canvas"; the loop
// then cuts to "Garage/BuyButton" and looks for "Garage", cuts to "BuyButton" and looks for that,
// and ends as no slash is left. A missing step makes o null and ends it early.
GameObject* WorldApi::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    GameObject* o = nullptr;
    // The first root of that name is settled on: if the rest of the path is not under it, a later
    // root with the same name is not tried. Inactive roots are found too, unlike in find_with_tag.
    for (GameObject* r : roots())
        if (r->name() == head && !r->destroying()) {
            o = r;
            break;
        }
    while (o && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        o = o->find_child(path.substr(0, slash));
    }
    return o;
}

namespace {
// Depth first, an object before its children. An inactive or dying object ends the search of its
// whole branch, so checking active_self alone is enough: every parent above has already passed.
GameObject* first_with_tag(GameObject& g, std::string_view tag) {
    if (!g.active_self() || g.destroying()) return nullptr;
    if (g.tag() == tag) return &g;
    for (GameObject* c : g.children())
        if (GameObject* f = first_with_tag(*c, tag)) return f;
    return nullptr;
}
}  // namespace

GameObject* WorldApi::find_with_tag(std::string_view tag) const {
    for (GameObject* r : roots())
        if (GameObject* f = first_with_tag(*r, tag)) return f;
    return nullptr;
}

// Serves the header's find_component<T>(), which casts the result to T without a check and so
// relies on matches accepting only components of that type.
Component* WorldApi::find_first(uint32_t key, ComponentIndex::Matches matches) const {
    return hooks_->first_of(key, matches);
}

Component* WorldApi::find_component(const ClassInfo& cls, int index) const {
    for (Component* c : components()) {
        // Destroyed components can leave null entries in the list, so the null test must come
        // first.
        if (!c || c->game_object().destroying() || !c->class_info().is_a(cls)) continue;
        // index counts matches only: with 1, the first match lowers it to 0 and the second is
        // returned.
        if (index-- == 0) return c;
    }
    return nullptr;
}

// ---- routines and delayed calls -------------------------------------------------------

void WorldApi::start_routine(Component& owner, Routine routine, std::string_view name) {
    scheduler_->start_routine(owner, std::move(routine), name);
}
void WorldApi::stop_routines(const Component& owner, std::string_view name) { scheduler_->stop_routines(owner, name); }
void WorldApi::call_later(Component& owner, const OpInfo& op, float seconds) { scheduler_->call_later(owner, op, seconds); }
void WorldApi::cancel_calls(const Component& owner, std::string_view op) { scheduler_->cancel_calls(owner, op); }
bool WorldApi::has_routine(const Component& owner, std::string_view name) const {
    return scheduler_->has_routine(owner, name);
}

// ---- running game code ---------------------------------------------------------------

nlohmann::ordered_json WorldApi::invoke(Component& c, const OpInfo& op, const Arg& arg) {
    // Stays null JSON when the operation faults, since guard() then abandons the call before the
    // assignment.
    nlohmann::ordered_json result;
    guard(c, op.name, [&] { result = op.invoke(c, arg); });
    return result;
}

void WorldApi::invoke(const Binding& b) {
    // The target can be gone by the time the binding runs; that is logged, and the caller goes on
    // to its next binding.
    Component* c = b.target.get();
    if (!c || !b.op) {
        log_.error("Button: the bound component is gone");
        return;
    }
    invoke(*c, *b.op, b.arg);
}

// ---- triggers, urls, threads, services ----------------------------------------------

void WorldApi::queue_trigger(GameObject& a, GameObject& b) { hooks_->queue_trigger(a, b); }

void WorldApi::open_url(std::string_view url) { urls_.emplace_back(url); }

std::vector<std::string> WorldApi::take_urls() {
    std::vector<std::string> out;
    // The swap leaves urls_ empty, so each address is handed out once.
    out.swap(urls_);
    return out;
}

void WorldApi::post_to_main(std::function<void()> fn) { main_queue_->post(std::move(fn)); }

Service* WorldApi::find_service(std::type_index type) const { return services_->find(type); }

Service& WorldApi::add_service(std::type_index type, std::unique_ptr<Service> service) {
    return services_->add(type, std::move(service));
}

}  // namespace engine

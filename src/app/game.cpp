#include "app/game.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "platform/adsdk/ad_options.h"
#include "platform/engine/scene_builder.h"

namespace app {

const std::vector<std::string>& service_option_names() {
    static const std::vector<std::string> names = {"admob-init", "max-init"};
    return names;
}

namespace {
bool parse_uint(const std::string& s, uint64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

std::optional<std::string> parse_options(const std::vector<std::string>& args, GameOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) return "unknown argument: " + a;
        std::string name = a.substr(2);
        if (i + 1 >= args.size()) return "option --" + name + " needs a value";
        const std::string& v = args[++i];
        uint64_t n = 0;
        if (name == "store") {
            out.store_path = v;
        } else if (name == "fps") {
            if (!parse_uint(v, n) || n < 1 || n > 1000) return "--fps takes a whole number from 1 to 1000";
            out.fps = static_cast<int>(n);
        } else if (name == "seed") {
            if (!parse_uint(v, n)) return "--seed takes a whole number";
            out.seed = n;
        } else if (name == "scene") {
            out.scene = v;
        } else if (name == "record") {
            out.record = v;
        } else {
            bool known = false;
            for (const auto& s : service_option_names()) known = known || s == name;
            if (!known) return "unknown option: --" + name;
            out.extra[name] = v;
        }
    }
    return std::nullopt;
}

// The store's notices reach standard error as they come, from the first
// line on, and the game's log once there is one.
void Game::tell(const std::string& notice) {
    if (!world_ || !world_->log().echoing()) std::fprintf(stderr, "throttle: %s\n", notice.c_str());
    if (world_) world_->log().warning(notice);
}

Game::Game(GameOptions options) : options_(std::move(options)) {
    std::string path = options_.store_path.empty() ? store::default_store_path() : options_.store_path;
    store_ = store::PreferenceStore::open(path, [this](const std::string& n) { tell(n); });
    engine::WorldOptions wo;
    wo.fps = options_.fps;
    wo.scenes_dir = options_.scenes_dir;
    wo.seed = options_.seed ? *options_.seed
                            : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    world_ = std::make_unique<engine::World>(*store_, wo);
    for (const auto& n : store_->notices()) world_->log().warning(n);
}

Game::~Game() = default;

void Game::start() {
    std::string first = options_.scene;
    if (first.empty()) {
        auto name = world_->catalog().build_scene(0);
        if (!name) throw engine::SceneError("the game has no build scene 0 (scenes/build.json)");
        first = *name;
    }
    if (auto error = adsdk::apply_start_options(*world_, options_.extra)) throw std::invalid_argument(*error);
    // Started in a later scene: the ad controllers exist as they would after the splash.
    if (!options_.scene.empty()) world_->instantiate("Services/AdControllers");
    world_->switch_scene_now(first);
}

// What could not be saved is said at the end too: the player is about to lose it.
void Game::shutdown() {
    if (store_->commit()) return;
    const size_t lost = store_->pending_count();
    tell(std::to_string(lost) + (lost == 1 ? " change" : " changes") + " of this run could not be saved.");
}

}  // namespace app

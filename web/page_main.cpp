// The page's glue: the game started on the browser's storage, and the
// functions the page's script (page.js) calls with touches, keys and time.

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/game.h"
#include "app/web/page.h"
#include "app/web/page_sound.h"
#include "app/web/steady_race.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/store/slot_store.h"

namespace {

// The store's one text in the page's localStorage; anything the browser
// refuses (storage turned off, the quota full) comes back as its words.
EM_JS(char*, storage_get, (const char* key, int* failed), {
    try {
        const v = window.localStorage.getItem(UTF8ToString(key));
        return v === null ? 0 : allocateUTF8(v);
    } catch (e) {
        HEAP32[failed >> 2] = 1;
        return allocateUTF8(String(e && e.name ? e.name + ": " + e.message : e));
    }
});
EM_JS(char*, storage_set, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        return allocateUTF8(String(e && e.name ? e.name + ": " + e.message : e));
    }
});
EM_JS(void, storage_remove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
EM_JS(double, utc_seconds, (), { return Date.now() / 1000; });

std::string take(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

class BrowserSlot final : public store::Slot {
public:
    std::optional<std::string> read(std::string& why) override {
        int failed = 0;
        char* text = storage_get(kKey, &failed);
        if (failed) {
            why = take(text);
            return std::nullopt;
        }
        if (!text) return std::nullopt;
        return take(text);
    }
    bool write(const std::string& text, std::string& why) override {
        why = take(storage_set(kKey, text.c_str()));
        return why.empty();
    }
    std::string set_aside(const std::string& text, std::string& why) override {
        const std::string name = std::string(kKey) + ".damaged-" + std::to_string(static_cast<long long>(utc_seconds()));
        why = take(storage_set(name.c_str(), text.c_str()));
        if (!why.empty()) return {};
        storage_remove(kKey);
        return "the browser's storage under " + name;
    }
    std::string where() const override { return "the browser's storage"; }

private:
    static constexpr const char* kKey = "throttle.prefs";
};

struct Running {
    BrowserSlot slot;
    std::unique_ptr<app::Game> game;
    adsdk::AdPresenter presenter;  // ads stay up until the player closes them
    std::unique_ptr<web::Page> page;
    std::unique_ptr<web::PageSound> sound;  // from the first touch on
};
std::unique_ptr<Running> g_running;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void page_start(float width, float height) {
    if (g_running) return;
    auto running = std::make_unique<Running>();
    Running* r = running.get();
    app::GameOptions options;
    options.open_store = [r](store::WarningSink warn) { return std::make_unique<store::SlotStore>(r->slot, std::move(warn)); };
    r->game = std::make_unique<app::Game>(options);
    r->game->start();
    adsdk::set_ad_presenter(r->game->world(), &r->presenter);
    r->page = std::make_unique<web::Page>(r->game->world());
    r->page->resize(width, height);
    g_running = std::move(running);
}

EMSCRIPTEN_KEEPALIVE void page_resize(float width, float height) { g_running->page->resize(width, height); }
EMSCRIPTEN_KEEPALIVE void page_touch_start(int finger, float x, float y) { g_running->page->touch_start(finger, x, y); }
EMSCRIPTEN_KEEPALIVE void page_touch_move(int finger, float x, float y) { g_running->page->touch_move(finger, x, y); }
EMSCRIPTEN_KEEPALIVE void page_touch_end(int finger, float x, float y) { g_running->page->touch_end(finger, x, y); }
EMSCRIPTEN_KEEPALIVE void page_text(const char* utf8) { g_running->page->type_text(utf8); }
EMSCRIPTEN_KEEPALIVE void page_key(const char* name) { g_running->page->key(name); }
EMSCRIPTEN_KEEPALIVE void page_tilt(float degrees) { g_running->page->tilt(degrees); }
EMSCRIPTEN_KEEPALIVE void page_hidden() { g_running->page->hidden(); }
// The page is leaving (closed, reloaded): the last save.
EMSCRIPTEN_KEEPALIVE void page_leave() { g_running->game->shutdown(); }
EMSCRIPTEN_KEEPALIVE const char* page_tick(double ms, int speed) {
    g_running->page->tick(ms, speed);
    if (g_running->sound) g_running->sound->update(g_running->game->world());
    return g_running->page->frame().c_str();
}
// The page may sound now (web/audio.js, on the first touch).
EMSCRIPTEN_KEEPALIVE void page_sound_start() {
    if (!g_running->sound) g_running->sound = std::make_unique<web::PageSound>();
}
// The next `frames` frames of sound, as web::PageSound::render gives them.
EMSCRIPTEN_KEEPALIVE const float* page_sound_render(int frames) {
    return g_running->sound ? g_running->sound->render(frames) : nullptr;
}

// Microseconds a steady racing frame takes in this page, over `frames` of
// them: the engine's frame alone (`whole` 0), or the page's whole frame (1).
// A race of its own, beside the game's; -1 when it is not steady.
EMSCRIPTEN_KEEPALIVE double page_time_frames(int frames, int whole) {
    static std::unique_ptr<web::SteadyRace> race;
    if (!race) race = std::make_unique<web::SteadyRace>();
    if (!race->steady() || frames <= 0) return -1;
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        if (whole) race->page_frame();
        else race->world_frame();
    }
    return (emscripten_get_now() - start) * 1000.0 / frames;
}

}  // extern "C"

int main() { return 0; }

// The page's glue: the game started on the browser's storage, text measured
// by the page's canvas, and the functions the page's script (page.js) calls
// with touches, keys and time, which hand back each frame's drawing.

#include <emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/game.h"
#include "app/web/page.h"
#include "app/web/page_sound.h"
#include "app/web/steady_race.h"
#include "app/window/touch_controls.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/engine/utf8.h"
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
// The canvas's own measures of its font (page.js): a character's advance, a line's height.
EM_JS(double, text_advance, (int code_point, int size, int bold), { return Module.throttleText.advance(code_point, size, bold); });
EM_JS(double, text_line_height, (int size, int bold), { return Module.throttleText.lineHeight(size, bold); });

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

// Text measured a character at a time, each measure asked of the canvas once.
// The frame measures every text it prints: the letters of a line are kept in
// a table by size and face and summed in a loop that does nothing else, the
// rest kept in a map with the last few asked for in front of it (a map's look
// costs more in WebAssembly than the line it measures).
class CanvasText final : public window::TextMetrics {
public:
    int width(std::string_view text, int size, window::Face face) override {
        Row* row = row_of(size, face);
        double w = 0;
        for (size_t at = 0; at < text.size();) {
            if (row) {
                const double* known = row->data();
                for (; at < text.size(); ++at) {
                    const auto byte = static_cast<unsigned char>(text[at]);
                    if (byte >= kRowLetters || known[byte] < 0) break;
                    w += known[byte];
                }
            }
            if (at < text.size()) w += first_asked(text, at, size, face, row);
        }
        return static_cast<int>(std::floor(w + 0.5));  // lround is a call in WebAssembly, floor an instruction
    }
    int line_height(int size, window::Face face) override {
        if (size < 0 || size >= kRowSizes) return measured_height(size, face);
        int& h = heights_[static_cast<size_t>(size * 2 + bold(face))];
        if (h < 0) h = measured_height(size, face);
        return h;
    }

private:
    static constexpr unsigned kRowLetters = 128;  // ASCII
    static constexpr int kRowSizes = 256;         // pixels
    using Row = std::array<double, kRowLetters>;  // an advance, or -1 until asked
    struct Recent {
        uint64_t key = ~uint64_t{0};  // no letter's
        double advance = 0;
    };
    static constexpr size_t kRecent = 64;

    static int bold(window::Face face) { return face == window::Face::Bold ? 1 : 0; }
    static int measured_height(int size, window::Face face) {
        return static_cast<int>(std::ceil(text_line_height(size, bold(face))));
    }
    Row* row_of(int size, window::Face face) {
        if (size < 0 || size >= kRowSizes) return nullptr;
        std::unique_ptr<Row>& row = rows_[static_cast<size_t>(size * 2 + bold(face))];
        if (!row) {
            row = std::make_unique<Row>();
            row->fill(-1);
        }
        return row.get();
    }
    // The advance of the letter at `at`, which the row does not hold yet (or
    // is no ASCII); moves `at` past it.
    double first_asked(std::string_view text, size_t& at, int size, window::Face face, Row* row) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (row && byte < kRowLetters) {
            ++at;
            return (*row)[byte] = text_advance(byte, size, bold(face));
        }
        const char32_t c = engine::utf8_next(text, at);
        const uint64_t key = static_cast<uint64_t>(c) << 32 | static_cast<uint64_t>(size) << 1 | static_cast<uint64_t>(bold(face));
        Recent& recent = recent_[(static_cast<uint32_t>(c) * 2654435761u ^ static_cast<uint32_t>(key)) % kRecent];
        if (recent.key == key) return recent.advance;
        auto it = advances_.find(key);
        if (it == advances_.end()) it = advances_.emplace(key, text_advance(static_cast<int>(c), size, bold(face))).first;
        recent = {key, it->second};
        return it->second;
    }

    std::array<std::unique_ptr<Row>, 2 * kRowSizes> rows_;
    std::array<Recent, kRecent> recent_{};
    std::unordered_map<uint64_t, double> advances_;
    std::array<int, 2 * kRowSizes> heights_ = filled(-1);

    static std::array<int, 2 * kRowSizes> filled(int v) {
        std::array<int, 2 * kRowSizes> a;
        a.fill(v);
        return a;
    }
};
CanvasText g_text;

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

EMSCRIPTEN_KEEPALIVE void page_start(int width, int height) {
    if (g_running) return;
    auto running = std::make_unique<Running>();
    Running* r = running.get();
    app::GameOptions options;
    options.open_store = [r](store::WarningSink warn) { return std::make_unique<store::SlotStore>(r->slot, std::move(warn)); };
    r->game = std::make_unique<app::Game>(options);
    r->game->start();
    adsdk::set_ad_presenter(r->game->world(), &r->presenter);
    r->page = std::make_unique<web::Page>(r->game->world(), g_text);
    r->page->resize(width, height);
    g_running = std::move(running);
}

EMSCRIPTEN_KEEPALIVE void page_resize(int width, int height) { g_running->page->resize(width, height); }
EMSCRIPTEN_KEEPALIVE void page_touch_start(int finger, float x, float y) { g_running->page->touch_start(finger, x, y); }
EMSCRIPTEN_KEEPALIVE void page_touch_move(int finger, float x, float y) { g_running->page->touch_move(finger, x, y); }
EMSCRIPTEN_KEEPALIVE void page_touch_end(int finger, float x, float y) { g_running->page->touch_end(finger, x, y); }
EMSCRIPTEN_KEEPALIVE void page_text(const char* utf8) { g_running->page->type_text(utf8); }
EMSCRIPTEN_KEEPALIVE void page_key(const char* name) { g_running->page->key(name); }
EMSCRIPTEN_KEEPALIVE void page_tilt(float degrees) { g_running->page->tilt(degrees); }
EMSCRIPTEN_KEEPALIVE void page_hidden() { g_running->page->hidden(); }
// The page is leaving (closed, reloaded): the last save.
EMSCRIPTEN_KEEPALIVE void page_leave() { g_running->game->shutdown(); }
// Runs the frames owed and paints: the frame's commands and texts as where
// they are in memory and how long (words, then bytes), and what the page's
// script heeds (1: a field is typed into, 2: the phone's tilt would steer,
// 4: a full-screen ad covers the page),
// valid until the next tick.
EMSCRIPTEN_KEEPALIVE const uint32_t* page_tick(double ms, int speed) {
    static uint32_t drawn[5];
    web::Page& page = *g_running->page;
    page.tick(ms, speed);
    if (g_running->sound) g_running->sound->update(g_running->game->world());
    const window::RecordingCanvas& canvas = page.paint();
    drawn[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(canvas.words().data()));
    drawn[1] = static_cast<uint32_t>(canvas.words().size());
    drawn[2] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(canvas.texts().data()));
    drawn[3] = static_cast<uint32_t>(canvas.texts().size());
    const frontend::Situation s = page.session().situation();
    drawn[4] = (s.editing ? 1u : 0u) | (window::riding(s) && page.wants_tilt() ? 2u : 0u) | (s.ad_open ? 4u : 0u);
    return drawn;
}
// What is shown and where, for the browser tests.
EMSCRIPTEN_KEEPALIVE const char* page_state() { return g_running->page->state().c_str(); }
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
    if (!race) race = std::make_unique<web::SteadyRace>(g_text);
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

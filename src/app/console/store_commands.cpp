// pref, pref-set, store
#include <cmath>
#include <limits>

#include "app/console/console.h"
#include "platform/engine/field_json.h"
#include "platform/store/preference_store.h"

namespace app {
namespace {

// A quoted key is taken as it is, even when empty, so `""` is accepted. An empty bare token is no
// key.
std::optional<std::string> key_of(const Token& t) {
    if (t.is_string) return t.str;
    if (t.text.empty()) return std::nullopt;
    return t.text;
}

Reply pref(Console& c, const Args& a) {
    if (a.size() != 1) return Reply::fail("usage: pref KEY");
    auto key = key_of(a[0]);
    if (!key) return Reply::fail("bad key");
    const store::PrefValue* v = c.game().store().find(*key);
    // A key that is not stored is an answer and not an error: the reply succeeds with null.
    if (!v) return Reply::with(nullptr);
    switch (v->type) {
        // The type goes out with the value because the number alone would not tell a stored int
        // from a stored float.
        case store::PrefType::Int: return Reply::with({{"type", "int"}, {"value", v->i}});
        case store::PrefType::Float: return Reply::with({{"type", "float"}, {"value", engine::float_json(v->f)}});
        case store::PrefType::String: return Reply::with({{"type", "string"}, {"value", v->s}});
    }
    return Reply::with(nullptr);
}

Reply pref_set(Console& c, const Args& a) {
    if (a.size() != 3) return Reply::fail("usage: pref-set int|float|string KEY VALUE");
    auto key = key_of(a[1]);
    if (!key) return Reply::fail("bad key");
    auto& store = c.game().store();
    // Each branch checks its value before it calls the store, so a refused command leaves the old
    // value in place. The key is checked first, so a bad key is reported even when the type is
    // wrong as well.
    const std::string& type = a[0].text;
    if (type == "int") {
        auto v = token_int(a[2]);
        if (!v) return Reply::fail("expected a 32-bit integer");
        store.set_int(*key, *v);
    } else if (type == "float") {
        auto v = token_number(a[2]);
        // Beyond a float's range the value would be stored as infinity, which `call` and `set` refuse too.
        if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return Reply::fail("expected a number within a float's range");
        // The check above keeps this narrowing in range. The largest float is about 3.4e38, so
        // 1e39 has already been refused.
        store.set_float(*key, static_cast<float>(*v));
    } else if (type == "string") {
        // Requiring quotes keeps a bare number from being stored as text: `pref-set string K 5`
        // fails, while `pref-set string K "5"` stores the digit.
        if (!a[2].is_string) return Reply::fail("expected a JSON string");
        store.set_string(*key, a[2].str);
    } else {
        return Reply::fail("TYPE is int, float or string");
    }
    return Reply::done();
}

// What the store can do with the player's progress now.
Reply store_state(Console& c, const Args& a) {
    if (!a.empty()) return Reply::fail("usage: store");
    const auto& store = c.game().store();
    nlohmann::ordered_json out = {{"path", store.path()}, {"state", store::state_name(store.state())}};
    // The key appears only when there is a kept path, so its presence is itself the signal. The
    // other three are always there.
    if (!store.kept_path().empty()) out["kept"] = store.kept_path();
    out["pending"] = store.pending_count();
    return Reply::with(std::move(out));
}

ConsoleCommand pref_cmd("pref", pref);
ConsoleCommand store_cmd("store", store_state);
ConsoleCommand pref_set_cmd("pref-set", pref_set, true);

}  // namespace
}  // namespace app

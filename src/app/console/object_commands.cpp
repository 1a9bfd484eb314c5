// call, get, set, find, activate, tag, destroy, click, type, trigger
#include "app/console/console.h"
#include "platform/engine/field_json.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"

namespace app {
namespace {

// Splits "Class#k.Path" into the component part and the field path.
std::pair<std::string, std::string> split_class(const std::string& s) {
    // The first dot or bracket ends the component part. "Racer#2.ride.speed" gives "Racer#2" and
    // "ride.speed"; "Racer[0]" gives "Racer" and "[0]", since only a dot is dropped and a bracket
    // belongs to the path.
    size_t cut = s.find_first_of(".[");
    if (cut == std::string::npos) return {s, ""};
    std::string rest = s.substr(cut);
    if (!rest.empty() && rest[0] == '.') rest.erase(0, 1);
    return {s.substr(0, cut), rest};
}

// Looks the name up among the class's operations first and its routines second, so an operation
// hides a routine of the same name. An operation runs through invoke and may return a value, which
// becomes the reply; a null result replies as done.
Reply call(Console& c, const Args& a) {
    if (a.empty() || a.size() > 2) return Reply::fail("usage: call Class.Op [ARG]");
    auto [cls, op] = split_class(a[0].text);
    if (op.empty()) return Reply::fail("usage: call Class.Op [ARG]");
    std::string why;
    engine::Component* comp = c.component(cls, why);
    if (!comp) return Reply::fail(why);
    if (const engine::OpInfo* info = comp->class_info().find_op(op)) {
        engine::Arg arg;
        // With an argument given, to_arg judges it against the operation's own info; with none
        // given, only an operation of kind None may go on. That way invoke is not handed an empty
        // Arg for an operation that needs one.
        if (a.size() == 2 && !c.to_arg(a[1], *info, arg, why)) return Reply::fail(why);
        if (a.size() == 1 && info->arg != engine::ArgKind::None) return Reply::fail(op + " needs an argument");
        nlohmann::ordered_json result = c.world().invoke(*comp, *info, arg);
        return result.is_null() ? Reply::done() : Reply::with(result);
    }
    if (comp->class_info().find_routine(op)) {
        if (a.size() != 1) return Reply::fail(op + " takes no argument");
        // The routine starts inside the world's guard, which is given the component and the name.
        // The capture gives op a name of its own because op is a structured binding, which C++17
        // does not let a lambda capture directly.
        c.world().guard(*comp, op, [&, &name = op] { comp->start_routine(name); });
        return Reply::done();
    }
    return Reply::fail(cls + " has no operation " + op);
}

// A bare class name describes the whole game object that holds the component; with a path, only
// the value at that path is returned.
Reply get(Console& c, const Args& a) {
    if (a.size() != 1) return Reply::fail("usage: get Class.PATH");
    auto [cls, path] = split_class(a[0].text);
    // "Racer." also splits into "Racer" and an empty path, but the part is 5 characters and the
    // text 6. Without this test a dangling dot would pass for the bare class name.
    if (path.empty() && cls.size() != a[0].text.size()) return Reply::fail("malformed field path");
    std::string why;
    engine::Component* comp = c.component(cls, why);
    if (!comp) return Reply::fail(why);
    if (path.empty()) return Reply::with(engine::describe_object(comp->game_object()));
    engine::JsonWriter w;
    if (!engine::visit_path(*comp, engine::split_field_path(path), w, why)) return Reply::fail(why);
    return Reply::with(w.result);
}

// Sets a plain field from a console token, read as scene data is.
class TokenSetter : public engine::FieldVisitor {
public:
    // The token is turned into JSON once; visit_path then calls the method that fits the field's
    // type, and that method tries to convert the value into the field itself.
    explicit TokenSetter(const Token& t) : value_(token_json(t)) {}
    // The visitor methods return nothing, so a refused value can only be told here. It stays empty
    // when the value was taken.
    std::string why;
    void on_int(std::string_view, int32_t& v) override { engine::value_from_json(value_, v, why); }
    void on_float(std::string_view, float& v) override { engine::value_from_json(value_, v, why); }
    void on_bool(std::string_view, bool& v) override { engine::value_from_json(value_, v, why); }
    void on_string(std::string_view, std::string& v) override { engine::value_from_json(value_, v, why); }
    void on_vec3(std::string_view, engine::Vec3&) override { why = "only integer, number, boolean and string fields"; }
    // dummy_ is there only to give on_vec3 something to bind to. It is not read or written, and
    // all the compound kinds of field share one refusal text this way.
    void on_ref(std::string_view, engine::RefSlot) override { on_vec3({}, dummy_); }
    void on_array(std::string_view, engine::ArrayAccess&) override { on_vec3({}, dummy_); }
    void on_record(std::string_view, engine::RecordAccess&) override { on_vec3({}, dummy_); }
    void on_bindings(std::string_view, std::vector<engine::Binding>&) override { on_vec3({}, dummy_); }

private:
    nlohmann::ordered_json value_;
    engine::Vec3 dummy_;
};

// Unlike get, it needs a path, so a bare class name gets the usage text.
Reply set(Console& c, const Args& a) {
    if (a.size() != 2) return Reply::fail("usage: set Class.PATH VALUE");
    auto [cls, path] = split_class(a[0].text);
    if (path.empty()) return Reply::fail("usage: set Class.PATH VALUE");
    std::string why;
    engine::Component* comp = c.component(cls, why);
    if (!comp) return Reply::fail(why);
    // The setter writes only a value of the field's own type, so a refusal changes nothing.
    TokenSetter setter(a[1]);
    // Two different failures: the first is the visit not getting through to a field, the second a
    // field that was reached but refused the value.
    if (!engine::visit_path(*comp, engine::split_field_path(path), setter, why)) return Reply::fail(why);
    if (!setter.why.empty()) return Reply::fail(setter.why);
    // Like a real slider, its value stays within its range.
    if (auto* slider = dynamic_cast<engine::Slider*>(comp)) slider->set_value(slider->value());
    return Reply::done();
}

Reply find(Console& c, const Args& a) {
    if (a.size() != 1) return Reply::fail("usage: find TARGET");
    std::string why;
    engine::GameObject* o = c.target_object(a[0].text, why);
    if (!o) return Reply::fail(why);
    return Reply::with(engine::describe_object(*o));
}

Reply activate(Console& c, const Args& a) {
    // token_bool is tested here so that the value can be read below without a second check.
    if (a.size() != 2 || !token_bool(a[1])) return Reply::fail("usage: activate TARGET true|false");
    std::string why;
    engine::GameObject* o = c.target_object(a[0].text, why);
    if (!o) return Reply::fail(why);
    o->set_active(*token_bool(a[1]));
    return Reply::done();
}

// The tag has to be a quoted string; a bare word is refused even if it would make a fine tag.
Reply tag(Console& c, const Args& a) {
    if (a.size() != 2 || !a[1].is_string) return Reply::fail("usage: tag TARGET \"TAG\"");
    std::string why;
    engine::GameObject* o = c.target_object(a[0].text, why);
    if (!o) return Reply::fail(why);
    o->set_tag(a[1].str);
    return Reply::done();
}

Reply destroy(Console& c, const Args& a) {
    if (a.size() != 1) return Reply::fail("usage: destroy TARGET");
    std::string why;
    engine::GameObject* o = c.target_object(a[0].text, why);
    if (!o) return Reply::fail(why);
    c.world().destroy(*o);
    return Reply::done();
}

// Finds a widget of type W in two ways: the target may be the widget itself, or a game object that
// carries one. Returns null with why filled in. The message about a missing W is written only when
// the lookup left no reason of its own, so the more exact reason is the one told.
template <class W>
W* widget(Console& c, const Token& t, std::string& why) {
    engine::Object* target = c.target(t.text, why);
    if (!target) return nullptr;
    if (auto* w = dynamic_cast<W*>(target)) return w;
    engine::GameObject* o = c.target_object(t.text, why);
    W* w = o ? o->get_component<W>() : nullptr;
    if (!w && why.empty()) why = t.text + " has no " + W::static_class_name();
    return w;
}

Reply click(Console& c, const Args& a) {
    if (a.size() != 1) return Reply::fail("usage: click TARGET");
    std::string why;
    auto* b = widget<engine::Button>(c, a[0], why);
    if (!b) return Reply::fail(why);
    // Activity is judged through the hierarchy, so a button under an inactive parent is refused as
    // well, and refused before its own interactable and enabled flags are looked at.
    if (!b->game_object().active_in_hierarchy()) return Reply::fail(a[0].text + " is not active");
    if (!b->interactable || !b->enabled()) return Reply::fail(a[0].text + " is not interactable");
    b->click();
    return Reply::done();
}

Reply type(Console& c, const Args& a) {
    if (a.size() != 2 || !a[1].is_string) return Reply::fail("usage: type TARGET \"TEXT\"");
    std::string why;
    auto* f = widget<engine::InputField>(c, a[0], why);
    if (!f) return Reply::fail(why);
    f->type(a[1].str);
    return Reply::done();
}

// Both targets are found before anything is queued, so a wrong second name queues nothing.
Reply trigger(Console& c, const Args& a) {
    if (a.size() != 2) return Reply::fail("usage: trigger TARGET_A TARGET_B");
    std::string why;
    engine::GameObject* x = c.target_object(a[0].text, why);
    if (!x) return Reply::fail(why);
    engine::GameObject* y = c.target_object(a[1].text, why);
    if (!y) return Reply::fail(why);
    c.world().queue_trigger(*x, *y);
    return Reply::done();
}

ConsoleCommand call_cmd("call", call, true);
ConsoleCommand get_cmd("get", get);
ConsoleCommand set_cmd("set", set);
ConsoleCommand find_cmd("find", find);
ConsoleCommand activate_cmd("activate", activate, true);
ConsoleCommand tag_cmd("tag", tag);
ConsoleCommand destroy_cmd("destroy", destroy, true);
ConsoleCommand click_cmd("click", click, true);
ConsoleCommand type_cmd("type", type, true);
ConsoleCommand trigger_cmd("trigger", trigger);

}  // namespace
}  // namespace app

/*
 * Gives each widget its named fields and, ScreenRect aside, two JSON views: describe() for the
 * widget alone, describe_into() for the few keys it adds to its object's description. Player
 * actions come in through Button::click and InputField::type, which run their bindings through the
 * world's guarded invoke, and Slider::set_value keeps a value in range.
 */
#include "platform/engine/widgets.h"

#include <algorithm>

#include "platform/engine/field_json.h"
#include "platform/engine/game_object.h"
#include "platform/engine/utf8.h"
#include "platform/engine/world_api.h"

namespace engine {

void Label::describe(ClassBuilder<Label>& b) { b.field("text", &Label::text); }
nlohmann::ordered_json Label::describe() const { return {{"text", text}, {"enabled", enabled()}}; }
void Label::describe_into(nlohmann::ordered_json& o) const { o["text"] = text; }

void Button::describe(ClassBuilder<Button>& b) {
    b.field("interactable", &Button::interactable);
    b.field("caption", &Button::caption);
    b.field("onClick", &Button::on_click);
    b.field("role", &Button::role);
}

namespace {
struct RoleName {
    const char* name;
    ButtonRole role;
};
constexpr RoleName kRoles[] = {{"back", ButtonRole::Back}, {"pause", ButtonRole::Pause}, {"resume", ButtonRole::Resume}};
}  // namespace

// The match is exact, case included: "back" gives Back, while "Back" gives None, as an empty role
// does.
ButtonRole Button::role_kind() const {
    for (const auto& r : kRoles)
        if (role == r.name) return r.role;
    return ButtonRole::None;
}

// An empty role is normal and passes silently. An unknown one is only logged: the button is still
// created and can be pressed, with None as its role.
void Button::on_create() {
    if (!role.empty() && role_kind() == ButtonRole::None)
        world().log().error("Button: " + game_object().path() + ": unknown role \"" + role + "\" (back, pause or resume)");
}

bool Button::pressable() const { return interactable && enabled() && game_object().active_in_hierarchy(); }

bool Button::click() {
    // Asked once, before the first binding: one that turns interactable off does not stop those
    // after it.
    if (!pressable()) return false;
    // A binding may destroy this button's scene: copy the list first.
    std::vector<Binding> bindings = on_click;
    for (const auto& b : bindings) world().invoke(b);
    return true;
}

nlohmann::ordered_json Button::describe() const {
    return {{"active", game_object().active_self()}, {"interactable", interactable}};
}
void Button::describe_into(nlohmann::ordered_json& o) const { o["interactable"] = interactable; }

void Slider::describe(ClassBuilder<Slider>& b) {
    b.field("minValue", &Slider::min_value);
    b.field("maxValue", &Slider::max_value);
    // The builder gets the member itself, not set_value, so a value written through this field is
    // not clamped by the write; on_create clamps it afterwards.
    b.field("value", &Slider::value_);
}

// std::clamp needs its low bound no greater than its high one, so the two ends are sorted first.
// With min 10 and max 0, setting 12 clamps between 0 and 10 and keeps 10.
void Slider::set_value(float v) { value_ = std::clamp(v, std::min(min_value, max_value), std::max(min_value, max_value)); }

nlohmann::ordered_json Slider::describe() const { return {{"value", float_json(value_)}, {"min", float_json(min_value)}, {"max", float_json(max_value)}}; }
void Slider::describe_into(nlohmann::ordered_json& o) const { o["value"] = float_json(value_); }

void Image::describe(ClassBuilder<Image>& b) { b.field("sprite", &Image::sprite); }
nlohmann::ordered_json Image::describe() const { return {{"sprite", sprite}}; }
void Image::describe_into(nlohmann::ordered_json& o) const { o["sprite"] = sprite; }

void InputField::describe(ClassBuilder<InputField>& b) {
    b.field("text", &InputField::text);
    b.field("placeholder", &InputField::placeholder);
    b.field("characterLimit", &InputField::character_limit);
    b.field("onEndEdit", &InputField::on_end_edit);
}

// With a limit of 3, "Zoë12" becomes "Zoë", which is four bytes. A limit of zero or less keeps
// everything typed. The text is set before the bindings run, so they read the new one.
void InputField::type(const std::string& typed) {
    // The limit counts characters, so a name in any script is cut between two of them.
    text = character_limit > 0 ? std::string(utf8_prefix(typed, static_cast<size_t>(character_limit))) : typed;
    std::vector<Binding> bindings = on_end_edit;
    for (const auto& b : bindings) world().invoke(b);
}

nlohmann::ordered_json InputField::describe() const { return {{"text", text}, {"enabled", enabled()}}; }
void InputField::describe_into(nlohmann::ordered_json& o) const { o["text"] = text; }

void ScreenRect::describe(ClassBuilder<ScreenRect>& b) {
    b.field("x", &ScreenRect::x);
    b.field("y", &ScreenRect::y);
    b.field("width", &ScreenRect::width);
    b.field("height", &ScreenRect::height);
}

THROTTLE_COMPONENT(Label)
THROTTLE_COMPONENT(Button)
THROTTLE_COMPONENT(Slider)
THROTTLE_COMPONENT(Image)
THROTTLE_COMPONENT(InputField)
THROTTLE_COMPONENT(ScreenRect)

}  // namespace engine

#pragma once
// User-interface widgets: label, button, slider, image, text input field, and
// the place on the screen that a front end lays a widget or panel out at.

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

class Label : public Component {
    THROTTLE_CLASS(Label)
public:
    static void describe(ClassBuilder<Label>& b);
    std::string text;
    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;
};

// What a button does for the player beyond its own bindings, so a front end can
// give it a key of its own (Esc for back, P for pause) whatever its caption says.
enum class ButtonRole {
    None,
    Back,    // leaves the screen or closes the panel it is on
    Pause,   // pauses the race
    Resume,  // takes a paused race up again
};

class Button : public Component {
    THROTTLE_CLASS(Button)
public:
    static void describe(ClassBuilder<Button>& b);
    bool interactable = true;
    std::string caption;            // what the button says on screen
    std::vector<Binding> on_click;   // run in order when pressed
    std::string role;               // "back", "pause", "resume" or empty

    ButtonRole role_kind() const;   // None for an empty or unknown role
    void on_create() override;      // an unknown role is a scene fault: logged

    // Can the player press it now: its object and parents active, interactable.
    bool pressable() const;
    // Presses the button as the player would; false when it cannot be pressed.
    bool click();
    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;
};

class Slider : public Component {
    THROTTLE_CLASS(Slider)
public:
    static void describe(ClassBuilder<Slider>& b);
    float min_value = 0;
    float max_value = 1;
    // Like a real slider, the value stays within its range.
    void set_value(float v);
    float value() const { return value_; }
    void on_create() override { set_value(value_); }
    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;

private:
    float value_ = 0;
};

class Image : public Component {
    THROTTLE_CLASS(Image)
public:
    static void describe(ClassBuilder<Image>& b);
    std::string sprite;
    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;
};

class InputField : public Component {
    THROTTLE_CLASS(InputField)
public:
    static void describe(ClassBuilder<InputField>& b);
    std::string text;
    std::string placeholder;
    int32_t character_limit = 0;      // in characters, not bytes; 0: no limit
    std::vector<Binding> on_end_edit;  // run when the player finishes typing

    // The player types `typed` (the field's text becomes it) and finishes.
    void type(const std::string& typed);
    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;
};

// Where a widget (or a panel, or a model shown by name) sits on a front end's
// screen of 80x24 cells. Scene data gives it as an object's "rect": [x, y, w, h];
// a zero width or height means "as wide (tall) as its content".
struct LayoutRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w == 0 && h == 0; }
    bool operator==(const LayoutRect&) const = default;
};

class ScreenRect : public Component {
    THROTTLE_CLASS(ScreenRect)
public:
    static void describe(ClassBuilder<ScreenRect>& b);
    int32_t x = 0, y = 0, width = 0, height = 0;
    LayoutRect rect() const { return {x, y, width, height}; }
};

}  // namespace engine

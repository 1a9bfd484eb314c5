#pragma once
// User-interface widgets: label, button, slider, image, text input field.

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

class Button : public Component {
    THROTTLE_CLASS(Button)
public:
    static void describe(ClassBuilder<Button>& b);
    bool interactable = true;
    std::string caption;            // what the button says on screen
    std::vector<Binding> onClick;   // run in order when pressed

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
    float minValue = 0;
    float maxValue = 1;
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
    int32_t characterLimit = 0;      // in characters, not bytes; 0: no limit
    std::vector<Binding> onEndEdit;  // run when the player finishes typing

    // The player types `typed` (the field's text becomes it) and finishes.
    void type(const std::string& typed);
    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;
};

}  // namespace engine

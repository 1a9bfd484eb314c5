#pragma once
// A JSON text written as it goes, for the page's frame sixty times a second:
// no tree of values is built, so a frame's text costs a few microseconds.
// Commas come by themselves; strings are escaped; a number is written to a
// thousandth, and one that is not finite as null.
//
//   std::string s;
//   web::JsonText j(s);
//   j.open('{').key("speed").value(72.5f).key("name").value("Zoë").close('}');

#include <cstdint>
#include <string>
#include <string_view>

namespace web {

class JsonText {
public:
    explicit JsonText(std::string& out) : out_(out) {}

    JsonText& open(char brace);   // '{' or '['
    JsonText& close(char brace);  // '}' or ']'
    JsonText& key(std::string_view name);
    JsonText& value(std::string_view text);
    JsonText& value(const char* text) { return value(std::string_view(text)); }
    JsonText& value(bool b);
    JsonText& value(int64_t n);
    JsonText& value(int n) { return value(static_cast<int64_t>(n)); }
    JsonText& value(double x);
    JsonText& value(float x) { return value(static_cast<double>(x)); }
    // A value already written as JSON text.
    JsonText& raw(std::string_view json);
    // [x, y, w, h]
    JsonText& box(float x, float y, float w, float h);

private:
    void separate();
    void value_digits(int64_t n);
    std::string& out_;
};

}  // namespace web

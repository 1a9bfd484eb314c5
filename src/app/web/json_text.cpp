/*
 * Appends JSON straight onto the caller's string, working out each comma from the last character
 * already there. Value writers and opening braces ask for a separator first and closing braces do
 * not, so calls must come in document order. The caller keeps braces matched and follows each key
 * with one value.
 */
#include "app/web/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace web {

// A string value ends in its quote, so a brace inside the text is not taken for an open one.
void JsonText::separate() {
    if (out_.empty()) return;
    const char last = out_.back();
    if (last != '{' && last != '[' && last != ':') out_.push_back(',');
}

JsonText& JsonText::open(char brace) {
    separate();
    out_.push_back(brace);
    return *this;
}

JsonText& JsonText::close(char brace) {
    out_.push_back(brace);
    return *this;
}

// The string writer brings the comma and the escaping; the colon then keeps the value that follows
// from getting a comma.
JsonText& JsonText::key(std::string_view name) {
    value(name);
    out_.push_back(':');
    return *this;
}

JsonText& JsonText::value(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    separate();
    out_.push_back('"');
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_.push_back('\\');
            out_.push_back(c);
        } else if (u < 0x20) {
            out_.append("\\u00");
            out_.push_back(kHex[u >> 4]);
            out_.push_back(kHex[u & 15]);
        } else {
            out_.push_back(c);
        }
    }
    out_.push_back('"');
    return *this;
}

JsonText& JsonText::value(bool b) {
    separate();
    out_.append(b ? "true" : "false");
    return *this;
}

JsonText& JsonText::value(int64_t n) {
    separate();
    value_digits(n);
    return *this;
}

void JsonText::value_digits(int64_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out_.append(digits, end);
}

// To a thousandth: finer than anything the page draws, and quick to write.
JsonText& JsonText::value(double x) {
    separate();
    if (!std::isfinite(x)) {
        out_.append("null");
        return *this;
    }
    // Below this limit x * 1000 stays within 1e15, which fits the 64-bit integer.
    if (std::fabs(x) >= 1e12) {
        char digits[32];
        const int n = std::snprintf(digits, sizeof digits, "%.9g", x);
        out_.append(digits, static_cast<size_t>(n));
        return *this;
    }
    // -0.25 becomes -250, written as a minus, 0 and .25: the sign goes first because a whole part
    // of 0 cannot carry it. -0.0004 rounds to 0 and gets no minus.
    const int64_t thousandths = std::llround(x * 1000);
    if (thousandths < 0) out_.push_back('-');
    const int64_t whole = std::llabs(thousandths);
    value_digits(whole / 1000);
    if (int64_t part = whole % 1000) {
        out_.push_back('.');
        char three[3] = {static_cast<char>('0' + part / 100), static_cast<char>('0' + part / 10 % 10),
                         static_cast<char>('0' + part % 10)};
        // The part is not zero here, so the loop stops at a digit: 500 leaves 5.
        size_t n = 3;
        while (three[n - 1] == '0') --n;
        out_.append(three, n);
    }
    return *this;
}

JsonText& JsonText::raw(std::string_view json) {
    separate();
    out_.append(json);
    return *this;
}

JsonText& JsonText::box(float x, float y, float w, float h) {
    return open('[').value(x).value(y).value(w).value(h).close(']');
}

}  // namespace web

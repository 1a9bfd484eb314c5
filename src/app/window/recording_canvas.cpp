/*
 * Turns drawing calls into words appended to one buffer and text bytes appended to another, both
 * restarted by begin_frame(). A call works out its whole word count, takes that room once through
 * room() or shape(), then fills it through put() and word(), because taking room again may move
 * the buffer. Painting an image records its commands in the same list between two markers, with
 * the canvas size swapped meanwhile. Images hold a reference back to the canvas and record their
 * own drop when destroyed, so the canvas must outlive them.
 */
#include "app/window/recording_canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/utf8.h"

namespace window {
namespace {

class RecordedImage final : public Image {
public:
    RecordedImage(RecordingCanvas& canvas, uint32_t id, int width, int height)
        : Image(width, height), canvas_(canvas), id_(id) {}
    ~RecordedImage() override { canvas_.drop_image(id_); }
    uint32_t id() const { return id_; }

private:
    RecordingCanvas& canvas_;
    uint32_t id_;
};

constexpr std::string_view kEllipsis = "\u2026";

// The bytes of `s` that fit in `room` pixels, a whole character at a time.
size_t fitting(TextMetrics& metrics, std::string_view s, int size, Face face, int room) {
    int pen = 0;
    size_t at = 0;
    while (at < s.size()) {
        // `at` moves on only once a character is known to fit: with room 20 and widths 8, 8, 8 the
        // pen reaches 24 at the third, so two characters are kept.
        size_t next = at;
        engine::utf8_next(s, next);
        pen += metrics.width(s.substr(at, next - at), size, face);
        if (pen > room) break;
        at = next;
    }
    return at;
}

}  // namespace

RecordingCanvas::RecordingCanvas(TextMetrics& metrics) : metrics_(metrics) {
    // Resized, not just reserved: commands are written through raw pointers, so the words must
    // already exist as elements.
    words_.resize(1 << 16);
    texts_.reserve(1 << 14);
}

void RecordingCanvas::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void RecordingCanvas::begin_frame() {
    used_ = 0;
    texts_.clear();
}

uint32_t RecordingCanvas::word(float f) {
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);  // the web's clang has no std::bit_cast
    return w;
}
uint32_t RecordingCanvas::word(Colour c) {
    // Red takes the lowest byte: r 255, g 128, b 0, a 255 gives 0xFF0080FF.
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
           static_cast<uint32_t>(c.a) << 24;
}

// Doubling covers small commands, used_ + n a single one larger than that: 65536 words with 65530
// used and 10 wanted become 131072. Pointers from earlier room() calls are invalid afterwards.
void RecordingCanvas::grow(size_t n) { words_.resize(std::max(2 * words_.size(), used_ + n)); }

bool RecordingCanvas::shows(std::span<const Point> points, float reach) const {
    // Reads the first point, so callers rule out an empty span beforehand. Only the bounding box
    // is tested: a shape whose box touches the canvas is kept even if its outline misses it.
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (Point p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return x1 >= -reach && y1 >= -reach && x0 <= static_cast<float>(width_) + reach && y0 <= static_cast<float>(height_) + reach;
}

uint32_t* RecordingCanvas::put(uint32_t* at, const Rect& r) {
    for (int v : {r.x, r.y, r.w, r.h}) *at++ = word(static_cast<float>(v));
    return at;
}

uint32_t* RecordingCanvas::put(uint32_t* at, std::span<const Point> points) {
    for (Point p : points) {
        *at++ = word(p.x);
        *at++ = word(p.y);
    }
    return at;
}

void RecordingCanvas::put_text(uint32_t* at, std::string_view s) {
    at[0] = static_cast<uint32_t>(texts_.size());
    at[1] = static_cast<uint32_t>(s.size());
    texts_.append(s);
}

uint32_t* RecordingCanvas::shape(Command command, Colour c, size_t operands) {
    uint32_t* w = room(2 + operands);
    w[0] = code(command);
    w[1] = word(c);
    return w + 2;
}

void RecordingCanvas::clear(Colour c) { shape(Command::Clear, c, 0); }

void RecordingCanvas::fill(const Rect& r, Colour c) {
    if (!r.empty()) put(shape(Command::Fill, c, 4), r);
}

void RecordingCanvas::line(Point a, Point b, Colour c) {
    const Point ends[] = {a, b};
    put(shape(Command::Line, c, 4), ends);
}

void RecordingCanvas::band(std::span<const Point> points, float width, Colour c, bool closed) {
    // Left out when wholly off the canvas (the skid marks left behind), as the window's renderer leaves it.
    if (points.size() < 2 || !shows(points, width / 2)) return;
    // Three words, then two a point: 4 points make 11 operands, 13 words with the code and colour.
    uint32_t* w = shape(Command::Band, c, 3 + 2 * points.size());
    w[0] = word(width);
    w[1] = closed ? 1u : 0u;
    w[2] = static_cast<uint32_t>(points.size());
    put(w + 3, points);
}

void RecordingCanvas::polygon(std::span<const Point> points, Colour c) {
    if (points.size() < 3 || !shows(points, 0)) return;
    uint32_t* w = shape(Command::Polygon, c, 1 + 2 * points.size());
    w[0] = static_cast<uint32_t>(points.size());
    put(w + 1, points);
}

void RecordingCanvas::disc(Point centre, float radius, Colour c) {
    const Point at[] = {centre};
    *put(shape(Command::Disc, c, 3), at) = word(radius);
}

void RecordingCanvas::ring(Point centre, float radius, float width, Colour c) {
    const Point at[] = {centre};
    uint32_t* w = put(shape(Command::Ring, c, 4), at);
    w[0] = word(radius);
    w[1] = word(width);
}

int RecordingCanvas::print(std::string_view s, int x, int y, int size, Colour c, Align align, Face face, int max_width) {
    int w = metrics_.width(s, size, face);
    const bool cut = max_width > 0 && w > max_width;
    // A cut text is aligned by the full max_width: right-aligned at 300 with max_width 100, it
    // starts at 200. If the kept part and the ellipsis measure 94, it ends at 294 and 94 is
    // returned.
    if (cut) w = max_width;
    if (align == Align::Centre) x -= w / 2;
    else if (align == Align::Right) x -= w;
    uint32_t* words = shape(Command::Text, c, 6);
    words[0] = word(static_cast<float>(x));
    words[1] = word(static_cast<float>(y));
    words[2] = word(static_cast<float>(size));
    words[3] = face == Face::Bold ? 1u : 0u;
    if (!cut) {
        put_text(words + 4, s);
        return w;
    }
    // Cut before the character that would run past, and "…" after it.
    const int room_left = max_width - metrics_.width(kEllipsis, size, face);
    const std::string_view kept = s.substr(0, fitting(metrics_, s, size, face, room_left));
    // Written out here because put_text() takes one piece, and this text is two pieces appended in
    // a row under one offset.
    words[4] = static_cast<uint32_t>(texts_.size());
    words[5] = static_cast<uint32_t>(kept.size() + kEllipsis.size());
    texts_.append(kept);
    texts_.append(kEllipsis);
    return metrics_.width(kept, size, face) + metrics_.width(kEllipsis, size, face);
}

void RecordingCanvas::clip(const Rect& r) {
    uint32_t* w = room(5);
    w[0] = code(Command::Clip);
    put(w + 1, r);
}

void RecordingCanvas::unclip() { *room(1) = code(Command::Unclip); }

std::unique_ptr<Image> RecordingCanvas::paint_image(int width, int height, const std::function<void(Canvas&)>& paint) {
    if (width <= 0 || height <= 0) return nullptr;
    const uint32_t id = next_image_++;
    uint32_t* w = room(4);
    w[0] = code(Command::ImageBegin);
    w[1] = id;
    w[2] = static_cast<uint32_t>(width);
    w[3] = static_cast<uint32_t>(height);
    // Painted here, at the image's size; the frame's own size comes back after.
    const int frame_w = width_, frame_h = height_;
    width_ = width;
    height_ = height;
    // Painting may grow the buffer, so `w` is not used past this point and ImageEnd takes room of
    // its own.
    paint(*this);
    width_ = frame_w;
    height_ = frame_h;
    *room(1) = code(Command::ImageEnd);
    return std::make_unique<RecordedImage>(*this, id, width, height);
}

void RecordingCanvas::draw_image(const Image& image, const Rect& from, const Rect& to) {
    uint32_t* w = room(10);
    w[0] = code(Command::ImageDraw);
    // The cast is unchecked: the image must come from a RecordingCanvas's paint_image().
    w[1] = static_cast<const RecordedImage&>(image).id();
    put(put(w + 2, from), to);
}

void RecordingCanvas::draw_image_turned(const Image& image, Point at, float zoom, float turn, const Rect& to, Colour past) {
    if (to.empty()) return;
    uint32_t* w = room(11);
    w[0] = code(Command::ImageTurned);
    w[1] = static_cast<const RecordedImage&>(image).id();
    w[2] = word(at.x);
    w[3] = word(at.y);
    w[4] = word(zoom);
    w[5] = word(turn);
    put(w + 6, to);
    w[10] = word(past);
}

void RecordingCanvas::drop_image(uint32_t id) {
    uint32_t* w = room(2);
    w[0] = code(Command::ImageDrop);
    w[1] = id;
}

}  // namespace window

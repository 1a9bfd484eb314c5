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
    words_.reserve(1 << 16);
    texts_.reserve(1 << 14);
}

void RecordingCanvas::resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void RecordingCanvas::begin_frame() {
    words_.clear();
    texts_.clear();
}

void RecordingCanvas::put(float f) {
    uint32_t word;
    std::memcpy(&word, &f, sizeof word);  // the web's clang has no std::bit_cast
    words_.push_back(word);
}
void RecordingCanvas::put(Colour c) {
    put(static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
        static_cast<uint32_t>(c.a) << 24);
}
void RecordingCanvas::put(Point p) {
    put(p.x);
    put(p.y);
}
void RecordingCanvas::put(const Rect& r) {
    for (int v : {r.x, r.y, r.w, r.h}) put(static_cast<float>(v));
}

void RecordingCanvas::put_text(std::string_view s) {
    put(static_cast<uint32_t>(texts_.size()));
    put(static_cast<uint32_t>(s.size()));
    texts_.append(s);
}

void RecordingCanvas::clear(Colour c) {
    put(Command::Clear);
    put(c);
}

void RecordingCanvas::fill(const Rect& r, Colour c) {
    if (r.empty()) return;
    put(Command::Fill);
    put(c);
    put(r);
}

void RecordingCanvas::line(Point a, Point b, Colour c) {
    put(Command::Line);
    put(c);
    put(a);
    put(b);
}

void RecordingCanvas::band(std::span<const Point> points, float width, Colour c, bool closed) {
    if (points.size() < 2) return;
    put(Command::Band);
    put(c);
    put(width);
    put(closed ? 1u : 0u);
    put(static_cast<uint32_t>(points.size()));
    for (Point p : points) put(p);
}

void RecordingCanvas::polygon(std::span<const Point> points, Colour c) {
    if (points.size() < 3) return;
    put(Command::Polygon);
    put(c);
    put(static_cast<uint32_t>(points.size()));
    for (Point p : points) put(p);
}

void RecordingCanvas::disc(Point centre, float radius, Colour c) {
    put(Command::Disc);
    put(c);
    put(centre);
    put(radius);
}

void RecordingCanvas::ring(Point centre, float radius, float width, Colour c) {
    put(Command::Ring);
    put(c);
    put(centre);
    put(radius);
    put(width);
}

int RecordingCanvas::print(std::string_view s, int x, int y, int size, Colour c, Align align, Face face, int max_width) {
    int w = metrics_.width(s, size, face);
    const bool cut = max_width > 0 && w > max_width;
    if (cut) w = max_width;
    if (align == Align::Centre) x -= w / 2;
    else if (align == Align::Right) x -= w;
    put(Command::Text);
    put(c);
    put(static_cast<float>(x));
    put(static_cast<float>(y));
    put(static_cast<float>(size));
    put(face == Face::Bold ? 1u : 0u);
    if (!cut) {
        put_text(s);
        return w;
    }
    // Cut before the character that would run past, and "…" after it.
    const int room = max_width - metrics_.width(kEllipsis, size, face);
    const std::string_view kept = s.substr(0, fitting(metrics_, s, size, face, room));
    put(static_cast<uint32_t>(texts_.size()));
    put(static_cast<uint32_t>(kept.size() + kEllipsis.size()));
    texts_.append(kept);
    texts_.append(kEllipsis);
    return metrics_.width(kept, size, face) + metrics_.width(kEllipsis, size, face);
}

void RecordingCanvas::clip(const Rect& r) {
    put(Command::Clip);
    put(r);
}

void RecordingCanvas::unclip() { put(Command::Unclip); }

std::unique_ptr<Image> RecordingCanvas::paint_image(int width, int height, const std::function<void(Canvas&)>& paint) {
    if (width <= 0 || height <= 0) return nullptr;
    const uint32_t id = next_image_++;
    put(Command::ImageBegin);
    put(id);
    put(static_cast<uint32_t>(width));
    put(static_cast<uint32_t>(height));
    // Painted here, at the image's size; the frame's own size comes back after.
    const int frame_w = width_, frame_h = height_;
    width_ = width;
    height_ = height;
    paint(*this);
    width_ = frame_w;
    height_ = frame_h;
    put(Command::ImageEnd);
    return std::make_unique<RecordedImage>(*this, id, width, height);
}

void RecordingCanvas::draw_image(const Image& image, const Rect& from, const Rect& to) {
    put(Command::ImageDraw);
    put(static_cast<const RecordedImage&>(image).id());
    put(from);
    put(to);
}

void RecordingCanvas::drop_image(uint32_t id) {
    put(Command::ImageDrop);
    put(id);
}

}  // namespace window

#pragma once
// Owning handle of one Cairo image surface (ARGB32, premultiplied).
#include <cairo.h>

#include <string>

namespace cgen {

class Surface {
public:
    Surface() = default;
    Surface(int width, int height);
    explicit Surface(cairo_surface_t* adopted) : s_(adopted) {}
    ~Surface();
    Surface(Surface&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Surface& operator=(Surface&& o) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    cairo_surface_t* get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    int width() const;
    int height() const;
    // Alpha (0..255) of one pixel; 0 outside.
    int alphaAt(int x, int y) const;
    // A copy of the rectangle (x, y, w, h).
    Surface crop(int x, int y, int w, int h) const;
    bool writePng(const std::string& path) const;

private:
    cairo_surface_t* s_ = nullptr;
};

}  // namespace cgen

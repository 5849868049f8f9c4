#include "Surface.h"

namespace cgen {

Surface::Surface(int width, int height) : s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Surface::~Surface() {
    if (s_) cairo_surface_destroy(s_);
}

Surface& Surface::operator=(Surface&& o) noexcept {
    if (this != &o) {
        if (s_) cairo_surface_destroy(s_);
        s_ = o.s_;
        o.s_ = nullptr;
    }
    return *this;
}

int Surface::width() const { return s_ ? cairo_image_surface_get_width(s_) : 0; }
int Surface::height() const { return s_ ? cairo_image_surface_get_height(s_) : 0; }

int Surface::alphaAt(int x, int y) const {
    if (!s_ || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    cairo_surface_flush(s_);
    const unsigned char* row = cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
    uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    return static_cast<int>(px >> 24);
}

Surface Surface::crop(int x, int y, int w, int h) const {
    Surface out(w, h);
    cairo_t* cr = cairo_create(out.get());
    cairo_set_source_surface(cr, s_, -x, -y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return out;
}

bool Surface::writePng(const std::string& path) const {
    return s_ && cairo_surface_write_to_png(s_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace cgen

/*
 * Owns a Cairo image surface and offers pixel reads, cropping and PNG output on top of it. A
 * handle may be empty, by default or after a move, and the size and alpha queries then give 0
 * while writePng gives false. Direct pixel reads flush Cairo first, so that pending drawing has
 * reached memory.
 */
#include "Surface.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace cgen {

Surface::Surface(int width, int height) : s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Surface::~Surface() {
    if (s_) cairo_surface_destroy(s_);
}

Surface& Surface::operator=(Surface&& o) noexcept {
    // Without this check, assigning a surface to itself would destroy it and then lose the
    // pointer.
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
    // Cairo stores each pixel as a native-endian 32-bit word with alpha in the top byte, so
    // reading whole words works on either byte order.
    uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    return static_cast<int>(px >> 24);
}

Surface Surface::crop(int x, int y, int w, int h) const {
    Surface out(w, h);
    cairo_t* cr = cairo_create(out.get());
    // The negative offset brings source pixel (x, y) to (0, 0) of the copy. Parts of the rectangle
    // outside the source come out transparent.
    cairo_set_source_surface(cr, s_, -x, -y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return out;
}

// Written as Cairo writes its surfaces (straight colour rounded from premultiplied, RGB when every
// pixel is opaque), but unfiltered: Cairo lets libpng pick a filter a row, mostly Paeth, whose
// undoing is half of the decoding time when the game loads its pictures at start.
bool Surface::writePng(const std::string& path) const {
    if (!s_) return false;
    cairo_surface_flush(s_);
    const int w = width();
    const int h = height();
    const int stride = cairo_image_surface_get_stride(s_);
    const unsigned char* data = cairo_image_surface_get_data(s_);
    // The scan stops at the first pixel that is not fully opaque.
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w && opaque; ++x) opaque = (row[x] >> 24) == 0xff;
    }
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> bytes(static_cast<size_t>(w) * static_cast<size_t>(h) * channels);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        unsigned char* out = bytes.data() + static_cast<size_t>(y) * w * channels;
        for (int x = 0; x < w; ++x, out += channels) {
            const uint32_t px = row[x];
            const uint32_t a = px >> 24;
            const uint32_t rgb[3] = {(px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff};
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. Alpha 0 is handled apart to avoid dividing by zero. The result fits a byte
            // because premultiplied colour does not exceed alpha.
            for (int c = 0; c < 3; ++c) out[c] = a == 0 ? 0 : static_cast<unsigned char>((rgb[c] * 255 + a / 2) / a);
            if (channels == 4) out[3] = static_cast<unsigned char>(a);
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = png && info;
    // libpng reports errors by jumping back here, which skips the writing but still reaches the
    // cleanup below. The pixel buffer is created before this point, so a jump passes over no
    // destructor; keep it so.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) png_write_row(png, bytes.data() + static_cast<size_t>(y) * w * channels);
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first in the test so the file is closed even after a failure. Its result counts
    // too, since buffered data may fail to reach the disk only then. A failed write can leave a
    // partial file behind.
    return std::fclose(file) == 0 && ok;
}

}  // namespace cgen

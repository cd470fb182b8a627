#pragma once
// Pixels written straight into a 32-bit bitmap's scan lines: the renderer's axes, grid and curves.

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace zentorak {

// Writes pixels straight into the scan lines; writes outside the bitmap are ignored.
class PixelWriter {
  public:
    explicit PixelWriter(QImage& bitmap)
        : width_(bitmap.width()),
          height_(bitmap.height()),
          stride_(bitmap.bytesPerLine() / static_cast<std::int64_t>(sizeof(QRgb))),
          pixels_(reinterpret_cast<QRgb*>(bitmap.bits())) {}

    void set(std::int64_t column, std::int64_t row, QRgb colour) {
        if (column >= 0 && column < width_ && row >= 0 && row < height_)
            pixels_[row * stride_ + column] = colour;
    }
    // One-pixel lines, both end points included.
    void horizontalLine(std::int64_t row, std::int64_t from, std::int64_t to, QRgb colour) {
        if (row < 0 || row >= height_) return;
        for (std::int64_t c = std::max<std::int64_t>(from, 0); c <= std::min(to, width_ - 1); ++c)
            pixels_[row * stride_ + c] = colour;
    }
    void verticalLine(std::int64_t column, std::int64_t from, std::int64_t to, QRgb colour) {
        if (column < 0 || column >= width_) return;
        for (std::int64_t r = std::max<std::int64_t>(from, 0); r <= std::min(to, height_ - 1); ++r)
            pixels_[r * stride_ + column] = colour;
    }
    // A straight one-pixel line from (c0, r0) to (c1, r1), both ends included, clipped to the
    // bitmap: along its longer direction every pixel is set, the other coordinate rounded from
    // the exact line (half up), as Bresenham's algorithm chooses. Ends are 32-bit coordinates and
    // |r1 - r0| is at most the bitmap height, so every product below fits 64 bits.
    void line(std::int64_t c0, std::int64_t r0, std::int64_t c1, std::int64_t r1, QRgb colour) {
        const std::int64_t dc = c1 - c0;
        const std::int64_t dr = r1 - r0;
        if (dc == 0 && dr == 0) return set(c0, r0, colour);
        if (std::abs(dc) >= std::abs(dr)) {
            const std::int64_t from = std::max(std::min(c0, c1), std::int64_t{0});
            const std::int64_t to = std::min(std::max(c0, c1), width_ - 1);
            for (std::int64_t c = from; c <= to; ++c)
                set(c, r0 + roundedQuotient((c - c0) * dr, dc), colour);
        } else {
            const std::int64_t from = std::max(std::min(r0, r1), std::int64_t{0});
            const std::int64_t to = std::min(std::max(r0, r1), height_ - 1);
            for (std::int64_t r = from; r <= to; ++r)
                set(c0 + roundedQuotient((r - r0) * dc, dr), r, colour);
        }
    }
    std::int64_t height() const { return height_; }

  private:
    // n / d rounded to the nearest integer, halves upwards (d != 0).
    static std::int64_t roundedQuotient(std::int64_t n, std::int64_t d) {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        std::int64_t q = n / d;
        std::int64_t rest = n % d;
        if (rest < 0) {  // floor division
            --q;
            rest += d;
        }
        return 2 * rest >= d ? q + 1 : q;
    }

    std::int64_t width_;
    std::int64_t height_;
    std::int64_t stride_;
    QRgb* pixels_;
};

}  // namespace zentorak

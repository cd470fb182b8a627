#pragma once
// The curve colours, shared by the renderer and the legend window.

#include <QColor>
#include <array>
#include <cstdint>

namespace zentorak {

// Indexed by curve number modulo 4 (curves count from 1), in the 0x00BBGGRR form: green, red,
// blue, black, so the first formula is red.
inline constexpr std::array<std::uint32_t, 4> curveColors = {0x008000, 0x0000FF, 0xFF0000,
                                                             0x000000};

// A 0x00BBGGRR colour as Qt's 0xAARRGGBB pixel value (opaque).
constexpr QRgb rgbOf(std::uint32_t bbggrr) {
    const std::uint32_t red = bbggrr & 0xFF;
    const std::uint32_t green = (bbggrr >> 8) & 0xFF;
    const std::uint32_t blue = (bbggrr >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// The colour of curve j (from 1); formula line i (from 0) is curve i + 1.
constexpr QRgb curveRgb(std::int64_t j) {
    constexpr std::int64_t n = curveColors.size();
    return rgbOf(curveColors[static_cast<std::size_t>(((j % n) + n) % n)]);
}

}  // namespace zentorak

#include "view/curvenear.h"

#include <cmath>
#include <cstdint>

namespace zentorak {

namespace {

// The point at 0-based index of a line, its last point past its end, none when it is empty.
std::optional<tpont> pointAt(const lista& points, std::int64_t index) {
    std::optional<tpont> last;
    for (const tpont& p : points) {
        last = p;
        if (index-- == 0) break;
    }
    return last;
}

}  // namespace

std::optional<CurveValue> nearestCurveAt(const nagylista& curves, double xmin, double step,
                                         double x, double y) {
    if (step == 0 || std::isnan(x)) return std::nullopt;
    // Sample k lies at xmin + k * step, and the list holds sample k at index k - 1.
    const long double k = std::nearbyint((static_cast<long double>(x) - xmin) / step);
    constexpr long double kFarIndex = 0x1p62L;  // beyond every list, within 64 bits
    const auto index = static_cast<std::int64_t>(std::fmin(std::fmax(k - 1, 0.0L), kFarIndex));
    std::optional<CurveValue> nearest;
    std::size_t line = 0;
    for (const lista* points : curves) {
        const std::optional<tpont> p = points ? pointAt(*points, index) : std::nullopt;
        if (p && (!nearest || std::fabs(p->y - y) < std::fabs(nearest->y - y)))
            nearest = CurveValue{line, p->x, p->y};
        ++line;
    }
    return nearest;
}

}  // namespace zentorak

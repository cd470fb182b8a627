/*
 * Turns screen positions back into plot terms: a window pixel into a bitmap index, a bitmap pixel
 * into the values it stands for.
 */
#include "view/plotmapping.h"

namespace zentorak {

std::optional<std::int32_t> stretchedSourceIndex(std::int32_t windowIndex, std::int32_t size) {
    const std::int64_t target = std::int64_t{windowIndex} - 1;
    const std::int64_t targets = std::int64_t{size} - 1;
    // Sizes below 2 return here too, before the division by 2 * targets.
    if (target < 0 || target >= targets) return std::nullopt;
    // The centre of window pixel `target`, (target + 1/2), scaled by size / (size - 1).
    return static_cast<std::int32_t>((2 * target + 1) * size / (2 * targets));
}

ReadOut readOutValues(double X0, double X1, double ymin, double ymax, std::int32_t plotWidth,
                      std::int32_t plotHeight, std::int32_t column, std::int32_t row) {
    const extended XR = extended{X1} - X0;
    const extended YR = extended{ymax} - ymin;
    const double x = storeDouble(divide(XR, plotWidth) * column + X0);
    const std::int64_t band = std::int64_t{plotHeight} - kBandInset;
    // With plotHeight 450, row 10 gives 400, the full band (ymax), and row 410 gives 0 (ymin).
    const std::int64_t rowsAboveYmin = band + kTopRow - row;
    const double y = storeDouble(divide(YR, static_cast<extended>(band)) * rowsAboveYmin + ymin);
    return {x, y};
}

}  // namespace zentorak

#pragma once
// The curves' dots drawn by several threads, each on its own horizontal band of the bitmap.
// Every thread writes the pixels of its band in the points' order, so where points share a pixel
// the later one still covers the earlier: the picture is the one-thread picture, pixel for pixel.

#include <QImage>
#include <cstdint>

#include "sampling/nagylistau.h"
#include "view/plotmapping.h"

namespace zentorak {

// Below this many points in all the curves together a thread costs more than it saves
// (bench_render): a render has at most one thread per this many points.
inline constexpr std::int64_t kMinimumDotsPerThread = 200'000;

// Every point of every curve as one pixel, curve j (from 1) in colour j mod 4, later pixels over
// earlier ones: what the renderer's dots give, on up to `threads` threads. Answers false and
// draws nothing where one thread should draw: one thread asked, too few points, a bitmap with
// 2^32 pixels or more, no thread or memory to be had.
bool plotDotsInBands(QImage& bitmap, const PointMapping& mapping, nagylista& curves,
                     unsigned threads);

}  // namespace zentorak

#pragma once
// The curves' dots drawn by several threads, each marking the pixels of its share of the points
// in a layer of its own with the number of the points' segment; a pixel then takes the colour
// of the highest number there, the last point drawn on it, as with one thread: the picture is
// the one-thread picture, pixel for pixel.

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
// draws nothing where one thread should draw: one thread asked, too few points, a bitmap of more
// than 2^25 pixels (two layers would take more than 256 MiB), no memory to be had. With fewer
// threads to be had than asked, those that start draw it all.
bool plotDotsInBands(QImage& bitmap, const PointMapping& mapping, nagylista& curves,
                     unsigned threads);

}  // namespace zentorak

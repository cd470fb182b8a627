#include "ui/plot/banddots.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <limits>
#include <new>
#include <thread>
#include <vector>

#include "ui/plot/plotcolors.h"
#include "view/pixellookup.h"

namespace zentorak {
namespace {

// A run of consecutive points of one curve.
struct Segment {
    const TLelem* first;
    std::uint32_t count;
    QRgb colour;
};

constexpr std::uint32_t kSegmentPoints = 8192;
// Segments a thread maps per round: the round's pixel indices take 4 bytes a point, some
// 256 KiB a thread, and the threads meet twice a round.
constexpr std::size_t kSegmentsPerThreadRound = 8;
// The pixel index of a point that lands outside the bitmap.
constexpr std::uint32_t kOutside = std::numeric_limits<std::uint32_t>::max();

// The curves cut into segments, in drawing order.
std::vector<Segment> segmentsOf(nagylista& curves) {
    std::vector<Segment> segments;
    std::int32_t j = 0;
    for (lista* points : curves) {
        ++j;
        if (points == nullptr) continue;
        const QRgb colour = curveRgb(j);
        for (const TLelem* node = points->head; node != nullptr;) {
            Segment segment{node, 0, colour};
            while (node != nullptr && segment.count < kSegmentPoints) {
                ++segment.count;
                node = node->next;
            }
            segments.push_back(segment);
        }
    }
    return segments;
}

std::int64_t pointCount(const std::vector<Segment>& segments) {
    std::int64_t count = 0;
    for (const Segment& segment : segments)
        count += segment.count;
    return count;
}

// The shared state of one drawing: each round, every thread maps its share of the round's
// segments to pixel indices, and after a meeting each draws the whole round into its band.
class BandDrawing {
  public:
    BandDrawing(const QImage& bitmap, QRgb* pixels, const PointMapping& mapping,
                std::vector<Segment> segments, unsigned threads)
        : lookup_(mapping, bitmap.width(), bitmap.height(),
                  PixelLookup::pays(pointCount(segments), bitmap.width(), bitmap.height())),
          height_(bitmap.height()),
          stride_(bitmap.bytesPerLine() / static_cast<std::int64_t>(sizeof(QRgb))),
          pixels_(pixels),
          segments_(std::move(segments)),
          threads_(threads),
          segmentsPerRound_(kSegmentsPerThreadRound * threads),
          indices_(std::min(segmentsPerRound_, segments_.size()) * kSegmentPoints),
          meeting_(threads) {}

    // Thread `band`'s whole part, from the first meeting on; every thread calls it.
    void run(unsigned band) {
        meeting_.arrive_and_wait();  // all threads have started, or the drawing is abandoned
        if (abandoned_.load(std::memory_order_relaxed)) return;
        const std::uint32_t from = bandStart(band);
        const std::uint32_t span = bandStart(band + 1) - from;
        for (std::size_t round = 0; round < segments_.size(); round += segmentsPerRound_) {
            const std::size_t end = std::min(round + segmentsPerRound_, segments_.size());
            for (std::size_t s = round + band; s < end; s += threads_)
                mapSegment(segments_[s], &indices_[(s - round) * kSegmentPoints]);
            meeting_.arrive_and_wait();
            for (std::size_t s = round; s < end; ++s)
                drawSegment(segments_[s], &indices_[(s - round) * kSegmentPoints], from, span);
            meeting_.arrive_and_wait();
        }
    }

    // Lets the threads that have started leave at the first meeting, in place of `missing`
    // threads that never will (the caller among them).
    void abandon(unsigned missing) {
        abandoned_.store(true, std::memory_order_relaxed);
        (void)meeting_.arrive(missing);
    }

  private:
    // The first pixel index of band b: bands split the rows as evenly as whole rows can.
    std::uint32_t bandStart(unsigned b) const {
        const std::int64_t row = height_ * b / threads_;
        return static_cast<std::uint32_t>(row * stride_);
    }

    // The renderer's mapping of each point, and the pixel writer's test of the bitmap's edges.
    void mapSegment(const Segment& segment, std::uint32_t* out) const {
        const TLelem* node = segment.first;
        for (std::uint32_t i = 0; i < segment.count; ++i, node = node->next) {
            const std::optional<Pixel> pixel = lookup_.pixelOf(node->item.x, node->item.y);
            out[i] =
                pixel ? static_cast<std::uint32_t>(pixel->row * stride_ + pixel->column) : kOutside;
        }
    }

    // The segment's pixels within [from, from + span), in the points' order.
    void drawSegment(const Segment& segment, const std::uint32_t* indices, std::uint32_t from,
                     std::uint32_t span) const {
        for (std::uint32_t i = 0; i < segment.count; ++i) {
            const std::uint32_t index = indices[i];
            if (index - from < span) pixels_[index] = segment.colour;  // kOutside never is
        }
    }

    const PixelLookup lookup_;
    const std::int64_t height_;
    const std::int64_t stride_;
    QRgb* const pixels_;
    const std::vector<Segment> segments_;
    const unsigned threads_;
    const std::size_t segmentsPerRound_;
    std::vector<std::uint32_t> indices_;
    std::barrier<> meeting_;
    std::atomic<bool> abandoned_ = false;
};

// The threads that pay for the points, up to threads.
unsigned threadsFor(std::int64_t points, unsigned threads) {
    return static_cast<unsigned>(
        std::clamp<std::int64_t>(points / kMinimumDotsPerThread, 1, std::max(threads, 1u)));
}

// Pixel indices and the band arithmetic are 32-bit: the last index is kept free for kOutside.
bool indexable(const QImage& bitmap) {
    const std::int64_t stride = bitmap.bytesPerLine() / static_cast<std::int64_t>(sizeof(QRgb));
    return stride * bitmap.height() < std::int64_t{kOutside};
}

}  // namespace

bool plotDotsInBands(QImage& bitmap, const PointMapping& mapping, nagylista& curves,
                     unsigned threads) {
    if (threads <= 1 || bitmap.isNull() || bitmap.format() != QImage::Format_RGB32 ||
        !indexable(bitmap))
        return false;
    try {
        std::vector<Segment> segments = segmentsOf(curves);
        const unsigned used = threadsFor(pointCount(segments), threads);
        if (used <= 1) return false;
        QRgb* pixels = reinterpret_cast<QRgb*>(bitmap.bits());
        BandDrawing drawing(bitmap, pixels, mapping, std::move(segments), used);
        std::vector<std::jthread> helpers;
        helpers.reserve(used - 1);
        for (unsigned band = 1; band < used; ++band) {
            try {
                helpers.emplace_back([&drawing, band] { drawing.run(band); });
            } catch (...) {  // no thread to be had, or no memory for one
                drawing.abandon(used - static_cast<unsigned>(helpers.size()));
                return false;  // the helpers leave at once and are joined here
            }
        }
        drawing.run(0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace zentorak

#include "ui/plot/banddots.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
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
// The pixels of all the layers together, at most: 256 MiB of them, for 7 threads on a 4K screen.
constexpr std::int64_t kMostLayerPixels = std::int64_t{1} << 26;

// The most segments that the curves can be cut into.
std::size_t mostSegments(nagylista& curves) {
    std::size_t segments = 0;
    for (const lista* list : curves) {
        if (list != nullptr) segments += list->mostPoints() / kSegmentPoints + 1;
    }
    return segments;
}

// A thread's layer: for each pixel, the number (from 1) of the last segment that the thread drew
// there, 0 where it drew none. Huge-page aligned and advised, as the node blocks are: the first
// touch of a 4 KiB page costs some 10 microseconds on a virtual machine.
class Layer {
  public:
    explicit Layer(std::size_t pixels)
        : bytes_((pixels * sizeof(std::uint32_t) + kHugePage - 1) / kHugePage * kHugePage),
          marks_(static_cast<std::uint32_t*>(::operator new(bytes_, kAlignment))) {
        madvise(marks_, bytes_, MADV_HUGEPAGE);
        std::fill_n(marks_, pixels, 0u);
    }
    ~Layer() { ::operator delete(marks_, kAlignment); }
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    std::uint32_t* marks() const { return marks_; }

  private:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
    static constexpr std::align_val_t kAlignment{kHugePage};
    std::size_t bytes_;
    std::uint32_t* marks_;
};

// The shared state of one drawing. The caller starts a helper for every kMinimumDotsPerThread
// points that the curves can hold beyond the first share, then cuts the curves into segments,
// handing each out as soon as it is cut, so that the helpers draw while it cuts. Each thread takes
// the next segment not yet taken and marks its points' pixels in its own layer with the segment's
// number; a thread takes its segments in increasing order, so within a layer a later point covers
// an earlier one. At the end each pixel takes the colour of the highest number that any layer holds
// there: the segment of the last point drawn on it.
class LayerDrawing {
  public:
    LayerDrawing(const QImage& bitmap, const PointMapping& mapping, nagylista& curves,
                 unsigned threads)
        : lookup_(mapping, bitmap.width(), bitmap.height(),
                  PixelLookup::pays(mostPoints(curves), bitmap.width(), bitmap.height())),
          stride_(bitmap.bytesPerLine() / static_cast<std::int64_t>(sizeof(QRgb))),
          pixels_(static_cast<std::size_t>(stride_ * bitmap.height())),
          capacity_(mostSegments(curves)),
          segments_(std::make_unique<Segment[]>(capacity_)),
          layers_(std::max(
              std::min({std::int64_t{threads},
                        kMostLayerPixels / std::max<std::int64_t>(stride_ * bitmap.height(), 1),
                        mostPoints(curves) / kMinimumDotsPerThread}),
              std::int64_t{1})) {}

    // Starts the helpers, cuts the curves into segments for them and draws with them when any
    // started. Answers the threads that drew, the caller included; 0 when the cutting failed.
    std::size_t cutAndDraw(nagylista& curves) {
        layers_[0] = std::make_unique<Layer>(pixels_);
        std::size_t started = 1;
        {
            std::vector<std::jthread> helpers;
            helpers.reserve(layers_.size() - 1);
            while (started < layers_.size() && startHelper(helpers, started) == 1)
                ++started;
            std::int32_t j = 0;
            bool cutAll = true;
            for (lista* list : curves) {
                ++j;
                if (list == nullptr) continue;
                const QRgb colour = curveRgb(j);
                for (const TLelem* node = list->head; node != nullptr && cutAll;) {
                    Segment segment{node, 0, colour};
                    while (node != nullptr && segment.count < kSegmentPoints) {
                        ++segment.count;
                        node = node->next;
                    }
                    cutAll = hand(segment);
                }
            }
            finish(cutAll);
            if (started > 1) draw(0);  // one thread draws in place, not in a layer
        }                              // the helpers are joined here
        return cut_.load(std::memory_order_relaxed) & kOverflow ? 0 : started;
    }

    // The pixels that any layer marks, coloured; once the drawing's threads have returned.
    void settle(QRgb* pixels) const {
        std::vector<const std::uint32_t*> marks;
        for (const std::unique_ptr<Layer>& layer : layers_) {
            if (layer != nullptr) marks.push_back(layer->marks());
        }
        for (std::size_t i = 0; i < pixels_; ++i) {
            std::uint32_t last = 0;
            for (const std::uint32_t* layer : marks)
                last = std::max(last, layer[i]);
            if (last != 0) pixels[i] = segments_[last - 1].colour;
        }
    }

  private:
    // Publishes the next segment; false when there is no room for it (which the storage bound
    // rules out) or no 32-bit number.
    bool hand(const Segment& segment) {
        const std::uint64_t cut = cut_.load(std::memory_order_relaxed);
        if (cut >= capacity_ || cut >= std::numeric_limits<std::uint32_t>::max()) return false;
        segments_[cut] = segment;
        cut_.store(cut + 1, std::memory_order_release);
        cut_.notify_all();
        return true;
    }
    void finish(bool cutAll) {
        cut_.fetch_or(cutAll ? kFinished : kFinished | kOverflow, std::memory_order_release);
        cut_.notify_all();
    }

    // 1 when helper t started; without a thread or memory for one the others draw its share.
    std::size_t startHelper(std::vector<std::jthread>& helpers, std::size_t t) {
        try {
            helpers.emplace_back([this, t] {
                try {
                    layers_[t] = std::make_unique<Layer>(pixels_);
                } catch (const std::bad_alloc&) {
                    return;
                }
                draw(t);
            });
            return 1;
        } catch (...) {
            return 0;
        }
    }

    // Thread t's drawing, on layer t: segment after segment, waiting for the cutting to hand
    // them out.
    void draw(std::size_t t) {
        std::uint32_t* marks = layers_[t]->marks();
        for (;;) {
            const std::uint64_t s = next_.fetch_add(1, std::memory_order_relaxed);
            std::uint64_t cut = cut_.load(std::memory_order_acquire);
            while ((cut & kCountBits) <= s) {
                if (cut & kFinished) return;
                cut_.wait(cut, std::memory_order_acquire);
                cut = cut_.load(std::memory_order_acquire);
            }
            markSegment(segments_[s], static_cast<std::uint32_t>(s + 1), marks);
        }
    }

    // The renderer's mapping of each point, and the pixel writer's test of the bitmap's edges.
    void markSegment(const Segment& segment, std::uint32_t number, std::uint32_t* marks) const {
        const TLelem* node = segment.first;
        for (std::uint32_t i = 0; i < segment.count; ++i, node = node->next) {
            if (const std::optional<Pixel> pixel = lookup_.pixelOf(node->item.x, node->item.y))
                marks[pixel->row * stride_ + pixel->column] = number;
        }
    }

    // cut_ holds the number of segments handed out, and the flags of the cutting's end.
    static constexpr std::uint64_t kFinished = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kOverflow = std::uint64_t{1} << 62;
    static constexpr std::uint64_t kCountBits = kOverflow - 1;

    const PixelLookup lookup_;
    const std::int64_t stride_;
    const std::size_t pixels_;  // of the bitmap and of each layer, row padding included
    const std::size_t capacity_;
    const std::unique_ptr<Segment[]> segments_;
    std::vector<std::unique_ptr<Layer>> layers_;  // each written only by its own thread
    std::atomic<std::uint64_t> cut_ = 0;
    std::atomic<std::uint64_t> next_ = 0;
};

}  // namespace

bool plotDotsInBands(QImage& bitmap, const PointMapping& mapping, nagylista& curves,
                     unsigned threads) {
    const std::int64_t stride = bitmap.bytesPerLine() / static_cast<std::int64_t>(sizeof(QRgb));
    if (threads <= 1 || bitmap.isNull() || bitmap.format() != QImage::Format_RGB32 ||
        stride * bitmap.height() > kMostLayerPixels / 2 ||
        mostPoints(curves) < 2 * kMinimumDotsPerThread)
        return false;
    try {
        LayerDrawing drawing(bitmap, mapping, curves, threads);
        if (drawing.cutAndDraw(curves) <= 1) return false;
        drawing.settle(reinterpret_cast<QRgb*>(bitmap.bits()));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace zentorak

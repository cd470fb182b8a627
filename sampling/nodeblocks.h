#pragma once
// Node storage for the linked lists of the sampling subsystem. A sampling run appends millions
// of nodes; one heap allocation per node would cost more than the node itself. The lists carve
// their nodes from blocks that they own instead: blocks grow by half up to a cap, are never
// shrunk and are released all at once with the list, so releasing any number of nodes walks only
// the short chain of blocks.

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "runtime/errors.h"

namespace zentorak {

template <class Node>
class NodeBlocks {
  public:
    NodeBlocks() = default;
    ~NodeBlocks() { releaseAll(); }
    NodeBlocks(const NodeBlocks&) = delete;
    NodeBlocks& operator=(const NodeBlocks&) = delete;

    // A new node, constructed from args, that lives until the storage is released.
    // Raises "Out of memory" when no block can be had.
    template <class... Args>
    Node* make(Args&&... args) {
        if (used_ == capacity_) addBlock();
        Node* slot = firstNodeOf(newest_) + used_;
        ++used_;
        return ::new (static_cast<void*>(slot)) Node{std::forward<Args>(args)...};
    }

    // Up to n slots in a row for new nodes, from the newest block or, when that is full, a new
    // one: the first slot and how many there are (at least 1 for n > 0). The caller constructs a
    // node in each before it reads them. Raises "Out of memory" as make does.
    struct Slots {
        Node* first;
        std::size_t count;
    };
    Slots takeSlots(std::size_t n) {
        if (used_ == capacity_) addBlock();
        const std::size_t count = std::min(n, capacity_ - used_);
        Node* first = firstNodeOf(newest_) + used_;
        used_ += count;
        return {first, count};
    }

    // Sizes the first block for nodes nodes (within the usual bounds), so that a short list
    // costs memory in proportion to its nodes. Has no effect once a node has been made.
    void expect(std::size_t nodes) {
        if (newest_ == nullptr)
            firstBlockNodes_ = std::clamp<std::size_t>(nodes, 1, kLargestBlockNodes);
    }

    // The bytes that nodes nodes reserve when the first block was sized for them: one block
    // below the largest size, else whole largest blocks.
    static constexpr std::size_t bytesForExpected(std::size_t nodes) {
        if (nodes <= kLargestBlockNodes)
            return kNodesOffset + std::max<std::size_t>(nodes, 1) * sizeof(Node);
        return (nodes + kLargestBlockNodes - 1) / kLargestBlockNodes * kLargestBlockBytes;
    }

    // The bytes reserved from the heap so far, headers included.
    std::size_t reservedBytes() const { return reservedBytes_; }

    // The largest block, in bytes: huge-page sized, so that the memory system may back a big
    // list with huge pages, and small enough that an unfilled last block wastes little.
    static constexpr std::size_t kLargestBlockBytes = std::size_t{2} << 20;
    static constexpr std::size_t kFirstBlockNodes = 32;
    // What each block costs besides its nodes.
    static constexpr std::size_t kHeaderBytes = sizeof(void*) + sizeof(std::size_t);

  private:
    static_assert(std::is_trivially_destructible_v<Node>,
                  "nodes are released with their block, without running a destructor");

    // Each block starts with this header; its nodes follow, suitably aligned.
    struct BlockHeader {
        BlockHeader* older;
        std::size_t bytes;
    };
    static_assert(sizeof(BlockHeader) == kHeaderBytes);
    static constexpr std::size_t kNodesOffset =
        (sizeof(BlockHeader) + alignof(Node) - 1) / alignof(Node) * alignof(Node);
    static constexpr std::size_t kLargestBlockNodes =
        (kLargestBlockBytes - kNodesOffset) / sizeof(Node);
    static_assert(alignof(Node) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    static_assert(kLargestBlockNodes >= kFirstBlockNodes);

    static Node* firstNodeOf(BlockHeader* block) {
        return reinterpret_cast<Node*>(reinterpret_cast<std::byte*>(block) + kNodesOffset);
    }

    void addBlock() {
        // Growing by half, not doubling, keeps the unfilled part of the last block below a third
        // of what the list holds.
        const std::size_t nodes = newest_ == nullptr
                                      ? firstBlockNodes_
                                      : std::min(capacity_ + capacity_ / 2, kLargestBlockNodes);
        const std::size_t bytes = kNodesOffset + nodes * sizeof(Node);
        void* memory = allocate(bytes);
        if (memory == nullptr) throw OutOfMemoryError();
        newest_ = ::new (memory) BlockHeader{newest_, bytes};
        capacity_ = nodes;
        used_ = 0;
        reservedBytes_ += bytes;
    }

    // The largest blocks are whole huge pages, and the memory system is asked to back them so:
    // the first touch of a fresh 4 KiB page costs 10-16 microseconds on a virtual machine, and a
    // huge page saves all but one of those page faults per 2 MiB.
    static constexpr bool isHugeBlock(std::size_t bytes) { return bytes > kLargestBlockBytes / 2; }
    static constexpr std::align_val_t kHugePageAlignment{kLargestBlockBytes};

    static void* allocate(std::size_t bytes) {
        if (!isHugeBlock(bytes)) return ::operator new(bytes, std::nothrow);
        void* memory = ::operator new(kLargestBlockBytes, kHugePageAlignment, std::nothrow);
        if (memory != nullptr) madvise(memory, kLargestBlockBytes, MADV_HUGEPAGE);
        return memory;
    }

    // The unsized forms: the sized ones need -fsized-deallocation under clang.
    static void release(void* block, std::size_t bytes) {
        if (isHugeBlock(bytes)) {
            ::operator delete(block, kHugePageAlignment);
        } else {
            ::operator delete(block);
        }
    }

    void releaseAll() {
        while (newest_ != nullptr) {
            BlockHeader* older = newest_->older;
            release(newest_, newest_->bytes);
            newest_ = older;
        }
    }

    BlockHeader* newest_ = nullptr;  // the block that new nodes come from; links to older ones
    std::size_t capacity_ = 0;       // nodes in the newest block
    std::size_t used_ = 0;           // nodes of the newest block handed out
    std::size_t reservedBytes_ = 0;
    std::size_t firstBlockNodes_ = kFirstBlockNodes;
};

}  // namespace zentorak

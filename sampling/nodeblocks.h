#pragma once
// Node storage for the linked lists of the sampling subsystem. A sampling run appends millions
// of nodes; one heap allocation per node would cost more than the node itself. The lists carve
// their nodes from blocks that they own instead: the first block may be sized for the nodes
// expected, later ones grow by half up to a cap; blocks are never shrunk and are released all at
// once with the list, so releasing any number of nodes walks only the short chain of blocks.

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
        ++taken_;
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
        taken_ += count;
        return {first, count};
    }

    // n slots in a row from the newest block, or from a new one when that is full: the first,
    // or null when the block has fewer than n free (the slots stay free then). The caller
    // constructs a node in each before it reads them. Raises "Out of memory" as make does.
    Node* takeRun(std::size_t n) {
        if (used_ == capacity_) addBlock();
        if (capacity_ - used_ < n) return nullptr;
        Node* first = firstNodeOf(newest_) + used_;
        used_ += n;
        taken_ += n;
        return first;
    }

    // Sizes the first block for nodes nodes, so that a short list costs memory in proportion to
    // its nodes, and a long one is a single run of huge pages: a run's points then take one
    // mapping to make and one to release, not one per 2 MiB (each of which costs the system a
    // round of every core's address caches once the run has used threads). Has no effect once a
    // node has been made.
    void expect(std::size_t nodes) {
        if (newest_ == nullptr) firstBlockNodes_ = nodesInBlockFor(nodes);
    }

    // The bytes that nodes nodes reserve when the first block was sized for them.
    static constexpr std::size_t bytesForExpected(std::size_t nodes) {
        return bytesOf(nodesInBlockFor(nodes));
    }

    // The bytes reserved from the heap so far, headers included.
    std::size_t reservedBytes() const { return reservedBytes_; }
    // The slots handed out so far, by make, takeSlots and takeRun.
    std::size_t takenNodes() const { return taken_; }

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

    // Far beyond any memory, and far from overflowing a size.
    static constexpr std::size_t kMostNodesInBlock = (std::size_t{1} << 48) / sizeof(Node);
    static constexpr std::size_t bytesOf(std::size_t nodes) {
        return kNodesOffset + nodes * sizeof(Node);
    }
    // A block for at least nodes nodes: just that many below the largest block size; beyond it,
    // whole huge pages, every byte of them used for nodes.
    static constexpr std::size_t nodesInBlockFor(std::size_t nodes) {
        nodes = std::clamp<std::size_t>(nodes, 1, kMostNodesInBlock);
        if (nodes <= kLargestBlockNodes) return nodes;
        return (wholeHugePages(bytesOf(nodes)) - kNodesOffset) / sizeof(Node);
    }
    static constexpr std::size_t wholeHugePages(std::size_t bytes) {
        return (bytes + kLargestBlockBytes - 1) / kLargestBlockBytes * kLargestBlockBytes;
    }

    static Node* firstNodeOf(BlockHeader* block) {
        return reinterpret_cast<Node*>(reinterpret_cast<std::byte*>(block) + kNodesOffset);
    }

    void addBlock() {
        // Growing by half, not doubling, keeps the unfilled part of the last block below a third
        // of what the list holds.
        const std::size_t nodes = newest_ == nullptr
                                      ? firstBlockNodes_
                                      : std::min(capacity_ + capacity_ / 2, kLargestBlockNodes);
        const std::size_t bytes = bytesOf(nodes);
        void* memory = allocate(bytes);
        if (memory == nullptr) throw OutOfMemoryError();
        newest_ = ::new (memory) BlockHeader{newest_, bytes};
        capacity_ = nodes;
        used_ = 0;
        reservedBytes_ += bytes;
    }

    // The largest blocks and the longer first ones are whole huge pages, and the memory system
    // is asked to back them so: the first touch of a fresh 4 KiB page costs 10-16 microseconds on
    // a virtual machine, and a huge page saves all but one of those page faults per 2 MiB.
    static constexpr bool isHugeBlock(std::size_t bytes) { return bytes > kLargestBlockBytes / 2; }
    static constexpr std::align_val_t kHugePageAlignment{kLargestBlockBytes};

    static void* allocate(std::size_t bytes) {
        if (!isHugeBlock(bytes)) return ::operator new(bytes, std::nothrow);
        const std::size_t pages = wholeHugePages(bytes);
        void* memory = ::operator new(pages, kHugePageAlignment, std::nothrow);
        if (memory != nullptr) madvise(memory, pages, MADV_HUGEPAGE);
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
    std::size_t taken_ = 0;
    std::size_t firstBlockNodes_ = kFirstBlockNodes;
};

}  // namespace zentorak

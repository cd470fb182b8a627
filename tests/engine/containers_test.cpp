/*
 * Puts tokens through a first-in first-out queue and a last-in first-out stack and checks what
 * comes out, what taking from an empty one does, and that both keep their own copies. The tests
 * also look at the public links, since a wrong end pointer may only do harm at the next insertion.
 * The last test builds very long chains and releases them on a thread with a small stack, which
 * only a release without recursion survives.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <memory>

#include "engine/soru.h"
#include "engine/veremu.h"

namespace zentorak {
namespace {

telem token(const char* text, double value = 0) {
    return telem{true, text, 0, value};
}

// The values are compared exactly, which is right here because the containers only copy them and
// never calculate.
bool sameToken(const telem& a, const telem& b) {
    return a.isNumber == b.isNumber && a.text == b.text && a.arity == b.arity && a.value == b.value;
}

TEST(Sor, TakesTokensOutInTheOrderTheyWentIn) {
    Sor queue;
    for (const char* t : {"A", "B", "C"})
        queue.Put(token(t));
    telem e;
    for (const char* t : {"A", "B", "C"}) {
        queue.Get(e);
        EXPECT_EQ(e.text, t);
    }
    EXPECT_TRUE(queue.IsEmpty());
    // Both ends must be null once the last token is out: a tail still pointing at the removed
    // element would make the next Put link to it. Putting D into the emptied queue covers that
    // path.
    EXPECT_EQ(queue.head, nullptr);
    EXPECT_EQ(queue.tail, nullptr);

    queue.Put(token("D"));
    EXPECT_EQ(queue.head, queue.tail);
    queue.Get(e);
    EXPECT_EQ(e.text, "D");
    EXPECT_FALSE(queue.error);
}

TEST(Sor, GetFromEmptyQueueLeavesTokenAndSetsStickyError) {
    Sor queue;
    // Each field gets a distinctive value, so a Get that cleared or overwrote even one of them
    // would be noticed.
    const telem before{false, "keep", 7, 2.5};
    telem e = before;
    queue.Get(e);
    EXPECT_TRUE(sameToken(e, before));
    EXPECT_TRUE(queue.error);

    // The error flag records the failed Get without blocking the queue: later tokens still go in
    // and come out.
    queue.Put(token("A"));
    queue.Get(e);
    EXPECT_EQ(e.text, "A");
    EXPECT_TRUE(queue.error) << "error stays set until Clear";
    queue.Clear();
    EXPECT_FALSE(queue.error);
}

TEST(Verem, PopsInReverseOrderAndPeekMatchesPop) {
    Verem stack;
    for (const char* t : {"A", "B", "C"})
        stack.Push(token(t));
    telem peeked, popped;
    for (const char* t : {"C", "B", "A"}) {
        // Peek has to leave the token on the stack, otherwise the Pop after it would return the
        // next one.
        stack.Peek(peeked);
        stack.Pop(popped);
        EXPECT_EQ(peeked.text, t);
        EXPECT_TRUE(sameToken(peeked, popped));
    }
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_FALSE(stack.error);
}

TEST(Verem, PopAndPeekOnEmptyStackLeaveTokenAndSetError) {
    const telem before{true, "keep", 3, -1};
    for (bool peek : {false, true}) {
        // Each operation gets a fresh stack, since an error flag left by the first would hide that
        // the second failed to set it.
        Verem stack;
        telem e = before;
        peek ? stack.Peek(e) : stack.Pop(e);
        EXPECT_TRUE(sameToken(e, before));
        EXPECT_TRUE(stack.error);
    }
}

TEST(Containers, StoreTheirOwnCopies) {
    telem original = token("X", 1);
    Sor queue;
    Verem stack;
    queue.Put(original);
    stack.Push(original);
    original.text = "changed";
    original.value = 9;

    telem e;
    stack.Peek(e);
    // A token returned by Peek is a copy too: changing it must not reach the element that Pop
    // returns next.
    e.text = "changed too";
    telem fromStack, fromQueue;
    stack.Pop(fromStack);
    queue.Get(fromQueue);
    EXPECT_EQ(fromStack.text, "X");
    EXPECT_EQ(fromQueue.text, "X");
    EXPECT_EQ(fromQueue.value, 1);
}

// The length of a chain of elements, walked from its first one.
template <class Element>
std::size_t chainLength(const Element* first) {
    std::size_t length = 0;
    for (; first != nullptr; first = first->next)
        ++length;
    return length;
}

// Runs fn on a thread whose stack is far too small for one frame per element: a release that
// recursed along the chain would overflow it and crash the test.
template <class Fn>
bool runsOnASmallStack(Fn fn) {
    // 256 KiB is 262,144 bytes, so for two million tokens there is less than one byte of stack per
    // element.
    constexpr std::size_t kStackBytes = 256 * 1024;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    pthread_t thread;
    // The thread gets only the address of fn. That is valid because the join below keeps this
    // function from returning before the work is done.
    const bool started = pthread_create(
                             &thread, &attributes,
                             [](void* work) -> void* {
                                 (*static_cast<Fn*>(work))();
                                 return nullptr;
                             },
                             &fn) == 0;
    pthread_attr_destroy(&attributes);
    // The join is skipped if the thread did not start, because its handle would then be unset.
    return started && pthread_join(thread, nullptr) == 0;
}

TEST(Containers, ReleaseMillionsOfTokensWithoutDeepRecursion) {
    constexpr std::size_t kTokens = 2'000'000;
    // The containers are held by pointer so that their destructors can run inside the lambda on
    // the small stack, not at the end of the test on its own larger one.
    auto queue = std::make_unique<Sor>();
    auto stack = std::make_unique<Verem>();
    for (std::size_t i = 0; i < kTokens; ++i) {
        queue->Put(token("1"));
        stack->Push(token("1"));
    }
    ASSERT_EQ(chainLength(queue->head), kTokens);
    ASSERT_EQ(chainLength(stack->top), kTokens);

    EXPECT_TRUE(runsOnASmallStack([&] {
        queue.reset();
        stack.reset();
    }));
    EXPECT_EQ(queue, nullptr);
    EXPECT_EQ(stack, nullptr);
}

}  // namespace
}  // namespace zentorak

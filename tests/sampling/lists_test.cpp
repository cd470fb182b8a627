// The point list and the curve list: cursor semantics, sticky error, ownership and release.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sampling/listau.h"
#include "sampling/nagylistau.h"

namespace zentorak {
namespace {

// Both lists are tested through one set of cases; an item carries a small id that the walk
// reads back.
struct PointListKind {
    using List = lista;
    using Item = tpont;
    static Item make(int id) { return tpont{static_cast<double>(id), -static_cast<double>(id)}; }
    static int idOf(const Item& item) { return static_cast<int>(item.x); }
    static Item sentinel() { return tpont{-7.0, -7.0}; }
    static bool isSentinel(const Item& item) { return item.x == -7.0 && item.y == -7.0; }
    static void dropRefused(Item&) {}
};

struct CurveListKind {
    using List = nagylista;
    using Item = lista*;
    static Item make(int id) {
        auto* points = new lista;
        points->Add(tpont{static_cast<double>(id), 0.0});
        return points;
    }
    static int idOf(Item item) {
        tpont first{};
        item->First();
        item->Current(first);
        return static_cast<int>(first.x);
    }
    static Item sentinel() { return nullptr; }
    static bool isSentinel(Item item) { return item == nullptr; }
    // A list that Add refused was not taken over; it is still the caller's to release.
    static void dropRefused(Item& item) { delete item; }
};

template <class Kind>
class CursorList : public ::testing::Test {
  protected:
    using List = typename Kind::List;
    using Item = typename Kind::Item;

    void add(List& list, int id) { list.Add(Kind::make(id)); }
    void addRefused(List& list, int id) {
        Item item = Kind::make(id);
        list.Add(item);
        Kind::dropRefused(item);
    }
    // The ids from head to the end; moves the cursor past the end.
    std::vector<int> walk(List& list) {
        std::vector<int> ids;
        for (list.First(); list.current != nullptr; list.Next()) {
            Item item = Kind::sentinel();
            list.Current(item);
            ids.push_back(Kind::idOf(item));
        }
        return ids;
    }
    int idAtCursor(List& list) {
        Item item = Kind::sentinel();
        list.Current(item);
        return Kind::idOf(item);
    }
};

using ListKinds = ::testing::Types<PointListKind, CurveListKind>;
TYPED_TEST_SUITE(CursorList, ListKinds);

TYPED_TEST(CursorList, NewListIsEmptyWithoutCursorAndNeverFull) {
    typename TypeParam::List list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.IsFull());
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.current, nullptr);
    EXPECT_FALSE(list.error);
    this->add(list, 1);
    EXPECT_FALSE(list.IsEmpty());
    EXPECT_FALSE(list.IsFull());
}

TYPED_TEST(CursorList, AddsAppendInOrderAndTheWalkEndsWithoutCursor) {
    typename TypeParam::List list;
    for (int id : {1, 2, 3})
        this->add(list, id);

    list.First();
    EXPECT_EQ(this->idAtCursor(list), 1);
    EXPECT_FALSE(list.IsLast());
    list.Next();
    EXPECT_EQ(this->idAtCursor(list), 2);
    list.Next();
    EXPECT_EQ(this->idAtCursor(list), 3);
    EXPECT_TRUE(list.IsLast());
    list.Next();
    EXPECT_EQ(list.current, nullptr);
    EXPECT_FALSE(list.error);
}

TYPED_TEST(CursorList, AddInsertsAfterTheCursorAndMovesItThere) {
    typename TypeParam::List list;
    for (int id : {1, 2, 3})
        this->add(list, id);
    list.First();
    list.Next();
    this->add(list, 4);

    EXPECT_EQ(this->idAtCursor(list), 4);
    EXPECT_FALSE(list.IsLast());
    EXPECT_EQ(this->walk(list), (std::vector<int>{1, 2, 4, 3}));
    EXPECT_FALSE(list.error);
}

// Range-for reads the items in list order, after an insertion in the middle too, and leaves the
// cursor and the error flag alone; an empty list yields nothing.
TYPED_TEST(CursorList, RangeForReadsEveryItemInOrderAndKeepsTheCursor) {
    typename TypeParam::List list;
    for (auto item : list)
        ADD_FAILURE() << "an empty list yielded an item " << TypeParam::idOf(item);
    for (int id : {1, 2, 3})
        this->add(list, id);
    list.First();
    this->add(list, 4);  // after 1; the cursor stays on it
    std::vector<int> ids;
    for (auto item : list)
        ids.push_back(TypeParam::idOf(item));
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(this->idAtCursor(list), 4);
    EXPECT_FALSE(list.error);
}

TYPED_TEST(CursorList, FirstOnAnEmptyListLeavesNoCursorWithoutError) {
    typename TypeParam::List list;
    list.First();
    EXPECT_EQ(list.current, nullptr);
    EXPECT_FALSE(list.error);
}

// Each operation that needs a cursor, on an empty list and on a list stepped past its end:
// it sets error, leaves the destination and the list alone, and error stays set afterwards.
TYPED_TEST(CursorList, OperationsWithoutCursorSetAStickyErrorAndChangeNothing) {
    using List = typename TypeParam::List;
    using Item = typename TypeParam::Item;
    struct Row {
        std::string name;
        std::function<void(List&)> operation;
        bool onEmptyListToo;  // Add on an empty list needs no cursor
    };
    const std::vector<Row> operations{
        {"Next", [](List& list) { list.Next(); }, true},
        {"Current",
         [](List& list) {
             Item destination = TypeParam::sentinel();
             list.Current(destination);
             EXPECT_TRUE(TypeParam::isSentinel(destination)) << "the destination changed";
         },
         true},
        {"IsLast", [](List& list) { EXPECT_FALSE(list.IsLast()); }, true},
        {"Add", [this](List& list) { this->addRefused(list, 9); }, false},
    };
    for (const Row& row : operations) {
        for (const std::vector<int>& content : {std::vector<int>{}, std::vector<int>{1, 2}}) {
            if (content.empty() && !row.onEmptyListToo) continue;
            SCOPED_TRACE(row.name + (content.empty() ? " on an empty list" : " past the end"));
            List list;
            for (int id : content)
                this->add(list, id);
            ASSERT_EQ(this->walk(list), content);  // leaves no cursor behind

            row.operation(list);

            EXPECT_TRUE(list.error);
            EXPECT_EQ(list.current, nullptr);
            EXPECT_EQ(this->walk(list), content);
            list.First();  // successful operations do not clear the flag
            this->add(list, 5);
            EXPECT_TRUE(list.error);
        }
    }
}

TYPED_TEST(CursorList, CurrentAndIsLastDoNotMoveTheCursor) {
    typename TypeParam::List list;
    for (int id : {1, 2})
        this->add(list, id);
    list.First();
    auto* cursor = list.current;
    EXPECT_EQ(this->idAtCursor(list), 1);
    EXPECT_FALSE(list.IsLast());
    EXPECT_EQ(list.current, cursor);
}

TEST(PointList, CurrentHandsOutACopy) {
    lista points;
    points.Add(tpont{1.0, 2.0});
    points.First();
    tpont copy{};
    points.Current(copy);
    copy.y = 99.0;

    tpont again{};
    points.Current(again);
    EXPECT_EQ(again.x, 1.0);
    EXPECT_EQ(again.y, 2.0);
}

// Random walks and insertions over many nodes, checked against a plain vector with an index:
// nodes come from several storage blocks, and insertions link nodes of different blocks.
TEST(PointList, FollowsAReferenceModelThroughRandomOperations) {
    lista points;
    std::vector<double> model;
    std::ptrdiff_t cursor = -1;  // -1: no cursor
    bool error = false;
    std::mt19937 random(20240611);
    constexpr int kOperations = 50000;
    for (int i = 0; i < kOperations; ++i) {
        const auto choice = random() % 10;
        if (choice < 6) {
            const double x = i;
            points.Add(tpont{x, 2 * x});
            if (model.empty()) {
                model.push_back(x);
                cursor = 0;
            } else if (cursor >= 0) {
                model.insert(model.begin() + cursor + 1, x);
                ++cursor;
            } else {
                error = true;
            }
        } else if (choice < 7) {
            points.First();
            cursor = model.empty() ? -1 : 0;
        } else {
            points.Next();
            if (cursor < 0) {
                error = true;
            } else {
                ++cursor;
                if (cursor == static_cast<std::ptrdiff_t>(model.size())) cursor = -1;
            }
        }
        ASSERT_EQ(points.error, error) << "after operation " << i;
        ASSERT_EQ(points.current == nullptr, cursor < 0) << "after operation " << i;
        if (cursor >= 0) {
            tpont here{};
            points.Current(here);
            ASSERT_EQ(here.x, model[cursor]) << "after operation " << i;
            ASSERT_EQ(points.IsLast(), cursor + 1 == static_cast<std::ptrdiff_t>(model.size()));
        }
    }
    ASSERT_TRUE(error) << "the walk should have met misuse too";

    std::vector<double> walked;
    for (points.First(); points.current != nullptr; points.Next()) {
        tpont p{};
        points.Current(p);
        ASSERT_EQ(p.y, 2 * p.x);
        walked.push_back(p.x);
    }
    EXPECT_EQ(walked, model);
}

// Adding a run of points at once is adding them one by one: driven through the same random
// operations, with runs that span several storage blocks and runs after a cursor in the
// middle, the two lists keep the same items in the same order, the same cursor and error
// flag, and take the same memory.
TEST(PointList, AddAllIsAddAfterAdd) {
    lista bulk;
    lista single;
    std::mt19937 random(20261216);
    std::vector<double> xs;
    std::vector<double> ys;
    const auto cursorItem = [](lista& list) {
        tpont p{-1, -1};
        if (list.current != nullptr) p = list.current->item;
        return std::make_pair(p.x, p.y);
    };
    const auto items = [](const lista& list) {
        std::vector<std::pair<double, double>> all;
        for (const tpont& p : list)
            all.emplace_back(p.x, p.y);
        return all;
    };
    int next = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto choice = random() % 10;
        if (choice < 6) {
            const std::size_t n = random() % 300;
            xs.resize(n);
            ys.resize(n);
            for (std::size_t k = 0; k < n; ++k, ++next) {
                xs[k] = next;
                ys[k] = -next;
            }
            EXPECT_EQ(bulk.AddAll(xs.data(), ys.data(), n), n);
            for (std::size_t k = 0; k < n; ++k)
                single.Add(tpont{xs[k], ys[k]});
        } else if (choice < 8) {
            bulk.First();
            single.First();
        } else if (choice < 9) {
            while (single.current != nullptr) {  // past the last point: no cursor from there
                bulk.Next();
                single.Next();
            }
        } else {
            for (auto steps = random() % 5; steps > 0; --steps) {
                bulk.Next();
                single.Next();
            }
        }
        ASSERT_EQ(bulk.error, single.error) << "after operation " << i;
        ASSERT_EQ(cursorItem(bulk), cursorItem(single)) << "after operation " << i;
        if (i % 100 == 0) {
            ASSERT_EQ(items(bulk), items(single)) << "after operation " << i;
        }
    }
    EXPECT_TRUE(single.error) << "the walk should have met misuse too";
    EXPECT_EQ(items(bulk), items(single));
    EXPECT_EQ(bulk.reservedBytes(), single.reservedBytes());
}

// Nodes written out of order into a placed run and kept in order make the list that Adds make,
// cursor included; a run is placed only in an empty list, and its slots count as points the
// list may hold before they are kept.
TEST(PointList, PlacedNodesKeptInOrderAreAddAfterAdd) {
    // Past the largest block size, so that the run is one block sized for it.
    constexpr std::size_t kPoints = 200'000;
    constexpr std::size_t kChunk = 30'000;
    std::vector<double> xs(kPoints);
    std::vector<double> ys(kPoints);
    lista added;
    for (std::size_t i = 0; i < kPoints; ++i) {
        xs[i] = static_cast<double>(i);
        ys[i] = -static_cast<double>(i) / 3;
        added.Add(tpont{xs[i], ys[i]});
    }

    lista placed;
    placed.expectPoints(kPoints);
    TLelem* const nodes = placed.placeRun(kPoints);
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(placed.mostPoints(), kPoints);
    EXPECT_TRUE(placed.IsEmpty());
    for (std::size_t first = kPoints / kChunk * kChunk;; first -= kChunk) {  // last chunk first
        const std::size_t n = std::min(kChunk, kPoints - first);
        lista::writeNodes(nodes + first, xs.data() + first, ys.data() + first, n);
        if (first == 0) break;
    }
    for (std::size_t first = 0; first < kPoints; first += kChunk)
        placed.keepWritten(nodes + first, std::min(kChunk, kPoints - first));

    std::size_t i = 0;
    for (const tpont& p : placed) {
        ASSERT_LT(i, kPoints);
        ASSERT_EQ(p.x, xs[i]);
        ASSERT_EQ(p.y, ys[i]);
        ++i;
    }
    EXPECT_EQ(i, kPoints);
    tpont last{};
    placed.Current(last);
    EXPECT_EQ(last.x, xs.back());
    EXPECT_TRUE(placed.IsLast());
    EXPECT_FALSE(placed.error);
    EXPECT_EQ(placed.placeRun(1), nullptr);

    // Part of a run kept: the list ends at the last kept node.
    lista partly;
    partly.expectPoints(10);
    TLelem* const few = partly.placeRun(10);
    ASSERT_NE(few, nullptr);
    lista::writeNodes(few, xs.data(), ys.data(), 10);
    partly.keepWritten(few, 4);
    std::size_t kept = 0;
    for (const tpont& p : partly)
        EXPECT_EQ(p.x, xs[kept++]);
    EXPECT_EQ(kept, 4u);
}

// A list as long as a large run makes is released without a walk that could exhaust the stack.
TEST(PointList, TenMillionPointsAreReleased) {
    constexpr std::int32_t kPoints = 10'000'000;
    auto points = std::make_unique<lista>();
    for (std::int32_t i = 0; i < kPoints; ++i)
        points->Add(tpont{static_cast<double>(i), 0.0});
    points->First();
    std::int32_t walked = 0;
    while (points->current != nullptr) {
        ++walked;
        points->Next();
    }
    EXPECT_EQ(walked, kPoints);
    points.reset();
}

TEST(CurveList, CountWalksToTheLastNode) {
    nagylista curves;
    EXPECT_EQ(curves.Count(), 0);
    EXPECT_EQ(curves.current, nullptr);

    std::vector<lista*> added;
    for (int i = 0; i < 3; ++i) {
        added.push_back(new lista);
        curves.Add(added.back());
    }
    curves.First();
    EXPECT_EQ(curves.Count(), 3);
    ASSERT_NE(curves.current, nullptr);
    EXPECT_EQ(curves.current->item, added[2]);
    EXPECT_TRUE(curves.IsLast());
    EXPECT_FALSE(curves.error);
}

TEST(CurveList, HoldsThePointListsThemselves) {
    nagylista curves;
    auto* points = new lista;
    curves.Add(points);
    points->Add(tpont{3.0, 4.0});  // added after the hand-over: the curve list sees it

    curves.First();
    lista* held = nullptr;
    curves.Current(held);
    ASSERT_EQ(held, points);
    held->First();
    tpont p{};
    held->Current(p);
    EXPECT_EQ(p.y, 4.0);
}

// Destroys every point list it owns (the leak checker of a sanitizer build watches this), also
// when there are very many of them.
TEST(CurveList, ReleasesManyPointListsItOwns) {
    constexpr int kLists = 100'000;
    auto curves = std::make_unique<nagylista>();
    for (int i = 0; i < kLists; ++i) {
        auto* points = new lista;
        points->Add(tpont{static_cast<double>(i), 0.0});
        curves->Add(points);
    }
    EXPECT_EQ(curves->Count(), kLists);
    curves.reset();
}

}  // namespace
}  // namespace zentorak

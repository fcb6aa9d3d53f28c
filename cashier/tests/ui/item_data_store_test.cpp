// The records views hang on control items: each freed exactly once, whether
// its item's deletion notice erases it, the view empties the store or the
// store goes with the view; a notice for a record it never held frees nothing.
#include <gtest/gtest.h>

#include "cashier/base/item_data_store.h"

namespace {

struct Counted {
  static int live;
  explicit Counted(int v) : value(v) { ++live; }
  Counted(const Counted& other) : value(other.value) { ++live; }
  ~Counted() { --live; }
  int value;
};
int Counted::live = 0;

TEST(ItemDataStore, EveryRecordIsFreedOnce) {
  {
    CItemDataStore<Counted> store;
    Counted* a = store.Add(Counted(1));
    Counted* b = store.Add(std::make_unique<Counted>(2));
    Counted* c = store.Add(Counted(3));
    ASSERT_EQ(Counted::live, 3);
    // The item data round-trips to the record the store keeps.
    EXPECT_EQ(CItemDataStore<Counted>::FromItemData(CItemDataStore<Counted>::ToItemData(b)), b);
    EXPECT_EQ(b->value, 2);

    // An item's deletion notice, then notices that name nothing the store holds.
    store.Erase(a);
    EXPECT_EQ(Counted::live, 2);
    Counted stranger(9);
    store.Erase(&stranger);
    store.Erase(a);
    store.Erase(nullptr);
    EXPECT_EQ(Counted::live, 3);  // the two kept and the stranger
    EXPECT_EQ(c->value, 3);

    store.Clear();
    EXPECT_EQ(Counted::live, 1);
    EXPECT_EQ(store.Size(), 0u);
    store.Add(Counted(4));
  }
  // The last record went with the store.
  EXPECT_EQ(Counted::live, 0);
}

}  // namespace

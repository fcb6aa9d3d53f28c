// The holder of one reference on a self-counting object: which operations
// add and release references, and that a release reaching back into its
// holder finds it already empty.
#include "skin/toolkit/intrusive_ptr.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Release never deletes, so a test can keep the object on the stack and read its counters after
// the last reference is gone.
struct Counted {
  int refs = 1;  // the maker's reference
  int releases = 0;
  std::function<void()> onRelease;
  void AddRef() { ++refs; }
  void Release() {
    --refs;
    ++releases;
    // The callback runs after both counters have changed, while the holder's operation is still
    // under way.
    if (onRelease) onRelease();
  }
};

TEST(IntrusivePtrTest, EachHolderHoldsOneReference) {
  Counted object;
  {
    auto adopted = QvsIntrusivePtr<Counted>::Adopt(&object);
    EXPECT_EQ(object.refs, 1) << "adopting takes the maker's reference";
    auto shared = QvsIntrusivePtr<Counted>::Share(&object);
    EXPECT_EQ(object.refs, 2);
    QvsIntrusivePtr<Counted> copy = shared;
    EXPECT_EQ(object.refs, 3);
    QvsIntrusivePtr<Counted> moved = std::move(copy);
    EXPECT_EQ(object.refs, 3) << "a move hands the reference on";
    EXPECT_EQ(copy, nullptr);
    moved.reset();
    moved.reset();
    EXPECT_EQ(object.refs, 2) << "a second reset has nothing to release";
  }
  EXPECT_EQ(object.refs, 0);
  // The three releases come from the first moved.reset(), then shared and adopted at the end of
  // the block; the moved-from copy adds none.
  EXPECT_EQ(object.releases, 3);
}

TEST(IntrusivePtrTest, AssigningTakesTheNewReferenceBeforeTheOldGoes) {
  Counted first, second;
  auto held = QvsIntrusivePtr<Counted>::Adopt(&first);
  // The maker's reference and the one from Share make 2 at the moment the first object is
  // released.
  first.onRelease = [&] { EXPECT_EQ(second.refs, 2) << "the new object is held before the old one goes"; };
  held = QvsIntrusivePtr<Counted>::Share(&second);
  EXPECT_EQ(first.refs, 0);
  EXPECT_EQ(held.get(), &second);
}

TEST(IntrusivePtrTest, AReleaseFindsItsHolderEmpty) {
  Counted object;
  auto held = QvsIntrusivePtr<Counted>::Adopt(&object);
  // Starting from a non-null value proves the callback ran: seen becomes null only if reset
  // empties the holder before calling Release.
  Counted* seen = &object;
  object.onRelease = [&] { seen = held.get(); };
  held.reset();
  EXPECT_EQ(seen, nullptr);
}

}  // namespace

// QvRefPtr: one reference per holder, given back when the holder goes.
#include "skin/toolkit/qv_ref_ptr.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct Counted {
  int refs = 1;  // the creator's, as a creating call hands it out
  unsigned long AddRef() { return ++refs; }
  unsigned long Release() { return --refs; }
};

TEST(QvRefPtrTest, HoldsOneReferencePerHolder) {
  Counted object;
  {
    QvRefPtr<Counted> adopted = QvRefPtr<Counted>::Adopt(&object);
    EXPECT_EQ(object.refs, 1);  // took the creator's over
    QvRefPtr<Counted> copy(adopted);
    EXPECT_EQ(object.refs, 2);
    QvRefPtr<Counted> moved(std::move(copy));
    EXPECT_EQ(object.refs, 2);
    EXPECT_EQ(copy, nullptr);
    copy = moved;
    EXPECT_EQ(object.refs, 3);
    moved = copy;  // the same object: one reference stays one
    EXPECT_EQ(object.refs, 3);
    moved.Reset();
    EXPECT_EQ(object.refs, 2);
    // An out slot gives back what the holder had before it is written.
    Counted** slot = copy.Put();
    EXPECT_EQ(object.refs, 1);
    EXPECT_EQ(*slot, nullptr);
  }
  EXPECT_EQ(object.refs, 0);
}

}  // namespace

// The grid exports of their own: the insertion forms (the short ones take
// the id as the text) and deleting one or all items.
#include <algorithm>
#include <string>
#include <vector>

#include "skin/api/qvs_api.h"
#include "skin/tests/grid_ctrl_fixture.h"

namespace grid_test {
namespace {

class GridExportsTest : public GridCtrlTest {
 protected:
  void* Control() { return static_cast<CQVSWndPxy*>(grid.get()); }
  std::wstring TextOf(void* item) {
    wchar_t buffer[16] = L"";
    EXPECT_EQ(qvsGridGetItemText(Control(), item, buffer, 16, nullptr), QVS_OK);
    return buffer;
  }
};

TEST_F(GridExportsTest, EachInsertionFormPlacesItsItemAndTheShortFormsShowTheId) {
  ASSERT_NE(MakeGrid(), nullptr);  // t1 .. t4
  void* t1 = Item(L"t1");
  void* full = qvsGridInsertItem(Control(), L"wide", t1, L"f", nullptr, L"Full", nullptr, L"pic.png", L"7", nullptr);
  void* image = qvsGridInsertItem(Control(), nullptr, L"i", L"pic.png", full);
  void* plain = qvsGridInsertItem(Control(), nullptr, L"p", nullptr);
  ASSERT_TRUE(full && image && plain);
  EXPECT_EQ(Order(), L"t1,f,i,t2,t3,t4,p");
  EXPECT_EQ(TextOf(full), L"Full");
  EXPECT_EQ(TextOf(image), L"i");
  EXPECT_EQ(TextOf(plain), L"p");
  EXPECT_EQ(qvsGridGetItem(Control(), 7), nullptr);
  EXPECT_EQ(qvsGridGetItem(Control(), 6), plain);
  // The full form's template, whose width is the item's own.
  EXPECT_NE(grid->Items().ItemOf(static_cast<QVSLISTITEM>(full))->GetLayoutFlags() & QVS_LIF_OWNWIDTH, 0u);
  // Nothing is inserted after a deleted item.
  ASSERT_EQ(qvsGridDeleteItem(Control(), image), QVS_OK);
  EXPECT_EQ(qvsGridInsertItem(Control(), nullptr, L"x", image), nullptr);
  EXPECT_EQ(Order(), L"t1,f,t2,t3,t4,p");
}

TEST_F(GridExportsTest, DeletingTellsTheHostAndLeavesNoHandleAlive) {
  ASSERT_NE(MakeGrid(), nullptr);
  void* t2 = Item(L"t2");
  ASSERT_EQ(qvsGridSelectItem(Control(), t2), QVS_OK);
  EXPECT_EQ(qvsGridDeleteItem(Control(), t2), QVS_OK);
  const std::vector<int> codes = Codes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), QVS_LVN_DELETEITEM), codes.end());
  EXPECT_NE(qvsGridGetSelectedItem(Control()), t2);
  EXPECT_EQ(Order(), L"t1,t3,t4");

  void* t1 = Item(L"t1");
  EXPECT_EQ(qvsGridDeleteAllItems(Control()), QVS_OK);
  Settle();
  EXPECT_EQ(qvsGridGetItemCount(Control()), 0);
  EXPECT_EQ(qvsGridGetSelectedItem(Control()), nullptr);
  EXPECT_EQ(qvsGridGetItemElement(Control(), t1), nullptr);
  EXPECT_EQ(qvsGridDeleteItem(Control(), t1), QVS_E_NOTFOUND);
  int madeUp = 0;
  EXPECT_EQ(qvsGridDeleteAllItems(&madeUp), QVS_E_NOTFOUND);
}

}  // namespace
}  // namespace grid_test

// The combo-box exports: adding, inserting and deleting texts, item data at
// and past the ends, the selection (renumbered after an insertion before it),
// the drop-down list's handle for the list-box exports, and handles that name
// no live combo box.
#include <string>

#include "skin/api/qvs_api.h"
#include "skin/tests/combobox_fixture.h"

namespace combobox_test {
namespace {

// The cast comes before the complement so that every bit of the pointer-sized value is set; a
// complemented int would not state that width.
constexpr DWORD_PTR kAllOnes = ~static_cast<DWORD_PTR>(0);

class ComboExportsTest : public ComboBoxTest {
 protected:
  // The handle is the address of the CQVSWndPxy base. Converting first matters because void* keeps
  // no type, and a base can lie at another address than the whole object.
  void* Control() { return static_cast<CQVSWndPxy*>(combo.get()); }
  // Counts on the list object itself, so the checks on the exports do not rest on another export.
  int Count() { return combo->GetDropList()->GetItemCount(); }
};

TEST_F(ComboExportsTest, TextsDataAndSelectionAnswerByIndex) {
  ASSERT_NE(MakeCombo(), nullptr);  // Apple, Banana, Cherry, Date
  // Four items hold indices 0 to 3, so the new text lands at 4. Fig at 0 makes six; deleting it
  // leaves five, which makes 5 the first index past the end.
  EXPECT_EQ(qvsComboAddString(Control(), L"Egg"), 4);
  EXPECT_EQ(qvsComboInsertString(Control(), 0, L"Fig"), 0);
  EXPECT_EQ(Count(), 6);
  EXPECT_EQ(qvsComboDeleteString(Control(), 0), QVS_OK);
  EXPECT_EQ(qvsComboDeleteString(Control(), 5), QVS_E_CREATEFAILED);
  EXPECT_EQ(Count(), 5);

  // On a 64-bit build this is 0xBADF00D00, which needs 36 bits, so a passage through 32 bits would
  // show as a changed value.
  const DWORD_PTR data = static_cast<DWORD_PTR>(0x0BADF00D) << 8;
  const struct {
    const char* what;
    int index;
    int setCode;
    DWORD_PTR read;
  } cases[] = {
      {"first", 0, QVS_OK, data},
      {"last", 4, QVS_OK, data},
      {"-1", -1, QVS_E_CREATEFAILED, kAllOnes},
      {"the count", 5, QVS_E_CREATEFAILED, kAllOnes},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qvsComboSetItemData(Control(), c.index, data), c.setCode) << c.what;
    EXPECT_EQ(qvsComboGetItemData(Control(), c.index), c.read) << c.what;
  }

  EXPECT_EQ(qvsComboGetCurSel(Control()), -1);
  EXPECT_EQ(qvsComboSetCurSel(Control(), 2), QVS_OK);
  EXPECT_EQ(qvsComboGetCurSel(Control()), 2);
  EXPECT_EQ(Text(hwnd), L"Cherry");
  EXPECT_EQ(qvsComboSetCurSel(Control(), 9), QVS_E_CREATEFAILED);
  // An insertion before the selected item leaves its cached index stale.
  ASSERT_EQ(qvsComboSetCurSel(Control(), 2), QVS_OK);
  // Cherry moves from index 2 to 3 and stays the selected item.
  EXPECT_EQ(qvsComboInsertString(Control(), 0, L"Aa"), 0);
  EXPECT_EQ(qvsComboGetCurSel(Control()), 3);
}

TEST_F(ComboExportsTest, TheDropListServesTheListBoxExports) {
  ASSERT_NE(MakeCombo(), nullptr);
  void* list = qvsComboGetListBox(Control());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(qvsListBoxGetItemCount(list), kItems);
  // The item's text is "Banana", so the lookup has to ignore case.
  void* banana = qvsListBoxGetItemByText(list, L"banana");
  ASSERT_NE(banana, nullptr);
  EXPECT_EQ(qvsListBoxGetItem(list, 1), banana);
  // Written by item handle and read back by index through the combo box: both ways must reach the
  // same item.
  ASSERT_EQ(qvsListBoxSetItemData(list, banana, 42), QVS_OK);
  EXPECT_EQ(qvsComboGetItemData(Control(), 1), 42u);
}

TEST_F(ComboExportsTest, HandlesThatNameNoLiveComboBoxChangeNothing) {
  ASSERT_NE(MakeCombo(), nullptr);
  void* list = qvsComboGetListBox(Control());
  int madeUp = 0;
  auto expectNothing = [](void* control) {
    EXPECT_EQ(qvsComboAddString(control, L"x"), -1);
    EXPECT_EQ(qvsComboInsertString(control, 0, L"x"), -1);
    EXPECT_EQ(qvsComboDeleteString(control, 0), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsComboGetItemData(control, 0), kAllOnes);
    EXPECT_EQ(qvsComboSetItemData(control, 0, 1), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsComboGetCurSel(control), -1);
    EXPECT_EQ(qvsComboSetCurSel(control, 0), QVS_E_NOTFOUND);
    EXPECT_EQ(qvsComboGetListBox(control), nullptr);
  };
  const struct {
    const char* what;
    void* control;
  } cases[] = {
      {"the drop list, a list box", list},
      {"a made-up handle", &madeUp},
      {"null", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectNothing(c.control);
  }
  EXPECT_EQ(Count(), kItems);

  // The handle is taken before the drop, because Control() asks the fixture for its current combo
  // box.
  void* gone = Control();
  DropCombo();
  SCOPED_TRACE("a destroyed combo box");
  expectNothing(gone);
  // Its list went with it.
  EXPECT_EQ(qvsListBoxGetItemCount(list), 0);
}

}  // namespace
}  // namespace combobox_test

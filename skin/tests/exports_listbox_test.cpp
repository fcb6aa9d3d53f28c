// The list-box exports of their own: selecting the first, last, previous and
// next item (wrapping at the ends), the insertion forms, moving, sorting,
// deleting, reading a property and the item height it does not support.
#include <functional>
#include <string>

#include "skin/api/qvs_api.h"
#include "skin/tests/listbox_fixture.h"

namespace listbox_test {
namespace {

class ListBoxExportsTest : public ListBoxTest {
 protected:
  void* Control() { return static_cast<CQVSWndPxy*>(list.get()); }
  // The id of an item handle, "" for null.
  std::wstring IdOf(void* item) {
    const wchar_t* id = qvsListBoxGetItemId(Control(), item);
    return id != nullptr ? id : L"";
  }
};

TEST_F(ListBoxExportsTest, SelectingStepsWrapAtTheEndsAndFindNothingInAnEmptyList) {
  ASSERT_NE(MakeList(), nullptr);  // a, b, c
  using Step = void* (*)(void*);
  const struct {
    const char* what;
    const wchar_t* selected;  // before the step ("": none)
    Step step;
    const wchar_t* expected;
  } cases[] = {
      {"first", L"b", qvsListBoxSelectFirstItem, L"a"},
      {"last", L"b", qvsListBoxSelectLastItem, L"c"},
      {"previous", L"b", qvsListBoxSelectPrevItem, L"a"},
      {"previous at the first wraps to the last", L"a", qvsListBoxSelectPrevItem, L"c"},
      {"previous without a selection takes the last", L"", qvsListBoxSelectPrevItem, L"c"},
      {"next", L"b", qvsListBoxSelectNextItem, L"c"},
      {"next at the last wraps to the first", L"c", qvsListBoxSelectNextItem, L"a"},
      {"next without a selection takes the first", L"", qvsListBoxSelectNextItem, L"a"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(qvsListBoxSelectItem(Control(), *c.selected != L'\0' ? Item(c.selected) : nullptr), QVS_OK);
    void* chosen = c.step(Control());
    EXPECT_EQ(IdOf(chosen), c.expected) << c.what;
    EXPECT_EQ(qvsListBoxGetCurSel(Control()), chosen) << c.what;
  }
  // Selecting by the exports tells the host nothing.
  for (const Heard& h : Host().heard) EXPECT_NE(h.code, QVS_LVN_SELCHANGED);

  ASSERT_EQ(qvsListBoxDeleteAllItems(Control()), QVS_OK);
  for (Step step : {qvsListBoxSelectFirstItem, qvsListBoxSelectLastItem, qvsListBoxSelectPrevItem,
                    qvsListBoxSelectNextItem})
    EXPECT_EQ(step(Control()), nullptr);
  EXPECT_EQ(qvsListBoxGetItemCount(Control()), 0);
}

TEST_F(ListBoxExportsTest, EachInsertionFormPlacesItsItemAfterTheGivenOne) {
  ASSERT_NE(MakeList(), nullptr);  // a, b, c
  void* a = Item(L"a");
  void* full =
      qvsListBoxInsertItem(Control(), L"tall", a, L"f", nullptr, L"Full", nullptr, nullptr, L"7", L"tip");
  void* image = qvsListBoxInsertItem(Control(), nullptr, L"i", L"Image", L"pic.png", nullptr);
  void* plain = qvsListBoxInsertItem(Control(), L"row", L"p", L"Plain", full);
  void* byDefault = qvsListBoxInsertItem(Control(), L"d", L"Default", nullptr);
  ASSERT_TRUE(full && image && plain && byDefault);
  EXPECT_EQ(Order(), L"a,f,p,b,c,i,d");
  const struct {
    void* item;
    const wchar_t* text;
  } texts[] = {{full, L"Full"}, {image, L"Image"}, {plain, L"Plain"}, {byDefault, L"Default"}};
  for (const auto& t : texts) {
    wchar_t buffer[16] = L"";
    EXPECT_EQ(qvsListBoxGetItemText(Control(), t.item, nullptr, buffer, 16), QVS_OK);
    EXPECT_STREQ(buffer, t.text);
  }
  // The full form's template gives its own height; its command and tooltip are on the item.
  Settle();
  const RECT& area = list->Items().ItemOf(static_cast<QVSLISTITEM>(full))->Area();
  EXPECT_EQ(area.bottom - area.top, 35);
  wchar_t buffer[8] = L"";
  EXPECT_EQ(qvsListBoxGetItemProp(Control(), full, L"tooltip", buffer, 8, nullptr), QVS_OK);
  EXPECT_STREQ(buffer, L"tip");

  // No item comes of a deleted place, an unknown template or a dead control.
  ASSERT_EQ(qvsListBoxDeleteItem(Control(), plain), QVS_OK);
  EXPECT_EQ(qvsListBoxInsertItem(Control(), L"x", L"X", plain), nullptr);
  EXPECT_EQ(qvsListBoxInsertItem(Control(), L"nosuch", L"y", L"Y", nullptr), nullptr);
  int madeUp = 0;
  EXPECT_EQ(qvsListBoxInsertItem(&madeUp, L"z", L"Z", nullptr), nullptr);
  EXPECT_EQ(Order(), L"a,f,b,c,i,d");
}

TEST_F(ListBoxExportsTest, MovingSortingAndDeletingKeepTheListWhole) {
  ASSERT_NE(MakeList(), nullptr);  // a, b, c
  void* a = Item(L"a");
  void* b = Item(L"b");
  void* c = Item(L"c");
  EXPECT_EQ(qvsListBoxMoveBeforeItem(Control(), c, a), 1);
  EXPECT_EQ(Order(), L"c,a,b");
  EXPECT_EQ(qvsListBoxMoveAfterItem(Control(), c, b), 1);
  EXPECT_EQ(Order(), L"a,b,c");
  // The host sorts by item data: c, a, b.
  const struct {
    void* item;
    DWORD_PTR data;
  } data[] = {{a, 2}, {b, 3}, {c, 1}};
  for (const auto& d : data) ASSERT_EQ(qvsListBoxSetItemData(Control(), d.item, d.data), QVS_OK);
  EXPECT_EQ(qvsListBoxSortAll(Control()), QVS_OK);
  EXPECT_EQ(Order(), L"c,a,b");
  ASSERT_EQ(qvsListBoxSetItemData(Control(), c, 9), QVS_OK);
  EXPECT_EQ(qvsListBoxSortItem(Control(), c), QVS_OK);
  EXPECT_EQ(Order(), L"a,b,c");

  ASSERT_EQ(qvsListBoxSelectItem(Control(), b), QVS_OK);
  EXPECT_EQ(qvsListBoxDeleteItem(Control(), b), QVS_OK);
  EXPECT_EQ(Order(), L"a,c");
  EXPECT_EQ(qvsListBoxGetCurSel(Control()), list->GetSelected());
  // The deleted item names nothing any more.
  const struct {
    const char* what;
    int answer;
    int expected;
  } stale[] = {
      {"move it", qvsListBoxMoveBeforeItem(Control(), b, a), 0},
      {"move after it", qvsListBoxMoveAfterItem(Control(), a, b), 0},
      {"sort it", qvsListBoxSortItem(Control(), b), QVS_E_NOTFOUND},
      {"show it", qvsListBoxEnsureVisible(Control(), b), QVS_E_NOTFOUND},
      {"delete it again", qvsListBoxDeleteItem(Control(), b), QVS_E_NOTFOUND},
  };
  for (const auto& st : stale) EXPECT_EQ(st.answer, st.expected) << st.what;
  EXPECT_EQ(Order(), L"a,c");
  EXPECT_EQ(qvsListBoxEnsureVisible(Control(), a), QVS_OK);
}

// An item selected before the layout has placed it is scrolled into view once
// placed; taken out before that, in any way, it is forgotten, so the pass that
// follows reaches for no freed item.
TEST_F(ListBoxExportsTest, AnItemSelectedBeforeItsPlaceIsShownOnceAndForgottenWhenTakenOut) {
  ASSERT_NE(MakeList(), nullptr);  // a, b, c
  for (int i = 0; i < 20; ++i) ASSERT_NE(Add(L"more"), nullptr);
  void* last = qvsListBoxInsertItem(Control(), L"last", L"Last", nullptr);
  ASSERT_EQ(qvsListBoxSelectItem(Control(), last), QVS_OK);
  Settle();
  const POINT at = ScreenOf(static_cast<QVSLISTITEM>(last));
  EXPECT_GT(at.y, kTop);
  EXPECT_LT(at.y, kTop + kHeight);

  const struct {
    const char* what;
    std::function<void(void* item)> takeOut;
  } ways[] = {
      {"deleted", [&](void* item) { EXPECT_EQ(qvsListBoxDeleteItem(Control(), item), QVS_OK); }},
      {"all deleted", [&](void*) { EXPECT_EQ(qvsListBoxDeleteAllItems(Control()), QVS_OK); }},
      {"content reset", [&](void*) { SendMessageW(hwnd, LB_RESETCONTENT, 0, 0); }},
  };
  for (const auto& way : ways) {
    void* item = qvsListBoxInsertItem(Control(), L"new", L"New", nullptr);
    ASSERT_NE(item, nullptr) << way.what;
    ASSERT_EQ(qvsListBoxSelectItem(Control(), item), QVS_OK) << way.what;
    ASSERT_EQ(list->Items().m_pShowPending, item) << way.what;
    way.takeOut(item);
    // The selection may move on to a neighbour, which is then the one shown.
    EXPECT_NE(list->Items().m_pShowPending, item) << way.what;
    Settle();
  }
}

TEST_F(ListBoxExportsTest, PropertiesAreCopiedCutAndTheItemHeightIsNotSupported) {
  ASSERT_NE(MakeList(), nullptr);
  void* a = Item(L"a");
  ASSERT_EQ(qvsListBoxSetItemProp(Control(), a, L"tooltip", L"hello", nullptr), QVS_OK);
  wchar_t buffer[8];
  EXPECT_EQ(qvsListBoxGetItemProp(Control(), a, L"tooltip", buffer, 8, nullptr), QVS_OK);
  EXPECT_STREQ(buffer, L"hello");
  EXPECT_EQ(qvsListBoxGetItemProp(Control(), a, L"tooltip", buffer, 5, nullptr), QVS_E_BUFFERTOOSMALL);
  EXPECT_STREQ(buffer, L"hell");
  // A property of the named part.
  ASSERT_EQ(qvsListBoxSetItemProp(Control(), a, L"tooltip", L"icon tip", L"icon"), QVS_OK);
  wchar_t wide[16];
  EXPECT_EQ(qvsListBoxGetItemProp(Control(), a, L"tooltip", wide, 16, L"icon"), QVS_OK);
  EXPECT_STREQ(wide, L"icon tip");
  const struct {
    const char* what;
    void* control;
    const wchar_t* name;
    wchar_t* buffer;
    int length;
  } nulls[] = {
      {"null control", nullptr, L"tooltip", buffer, 8},
      {"null name", Control(), nullptr, buffer, 8},
      {"null buffer", Control(), L"tooltip", nullptr, 8},
      {"length 0", Control(), L"tooltip", buffer, 0},
  };
  for (const auto& c : nulls)
    EXPECT_EQ(qvsListBoxGetItemProp(c.control, a, c.name, c.buffer, c.length, nullptr), QVS_E_NULLARG)
        << c.what;
  EXPECT_EQ(qvsListBoxSetItemHeight(Control(), a, 40), QVS_E_NOTSUPPORTED);
}

}  // namespace
}  // namespace listbox_test

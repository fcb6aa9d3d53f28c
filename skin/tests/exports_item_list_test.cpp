// The item exports the list box and the grid share: both families read,
// write and select their items alike, copy texts cut and terminated, and
// answer 18 or null for a deleted item, another control's item, a control
// of the other kind and a destroyed control.
#include <memory>
#include <string>

#include "skin/api/qvs_api.h"
#include "skin/tests/grid_ctrl_fixture.h"
#include "skin/tests/listbox_fixture.h"

namespace listbox_test {
namespace {

// One family of list exports, reached through the same signatures (the
// grid's text getter takes the part last).
struct ListFamily {
  // Labels the failure traces, since both families run through the same checks.
  const char* name;
  void* (*getItem)(void*, int);
  void* (*byId)(void*, const wchar_t*);
  void* (*byText)(void*, const wchar_t*);
  void* (*element)(void*, void*);
  int (*count)(void*);
  // Answers an item handle, not an index, for the list box's GetCurSel as well.
  void* (*selected)(void*);
  const wchar_t* (*id)(void*, void*);
  DWORD_PTR (*getData)(void*, void*);
  int (*setData)(void*, void*, DWORD_PTR);
  void* (*prev)(void*, void*);
  void* (*next)(void*, void*);
  int (*setProp)(void*, void*, const wchar_t*, const wchar_t*, const wchar_t*);
  // The part comes before the buffer here. This is the list box's own order, so only the grid
  // needs an adapter.
  int (*getText)(void*, void*, const wchar_t*, wchar_t*, int);
  int (*setText)(void*, void*, const wchar_t*, const wchar_t*);
  int (*setImage)(void*, void*, const wchar_t*, const wchar_t*);
  int (*select)(void*, void*);
  int (*remove)(void*, void*);
};

// The initializers follow the order of the fields. Several neighbours share a signature, such as
// byId and byText or prev and next, so two swapped entries would still compile and only fail in
// the checks. Of() recognises this object by its address.
const ListFamily kListBox{"list box",
                          qvsListBoxGetItem,
                          qvsListBoxGetItemById,
                          qvsListBoxGetItemByText,
                          qvsListBoxGetItemElement,
                          qvsListBoxGetItemCount,
                          qvsListBoxGetCurSel,
                          qvsListBoxGetItemId,
                          qvsListBoxGetItemData,
                          qvsListBoxSetItemData,
                          qvsListBoxGetPrevItem,
                          qvsListBoxGetNextItem,
                          qvsListBoxSetItemProp,
                          qvsListBoxGetItemText,
                          qvsListBoxSetItemText,
                          qvsListBoxSetItemImage,
                          qvsListBoxSelectItem,
                          qvsListBoxDeleteItem};

// Same order as the fields of ListFamily; a new field needs an entry at the same place in both
// tables.
const ListFamily kGrid{"grid",
                       qvsGridGetItem,
                       qvsGridGetItemById,
                       qvsGridGetItemByText,
                       qvsGridGetItemElement,
                       qvsGridGetItemCount,
                       qvsGridGetSelectedItem,
                       qvsGridGetItemId,
                       qvsGridGetItemData,
                       qvsGridSetItemData,
                       qvsGridGetPrevItem,
                       qvsGridGetNextItem,
                       qvsGridSetItemProp,
                       [](void* c, void* i, const wchar_t* part, wchar_t* buffer, int length) {
                         // Moves the part from third place to last. The lambda captures nothing,
                         // which is what lets it convert to the plain function pointer of the
                         // table.
                         return qvsGridGetItemText(c, i, buffer, length, part);
                       },
                       qvsGridSetItemText,
                       qvsGridSetItemImage,
                       qvsGridSelectItem,
                       qvsGridDeleteItem};

// The list box "lb" (items a, b, c) and a grid "gd" (items t1 .. t4) of one
// skin; more windows of either kind on demand.
class ItemListExportsTest : public ListBoxTest {
 protected:
  // The base fixture is set up before any window is made, and TearDown runs the other way round.
  void SetUp() override {
    ListBoxTest::SetUp();
    // Both skins bring the scroll-bar window "sb": the list box's serves.
    std::string grid = grid_test::GridSkinWindows(1, grid_test::kCells);
    // Erases from the last "sb" window to the end of the text, so that window has to be the last
    // one in the grid's part. If it were not there, rfind would give npos and erase would throw.
    grid.erase(grid.rfind("<window name=\"sb\""));
    ASSERT_NE(MakeWindow(ListBoxSkinWindows(1) + grid, L"lb", kHeight), nullptr);
    gridCtrl = MakeOther<CQVSGridCtrl>(L"gd");
    ASSERT_NE(gridCtrl, nullptr);
  }
  void TearDown() override {
    // The grid goes first, while the base fixture it was made from is still up.
    Drop(gridCtrl);
    ListBoxTest::TearDown();
  }

  template <class Ctrl>
  std::unique_ptr<Ctrl> MakeOther(const wchar_t* name) {
    // Makes one more control from the fixture's skin set, using the name both for the skin window
    // and for the control. If creation fails, the object is freed and the caller gets null, so
    // callers assert on the result.
    auto made = std::make_unique<Ctrl>(set);
    const RECT rect{kLeft, kTop + 250, kLeft + kWidth, kTop + 250 + kHeight};
    if (made->Create(set, name, name, L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr) != QVS_OK)
      return nullptr;
    Settle();
    return made;
  }
  template <class Ctrl>
  static void Drop(std::unique_ptr<Ctrl>& ctrl) {
    // The order matters: the window is destroyed, the messages still waiting are pumped, and only
    // then is the object freed, so that no message finds a window whose object is gone. A null
    // pointer or a window destroyed earlier is passed over.
    if (ctrl && IsWindow(ctrl->GetHwnd())) DestroyWindow(ctrl->GetHwnd());
    pelk::testing::Pump();
    ctrl.reset();
  }

  // The parameter type does the work: a derived pointer is converted to its CQVSWndPxy base at the
  // call, and that address becomes the handle.
  static void* HandleOf(CQVSWndPxy* control) { return control; }
  template <class Ctrl>
  static void* ItemOf(Ctrl* ctrl, const wchar_t* id) {
    // Item handles are addresses of the CQVListNode base, while FindItemById gives another type of
    // pointer to the same item. The dynamic_cast crosses over to the link, and the static_cast
    // goes up to the node. An unknown id stays null through both casts.
    return static_cast<CQVListNode*>(dynamic_cast<CQVSListItemLink*>(ctrl->FindItemById(id)));
  }

  // The family's control and its item ids (first, second, last) and count.
  struct Under {
    void* control;
    CQVSItemListCtrl* ctrl;
    // The last id is the final item, not the third: the grid has four items, so t3 is left out.
    const wchar_t* ids[3];
    int count;
    // Given in lower case on purpose, so that finding the item by it shows that case is ignored.
    const wchar_t* secondText;
  };
  Under Of(const ListFamily& family) {
    // The family is told by address, so it has to be passed on by reference or pointer; a copy of
    // kListBox would be taken for the grid.
    if (&family == &kListBox) return Under{HandleOf(list.get()), list.get(), {L"a", L"b", L"c"}, 3, L"b"};
    return Under{HandleOf(gridCtrl.get()), gridCtrl.get(), {L"t1", L"t2", L"t4"}, 4, L"t2"};
  }

  std::unique_ptr<CQVSGridCtrl> gridCtrl;
};

TEST_F(ItemListExportsTest, BothFamiliesReadAndSelectTheirItemsAlike) {
  for (const ListFamily* family : {&kListBox, &kGrid}) {
    SCOPED_TRACE(family->name);
    const Under u = Of(*family);
    void* first = ItemOf(u.ctrl, u.ids[0]);
    void* second = ItemOf(u.ctrl, u.ids[1]);
    void* last = ItemOf(u.ctrl, u.ids[2]);
    ASSERT_TRUE(first && second && last);
    EXPECT_EQ(family->count(u.control), u.count);
    EXPECT_EQ(family->getItem(u.control, 0), first);
    // Indices run from 0 to count - 1: for the list box 2 is c and 3 gives null, for the grid 3 is
    // t4 and 4 gives null.
    EXPECT_EQ(family->getItem(u.control, u.count - 1), last);
    EXPECT_EQ(family->getItem(u.control, u.count), nullptr);
    EXPECT_EQ(family->getItem(u.control, -1), nullptr);
    EXPECT_EQ(family->byId(u.control, u.ids[1]), second);
    EXPECT_EQ(family->byId(u.control, L"nosuch"), nullptr);
    EXPECT_EQ(family->byText(u.control, u.secondText), second);  // the texts are upper case
    EXPECT_EQ(family->byText(u.control, L"nosuch"), nullptr);
    EXPECT_STREQ(family->id(u.control, second), u.ids[1]);
    // The element handle is the pointer FindItemById gives, whereas the item handle is the node
    // address from ItemOf. The two name the same item but are not interchangeable as arguments.
    EXPECT_EQ(family->element(u.control, first), u.ctrl->FindItemById(u.ids[0]));
    // Neighbours: null at the ends.
    EXPECT_EQ(family->prev(u.control, first), nullptr);
    EXPECT_EQ(family->next(u.control, first), second);
    EXPECT_EQ(family->prev(u.control, second), first);
    EXPECT_EQ(family->next(u.control, last), nullptr);
    // Data is pointer-sized; all ones stays all ones.
    for (DWORD_PTR data : {static_cast<DWORD_PTR>(0x12345678) << 16, ~static_cast<DWORD_PTR>(0)}) {
      // On a 64-bit build 0x12345678 << 16 is 0x123456780000, whose upper digits would be lost in
      // 32 bits. All ones must come back as plain data and not be taken for an error mark.
      EXPECT_EQ(family->setData(u.control, second, data), QVS_OK);
      EXPECT_EQ(family->getData(u.control, second), data);
    }
    // Selecting, and null clearing the selection.
    EXPECT_EQ(family->selected(u.control), nullptr);
    EXPECT_EQ(family->select(u.control, second), QVS_OK);
    EXPECT_EQ(family->selected(u.control), second);
    // Null is a valid argument here and means no item, while a handle that names no item is
    // refused with QVS_E_NOTFOUND in the last test.
    EXPECT_EQ(family->select(u.control, nullptr), QVS_OK);
    EXPECT_EQ(family->selected(u.control), nullptr);
  }
}

TEST_F(ItemListExportsTest, BothFamiliesWriteAndCopyItemPartsAlike) {
  for (const ListFamily* family : {&kListBox, &kGrid}) {
    SCOPED_TRACE(family->name);
    const Under u = Of(*family);
    void* item = ItemOf(u.ctrl, u.ids[0]);
    wchar_t buffer[16];
    // No part is named in the write or in the read below, so both have to settle on the same
    // default part.
    EXPECT_EQ(family->setText(u.control, item, L"Zed", nullptr), QVS_OK);
    EXPECT_EQ(family->getText(u.control, item, nullptr, buffer, 16), QVS_OK);
    EXPECT_STREQ(buffer, L"Zed");
    // One character longer than the buffer: cut, terminated, 29.
    wmemset(buffer, L'#', 16);
    // The length counts the terminator, so 3 leaves room for "Ze" of "Zed". The # fill makes a
    // missing terminator visible, because the string would then run on into it.
    EXPECT_EQ(family->getText(u.control, item, nullptr, buffer, 3), QVS_E_BUFFERTOOSMALL);
    EXPECT_STREQ(buffer, L"Ze");
    // The property's name, then its value, then the part.
    void* element = family->element(u.control, item);
    EXPECT_EQ(family->setProp(u.control, item, L"tooltip", L"Tip", L"text"), QVS_OK);
    // Read back through the general element export, which shows that the family's setter wrote to
    // the element its own element getter hands out.
    EXPECT_EQ(qvsGetElementProp(element, L"tooltip", buffer, 16, L"text"), QVS_OK);
    EXPECT_STREQ(buffer, L"Tip");
    // The image is remembered by the item.
    family->setImage(u.control, item, L"pic.png", nullptr);
    // A dynamic_cast cannot start from void*, so the handle first gets back the type it was handed
    // out as.
    auto* ctrlItem = dynamic_cast<CQVSCtrlItem*>(static_cast<CQVSDrawElementInst*>(element));
    EXPECT_STREQ(ctrlItem->GetImageSource().GetString(), L"pic.png");

    // Each row spoils one argument and keeps the others valid, so a refusal can only come from
    // that one. Null arguments answer QVS_E_NULLARG, a different code from the one for handles
    // that are not null but name nothing.
    const struct {
      const char* what;
      void* control;
      void* item;
      wchar_t* buffer;
      int length;
    } nulls[] = {
        {"null control", nullptr, item, buffer, 16},
        {"null item", u.control, nullptr, buffer, 16},
        {"null buffer", u.control, item, nullptr, 16},
        {"length 0", u.control, item, buffer, 0},
    };
    for (const auto& c : nulls)
      EXPECT_EQ(family->getText(c.control, c.item, nullptr, c.buffer, c.length), QVS_E_NULLARG) << c.what;
    // The property's name is required, while the part may be null.
    EXPECT_EQ(family->setProp(u.control, item, nullptr, L"v", nullptr), QVS_E_NULLARG);
  }
}

TEST_F(ItemListExportsTest, HandlesThatNameNoLiveItemOfTheControlAnswer18OrNull) {
  // A list box that goes away, with one of its items.
  std::unique_ptr<CQVSListBox> gone = MakeOther<CQVSListBox>(L"lb");
  ASSERT_NE(gone, nullptr);
  // Both handles are taken before Drop, which resets the pointer they come from. Afterwards they
  // are only addresses to pass in and must not be dereferenced here.
  void* goneControl = HandleOf(gone.get());
  void* goneItem = ItemOf(gone.get(), L"a");
  Drop(gone);
  // An item deleted from each control.
  void* deletedA = ItemOf(list.get(), L"c");
  void* deletedT = ItemOf(gridCtrl.get(), L"t4");
  // deletedA is item c, in spite of its name. Item a stays alive, because the rows below need a
  // live list box item to offer to the grid's exports.
  ASSERT_EQ(qvsListBoxDeleteItem(HandleOf(list.get()), deletedA), QVS_OK);
  ASSERT_EQ(qvsGridDeleteItem(HandleOf(gridCtrl.get()), deletedT), QVS_OK);

  void* listHandle = HandleOf(list.get());
  void* gridHandle = HandleOf(gridCtrl.get());
  void* listItem = ItemOf(list.get(), L"a");
  void* gridItem = ItemOf(gridCtrl.get(), L"t1");
  // The address of a local variable is a pointer that is not null and was never handed out as a
  // control or an item.
  int madeUp = 0;
  // The family says which exports are asked, apart from what the handles are. In the rows for the
  // other kind, control and item do belong together and are both alive; only the family does not
  // fit them.
  const struct {
    const char* what;
    const ListFamily* family;
    void* control;
    void* item;
  } cases[] = {
      {"deleted item", &kListBox, listHandle, deletedA},
      {"deleted item", &kGrid, gridHandle, deletedT},
      {"another control's item", &kListBox, listHandle, gridItem},
      {"another control's item", &kGrid, gridHandle, listItem},
      {"a control of the other kind", &kListBox, gridHandle, gridItem},
      {"a control of the other kind", &kGrid, listHandle, listItem},
      {"a destroyed control", &kListBox, goneControl, goneItem},
      {"a made-up item", &kListBox, listHandle, &madeUp},
      {"a made-up control", &kGrid, &madeUp, gridItem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " / " + c.family->name);
    const ListFamily& f = *c.family;
    wchar_t buffer[8] = L"";
    EXPECT_EQ(f.element(c.control, c.item), nullptr);
    EXPECT_EQ(f.id(c.control, c.item), nullptr);
    EXPECT_EQ(f.getData(c.control, c.item), 0u);
    // A different code from the null-argument one: the handle is present but names nothing of this
    // control.
    EXPECT_EQ(f.setData(c.control, c.item, 7), QVS_E_NOTFOUND);
    EXPECT_EQ(f.prev(c.control, c.item), nullptr);
    EXPECT_EQ(f.next(c.control, c.item), nullptr);
    EXPECT_EQ(f.setProp(c.control, c.item, L"text", L"x", nullptr), QVS_E_NOTFOUND);
    EXPECT_EQ(f.getText(c.control, c.item, nullptr, buffer, 8), QVS_E_NOTFOUND);
    EXPECT_EQ(f.setText(c.control, c.item, L"x", nullptr), QVS_E_NOTFOUND);
    EXPECT_EQ(f.setImage(c.control, c.item, L"x.png", nullptr), QVS_E_NOTFOUND);
    // A handle that names no item must be refused, not treated like null, which would clear the
    // selection.
    EXPECT_EQ(f.select(c.control, c.item), QVS_E_NOTFOUND);
    // For the deleted items this is a second deletion, which has to be refused like the other
    // calls.
    EXPECT_EQ(f.remove(c.control, c.item), QVS_E_NOTFOUND);
  }
  // A control that names no live control of the kind has no items.
  for (void* control : {goneControl, gridHandle}) {
    // The grid's handle is alive, yet to the list box exports it counts as no control, just like
    // the destroyed one.
    EXPECT_EQ(qvsListBoxGetItemCount(control), 0);
    EXPECT_EQ(qvsListBoxGetItem(control, 0), nullptr);
    EXPECT_EQ(qvsListBoxGetItemById(control, L"a"), nullptr);
    EXPECT_EQ(qvsListBoxGetCurSel(control), nullptr);
  }
  // Nothing was changed on the live controls.
  EXPECT_EQ(Order(), L"a,b");
  // Four items less t4. The list box likewise keeps a and b, so no refused removal took effect.
  EXPECT_EQ(qvsGridGetItemCount(gridHandle), 3);
}

}  // namespace
}  // namespace listbox_test

// The menu kind: menu windows of a loaded document at three screen dpi with
// nested entries, menu resources, copies that replace entries, and the
// menu's lack of names, inheritance and element settings.
#include <memory>
#include <string>

#include "skin/ctrlskins/menu_skin.h"
#include "skin/model/skin_resources.h"
#include "skin/tests/bar_skin_fixture.h"

namespace {

using MenuSkinTest = BarSkinTest;

// The cast is unchecked, so the list must hold menu entries only. Callers test the result for null
// before reading from it, except where they go straight on to the sub-entries of an entry the
// document is known to have.
const CQVSMenuItemInfo* ItemAt(const CQVList2& items, int index) {
  return static_cast<const CQVSMenuItemInfo*>(CQVList2::GetNodeAt(items.GetHead(), index));
}

// The ids of a list of entries with their sub-entries in brackets: "a(b(c)),d".
std::wstring Shape(const CQVList2& items) {
  // Each level builds its own string, so the first sub-entry gets no comma. For "recent" the inner
  // call returns "r1,r2" and the outer one makes "recent(r1,r2)" of it.
  std::wstring text;
  for (CQVListNode* n = items.GetHead(); n != nullptr; n = n->GetNext()) {
    const auto* item = static_cast<const CQVSMenuItemInfo*>(n);
    if (!text.empty()) text += L',';
    text += item->m_strId.GetString();
    if (item->m_subItems.GetCount() > 0) text += L"(" + Shape(item->m_subItems) + L")";
  }
  return text;
}

// The first window mixes the case of its values ("SubMenu", "Separator", "TRUE") and uses words
// that aren't recognized ("checkbox", "no", "yes"). The second lacks "menuinfo", and the third
// derives from the first with an empty "menuinfo", so whatever it held after deriving would have
// to be inherited.
const char kDocument[] =
    "<window name=\"menu\" type=\"menu\"><menuitem id=\"early\"/><property/>"
    "<menuinfo itemwidth=\"100\" itemheight=\"20\" itemtemplate=\"it\" submenutemplate=\"\"/>"
    "<menuitem id=\"file\" type=\"SubMenu\" text=\"File\"><menuitem id=\"open\" command=\"cmd\"/>"
    "<menuitem id=\"recent\" type=\"submenu\"><menuitem id=\"r1\"/><menuitem id=\"r2\"/></menuitem>"
    "<menuitem id=\"sep\" type=\"Separator\"/></menuitem>"
    "<menuitem id=\"opt\" type=\"checkbox\" enable=\"no\" check=\"yes\"/>"
    "<menuitem id=\"off\" type=\"check\" enable=\"false\" check=\"TRUE\"/></window>"
    "<window name=\"noinfo\" type=\"menu\"><menuitem id=\"x\"/></window>"
    "<window name=\"kid\" type=\"menu\" derive=\"menu\"><menuinfo/></window>";

TEST_P(MenuSkinTest, MenuWindowsOfALoadedDocument) {
  LoadWindows(kDocument);
  auto* menu = Window<CQVSMenuInfo>(L"menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetType(), 71u);
  EXPECT_STREQ(menu->GetWindowClassName(), L"#32768");
  EXPECT_EQ(menu->m_bEnableHScroll, 0);
  EXPECT_EQ(menu->m_bEnableVScroll, 0);
  ExpectSize(menu->m_itemWidth, 100, Scaled(100), "itemwidth");
  ExpectSize(menu->m_itemHeight, 20, Scaled(20), "itemheight");
  EXPECT_STREQ(menu->m_strItemTemplate.GetString(), L"it");
  // One bit for each of the four attributes given in "menuinfo". The template "submenutemplate" is
  // given as an empty text and still counts as set.
  EXPECT_EQ(menu->m_ullMenuBits, 0x1u | 0x2 | 0x4 | 0x8);
  EXPECT_NE(menu->m_dwInfoPos, 0u);
  // Sub-menus in document order at every level; the entry before "menuinfo" is not seen.
  EXPECT_EQ(Shape(menu->m_items), L"file(open,recent(r1,r2),sep),opt,off");

  // The bits tell which attributes an entry got. "file" has an id, a type and a text: 0x1, 0x2 and
  // 0x8. The unknown type "checkbox" becomes a plain string entry and leaves 0x2 out, but "no" and
  // "yes" set 0x100 and 0x200 although the entry stays enabled and unchecked.
  struct Case {
    const CQVSMenuItemInfo* item;
    int type;
    int enable;
    int check;
    ULONGLONG bits;
  } const cases[] = {
      {ItemAt(menu->m_items, 0), QVS_MI_SUBMENU, 1, 0, 0x1 | 0x2 | 0x8},
      {ItemAt(ItemAt(menu->m_items, 0)->m_subItems, 2), QVS_MI_SEPARATOR, 1, 0, 0x1 | 0x2},
      {ItemAt(menu->m_items, 1), QVS_MI_STRING, 1, 0, 0x1 | 0x100 | 0x200},  // "checkbox", "no", "yes"
      {ItemAt(menu->m_items, 2), QVS_MI_CHECK, 0, 1, 0x1 | 0x2 | 0x100 | 0x200},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.item, nullptr);
    EXPECT_EQ(c.item->m_nType, c.type) << c.item->m_strId.GetString();
    EXPECT_EQ(c.item->m_bEnable, c.enable) << c.item->m_strId.GetString();
    EXPECT_EQ(c.item->m_bCheck, c.check) << c.item->m_strId.GetString();
    EXPECT_EQ(c.item->m_ullBits, c.bits) << c.item->m_strId.GetString();
    EXPECT_NE(c.item->m_dwNodePos, 0u);
  }

  // Without "menuinfo" no entry is read.
  auto* noinfo = Window<CQVSMenuInfo>(L"noinfo");
  ASSERT_NE(noinfo, nullptr);
  EXPECT_EQ(noinfo->m_items.GetCount(), 0);
  EXPECT_EQ(noinfo->m_dwInfoPos, 0u);

  // A derived menu takes no menu data and no entries; by name only the base control answers.
  auto* kid = Window<CQVSMenuInfo>(L"kid");
  ASSERT_NE(kid, nullptr);
  // The chain is applied to a clone, so the loaded object stays as it was read. The unique pointer
  // owns the clone, and the cast result below only borrows it.
  std::unique_ptr<CQVSObject> clone(kid->Clone(kid->GetObjId()));
  auto* derived = dynamic_cast<CQVSMenuInfo*>(clone.get());
  ASSERT_NE(derived, nullptr);
  // The base has three entries and all four bits set, so the zeros below can't come from an empty
  // base.
  set.ApplyDeriveChain(derived, L"menu");
  EXPECT_EQ(derived->m_items.GetCount(), 0);
  EXPECT_EQ(derived->m_ullMenuBits, 0u);
  // Even "itemwidth", which "menuinfo" accepts as an attribute, can't be set by name.
  EXPECT_EQ(derived->PutPropText(L"itemwidth", L"5", L"API", nullptr), QVS_E_NOTSUPPORTED);

  // The flag is needed because the check inside the loop would pass unnoticed if the document held
  // no such object.
  bool root = false;
  for (const auto& object : set.FindDocument(menu->GetObjId())->GetObjects()) {
    if (object->GetType() == 70 && dynamic_cast<CQVSMenuRoot*>(object.get()) != nullptr) {
      EXPECT_STREQ(object->GetId().GetString(), L"Menu");
      root = true;
    }
  }
  EXPECT_TRUE(root);
}

// A TEST_P body doesn't run until its suite is instantiated with parameters, here the screen dpi.
QVS_DPI_SUITE(MenuSkinTest);

// Copying doesn't depend on the dpi, so these tests use the plain fixture and run once.
class MenuCopyTest : public SkinSetTest {};

TEST_F(MenuCopyTest, CopiesReplaceEntriesAndResourcesReadThemNested) {
  // The stream is a temporary that closes at the end of this statement, so the whole file is
  // written before it is loaded below.
  std::ofstream(folder.NativePath("skin.xml"))
      << "<theme><manifest/><dsmenu><menu id=\"ctx\"><menuitem id=\"a\" type=\"submenu\">"
         "<menuitem id=\"a1\"/></menuitem><menuitem id=\"b\" enable=\"false\"/></menu></dsmenu>"
         "<dswindow><window name=\"m1\" type=\"menu\"><menuinfo/><menuitem id=\"x\"><menuitem id=\"x1\"/>"
         "</menuitem></window><window name=\"m2\" type=\"menu\"><menuinfo itemwidth=\"7\"/>"
         "<menuitem id=\"y\"/><menuitem id=\"z\"/></window></dswindow></theme>";
  ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  CQVSResMenu* res = set.FindMenu(L"ctx");
  ASSERT_NE(res, nullptr);
  // A resource keeps its top entries in a vector, unlike a menu window with its list, so only the
  // sub-entries can go through Shape.
  ASSERT_EQ(res->m_items.size(), 2u);
  EXPECT_EQ(Shape(res->m_items[0]->m_subItems), L"a1");
  EXPECT_EQ(res->m_items[1]->m_bEnable, 0);
  EXPECT_NE(res->m_items[0]->m_dwNodePos, 0u);

  auto* m1 = dynamic_cast<CQVSMenuInfo*>(set.FindWindowObj(L"m1", L'-'));
  auto* m2 = dynamic_cast<CQVSMenuInfo*>(set.FindWindowObj(L"m2", L'-'));
  ASSERT_NE(m1, nullptr);
  ASSERT_NE(m2, nullptr);
  // Unlike the tool bar and tree copies, an info copy replaces the target's entries.
  m1->CopyTo(m2);
  // The target had y and z and a width of 7. It now has the entries of the source with their
  // sub-entries, and also the unset width and the empty bits of the source.
  EXPECT_EQ(Shape(m2->m_items), L"x(x1)");
  EXPECT_EQ(m2->m_ullMenuBits, 0u);
  EXPECT_EQ(m2->m_itemWidth.m_value, 0);
  // Entries read from a document have a position other than 0; the copy doesn't take it over.
  EXPECT_EQ(ItemAt(m2->m_items, 0)->m_dwNodePos, 0u);
  // An entry copy replaces the target's sub-entries.
  CQVSMenuItemInfo target;
  target.m_subItems.AddTail(new CQVSMenuItemInfo());
  target.m_subItems.AddTail(new CQVSMenuItemInfo());
  // The source still has its entry and sub-entry after the copy above, so that copy duplicated
  // them and didn't move them.
  ItemAt(m1->m_items, 0)->CopyTo(&target);
  EXPECT_EQ(Shape(target.m_subItems), L"x1");
  EXPECT_STREQ(target.m_strId.GetString(), L"x");
}

}  // namespace

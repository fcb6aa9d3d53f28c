// Group elements: the search by path, the window a group stands for, its
// properties, copies with their children and overrides, and loading.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "skin/ctrlskins/ctrl_data.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "testing/temp_program_folder.h"

#include "skin/tests/skin_set_fixture.h"

namespace {

// A window definition as the set keeps it: control data, a name in the window
// table, and element look-ups by path.
class WindowDef : public CQVSObject, public CQVSCtrlInfoData, public CQVSElementLookup {
 public:
  // The name is set first because AddName receives nothing but the object, so the name has to be
  // in it by then. Once constructed, the window can be found by its name.
  WindowDef(DWORD id, CQVSSet* set, const wchar_t* name) : CQVSObject(45, id, set), CQVSCtrlInfoData(set) {
    SetIdText(name);
    set->RegisterObject(this);
    set->AddName(this);
  }
  // Records the question and returns a canned answer, so a test can check that a group passed path
  // and type on unchanged.
  CQVSDrawElement* LookupElement(const wchar_t* path, DWORD type) override {
    asked = path;
    askedType = type;
    return answer;
  }
  CQVString asked;
  DWORD askedType = 0;
  // Not owned; it stays null, meaning "not found", until a test points it at an element.
  CQVSDrawElement* answer = nullptr;
};

class GroupTest : public SkinSetTest {
 protected:
  void SetUp() override {
    // The log is a global, so each test makes its own here and TearDown destroys it.
    g_pQVMlog = CQVMlog::Create();
    ASSERT_NE(g_pQVMlog, nullptr);
    g_pQVMlog->SetThreshold(100);  // the search's trace lines too
  }
  void TearDown() override {
    CQVMlog::DestroyGlobal(g_pQVMlog);
    // Fixture members are destroyed after TearDown, so the global is cleared rather than left
    // pointing at a destroyed log.
    g_pQVMlog = nullptr;
  }
  // Creates an element with a fresh id, registers it in the set and appends it to the parent. The
  // parent owns it from then on and deletes it with itself, so callers must not delete the
  // returned pointer.
  template <class T>
  T* Add(CQVSDrawElementGroup* parent, const wchar_t* name) {
    auto* element = new T(set.NextObjId(1), &set);
    element->SetNameText(name);
    set.RegisterObject(element);
    parent->m_children.AddTail(element);
    return element;
  }
  // Reads the whole log file again on each call. Its text grows during a test, so a match may stem
  // from an earlier search; expected lines have to differ from each other to prove anything.
  std::string Log() const {
    std::ifstream in(folder.NativePath("qvskin.log"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(GroupTest, FindChildWalksThePathAndLogsMismatches) {
  // Owns the whole tree; the raw pointers below are valid only while root lives.
  auto root = std::make_unique<CQVSDrawElementGroup>(set.NextObjId(1), &set);
  auto* title = Add<CQVSDrawElementText>(root.get(), L"title");
  auto* panel = Add<CQVSDrawElementGroup>(root.get(), L"panel");
  auto* ok = Add<CQVSDrawElementText>(panel, L"ok");
  struct Case {
    const wchar_t* path;
    UINT type;
    CQVSDrawElement* found;
    // A part of the line the search must log, not the whole line.
    const char* logged;
  };
  // Both slashes separate, leading ones are skipped and case is ignored. A wrong type is logged
  // but the element is still returned. The log quotes the path as asked ("Ok", not "ok"), and a
  // failed step logs the rest of the path from there: "missing" once panel was entered, but
  // "nothing/ok" when the first step fails.
  const Case cases[] = {
      {L"\\panel\\ok", 19, ok, "success find element=ok,type=19"},
      {L"//PANEL/Ok", 19, ok, "success find element=Ok,type=19"},
      {L"panel", 0, panel, "element type mismatch: element=panel,type=0"},
      {L"panel", 18, panel, "element type mismatch: element=panel,type=18"},
      {L"title/x", 0, nullptr, "element type mismatch: element=title not a group"},
      {L"panel\\missing", 0, nullptr, "element not find: element=missing,type=0"},
      {L"nothing/ok", 24, nullptr, "element not find: element=nothing/ok,type=24"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(root->FindChild(c.path, c.type), c.found) << c.path;
    EXPECT_NE(Log().find(c.logged), std::string::npos) << c.path;
  }
  EXPECT_EQ(title->GetType(), 19u);
  // The search also logs its input, with the path exactly as given, leading slash included.
  EXPECT_NE(Log().find("IN:path=\\panel\\ok,type=19"), std::string::npos);
}

TEST_F(GroupTest, TheWindowDefinitionAnswersWhatTheChildrenDoNot) {
  WindowDef window(set.NextObjId(1), &set, L"toolbox");
  CQVSDrawElementText inWindow(set.NextObjId(1), &set);
  window.answer = &inWindow;
  // Unscaled value first, scaled value second; the fixed width read below is the scaled 60.
  window.m_ctlWidth = {40, 60};
  // Writing the field directly does not mark it as set, so the bit is added by hand; the group
  // takes the window's width only when it is marked.
  window.m_ullInfoBits |= QvsCtrlDataProp::m_ctlWidth;

  CQVSDrawElementGroup group(set.NextObjId(1), &set);
  int size = 0;
  // With neither a width of its own nor a window, the group reports that it has no fixed width.
  EXPECT_EQ(group.GetFixedWidth(&size), 0);
  DWORD flags = 0;
  // The window was registered above, which matters because the name is looked up during this call
  // and not at first use.
  EXPECT_EQ(group.PutPropText(L"window", L"toolbox", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x12u);
  EXPECT_EQ(group.m_dwWindowId, window.GetObjId());  // resolved at once
  EXPECT_EQ(group.GetWindowDef(), &window);

  // The group has no children, so the question goes to the window definition with the path
  // untouched, leading slash included.
  EXPECT_EQ(group.FindChild(L"/list/item", 19), &inWindow);
  EXPECT_STREQ(window.asked.GetString(), L"/list/item");
  EXPECT_EQ(window.askedType, 19u);

  // The group's own width first, else the window definition's, which has no height.
  EXPECT_EQ(group.GetFixedWidth(&size), 1);
  EXPECT_EQ(size, 60);
  EXPECT_EQ(group.GetFixedHeight(&size), 0);
  group.m_width = {10, 15};
  // With this bit set the group's own 15 takes precedence over the window's 60.
  group.m_ullBits |= QvsElementProp::m_width;
  EXPECT_EQ(group.GetFixedWidth(&size), 1);
  EXPECT_EQ(size, 15);

  // An unknown name leaves no window; a null text changes nothing.
  EXPECT_EQ(group.PutPropText(L"window", L"nowhere", L"API", nullptr), QVS_OK);
  EXPECT_EQ(group.m_dwWindowId, 0u);
  EXPECT_EQ(group.GetWindowDef(), nullptr);
  EXPECT_EQ(group.PutPropText(L"window", nullptr, L"API", nullptr), QVS_OK);
  EXPECT_STREQ(group.m_strWindow.GetString(), L"nowhere");
  // The first window still has its answer ready, so a null result shows that the group no longer
  // asks it.
  EXPECT_EQ(group.FindChild(L"item", 0), nullptr);
}

TEST_F(GroupTest, GroupProperties) {
  CQVSDrawElementGroup group(1, &set);
  EXPECT_EQ(group.GetType(), static_cast<UINT>(QVS_OBJ_GROUP));
  EXPECT_EQ(group.IsGroup(), 1);
  // Two rounds take check from 0 to 1 and back to 0.
  for (int round = 0; round < 2; ++round) {
    DWORD flags = 0;
    EXPECT_EQ(group.TogglePropValue(L"check", L"API", &flags), QVS_OK);
    EXPECT_EQ(flags, 0x19u);
  }
  EXPECT_EQ(group.m_bCheck, 0);
  // Back at its default value, check is still marked: the bit says that it was written, not that
  // it differs.
  EXPECT_EQ(group.m_ullGroupBits, 0x8u);

  DWORD flags = 0;
  EXPECT_EQ(group.PutPropText(L"select", L"true", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x19u);
  flags = 0;
  EXPECT_EQ(group.PutPropText(L"group", L"tabs", L"API", &flags), QVS_OK);
  // Renaming the radio group reports no change flags, whereas check and select report 0x19.
  EXPECT_EQ(flags, 0u);
  CQVString text;
  EXPECT_EQ(group.GetPropText(L"select", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"true");
  EXPECT_EQ(group.GetPropText(L"group", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"tabs");

  // The group type has no reader or writer of its own kind.
  EXPECT_EQ(group.PutPropText(L"type", L"closebtn", L"API", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(group.m_nGroupType, 0);
  EXPECT_EQ(group.GetPropText(L"type", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);

  flags = 0;
  EXPECT_EQ(group.RemoveProp(L"select", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(group.m_ullGroupBits & QvsGroupProp::m_bSelect, 0u);
  ULONGLONG* bits = nullptr;
  ULONGLONG mask = 0;
  EXPECT_EQ(group.GetPropFlag(L"text", &bits, &mask), QVS_OK);
  // The caller gets the address of the group's own flag word, not a copy, so a write through it
  // changes the group.
  EXPECT_EQ(bits, &group.m_ullGroupBits);
  EXPECT_EQ(mask, 0x40u);
  // Element names still reach the element.
  EXPECT_EQ(group.TogglePropValue(L"visible", L"API", nullptr), QVS_OK);
  EXPECT_EQ(group.m_bVisible, 0);
}

TEST_F(GroupTest, CopiesCloneChildrenAndOverrides) {
  auto group = std::make_unique<CQVSDrawElementGroup>(set.NextObjId(1), &set);
  auto* line = Add<CQVSDrawElementLine>(group.get(), L"line");
  auto* inner = Add<CQVSDrawElementGroup>(group.get(), L"inner");
  Add<CQVSDrawElementText>(inner, L"deep");
  // The last argument is the node number, given as 42 so that a copy which kept it could be told
  // from one that did not.
  group->m_overrides.AddTail(new CQVSGroupElement(L"line", L"visible", L"false", 42));
  group->SetNameText(L"g");
  group->m_bSelect = 1;

  // The clone gets a new id of its own, and the unique_ptr owns it together with its cloned
  // children.
  std::unique_ptr<CQVSObject> clone(group->Clone(set.NextObjId(1)));
  auto* copy = dynamic_cast<CQVSDrawElementGroup*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_bSelect, 1);
  ASSERT_EQ(copy->m_children.GetCount(), 2);
  // The source must still have both children: an element is itself a list node, so adding it to a
  // second list instead of cloning it would take it from the first.
  ASSERT_EQ(group->m_children.GetCount(), 2);
  CQVSDrawElement* first = QvsElementOf(copy->m_children.GetHead());
  EXPECT_NE(first, line);
  EXPECT_NE(first->GetObjId(), line->GetObjId());
  EXPECT_STREQ(first->GetName().GetString(), L"line");
  // Cloning goes by the real class of each child, so a line stays a line and does not shrink to
  // the base element.
  EXPECT_NE(dynamic_cast<CQVSDrawElementLine*>(first), nullptr);
  auto* innerCopy = dynamic_cast<CQVSDrawElementGroup*>(QvsElementOf(first->GetNext()));
  ASSERT_NE(innerCopy, nullptr);
  // The copy goes down through nested groups, not just one level.
  EXPECT_EQ(innerCopy->m_children.GetCount(), 1);
  ASSERT_EQ(copy->m_overrides.GetCount(), 1);
  const auto* entry = static_cast<CQVSGroupElement*>(copy->m_overrides.GetHead());
  EXPECT_STREQ(entry->m_strId.GetString(), L"line");
  EXPECT_STREQ(entry->m_strValue.GetString(), L"false");
  // The override's texts are copied but its node number is not: 42 becomes 0.
  EXPECT_EQ(entry->m_dwNode, 0u);
  EXPECT_EQ(copy->FindChild(L"inner/deep", 19)->GetType(), 19u);

  // Deleting a group deletes its children and takes them out of the set's map.
  const DWORD lineId = line->GetObjId();
  ASSERT_EQ(set.FindObject(lineId), line);
  group.reset();
  EXPECT_EQ(set.FindObject(lineId), nullptr);
}

TEST_F(GroupTest, LoadsGroupAttributesAndOverrideNodes) {
  CMarkup reader;
  Open(reader,
       L"<group name='bar' ctlpart='CloseBtn' enable='false' check='TRUE' select='maybe' text='' group='g1'>"
       L"<element id='a' property='visible' value='false'/><line name='l'/><element id='b'/></group>");
  CQVSDrawElementGroup group(set.NextObjId(1), &set);
  EXPECT_EQ(set.GetTempXML()->LoadGroupElement(&reader, &group, nullptr), QVS_OK);
  EXPECT_STREQ(group.GetName().GetString(), L"bar");
  // "CloseBtn" is recognised whatever its case and gives type 3.
  EXPECT_EQ(group.m_nGroupType, 3);
  EXPECT_EQ(group.m_bEnable, 0);
  EXPECT_EQ(group.m_bCheck, 1);
  // "maybe" is not "true", so select stays 0, yet the attribute is marked below.
  EXPECT_EQ(group.m_bSelect, 0);
  EXPECT_STREQ(group.m_strGroup.GetString(), L"g1");
  // Six attributes, six bits; the empty text counts as set and the name is not kept in this word.
  EXPECT_EQ(group.m_ullGroupBits, 0x1u | 0x4u | 0x8u | 0x10u | 0x40u | 0x80u);  // no "window"
  EXPECT_EQ(group.m_children.GetCount(), 0);  // children are the tree loader's
  // The line element between the two override nodes is passed over without ending the search.
  ASSERT_EQ(group.m_overrides.GetCount(), 2);
  const auto* a = static_cast<CQVSGroupElement*>(group.m_overrides.GetHead());
  const auto* b = static_cast<CQVSGroupElement*>(a->GetNext());
  EXPECT_STREQ(a->m_strProp.GetString(), L"visible");
  EXPECT_STREQ(b->m_strId.GetString(), L"b");
  EXPECT_TRUE(b->m_strProp.IsEmpty());
  // Node numbers rise in document order, so they can tell which override came first.
  EXPECT_GT(b->m_dwNode, a->m_dwNode);
  // Reading the overrides must leave the reader on the group, or whoever reads next would start
  // from the wrong tag.
  EXPECT_STREQ(reader.GetTagName().GetString(), L"group");

  CMarkup bare;
  Open(bare, L"<group ctlpart='other' window=''><line/></group>");
  CQVSDrawElementGroup plain(set.NextObjId(1), &set);
  // A type other than 0, so that "left alone" can be told from "reset".
  plain.m_nGroupType = 2;
  set.GetTempXML()->LoadGroupElement(&bare, &plain, nullptr);
  EXPECT_EQ(plain.m_nGroupType, 2);
  // The unknown "other" neither changes the type nor sets a bit, so 0x2 is the only mark.
  EXPECT_EQ(plain.m_ullGroupBits, 0x2u);  // an empty window name is marked
  // The only child is a line, so there is no override to load and the call says so.
  EXPECT_EQ(set.GetTempXML()->LoadGroupElementOverrides(&bare, &plain), QVS_E_NOTFOUND);
}

}  // namespace

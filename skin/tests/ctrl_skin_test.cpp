// Control infos: the "property" child, writes by name with their caches, the
// effective value through "derive", fonts, commands and cursors, element
// search by path, copying and inheritance.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "skin/ctrlskins/button_skin.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace {

// Counts the places where the text occurs; the search resumes one character after each hit, so
// overlapping hits count too.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// A 16x16 monochrome cursor file.
std::string CursorFile() {
  std::string s;
  // Cursor files are little-endian, so the low byte goes first; u32 builds on this and writes its
  // low half first.
  auto u16 = [&](int v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  auto u32 = [&](uint32_t v) {
    u16(static_cast<int>(v & 0xFFFF));
    u16(static_cast<int>(v >> 16));
  };
  // The directory header: a reserved zero, type 2 for a cursor (1 would be an icon), and one
  // image.
  u16(0), u16(2), u16(1);
  s.append({16, 16, 2, 0});
  // The hot spot at 0,0, then the size of the image data, 40 + 8 + 128 = 176 bytes, and its offset
  // 22, which is the 6-byte header plus this 16-byte entry. Both numbers must follow any change to
  // the data below.
  u16(0), u16(0), u32(40 + 8 + 16 * 4 * 2), u32(22);
  // The bitmap header gives a height of 32 for a 16-pixel cursor because it counts the colour rows
  // and the mask rows together.
  u32(40), u32(16), u32(32), u16(1), u16(1);
  for (int i = 0; i < 4; ++i) u32(0);
  // Two palette entries are used, black and then white; they are the 8 bytes in the size above.
  u32(2), u32(0), u32(0x000000), u32(0xFFFFFF);
  // Rows of 16 one-bit pixels are padded to 4 bytes. The colour bits come first, all ones and so
  // white, then the mask, all zeros and so opaque.
  s.append(16 * 4, '\xFF');
  s.append(16 * 4, '\0');
  return s;
}

// Tests define windows in one set. The fixture owns them through infos, while the set is handed
// plain pointers.
class CtrlSkinTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(pelk::testing::OpenTestScreen()); }
  void TearDown() override {
    // The set was given plain pointers, so each info is unregistered while it is still alive;
    // clearing infos first would leave dangling pointers to unregister.
    for (auto& info : infos) set.UnregisterObject(info.get());
    infos.clear();
  }

  // A window definition of the set, named and registered as the loader does.
  template <class T = CQVSCtrl>
  T* Window(const wchar_t* name, const wchar_t* derive = L"") {
    auto info = std::make_unique<T>(set.NextObjId(1), &set);
    info->SetIdText(name);
    info->SetNameText(name);
    // Only the name of the parent is stored here. No data is inherited until a test calls
    // ApplyDeriveChain, which lets the parent be defined later or not at all.
    info->m_strDerive.Assign(derive);
    set.RegisterObject(info.get());
    // AddName receives nothing but the info, so the name has to be set before this call.
    set.AddName(info.get());
    infos.push_back(std::move(info));
    return static_cast<T*>(infos.back().get());
  }

  // Reads the "property" child of a window node the way the windows section does.
  void ReadWindow(CQVSCtrl* info, const wchar_t* window) {
    CMarkup reader;
    reader.SetSkinMode(true);
    // A failed ASSERT in this helper leaves only the helper; the calling test runs on with an info
    // that was not filled.
    ASSERT_TRUE(reader.SetDoc(window));
    ASSERT_TRUE(reader.FindElem(L"window"));
    EXPECT_EQ(set.GetTempXML()->_LoadCtrlProperty(&reader, info), QVS_OK);
  }

  void LoadResources(const std::string& sections) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadXMLFile opens it.
    std::ofstream(folder.NativePath("res.xml")) << "<theme><manifest/>" << sections << "</theme>";
    ASSERT_EQ(set.LoadXMLFile(L"res.xml"), QVS_OK);
  }

  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
  std::vector<std::unique_ptr<CQVSCtrl>> infos;
};

// Moves a bit into the upper half of the 64-bit set-bits: 0x4 * kHigh is bit 34, which a 32-bit
// mask would lose.
constexpr ULONGLONG kHigh = 1ull << 32;

TEST_F(CtrlSkinTest, PlainInfosAndTheirSections) {
  CQVSCtrl plain(5, &set);
  EXPECT_EQ(plain.GetType(), 45u);
  EXPECT_EQ(plain.GetKind(), 3);
  EXPECT_EQ(plain.GetWindowClassName(), nullptr);
  EXPECT_TRUE(plain.m_strType.IsEmpty());
  CQVSCtrlRoot root(6, &set);
  CQVSOtherCtrl other(7, &set);
  EXPECT_EQ(root.GetType(), 44u);
  EXPECT_STREQ(root.GetId().GetString(), L"Controls");
  EXPECT_EQ(other.GetType(), 46u);
  EXPECT_STREQ(other.GetId().GetString(), L"Other Controls");
  EXPECT_STREQ(other.GetName().GetString(), L"Other Controls");
  CQVString text;
  EXPECT_EQ(plain.GetPropText(L"nosuch", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(plain.MarkPropSet(L"nosuch", L"", nullptr), QVS_E_NOTSUPPORTED);
  // The name is a known property that can be read and written, yet a plain info refuses to toggle
  // it.
  EXPECT_EQ(plain.TogglePropValue(L"transparent", L"", nullptr), QVS_E_NOTSUPPORTED);
}

// Each row reads one property child and asks for the value and its set-bit by name. When both
// spellings are present, "transparent" wins over "btransparentbk". An unknown word for a flag
// counts as false and is still marked, but an empty one is not; an unknown word for a list such as
// "layout" leaves 0 and no mark.
TEST_F(CtrlSkinTest, PropertyChildAttributes) {
  struct Case {
    const wchar_t* property;
    const wchar_t* name;  // read back by name
    const wchar_t* value;
    ULONGLONG bit;  // expected set, 0 for unset
  } const cases[] = {
      {L"transparent=\"false\" btransparentbk=\"true\"", L"transparent", L"false", 0x800},
      {L"btransparentbk=\"true\"", L"transparent", L"true", 0x800},
      {L"transparent=\"maybe\"", L"transparent", L"false", 0x800},
      {L"transparent=\"\"", L"transparent", L"false", 0},
      {L"scrollmode=\"Content\"", L"scrollmode", L"1", 0x4 * kHigh},
      {L"scrollmode=\"fast\"", L"scrollmode", L"0", 0},
      {L"layout=\"VERTTB\"", L"layout", L"3", 0x10000000},
      {L"layout=\"diagonal\"", L"layout", L"0", 0},
      {L"colorstyle=\"gray\"", L"colorstyle", L"gray", 0x40 * kHigh},
      {L"hit=\"caption\"", L"hit", L"caption", 0x200},
      {L"text=\"\"", L"text", L"", 0x20000},  // a present text is marked even when empty
      {L"tooltips=\"Tip\"", L"tooltips", L"Tip", 0x400},
      {L"bkcolor=\"RGB(1,2,3)\"", L"bkcolor", L"RGB(1,2,3)", 0x100},
      {L"enablevscroll=\"FALSE\"", L"enablevscroll", L"false", 0x20 * kHigh},
      {L"onload=\"init()\"", L"onload", L"init()", 0x80000000u},
  };
  for (const Case& c : cases) {
    CQVSCtrl info(1, &set);
    ReadWindow(&info, (std::wstring(L"<window><property ") + c.property + L"/></window>").c_str());
    CQVString text;
    // GetPropText hands out the address of the bit word and the mask of the property, so the
    // caller tests the bit itself. For "scrollmode" the mask selects 0x4 * kHigh.
    ULONGLONG* bits = nullptr;
    ULONGLONG mask = 0;
    ASSERT_EQ(info.GetPropText(c.name, &text, &bits, &mask), QVS_OK) << c.property;
    EXPECT_STREQ(text.GetString(), c.value) << c.property;
    ASSERT_EQ(bits, &info.m_ullInfoBits);
    EXPECT_EQ(*bits & mask, c.bit) << c.property;
    // The position of the property child is recorded even when its attribute was not accepted.
    EXPECT_NE(info.m_dwPropPos, 0u);
  }
}

TEST_F(CtrlSkinTest, PropertyChildSizesPositionAndCachedNames) {
  LoadResources("<dscursor><cursor id=\"busy\" value=\"busy.cur\"/></dscursor>");
  // The names are looked up while the child is being read, so the cursor and this window must be
  // in the set before ReadWindow.
  CQVSCtrl* bar = Window(L"bar");
  CQVSCtrl info(1, &set);
  // The first property child counts, even behind another element: the width is 40 and the later 99
  // is ignored.
  ReadWindow(&info,
             L"<window><other/><property width=\"40\" nctop=\"7\" cursor=\"busy\" scrollbar=\"bar\" "
             L"headerctrl=\"nowhere\" command=\"save\"/><property width=\"99\"/></window>");
  EXPECT_EQ(info.m_ctlWidth.m_value, 40);
  EXPECT_EQ(info.m_ctlWidth.m_scaled, QvsScaleX(40));
  EXPECT_EQ(info.m_ncTop.m_scaled, QvsScaleY(7));
  // One bit for each of the six attributes. "headerctrl" is marked although no window is called
  // "nowhere"; only its id stays 0.
  EXPECT_EQ(info.m_ullInfoBits, 0x2ull | 0x20 | 0x1000 | 0x2000 | 0x4000 | 0x8000);
  EXPECT_EQ(info.m_dwCtlCursorId, set.FindCursorId(L"busy"));  // found without '#'
  EXPECT_EQ(info.m_dwScrollbarId, bar->GetObjId());
  EXPECT_EQ(info.m_dwHeaderCtrlId, 0u);
  // Sizes are not read back by the shared readers: the caller's value stays.
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(info.GetPropVar(L"width", &v, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(v.vt, VT_EMPTY);

  CQVSCtrl none(2, &set);
  ReadWindow(&none, L"<window><dialoginfo/></window>");
  EXPECT_EQ(none.m_dwPropPos, 0u);
  EXPECT_EQ(none.m_ullInfoBits, 0u);
}

// Each row writes one property into a fresh info, so the whole bit word must equal that single
// bit. The reported flags differ by property, and removing the property clears its bit again.
TEST_F(CtrlSkinTest, WritesByNameReportTheirChangesAndDropCaches) {
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    DWORD flags;
    ULONGLONG bit;
  } const cases[] = {
      {L"scrollmode", L"1", 0x1b, 0x4 * kHigh},
      {L"bkcolor", L"#000102", 0x10, 0x100},
      {L"width", L"30", 0x12, 0x2},
      {L"command", L"", 0, 0x8000},
      {L"font", L"f", 0x10, 0x10000},
      {L"scrollbar", L"sb", 0x12, 0x2000},
      {L"cursor", L"", 0, 0x1000},
      {L"disablecommandnotify", L"true", 0, 0x80 * kHigh},
      {L"derive", L"base", 0x12, 0x2 * kHigh},
      {L"hit", L"client", 0, 0x200},
  };
  for (const Case& c : cases) {
    CQVSCtrl info(1, &set);
    DWORD flags = 0;
    ASSERT_EQ(info.PutPropText(c.name, c.text, L"API", &flags), QVS_OK) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
    EXPECT_EQ(info.m_ullInfoBits, c.bit) << c.name;
    DWORD removed = 0x55;
    EXPECT_EQ(info.RemoveProp(c.name, L"API", &removed), QVS_OK);
    EXPECT_EQ(info.m_ullInfoBits, 0u) << c.name;
  }

  CQVSCtrl info(1, &set);
  // By name "scrollmode" is a number, not one of the document's names.
  info.m_nScrollMode = 2;
  // The document reader turns "Content" into 1, but a write by name expects digits, so this word
  // gives 0 and overwrites the 2.
  ASSERT_EQ(info.PutPropText(L"scrollmode", L"content", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.m_nScrollMode, 0);
  info.m_ullInfoBits = 0;
  // A text not given leaves the name but still drops the cached id.
  info.m_strFont.Assign(L"f");
  // Made-up ids stand in for earlier look-ups; they make it visible that the writes below reset
  // them to 0.
  info.m_dwFontId = 9;
  info.m_dwScrollbarId = 9;
  ASSERT_EQ(info.PutPropText(L"font", nullptr, L"API", nullptr), QVS_OK);
  ASSERT_EQ(info.PutPropText(L"scrollbar", nullptr, L"API", nullptr), QVS_OK);
  EXPECT_STREQ(info.m_strFont.GetString(), L"f");
  EXPECT_EQ(info.m_dwFontId, 0u);
  EXPECT_EQ(info.m_dwScrollbarId, 0u);
  // The bits were cleared before the two null writes, so this shows that a write without text
  // marks nothing.
  EXPECT_EQ(info.m_ullInfoBits, 0u);
  // "id" and "name" are the base object's.
  EXPECT_EQ(info.PutPropText(L"name", L"n", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.MarkPropSet(L"name", L"API", nullptr), QVS_OK);
  // The mark for "name" lands in the base object's own word, not in m_ullInfoBits.
  EXPECT_EQ(info.m_ullSetBits, 0x2u);
}

// The parents form a chain, info to base to third, and only third has a colour written. A query on
// an info without the value goes to its direct parent and takes what that one holds, even a
// default, without going on to third.
TEST_F(CtrlSkinTest, EffectiveValueAsksTheDeriveParentOneLevel) {
  CQVSCtrl* third = Window(L"third");
  CQVSCtrl* base = Window(L"base", L"third");
  CQVSCtrl* info = Window(L"info", L"base");
  CQVSCtrl* orphan = Window(L"orphan", L"missing");
  CQVSCtrl* alone = Window(L"alone");
  ASSERT_EQ(third->PutPropText(L"bkcolor", L"RGB(9,9,9)", L"API", nullptr), QVS_OK);
  const COLORREF fallback = base->m_ctlBkColor.m_color;

  VARIANT v;
  VariantInit(&v);
  ULONGLONG* bits = nullptr;
  ULONGLONG mask = 0;
  ASSERT_EQ(info->QueryPropVar(L"bkcolor", &v, &bits, &mask), QVS_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(static_cast<COLORREF>(v.lVal), fallback);  // base's default, not third's colour
  // Because the bits belong to info and not to base, a caller can tell that the value was not set
  // on info itself.
  EXPECT_EQ(bits, &info->m_ullInfoBits);               // the own set-bits are reported
  EXPECT_EQ(mask, 0x100u);

  CQVString text;
  // Once info has its own colour, the parent is no longer asked.
  ASSERT_EQ(info->PutPropText(L"bkcolor", L"RGB(1,1,1)", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info->QueryPropText(L"bkcolor", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"RGB(1,1,1)");
  EXPECT_EQ(alone->QueryPropText(L"bkcolor", &text, nullptr, nullptr), QVS_OK);
  // A derive name that finds no window makes the query fail for an unset property, while "name" is
  // still answered by the info itself. An unknown property gives "not supported" rather than "not
  // found".
  EXPECT_EQ(orphan->QueryPropText(L"bkcolor", &text, nullptr, nullptr), QVS_E_NOTFOUND);
  EXPECT_EQ(orphan->QueryPropText(L"name", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"orphan");
  EXPECT_EQ(orphan->QueryPropText(L"nosuch", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);
}

TEST_F(CtrlSkinTest, FontCommandAndCursorResolveThroughTheSet) {
  // Binary mode keeps line-end translation away from the cursor bytes.
  std::ofstream(folder.NativePath("busy.cur"), std::ios::binary) << CursorFile();
  LoadResources(
      "<dsfont><font id=\"f1\" fontface=\"Arial\"/></dsfont>"
      "<dscommand><command id=\"save\" code=\"42\"/></dscommand>"
      "<dscursor><cursor id=\"busy\" value=\"busy.cur\"/></dscursor>");
  LogCapture log(folder);
  CQVSCtrl info(1, &set);
  info.SetNameText(L"ok");

  ASSERT_EQ(info.PutPropText(L"font", L"f1", L"API", nullptr), QVS_OK);
  ASSERT_NE(info.GetFontRes(), nullptr);
  EXPECT_STREQ(info.GetFontRes()->GetId().GetString(), L"f1");
  // The write drops the id found for "f1"; without that, the next look-up would still return the
  // old font.
  ASSERT_EQ(info.PutPropText(L"font", L"f2", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.GetFontRes(), nullptr);

  ASSERT_EQ(info.PutPropText(L"command", L"save", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.GetCmdId(), 42);
  EXPECT_NE(info.GetCmd(), nullptr);
  // No command has this name, so the text is taken as the number itself and the failed look-up is
  // logged.
  ASSERT_EQ(info.PutPropText(L"command", L"1024", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.GetCmdId(), 1024);
  // The second call is deliberate: the failure is not remembered, so the log line counted below
  // appears twice.
  EXPECT_EQ(info.GetCmdId(), 1024);
  EXPECT_EQ(info.GetCmd(), nullptr);
  EXPECT_EQ(Count(log.Text(), "CQVSCtrl::GetCmdId,ctrl command not find: name=ok,command=1024"), 2);

  // System cursor names ignore case, while a leading '#' asks for a cursor of the set, so
  // "#nosuch" gives nothing.
  struct Case {
    const wchar_t* cursor;
    HCURSOR expected;
  } const cases[] = {
      {L"Hand", QvsGetSysCursor(2)},
      {L"#nosuch", nullptr},
      {L"", nullptr},
      {L"bogus", nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(info.PutPropText(L"cursor", c.cursor, L"API", nullptr), QVS_OK);
    EXPECT_EQ(info.GetCursor(), c.expected) << c.cursor;
  }
  ASSERT_EQ(info.PutPropText(L"cursor", L"#busy", L"API", nullptr), QVS_OK);
  ASSERT_NE(info.GetCursorRes(), nullptr);
  EXPECT_NE(info.GetCursor(), nullptr);
  // For a cursor of the set, the info returns the resource's own handle and not a separate copy.
  EXPECT_EQ(info.GetCursor(), info.GetCursorRes()->GetCursor());
  // A write drops the resolved system cursor.
  ASSERT_EQ(info.PutPropText(L"cursor", L"hand", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.GetCursor(), QvsGetSysCursor(2));
  ASSERT_EQ(info.PutPropText(L"cursor", L"wait", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.GetCursor(), QvsGetSysCursor(11));
}

// Two buttons share the id "ok", one inside panel and one at the top, so a result shows which
// level was searched. Paths accept either slash, with or without one in front, and ignore case. A
// wrong type does not refuse the element: "ok" with type 0 is returned and the mismatch only
// logged. "title/x" fails because a text has no children.
TEST_F(CtrlSkinTest, FindElementFollowsAPathOfIds) {
  CQVSCtrl info(1, &set);
  auto* panel = new CQVSDrawElementGroup(set.NextObjId(1), &set);
  panel->SetIdText(L"panel");
  auto* inner = new CQVSDrawElementButton(set.NextObjId(1), &set);
  inner->SetIdText(L"ok");
  inner->SetNameText(L"ok");  // a group's children answer by name
  panel->m_children.AddTail(inner);
  auto* ok = new CQVSDrawElementButton(set.NextObjId(1), &set);
  ok->SetIdText(L"ok");
  auto* title = new CQVSDrawElementText(set.NextObjId(1), &set);
  title->SetIdText(L"title");
  info.AddElement(panel);
  info.AddElement(ok);
  info.AddElement(title);

  LogCapture log(folder);
  struct Case {
    const wchar_t* path;
    UINT type;
    CQVSDrawElement* expected;
  } const cases[] = {
      {L"/panel/ok", 24, inner}, {L"\\PANEL\\ok", 0, inner}, {L"ok", 0, ok},    {L"ok", 24, ok},
      {L"title/x", 0, nullptr},  {L"missing", 0, nullptr},   {L"", 0, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(info.FindElement(c.path, c.type), c.expected) << c.path;
  const std::string text = log.Text();
  // Each count is 1 although two more paths end in "ok": the look-ups through panel write no such
  // line for the inner button.
  EXPECT_EQ(Count(text, "CQVSCtrl::FindElement,element type mismatch: element=ok,type=0"), 1);
  EXPECT_EQ(Count(text, "CQVSCtrl::FindElement,success find element=ok,type=24"), 1);
  EXPECT_EQ(Count(text, "CQVSCtrl::FindElement,element type mismatch: element=title not a group"), 1);
  EXPECT_EQ(Count(text, "CQVSCtrl::FindElement,element not find: element=missing,type=0"), 1);
  // The set's search asks the info through the same look-up.
  EXPECT_EQ(set.FindCtrlElement(&info, L"title", 0), title);
}

TEST_F(CtrlSkinTest, CopiesCloneElementsAndInheritanceFillsUnsetData) {
  CQVSCtrl* tmpl = Window(L"tmpl");
  CQVSCtrl* info = Window(L"info", L"tmpl");
  for (const wchar_t* id : {L"t1", L"t2", L"t3"}) {
    auto* e = new CQVSDrawElementRect(set.NextObjId(1), &set);
    e->SetIdText(id);
    tmpl->AddElement(e);
  }
  for (const wchar_t* id : {L"o1", L"o2"}) {
    auto* e = new CQVSDrawElementRect(set.NextObjId(1), &set);
    e->SetIdText(id);
    info->AddElement(e);
  }
  // The first letter picks the value: "enablehscroll" is the only name starting with 'e' and gets
  // "false", the others get "2".
  for (const wchar_t* name : {L"bkcolor", L"text", L"scrollmode", L"enablehscroll", L"cursor"})
    ASSERT_EQ(tmpl->PutPropText(name, name[0] == L'e' ? L"false" : L"2", L"API", nullptr), QVS_OK);
  ASSERT_EQ(info->PutPropText(L"text", L"own", L"API", nullptr), QVS_OK);
  // A made-up cached id, so that copying it along with the cursor name would show.
  tmpl->m_dwCtlCursorId = 77;

  set.ApplyDeriveChain(info, info->m_strDerive);
  std::vector<std::wstring> ids;
  for (CQVListNode* n = info->m_elements.GetHead(); n; n = n->GetNext()) {
    ids.push_back(QvsElementOf(n)->GetId().GetString());
    // The first two entries are the info's own elements; from the third on they come from the
    // template.
    if (ids.size() > 2) {
      EXPECT_LT(QvsElementOf(n)->GetObjId(), kQvsDocumentIdBase);  // clones take run-time ids
    }
  }
  // Inherited elements go behind the own ones and keep their order. The template still has its
  // three, so they were cloned and not moved.
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"o1", L"o2", L"t1", L"t2", L"t3"}));
  EXPECT_EQ(tmpl->m_elements.GetCount(), 3);
  EXPECT_EQ(info->m_ctlBkColor.m_color, tmpl->m_ctlBkColor.m_color);
  EXPECT_STREQ(info->m_strText.GetString(), L"own");
  EXPECT_STREQ(info->m_strCtlCursor.GetString(), L"2");
  EXPECT_EQ(info->m_dwCtlCursorId, 0u);  // the name only
  EXPECT_EQ(info->m_nScrollMode, 0);     // the scrolling rows are not inherited
  // The template says false, but the info keeps its own 1, and neither scrolling bit gets marked.
  EXPECT_EQ(info->m_bEnableHScroll, 1);
  EXPECT_EQ(info->m_ullInfoBits & (QvsCtrlDataProp::m_nScrollMode | QvsCtrlDataProp::m_bEnableHScroll), 0u);

  // A clone copies everything but the document positions, elements included.
  info->m_dwPropPos = 12;
  // The caller owns what Clone returns. It is made under the same object id as its source.
  std::unique_ptr<CQVSObject> clone(info->Clone(info->GetObjId()));
  auto* copy = dynamic_cast<CQVSCtrl*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), 45u);
  EXPECT_EQ(copy->m_ullInfoBits, info->m_ullInfoBits);
  EXPECT_STREQ(copy->GetId().GetString(), L"info");
  EXPECT_EQ(copy->m_dwPropPos, 0u);
  EXPECT_EQ(copy->m_elements.GetCount(), 5);
  // Different head nodes show that the clone has a list of its own: five elements, two own and
  // three inherited, none shared through the source's nodes.
  EXPECT_NE(copy->m_elements.GetHead(), info->m_elements.GetHead());
}

// The two windows name each other as parent. Following a to b leads back to a, and the walk has to
// stop there or the call would never return; what b offers still arrives first.
TEST_F(CtrlSkinTest, DeriveCycleEndsTheInheritance) {
  CQVSCtrl* a = Window(L"a", L"b");
  CQVSCtrl* b = Window(L"b", L"a");
  ASSERT_EQ(b->PutPropText(L"text", L"from b", L"API", nullptr), QVS_OK);
  set.ApplyDeriveChain(a, a->m_strDerive);
  EXPECT_STREQ(a->m_strText.GetString(), L"from b");
}

}  // namespace

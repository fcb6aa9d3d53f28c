// Control data and control elements: defaults, copies of the set data onto a
// control info, property access through the three tables, the skin API's
// record, and loading of "ctrl" nodes with their property map and overrides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/elements/draw_ctrl.h"
#include "skin/elements/draw_group.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"

#include "skin/tests/skin_set_fixture.h"

namespace {

// Control data on its own, standing for a control info's copy.
class InfoData : public CQVSObject, public CQVSCtrlInfoData {
 public:
  // The set goes to both bases: the object part can then be registered and named in it, as the
  // fixed size test does, while the data part can be the target of CopySetTo.
  InfoData(DWORD id, CQVSSet* set) : CQVSObject(45, id, set), CQVSCtrlInfoData(set) {}
};

struct Recorder : CQVSPropertyChangeListener {
  // A null origin is stored as an empty string, so both vectors grow together and the same index
  // in each describes one notification. The null name holds because the recorder is only used with
  // SetElmCtlInfo, which reports a whole record and not a single property.
  void OnPropertyChanged(const QVS_PROPCHANGE& change) override {
    changes.push_back(change.flags);
    origins.emplace_back(change.origin ? change.origin : L"");
    EXPECT_EQ(change.name, nullptr);
  }
  void OnPropertyDeleted(const QVS_PROPCHANGE&) override {}
  std::vector<DWORD> changes;
  std::vector<std::wstring> origins;
};

class CtrlElementTest : public SkinSetTest {
 protected:
  // A failed read is recorded with the property's name and yields whatever is in the string, so
  // the caller's comparison still runs.
  CQVString Text(CQVSObject& o, const wchar_t* name) {
    CQVString out;
    EXPECT_EQ(o.GetPropText(name, &out, nullptr, nullptr), QVS_OK) << name;
    return out;
  }
};

TEST_F(CtrlElementTest, NewControlDataDefaults) {
  CQVSDrawElementCtrl element(1, &set);
  EXPECT_EQ(element.GetType(), static_cast<UINT>(QVS_OBJ_CTRLELM));
  EXPECT_EQ(element.IsCtrl(), 1);
  // Defaults do not count as set: scrolling and transparency start at 1, yet no set-bit is on.
  // Code that copies by set-bits therefore leaves these values out.
  EXPECT_EQ(element.m_ullInfoBits, 0u);
  EXPECT_EQ(element.m_bTxtBkTransparent, 1);
  EXPECT_EQ(element.m_bEnableHScroll, 1);
  EXPECT_EQ(element.m_bEnableVScroll, 1);
  EXPECT_EQ(element.m_nCtlHit, -300);
  // The starting cursor is the handle value -1, not null, so a null test does not recognise it.
  EXPECT_EQ(element.m_hCtlCursor, reinterpret_cast<HCURSOR>(-1));
  EXPECT_EQ(element.m_ctlBkColor.m_color, QvsGetDefaultBkColor());
  EXPECT_EQ(element.m_txtColor.m_color, QvsGetDefaultTextColor());
  EXPECT_EQ(element.m_txtBkColor.m_color, QvsGetDefaultBkColor());
  // Reading by name works from the field itself and needs no set-bit.
  EXPECT_STREQ(Text(element, L"txtbktransparent").GetString(), L"true");
  EXPECT_STREQ(Text(element, L"enablevscroll").GetString(), L"true");
}

TEST_F(CtrlElementTest, CopySetToCopiesOnlyTheMaskedFields) {
  CQVSDrawElementCtrl element(1, &set);
  InfoData info(2, &set);
  info.m_strText = L"info text";
  info.m_dwFontId = 77;
  info.m_ctlBkColor.m_color = 0x0000FF;
  // Text is 0x20000 and background colour 0x100, marked by hand because the fields were assigned
  // directly.
  info.m_ullInfoBits = 0x20000 | 0x100;
  element.m_strFont = L"bold";
  element.m_dwFontId = 5;
  element.m_strText = L"element text";

  // The mask passed in selects the fields, not the element's own set-bits, which are still 0 here.
  // 0x10000 is the font, so the element's text stays behind although it has a value.
  element.CopySetTo(&info, 0x10000, 0);
  EXPECT_STREQ(info.m_strFont.GetString(), L"bold");
  // Neither the element's 5 nor the info's 77 survives, since an id kept from before could belong
  // to a different font than the new name.
  EXPECT_EQ(info.m_dwFontId, 0u);  // the copied name is resolved again
  // The mask is added to the bits already there: 0x20100 becomes 0x30100.
  EXPECT_EQ(info.m_ullInfoBits, 0x20000u | 0x100u | 0x10000u);
  EXPECT_STREQ(info.m_strText.GetString(), L"info text");
  EXPECT_EQ(info.m_ctlBkColor.m_color, 0x0000FFu);

  // The high word selects "type", "derive", scrolling and colour style.
  element.m_nScrollMode = 2;
  element.m_strDerive = L"base";
  // The last argument is the upper half of the 64-bit mask. 0x4 is the scroll mode and 0x2 the
  // derive name, so they land in bits 34 and 33 of the info.
  element.CopySetTo(&info, 0, 0x4 | 0x2);
  EXPECT_EQ(info.m_nScrollMode, 2);
  EXPECT_STREQ(info.m_strDerive.GetString(), L"base");
  EXPECT_EQ(info.m_ullInfoBits >> 32, 0x6u);
}

TEST_F(CtrlElementTest, ElementSettingsOverrideACloneOfItsInfoWhereSet) {
  InfoData info(2, &set);
  info.m_strText = L"from info";
  info.m_strFont = L"f1";
  info.m_ctlBkColor.m_color = 0x00FF00;
  info.m_ullInfoBits = 0x20000 | 0x10000 | 0x100;
  InfoData clone(3, &set);
  info.CQVSCtrlInfoData::CopyTo(&clone);

  CQVSDrawElementCtrl element(1, &set, L"button");
  // Writing through PutPropText stores the value and turns on its set-bit, which the direct
  // assignment to the font below does not do.
  ASSERT_EQ(element.PutPropText(L"text", L"from element", L"API", nullptr), QVS_OK);
  ASSERT_EQ(element.PutPropText(L"txtcolor", L"RGB(1,2,3)", L"API", nullptr), QVS_OK);
  element.m_strFont = L"never set";  // changed without its set-bit: not applied
  const ULONGLONG bits = element.m_ullInfoBits;
  // The 64 set-bits are split into the low and high words that CopySetTo takes. Here they are
  // 0x20000 for the text and 0x80000 for the text colour.
  element.CopySetTo(&clone, static_cast<DWORD>(bits), static_cast<DWORD>(bits >> 32));

  EXPECT_STREQ(clone.m_strText.GetString(), L"from element");
  EXPECT_EQ(clone.m_txtColor.GetColor(), RGB(1, 2, 3));
  EXPECT_STREQ(clone.m_strFont.GetString(), L"f1");
  EXPECT_EQ(clone.m_ctlBkColor.m_color, 0x00FF00u);
  // The clone started with 0x30100 and gains only the text colour bit, giving 0xB0100; the text
  // bit was on already.
  EXPECT_EQ(clone.m_ullInfoBits, info.m_ullInfoBits | 0x80000);
  EXPECT_STREQ(info.m_strText.GetString(), L"from info");  // the info itself is untouched
}

TEST_F(CtrlElementTest, ControlElementPropertiesByName) {
  CQVSDrawElementCtrl element(1, &set);
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    // Compared for equality, so a write that marked another property as well would fail.
    ULONGLONG bits;  // the control element's set-bits afterwards
    const wchar_t* readBack;
  };
  // An unrecognised boolean is still a successful write: "yes" marks "create" as set but stores
  // false, while "TRUE" shows that case does not matter. An empty "wndid" stores 0 without marking
  // it.
  const Case cases[] = {
      {L"wndid", L"", 0, L"0"},  // empty: 0, not marked
      {L"wndid", L"1024", 0x2, L"1024"},
      {L"wndless", L"TRUE", 0x4, L"true"},
      {L"create", L"yes", 0x10, L"false"},
      {L"pxyid", L"proxy1", 0x20, L"proxy1"},
      {L"window", L"toolbox", 0x8, L"toolbox"},
  };
  for (const Case& c : cases) {
    // Only the bits are cleared between cases; the values written by earlier cases stay in the
    // fields.
    element.m_ullCtrlBits = 0;
    DWORD flags = 0;
    EXPECT_EQ(element.PutPropText(c.name, c.text, L"API", &flags), QVS_OK) << c.name;
    EXPECT_EQ(flags, 0x10u) << c.name;
    EXPECT_EQ(element.m_ullCtrlBits, c.bits) << c.name;
    EXPECT_STREQ(Text(element, c.name).GetString(), c.readBack) << c.name;
  }
  // After the loop only the "window" bit, 0x8, is left. "wndid" is reported as present even so,
  // whereas "pxyid" is not, although its field still holds "proxy1".
  EXPECT_EQ(element.HasProp(L"wndid"), 1);
  EXPECT_EQ(element.HasProp(L"pxyid"), 0);
  EXPECT_EQ(element.HasProp(L"visible"), 1);

  // A VARIANT write of "skin" leaves "create" as it was.
  element.m_bCreate = 1;
  VARIANT on;
  VariantInit(&on);
  on.vt = VT_BOOL;
  on.boolVal = VARIANT_TRUE;
  EXPECT_EQ(element.PutPropVar(L"skin", &on, L"API", nullptr), QVS_OK);
  // VARIANT_TRUE is -1, but the field holds 1.
  EXPECT_EQ(element.m_bSkin, 1);
  EXPECT_EQ(element.m_bCreate, 1);

  // Control-data names come before the element's own.
  DWORD flags = 0;
  // Both the control data and the element have a background colour. The write reaches the first
  // one alone, so the element's own bit stays off.
  EXPECT_EQ(element.PutPropText(L"bkcolor", L"RGB(9,9,9)", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x10u);
  // Exactly one bit is on despite all the writes above, because the control element's properties
  // are marked in m_ullCtrlBits instead.
  EXPECT_EQ(element.m_ullInfoBits, 0x100u);
  EXPECT_EQ(element.m_ullBits & QvsElementProp::m_bkColor, 0u);
  flags = 0;
  // A non-zero id makes the reset by the font write visible.
  element.m_dwFontId = 9;
  EXPECT_EQ(element.PutPropText(L"font", L"big", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x10u);
  EXPECT_EQ(element.m_dwFontId, 0u);
  // Null text is accepted and changes nothing: the font name stays "big".
  EXPECT_EQ(element.PutPropText(L"font", nullptr, L"API", nullptr), QVS_OK);
  EXPECT_STREQ(element.m_strFont.GetString(), L"big");
  flags = 0;
  EXPECT_EQ(element.PutPropText(L"scrollbar", L"vbar", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x12u);
  flags = 0;
  EXPECT_EQ(element.PutPropText(L"cursor", L"hand", L"API", &flags), QVS_OK);
  // The write succeeds but reports no change flags, since the cursor id is the same 0 as before.
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(element.m_dwCtlCursorId, 0u);  // no cursor resource of that name
  flags = 0;
  EXPECT_EQ(element.PutPropText(L"scrollmode", L"2", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x1Bu);
  // The scroll mode's set-bit lies in the high word, so a check of the low 32 bits alone would
  // miss it. Removing the property turns it off again.
  EXPECT_EQ(element.m_ullInfoBits >> 32, 0x4u);
  EXPECT_EQ(element.RemoveProp(L"scrollmode", L"API", &flags), QVS_OK);
  EXPECT_EQ(element.m_ullInfoBits >> 32, 0u);
  EXPECT_EQ(element.PutPropText(L"nosuchname", L"1", L"API", nullptr), QVS_E_NOTSUPPORTED);
  // Info-only fields have no name on an element; "hit" is the element's.
  EXPECT_EQ(element.PutPropText(L"tooltips", L"t", L"API", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(element.PutPropText(L"hit", L"caption", L"API", nullptr), QVS_OK);
  // The name "hit" exists for the element only; the control data's hit value keeps its default of
  // -300.
  EXPECT_EQ(element.m_nHit, 2);
  EXPECT_EQ(element.m_nCtlHit, -300);
}

TEST_F(CtrlElementTest, WindowNamesAndFixedSizes) {
  CQVSDrawElementCtrl plain(1, &set);
  CQVSDrawElementCtrl button(2, &set, L"button");
  EXPECT_TRUE(plain.GetWindowName().IsEmpty());
  EXPECT_EQ(plain.GetWindowObjId(), 0u);
  EXPECT_STREQ(button.GetWindowName().GetString(), L"button");

  // The id comes from the set because this object, unlike the bare elements above, is registered
  // in it.
  InfoData buttonInfo(set.NextObjId(1), &set);
  buttonInfo.SetIdText(L"button");
  buttonInfo.m_ctlHeight = {20, 30};
  buttonInfo.m_ullInfoBits |= QvsCtrlDataProp::m_ctlHeight;
  set.RegisterObject(&buttonInfo);
  // Both steps come before the lookup, as GetWindowObjId has to find the info through the set by
  // the element's tag name, "button".
  set.AddName(&buttonInfo);
  EXPECT_EQ(button.GetWindowObjId(), buttonInfo.GetObjId());
  // Only a "window" that is set gives a fixed size.
  int size = 0;
  // The tag already resolves to the info with the height, yet gives no fixed size, so a found
  // window is not enough by itself.
  EXPECT_EQ(button.GetFixedHeight(&size), 0);
  button.PutPropText(L"window", L"#button", L"API", nullptr);
  EXPECT_EQ(button.GetFixedHeight(&size), 1);
  // Of the pair {20, 30} the second value is the one returned.
  EXPECT_EQ(size, 30);
  // The width has no set-bit on the info, so there is no fixed width even with the window set.
  EXPECT_EQ(button.GetFixedWidth(&size), 0);
  // The info is a local and is destroyed before the fixture's set, which must not keep a pointer
  // to it.
  set.UnregisterObject(&buttonInfo);
}

TEST_F(CtrlElementTest, SkinApiRecordTellsTheListenersOnce) {
  CQVSDrawElementCtrl element(1, &set);
  Recorder recorder;
  element.AddPropertyChangeListener(&recorder);
  QVSELMCTLINFO info{};
  // The three bits select text, window and skin. Fields outside the mask are ignored whatever they
  // hold, which is why the 5 in wndid never arrives.
  info.ctlmask = 0x1 | 0x8 | 0x40;
  info.text = L"OK";
  info.window = L"okbutton";
  info.skin = TRUE;
  info.wndid = 5;  // not in the mask
  element.m_dwWindowId = 3;
  EXPECT_EQ(element.SetElmCtlInfo(&info, L"API"), QVS_OK);
  EXPECT_STREQ(element.m_strText.GetString(), L"OK");
  EXPECT_STREQ(element.m_strWindow.GetString(), L"okbutton");
  // The 3 put in before the call is dropped, because a resolved window id is no longer valid once
  // the window name changes.
  EXPECT_EQ(element.m_dwWindowId, 0u);
  EXPECT_EQ(element.m_bSkin, 1);
  EXPECT_EQ(element.m_nWndId, 0);
  // One record is marked in two places: window and skin give 0x48 here, while the text goes to the
  // control data's bits as 0x20000.
  EXPECT_EQ(element.m_ullCtrlBits, 0x8u | 0x40u);
  EXPECT_EQ(element.m_ullInfoBits, 0x20000u);

  QVSELMCTLINFO empty{};
  // A record that selects nothing returns an error but still notifies the listeners, with flags 0.
  EXPECT_EQ(element.SetElmCtlInfo(&empty, L"script"), QVS_E_NOTSUPPORTED);
  // Two calls give two notifications, although the first changed three fields. The assertion must
  // stop the test on a wrong size, since the indexes below rely on it.
  ASSERT_EQ(recorder.changes.size(), 2u);
  EXPECT_EQ(recorder.changes[0], 0x10u);
  EXPECT_EQ(recorder.changes[1], 0u);
  EXPECT_EQ(recorder.origins[1], L"script");

  // The element part alone is enough to succeed.
  QVSELMCTLINFO moved{};
  // This mask belongs to the element part and is separate from ctlmask, which stays 0 here.
  moved.mask = 0x10;
  moved.left = 7;
  EXPECT_EQ(element.SetElmCtlInfo(&moved, L"API"), QVS_OK);
  EXPECT_EQ(element.m_left.m_offset, 7);
  // The recorder is declared after the element and so is destroyed first; it has to be taken off
  // the list before that.
  element.RemovePropertyChangeListener(&recorder);
}

TEST_F(CtrlElementTest, LoadsCtrlNodesWithPropertyMapAndOverrides) {
  CMarkup reader;
  // The node mixes the awkward inputs: empty text beside a window name, an empty id, a boolean
  // that is neither true nor false, and two property nodes.
  Open(reader,
       L"<ctrl name='c' text='' wndname='Name' wndid='' wndless='TRUE' create='maybe' pxyid='p' window='w'>"
       L"<element id='x' property='text' value='v'/>"
       L"<property a='1' B='two'/><property c='3'/></ctrl>");
  CQVSDrawElementCtrl element(set.NextObjId(1), &set);
  // These three start non-zero to show that loading overwrites them: the id from its empty
  // attribute, the skin flag although its attribute is absent, and the cached window id.
  element.m_nWndId = 9;
  element.m_bSkin = 1;
  element.m_dwWindowId = 4;
  EXPECT_EQ(set.GetTempXML()->LoadCtrlElement(&reader, &element, nullptr), QVS_OK);
  EXPECT_STREQ(element.GetName().GetString(), L"c");
  // Empty text counts as missing, so "wndname" supplies the value and the text is marked as set.
  EXPECT_STREQ(element.m_strText.GetString(), L"Name");
  EXPECT_NE(element.m_ullInfoBits & QvsCtrlDataProp::m_strText, 0u);
  EXPECT_EQ(element.m_nWndId, 0);
  EXPECT_EQ(element.m_bWndless, 1);
  EXPECT_EQ(element.m_bCreate, 0);
  EXPECT_EQ(element.m_bSkin, 0);
  EXPECT_STREQ(element.m_strPxyId.GetString(), L"p");
  EXPECT_STREQ(element.GetWindowName().GetString(), L"w");
  EXPECT_EQ(element.m_dwWindowId, 0u);
  // The sum is 0x3C. "create" is marked despite its unusable value, while the empty "wndid" and
  // the absent "skin" are not.
  EXPECT_EQ(element.m_ullCtrlBits, 0x4u | 0x10u | 0x20u | 0x8u);
  // Only the first property node feeds the map: "a" and "B" are taken and the "c" of the second
  // node is dropped. Lookup ignores case, so "b" finds "B".
  ASSERT_EQ(element.m_propMap.size(), 2u);
  EXPECT_STREQ(element.m_propMap[0].first.GetString(), L"a");
  EXPECT_STREQ(element.m_propMap[1].second.GetString(), L"two");
  EXPECT_STREQ(element.GetMapProp(L"b"), L"two");
  EXPECT_EQ(element.GetMapProp(L"c"), nullptr);
  ASSERT_EQ(element.m_overrides.GetCount(), 1);
  EXPECT_STREQ(static_cast<CQVSGroupElement*>(element.m_overrides.GetHead())->m_strValue.GetString(), L"v");
  // Loading leaves the reader on the node it was given, so a caller can go on from there.
  EXPECT_STREQ(reader.GetTagName().GetString(), L"ctrl");

  // The reader's current child is left on the last override entry.
  EXPECT_STREQ(reader.GetChildTagName().GetString(), L"element");

  // A clone carries the tag, the map and fresh override entries.
  element.m_strTagName = L"edit";
  // The caller owns the clone, which needs an object id of its own.
  std::unique_ptr<CQVSObject> clone(element.Clone(set.NextObjId(1)));
  auto* copy = dynamic_cast<CQVSDrawElementCtrl*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->GetTagName().GetString(), L"edit");
  EXPECT_STREQ(copy->m_strText.GetString(), L"Name");
  EXPECT_EQ(copy->m_propMap.size(), 2u);
  ASSERT_EQ(copy->m_overrides.GetCount(), 1);
  // The override entries are separate objects, so the two elements do not share them.
  EXPECT_NE(copy->m_overrides.GetHead(), element.m_overrides.GetHead());
  // The key matches "a" regardless of case, so the value is replaced and the map does not grow.
  copy->SetMapProp(L"A", L"replaced");
  EXPECT_EQ(copy->m_propMap.size(), 2u);
  EXPECT_STREQ(copy->GetMapProp(L"a"), L"replaced");

  // "text" present and not empty wins over "wndname".
  CMarkup second;
  Open(second, L"<ctrl text='T' wndname='N'/>");
  CQVSDrawElementCtrl other(set.NextObjId(1), &set);
  set.GetTempXML()->LoadCtrlElement(&second, &other, nullptr);
  EXPECT_STREQ(other.m_strText.GetString(), L"T");
  EXPECT_TRUE(other.m_propMap.empty());
  // The reader is still on its node after loading, so the overrides can be asked for directly;
  // with no entries the result is an error code, not an empty success.
  EXPECT_EQ(set.GetTempXML()->LoadCtrlElementOverrides(&second, &other), QVS_E_NOTFOUND);

  // Entries after the map's node are read too; without any, no child is current.
  struct Case {
    const wchar_t* xml;
    int overrides;
    const wchar_t* child;
  };
  // Unrelated nodes such as lines and texts are skipped, and entry tags match in any case. In the
  // first row the reader stops on "Element" and not on the text behind it; in the last one the map
  // is found although another node precedes it.
  const Case cases[] = {
      {L"<ctrl><property a='1'/><line/><Element id='x'/><text/></ctrl>", 1, L"Element"},
      {L"<ctrl><property a='1'/><element id='x'/><element id='y'/></ctrl>", 2, L"element"},
      {L"<ctrl><line/><property a='1'/></ctrl>", 0, L""},
  };
  for (const Case& c : cases) {
    CMarkup third;
    Open(third, c.xml);
    // A new element for each row keeps the map and override counts from adding up.
    CQVSDrawElementCtrl loaded(set.NextObjId(1), &set);
    set.GetTempXML()->LoadCtrlElement(&third, &loaded, nullptr);
    EXPECT_EQ(loaded.m_propMap.size(), 1u) << c.xml;
    EXPECT_EQ(loaded.m_overrides.GetCount(), c.overrides) << c.xml;
    EXPECT_STREQ(third.GetChildTagName().GetString(), c.child) << c.xml;
  }
}

}  // namespace

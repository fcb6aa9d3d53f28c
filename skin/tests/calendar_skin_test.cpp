// The calendar kind: "calendarinfo" of calendar windows and calendar elements,
// colours naming colour resources loaded later, the rows by name with their
// change flags, copies, and an element applied onto a clone of its info.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "skin/ctrlskins/calendar_skin.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/tests/skin_dpi_fixture.h"

namespace {

// Colours are followed here from XML text or property text into calendar objects, together with
// the mask that records which of them were set: 0x1 month background, 0x2 title background, 0x4
// title text, 0x8 trailing text. Short snippets go through the reader straight into a fresh info
// object, while whole documents are written to disk and loaded into the set before their objects
// are looked up. Expected colours are COLORREF values with red in the lowest byte, so RGB(0,0,255)
// is checked as 0xFF0000.
class CalendarSkinTest : public DpiSkinSetTest {
 protected:
  // The stream is a temporary, so the file is flushed and closed before the load reads it. A
  // failed ASSERT returns from this helper only; the calling test goes on.
  void LoadDocument(const char* file, const wchar_t* name, const char* text) {
    std::ofstream(folder.NativePath(file)) << text;
    ASSERT_EQ(set.LoadXMLFile(name), QVS_OK);
  }
  CMarkup reader;
};
QVS_DPI_SUITE(CalendarSkinTest);

// Position matters: an element standing before the property is not found, yet one in a window
// without any property is. An empty attribute counts as not set, so the third case gives 0x1 | 0x8
// and leaves bit 0x2 clear.
TEST_P(CalendarSkinTest, CalendarInfoChildOfAWindow) {
  struct Case {
    const wchar_t* window;
    int code;
    COLORREF titleBk;
    ULONGLONG bits;
  } const cases[] = {
      {L"<window><property/></window>", QVS_E_NOTFOUND, 0, 0},
      {L"<window><property/><calendarinfo titlebkcolor=\"RGB(0,0,255)\"/></window>", QVS_OK, 0xFF0000, 0x2},
      {L"<window><calendarinfo monthbkcolor=\"00FF00\" titlebkcolor=\"\" trailingtxtcolor=\"RGB(1,2,3)\"/>"
       L"</window>",
       QVS_OK, 0, 0x1 | 0x8},
      {L"<window><calendarinfo titlebkcolor=\"0000FF\"/><property/></window>", QVS_E_NOTFOUND, 0, 0},
  };
  for (const Case& c : cases) {
    CQVSCalendarInfo info(1, &set);
    Open(reader, c.window);
    // Runs first because the info lookup continues with the same reader. It succeeds even for the
    // window that has no property.
    ASSERT_EQ(doc()->_LoadCtrlProperty(&reader, &info), QVS_OK);
    EXPECT_EQ(CQVSBasicKindReader(*doc())._LoadCalendarInfo(&reader, &info), c.code) << c.window;
    EXPECT_EQ(info.m_titleBkColor.m_color, c.titleBk) << c.window;
    EXPECT_EQ(info.m_ullCalendarBits, c.bits) << c.window;
    EXPECT_EQ(info.m_dwInfoPos != 0, c.code == QVS_OK) << c.window;
  }
}

TEST_P(CalendarSkinTest, NamedColoursResolveWhenFirstUsed) {
  CQVSCalendarInfo info(1, &set);
  Open(reader, L"<window><calendarinfo titlebkcolor=\"#late\"/></window>");
  ASSERT_EQ(CQVSBasicKindReader(*doc())._LoadCalendarInfo(&reader, &info), QVS_OK);
  // No document defines "late" yet, so loading succeeds with the resource id still 0.
  EXPECT_EQ(info.m_titleBkColor.m_dwResId, 0u);
  LoadDocument("colors.xml", L"colors.xml",
               "<theme><manifest/><dscolor><color id=\"late\" value=\"RGB(1,2,3)\"/></dscolor></theme>");
  // This call does the lookup, which is why the id is checked again only after it. RGB(1,2,3)
  // reads back as 0x030201.
  EXPECT_EQ(info.m_titleBkColor.GetColor(), 0x030201u);
  EXPECT_NE(info.m_titleBkColor.m_dwResId, 0u);
}

TEST_P(CalendarSkinTest, CalendarWindowsAndElementsOfALoadedDocument) {
  LoadDocument("skin.xml", L"skin.xml",
               "<theme><manifest/><dswindow>"
               "<window name=\"calendar\" type=\"calendar\"><property/>"
               "<calendarinfo monthbkcolor=\"RGB(9,9,9)\" titletxtcolor=\"RGB(0,0,1)\"/></window>"
               "<window name=\"page\"><calendar id=\"c\" trailingtxtcolor=\"RGB(0,1,0)\"/></window>"
               "</dswindow></theme>");
  auto* info = dynamic_cast<CQVSCalendarInfo*>(set.FindWindowObj(L"calendar", L'-'));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetType(), 95u);
  EXPECT_STREQ(info->GetWindowClassName(), L"SysMonthCal32");
  // Month background 0x1 plus title text 0x4.
  EXPECT_EQ(info->m_ullCalendarBits, 0x5u);
  CQVSCalendarRoot root(1, &set);
  EXPECT_EQ(root.GetType(), 94u);
  EXPECT_STREQ(root.GetId().GetString(), L"Calendars");

  auto* page = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"page", L'-'));
  ASSERT_NE(page, nullptr);
  auto* element = dynamic_cast<CQVSDrawElementCalendar*>(page->FindElement(L"c", 31));
  ASSERT_NE(element, nullptr);
  // The element names no window in the XML, so this is the default name, and it leads to the info
  // loaded above.
  EXPECT_STREQ(element->GetWindowName().GetString(), L"calendar");
  EXPECT_EQ(element->m_ullCalendarBits, 0x8u);
  ASSERT_EQ(set.FindObject(element->GetWindowObjId()), info);

  // Only the trailing-text colour of the clone changes.
  std::unique_ptr<CQVSObject> clone(info->Clone(info->GetObjId()));
  auto* copy = dynamic_cast<CQVSCalendarInfo*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // Written directly to the field, so bit 0x1 stays clear and the copy below must ignore the
  // value.
  element->m_monthBkColor.m_color = 0x123456;  // not set on the element
  // Despite its name, the call changes the object it is made on: the clone takes the colours whose
  // bits the element has set.
  copy->CopyInfoDataTo(element);
  EXPECT_EQ(copy->m_trailingTxtColor.m_color, 0x000100u);
  EXPECT_EQ(copy->m_monthBkColor.m_color, 0x090909u);
  EXPECT_EQ(copy->m_titleTxtColor.m_color, 0x010000u);
  // The clone's own 0x5 joined with the element's 0x8.
  EXPECT_EQ(copy->m_ullCalendarBits, 0xDu);
  EXPECT_EQ(copy->m_trailingTxtColor.m_pSet, &set);
}

TEST_P(CalendarSkinTest, ColoursByNameReportTheirChangeFlags) {
  struct Case {
    const wchar_t* name;
    ULONGLONG bit;
    DWORD flags;
  } const cases[] = {
      {L"monthbkcolor", 0x1, 0x10},
      {L"TitleBkColor", 0x2, 0},
      {L"titletxtcolor", 0x4, 0},
      {L"trailingtxtcolor", 0x8, 0},
  };
  for (const Case& c : cases) {
    CQVSCalendarInfo info(1, &set);
    CQVSDrawElementCalendar element(2, &set);
    // Both kinds are driven through their common base and must answer alike. The casts give the
    // braced list a single element type.
    for (CQVSObject* object : {static_cast<CQVSObject*>(&info), static_cast<CQVSObject*>(&element)}) {
      // Starts with an unrelated bit to show that flags are added to the caller's value, not
      // assigned: monthbkcolor ends at 0x110, the others stay at 0x100.
      DWORD flags = 0x100;
      ASSERT_EQ(object->PutPropText(c.name, L"RGB(1,0,0)", L"API", &flags), QVS_OK) << c.name;
      EXPECT_EQ(flags, 0x100u | c.flags) << c.name;
      CQVString text;
      ULONGLONG* bits = nullptr;
      ULONGLONG mask = 0;
      // The returned pointer leads to the object's own mask, so the check after RemoveProp sees
      // the bit go without asking again.
      ASSERT_EQ(object->GetPropText(c.name, &text, &bits, &mask), QVS_OK) << c.name;
      EXPECT_STREQ(text.GetString(), L"RGB(1,0,0)") << c.name;
      EXPECT_EQ(mask, c.bit) << c.name;
      EXPECT_EQ(*bits, c.bit) << c.name;
      ASSERT_EQ(object->RemoveProp(c.name, L"API", &flags), QVS_OK) << c.name;
      EXPECT_EQ(*bits, 0u) << c.name;
    }
  }
  // Copies keep the colour's text and resolution but their own set.
  CQVSCalendarInfo info(1, &set);
  ASSERT_EQ(info.PutPropText(L"titlebkcolor", L"RGB(0,0,7)", L"API", nullptr), QVS_OK);
  // Has no set, so a set pointer carried over by the copy would show up as non-null.
  CQVSCalendarInfo target(2, nullptr);
  info.CopyTo(&target);
  EXPECT_EQ(target.m_titleBkColor.m_color, 0x070000u);
  EXPECT_STREQ(target.m_titleBkColor.m_strText.GetString(), L"RGB(0,0,7)");
  EXPECT_EQ(target.m_titleBkColor.m_pSet, nullptr);
  EXPECT_EQ(target.m_ullCalendarBits, 0x2u);
}

}  // namespace

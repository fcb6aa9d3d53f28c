// Draw elements: the common element properties and records, commands and
// cursors, and the line, rectangle, text and image kinds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace {

// Reads a property as text and checks the result code without stopping the test. Calls that pass
// QVS_E_NOTSUPPORTED and drop the result only check that the property refuses to be read as text.
CQVString Text(CQVSObject& o, const wchar_t* name, int expectCode = QVS_OK) {
  CQVString out;
  EXPECT_EQ(o.GetPropText(name, &out, nullptr, nullptr), expectCode) << name;
  return out;
}

VARIANT IntVar(LONG n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

// A 16x16 monochrome .cur file with its hot spot at (3, 4).
std::string CurBytes() {
  std::string s;
  // Both writers emit the low byte first, whatever the host's byte order; u32 sends its low half
  // first, so 0x16 becomes 16 00 00 00.
  auto u16 = [&](int v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  auto u32 = [&](uint32_t v) {
    u16(static_cast<int>(v & 0xFFFF));
    u16(static_cast<int>(v >> 16));
  };
  // Header 40, two palette entries of 4 bytes each, then two bit planes. A row of 16 one-bit
  // pixels needs 2 bytes but is padded to 4, so each plane takes 16 * 4 = 64 and the sum is 176.
  const uint32_t dibSize = 40 + 8 + 16 * 4 + 16 * 4;
  // The directory: reserved 0, type 2 for a cursor (an icon has 1), one entry.
  u16(0), u16(2), u16(1);
  s.push_back(16), s.push_back(16), s.push_back(2), s.push_back(0);
  // In a cursor's entry these two words hold the hot spot, where an icon has planes and bit depth.
  // The picture starts at 22, after the 6-byte directory and the 16-byte entry.
  u16(3), u16(4), u32(dibSize), u32(22);
  // The height is 32 for a 16-row cursor because the header counts the XOR and AND planes
  // together.
  u32(40), u32(16), u32(32), u16(1), u16(1);
  for (int i = 0; i < 4; ++i) u32(0);
  u32(2), u32(0);
  // Palette index 0 is black and 1 is white. With all XOR bits set and all AND bits clear, each
  // pixel comes out opaque white.
  u32(0x000000), u32(0xFFFFFF);
  s.append(16 * 4, '\xFF');  // XOR rows
  s.append(16 * 4, '\0');    // AND rows
  return s;
}

class DrawElementTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(pelk::testing::OpenTestScreen()); }
  // Makes an element under a fresh id and hands it to the set's temporary document. The tests use
  // the returned pointer without deleting it, whereas elements built on the stack below never
  // enter the document.
  template <class T>
  T* Make() {
    auto* element = new T(set.NextObjId(1), &set);
    set.GetTempXML()->AddElement(element);
    return element;
  }
  // Declared before the set, so the folder exists first and is removed only after the set has been
  // destroyed.
  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
};

TEST_F(DrawElementTest, NewElementsAreVisibleEnabledAndUnset) {
  CQVSDrawElement element(QVS_OBJ_LINE, 1, &set);
  EXPECT_EQ(element.m_bVisible, 1);
  EXPECT_EQ(element.m_bEnable, 1);
  EXPECT_EQ(element.m_nHit, -300);
  EXPECT_EQ(element.m_ullBits, 0u);
  EXPECT_EQ(element.m_nSysCursor, -1);
  EXPECT_EQ(element.GetKind(), 2);
  EXPECT_STREQ(Text(element, L"bvisible").GetString(), L"true");
  int width = 0;
  EXPECT_EQ(element.GetFixedWidth(&width), 0);
}

// Each row writes one property as text and checks three things: the text read back, the change
// flags reported to the caller, and the bit in m_ullBits that records the property as set.
TEST_F(DrawElementTest, ElementPropertiesWriteWithTheirChangeFlags) {
  // States read back as a number of combined bits: "d" gives 4 and "over,down" gives 6. An empty
  // state still reports 0x19 but leaves its bit clear. A null text is marked and reads back empty,
  // while an unknown cachemode is accepted, falls back to "auto" and is not marked.
  struct Case {
    const wchar_t* prop;
    const wchar_t* text;
    const wchar_t* readBack;
    DWORD flags;
    ULONGLONG bit;  // 0: not marked
  } const cases[] = {
      {L"state", L"over,down", L"6", 0x19, 0x1},
      {L"state", L"d", L"4", 0x19, 0x1},
      {L"state", L"dis", L"16", 0x19, 0x1},
      {L"state", L"", L"0", 0x19, 0},
      {L"index", L"3", L"3", 0x12, 0x2},
      {L"bvisible", L"false", L"false", 0x1B, 0x4},
      {L"left", L"title:right,-4", L"title:right,-4", 0x12, 0x10},
      {L"width", L"40", L"40", 0x16, 0x100},
      {L"horzalign", L"center", L"center", 0x12, 0x1000},
      {L"ctlpart", nullptr, L"", 0x12, 0x8},
      {L"hit", L"caption", L"caption", 0, 0x10000},
      {L"cachemode", L"bogus", L"auto", 0, 0},
      {L"hoverrange", L"window", L"window", 0x12, 0x80000},
      {L"colorstyle", L"gray", L"gray", 0x19, 0x200000},
      {L"disparea", L"nc", L"nc", 0x12, 0x400000},
      {L"bkcolor", L"RGB(1,2,3)", L"RGB(1,2,3)", 0, 0x20000000},
      {L"cursor", L"hand", L"hand", 0, 0x40000000},
  };
  for (const Case& c : cases) {
    // A fresh element for each row: bits add up over writes, and the check below compares the
    // whole of m_ullBits with a single bit.
    CQVSDrawElement e(QVS_OBJ_LINE, 1, &set);
    DWORD flags = 0;
    ASSERT_EQ(e.PutPropText(c.prop, c.text, L"", &flags), QVS_OK) << c.prop;
    EXPECT_STREQ(Text(e, c.prop).GetString(), c.readBack) << c.prop;
    EXPECT_EQ(flags, c.flags) << c.prop;
    EXPECT_EQ(e.m_ullBits, c.bit) << c.prop;
  }
  CQVSDrawElement e(QVS_OBJ_LINE, 1, &set);
  ASSERT_EQ(e.PutPropText(L"disparea", L"all", L"", nullptr), QVS_OK);
  EXPECT_EQ(e.m_nDisplayArea, 3);
  // The same property also takes a number: 2 written as a variant comes back as 2, and as "yes"
  // when read as text.
  VARIANT two = IntVar(2);
  ASSERT_EQ(e.PutPropVar(L"cachemode", &two, L"", nullptr), QVS_OK);
  VARIANT out;
  VariantInit(&out);
  ASSERT_EQ(e.GetPropVar(L"cachemode", &out, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(out.lVal, 2);
  EXPECT_STREQ(Text(e, L"cachemode").GetString(), L"yes");
}

TEST_F(DrawElementTest, SetBitsRemovalAndToggles) {
  CQVSDrawElement e(QVS_OBJ_LINE, 1, &set);
  // These two names refuse a text write, yet MarkPropSet accepts the first and sets its bit
  // without any value.
  EXPECT_EQ(e.PutPropText(L"invisiblestate", L"over", L"", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(e.PutPropText(L"leftpadding", L"3", L"", nullptr), QVS_E_NOTSUPPORTED);
  ASSERT_EQ(e.MarkPropSet(L"invisiblestate", L"", nullptr), QVS_OK);
  EXPECT_EQ(e.m_ullBits, 0x800000u);
  // HasProp does not follow the set bits: it denies the property marked just above and confirms
  // one that was never written here. The capitals show that names match without regard to case.
  EXPECT_EQ(e.HasProp(L"invisiblestate"), 0);
  EXPECT_EQ(e.HasProp(L"BVISIBLE"), 1);

  ASSERT_EQ(e.PutPropText(L"enable", L"false", L"", nullptr), QVS_OK);
  DWORD flags = 0;
  // Removal differs by property. "enable" goes back to its default of 1 and reports no flags;
  // "width" below keeps the value 40, loses only its bit and reports 0x16. Code that reads m_width
  // must therefore look at the bit to know whether the width counts as set.
  ASSERT_EQ(e.RemoveProp(L"enable", L"", &flags), QVS_OK);
  EXPECT_EQ(e.m_bEnable, 1);
  EXPECT_EQ(flags, 0u);
  ASSERT_EQ(e.PutPropText(L"width", L"40", L"", nullptr), QVS_OK);
  ASSERT_EQ(e.RemoveProp(L"width", L"", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x16u);
  EXPECT_EQ(e.m_width.m_value, 40);
  EXPECT_EQ(e.m_ullBits & QVS_ELMBIT_WIDTH, 0u);

  // Toggling is granted by property: "autowidth" refuses it, while "autoheight" flips to 1, marks
  // its bit and reports the flags.
  EXPECT_EQ(e.TogglePropValue(L"autowidth", L"", nullptr), QVS_E_NOTSUPPORTED);
  flags = 0;
  ASSERT_EQ(e.TogglePropValue(L"autoheight", L"", &flags), QVS_OK);
  EXPECT_EQ(e.m_bAutoHeight, 1);
  EXPECT_EQ(flags, 0x16u);
  EXPECT_NE(e.m_ullBits & QVS_ELMBIT_AUTOHEIGHT, 0u);
}

// The record's mask chooses the fields that are carried over. A read with an empty mask and a
// write with only an unsupported bit are both refused.
TEST_F(DrawElementTest, ElementInfoRecords) {
  CQVSDrawElement e(QVS_OBJ_LINE, 1, &set);
  QVSELMINFO info{};
  EXPECT_EQ(e.GetElmInfo(&info), QVS_E_NOTSUPPORTED);
  info.mask = 0x80000000;
  EXPECT_EQ(e.SetElmInfo(&info, nullptr), QVS_E_NOTSUPPORTED);

  // 0x2 is the bit that "index" has in the table above. Writing it from the zeroed record reports
  // the flags 0x12 but leaves the property unmarked.
  info.mask = 0x2;
  DWORD flags = 0;
  ASSERT_EQ(e.SetElmInfo(&info, &flags), QVS_OK);
  EXPECT_EQ(flags, 0x12u);
  EXPECT_EQ(e.m_ullBits, 0u);

  // The mask uses the same bit values as m_ullBits, so after the write the two are equal. The
  // flags of all five fields are joined: 0x1B, 0x12, 0x16 and 0x19 make 0x1F, with "left" and
  // "command" adding nothing beyond these.
  info.mask = 0x4 | 0x10 | 0x100 | 0x8000 | 0x200000;
  info.visible = FALSE;
  info.left = -8;
  info.width = 30;
  info.command = L"save";
  info.colorstyle = 2;
  flags = 0;
  ASSERT_EQ(e.SetElmInfo(&info, &flags), QVS_OK);
  EXPECT_EQ(flags, 0x1Bu | 0x12u | 0x16u | 0x19u);
  EXPECT_EQ(e.m_ullBits, static_cast<ULONGLONG>(info.mask));
  EXPECT_EQ(e.m_nColorStyle, 2);

  QVSELMINFO back{};
  back.mask = info.mask;
  // Preset to a value other than the 2 written above, so that a getter that filled the field would
  // be noticed.
  back.colorstyle = -1;
  ASSERT_EQ(e.GetElmInfo(&back), QVS_OK);
  EXPECT_EQ(back.visible, FALSE);
  EXPECT_EQ(back.left, -8);
  EXPECT_EQ(back.width, 30);
  EXPECT_STREQ(back.command, L"save");
  EXPECT_EQ(back.colorstyle, -1);  // not read back
}

TEST_F(DrawElementTest, CommandsAndCursorsResolveThroughTheSet) {
  // Binary mode keeps the stream from translating newline bytes. The temporary stream closes at
  // the end of the statement, so the file is complete before anything loads it.
  std::ofstream(folder.NativePath("arrow.cur"), std::ios::binary) << CurBytes();
  std::ofstream(folder.NativePath("skin.xml"))
      << "<theme><manifest/><dscommand><command id=\"save\" code=\"42\"/></dscommand>"
         "<dscursor><cursor id=\"mine\" value=\"arrow.cur\"/><cursor id=\"broken\" "
         "value=\"none.cur\"/></dscursor>"
         "</theme>";
  ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);

  CQVSDrawElement e(QVS_OBJ_LINE, 1, &set);
  // A leading # names a command resource of the set, which supplies both the code 42 and the
  // object. A plain number is its own code, and the pointer left from the first call is reset to
  // null.
  ASSERT_EQ(e.PutPropText(L"command", L"#save", L"", nullptr), QVS_OK);
  CQVSResCmd* cmd = nullptr;
  EXPECT_EQ(e.GetCmdId(&cmd), 42);
  ASSERT_NE(cmd, nullptr);
  ASSERT_EQ(e.PutPropText(L"command", L"17", L"", nullptr), QVS_OK);
  EXPECT_EQ(e.GetCmdId(&cmd), 17);
  EXPECT_EQ(cmd, nullptr);

  // A system cursor is found by its bare name in any case, a resource only with the # in front.
  // "#broken" names an existing resource whose file is missing, which gives null just as an
  // unknown name does.
  struct Case {
    const wchar_t* cursor;
    bool found;
  } const cases[] = {{L"HAND", true},     {L"#mine", true},  {L"mine", false},
                     {L"#broken", false}, {L"bogus", false}, {L"", false}};
  for (const Case& c : cases) {
    ASSERT_EQ(e.PutPropText(L"cursor", c.cursor, L"", nullptr), QVS_OK);
    EXPECT_EQ(e.GetCursor() != nullptr, c.found) << c.cursor;
  }
  ASSERT_EQ(e.PutPropText(L"cursor", L"#mine", L"", nullptr), QVS_OK);
  HCURSOR first = e.GetCursor();
  EXPECT_EQ(e.GetCursorRes()->GetCursor(), first);  // loaded once, kept in the resource
}

TEST_F(DrawElementTest, LinesAndRectangles) {
  auto* line = Make<CQVSDrawElementLine>();
  EXPECT_EQ(line->m_penWidth.m_scaled, 1);
  // Zero is a valid pen width and is not raised to the default of 1. The width can be written as
  // text but not read as text, hence the checks on the members.
  ASSERT_EQ(line->PutPropText(L"penwidth", L"0", L"", nullptr), QVS_OK);
  EXPECT_EQ(line->m_penWidth.m_value, 0);
  EXPECT_EQ(line->m_penWidth.m_scaled, 0);
  Text(*line, L"penwidth", QVS_E_NOTSUPPORTED);
  DWORD flags = 0;
  ASSERT_EQ(line->PutPropText(L"linestyle", L"dashdot", L"", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x10u);
  EXPECT_STREQ(Text(*line, L"linestyle").GetString(), L"dashdot");
  ASSERT_EQ(line->PutPropText(L"top", L"5", L"", &flags), QVS_OK);  // an element property
  // Cleared because the write of "top" was given the same variable; the next check must see only
  // what RemoveProp reports.
  flags = 0;
  ASSERT_EQ(line->RemoveProp(L"linestyle", L"", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x10u);
  // The line's own properties are marked apart from the common element bits. Of the two written
  // here, linestyle has just been removed, so the bit left belongs to penwidth.
  EXPECT_EQ(line->m_ullKindBits, 0x4u);

  auto* rect = Make<CQVSDrawElementRect>();
  EXPECT_EQ(rect->m_nRectStyle, 1);
  EXPECT_EQ(rect->RemoveProp(L"rectstyle", L"", nullptr), QVS_E_NOTSUPPORTED);
  Text(*rect, L"roundwidth", QVS_E_NOTSUPPORTED);
  // One text carries width, style and colour. Pure green reads the same as RRGGBB and as a
  // COLORREF, which stores blue in the high byte, so this value does not depend on the byte order.
  ASSERT_EQ(rect->PutPropText(L"bordertop", L"2 solid 00FF00", L"", nullptr), QVS_OK);
  EXPECT_STREQ(Text(*rect, L"bordertop").GetString(), L"2 solid 00FF00");
  EXPECT_EQ(rect->m_borderTop.m_color.GetColor(), 0x00FF00u);
  ASSERT_EQ(rect->MarkPropSet(L"fillcolor", L"", nullptr), QVS_OK);
  EXPECT_EQ(rect->MarkPropSet(L"nosuch", L"", nullptr), QVS_E_NOTSUPPORTED);

  // The clone takes the id it is given and belongs to the caller. It carries over the marks as
  // well as the values, including fillcolor, which was marked without a value.
  std::unique_ptr<CQVSObject> clone(rect->Clone(0x20005));
  auto* copy = dynamic_cast<CQVSDrawElementRect*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetObjId(), 0x20005u);
  EXPECT_EQ(copy->m_ullKindBits, rect->m_ullKindBits);
  EXPECT_EQ(copy->m_borderTop.m_width, 2);
}

TEST_F(DrawElementTest, TextLinesFontsAndColours) {
  auto* text = Make<CQVSDrawElementText>();
  // Both names write the one member m_bMultiline, "singleline" inverted. An empty or unknown value
  // gives 0 and is not marked, though it still reports the flags.
  struct Case {
    const wchar_t* prop;
    const wchar_t* value;
    int multiline;
    bool marked;
  } const lines[] = {{L"singleline", L"false", 1, true},
                     {L"singleline", L"true", 0, true},
                     {L"multiline", L"TRUE", 1, true},
                     {L"singleline", L"", 0, false},
                     {L"multiline", L"maybe", 0, false}};
  for (const Case& c : lines) {
    // One element serves all rows, so the mark of the row before must be cleared. The value is
    // carried on: the fourth row finds 1 and must bring it to 0.
    text->m_ullTextBits = 0;
    DWORD flags = 0;
    ASSERT_EQ(text->PutPropText(c.prop, c.value, L"", &flags), QVS_OK);
    EXPECT_EQ(text->m_bMultiline, c.multiline) << c.prop << "=" << c.value;
    EXPECT_EQ((text->m_ullTextBits & QvsTextProp::m_bMultiline) != 0, c.marked);
    EXPECT_EQ(flags, 0x12u);
  }
  // The last row left the text single-line, so toggling the inverted name makes it multiline.
  ASSERT_EQ(text->TogglePropValue(L"singleline", L"", nullptr), QVS_OK);
  EXPECT_EQ(text->m_bMultiline, 1);

  DWORD flags = 0;
  ASSERT_EQ(text->PutPropText(L"content", L"x", L"", nullptr), QVS_OK);
  // Removing the content reports no change and keeps the string.
  ASSERT_EQ(text->RemoveProp(L"content", L"", &flags), QVS_OK);
  EXPECT_EQ(flags, 0u);
  EXPECT_STREQ(text->m_strContent.GetString(), L"x");

  // Fonts: the normal font's colour stands in while "textcolor" is not set.
  std::ofstream(folder.NativePath("fonts.xml"))
      << "<theme><manifest/><dsfont><font id=\"n\" color=\"RGB(0,0,9)\"/><font id=\"d\"/>"
         "<font id=\"n\" codepage=\"936\" color=\"RGB(0,0,7)\"/></dsfont></theme>";
  ASSERT_EQ(set.LoadXMLFile(L"fonts.xml"), QVS_OK);
  ASSERT_EQ(text->PutPropText(L"disablefont", L"#d", L"", nullptr), QVS_OK);
  EXPECT_STREQ(Text(*text, L"disablefont").GetString(), L"#d");
  EXPECT_TRUE(text->m_strFont.IsEmpty());
  // Only the font for the disabled state is set so far, and it lends no colour to the normal
  // state, so the result is 0.
  EXPECT_EQ(text->GetTextColor(FALSE), 0u);
  ASSERT_EQ(text->PutPropText(L"font", L"n", L"", nullptr), QVS_OK);
  // A COLORREF keeps blue in the high byte, so RGB(0,0,7) is 0x070000; the other font named "n"
  // would give 0x090000.
  EXPECT_EQ(text->GetTextColor(FALSE), 0x070000u);  // the font of the ANSI code page (936) first
  EXPECT_EQ(text->HasTextColor(TRUE), 1);
  // A text colour of the element's own takes precedence over the font's.
  ASSERT_EQ(text->PutPropText(L"textcolor", L"RGB(1,0,0)", L"", nullptr), QVS_OK);
  EXPECT_EQ(text->GetTextColor(FALSE), 0x000001u);
  COLORREF back = 0;
  EXPECT_EQ(text->GetTextBackColor(TRUE, &back), 0);
}

TEST_F(DrawElementTest, TextInfoRecordsNotifyOnce) {
  auto* text = Make<CQVSDrawElementText>();
  // Counts notifications and keeps the last one's flags and whether it carried a name. "named"
  // starts as true, so finding it false proves that a call arrived without a name.
  struct Counter : CQVSPropertyChangeListener {
    void OnPropertyChanged(const QVS_PROPCHANGE& c) override {
      ++calls;
      flags = c.flags;
      named = c.name != nullptr;
    }
    void OnPropertyDeleted(const QVS_PROPCHANGE&) override {}
    int calls = 0;
    DWORD flags = 0;
    bool named = true;
  } counter;
  text->AddPropertyChangeListener(&counter);
  QVSELMTXTINFO info{};
  // Three bits for the three fields filled below. They are written in one call, so the listener
  // hears once, with the joined flags and no property name.
  info.txtmask = 0x2 | 0x10 | 0x20;
  info.textcolorname = L"RGB(0,255,0)";
  info.content = L"hi";
  info.txthorzalign = 3;
  DWORD flags = 0;
  ASSERT_EQ(text->SetElmTxtInfo(&info, &flags), QVS_OK);
  EXPECT_EQ(flags, 0x12u);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_FALSE(counter.named);
  EXPECT_EQ(text->m_textColor.GetColor(), 0x00FF00u);
  EXPECT_STREQ(Text(*text, L"txthorzalign").GetString(), L"right");
  EXPECT_EQ(text->m_ullTextBits, 0x2u | 0x10u | 0x20u);

  QVSELMTXTINFO empty{};
  EXPECT_EQ(text->SetElmTxtInfo(&empty, nullptr), QVS_E_NOTSUPPORTED);
  // The listener is a local and dies before the element does, so it must be taken off the element
  // here.
  text->RemovePropertyChangeListener(&counter);
}

TEST_F(DrawElementTest, ImagesResolveTheirPictureAndSourceRectangle) {
  auto* image = Make<CQVSDrawElementImage>();
  // The numbers are left, top, width and height, while the members hold edges: right is 10 + 30 =
  // 40 and bottom is 20 + 40 = 60. The stray closing bracket does no harm. All four edges are
  // marked, which makes 0xF0.
  image->SetRectInFile(L"10,20,30,40)");
  EXPECT_EQ(image->m_leftInFile.m_scaled, 10);
  EXPECT_EQ(image->m_topInFile.m_scaled, 20);
  EXPECT_EQ(image->m_rightInFile.m_scaled, 40);
  EXPECT_EQ(image->m_bottomInFile.m_scaled, 60);
  EXPECT_EQ(image->m_ullImageBits, 0xF0u);
  ULONGLONG mask = 0;
  // "rectinfile" stands for the four edges together, so its mask is their four bits joined.
  ASSERT_EQ(image->GetPropFlag(L"rectinfile", nullptr, &mask), QVS_OK);
  EXPECT_EQ(mask, 0xF0u);
  Text(*image, L"rectinfile", QVS_E_NOTSUPPORTED);
  // A text write under this name returns QVS_OK but leaves the edges alone: the left one stays 10,
  // not 1. SetRectInFile is what changes them.
  EXPECT_EQ(image->PutPropText(L"rectinfile", L"1,2,3,4", L"", nullptr), QVS_OK);
  EXPECT_EQ(image->m_leftInFile.m_offset, 10);
  Text(*image, L"cachefile", QVS_E_NOTSUPPORTED);
  ASSERT_EQ(image->MarkPropSet(L"cachefile", L"", nullptr), QVS_OK);

  DWORD flags = 0;
  ASSERT_EQ(image->PutPropText(L"paintmode", L"stretchpartall", L"", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x12u);
  VARIANT mode;
  VariantInit(&mode);
  ASSERT_EQ(image->GetPropVar(L"paintmode", &mode, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(mode.lVal, 6);
  // An empty text is accepted but leaves the part unmarked.
  ASSERT_EQ(image->PutPropText(L"leftpart", L"", L"", nullptr), QVS_OK);
  EXPECT_EQ(image->m_ullImageBits & QvsImageElementProp::m_nLeftPart, 0u);

  // A picture that names no image resource gets one, made once, in the run-time space.
  ASSERT_EQ(image->PutPropText(L"src", L"loose.png", L"", &flags), QVS_OK);
  // No resource has this file name yet, so the write finds nothing and the id stays 0. GetResImage
  // then makes the resource, and later calls return the same one.
  EXPECT_EQ(image->m_dwImageId, 0u);
  CQVSResImage* made = image->GetResImage();
  ASSERT_NE(made, nullptr);
  EXPECT_LT(made->GetObjId(), 0x10000u);
  EXPECT_STREQ(made->m_strFile.GetString(), L"loose.png");
  EXPECT_EQ(image->GetResImage(), made);
  // By now the resource exists, so the second element finds it by file name during the write and
  // needs no GetResImage call.
  auto* other = Make<CQVSDrawElementImage>();
  ASSERT_EQ(other->PutPropText(L"picfile", L"loose.png", L"", nullptr), QVS_OK);
  EXPECT_EQ(other->m_dwImageId, made->GetObjId());  // resolved at once by a text write
  // "picfile" and "src" are two names for one property. Removal keeps the file name and leaves the
  // id at 0; GetResImage then finds the existing resource by name instead of making a second.
  ASSERT_EQ(image->RemoveProp(L"picfile", L"", nullptr), QVS_OK);
  EXPECT_STREQ(Text(*image, L"picfile").GetString(), L"loose.png");
  EXPECT_EQ(image->m_dwImageId, 0u);
  EXPECT_EQ(image->GetResImage(), made);
}

TEST_F(DrawElementTest, InstancesAreMadeByTypeAndHungUnderTheirGroup) {
  auto* text = Make<CQVSDrawElementText>();
  text->SetNameText(L"label");
  // The set takes ownership of the root and hands back a plain pointer, which is no longer valid
  // after DestroyCtrlInstance.
  CQVSCtrlInst* root = set.RegisterCtrlInstance(std::make_unique<CQVSCtrlInst>(nullptr, nullptr));
  CQVSDrawElement section(QVS_OBJ_ELEMENTS, 0x20011, &set);
  EXPECT_EQ(set.CreateDrawElementInstance(&section, root, nullptr, nullptr, 0), nullptr);  // no class for 16
  CQVSDrawElementGroup groupDef(0x20010, &set);
  CQVSDrawElementInst* g = set.CreateDrawElementInstance(&groupDef, root, nullptr,
                                                         QvPosCode<CQVSDrawElementInst>(QVS_POS_LAST), 0);
  auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(g);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(root->GetFirstChild(), g);
  // Given the group as parent, the child hangs under the group and not beside it, so the root
  // still counts one child.
  CQVSDrawElementInst* child = set.CreateDrawElementInstance(text, root, g, nullptr, 0);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetParent(), group);
  EXPECT_EQ(group->Children().GetFirstChild(), child);
  EXPECT_EQ(root->GetChildCount(), 1);
  set.DestroyCtrlInstance(root);  // under ASan: the group and its child go with it

  // A tree never handed to the set is its owner's: it frees its instances with itself.
  auto stray = std::make_unique<CQVSCtrlInst>(nullptr, nullptr);
  ASSERT_NE(set.CreateDrawElementInstance(text, stray.get(), nullptr, nullptr, 0), nullptr);
  // The set does not know this tree and leaves it untouched, as the remaining child shows. Freeing
  // it here would make the unique_ptr free it a second time.
  set.DestroyCtrlInstance(stray.get());
  EXPECT_EQ(stray->GetChildCount(), 1);
}

}  // namespace

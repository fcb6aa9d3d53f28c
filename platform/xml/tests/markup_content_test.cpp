// Inner markup of an element as text, and the numeric readers with defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/xml/markup.h"

namespace {

TEST(MarkupContent, InnerMarkupReadsAsWrittenAndParsesIntoNodes) {
  CMarkupA m(
      "<print><template>A&amp;B<row h=\"1\"><text>x</text></row><![CDATA[<raw>]]></template><page/></print>");
  ASSERT_TRUE(m.FindElem("print"));
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem("template"));
  // The inner markup keeps its escapes and its CDATA section, whereas GetData gives decoded text,
  // as the check on "tail <" below shows.
  EXPECT_EQ(m.GetElemContent(), "A&amp;B<row h=\"1\"><text>x</text></row><![CDATA[<raw>]]>");

  ASSERT_TRUE(m.SetElemContent("<table><row/></table>tail &lt;"));
  EXPECT_EQ(m.GetDoc(), "<print><template><table><row/></table>tail &lt;</template><page/></print>");
  EXPECT_EQ(m.GetData(), "tail <");
  ASSERT_TRUE(m.FindChildElem("table")) << "the new nodes are elements the cursor walks";
  ASSERT_TRUE(m.IntoElem());
  // IntoElem leaves no main element selected, so this search begins at the first element inside
  // template.
  EXPECT_TRUE(m.FindElem("table"));
  EXPECT_TRUE(m.FindChildElem("row"));
  ASSERT_TRUE(m.OutOfElem());

  ASSERT_TRUE(m.SetElemContent(""));
  EXPECT_EQ(m.GetElemContent(), "");
  EXPECT_FALSE(m.FindChildElem()) << "the child position went with the old content";
  ASSERT_TRUE(m.FindElem("page"));
  // Content may be bare text, which then reads as the element's data.
  EXPECT_TRUE(m.SetElemContent("1"));
  EXPECT_EQ(m.GetDataInt(), 1);
}

TEST(MarkupContent, MarkupThatDoesNotParseChangesNothing) {
  for (const char* bad : {"</template><evil/>", "<a>", "<a></b>", "<a b=1/>"}) {
    CMarkupA m("<print><template><keep/></template></print>");
    ASSERT_TRUE(m.FindChildElem("template"));
    ASSERT_TRUE(m.IntoElem());
    EXPECT_FALSE(m.SetElemContent(bad)) << bad;
    EXPECT_EQ(m.GetDoc(), "<print><template><keep/></template></print>") << bad;
  }
  CMarkupA empty;
  EXPECT_FALSE(empty.SetElemContent("<a/>")) << "no main element";
  EXPECT_EQ(empty.GetElemContent(), "");
}

TEST(MarkupContent, SkinPositionsFollowReplacedContent) {
  CMarkupA m;
  m.SetSkinMode(true);
  // Positions count elements in document order from 1: r is 1, a 2, old 3 and b 4, so n1 gets 5.
  ASSERT_TRUE(m.SetDoc("<r><a><old/></a><b/></r>"));
  ASSERT_TRUE(m.FindElem());
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem("a"));
  ASSERT_TRUE(m.FindChildElem("old"));
  const MarkupPos old = m.GetPos();
  ASSERT_TRUE(m.SetElemContent("<n1><n2/></n1>"));
  EXPECT_FALSE(m.SetPos(old)) << "a removed element's position leads nowhere";
  ASSERT_TRUE(m.FindChildElem("N1"));
  EXPECT_EQ(m.GetChildPos(), 5u) << "new elements take the next positions";

  // A copy keeps every position, the unused one of the dropped element too.
  const MarkupPos n1 = m.GetPos();
  ASSERT_TRUE(m.FindElem("b"));
  const MarkupPos b = m.GetPos();
  // The loop variable copies the temporary in the list, so the checks run on a copy of a copy. Had
  // copying renumbered the elements, the gap at 3 would close and the saved n1 and b would no
  // longer fit.
  for (CMarkupA copy : {CMarkupA(m)}) {
    EXPECT_FALSE(copy.SetPos(old));
    ASSERT_TRUE(copy.SetPos(n1));
    EXPECT_EQ(copy.GetChildTagName(), "n1");
    ASSERT_TRUE(copy.SetPos(b));
    EXPECT_EQ(copy.GetTagName(), "b");
    EXPECT_EQ(copy.GetElemPos(), m.GetElemPos());
  }
}

TEST(MarkupContent, NumbersWithDefaultsForMissingAttributes) {
  // A default stands in for a missing attribute, not for an unreadable one: "bad" and "empty" give
  // 0 although 7 was passed. For "neg" the integer reader skips the blank and stops at the point,
  // giving -3, while the float reader takes the exponent too and gives -35. "big" exceeds the int
  // range and is clamped to INT32_MAX.
  CMarkupA m("<page w=\"80\" pen=\"0.264583\" bad=\"x1\" neg=\" -3.5e1\" empty=\"\" big=\"99999999999\"/>");
  ASSERT_TRUE(m.FindElem());
  struct Case {
    const char* name;
    int wantInt;
    float wantFloat;
  };
  const Case cases[] = {
      {"w", 80, 80.0f},   {"pen", 0, 0.264583f},     {"bad", 0, 0.0f},     {"neg", -3, -35.0f},
      {"empty", 0, 0.0f}, {"big", INT32_MAX, 1e11f}, {"missing", 7, 7.5f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m.GetAttribInt(c.name, 7), c.wantInt) << c.name;
    EXPECT_FLOAT_EQ(m.GetAttribFloat(c.name, 7.5f), c.wantFloat) << c.name;
  }
  EXPECT_EQ(m.GetAttribInt("missing"), 0);
}

TEST(MarkupContent, DataAsNumbersAndNumbersAsData) {
  CMarkupA m;
  ASSERT_TRUE(m.AddElem("r"));
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.AddElem("n", -42));
  // AddElem made n the main element, so the attribute here and the SetData calls below act on n.
  ASSERT_TRUE(m.AddAttrib("k", 5));
  EXPECT_EQ(m.GetDoc(), "<r><n k=\"5\">-42</n></r>");
  struct Case {
    const char* data;
    int wantInt;
    int64_t wantInt64;
  };
  // 4102444800 lies above 2147483647, so the int reader clamps it and the 64-bit reader returns it
  // whole. Reading stops at the first character that cannot belong to the number, so "12abc" gives
  // 12.
  const Case cases[] = {
      {"4102444800", INT32_MAX, 4102444800},  // a time after 2038
      {"-2147483648", INT32_MIN, INT32_MIN},
      {"99999999999999999999999", INT32_MAX, INT64_MAX},
      {"-99999999999999999999999", INT32_MIN, INT64_MIN},
      {"12abc", 12, 12},
      {"abc", 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(m.SetData(c.data));
    EXPECT_EQ(m.GetDataInt(), c.wantInt) << c.data;
    EXPECT_EQ(m.GetDataInt64(), c.wantInt64) << c.data;
  }
}

TEST(MarkupContent, WideCallsConvertAtTheBoundary) {
  CMarkup m(L"<print><template/></print>");
  ASSERT_TRUE(m.FindChildElem(L"template"));
  ASSERT_TRUE(m.IntoElem());
  ASSERT_TRUE(m.FindElem(L"template"));
  ASSERT_TRUE(m.SetElemContent(L"<text>宋体 A&amp;B</text>"));
  EXPECT_EQ(CString(m.GetElemContent()), CString(L"<text>宋体 A&amp;B</text>"));
  // The new element goes in after template and becomes the main one, so the calls below read page.
  ASSERT_TRUE(m.AddElem(L"page", 3));
  ASSERT_TRUE(m.AddAttrib(L"barcodePen", L"0.5"));
  EXPECT_FLOAT_EQ(m.GetAttribFloat(L"barcodePen", 1), 0.5f);
  EXPECT_EQ(m.GetAttribInt(L"none", -1), -1);
  EXPECT_EQ(m.GetDataInt64(), 3);
}

}  // namespace

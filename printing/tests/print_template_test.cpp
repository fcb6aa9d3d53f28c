// The print-template interpreter, through a small print class with two tags,
// a tag of the print object and two tables, drawn on a 96-dpi image page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/print_template.h"
#include "printing/tests/print_test_support.h"

namespace {

using print_test::FindRun;
using print_test::TextRun;

// Kinds of the test class's data, apart from those of the bills.
enum : UINT { kTestEnvKind = 0x7001, kTestLineKind = 0x7002 };

struct TestEnv : CPrintData {
  static constexpr UINT kPrintDataKind = kTestEnvKind;
  TestEnv() : CPrintData(kPrintDataKind) {}
  std::wstring name = L"Env";
  std::vector<std::wstring> items;
};

struct TestLine : CPrintData {
  static constexpr UINT kPrintDataKind = kTestLineKind;
  TestLine() : CPrintData(kPrintDataKind) {}
  const TestEnv* env = nullptr;
  size_t next = 0;
  std::wstring text;
};

class CTestTemplatePrint : public CPrintXmlTemplate {
 public:
  CTestTemplatePrint();

  void DrawName(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx) {
    if (TestEnv* env = PrintDataAs<TestEnv>(pData)) DrawTextCell(pDC, env->name.c_str(), ctx);
  }
  void DrawItem(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx) {
    if (TestLine* line = PrintDataAs<TestLine>(pData)) DrawTextCell(pDC, line->text.c_str(), ctx);
  }

  // "items" gives a line per item of the environment; "empty" a table without
  // lines; any other id no table.
  CPrintData* BeginTable(CDC*, CMarkup&, LPCWSTR lpszId, CPrintData* pData) override {
    begun.push_back(lpszId);
    beginKinds.push_back(pData != nullptr ? pData->m_nKind : 0);
    TestEnv* env = PrintDataAs<TestEnv>(pData);
    if (CString(lpszId).CompareNoCase(L"empty") == 0) return new TestLine;
    if (CString(lpszId).CompareNoCase(L"items") != 0 || env == nullptr) return nullptr;
    TestLine* line = new TestLine;
    line->env = env;
    return line;
  }
  CPrintData* GetNextTableLineData(CDC*, CMarkup&, LPCWSTR, CPrintData* pTable) override {
    TestLine* line = PrintDataAs<TestLine>(pTable);
    if (line == nullptr || line->env == nullptr || line->next >= line->env->items.size()) return nullptr;
    line->text = line->env->items[line->next++];
    return line;
  }
  void EndTable(CDC*, CMarkup&, LPCWSTR lpszId, CPrintData*, CPrintData* pTable) override {
    ended.push_back(lpszId);
    delete pTable;
  }

  // Lays the template out from the top of a page of the given size; answers
  // the text runs drawn.
  std::vector<TextRun> Draw(int width, int height, CPrintData* pData) {
    print_test::ImagePage page(width, height);
    print_test::TextRunRecorder recorder;
    PrepareDrawContext(page.dc(), m_context, CRect(0, 0, width, height));
    CMarkup xml;
    if (xml.SetDoc(m_strTemplate)) DrawXml(page.dc(), xml, pData, m_context);
    m_context.PopFont(page.dc());
    return recorder.Take();
  }

  CPrintContext& context() { return m_context; }

  std::vector<std::wstring> begun, ended;
  std::vector<UINT> beginKinds;  // of the data each table was begun with
};

const tagPRINTXMLTEMPLATEITEM kTestTags[] = {
    {0, L"skip", L"no handler", 0, nullptr},
    {1, L"name", L"name", 0, PrintTagHandler(&CTestTemplatePrint::DrawName)},
    {2, L"item", L"item", 0, PrintTagHandler(&CTestTemplatePrint::DrawItem)},
    {3, L"business", L"business", 0, PrintTagHandler(&CPrintObject::DrawBusiness)},
    {4, L"NAME", L"shadowed by row 1", 0, PrintTagHandler(&CTestTemplatePrint::DrawItem)},
};

CTestTemplatePrint::CTestTemplatePrint()
    : CPrintXmlTemplate(L"TestTemplate", kTestTags, sizeof kTestTags / sizeof kTestTags[0]) {}

// 96 dpi: page space 10 mm is 38 px, so a page 476 px wide has rows of 400 px
// from x 38; row and column space 2 mm are 8 px.
constexpr int kWidth = 476;
constexpr int kHeight = 1000;
constexpr int kLeft = 38;
constexpr int kSpace = 8;

class PrintTemplateTest : public ::testing::Test {
 protected:
  std::vector<TextRun> Draw(const std::wstring& templ) {
    print.SetTemplate(templ.c_str());
    return print.Draw(kWidth, kHeight, &env);
  }
  // The run of `text`, or a failure.
  static CRect RunOf(const std::vector<TextRun>& runs, const std::wstring& text) {
    const TextRun* run = FindRun(runs, text);
    EXPECT_NE(run, nullptr) << "no run of " << std::string(text.begin(), text.end());
    return run ? run->rect : CRect(-1, -1, -1, -1);
  }

  CTestTemplatePrint print;
  TestEnv env;
};

TEST_F(PrintTemplateTest, CellWidthsArePercentOfTheRowOrMillimetresElseAuto) {
  // The second cell starts after the first cell's width and the column space.
  const int autoNext = RunOf(Draw(L"<doc><row><text>W</text><text>X</text></row></doc>"), L"X").left;
  const int autoWidth = autoNext - kSpace - kLeft;
  ASSERT_GT(autoWidth, 0);
  struct Case {
    const wchar_t* width;
    int cell;
  } cases[] = {
      {L"50%", 200},      {L"90%", 360},        {L"1%", 4},          {L"10", 38},
      {L"0%", autoWidth}, {L"150%", autoWidth}, {L"%50", autoWidth}, {L"auto", autoWidth},
      {L"", autoWidth},   {L"-5", autoWidth},   {L"abc", autoWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("width=\"") + std::string(c.width, c.width + wcslen(c.width)) + "\"");
    const auto runs =
        Draw(std::wstring(L"<doc><row><text width=\"") + c.width + L"\">W</text><text>X</text></row></doc>");
    EXPECT_EQ(RunOf(runs, L"W").left, kLeft);
    EXPECT_EQ(RunOf(runs, L"X").left, kLeft + c.cell + kSpace);
  }
}

TEST_F(PrintTemplateTest, AlignmentPlacesTheTextInItsCellAndRow) {
  // A 24 pt cell makes the row taller than the 12 pt cell that follows it.
  const auto runs = Draw(
      L"<doc><row><text width=\"50%\" align=\"right\">R</text><text width=\"50%\" "
      L"align=\"center\">C</text></row>"
      L"<row><text fontSize=\"24\">Tall</text><text vertAlign=\"bottom\">B</text><text "
      L"vertAlign=\"center\">M</text></row>"
      L"<row><text fontSize=\"24\">T2</text><text align=\"Right\" vertAlign=\"BOTTOM\">L</text></row></doc>");
  EXPECT_EQ(RunOf(runs, L"R").right, kLeft + 200);
  const CRect c = RunOf(runs, L"C");
  EXPECT_NEAR((c.left + c.right) / 2, kLeft + 200 + kSpace + 100, 1);
  const CRect tall = RunOf(runs, L"Tall"), bottom = RunOf(runs, L"B"), middle = RunOf(runs, L"M");
  ASSERT_GT(tall.Height(), bottom.Height());
  EXPECT_EQ(bottom.bottom, tall.bottom);
  EXPECT_EQ(middle.top, tall.top + (tall.Height() - middle.Height()) / 2);
  // Values are compared exactly: other spellings are left and top.
  const CRect t2 = RunOf(runs, L"T2"), l = RunOf(runs, L"L");
  EXPECT_EQ(l.top, t2.top);
  EXPECT_EQ(l.left, t2.right + kSpace);
}

TEST_F(PrintTemplateTest, TagsMatchIgnoringCaseAndTheFirstRowWithAHandlerWins) {
  print.SetBusiness(L"Shop");
  const auto runs = Draw(L"<doc><row><NAME/><Business/><skip/><text>T</text></row></doc>");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, L"Env");
  EXPECT_EQ(runs[1].text, L"Shop");
  // A tag without a handler draws no cell: the text follows the business name.
  EXPECT_EQ(runs[2].text, L"T");
  EXPECT_EQ(runs[2].rect.left, runs[1].rect.right + kSpace);
}

TEST_F(PrintTemplateTest, TextIsPrintedAsWrittenWithoutDecodingEntities) {
  const auto runs = Draw(L"<doc><row><text>A&amp;B</text></row></doc>");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NE(runs[0].text, L"A&B");
  EXPECT_NE(runs[0].text.find(L"amp;B"), std::wstring::npos);
}

TEST_F(PrintTemplateTest, RowsThatDrawNothingDoNotMoveTheLayoutUnlessAfterALine) {
  const int plain = RunOf(Draw(L"<doc><row><text>A</text></row><row><text>B</text></row></doc>"), L"B").top;
  EXPECT_EQ(RunOf(Draw(L"<doc><row><text>A</text></row><row height=\"3\"><unknown/><skip/></row>"
                       L"<row><text>B</text></row></doc>"),
                  L"B")
                .top,
            plain);
  // After a line the next row ends even when empty: by its 3 mm (11 px) and the row space.
  const int afterLine = RunOf(Draw(L"<doc><line height=\"2\"/><row><text>B</text></row></doc>"), L"B").top;
  EXPECT_EQ(RunOf(Draw(L"<doc><line height=\"2\"/><row height=\"3\"><unknown/></row>"
                       L"<row><text>B</text></row></doc>"),
                  L"B")
                .top,
            afterLine + 11 + kSpace);
  // Elements that are not rows, lines or tables are skipped.
  EXPECT_EQ(RunOf(Draw(L"<doc><row><text>A</text></row><para><text>P</text></para>"
                       L"<row><text>B</text></row></doc>"),
                  L"B")
                .top,
            plain);
}

TEST_F(PrintTemplateTest, RowPlacementFromLeftTopAndHeight) {
  const auto runs = Draw(
      L"<doc><row><text>A</text></row><row><text>B</text></row><row top=\"0\"><text>Top</text></row>"
      L"<row left=\"10\" top=\"-999\"><text>Left</text></row><row height=\"20\">"
      L"<text vertAlign=\"bottom\">Low</text></row></doc>");
  // top 0 starts at the page's top margin wherever the previous row ended.
  const CRect top = RunOf(runs, L"Top");
  EXPECT_EQ(top.top, kLeft);
  EXPECT_EQ(top.left, kLeft);
  // left is from the page margin; -999 counts as absent.
  const CRect left = RunOf(runs, L"Left");
  EXPECT_EQ(left.left, kLeft + 38);
  EXPECT_GT(left.top, top.bottom);
  // A 20 mm (76 px) row holds its bottom-aligned cell at its bottom.
  EXPECT_EQ(RunOf(runs, L"Low").bottom, left.bottom + kSpace + 76);
}

TEST_F(PrintTemplateTest, TablesRepeatTheirBodyPerLineAndUnknownOrEmptyTablesDrawNothing) {
  env.items = {L"one", L"two", L"three"};
  const auto runs = Draw(
      L"<doc><table id=\"nope\"><row><text>N</text></row></table><table "
      L"id=\"empty\"><row><text>E</text></row>"
      L"</table><table id=\"ITEMS\"><row><item/></row><table "
      L"id=\"inner\"/></table><row><text>end</text></row>"
      L"</doc>");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, L"one");
  EXPECT_EQ(runs[0].rect.top, kLeft);
  EXPECT_EQ(runs[1].text, L"two");
  EXPECT_EQ(runs[1].rect.top, runs[0].rect.bottom + kSpace);
  EXPECT_EQ(runs[2].text, L"three");
  EXPECT_EQ(runs[3].text, L"end");
  EXPECT_EQ(runs[3].rect.top, runs[2].rect.bottom + kSpace);
  // Every table is begun; only those with a handle end. Inside a body the
  // line data is what a nested table receives.
  EXPECT_EQ(print.begun,
            (std::vector<std::wstring>{L"nope", L"empty", L"ITEMS", L"inner", L"inner", L"inner"}));
  EXPECT_EQ(print.ended, (std::vector<std::wstring>{L"empty", L"ITEMS"}));
  EXPECT_EQ(print.beginKinds, (std::vector<UINT>{kTestEnvKind, kTestEnvKind, kTestEnvKind, kTestLineKind,
                                                 kTestLineKind, kTestLineKind}));
}

TEST_F(PrintTemplateTest, ATagGivenDataOfAnotherKindDrawsNothing) {
  env.items = {L"one"};
  const auto runs =
      Draw(L"<doc><row><item/></row><table id=\"items\"><row><name/><item/></row></table></doc>");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, L"one");
  EXPECT_EQ(runs[0].rect.left, kLeft);
  // The row outside drew no cell but called its handler, so it ended.
  EXPECT_EQ(runs[0].rect.top, kLeft + kSpace);
}

TEST_F(PrintTemplateTest, ARowFontSizeKeepsTheCurrentFaceAndIsPoppedAfterTheRow) {
  const CRect base = RunOf(Draw(L"<doc><row><text>Wide</text></row></doc>"), L"Wide");
  std::wstring face = print.GetFontFace();
  const CRect named = RunOf(
      Draw(L"<doc><row fontSize=\"24\" fontFace=\"" + face + L"\"><text>Wide</text></row></doc>"), L"Wide");
  const CRect other = RunOf(
      Draw(L"<doc><row fontSize=\"24\" fontFace=\"DejaVu Sans\"><text>Wide</text></row></doc>"), L"Wide");
  const auto runs =
      Draw(L"<doc><row fontSize=\"24\"><text>Wide</text></row><row><text>Wide</text></row></doc>");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].rect.Size(), named.Size());
  EXPECT_NE(runs[0].rect.Width(), other.Width());
  EXPECT_GT(runs[0].rect.Height(), base.Height() * 3 / 2);
  EXPECT_EQ(runs[1].rect.Size(), base.Size());
  // A cell font lasts for its cell.
  const auto cells = Draw(L"<doc><row><text fontSize=\"24\">Wide</text><text>Wide</text></row></doc>");
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].rect.Size(), named.Size());
  EXPECT_EQ(cells[1].rect.Size(), base.Size());
}

TEST_F(PrintTemplateTest, ATemplateWithoutADocRootDrawsNothing) {
  EXPECT_TRUE(Draw(L"<print><row><text>A</text></row></print>").empty());
  EXPECT_TRUE(Draw(L"").empty());
}

}  // namespace

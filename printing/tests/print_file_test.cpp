// Print objects written into print files and read back into new objects made
// from their type names.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "printing/print_object.h"
#include "printing/print_object_factory.h"
#include "printing/tests/print_test_support.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

using pelk::testing::ReadFile;
using pelk::testing::TempProgramFolder;
using pelk::testing::WriteFile;

// A print class with one number of its own inside "data".
class CTestPrint : public CPrintObject {
  // Gives the class a runtime class that can create objects, which the factory needs to make one
  // from a type name.
  DECLARE_DYNCREATE(CTestPrint)

 public:
  CTestPrint() : CPrintObject(L"TestPrint") {}
  DWORD SaveData(CMarkup& xml) override {
    xml.AddElem(L"count", m_nCount);
    return RESULT_OK;
  }
  DWORD LoadData(CMarkup& xml) override {
    // Without a "count" element the number keeps its value, the same rule the base class follows
    // for its own elements.
    if (xml.FindElem(L"count")) m_nCount = xml.GetDataInt();
    return RESULT_OK;
  }
  void OnDraw(CView*, CDC*, const CRect&, CSize&) override {}

  int m_nCount = 0;
};
IMPLEMENT_DYNCREATE(CTestPrint, CPrintObject)

// Writes nothing of its own: the base's data defaults.
class CBarePrint : public CPrintObject {
  DECLARE_DYNCREATE(CBarePrint)

 public:
  CBarePrint() : CPrintObject(L"BarePrint") {}
  void OnDraw(CView*, CDC*, const CRect&, CSize&) override {}
};
IMPLEMENT_DYNCREATE(CBarePrint, CPrintObject)

std::string SavedText(CPrintObject& object) {
  // The text is returned as UTF-8, so it can be compared directly with the bytes of a saved file.
  // A failed save is reported here but does not stop the calling test.
  CMarkup xml;
  EXPECT_EQ(object.Save(xml), RESULT_OK);
  return win::ToUtf8(static_cast<LPCTSTR>(xml.GetDoc()));
}

// The names of the children of "print", in order.
std::vector<std::string> TopLevelNames(const std::string& doc) {
  CMarkupA xml;
  std::vector<std::string> names;
  // A document that does not parse, or has another root, gives an empty list, so the caller's
  // comparison fails and names what is absent.
  if (!xml.SetDoc(doc.c_str()) || !xml.FindElem("print")) return names;
  xml.IntoElem();
  while (xml.FindElem()) names.push_back(xml.GetTagName());
  return names;
}

class PrintFile : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Registration runs once, before the first test of the suite, because LoadFile and Create find
    // the class by its registered name.
    ASSERT_TRUE(CPrintObjectFactory::Register(L"TestPrint", RUNTIME_CLASS(CTestPrint)));
    ASSERT_TRUE(CPrintObjectFactory::Register(L"BarePrint", RUNTIME_CLASS(CBarePrint)));
  }
  std::wstring In(const std::wstring& name) const { return folder_.Path(name); }

  // Declared before files_, so the folder exists before the file manager is made and is removed
  // after it is gone.
  TempProgramFolder folder_;
  CFileManager files_;  // the temporary folder of SaveFile without a path
};

TEST_F(PrintFile, DefaultObjectWritesEveryElementAndAttributeInOrder) {
  CTestPrint object;
  // The whole text is compared, so a change in element order, in a default or in number formatting
  // shows up here. The pen width is written with six digits, 0.264583.
  EXPECT_EQ(SavedText(object),
            "<print type=\"TestPrint\">"
            "<business account=\"\" name=\"\"><station/><cashier/><remark/></business>"
            "<style><fontSize>12</fontSize><fontFace>宋体</fontFace></style>"
            "<printer name=\"\"><page custom=\"0\" pageId=\"9\" width=\"210\" height=\"297\" space=\"10\" "
            "rowSpace=\"2\" columnSpace=\"2\" barcodePen=\"0.264583\"/></printer>"
            "<data><count>0</count></data>"
            "<template/>"
            "</print>");
}

TEST_F(PrintFile, FileRoundTripRestoresEveryValueIntoObjectOfItsType) {
  CTestPrint object;
  // The strings contain &, <, > and both kinds of quotes, so each needs escaping somewhere in the
  // file and must come back without it.
  object.SetBusinessAccount(L"shop&co");
  object.SetBusiness(L"老王<面馆>");
  object.SetStation(L"一号台 \"A\"");
  object.SetCashier(L"小李");
  object.SetRemark(L"多放辣 'x'");
  object.SetPrinter(L"Kitchen 2");
  object.SetFontSize(9);
  object.SetPageSpace(3);
  object.SetRowSpace(1);
  object.SetColumnSpace(4);
  object.SetCustomPageSize(CSize(58, 400));
  object.SetBarcodePenWidth(0.5f);
  object.SetTemplate(L"<doc><row><text width=\"50%\">A&amp;B</text><business/></row></doc>");
  object.m_nCount = 42;
  const std::wstring path = In(L"bill.pelkprint");
  ASSERT_EQ(object.SaveFile(path.c_str()), RESULT_OK);
  EXPECT_STREQ(object.GetFile(), path.c_str());

  const std::string bytes = ReadFile(path);
  EXPECT_EQ(bytes.rfind("<print type=\"TestPrint\">", 0), 0u) << "no declaration, no byte-order mark";
  EXPECT_EQ(bytes.back(), '>') << "no terminating zero";
  // The template stands in the file as real elements, not as escaped text, and its own &amp; is
  // not escaped a second time.
  EXPECT_NE(
      bytes.find("<template><doc><row><text width=\"50%\">A&amp;B</text><business/></row></doc></template>"),
      std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat(win::ToUtf8(path).c_str(), &info), 0);
  // The file can be read and written by its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Starts at a value other than RESULT_OK, so the check below proves that LoadFile wrote it.
  DWORD result = 1;
  CPrintObject* loaded = CPrintObjectFactory::LoadFile(path.c_str(), &result);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(result, RESULT_OK);
  auto* copy = DYNAMIC_DOWNCAST(CTestPrint, loaded);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->GetFile(), path.c_str());
  EXPECT_STREQ(copy->GetBusinessAccount(), L"shop&co");
  EXPECT_STREQ(copy->GetBusiness(), L"老王<面馆>");
  EXPECT_STREQ(copy->GetStation(), L"一号台 \"A\"");
  EXPECT_STREQ(copy->GetCashier(), L"小李");
  EXPECT_STREQ(copy->GetRemark(), L"多放辣 'x'");
  EXPECT_STREQ(copy->GetPrinter(), L"Kitchen 2");
  EXPECT_STREQ(copy->GetFontFace(), L"宋体");
  EXPECT_EQ(copy->GetFontSize(), 9);
  EXPECT_EQ(copy->GetPageSpace(), 3);
  EXPECT_EQ(copy->GetRowSpace(), 1);
  EXPECT_EQ(copy->GetColumnSpace(), 4);
  EXPECT_TRUE(copy->IsCustomPage());
  // A custom size leaves the page id alone, so the default 9 is what was saved and loaded.
  EXPECT_EQ(copy->GetPageId(), 9);
  EXPECT_EQ(copy->GetPageSize(), CSize(58, 400));
  EXPECT_FLOAT_EQ(copy->GetBarcodePenWidth(), 0.5f);
  EXPECT_STREQ(copy->GetTemplate(), object.GetTemplate());
  EXPECT_EQ(copy->m_nCount, 42);
  // Written again, the copy gives the same file.
  EXPECT_EQ(SavedText(*copy), bytes);
  // The factory hands over ownership, so the caller deletes the object.
  delete loaded;
}

TEST_F(PrintFile, RefusesWhatIsNotAPrintFile) {
  struct Case {
    const char* name;
    const char* content;  // null: no file at all
    DWORD expected;
  };
  const Case cases[] = {
      {"root is not print", "<doc><print type=\"TestPrint\"/></doc>", RESULT_INVALID_FORMAT},
      {"not well-formed", "<print type=\"TestPrint\"><business></print>", RESULT_INVALID_FORMAT},
      {"plain text", "hello", RESULT_INVALID_FORMAT},
      {"empty file", "", RESULT_FILE_ERROR},
      {"no file", nullptr, RESULT_FILE_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = In(L"refused.pelkprint");
    // The cases share one path. Without the removal, the "no file" case would find what the case
    // before it wrote.
    unlink(win::ToUtf8(path).c_str());
    if (c.content != nullptr) {
      ASSERT_TRUE(WriteFile(path, c.content));
    }
    CTestPrint object;
    EXPECT_EQ(object.LoadFile(path.c_str()), c.expected);
    EXPECT_STREQ(object.GetFile(), path.c_str()) << "the path is kept even when refused";
    // Set to RESULT_OK again for each case, so a refusal that forgot to write its code would be
    // noticed.
    DWORD result = RESULT_OK;
    EXPECT_EQ(CPrintObjectFactory::LoadFile(path.c_str(), &result), nullptr);
    EXPECT_EQ(result, c.expected);
  }
  DWORD result = RESULT_OK;
  // The document is a proper print file, but its type name is not registered. That gives a code of
  // its own, apart from the format and file errors above.
  EXPECT_EQ(CPrintObjectFactory::LoadXml("<print type=\"NoSuchPrint\"/>", &result), nullptr);
  EXPECT_EQ(result, RESULT_NOT_EXIST);
}

TEST_F(PrintFile, MissingElementsAndAttributesKeepTheObjectsValues) {
  struct Case {
    const char* name;
    const char* doc;
    // The columns from here on are the values expected after loading: either what the document
    // gives or what the object held before.
    int fontSize;
    const wchar_t* fontFace;
    int rowSpace;
    float pen;
    const wchar_t* station;
  };
  const Case cases[] = {
      {"page without barcodePen", "<print><printer><page rowSpace=\"7\"/></printer></print>", 12, L"宋体", 7,
       0.2645833f, L"till"},
      {"no style", "<print><business><station>二号</station></business></print>", 12, L"宋体", 2, 0.2645833f,
       L"二号"},
      {"style without fontFace", "<print><style><fontSize>20</fontSize></style></print>", 20, L"宋体", 2,
       0.2645833f, L"till"},
      {"numbers that do not parse read as 0",
       "<print><style><fontSize>big</fontSize></style><printer><page rowSpace=\"x\" "
       "barcodePen=\"y\"/></printer>"
       "</print>",
       0, L"宋体", 0, 0.0f, L"till"},
      // The reader looks for each element after the one it found before.
      {"printer written before style is passed over",
       "<print><printer><page rowSpace=\"3\"/></printer><style><fontSize>30</fontSize></style></print>", 30,
       L"宋体", 2, 0.2645833f, L"till"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBarePrint object;
    // Values other than the defaults, so an object that was reset during loading could be told
    // from one that was left alone. No document has a cashier, so "kept" must survive in each
    // case.
    object.SetStation(L"till");
    object.SetCashier(L"kept");
    EXPECT_EQ(object.LoadXml(c.doc), RESULT_OK);
    EXPECT_EQ(object.GetFontSize(), c.fontSize);
    EXPECT_STREQ(object.GetFontFace(), c.fontFace);
    EXPECT_EQ(object.GetRowSpace(), c.rowSpace);
    EXPECT_FLOAT_EQ(object.GetBarcodePenWidth(), c.pen);
    EXPECT_STREQ(object.GetStation(), c.station);
    EXPECT_STREQ(object.GetCashier(), L"kept");
    EXPECT_EQ(object.GetPageSize(), CSize(210, 297));
  }
}

TEST_F(PrintFile, SaveFileWithoutPathReusesOneTemporaryFile) {
  CTestPrint object;
  ASSERT_EQ(object.SaveFile(), RESULT_OK);
  const std::wstring first = object.GetFile();
  ASSERT_FALSE(first.empty());
  // A search limited to position 0 is a test for the beginning of the string: the file lies in the
  // program folder's temp directory.
  EXPECT_EQ(first.rfind(In(L"temp/"), 0), 0u);
  EXPECT_EQ(first.substr(first.size() - 10), L".pelkprint");

  object.SetRemark(L"second");
  // An empty path counts as no path, and the object goes back to the temporary file it already has
  // instead of making a second one.
  ASSERT_EQ(object.SaveFile(L""), RESULT_OK);
  EXPECT_EQ(std::wstring(object.GetFile()), first);
  EXPECT_NE(ReadFile(first).find("<remark>second</remark>"), std::string::npos);
  EXPECT_EQ(pelk::testing::ListFiles(In(L"temp")).size(), 1u) << "no file left behind by the replacement";
}

TEST_F(PrintFile, SaveFileReplacesAPlantedLinkAndReportsAnUnwritablePath) {
  const std::string victim = win::ToUtf8(In(L"victim.txt"));
  const std::string target = win::ToUtf8(In(L"planted.pelkprint"));
  ASSERT_TRUE(WriteFile(victim, "untouched"));
  // The target path is now a symbolic link to an existing file. A save that opened the path for
  // writing would follow the link and overwrite victim.txt.
  ASSERT_EQ(symlink(victim.c_str(), target.c_str()), 0);

  CTestPrint object;
  ASSERT_EQ(object.SaveFile(In(L"planted.pelkprint").c_str()), RESULT_OK);
  EXPECT_EQ(ReadFile(victim), "untouched");
  struct stat info {};
  // lstat looks at the path itself, where stat would follow a link and report a regular file in
  // both cases.
  ASSERT_EQ(lstat(target.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));

  // Saving does not create the folders of a path, so this one fails with a file error.
  const std::wstring missing = In(L"no/such/folder/x.pelkprint");
  EXPECT_EQ(object.SaveFile(missing.c_str()), RESULT_FILE_ERROR);
  EXPECT_STREQ(object.GetFile(), In(L"planted.pelkprint").c_str()) << "a failed save keeps the last file";
}

TEST_F(PrintFile, PaperAndPenSettings) {
  struct Case {
    int code;
    int pageId;
    CSize size;
  };
  const Case cases[] = {
      {9, 9, CSize(210, 297)},    // A4
      {11, 11, CSize(148, 210)},  // A5
      {12345, 9, CSize(210, 297)},
      {-1, 9, CSize(210, 297)},  // the table's end row is no paper
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CBarePrint object;
    // Starts from a custom size, so the checks show that a standard size clears the custom flag
    // and replaces the 80 x 80.
    object.SetCustomPageSize(CSize(80, 80));
    object.SetStandardPageSize(c.code);
    EXPECT_FALSE(object.IsCustomPage());
    EXPECT_EQ(object.GetPageId(), c.pageId);
    EXPECT_EQ(object.GetPageSize(), c.size);
  }

  CBarePrint object;
  object.SetStandardPageSize(11);
  object.SetCustomPageSize(CSize(58, 120));
  EXPECT_TRUE(object.IsCustomPage());
  EXPECT_EQ(object.GetPageId(), 11) << "a custom size keeps the page id";
  object.SetBarcodePenWidth(0.4f);
  // A width of 0 brings the default back instead of giving bars without width. The 0.4 before it
  // makes that change visible.
  object.SetBarcodePenWidth(0);
  EXPECT_EQ(object.GetBarcodePenWidth(), 0.264583319f);
}

TEST_F(PrintFile, WellFormedTemplateGoesInAsNodesAndReadsBackAsItsMarkup) {
  struct Case {
    const wchar_t* text;
    const wchar_t* readBack;
  };
  // Line breaks, spaces at the ends of a text, CDATA and comments all have to come back character
  // for character.
  const Case cases[] = {
      {L"<doc>\n <row><text> A&amp;B </text><![CDATA[<x>]]></row><!-- note -->\n</doc>",
       L"<doc>\n <row><text> A&amp;B </text><![CDATA[<x>]]></row><!-- note -->\n</doc>"},
      // A stored template may start with a declaration, which cannot stand inside an element.
      {L"<?xml version=\"1.0\" encoding=\"utf-8\"?><doc><row/></doc>", L"<doc><row/></doc>"},
      {L"plain words", L"plain words"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(win::ToUtf8(c.text));
    CTestPrint object;
    object.SetTemplate(c.text);
    CTestPrint copy;
    // Goes through the saved text into a second object, so what is compared was really written and
    // parsed, not just held in memory.
    ASSERT_EQ(copy.LoadXml(SavedText(object).c_str()), RESULT_OK);
    EXPECT_STREQ(copy.GetTemplate(), c.readBack);
  }
}

TEST_F(PrintFile, TemplateThatIsNotWellFormedCannotChangeTheFile) {
  // In order: a stray end tag, an element left open, markup that would close "template" and add a
  // second "data" with count 7, and a bare less-than sign.
  const wchar_t* const templates[] = {
      L"</template>",
      L"<doc><row><text>x</text></row>",
      L"<doc/></template><data><count>7</count></data><template>",
      L"a < b",
  };
  for (const wchar_t* text : templates) {
    SCOPED_TRACE(win::ToUtf8(text));
    CTestPrint object;
    object.SetTemplate(text);
    const std::string doc = SavedText(object);
    // Exactly these five children: a template that broke out of its element would add another
    // "data" or "template" to the list.
    EXPECT_EQ(TopLevelNames(doc),
              (std::vector<std::string>{"business", "style", "printer", "data", "template"}));

    CMarkup xml;
    ASSERT_TRUE(xml.SetDoc(win::FromUtf8(doc).c_str()));
    ASSERT_TRUE(xml.FindElem(L"print"));
    xml.IntoElem();
    ASSERT_TRUE(xml.FindElem(L"template"));
    EXPECT_STREQ(xml.GetData(), text) << "kept as text";

    CTestPrint copy;
    ASSERT_EQ(copy.LoadXml(doc.c_str()), RESULT_OK);
    // A 7 here would mean that the count inside the template had been taken for the object's own
    // data.
    EXPECT_EQ(copy.m_nCount, 0);
    CMarkup parsed;
    // A template counts as absent if it does not parse or if it parses without a "doc" root, so
    // either outcome passes.
    EXPECT_FALSE(parsed.SetDoc(copy.GetTemplate()) && parsed.FindElem(L"doc")) << "reads back as no template";
  }
}

TEST_F(PrintFile, RegistryTakesOnlyCreatablePrintClasses) {
  // Three reasons for a refusal: the base class itself, a class that is not a print object, and an
  // empty name.
  EXPECT_FALSE(CPrintObjectFactory::Register(L"Abstract", RUNTIME_CLASS(CPrintObject)));
  EXPECT_FALSE(CPrintObjectFactory::Register(L"Manager", RUNTIME_CLASS(CFileManager)));
  EXPECT_FALSE(CPrintObjectFactory::Register(L"", RUNTIME_CLASS(CTestPrint)));
  EXPECT_EQ(CPrintObjectFactory::Find(L"Abstract"), nullptr);
  EXPECT_EQ(CPrintObjectFactory::Find(L"testprint"), nullptr) << "names compare exactly";

  CPrintObject* made = CPrintObjectFactory::Create(L"TestPrint");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTestPrint)));
  EXPECT_STREQ(made->GetTypeName(), L"TestPrint");
  delete made;
}

// The header tags of every template: each draws its own string as one cell.
TEST(PrintObjectTags, HeaderTagsDrawTheirOwnStrings) {
  using Handler = void (CPrintObject::*)(CDC*, CMarkup&, CPrintData*, CPrintContext&);
  // A pointer to member lets one loop call four methods with the same parameters.
  struct Case {
    Handler handler;
    const wchar_t* text;
  };
  const Case cases[] = {
      {&CPrintObject::DrawBusiness, L"老王面馆"},
      {&CPrintObject::DrawStation, L"一号台"},
      {&CPrintObject::DrawCashier, L"小李"},
      {&CPrintObject::DrawRemark, L"少放辣"},
  };
  print_test::ImagePage page(400, 300);
  CTestPrint object;
  object.SetBusiness(L"老王面馆");
  object.SetStation(L"一号台");
  object.SetCashier(L"小李");
  object.SetRemark(L"少放辣");
  CPrintContext ctx;
  object.PrepareDrawContext(page.dc(), ctx, CRect(0, 0, 400, 300));
  // The markup stays empty and the print data is null: these tags take their text from the object
  // and need neither.
  CMarkup xml;
  print_test::TextRunRecorder recorder;
  for (const Case& c : cases) {
    SCOPED_TRACE(win::ToUtf8(c.text));
    (object.*c.handler)(page.dc(), xml, nullptr, ctx);
    // Take also empties the recorder, so a count of 1 covers this handler's cell and not the ones
    // drawn before it.
    const std::vector<print_test::TextRun> runs = recorder.Take();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, c.text);
  }
}

}  // namespace

// The skin document: its top element, manifest and sections, the windows
// section's classes, generated ids, file look-ups, package streams and the two
// type tables.
#include <gsf/gsf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_elements.h"
#include "skin/elements/draw_group.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/tests/skin_set_fixture.h"
#include "testing/temp_program_folder.h"

namespace {

// Binary mode writes the bytes unchanged, which the byte-order mark and the "\r\n" case rely on.
// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// loaded at once.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The child must be closed before its reference is dropped, and before the parent is closed. The
// size comes from the string, so no terminator is written.
void AddStream(GsfOutfile* parent, const char* name, const std::string& bytes) {
  GsfOutput* s = gsf_outfile_new_child(parent, name, FALSE);
  gsf_output_write(s, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
  gsf_output_close(s);
  g_object_unref(s);
}

// a.xml (a colour and a button window with its elements), b.xml (one window); images/ok.png.
void WritePackage(const std::string& path) {
  GError* error = nullptr;
  GsfOutput* file = gsf_output_stdio_new(path.c_str(), &error);
  // A failed ASSERT returns from this helper only. The calling test goes on and then stops at its
  // own check that the package opens.
  ASSERT_NE(file, nullptr);
  GsfOutfile* root = gsf_outfile_msole_new(file);
  g_object_unref(file);
  AddStream(root, "a.xml",
            "<theme><manifest/><dscolor><color id=\"c\" value=\"RGB(1,2,3)\"/></dscolor><dswindow>"
            "<window name=\"wa\" type=\"button\"><property bkcolor=\"#c\"/><buttoninfo subtype=\"checkbox\"/>"
            "<rect/><group><text/><button/></group></window></dswindow></theme>");
  AddStream(root, "b.xml", "<theme><manifest/><dswindow><window name=\"wb\"/></dswindow></theme>");
  // TRUE makes a directory instead of a stream, so "ok.png" written into it is reached as
  // "images/ok.png".
  GsfOutput* images = gsf_outfile_new_child(root, "images", TRUE);
  AddStream(GSF_OUTFILE(images), "ok.png", "png bytes");
  gsf_output_close(images);
  g_object_unref(images);
  // The root is closed last, when its children are complete, because closing it is what finishes
  // the container on disk.
  gsf_output_close(GSF_OUTPUT(root));
  g_object_unref(root);
}

class XmlLoaderTest : public ::testing::Test {
 protected:
  // Declared before the set and so destroyed after it: the files are still there while the set is
  // being torn down.
  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
};

// Each case has its own file name and its own set, so no document, window or object id carries
// over from the case before.
TEST_F(XmlLoaderTest, DocumentsAndTheirResults) {
  struct Case {
    const char* what;
    std::string text;
    int code;
    UINT windowType;  // of the window "w"; 0: none loaded
  };
  const std::string win = "<dswindow><window name=\"w\"/></dswindow>";
  // Neighbouring cases differ in one point. A file of zero bytes counts as no file, while one with
  // only blanks is read and rejected as bad XML. An unknown kind such as "checkbox" is no error:
  // the window loads with type 45, the same as with no type at all.
  const Case cases[] = {
      {"top element skin", "<skin><manifest/>" + win + "</skin>", QVS_E_NOTHEME, 0},
      {"theme without manifest",
       "<theme><dsfont/><dscolor/><dsimage/><dscursor/><dscommand/><dsmenu/><dsscript/>" + win + "</theme>",
       QVS_E_NOTHEME, 0},
      {"zero bytes", "", QVS_E_NOFILE, 0},
      {"blanks only", " \r\n\t ", QVS_E_BADXML, 0},
      {"byte-order mark", "\xEF\xBB\xBF<theme><manifest/>" + win + "</theme>", QVS_OK, 45},
      {"names in other cases",
       "<THEME><Manifest/><DSWindow><window name=\"w\" type=\"Dialog\"/></DSWindow></THEME>", QVS_OK, 55},
      {"type in capitals",
       "<theme><manifest/><dswindow><window name=\"w\" type=\"DIALOG\"/></dswindow></theme>", QVS_OK, 55},
      {"checkbox is no kind of the windows section",
       "<theme><manifest/><dswindow><window name=\"w\" type=\"checkbox\"/></dswindow></theme>", QVS_OK, 45},
      {"button", "<theme><manifest/><dswindow><window name=\"w\" type=\"button\"/></dswindow></theme>",
       QVS_OK, 50},
      {"no type", "<theme><manifest/>" + win + "</theme>", QVS_OK, 45},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = "doc" + std::to_string(n++) + ".xml";
    WriteFile(folder.NativePath(file), c.text);
    CQVSSet fresh;
    // The names are plain ASCII ("doc0.xml", "doc1.xml" and so on), so widening them character by
    // character gives the same name.
    EXPECT_EQ(fresh.LoadXMLFile(std::wstring(file.begin(), file.end()).c_str()), c.code);
    CQVSObject* window = fresh.FindWindowObj(L"w", L'-');
    EXPECT_EQ(window ? window->GetType() : 0u, c.windowType);
    // A failed load leaves no document behind.
    EXPECT_EQ(fresh.FindDocument(0x20001) != nullptr, c.code == QVS_OK);
  }
}

TEST_F(XmlLoaderTest, SectionsAreFoundFromTheFirstChildAndWindowsComeLast) {
  // The windows section stands first and even the manifest comes after it, so a loader that read
  // sections in document order would create the window before the font. Object ids count up as
  // objects are made, which lets the id comparison at the end show the real order.
  WriteFile(folder.NativePath("order.xml"),
            "<theme><dswindow><window name=\"w\" type=\"button\"/></dswindow>"
            "<manifest/><dsfont><font id=\"f1\"/></dsfont><dsfont><font id=\"f2\"/></dsfont></theme>");
  ASSERT_EQ(set.LoadXMLFile(L"order.xml"), QVS_OK);
  const DWORD font = set.FindFontId(L"f1", 0);
  ASSERT_NE(font, 0u);
  EXPECT_EQ(set.FindFontId(L"f2", 0), 0u);  // a second section of a name is not read
  const CQVSObject* window = set.FindWindowObj(L"w", L'-');
  ASSERT_NE(window, nullptr);
  EXPECT_GT(window->GetObjId(), font);  // read after the fonts though it stands before them
}

TEST_F(XmlLoaderTest, GeneratedIdsNameTheParentTypeAndObjectId) {
  // The 2 becomes the high 16 bits of the ids of the objects this document creates, and the set's
  // counter gives the low 16 bits. With the counter left at 4, the first colour gets 2 * 65536 + 5
  // = 131077 and the second 131078.
  CQVSXml doc(&set, 2);
  // The colour is to be the set's object with counter 5.
  while ((set.NextObjId(0) & 0xFFFF) != 4) {
  }
  ASSERT_EQ(doc.LoadXmlText(L"<theme><manifest/><dscolor><color value=\"RGB(1,2,3)\"/>"
                            L"<color id=\"given\" name=\"\"/></dscolor></theme>"),
            QVS_OK);
  CQVSObject* generated = set.FindObject(2 * 65536 + 5);
  ASSERT_NE(generated, nullptr);
  // The parent's type name stands in parentheses, then come the object's own type name, an
  // underscore and the whole object id in decimal.
  EXPECT_STREQ(generated->GetId().GetString(), L"(Colors)Color_131077");
  // An id made up by the loader does not count as a property set by the document, so no bit is
  // set.
  EXPECT_EQ(generated->m_ullSetBits, 0u);
  CQVSObject* given = set.FindObject(2 * 65536 + 6);
  ASSERT_NE(given, nullptr);
  EXPECT_STREQ(given->GetId().GetString(), L"given");
  EXPECT_EQ(given->m_ullSetBits, 0x3u);  // an empty "name" still marks it
  // Without a parent the type name and the object id alone.
  CQVSResColor loose(0x20007, &set);
  CMarkup reader(L"<color/>");
  // The reader has to stand on an element before its attributes can be read, and FindElem moves it
  // onto the top one.
  reader.FindElem();
  // The null parent drops the part in parentheses. The number is the id given to the object above:
  // 0x20007 is 131079.
  doc.ReadElementIdName(&reader, &loose, nullptr);
  EXPECT_STREQ(loose.GetId().GetString(), L"Color_131079");
}

// An element's attributes are looked up by name in any case, the first of a
// name in document order, among names that share their first letters, past
// the count an element usually carries, and with values longer than a block
// of wide text and outside ASCII.
TEST_F(XmlLoaderTest, ElementAttributesAmongManyInAnyCase) {
  // Past the slots an element's table starts with, and past them once more.
  std::string many, veryMany;
  // The filler names are all different and match none of the attributes checked below, so they
  // only push those further back in the element.
  for (int i = 0; i < 40; ++i) many += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  for (int i = 0; i < 150; ++i) veryMany += " b" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  std::string longText;
  // Each pair is three bytes in UTF-8 but two characters once decoded, so 900 bytes must come out
  // as 600 characters.
  for (int i = 0; i < 300; ++i) longText += "\xC3\xA9x";  // "\u00e9x", 600 characters
  const struct {
    const char* what;
    std::string attributes;
  } cases[] = {
      {"few", ""},
      {"many before", many},
      {"very many before", veryMany},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = "attrs" + std::to_string(n++) + ".xml";
    // "L", "le" and "leftpadding" surround "LEFT" so that a match on a prefix would pick a wrong
    // value: only 5 is right for the left edge, not 9, 7 or 3. "Font" and "font" are the same name
    // in different case, and the first one, "f1", has to win.
    WriteFile(folder.NativePath(file),
              "<theme><manifest/><dswindow><window name=\"w\"><text" + c.attributes +
                  " L=\"9\" LEFT=\"5\" le=\"7\" leftpadding=\"3\" Font=\"f1\" font=\"f2\" content=\"" +
                  longText + "\" bvisible=\"false\" textcolor=\"RGB(1,2,3)\"/></window></dswindow></theme>");
    CQVSSet fresh;
    ASSERT_EQ(fresh.LoadXMLFile(std::wstring(file.begin(), file.end()).c_str()), QVS_OK);
    auto* window = dynamic_cast<CQVSCtrl*>(fresh.FindWindowObj(L"w", L'-'));
    ASSERT_NE(window, nullptr);
    auto* text = dynamic_cast<CQVSDrawElementText*>(QvsElementOf(window->m_elements.GetHead()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_left.m_offset, 5);
    EXPECT_EQ(text->m_leftPadding.m_value, 3);
    EXPECT_STREQ(text->m_strFont.GetString(), L"f1");
    std::wstring wide;
    for (int i = 0; i < 300; ++i) wide += L"\u00e9x";
    EXPECT_STREQ(text->m_strContent.GetString(), wide.c_str());
    EXPECT_EQ(text->m_bVisible, 0);
    EXPECT_NE(text->m_ullTextBits & QvsTextProp::m_textColor,
              0u);  // the text colour, read after the long value
    // The old visibility attribute left the document once read.
    const std::wstring doc = fresh.FindDocument(0x20001)->GetReader()->GetDoc().GetString();
    EXPECT_EQ(doc.find(L"bvisible"), std::wstring::npos);
    // A neighbouring attribute is still in the text, so reading removes the old visibility
    // attribute alone and not whatever has been read.
    EXPECT_NE(doc.find(L"leftpadding"), std::wstring::npos);
  }
}

// Equal texts of one document may share their buffer; writing one leaves the others.
class SharedTextsTest : public SkinSetTest {};

TEST_F(SharedTextsTest, EqualTextsOfADocumentStayApartWhenOneIsWritten) {
  // The same text is used three times, twice within one element and once in another, so sharing
  // would show both between properties and between elements.
  LoadWindows("<window name=\"w\"><text content=\"same\" font=\"same\"/><text content=\"same\"/></window>");
  auto* window = Window<CQVSCtrl>(L"w");
  ASSERT_NE(window, nullptr);
  auto* first = dynamic_cast<CQVSDrawElementText*>(QvsElementOf(window->m_elements.GetHead()));
  auto* second = dynamic_cast<CQVSDrawElementText*>(QvsElementOf(window->m_elements.GetTail()));
  ASSERT_TRUE(first != nullptr && second != nullptr && first != second);
  // The write goes through a raw pointer, so the string must already have a buffer of its own when
  // GetWritableBuffer returns. The length asked for is that of "same", and SyncLength follows once
  // the characters are changed.
  first->m_strContent.GetWritableBuffer(4)[0] = L'S';
  first->m_strContent.SyncLength();
  EXPECT_STREQ(first->m_strContent.GetString(), L"Same");
  EXPECT_STREQ(first->m_strFont.GetString(), L"same");
  EXPECT_STREQ(second->m_strContent.GetString(), L"same");
}

TEST_F(XmlLoaderTest, NullAndEmptyText) {
  CQVSXml doc(&set, 2);
  // LoadXmlText tells null from empty text by its result code. LoadUtf8Text reports null as bad
  // XML, and LoadFile gives the same code for a null path as for a missing file.
  EXPECT_EQ(doc.LoadXmlText(nullptr), QVS_E_NULLTEXT);
  EXPECT_EQ(doc.LoadXmlText(L""), QVS_E_BADXML);
  EXPECT_EQ(doc.LoadUtf8Text(nullptr, 0), QVS_E_BADXML);
  EXPECT_EQ(doc.LoadFile(nullptr), QVS_E_NOFILE);
  EXPECT_EQ(doc.LoadFile(folder.Path(L"missing.xml").c_str()), QVS_E_NOFILE);
}

TEST_F(XmlLoaderTest, FullPathsOfResourceFiles) {
  struct Case {
    const wchar_t* docPath;
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* full;
  };
  // The full path is the document's folder, then the manifest's folder, then the name; an empty
  // part adds no separator. A name that starts with a slash is taken as it stands, and backslashes
  // in any of the three become slashes, as in the third case.
  const Case cases[] = {
      {L"/skin/main.xml", L"img", L"bg.png", L"/skin/img/bg.png"},
      {L"/skin/main.xml", L"img", L"/x.png", L"/x.png"},
      {L"\\skin\\main.xml", L"img\\sub", L"a\\b.png", L"/skin/img/sub/a/b.png"},
      {L"main.xml", L"", L"bg.png", L"bg.png"},
      {L"/skin/main.xml", L"", L"bg.png", L"/skin/bg.png"},
      {L"main.xml", L"img", L"bg.png", L"img/bg.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.docPath << " + " << c.folder << " + " << c.name);
    CQVSXml doc(&set, 2);
    // Text loaded from memory brings no path of its own, so the document's path is set by hand
    // before the look-up that builds on it.
    doc.SetPath(c.docPath);
    const std::wstring text = std::wstring(L"<theme><manifest folder=\"") + c.folder + L"\"/></theme>";
    ASSERT_EQ(doc.LoadXmlText(text.c_str()), QVS_OK);
    EXPECT_STREQ(doc.GetFullPath(c.name).GetString(), c.full);
  }
}

TEST_F(XmlLoaderTest, PackageStreamsOneAtATime) {
  WritePackage(folder.NativePath("skin.db"));
  WriteFile(folder.NativePath("loose.xml"), "<theme><manifest/></theme>");
  // The loose file is loaded first and becomes document 0x20001, so the package's "a.xml" is
  // 0x30001 and "b.xml" 0x40001. The ids below depend on this order.
  ASSERT_EQ(set.LoadXMLFile(L"loose.xml"), QVS_OK);
  CQVSXml* loose = set.FindDocument(0x20001);
  ASSERT_NE(loose, nullptr);
  // This document came from a plain file, so it has no package to open a stream from.
  EXPECT_EQ(loose->OpenStream(L"images/ok.png"), nullptr);

  ASSERT_EQ(set.OpenStorage(folder.Path(L"skin.db").c_str(), L"a.xml"), QVS_OK);
  CQVSXml* a = set.FindDocument(0x30001);
  ASSERT_NE(a, nullptr);
  auto* wa = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"wa", L'-'));
  ASSERT_NE(wa, nullptr);
  EXPECT_EQ(wa->GetType(), 50u);
  // Only the window's direct children count, the rect and the group. The text and the button
  // belong to the group, and the property and buttoninfo entries are not elements.
  EXPECT_EQ(wa->m_elements.GetCount(), 2);
  EXPECT_NE(set.FindColor(L"c"), nullptr);
  IStream* stream = a->OpenStream(L"images/ok.png");
  EXPECT_NE(stream, nullptr);
  EXPECT_EQ(a->OpenStream(L"images/ok.png"), nullptr);  // the package holds one open stream
  // Closing by document id frees the one stream slot. The document itself stays usable, and the
  // next open succeeds with a backslash in the path as well.
  set.CloseStorage(0x30001);
  EXPECT_NE(a->OpenStream(L"images\\ok.png"), nullptr);
  set.CloseStorage(0x30001);
  EXPECT_EQ(a->OpenStream(L"images/none.png"), nullptr);
  EXPECT_NE(a->OpenStream(L"images/ok.png"), nullptr);  // a failed open leaves none open
  set.CloseStorage(0x30001);

  // A second stream of the open package is a document of its own, loaded once.
  ASSERT_EQ(set.OpenStorage(folder.Path(L"skin.db").c_str(), L"b.xml"), QVS_OK);
  EXPECT_NE(set.FindWindowObj(L"wb", L'-'), nullptr);
  ASSERT_NE(set.FindDocument(0x40001), nullptr);
  ASSERT_EQ(set.OpenStorage(folder.Path(L"skin.db").c_str(), L"b.xml"), QVS_OK);
  // 0x50001 is the id a second copy of "b.xml" would have taken, so finding nothing there shows
  // that the repeated open reused the loaded document.
  EXPECT_EQ(set.FindDocument(0x50001), nullptr);
  EXPECT_EQ(set.OpenStorage(folder.Path(L"skin.db").c_str(), L"none.xml"), QVS_E_FILEOPEN);
}

TEST_F(XmlLoaderTest, RenamedFontDropsTheCachesThatReferToIt) {
  WriteFile(folder.NativePath("fonts.xml"),
            "<theme><manifest/><dsfont><font id=\"f1\" fontface=\"Sans\"/><font id=\"other\"/></dsfont>"
            "<dswindow><window name=\"lower\"><property font=\"f1\"/></window>"
            "<window name=\"upper\" type=\"button\"><property font=\"F1\"/></window>"
            "<window name=\"cached\"><property font=\"other\"/></window></dswindow></theme>");
  ASSERT_EQ(set.LoadXMLFile(L"fonts.xml"), QVS_OK);
  auto* lower = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"lower", L'-'));
  auto* upper = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"upper", L'-'));
  auto* cached = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"cached", L'-'));
  ASSERT_TRUE(lower && upper && cached);
  CQVSObject* f1 = set.FindObject(set.FindFontId(L"f1", 0));
  CQVSObject* other = set.FindObject(set.FindFontId(L"other", 0));
  ASSERT_TRUE(f1 && other);
  // This resolves the font by its text before the rename. The other two windows get their cached
  // ids by hand below, each wrong in its own way.
  ASSERT_EQ(lower->GetFontRes(), f1);
  upper->m_dwFontId = other->GetObjId();  // a cache the text names in other case
  cached->m_dwFontId = f1->GetObjId();    // a cache of the renamed font under another text

  // The qualified call runs the base class's version even if a derived class overrides it. All
  // three caches must be dropped: "lower" and "upper" because their text names the old id in some
  // case, "cached" because it holds the renamed font's object id.
  ASSERT_EQ(f1->CQVSObject::PutPropText(L"id", L"f2", L"API", nullptr), QVS_OK);
  EXPECT_EQ(lower->m_dwFontId, 0u);
  EXPECT_EQ(upper->m_dwFontId, 0u);
  EXPECT_EQ(cached->m_dwFontId, 0u);
  EXPECT_STREQ(upper->m_strFont.GetString(), L"F1");  // the texts stay
  // No font is called "f1" now, so the look-up finds nothing, while "cached" resolves again from
  // its own text, "other".
  EXPECT_EQ(lower->GetFontRes(), nullptr);
  EXPECT_EQ(cached->GetFontRes(), other);
  // Another font that takes the old id is found again.
  ASSERT_EQ(other->CQVSObject::PutPropText(L"id", L"f1", L"API", nullptr), QVS_OK);
  // The failed look-up above must not have been remembered, or the font that now bears the old id
  // would not be found.
  EXPECT_EQ(lower->GetFontRes(), other);
}

TEST(XmlTypeTables, TypeNamesAndWindowClasses) {
  struct Case {
    const wchar_t* name;
    UINT type;
  };
  // The type-name table differs from the windows section on purpose.
  const Case names[] = {{L"checkbox", 50},   {L"GroupBox", 50}, {L"Dialog", 55},       {L"hscrollbar", 76},
                        {L"vscrollbar", 76}, {L"animate", 48},  {L"combolistbox", 53}, {L"listbox", 45},
                        {L"listview", 45},   {L"panel", 45},    {L"calendar", 45},     {L"", 45}};
  // Here "checkbox" gives 50, although the windows section loads it as 45. Names match in any
  // case, and the empty name falls back to 45.
  for (const Case& c : names) EXPECT_EQ(CQVSXml::GetCtrlTypeByTypeName(c.name), c.type) << c.name;
  EXPECT_EQ(CQVSXml::GetCtrlTypeByTypeName(nullptr), 45u);
  // Window classes have a table of their own: the class "ListBox" gives 67, while the type name
  // "listbox" gives 45.
  const Case classes[] = {{L"#32770", 55},  {L"button", 50},        {L"COMBOLBOX", 53},
                          {L"ListBox", 67}, {L"SysListView32", 45}, {L"ToolbarWindow32", 87},
                          {L"#32768", 71},  {L"SysTreeView32", 91}};
  for (const Case& c : classes) EXPECT_EQ(CQVSXml::GetCtrlTypeByWindowClass(c.name), c.type) << c.name;
  EXPECT_EQ(CQVSXml::GetCtrlTypeByWindow(nullptr), 45u);  // no class to read
}

}  // namespace

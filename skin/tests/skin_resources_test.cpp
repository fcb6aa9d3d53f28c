// Skin resources read from resource sections: fonts with real GDI fonts at the
// screen scale, images from files and package streams, commands, scripts.
#include <gsf/gsf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/ui/metrics.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_image.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_image.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace {

// A PNG of that size, made in the folder as "scratch.png".
std::string PngBytes(const pelk::testing::TempProgramFolder& folder, int width, int height) {
  Gdiplus::Bitmap bitmap(width, height);
  CLSID png;
  EXPECT_GE(QvGetEncoderClsid(L"image/png", &png), 0);
  EXPECT_EQ(bitmap.Save(folder.Path(L"scratch.png").c_str(), &png), Gdiplus::Ok);
  std::ifstream in(folder.NativePath("scratch.png"), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void AddStream(GsfOutfile* parent, const char* name, const std::string& bytes) {
  GsfOutput* s = gsf_outfile_new_child(parent, name, FALSE);
  gsf_output_write(s, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
  gsf_output_close(s);
  g_object_unref(s);
}

// The skin that the tests read. Fonts come before colours, so "#fg" points forward to a name not
// yet read. Among the rest are edge values: an unparsable size, an overlong face name, empty
// values, an unknown menu child and script paths with "..". SetUp doesn't write img/gone.png.
const char kResources[] =
    "<Theme><Manifest folder=\"img\"/>"
    "<dsfont>"
    "<font id=\"pt\" fontface=\"DejaVu Sans\" fontsize=\"12pt\" bold=\"TRUE\" color=\"#fg\"/>"
    "<font id=\"px\" fontsize=\"9.5\" italic=\"maybe\"/>"
    "<font id=\"bad\" fontsize=\"abc\"/>"
    "<font id=\"long\" "
    "fontface=\"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-more-than-63\"/>"
    "</dsfont>"
    "<dscolor><color id=\"fg\" value=\"RGB(1,2,3)\"/><color id=\"hex\" value=\"0000FF\" canadjust=\"false\"/>"
    "</dscolor>"
    "<dsimage><image id=\"pic\" value=\"pic.png\" canadjust=\"yes\"/><image id=\"none\" value=\"\"/>"
    "<image id=\"gone\" value=\"gone.png\" transparentcolor=\"RGB(255,0,255)\"/></dsimage>"
    "<dscommand>"
    "<command id=\"both\" code=\"7\" prompt=\"from prompt\" tooltip=\"from tooltip\"/>"
    "<command id=\"bare\"/><command id=\"menu\" menu=\"\" code=\"x\"/>"
    "</dscommand>"
    "<dsmenu><menu id=\"m\"><menuitem/><other/><menuitem/></menu></dsmenu>"
    "<dsscript><script id=\"ok\" file=\"js/../main.js\"/><script id=\"up\" file=\"../evil.js\"/>"
    "<script id=\"abs\" file=\"/etc/evil.js\"/></dsscript>"
    "<dsfont><font id=\"second\"/></dsfont>"
    "</Theme>";

class SkinResourcesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // fontconfig reads this variable when it is first initialised, so it has to be set before the
    // screen is opened and a font is asked for.
    setenv("FONTCONFIG_FILE", SKIN_TEST_FONTS_CONF, 1);
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
  }
  void SetUp() override {
    WriteFile(folder.NativePath("skin.xml"), kResources);
    std::filesystem::create_directories(folder.NativePath("img"));
    WriteFile(folder.NativePath("img/pic.png"), PngBytes(folder, 4, 3));
    ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  }
  void TearDown() override {
    ui::SetScreenDpi(96);
    QvsInitScreenMetrics();
  }
  // table picks the resource kind; the tests use 1 for fonts, 2 for colours, 3 for images, 5 for
  // commands and 7 for scripts. An object of another class gives null.
  template <class T>
  T* Find(int table, const wchar_t* id) {
    return dynamic_cast<T*>(set.FindObject(set.FindObjectId(table, id)));
  }

  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
};

TEST_F(SkinResourcesTest, FontsParseTheirAttributes) {
  auto* pt = Find<CQVSResFont>(1, L"pt");
  auto* px = Find<CQVSResFont>(1, L"px");
  auto* bad = Find<CQVSResFont>(1, L"bad");
  ASSERT_TRUE(pt && px && bad);
  // Sizes are held in hundredths: "12pt" becomes 1200 with unit 1, "9.5" becomes 950 with unit 2.
  // Text that isn't a number gives 0 and the same unit as a plain number.
  struct Case {
    CQVSResFont* font;
    int size, unit;
  } const sizes[] = {{pt, 1200, 1}, {px, 950, 2}, {bad, 0, 2}};
  for (const Case& c : sizes) {
    c.font->ParseSize();
    EXPECT_EQ(c.font->m_nSize, c.size) << c.font->GetId().GetString();
    EXPECT_EQ(c.font->m_nSizeUnit, c.unit);
  }
  EXPECT_EQ(pt->m_bBold, 1);
  EXPECT_EQ(pt->m_ullBits,
            QvsFontProp::m_strFace | QvsFontProp::m_strSize | QvsFontProp::m_bBold | QvsFontProp::m_color);
  EXPECT_EQ(px->m_bItalic, 0);
  EXPECT_EQ(px->m_ullBits & QvsFontProp::m_bItalic,
            QvsFontProp::m_bItalic);         // 'maybe' keeps the value but marks
  EXPECT_EQ(pt->GetTextColor(), 0x030201u);  // '#fg' found once the colours are read
  EXPECT_EQ(Find<CQVSResFont>(1, L"long")->m_strFace.GetLength(), CQVSResFont::kFaceMax);
  EXPECT_EQ(Find<CQVSResFont>(1, L"second"), nullptr);  // a second section is never read

  CQVString face;
  // Property names match without regard to case. Fonts can be read by name as text, but the text
  // writes below are refused, for id as well.
  ASSERT_EQ(pt->GetPropText(L"FontFace", &face, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(face.GetString(), L"DejaVu Sans");
  EXPECT_EQ(pt->PutPropText(L"fontface", L"Arial", L"", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(pt->PutPropText(L"id", L"other", L"", nullptr), QVS_E_NOTSUPPORTED);
}

TEST_F(SkinResourcesTest, FontsAreRealFontsAtTheScreenScale) {
  // Heights are negative because they are character heights. In points: 12 * 96 / 72 = 16; 12 *
  // 120 / 72 = 20, times 1.25 = 25; 12 * 144 / 72 = 24, times 1.5 = 36. Plain sizes scale once:
  // 9.5 * 1.25 = 11.875, which ends as 11.
  struct Case {
    int dpi;
    const wchar_t* id;
    LONG height;  // points: size * dpi / 72, then the screen scale again
  } const cases[] = {{96, L"pt", -16}, {120, L"pt", -25}, {144, L"pt", -36}, {120, L"px", -11}};
  for (const Case& c : cases) {
    ui::SetScreenDpi(c.dpi);
    QvsInitScreenMetrics();
    auto* font = Find<CQVSResFont>(1, c.id);
    // "pt" comes round at three dpi values. GetHFont keeps its handle, so without this it would
    // return the font made for the previous scale.
    font->ReleaseCache();
    HFONT hfont = font->GetHFont(nullptr);
    ASSERT_NE(hfont, nullptr);
    EXPECT_EQ(font->GetHFont(nullptr), hfont);  // cached
    LOGFONTW lf{};
    ASSERT_GT(GetObjectW(hfont, sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfHeight, c.height) << c.dpi << " " << c.id;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, hfont);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    EXPECT_GT(tm.tmHeight, 0);
    // The old font goes back before the context is deleted, because the resource keeps hfont and
    // the next ReleaseCache must not find it selected.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  auto* pt = Find<CQVSResFont>(1, L"pt");
  LOGFONTW lf{};
  GetObjectW(pt->GetHFont(nullptr), sizeof lf, &lf);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_STREQ(lf.lfFaceName, L"DejaVu Sans");
  auto* longFace = Find<CQVSResFont>(1, L"long");
  GetObjectW(longFace->GetHFont(nullptr), sizeof lf, &lf);
  // lfFaceName holds 32 characters with the terminator, so 31 of the stored name arrive.
  EXPECT_EQ(std::wstring(lf.lfFaceName), std::wstring(longFace->m_strFace.GetString()).substr(0, 31));
}

TEST_F(SkinResourcesTest, FontCodePagesReRegisterTheFont) {
  auto* font = Find<CQVSResFont>(1, L"pt");
  VARIANT cp;
  VariantInit(&cp);
  cp.vt = VT_I4;
  cp.lVal = 936;
  ASSERT_EQ(font->PutPropVar(L"codepage", &cp, L"", nullptr), QVS_OK);
  // Fonts are filed by name and code page together. Writing the property moves "pt" to code page
  // 936, so a search under 0 must find nothing.
  EXPECT_EQ(set.FindFontId(L"pt", 936), font->GetObjId());
  EXPECT_EQ(set.FindFontId(L"pt", 0), 0u);
  ASSERT_EQ(font->RemoveProp(L"codepage", L"", nullptr), QVS_OK);
  EXPECT_EQ(font->m_ullBits & QvsFontProp::m_nCodePage, 0u);
  EXPECT_EQ(font->m_hFont, nullptr);
}

TEST_F(SkinResourcesTest, ColoursImagesCommandsAndMenusReadTheirAttributes) {
  EXPECT_EQ(Find<CQVSResColor>(2, L"hex")->m_value, 0xFF0000u);
  EXPECT_EQ(Find<CQVSResColor>(2, L"hex")->m_bCanAdjust, 0);
  auto* pic = Find<CQVSResImage>(3, L"pic");
  // "yes" doesn't count as true for canadjust, so the value is 0. The attribute was there all the
  // same, so bit 0x4 is set beside 0x1 for value.
  EXPECT_EQ(pic->m_bCanAdjust, 0);
  EXPECT_EQ(pic->m_ullBits, 0x1u | 0x4u);
  EXPECT_EQ(Find<CQVSResImage>(3, L"none")->m_ullBits, 0x1u);  // present though empty
  EXPECT_EQ(Find<CQVSResImage>(3, L"gone")->m_transparentColor, 0xFF00FFu);

  auto* both = Find<CQVSResCmd>(5, L"both");
  EXPECT_STREQ(both->m_strTooltip.GetString(), L"from prompt");
  EXPECT_EQ(both->m_nCode, 7);
  auto* bare = Find<CQVSResCmd>(5, L"bare");
  EXPECT_EQ(bare->m_ullBits, 0x2u);  // the tooltip is marked even when absent
  auto* menu = Find<CQVSResCmd>(5, L"menu");
  // An empty menu and the unparsable code "x" still mark their bits, next to the tooltip's 0x2;
  // the code itself becomes 0.
  EXPECT_EQ(menu->m_ullBits, 0x1u | 0x2u | 0x4u);
  EXPECT_EQ(menu->m_nCode, 0);
  // The prompt left the document.
  CQVSXml* doc = set.FindDocument(both->GetObjId());
  EXPECT_EQ(std::wstring(doc->GetReader()->GetDoc().GetString()).find(L"prompt"), std::wstring::npos);

  CQVSResMenu* m = set.FindMenu(L"#m");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_items.size(), 2u);
  CQVSResMenu copy(0, &set);
  m->CopyTo(&copy);
  EXPECT_EQ(copy.m_items.size(), 2u);
}

TEST_F(SkinResourcesTest, ImagesLoadFromFilesAndReleaseTheirLoader) {
  auto* pic = Find<CQVSResImage>(3, L"pic");
  CQVSImage* loader = pic->GetImageLoader();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->GetImage()->GetWidth(), 4u);
  EXPECT_EQ(pic->GetImageLoader(), loader);
  // Both calls to GetImageLoader took a reference, so two ReleaseLoader calls are due. The first
  // leaves m_loader in place, and the second empties it.
  EXPECT_EQ(loader->GetRefCount(), 2);
  pic->ReleaseLoader(loader);
  EXPECT_EQ(pic->m_loader.get(), loader);
  pic->ReleaseLoader(loader);
  EXPECT_EQ(pic->m_loader.get(), nullptr);
  // loader may point to a destroyed object by now, so ReleaseLoader has to compare the pointer
  // with m_loader and must not follow it.
  pic->ReleaseLoader(loader);  // once too often: reported, nothing touched or kept
  EXPECT_EQ(pic->m_loader.get(), nullptr);

  auto* gone = Find<CQVSResImage>(3, L"gone");
  // A failed load returns null but keeps the loader object, and a later call succeeds once the
  // file is there.
  EXPECT_EQ(gone->GetImageLoader(), nullptr);
  ASSERT_NE(gone->m_loader.get(), nullptr);  // kept for a later attempt
  WriteFile(folder.NativePath("img/gone.png"), PngBytes(folder, 2, 2));
  ASSERT_NE(gone->GetImageLoader(), nullptr);
  EXPECT_NE(gone->GetCache(16, 16), nullptr);  // copied into the program folder's cache
}

TEST_F(SkinResourcesTest, ImagesLoadFromPackageStreams) {
  const std::string pkg = folder.NativePath("skin.db");
  GError* error = nullptr;
  GsfOutput* file = gsf_output_stdio_new(pkg.c_str(), &error);
  ASSERT_NE(file, nullptr);
  GsfOutfile* root = gsf_outfile_msole_new(file);
  g_object_unref(file);
  // The manifest folder "images" must match the storage of that name below, since "ok.png" is
  // looked up inside it. No stream is written for "no.png".
  AddStream(root, "main.xml",
            "<theme><manifest folder=\"images\"/><dsimage><image id=\"packed\" value=\"ok.png\"/>"
            "<image id=\"absent\" value=\"no.png\"/></dsimage></theme>");
  AddStream(root, "second.xml", "<theme><manifest/></theme>");
  GsfOutput* images = gsf_outfile_new_child(root, "images", TRUE);
  AddStream(GSF_OUTFILE(images), "ok.png", PngBytes(folder, 5, 6));
  gsf_output_close(images);
  g_object_unref(images);
  gsf_output_close(GSF_OUTPUT(root));
  g_object_unref(root);

  EXPECT_EQ(set.OpenStorage(L"missing.db", L"main.xml"), QVS_E_FILEOPEN);
  ASSERT_EQ(set.OpenStorage(L"skin.db", L"main.xml"), QVS_OK);
  auto* packed = set.FindImage(L"packed");
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(set.IsStorageOpen(packed->GetObjId()), 1);
  CQVSImage* loader = packed->GetImageLoader();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->GetImage()->GetHeight(), 6u);
  // streamOpen marks the package's stream as taken while an image loads. It has to be cleared
  // after a failed load too, as the check after "absent" shows.
  EXPECT_FALSE(set.FindPackageOf(packed->GetObjId())->streamOpen);  // handed back after loading
  EXPECT_EQ(set.FindImage(L"absent")->GetImageLoader(), nullptr);
  EXPECT_FALSE(set.FindPackageOf(packed->GetObjId())->streamOpen);
  packed->ReleaseLoader(loader);

  // A second stream of the open package; opening either again loads nothing.
  ASSERT_EQ(set.OpenStorage(L"skin.db", L"second.xml"), QVS_OK);
  // NextObjId uses up one id per call. Getting next + 1 at the end shows that the two OpenStorage
  // calls between made no objects.
  const DWORD next = set.NextObjId(1);
  ASSERT_EQ(set.OpenStorage(L"skin.db", L"second.xml"), QVS_OK);
  ASSERT_EQ(set.OpenStorage(L"skin.db", L"main.xml"), QVS_OK);
  EXPECT_EQ(set.NextObjId(1), next + 1);
}

// Records the paths that LoadScript passes to AddScriptFile. The remaining methods do nothing and
// report no error, so a result other than QVS_OK comes from the resource itself.
class FakeEngine : public CQVSScriptEngine {
 public:
  int AddScript(IStream*) override { return QVS_OK; }
  int AddScript(const wchar_t*) override { return QVS_OK; }
  int SyncExecuteMethodV(HWND, const wchar_t*, const char*, va_list) override { return QVS_OK; }
  int AsyncExecuteMethodV(HWND, const wchar_t*, const char*, va_list) override { return QVS_OK; }
  const wchar_t* GetScriptError() override { return L""; }
  int AddScriptFile(const wchar_t* path) override {
    files.push_back(path);
    return QVS_OK;
  }
  std::vector<std::wstring> files;
};

TEST_F(SkinResourcesTest, ScriptsNeedAnEngineAndStayInsideTheSkin) {
  auto* ok = Find<CQVSResScript>(7, L"ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->LoadScript(), QVS_E_NOSCRIPT);

  FakeEngine engine;
  // The engine is a local object behind a shared pointer that outlives the test. It has to be
  // unset before the test returns, and that is done ahead of the ASSERT below, which may return
  // early.
  CQVSScriptEngine::Set(&engine);
  EXPECT_EQ(ok->LoadScript(), QVS_OK);
  EXPECT_EQ(ok->LoadScript(), QVS_OK);  // already loaded: not handed over again
  // "../evil.js" climbs above the skin's folder and "/etc/evil.js" is absolute, so both are
  // refused before the engine sees them. "js/../main.js" goes down one and up one and passes.
  // SetUp writes none of the three files, so the answers come from the paths alone.
  EXPECT_EQ(Find<CQVSResScript>(7, L"up")->LoadScript(), QVS_E_CREATEFAILED);
  EXPECT_EQ(Find<CQVSResScript>(7, L"abs")->LoadScript(), QVS_E_CREATEFAILED);
  CQVSScriptEngine::Set(nullptr);
  ASSERT_EQ(engine.files.size(), 1u);
  EXPECT_EQ(engine.files[0], folder.Path(L"img/js/../main.js"));
}

TEST(SkinPaths, SplitFilePath) {
  // The last slash or backslash splits the path, and backslashes in the folder come out as
  // slashes. In "/c.xml" the slash has no folder before it and stays with the file name. An empty
  // path still returns 1.
  struct Case {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* file;
  } const cases[] = {{L"a/b/c.xml", L"a/b", L"c.xml"},
                     {L"a\\b\\c.xml", L"a/b", L"c.xml"},
                     {L"c.xml", L"", L"c.xml"},
                     {L"/c.xml", L"", L"/c.xml"},
                     {L"", L"", L""}};
  for (const Case& c : cases) {
    CQVString folder, file;
    EXPECT_EQ(SplitFilePath(c.path, &folder, &file), 1);
    EXPECT_STREQ(folder.GetString(), c.folder) << c.path;
    EXPECT_STREQ(file.GetString(), c.file) << c.path;
  }
  EXPECT_EQ(SplitFilePath(L"x/y", nullptr, nullptr), 1);
}

}  // namespace

// The skin set: documents by key and index, name look-ups with and without
// '#', fonts by code page, run-time ids, unloading, derive chains.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "skin/loader/skin_xml.h"
#include "skin/model/skin_props.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "testing/temp_program_folder.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const char kDoc[] =
    "<theme><manifest folder=\"res\"/>"
    "<dscursor><cursor id=\"hand\" value=\"hand.cur\"/></dscursor>"
    "<dsimage><image id=\"hand\" value=\"hand.png\"/></dsimage>"
    "<dsfont><font id=\"f\" fontface=\"SimSun\" codepage=\"936\"/><font id=\"f\" "
    "fontface=\"Arial\"/></dsfont>"
    "</theme>";

class SkinSetTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile(folder.NativePath("skin.xml"), kDoc); }
  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
};

TEST_F(SkinSetTest, LoadsEachFileOnceByItsTrimmedFullPath) {
  ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  CQVSXml* doc = set.FindDocument(0x20001);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetIndex(), 2);
  EXPECT_STREQ(doc->GetFolder().GetString(), L"res");
  EXPECT_EQ(set.LoadXMLFile((folder.Path(L"skin.xml") + L" \t\r\n").c_str()), QVS_OK);
  EXPECT_EQ(set.FindDocument(0x30001), nullptr);
  EXPECT_EQ(set.LoadXMLFile(L"missing.xml"), QVS_E_NOFILE);
  WriteFile(folder.NativePath("bad.xml"), "<theme>");
  EXPECT_EQ(set.LoadXMLFile(L"bad.xml"), QVS_E_BADXML);
  WriteFile(folder.NativePath("nomanifest.xml"), "<theme/>");
  EXPECT_EQ(set.LoadXMLFile(L"nomanifest.xml"), QVS_E_NOTHEME);
  EXPECT_EQ(set.FindDocument(0x30001), nullptr);  // failed loads leave the set as it was

  // Paths of the document: folder and resource folder; absolute names as given.
  EXPECT_STREQ(doc->GetFullPath(L"a\\b.png").GetString(), (folder.Path(L"res/a/b.png")).c_str());
  EXPECT_STREQ(doc->GetFullPath(L"/abs/c.png").GetString(), L"/abs/c.png");
}

TEST_F(SkinSetTest, NamesResolveWithOrWithoutHashPerKind) {
  ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  const DWORD cursor = set.FindCursorId(L"hand");
  ASSERT_NE(cursor, 0u);
  EXPECT_EQ(set.FindCursorId(L"#hand"), cursor);
  EXPECT_EQ(set.FindObject(cursor)->GetType(), static_cast<UINT>(QVS_OBJ_CURSOR));
  const DWORD image = set.FindImageId(L"#hand");
  ASSERT_NE(image, 0u);
  EXPECT_NE(image, cursor);
  EXPECT_EQ(set.FindCursorId(L""), 0u);
  EXPECT_EQ(set.FindCursorId(L"#"), 0u);
  EXPECT_EQ(set.FindCmdId(L"hand"), 0u);

  // A font with a code page is registered under "id[codepage]".
  const DWORD chinese = set.FindFontId(L"f", 936);
  const DWORD plain = set.FindFontId(L"#f", 0);
  ASSERT_NE(chinese, 0u);
  ASSERT_NE(plain, 0u);
  EXPECT_NE(chinese, plain);
  EXPECT_STREQ(static_cast<CQVSResFont*>(set.FindObject(chinese))->m_strFace.GetString(), L"SimSun");
  EXPECT_EQ(set.FindFontId(L"f", 1252), 0u);
}

// A name's entry keeps its own text: renaming or freeing the object that
// first registered it leaves the name with the object that holds it now.
TEST_F(SkinSetTest, ANameOutlivesTheObjectThatFirstRegisteredIt) {
  WriteFile(folder.NativePath("dup.xml"),
            "<theme><manifest folder=\"res\"/><dscursor><cursor id=\"dup\" value=\"a.cur\"/>"
            "<cursor id=\"dup\" value=\"b.cur\"/></dscursor></theme>");
  ASSERT_EQ(set.LoadXMLFile(L"dup.xml"), QVS_OK);
  const DWORD later = set.FindCursorId(L"dup");
  ASSERT_NE(later, 0u);
  CQVSXml* doc = set.FindDocument(later);
  ASSERT_NE(doc, nullptr);
  CQVSObject* first = nullptr;
  for (const auto& object : doc->GetObjects()) {
    if (object->GetType() == QVS_OBJ_CURSOR && object->GetObjId() != later) first = object.get();
  }
  ASSERT_NE(first, nullptr);
  const DWORD firstId = first->GetObjId();
  EXPECT_EQ(first->SetProp(L"id", L"renamed", L"API", nullptr), QVS_OK);
  EXPECT_EQ(set.FindCursorId(L"renamed"), firstId);
  EXPECT_EQ(set.FindCursorId(L"dup"), later);
  EXPECT_TRUE(doc->RemoveObject(first));
  EXPECT_EQ(set.FindCursorId(L"renamed"), 0u);
  EXPECT_EQ(set.FindCursorId(L"dup"), later);
}

TEST_F(SkinSetTest, RunTimeIdsStayBelowDocumentIdsAndAreReusedOnlyWhenFree) {
  CQVSXml* temp = set.GetTempXML();
  ASSERT_NE(temp, nullptr);
  CQVSObject* section = temp->GetObjects().front().get();
  const DWORD sectionId = section->GetObjId();
  EXPECT_EQ(sectionId, 0x10001u);
  const DWORD counterBefore = set.NextObjId(1);

  std::vector<CQVSResImage*> live;
  std::set<DWORD> liveIds;
  for (int i = 0; i < 70000; ++i) {
    CQVSResImage* image = set.FindOrCreateImage((L"pic" + std::to_wstring(i) + L".png").c_str());
    ASSERT_NE(image, nullptr) << i;
    const DWORD id = image->GetObjId();
    ASSERT_GT(id, 0u);
    ASSERT_LT(id, 0x10000u);
    ASSERT_TRUE(liveIds.insert(id).second) << "id " << id << " in use twice";
    ASSERT_EQ(set.FindDocument(id), nullptr);
    ASSERT_EQ(set.FindObject(id), image);
    live.push_back(image);
    if (live.size() > 50) {  // release the oldest
      liveIds.erase(live.front()->GetObjId());
      ASSERT_TRUE(temp->RemoveObject(live.front()));
      live.erase(live.begin());
    }
  }
  EXPECT_EQ(set.FindObject(sectionId), section);
  EXPECT_EQ(set.NextObjId(1), counterBefore + 1);  // run-time objects never advance the counter
  // The same file finds the image already made for it.
  EXPECT_EQ(set.FindOrCreateImage(L"pic69999.png"), live.back());
}

TEST_F(SkinSetTest, UnloadRestartsDocumentsAndIds) {
  ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  set.Unload();
  EXPECT_EQ(set.FindCursorId(L"hand"), 0u);
  EXPECT_EQ(set.GetTempXML(), nullptr);
  EXPECT_EQ(set.FindObject(0x10001), nullptr);
  ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  CQVSXml* doc = set.FindDocument(0x10001);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetIndex(), 1);
  EXPECT_EQ(doc->GetObjects().front()->GetObjId(), 0x10001u);
}

// A window-like object with a "derive" text, kept in the window name table.
class Info : public CQVSObject {
 public:
  Info(DWORD id, CQVSSet* set, const wchar_t* name, const wchar_t* derive) : CQVSObject(93, id, set) {
    SetIdText(name);
    m_derive = derive;
  }
  int GetPropText(const wchar_t* n, CQVString* out, ULONGLONG** b, ULONGLONG* m) override {
    if (wcscasecmp(n, L"derive") != 0) return CQVSObject::GetPropText(n, out, b, m);
    if (out) *out = m_derive;
    return QVS_OK;
  }
  CQVString m_derive;
};

TEST_F(SkinSetTest, DeriveChainsStopAtACycle) {
  Info a(0x20001, &set, L"A", L"B"), b(0x20002, &set, L"B", L"A"), c(0x20003, &set, L"C", L"A");
  for (Info* info : {&a, &b, &c}) {
    set.RegisterObject(info);
    set.AddName(info);
  }
  b.SetNameText(L"from B");
  b.m_ullSetBits |= QvsObjectProp::m_strName;
  set.ApplyDeriveChain(&a, L"B");  // A -> B -> A: B applies once, then the walk stops
  EXPECT_STREQ(a.GetName().GetString(), L"from B");

  a.SetNameText(L"from A");
  a.m_ullSetBits = 0x2;
  set.ApplyDeriveChain(&c, L"A");  // C -> A -> B -> A: nearer bases win
  EXPECT_STREQ(c.GetName().GetString(), L"from A");
  EXPECT_EQ(set.FindCtrlElement(&a, L"x", 0), nullptr);  // terminates too
  for (Info* info : {&a, &b, &c}) set.UnregisterObject(info);
}

// Ids of different documents (and run-time ids) share their low word: each
// finds its own object, a later registration of an id replaces the earlier
// one, and an unregistered object is found no more, whichever was first.
TEST_F(SkinSetTest, ObjectsWhoseIdsShareTheLowWordAreFoundApart) {
  CQVSObject runtime(1, 0x0005, &set), first(1, 0x10005, &set), second(1, 0x20005, &set);
  CQVSObject again(1, 0x20005, &set), other(1, 0x10006, &set);
  struct Step {
    const char* what;
    CQVSObject* registered;
    CQVSObject* unregistered;
    std::vector<std::pair<DWORD, CQVSObject*>> found;
  };
  const Step steps[] = {
      {"first in its slot", &first, nullptr, {{0x10005, &first}, {0x20005, nullptr}, {0x0005, nullptr}}},
      {"same low word", &second, nullptr, {{0x10005, &first}, {0x20005, &second}}},
      {"run-time id", &runtime, nullptr, {{0x0005, &runtime}, {0x20005, &second}, {0x10005, &first}}},
      {"later wins", &again, nullptr, {{0x20005, &again}, {0x10005, &first}}},
      {"replaced one stays", nullptr, &second, {{0x20005, &again}}},
      {"slot holder leaves", nullptr, &first, {{0x10005, nullptr}, {0x20005, &again}, {0x0005, &runtime}}},
      {"slot refilled", &second, nullptr, {{0x20005, &second}}},
      {"refilled one leaves", nullptr, &second, {{0x20005, nullptr}, {0x0005, &runtime}}},
      {"next slot", &other, nullptr, {{0x10006, &other}, {0x0006, nullptr}}},
  };
  for (const Step& step : steps) {
    if (step.registered != nullptr) set.RegisterObject(step.registered);
    if (step.unregistered != nullptr) set.UnregisterObject(step.unregistered);
    for (const auto& [id, object] : step.found)
      EXPECT_EQ(set.FindObject(id), object) << step.what << " " << id;
  }
  set.Unload();
  EXPECT_EQ(set.FindObject(0x0005), nullptr);
  EXPECT_EQ(set.FindObject(0x10006), nullptr);
}

}  // namespace

namespace {

// The name table through growth and removals in the middle of its probe runs:
// every name left stays found with its id, and names differing in case only
// are different names.
TEST(QvsNameTableTest, NamesStayFoundThroughGrowthAndRemovals) {
  QvsNameTable table;
  std::vector<CQVString> names;
  for (int i = 0; i < 2000; ++i) {
    CQVString name;
    name.Format(L"name_%d", i);
    names.push_back(name);
    table.Assign(name, static_cast<DWORD>(i + 1));
  }
  table.Assign(CQVString(L"NAME_1"), 9999);
  EXPECT_EQ(table.Size(), 2001u);
  EXPECT_EQ(table.Find(L"name_1"), 2u);
  EXPECT_EQ(table.Find(L"NAME_1"), 9999u);
  table.Assign(names[5], 77);  // a name already present takes the new id
  EXPECT_EQ(table.Find(L"name_5"), 77u);
  EXPECT_EQ(table.Size(), 2001u);
  table.Erase(L"name_5", 6);  // held by another id now: stays
  EXPECT_EQ(table.Find(L"name_5"), 77u);
  table.Assign(names[5], 6);

  for (int i = 0; i < 2000; i += 3) table.Erase(QvsNameView(names[i]), static_cast<DWORD>(i + 1));
  for (int i = 0; i < 2000; ++i)
    EXPECT_EQ(table.Find(QvsNameView(names[i])), i % 3 == 0 ? 0u : static_cast<DWORD>(i + 1)) << i;
  EXPECT_EQ(table.Find(L"NAME_1"), 9999u);
  EXPECT_EQ(table.Find(L""), 0u);
  EXPECT_EQ(table.Find(L"absent"), 0u);
  table.Clear();
  EXPECT_EQ(table.Find(L"name_1"), 0u);
  table.Assign(names[1], 3);
  EXPECT_EQ(table.Find(L"name_1"), 3u);
}

}  // namespace

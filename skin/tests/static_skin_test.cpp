// The static kind: "staticinfo" and its one row, "textelement", by name, with
// its change flags and the derive parent answering it when unset.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "skin/ctrlskins/static_skin.h"
#include "skin/tests/skin_set_fixture.h"

namespace {

// A skin document with four static windows is written to disk and loaded, and "textelement" is
// then read, written and removed on the resulting objects. An unset row falls back to a default or
// to the derive parent's value, and a bit in the mask decides whether it counts as set. The steps
// on "child" and its clone build on each other and must stay in order.
class StaticSkinTest : public SkinSetTest {};

TEST_F(StaticSkinTest, TextElementFromTheDocumentByNameAndFromTheBase) {
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk before LoadXMLFile opens it.
  std::ofstream(folder.NativePath("skin.xml"))
      << "<theme><manifest/><dswindow>"
         "<window name=\"plain\" type=\"static\"/>"
         "<window name=\"empty\" type=\"static\"><property/><staticinfo textelement=\"\"/></window>"
         "<window name=\"base\" type=\"static\"><staticinfo textelement=\"label\"/></window>"
         "<window name=\"child\" type=\"static\" derive=\"base\"/>"
         "</dswindow></theme>";
  ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  // The cast yields null for a missing window as well as for one of another kind, so the loop
  // below must pass before the results are dereferenced.
  auto info = [&](const wchar_t* name) { return dynamic_cast<CQVSStatic*>(set.FindWindowObj(name, L'-')); };
  for (const wchar_t* name : {L"plain", L"empty", L"base", L"child"}) ASSERT_NE(info(name), nullptr) << name;
  CQVString text;
  ASSERT_EQ(info(L"plain")->GetPropText(L"textelement", &text, nullptr, nullptr), QVS_OK);
  // With nothing set, the read succeeds and gives the default "text", and the mask stays 0.
  EXPECT_STREQ(text.GetString(), L"text");
  EXPECT_EQ(info(L"plain")->m_ullStaticBits, 0u);
  EXPECT_STREQ(info(L"empty")->m_strTextElement.GetString(), L"");
  // An empty name written in the document counts as set and isn't replaced by the default.
  EXPECT_EQ(info(L"empty")->m_ullStaticBits, 0x1u);
  EXPECT_NE(info(L"empty")->m_dwInfoPos, 0u);
  ASSERT_EQ(info(L"child")->QueryPropText(L"TextElement", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"label");
  EXPECT_STREQ(info(L"child")->GetWindowClassName(), L"Static");
  EXPECT_EQ(info(L"child")->GetType(), 83u);

  CQVSStatic* child = info(L"child");
  DWORD flags = 0;
  ASSERT_EQ(child->PutPropText(L"textelement", L"caption", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x1bu);
  ASSERT_EQ(child->QueryPropText(L"textelement", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"caption");
  std::unique_ptr<CQVSObject> clone(child->Clone(child->GetObjId()));
  auto* copy = dynamic_cast<CQVSStatic*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->m_strTextElement.GetString(), L"caption");
  ASSERT_EQ(copy->RemoveProp(L"textelement", L"API", &flags), QVS_OK);
  EXPECT_EQ(copy->m_ullStaticBits, 0u);
  // Removing the clone's own "caption" uncovers the base's "label" again, so the clone still knows
  // its derive parent.
  ASSERT_EQ(copy->QueryPropText(L"textelement", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"label");

  CQVSStaticRoot root(1, &set);
  EXPECT_EQ(root.GetType(), 82u);
  EXPECT_STREQ(root.GetId().GetString(), L"Static");
}

}  // namespace

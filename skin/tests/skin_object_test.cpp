// Skin objects: id and name with their set-bits, inheritance, renaming in the
// set's name tables, listeners, type names.
#include <gtest/gtest.h>

#include <vector>

#include "skin/elements/draw_elements.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_object.h"
#include "skin/model/skin_set.h"

namespace {

// Changes properties by name on skin objects and checks the result code, the stored value and
// m_ullSetBits, where 0x1 stands for the id and 0x2 for the name. Value and bit move separately: a
// value can be stored without its bit, and removing a property clears the bit but keeps the value.
// Inheritance looks at the bits alone. Recorder copies what a listener is told into vectors, so a
// test can examine the calls afterwards; a null name or origin in a change becomes an empty
// string.
struct Recorder : CQVSPropertyChangeListener {
  void OnPropertyChanged(const QVS_PROPCHANGE& c) override {
    changed.push_back({c.name ? c.name : L"", c.origin ? c.origin : L"", c.flags});
  }
  void OnPropertyDeleted(const QVS_PROPCHANGE& c) override { deleted.push_back({c.name, c.origin, c.flags}); }
  struct Call {
    std::wstring name, origin;
    DWORD flags;
  };
  std::vector<Call> changed, deleted;
};

TEST(SkinObject, IdAndNameAreTheBaseProperties) {
  CQVSObject object(QVS_OBJ_UNKNOWN, 5, nullptr);
  // Property names match in any case, here and in the lookup of NAME below.
  EXPECT_EQ(object.HasProp(L"ID"), 1);
  EXPECT_EQ(object.HasProp(L"Name"), 1);
  EXPECT_EQ(object.HasProp(L"text"), 0);
  ASSERT_EQ(object.PutPropText(L"name", L"Title", L"", nullptr), QVS_OK);
  EXPECT_EQ(object.m_ullSetBits, 0u);  // the loader marks names, not the writer
  CQVString text;
  ULONGLONG* where = nullptr;
  ULONGLONG mask = 0;
  ASSERT_EQ(object.GetPropText(L"NAME", &text, &where, &mask), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"Title");
  // The lookup also hands back where the set-bit lives: the address of the word and the mask
  // within it, 2 for the name.
  EXPECT_EQ(where, &object.m_ullSetBits);
  EXPECT_EQ(mask, 2u);
  EXPECT_EQ(object.GetPropText(L"text", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(object.TogglePropValue(L"name", L"", nullptr), QVS_E_NOTSUPPORTED);
}

TEST(SkinObject, InheritanceFillsOnlyUnsetValues) {
  CQVSObject base(QVS_OBJ_UNKNOWN, 1, nullptr), derived(QVS_OBJ_UNKNOWN, 2, nullptr);
  base.SetNameText(L"base name");
  base.SetIdText(L"base");
  base.m_ullSetBits = 0x3;
  derived.SetNameText(L"own name");
  derived.SetIdText(L"own");
  derived.m_ullSetBits = 0x3;

  // Both bits are set in derived, so nothing is copied.
  base.InheritTo(&derived);
  EXPECT_STREQ(derived.GetName().GetString(), L"own name");

  ASSERT_EQ(derived.RemoveProp(L"name", L"", nullptr), QVS_OK);
  EXPECT_STREQ(derived.GetName().GetString(), L"own name");  // the value stays
  EXPECT_EQ(derived.m_ullSetBits, 0x1u);
  // With the bits at 0x1 only the name is open: it is taken from base and its bit set again,
  // giving 0x3, while the id keeps its own value.
  base.InheritTo(&derived);
  EXPECT_STREQ(derived.GetName().GetString(), L"base name");
  EXPECT_STREQ(derived.GetId().GetString(), L"own");
  EXPECT_EQ(derived.m_ullSetBits, 0x3u);

  EXPECT_EQ(derived.RemoveProp(L"text", L"", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(derived.MarkPropSet(L"text", L"", nullptr), QVS_E_NOTSUPPORTED);
}

TEST(SkinObject, IdRenamesReRegisterUnlessOnlyTheCaseDiffers) {
  CQVSSet set;
  auto* line = new CQVSDrawElementLine(set.NextObjId(1), &set);
  line->SetIdText(L"bar");
  set.GetTempXML()->AddElement(line);
  // The id has to be set first, since AddName enters the object under the id it has at that
  // moment.
  set.AddName(line);
  ASSERT_EQ(set.FindObjectId(9, L"bar"), line->GetObjId());

  ASSERT_EQ(line->PutPropText(L"id", L"BAR", L"", nullptr), QVS_OK);
  EXPECT_STREQ(line->GetId().GetString(), L"bar");  // same id in another case: nothing happens
  EXPECT_EQ(line->m_ullSetBits, 0u);
  EXPECT_EQ(set.FindObjectId(9, L"bar"), line->GetObjId());

  // A real rename drops the old entry, so "bar" now finds 0, and adds the new one, which a leading
  // # also finds. Unlike writing the name, writing the id sets its bit.
  ASSERT_EQ(line->PutPropText(L"id", L"baz", L"", nullptr), QVS_OK);
  EXPECT_EQ(set.FindObjectId(9, L"bar"), 0u);
  EXPECT_EQ(set.FindObjectId(9, L"#baz"), line->GetObjId());
  EXPECT_EQ(line->m_ullSetBits, 0x1u);
}

TEST(SkinObject, ListenersHearAcceptedChangesOnce) {
  CQVSDrawElementText text(1, nullptr);
  Recorder a, b;
  text.AddPropertyChangeListener(&a);
  // Adding the same listener twice keeps one entry, which is why the count is 2 and each change
  // reaches a once.
  text.AddPropertyChangeListener(&a);
  text.AddPropertyChangeListener(&b);
  EXPECT_EQ(text.GetListenerCount(), 2u);

  DWORD flags = 0x100;
  EXPECT_EQ(text.SetProp(L"nosuch", L"x", L"API", &flags), QVS_E_NOTSUPPORTED);
  EXPECT_TRUE(a.changed.empty());
  EXPECT_EQ(flags, 0x100u);

  ASSERT_EQ(text.SetProp(L"content", L"hello", L"SourceObject", &flags), QVS_OK);
  // The caller's flags are added to, not replaced: 0x100 | 0x12 = 0x112. The listener sees only
  // 0x12, and the refused call above left the flags alone.
  EXPECT_EQ(flags, 0x112u);
  ASSERT_EQ(a.changed.size(), 1u);
  EXPECT_EQ(a.changed[0].name, L"content");
  EXPECT_EQ(a.changed[0].origin, L"SourceObject");
  EXPECT_EQ(a.changed[0].flags, 0x12u);
  EXPECT_EQ(b.changed.size(), 1u);

  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = VARIANT_FALSE;
  ASSERT_EQ(text.SetPropVariant(L"visible", &v, nullptr), QVS_OK);
  ASSERT_EQ(text.ToggleProp(L"enable", nullptr), QVS_OK);
  // Three accepted changes so far: content, visible and enable. The last two passed no origin and
  // null flags; the variant call is reported with origin API.
  ASSERT_EQ(a.changed.size(), 3u);
  EXPECT_EQ(a.changed[1].origin, L"API");
  EXPECT_EQ(a.changed[1].flags, 0x1Bu);
  EXPECT_EQ(a.changed[2].flags, 0x10u);

  ASSERT_EQ(text.DeleteProp(L"enable", L"API", nullptr), QVS_OK);
  // A deletion arrives through OnPropertyDeleted, in a list of its own.
  ASSERT_EQ(a.deleted.size(), 1u);
  EXPECT_EQ(a.deleted[0].flags, 0u);

  EXPECT_EQ(text.RemovePropertyChangeListener(&a), 1);
  EXPECT_EQ(text.RemovePropertyChangeListener(&a), 0);
  // The listeners are locals declared after text and so die before it; removing both leaves text
  // no pointer to them.
  text.RemovePropertyChangeListener(&b);
}

TEST(SkinObject, TypeNames) {
  struct Case {
    UINT type;
    const wchar_t* name;
  } const cases[] = {{0, L"Unknown"},         {20, L"Image"},  {22, L"rgn"},
                     {41, L"LineLearLayout"}, {92, L"Panels"}, {95, L"Calendar"}};
  for (const Case& c : cases) EXPECT_STREQ(QvsGetObjTypeName(c.type), c.name);
  // The number after the last name gives null, not "Unknown", which belongs to type 0; a caller
  // has to check before using the result.
  EXPECT_EQ(QvsGetObjTypeName(96), nullptr);
}

}  // namespace

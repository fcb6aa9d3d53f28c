// Property kinds: every kind read and written by name as text and VARIANT,
// with set-bits, at 96, 120 and 144 dpi.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/metrics.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_props.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"

namespace {

// One property of every kind, with a table like the skin classes have.
class Bag : public CQVSObject {
 public:
  // Colour values look up names such as "#bg" through the set, so both the plain colour and the
  // one inside the border get it here.
  explicit Bag(CQVSSet* set) : CQVSObject(0, 0, set) {
    color.m_pSet = set;
    border.m_color.m_pSet = set;
  }
  // The table is asked first. kQvsNoRow means the name has no row here and sends the call on to
  // the base class; other codes, errors included, are final. The three methods below follow the
  // same pattern.
  int GetPropText(const wchar_t* n, CQVString* out, ULONGLONG** b, ULONGLONG* m) override {
    const int code = QvsTableGetText(this, Table(), n, out, b, m);
    return code == kQvsNoRow ? CQVSObject::GetPropText(n, out, b, m) : code;
  }
  int GetPropVar(const wchar_t* n, VARIANT* out, ULONGLONG** b, ULONGLONG* m) override {
    const int code = QvsTableGetVar(this, Table(), n, out, b, m);
    return code == kQvsNoRow ? CQVSObject::GetPropVar(n, out, b, m) : code;
  }
  int PutPropText(const wchar_t* n, const wchar_t* text, const wchar_t* origin, DWORD* flags) override {
    const int code = QvsTablePutText(this, Table(), n, text, flags);
    return code == kQvsNoRow ? CQVSObject::PutPropText(n, text, origin, flags) : code;
  }
  int PutPropVar(const wchar_t* n, const VARIANT* v, const wchar_t* origin, DWORD* flags) override {
    const int code = QvsTablePutVar(this, Table(), n, v, flags);
    return code == kQvsNoRow ? CQVSObject::PutPropVar(n, v, origin, flags) : code;
  }
  bool Marked(const wchar_t* n) { return QvsTableIsSet(this, Table(), n); }
  static const QvsPropTable& Table();

  ULONGLONG bits = 0;
  // Several defaults differ from zero, so a skipped write can be told from a stored zero: "int"
  // stays 7, "text" stays "old", halign 2 reads as "center" and rgn 1 as "combine".
  int i = 7;
  CQVString text{L"old"};
  int b = 0;
  CQVSColorValue color;
  int halign = 2;
  CQVSPosValue hpos, vpos;
  CQVSSizeValue hsize;
  CQVSBorderValue border;
  int hit = 0;
  int cache = 0;
  int line = 0;
  int rgn = 1;
  int group = 0;
};

ULONGLONG* BagBits(CQVSObject* o) { return &static_cast<Bag*>(o)->bits; }
// A row gives the name, its set-bit, the member, the kind that picks the conversion, and an index
// into kBagFlags. Masks must stay distinct, or writing one property would mark another. The end
// row has to stay last.
const QVS_PROPERTY kBagRows[] = {
    QVS_PROP(L"int", 0x1, Bag, i, VT_I4, 0),
    QVS_PROP(L"text", 0x2, Bag, text, VT_BSTR, 1),
    QVS_PROP(L"bool", 0x4, Bag, b, VT_BOOL, 0),
    QVS_PROP(L"color", 0x8, Bag, color, QVS_PT_COLOR, 0),
    QVS_PROP(L"halign", 0x10, Bag, halign, QVS_PT_HALIGN, 0),
    QVS_PROP(L"hpos", 0x20, Bag, hpos, QVS_PT_HPOS, 0),
    QVS_PROP(L"vpos", 0x40, Bag, vpos, QVS_PT_VPOS, 0),
    QVS_PROP(L"hsize", 0x80, Bag, hsize, QVS_PT_HSIZE, 0),
    QVS_PROP(L"border", 0x100, Bag, border, QVS_PT_BORDER, 0),
    QVS_PROP(L"hit", 0x200, Bag, hit, QVS_PT_HITTEST, 0),
    QVS_PROP(L"cachemode", 0x400, Bag, cache, QVS_PT_CACHEMODE, 0),
    QVS_PROP(L"linestyle", 0x800, Bag, line, QVS_PT_LINESTYLE, 0),
    QVS_PROP(L"rgntype", 0x1000, Bag, rgn, QVS_PT_RGNTYPE, 0),
    QVS_PROP(L"grouptype", 0x2000, Bag, group, QVS_PT_GROUPTYPE, 0),
    QVS_PROP_END,
};
// Picked by a row's last number: "text" has 1 and reports 0x12, the other rows have 0 and report
// 0x10.
const DWORD kBagFlags[] = {0x10, 0x12};

// Defined outside the class because the rows name Bag's members, and so need the class complete.
// The static table is built once and shared by the bags.
const QvsPropTable& Bag::Table() {
  static const QvsPropTable table{kBagRows, BagBits, kBagFlags};
  return table;
}

// Owns one VARIANT: the default constructor sets it to VT_EMPTY before a type is filled in, and
// the destructor frees a BSTR, whether made here or written by a property getter.
struct Var {
  Var() { VariantInit(&v); }
  explicit Var(LONG n) : Var() {
    v.vt = VT_I4;
    v.lVal = n;
  }
  explicit Var(const wchar_t* s) : Var() {
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(s);
  }
  ~Var() { VariantClear(&v); }
  VARIANT v;
};

class SkinPropsTest : public ::testing::TestWithParam<int> {
 protected:
  // The test parameter is the screen dpi. The metrics have to be initialised again after it
  // changes. TearDown returns both to 96, since the setting outlives the fixture and later tests
  // would see it.
  void SetUp() override {
    ui::SetScreenDpi(GetParam());
    QvsInitScreenMetrics();
  }
  void TearDown() override {
    ui::SetScreenDpi(96);
    QvsInitScreenMetrics();
  }
  // The cast drops the fraction toward zero: at 120 dpi 12 gives 15, 10 gives 12 (from 12.5) and
  // -5 gives -6 (from -6.25).
  int Scaled(int v) const { return static_cast<int>(static_cast<float>(v) * GetParam() / 96.0f); }
  CQVString Text(const wchar_t* name) {
    CQVString out;
    EXPECT_EQ(bag.GetPropText(name, &out, nullptr, nullptr), QVS_OK) << name;
    return out;
  }

  CQVSSet set;
  Bag bag{&set};
};

TEST_P(SkinPropsTest, TextWritesReadBackWithTheirSetBits) {
  const std::wstring longText(2000, L'x');
  // marked tells whether the write set the property's bit. Empty text mostly counts as absent:
  // value and bit stay. But "text" stores it, and "rgntype" marks it. Unknown words differ by
  // kind: halign ignores "middle", while bool, hit and rgntype fall back to a value and mark it.
  struct Case {
    const wchar_t* prop;
    const wchar_t* text;  // null: absent
    const wchar_t* readBack;
    bool marked;
  } const cases[] = {
      {L"int", L"12abc", L"12", true},
      {L"int", L"", L"7", false},
      {L"int", L"abc", L"0", true},
      {L"int", L"-5", L"-5", true},
      {L"text", nullptr, L"old", false},
      {L"text", L"", L"", true},
      {L"text", longText.c_str(), longText.c_str(), true},
      {L"bool", L"maybe", L"false", true},
      {L"bool", L"", L"false", false},
      {L"bool", L"TRUE", L"true", true},
      {L"color", L"RGB(255,0,0)", L"RGB(255,0,0)", true},
      {L"color", L"", L"RGB(0,0,0)", false},
      {L"halign", L"RIGHT", L"right", true},
      {L"halign", L"middle", L"center", false},
      {L"halign", L"", L"center", false},
      {L"hpos", L"12", L"default:left,12", true},
      {L"vpos", L"12", L"default:top,12", true},
      {L"vpos", L"title:bottom,4", L"title:bottom,4", true},
      {L"hpos", L"title:middle,3", L"title:left,3", true},
      {L"vpos", L"bottom", L"default:bottom,0", true},
      {L"hpos", L"", L"0", false},
      {L"border", L"\t3  solid RGB(1,2,3) ", L"3 solid RGB(1,2,3)", true},
      {L"hit", L"reduce", L"minbutton", true},
      {L"hit", L"bogus", L"nowhere", true},
      {L"hit", L"", L"nowhere", false},
      {L"cachemode", L"YES", L"yes", true},
      {L"rgntype", L"", L"combine", true},
      {L"rgntype", L"bogus", L"combine", true},
  };
  for (const Case& c : cases) {
    Bag fresh(&set);
    DWORD flags = 0;
    ASSERT_EQ(fresh.PutPropText(c.prop, c.text, L"", &flags), QVS_OK) << c.prop;
    CQVString out;
    ULONGLONG* where = nullptr;
    ULONGLONG mask = 0;
    ASSERT_EQ(fresh.GetPropText(c.prop, &out, &where, &mask), QVS_OK) << c.prop;
    EXPECT_STREQ(out.GetString(), c.readBack) << c.prop << " <- " << (c.text ? c.text : L"(null)");
    EXPECT_EQ(where, &fresh.bits);
    EXPECT_EQ((fresh.bits & mask) != 0, c.marked) << c.prop << " <- " << (c.text ? c.text : L"(null)");
    // The flags follow the row even where the value wasn't taken, as for an empty "int".
    EXPECT_EQ(flags, c.prop == std::wstring(L"text") ? 0x12u : 0x10u);
  }
}

TEST_P(SkinPropsTest, ColoursParseTheirTextForms) {
  // A COLORREF is 0x00BBGGRR, so "#102030" becomes 0x302010. In the second case 258 is 0x102, and
  // its low eight bits give 2. With eight digits the first pair, 80, is dropped. Five or seven
  // digits, non-hex letters and the bare word "red" give 0.
  struct Case {
    const wchar_t* text;
    COLORREF color;
  } const cases[] = {
      {L"RGB(255,0,0)", 0x0000FF},
      {L"rgb(1,2,258)", 0x020201},
      {L"00FF00", 0x00FF00},
      {L"#102030", 0x302010},
      {L"#80102030", 0x302010},
      {L"#12345", 0},
      {L"#GG0000", 0},
      {L"0000FF0", 0},
      {L"red", 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(bag.PutPropText(L"color", c.text, L"", nullptr), QVS_OK);
    EXPECT_EQ(bag.color.GetColor(), c.color) << c.text;
    // The source text is kept beside the value, so even "red", which gives 0, reads back as
    // written.
    EXPECT_STREQ(Text(L"color").GetString(), c.text);
  }
  // No source text: the VARIANT is the whole COLORREF.
  Var value(0x00123456);
  ASSERT_EQ(bag.PutPropVar(L"color", &value.v, L"", nullptr), QVS_OK);
  Var out;
  ASSERT_EQ(bag.GetPropVar(L"color", &out.v, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(out.v.vt, VT_I4);
  EXPECT_EQ(out.v.lVal, 0x00123456);
  // 0x00123456 splits into blue 0x12, green 0x34 and red 0x56, that is 18, 52 and 86. Without
  // source text, the string is made from the value.
  EXPECT_STREQ(Text(L"color").GetString(), L"RGB(86,52,18)");
}

TEST_P(SkinPropsTest, ColourNamesResolveOnFirstUseAfterTheirResourceExists) {
  ASSERT_EQ(bag.PutPropText(L"color", L"#bg", L"", nullptr), QVS_OK);
  // The failed lookup gives 0 but mustn't be kept as the answer, or the resource added below would
  // go unseen.
  EXPECT_EQ(bag.color.GetColor(), 0u);
  EXPECT_STREQ(Text(L"color").GetString(), L"#bg");

  auto* bg = new CQVSResColor(set.NextObjId(1), &set);
  bg->SetIdText(L"bg");
  bg->m_value = 0x00ABCDEF;
  ASSERT_NE(set.GetTempXML()->AddObject(bg), nullptr);
  EXPECT_EQ(bag.color.GetColor(), 0x00ABCDEFu);
  EXPECT_EQ(bag.color.m_dwResId, bg->GetObjId());
  EXPECT_STREQ(Text(L"color").GetString(), L"#bg");
}

TEST_P(SkinPropsTest, PositionsAndSizesScaleWithTheScreen) {
  ASSERT_EQ(bag.PutPropText(L"hpos", L"12", L"", nullptr), QVS_OK);
  EXPECT_EQ(bag.hpos.m_scaled, Scaled(12));
  ASSERT_EQ(bag.PutPropText(L"vpos", L"title:bottom,4", L"", nullptr), QVS_OK);
  EXPECT_EQ(bag.vpos.m_side, QVS_SIDE_BOTTOM);
  EXPECT_EQ(bag.vpos.m_scaled, Scaled(4));
  // The scaled offset is added to the bottom edge: at 120 dpi 4 gives 5, so the result is 55.
  EXPECT_EQ(bag.vpos.Resolve(RECT{0, 0, 100, 50}), 50 + Scaled(4));

  // A negative integer anchors to the far side.
  Bag fresh(&set);
  Var minus5(-5);
  ASSERT_EQ(fresh.PutPropVar(L"hpos", &minus5.v, L"", nullptr), QVS_OK);
  // The offset keeps its sign beside the side, so at 120 dpi the scaled value is -6, and reading
  // back gives the unscaled -5.
  EXPECT_EQ(fresh.hpos.m_side, QVS_SIDE_RIGHT);
  EXPECT_EQ(fresh.hpos.m_offset, -5);
  EXPECT_EQ(fresh.hpos.m_scaled, Scaled(-5));
  EXPECT_TRUE(fresh.Marked(L"hpos"));
  Var offset;
  ASSERT_EQ(fresh.GetPropVar(L"hpos", &offset.v, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(offset.v.lVal, -5);

  ASSERT_EQ(bag.PutPropText(L"hsize", L"10", L"", nullptr), QVS_OK);
  EXPECT_EQ(bag.hsize.m_value, 10);
  EXPECT_EQ(bag.hsize.m_scaled, Scaled(10));
  Var ten(10);
  ASSERT_EQ(bag.PutPropVar(L"hsize", &ten.v, L"", nullptr), QVS_OK);
  EXPECT_EQ(bag.hsize.m_scaled, Scaled(10));
  // Sizes have no shared reader.
  CQVString out;
  EXPECT_EQ(bag.GetPropText(L"hsize", &out, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  Var v;
  EXPECT_EQ(bag.GetPropVar(L"hsize", &v.v, nullptr, nullptr), QVS_E_NOTSUPPORTED);

  ASSERT_EQ(bag.PutPropText(L"border", L"3", L"", nullptr), QVS_OK);
  EXPECT_EQ(bag.border.m_scaled, Scaled(3));
}

TEST_P(SkinPropsTest, VariantWritesFollowTheirKinds) {
  Var two(2), one(1), bstrTrue(L"true"), yes(L"yes"), nine(9);
  VARIANT boolTrue;
  VariantInit(&boolTrue);
  boolTrue.vt = VT_BOOL;
  boolTrue.boolVal = VARIANT_TRUE;

  ASSERT_EQ(bag.PutPropVar(L"bool", &boolTrue, L"", nullptr), QVS_OK);
  EXPECT_EQ(bag.b, -1);  // sign-extended
  EXPECT_STREQ(Text(L"bool").GetString(), L"true");

  ASSERT_EQ(bag.PutPropVar(L"cachemode", &two.v, L"", nullptr), QVS_OK);
  EXPECT_EQ(bag.cache, 2);
  EXPECT_TRUE(bag.Marked(L"cachemode"));
  Var read;
  ASSERT_EQ(bag.GetPropVar(L"cachemode", &read.v, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(read.v.vt, VT_I4);
  EXPECT_EQ(read.v.lVal, 2);

  Bag fresh(&set);
  ASSERT_EQ(fresh.PutPropVar(L"cachemode", &nine.v, L"", nullptr), QVS_OK);  // out of range: kept
  EXPECT_EQ(fresh.cache, 0);
  EXPECT_FALSE(fresh.Marked(L"cachemode"));
  // "yes" is no alignment name, so the write succeeds but leaves the property unmarked.
  ASSERT_EQ(fresh.PutPropVar(L"halign", &yes.v, L"", nullptr), QVS_OK);  // a BSTR goes by name
  EXPECT_FALSE(fresh.Marked(L"halign"));

  // Line styles take no VARIANT: success without effect, and no value on reading.
  ASSERT_EQ(fresh.PutPropVar(L"linestyle", &one.v, L"", nullptr), QVS_OK);
  EXPECT_EQ(fresh.line, 0);
  EXPECT_FALSE(fresh.Marked(L"linestyle"));
  Var none;
  ASSERT_EQ(fresh.GetPropVar(L"linestyle", &none.v, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(none.v.vt, VT_EMPTY);

  // Hit-test codes are stored unchecked.
  ASSERT_EQ(fresh.PutPropVar(L"hit", &nine.v, L"", nullptr), QVS_OK);
  EXPECT_EQ(fresh.hit, 9);
  Var text;
  ASSERT_EQ(fresh.GetPropVar(L"text", &text.v, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(text.v.vt, VT_BSTR);
  EXPECT_STREQ(text.v.bstrVal, L"old");
}

TEST_P(SkinPropsTest, KindsWithoutSharedHandlingAndUnknownNamesAnswer19) {
  // There are two ways to the same code: "grouptype" has a row, but its kind has no shared
  // conversion, while "nosuch" has no row and is answered by CQVSObject.
  EXPECT_EQ(bag.PutPropText(L"grouptype", L"x", L"", nullptr), QVS_E_NOTSUPPORTED);
  CQVString out;
  EXPECT_EQ(bag.GetPropText(L"grouptype", &out, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(bag.PutPropText(L"nosuch", L"x", L"", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(bag.group, 0);
}

INSTANTIATE_TEST_SUITE_P(Dpi, SkinPropsTest, ::testing::Values(96, 120, 144));

TEST(SkinValues, StateListsAndHitTestNames) {
  // Names in the list are joined by OR: over 0x2 and down 0x4 give 0x6. "d" is taken for down and
  // "dis" for another state, so abbreviations work. Empty and unknown entries add nothing, and
  // "all" gives 0, the same as an empty list.
  struct Case {
    const wchar_t* text;
    DWORD mask;
  } const states[] = {{L"over,down", 0x6}, {L"d", 0x4},          {L"dis", 0x10},  {L"NORMAL,,focus", 0x4001},
                      {L"all", 0},         {L"bogus,over", 0x2}, {L"over,", 0x2}, {L"", 0}};
  for (const Case& c : states) EXPECT_EQ(QvsParseStateList(c.text), c.mask) << c.text;
  EXPECT_STREQ(QvsHitTestName(8), L"minbutton");
  EXPECT_STREQ(QvsHitTestName(9), L"maxbutton");
  EXPECT_STREQ(QvsHitTestName(4), L"growbox");
  EXPECT_STREQ(QvsHitTestName(-1), L"transparent");
  EXPECT_STREQ(QvsHitTestName(99), L"");
}

}  // namespace

// The layout definitions' properties by name: their own table (own set word,
// defaults, change flags, scaled sizes read back as written), the written
// marks each answers, and every other name left to the group definition.
#include <gtest/gtest.h>

#include "skin/elements/layout_elements.h"
#include "skin/tests/skin_set_fixture.h"

namespace {

class LayoutDefsTest : public ScaledSkinSetTest {
 protected:
  static std::wstring Text(CQVSObject& def, const wchar_t* name) {
    CQVString out;
    EXPECT_EQ(def.GetPropText(name, &out, nullptr, nullptr), QVS_OK) << name;
    return out.GetString();
  }
};

TEST_F(LayoutDefsTest, OwnPropertiesByName) {
  CQVSDrawElementLineLearLayout linear(1, &set);
  CQVSDrawElementMutexLayout mutex(2, &set);
  CQVSDrawElementGridLayout grid(3, &set);
  EXPECT_EQ(Text(linear, L"layout"), L"verttb");
  EXPECT_EQ(Text(linear, L"space"), L"0");
  EXPECT_EQ(Text(linear, L"multiline"), L"false");

  // name, value, read back, change flags, the set word and its bit.
  const struct {
    CQVSObject* def;
    const wchar_t* name;
    const wchar_t* value;
    const wchar_t* back;
    DWORD flags;
    ULONGLONG* bits;
    ULONGLONG bit;
  } cases[] = {
      {&linear, L"layout", L"horzrl", L"horzrl", 0x12, &linear.m_ullLayoutBits, 0x1},
      {&linear, L"SPACE", L"7", L"7", 0x12, &linear.m_ullLayoutBits, 0x2},
      {&linear, L"multiline", L"true", L"true", 0x12, &linear.m_ullLayoutBits, 0x4},
      {&mutex, L"defaultelement", L"a", L"a", 0, &mutex.m_ullLayoutBits, 0x1},
      {&mutex, L"selectelement", L"b", L"b", 0x12, &mutex.m_ullLayoutBits, 0x2},
      {&grid, L"columns", L"3", L"3", 0x12, &grid.m_ullLayoutBits, 0x4},
      {&grid, L"rows", L"2", L"2", 0x12, &grid.m_ullLayoutBits, 0x8},
      {&grid, L"itemwidth", L"20", L"20", 0x12, &grid.m_ullLayoutBits, 0x1},
      {&grid, L"itemheight", L"10", L"10", 0x12, &grid.m_ullLayoutBits, 0x2},
      {&grid, L"columnspace", L"4", L"4", 0x12, &grid.m_ullLayoutBits, 0x10},
      {&grid, L"rowSpace", L"6", L"6", 0x12, &grid.m_ullLayoutBits, 0x20},
      // Not a layout name: the group's.
      {&linear, L"check", L"true", L"true", 0x19, &linear.m_ullGroupBits, 0x8},
  };
  for (const auto& c : cases) {
    DWORD flags = 0;
    EXPECT_EQ(c.def->PutPropText(c.name, c.value, L"API", &flags), QVS_OK) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
    EXPECT_EQ(Text(*c.def, c.name), c.back);
    EXPECT_TRUE(*c.bits & c.bit) << c.name;
    EXPECT_EQ(c.def->RemoveProp(c.name, L"API", nullptr), QVS_OK);
    EXPECT_FALSE(*c.bits & c.bit) << c.name;
    EXPECT_EQ(c.def->MarkPropSet(c.name, L"API", nullptr), QVS_OK);
    EXPECT_TRUE(*c.bits & c.bit) << c.name;
  }
  // The sizes are screen-scaled (144 dpi) when written.
  EXPECT_EQ(grid.m_itemWidth.m_scaled, 30);
  EXPECT_EQ(grid.m_itemHeight.m_scaled, 15);
  EXPECT_EQ(grid.m_columnSpace.m_scaled, 6);
  EXPECT_EQ(grid.m_rowSpace.m_scaled, 9);

  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = 8;
  EXPECT_EQ(grid.PutPropVar(L"itemwidth", &v, L"API", nullptr), QVS_OK);
  EXPECT_EQ(grid.m_itemWidth.m_scaled, 12);
  EXPECT_EQ(linear.GetPropVar(L"layout", &v, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 2);
}

// Where a name's written mark lives: the linear layout answers "layout"
// only, the mutex layout both its names, the grid none of its own.
TEST_F(LayoutDefsTest, WrittenMarks) {
  CQVSDrawElementLineLearLayout linear(1, &set);
  CQVSDrawElementMutexLayout mutex(2, &set);
  CQVSDrawElementGridLayout grid(3, &set);
  const struct {
    CQVSObject* def;
    const wchar_t* name;
    ULONGLONG* bits;  // null: not the layout's own word
    ULONGLONG mask;
  } cases[] = {
      {&linear, L"layout", &linear.m_ullLayoutBits, 0x1},
      {&linear, L"space", nullptr, 0},
      {&mutex, L"defaultelement", &mutex.m_ullLayoutBits, 0x1},
      {&mutex, L"selectelement", &mutex.m_ullLayoutBits, 0x2},
      {&grid, L"columns", nullptr, 0},
      {&grid, L"text", &grid.m_ullGroupBits, 0x40},
  };
  for (const auto& c : cases) {
    ULONGLONG* bits = nullptr;
    ULONGLONG mask = 0;
    c.def->GetPropFlag(c.name, &bits, &mask);
    if (c.bits != nullptr) {
      EXPECT_EQ(bits, c.bits) << c.name;
      EXPECT_EQ(mask, c.mask) << c.name;
    } else {
      EXPECT_NE(bits, &linear.m_ullLayoutBits) << c.name;
      EXPECT_NE(bits, &grid.m_ullLayoutBits) << c.name;
    }
  }
}

}  // namespace

// The scroll-bar kind: "scrollinfo" sizes at each screen density, the
// forward-only search for it, and copies.
#include <gtest/gtest.h>

#include <memory>

#include "skin/ctrlskins/scrollbar_skin.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/tests/skin_dpi_fixture.h"

namespace {

class ScrollBarSkinTest : public DpiSkinSetTest {
 protected:
  CMarkup reader;
};
QVS_DPI_SUITE(ScrollBarSkinTest);

// Runs at each density of the suite. m_value keeps the number as written in the skin, while
// m_scaled is compared with the fixture's Scaled for the density in force.
TEST_P(ScrollBarSkinTest, ScrollInfoOfAWindow) {
  struct Case {
    const wchar_t* window;
    int code;
    int width;
    int height;
    int split;
    ULONGLONG bits;
  } const cases[] = {
      {L"<window><property/></window>", QVS_E_NOTFOUND, 0, 0, 0, 0},
      {L"<window><property/><scrollinfo width=\"17\" height=\"15\" splitwidth=\"3\" interval=\"\"/></window>",
       QVS_OK, 17, 15, 3, 0x1 | 0x2 | 0x8},
      // A "scrollinfo" before "property" is not seen.
      {L"<window><scrollinfo width=\"17\"/><property/></window>", QVS_E_NOTFOUND, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so zeros after a failed search are the defaults and not
    // leftovers.
    CQVSScrollBar info(1, &set);
    Open(reader, c.window);
    // Has to run first: it leaves the reader at "property", and the search for "scrollinfo" only
    // goes forward from there.
    ASSERT_EQ(doc()->_LoadCtrlProperty(&reader, &info), QVS_OK);
    EXPECT_EQ(CQVSBasicKindReader(*doc())._LoadScrollBarInfo(&reader, &info), c.code) << c.window;
    EXPECT_EQ(info.m_width.m_value, c.width) << c.window;
    EXPECT_EQ(info.m_width.m_scaled, Scaled(c.width)) << c.window;
    EXPECT_EQ(info.m_height.m_scaled, Scaled(c.height)) << c.window;
    EXPECT_EQ(info.m_splitWidth.m_scaled, Scaled(c.split)) << c.window;
    EXPECT_EQ(info.m_interval.m_value, 0) << c.window;
    EXPECT_EQ(info.m_ullScrollBits, c.bits) << c.window;
    // The caller owns the clone. It must carry the scaled sizes and the bits over, as nothing is
    // loaded into it again.
    std::unique_ptr<CQVSObject> clone(info.Clone(2));
    auto* copy = dynamic_cast<CQVSScrollBar*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_width.m_scaled, Scaled(c.width));
    EXPECT_EQ(copy->m_ullScrollBits, c.bits);
  }
  CQVSScrollBar info(1, &set);
  EXPECT_EQ(info.GetType(), 76u);
  EXPECT_STREQ(info.GetWindowClassName(), L"ScrollBar");
  CQVSScrollBarRoot root(2, &set);
  EXPECT_EQ(root.GetType(), 75u);
  EXPECT_STREQ(root.GetId().GetString(), L"ScrollBar");
}

}  // namespace

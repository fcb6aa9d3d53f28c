// The column header: items, order, layout, clicks and divider drags.
#include <string>
#include <vector>

#include "platform/ui/controls/header_control.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Click;
using pelk::testing::Drag;
using pelk::testing::Pump;

// A copy of what a notification carried, since the NMHEADERW behind it need not outlive the
// message.
struct Notice {
  UINT code;
  int item;
  int width;  // -1 without an item record
};

// Shared by the window procedure, a plain function, and the fixture. Being static, it outlives
// each test, so SetUp clears it, as it resets RefuseTrack().
std::vector<Notice>& Notices() {
  static std::vector<Notice> notices;
  return notices;
}
bool& RefuseTrack() {
  static bool refuse = false;
  return refuse;
}

// Records each notification in order of arrival. A nonzero answer to HDN_BEGINTRACKW forbids the
// drag; other notifications get 0. The item record can be null, hence the -1.
LRESULT CALLBACK HeaderParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFY) {
    const auto* n = reinterpret_cast<const NMHEADERW*>(l);
    Notices().push_back({n->hdr.code, n->iItem, n->pitem ? n->pitem->cxy : -1});
    if (n->hdr.code == HDN_BEGINTRACKW) return RefuseTrack() ? 1 : 0;
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

class HeaderControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Notices().clear();
    RefuseTrack() = false;
    // A frameless popup at the screen origin, with the header at its top left corner, so the
    // screen coordinates given to Click and Drag are also header coordinates.
    parent_ = TopLevel(Class(HeaderParentProc), WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 200});
    header_ = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS, 0, 0, 400, 24, parent_,
                              nullptr, nullptr, nullptr);
    // Three items of 100 cover 0 to 300 of the 400-wide header and leave the rest empty. The
    // positions used in the tests depend on this layout.
    const wchar_t* names[] = {L"商品", L"数量", L"金额"};
    for (int i = 0; i < 3; ++i) {
      HDITEMW item{};
      item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
      item.pszText = const_cast<LPWSTR>(names[i]);
      item.cxy = 100;
      item.fmt = HDF_STRING | (i == 2 ? HDF_RIGHT : HDF_LEFT);
      // Differs from the index, so a test can tell the stored value from the position: item 1
      // gives 11.
      item.lParam = 10 + i;
      EXPECT_EQ(Header_InsertItem(header_, i, &item), i);
    }
    Pump();
  }
  std::vector<UINT> Codes() {
    std::vector<UINT> codes;
    for (const Notice& n : Notices()) codes.push_back(n.code);
    return codes;
  }
  HWND parent_ = nullptr;
  HWND header_ = nullptr;
};

TEST_F(HeaderControlTest, ItemsOrderAndLayout) {
  EXPECT_EQ(Header_GetItemCount(header_), 3);
  wchar_t text[8];
  HDITEMW got{};
  got.mask = HDI_TEXT | HDI_LPARAM | HDI_WIDTH | HDI_ORDER;
  got.pszText = text;
  got.cchTextMax = 2;  // cut to one character
  ASSERT_TRUE(Header_GetItem(header_, 1, &got));
  EXPECT_STREQ(text, L"数");
  EXPECT_EQ(got.lParam, 11);
  EXPECT_EQ(got.iOrder, 1);
  // Valid indexes end at 2, so the count itself is refused.
  EXPECT_FALSE(Header_GetItem(header_, 3, &got));

  // Entry by entry from the left, each value is an item index: item 2 comes first, then 0, then 1.
  // That puts item 0 at 100.
  int order[3] = {2, 0, 1};
  EXPECT_TRUE(SendMessageW(header_, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
  // Names item 0 twice and leaves out item 2. It is refused, and the checks that follow still find
  // the earlier order.
  int bad[3] = {0, 0, 1};
  EXPECT_FALSE(SendMessageW(header_, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(bad)));
  RECT r{};
  ASSERT_TRUE(Header_GetItemRect(header_, 0, &r));
  EXPECT_EQ(r.left, 100);  // item 0 is second from the left now
  EXPECT_EQ(SendMessageW(header_, HDM_ORDERTOINDEX, 0, 0), 2);
  // Item 2 stands leftmost, so removing it moves item 0 from 100 to 0.
  ASSERT_TRUE(Header_DeleteItem(header_, 2));
  ASSERT_TRUE(Header_GetItemRect(header_, 0, &r));
  EXPECT_EQ(r.left, 0);

  // Layout works both ways: the header's place is written to pos, and the top of area moves down
  // by the header's height to leave the room below it.
  RECT area{0, 0, 300, 200};
  WINDOWPOS pos{};
  HDLAYOUT layout{&area, &pos};
  ASSERT_TRUE(Header_Layout(header_, &layout));
  EXPECT_GT(pos.cy, 10);
  EXPECT_EQ(pos.cx, 300);
  EXPECT_EQ(area.top, pos.cy);
}

TEST_F(HeaderControlTest, ClicksAndDividerDrags) {
  Click(150, 12);  // on item 1
  Pump();
  EXPECT_EQ(Codes(), std::vector<UINT>{HDN_ITEMCLICKW});
  EXPECT_EQ(Notices()[0].item, 1);

  // Dragging the divider between items 0 and 1 from 100 to 140.
  Notices().clear();
  Drag(POINT{100, 12}, POINT{140, 12});
  Pump();
  // front() and back() on an empty list would be undefined, so the test stops here if nothing
  // arrived. Notices between the first and last are not checked.
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().front().code, HDN_BEGINTRACKW);
  EXPECT_EQ(Notices().back().code, HDN_ENDTRACKW);
  EXPECT_EQ(Notices().back().item, 0);
  EXPECT_EQ(Notices().back().width, 140);
  HDITEMW width{};
  width.mask = HDI_WIDTH;
  Header_GetItem(header_, 0, &width);
  EXPECT_EQ(width.cxy, 140);

  // A parent that refuses the drag keeps the width; the press is no click either.
  Notices().clear();
  RefuseTrack() = true;
  // Starts at 140, where the first drag left the divider. The exact one-entry list shows that
  // neither an end of tracking nor a click follows the refusal.
  Drag(POINT{140, 12}, POINT{60, 12});
  Pump();
  EXPECT_EQ(Codes(), std::vector<UINT>{HDN_BEGINTRACKW});
  Header_GetItem(header_, 0, &width);
  EXPECT_EQ(width.cxy, 140);

  // One pixel beside the divider still counts as on it. The items now end at 140 + 100 + 100 =
  // 340, so 390 lies past them all.
  HDHITTESTINFO hit{{141, 5}, 0, -1};
  SendMessageW(header_, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  EXPECT_EQ(hit.flags, static_cast<UINT>(HHT_ONDIVIDER));
  hit.pt = {390, 5};
  SendMessageW(header_, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  EXPECT_EQ(hit.flags, static_cast<UINT>(HHT_NOWHERE));
}

}  // namespace
}  // namespace ui_test

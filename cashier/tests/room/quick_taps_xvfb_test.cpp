// Two quick taps, as a finger makes them at the counter, on the till's real X
// screen: on an ordered line's +1 or -1 they count twice, the stock follows
// and no dialog opens; on the line's name they open its dialog; on two
// neighbouring lines of the order or two neighbouring table tiles, a few
// pixels apart across their border, they are one tap on each and open
// nothing; on a line's 删除 they remove that one line, and the line that
// moved up under the finger stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cashier/main/view_table.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/dlg_product_touch_panel.h"
#include "cashier/room/dlg_room_main.h"
#include "cashier/skin_ids/dlg_room_main_ids.h"
#include "cashier/skin_ids/ptp_ids.h"
#include "cashier/tests/support/double_tap_watch.h"
#include "cashier/tests/support/room_env.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"
#include "testing/xvfb/program_xvfb.h"
#include "testing/xvfb/xvfb_server.h"

namespace cashier::tilltest {
namespace {

namespace ptp = cashier::skin_ids::ptp;
using Clock = std::chrono::steady_clock;

// kPlus, kMinus and kName tap twice inside one part of a single line; kTwoLines and kTwoTables put
// each tap on a different item.
enum class On { kPlus, kMinus, kName, kTwoLines, kTwoTables };

struct QuickTaps {
  std::string name;
  On on;
  int gapMs;  // from the first tap to the second
  // For kTwoTables the offset goes down instead, because the tiles' border already fixes both x
  // positions.
  int offPx;  // the second tap this far right of the first
};

// googletest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const QuickTaps& c, std::ostream* os) { *os << c.name; }

// Crosses 5 targets with 3 gaps and 2 offsets, 30 cases in all. The names serve as googletest
// parameter names, so they must be unique and hold nothing but letters, digits and underscores:
// Plus with 120 and 5 gives "Plus120ms5px".
std::vector<QuickTaps> Cases() {
  const struct {
    const char* name;
    On on;
  } targets[] = {{"Plus", On::kPlus},
                 {"Minus", On::kMinus},
                 {"Name", On::kName},
                 {"TwoLines", On::kTwoLines},
                 {"TwoTables", On::kTwoTables}};
  std::vector<QuickTaps> cases;
  for (const auto& t : targets) {
    for (int gap : {120, 150, 250}) {
      for (int off : {0, 5}) {
        cases.push_back(
            {std::string(t.name) + std::to_string(gap) + "ms" + std::to_string(off) + "px", t.on, gap, off});
      }
    }
  }
  return cases;
}

// Two quick taps on 删除 of one of three lines.
struct DeleteTaps {
  std::string name;
  int line;  // top down
  int gapMs;
  int offPx;
};

void PrintTo(const DeleteTaps& c, std::ostream* os) { *os << c.name; }

// 3 lines, 2 gaps and 2 offsets make 12 cases, such as "Middle250ms4px". The line is a row on the
// screen, not an index into products().
std::vector<DeleteTaps> DeleteCases() {
  const char* const lines[] = {"First", "Middle", "Last"};
  std::vector<DeleteTaps> cases;
  for (int line = 0; line < 3; ++line) {
    for (int gap : {150, 250}) {
      for (int off : {0, 4}) {
        cases.push_back({std::string(lines[line]) + std::to_string(gap) + "ms" + std::to_string(off) + "px",
                         line, gap, off});
      }
    }
  }
  return cases;
}

// Converts the two corners one by one from the client area of hwnd, so hwnd must be the window the
// rectangle was measured in.
RECT ScreenRect(HWND hwnd, RECT r) {
  POINT tl{r.left, r.top}, br{r.right, r.bottom};
  ::ClientToScreen(hwnd, &tl);
  ::ClientToScreen(hwnd, &br);
  return RECT{tl.x, tl.y, br.x, br.y};
}

// What both suites below share: the tables, the products, the X screen and the finders that turn a
// line or a tile into a screen rectangle. The suites differ in their parameter type, and
// googletest runs the static set-up and tear-down once for each of them.
class QuickTapsOnX : public RoomViewTest {
 protected:
  static void SetUpTestSuite() {
    RoomViewTest::SetUpTestSuite();
    // Without an X server no data is made and products() stays empty; SetUp then skips each test
    // before its body can index that list.
    if (s_env == nullptr || !s_env->Ready() || pelk::testing::ProgramXvfb() == nullptr) return;
    for (int i = 1; i <= 6; ++i) {
      const std::wstring name = L"Q" + std::to_wstring(i);
      s_env->AddTable(s_env->Station().sid, name.c_str(), 0, 4);
    }
    // LinePart reaches the ordered lines through the touch panel, so the order view has to show
    // it.
    s_env->Data().SetCashierSettingLong(s_env->Station().cid, CASHIER_SETTING_ORDER_USE_PTP, 1);
    // The quick-tap test uses the first two products by position; the delete test puts all three
    // on its order.
    products().push_back(s_env->AddProduct(L"可乐", L"QT1", L"QT1", 300, 1000));
    products().push_back(s_env->AddProduct(L"红茶", L"QT2", L"QT2", 500, 1000));
    products().push_back(s_env->AddProduct(L"雪碧", L"QT3", L"QT3", 400, 1000));
    OpenXScreen();
  }
  static void TearDownTestSuite() {
    // Both suites use the same list. Left filled, it would grow to six ids in the second suite,
    // and products()[0] would still be the first suite's product.
    products().clear();
    CloseXScreen();
    RoomViewTest::TearDownTestSuite();
  }
  static std::vector<UINT>& products() {
    static std::vector<UINT> ids;
    return ids;
  }
  void SetUp() override {
    if (pelk::testing::ProgramXvfb() == nullptr)
      GTEST_SKIP() << pelk::testing::XvfbServer::kProgram << " is not installed";
    RoomViewTest::SetUp();
    // A dialog that opens is what the steps look for, so the script must not answer it first.
    script_.answerBoxes = false;
    // Starts each test with the pointer in the same place, wherever the last taps left it.
    pelk::testing::ProgramXvfb()->Input().MoveTo(1023, 767);
  }

  CDlgOrderMain* Order() { return dlg_.GetOrderView(); }
  // Gives the first line of the product, or null if there is no order view or no such line. The
  // tests look the line up again at each use rather than keep the pointer, since a tap may remove
  // the line.
  COrderProduct* Line(UINT pid) {
    CDlgOrderMain* order = Order();
    if (order == nullptr) return nullptr;
    COrderProductList& lines = order->GetOrder().GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
      COrderProduct* line = lines.GetNext(pos);
      if (line->opProductId == pid) return line;
    }
    return nullptr;
  }
  // A part of the line's item in the ordered list on the screen (null path:
  // the whole item).
  std::optional<RECT> LinePart(UINT pid, const wchar_t* path) {
    CDlgProductTouchPanel* panel = Order() != nullptr ? Order()->GetTouchPanel() : nullptr;
    COrderProduct* line = Line(pid);
    // A line can be in the order before it has an item in the list. The empty result then makes
    // the waiting step try again.
    if (panel == nullptr || panel->GetOrderedList() == nullptr || line == nullptr ||
        line->viewItem == nullptr)
      return std::nullopt;
    void* list = panel->GetOrderedList();
    void* element = qvsListBoxGetItemElement(list, line->viewItem);
    // A non-zero result means the path was not found; the element is cleared so that the whole
    // item is not measured in place of the missing part.
    if (element != nullptr && path != nullptr &&
        qvsFindElement(qvsGetWindow(list), nullptr, path, element, &element) != 0)
      element = nullptr;
    RECT rect{};
    // An empty rectangle has no point to tap, so it counts as not shown yet.
    if (element == nullptr || qvsGetElementClientPos(element, &rect, nullptr, 0) != 0 || IsRectEmpty(&rect))
      return std::nullopt;
    return ScreenRect(qvsGetWindow(list), rect);
  }
  // Empty for an id that has no tile, which lets NeighbourTiles try ids that may not exist.
  std::optional<RECT> TileRect(UINT rid) {
    void* item = View().FindRoomItem(rid);
    RECT rect{};
    if (item == nullptr ||
        qvsGetElementClientPos(qvsGridGetItemElement(View().GetGrid(), item), &rect, nullptr, 0) != 0)
      return std::nullopt;
    return ScreenRect(::GetDlgItem(View().GetSafeHwnd(), cashier::skin_ids::dlg_room_main::kGridRooms), rect);
  }
  // Two tiles side by side, a tap just inside the first's right edge and one
  // just inside the second's left edge within the double-click rectangle:
  // the two table ids.
  std::optional<std::pair<UINT, UINT>> NeighbourTiles() {
    // Tiles are laid out on a timer of the virtual clock: the clock moves on 60 ms between two
    // rounds of messages, so that the timer can come due and its work be done.
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
    std::vector<std::pair<UINT, RECT>> tiles;
    // The ids AddTable gave are not kept, so 1 to 199 are tried and those with a tile are
    // collected.
    for (UINT rid = 1; rid < 200; ++rid) {
      if (const std::optional<RECT> r = TileRect(rid)) tiles.emplace_back(rid, *r);
    }
    // Tries each ordered pair, so the left tile comes out first whatever the order of the ids. The
    // taps land 1 px inside each tile, so they are the space plus 2 apart: tiles ending at 200 and
    // starting at 202 are tapped at 199 and 203, 4 px, which needs a double-click width of at
    // least 8.
    for (const auto& [a, ra] : tiles) {
      for (const auto& [b, rb] : tiles) {
        if (ra.top == rb.top && rb.left >= ra.right &&
            rb.left - ra.right + 2 <= GetSystemMetrics(SM_CXDOUBLECLK) / 2)
          return std::make_pair(a, b);
      }
    }
    return std::nullopt;
  }
};

class QuickTapsOnXTest : public QuickTapsOnX, public ::testing::WithParamInterface<QuickTaps> {};

// The steps prepare a line or find two tiles, work out both points, tap twice in real time and
// compare with what was read just before the first tap. The lambdas hold the locals by reference,
// so these must live until Run() returns.
TEST_P(QuickTapsOnXTest, DoWhatAFingerMeans) {
  const QuickTaps& c = GetParam();
  const bool onTables = c.on == On::kTwoTables;
  const UINT first = products()[0], second = products()[1];
  std::optional<DoubleTapWatch> watch;
  POINT from{}, to{};
  UINT count = 0;
  int stock = 0;
  std::pair<UINT, UINT> tiles{};
  // Kept as the list's item, to be compared with the list's selection after the taps.
  void* lower = nullptr;  // the lower of two lines
  Clock::time_point secondDue, settled;
  HWND dialog = nullptr;
  script_.TypeLogin(dlg_, L"clerk", L"1234")
      .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
      .Then([&] {
        if (dlg_.ChangeView(onTables ? VIEW_ROOM : VIEW_ORDER) == nullptr) {
          // An ASSERT macro returns no value and so cannot stand in a step that returns bool; the
          // failure is added by hand and the dialog ended.
          ADD_FAILURE() << "the view did not come up";
          dlg_.EndDialog(IDABORT);
          return true;
        }
        if (onTables) return true;
        Order()->PromptAddOrderProduct(first, 1);
        if (c.on == On::kTwoLines) Order()->PromptAddOrderProduct(second, 1);
        if (Line(first) == nullptr) {
          ADD_FAILURE() << "the line was not added";
          dlg_.EndDialog(IDABORT);
          return true;
        }
        // Starting from 5, two taps on -1 leave 3, so the line stays in the order and its count
        // can be checked.
        EXPECT_EQ(Order()->ChangeProductCount(Line(first), 5), 0u);
        return true;
      })
      .Until([&] {
        // Each try also moves the virtual clock on, so that the view can finish its layout between
        // tries.
        pelk::testing::Pump();
        pelk::testing::Advance(60);
        pelk::testing::Pump();
        std::optional<RECT> a, b;
        switch (c.on) {
          case On::kPlus: a = b = LinePart(first, L"buttons/add"); break;
          case On::kMinus: a = b = LinePart(first, L"buttons/minus"); break;
          case On::kName: a = b = LinePart(first, L"nameline/text"); break;
          case On::kTwoLines:
            a = LinePart(first, nullptr);
            b = LinePart(second, nullptr);
            break;
          case On::kTwoTables: {
            const auto pair = NeighbourTiles();
            // No suitable pair yet: the step is tried again.
            if (!pair) return false;
            tiles = *pair;
            a = TileRect(tiles.first);
            b = TileRect(tiles.second);
            break;
          }
        }
        if (!a || !b) return false;
        if (c.on == On::kTwoLines) {
          // Across the border of the lines, right of their buttons, the upper line first.
          lower = b->top > a->top ? Line(second)->viewItem : Line(first)->viewItem;
          // The swap has to follow the choice of lower: after it b is the lower rectangle in
          // either case, and the comparison would name the second product's line every time.
          if (b->top < a->top) std::swap(a, b);
          // The offset is taken off here and added back below, so the second tap is 12 px from the
          // right edge in each case. With the upper line ending at x 300, y 200, the lower one
          // starting at y 200 and an offset of 5, the taps are at 283,198 and 288,202.
          from = POINT{a->right - 12 - c.offPx, a->bottom - 2};
          to = POINT{from.x + c.offPx, b->top + 2};
        } else if (onTables) {
          // Across the space between the tiles; the offset goes down.
          from = POINT{a->right - 1, (a->top + a->bottom) / 2};
          // Tiles ending at 200 and starting at 202 give x 199 and 203; an offset of 5 puts the
          // second tap 5 px lower.
          to = POINT{b->left + 1, from.y + c.offPx};
        } else {
          // Starting 3 px left of the centre keeps both taps near it: around a centre of 100, an
          // offset of 5 gives 97 and 102.
          from = POINT{(a->left + a->right) / 2 - 3, (a->top + a->bottom) / 2};
          to = POINT{from.x + c.offPx, from.y};
        }
        return true;
      })
      .Then([&] {
        // Read after the set-up and right before the first tap, so the differences checked later
        // come from the taps. The table cases have no line to read.
        if (!onTables) {
          count = Line(first)->opCount;
          stock = s_env->SalableStock(first);
        }
        watch.emplace(dlg_.GetSafeHwnd());
        watch->Taps(from, 1, false);
        secondDue = Clock::now() + std::chrono::milliseconds(c.gapMs);
        return true;
      })
      .Until([&] {
        // The gap is a least value: the second tap goes out at the first try after it has passed,
        // on the real clock.
        if (Clock::now() < secondDue) return false;
        // TapAgain is given no point, so the pointer has to be moved to the second one before it.
        pelk::testing::ProgramXvfb()->Input().MoveTo(to.x, to.y);
        watch->TapAgain();
        settled = Clock::now() + std::chrono::milliseconds(1500);
        return true;
      })
      // What the taps do, and anything late (a dialog), comes in this while.
      .Until([&] {
        dialog = watch->ShownDialog();
        // The name case may go on as soon as its dialog shows. The others wait the full time even
        // if a dialog is there, since they have to show that none comes.
        return (c.on == On::kName && dialog != nullptr) || Clock::now() > settled;
      })
      .Then([&] {
        pelk::testing::ProgramXvfb()->Screenshot().SaveShot("quick-taps-" + c.name + ".png");
        // A lambda of its own without a result, so that a failed ASSERT leaves just the checks and
        // the step still goes on to close the dialog.
        const auto check = [&] {
          switch (c.on) {
            case On::kPlus:
            case On::kMinus: {
              EXPECT_EQ(dialog, nullptr) << "a dialog opened";
              // From 5, two taps on +1 want 7 and two on -1 want 3. One tap lost, or the pair
              // taken as a double click, would give another count.
              const UINT want = c.on == On::kPlus ? count + 2 : count - 2;
              ASSERT_NE(Line(first), nullptr);
              EXPECT_EQ(Line(first)->opCount, want);
              // The stored rows are read as well as the view's line, so a count changed on the
              // screen but not saved is noticed. The order has one line in these cases.
              const std::vector<COrderProduct> stored = s_env->ReadLines(Order()->GetOrder().id);
              ASSERT_FALSE(stored.empty());
              EXPECT_EQ(stored.front().opCount, want);
              // The difference is taken in int because the counts are unsigned: from 5 to 3 it is
              // -2, and the stock must be 2 higher.
              EXPECT_EQ(s_env->SalableStock(first),
                        stock - (static_cast<int>(want) - static_cast<int>(count)));
              break;
            }
            case On::kName:
              EXPECT_NE(dialog, nullptr) << "the line's dialog did not open";
              ASSERT_NE(Line(first), nullptr);
              // The taps on the name must not change the count while they open the dialog.
              EXPECT_EQ(Line(first)->opCount, count);
              break;
            case On::kTwoLines: {
              EXPECT_EQ(dialog, nullptr) << "a dialog opened";
              // The lower line being selected shows that the second tap counted as a tap of its
              // own there; the count shows that neither tap reached a button of the first line.
              EXPECT_EQ(qvsListBoxGetCurSel(Order()->GetTouchPanel()->GetOrderedList()), lower);
              EXPECT_EQ(Line(first)->opCount, count);
              break;
            }
            case On::kTwoTables:
              EXPECT_EQ(dialog, nullptr) << "a dialog opened";
              EXPECT_EQ(qvsGridGetSelectedItem(View().GetGrid()), View().FindRoomItem(tiles.second));
              break;
          }
        };
        check();
        if (dialog != nullptr) {
          // FromHandlePermanent gives null for a window with no MFC object of its own, and the
          // cast passes that null on, so nothing is closed then.
          if (auto* d = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog))) d->EndDialog(IDCANCEL);
        }
        return true;
      })
      .Until([&] { return dialog == nullptr || !::IsWindow(dialog) || !::IsWindowVisible(dialog); })
      .Then([&] {
        // Ends the watch as the last step of the run, not at the end of the test body after Run().
        watch.reset();
        return true;
      });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Taps, QuickTapsOnXTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<QuickTaps>& info) { return info.param.name; });

class DoubleTapOnDeleteTest : public QuickTapsOnX, public ::testing::WithParamInterface<DeleteTaps> {};

// The first tap removes the line; the line below moves up under the finger
// and the second tap, within the double-click time and rectangle, must not
// remove it too. The other lines keep their counts, their stock and their
// rows, and no dialog opens.
TEST_P(DoubleTapOnDeleteTest, RemovesTheOneLineTapped) {
  const DeleteTaps& c = GetParam();
  std::optional<DoubleTapWatch> watch;
  // Filled from the screen at each try, because the case names a row and the list need not show
  // the products in the order they were added.
  std::vector<UINT> lines;  // the products of the three lines, top down
  std::map<UINT, UINT> counts;
  std::map<UINT, int> stocks;
  POINT from{}, to{};
  Clock::time_point secondDue, settled;
  HWND dialog = nullptr;
  const std::string shot = "delete-taps-" + c.name;
  script_.TypeLogin(dlg_, L"clerk", L"1234")
      .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
      .Then([&] {
        if (dlg_.ChangeView(VIEW_ORDER) == nullptr) {
          ADD_FAILURE() << "the view did not come up";
          dlg_.EndDialog(IDABORT);
          return true;
        }
        for (size_t i = 0; i < products().size(); ++i) {
          Order()->PromptAddOrderProduct(products()[i], 1);
          if (Line(products()[i]) == nullptr) {
            ADD_FAILURE() << "line " << i << " was not added";
            dlg_.EndDialog(IDABORT);
            return true;
          }
          // The counts are 2, 3 and 4, all different, so a count or stock credited to the wrong
          // line shows.
          EXPECT_EQ(Order()->ChangeProductCount(Line(products()[i]), static_cast<UINT>(2 + i)), 0u);
        }
        return true;
      })
      .Until([&] {
        pelk::testing::Pump();
        pelk::testing::Advance(60);
        pelk::testing::Pump();
        std::vector<std::pair<LONG, UINT>> tops;
        for (UINT pid : products()) {
          const std::optional<RECT> r = LinePart(pid, L"buttons/delete");
          // Until all three buttons show, the rows cannot be put in order, so the whole step is
          // tried again.
          if (!r) return false;
          tops.emplace_back(r->top, pid);
        }
        // Pairs sort by their first member, the top edge, which gives the rows from the top down.
        std::sort(tops.begin(), tops.end());
        lines.clear();
        for (const auto& top : tops) lines.push_back(top.second);
        // Read without a test because the loop above has just found this part for each product and
        // no messages have run since.
        const RECT del = *LinePart(lines[static_cast<size_t>(c.line)], L"buttons/delete");
        // The taps lie evenly about the centre: around 100, an offset of 4 gives 98 and 102.
        from = POINT{(del.left + del.right) / 2 - 2, (del.top + del.bottom) / 2};
        to = POINT{from.x + c.offPx, from.y};
        return true;
      })
      .Then([&] {
        // Kept by product id, which still names a line after the rows have moved or the line is
        // gone.
        for (UINT pid : lines) {
          counts[pid] = Line(pid)->opCount;
          stocks[pid] = s_env->SalableStock(pid);
        }
        pelk::testing::ProgramXvfb()->Screenshot().SaveShot(shot + "-before.png");
        watch.emplace(dlg_.GetSafeHwnd());
        watch->Taps(from, 1, false);
        secondDue = Clock::now() + std::chrono::milliseconds(c.gapMs);
        return true;
      })
      .Until([&] {
        if (Clock::now() < secondDue) return false;
        // The point was worked out before the first tap and is not looked up again: the finger
        // stays where it was while the rows move. In the Last cases there is no line below to move
        // up.
        pelk::testing::ProgramXvfb()->Input().MoveTo(to.x, to.y);
        watch->TapAgain();
        settled = Clock::now() + std::chrono::milliseconds(1500);
        return true;
      })
      // What the taps do, and anything late (a dialog), comes in this while.
      .Until([&] {
        dialog = watch->ShownDialog();
        // Any dialog is already a failure here, so there is no need to wait longer once one shows.
        return dialog != nullptr || Clock::now() > settled;
      })
      .Then([&] {
        pelk::testing::ProgramXvfb()->Screenshot().SaveShot(shot + "-after.png");
        const auto check = [&] {
          EXPECT_EQ(dialog, nullptr) << "a dialog opened";
          const UINT gone = lines[static_cast<size_t>(c.line)];
          EXPECT_EQ(Line(gone), nullptr) << "the line tapped stayed";
          // Removing the line gives its whole count back: the product added second has 3, so its
          // stock must rise by 3.
          EXPECT_EQ(s_env->SalableStock(gone), stocks[gone] + static_cast<int>(counts[gone]));
          const std::vector<COrderProduct> stored = s_env->ReadLines(Order()->GetOrder().id);
          std::map<UINT, UINT> storedCounts;
          for (const COrderProduct& row : stored) storedCounts[row.opProductId] = row.opCount;
          // Asked with count() because operator[] would add an entry for the product.
          EXPECT_EQ(storedCounts.count(gone), 0u) << "the line tapped is still stored";
          for (UINT pid : lines) {
            if (pid == gone) continue;
            ASSERT_NE(Line(pid), nullptr) << "a line the finger did not aim at went";
            EXPECT_EQ(Line(pid)->opCount, counts[pid]);
            // A row missing from the store reads as 0 here, which differs from each count of 2 or
            // more, so a lost row fails too.
            EXPECT_EQ(storedCounts[pid], counts[pid]);
            EXPECT_EQ(s_env->SalableStock(pid), stocks[pid]);
          }
        };
        check();
        if (dialog != nullptr) {
          if (auto* d = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog))) d->EndDialog(IDCANCEL);
        }
        return true;
      })
      .Until([&] { return dialog == nullptr || !::IsWindow(dialog) || !::IsWindowVisible(dialog); })
      .Then([&] {
        watch.reset();
        return true;
      });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Taps, DoubleTapOnDeleteTest, ::testing::ValuesIn(DeleteCases()),
                         [](const ::testing::TestParamInfo<DeleteTaps>& info) { return info.param.name; });

}  // namespace
}  // namespace cashier::tilltest

// The report list view with 1,000 rows: header clicks that sort, divider
// drags, custom-draw colours in a cell, deleting every row, selection by
// mouse and keys, scrolling, and its item queries.
#include <cstdio>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/list_view.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Click;
using pelk::testing::Drag;
using pelk::testing::Key;
using pelk::testing::KeyDown;
using pelk::testing::KeyUp;
using pelk::testing::Pump;

// Row i is filled with the text "Row i" padded to four digits, lParam i and, in column 1, the
// number kRows - i. Row 2 therefore reads "Row 0002" and "998", which is where the literals in the
// tests come from.
constexpr int kRows = 1000;
// Three such columns take 300 of the list's 400 pixels, so column c starts at x = c * 100 until a
// test resizes or scrolls it.
constexpr int kColumnWidth = 100;

// A flat copy of a notification. The structure behind lParam belongs to the sender and lasts just
// for the WM_NOTIFY call, so the values are copied out for checks made later. An absent value is
// stored as -1.
struct Notice {
  UINT code;
  int item;
  int sub;  // iSubItem for list notices, the width for header ones
};

// The parent: keeps the notices and answers through a replaceable hook.
struct Parent {
  std::vector<Notice> notices;
  // Called after the notice has been recorded; its result becomes the answer to WM_NOTIFY. An
  // empty function answers 0.
  std::function<LRESULT(NMHDR*)> answer;
};
// A window procedure gets no pointer to the test, so the state it shares with the fixture sits in
// one static object. SetUp replaces its contents, which keeps one test's notices out of the next.
Parent& P() {
  static Parent parent;
  return parent;
}

// Sorts notifications by code before casting lParam, because the code decides which structure lies
// behind it. Header notices carry NMHEADERW, keys NMLVKEYDOWN and list notices NMLISTVIEW. A code
// added here must go into the branch with its own layout.
LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_NOTIFY) return DefWindowProcW(h, m, w, l);
  auto* hdr = reinterpret_cast<NMHDR*>(l);
  const UINT code = hdr->code;
  if (code == HDN_ITEMCLICKW || code == HDN_BEGINTRACKW || code == HDN_TRACKW || code == HDN_ENDTRACKW ||
      code == HDN_ITEMCHANGINGW || code == HDN_ITEMCHANGEDW) {
    const auto* n = reinterpret_cast<NMHEADERW*>(l);
    // The pitem pointer may be null, and then the width is recorded as -1.
    P().notices.push_back({code, n->iItem, n->pitem ? n->pitem->cxy : -1});
  } else if (code != NM_CUSTOMDRAW && code != LVN_GETDISPINFOW) {
    // Custom draw and text requests are left out of the record because painting sends them in
    // numbers that would swamp the counts. They still reach the hook below.
    const auto* n = reinterpret_cast<NMLISTVIEW*>(l);
    if (code == LVN_KEYDOWN) {
      // The virtual key takes the place of the item, so tests read the key from Notice::item for
      // LVN_KEYDOWN.
      P().notices.push_back({code, reinterpret_cast<NMLVKEYDOWN*>(l)->wVKey, -1});
    } else {
      // Focus notices are treated as a bare NMHDR; reading iItem from one would read past the end
      // of what was sent.
      const bool hasItem = code != NM_SETFOCUS && code != NM_KILLFOCUS;
      P().notices.push_back({code, hasItem ? n->iItem : -1, hasItem ? n->iSubItem : -1});
    }
  }
  return P().answer ? P().answer(hdr) : 0;
}

// LVM_SORTITEMS hands over the two rows' lParam values, not their indices or texts. A negative
// result puts a first, so 999 comes before 998. Comparing instead of subtracting avoids squeezing
// a 64-bit difference into an int.
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : (a < b ? 1 : 0); }

// Gives a test a parent at the screen origin and a filled list with an empty notice record. A test
// that needs another style calls MakeList again, which replaces the list but leaves the parent and
// its hook in place.
class ListViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Done before the windows exist, since creating and filling the list can already send notices
    // to ParentProc.
    P() = Parent{};
    // Tall enough for more than ten rows of the theme's height.
    parent_ = TopLevel(Class(ParentProc), WS_POPUP | WS_VISIBLE, RECT{0, 0, 420, 700});
    MakeList(LVS_REPORT | LVS_SHOWSELALWAYS);
  }
  void TearDown() override {
    // Hooks capture the fixture or locals of the test body. Dropping the hook first means that
    // notices sent during the base class's teardown cannot run a lambda whose captures are gone.
    P().answer = nullptr;
    UiTest::TearDown();
  }

  // Returns void because the ASSERT_ macros leave the function with a plain return.
  void MakeList(DWORD style) {
    // The new list takes the same place in the parent, so an old one left alive would compete with
    // it for clicks.
    if (list_ != nullptr) DestroyWindow(list_);
    list_ = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 400, 680, parent_,
                            reinterpret_cast<HMENU>(9), nullptr, nullptr);
    ASSERT_NE(list_, nullptr);
    const wchar_t* names[] = {L"名称", L"数量", L"金额"};
    for (int c = 0; c < 3; ++c) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      column.pszText = const_cast<LPWSTR>(names[c]);
      column.cx = kColumnWidth;
      // Column 2 gets a heading but no cell text; the autosize check in the divider test depends
      // on that.
      column.fmt = c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
      ASSERT_EQ(ListView_InsertColumn(list_, c, &column), c);
    }
    for (int i = 0; i < kRows; ++i) {
      wchar_t text[32];
      swprintf(text, 32, L"Row %04d", i);
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = i;
      item.pszText = text;
      // The lParam stays with the row when it moves, so it serves as the sort key and as the
      // target of the LVFI_PARAM search.
      item.lParam = i;
      ASSERT_EQ(ListView_InsertItem(list_, &item), i);
      // Column 1 counts down while column 0 counts up: row 0 shows 1000 and row 999 shows 1. The
      // texts of the two columns also differ from each other, so a drawn text points to one cell.
      swprintf(text, 32, L"%d", kRows - i);
      ListView_SetItemText(list_, i, 1, text);
    }
    // Pending messages are handled before the record is cleared, so the notices of building the
    // list are not counted as the test's own.
    Pump();
    P().notices.clear();
  }

  std::wstring Text(int row, int sub) {
    // Zeroed first, so a cell that yields nothing reads as an empty string.
    wchar_t text[64] = {};
    ListView_GetItemText(list_, row, sub, text, 64);
    return text;
  }
  // Starts from -1 so that row 0 is included, then searches on after the row last found, until the
  // list answers -1. The cost follows the selected rows, which suits the list of 50,000 as well.
  std::set<int> Selected() {
    std::set<int> rows;
    for (int i = ListView_GetNextItem(list_, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(list_, i, LVNI_SELECTED)) {
      rows.insert(i);
    }
    return rows;
  }
  // Copies the matching notices in order of arrival and leaves the record as it was. The same code
  // can thus be asked for twice, and a test that wants a fresh start has to clear P().notices
  // itself.
  std::vector<Notice> Take(UINT code) {
    std::vector<Notice> out;
    for (const Notice& n : P().notices) {
      if (n.code == code) out.push_back(n);
    }
    return out;
  }
  RECT CellRect(int row, int sub) {
    RECT r{};
    // LVIR_LABEL is used because LVIR_BOUNDS for sub-item 0 means the whole row, not the first
    // cell. The check is an EXPECT since a function with a return value cannot use ASSERT; on
    // failure the rectangle stays empty.
    EXPECT_TRUE(ListView_GetSubItemRect(list_, row, sub, LVIR_LABEL, &r));
    return r;
  }
  // Centre of a cell in screen coordinates (the parent sits at the origin).
  POINT CellPoint(int row, int sub) {
    const RECT r = CellRect(row, sub);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Measured from the window rectangle, so scrolling sideways does not matter. Tests also use it
  // as the y at which the top row begins.
  int HeaderHeight() {
    RECT r{};
    GetWindowRect(ListView_GetHeader(), &r);
    return r.bottom - r.top;
  }
  HWND ListView_GetHeader() { return reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0)); }

  HWND parent_ = nullptr;
  HWND list_ = nullptr;
};

// The parent sorts from inside the column click, as a program would. Sorting moves whole rows: the
// row with lParam 999 comes to the top and brings its column 1 text, 1000 - 999 = 1, with it.
TEST_F(ListViewTest, HeaderClickSortsThroughColumnClick) {
  P().answer = [this](NMHDR* hdr) -> LRESULT {
    if (hdr->code == LVN_COLUMNCLICK && reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem == 1) {
      EXPECT_TRUE(ListView_SortItems(list_, ByParamDescending, 0));
    }
    return 0;
  };
  const int y = HeaderHeight() / 2;
  // x = 150 is the middle of column 1, which spans 100 to 200, well away from the dividers that
  // would start a drag instead.
  Click(kColumnWidth + 50, y);
  Pump();
  // The header's own notice reaches the parent first, then the list's.
  ASSERT_EQ(P().notices.size(), 2u);
  EXPECT_EQ(P().notices[0].code, HDN_ITEMCLICKW);
  EXPECT_EQ(P().notices[1].code, LVN_COLUMNCLICK);
  EXPECT_EQ(P().notices[1].item, -1);
  EXPECT_EQ(P().notices[1].sub, 1);
  EXPECT_EQ(Text(0, 0), L"Row 0999");
  EXPECT_EQ(Text(0, 1), L"1");
  EXPECT_EQ(Text(kRows - 1, 0), L"Row 0000");

  // Without sort buttons a header press is no column click.
  MakeList(LVS_REPORT | LVS_NOSORTHEADER);
  // The sorting hook is still installed, but MakeList emptied the record, so what is found below
  // can come from this click alone.
  Click(kColumnWidth + 50, y);
  Pump();
  EXPECT_TRUE(Take(LVN_COLUMNCLICK).empty());
}

TEST_F(ListViewTest, DividerDragEndsTrackWithTheNewWidthAtTheParent) {
  const int y = HeaderHeight() / 2;
  // The divider at x = 100 belongs to the column on its left, so the notices name column 0.
  // Dragging it 60 to the right makes that column 160 wide.
  Drag(POINT{kColumnWidth, y}, POINT{kColumnWidth + 60, y});
  Pump();
  const auto ends = Take(HDN_ENDTRACKW);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].item, 0);
  // For header notices the recorded sub is pitem->cxy, here 160.
  EXPECT_EQ(ends[0].sub, kColumnWidth + 60);
  EXPECT_FALSE(Take(HDN_BEGINTRACKW).empty());
  EXPECT_EQ(ListView_GetColumnWidth(list_, 0), kColumnWidth + 60);
  EXPECT_EQ(CellRect(0, 1).left, kColumnWidth + 60);  // the rows follow the header

  // The width travels in the low word of lParam. LVSCW_AUTOSIZE is -1 and arrives as 0xFFFF, so it
  // has to be read back as a signed 16-bit value to be recognised.
  EXPECT_TRUE(SendMessageW(list_, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(LVSCW_AUTOSIZE, 0)));
  const int autoWidth = ListView_GetColumnWidth(list_, 2);
  EXPECT_GT(autoWidth, 0);
  EXPECT_LT(autoWidth, 40);  // column 2 holds no text: padding only
  EXPECT_TRUE(SendMessageW(list_, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0)));
  // Columns 0 and 1 now take 160 + 100 = 260 of the 400 pixels, which leaves 140 less the vertical
  // scroll bar for the last column.
  EXPECT_GE(ListView_GetColumnWidth(list_, 2),
            400 - (kColumnWidth + 60 + kColumnWidth) - GetSystemMetrics(SM_CXVSCROLL));  // fills the rest
}

// Text colours are checked through the draw journal and backgrounds through a captured image. Rows
// 2, 3 and 4 stand for a recoloured cell, an untouched row and a skipped row.
TEST_F(ListViewTest, CustomDrawColoursShowInTheirCell) {
  constexpr COLORREF kInk = RGB(200, 0, 0);
  constexpr COLORREF kFill = RGB(255, 255, 0);
  P().answer = [](NMHDR* hdr) -> LRESULT {
    if (hdr->code != NM_CUSTOMDRAW) return 0;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    switch (cd->nmcd.dwDrawStage) {
      // Custom draw goes down one level at a time. Without this answer no item stage would be
      // sent, and without CDRF_NOTIFYSUBITEMDRAW for row 2 the sub-item stage below would not be
      // reached.
      case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
      case CDDS_ITEMPREPAINT:
        if (cd->nmcd.dwItemSpec == 4) return CDRF_SKIPDEFAULT;
        return cd->nmcd.dwItemSpec == 2 ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        if (cd->iSubItem == 1) {
          // The colours go back through the structure, and CDRF_DODEFAULT lets the list paint the
          // cell with them.
          cd->clrText = kInk;
          cd->clrTextBk = kFill;
        }
        return CDRF_DODEFAULT;
      default: return 0;
    }
  };
  gdi::EnableDrawJournal(true);
  // The list was painted in SetUp before the hook existed, so a full repaint is forced while the
  // journal is on.
  InvalidateRect(list_, nullptr, TRUE);
  Pump();
  const auto runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  // Gives the colour of the first run with exactly this text. CLR_NONE means the text was not
  // drawn, which is how the skipped row is recognised.
  auto colorOf = [&runs](const std::wstring& text) -> COLORREF {
    for (const auto& run : runs) {
      if (run.text == text) return run.color;
    }
    return CLR_NONE;
  };
  EXPECT_EQ(colorOf(L"998"), kInk);                                // row 2, sub-item 1
  EXPECT_EQ(colorOf(L"Row 0002"), GetSysColor(COLOR_WINDOWTEXT));  // the same row's other cell
  EXPECT_EQ(colorOf(L"997"), GetSysColor(COLOR_WINDOWTEXT));       // the next row
  EXPECT_EQ(colorOf(L"Row 0004"), CLR_NONE);                       // skipped

  const auto image = pelk::testing::CaptureWindowImage(list_);
  const RECT cell = CellRect(2, 1);
  const RECT below = CellRect(3, 1);
  // A COLORREF keeps red in its lowest byte while the image has it in the highest. RGB(255, 255,
  // 0) is 0x00FFFF as a COLORREF and becomes 0xFFFF00 here.
  auto rgb = [](COLORREF c) {
    return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
  };
  // The points lie close to a corner, clear of the short left-aligned text, so they show
  // background rather than glyphs.
  EXPECT_EQ(image.Pixel(cell.right - 3, cell.top + 2), rgb(kFill));
  EXPECT_EQ(image.Pixel(below.right - 3, below.top + 2), rgb(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(image.Pixel(cell.left - 3, cell.top + 2), rgb(GetSysColor(COLOR_WINDOW)));  // column 0 of row 2
}

// The answer to LVN_DELETEALLITEMS chooses between the cases: FALSE brings 1,000 LVN_DELETEITEM
// notices, TRUE brings none. The list ends up empty either way.
TEST_F(ListViewTest, DeleteAllItemsTellsEachRowUnlessTheParentDeclines) {
  struct Case {
    LRESULT answer;
    size_t perRow;
  };
  for (const Case& c : {Case{FALSE, static_cast<size_t>(kRows)}, Case{TRUE, 0}}) {
    SCOPED_TRACE(c.answer);
    // The first round uses the list from SetUp and leaves it empty, so the second needs a new one.
    if (ListView_GetItemCount(list_) == 0) MakeList(LVS_REPORT);
    P().answer = [&c](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_DELETEALLITEMS ? c.answer : 0; };
    EXPECT_TRUE(SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(Take(LVN_DELETEALLITEMS).size(), 1u);
    const auto rows = Take(LVN_DELETEITEM);
    ASSERT_EQ(rows.size(), c.perRow);
    // The rows are told in ascending order, with the indices they had before the deletion began.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].item, static_cast<int>(i));
    EXPECT_EQ(ListView_GetItemCount(list_), 0);
    P().notices.clear();
  }
  // One row deleted: its notice, and the rows after it move up.
  MakeList(LVS_REPORT);
  EXPECT_TRUE(SendMessageW(list_, LVM_DELETEITEM, 3, 0));
  // An index past the end fails, and the count of one below shows that it sends no notice either.
  EXPECT_FALSE(SendMessageW(list_, LVM_DELETEITEM, kRows, 0));
  ASSERT_EQ(Take(LVN_DELETEITEM).size(), 1u);
  EXPECT_EQ(Text(3, 0), L"Row 0004");
}

// A quick second press after the first press's row was removed or moved (the
// row below moved up under the finger, the rows were sorted) reaches
// nothing; after a change beside it, it is the double click it was.
TEST_F(ListViewTest, QuickSecondPressAfterTheRowLeftOrMovedReachesNothing) {
  // The row is captured by value because the returned function runs later, from the table of
  // cases.
  const auto remove = [this](int row) {
    return [this, row] { SendMessageW(list_, LVM_DELETEITEM, static_cast<WPARAM>(row), 0); };
  };
  // After this sort place 1 holds "Row 0998" and the row first pressed sits at place 998. The
  // comparison captures nothing, which lets it convert to the plain callback pointer.
  const auto reverse = [this] {
    ListView_SortItems(
        list_, [](LPARAM a, LPARAM b, LPARAM) -> int { return a < b   ? 1
                                                              : a > b ? -1
                                                                      : 0; }, 0);
  };
  const struct {
    const char* what;
    std::function<void()> change;
    bool dropped;
  } cases[] = {
      {"the row removed", remove(1), true},
      {"the row above removed", remove(0), true},
      {"the rows sorted", reverse, true},
      {"the row below removed", remove(2), false},
  };
  for (const auto& k : cases) {
    MakeList(LVS_REPORT | LVS_SHOWSELALWAYS);
    // Moves the clock past the double click time, so the first press here cannot pair with the
    // last one of the previous case.
    pelk::testing::Advance(1000);
    // Taken once, before the change. The second press must land on the same spot of the screen
    // whatever row is there by then.
    const POINT pt = CellPoint(1, 0);
    Click(pt.x, pt.y);
    Pump();
    k.change();
    Pump();
    // The change itself may alter the selection, so the state just after it is what a dropped
    // press must preserve.
    const std::set<int> selected = Selected();
    P().notices.clear();
    Click(pt.x, pt.y);
    Pump();
    EXPECT_EQ(Take(NM_DBLCLK).size(), k.dropped ? 0u : 1u) << k.what;
    if (!k.dropped) continue;
    EXPECT_TRUE(Take(NM_CLICK).empty()) << k.what;
    EXPECT_TRUE(Take(LVN_ITEMCHANGED).empty()) << k.what;
    EXPECT_EQ(Selected(), selected) << k.what;
  }
}

TEST_F(ListViewTest, SelectionByMouseAndKeys) {
  enum Input { kClick, kCtrlClick, kShiftClick, kKey, kShiftKey };
  struct Step {
    Input input;
    int arg;  // a row to click, or a key
    std::set<int> selected;
    int focus;
  };
  // With more than ten rows on a page, rows 2 to 8 can be clicked and walked without scrolling.
  const int page = static_cast<int>(SendMessageW(list_, LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GT(page, 10);
  std::vector<int> keys;
  // The steps form one chain, each starting from the selection and mark the last one left. Plain
  // and Ctrl clicks move the mark, Shift extends from it. With a page of 20, the first VK_NEXT
  // goes from row 0 to 19 and the second moves on by 19 to row 38.
  const Step steps[] = {
      {kClick, 2, {2}, 2},
      {kCtrlClick, 5, {2, 5}, 5},
      {kShiftClick, 7, {5, 6, 7}, 7},  // from the mark, others dropped
      {kCtrlClick, 6, {5, 7}, 6},      // Ctrl toggles
      {kKey, VK_DOWN, {7}, 7},
      {kShiftKey, VK_DOWN, {7, 8}, 8},
      {kShiftKey, VK_UP, {7}, 7},
      {kKey, VK_UP, {6}, 6},
      {kKey, VK_HOME, {0}, 0},
      {kKey, VK_NEXT, {page - 1}, page - 1},  // to the page's last row first
      {kKey, VK_NEXT, {2 * page - 2}, 2 * page - 2},
      {kKey, VK_END, {kRows - 1}, kRows - 1},
      {kKey, VK_DOWN, {kRows - 1}, kRows - 1},  // stays at the end
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "input " << s.input << " arg " << s.arg);
    pelk::testing::Advance(1000);  // no double clicks between steps
    if (s.input == kKey || s.input == kShiftKey) {
      keys.push_back(s.arg);
      // Shift is held down around the key, since the list has to find it pressed when the arrow
      // arrives.
      if (s.input == kShiftKey) KeyDown(VK_SHIFT);
      Key(static_cast<WORD>(s.arg));
      if (s.input == kShiftKey) KeyUp(VK_SHIFT);
    } else {
      const WORD modifier = s.input == kCtrlClick ? VK_CONTROL : VK_SHIFT;
      if (s.input != kClick) KeyDown(modifier);
      // The point depends on the scroll position. The clicking steps come before the keys that
      // scroll, so their rows are on screen.
      const POINT pt = CellPoint(s.arg, 0);
      Click(pt.x, pt.y);
      if (s.input != kClick) KeyUp(modifier);
    }
    Pump();
    EXPECT_EQ(Selected(), s.selected);
    EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), s.focus);
    // The focused row is on the page.
    const int top = static_cast<int>(SendMessageW(list_, LVM_GETTOPINDEX, 0, 0));
    EXPECT_LE(top, s.focus);
    EXPECT_GT(top + page, s.focus);
  }
  EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  // Every key reached the parent as LVN_KEYDOWN first; the focus came once.
  std::vector<int> told;
  for (const Notice& n : Take(LVN_KEYDOWN)) {
    // Pressing a modifier also sends LVN_KEYDOWN, but those keys were not put into the expected
    // list.
    if (n.item != VK_SHIFT && n.item != VK_CONTROL) told.push_back(n.item);
  }
  EXPECT_EQ(told, keys);
  EXPECT_EQ(Take(NM_SETFOCUS).size(), 1u);

  // A click tells the parent of the changes, then NM_CLICK; a double click NM_DBLCLK.
  SendMessageW(list_, LVM_ENSUREVISIBLE, 0, FALSE);
  Pump();
  P().notices.clear();
  pelk::testing::Advance(1000);
  const POINT pt = CellPoint(1, 0);
  Click(pt.x, pt.y);
  Click(pt.x, pt.y);
  Pump();
  ASSERT_FALSE(Take(LVN_ITEMCHANGED).empty());
  // The row that loses the selection may be reported as well, so the last change is the one that
  // has to name the clicked row.
  EXPECT_EQ(Take(LVN_ITEMCHANGED).back().item, 1);
  ASSERT_EQ(Take(NM_CLICK).size(), 1u);
  EXPECT_EQ(Take(NM_CLICK)[0].item, 1);
  ASSERT_EQ(Take(NM_DBLCLK).size(), 1u);
  // Two quick clicks a few pixels apart across the border of two rows are one on each.
  P().notices.clear();
  pelk::testing::Advance(1000);
  // The clock is not advanced between these presses and they lie 4 pixels apart, so it is the row
  // that must tell them from a double click.
  Click(pt.x, CellRect(1, 0).bottom - 2);
  Click(pt.x, CellRect(2, 0).top + 2);
  Pump();
  EXPECT_TRUE(Take(NM_DBLCLK).empty());
  std::vector<int> clicked;
  for (const Notice& n : Take(NM_CLICK)) clicked.push_back(n.item);
  EXPECT_EQ(clicked, (std::vector<int>{1, 2}));
  EXPECT_EQ(Selected(), std::set<int>{2});
  pelk::testing::Advance(1000);
  // Selects row 1 again, to give the refusal below a known selection to keep.
  Click(pt.x, pt.y);
  Pump();

  // A parent refusing the change keeps the selection.
  P().answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_ITEMCHANGING ? TRUE : 0; };
  pelk::testing::Advance(1000);
  const POINT other = CellPoint(4, 0);
  Click(other.x, other.y);
  Pump();
  EXPECT_EQ(Selected(), std::set<int>{1});
}

TEST_F(ListViewTest, SingleSelectionCheckBoxesAndDrag) {
  MakeList(LVS_REPORT | LVS_SINGLESEL);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  // Selecting row 6 has to take the selection from row 3, even though it is set by message rather
  // than by mouse.
  ListView_SetItemState(list_, 3, LVIS_SELECTED, LVIS_SELECTED);
  ListView_SetItemState(list_, 6, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(Selected(), std::set<int>{6});

  // A click on the box toggles it; Space toggles the focused row's box.
  EXPECT_FALSE(ListView_GetCheckState(list_, 2));
  // The box is found through the icon rectangle of the row, and its centre is pressed.
  RECT box{};
  ASSERT_TRUE(ListView_GetItemRect(list_, 2, &box, LVIR_ICON));
  Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  Pump();
  EXPECT_TRUE(ListView_GetCheckState(list_, 2));
  pelk::testing::Advance(1000);
  const POINT cell = CellPoint(5, 2);  // full-row selection: any column selects
  Click(cell.x, cell.y);
  // The click on row 5 also gave it the focus, which is what Space acts on.
  Key(VK_SPACE);
  Pump();
  EXPECT_EQ(Selected(), std::set<int>{5});
  EXPECT_TRUE(ListView_GetCheckState(list_, 5));

  // Pressing a row and moving away begins a drag.
  P().notices.clear();
  pelk::testing::Advance(1000);
  const POINT from = CellPoint(8, 1);
  // The notice names the row where the press began, 8, although the button comes up 60 pixels
  // lower. A press that became a drag must not count as a click too.
  Drag(from, POINT{from.x, from.y + 60});
  Pump();
  const auto drags = Take(LVN_BEGINDRAG);
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].item, 8);
  EXPECT_TRUE(Take(NM_CLICK).empty());
}

TEST_F(ListViewTest, ScrollsByPageLineAndWheel) {
  const int page = static_cast<int>(SendMessageW(list_, LVM_GETCOUNTPERPAGE, 0, 0));
  auto top = [this] { return static_cast<int>(SendMessageW(list_, LVM_GETTOPINDEX, 0, 0)); };
  SendMessageW(list_, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(top(), page);
  EXPECT_EQ(GetScrollPos(list_, SB_VERT), page);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(list_, SB_VERT, &si));
  // The range holds row indices, 0 to 999. The highest position is nMax - nPage + 1, so with a
  // page of 20 the list stops at top row 980.
  EXPECT_EQ(si.nMax, kRows - 1);
  EXPECT_EQ(si.nPage, static_cast<UINT>(page));
  SendMessageW(list_, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(top(), page - 1);
  SendMessageW(list_, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(top(), kRows - page);  // the last page, full

  // The row under the first row's place is the top row; the wheel goes 3 rows.
  SendMessageW(list_, WM_VSCROLL, SB_TOP, 0);
  Pump();
  POINT pt = CellPoint(0, 0);
  // Focus and mouse pointer are both on the list, so the wheel reaches it whichever of the two
  // decides.
  SetFocus(list_);
  pelk::testing::MoveMouse(pt.x, pt.y);
  pelk::testing::Wheel(-WHEEL_DELTA);
  Pump();
  EXPECT_EQ(top(), 3);
  LVHITTESTINFO hit{};
  // One pixel below the header lies in the first visible row, which after the wheel is row 3.
  hit.pt = POINT{5, HeaderHeight() + 1};
  EXPECT_EQ(SendMessageW(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 3);
  EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMLABEL));

  // Column 2 beyond the client width scrolls sideways; the header follows.
  LVCOLUMNW wide{};
  wide.mask = LVCF_WIDTH;
  // The columns now add up to 100 + 100 + 400 = 600 in a client of at most 400, which gives the
  // horizontal bar a range.
  wide.cx = 400;
  SendMessageW(list_, LVM_SETCOLUMNW, 2, reinterpret_cast<LPARAM>(&wide));
  SendMessageW(list_, WM_HSCROLL, SB_PAGERIGHT, 0);
  EXPECT_GT(GetScrollPos(list_, SB_HORZ), 0);
  RECT header{};
  GetWindowRect(ListView_GetHeader(), &header);
  // The parent sits at the screen origin, so the header's screen position shows the offset
  // directly: scrolled by 100, it starts at -100. Column 1 of the rows has to move by the same
  // amount.
  EXPECT_EQ(header.left, -GetScrollPos(list_, SB_HORZ));
  EXPECT_EQ(CellRect(3, 1).left, kColumnWidth - GetScrollPos(list_, SB_HORZ));
}

TEST_F(ListViewTest, ItemQueries) {
  // Callback texts come from LVN_GETDISPINFOW.
  P().answer = [](NMHDR* hdr) -> LRESULT {
    if (hdr->code == LVN_GETDISPINFOW) {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(hdr);
      // The text is written into the buffer the list supplies, within cchTextMax.
      swprintf(info->item.pszText, static_cast<size_t>(info->item.cchTextMax), L"cb%d.%d", info->item.iItem,
               info->item.iSubItem);
    }
    return 0;
  };
  // Just this cell turns into a callback. Column 1 of the same row keeps its stored text, 1000 - 7
  // = 993.
  ListView_SetItemText(list_, 7, 2, LPSTR_TEXTCALLBACKW);
  EXPECT_EQ(Text(7, 2), L"cb7.2");
  EXPECT_EQ(Text(7, 1), L"993");

  // Room for three characters and the terminator, so "Row 0012" comes back as "Row".
  wchar_t small[4];
  LVITEMW get{};
  get.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  get.iItem = 12;
  get.pszText = small;
  get.cchTextMax = 4;
  get.stateMask = LVIS_SELECTED;
  ASSERT_TRUE(SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get)));
  EXPECT_STREQ(small, L"Row");  // cut to the buffer
  EXPECT_EQ(get.lParam, 12);
  get.iItem = kRows;
  EXPECT_FALSE(SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get)));

  // The search begins after start, so -1 includes row 0. "Row 05" as a prefix finds 500 from -1
  // and 501 from 500. "Row 0003" from 10 is found when LVFI_WRAP is set, because the row lies
  // before the start.
  struct Find {
    UINT flags;
    const wchar_t* text;
    LPARAM param;
    int start;
    int found;
  };
  const Find finds[] = {
      {LVFI_STRING, L"row 0500", 0, -1, 500},  // case ignored
      {LVFI_STRING, L"Row 05", 0, -1, -1},
      {LVFI_PARTIAL | LVFI_STRING, L"Row 05", 0, -1, 500},
      {LVFI_PARTIAL | LVFI_STRING, L"Row 05", 0, 500, 501},  // after start
      {LVFI_STRING, L"Row 0003", 0, 10, -1},
      {LVFI_STRING | LVFI_WRAP, L"Row 0003", 0, 10, 3},
      {LVFI_PARAM, nullptr, 42, -1, 42},
  };
  for (const Find& f : finds) {
    LVFINDINFOW info{};
    info.flags = f.flags;
    info.psz = f.text;
    info.lParam = f.param;
    EXPECT_EQ(
        SendMessageW(list_, LVM_FINDITEMW, static_cast<WPARAM>(f.start), reinterpret_cast<LPARAM>(&info)),
        f.found)
        << (f.text ? "text" : "param") << " from " << f.start;
  }

  RECT row{};
  ASSERT_TRUE(ListView_GetItemRect(list_, 1, &row, LVIR_BOUNDS));
  EXPECT_EQ(row.right - row.left, 3 * kColumnWidth);
  // Row 1 begins one row height below the header, as row 0 lies between.
  EXPECT_EQ(row.top, HeaderHeight() + (row.bottom - row.top));
  // The failed query has to leave the rectangle alone, since row.top is used for the hit point
  // just below.
  EXPECT_FALSE(ListView_GetItemRect(list_, kRows, &row, LVIR_BOUNDS));
  LVHITTESTINFO hit{};
  // x = 105 is inside column 1. The plain hit test counts just the first column and answers -1,
  // while the sub-item test finds row 1 and column 1.
  hit.pt = POINT{kColumnWidth + 5, row.top + 1};
  EXPECT_EQ(SendMessageW(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);  // not full-row
  EXPECT_EQ(SendMessageW(list_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
  EXPECT_EQ(hit.iSubItem, 1);
}

TEST_F(ListViewTest, OwnerDataRowsAndTheFont) {
  // The list from SetUp stores its own rows, so it is replaced by one created with LVS_OWNERDATA.
  DestroyWindow(list_);
  list_ = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 0, 0, 400,
                          380, parent_, nullptr, nullptr, nullptr);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = kColumnWidth;
  ListView_InsertColumn(list_, 0, &column);
  P().answer = [](NMHDR* hdr) -> LRESULT {
    if (hdr->code == LVN_GETDISPINFOW) {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(hdr);
      swprintf(info->item.pszText, static_cast<size_t>(info->item.cchTextMax), L"v%d", info->item.iItem);
    }
    return 0;
  };
  // Sets a number of rows without storing any; texts are asked of the hook by index, so row 49999
  // reads "v49999".
  EXPECT_TRUE(SendMessageW(list_, LVM_SETITEMCOUNT, 50000, 0));
  EXPECT_EQ(ListView_GetItemCount(list_), 50000);
  EXPECT_EQ(Text(49999, 0), L"v49999");
  LVITEMW insert{};
  EXPECT_EQ(ListView_InsertItem(list_, &insert), -1);  // rows are the parent's
  // The selection is kept by the list even though the row contents are not.
  ListView_SetItemState(list_, 40000, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(Selected(), std::set<int>{40000});

  // The font goes to the header too, and the rows grow with it once it is
  // taller than the theme's least row.
  RECT before{};
  ListView_GetItemRect(list_, 0, &before, LVIR_BOUNDS);
  LOGFONTW lf{};
  // A negative height asks for a character height of 48 pixels rather than a cell height, tall
  // enough to outgrow the default row.
  lf.lfHeight = -48;
  wcscpy(lf.lfFaceName, L"Tahoma");
  HFONT font = CreateFontIndirectW(&lf);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(SendMessageW(ListView_GetHeader(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
  RECT after{};
  ListView_GetItemRect(list_, 0, &after, LVIR_BOUNDS);
  EXPECT_GT(after.bottom - after.top, before.bottom - before.top + 6);
  // The header has grown with the font, and row 0 must still start right under it.
  EXPECT_EQ(after.top, HeaderHeight());
  // The list goes before the font, because a control uses the font from WM_SETFONT without owning
  // it.
  DestroyWindow(list_);
  list_ = nullptr;
  DeleteObject(font);
}

}  // namespace
}  // namespace ui_test

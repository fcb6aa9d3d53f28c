/*
 * Fills a host window with real Win32 controls and grid objects that hold sample rows, dates or
 * log text. Make walks the placed list, picks a builder by each entry's made value and passes the
 * entry's id on as the child window id. The plain controls are owned by their parent window alone,
 * whereas a grid also has a C++ object that objects_ must keep alive. A builder that gets no
 * window returns early, so the entries after it are still made.
 */
#include "cashier/tests/placed_controls.h"

#include <string>

#include "platform/afx/win/kits/grid_ctrl.h"

namespace cashier::skin_tests {

namespace {

using skin_ids::Made;

constexpr int kRows = 40;  // more than any list shows: its scroll bar comes

// CreateWindowExW wants a width and height, so the corners of kUnplaced become a 40 by 40 window.
// For a child window the menu argument carries the control id.
HWND MakeChild(HWND host, const wchar_t* cls, DWORD style, int id) {
  const RECT r = PlacedControls::kUnplaced;
  return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, host, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

// As the till's templates make their report lists, with rows of an order list.
void MakeReportList(HWND host, int id) {
  HWND list = MakeChild(host, WC_LISTVIEWW,
                        WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, id);
  if (list == nullptr) return;
  const struct {
    const wchar_t* title;
    int width;
  } columns[] = {{L"订单号", 180}, {L"下单时间", 170}, {L"金额", 100}, {L"状态", 90}};
  for (int c = 0; c < 4; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = columns[c].width;
    // pszText is not const, so the title goes into a writable string that lives until the message
    // returns.
    std::wstring title = columns[c].title;
    column.pszText = title.data();
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  for (int r = 0; r < kRows; ++r) {
    // Row 0 gets order number 2026121701000 and row 39 gets 2026121701039, so each row can be told
    // apart.
    std::wstring texts[] = {L"202612170" + std::to_wstring(1000 + r), L"2026-12-17 12:30:00", L"128.00",
                            L"已付款"};
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = texts[0].data();
    // An insert takes only subitem 0; the row must exist before its other columns can be given
    // text.
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int c = 1; c < 4; ++c) {
      item.iSubItem = c;
      item.pszText = texts[c].data();
      SendMessageW(list, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
    }
  }
}

// Set up as the order and pay views set theirs: a header row, a number column.
std::unique_ptr<CWnd> MakeLinesGrid(HWND host, int id) {
  auto grid = std::make_unique<CGridCtrl>();
  const RECT r = PlacedControls::kUnplaced;
  if (!grid->Create(r, CWnd::FromHandle(host), static_cast<UINT>(id), WS_CHILD | WS_VISIBLE)) return nullptr;
  const wchar_t* titles[] = {L"", L"商品", L"单价", L"折扣", L"数量", L"总价"};
  const int widths[] = {36, 200, 100, 100, 100, 100};
  grid->SetColumnCount(6);
  // The count includes the header row, so the grid has 39 numbered lines.
  grid->SetRowCount(kRows);
  grid->SetFixedRowCount(1);
  grid->SetFixedColumnCount(1);
  for (int c = 0; c < 6; ++c) {
    grid->SetColumnWidth(c, widths[c]);
    grid->SetItemText(0, c, titles[c]);
  }
  for (int row = 1; row < kRows; ++row) {
    // Pads to three digits: 7 becomes 007 and 39 becomes 039. Two cases are enough while kRows
    // stays at 100 or less.
    const std::wstring number = (row < 10 ? L"00" : L"0") + std::to_wstring(row);
    const wchar_t* line[] = {number.c_str(), L"鱼香肉丝（大份）", L"36.00", L"", L"2", L"72.00"};
    for (int c = 0; c < 6; ++c) grid->SetItemText(row, c, line[c]);
  }
  return grid;
}

// The widest date and time the pickers show.
void MakePicker(HWND host, int id, bool time) {
  HWND picker =
      MakeChild(host, DATETIMEPICK_CLASSW, WS_TABSTOP | (time ? DTS_TIMEFORMAT : DTS_SHORTDATEFORMAT), id);
  if (picker == nullptr) return;
  SYSTEMTIME st{};
  st.wYear = 2026;
  st.wMonth = 12;
  st.wDay = 28;
  st.wHour = 23;
  st.wMinute = 58;
  st.wSecond = 58;
  SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

void MakeLogEdit(HWND host, int id) {
  HWND edit = MakeChild(host, L"Edit", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, id);
  if (edit == nullptr) return;
  std::wstring log;
  for (int i = 0; i < kRows; ++i) log += L"2026-12-17 12:30:00 同步订单 " + std::to_wstring(i) + L"\r\n";
  SetWindowTextW(edit, log.c_str());
}

}  // namespace

// Constructor and destructor are defaulted here because the header only declares CWnd, and
// destroying the unique_ptr elements needs the complete type.
PlacedControls::PlacedControls() = default;

PlacedControls::~PlacedControls() = default;  // a grid whose window lives destroys it

void PlacedControls::Make(HWND host, std::span<const skin_ids::PlacedControl> placed) {
  for (const skin_ids::PlacedControl& p : placed) {
    switch (p.made) {
      case Made::kReportList: MakeReportList(host, p.id); break;
      case Made::kLinesGrid:
        // A grid that could not be created comes back null and is not stored.
        if (std::unique_ptr<CWnd> grid = MakeLinesGrid(host, p.id)) objects_.push_back(std::move(grid));
        break;
      case Made::kDatePicker: MakePicker(host, p.id, false); break;
      case Made::kTimePicker: MakePicker(host, p.id, true); break;
      case Made::kLogEdit: MakeLogEdit(host, p.id); break;
    }
  }
}

}  // namespace cashier::skin_tests

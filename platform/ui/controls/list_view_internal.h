// What the list view's source files share: its state, geometry and the
// operations that send notices. Not for callers.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls/item_press.h"
#include "platform/ui/controls/list_view.h"
#include "platform/ui/windows_ui.h"

namespace ui::controls::list_view {

struct Row {
  std::vector<std::wstring> texts;  // by sub-item
  std::vector<bool> callback;       // by sub-item: text comes from LVN_GETDISPINFOW
  UINT state = 0;
  LPARAM param = 0;
  int image = 0;
  int indent = 0;
};

struct Column {
  int format = LVCFMT_LEFT;
  int subItem = 0;
};

struct ListView {
  HWND header = nullptr;
  std::vector<Column> columns;  // by column index, as the header's items
  std::vector<Row> rows;
  DWORD exStyle = 0;
  COLORREF bkColor = 0;
  COLORREF textColor = 0;
  COLORREF textBkColor = CLR_DEFAULT;
  HFONT font = nullptr;
  int rowHeight = 16;
  int headerHeight = 0;
  int top = 0;      // first row shown
  int xOffset = 0;  // pixels scrolled to the left
  int focusRow = -1;
  int mark = -1;  // selection mark, the anchor of Shift selections
  bool hasFocus = false;
  int wheelRest = 0;
  int pressedButton = 0;  // 1 left, 2 right: held since a press in the list
  int pressedRow = -1;    // the row pressed on, -1 for none
  ItemPress leftPress;    // where the last left press landed: a double click counts only there
  POINT pressedAt{};
  bool inLayout = false;
  bool layoutAgain = false;
};

ListView* Get(HWND hwnd);
DWORD StyleOf(HWND hwnd);
bool OwnerData(HWND hwnd);
int RowCount(const ListView& lv);

// Geometry, in client coordinates.
int ColumnWidth(const ListView& lv, int column);
int TotalWidth(const ListView& lv);
int ColumnLeft(const ListView& lv, int column);  // before scrolling
int CountPerPage(HWND hwnd, const ListView& lv);
RECT RowRect(HWND hwnd, const ListView& lv, int row);  // whole row, all columns
RECT CellRect(HWND hwnd, const ListView& lv, int row, int column);
RECT CheckBoxRect(const RECT& cell);
int ColumnAt(const ListView& lv, int x);  // client x; -1 outside the columns
// LVM_HITTEST/LVM_SUBITEMHITTEST.
int HitTest(HWND hwnd, const ListView& lv, LVHITTESTINFO& info, bool subItems);

// Header position, scroll bars and the clamped top row.
void Layout(HWND hwnd, ListView& lv);
void MeasureRows(HWND hwnd, ListView& lv);
// After rows come or go: the top row kept in range, the scroll bars.
void RowsChanged(HWND hwnd, ListView& lv);
void ScrollTo(HWND hwnd, ListView& lv, int top, int xOffset);
void EnsureVisible(HWND hwnd, ListView& lv, int row, bool partialOk);
void InvalidateRow(HWND hwnd, const ListView& lv, int row);

// Text of a cell, from the row or LVN_GETDISPINFOW.
std::wstring CellText(HWND hwnd, const ListView& lv, int row, int subItem);

// State changes with LVN_ITEMCHANGING/LVN_ITEMCHANGED; false when refused or
// row is out of range. row -1 means every row.
bool SetRowState(HWND hwnd, ListView& lv, int row, UINT state, UINT mask);
// Selects only row (none for -1), focusing it and making it the mark.
void SelectOnly(HWND hwnd, ListView& lv, int row);
void SelectRange(HWND hwnd, ListView& lv, int from, int to, bool keepOthers);
void ToggleCheck(HWND hwnd, ListView& lv, int row);

// WM_PAINT.
void Paint(HWND hwnd, ListView& lv);

// Mouse and keys.
void OnButtonDown(HWND hwnd, ListView& lv, POINT pt, WPARAM keys, bool right, bool doubleClick);
void OnMouseMove(HWND hwnd, ListView& lv, POINT pt);
void OnButtonUp(HWND hwnd, ListView& lv, POINT pt, WPARAM keys, bool right);
void OnKeyDown(HWND hwnd, ListView& lv, WPARAM vk);
void OnScroll(HWND hwnd, ListView& lv, int bar, int code);
void OnWheel(HWND hwnd, ListView& lv, int delta);

}  // namespace ui::controls::list_view

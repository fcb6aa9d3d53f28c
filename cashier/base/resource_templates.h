// What the till's dialog templates are made of: their styles and the few
// standard controls they carry (the skin makes the rest).
#pragma once

#include "platform/ui/controls/date_controls.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/controls/list_view.h"
#include "platform/ui/windows_ui.h"

namespace cashier::resources {

inline constexpr DWORD kMainWindow =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
inline constexpr DWORD kModalDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// The main window's views and the panels inside a window: children.
inline constexpr DWORD kView = WS_CHILD | WS_CLIPCHILDREN | DS_CONTROL;

inline ui::DialogTemplateBuilder Template(DWORD style, RECT rect = RECT{0, 0, 600, 360},
                                          LPCWSTR caption = L"") {
  ui::DialogTemplateBuilder builder(style, rect, caption);
  builder.Font(9, L"宋体");
  return builder;
}

inline void RegisterDialog(HMODULE module, UINT id, DWORD style, RECT rect, LPCWSTR caption) {
  Template(style, rect, caption).Register(module, MAKEINTRESOURCEW(id));
}

// A single-selection report list.
inline ui::DialogTemplateBuilder& AddReportList(ui::DialogTemplateBuilder& builder, int id, RECT rect) {
  return builder.Item(
      WC_LISTVIEWW, id, rect,
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
}

// A date picker (DTS_SHORTDATEFORMAT) or a time picker (DTS_TIMEFORMAT).
inline ui::DialogTemplateBuilder& AddPicker(ui::DialogTemplateBuilder& builder, int id, RECT rect,
                                            DWORD format) {
  return builder.Item(DATETIMEPICK_CLASSW, id, rect, WS_CHILD | WS_VISIBLE | WS_TABSTOP | format);
}

}  // namespace cashier::resources

// The back office's templates (back_office_resources.cpp).
void RegisterBackOfficeDialogs(HMODULE module);

// The skin data of the common standard controls: each refines the window
// data for one control class, keeps the control's own painting where it is
// good enough, hides it where the skin paints instead, feeds the control's
// state (checked, dropped down) into the skin and carries skin properties
// over to the control's styles and colours. The window panel makes them by
// control type (ctrl_classes.cpp).
#pragma once

#include <memory>

#include "skin/ctrlskins/ctrl_data_props.h"
#include "skin/window/wnd_data.h"

class CQVSCtrlInfoData;
class CQVSColorValue;

// Set-bits of the control info's colours the controls read.
constexpr ULONGLONG QVS_INFO_BKCOLOR = QvsCtrlDataProp::m_ctlBkColor;
constexpr ULONGLONG QVS_INFO_TXTCOLOR = QvsCtrlDataProp::m_txtColor;
constexpr ULONGLONG QVS_INFO_TXTBKCOLOR = QvsCtrlDataProp::m_txtBkColor;

// A full redraw request that also re-evaluates the elements' states: a
// redraw alone keeps them, and a control's own state (checked, dropped)
// changes without the mouse passing over the skin.
inline void QvsRedrawWithStates(CQVSWndData& data) {
  data.RequestFullRedraw();
  data.OnPxyStateChanged(0);
}

// A skinned control's answer to WM_CTLCOLOR* for a DC other than its own
// image: its skin image as a pattern brush, the background transparent or in
// the given colour (when set), the text colour (when set).
LRESULT QvsSkinCtlColors(CQVSWndData& data, HDC dc, BOOL transparentBk, ULONGLONG bkColorBit,
                         CQVSColorValue CQVSCtrlInfoData::*bkColor);

// Type 50, "Button": push, check, radio and group boxes, painted from the skin only.
class CQVSButtonData : public CQVSWndData {
 public:
  CQVSButtonData(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSButtonData() override;
  static std::unique_ptr<CQVSWndPxy> Create(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  void GetPxyStateBits(DWORD* bits) override;
  BOOL OnEraseBkgnd(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// Type 57, "Edit": paints its own text over the skin's background brush.
class CQVSEditData : public CQVSWndData {
 public:
  CQVSEditData(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSEditData() override;
  static std::unique_ptr<CQVSWndPxy> Create(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  void OnInitSkin() override;
  int SetSkinProp(const wchar_t* name, const wchar_t* value) override;
  BOOL OnEraseBkgnd(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCtlColor(CQVSWndData* parent, UINT message, HDC dc, HWND child, LRESULT* brush) override;
  BOOL OnSetText(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// Type 52, "ComboBox": the arrow part, the dropped state, and its drop-down list skinned too.
class CQVSComboboxData : public CQVSWndData {
 public:
  CQVSComboboxData(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSComboboxData() override;
  static std::unique_ptr<CQVSWndPxy> Create(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  void GetPxyStateBits(DWORD* bits) override;
  void SkinChildWindows() override;
  BOOL OnKillFocus(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnSetFocus(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnWindowPosChanging(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // The previous procedure's answer, then a full redraw request while the data is still attached.
  LRESULT CallOldWndProcThenRedraw(UINT message, WPARAM wParam, LPARAM lParam);
};

// Types 67 ("ListBox") and 53 (a combo box's drop-down list, "ComboLBox").
class CQVSListBoxData : public CQVSWndData {
 public:
  CQVSListBoxData(CQVSSet* set, HWND hwnd, BOOL skinChildren, BOOL comboList);
  ~CQVSListBoxData() override;
  static std::unique_ptr<CQVSWndPxy> CreateList(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  static std::unique_ptr<CQVSWndPxy> CreateComboList(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  int LoadSkinCtrl(CQVSObject* skinCtrl) override;
  BOOL OnEraseBkgnd(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnNcPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCtlColor(CQVSWndData* parent, UINT message, HDC dc, HWND child, LRESULT* brush) override;
  BOOL OnShowWindow(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  BOOL IsComboList() const { return m_bComboList; }

 private:
  BOOL m_bComboList = FALSE;  // 1: the drop-down list of a combo box (type 53)
};

// Type 95, "SysMonthCal32": the skin's colours set on the calendar.
class CQVSCalendarData : public CQVSWndData {
 public:
  CQVSCalendarData(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSCalendarData() override;
  static std::unique_ptr<CQVSWndPxy> Create(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  void OnInitSkin() override;
  BOOL OnCtlColor(CQVSWndData* parent, UINT message, HDC dc, HWND child, LRESULT* brush) override;
};

// Type 83, "Static": the text element's alignment and the static's style agree.
class CQVSStaticData : public CQVSWndData {
 public:
  CQVSStaticData(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSStaticData() override;
  static std::unique_ptr<CQVSWndPxy> Create(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  void OnInitSkin() override;
};

// The property "QVS_OWNERCOMBOBOX" of a combo box's drop-down list: the combo box's handle.
constexpr const wchar_t* QVS_PROP_OWNERCOMBOBOX = L"QVS_OWNERCOMBOBOX";

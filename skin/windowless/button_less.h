// CQVSButtonLess: a push button, radio button or check box without a window
// of its own. Its state lives in its control skin ("buttonstate"), so the
// skin's checked look follows through the element tree; a radio button that
// becomes checked unchecks the others of its "group" among its siblings.
#pragma once

#include <memory>

#include "skin/window/wndless.h"

class CQVSButtonInfo;

class CQVSButtonLess : public CQVSWndless {
 public:
  using CQVSWndless::CQVSWndless;

  // The constructor of the windowless table (type 50).
  static std::unique_ptr<CQVSWndless> CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id,
                                                 CQVSWndPxy* parent);

  // The button's script object ("skinButtonLess").
  int CreateDispatchPxy() override;
  void OnInitSkin() override;
  // "buttonstate": a radio button that is now checked unchecks its group.
  void OnPxyInstPropChanged(const wchar_t* property) override;
  // "text" goes to the element named "text", "icon" to the "src" of the
  // element named "icon"; any other name to the button skin itself.
  int SetSkinProp(const wchar_t* name, const wchar_t* value) override;
  // The proxy's bits plus 0x80 while checked.
  void GetPxyStateBits(DWORD* bits) override;
  // A radio button checks, a check box toggles; then the default mouse handling.
  LRESULT OnPxyLButtonDown(int x, int y) override;

  // The button skin kept at OnInitSkin, or null before (or for another skin kind).
  CQVSButtonInfo* GetButtonSkin() const { return m_pButton; }

 private:
  CQVSButtonInfo* m_pButton = nullptr;
};

// The UI manager: how any library shows a short message to the cashier. The
// cashier derives its own ("ui") that shows its floating message window;
// without one nothing is shown.
#pragma once

#include "foundation/framework/manager.h"

class CUIManager : public CManager {
  DECLARE_DYNCREATE(CUIManager)

 public:
  CUIManager();
  ~CUIManager() override;

  virtual void ShowFloatMsg(LPCWSTR lpszMsg, BOOL bAutoHide, BOOL bHideOnLeave);
  virtual void HideFloatMsg();

  // The process's UI manager, null when none exists.
  static CUIManager* GetInstance();
  // ShowFloatMsg(text, auto-hide, hide on leave) on the UI manager, if any.
  static void AutoAlert(LPCWSTR lpszMsg);
};

// Formats printf style (at most 2046 characters) and shows it as AutoAlert does.
void PELKAutoAlert(LPCWSTR lpszFormat, ...);

// The till's floating message: the framework's message panel skinned as
// "WndFloatMsg", its text written into the skin element "msg".
#pragma once

#include "foundation/ui/float_panel.h"

class CWndMyFloatMsg : public CWndFloatMsg {
 public:
  CWndMyFloatMsg();
  void UpdateMessage(LPCWSTR lpszMsg) override;
  // The skin the window is skinned with when it is created; null (the
  // default) means the till's own.
  void SetSkin(void* skin) { m_pSkin = skin; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  void* m_pSkin = nullptr;  // a skin handle; null: the till's skin
};

// The program's floating message window, owned by the application object,
// which sets it while it lives (null without one).
CWndMyFloatMsg* GetTillFloatMsg();
void SetTillFloatMsg(CWndMyFloatMsg* pWnd);

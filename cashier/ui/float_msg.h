// The till's floating message: the framework's message panel skinned as
// "WndFloatMsg", its text written into the skin element "msg".
#pragma once

#include "foundation/ui/float_panel.h"

class CWndMyFloatMsg : public CWndFloatMsg {
 public:
  CWndMyFloatMsg();
  void UpdateMessage(LPCWSTR lpszMsg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  DECLARE_MESSAGE_MAP()
};

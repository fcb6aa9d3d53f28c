// The close prompt the UI manager shows for the main window's close command.
#pragma once

#include "platform/afx/afxwin.h"
#include "platform/afx/win/dialog_ex.h"

// The close prompt (template 177, skin window "DlgPromptClose"): OK quits, Cancel minimises.
class CDlgPromptClose : public CDialogEx {
 public:
  explicit CDlgPromptClose(CWnd* pParent = nullptr);
  enum { IDD = 177 };

 protected:
  BOOL OnInitDialog() override;
};

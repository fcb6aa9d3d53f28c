// The base of the settings window's pages: a settings page that reaches the
// cashier record, the business and the station through its settings window.
#pragma once

#include "foundation/ui/new_dialog.h"

class CCashier;

// What a page reads of the settings window that owns it: the window implements
// it, so the pages never include the window's class.
class CSettingWindowContext {
 public:
  virtual CCashier* GetCashier() const = 0;
  virtual UINT GetBusinessId() const = 0;
  virtual UINT GetStationId() const = 0;

 protected:
  ~CSettingWindowContext() = default;
};

class CCashierSettingPage : public CSettingPage {
  DECLARE_DYNAMIC(CCashierSettingPage)

 public:
  CCashierSettingPage() = default;
  CCashierSettingPage(UINT nIDTemplate, CWnd* pParentWnd) : CSettingPage(nIDTemplate, pParentWnd) {}

  // The window the page belongs to; the page takes the window's business id too.
  void SetSettingWindow(CSettingWindowContext* pSetWnd);
  UINT GetBusinessId() const { return m_dwPageData; }
  UINT GetStationId() const;
  // The main window's cashier record that the pages edit; null without a window.
  CCashier* GetCashier() const;
  UINT GetCashierId() const;

 protected:
  // Skins the page as the settings pages are (a dialog, children skinned).
  void SkinPage(LPCWSTR lpszSkinName);

  CSettingWindowContext* m_pSetWnd = nullptr;  // the settings window, which owns the page
};

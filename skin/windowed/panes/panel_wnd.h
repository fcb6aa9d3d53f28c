// CQVSPanel: the engine's panel window ("QVS_PANEL", control type 93), a
// scrollable window whose content is one named group element of its skin
// ("layoutelement"). The base shows the scroll bars when that element is
// larger than the window.
#pragma once

#include <memory>

#include "skin/window/ctrlbase/ctrl_base.h"

constexpr int QVS_TYPE_PANEL = 93;

class CQVSPanel : public CQVSCtrlBase {
 public:
  explicit CQVSPanel(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSPanel() override;

  // Registers "QVS_PANEL" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_PANEL" window, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_PANEL"; }
  int GetCtrlType() override { return QVS_TYPE_PANEL; }
  // The base's set-up, then the group at "layoutelement" becomes the content.
  void OnInitSkin() override;
  // The content size is the content element's (0 without one).
  void CalcContentSize() override;
};

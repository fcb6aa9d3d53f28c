// CQVSTabLess: the windowless tab strip: a windowless tool bar always in tab
// mode, with a tab area (from the skin's "tableft", "tabtop", "tabright" and
// "tabbottom" against the strip's view) where the selected item's page is
// shown; the strip's view ends where the tab area begins.
#pragma once

#include <memory>

#include "skin/windowless/toolbar_less.h"

constexpr int QVS_TYPE_TABLESS = 85;

class CQVSTabLess : public CQVSToolLess {
 public:
  using CQVSToolLess::CQVSToolLess;

  // The windowless kinds table's constructor.
  static std::unique_ptr<CQVSWndless> CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id,
                                                 CQVSWndPxy* parent);

  // Tab mode first, then the tool bar's set-up.
  void OnInitSkin() override;
  // The tool bar's reaction, then the tab area again.
  void OnAreaMoved(const RECT& oldArea, const RECT& newArea, BOOL movedOnly) override;
  // The tool bar's, cut at the tab area.
  void GetContentRectNoArrows(RECT* rect) override;
  // Recomputes the tab area (window coordinates of the host) and shows the selected page in it.
  void CalcTabArea() override;
};

// CQVSPaneCtrl: the engine's pane window ("QVS_PANE"). It stacks collapsible
// panes from top to bottom, each a copy of a pane template with a title bar
// and a content part. A click on a title toggles its pane; the layout pass
// shares the window's height among the expanded panes by their fixed
// heights, equal shares and per-pane minimum and maximum heights. The pane
// window sends no notifications.
#pragma once

#include <memory>

#include "skin/toolkit/qv_list.h"
#include "skin/window/ctrlbase/ctrl_base.h"

class CQVSPaneInfo;
class CQVSPaneInst;
class CQVSPaneCtrlInfo;

constexpr int QVS_TYPE_PANECTRL = 65;

// What HitTestPane answers.
constexpr int QVS_PANEHIT_NONE = 0;
constexpr int QVS_PANEHIT_TITLE = 1;
constexpr int QVS_PANEHIT_CONTENT = 2;

class CQVSPaneCtrl : public CQVSCtrlBase {
 public:
  explicit CQVSPaneCtrl(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSPaneCtrl() override;

  // Registers "QVS_PANE" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_PANE" window, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_PANE"; }
  int GetCtrlType() override { return QVS_TYPE_PANECTRL; }
  // The script object "skinPaneCtrl".
  int CreateDispatchPxy() override;

  // --- panes (pane_wnd_panes.cpp) ---
  // A pane from a group template (null or empty: the skin's pane template)
  // attached at the end of the container; null when no group template fits.
  CQVSPaneInst* CreateNewPane(const wchar_t* templateName, const wchar_t* id);
  // One pane from its definition, set up and appended; null on failure.
  CQVSPaneInst* AddPane(const CQVSPaneInfo* info);
  // Unlinks a pane from the list and lays out again (the pane's destructor calls it).
  void RemovePane(CQVSPaneInst* pane);
  // Unlinks every pane and removes its instance; a layout follows.
  void RemoveAllPanes();
  // Posts the deferred layout (the pane and the kind are not looked at).
  using CQVSCtrlBase::RequestRelayout;
  void RequestRelayout(CQVSPaneInst* pane, int kind);

  // --- layout (pane_wnd_layout.cpp) ---
  void DoLayout() override;
  void CalcContentSize() override;
  void RelayoutOnContentChanged() override;

  // --- mouse (pane_wnd_input.cpp) ---
  // A skin point: QVS_PANEHIT_TITLE or QVS_PANEHIT_CONTENT with the pane hit, else 0.
  int HitTestPane(POINT point, CQVSPaneInst** pane);
  LRESULT OnPxyLButtonDown(int x, int y) override;
  LRESULT OnPxyLButtonUp(int x, int y) override;

  // --- the window ---
  void OnInitSkin() override;
  int OnPxyUnskin(BOOL unskinChildren) override;
  int OnPxyDestroy() override;

  // --- state ---
  CQVList2& GetPanes() { return m_panes; }
  CQVSPaneInst* GetPressedPane() const { return m_pPressed; }
  CQVSDrawElementInst* GetPaneContainer() const { return m_pContainer; }
  // The skin's scaled "titleheight" and "panespace" (0 without a pane skin).
  int TitleHeight();
  int PaneSpace();
  static CQVSPaneInst* PaneOf(CQVListNode* node);

 protected:
  // The panes go with the instance tree: they are unlinked first.
  int FreeSkinInst() override;

 private:
  CQVSPaneCtrlInfo* PaneSkin();
  // Empties the list without touching the panes' instances.
  void UnlinkPanes();
  // Toggles a pane's expanded state, its content part and its look.
  void TogglePane(CQVSPaneInst* pane);

  CQVList2 m_panes;  // CQVSPaneInst, display order; the container owns them
  CQVSPaneInst* m_pPressed = nullptr;
  CQVSDrawElementInst* m_pContainer = nullptr;  // the "layout" group or the realtime layout
  int m_nContentHeight = 0;                     // realtime mode: what the last pass placed
};

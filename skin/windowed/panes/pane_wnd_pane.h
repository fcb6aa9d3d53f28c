// CQVSPaneInst: one pane of the engine's pane window, a copy of a pane
// template (a group element) with a title part and a content part. The pane
// is a node of its control's pane list; the control's layout pass decides its
// height from the size mode, the limits and whether it is expanded.
#pragma once

#include "skin/instances/element_instance.h"
#include "skin/toolkit/qv_list.h"

class CQVSPaneCtrl;

class CQVSPaneInst : public CQVSDrawElementGroupInst, public CQVListNode {
 public:
  // The copy of the template takes the pane's id as its name.
  CQVSPaneInst(CQVSPaneCtrl* owner, const wchar_t* id, CQVSDrawElement* paneTemplate,
               CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin);
  // A pane still in its control's list leaves it (the control lays out again).
  ~CQVSPaneInst() override;

  // The parts see the expanded look (0x1000) while the pane is expanded and
  // the collapsed look (0x2000) while it is not, whatever the caller passed.
  BOOL SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                     const RECT* within) override;

  // Shows or hides the content part.
  void ShowContent(BOOL visible);

  // The control forgets the pane (its list is emptied before the instances go).
  void ForgetOwner() { m_pOwner = nullptr; }

  int m_nSizeMode = 1;  // 0 "fixed", 1 "auto"
  int m_bExpanded = 1;
  int m_bFlexible = 0;  // the last layout pass gave it an equal share
  int m_nIndex = -1;    // its place in the list at the last layout pass
  int m_nMinHeight = 0;
  int m_nMaxHeight = 0;
  int m_nHeight = 0;
  CQVString m_strTextElement;
  CQVString m_strImageElement;
  CQVString m_strContentElement;

 private:
  CQVSPaneCtrl* m_pOwner;
};

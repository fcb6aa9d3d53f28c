// The layouts: groups that arrange their children by a rule instead of by
// each child's own position. The linear layout puts them in a row or a
// column (wrapping into further lines with "multiline", a new run at the
// edge for each new "index"), the mutex layout shows only the child named by
// "selectelement", the grid layout places them in fixed-size cells row by row.
//
// Before a child is measured or placed the layout steers it through its
// definition: alignment and written marks are set so that the child's own
// area rule places it against the running rectangle the layout passes.
#pragma once

#include "skin/instances/element_instance.h"
#include "skin/instances/layout_record.h"

class CQVSDrawElementLineLearLayoutInst : public CQVSDrawElementGroupInst {
 public:
  CQVSDrawElementLineLearLayoutInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                    CQVSCtrlInst* ctrl, CQVSObject* itemSkin);

  int CheckChildArea(CQVSInstHost* proxy, HDC dc, const RECT* reference, int extra, RECT* bounds) override;
  int RealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content, int extra) override;
  // A child that changed moves those after it: with pending re-layouts the
  // whole line is placed again, as a stacking group does.
  int RealizeChangedArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference,
                         int extra) override;

  // The area the last multi-line layout wrapped against: left and right for
  // the horizontal directions, top and bottom for the vertical ones.
  const RECT& GetWrapExtent() const { return m_rcWrap; }

 protected:
  RECT m_rcWrap{};
  // The children as the last steering pass left them, and the direction
  // and "multiline" that pass steered them for.
  qvs_layout::ChildRecord m_record;
  int m_nRecordedLayout = -1;
  bool m_bRecordedMultiline = false;

 private:
  // Fills a child's slot after it was placed through its definition.
  static void Record(CQVSDrawElementInst* child, CQVSDrawElement* def, qvs_layout::RecordedChild* slot);
};

class CQVSDrawElementMutexLayoutInst : public CQVSDrawElementGroupInst {
 public:
  CQVSDrawElementMutexLayoutInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                                 CQVSObject* itemSkin);

  int CreateDispatch() override;
  // A change of "selectelement" shows the named child and hides the others.
  void ApplyChange(const QVSINSTCHANGE& change) override;
  int CheckChildArea(CQVSInstHost* proxy, HDC dc, const RECT* reference, int extra, RECT* bounds) override;
  int RealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content, int extra) override;

  // The "visible" switching over the children, last to first, without layout.
  void ApplySelectElement();
};

class CQVSDrawElementGridLayoutInst : public CQVSDrawElementGroupInst {
 public:
  CQVSDrawElementGridLayoutInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                                CQVSObject* itemSkin);

  int CreateDispatch() override;
  void ApplyChange(const QVSINSTCHANGE& change) override;
  int CheckChildArea(CQVSInstHost* proxy, HDC dc, const RECT* reference, int extra, RECT* bounds) override;
  int RealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content, int extra) override;

  // The column count for an area of the given width: "columns", else the
  // children over "rows" rounded up, else 1 for a zero width, else 0 (flowing).
  int ColumnCount(int areaWidth);

 private:
  // Fills a child's slot after it was steered into the cell at offsets x
  // and y from the area and placed through its definition.
  static void Record(CQVSDrawElementInst* child, CQVSDrawElement* def, qvs_layout::RecordedChild* slot, int x,
                     int y, const RECT& cell, const RECT& area);

  // The children as the last pass left them in their cells, and the item
  // size that pass gave them.
  qvs_layout::ChildRecord m_record{true};
  CQVSSizeValue m_recordedWidth, m_recordedHeight;
};

class CQVSCtrlContent;

// The linear layout an engine control window puts at the root of its content
// when it lays out and draws its items itself ("scrollmode" "realtime"):
// layout, drawing and mouse questions go to that control (the tree's proxy
// as a CQVSCtrlContent); without one it answers as a linear layout.
class CQVSCtrlRealtimeLayout : public CQVSDrawElementLineLearLayoutInst {
 public:
  // owned: the control's temporary definition holder, deleted with the layout (may be null).
  CQVSCtrlRealtimeLayout(CQVSDrawElement* definition, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                         std::unique_ptr<CQVSObject> owned);
  // Deletes the child instances and the owned object before the group's teardown.
  ~CQVSCtrlRealtimeLayout() override;

  int SetChangedMouseState(CQVSInstHost* proxy, DWORD mouseState, POINT point, RECT* update) override;
  BOOL GetCmdId(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                CQVSDrawElementInst** instance) override;
  BOOL GetTooltip(int x, int y, int ignored, CQVSDrawElementInst** instance, CQVString* text) override;
  HCURSOR GetCursor(int x, int y) override;
  // The control draws its content with the viewport moved to content coordinates; 1.
  int Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;
  void AdjustPoint(POINT* point) override;
  // 0: measures nothing, its size comes from the control.
  int CheckChildArea(CQVSInstHost* proxy, HDC dc, const RECT* reference, int extra, RECT* bounds) override;
  int RealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content, int extra) override;
  CQVSDrawElementInst* ChildFromPoint(int x, int y, int displayMask, int mode) override;
  BOOL SetChildrenMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                             const RECT* within) override;
  BOOL ChildHitTest(int x, int y, int* code) override;

  // The control the layout works for, or null.
  CQVSCtrlContent* GetContentCtrl() const;

 private:
  std::unique_ptr<CQVSObject> m_pOwned;
};

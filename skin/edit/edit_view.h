// What the edit text buffer needs of the views that show it (the edit control
// windows): told of every change with a context that moves the positions a
// view remembers, asked for EN_CHANGE, told when an undo group closes.
#pragma once

#include "platform/win/geometry.h"
#include "platform/win/types.h"

// Update codes a view receives with a change: bit 1 (value 1) the longest line
// may have changed, bit 2 (value 2) the line count may have changed.
constexpr DWORD QVS_EDIT_UPDATE_LINES = 0x0003;  // lines were made or removed
constexpr DWORD QVS_EDIT_UPDATE_LINE = 0x0101;   // the change stayed within one line
constexpr DWORD QVS_EDIT_UPDATE_RESET = 0x1000;  // the buffer was emptied; start afresh

// Moves a remembered position (x = character, y = line) across one change.
class CUpdateContext {
 public:
  virtual void AdjustPoint(POINT* pt) = 0;

 protected:
  ~CUpdateContext() = default;
};

class CQVSEditView {
 public:
  // The buffer changed from `line` on; `source` is the view that made the change
  // (null for undo and redo), `context` null for a reset.
  virtual void UpdateView(CQVSEditView* source, CUpdateContext* context, DWORD code, int line) = 0;
  // The view reports `code` (EN_CHANGE) to its parent.
  virtual LRESULT SendCommandNotify(UINT code) = 0;
  // An undo group closed; its last record's action and text.
  virtual void OnUndoGroupEnd(int action, const wchar_t* text) = 0;
  // The "multiline" of the view's skin element.
  virtual BOOL IsMultiLine() = 0;

 protected:
  ~CQVSEditView() = default;
};

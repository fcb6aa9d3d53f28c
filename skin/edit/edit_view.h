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

// Moves a remembered position (x = character, y = line) across one change:
// an insertion from `start` to `end`, or the deletion of that range. A plain
// value with inline steps: a view moves several positions a change, typing
// makes a change a character.
class CUpdateContext {
 public:
  enum Kind { kInsert, kDelete };
  CUpdateContext(Kind kind, POINT start, POINT end) : m_kind(kind), m_start(start), m_end(end) {}

  void AdjustPoint(POINT* pt) const {
    if (!pt || pt->y < m_start.y) return;
    if (m_kind == kInsert) {
      if (pt->y > m_start.y) {
        pt->y += m_end.y - m_start.y;
      } else if (pt->x > m_start.x) {
        pt->y += m_end.y - m_start.y;
        pt->x = m_end.x + (pt->x - m_start.x);
      }
    } else if (pt->y > m_end.y) {
      pt->y = m_start.y + (pt->y - m_end.y);
    } else if (pt->y == m_end.y && pt->x >= m_end.x) {
      pt->x = m_start.x + pt->x - m_end.x;
      pt->y = m_start.y;
    } else if (pt->y == m_start.y) {
      if (pt->x > m_start.x) pt->x = m_start.x;
    } else {
      *pt = m_start;
    }
  }

 private:
  Kind m_kind;
  POINT m_start;
  POINT m_end;
};

class CQVSEditView {
 public:
  // The buffer changed from `line` on; `source` is the view that made the change
  // (null for undo and redo), `context` null for a reset.
  virtual void UpdateView(CQVSEditView* source, CUpdateContext* context, DWORD code, int line) = 0;
  // The view reports `code` (EN_CHANGE) to its parent.
  virtual LRESULT SendCommandNotify(UINT code) = 0;
  // An undo group closed; its last record's action and text. Called only on
  // a view that listens (made with `listensToGroupEnds`): typing closes a
  // group every character, and the edit control has no use for them.
  virtual void OnUndoGroupEnd(int action, const wchar_t* text) = 0;
  // The "multiline" of the view's skin element.
  virtual BOOL IsMultiLine() = 0;

  bool ListensToGroupEnds() const { return m_listensToGroupEnds; }

 protected:
  explicit CQVSEditView(bool listensToGroupEnds = false) : m_listensToGroupEnds(listensToGroupEnds) {}
  ~CQVSEditView() = default;
  CQVSEditView(const CQVSEditView&) = default;
  CQVSEditView& operator=(const CQVSEditView&) = default;

 private:
  bool m_listensToGroupEnds;
};

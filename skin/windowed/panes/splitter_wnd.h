// CQVSSplitterCtrl: the engine's splitter window ("QVS_SPLITTER"), a thin
// child window the user drags to divide its parent. While it is dragged a
// track line follows the mouse on the screen overlay, kept between the
// skin's two margins of the parent; on release the splitter window moves to
// the line, the control element hosting it in the parent's skin moves by the
// same distance (so the parent's layout moves what is placed relative to
// it), and the parent hears the distance.
#pragma once

#include <memory>

#include "skin/window/ctrlbase/ctrl_base.h"

constexpr int QVS_TYPE_SPLITTER = 81;

// The code of the parent's WM_NOTIFY after every completed drag.
constexpr UINT QVS_SPN_MOVED = 1025;

// What the parent gets: the header, then the distance moved in screen pixels
// along the drag axis (x for a "vert" splitter, y for a "horz" one).
struct QVSNMSPLITTER {
  NMHDR hdr;
  int distance;
};

class CQVSSplitterCtrl : public CQVSCtrlBase {
 public:
  explicit CQVSSplitterCtrl(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSSplitterCtrl() override;

  // Registers "QVS_SPLITTER" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_SPLITTER" window, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_SPLITTER"; }
  int GetCtrlType() override { return QVS_TYPE_SPLITTER; }

  // Draws the track line at a screen coordinate along the drag axis; drawn
  // again at the same place it is gone (the screen is as before).
  virtual void DrawTrackLine(HDC dc, int position);

  // The base's set-up; the sizing cursors are loaded the first time.
  void OnInitSkin() override;
  // The sizing cursor of the orientation over the client area.
  BOOL OnSetCursor(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT OnPxyMouseMove(int x, int y) override;
  LRESULT OnPxyLButtonDown(int x, int y) override;
  LRESULT OnPxyLButtonUp(int x, int y) override;

  // Moves the window along the drag axis so that its centre lies on a
  // parent-client coordinate; it keeps its size.
  void MoveSplitter(int position);

  BOOL IsDragging() const { return m_bDragging; }
  // "vert" (dragged left and right) or not ("horz", dragged up and down).
  bool IsVert();
  // The skin's scaled "leftmin" and "rightmin" (-1 without a splitter skin).
  int LeftMin();
  int RightMin();

 private:
  // The track line on the screen overlay at the position.
  void DrawTrackLineOnScreen(int position);
  // Moves the host element of the parent's skin by the distance and lays the parent out.
  void MoveHostElement(HWND parent, int distance);

  BOOL m_bDragging = FALSE;
  int m_nLimit = 0;     // largest parent-client coordinate of the line
  int m_nPosition = 0;  // screen coordinate of the line
  int m_nClamped = 0;   // last parent-client coordinate after clamping
  int m_nStart = 0;     // screen coordinate of the line when the drag began
};

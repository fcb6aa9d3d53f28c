// CMFCVisualManager: the application look of feature-pack frames, a set of
// colours that the frame's bars, panes and background are drawn in. One look
// is current for the program; choosing another redraws every frame window.
#pragma once

#include "platform/afx/object.h"
#include "platform/gdi/gdi.h"
#include "platform/win/types.h"

// The looks a View menu offers, by command id (the id is also what a program
// keeps in its profile).
#define ID_VIEW_APPLOOK_CLASSIC 205
#define ID_VIEW_APPLOOK_LIGHT 206
#define ID_VIEW_APPLOOK_GREY 208
#define ID_VIEW_APPLOOK_BLUE 215
#define ID_VIEW_APPLOOK_BLACK 216
#define ID_VIEW_APPLOOK_SILVER 217
#define ID_VIEW_APPLOOK_AQUA 218
#define ID_VIEW_APPLOOK_FIRST ID_VIEW_APPLOOK_CLASSIC
#define ID_VIEW_APPLOOK_LAST ID_VIEW_APPLOOK_AQUA

struct AFX_LOOK_COLORS {
  COLORREF clrFrame;    // behind the bars
  COLORREF clrBarFace;  // menu bar, tool bar and status bar
  COLORREF clrBarText;
  COLORREF clrBarBorder;
  COLORREF clrHighlight;  // the item under the mouse or pressed
  COLORREF clrHighlightText;
  COLORREF clrDisabledText;
  COLORREF clrCaption;  // a pane's caption
  COLORREF clrCaptionText;
  COLORREF clrPane;  // a pane's body
  COLORREF clrPaneText;
  COLORREF clrGridLine;
};

class CMFCVisualManager {
 public:
  // The colours of a look; null for an id that names none.
  static const AFX_LOOK_COLORS* FindLook(UINT nLookId);
  // Makes the look current and redraws the calling thread's top-level windows;
  // FALSE (nothing changed) for an unknown id.
  static BOOL SetLook(UINT nLookId);
  static UINT GetLook();
  static const AFX_LOOK_COLORS& GetColors();
  // The look's name, for a menu.
  static LPCWSTR GetLookName(UINT nLookId);
  // The looks in menu order.
  static int GetLookCount();
  static UINT GetLookId(int nIndex);
};

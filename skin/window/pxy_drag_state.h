// The one drag of the process: a drag runs under the mouse capture of its
// source, so there is never more than one. Proxies are held by their registry
// id, so a source or target destroyed during the drag is simply not found.
#pragma once

#include <memory>

#include "platform/win/types.h"

class CQVSDrawElementInst;
class CQVSDragWnd;
class CQVSWndPxy;

struct QVSDRAGSTATE {
  std::unique_ptr<CQVSDragWnd> pWindow;  // the drag image window, when one was made
  BOOL bWindowAsked = FALSE;             // the source was asked for its window
  RECT rcDrag{};                         // screen coordinates
  POINT ptLast{};                        // the last mouse point, source client coordinates
  UINT nTarget = 0;                      // the current drop target's registry id
  CQVSDrawElementInst* pElement = nullptr;
  void* pData = nullptr;
};

QVSDRAGSTATE& QvsDragState();

// A proxy going away: when it is the drag's source (it drags, or the drag
// image is its own), the drag image goes and the drag is forgotten, so nothing
// keeps a window, an element or the proxy past it.
void QvsDragSourceGone(const CQVSWndPxy* proxy);

// An element going away: when it is the dragged element, the drag goes on
// without one, so nothing reads it past its end.
void QvsDragElementGone(const CQVSDrawElementInst* element);

// Files dropped on a window: the screen's drop events arrive as WM_DROPFILES
// at the window under the drop point that accepts files (WS_EX_ACCEPTFILES,
// set by DragAcceptFiles), or its nearest accepting ancestor. wParam is an
// HDROP that the receiver reads with DragQueryFileW and frees with DragFinish.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "platform/win/global_memory.h"

typedef struct HDROP__* HDROP;  // a global memory block holding a DROPFILES record

// The block an HDROP holds: this header, then the names (wide, each
// terminated, the list ended by an empty name) at pFiles bytes from its start.
typedef struct _DROPFILES {
  DWORD pFiles;
  POINT pt;  // the drop point, client coordinates of the receiver
  BOOL fNC;  // the point lies outside the receiver's client area
  BOOL fWide;
} DROPFILES, *LPDROPFILES;

void DragAcceptFiles(HWND hWnd, BOOL fAccept);
// iFile 0xFFFFFFFF: the number of files. A null buffer: the name's length
// without its terminator. Otherwise copies at most cch - 1 characters and a
// terminator and returns the characters copied; 0 for a bad handle or index.
UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch);
#define DragQueryFile DragQueryFileW
// The drop point; TRUE when it lies in the receiver's client area.
BOOL DragQueryPoint(HDROP hDrop, POINT* ppt);
void DragFinish(HDROP hDrop);

namespace ui {

// Delivers a drop at a screen point, as the screen does for a drop from the
// desktop: posts WM_DROPFILES to the accepting window there. False (nothing
// posted) when no window there accepts files or the list is empty.
bool DropFiles(POINT screenPoint, const std::vector<std::wstring>& paths);

}  // namespace ui

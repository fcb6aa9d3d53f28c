/*
 * Passes a window's choice to accept dropped files to the system.
 */
#include "platform/ui/drop_files.h"

#include "platform/afx/win/wnd.h"

void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

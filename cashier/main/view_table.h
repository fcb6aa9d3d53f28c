// The main window's view table: one row per view type (1 to 10), with the
// dialog template and the view's run-time class (null until that view's class
// is built). The views made from it belong to the main window.
#pragma once

#include "cashier/base/view_types.h"
#include "platform/afx/afxwin.h"

struct VIEW_ENTRY {
  int nViewType;
  UINT nIDTemplate;
  CRuntimeClass* pClass;  // null: the view is not built into this till yet
};

// Row t-1 is the view of type t.
extern VIEW_ENTRY ViewTable[VIEW_COUNT];
// The row of a type, or null outside 1 to 10.
VIEW_ENTRY* FindViewEntry(int nViewType);
// The view command of a type (0 for the pay view and outside 1 to 10), and the type of a command (0 when
// none).
UINT ViewCommandOf(int nViewType);
int ViewTypeOfCommand(UINT nCommand);
// Replaces the class of a row (tests put views of their own there); the
// previous class.
CRuntimeClass* SetViewClass(int nViewType, CRuntimeClass* pClass);

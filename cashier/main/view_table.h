// The main window's view table: one row per view type (1 to 10), with the
// dialog template, the view's run-time class (null until that view's class
// is built) and the view once created.
#pragma once

#include "platform/afx/afxwin.h"

class CDlgMainPanel;

enum EViewType : int {
  VIEW_NONE = 0,
  VIEW_ORDER = 1,       // order entry, template 113, command 32795
  VIEW_PAY = 2,         // payment of the current order, template 160
  VIEW_ROOM = 3,        // tables, template 178, command 32931
  VIEW_ORDER_LIST = 4,  // template 130, command 32832
  VIEW_CUSTOMER = 5,    // members, template 131, command 32796
  VIEW_PAY_MAIN = 6,    // direct payments, template 155, command 32813
  VIEW_NOTIFY = 7,      // template 205, command 32965
  VIEW_PRODUCT = 8,     // products and stock, template 170, command 32922
  VIEW_SUMMARY = 9,     // payment summary, template 155, command 32918
  VIEW_SYNC = 10,       // template 154, command 32844
  VIEW_COUNT = 10
};

struct VIEW_ENTRY {
  int nViewType;
  UINT nIDTemplate;
  CRuntimeClass* pClass;  // null: the view is not built into this till yet
  CDlgMainPanel* pView;   // created on first use, kept until the main window goes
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

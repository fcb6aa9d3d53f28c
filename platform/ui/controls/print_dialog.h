// The print and print-setup common dialogs: PrintDlgW with PRINTDLGW in its
// native layout, over the print system's printers (platform/print).
//
// The dialog ("#32770") lists the printers, the default one chosen unless the
// caller's DEVNAMES names another; the print form takes the pages (all, or a
// from-to range inside nMinPage..nMaxPage) and the copies, the setup form
// (PD_PRINTSETUP) the paper and the orientation. On OK the choice comes back
// as a DEVMODEW and a DEVNAMES block (the caller's blocks resized in place, or
// new GlobalAlloc blocks the caller frees), with a printer DC under
// PD_RETURNDC (an information context under PD_RETURNIC). Cancel answers 0
// with CommDlgExtendedError 0 and leaves the structure alone.
#pragma once

#include "platform/print/devmode.h"
#include "platform/ui/controls/commdlg.h"
#include "platform/win/global_memory.h"

typedef UINT_PTR(CALLBACK* LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagPDW {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;   // DEVMODEW in and out; null in: the printer's defaults
  HGLOBAL hDevNames;  // DEVNAMES in and out; null in: the default printer
  HDC hDC;            // out, with PD_RETURNDC or PD_RETURNIC
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPRINTHOOKPROC lpfnPrintHook;
  LPSETUPHOOKPROC lpfnSetupHook;
  LPCWSTR lpPrintTemplateName;
  LPCWSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
} PRINTDLGW, *LPPRINTDLGW;
typedef PRINTDLGW PRINTDLG;
typedef LPPRINTDLGW LPPRINTDLG;

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_ENABLEPRINTHOOK 0x00001000
#define PD_ENABLESETUPHOOK 0x00002000
#define PD_ENABLEPRINTTEMPLATE 0x00004000
#define PD_ENABLESETUPTEMPLATE 0x00008000
#define PD_ENABLEPRINTTEMPLATEHANDLE 0x00010000
#define PD_ENABLESETUPTEMPLATEHANDLE 0x00020000
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000
#define PD_NONETWORKBUTTON 0x00200000

#define PDERR_PRINTERCODES 0x1000
#define PDERR_SETUPFAILURE 0x1001
#define PDERR_PARSEFAILURE 0x1002
#define PDERR_RETDEFFAILURE 0x1003
#define PDERR_LOADDRVFAILURE 0x1004
#define PDERR_GETDEVMODEFAIL 0x1005
#define PDERR_INITFAILURE 0x1006
#define PDERR_NODEVICES 0x1007
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_DNDMMISMATCH 0x1009
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_PRINTERNOTFOUND 0x100B
#define PDERR_DEFAULTDIFFERENT 0x100C

// Runs the modal dialog owned by hwndOwner, or with PD_RETURNDEFAULT (both
// blocks null in) fills the default printer's blocks without one. TRUE on OK:
// Flags gets PD_PAGENUMS (nFromPage, nToPage) or PD_ALLPAGES and PD_COLLATE;
// the copies go to dmCopies under PD_USEDEVMODECOPIES (nCopies 1), else to
// nCopies (dmCopies 1). FALSE on Cancel (CommDlgExtendedError 0) or an error:
// PDERR_NODEVICES without printers, PDERR_NODEFAULTPRN, PDERR_RETDEFFAILURE
// for blocks given with PD_RETURNDEFAULT, PDERR_CREATEICFAILURE when the DC
// cannot be made, CDERR_NOHOOK / CDERR_NOTEMPLATE for hooks and templates,
// which are not supported.
BOOL PrintDlgW(LPPRINTDLGW lppd);
inline BOOL PrintDlg(LPPRINTDLGW lppd) { return PrintDlgW(lppd); }

namespace ui::print_dialog {

// The dialogs' control ids.
constexpr int kPrinterId = 0x473;  // the printers (drop list)
constexpr int kStatusId = 0x434;   // the chosen printer's state, make, address and comment
constexpr int kTypeId = 0x435;
constexpr int kWhereId = 0x436;
constexpr int kCommentId = 0x437;
constexpr int kAllPagesId = 0x420;  // print form: pages
constexpr int kSelectionId = 0x421;
constexpr int kPageRangeId = 0x422;
constexpr int kFromId = 0x480;
constexpr int kToId = 0x481;
constexpr int kCopiesId = 0x482;  // print form: copies
constexpr int kCollateId = 0x411;
constexpr int kPaperId = 0x471;  // setup form: paper (drop list) and orientation
constexpr int kPortraitId = 0x42A;
constexpr int kLandscapeId = 0x42B;

}  // namespace ui::print_dialog

// The engine's control window classes and the tables that make a control
// object for a window: by the engine class of the window ("QVS_TOOLBAR", ...)
// and, for standard windows, by control type. The control kinds enter their
// own constructors; a window whose class or type has none yet gets the
// general window data.
#pragma once

#include <memory>

#include "platform/ui/window_messages.h"
#include "platform/win/types.h"

class CQVSSet;
class CQVSWndPxy;
class CQVSMenuCtrl;

// The engine's window classes, in the order the engine registers them.
constexpr int QVS_CTRL_CLASS_COUNT = 16;
extern const wchar_t* const g_qvsCtrlClasses[QVS_CTRL_CLASS_COUNT];

// Registers one engine class once (redraw on both axes and double clicks,
// DefWindowProcW, the arrow cursor, brush value 5); logs a failure and returns 0.
ATOM QvsRegisterCtrlClass(const wchar_t* className);
// All of them, in order; failures are logged and skipped.
void QvsRegisterCtrlClasses();

// Makes the control object of an engine class window (set, window, skin-children flag).
typedef std::unique_ptr<CQVSWndPxy> (*QvsCtrlFactory)(CQVSSet* set, HWND hwnd, BOOL skinChildren);
void QvsSetCtrlFactory(const wchar_t* className, QvsCtrlFactory factory);
// The constructor of a class (case-insensitive), or null.
QvsCtrlFactory QvsFindCtrlFactory(const wchar_t* className);

// Makes the skin data of a standard control by control type id; the table
// also says which kinds are made without the skin-children flag and the log
// line of the kind.
struct QvsDataFactoryEntry {
  int type;
  QvsCtrlFactory factory;  // null: the general window data
  BOOL withoutSkinChildren;
  const wchar_t* logLine;  // "skin using ... data:hwnd=%p\n"
};
void QvsSetDataFactory(int type, QvsCtrlFactory factory);
// The entry of a type id; the general entry ("skin using general pwd data") for other types.
const QvsDataFactoryEntry& QvsFindDataFactory(int type);

// Makes a windowless control by the control info's type id (50 button, 69
// list, 73 progress bar, 85 tab strip, 87 tool bar, 91 tree): set, host
// window, proxy id, control id, parent proxy.
class CQVSWndless;
typedef std::unique_ptr<CQVSWndless> (*QvsWndlessFactory)(CQVSSet* set, HWND hwnd, const wchar_t* pxyId,
                                                          UINT id, CQVSWndPxy* parent);
// A null factory removes the entry.
void QvsSetWndlessFactory(int type, QvsWndlessFactory factory);
// The constructor of a type id, or null (the kind is not supported).
QvsWndlessFactory QvsFindWndlessFactory(int type);

// The control kinds live on the floors above the window manager: each enters
// here, when the library loads, the step that puts its constructors into the
// tables above; the engine runs the steps at every start, in the order entered.
void QvsAddKindRegistrar(void (*registrar)());
void QvsRunKindRegistrars();

// The engine's popup menu, a control window of the floor above, entered the
// same way: `load` makes the menu window of a menu resource (nothing is left
// on failure, which answers the code), `showOwned` shows one that deletes
// itself when its chain ends.
struct QvsMenuKind {
  int (*load)(CQVSSet* set, const wchar_t* menu, const wchar_t* menuSkin, HWND owner, CQVSMenuCtrl** out);
  void (*showOwned)(CQVSMenuCtrl* menu, HWND owner, int x, int y);
};
void QvsSetMenuKind(const QvsMenuKind& kind);
// The menu kind entered, or one of null functions.
const QvsMenuKind& QvsGetMenuKind();

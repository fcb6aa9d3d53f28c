// The exports that start and stop the skin engine, load and unload skin sets,
// skin and unskin windows, reach a window's skin instance and control, draw
// control skins that have no window of their own and ask for redraws. Each
// checks its arguments and hands the work to the window manager or the
// instance tree on the calling (UI) thread.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"
#include "skin/instances/instance_exports.h"
#include "skin/model/image_cache_exports.h"

// --- engine life ---
int qvsInit();
// Always QVS_OK; afterwards no window is left subclassed.
int qvsCleanup();
// The log's level threshold; 18 when the engine has no log.
int qvsSetLogLevel(LONG level);
int qvsSetMainWindow(HWND hwnd);
// The window qvsSetMainWindow recorded (null until then); the script
// application object reads it.
HWND QvsGetMainWindow();

// --- skin sets (type 1, or a path with ".db"/".DB": a packed skin and its XML part) ---
int qvsLoadSkin(const wchar_t* path, int type, void** skin, const wchar_t* xmlPart);
int qvsAddSkinResource(void* skin, const wchar_t* path, int type, const wchar_t* xmlPart);
int qvsUnloadSkin(void* skin);

// --- windows ---
int qvsSkinWindow(void* skin, HWND hwnd, QVS_CTLTYPE type, const wchar_t* skinName, int skinChildren,
                  int reskin);
int qvsUnskinWindow(HWND hwnd, int unskinChildren);
int qvsSetNoSkin(HWND hwnd);
int qvsHasApplySkin(HWND hwnd);
int qvsGetSkinInst(HWND hwnd, void** instance);
int qvsSetSkinInstProp(HWND hwnd, void* instance, const wchar_t* name, const wchar_t* value, int redraw);
HWND qvsGetWindow(void* control);
int qvsGetWindowSkin(HWND hwnd, void** control);
int qvsGetWindowSkin(HWND parent, UINT id, void** control);
int qvsGetWindowSkin(HWND hwnd, void* instance, const wchar_t* path, void* parentElement, void** control);

// --- control skins drawn without a window of their own ---
int qvsLoadCtrlSkin(void* skin, HWND hwnd, const wchar_t* name, QVS_CTLTYPE type, void** instance);
void qvsFreeCtrlSkin(void* skin, void* instance);
int qvsSetCtrlArea(HWND hwnd, void* instance, const RECT* rect, const wchar_t* element);
int qvsDrawCtrl(HWND hwnd, void* instance, HDC dc);
// rect null: the whole window; QVS_REDRAW_NOAREA: no area added.
int qvsRedraw(HWND hwnd, void* instance, const RECT* rect, int relayout, int rescroll);

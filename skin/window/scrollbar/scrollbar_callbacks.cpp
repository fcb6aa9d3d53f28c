// The callbacks through which the skinned bars reach their window: the
// state kept in the window data of the window manager's map, and repaints
// through the window's proxy.
#include "skin/window/scrollbar/skin_scrollbar.h"

namespace {
QvsScrollBarCallbacks g_callbacks;
}  // namespace

void QvsSetScrollBarCallbacks(const QvsScrollBarCallbacks& callbacks) { g_callbacks = callbacks; }
const QvsScrollBarCallbacks& QvsGetScrollBarCallbacks() { return g_callbacks; }

tagQVSSBSTATE* SBGetState(HWND hwnd) { return g_callbacks.getState ? g_callbacks.getState(hwnd) : nullptr; }

void QvsInstallWndMangScrollBarCallbacks() {}

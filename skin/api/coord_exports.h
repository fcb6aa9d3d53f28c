// Coordinate exports: points and rectangles between a control's skin
// coordinates and its window's client, window and screen coordinates. A
// rectangle converts as its two corners. The window forms take the window and
// its skin instance (null: the window's own); the control forms a control
// handle (a skinned window's control or a windowless control).
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"

int qvsSkinToClient(HWND hwnd, void* instance, POINT& point);
int qvsSkinToClient(HWND hwnd, void* instance, RECT& rect);
int qvsClientToSkin(HWND hwnd, void* instance, POINT& point);
int qvsClientToSkin(HWND hwnd, void* instance, RECT& rect);
int qvsSkinToScreen(HWND hwnd, void* instance, POINT& point);
int qvsSkinToScreen(HWND hwnd, void* instance, RECT& rect);
int qvsScreenToSkin(HWND hwnd, void* instance, POINT& point);
int qvsScreenToSkin(HWND hwnd, void* instance, RECT& rect);

int qvsCtrlSkinToClient(void* control, POINT& point);
int qvsCtrlSkinToClient(void* control, RECT& rect);
int qvsCtrlClientToSkin(void* control, POINT& point);
int qvsCtrlClientToSkin(void* control, RECT& rect);
int qvsCtrlSkinToScreen(void* control, POINT& point);
int qvsCtrlSkinToScreen(void* control, RECT& rect);
int qvsCtrlScreenToSkin(void* control, POINT& point);
int qvsCtrlScreenToSkin(void* control, RECT& rect);

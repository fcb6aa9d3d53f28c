// Icons, cursors and bitmaps as resources of a module, registered from image
// bytes (.ico, .cur, PNG or BMP files), and the look-up order of resources:
// the module asked for, then the current resource handle, then the program.
#pragma once

#include <vector>

#include "platform/ui/window.h"

#ifndef ERROR_INVALID_DATA
#define ERROR_INVALID_DATA 13L
#endif

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName);
HBITMAP LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName);
// IMAGE_BITMAP, IMAGE_ICON, IMAGE_CURSOR from resources, or from a file with
// LR_LOADFROMFILE. cx/cy pick the icon size (0: the default 32, or the
// image's own with LR_DEFAULTSIZE unset for bitmaps).
HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad);
inline HICON LoadIcon(HINSTANCE h, LPCWSTR n) { return LoadIconW(h, n); }
inline HBITMAP LoadBitmap(HINSTANCE h, LPCWSTR n) { return LoadBitmapW(h, n); }
inline HANDLE LoadImage(HINSTANCE h, LPCWSTR n, UINT t, int cx, int cy, UINT f) {
  return LoadImageW(h, n, t, cx, cy, f);
}

namespace ui {

// The current resource handle (the MFC layer's AfxGetResourceHandle, which
// this library cannot link): set once by that layer; null clears it.
using ResourceHandleHook = HINSTANCE (*)();
void SetResourceHandleHook(ResourceHandleHook hook);

// Finds the resource in module, then in the current resource handle, then in
// the program; *foundIn (may be null) receives the module it came from.
HRSRC FindResourceInChain(HMODULE module, LPCWSTR name, LPCWSTR type, HMODULE* foundIn);
// The resource's bytes as found by FindResourceInChain; empty when absent.
std::vector<BYTE> LoadResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type, HMODULE* foundIn = nullptr);

// Registers an icon (.ico bytes, or PNG), a cursor (.cur or .ani bytes) or a
// bitmap (BMP file bytes or PNG) under the module.
void AddIconResource(HMODULE module, LPCWSTR name, std::vector<BYTE> bytes);
void AddCursorResource(HMODULE module, LPCWSTR name, std::vector<BYTE> bytes);
void AddBitmapResource(HMODULE module, LPCWSTR name, std::vector<BYTE> bytes);

// LoadCursorW of a module's cursor or a named one: through the chain above.
HCURSOR LoadCursorResource(HINSTANCE instance, LPCWSTR name);
// A cursor made from .cur/.ani/.ico bytes (cursors.cpp); null for bad bytes.
HCURSOR CreateCursorFromBytes(const BYTE* data, size_t size);

}  // namespace ui

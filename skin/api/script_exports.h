// The script exports: code added from files, texts and a skin's script
// resources; script procedures called by name with arguments described by a
// type string; a host object handed to scripts through a window.
//
// A type string holds one VARIANT type code per argument (bit 0x40: by
// reference); the arguments follow it:
//   0x02 VT_I2, 0x03 VT_I4, 0x0A VT_ERROR, 0x0B VT_BOOL, 0x11 VT_UI1  int
//   0x04 VT_R4, 0x05 VT_R8, 0x07 VT_DATE                              double
//   0x06 VT_CY                                    const CY* (the value is copied)
//   0x08 VT_BSTR                                  const wchar_t* (copied; null: empty)
//   0x09 VT_DISPATCH, 0x0D VT_UNKNOWN             the interface pointer
//   0x0C VT_VARIANT                               const VARIANT* (copied)
//   0x42-0x4A, 0x4C, 0x4D, 0x51                   a pointer, passed by reference
//   0x4B                                          int*, rewritten to 0xFFFF or 0
// Any other byte makes the call answer 10 without calling anything.
#pragma once

#include "platform/win/types.h"

struct IDispatch;

// Stops the script engine; the calls below then answer 27 until qvsInit.
int qvsCloseScript();
// 0; 27 without an engine; 28 when the code is refused (what was accepted stays).
int qvsAddScriptFile(const wchar_t* file);
int qvsAddScript(const wchar_t* script);
// Loads the script resources of every document of the skin: 0, or 11 for a
// null skin, 22 for a handle that is not a loaded skin.
int qvsLoadScriptResource(void* skin);
// Calls the procedure (name compared exactly) with the window's script
// object first when the window is skinned: on this thread, or on a worker
// while this thread keeps handling its messages. 0 whether or not the
// procedure ran (a failure is logged); 27 without an engine; 10 for a type
// byte not listed above.
int qvsExecScriptMethod(HWND hwnd, const wchar_t* procedure, const char* types, ...);
int qvsAsyncExecScriptMethod(HWND hwnd, const wchar_t* procedure, const char* types, ...);
// The object scripts read as the window object's "external"; 17 when the
// window is not skinned. With addRef the window keeps a reference for its life.
int qvsSetExternal(HWND hwnd, IDispatch* external, int addRef);

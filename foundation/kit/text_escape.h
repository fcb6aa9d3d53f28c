// Helper kit: escaping text for a JSON string, and Windows error texts.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Escapes quotes, backslashes and control characters for a JSON string value.
CString& EscapeHtmlContentInJson(CString& text);

// The system's message for a Windows error code, cut at its first line end;
// "Unknown error info : <code>" for a code without one.
CString& QVGetWindowsErrMsg(CString& result, DWORD code);

// The credential store of the program folder for the data layer and its
// users: every failure is logged with the store's own text (never a value).
#pragma once

#include <string>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// RESULT_OK, RESULT_NOT_EXIST when none is stored, or the store's failure.
DWORD PelkGetSecret(const std::string& name, CString& value);
// An empty value forgets the name.
DWORD PelkPutSecret(const std::string& name, LPCWSTR value);

// This machine's own installation of the till: an identity made the first
// time it is asked for (the program asks as it starts) and kept in the
// program's settings file beside it. It is the same across restarts and
// differs on every machine, whatever 收银台 the till is bound to: several
// machines of a shop may be bound to one 收银台 and share one database, so
// neither the 收银台's GUID nor anything in the database tells them apart.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Where "pelkdesk.ini" keeps it.
inline constexpr wchar_t kInstallationSection[] = L"installation";
inline constexpr wchar_t kInstallationKey[] = L"id";

// The installation's identity, made and kept when the settings file has none.
// RESULT_INTERNAL_ERROR without a configuration manager and RESULT_FILE_ERROR
// when a new one cannot be kept; id is empty then, which names no installation.
DWORD PelkInstallationId(CString& id);

// The access tokens kept in the user rows, as the tasks, the reply judging and
// the refresh know them: marking one expired, and the age of those stored here.
#pragma once

#include "platform/win/types.h"

// Remembers that this process stored a token of uid lasting expiresIn seconds
// (by the clock of the schedule); the token check counts it expired once that
// much time has passed.
void PelkNoteTokenStored(UINT uid, LONG expiresIn);
bool PelkIsTokenTooOld(UINT uid, __int64 now);

// Clears the access token of uid and flags it expired (only those two columns);
// the data layer's code. Shared by the code mapping and the task base.
DWORD PelkMarkTokenExpired(UINT uid);

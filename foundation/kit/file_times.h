// Helper kit: file times as FILETIME and as 64-bit seconds since 1970.
// Creation time is not kept by Linux file systems: it reads as the last status
// change and is ignored when set.
#pragma once

#include "platform/win/systime.h"
#include "platform/win/types.h"

// Each output may be null; true when the times were read.
BOOL QVGetFileTimeA(LPCSTR path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
BOOL QVGetFileTimeW(LPCWSTR path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
// Each input may be null (that time stays); true when the times were set.
BOOL QVSetFileTimeA(LPCSTR path, const FILETIME* creation, const FILETIME* lastAccess,
                    const FILETIME* lastWrite);
BOOL QVSetFileTimeW(LPCWSTR path, const FILETIME* creation, const FILETIME* lastAccess,
                    const FILETIME* lastWrite);
// The same with 64-bit seconds since 1970; a time that cannot be converted counts as not given.
BOOL QVSetFileTime32A(LPCSTR path, const INT64* creation, const INT64* lastAccess, const INT64* lastWrite);
BOOL QVSetFileTime32W(LPCWSTR path, const INT64* creation, const INT64* lastAccess, const INT64* lastWrite);

// Seconds since 1970; 0 when the time lies before the year 1900.
INT64 QVFileTimeToStdTime32(const FILETIME& fileTime);
// False for a time before 1601 or past the C runtime's last year.
BOOL QVStdTimeToFileTime32(INT64 time, FILETIME* fileTime);

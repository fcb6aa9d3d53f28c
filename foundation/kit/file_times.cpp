/*
 * Reads and sets file times by path and converts between FILETIME and seconds since 1970. The
 * 8-bit variants convert the path and join the wide ones, which hand over to the win:: functions.
 * Setting from seconds goes through SetTimes32, which converts each given time and then uses
 * QVSetFileTimeW.
 */
#include "foundation/kit/file_times.h"

#include <string>

#include "platform/win/codepage.h"
#include "platform/win/files.h"

namespace {

// 1900-01-01 00:00:00 UTC as seconds since 1970.
constexpr INT64 kYear1900 = -2208988800LL;
// 1601-01-01, the FILETIME epoch, as seconds since 1970.
constexpr INT64 kYear1601 = -11644473600LL;

BOOL SetTimes32(LPCWSTR path, const INT64* creation, const INT64* lastAccess, const INT64* lastWrite) {
  // These locals hold the converted values for the length of the call. A pointer to one is passed
  // on only if its conversion succeeded; otherwise null goes on and that time stays as it is.
  FILETIME c, a, w;
  const FILETIME* pc = creation && QVStdTimeToFileTime32(*creation, &c) ? &c : nullptr;
  const FILETIME* pa = lastAccess && QVStdTimeToFileTime32(*lastAccess, &a) ? &a : nullptr;
  const FILETIME* pw = lastWrite && QVStdTimeToFileTime32(*lastWrite, &w) ? &w : nullptr;
  return QVSetFileTimeW(path, pc, pa, pw);
}

}  // namespace

BOOL QVGetFileTimeW(LPCWSTR path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
  if (!path) return FALSE;
  return win::GetFileTimesByPath(path, creation, lastAccess, lastWrite);
}

BOOL QVGetFileTimeA(LPCSTR path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
  if (!path) return FALSE;
  // The converted path is a temporary that lives until the whole call has returned, so its c_str()
  // stays valid inside it.
  return QVGetFileTimeW(win::FromAnsi(path).c_str(), creation, lastAccess, lastWrite);
}

BOOL QVSetFileTimeW(LPCWSTR path, const FILETIME* creation, const FILETIME* lastAccess,
                    const FILETIME* lastWrite) {
  if (!path) return FALSE;
  return win::SetFileTimesByPath(path, creation, lastAccess, lastWrite);
}

BOOL QVSetFileTimeA(LPCSTR path, const FILETIME* creation, const FILETIME* lastAccess,
                    const FILETIME* lastWrite) {
  if (!path) return FALSE;
  return QVSetFileTimeW(win::FromAnsi(path).c_str(), creation, lastAccess, lastWrite);
}

BOOL QVSetFileTime32W(LPCWSTR path, const INT64* creation, const INT64* lastAccess, const INT64* lastWrite) {
  // A null path needs no test here, since QVSetFileTimeW rejects it. The 8-bit variant must test
  // first because it converts the path.
  return SetTimes32(path, creation, lastAccess, lastWrite);
}

BOOL QVSetFileTime32A(LPCSTR path, const INT64* creation, const INT64* lastAccess, const INT64* lastWrite) {
  if (!path) return FALSE;
  return SetTimes32(win::FromAnsi(path).c_str(), creation, lastAccess, lastWrite);
}

INT64 QVFileTimeToStdTime32(const FILETIME& fileTime) {
  INT64 t = win::FileTimeToUnixTime(fileTime);
  // The limit itself passes: -2208988800 is returned unchanged, one second less gives 0. A result
  // of 0 can therefore also be the start of 1970.
  return t < kYear1900 ? 0 : t;
}

BOOL QVStdTimeToFileTime32(INT64 time, FILETIME* fileTime) {
  // The range is tested before anything is written, so the output keeps its old content on
  // failure.
  if (!fileTime || time < kYear1601 || time > _MAX__TIME64_T) return FALSE;
  *fileTime = win::UnixTimeToFileTime(time);
  return TRUE;
}

/*
 * Turns a Windows error code into a fixed English text, so the wording does not depend on the
 * system's language. The code is searched in a small constant table, and one that is not listed
 * gets a text with its number instead. The caller's string is overwritten in both cases and
 * returned by reference.
 */
#include <cwchar>

#include "foundation/kit/text_escape.h"

namespace {

// The texts are literals that live as long as the program, so entries own nothing. Two codes may
// share a text, as the two memory errors do, so a text can't be turned back into its code.
struct ErrorText {
  DWORD code;
  const wchar_t* text;
};

// Texts for the codes this system meets; others get the fallback.
const ErrorText kErrorTexts[] = {
    {ERROR_SUCCESS, L"The operation completed successfully."},
    {ERROR_INVALID_FUNCTION, L"Incorrect function."},
    {ERROR_FILE_NOT_FOUND, L"The file was not found."},
    {ERROR_PATH_NOT_FOUND, L"The path was not found."},
    {ERROR_TOO_MANY_OPEN_FILES, L"Too many files are open."},
    {ERROR_ACCESS_DENIED, L"Access is denied."},
    {ERROR_INVALID_HANDLE, L"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory is available."},
    {ERROR_OUTOFMEMORY, L"Not enough memory is available."},
    {ERROR_WRITE_FAULT, L"The device cannot be written to."},
    {ERROR_READ_FAULT, L"The device cannot be read from."},
    {ERROR_SHARING_VIOLATION, L"The file is in use by another process."},
    {ERROR_HANDLE_EOF, L"The end of the file has been reached."},
    {ERROR_NOT_SUPPORTED, L"The request is not supported."},
    {ERROR_FILE_EXISTS, L"The file exists."},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
    {ERROR_BROKEN_PIPE, L"The pipe has been ended."},
    {ERROR_DISK_FULL, L"There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, L"The data area passed is too small."},
    {ERROR_INVALID_NAME, L"The file name, folder name or volume label syntax is incorrect."},
    {ERROR_DIR_NOT_EMPTY, L"The folder is not empty."},
    {ERROR_ALREADY_EXISTS, L"The file already exists."},
    {ERROR_TIMEOUT, L"The operation timed out."},
};

}  // namespace

CString& QVGetWindowsErrMsg(CString& result, DWORD code) {
  for (const ErrorText& e : kErrorTexts) {
    if (e.code == code) {
      result = e.text;
      return result;
    }
  }
  wchar_t buf[64];
  // The code is printed as a signed number: 0x80070005 reads -2147024891. Even the longest value
  // fits well within the 64 characters.
  std::swprintf(buf, 64, L"Unknown error info : %d", static_cast<int>(code));
  result = buf;
  return result;
}

#include "transfer/secret_mask.h"

#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kMask[] = L"***";

// Masks the value behind each "access_token=", up to '&', '#' or a blank.
void MaskTokens(std::wstring& text) {
  static constexpr wchar_t kKey[] = L"access_token=";
  const size_t keyLength = std::wcslen(kKey);
  size_t at = 0;
  while ((at = text.find(kKey, at)) != std::wstring::npos) {
    size_t begin = at + keyLength;
    size_t end = text.find_first_of(L"&# \t\r\n\"'", begin);
    if (end == std::wstring::npos) end = text.size();
    if (end > begin) text.replace(begin, end - begin, kMask);
    at = begin + (end > begin ? std::wcslen(kMask) : 0);
  }
}

// Masks the password of "scheme://user:password@host".
void MaskUserInfo(std::wstring& text) {
  size_t at = 0;
  while ((at = text.find(L"://", at)) != std::wstring::npos) {
    size_t begin = at + 3;
    size_t end = text.find_first_of(L"/?# \t\r\n", begin);
    if (end == std::wstring::npos) end = text.size();
    size_t userEnd = text.rfind(L'@', end == 0 ? 0 : end - 1);
    if (userEnd != std::wstring::npos && userEnd >= begin && userEnd < end) {
      size_t colon = text.find(L':', begin);
      if (colon != std::wstring::npos && colon < userEnd) {
        text.replace(colon + 1, userEnd - colon - 1, kMask);
        end = colon + 1 + std::wcslen(kMask) + 1;
      }
    }
    at = end;
  }
}

}  // namespace

CString PelkMaskSecrets(LPCWSTR text) {
  if (!text) return CString();
  std::wstring out(text);
  MaskTokens(out);
  MaskUserInfo(out);
  return CString(out.c_str());
}

#include "transfer/secret_mask.h"

#include <cwchar>
#include <string>

#include "foundation/helpers/secret_mask.h"

namespace {

constexpr wchar_t kMask[] = L"***";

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
  PelkMaskParamValues(out, {L"access_token"});
  MaskUserInfo(out);
  return CString(out.c_str());
}

// The link button's safety rule and its launch through the shell.
#include "skin/windowed/buttons/button_wnd_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "platform/win/path_encoding.h"
#include "platform/win/shell.h"
#include "skin/ctrlskins/button_skin.h"
#include "skin/toolkit/skin_log.h"

namespace {

bool StartsNoCase(const wchar_t* text, const wchar_t* prefix) {
  return wcsncasecmp(text, prefix, wcslen(prefix)) == 0;
}

// An http, https or mailto URL with something after its scheme and nothing
// that could end the argument or pass for another one.
bool IsSafeUrl(const wchar_t* file) {
  static const wchar_t* const kSchemes[] = {L"http://", L"https://", L"mailto:"};
  for (const wchar_t* scheme : kSchemes) {
    if (!StartsNoCase(file, scheme)) continue;
    if (file[wcslen(scheme)] == L'\0') return false;
    for (const wchar_t* c = file; *c != L'\0'; ++c)
      if (std::iswspace(static_cast<wint_t>(*c)) || *c < 0x20) return false;
    return true;
  }
  return false;
}

// Whether a path names ".." anywhere (either separator).
bool HasParentStep(const std::wstring& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of(L"/\\", start);
    if (end == std::wstring::npos) end = path.size();
    if (path.compare(start, end - start, L"..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The resolved file-system path, or empty when it does not exist.
std::string Resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

// A file of the skin's folder: its full path, or the reason it is refused.
const wchar_t* SkinFileRefusal(const wchar_t* file, const std::wstring& skinFolder, std::wstring* target) {
  const std::wstring name(file);
  if (HasParentStep(name)) return L"parent folder";
  const std::string folder = Resolved(win::NativePath(skinFolder));
  if (folder.empty()) return L"no skin folder";
  const bool absolute = name[0] == L'/' || name[0] == L'\\';
  const std::string path = Resolved(absolute ? win::NativePath(name) : folder + "/" + win::NativePath(name));
  if (path.empty()) return L"no such file";
  // Links inside the folder may point out of it: the resolved path decides.
  if (path.compare(0, folder.size() + 1, folder + "/") != 0) return L"outside the skin folder";
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return L"not a file";
  if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || access(path.c_str(), X_OK) == 0) return L"program";
  *target = win::WidePath(path);
  return nullptr;
}

}  // namespace

const wchar_t* QvsLinkRefusal(const CQVSButtonInfoData& link, const std::wstring& skinFolder,
                              std::wstring* target) {
  target->clear();
  const wchar_t* operation = link.m_strOperation.GetString();
  if (*operation != L'\0' && wcscasecmp(operation, L"open") != 0) return L"operation";
  if (!link.m_strParameters.IsEmpty()) return L"parameters";
  if (!link.m_strDirectory.IsEmpty()) return L"directory";
  const wchar_t* file = link.m_strFile.GetString();
  if (*file == L'\0') return L"no file";
  if (IsSafeUrl(file)) {
    target->assign(file);
    return nullptr;
  }
  // Any other scheme ("file:", "javascript:", ...) is no file of the skin.
  if (wcschr(file, L':') != nullptr) return L"scheme";
  return SkinFileRefusal(file, skinFolder, target);
}

INT_PTR QvsOpenLink(const void* logObject, HWND owner, const CQVSButtonInfoData& link,
                    const std::wstring& skinFolder) {
  std::wstring target;
  if (const wchar_t* refusal = QvsLinkRefusal(link, skinFolder, &target)) {
    CQVMlog::Write(g_pQVMlog, L'W', logObject, L"QvsOpenLink", __LINE__,
                   L"link refused:reason=%s,operation=%s,file=%s,parameters=%s,directory=%s\n", refusal,
                   link.m_strOperation.GetString(), link.m_strFile.GetString(),
                   link.m_strParameters.GetString(), link.m_strDirectory.GetString());
    return 0;
  }
  const auto answer =
      reinterpret_cast<INT_PTR>(ShellExecuteW(owner, nullptr, target.c_str(), nullptr, nullptr, SW_SHOW));
  CQVMlog::Write(g_pQVMlog, answer > 32 ? L'I' : L'E', logObject, L"QvsOpenLink", __LINE__,
                 L"link opened:file=%s,result=%d\n", target.c_str(), static_cast<int>(answer));
  return answer;
}

// Writing a print object into its print file.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>

#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "platform/win/path_encoding.h"
#include "printing/print_object.h"
#include "printing/print_object_log.h"

namespace {

// "%f" of the C locale whatever the process locale: six decimals, '.' as the point.
std::wstring FormatMillimetres(float value) {
  // to_chars writes no terminator, so the text ends at result.ptr: 0.25 gives "0.250000". The
  // longest float needs 47 characters (sign, 39 digits, point, six decimals).
  char text[64];
  const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 6);
  return std::wstring(text, result.ptr);
}

// A write may take only part of the bytes, so each turn continues at done. A result of zero counts
// as a failure, otherwise the loop could turn for ever.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A fresh file beside the target, owner-only and never through a link, renamed
// over the target once complete: a reader sees the old file or the whole new one.
bool ReplaceFile(const std::string& target, const std::string& bytes) {
  // The process id keeps programs apart and the shared atomic counter keeps threads apart, so two
  // saves of one target at the same time use different files.
  static std::atomic<unsigned> serial{0};
  // Only a name that is already taken leads to another attempt, with the next serial; any other
  // error ends the save at once.
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof(suffix), ".%d-%u.tmp", static_cast<int>(getpid()), serial.fetch_add(1));
    // The suffix goes onto the full target path, so both files lie in one folder: rename cannot
    // move a file to another file system.
    const std::string temp = target + suffix;
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written = WriteAll(fd, bytes);
    // The file is closed even after a failed write, and a failing close counts as well, since a
    // write error may be reported only there.
    const bool closed = close(fd) == 0;
    if (written && closed && rename(temp.c_str(), target.c_str()) == 0) return true;
    unlink(temp.c_str());
    return false;
  }
  return false;
}

}  // namespace

// Load searches forward, so the order of the sections here is part of the file format. Attributes
// go to the current element and must be added before IntoElem.
DWORD CPrintObject::Save(CMarkup& xml) {
  xml.AddElem(L"print");
  xml.AddAttrib(L"type", m_strTypeName);
  xml.IntoElem();

  xml.AddElem(L"business");
  xml.AddAttrib(L"account", m_strBusinessAccount);
  xml.AddAttrib(L"name", m_strBusiness);
  xml.IntoElem();
  xml.AddElem(L"station", m_strStation);
  xml.AddElem(L"cashier", m_strCashier);
  xml.AddElem(L"remark", m_strRemark);
  xml.OutOfElem();

  xml.AddElem(L"style");
  xml.IntoElem();
  xml.AddElem(L"fontSize", m_nFontSize);
  xml.AddElem(L"fontFace", m_strFontFace);
  xml.OutOfElem();

  xml.AddElem(L"printer");
  xml.AddAttrib(L"name", m_strPrinter);
  xml.IntoElem();
  xml.AddElem(L"page");
  xml.AddAttrib(L"custom", m_bCustomPage ? 1 : 0);
  xml.AddAttrib(L"pageId", m_nPageId);
  xml.AddAttrib(L"width", m_sizePage.cx);
  xml.AddAttrib(L"height", m_sizePage.cy);
  xml.AddAttrib(L"space", m_nPageSpace);
  xml.AddAttrib(L"rowSpace", m_nRowSpace);
  xml.AddAttrib(L"columnSpace", m_nColumnSpace);
  xml.AddAttrib(L"barcodePen", FormatMillimetres(m_fBarcodePen).c_str());
  xml.OutOfElem();

  xml.AddElem(L"data");
  xml.IntoElem();
  SaveData(xml);
  xml.OutOfElem();

  xml.AddElem(L"template");
  xml.IntoElem();
  // The answer is kept until OutOfElem has made the template element current again, because
  // SetElemContent and SetData work on that one.
  const DWORD templateResult = SaveTemplate(xml);
  xml.OutOfElem();
  // The template's own nodes go in when it is well-formed; anything else is
  // kept as escaped text, so no template can change the file's structure.
  if (templateResult == RESULT_UNSUPPORTED && !xml.SetElemContent(m_strTemplate)) xml.SetData(m_strTemplate);

  xml.OutOfElem();
  return RESULT_OK;
}

// The given path comes first, then the one remembered from the last load or save, then a new
// temporary file. A given path is remembered only once the write has succeeded; a temporary one is
// remembered at once.
DWORD CPrintObject::SaveFile(LPCTSTR lpszPath) {
  CString path = lpszPath != nullptr && lpszPath[0] != 0 ? CString(lpszPath) : m_strFile;
  if (path.IsEmpty()) {
    CFileManager* files = CFileManager::GetInstance();
    if (files == nullptr) {
      PRINT_OBJECT_LOG('e', "CPrintObject::SaveFile", L"no file manager for a temporary file");
      return RESULT_FILE_ERROR;
    }
    files->MakeTempFile(PELK_PRINT_FILE_EXTENSION, path);
    m_strFile = path;
  }

  CMarkup xml;
  const DWORD result = Save(xml);
  if (result != RESULT_OK) {
    PRINT_OBJECT_LOG('e', "CPrintObject::SaveFile", L"save xml fail:ret=%d", result);
    return result;
  }
  if (!ReplaceFile(win::NativePath(static_cast<LPCTSTR>(path)),
                   win::ToUtf8(static_cast<LPCTSTR>(xml.GetDoc())))) {
    PRINT_OBJECT_LOG('e', "CPrintObject::SaveFile", L"write file fail:file=%s,errno=%d",
                     static_cast<LPCTSTR>(path), errno);
    return RESULT_FILE_ERROR;
  }
  m_strFile = path;
  return RESULT_OK;
}

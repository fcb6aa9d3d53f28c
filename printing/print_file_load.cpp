// Reading a print object back from its print file. An element or attribute
// that is missing leaves the object's value as it was.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

#include "foundation/framework/result_codes.h"
#include "foundation/helpers/text_helpers.h"
#include "platform/win/codepage.h"
#include "platform/win/path_encoding.h"
#include "printing/print_object.h"

namespace {

// HasAttrib tells a missing attribute from an empty one: an attribute that is present but empty
// does overwrite the value.
void ReadAttrib(const CMarkup& xml, LPCWSTR name, CString& value) {
  if (xml.HasAttrib(name)) value = xml.GetAttrib(name);
}

// The search for a child runs forward from the last one found. Resetting it first lets station,
// cashier and remark stand in any order, and the element itself stays current.
void ReadChild(CMarkup& xml, LPCWSTR name, CString& value) {
  xml.ResetChildPos();
  if (xml.FindChildElem(name)) value = xml.GetChildData();
}

}  // namespace

// Zero-padded by 32 bytes, so the text ends however the file was cut.
DWORD CPrintObject::ReadPrintFile(LPCTSTR path, std::vector<char>& buffer) {
  // Close-on-exec keeps the descriptor out of any program started while the file is open.
  const int fd = open(win::NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return RESULT_FILE_ERROR;
  DWORD result = RESULT_OK;
  const INT64 length = PELKGetFileLength(fd);
  // An empty file is a file error too, just like a length that could not be read.
  if (length <= 0) {
    result = RESULT_FILE_ERROR;
  } else {
    try {
      // The buffer is longer than the file: 100 bytes give a size of 132. Take the text from its
      // terminator, not from buffer.size().
      buffer.assign(static_cast<size_t>(length) + 32, 0);
    } catch (const std::bad_alloc&) {
      result = RESULT_OUT_OF_MEMORY;
    } catch (const std::length_error&) {
      result = RESULT_OUT_OF_MEMORY;
    }
    size_t done = 0;
    // A read may deliver less than was asked for, so the loop goes on from done. After a failed
    // allocation it does not run at all.
    while (result == RESULT_OK && done < static_cast<size_t>(length)) {
      const ssize_t n = read(fd, buffer.data() + done, static_cast<size_t>(length) - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) result = RESULT_FILE_ERROR;
      if (n <= 0) break;  // a file that shrank meanwhile is read as far as it goes
      done += static_cast<size_t>(n);
    }
  }
  close(fd);
  return result;
}

// FindElem searches forward only, so the sections are looked up in the order Save writes them.
// Each IntoElem needs its OutOfElem, or the next section would be searched one level too deep.
DWORD CPrintObject::Load(CMarkup& xml) {
  if (!xml.FindElem(L"print")) return RESULT_INVALID_FORMAT;
  xml.IntoElem();

  if (xml.FindElem(L"business")) {
    ReadAttrib(xml, L"account", m_strBusinessAccount);
    ReadAttrib(xml, L"name", m_strBusiness);
    ReadChild(xml, L"station", m_strStation);
    ReadChild(xml, L"cashier", m_strCashier);
    ReadChild(xml, L"remark", m_strRemark);
  }

  if (xml.FindElem(L"style")) {
    xml.IntoElem();
    if (xml.FindElem(L"fontSize")) m_nFontSize = xml.GetDataInt();
    if (xml.FindElem(L"fontFace")) m_strFontFace = xml.GetData();
    xml.OutOfElem();
  }

  if (xml.FindElem(L"printer")) {
    ReadAttrib(xml, L"name", m_strPrinter);
    xml.IntoElem();
    if (xml.FindElem(L"page")) {
      m_bCustomPage = xml.GetAttribInt(L"custom", m_bCustomPage);
      m_nPageId = xml.GetAttribInt(L"pageId", m_nPageId);
      m_sizePage.cx = xml.GetAttribInt(L"width", m_sizePage.cx);
      m_sizePage.cy = xml.GetAttribInt(L"height", m_sizePage.cy);
      m_nPageSpace = xml.GetAttribInt(L"space", m_nPageSpace);
      m_nColumnSpace = xml.GetAttribInt(L"columnSpace", m_nColumnSpace);
      m_nRowSpace = xml.GetAttribInt(L"rowSpace", m_nRowSpace);
      m_fBarcodePen = xml.GetAttribFloat(L"barcodePen", m_fBarcodePen);
    }
    xml.OutOfElem();
  }

  if (xml.FindElem(L"data")) {
    xml.IntoElem();
    LoadData(xml);  // a class that reads no data of its own answers "not handled"
    xml.OutOfElem();
  }

  if (xml.FindElem(L"template")) {
    // The content is taken while the template element is still the current one; LoadTemplate then
    // starts inside it.
    m_strTemplate = xml.GetElemContent();
    xml.IntoElem();
    LoadTemplate(xml);
    xml.OutOfElem();
  }

  xml.OutOfElem();
  return RESULT_OK;
}

// The path is remembered before anything is read, so it stays set after a failed load, and a
// SaveFile without a path writes there.
DWORD CPrintObject::LoadFile(LPCTSTR lpszPath) {
  m_strFile = lpszPath != nullptr ? lpszPath : L"";
  if (m_strFile.IsEmpty()) return RESULT_FILE_ERROR;
  std::vector<char> buffer;
  const DWORD result = ReadPrintFile(m_strFile, buffer);
  return result != RESULT_OK ? result : LoadXml(buffer.data());
}

DWORD CPrintObject::LoadXml(const char* lpszUtf8) {
  if (lpszUtf8 == nullptr) return RESULT_INVALID_FORMAT;
  return LoadXml(win::FromUtf8(lpszUtf8).c_str());
}

DWORD CPrintObject::LoadXml(LPCWSTR lpszXml) {
  CMarkup xml;
  if (lpszXml == nullptr || !xml.SetDoc(lpszXml)) return RESULT_INVALID_FORMAT;
  return Load(xml);
}

#include "skin/loader/skin_xml.h"

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win/codepage.h"
#include "platform/win/path_encoding.h"
#include "skin/model/skin_image.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_values_utf8.h"
#include "skin/toolkit/skin_log.h"

namespace {

bool StartsWith(const char* p, const char* prefix) {
  return std::strncmp(p, prefix, std::strlen(prefix)) == 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The line (1 up) of the first element that sits deeper than the limit (the
// root is at depth 1); 0 when none does. One pass over the UTF-8 text before
// it is parsed: comments, CDATA, processing instructions, the document type
// and quoted attribute values hide their brackets.
int FirstTooDeepLine(const char* p, int limit) {
  int depth = 0;
  int line = 1;
  auto skipPast = [&](const char* end) {
    const size_t n = std::strlen(end);
    while (*p != '\0' && std::strncmp(p, end, n) != 0) {
      if (*p == '\n') ++line;
      ++p;
    }
    if (*p != '\0') p += n;
  };
  while (*p != '\0') {
    if (*p != '<') {
      // Plain text runs to the next bracket (mostly a few blanks between
      // tags); only its line ends count.
      for (; *p != '\0' && *p != '<'; ++p) {
        if (*p == '\n') ++line;
      }
      continue;
    }
    if (p[1] == '!' && StartsWith(p, "<!--")) {
      p += 4;
      skipPast("-->");
    } else if (p[1] == '!' && StartsWith(p, "<![CDATA[")) {
      p += 9;
      skipPast("]]>");
    } else if (p[1] == '?') {
      p += 2;
      skipPast("?>");
    } else if (p[1] == '!') {
      // A document type, with its internal subset in brackets.
      int brackets = 0;
      for (p += 2; *p != '\0' && (*p != '>' || brackets > 0); ++p) {
        if (*p == '\n') ++line;
        if (*p == '[') ++brackets;
        if (*p == ']') --brackets;
      }
      if (*p != '\0') ++p;
    } else {
      const bool closing = p[1] == '/';
      const int tagLine = line;
      // To the bracket that ends the tag, over quoted values; whether the tag
      // closes itself shows in the last character before it that is no blank.
      // One pass over the tag's bytes: most are short attribute values.
      const char* start = ++p;
      for (char quote = '\0'; *p != '\0'; ++p) {
        const char c = *p;
        if (c == '\n') {
          ++line;
        } else if (quote != '\0') {
          if (c == quote) quote = '\0';
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      const char* last = p;
      while (last > start && IsBlank(last[-1])) --last;
      const bool empty = last > start && last[-1] == '/';
      if (*p != '\0') ++p;
      if (closing) {
        if (depth > 0) --depth;
      } else {
        if (depth + 1 > limit) return tagLine;
        if (!empty) ++depth;
      }
    }
  }
  return 0;
}

// The text past a UTF-8 byte-order mark, which is not part of the document.
const char* WithoutByteOrderMark(const char* text) {
  return std::strncmp(text, "\xEF\xBB\xBF", 3) == 0 ? text + 3 : text;
}

}  // namespace

CQVSXml::CQVSXml(CQVSSet* set, WORD index) : m_pSet(set), m_nIndex(index) { MakeSections(); }

CQVSXml::~CQVSXml() { Clear(); }

void CQVSXml::MakeSections() {
  static const UINT kTypes[kSections] = {1, 3, 4, 5, 6, 7, 8, 2};
  // The sections and the first resources and windows without regrowing.
  m_objects.reserve(128);
  for (int i = 0; i < kSections; ++i) {
    std::unique_ptr<CQVSResBase> section =
        QvsCreateResSection(kTypes[i], m_pSet->NextObjId(m_nIndex), m_pSet);
    m_sections[i] = AddObject(section.get()) ? section.release() : nullptr;  // the document keeps it
  }
  MakeCtrlSections();
}

void CQVSXml::SetPath(const wchar_t* path) {
  m_strPath.Assign(path ? path : L"");
  SplitFilePath(m_strPath, &m_strDir, &m_strFile);
}

int CQVSXml::LoadFile(const wchar_t* path) {
  if (path == nullptr) return QVS_E_NOFILE;
  std::error_code error;
  const std::filesystem::path native(win::NativePath(path));
  const auto length = std::filesystem::file_size(native, error);
  if (error || length == 0) return QVS_E_NOFILE;
  SetPath(path);
  std::ifstream in(native, std::ios::binary);
  if (!in) return QVS_E_FILEOPEN;
  std::string bytes(static_cast<size_t>(length), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  m_nCodePage = 65001;
  const int code = LoadDocument(WithoutByteOrderMark(bytes.c_str()));
  if (code == QVS_OK) m_bLoaded = TRUE;
  return code;
}

int CQVSXml::LoadStorageStream(QvsPackage* package, const wchar_t* streamName) {
  if (package == nullptr || package->streamOpen) return QVS_E_FILEOPEN;
  SetPath(streamName);
  CQVOleStreamFile stream;
  int count = 0;
  if (!package->file.OpenStream(streamName, &stream, &count)) return QVS_E_FILEOPEN;
  std::string bytes(stream.GetLength(), '\0');
  bytes.resize(stream.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  stream.Close();
  package->file.CloseStorages(count);
  if (bytes.empty()) return QVS_E_FILEOPEN;
  m_pPackage = package;
  m_nCodePage = 65001;
  const int code = LoadDocument(WithoutByteOrderMark(bytes.c_str()));
  if (code != QVS_OK) m_pPackage = nullptr;
  return code;
}

int CQVSXml::LoadUtf8Text(const char* bytes, size_t length) {
  m_nCodePage = 65001;
  // Terminated here: the caller's bytes need not be.
  const std::string text = bytes ? std::string(bytes, length) : std::string();
  return LoadDocument(WithoutByteOrderMark(text.c_str()));
}

int CQVSXml::LoadXmlText(const wchar_t* text) {
  if (text == nullptr) {
    m_strError.Clear();
    return QVS_E_NULLTEXT;
  }
  return LoadDocument(win::ToUtf8(text).c_str());
}

int CQVSXml::LoadDocument(const char* text) {
  m_strError.Clear();
  if (!m_reader) {
    m_reader = std::make_unique<CMarkup>();
    m_reader->SetSkinMode(true);
  }
  // Nesting past the limit is refused before anything is built from it: the
  // readers of the element, menu, tree and list levels go one call deeper
  // per level, and freeing went as deep. The parser itself nests no calls; a
  // document it refuses is scanned too, so that a deep one that is also
  // broken is still refused for its depth. A parsed tree is checked by a walk
  // of its elements; only a refusal needs the text scan, for its line.
  const bool parsed = *text != '\0' && m_reader->SetDocUtf8(text);
  const bool deep = parsed && m_reader->NestsDeeperThan(QVS_MAX_NESTING);
  const int line = deep || !parsed ? FirstTooDeepLine(text, QVS_MAX_NESTING) : 0;
  if (deep || line != 0) {
    m_reader->SetDocUtf8("");  // the refused tree is not kept
    m_strError.Format(L"%s:%d: elements nested deeper than %d levels",
                      m_strPath.IsEmpty() ? L"(text)" : m_strPath.GetString(), line, QVS_MAX_NESTING);
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSXml::LoadXmlText", __LINE__, L"skin document refused:%s\n",
                   m_strError.GetString());
    return QVS_E_TOODEEP;
  }
  if (!parsed) return QVS_E_BADXML;
  m_reader->ResetPos();
  if (!m_reader->FindElem(L"theme")) return QVS_E_NOTHEME;
  m_themePos = m_reader->GetPos();
  if (!m_reader->FindChildElem(L"manifest")) return QVS_E_NOTHEME;
  m_strFolder.Assign(m_reader->GetChildAttrib(L"folder").GetString());
  const QvsSharedTexts sharedTexts;
  // A missing section is no fault of the document; the windows come last, so
  // they find every resource.
  ReadScripts();
  ReadFonts();
  ReadColors();
  ReadImages();
  ReadCursors();
  ReadCommands();
  ReadMenus();
  LoadWindows();
  m_reader->SetPos(m_themePos);
  return QVS_OK;
}

void CQVSXml::Clear() {
  RemoveObjects();
  for (CQVSResBase*& section : m_sections) section = nullptr;
  m_ctrlRoot = m_otherCtrls = nullptr;
  m_themePos = m_windowsPos = MarkupPos{};
  m_reader.reset();
  m_bLoaded = FALSE;
}

namespace {

// Sections, resources, control sections and control infos; not draw elements
// (their lists own them) nor the one type id of the control range no kind uses.
bool KeptByDocument(UINT type) {
  return (type >= QVS_OBJ_RESROOT && type <= QVS_OBJ_MENU) || (type >= 44 && type <= 95 && type != 77);
}

}  // namespace

CQVSObject* CQVSXml::AddObject(CQVSObject* object) {
  if (object == nullptr || !KeptByDocument(object->GetType())) return nullptr;
  m_pSet->RegisterObject(object);
  m_pSet->AddName(object);
  m_objects.emplace_back(object);
  return object;
}

void CQVSXml::AddElement(CQVSObject* element) {
  if (element == nullptr) return;
  m_pSet->RegisterObject(element);
  m_objects.emplace_back(element);
}

bool CQVSXml::RemoveObject(CQVSObject* object) {
  for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
    if (it->get() != object) continue;
    m_pSet->UnregisterObject(object);
    m_objects.erase(it);
    return true;
  }
  return false;
}

void CQVSXml::RemoveObjects() {
  while (!m_objects.empty()) {
    m_pSet->UnregisterObject(m_objects.back().get());
    m_objects.pop_back();
  }
}

CQVString CQVSXml::GetFullPath(const wchar_t* file) const {
  std::wstring name(file ? file : L"");
  std::wstring path;
  if (name.empty() || (name[0] != L'/' && name[0] != L'\\')) {
    if (!m_strDir.IsEmpty()) path = std::wstring(m_strDir.GetString()) + L'/';
    if (!m_strFolder.IsEmpty()) path += std::wstring(m_strFolder.GetString()) + L'/';
  }
  path += name;
  // Names written for the other platform's separator.
  for (wchar_t& c : path) {
    if (c == L'\\') c = L'/';
  }
  return CQVString(path.c_str());
}

IStream* CQVSXml::OpenStream(const wchar_t* streamName) {
  if (m_pPackage == nullptr || m_pPackage->streamOpen || streamName == nullptr) return nullptr;
  std::wstring part(streamName);
  for (wchar_t& c : part) {
    if (c == L'/') c = L'\\';  // part paths of a package
  }
  if (!m_pPackage->file.OpenStream(part.c_str(), &m_pPackage->stream, &m_pPackage->storageCount))
    return nullptr;
  m_pPackage->streamOpen = true;
  return m_pPackage->stream.m_stream.Get();
}

int CQVSXml::LoadScriptResource() {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSXml::LoadScriptResource", __LINE__, this, L"IN\n");
  for (const auto& object : m_objects) {
    auto* script = dynamic_cast<CQVSResScript*>(object.get());
    if (script == nullptr) continue;
    if (script->LoadScript() != QVS_OK)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSXml::LoadScriptResource", __LINE__,
                     L"load script resource failed:res=%s\n", script->GetId().GetString());
    else
      CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSXml::LoadScriptResource", __LINE__,
                     L"load script resource success:res=%s\n", script->GetId().GetString());
  }
  return QVS_OK;
}

/*
 * Turns the text of a skin document into objects that the document owns and its set can look up. A
 * file or a package stream is read whole, decoded from UTF-8 and passed to LoadXmlText, which
 * needs a theme element with a manifest child before it runs the section readers. m_objects is the
 * owner, while the section pointers only refer into it. An object is registered with the set
 * before it is stored and unregistered before it is deleted.
 */
#include "skin/skin_xml.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/win/codepage.h"
#include "platform/win/path_encoding.h"
#include "skin/skin_image.h"
#include "skin/skin_log.h"
#include "skin/skin_resources.h"
#include "skin/skin_set.h"

CQVSXml::CQVSXml(CQVSSet* set, WORD index) : m_pSet(set), m_nIndex(index) { MakeSections(); }

CQVSXml::~CQVSXml() { Clear(); }

void CQVSXml::MakeSections() {
  // The types follow the order of the Section enum, so type 2 stands last: index 7 is kScriptRoot.
  static const UINT kTypes[kSections] = {1, 3, 4, 5, 6, 7, 8, 2};
  for (int i = 0; i < kSections; ++i) {
    CQVSResBase* section = QvsCreateResSection(kTypes[i], m_pSet->NextObjId(m_nIndex), m_pSet);
    // AddObject takes ownership only when it returns the object. A refused section is still owned
    // here and must be deleted.
    m_sections[i] = AddObject(section) ? section : nullptr;
    if (m_sections[i] == nullptr) delete section;
  }
}

void CQVSXml::SetPath(const wchar_t* path) {
  m_strPath.Assign(path ? path : L"");
  SplitFilePath(m_strPath, &m_strDir, &m_strFile);
}

int CQVSXml::LoadFile(const wchar_t* path) {
  std::ifstream in(win::NativePath(path), std::ios::binary);
  if (!in) return QVS_E_FILEOPEN;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Set before parsing, so GetFullPath can already resolve names while the sections are read. A
  // file that does not open leaves the old path.
  SetPath(path);
  return LoadUtf8Text(bytes.data(), bytes.size());
}

int CQVSXml::LoadStorageStream(QvsPackage* package, const wchar_t* streamName) {
  if (package == nullptr || package->streamOpen) return QVS_E_NOTFOUND;
  CQVOleStreamFile stream;
  int count = 0;
  if (!package->file.OpenStream(streamName, &stream, &count)) return QVS_E_NOTFOUND;
  std::string bytes(stream.GetLength(), '\0');
  // Cuts the buffer to the bytes really read, so a short read leaves no trailing zeros in the
  // text.
  bytes.resize(stream.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  stream.Close();
  package->file.CloseStorages(count);
  m_pPackage = package;
  SetPath(streamName);
  const int code = LoadUtf8Text(bytes.data(), bytes.size());
  // The package is set before parsing and dropped again on failure; the path keeps the stream
  // name.
  if (code != QVS_S_OK) m_pPackage = nullptr;
  return code;
}

int CQVSXml::LoadUtf8Text(const char* bytes, size_t length) {
  m_nCodePage = 65001;
  // Null bytes become an empty text, which LoadXmlText answers with QVS_E_XMLFORMAT.
  const std::wstring text = bytes ? win::FromUtf8(std::string_view(bytes, length)) : std::wstring();
  return LoadXmlText(text.c_str());
}

int CQVSXml::LoadXmlText(const wchar_t* text) {
  if (text == nullptr || *text == L'\0') return QVS_E_XMLFORMAT;
  m_reader = std::make_unique<CMarkup>();
  m_reader->SetSkinMode(true);
  if (!m_reader->SetDoc(text)) return QVS_E_XMLFORMAT;
  if (!m_reader->FindElem(L"theme")) return QVS_E_NOTHEME;
  m_themePos = m_reader->GetPos();
  if (!m_reader->FindChildElem(L"manifest")) return QVS_E_NOTHEME;
  // Stored before the readers run, because GetFullPath puts this folder between the directory and
  // the file name.
  m_strFolder.Assign(m_reader->GetChildAttrib(L"folder").GetString());
  // A missing section is no fault of the document.
  ReadScripts();
  ReadFonts();
  ReadColors();
  ReadImages();
  ReadCursors();
  ReadCommands();
  ReadMenus();
  m_bLoaded = TRUE;
  return QVS_S_OK;
}

// The section pointers refer to objects that RemoveObjects has just deleted, so they are reset
// with them. The path, folder and package stay.
void CQVSXml::Clear() {
  RemoveObjects();
  for (CQVSResBase*& section : m_sections) section = nullptr;
  m_themePos = MarkupPos{};
  m_reader.reset();
  m_bLoaded = FALSE;
}

CQVSObject* CQVSXml::AddObject(CQVSObject* object) {
  // Resource sections and resources; control infos come with their own sections.
  if (object == nullptr || object->GetType() < QVS_OBJ_RESROOT || object->GetType() > QVS_OBJ_MENU)
    return nullptr;
  m_pSet->RegisterObject(object);
  m_pSet->AddName(object);
  m_objects.emplace_back(object);
  return object;
}

// Unlike AddObject, this adds no name to the set and checks no type.
void CQVSXml::AddElement(CQVSObject* element) {
  if (element == nullptr) return;
  m_pSet->RegisterObject(element);
  m_objects.emplace_back(element);
}

bool CQVSXml::RemoveObject(CQVSObject* object) {
  for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
    if (it->get() != object) continue;
    // Must come before the erase, which deletes the object.
    m_pSet->UnregisterObject(object);
    m_objects.erase(it);
    return true;
  }
  return false;
}

// Deletes from the back, so the section nodes made in the constructor go after everything added
// later.
void CQVSXml::RemoveObjects() {
  while (!m_objects.empty()) {
    m_pSet->UnregisterObject(m_objects.back().get());
    m_objects.pop_back();
  }
}

// Backslashes are turned first, so "\a.png" counts as absolute and gives "/a.png". With directory
// "/skins/x" and folder "img", "b\c.png" gives "/skins/x/img/b/c.png".
CQVString CQVSXml::GetFullPath(const wchar_t* file) const {
  std::wstring name(file ? file : L"");
  for (wchar_t& c : name) {
    if (c == L'\\') c = L'/';
  }
  if (!name.empty() && name[0] == L'/') return CQVString(name.c_str());
  std::wstring path;
  if (!m_strDir.IsEmpty()) path = std::wstring(m_strDir.GetString()) + L'/';
  if (!m_strFolder.IsEmpty()) path += std::wstring(m_strFolder.GetString()) + L'/';
  return CQVString((path + name).c_str());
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
  // The stream stays part of the package, and streamOpen blocks a further OpenStream or
  // LoadStorageStream on it until it is closed.
  return m_pPackage->stream.m_pStream;
}

// Loads the scripts in the order they were added. A failing script is logged and the next one
// still runs, so the result is QVS_S_OK in either case.
int CQVSXml::LoadScriptResource() {
  for (const auto& object : m_objects) {
    auto* script = dynamic_cast<CQVSResScript*>(object.get());
    if (script == nullptr) continue;
    const int code = script->LoadScript();
    CQVMlog::Write(g_pQVMlog, code == QVS_S_OK ? L'I' : L'E', this, L"CQVSXml::LoadScriptResource", __LINE__,
                   L"load script:resid=%s,ret=%d\n", script->GetId().GetString(), code);
  }
  return QVS_S_OK;
}

void CQVSXml::RenameFontRefs(CQVSObject*, const CQVString&) {
  // Font references live in window definitions, which this document does not read yet.
}

// Script resources: handing a document's script to the script engine.
#include <string>

#include "skin/loader/skin_xml.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

namespace {

// A relative name whose ".." never climbs above its start.
bool StaysInside(const wchar_t* name) {
  // An empty name passes; a leading slash or backslash is refused.
  if (name == nullptr || *name == L'/' || *name == L'\\') return false;
  int depth = 0;
  const wchar_t* p = name;
  while (*p != L'\0') {
    const wchar_t* start = p;
    while (*p != L'\0' && *p != L'/' && *p != L'\\') ++p;
    const std::wstring part(start, p);
    // The depth counts the folders below the start and is tested at each "..": "a/../b.js" runs 1,
    // 0, 1 and passes, while "a/../../b.js" runs 1, 0, -1 and is refused, whatever follows. "."
    // and the empty parts between doubled slashes do not count.
    if (part == L"..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != L".") {
      ++depth;
    }
    if (*p != L'\0') ++p;
  }
  return true;
}

}  // namespace

int CQVSResScript::GetSourcePath(CQVString* path) {
  // A skin may run only the scripts it carries: nothing from outside its folder or package.
  if (!StaysInside(m_strFile)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResScript::GetSourcePath", __LINE__,
                   L"script file outside the skin refused:resid=%s,src=%s\n", m_strId.GetString(),
                   m_strFile.GetString());
    return QVS_E_CREATEFAILED;
  }
  // A null path asks for the check alone.
  if (path) *path = m_pSet ? m_pSet->GetFullPath(m_dwObjId, m_strFile) : m_strFile;
  return QVS_OK;
}

int CQVSResScript::LoadScript() {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSResScript::LoadScript", __LINE__, this, L"IN:resid=%s\n",
                      m_strId.GetString());
  // The script goes to the engine once; a repeated call is logged and counts as success.
  if (m_bLoaded) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSResScript::LoadScript", __LINE__,
                   L"script already loaded!\n");
    return QVS_OK;
  }
  CQVSScriptEngine* engine = CQVSScriptEngine::Get();
  if (engine == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResScript::LoadScript", __LINE__,
                   L"script engine not init\n");
    return QVS_E_NOSCRIPT;
  }
  CQVString path;
  // The name is checked before any stream or file is opened, and the refusal code is passed on
  // unchanged.
  const int refused = GetSourcePath(&path);
  if (refused != QVS_OK) return refused;
  if (m_pSet && m_dwObjId >= kQvsDocumentIdBase && m_pSet->IsStorageOpen(m_dwObjId)) {
    CQVSXml* doc = m_pSet->FindDocument(m_dwObjId);
    // The path is already the full one from GetSourcePath, so it is not expanded again.
    IStream* stream = doc ? doc->OpenStream(path) : nullptr;
    if (stream == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResScript::LoadScript", __LINE__,
                     L"lock script stram failed:resid=%s,src=%s\n", m_strId.GetString(),
                     m_strFile.GetString());
      return QVS_E_NOTFOUND;
    }
    const int code = engine->AddScript(stream);
    // Closed before the result is looked at, so that a script the engine rejects leaves no stream
    // open either.
    m_pSet->CloseStorage(m_dwObjId);
    if (code != QVS_OK) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResScript::LoadScript", __LINE__,
                     L"load script stram failed:resid=%s,src=%s\n", m_strId.GetString(),
                     m_strFile.GetString());
      return QVS_E_CREATEFAILED;
    }
    // Set on success alone, so a failed load can be tried again.
    m_bLoaded = TRUE;
    return QVS_OK;
  }
  if (engine->AddScriptFile(path) != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResScript::LoadScript", __LINE__,
                   L"load script file failed:resid=%s,src=%s\n", m_strId.GetString(), path.GetString());
    return QVS_E_CREATEFAILED;
  }
  m_bLoaded = TRUE;
  return QVS_OK;
}

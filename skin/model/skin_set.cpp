/*
 * Keeps the documents of one skin set and finds their objects by id and by name. A document's
 * index is the high half of its objects' ids, which leads from an id back to its document and
 * package. RegisterObject files an object by the low half of its id, and AddName files that id
 * under the object's name in a table chosen by type; the Find methods go from name to id to
 * object. The documents own the objects while the tables hold plain pointers and ids, so Unload
 * has to take everything down in a fixed order.
 */
#include "skin/model/skin_set.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <vector>

#include "skin/loader/skin_xml.h"
#include "skin/model/image_cache.h"
#include "skin/model/recolour.h"
#include "skin/model/skin_ids.h"
#include "skin/model/skin_resources.h"
#include "skin/toolkit/open_table.h"
#include "skin/toolkit/qv_screen.h"
#include "skin/toolkit/skin_log.h"

namespace {

// One hook serves all sets; Unload calls it while the documents and their objects still exist.
void (*g_unloadHook)(CQVSSet*) = nullptr;

}  // namespace

DWORD QvsNameTable::Hash(std::wstring_view name) {
  // FNV-1a over the characters, then mixed so that the low bits, which pick
  // the slot, depend on every character.
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const wchar_t c : name) h = (h ^ static_cast<uint32_t>(c)) * 0x100000001b3ULL;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 32;
  return static_cast<DWORD>(h);
}

// Returns the slot that holds the name, or the free slot where it would go. The mask needs a
// power-of-two table, and the loop ends only because some slot is free. A table without slots must
// not get here: Assign grows first, and Find and Erase leave early at a count of 0. An empty name
// marks a free slot, so it can never be a key.
size_t QvsNameTable::Probe(std::wstring_view name, DWORD hash) const {
  const size_t mask = m_slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.name.IsEmpty()) return i;
    if (slot.hash == hash && QvsNameView(slot.name) == name) return i;
  }
}

void QvsNameTable::Grow() {
  QvsGrowOpenTable(&m_slots, [](const Slot& slot) { return !slot.name.IsEmpty(); });
}

void QvsNameTable::Assign(const CQVString& name, DWORD id) {
  // At most half full, so runs stay short and a probe always ends.
  if ((m_count + 1) * 2 > m_slots.size()) Grow();
  const DWORD hash = Hash(QvsNameView(name));
  Slot& slot = m_slots[Probe(QvsNameView(name), hash)];
  if (slot.name.IsEmpty()) {
    slot.name = name;
    slot.hash = hash;
    ++m_count;
  }
  // A name that is already present keeps its slot and gets the new id, so the last one assigned
  // wins.
  slot.id = id;
}

DWORD QvsNameTable::Find(std::wstring_view name) const {
  if (m_count == 0) return 0;
  const Slot& slot = m_slots[Probe(name, Hash(name))];
  // 0 stands for "not found", so it cannot serve as an object's id.
  return slot.name.IsEmpty() ? 0 : slot.id;
}

void QvsNameTable::Erase(std::wstring_view name, DWORD id) {
  if (m_count == 0) return;
  const size_t mask = m_slots.size() - 1;
  size_t hole = Probe(name, Hash(name));
  // The id must match too: when a later object has taken over the name, removing the earlier one
  // leaves the entry alone.
  if (m_slots[hole].name.IsEmpty() || m_slots[hole].id != id) return;
  --m_count;
  // Each later entry of the run whose home is not between the hole and
  // itself moves into the hole, so every entry stays reachable from its home.
  for (size_t next = (hole + 1) & mask; !m_slots[next].name.IsEmpty(); next = (next + 1) & mask) {
    const size_t home = m_slots[next].hash & mask;
    // The second form covers a run that wraps past the end. With 8 slots, let A and B (home 6) sit
    // in 6 and 7 and C (home 7) in 0. Erasing A moves B to 6, then C to 7, and slot 0 is cleared.
    // An entry in slot 0 whose home is 0 would stay, as a probe for it never crosses the hole.
    const bool between = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (between) continue;
    m_slots[hole] = m_slots[next];
    hole = next;
  }
  m_slots[hole] = Slot{};
}

void QvsNameTable::Clear() {
  m_slots.clear();
  m_count = 0;
}

namespace {

// The full path of a skin file, trailing blanks and line ends trimmed: the key of a document.
std::wstring DocumentKey(const wchar_t* file) {
  CQVString full;
  QvsMakeFullPath(file, full);
  std::wstring key(full.GetString());
  while (!key.empty() &&
         (key.back() == L' ' || key.back() == L'\t' || key.back() == L'\r' || key.back() == L'\n'))
    key.pop_back();
  return key;
}

}  // namespace

CQVSSet::CQVSSet() : m_runtimeIds(std::make_shared<QvsRuntimeIds>()) { CreateTempXML(); }

CQVSSet::~CQVSSet() { Unload(); }

// Passes on the next index without using it up; AddDocument files the document under the same
// counter. No other document may be added between the two calls. When a load fails, the document
// is dropped and its index goes to the next one.
std::unique_ptr<CQVSXml> CQVSSet::MakeDocument() { return std::make_unique<CQVSXml>(this, m_nextDocIndex); }

CQVSXml* CQVSSet::AddDocument(std::unique_ptr<CQVSXml> doc) {
  CQVSXml* added = doc.get();
  m_docsByIndex[m_nextDocIndex++] = std::move(doc);
  return added;
}

int CQVSSet::CreateTempXML() {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSSet::CreateTempXML", __LINE__, this, L"IN\n");
  m_pTempXml = AddDocument(MakeDocument());
  return QVS_OK;
}

// Document 2 with the counter at 5 gives 0x00020005. The counter is shared by the documents and
// its low half repeats after 65536 ids, so two ids can agree in their low halves; RegisterObject
// provides for that.
DWORD CQVSSet::NextObjId(WORD docIndex) {
  const DWORD id = (static_cast<DWORD>(docIndex) << 16) | (m_counter & 0xFFFF);
  ++m_counter;
  return id;
}

int CQVSSet::LoadXMLFile(const wchar_t* file) {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSSet::LoadXMLFile", __LINE__, this, L"IN: file=%s\n", file);
  // The full path is the key, so two spellings that expand to the same path count as one file, and
  // a second load returns success without reading it.
  const std::wstring key = DocumentKey(file);
  if (m_docsByKey.count(key) != 0) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSSet::LoadXMLFile", __LINE__, L"file already loaded:file=%s\n",
                   key.c_str());
    return QVS_OK;
  }
  std::unique_ptr<CQVSXml> doc = MakeDocument();
  const int code = doc->LoadFile(key.c_str());
  if (code != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::LoadXMLFile", __LINE__,
                   L"load xml failed:file=%s,ret=%d\n", key.c_str(), code);
    return code;
  }
  // The key is stored after a successful load only, so a failed file can be tried again.
  m_docsByKey[key] = AddDocument(std::move(doc));
  return QVS_OK;
}

int CQVSSet::OpenStorage(const wchar_t* packedFile, const wchar_t* streamName) {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSSet::OpenStorage", __LINE__, this, L"IN:file=%s,xml=%s\n",
                      packedFile, streamName);
  const std::wstring path = DocumentKey(packedFile);
  // One package can hold several documents, so the stream name is part of the key: "CFBF:", the
  // path, "::" and the stream. The package itself is opened once per path and found again in
  // m_packages.
  const std::wstring key = L"CFBF:" + path + L"::" + (streamName ? streamName : L"");
  auto it = m_packages.find(path);
  if (it != m_packages.end()) {
    if (m_docsByKey.count(key) != 0) return QVS_OK;
  } else {
    auto package = std::make_unique<QvsPackage>();
    if (package->file.Open(path.c_str()) != 1) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::OpenStorage", __LINE__, L"load file failed:file=%s\n",
                     path.c_str());
      return QVS_E_FILEOPEN;
    }
    it = m_packages.emplace(path, std::move(package)).first;
  }
  std::unique_ptr<CQVSXml> doc = MakeDocument();
  // The document is given a plain pointer to the package, which therefore has to outlive it. When
  // the stream fails to load, the package stays open for later calls.
  const int code = doc->LoadStorageStream(it->second.get(), streamName);
  if (code != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::OpenStorage", __LINE__,
                   L"load xml stream failed:file=%s,ret=%d\n", streamName, code);
    return code;
  }
  m_docsByKey[key] = AddDocument(std::move(doc));
  return QVS_OK;
}

void CQVSSet::FreeDocuments() {
  // In index order, the temporary document first, as they were made.
  for (auto& [index, doc] : m_docsByIndex) doc.reset();
  m_docsByIndex.clear();
  m_docsByKey.clear();
  m_pTempXml = nullptr;
}

// The order matters: the hook sees the set whole, the documents go before the packages they point
// into, and the object and name tables stay usable until the objects are gone. Afterwards there is
// no temporary document, so FindOrCreateImage creates nothing until CreateTempXML is called again.
void CQVSSet::Unload() {
  if (g_unloadHook != nullptr) g_unloadHook(this);
  FreeInstances();
  FreeImageCache();  // its items point at the documents' image resources
  FreeDocuments();
  m_nextDocIndex = 1;
  for (auto& [path, package] : m_packages) {
    if (package->streamOpen) package->stream.Close();
    package->file.Close();
  }
  m_packages.clear();
  m_objectSlots.clear();
  m_objectOverflow.clear();
  // Numbering starts again at 1, as for the documents.
  m_counter = 1;
  for (auto& table : m_names) table.Clear();
}

CQVSXml* CQVSSet::FindDocument(DWORD objId) const {
  if (objId < kQvsDocumentIdBase) return nullptr;
  // The high half is the document's index: 0x00030007 belongs to document 3. Ids below the base
  // belong to no document.
  const auto it = m_docsByIndex.find(static_cast<WORD>(objId >> 16));
  return it == m_docsByIndex.end() ? nullptr : it->second.get();
}

QvsPackage* CQVSSet::FindPackageOf(DWORD objId) const {
  const CQVSXml* doc = FindDocument(objId);
  return doc ? doc->GetPackage() : nullptr;
}

// Tells whether the document has a package, not whether a stream is open at the moment;
// CloseStorage tests that itself.
int CQVSSet::IsStorageOpen(DWORD objId) const { return FindPackageOf(objId) != nullptr ? 1 : 0; }

void CQVSSet::CloseStorage(DWORD objId) {
  QvsPackage* package = FindPackageOf(objId);
  // With no stream open there is nothing to do, so a repeated call does no harm.
  if (package == nullptr || !package->streamOpen) return;
  package->stream.Close();
  package->file.CloseStorages(package->storageCount);
  package->storageCount = 0;
  package->streamOpen = false;
}

CQVString CQVSSet::GetFullPath(DWORD objId, const wchar_t* file) const {
  const CQVSXml* doc = FindDocument(objId);
  return doc ? doc->GetFullPath(file) : CQVString(file);
}

int CQVSSet::LoadScriptResource() {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSSet::LoadScriptResource", __LINE__, this, L"IN\n");
  // A document whose scripts fail is logged and the rest still get their turn; the result is
  // QVS_OK either way.
  for (auto& [index, doc] : m_docsByIndex) {
    const int code = doc->LoadScriptResource();
    if (code != QVS_OK)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::LoadScriptResource", __LINE__,
                     L"load xml script resource failed:xml=%s,ret=%d\n", doc->GetPath().GetString(), code);
  }
  return QVS_OK;
}

void CQVSSet::SetUnloadHook(void (*hook)(CQVSSet* set)) { g_unloadHook = hook; }

CQVSRecolour& CQVSSet::Recolour() {
  static CQVSRecolour recolour;
  return recolour;
}

// Types 2 to 8 share a table with the type seven higher, so a section node and the resources of
// its kind compete for the same names: 3 and 10 both use table 1. Result 0 means that the type is
// not registered by name.
int CQVSSet::NameTableOfType(UINT type) {
  switch (type) {
    case 3:
    case 10: return 1;
    case 4:
    case 11: return 2;
    case 5:
    case 12: return 3;
    case 6:
    case 13: return 4;
    case 7:
    case 14: return 5;
    case 8:
    case 15: return 6;
    case 2:
    case 9: return 7;
    default: break;
  }
  if (type >= 44 && type <= 96) return 8;
  if (type >= 16 && type <= 43) return 9;
  return 0;
}

void CQVSSet::RegisterObject(CQVSObject* object) {
  if (object == nullptr || object->GetObjId() == 0) return;
  const DWORD id = object->GetObjId();
  const size_t index = id & 0xFFFF;
  // Grows to at least double, so that rising ids do not resize each time: index 100 with 64 slots
  // gives 128. The cap of 0x10000 is enough, as the index never exceeds 0xFFFF.
  if (index >= m_objectSlots.size())
    m_objectSlots.resize(std::min<size_t>(std::max(index + 1, m_objectSlots.size() * 2), 0x10000));
  ObjectSlot& slot = m_objectSlots[index];
  // The first object keeps the slot; another id with the same low half, such as 0x00020005 after
  // 0x00010005, goes to the overflow. Registering the same id again replaces the object.
  if (slot.object == nullptr || slot.id == id) {
    slot = {id, object};
    // An entry of the same id left in the overflow is replaced by this one.
    if (!m_objectOverflow.empty()) m_objectOverflow.erase(id);
  } else {
    m_objectOverflow[id] = object;
  }
}

void CQVSSet::UnregisterObject(CQVSObject* object) {
  if (object == nullptr) return;
  const DWORD id = object->GetObjId();
  const size_t index = id & 0xFFFF;
  // Both pointer and id are compared, so an object whose id was taken over by another does not
  // remove its successor. Overflow entries with the same low half stay where they are, and
  // FindObject still reaches them past the empty slot.
  if (index < m_objectSlots.size() && m_objectSlots[index].object == object &&
      m_objectSlots[index].id == id) {
    m_objectSlots[index] = {};
  } else if (!m_objectOverflow.empty()) {
    const auto it = m_objectOverflow.find(id);
    if (it != m_objectOverflow.end() && it->second == object) m_objectOverflow.erase(it);
  }
  RemoveName(object);  // only the named types look at the id
}

namespace {

// A font with a code page is registered as "%s[%d]" (only the font table
// holds fonts); empty when the object has no id.
CQVString NameKey(CQVSObject* object, int table) {
  CQVString id = object->GetId();
  if (table == 1 && !id.IsEmpty()) {
    if (auto* font = dynamic_cast<CQVSResFont*>(object)) {
      // Code page 0 keeps the plain id, which matches what FindFontId looks up for 0.
      if ((font->m_ullBits & QvsFontProp::m_nCodePage) && font->m_nCodePage != 0) {
        CQVString key;
        key.Format(L"%s[%d]", id.GetString(), font->m_nCodePage);
        return key;
      }
    }
  }
  return id;
}

// Drops one leading '#', so "#title" and "title" name the same object; null is passed through.
const wchar_t* SkipHash(const wchar_t* name) { return name && *name == L'#' ? name + 1 : name; }

}  // namespace

void CQVSSet::AddName(CQVSObject* object) {
  const int table = object ? NameTableOfType(object->GetType()) : 0;
  if (table == 0) return;
  const CQVString key = NameKey(object, table);
  if (key.IsEmpty()) return;
  m_names[table].Assign(key, object->GetObjId());
}

void CQVSSet::RemoveName(CQVSObject* object) {
  const int table = object ? NameTableOfType(object->GetType()) : 0;
  if (table == 0 || m_names[table].Size() == 0) return;
  // The key is rebuilt from the object as it is now, so this has to be called before its id or
  // code page changes; otherwise the old entry stays behind.
  m_names[table].Erase(QvsNameView(NameKey(object, table)), object->GetObjId());
}

void CQVSSet::OnObjectRenamed(CQVSObject* object, const CQVString& oldId) {
  // Fonts are the one type whose references by name are rewritten, in each document of the set.
  if (object == nullptr || object->GetType() != QVS_OBJ_FONT) return;
  for (auto& [index, doc] : m_docsByIndex) doc->RenameFontRefs(object, oldId);
}

CQVSObject* CQVSSet::FindObject(DWORD objId) const {
  const size_t index = objId & 0xFFFF;
  // The slot's id is compared in full, because ids that share a low half share the slot.
  if (index < m_objectSlots.size() && m_objectSlots[index].object != nullptr &&
      m_objectSlots[index].id == objId)
    return m_objectSlots[index].object;
  if (m_objectOverflow.empty()) return nullptr;
  const auto it = m_objectOverflow.find(objId);
  return it == m_objectOverflow.end() ? nullptr : it->second;
}

DWORD CQVSSet::Lookup(int table, const wchar_t* name, bool checked) const {
  if (table <= 0 || table >= kNameTables || name == nullptr || *name == L'\0') return 0;
  const DWORD id = m_names[table].Find(name);
  // A name can lead to an id with no registered object; a checked look-up turns that into 0, an
  // unchecked one returns the id as it is.
  if (id == 0 || (checked && FindObject(id) == nullptr)) return 0;
  return id;
}

DWORD CQVSSet::FindObjectId(int table, const wchar_t* name) const {
  return Lookup(table, SkipHash(name), true);
}

CQVSResColor* CQVSSet::FindColor(const wchar_t* name) const {
  // The table also holds section nodes, so the cast is needed; it gives null for anything that is
  // not a colour.
  return dynamic_cast<CQVSResColor*>(FindObject(FindObjectId(2, name)));
}

DWORD CQVSSet::FindFontId(const wchar_t* name, int codePage) const {
  name = SkipHash(name);
  if (name == nullptr || *name == L'\0') return 0;
  if (codePage == 0) return Lookup(1, name, true);
  CQVString key;
  // There is no fallback: when "title[936]" is not registered the result is 0, even if a plain
  // "title" exists.
  key.Format(L"%s[%d]", name, codePage);
  return Lookup(1, key, true);
}

DWORD CQVSSet::FindImageId(const wchar_t* name) const { return FindObjectId(3, name); }

CQVSResImage* CQVSSet::FindImage(const wchar_t* name) const {
  return dynamic_cast<CQVSResImage*>(FindObject(FindImageId(name)));
}

DWORD CQVSSet::FindCursorId(const wchar_t* name) const { return FindObjectId(4, name); }
DWORD CQVSSet::FindCmdId(const wchar_t* name) const { return FindObjectId(5, name); }

CQVSResMenu* CQVSSet::FindMenu(const wchar_t* name) const {
  return dynamic_cast<CQVSResMenu*>(FindObject(FindObjectId(6, name)));
}

CQVSResImage* CQVSSet::FindOrCreateImage(const wchar_t* file) {
  if (CQVSResImage* found = FindImage(file)) return found;
  if (m_pTempXml == nullptr || file == nullptr || *file == L'\0') return nullptr;
  auto image = std::make_unique<CQVSResImage>(QVS_RUNTIME_OBJID, this);
  // The image is still held by its unique_ptr here, so leaving early frees it.
  if (image->GetObjId() == 0) return nullptr;  // the run-time id space is used up
  // Named after its file, so the next look-up of the same file finds it.
  image->SetIdText(SkipHash(file));
  if (m_pTempXml->AddObject(image.get()) == nullptr) return nullptr;
  // AddObject has made the document the owner, so the unique_ptr must let go. If AddObject
  // returned null, the image is still ours and is freed on return.
  CQVSResImage* kept = image.release();  // the document's now
  kept->SetSource(file);
  return kept;
}

DWORD CQVSSet::FindWindowObjId(const wchar_t* name, wchar_t kind) const {
  return kind == L'-' ? Lookup(8, SkipHash(name), false) : Lookup(8, SkipHash(name), true);
}

CQVSObject* CQVSSet::FindWindowObj(const wchar_t* name, wchar_t kind) const {
  return FindObject(FindWindowObjId(name, kind));
}

DWORD CQVSSet::FindWindowObjIdByType(const wchar_t* name, const wchar_t* typeName) const {
  // typeName is tested for being empty and not compared with anything. Without it the name is
  // taken with any '#' still on it and the id is not checked against the registered objects.
  if (typeName != nullptr && *typeName != L'\0') return Lookup(8, SkipHash(name), true);
  return Lookup(8, name, false);
}

CQVSObject* CQVSSet::FindMatchedObjectNode(CQVSObject* object, CQVSXml** document) const {
  if (object == nullptr) return nullptr;
  CQVSObject* registered = FindObject(object->GetObjId());
  if (registered == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::FindMatchedObjectNode", __LINE__,
                   L"cannot find object by id=%u,name=%s\n", object->GetObjId(), object->GetId().GetString());
    return nullptr;
  }
  // The document is written on success alone. The object returned is the one registered under the
  // id, which need not be the one passed in.
  if (document) *document = FindDocument(object->GetObjId());
  return registered;
}

void CQVSSet::ApplyDeriveChain(CQVSObject* object, const wchar_t* derive) {
  if (object == nullptr) return;
  // A chain that comes back to an object already on it stops there.
  std::vector<CQVSObject*> visited{object};
  CQVString name(derive ? derive : L"");
  while (!name.IsEmpty()) {
    CQVSObject* base = FindWindowObj(name, L'c');
    if (base == nullptr) base = FindWindowObj(name, L'-');
    if (base == nullptr) return;
    // If A derives from B, B from C and C from B, then B and C are applied to A and the second B
    // ends the walk. What was applied before a stop stays applied.
    if (std::find(visited.begin(), visited.end(), base) != visited.end()) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::ApplyDeriveChain", __LINE__,
                     L"derive cycle:object=%s,derive=%s\n", object->GetId().GetString(), name.GetString());
      return;
    }
    // The list starts with the object itself, so at most QVS_MAX_NESTING bases are applied.
    if (visited.size() > QVS_MAX_NESTING) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::ApplyDeriveChain", __LINE__,
                     L"derive chain too long:object=%s,limit=%d\n", object->GetId().GetString(),
                     QVS_MAX_NESTING);
      return;
    }
    visited.push_back(base);
    base->InheritTo(object);
    CQVString next;
    // The next name is read from the base, not from the object, so the walk follows the bases' own
    // "derive" texts.
    if (base->GetPropText(L"derive", &next, nullptr, nullptr) != QVS_OK) return;
    name = next;
  }
}

CQVSDrawElement* CQVSSet::FindCtrlElement(CQVSObject* info, const wchar_t* name, DWORD flags) {
  std::vector<CQVSObject*> visited;
  // Bases first, outermost last: collect the chain, then search from the nearest base.
  std::vector<CQVSObject*> chain;
  for (CQVSObject* current = info; current != nullptr;) {
    if (std::find(visited.begin(), visited.end(), current) != visited.end()) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::FindCtrlElement", __LINE__,
                     L"derive cycle:object=%s,element=%s\n", info->GetId().GetString(), name ? name : L"");
      // A cycle or an overlong chain ends the collecting only; the objects gathered so far are
      // still searched.
      break;
    }
    if (visited.size() > QVS_MAX_NESTING) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::FindCtrlElement", __LINE__,
                     L"derive chain too long:object=%s,limit=%d\n", info->GetId().GetString(),
                     QVS_MAX_NESTING);
      break;
    }
    visited.push_back(current);
    chain.push_back(current);
    CQVString derive;
    if (current->GetPropText(L"derive", &derive, nullptr, nullptr) != QVS_OK || derive.IsEmpty()) break;
    // An unknown base gives id 0 and so null, which ends the loop.
    current = FindObject(FindObjectId(8, derive));
  }
  // The deepest base answers first, as the recursive search of each base does.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (auto* lookup = dynamic_cast<CQVSElementLookup*>(*it)) {
      if (CQVSDrawElement* found = lookup->LookupElement(name, flags)) return found;
    }
  }
  return nullptr;
}

// The image cache's sets and sources, and the requests for copies.
#include "skin/model/image_cache.h"

#include <cstdint>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/win/codepage.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_files.h"
#include "skin/toolkit/qv_image.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Keeps resized copies of images, filed twice: by file name in named sets, which own the items,
// and by source and size in source records, which only point at them. A request looks for a copy
// of the same source first; otherwise it picks a free file name, creates the file and files the
// item in both indexes. Changes are flagged and saved on Close. Because the source records hold
// bare pointers, an item has to leave its record before its set destroys it.
const wchar_t kDefaultSet[] = L"default";

bool IsEmpty(const wchar_t* text) { return text == nullptr || *text == L'\0'; }

// An item of 32 by 16 gets the key "32-16". RemoveItem builds the key again, so an item's size
// must not change while it is filed.
std::wstring SizeKey(const CQVSImageCacheItem* item) {
  CQVString key;
  key.Format(L"%u-%u", static_cast<unsigned>(item->GetWidth()), static_cast<unsigned>(item->GetHeight()));
  return key.GetString();
}

}  // namespace

CQVSImageCacheSet::CQVSImageCacheSet(CQVSImageCacheFile* file, const wchar_t* name, const wchar_t* folder)
    : m_pFile(file), m_strName(name), m_strFolder(folder) {}

CQVSImageCacheSet::~CQVSImageCacheSet() = default;

// The pointer is borrowed from the set and ends when AddItem replaces that name or the set is
// destroyed.
CQVSImageCacheItem* CQVSImageCacheSet::FindItem(const wchar_t* fileName) const {
  if (fileName == nullptr) return nullptr;
  const auto it = m_items.find(fileName);
  return it == m_items.end() ? nullptr : it->second.get();
}

CQVSImageCacheItem* CQVSImageCacheSet::AddItem(std::unique_ptr<CQVSImageCacheItem> item) {
  // Indexing makes an empty slot for a new name, so the test below tells a replacement from a
  // first item.
  std::unique_ptr<CQVSImageCacheItem>& slot = m_items[item->GetFileName().GetString()];
  // The source of an earlier item of this name must not keep a pointer to it.
  if (slot && m_pFile != nullptr) m_pFile->ForgetItem(slot.get());
  // This assignment destroys the earlier item, and ForgetItem reads that item's source and size,
  // so it has to run first.
  slot = std::move(item);
  return slot.get();
}

CQVSImageCacheSource::CQVSImageCacheSource(const wchar_t* src) : m_strSrc(src) {}

void CQVSImageCacheSource::AddItem(CQVSImageCacheItem* item) {
  const std::wstring key = SizeKey(item);
  CQVSImageCacheItem*& slot = m_items[key];
  if (slot != nullptr && slot != item) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheSource::AddItem", __LINE__,
                   L"item by key already exist:src=%s,key=%s\n", m_strSrc.GetString(), key.c_str());
  }
  // The latest item takes the slot even after a clash is logged; the earlier one still belongs to
  // its set.
  slot = item;
}

void CQVSImageCacheSource::RemoveItem(const CQVSImageCacheItem* item) {
  const auto it = m_items.find(SizeKey(item));
  // The pointer is compared as well as the key, so a newer item of the same size stays filed.
  if (it != m_items.end() && it->second == item) m_items.erase(it);
}

CQVSImageCacheFile::CQVSImageCacheFile(CQVSSet* set) : m_pSet(set) {}

CQVSImageCacheFile::~CQVSImageCacheFile() { Close(); }

void CQVSImageCacheFile::Close() {
  // Saving comes before the clearing below, while the sets and the index path are still there.
  if (m_bOpen && m_bChanged) Save();
  // The sources go before the sets because they point at items the sets own.
  m_sources.clear();
  m_sets.clear();
  m_strIndexPath.Clear();
  m_strBaseFolder.Clear();
  m_bOpen = m_bChanged = FALSE;
}

CQVSImageCacheSet* CQVSImageCacheFile::FindSet(const wchar_t* name) const {
  if (name == nullptr) return nullptr;
  const auto it = m_sets.find(name);
  return it == m_sets.end() ? nullptr : it->second.get();
}

CQVSImageCacheSource* CQVSImageCacheFile::FindSource(const wchar_t* src) const {
  if (src == nullptr) return nullptr;
  const auto it = m_sources.find(src);
  return it == m_sources.end() ? nullptr : it->second.get();
}

void CQVSImageCacheFile::AddItem(CQVSImageCacheItem* item) {
  std::unique_ptr<CQVSImageCacheSource>& source = m_sources[item->GetSrc().GetString()];
  if (!source) source = std::make_unique<CQVSImageCacheSource>(item->GetSrc());
  source->AddItem(item);
}

// Only the item's entry is removed; its source record stays, even when it becomes empty.
void CQVSImageCacheFile::ForgetItem(const CQVSImageCacheItem* item) {
  if (CQVSImageCacheSource* source = FindSource(item->GetSrc())) source->RemoveItem(item);
}

// The name must not be null, as it becomes the map key; FindAndCreateCache puts the default name
// in place of an empty one first. A new set marks the cache changed even if no copy follows.
CQVSImageCacheSet* CQVSImageCacheFile::FindOrMakeSet(const wchar_t* name) {
  if (CQVSImageCacheSet* set = FindSet(name)) return set;
  std::unique_ptr<CQVSImageCacheSet>& slot = m_sets[name];
  slot = std::make_unique<CQVSImageCacheSet>(this, name, L"");
  m_bChanged = TRUE;
  return slot.get();
}

// Returns an existing copy, or null with a usable name in freeName. If both the plain and the
// hashed name are taken, freeName stays empty and the callers treat that as a failure.
CQVSImageCacheItem* CQVSImageCacheFile::FindCopy(CQVSImageCacheSet* set, const wchar_t* src, int width,
                                                 int height, const wchar_t* mime, CQVString* freeName) const {
  // A copy is known by its source, not by its name alone: a second source of
  // the same file title gets a name of its own.
  const CQVString plain = MakeImageCacheFileName(src, width, height, mime);
  const CQVString hashed = MakeImageCacheFileNameOf(plain, src);
  CQVSImageCacheItem* first = set ? set->FindItem(plain) : nullptr;
  // The comparison is exact: the same path in another letter case counts as another source.
  if (first != nullptr && std::wcscmp(first->GetSrc(), src) == 0) return first;
  CQVSImageCacheItem* second = set ? set->FindItem(hashed) : nullptr;
  if (second != nullptr && std::wcscmp(second->GetSrc(), src) == 0) return second;
  // Sets of one folder share its files: a name another set holds for another
  // source is not free either.
  const wchar_t* folder = set ? set->GetFolder().GetString() : L"";
  // With no set yet the folder is empty, as it is for a set made by FindOrMakeSet, so the check
  // covers the folder the new set will use.
  freeName->Clear();
  if (first == nullptr && !NameHeldForOther(folder, plain, src))
    *freeName = plain;
  else if (second == nullptr && !NameHeldForOther(folder, hashed, src))
    *freeName = hashed;
  return nullptr;
}

// An item of the same source does not block the name, so sets that share a folder can share one
// file.
bool CQVSImageCacheFile::NameHeldForOther(const wchar_t* folder, const wchar_t* fileName,
                                          const wchar_t* src) const {
  for (const auto& [name, set] : m_sets) {
    if (std::wcscmp(set->GetFolder(), folder) != 0) continue;
    const CQVSImageCacheItem* item = set->FindItem(fileName);
    if (item != nullptr && std::wcscmp(item->GetSrc(), src) != 0) return true;
  }
  return false;
}

CQVSImageCacheItem* CQVSImageCacheFile::MakeCopy(std::unique_ptr<CQVSImageCacheItem> item,
                                                 const wchar_t* what) {
  // Callers pass a null item to report a failure through this same log line. If the file cannot be
  // created, the item is destroyed here and neither index sees it.
  if (item == nullptr || item->CreateFileW() != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::FindAndCreateCache", __LINE__,
                   L"create image cache failed:resource=%s\n", what);
    return nullptr;
  }
  // GetSet is evaluated before the item is moved into the call, an order C++17 guarantees. The set
  // owns the item before its source record gets the pointer.
  CQVSImageCacheItem* filed = item->GetSet()->AddItem(std::move(item));
  AddItem(filed);
  m_bChanged = TRUE;
  return filed;
}

CQVSImageCacheItem* CQVSImageCacheFile::FindAndCreateCache(const wchar_t* setName, CQVSResImage* resource,
                                                           int width, int height, const wchar_t* mime) {
  if (!m_bOpen || resource == nullptr) return nullptr;
  if (IsEmpty(setName)) setName = kDefaultSet;
  const CQVString src = resource->GetSourcePath();
  // The extension of the source decides the format only when the caller gives none.
  if (IsEmpty(mime)) mime = QvGetMimeByExtension(src);
  if (mime == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::FindAndCreateCache", __LINE__,
                   L"image output mime not support:pszImageFile=%s\n", src.GetString());
    return nullptr;
  }
  CQVString fileName;
  // FindSet is used rather than FindOrMakeSet, so a request answered from the cache neither
  // creates a set nor marks a change.
  if (CQVSImageCacheItem* found = FindCopy(FindSet(setName), src, width, height, mime, &fileName))
    return found;
  CQVSImageCacheSet* set = FindOrMakeSet(setName);
  if (set == nullptr || fileName.IsEmpty()) return MakeCopy(nullptr, resource->GetId());
  return MakeCopy(std::make_unique<CQVSImageCacheItem>(set, resource, resource->GetId(), src, mime, width,
                                                       height, fileName),
                  resource->GetId());
}

CQVSImageCacheItem* CQVSImageCacheFile::FindAndCreateCache(const wchar_t* imageText, int width, int height,
                                                           const wchar_t* mime) {
  if (!m_bOpen || IsEmpty(imageText)) return nullptr;
  // "#logo" asks for the image resource "logo" and goes through the overload above; other text is
  // taken as the source itself.
  if (imageText[0] == L'#') {
    CQVSResImage* resource = m_pSet ? m_pSet->FindImage(imageText + 1) : nullptr;
    if (resource == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::FindAndCreateCache", __LINE__,
                     L"image resource not find:res=%s\n", imageText + 1);
      return nullptr;
    }
    return FindAndCreateCache(kDefaultSet, resource, width, height, mime);
  }
  // Here the format is not derived from the extension, so the caller has to name it.
  if (IsEmpty(mime)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::FindAndCreateCache", __LINE__,
                   L"image output mime not support:pszImageFile=%s\n", imageText);
    return nullptr;
  }
  CQVString fileName;
  if (CQVSImageCacheItem* found = FindCopy(FindSet(kDefaultSet), imageText, width, height, mime, &fileName))
    return found;
  CQVSImageCacheSet* set = FindOrMakeSet(kDefaultSet);
  if (set == nullptr || fileName.IsEmpty()) return MakeCopy(nullptr, imageText);
  return MakeCopy(
      std::make_unique<CQVSImageCacheItem>(set, nullptr, L"", imageText, mime, width, height, fileName),
      imageText);
}

// Deletes the files of the copies filed under this source, in every size. The items stay in their
// sets and in the source record.
int CQVSImageCacheFile::DeleteAllCacheFile(const wchar_t* sourcePath) {
  if (!m_bOpen) return QVS_OK;
  CQVSImageCacheSource* source = FindSource(sourcePath);
  if (source == nullptr) return QVS_E_NOTFOUND;
  for (const auto& [key, item] : source->Items()) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::DeleteAllCacheFile", __LINE__,
                   L"delete cached file:%s\n", item->GetFilePath());
    item->DeleteFileW();
  }
  return QVS_OK;
}

CQVString MakeImageCacheFileName(const wchar_t* source, int width, int height, const wchar_t* mime) {
  CQVString title;
  QvGetFileTitle(source, title);
  CQVString name;
  // The title "logo" at 32 by 16 with the extension "png" gives "logo_32_16.png".
  name.Format(L"%s_%u_%u.%s", title.GetString(), static_cast<unsigned>(width), static_cast<unsigned>(height),
              QvGetExtensionByMime(mime));
  return name;
}

// Puts a hash of the source path before the extension, so sources with equal titles get different
// names unless their hashes collide. The hash depends on the text alone, so the same path gives
// the same name in every run.
CQVString MakeImageCacheFileNameOf(const CQVString& name, const wchar_t* source) {
  std::uint32_t hash = 2166136261u;
  for (const unsigned char byte : win::ToUtf8(source ? source : L"")) {
    hash ^= byte;
    // The unsigned product wraps at 32 bits, which keeps the hash within the eight hex digits
    // written below.
    hash *= 16777619u;
  }
  const std::wstring text(name.GetString());
  // The last dot is used because the title may hold dots itself: "a.b_32_16.png" splits into
  // "a.b_32_16" and ".png".
  const size_t dot = text.rfind(L'.');
  const std::wstring stem = dot == std::wstring::npos ? text : text.substr(0, dot);
  const std::wstring extension = dot == std::wstring::npos ? std::wstring() : text.substr(dot);
  CQVString out;
  out.Format(L"%s_%08x%s", stem.c_str(), static_cast<unsigned>(hash), extension.c_str());
  return out;
}

// Accepts a single path component: "a.b" passes, while "a/b", "." and ".." do not. Null counts as
// empty, and the caller decides whether that is accepted.
bool IsPlainCacheName(const wchar_t* name, bool emptyAllowed) {
  if (name == nullptr || *name == L'\0') return emptyAllowed;
  if (std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0) return false;
  return std::wcspbrk(name, L"/\\") == nullptr;
}

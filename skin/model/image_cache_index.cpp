// The image cache's index "imagecache.xml": placing the cache beside the
// program, reading, creating and saving the index.
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/module.h"
#include "platform/win/path_encoding.h"
#include "skin/model/image_cache.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_files.h"
#include "skin/toolkit/skin_log.h"

namespace {

constexpr UINT kUtf8CodePage = 65001;

// A missing attribute reads as empty text. ReadIndex relies on this: an absent folder means a set
// without a sub-folder, and an absent filename is refused as a name.
std::wstring Attr(const pugi::xml_node& node, const char* name) {
  return win::FromUtf8(node.attribute(name).as_string());
}

// The text before the last separator of a path (either kind); empty without one.
std::wstring FolderOf(const wchar_t* path) {
  // Both separators count because the paths here mix them: the program "C:\app\skin.exe" gives
  // "C:\app", Open makes "C:\app/imagecache.xml" of it, and SetPaths cuts that back to "C:\app" at
  // the '/'.
  const std::wstring p(path);
  const size_t sep = p.find_last_of(L"\\/");
  return sep == std::wstring::npos ? std::wstring() : p.substr(0, sep);
}

// pugixml hands over the saved document in pieces, so each call appends to the text instead of
// replacing it.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

// Derives all three paths from the index path, so they stay in step. An item copies the cache
// folder into its own path on the first GetFilePath call and keeps it; a later change here does
// not reach that item.
void CQVSImageCacheFile::SetPaths(const wchar_t* indexPath) {
  m_strIndexPath.Assign(indexPath);
  m_strBaseFolder.Assign(FolderOf(indexPath).c_str());
  m_strCacheFolder.Assign((std::wstring(m_strBaseFolder.GetString()) + L"/image.cache").c_str());
}

int CQVSImageCacheFile::Open() {
  if (m_bOpen) return 4;
  wchar_t module[MAX_PATH + 1] = {};
  // A name cut at the buffer's end would place the cache in another folder.
  const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
  // GetModuleFileNameW returns 0 on failure and the given size when the name is cut, so with
  // MAX_PATH at 260 the longest accepted name has 259 characters.
  if (length == 0 || length >= MAX_PATH) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::Open", __LINE__,
                   L"program file name not usable:len=%u\n", static_cast<unsigned>(length));
    return QVS_E_FILEOPEN;
  }
  const std::wstring base = FolderOf(module);
  const std::wstring index = base + L"/imagecache.xml";
  SetPaths(index.c_str());
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSImageCacheFile::Open", __LINE__,
                 L"open image cache xml file:%s\n", index.c_str());
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSImageCacheFile::Open", __LINE__, L"image cache dir=%s\n",
                 base.c_str());
  if (GetFileAttributesW(index.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // Create writes the index only, so the folder for the copies has to be made here. On the other
    // branch Load makes it itself.
    QvCreateDirectories(m_strCacheFolder);
    return Create(index.c_str());
  }
  return Load(index.c_str());
}

// Fills the sets first and opens the cache last. Every failure returns before m_bOpen is set, so
// the cache stays closed and another Load or Open can be tried.
int CQVSImageCacheFile::Load(const wchar_t* indexPath) {
  if (m_bOpen) return 4;
  if (indexPath == nullptr) return QVS_E_INVALIDARG;
  const int length = QvGetFileLength(indexPath);
  if (length <= 0) return QVS_E_INVALIDARG;
  // Zero-filled beyond the file, so that the text always ends.
  std::unique_ptr<char[]> bytes;
  try {
    bytes = std::make_unique<char[]>(static_cast<size_t>(length) + 32);
  } catch (const std::bad_alloc&) {
    return QVS_E_OUTOFMEMORY;
  }
  FILE* file = std::fopen(win::NativePath(indexPath).c_str(), "rb");
  if (file == nullptr) return QVS_E_FILEOPEN;
  const size_t read = std::fread(bytes.get(), 1, static_cast<size_t>(length), file);
  std::fclose(file);
  // Gets the count really read, not the length asked for, so after a short read the zero bytes
  // behind the text are not parsed.
  const int code = ReadIndex(bytes.get(), read);
  if (code != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::Load", __LINE__,
                   L"load image cache xml file failed:ret=%d,file=%s\n", code, indexPath);
    return code;
  }
  m_nCodePage = kUtf8CodePage;
  SetPaths(indexPath);
  QvCreateDirectories(m_strCacheFolder);
  // Cleared after ReadIndex, so that filing the items just read cannot count as a change that
  // Close would have to save.
  m_bChanged = FALSE;
  m_bOpen = TRUE;
  return QVS_OK;
}

int CQVSImageCacheFile::ReadIndex(const char* text, size_t length) {
  pugi::xml_document doc;
  // Both QVS_E_BADXML results come before the first set is touched, so a text that is refused
  // leaves m_sets and m_sources as they were.
  if (!doc.load_buffer(text, length, pugi::parse_default, pugi::encoding_utf8)) return QVS_E_BADXML;
  const pugi::xml_node root = doc.document_element();
  if (!root || std::strcmp(root.name(), "qvskin") != 0) return QVS_E_BADXML;
  for (pugi::xml_node caches = root.child("caches"); caches; caches = caches.next_sibling("caches")) {
    const std::wstring name = Attr(caches, "name");
    const std::wstring folder = Attr(caches, "folder");
    // Names from the file must not lead out of the cache folder.
    if (!IsPlainCacheName(folder.c_str(), true)) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::Load", __LINE__,
                     L"image cache folder not allowed:name=%s,folder=%s\n", name.c_str(), folder.c_str());
      continue;
    }
    auto made = std::make_unique<CQVSImageCacheSet>(this, name.c_str(), folder.c_str());
    // Kept as a plain pointer because the move into m_sets below leaves `made` empty, while the
    // item loop still needs the set.
    CQVSImageCacheSet* set = made.get();
    // A later set of the same name takes the place of the earlier.
    if (auto old = m_sets.find(name); old != m_sets.end()) {
      // The sources hold plain pointers to the items. They must be taken out before the assignment
      // below destroys the old set with its items, or the sources would keep dangling pointers.
      for (const auto& [fileName, item] : old->second->Items()) ForgetItem(item.get());
    }
    m_sets[name] = std::move(made);
    for (pugi::xml_node node = caches.child("item"); node; node = node.next_sibling("item")) {
      const std::wstring fileName = Attr(node, "filename");
      const std::wstring src = Attr(node, "src");
      if (!IsPlainCacheName(fileName.c_str(), false)) {
        CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::Load", __LINE__,
                       L"image cache file name not allowed:src=%s,filename=%s\n", src.c_str(),
                       fileName.c_str());
        continue;
      }
      // Each item is filed twice: the inner call gives it to the set, which owns it, and the outer
      // one lists the returned pointer under its source. The resource is null because the index
      // keeps only its text in "res". A width or height that is missing or no number reads as 0.
      AddItem(set->AddItem(std::make_unique<CQVSImageCacheItem>(
          set, nullptr, Attr(node, "res").c_str(), src.c_str(), Attr(node, "mime").c_str(),
          node.attribute("width").as_int(), node.attribute("height").as_int(), fileName.c_str())));
    }
  }
  return QVS_OK;
}

// Builds the whole document in memory from the sets and their items; the sources are not written,
// since ReadIndex files them again from each item's "src".
std::string CQVSImageCacheFile::BuildIndex() const {
  pugi::xml_document doc;
  // Added by hand to name the encoding: pugixml's own default declaration carries only the
  // version, and it is left out when the document already has one.
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("qvskin");
  // Sets and items in name order, so that an unchanged cache writes the same file.
  std::vector<const CQVSImageCacheSet*> sets;
  for (const auto& [name, set] : m_sets) sets.push_back(set.get());
  std::sort(sets.begin(), sets.end(), [](const CQVSImageCacheSet* a, const CQVSImageCacheSet* b) {
    return std::wcscmp(a->GetName(), b->GetName()) < 0;
  });
  for (const CQVSImageCacheSet* set : sets) {
    pugi::xml_node caches = root.append_child("caches");
    caches.append_attribute("name") = win::ToUtf8(set->GetName().GetString()).c_str();
    caches.append_attribute("folder") = win::ToUtf8(set->GetFolder().GetString()).c_str();
    std::vector<const CQVSImageCacheItem*> items;
    for (const auto& [name, item] : set->Items()) items.push_back(item.get());
    // File names are the keys of the set's map, so no two items compare equal and the order is the
    // same on each save.
    std::sort(items.begin(), items.end(), [](const CQVSImageCacheItem* a, const CQVSImageCacheItem* b) {
      return std::wcscmp(a->GetFileName(), b->GetFileName()) < 0;
    });
    for (const CQVSImageCacheItem* item : items) {
      pugi::xml_node node = caches.append_child("item");
      // The attribute names must match those ReadIndex asks for; a name changed on one side only
      // would read back as empty or 0.
      node.append_attribute("res") = win::ToUtf8(item->GetRes().GetString()).c_str();
      node.append_attribute("src") = win::ToUtf8(item->GetSrc().GetString()).c_str();
      node.append_attribute("mime") = win::ToUtf8(item->GetMime().GetString()).c_str();
      node.append_attribute("width") = item->GetWidth();
      node.append_attribute("height") = item->GetHeight();
      node.append_attribute("filename") = win::ToUtf8(item->GetFileName().GetString()).c_str();
    }
  }
  StringWriter writer;
  doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
  return writer.text;
}

BOOL CQVSImageCacheFile::WriteIndex(const wchar_t* path) const {
  // Built before the file is opened, because "w+b" empties an existing index at once.
  const std::string text = BuildIndex();
  FILE* file = std::fopen(win::NativePath(path).c_str(), "w+b");
  if (file == nullptr) return FALSE;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, as buffered bytes may fail to reach the disk only then.
  return std::fclose(file) == 0 && written ? TRUE : FALSE;
}

// Writes whatever sets the cache holds; with none, as on a first run, the index is a declaration
// and an empty "qvskin" root. The state changes only after the write has succeeded.
int CQVSImageCacheFile::Create(const wchar_t* indexPath) {
  if (indexPath == nullptr) return QVS_E_NULLARG;
  if (!WriteIndex(indexPath)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::Create", __LINE__,
                   L"create image cache xml file failed:file=%s\n", indexPath);
    return QVS_E_FILEOPEN;
  }
  // Open has already set the paths for this index, so they are derived again only for a different
  // one. A path that differs just in letter case counts as the same.
  if (wcscasecmp(indexPath, m_strIndexPath) != 0) SetPaths(indexPath);
  m_nCodePage = kUtf8CodePage;
  m_bOpen = TRUE;
  m_bChanged = FALSE;
  return QVS_OK;
}

// Writes even when nothing has changed; looking at the changed flag first is left to the caller,
// as Close does.
int CQVSImageCacheFile::Save() {
  if (!m_bOpen) return 3;
  if (!WriteIndex(m_strIndexPath)) {
    // The changed flag stays: the next save tries again.
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheFile::Save", __LINE__,
                   L"save image cache xml file failed:file=%s\n", m_strIndexPath.GetString());
    return QVS_E_FILEOPEN;
  }
  m_bChanged = FALSE;
  return QVS_OK;
}

// The skin set's image cache: made and opened on first use, deleted with the
// set's documents.
#include <memory>

#include "skin/model/image_cache.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_image.h"
#include "skin/toolkit/skin_log.h"

// Serves cached image copies for the set from one lazily created CQVSImageCacheFile. Both request
// methods get it through GetImageCacheFile and end in its FindAndCreateCache; they differ in how
// size and mime type are chosen. The object is stored before Open runs, so Open is tried once per
// object and later calls return the stored pointer without trying again. The set keeps ownership,
// and a request made after FreeImageCache builds and opens a new cache.
CQVSImageCacheFile* CQVSSet::GetImageCacheFile() {
  if (m_pImageCache != nullptr) return m_pImageCache.get();
  m_pImageCache = std::make_unique<CQVSImageCacheFile>(this);
  const int code = m_pImageCache->Open();
  if (code != QVS_OK) {
    // Kept closed for the life of the set: every request answers null.
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::GetImageCacheFile", __LINE__,
                   L"open image cache file failed:ret=%d\n", code);
    return nullptr;
  }
  return m_pImageCache.get();
}

CQVSImageCacheItem* CQVSSet::GetImageCache(const wchar_t* imageFile, const wchar_t* mime) {
  CQVSImageCacheFile* cache = GetImageCacheFile();
  if (cache == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::GetImageCache", __LINE__,
                   L"get image cache file failed:image=%s\n", imageFile);
    return nullptr;
  }
  return cache->FindAndCreateCache(imageFile, 16, 16, mime);
}

CQVSImageCacheItem* CQVSSet::GetImageCacheByExtension(const wchar_t* imageFile, int width, int height,
                                                      const wchar_t* extension) {
  // The extension is resolved first, so an unsupported one returns null without creating or
  // opening the cache.
  const wchar_t* mime = QvGetMimeByExtension(extension);
  if (mime == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::GetImageCacheByExtension", __LINE__,
                   L"image output extension not support:pszImageFile=%s\n", imageFile);
    return nullptr;
  }
  CQVSImageCacheFile* cache = GetImageCacheFile();
  if (cache == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSSet::GetImageCacheByExtension", __LINE__,
                   L"get image cache file failed:image=%s\n", imageFile);
    return nullptr;
  }
  return cache->FindAndCreateCache(imageFile, width, height, mime);
}

// Pointers obtained from GetImageCacheFile dangle after this; when no cache was made, the reset
// does nothing.
void CQVSSet::FreeImageCache() { m_pImageCache.reset(); }

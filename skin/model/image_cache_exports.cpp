#include "skin/model/image_cache_exports.h"

#include <cwchar>

#include "skin/model/image_cache.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"

int qvsCreateImageCache(void* skin, const wchar_t* image, int width, int height, const wchar_t* mime,
                        wchar_t* path, int pathSize) {
  if (skin == nullptr) return QVS_E_NULLSKIN;
  if (image == nullptr || path == nullptr) return QVS_E_NULLARG;
  if (width <= 0 || height <= 0 || pathSize <= 0) return QVS_E_INVALIDARG;
  CQVSImageCacheFile* cache = static_cast<CQVSSet*>(skin)->GetImageCacheFile();
  CQVSImageCacheItem* item = cache ? cache->FindAndCreateCache(image, width, height, mime) : nullptr;
  if (item == nullptr) return QVS_E_CREATEFAILED;
  const wchar_t* file = item->GetFilePath();
  const size_t length = std::wcslen(file);
  if (length >= static_cast<size_t>(pathSize)) return QVS_E_BUFFERTOOSMALL;
  std::wmemcpy(path, file, length + 1);
  return QVS_OK;
}

int qvsDeleteAllImageCacheFiles(void* skin, const wchar_t* source) {
  if (skin == nullptr) return QVS_E_NULLSKIN;
  if (source == nullptr) return QVS_E_NULLARG;
  CQVSImageCacheFile* cache = static_cast<CQVSSet*>(skin)->GetImageCacheFile();
  // A cache that could not be opened holds no copies.
  return cache ? cache->DeleteAllCacheFile(source) : QVS_OK;
}

#include "skin/model/image_cache_exports.h"

#include "skin/model/image_cache.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/skin_log.h"

int qvsCreateImageCache(void* skin, const wchar_t* image, LONG width, LONG height, const wchar_t* extension) {
  if (skin == nullptr) return QVS_E_NULLSKIN;
  if (image == nullptr) return QVS_E_NULLARG;
  CQVSImageCacheItem* item = static_cast<CQVSSet*>(skin)->GetImageCacheByExtension(
      image, static_cast<int>(width), static_cast<int>(height), extension);
  return item != nullptr ? QVS_OK : QVS_E_CREATEFAILED;
}

int qvsDeleteAllImageCacheFiles(void* skin, const wchar_t* image) {
  if (skin == nullptr) return QVS_E_NULLSKIN;
  if (image == nullptr) return QVS_E_NULLARG;
  CQVSImageCacheFile* cache = static_cast<CQVSSet*>(skin)->GetImageCacheFile();
  // A cache that could not be opened holds no copies; after the first request
  // the set hands it back closed, which is still no cache.
  if (cache == nullptr || !cache->IsOpen()) {
    CQVMlog::Write(g_pQVMlog, L'E', skin, L"qvsDeleteAllImageCacheFiles", __LINE__,
                   L"get image cache file failed:image=%s\n", image);
    return QVS_OK;
  }
  return cache->DeleteAllCacheFile(image);
}

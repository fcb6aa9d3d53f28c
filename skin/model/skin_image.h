// The shared image loader of an image resource (reference-counted, with a
// loaded flag) and the image cache types the skin model refers to. There is no
// image cache yet: a set's cache file is always none.
#pragma once

#include <memory>

#include "platform/gdi/plus/gdiplus.h"
#include "platform/win/stream.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_string.h"

class CQVSResImage;
class CQVSImage;

class CQVSImageCacheItem {
 public:
  virtual ~CQVSImageCacheItem() = default;
  // Releases a loader that belongs to this item.
  virtual void ReleaseLoader(CQVSImage* loader) = 0;
};

class CQVSImageCacheFile;

class CQVSImage {
 public:
  CQVSImage(CQVSResImage* resource, CQVSImageCacheItem* cacheItem);
  ~CQVSImage();
  CQVSImage(const CQVSImage&) = delete;
  CQVSImage& operator=(const CQVSImage&) = delete;

  // 0 on success.
  int Load(const wchar_t* fullPath);
  // Non-zero on success.
  int LoadFromStream(IStream* stream);

  int AddRef() { return ++m_nRef; }
  int Release() { return --m_nRef; }
  int GetRefCount() const { return m_nRef; }
  bool IsLoaded() const { return m_image != nullptr; }
  Gdiplus::Image* GetImage() const { return m_image.get(); }
  CQVSResImage* GetResource() const { return m_pRes; }
  CQVSImageCacheItem* GetCacheItem() const { return m_pCacheItem; }

 private:
  CQVSResImage* m_pRes;
  CQVSImageCacheItem* m_pCacheItem;
  int m_nRef = 0;
  std::unique_ptr<Gdiplus::Image> m_image;
};

// Splits a path at its last separator ('\' counts as '/'): the folder before it
// and the file name after it. A path without one, or whose only one is its first
// character, has an empty folder and the whole path as file name. Returns 1.
int SplitFilePath(const wchar_t* path, CQVString* folder, CQVString* file);

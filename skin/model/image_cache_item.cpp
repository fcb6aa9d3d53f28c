// An image cache item: one cached copy, its file, its shared picture and icon.
#include <memory>
#include <string>

#include "platform/win/files.h"
#include "skin/model/image_cache.h"
#include "skin/model/skin_image.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_image.h"
#include "skin/toolkit/skin_log.h"

// Touches no file and builds no path; path, picture and icon are made on first request. ReadIndex
// can therefore create items before Load has set the folders.
CQVSImageCacheItem::CQVSImageCacheItem(CQVSImageCacheSet* set, CQVSResImage* resource, const wchar_t* res,
                                       const wchar_t* src, const wchar_t* mime, int width, int height,
                                       const wchar_t* fileName)
    : m_pSet(set),
      m_pResource(resource),
      m_nWidth(width),
      m_nHeight(height),
      m_strRes(res),
      m_strSrc(src),
      m_strFileName(fileName),
      m_strMime(mime) {}

// The picture goes with the item whatever its reference count, so a pointer from GetImageLoader
// must not outlive the item. The cached file stays on disk for later runs.
CQVSImageCacheItem::~CQVSImageCacheItem() {
  if (m_hIcon != nullptr) DestroyIcon(m_hIcon);
}

const wchar_t* CQVSImageCacheItem::GetFilePath() {
  if (m_strPath.IsEmpty()) {
    std::wstring path(m_pSet->GetFile()->GetCacheFolder().GetString());
    // Example: cache folder "C:\app/image.cache", set folder "icons" and file name "a_16_16.png"
    // give "C:\app/image.cache/icons/a_16_16.png"; with an empty set folder the "/icons" part
    // drops out.
    if (!m_pSet->GetFolder().IsEmpty()) path += L"/" + std::wstring(m_pSet->GetFolder().GetString());
    path += L"/" + std::wstring(m_strFileName.GetString());
    m_strPath.Assign(path.c_str());
  }
  return m_strPath.GetString();
}

CQVSImage* CQVSImageCacheItem::GetImageLoader() {
  if (m_image != nullptr && m_image->IsLoaded()) {
    m_image->AddRef();
    return m_image.get();
  }
  // A picture left unloaded by an earlier failure is still here and is tried again. References are
  // added only on success, so a null result needs no ReleaseLoader.
  if (m_image == nullptr) {
    m_image = std::make_unique<CQVSImage>(m_pResource, this);
  }
  // A cached file that has gone is written again.
  if (GetFileAttributesW(GetFilePath()) == INVALID_FILE_ATTRIBUTES && CreateFileW() != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheItem::GetImageLoader", __LINE__,
                   L"fail create cached file:cached file=%s\n", GetFilePath());
    return nullptr;
  }
  if (!Load(m_image.get())) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheItem::GetImageLoader", __LINE__,
                   L"create image loader failed:cached file=%s\n", GetFilePath());
    return nullptr;
  }
  m_image->AddRef();
  return m_image.get();
}

void CQVSImageCacheItem::ReleaseLoader(CQVSImage* image) {
  // A picture that is not this item's own, or one already deleted, is ignored, so its count is
  // never touched here.
  if (image == nullptr || image != m_image.get()) return;
  const int count = image->Release();
  if (count < 0) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheItem::ReleaseLoader", __LINE__,
                   L"invalid image loader count:%d,file=%s\n", count, m_strSrc.GetString());
  } else if (count > 0) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSImageCacheItem::ReleaseLoader", __LINE__,
                   L"image loader remain count:ref=%d,file=%s\n", count, m_strSrc.GetString());
  } else {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSImageCacheItem::ReleaseLoader", __LINE__,
                   L"release image loader:file=%s\n", m_strSrc.GetString());
    // From here the caller's pointer is dead; the next GetImageLoader makes a new picture from the
    // cached file.
    m_image.reset();
  }
}

HICON CQVSImageCacheItem::GetImageHandle() {
  // The handle stays the item's: the destructor destroys it, so callers must not.
  if (m_hIcon == nullptr) m_hIcon = QvLoadIconFromImage(GetFilePath(), m_nWidth, m_nHeight);
  return m_hIcon;
}

int CQVSImageCacheItem::CreateFileW() {
  const wchar_t* path = GetFilePath();
  CQVSSet* skin = m_pSet->GetFile()->GetSkinSet();
  // Items read from the index have no resource and get 0. The OpenStream call below relies on
  // kQvsDocumentIdBase being above that.
  const DWORD objId = m_pResource ? m_pResource->GetObjId() : 0;
  // A packaged image is read from its stream.
  if (skin != nullptr && objId >= kQvsDocumentIdBase && skin->IsStorageOpen(objId)) {
    IStream* stream = m_pResource->OpenStream();
    if (stream == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheItem::CreateFileW", __LINE__,
                     L"lock image stram failed:resid=%s,src=%s\n", m_strRes.GetString(),
                     m_strSrc.GetString());
      return QVS_E_CREATEFAILED;
    }
    const int converted = QvConvertImageStream(stream, path, m_nWidth, m_nHeight, m_strMime);
    // Closed only after the conversion has read the stream, and on failure as well, so the result
    // is kept in a variable first.
    skin->CloseStorage(objId);
    return converted ? QVS_OK : QVS_E_CREATEFAILED;
  }
  return QvConvertImageFile(m_strSrc, path, m_nWidth, m_nHeight, m_strMime) ? QVS_OK : QVS_E_CREATEFAILED;
}

int CQVSImageCacheItem::DeleteFileW() {
  ::DeleteFileW(GetFilePath());
  // The system call's result is not looked at, so a file already gone counts as deleted. The item
  // stays listed, and GetImageLoader writes the file again.
  return QVS_OK;
}

int CQVSImageCacheItem::Load(CQVSImage* image) {
  // Success is 1 here, unlike the engine codes, where QVS_OK is 0; GetImageLoader tests it as a
  // truth value.
  if (image == nullptr || !image->Load(GetFilePath())) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImageCacheItem::Load", __LINE__,
                   L"load image file failed:resid=%s,src=%s\n", m_strRes.GetString(), GetFilePath());
    return 0;
  }
  return 1;
}

// The image cache: its index, sets, sources and items.
#include "skin/model/image_cache.h"

#include "skin/model/skin_image.h"
#include "skin/model/skin_types.h"

CQVSImageCacheItem::CQVSImageCacheItem(CQVSImageCacheSet* set, CQVSResImage* resource, const wchar_t* res,
                                       const wchar_t* src, const wchar_t* mime, int width, int height,
                                       const wchar_t* fileName)
    : m_pSet(set), m_pResource(resource), m_nWidth(width), m_nHeight(height), m_strRes(res), m_strSrc(src),
      m_strFileName(fileName), m_strMime(mime) {}

CQVSImageCacheItem::~CQVSImageCacheItem() { delete m_pImage; }

const wchar_t* CQVSImageCacheItem::GetFilePath() { return m_strPath.GetString(); }
CQVSImage* CQVSImageCacheItem::GetImageLoader() { return nullptr; }
void CQVSImageCacheItem::ReleaseLoader(CQVSImage* /*image*/) {}
HICON CQVSImageCacheItem::GetImageHandle() { return nullptr; }
int CQVSImageCacheItem::CreateFileW() { return QVS_E_CREATEFAILED; }
int CQVSImageCacheItem::DeleteFileW() { return QVS_OK; }
int CQVSImageCacheItem::Load(CQVSImage* /*image*/) { return 0; }

CQVSImageCacheSet::CQVSImageCacheSet(CQVSImageCacheFile* file, const wchar_t* name, const wchar_t* folder)
    : m_pFile(file), m_strName(name), m_strFolder(folder) {}
CQVSImageCacheSet::~CQVSImageCacheSet() = default;
CQVSImageCacheItem* CQVSImageCacheSet::FindItem(const wchar_t* /*fileName*/) const { return nullptr; }
void CQVSImageCacheSet::AddItem(CQVSImageCacheItem* item) { delete item; }

CQVSImageCacheSource::CQVSImageCacheSource(const wchar_t* src) : m_strSrc(src) {}
void CQVSImageCacheSource::AddItem(CQVSImageCacheItem* /*item*/) {}

CQVSImageCacheFile::CQVSImageCacheFile(CQVSSet* set) : m_pSet(set) {}
CQVSImageCacheFile::~CQVSImageCacheFile() { Close(); }
int CQVSImageCacheFile::Open() { return QVS_E_NOTSUPPORTED; }
int CQVSImageCacheFile::Load(const wchar_t* /*indexPath*/) { return QVS_E_NOTSUPPORTED; }
int CQVSImageCacheFile::Create(const wchar_t* /*indexPath*/) { return QVS_E_NOTSUPPORTED; }
int CQVSImageCacheFile::Save() { return 3; }
void CQVSImageCacheFile::Close() {
  m_sources.clear();
  m_sets.clear();
  m_bOpen = m_bChanged = FALSE;
}
CQVSImageCacheItem* CQVSImageCacheFile::FindAndCreateCache(const wchar_t*, CQVSResImage*, int, int, const wchar_t*) {
  return nullptr;
}
CQVSImageCacheItem* CQVSImageCacheFile::FindAndCreateCache(const wchar_t*, int, int, const wchar_t*) {
  return nullptr;
}
int CQVSImageCacheFile::DeleteAllCacheFile(const wchar_t* /*sourcePath*/) { return QVS_OK; }
CQVSImageCacheSet* CQVSImageCacheFile::FindSet(const wchar_t* /*name*/) const { return nullptr; }

CQVString MakeImageCacheFileName(const wchar_t* /*source*/, int /*width*/, int /*height*/, const wchar_t* /*mime*/) {
  return CQVString();
}

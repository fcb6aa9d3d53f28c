#include "skin/model/skin_image.h"

#include <string>

#include "skin/toolkit/qv_string.h"

CQVSImage::CQVSImage(CQVSResImage* resource, CQVSImageCacheItem* cacheItem)
    : m_pRes(resource), m_pCacheItem(cacheItem) {}

CQVSImage::~CQVSImage() = default;

namespace {

std::unique_ptr<Gdiplus::Image> Checked(Gdiplus::Image* image) {
  std::unique_ptr<Gdiplus::Image> owned(image);
  if (owned && (owned->GetLastStatus() != Gdiplus::Ok || owned->GetWidth() == 0)) owned.reset();
  return owned;
}

}  // namespace

int CQVSImage::Load(const wchar_t* fullPath) {
  if (fullPath == nullptr) return QVS_E_FILEOPEN;
  auto image = Checked(Gdiplus::Image::FromFile(fullPath));
  if (!image) return QVS_E_CREATEFAILED;
  m_image = std::move(image);
  return QVS_OK;
}

int CQVSImage::LoadFromStream(IStream* stream) {
  if (stream == nullptr) return 0;
  auto image = Checked(Gdiplus::Image::FromStream(stream));
  if (!image) return 0;
  m_image = std::move(image);
  return 1;
}

int SplitFilePath(const wchar_t* path, CQVString* folder, CQVString* file) {
  std::wstring p(path ? path : L"");
  for (wchar_t& c : p) {
    if (c == L'\\') c = L'/';
  }
  const size_t last = p.rfind(L'/');
  if (last == std::wstring::npos || last == 0) {
    if (folder) folder->Clear();
    if (file) file->Assign(path ? path : L"");
    return 1;
  }
  if (folder) folder->Assign(p.substr(0, last).c_str());
  if (file) file->Assign(p.substr(last + 1).c_str());
  return 1;
}

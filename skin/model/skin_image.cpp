#include "skin/model/skin_image.h"

#include <string>

#include "skin/toolkit/qv_string.h"

// Working draft: loads and draws; the animation thread is still to come.

CQVSImage::CQVSImage(CQVSResImage* resource, CQVSImageCacheItem* cacheItem)
    : m_pRes(resource), m_pCacheItem(cacheItem) {}

CQVSImage::~CQVSImage() {
  Stop();
  m_image.reset();
  if (m_stream) m_stream->Release();
}

int CQVSImage::Load(const wchar_t* fullPath) {
  if (fullPath == nullptr) return 0;
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(fullPath));
  if (!image || image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0) return 0;
  m_image = std::move(image);
  return Decode(fullPath);
}

int CQVSImage::LoadFromStream(IStream* stream) {
  if (stream == nullptr) return 0;
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(stream));
  if (!image || image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0) return 0;
  m_image = std::move(image);
  return Decode(nullptr);
}

int CQVSImage::Decode(const wchar_t* /*source*/) {
  m_nWidth = m_image->GetWidth();
  m_nHeight = m_image->GetHeight();
  m_nFrameCount = 1;
  m_bLoaded = true;
  return 1;
}

int CQVSImage::StartAnimation() { return m_bLoaded ? 1 : 0; }
void CQVSImage::Stop() {}
int CQVSImage::AddListener(CQVSImageFrameListener* listener) {
  if (listener) listener->id = m_nNextListenerId;
  return m_nNextListenerId++;
}
void CQVSImage::RemoveListener(int /*id*/) {}
void CQVSImage::ResumeListener(int /*id*/) {}
int CQVSImage::SelectFrame(UINT /*frame*/) { return 0; }
void CQVSImage::AnimationLoop() {}
BOOL CQVSImage::NotifyListeners() { return FALSE; }
CQVString CQVSImage::SourcePath() const { return CQVString(); }

int CQVSImage::Draw(HDC dc, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, BOOL useKey,
                    COLORREF key, int matrixMode) {
  Gdiplus::Graphics graphics(dc);
  return DrawToGraphics(&graphics, dx, dy, dw, dh, sx, sy, sw, sh, useKey, key, matrixMode);
}

int CQVSImage::DrawToGraphics(Gdiplus::Graphics* graphics, int dx, int dy, int dw, int dh, int sx, int sy,
                              int sw, int sh, BOOL useKey, COLORREF key, int /*matrixMode*/) {
  if (graphics == nullptr || !m_image) return 0;
  Gdiplus::ImageAttributes attributes;
  if (useKey) {
    const Gdiplus::Color c(255, GetRValue(key), GetGValue(key), GetBValue(key));
    attributes.SetColorKey(c, c);
  }
  return graphics->DrawImage(m_image.get(), Gdiplus::Rect(dx, dy, dw, dh), sx, sy, sw, sh, Gdiplus::UnitPixel,
                             &attributes) == Gdiplus::Ok
             ? 1
             : 0;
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

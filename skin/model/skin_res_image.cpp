// Image resources: properties and the shared image loader.
#include <cwchar>

#include "skin/loader/skin_xml.h"
#include "skin/model/image_cache.h"
#include "skin/model/skin_image.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

namespace {

bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

ULONGLONG* ImageBits(CQVSObject* o) { return &static_cast<CQVSResImage*>(o)->m_ullBits; }

QVS_PROP_ROWS(kImageRows, QVS_IMAGE_PROPS)
const DWORD kImageFlags[] = {0};

}  // namespace

const QvsPropTable& CQVSResImage::Table() const {
  static const QvsPropTable table{kImageRows<CQVSResImage>, ImageBits, kImageFlags};
  return table;
}

CQVSResImage::CQVSResImage(DWORD objId, CQVSSet* set) : CQVSResTabled(QVS_OBJ_IMAGE, objId, set) {}

CQVSResImage::~CQVSResImage() = default;

// Null text for "value" leaves the file and its mark as they are, while empty text clears the file
// and marks it as set. For the other two names empty text still goes through the parser but sets
// no mark.
int CQVSResImage::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) {
  if (Is(name, L"value")) {
    if (text == nullptr) return QVS_OK;
    m_ullBits |= QvsImageProp::m_strFile;
    m_strFile.Assign(text);
  } else if (Is(name, L"transparentcolor")) {
    QvsParseIntColor(text, &m_transparentColor);
    if (!QvsIsEmpty(text)) m_ullBits |= QvsImageProp::m_transparentColor;
  } else if (Is(name, L"canadjust")) {
    // Anything that QvsParseBool does not answer with 1 counts as false.
    m_bCanAdjust = QvsParseBool(text) == 1 ? 1 : 0;
    if (!QvsIsEmpty(text)) m_ullBits |= QvsImageProp::m_bCanAdjust;
  } else {
    return CQVSResBase::PutPropText(name, text, origin, flags);
  }
  ReleaseCache();
  return QVS_OK;
}

int CQVSResImage::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  if (Is(name, L"value")) {
    // Unlike null text in PutPropText, a VARIANT without a string empties the file name and still
    // marks it as set.
    m_strFile.Assign(value->vt == VT_BSTR && value->bstrVal ? value->bstrVal : L"");
    m_ullBits |= QvsImageProp::m_strFile;
  } else if (Is(name, L"transparentcolor")) {
    m_transparentColor = static_cast<COLORREF>(value->lVal);
    m_ullBits |= QvsImageProp::m_transparentColor;
  } else if (Is(name, L"canadjust")) {
    m_bCanAdjust = value->boolVal;
    m_ullBits |= QvsImageProp::m_bCanAdjust;
  } else {
    return CQVSResBase::PutPropVar(name, value, origin, flags);
  }
  ReleaseCache();
  return QVS_OK;
}

CQVString CQVSResImage::GetSourcePath() {
  return m_pSet ? m_pSet->GetFullPath(m_dwObjId, m_strFile) : m_strFile;
}

IStream* CQVSResImage::OpenStream() {
  CQVSXml* doc = m_pSet ? m_pSet->FindDocument(m_dwObjId) : nullptr;
  return doc ? doc->OpenStream(doc->GetFullPath(m_strFile)) : nullptr;
}

int CQVSResImage::Load(CQVSImage* loader) {
  // The document decides the route: one with a package reads the image from a stream, while any
  // other, or an image outside a document, goes to the file path.
  if (m_dwObjId >= kQvsDocumentIdBase && m_pSet && m_pSet->IsStorageOpen(m_dwObjId)) {
    IStream* stream = OpenStream();
    if (stream == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResImage::Load", __LINE__,
                     L"lock image stram failed:resid=%s,src=%s\n", m_strId.GetString(),
                     m_strFile.GetString());
      return 0;
    }
    const int loaded = loader->LoadFromStream(stream);
    if (!loaded)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResImage::Load", __LINE__,
                     L"load image stram failed:resid=%s,src=%s\n", m_strId.GetString(),
                     m_strFile.GetString());
    // The stream is closed on both outcomes and before returning, so nothing may read from it
    // after this.
    m_pSet->CloseStorage(m_dwObjId);
    return loaded ? 1 : 0;
  }
  if (!loader->Load(GetSourcePath())) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResImage::Load", __LINE__,
                   L"load image file failed:resid=%s,src=%s\n", m_strId.GetString(), m_strFile.GetString());
    return 0;
  }
  return 1;
}

// A successful call adds one reference, to be given back through ReleaseLoader; a null result adds
// none and must not be released. A loader that is already loaded is handed out again without
// loading it anew.
CQVSImage* CQVSResImage::GetImageLoader() {
  if (m_loader && m_loader->IsLoaded()) {
    m_loader->AddRef();
    return m_loader.get();
  }
  if (m_loader == nullptr) {
    m_loader = std::make_unique<CQVSImage>(this, nullptr);
    // The new loader may get the address of the freed one, so the remembered address is forgotten
    // here.
    m_pReleased = nullptr;
  }
  if (!Load(m_loader.get())) return nullptr;  // the loader stays for a later attempt
  m_loader->AddRef();
  return m_loader.get();
}

// Takes back a reference from GetImageLoader. A loader that is not this image's current one goes
// to its cache item, if it has one, unless it is the loader freed last. For the image's own loader
// the result of Release decides: above 0 it stays, at 0 it is destroyed, below 0 the miscount is
// logged and the loader is kept.
void CQVSResImage::ReleaseLoader(CQVSImage* loader) {
  if (loader == nullptr) return;
  if (loader != m_loader.get()) {
    // Our loader released once too often is gone: report it without touching it.
    if (loader == m_pReleased) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResImage::ReleaseLoader", __LINE__,
                     L"invalid image loader count:%s,%d,file=%s\n", m_strId.GetString(), -1,
                     m_strFile.GetString());
      return;
    }
    if (loader->GetCacheItem()) loader->GetCacheItem()->ReleaseLoader(loader);
    return;
  }
  const int count = loader->Release();
  if (count == 0) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSResImage::ReleaseLoader", __LINE__,
                   L"release image loader:%s,file=%s\n", m_strId.GetString(), m_strFile.GetString());
    // reset() destroys the loader and nulls m_loader, so the next GetImageLoader starts afresh.
    // Just the address is kept, and a second release of it ends in the error branch above.
    m_loader.reset();
    m_pReleased = loader;
  } else if (count > 0) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSResImage::ReleaseLoader", __LINE__,
                   L"image loader remain count:%s,%d,file=%s\n", m_strId.GetString(), count,
                   m_strFile.GetString());
  } else {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResImage::ReleaseLoader", __LINE__,
                   L"invalid image loader count:%s,%d,file=%s\n", m_strId.GetString(), count,
                   m_strFile.GetString());
  }
}

CQVSImageCacheItem* CQVSResImage::GetCache(int width, int height) {
  CQVSImageCacheFile* cache = m_pSet ? m_pSet->GetImageCacheFile() : nullptr;
  if (cache == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResImage::GetCache", __LINE__,
                   L"get image cache file failed:res=%s\n", m_strId.GetString());
    return nullptr;
  }
  // The set "default", in the type of the image's own extension.
  return cache->FindAndCreateCache(nullptr, this, width, height, nullptr);
}

void CQVSResImage::SetSource(const wchar_t* file) {
  // Copied before PutPropText overwrites the member, since the listeners are told the old name.
  const CQVString old = m_strFile;
  PutPropText(L"value", file, L"API", nullptr);
  NotifyChanged(QVS_PROPCHANGE{L"value", old, 0, L"API", 0, this, nullptr});
}

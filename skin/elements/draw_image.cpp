// The image element: picture, margins, source rectangle, paint and clip modes.
#include <cstdio>
#include <cwchar>

#include "skin/elements/draw_elements.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

namespace {

bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

using I = CQVSDrawElementImage;
// Unchecked cast: kTable may be used with image elements only.
ULONGLONG* ImageBits(CQVSObject* o) { return &static_cast<I*>(o)->m_ullImageBits; }
QVS_PROP_ROWS(kImageRows, QVS_IMAGE_ELEMENT_PROPS)

// The four sides of the picture's source rectangle ("rectinfile").
constexpr ULONGLONG kRectInFile = QvsImageElementProp::m_leftInFile | QvsImageElementProp::m_topInFile |
                                  QvsImageElementProp::m_rightInFile | QvsImageElementProp::m_bottomInFile;
// Indexed by a row's changeIndex, here and directly in RemoveProp, so a row of the image table
// needs an index of 0 or 1.
const DWORD kImageFlags[] = {0x10, 0x12};
const QvsPropTable kTable{kImageRows<CQVSDrawElementImage>, ImageBits, kImageFlags};

// "src" is a second name of "picfile".
const wchar_t* RowName(const wchar_t* name) { return Is(name, L"src") ? L"picfile" : name; }

bool IsCacheProp(const wchar_t* name) {
  return Is(name, L"cachefile") || Is(name, L"cachewidth") || Is(name, L"cacheheight");
}

// The rows the accessors answer: all but the cache properties, which only the loader writes.
const QVS_PROPERTY* Row(const wchar_t* name) {
  // A null result sends the caller to the base class, so the cache names are treated there like
  // names this element does not know. "src" comes back as the "picfile" row, which is why callers
  // go on with row->name or RowName.
  return IsCacheProp(name) ? nullptr : QvsFindProp(kImageRows<CQVSDrawElementImage>, RowName(name));
}

}  // namespace

CQVSDrawElementImage::CQVSDrawElementImage(DWORD objId, CQVSSet* set)
    : CQVSDrawElement(QVS_OBJ_IMAGEELM, objId, set) {}

void CQVSDrawElementImage::CopyTo(CQVSObject* target) {
  CQVSDrawElement::CopyTo(target);
  auto* t = dynamic_cast<CQVSDrawElementImage*>(target);
  // A target of another kind keeps just the base properties copied above.
  if (t == nullptr) return;
  t->m_ullImageBits = m_ullImageBits;
  t->m_nLeftPart = m_nLeftPart;
  t->m_nTopPart = m_nTopPart;
  t->m_nRightPart = m_nRightPart;
  t->m_nBottomPart = m_nBottomPart;
  t->m_leftInFile = m_leftInFile;
  t->m_topInFile = m_topInFile;
  t->m_rightInFile = m_rightInFile;
  t->m_bottomInFile = m_bottomInFile;
  t->m_nPaintMode = m_nPaintMode;
  t->m_nImgHorzAlign = m_nImgHorzAlign;
  t->m_nImgVertAlign = m_nImgVertAlign;
  t->m_nClipMode = m_nClipMode;
  t->m_strPicFile = m_strPicFile;
  t->m_bCacheFile = m_bCacheFile;
  t->m_nCacheWidth = m_nCacheWidth;
  t->m_nCacheHeight = m_nCacheHeight;
  // Clone puts the copy in the same set, so an id already resolved stays good and spares the copy
  // a search.
  t->m_dwImageId = m_dwImageId;
}

std::unique_ptr<CQVSObject> CQVSDrawElementImage::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementImage>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

int CQVSDrawElementImage::GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) {
  // "rectinfile" stands for four edges at once, so it is handled ahead of the table and reports
  // one mask for all of them. Either out pointer may be null.
  if (Is(name, L"rectinfile")) {
    if (bits) *bits = &m_ullImageBits;
    if (mask) *mask = 0xF0;
    return QVS_OK;
  }
  if (Row(name) == nullptr) return CQVSDrawElement::GetPropFlag(name, bits, mask);
  return QvsTableFlag(this, kTable, RowName(name), bits, mask);
}

int CQVSDrawElementImage::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  if (Is(name, L"rectinfile")) {
    // Only the set-bits go; the four edge values stay in their fields.
    m_ullImageBits &= ~kRectInFile;
    if (flags) *flags |= 0x10;
    return QVS_OK;
  }
  const QVS_PROPERTY* row = Row(name);
  if (row == nullptr) return CQVSDrawElement::RemoveProp(name, origin, flags);
  QvsTableMark(this, kTable, row->name, false);
  // 0x800 is the set-bit of the "picfile" row, so removing "src" comes here too. With the id at 0,
  // GetResImage searches for the name on its next call.
  if (row->maskLow == 0x800) m_dwImageId = 0;  // the name stays and resolves again
  // QvsTableMark takes no change flags, so the row's own are added by hand.
  if (flags) *flags |= kImageFlags[row->changeIndex];
  return QVS_OK;
}

int CQVSDrawElementImage::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  // Goes to the table without Row, so unlike in the getters and setters the cache properties are
  // found here and can be marked as set.
  const int code = QvsTableMark(this, kTable, RowName(name), true);
  return code == kQvsNoRow ? CQVSDrawElement::MarkPropSet(name, origin, flags) : code;
}

int CQVSDrawElementImage::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits,
                                      ULONGLONG* mask) {
  // The combined rectangle has no text form. GetPropVar answers the same name with success, yet
  // leaves out, bits and mask untouched, so QVS_OK there does not mean that a value was delivered.
  if (Is(name, L"rectinfile")) return QVS_E_NOTSUPPORTED;
  if (Row(name) == nullptr) return CQVSDrawElement::GetPropText(name, out, bits, mask);
  return QvsTableGetText(this, kTable, RowName(name), out, bits, mask);
}

int CQVSDrawElementImage::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  if (Is(name, L"rectinfile")) return QVS_OK;  // success without a value
  const QVS_PROPERTY* row = Row(name);
  if (row == nullptr) return CQVSDrawElement::GetPropVar(name, out, bits, mask);
  // The member is read as a plain int, so a row of such a kind must be backed by an int field.
  // Bits and mask are filled separately, as the table getter is bypassed.
  if (row->kind >= QVS_PT_SPECIAL) {  // enumerations read as their numbers
    QvsTableFlag(this, kTable, row->name, bits, mask);
    QvsVarInt(out, *static_cast<int*>(row->member(this)));
    return QVS_OK;
  }
  return QvsTableGetVar(this, kTable, row->name, out, bits, mask);
}

int CQVSDrawElementImage::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                      DWORD* flags) {
  // Writes to the combined name are accepted and dropped; the rectangle is set as a whole through
  // SetRectInFile.
  if (Is(name, L"rectinfile")) return QVS_OK;
  const QVS_PROPERTY* row = Row(name);
  if (row == nullptr) return CQVSDrawElement::PutPropText(name, text, origin, flags);
  const int code = QvsTablePutText(this, kTable, row->name, text, flags);
  // The new name makes the old id stale. A name the set does not know gives 0, which GetResImage
  // takes up later; a failed write keeps the id.
  if (code == QVS_OK && row->maskLow == 0x800)
    m_dwImageId = m_pSet ? m_pSet->FindImageId(m_strPicFile) : 0;  // resolved at once
  return code;
}

int CQVSDrawElementImage::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                     DWORD* flags) {
  if (Is(name, L"rectinfile")) return QVS_OK;
  const QVS_PROPERTY* row = Row(name);
  if (row == nullptr) return CQVSDrawElement::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, kTable, row->name, value, flags);
  // Here the id is just dropped, and the search waits for the next GetResImage.
  if (code == QVS_OK && row->maskLow == 0x800) m_dwImageId = 0;
  return code;
}

CQVSResImage* CQVSDrawElementImage::GetResImage() {
  if (m_pSet == nullptr) return nullptr;
  // The search runs only while the id is 0, so whatever changes m_strPicFile must also reset or
  // renew m_dwImageId, or the former picture would go on being used.
  if (m_dwImageId == 0 && !m_strPicFile.IsEmpty()) {
    m_dwImageId = m_pSet->FindImageId(m_strPicFile);
    if (m_dwImageId == 0) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementImage::GetResImage", __LINE__,
                     L"image resource not find: %s\n", m_strPicFile.GetString());
      // The error logged above does not end the call: the set is asked to make the resource, and
      // only if that yields null does the id stay 0 and the result become null.
      CQVSResImage* made = m_pSet->FindOrCreateImage(m_strPicFile);
      m_dwImageId = made ? made->GetObjId() : 0;
    }
  }
  // An id that belongs to an object of another kind gives null through the cast.
  return m_dwImageId ? dynamic_cast<CQVSResImage*>(m_pSet->FindObject(m_dwImageId)) : nullptr;
}

void CQVSDrawElementImage::SetRectInFile(const wchar_t* text) {
  int x = 0, y = 0, w = 0, h = 0;
  // All four numbers must be read, or the rectangle and its set-bits stay as they were. A closing
  // parenthesis is optional, since it adds nothing to the count.
  if (text == nullptr || std::swscanf(text, L"%d,%d,%d,%d)", &x, &y, &w, &h) < 4) return;
  // Right and bottom are stored as distances from the left and top sides, not from their own.
  // "10,20,30,40" gives left 10, top 20, right 10 + 30 = 40 and bottom 20 + 40 = 60.
  auto set = [](CQVSPosValue& p, int value, BYTE side) {
    p.m_strRef.Clear();
    p.m_side = side;
    p.m_offset = value;
    p.m_scaled = value;  // picture pixels are not screen-scaled
  };
  set(m_leftInFile, x, QVS_SIDE_LEFT);
  set(m_topInFile, y, QVS_SIDE_TOP);
  set(m_rightInFile, x + w, QVS_SIDE_LEFT);
  set(m_bottomInFile, y + h, QVS_SIDE_TOP);
  // The four edges are marked together, matching RemoveProp, which clears them together.
  m_ullImageBits |= kRectInFile;
}

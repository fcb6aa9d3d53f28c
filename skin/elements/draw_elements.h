// The drawable leaf elements: line, rectangle, text and image. Each adds its
// own properties and set-bits to the draw element; none paints anything itself.
#pragma once

#include "skin/elements/draw_element.h"

class CQVSResFont;
class CQVSResImage;

// Line and rectangle: every own property is a table row.
class CQVSDrawElementTabled : public CQVSDrawElement {
 public:
  using CQVSDrawElement::CQVSDrawElement;
  QVS_DECLARE_PROP_OVERRIDES()

  ULONGLONG m_ullKindBits = 0;

 protected:
  virtual const QvsPropTable& KindTable() const = 0;
  // Whether RemoveProp answers for the row (a rectangle's style it does not).
  virtual bool Removable(const wchar_t* name) const;
};

class CQVSDrawElementLine : public CQVSDrawElementTabled {
 public:
  CQVSDrawElementLine(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

  int m_nLineStyle = 0;
  CQVSSizeValue m_penWidth{0, 1};  // a 1-pixel pen until "penwidth" is given
  CQVSColorValue m_lineColor;
  int m_nGradient = 0;
  CQVSColorValue m_gradientBegin;
  CQVSColorValue m_gradientEnd;

 protected:
  const QvsPropTable& KindTable() const override;
};

class CQVSDrawElementRect : public CQVSDrawElementTabled {
 public:
  CQVSDrawElementRect(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

  int m_nRectStyle = 1;
  CQVSSizeValue m_roundWidth;
  CQVSSizeValue m_roundHeight;
  CQVSColorValue m_fillColor;
  int m_nGradient = 0;
  CQVSColorValue m_gradientBegin;
  CQVSColorValue m_gradientEnd;
  CQVSBorderValue m_borderLeft, m_borderRight, m_borderTop, m_borderBottom;

 protected:
  const QvsPropTable& KindTable() const override;
  bool Removable(const wchar_t* name) const override;
};

class CQVSDrawElementText : public CQVSDrawElement {
 public:
  CQVSDrawElementText(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) override;
  QVS_DECLARE_PROP_OVERRIDES()
  int TogglePropValue(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;

  CQVSResFont* GetFontRes();
  CQVSResFont* GetDisableFontRes();
  int HasTextColor(int enabled);
  COLORREF GetTextColor(int enabled);
  int GetTextBackColor(int enabled, COLORREF* color);
  int SetElmTxtInfo(const QVSELMTXTINFO* info, DWORD* flags);

  ULONGLONG m_ullTextBits = 0;
  CQVString m_strContent;
  int m_bMultiline = 0;
  CQVSColorValue m_textColor;
  CQVString m_strFont;
  CQVString m_strDisableFont;
  int m_nTxtHorzAlign = 1;
  int m_nTxtVertAlign = 1;
  int m_bEllipsis = 0;
  // A single line wider than its box is drawn in a smaller size of its font.
  int m_bFitFont = 0;
  DWORD m_dwFontId = 0;
  DWORD m_dwDisableFontId = 0;

 private:
  CQVSResFont* ResolveFont(const CQVString& name, DWORD* cachedId);
  int WriteLines(const wchar_t* name, int parsed, DWORD* flags);
};

class CQVSDrawElementImage : public CQVSDrawElement {
 public:
  CQVSDrawElementImage(DWORD objId, CQVSSet* set);
  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) override;
  QVS_DECLARE_PROP_OVERRIDES()

  // The image resource of "picfile", made for the file when the set has none of that name.
  CQVSResImage* GetResImage();
  // The loader's "rectinfile": "x,y,width,height" sets the four source edges.
  void SetRectInFile(const wchar_t* text);

  ULONGLONG m_ullImageBits = 0;
  int m_nLeftPart = 0, m_nTopPart = 0, m_nRightPart = 0, m_nBottomPart = 0;
  CQVSPosValue m_leftInFile, m_topInFile, m_rightInFile, m_bottomInFile;
  int m_nPaintMode = 0;
  int m_nImgHorzAlign = 1;
  int m_nImgVertAlign = 1;
  int m_nClipMode = 0;
  CQVString m_strPicFile;
  int m_bCacheFile = 0;
  int m_nCacheWidth = 0;
  int m_nCacheHeight = 0;
  DWORD m_dwImageId = 0;
};

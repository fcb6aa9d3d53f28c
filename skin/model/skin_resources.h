// Skin resources: the section nodes of a document and the scripts, fonts,
// colours, images, cursors, commands and menus that elements and controls
// refer to by id.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/win/stream.h"
#include "skin/ctrlskins/menu_skin_item.h"
#include "skin/model/resource_props.h"
#include "skin/model/skin_object.h"
#include "skin/model/skin_props.h"
#include "skin/model/skin_values.h"

class CQVSImage;
class CQVSImageCacheItem;

class CQVSResBase : public CQVSObject {
 public:
  CQVSResBase(UINT type, DWORD objId, CQVSSet* set) : CQVSObject(type, objId, set) {}
  int GetKind() override { return 1; }
  // Drops a cached GDI object: 1 for fonts and colours, else 0.
  virtual int ReleaseCache() { return 0; }
};

// A section node ("Resource", "Fonts", ...): only "id" and "name"; its id is
// given without its set-bit.
class CQVSResSection : public CQVSResBase {
 public:
  CQVSResSection(UINT type, DWORD objId, CQVSSet* set, const wchar_t* id) : CQVSResBase(type, objId, set) {
    SetIdText(id);
  }
};

// A resource whose properties are all table rows.
class CQVSResTabled : public CQVSResBase {
 public:
  CQVSResTabled(UINT type, DWORD objId, CQVSSet* set) : CQVSResBase(type, objId, set) {}
  int GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;
  int RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  int HasProp(const wchar_t* name) override;

  ULONGLONG m_ullBits = 0;

 protected:
  virtual const QvsPropTable& Table() const = 0;
};

class CQVSResScript : public CQVSResTabled {
 public:
  CQVSResScript(DWORD objId, CQVSSet* set) : CQVSResTabled(QVS_OBJ_SCRIPT, objId, set) {}
  // 0 loaded; 27 without a script engine; 18 no stream; 15 refused or failed.
  int LoadScript();
  // The script's file inside the document's folder; 15 for a name that leaves it.
  int GetSourcePath(CQVString* path);

  CQVString m_strFile;
  BOOL m_bLoaded = FALSE;

 protected:
  const QvsPropTable& Table() const override;
};

class CQVSResFont : public CQVSResTabled {
 public:
  static constexpr int kFaceMax = 63;
  static constexpr int kSizeMax = 15;

  CQVSResFont(DWORD objId, CQVSSet* set);
  ~CQVSResFont() override;
  int ReleaseCache() override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  int RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;

  // The GDI font at the device's (or the screen's) resolution and the screen scale; cached.
  HFONT GetHFont(HDC dc);
  COLORREF GetTextColor() { return m_color.GetColor(); }
  // Parses "fontsize": digits and '.' times 100, points when "pt" follows, else pixels.
  void ParseSize();
  // The loader's writers of the face and size texts (cut to their maximum).
  void SetFace(const wchar_t* face);
  void SetSizeText(const wchar_t* size);

  CQVString m_strFace;
  CQVString m_strSize;
  int m_bBold = 0;
  int m_bItalic = 0;
  int m_bUnderline = 0;
  int m_nCodePage = 0;
  CQVSColorValue m_color;
  CQVSColorValue m_bkColor;
  int m_nSizeUnit = 0;  // 0 not parsed, 1 points, 2 pixels
  int m_nSize = 0;      // times 100
  HFONT m_hFont = nullptr;

 protected:
  const QvsPropTable& Table() const override;
};

class CQVSResColor : public CQVSResTabled {
 public:
  CQVSResColor(DWORD objId, CQVSSet* set) : CQVSResTabled(QVS_OBJ_COLOR, objId, set) {}
  ~CQVSResColor() override;
  int ReleaseCache() override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  // The colour's brush, made on demand.
  HBRUSH GetBrush();

  COLORREF m_value = 0;
  int m_bCanAdjust = 1;  // read by the loader only
  HBRUSH m_hBrush = nullptr;

 protected:
  const QvsPropTable& Table() const override;
};

class CQVSResImage : public CQVSResTabled {
 public:
  CQVSResImage(DWORD objId, CQVSSet* set);
  ~CQVSResImage() override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;

  // The shared loader with one more reference, or null when it cannot be loaded.
  CQVSImage* GetImageLoader();
  void ReleaseLoader(CQVSImage* loader);
  // 1 when the loader was loaded from the package stream or the file.
  int Load(CQVSImage* loader);
  // The image's stream in the document's package, or null; closed through the set.
  IStream* OpenStream();
  CQVString GetSourcePath();
  CQVSImageCacheItem* GetCache(int width, int height);
  // Sets "value" with origin "API" and tells the listeners (text = the old value).
  void SetSource(const wchar_t* file);

  CQVString m_strFile;
  COLORREF m_transparentColor = 0;
  int m_bCanAdjust = 0;
  std::unique_ptr<CQVSImage> m_loader;  // made on first use, freed when its last user lets go

 protected:
  const QvsPropTable& Table() const override;

 private:
  const CQVSImage* m_pReleased = nullptr;  // compared only, never used: the last loader freed
};

class CQVSResCursor : public CQVSResTabled {
 public:
  static constexpr int kPathMax = 259;

  CQVSResCursor(DWORD objId, CQVSSet* set) : CQVSResTabled(QVS_OBJ_CURSOR, objId, set) {}
  ~CQVSResCursor() override;
  // The cursor of the file, loaded on first use and kept.
  HCURSOR GetCursor();

  CQVString m_strFile;
  HCURSOR m_hCursor = nullptr;

 protected:
  const QvsPropTable& Table() const override;
};

class CQVSResCmd : public CQVSResTabled {
 public:
  CQVSResCmd(DWORD objId, CQVSSet* set) : CQVSResTabled(QVS_OBJ_CMD, objId, set) {}

  int m_nCode = 0;
  CQVString m_strTooltip;
  CQVString m_strMenu;

 protected:
  const QvsPropTable& Table() const override;
};

class CQVSResMenu : public CQVSResBase {
 public:
  CQVSResMenu(DWORD objId, CQVSSet* set) : CQVSResBase(QVS_OBJ_MENU, objId, set) {}
  void CopyTo(CQVSObject* target) override;

  std::vector<std::unique_ptr<CQVSMenuItemInfo>> m_items;
};

// Makes the section node of a type (1 to 8), or null.
std::unique_ptr<CQVSResBase> QvsCreateResSection(UINT type, DWORD objId, CQVSSet* set);

// The skin data of the host program's grid button panel (type 63): one group
// instance of the panel skin's item template per button item, named after
// the item and placed at its rectangle. The engine talks to the panel with
// the messages below.
#pragma once

#include <memory>

#include "platform/ui/controls/commctrl.h"
#include "skin/window/wnd_data.h"

// Engine to panel: the number of items.
constexpr UINT QVS_GBP_GETCOUNT = WM_USER + 67;
// Engine to panel (wParam index): a pointer to the item's record.
constexpr UINT QVS_GBP_GETITEM = WM_USER + 68;
// Panel to itself (lParam a tagQVSGRIDBTNNOTIFY): an item changed or was added.
constexpr UINT QVS_GBP_NOTIFY = WM_USER + 66;
// Panel to itself (wParam index): redraw the panel.
constexpr UINT QVS_GBP_REDRAW = WM_USER + 72;
// Notification codes.
constexpr int QVS_GBPN_ITEMCHANGED = -404;
constexpr int QVS_GBPN_ITEMADDED = -405;

// The panel's item record, as the host's control keeps it; the engine reads
// the rectangle, the name and the image file.
struct tagQVSGRIDBTNITEM {
  DWORD dwReserved[4];          // the host's own fields
  RECT rcItem;                  // client coordinates of the panel
  wchar_t szName[38];           // the item's name, inline
  const wchar_t* pszImageFile;  // the item's image file, or null
};

struct tagQVSGRIDBTNNOTIFY {
  NMHDR hdr;  // code QVS_GBPN_ITEMCHANGED or QVS_GBPN_ITEMADDED
  int nItem;
};

class CQVSDrawElementGroup;

class CQVSGridBbtnsPanelData : public CQVSWndData {
 public:
  CQVSGridBbtnsPanelData(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSGridBbtnsPanelData() override;
  static std::unique_ptr<CQVSWndPxy> Create(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  // A part name answers QVS_E_NOTSUPPORTED; none, the whole area.
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  void OnInitSkin() override;
  BOOL OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnStyleChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // A group instance of the item template for the item, with its image.
  void AddPanelButton(const tagQVSGRIDBTNITEM* item);
  // The item's instance realized again in the item's rectangle (nothing posted).
  void PlaceItem(const tagQVSGRIDBTNITEM* item);

 private:
  // The panel info's item template, or null.
  CQVSDrawElementGroup* ItemTemplate();

  const wchar_t* m_pszPlacing = nullptr;  // the name of the item PlaceItem is placing
  RECT m_rcPlacing{};                     // its rectangle, skin coordinates
};

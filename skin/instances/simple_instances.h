// The four simple drawn elements of a skin: a line along the top of its area,
// a rectangle with borders, a fill and rounded corners, a text with its font,
// colours, alignment and ellipsis that can size its element, and an image
// with its paint modes, colour key, recolouring and animation.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "skin/instances/element_instance.h"
#include "skin/instances/image_frame_relay.h"
#include "skin/model/skin_image.h"
#include "skin/toolkit/qv_dc.h"

// The rectangle a Draw paints (the area when none is given); false when a
// clip rectangle is given and misses it.
bool QvsDrawTarget(const RECT* rect, const RECT& area, const RECT* clip, RECT* out);

// The fixed size of an element that can size itself: the base's fixed width
// and height, and where a side is not fixed but sized automatically, the
// natural size (width, height) that natural() gives; natural() runs only then
// and answers false when it has none.
int QvsSelfSizedFixedSize(CQVSDrawElementInst& inst, CQVSInstHost* proxy, HDC dc, const RECT* rect,
                          BOOL autoWidth, BOOL* widthFixed, int* width, BOOL autoHeight, BOOL* heightFixed,
                          int* height, const std::function<bool(int*, int*)>& natural);

class CQVSDrawElementLineInst : public CQVSDrawElementInst {
 public:
  using CQVSDrawElementInst::CQVSDrawElementInst;
  ~CQVSDrawElementLineInst() override;
  int Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;
};

class CQVSDrawElementRectInst : public CQVSDrawElementInst {
 public:
  using CQVSDrawElementInst::CQVSDrawElementInst;
  ~CQVSDrawElementRectInst() override;
  int Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;
};

class CQVSDrawElementTextInst : public CQVSDrawElementInst {
 public:
  using CQVSDrawElementInst::CQVSDrawElementInst;
  ~CQVSDrawElementTextInst() override;

  int CreateDispatch() override;
  void ApplyChange(const QVSINSTCHANGE& change) override;
  const wchar_t* GetText(CQVString* out, const wchar_t* path) override;
  // 19 when the text equals "content".
  int SetText(const wchar_t* text, const wchar_t* path, int hint) override;
  BOOL IsLoaded() override { return m_bFormatReady; }
  BOOL Load(HDC dc) override;
  int GetFixedSize(CQVSInstHost* proxy, HDC dc, const RECT* rect, BOOL autoWidth, BOOL* widthFixed,
                   int* width, BOOL autoHeight, BOOL* heightFixed, int* height) override;
  int RealizeArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference, const wchar_t* part,
                  int hintX, int hintY, DWORD placement, int extra) override;
  int Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;

  UINT GetFormat() const { return m_nFormat; }

 private:
  void Measure(HDC dc);

  int m_bFormatReady = 0;
  int m_bMeasured = 0;
  int m_nMeasuredWidth = 0;
  int m_nTextWidth = 0;
  int m_nTextHeight = 0;
  UINT m_nFormat = 0;
  CQVString m_strLastText;
  // Text set at run time: this window's own. The definition is shared by
  // every window made from one skin window and keeps the skin's content.
  CQVString m_strContent;
  int m_bContentSet = 0;
};

// Where the pieces of a picture go: source rectangle (image pixels) into a
// destination rectangle. Pieces of no size are never handed over.
class CQVSImagePieceSink {
 public:
  virtual void Piece(int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) = 0;

 protected:
  ~CQVSImagePieceSink() = default;
};

// The layout of an image element's picture in a destination by its paint mode.
struct QVSIMAGELAYOUT {
  RECT source;  // image pixels
  RECT parts;   // left, top, right and bottom part sizes in image pixels
  int paintMode;
  int horzAlign;
  int vertAlign;
  float scaleX;
  float scaleY;
};
// Hands every piece of the picture laid into dest to the sink.
void QvsLayoutImagePieces(const QVSIMAGELAYOUT& layout, const RECT& dest, CQVSImagePieceSink& sink);

class CQVSDrawElementImageInst : public CQVSDrawElementInst, private CQVSFrameSink {
 public:
  // Takes the control skin's "clipcolor" now when "clipmode" is "ctrl".
  CQVSDrawElementImageInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl);
  ~CQVSDrawElementImageInst() override;

  BOOL NeedSaveBackground() override;
  // Any property change makes the cached picture out of date.
  void ApplyChange(const QVSINSTCHANGE& change) override;
  int SetProp(const wchar_t* name, const wchar_t* value, const wchar_t* path, int hint) override;
  // "picfile".
  int GetImage(CQVString* out, const wchar_t* path) override;
  BOOL IsLoaded() override;
  BOOL Load(HDC dc) override;
  int GetFixedSize(CQVSInstHost* proxy, HDC dc, const RECT* rect, BOOL autoWidth, BOOL* widthFixed,
                   int* width, BOOL autoHeight, BOOL* heightFixed, int* height) override;
  int Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;

  // The colour key a parent group hands its image children before they load
  // (clip mode "manual").
  void SetParentClipColor(COLORREF color);

  CQVSImage* GetLoadedImage() const { return m_pImage; }
  bool HasCachedPicture() const { return m_pCache != nullptr; }
  int GetClipModeInForce() const { return m_nClipModeInForce; }
  COLORREF GetClipColor() const { return m_clrClip; }
  // Whether the animation's frames are still wanted (cleared when found hidden).
  bool WantsFrames() const { return m_bWantsFrames.load(); }

 private:
  void OnImageFrame(UINT frame) override;
  // Animation thread: posts the frame to the window; 0 once frames are no longer wanted.
  static int FrameCallback(int reason, void* context);
  // Window thread: the window that shows the instance, for the frame messages.
  void TakeFrameWindow();
  // Registers the frame listener with the image, active.
  void Listen();
  // Lets go of the image: listener removed, reference dropped.
  void ReleaseImage();
  // The colour key and its clip mode in force for the loaded resource.
  void ChooseClipColor(const CQVSResImage& resource);
  int ColorEffect() const;
  QVSIMAGELAYOUT Layout() const;
  BOOL UseColorKey() const { return m_nClipModeInForce == 3 || m_nClipModeInForce == 4; }
  int PaintImage(int effect, HDC dc, const RECT& dest);
  int BuildCache();

  RECT m_rcSource{};
  RECT m_rcParts{};
  int m_nClipModeInForce = 0;
  COLORREF m_clrClip = 0xFFFFFF;
  int m_nColorEffect = 0;
  int m_bClipColorKnown = 0;
  CQVSImage* m_pImage = nullptr;
  CQVSImageFrameListener m_listener;
  int m_bListenerActive = 0;
  std::unique_ptr<CQVMemGraphics> m_pCache;
  float m_recolourMatrix[5][5] = {};  // the recolouring the appearance was last made with
  int m_bPictureStale = 1;            // what the cached picture shows changed (not only a layout pass)
  COLORREF m_clrCtrlClip = 0;         // the control skin's "clipcolor", taken at creation
  int m_bCtrlClip = 0;
  COLORREF m_clrParentClip = 0;  // set by the parent group ("manual")
  int m_bParentClip = 0;
  // Read by the animation thread.
  std::atomic<UINT_PTR> m_frameToken{0};  // this instance's frame sink
  std::atomic<HWND> m_hFrameWnd{nullptr};
  std::atomic<CQVSImage*> m_pFrameImage{nullptr};
  std::atomic<bool> m_bWantsFrames{false};
};

// The image instance: loads the picture of its image resource, chooses its
// colour key, follows the animation of a multi-frame picture and draws it
// directly or through a cached rendering at the area's size.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/inst_host.h"
#include "skin/instances/simple_instances.h"
#include "skin/model/image_cache.h"
#include "skin/model/recolour.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_screen.h"
#include "skin/toolkit/skin_log.h"

namespace {

// The first list is what a definition asks for, the second what ChooseClipColor settles on after
// checking which colours exist. kClipNo has no case there and falls to the default, which gives no
// key.
enum : int { kClipAuto = 0, kClipNo = 1, kClipCtrl = 2, kClipRes = 3, kClipManual = 4 };
enum : int { kInForceNone = 1, kInForceCtrl = 2, kInForceRes = 3, kInForceParent = 4 };
enum : int { kStyleNormal = 0, kStyleAuto = 1, kStyleGray = 2, kStyleGlobal = 3 };
enum : int { kCacheAuto = 0, kCacheNo = 1, kCacheYes = 2 };
constexpr int kModeNormal = 0, kModeStretch = 3, kModeStretchPartVert = 4, kModeStretchPartHorz = 5,
              kModeStretchPartAll = 6;
// Black is 0 and a valid COLORREF, so these bits, not the colour's value, tell whether a control
// definition or a resource has set one.
constexpr ULONGLONG kCtrlClipSet = 0x1;
constexpr ULONGLONG kResTransparentSet = 0x2;

// Null both for a null definition and for one of another type.
CQVSDrawElementImage* ImageDef(CQVSDrawElement* definition) {
  return dynamic_cast<CQVSDrawElementImage*>(definition);
}

bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

// By value: a generated id is made on each call, so a pointer into it would
// outlive its text.
CQVString IdOf(const CQVSDrawElement* definition) { return definition ? definition->GetId() : CQVString(); }

}  // namespace

// The listener carries a raw pointer to this object, through which the static callback finds its
// way back. The control's clip colour is copied once here; ChooseClipColor reads the copy at load.
CQVSDrawElementImageInst::CQVSDrawElementImageInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                                   CQVSCtrlInst* ctrl)
    : CQVSDrawElementInst(definition, controlDefinition, ctrl) {
  m_listener.callback = &CQVSDrawElementImageInst::FrameCallback;
  m_listener.context = this;
  if (controlDefinition != nullptr && (controlDefinition->m_ullInfoBits & kCtrlClipSet)) {
    m_clrCtrlClip = controlDefinition->m_clipColor.GetColor();
    m_bCtrlClip = 1;
  }
}

// The sink table and the image's listener both point at this object, so both must be detached
// before it is gone.
CQVSDrawElementImageInst::~CQVSDrawElementImageInst() { ReleaseImage(); }

// Only stored here: the key is chosen during Load, so a colour set while a picture is loaded
// counts from the next load on, and then only in kClipManual mode.
void CQVSDrawElementImageInst::SetParentClipColor(COLORREF color) {
  m_clrParentClip = color;
  m_bParentClip = 1;
}

BOOL CQVSDrawElementImageInst::IsLoaded() { return m_pImage != nullptr && m_pImage->IsLoaded(); }

// Draw uses the same test to paint frames directly instead of through the cached rendering.
BOOL CQVSDrawElementImageInst::NeedSaveBackground() {
  return m_pImage != nullptr && m_pImage->IsAnimated() && m_pImage->GetFrameCount() > 1;
}

int CQVSDrawElementImageInst::GetImage(CQVString* out, const wchar_t* /*path*/) {
  CQVSDrawElementImage* def = ImageDef(m_pDef);
  if (def == nullptr) return QVS_E_NOTSUPPORTED;
  if (out) out->Assign(def->m_strPicFile.GetString());
  return QVS_OK;
}

// The stale mark keeps Draw from reusing the cached rendering just because its size still matches.
// Draw looks at it only when m_bAppearanceChanged is set as well.
void CQVSDrawElementImageInst::ApplyChange(const QVSINSTCHANGE& change) {
  m_bPictureStale = 1;
  CQVSDrawElementInst::ApplyChange(change);
}

// The base class handles the value first. Its code is returned, but it does not decide whether the
// picture is dropped or the listener removed.
int CQVSDrawElementImageInst::SetProp(const wchar_t* name, const wchar_t* value, const wchar_t* path,
                                      int hint) {
  const int code = CQVSDrawElementInst::SetProp(name, value, path, hint);
  if (Is(name, L"src") || Is(name, L"picfile")) {
    // Nothing is loaded here: with m_pImage null, IsLoaded fails, and the next Draw or
    // GetFixedSize loads again from the definition.
    ReleaseImage();
  } else if (Is(name, L"visible") && m_pImage != nullptr && m_bListenerActive) {
    // Any value of "visible", even one that shows the element, ends the listening. The picture
    // stays loaded, and the next Draw that gets a target rectangle registers the listener again.
    m_pImage->RemoveListener(m_listener.id);
    m_bListenerActive = 0;
    m_bWantsFrames = false;
  }
  return code;
}

// Undoes Load, cutting off the frames first. Dropping the token makes messages still in the queue
// find no sink; clearing m_bWantsFrames stops FrameCallback from posting more; only then is the
// listener removed and the picture handed back. Calling it again, or with no picture, does no
// harm, since each step tests or resets its own state.
void CQVSDrawElementImageInst::ReleaseImage() {
  if (m_frameToken.load() != 0) {
    QvsUnregisterFrameSink(m_frameToken.load());
    m_frameToken = 0;
  }
  m_bWantsFrames = false;
  m_pFrameImage = nullptr;
  if (m_pImage == nullptr) return;
  if (m_bListenerActive) m_pImage->RemoveListener(m_listener.id);
  m_bListenerActive = 0;
  CQVSImage* image = m_pImage;
  m_pImage = nullptr;
  // A cached picture goes straight to its item: the resource would first compare
  // it with its own last freed loader, whose address it may have taken.
  if (image->GetCacheItem() != nullptr)
    image->GetCacheItem()->ReleaseLoader(image);
  else if (image->GetResource() != nullptr)
    image->GetResource()->ReleaseLoader(image);
}

// A windowless control has its frames posted to the panel's window. Without a proxy the window
// becomes null, and FrameCallback then posts nothing. Draw calls this each time it has something
// to paint, so a changed host window is picked up there.
void CQVSDrawElementImageInst::TakeFrameWindow() {
  CQVSInstHost* proxy = m_pCtrl ? m_pCtrl->GetProxy() : nullptr;
  HWND hwnd = nullptr;
  if (proxy != nullptr && proxy->IsWindowless())
    hwnd = proxy->GetPanelHwnd();
  else if (proxy != nullptr)
    hwnd = proxy->GetHwnd();
  m_hFrameWnd = hwnd;
}

// Reads only members that are loaded atomically and posts a message instead of drawing, because it
// does not run on the window thread. It returns 1 only when a message was posted; an unwanted
// frame, a missing window or token, or a failed post gives 0.
int CQVSDrawElementImageInst::FrameCallback(int /*reason*/, void* context) {
  auto* self = static_cast<CQVSDrawElementImageInst*>(context);
  if (!self->m_bWantsFrames.load()) return 0;
  const HWND hwnd = self->m_hFrameWnd.load();
  const UINT_PTR token = self->m_frameToken.load();
  const CQVSImage* image = self->m_pFrameImage.load();
  const UINT frame = image ? image->GetCurrentFrame() : 0;
  if (hwnd == nullptr || token == 0 || !QvsPostImageFrame(hwnd, token, frame)) return 0;
  return 1;
}

// Selects the frame number carried by the message, since the animation may have moved on after the
// post, and does so before telling the control, so that a redraw shows that frame. When the
// element is hidden or has no picture, clearing m_bWantsFrames silences FrameCallback until Draw
// or Load sets it again.
void CQVSDrawElementImageInst::OnImageFrame(UINT frame) {
  if (m_pImage == nullptr || !IsVisible()) {
    m_bWantsFrames = false;
    return;
  }
  m_pImage->SelectFrame(frame);
  if (m_pCtrl != nullptr) m_pCtrl->OnImageFrame(0, this);
}

// Needs a picture in m_pImage. m_bListenerActive records that the listener is registered;
// m_listener.active is a separate state, which Draw checks to decide whether a registered listener
// has to be resumed.
void CQVSDrawElementImageInst::Listen() {
  m_listener.active = 1;
  m_pImage->AddListener(&m_listener);
  m_bListenerActive = 1;
}

// Picks the one colour key in force. In kClipAuto the resource's colour beats the control's: with
// both set the resource's wins, with only the control's set that one is used. The other modes name
// a single source and do not fall back, so kClipRes without a resource colour means no key. The
// parent's colour is used only in kClipManual.
void CQVSDrawElementImageInst::ChooseClipColor(const CQVSResImage& resource) {
  CQVSDrawElementImage* def = ImageDef(m_pDef);
  const bool resKey = (resource.m_ullBits & kResTransparentSet) != 0;
  int inForce = kInForceNone;
  switch (def ? def->m_nClipMode : kClipNo) {
    case kClipCtrl: inForce = m_bCtrlClip ? kInForceCtrl : kInForceNone; break;
    case kClipManual: inForce = m_bParentClip ? kInForceParent : kInForceNone; break;
    case kClipRes: inForce = resKey ? kInForceRes : kInForceNone; break;
    case kClipAuto: inForce = resKey ? kInForceRes : m_bCtrlClip ? kInForceCtrl : kInForceNone; break;
    default: break;
  }
  m_nClipModeInForce = inForce;
  m_clrClip = inForce == kInForceRes      ? resource.m_transparentColor
              : inForce == kInForceCtrl   ? m_clrCtrlClip
              : inForce == kInForceParent ? m_clrParentClip
                                          : 0;
  // The 0 stored for "no key" is also black, so this flag has to be consulted before m_clrClip.
  m_bClipColorKnown = inForce != kInForceNone;
}

BOOL CQVSDrawElementImageInst::Load(HDC /*dc*/) {
  if (IsLoaded()) return TRUE;
  CQVSDrawElementImage* def = ImageDef(m_pDef);
  if (def == nullptr || m_pCtrlDef == nullptr || m_pCtrlDef->GetSet() == nullptr) return FALSE;
  // A picture may be held without being loaded; it and its token go back before new ones are
  // taken.
  ReleaseImage();
  CQVSResImage* resource = def->GetResImage();
  if (resource == nullptr || resource->GetType() != QVS_OBJ_IMAGE) return FALSE;
  CQVSImage* image = nullptr;
  if (def->m_bCacheFile && def->m_nCacheWidth != 0 && def->m_nCacheHeight != 0) {
    CQVSImageCacheItem* item = resource->GetCache(def->m_nCacheWidth, def->m_nCacheHeight);
    image = item ? item->GetImageLoader() : nullptr;
    // Without the cached picture the resource's own is shown.
    if (image == nullptr)
      CQVMlog::Write(
          g_pQVMlog, L'E', this, L"CQVSDrawElementImageInst::Load", __LINE__,
          item == nullptr ? L"get image cache failed:id=%s\n" : L"get image cache loader failed:id=%s\n",
          IdOf(def).GetString());
  }
  if (image == nullptr) image = resource->GetImageLoader();
  if (image == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementImageInst::Load", __LINE__,
                   L"load image resource %s failed\n", resource->m_strFile.GetString());
    return FALSE;
  }
  m_pImage = image;
  m_bRecolourable = resource->m_bCanAdjust;
  ChooseClipColor(*resource);

  const RECT whole{0, 0, static_cast<LONG>(image->GetWidth()), static_cast<LONG>(image->GetHeight())};
  // Edges the definition does not set stay at the picture's border. For a 100 x 80 picture where
  // only the left edge is set and resolves to 10, the source is (10, 0, 100, 80).
  m_rcSource = whole;
  namespace Prop = QvsImageElementProp;
  const ULONGLONG bits = def->m_ullImageBits;
  if (bits & Prop::m_leftInFile) m_rcSource.left = def->m_leftInFile.Resolve(whole);
  if (bits & Prop::m_topInFile) m_rcSource.top = def->m_topInFile.Resolve(whole);
  if (bits & Prop::m_rightInFile) m_rcSource.right = def->m_rightInFile.Resolve(whole);
  if (bits & Prop::m_bottomInFile) m_rcSource.bottom = def->m_bottomInFile.Resolve(whole);
  // Keeps each border width between 0 and the picture's size: 120 in a picture 100 wide becomes
  // 100, and -5 becomes 0.
  auto clamp = [](int value, LONG most) { return static_cast<LONG>(std::clamp<LONG>(value, 0, most)); };
  m_rcParts = RECT{};
  if (bits & Prop::m_nLeftPart) m_rcParts.left = clamp(def->m_nLeftPart, whole.right);
  if (bits & Prop::m_nTopPart) m_rcParts.top = clamp(def->m_nTopPart, whole.bottom);
  if (bits & Prop::m_nRightPart) m_rcParts.right = clamp(def->m_nRightPart, whole.right);
  if (bits & Prop::m_nBottomPart) m_rcParts.bottom = clamp(def->m_nBottomPart, whole.bottom);

  // Window, token and image are in place before m_bWantsFrames is raised, because FrameCallback
  // tests that flag first and then uses the other three. The listener is registered last.
  TakeFrameWindow();
  m_frameToken = QvsRegisterFrameSink(this);
  m_pFrameImage = m_pImage;
  m_bWantsFrames = true;
  Listen();
  m_bAppearanceChanged = 1;
  m_bPictureStale = 1;
  return TRUE;
}

// Natural sizes are in image pixels (not scaled).
int CQVSDrawElementImageInst::GetFixedSize(CQVSInstHost* proxy, HDC dc, const RECT* rect, BOOL autoWidth,
                                           BOOL* widthFixed, int* width, BOOL autoHeight, BOOL* heightFixed,
                                           int* height) {
  return QvsSelfSizedFixedSize(*this, proxy, dc, rect, autoWidth, widthFixed, width, autoHeight, heightFixed,
                               height, [&](int* w, int* h) {
                                 if (!IsLoaded() && !Load(dc)) return false;
                                 const RECT& parts = m_rcParts;
                                 // The definition needs no null check here: Load succeeds only for
                                 // an image definition.
                                 switch (ImageDef(m_pDef)->m_nPaintMode) {
                                   // The stretched direction has no size of its own, so only the
                                   // other one is set. Borders of 4 above and 6 below give a
                                   // height of 10 and leave the width untouched.
                                   case kModeStretchPartVert: *h = parts.top + parts.bottom; break;
                                   case kModeStretchPartHorz: *w = parts.left + parts.right; break;
                                   case kModeStretchPartAll:
                                     *w = parts.left + parts.right;
                                     *h = parts.top + parts.bottom;
                                     break;
                                   case kModeStretch: break;
                                   // Scaled and tiled pictures also come here and report the size
                                   // of their source rectangle.
                                   default:
                                     *w = m_rcSource.right - m_rcSource.left;
                                     *h = m_rcSource.bottom - m_rcSource.top;
                                     break;
                                 }
                                 return true;
                               });
}

int CQVSDrawElementImageInst::ColorEffect() const {
  switch (m_pDef->m_nColorStyle) {
    case kStyleGray: return QVS_IMAGE_GREY;
    case kStyleAuto: return (m_dwFlags & QVS_INST_DISABLED) ? QVS_IMAGE_GREY : QVS_IMAGE_PLAIN;
    case kStyleGlobal:
      // Both are needed: the resource must allow recolouring and the HLS change must be active;
      // otherwise the picture stays plain.
      return m_bRecolourable && CQVSSet::Recolour().IsHlsActive() ? QVS_IMAGE_RECOLOUR : QVS_IMAGE_PLAIN;
    default: return QVS_IMAGE_PLAIN;
  }
}

int CQVSDrawElementImageInst::Draw(CQVSInstHost* /*proxy*/, HDC dc, const RECT* rect, DWORD stamp,
                                   const RECT* clip) {
  RECT r;
  if (!QvsDrawTarget(rect, m_rcArea, clip, &r)) return 0;
  m_dwDrawStamp = stamp;
  // Comes before the load, so the background is drawn even when the picture cannot be loaded and
  // Draw returns 0.
  DrawBackground(dc, &r);
  // Wanted before the listener can run again: its first frame may come at once.
  TakeFrameWindow();
  m_bWantsFrames = true;
  if (IsLoaded()) {
    // A listener removed when "visible" changed is registered again.
    if (!m_bListenerActive)
      Listen();
    else if (m_listener.active.load() == 0)
      m_pImage->ResumeListener(m_listener.id);
  } else if (!Load(dc)) {
    return 0;
  }

  const int effect = ColorEffect();
  if (effect != m_nColorEffect) {
    m_nColorEffect = effect;
    m_bAppearanceChanged = 1;
    m_bPictureStale = 1;
  }
  // A new recolouring leaves the effect as it was but not the picture.
  const auto& matrix = CQVSSet::Recolour().GetColorMatrix();
  if (effect == QVS_IMAGE_RECOLOUR && std::memcmp(m_recolourMatrix, matrix, sizeof m_recolourMatrix) != 0) {
    std::memcpy(m_recolourMatrix, matrix, sizeof m_recolourMatrix);
    m_bAppearanceChanged = 1;
    m_bPictureStale = 1;
  }
  // A cached rendering would hold a single frame, so animations are painted afresh on each draw.
  if (m_pImage->IsAnimated() && m_pImage->GetFrameCount() > 1) return PaintImage(effect, dc, r);

  if (m_bAppearanceChanged) {
    const int mode = m_pDef->m_nCacheMode;
    // In kCacheAuto a rendering is kept only where it saves work: a stretched or recoloured
    // picture is cached, a plain one in normal mode is painted directly.
    const bool wanted =
        mode == kCacheYes || (mode == kCacheAuto && ((m_bRecolourable && CQVSSet::Recolour().IsHlsActive()) ||
                                                     ImageDef(m_pDef)->m_nPaintMode != kModeNormal));
    // A layout or state pass that leaves size, effect and properties as they
    // were keeps the picture: it would come out the same.
    const bool same = m_pCache != nullptr && !m_bPictureStale &&
                      static_cast<int>(m_pCache->GetBitmap()->GetWidth()) == r.right - r.left &&
                      static_cast<int>(m_pCache->GetBitmap()->GetHeight()) == r.bottom - r.top;
    // BuildCache runs only when a cache is wanted and the present one does not fit. If it fails,
    // or no cache is wanted, m_pCache ends up null and the direct painting below takes over.
    if (!wanted || (!same && !BuildCache())) {
      m_pCache.reset();
    }
    // Cleared even after a failed build, so the build is not tried again on each draw but only
    // after the next change.
    m_bAppearanceChanged = 0;
    m_bPictureStale = 0;
  }
  if (m_pCache == nullptr) return PaintImage(effect, dc, r);
  Gdiplus::Bitmap* picture = m_pCache->GetBitmap();
  if (!m_pCache->Draw(dc, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      static_cast<int>(picture->GetWidth()), static_cast<int>(picture->GetHeight()),
                      UseColorKey(), m_clrClip))
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementImageInst::Draw", __LINE__,
                   L"draw image failed:id=%s", IdOf(m_pDef).GetString());
  return 1;
}

// The engine's decoded picture: one image loaded from a file or a package
// stream, shared through a reference count by every element instance that
// shows it, and the thread that steps an animated image through its frames.
//
// Threads: the animation thread only advances the frame number and calls the
// frame listeners (which post a message to their window); it never touches
// the decoded image. The window thread selects the frame (SelectFrame) and
// draws, so frame selection and drawing never overlap.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/plus/gdiplus.h"
#include "platform/win/stream.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_ref_ptr.h"
#include "skin/toolkit/qv_string.h"

class CQVSResImage;
class CQVSImage;

class CQVSImageCacheItem;  // skin/model/image_cache.h

// A frame listener, owned by whoever registers it. The callback runs on the
// animation thread with reason 1 (a new frame) and the context; a non-zero
// answer keeps the listener active.
struct CQVSImageFrameListener {
  int (*callback)(int reason, void* context) = nullptr;
  void* context = nullptr;
  int id = -1;                 // written by AddListener
  std::atomic<int> active{0};  // set by the caller before AddListener and by ResumeListener
};

// Matrix modes of Draw.
constexpr int QVS_IMAGE_PLAIN = 0;
constexpr int QVS_IMAGE_RECOLOUR = 1;  // the window manager's recolouring matrix at the time of drawing
constexpr int QVS_IMAGE_GREY = 2;

class CQVSImage {
 public:
  CQVSImage(CQVSResImage* resource, CQVSImageCacheItem* cacheItem);
  virtual ~CQVSImage();
  CQVSImage(const CQVSImage&) = delete;
  CQVSImage& operator=(const CQVSImage&) = delete;

  // 1 on success, 0 on failure (logged); a file that does not decode fails.
  int Load(const wchar_t* fullPath);
  int LoadFromStream(IStream* stream);

  // 1 when there is nothing to start or the thread was started; 0 when the
  // image is not loaded or the thread cannot be made.
  int StartAnimation();
  // Ends the animation thread: a flag, a wake-up and a join. Returns at once
  // during a frame delay.
  void Stop();

  // The listener's id (the first is 0).
  int AddListener(CQVSImageFrameListener* listener);
  void RemoveListener(int id);
  void ResumeListener(int id);

  // Window thread: makes the frame the animation thread announced the one
  // drawn. 1 when it is selected.
  int SelectFrame(UINT frame);

  // Draws the source rectangle (image pixels) stretched into the destination,
  // with a colour key on exactly `key` when useKey, through the matrix mode.
  // 1 when drawn.
  int Draw(HDC dc, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, BOOL useKey, COLORREF key,
           int matrixMode);
  int DrawToGraphics(Gdiplus::Graphics* graphics, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                     int sh, BOOL useKey, COLORREF key, int matrixMode);

  int AddRef() { return ++m_nRef; }
  int Release() { return --m_nRef; }
  int GetRefCount() const { return m_nRef; }
  bool IsLoaded() const { return m_bLoaded; }
  UINT GetWidth() const { return m_nWidth; }
  UINT GetHeight() const { return m_nHeight; }
  UINT GetFrameCount() const { return m_nFrameCount; }
  bool IsAnimated() const { return m_bAnimated; }
  // Hundredths of a second per frame, as the image gave them; empty without.
  const std::vector<UINT>& GetDelays() const { return m_delays; }
  // The frame the animation thread reached last.
  UINT GetCurrentFrame() const { return m_nCurrentFrame.load(); }
  bool IsThreadRunning() const { return m_bThreadRunning.load(); }
  Gdiplus::Image* GetImage() const { return m_image.get(); }
  CQVSResImage* GetResource() const { return m_pRes; }
  CQVSImageCacheItem* GetCacheItem() const { return m_pCacheItem; }

 private:
  // Decodes the bytes of m_stream and reads size, frames and frame delays.
  int Decode(const wchar_t* source);
  void AnimationLoop();
  // Calls every active listener; TRUE when any answered non-zero.
  BOOL NotifyListeners();
  // The owner resource's path for log lines (empty without one), as taken when
  // the image was decoded, so the animation thread reads no skin state.
  CQVString SourcePath() const;
  // Drops the decoded image and its bytes (before a new load, and at the end).
  void Unload();
  // The animation thread's wait: up to `ms` or until a stop is asked. TRUE
  // when a stop was asked.
  bool WaitForStop(unsigned ms);
  // After a notification nobody answered: under the write lock, TRUE (and the
  // thread marked as not running) unless a listener was added or resumed
  // meanwhile, which keeps the thread going.
  bool EndThreadUnlessActive();

  CQVSResImage* m_pRes;
  CQVSImageCacheItem* m_pCacheItem;
  int m_nRef = 0;
  int m_nNextListenerId = 0;
  std::shared_mutex m_lock;  // over the listener map
  std::unordered_map<int, CQVSImageFrameListener*> m_listeners;
  QvRefPtr<IStream> m_stream;  // the bytes the image was decoded from
  std::unique_ptr<Gdiplus::Image> m_image;
  UINT m_nFrameCount = 0;
  UINT m_nWidth = 0, m_nHeight = 0;
  std::vector<UINT> m_delays;  // hundredths of a second per frame; empty without a delay property
  GUID m_dimension{};          // the first frame dimension, in which frames are selected
  std::wstring m_logPath;      // see SourcePath
  std::atomic<UINT> m_nCurrentFrame{0};
  bool m_bAnimated = false;
  bool m_bLoaded = false;
  std::atomic<bool> m_bThreadRunning{false};
  std::atomic<bool> m_bStopRequested{false};
  std::thread m_thread;
  std::mutex m_stopMutex;  // with m_stopSignal: the stop event
  std::condition_variable m_stopSignal;
};

// Splits a path at its last separator ('\' counts as '/'): the folder before it
// and the file name after it. A path without one, or whose only one is its first
// character, has an empty folder and the whole path as file name. Returns 1.
int SplitFilePath(const wchar_t* path, CQVString* folder, CQVString* file);

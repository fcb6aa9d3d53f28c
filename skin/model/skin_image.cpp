/*
 * Loads picture bytes into a memory stream, decodes them with GDI+, draws the result, and steps an
 * animated image through its frames on a thread of its own. Both loaders end in Decode, which must
 * succeed before StartAnimation, SelectFrame or the drawing methods do their work. Adding or
 * resuming a listener starts the thread when none runs; Stop, the removal of the last listener, or
 * a step that leaves no listener active ends it. The thread takes both m_lock and m_stopMutex, so
 * Stop must be called with neither held.
 */
#include "skin/model/skin_image.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "platform/win/path_encoding.h"
#include "skin/model/color_matrix.h"
#include "skin/model/recolour.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_screen.h"
#include "skin/toolkit/qv_string.h"
#include "skin/toolkit/skin_log.h"

namespace {

constexpr size_t kReadChunk = 10240;
constexpr unsigned kNoDelayPollMs = 10;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

CQVSImage::CQVSImage(CQVSResImage* resource, CQVSImageCacheItem* cacheItem)
    : m_pRes(resource), m_pCacheItem(cacheItem) {}

// The thread is joined first because it reads the frame count and the delays that Unload clears,
// and because destroying a std::thread that is still joinable ends the process.
CQVSImage::~CQVSImage() {
  Stop();
  Unload();
}

void CQVSImage::Unload() {
  m_image.reset();
  m_stream.Reset();
  m_delays.clear();
  m_nFrameCount = 0;
  m_nWidth = m_nHeight = 0;
  m_nCurrentFrame = 0;
  m_bAnimated = false;
  m_bLoaded = false;
}

// Copies the file into memory before touching the current picture. A failure to open the file or
// make the stream therefore leaves an earlier picture in place, while a failure to decode leaves
// the object unloaded.
int CQVSImage::Load(const wchar_t* fullPath) {
  const wchar_t* path = fullPath ? fullPath : L"";
  std::unique_ptr<FILE, FileCloser> file(std::fopen(win::NativePath(path).c_str(), "rb"));
  struct stat info {};
  // Opening a directory for reading can succeed on POSIX systems, so the type is checked on the
  // open file as well.
  if (file == nullptr || fstat(fileno(file.get()), &info) != 0 || S_ISDIR(info.st_mode)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImage::Load", __LINE__, L"open image file failed:%s\n", path);
    return 0;
  }
  if (info.st_size == 0) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImage::Load", __LINE__, L"empty image file:%s\n", path);
    return 0;
  }
  QvRefPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) || stream == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSImage::Load", __LINE__, L"open strea on global failed:%s\n",
                   path);
    return 0;
  }
  std::vector<BYTE> chunk(kReadChunk);
  for (;;) {
    const size_t got = std::fread(chunk.data(), 1, kReadChunk, file.get());
    if (got == 0) break;
    ULONG written = 0;
    if (FAILED(stream->Write(chunk.data(), static_cast<ULONG>(got), &written)) || written != got) break;
  }
  file.reset();
  LARGE_INTEGER start{};
  // The writes left the position at the end of the stream; the decoder has to start at the first
  // byte.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  Unload();
  m_stream = std::move(stream);  // kept with the image, as the bytes it was decoded from
  return Decode(path);
}

int CQVSImage::LoadFromStream(IStream* source) {
  if (source == nullptr) return 0;
  STATSTG stat{};
  if (FAILED(source->Stat(&stat, STATFLAG_NONAME))) return 0;
  const size_t size = static_cast<size_t>(stat.cbSize.QuadPart);
  // Read takes a 32-bit count, so a larger size would be cut short by the cast below.
  if (size == 0 || size > 0xFFFFFFFFu) return 0;
  HGLOBAL block = GlobalAlloc(GHND, size);
  if (block == nullptr) return 0;
  void* bytes = GlobalLock(block);
  ULONG read = 0;
  const bool ok = bytes != nullptr && SUCCEEDED(source->Read(bytes, static_cast<ULONG>(size), &read));
  if (bytes != nullptr) GlobalUnlock(block);
  QvRefPtr<IStream> memory;
  if (!ok || FAILED(CreateStreamOnHGlobal(block, TRUE, memory.Put())) || memory == nullptr) {
    // With TRUE the stream owns the block and frees it at its last release. On this path no stream
    // took it over, so it is freed by hand.
    GlobalFree(block);
    return 0;
  }
  Unload();
  m_stream = std::move(memory);
  const int decoded = Decode(nullptr);
  // The decoder took every byte; a package image keeps no copy of them.
  m_stream.Reset();
  return decoded;
}

int CQVSImage::Decode(const wchar_t* /*source*/) {
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(m_stream.Get()));
  // A file that does not decode fails like an empty one, not as a 0 x 0 image.
  if (!image || image->GetLastStatus() != Gdiplus::Ok) {
    Unload();
    return 0;
  }
  m_image = std::move(image);
  m_nWidth = m_image->GetWidth();
  m_nHeight = m_image->GetHeight();
  m_logPath = m_pRes ? std::wstring(m_pRes->GetSourcePath().GetString()) : std::wstring();

  const UINT dimensions = m_image->GetFrameDimensionsCount();
  if (dimensions > 0) {
    std::vector<GUID> list(dimensions);
    if (m_image->GetFrameDimensionsList(list.data(), dimensions) == Gdiplus::Ok) {
      // Only the first dimension is used; SelectFrame passes the same one, so its frame numbers
      // match this count. One frame or none leaves the image a still.
      m_dimension = list[0];
      m_nFrameCount = m_image->GetFrameCount(&m_dimension);
    }
  }
  m_bAnimated = m_nFrameCount > 1;
  if (m_bAnimated) {
    // Read once here, on the window thread; the animation thread only reads m_delays.
    const UINT size = m_image->GetPropertyItemSize(Gdiplus::PropertyTagFrameDelay);
    if (size >= sizeof(Gdiplus::PropertyItem)) {
      // The reported size covers the item's header and the values it points to, so the buffer must
      // live until the delays are copied out.
      auto buffer = std::make_unique<BYTE[]>(size);  // aligned for the item it holds
      auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.get());
      if (item != nullptr &&
          m_image->GetPropertyItem(Gdiplus::PropertyTagFrameDelay, size, item) == Gdiplus::Ok) {
        const auto* delays = static_cast<const BYTE*>(item->value);
        // Each delay takes four bytes and an incomplete tail is dropped: a length of 10 gives two
        // delays, at offsets 0 and 4.
        for (ULONG at = 0; at + 4 <= item->length; at += 4) {
          UINT delay = 0;
          std::memcpy(&delay, delays + at, sizeof delay);
          m_delays.push_back(delay);
        }
      }
    }
  }
  m_bLoaded = true;
  return 1;
}

CQVString CQVSImage::SourcePath() const { return CQVString(m_logPath.c_str()); }

int CQVSImage::StartAnimation() {
  if (!m_bLoaded) return 0;
  if (m_bThreadRunning) return 1;            // a start raced with one already made
  if (m_thread.joinable()) m_thread.join();  // a thread that ended by itself
  {
    std::lock_guard<std::mutex> hold(m_stopMutex);
    m_bStopRequested = false;
  }
  if (!m_bAnimated || m_nFrameCount <= 1) return 1;
  // Set before the thread exists: a thread that ended at once would otherwise have its false
  // overwritten by a late true, and no listener could start it again.
  m_bThreadRunning = true;
  try {
    m_thread = std::thread([this] { AnimationLoop(); });
  } catch (const std::system_error&) {
    m_bThreadRunning = false;
    return 0;
  }
  return 1;
}

bool CQVSImage::WaitForStop(unsigned ms) {
  std::unique_lock<std::mutex> hold(m_stopMutex);
  // The flag is tested under the mutex that Stop holds while setting it, so a stop asked just
  // before the wait begins is not missed.
  return m_stopSignal.wait_for(hold, std::chrono::milliseconds(ms),
                               [this] { return m_bStopRequested.load(); });
}

bool CQVSImage::EndThreadUnlessActive() {
  // AddListener and ResumeListener change the map or the active flag under this same lock and test
  // m_bThreadRunning afterwards. Either their listener is seen here and the thread goes on, or
  // they see false and start a new thread.
  std::unique_lock<std::shared_mutex> hold(m_lock);
  for (const auto& entry : m_listeners)
    if (entry.second->active) return false;
  m_bThreadRunning = false;
  return true;
}

void CQVSImage::AnimationLoop() {
  m_nCurrentFrame = 0;
  if (m_delays.empty()) {
    // Frames without delays: nothing to step through; wait to be stopped.
    while (!WaitForStop(kNoDelayPollMs)) {
    }
  } else {
    UINT frame = 0;
    while (!m_bStopRequested) {
      m_nCurrentFrame = frame;
      // The write lock is taken only when nobody answered, so steps with a live listener need just
      // the shared one.
      if (!NotifyListeners() && EndThreadUnlessActive()) break;
      frame = (frame + 1) % m_nFrameCount;
      if (m_bStopRequested) break;
      const UINT delay = frame < m_delays.size() ? m_delays[frame] : 0;
      // Delays are hundredths of a second and the wait takes milliseconds, so a delay of 7 waits
      // 70 ms unless a stop cuts it short.
      if (delay > 0 && WaitForStop(delay * 10)) break;
    }
  }
  m_bThreadRunning = false;
  CQVMlog::Write(g_pQVMlog, L'i', this, L"CQVSImage::AnimationLoop", __LINE__,
                 L"Exit animation thread:file=%s\n", SourcePath().GetString());
}

BOOL CQVSImage::NotifyListeners() {
  // The lock is held during the callbacks, so once RemoveListener returns no callback is using
  // that listener. For the same reason a callback must not add, remove or resume listeners on this
  // image. With answers 1, 0 and 1 the second listener goes inactive and the result is TRUE.
  std::shared_lock<std::shared_mutex> hold(m_lock);
  int answered = 0;
  for (const auto& entry : m_listeners) {
    CQVSImageFrameListener* listener = entry.second;
    if (!listener->active || listener->callback == nullptr) continue;
    if (listener->callback(1, listener->context) != 0)
      ++answered;
    else
      listener->active = 0;
  }
  return answered > 0 ? TRUE : FALSE;
}

// Must not run on the animation thread, which cannot join itself. Calling it with no thread
// running is harmless: the flag is raised and lowered again.
void CQVSImage::Stop() {
  CQVMlog::Write(g_pQVMlog, L'i', this, L"CQVSImage::Stop", __LINE__, L"Stop animation thread...:file=%s\n",
                 SourcePath().GetString());
  {
    std::lock_guard<std::mutex> hold(m_stopMutex);
    m_bStopRequested = true;
  }
  m_stopSignal.notify_all();
  // The thread reacts within one listener call; it is never killed.
  if (m_thread.joinable()) m_thread.join();
  CQVMlog::Write(g_pQVMlog, L'i', this, L"CQVSImage::Stop", __LINE__, L"Stop animation thread done:file=%s\n",
                 SourcePath().GetString());
  {
    std::lock_guard<std::mutex> hold(m_stopMutex);
    m_bStopRequested = false;
  }
  m_bThreadRunning = false;
}

// The map keeps the pointer, not a copy, so the listener must outlive its registration. One whose
// active flag is 0 is stored but not called until ResumeListener sets it.
int CQVSImage::AddListener(CQVSImageFrameListener* listener) {
  if (listener == nullptr) return -1;
  int id = 0;
  {
    std::unique_lock<std::shared_mutex> hold(m_lock);
    id = m_nNextListenerId++;
    listener->id = id;
    m_listeners[id] = listener;
  }
  if (!m_bThreadRunning) StartAnimation();
  return id;
}

void CQVSImage::RemoveListener(int id) {
  size_t left = 0;
  {
    std::unique_lock<std::shared_mutex> hold(m_lock);
    m_listeners.erase(id);
    left = m_listeners.size();
  }
  // Done after the lock is released: Stop waits for the thread, which may itself be waiting for
  // m_lock.
  if (left == 0 && m_bThreadRunning) Stop();
}

void CQVSImage::ResumeListener(int id) {
  bool found = false;
  {
    std::unique_lock<std::shared_mutex> hold(m_lock);
    auto entry = m_listeners.find(id);
    if (entry != m_listeners.end()) {
      entry->second->active = 1;
      found = true;
    }
  }
  if (found && !m_bThreadRunning) StartAnimation();
}

// The frame must be below the frame count, so an image that reported no frame dimension always
// gives 0.
int CQVSImage::SelectFrame(UINT frame) {
  if (!m_image || frame >= m_nFrameCount) return 0;
  return m_image->SelectActiveFrame(&m_dimension, frame) == Gdiplus::Ok ? 1 : 0;
}

int CQVSImage::Draw(HDC dc, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh, BOOL useKey,
                    COLORREF key, int matrixMode) {
  if (dc == nullptr || !m_image) return 0;
  Gdiplus::Graphics graphics(dc);
  return DrawToGraphics(&graphics, dx, dy, dw, dh, sx, sy, sw, sh, useKey, key, matrixMode);
}

int CQVSImage::DrawToGraphics(Gdiplus::Graphics* graphics, int dx, int dy, int dw, int dh, int sx, int sy,
                              int sw, int sh, BOOL useKey, COLORREF key, int matrixMode) {
  if (graphics == nullptr || !m_image) return 0;
  Gdiplus::ImageAttributes attributes;
  if (useKey) {
    // Low and high bound alike: exactly this colour becomes transparent.
    const Gdiplus::Color c(255, GetRValue(key), GetGValue(key), GetBValue(key));
    attributes.SetColorKey(c, c);
  }
  // The matrix is read at each draw, so a changed shift shows at the next repaint without decoding
  // again. Any mode other than these two draws the colours unchanged.
  if (matrixMode == QVS_IMAGE_RECOLOUR) {
    const Gdiplus::ColorMatrix matrix = QvsToGdiplusMatrix(CQVSSet::Recolour().GetColorMatrix());
    attributes.SetColorMatrix(&matrix);
  } else if (matrixMode == QVS_IMAGE_GREY) {
    attributes.SetColorMatrix(&QvsGreyMatrix());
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
  // Here the file name is the path as given, its backslashes kept, while a split path comes out
  // with '/': "a\b\c.png" gives "a/b" and "c.png", but "\c.png" gives an empty folder and
  // "\c.png". A path ending in a separator, such as "a/b/", gives "a/b" and an empty file name.
  if (last == std::wstring::npos || last == 0) {
    if (folder) folder->Clear();
    if (file) file->Assign(path ? path : L"");
    return 1;
  }
  if (folder) folder->Assign(p.substr(0, last).c_str());
  if (file) file->Assign(p.substr(last + 1).c_str());
  return 1;
}

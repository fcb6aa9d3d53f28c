/* The stand-alone file-transfer library: queued, resumable HTTP, HTTPS, FTP
 * and cloud file transfers behind 23 flat functions and one callback per task.
 * Texts are NUL-terminated 8-bit (UTF-8) strings. C-compatible. */
#ifndef QVFT_QVFT_H
#define QVFT_QVFT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define QVFT_API __attribute__((visibility("default")))
#define QVFT_ALIGN8 __attribute__((aligned(8)))
#else
#define QVFT_API
#define QVFT_ALIGN8
#endif

/* Task flags. */
#define WQ_FLAG_MANUAL 0x01        /* waits for wqStartTask */
#define WQ_FLAG_NO_READ_EVENT 0x02 /* upload data always from the local file */
#define WQ_FLAG_NO_DATA_EVENT 0x04 /* received data always to the local file */
#define WQ_FLAG_UNIQUE_NAME 0x08   /* a finished download takes a name not yet in its folder */
#define WQ_FLAG_DATA_ONLY 0x10     /* no local file: data through WQ_EVENT_DATA only */

/* Event codes. */
#define WQ_EVENT_START 0
#define WQ_EVENT_HEADER 1
#define WQ_EVENT_READ 2
#define WQ_EVENT_DATA 3
#define WQ_EVENT_END_UPLOAD 4
#define WQ_EVENT_END_DOWNLOAD 5
#define WQ_EVENT_DELETED 6
#define WQ_EVENT_CLOUD_UPLOAD 7
#define WQ_EVENT_CLOUD_DOWNLOAD 8

/* Result codes. */
#define WQ_OK 0
#define WQ_E_FAILED 1
#define WQ_E_DENIED 2
#define WQ_E_EXISTS 3
#define WQ_E_ABORTED 5
#define WQ_E_DISK_FULL 6
#define WQ_E_INIT 7
#define WQ_E_BAD_DATA 8
#define WQ_E_PROTOCOL 9
#define WQ_E_INVALID 10
#define WQ_E_RUNNING 11
#define WQ_E_WRITE 12
#define WQ_E_NO_MEMORY 13
#define WQ_E_THREAD 15
#define WQ_E_SAVE 16
#define WQ_E_OPEN_FILE 17
#define WQ_E_NETWORK 19
#define WQ_E_NOT_FOUND 20
#define WQ_E_NOT_SUPPORTED 21
#define WQ_E_SERVER 22

/* One event, made on the stack for one call of the callback and valid only
 * during it. The head is common; the rest depends on the event. Every 64-bit
 * field lies on an 8-byte boundary. */
typedef struct tagWQEVENT {
  int32_t event;
  const char* id;
  void* userData;
  union {
    struct { /* WQ_EVENT_START */
      int32_t unused;
      int64_t fileSize QVFT_ALIGN8;
      int64_t currentSize QVFT_ALIGN8;
    } start;
    struct { /* WQ_EVENT_HEADER */
      const char* headerFileName;
      int64_t fileSize QVFT_ALIGN8;
      int64_t currentSize QVFT_ALIGN8;
    } header;
    struct { /* WQ_EVENT_READ: fill data, set handled, return non-zero */
      char* data;
      uint32_t length;
      uint32_t handled;
      int64_t currentSize QVFT_ALIGN8;
    } read;
    struct { /* WQ_EVENT_DATA: take data, set handled, return non-zero */
      const char* data;
      uint32_t length;
      uint32_t handled;
      int64_t currentSize QVFT_ALIGN8;
    } data;
    struct { /* WQ_EVENT_END_UPLOAD, WQ_EVENT_END_DOWNLOAD */
      uint32_t result;
      const char* error;
      const char* fileName;
      const char* filePath;
      int64_t fileSize QVFT_ALIGN8;
      int64_t currentSize QVFT_ALIGN8;
    } end;
    struct { /* WQ_EVENT_CLOUD_UPLOAD */
      uint32_t errCode;
      const char* errMsg;
      const char* guid;
      const char* fileName;
      const char* filePath;
      int64_t fileSize QVFT_ALIGN8;
      int64_t currentSize QVFT_ALIGN8;
    } cloudUpload;
    struct { /* WQ_EVENT_CLOUD_DOWNLOAD */
      uint32_t errCode;
      const char* errMsg;
    } cloudDownload;
  } u;
} WQEVENT;

typedef int32_t (*WQEventCallback)(WQEVENT* event);

QVFT_API int32_t wqCheckStartNextTask(void);
QVFT_API int32_t wqCleanup(void);
QVFT_API int32_t wqCreateId(char* buffer);
QVFT_API int32_t wqDeleteTask(const char* id);
QVFT_API int32_t wqFtpDownloadFile(const char* id, const char* url, const char* localPath, const char* user,
                                   const char* password, uint32_t flags, WQEventCallback callback,
                                   void* userData);
QVFT_API int32_t wqFtpUploadFile(const char* id, const char* url, const char* localFile, const char* user,
                                 const char* password, uint32_t flags, WQEventCallback callback,
                                 void* userData);
QVFT_API int32_t wqHttpDownloadData(const char* id, const char* url, uint32_t flags, WQEventCallback callback,
                                    void* userData);
QVFT_API int32_t wqHttpDownloadFile(const char* id, const char* url, const char* localPath, uint32_t flags,
                                    WQEventCallback callback, void* userData);
QVFT_API int32_t wqHttpUploadFile(const char* id, const char* url, const char* localFile, uint32_t flags,
                                  WQEventCallback callback, void* userData);
QVFT_API int32_t wqInitialize(const char* workPath);
QVFT_API int32_t wqPelkDownloadFile(const char* id, const char* cloudGuid, const char* localPath,
                                    uint32_t flags, WQEventCallback callback, void* userData);
QVFT_API int32_t wqPelkSetAccount(const char* account, const char* password);
QVFT_API int32_t wqPelkSetApi(const char* baseUrl);
QVFT_API int32_t wqPelkSetAppid(const char* appid);
QVFT_API int32_t wqPelkUploadFile(const char* id, const char* localFile, uint32_t flags,
                                  WQEventCallback callback, void* userData);
QVFT_API int32_t wqSetDefaultMaxRetry(int32_t count);
QVFT_API int32_t wqSetDefaultTimeout(int32_t milliseconds);
QVFT_API int32_t wqSetDownloadDirPath(const char* folder);
QVFT_API int32_t wqSetProxy(int32_t use, const char* host, int32_t port);
QVFT_API int32_t wqSetProxyUser(const char* user, const char* password);
QVFT_API int32_t wqSetWorkPath(const char* workPath);
QVFT_API int32_t wqStartTask(const char* id);
QVFT_API int32_t wqStopTask(const char* id);

#ifdef __cplusplus
}
#endif

#endif /* QVFT_QVFT_H */

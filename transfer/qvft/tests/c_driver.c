/* The library driven from C, as the update client drives it: start, work
 * folder, retry and time-out defaults, ids, a description fetched into memory
 * and an installer fetched into a file. */
#include "transfer/qvft/tests/c_driver.h"

#include <stdatomic.h>
#include <string.h>
#include <time.h>

#include "transfer/qvft/qvft.h"

/* Shared between the waiting caller and the event callback; done is the only field used to signal
   across threads. */
typedef struct Request {
  atomic_int done;
  uint32_t result;
  char* buffer; /* memory downloads only */
  int size;
  int length;
  char path[1024];
} Request;

/* Returning 1 with handled set takes over a data block; returning 0 leaves it to the library. */
static int32_t OnEvent(WQEVENT* event) {
  Request* request = (Request*)event->userData;
  switch (event->event) {
    case WQ_EVENT_DATA:
      if (request->buffer == NULL) return 0; /* the library writes the file */
      /* A block that would run past the buffer is not copied. The sum is made in 64 bits before it
         is compared with the int size. */
      if (event->u.data.currentSize + event->u.data.length > (int64_t)request->size) return 0;
      memcpy(request->buffer + event->u.data.currentSize, event->u.data.data, event->u.data.length);
      /* currentSize is the block's offset, so the length becomes the end of the latest block:
         offset 4096 plus 1000 bytes gives 5096. */
      request->length = (int)(event->u.data.currentSize + event->u.data.length);
      event->u.data.handled = event->u.data.length;
      return 1;
    case WQ_EVENT_END_DOWNLOAD:
      request->result = event->u.end.result;
      /* Copies at most 1023 characters; the last byte stays 0 from the memset in QvftDriveFromC. */
      strncpy(request->path, event->u.end.filePath, sizeof(request->path) - 1);
      /* Set last, so that a waiter who sees done also sees result and path. */
      atomic_store(&request->done, 1);
      return 0;
    default: return 0;
  }
}

/* Polls up to 2000 times with a 10 ms pause, about 20 seconds in all; 0 means the time ran out. */
static int WaitDone(Request* request) {
  struct timespec pause = {0, 10 * 1000 * 1000};
  for (int i = 0; i < 2000; ++i) {
    if (atomic_load(&request->done)) return 1;
    nanosleep(&pause, NULL);
  }
  return 0;
}

int QvftDriveFromC(const char* workPath, const char* dataUrl, const char* fileUrl, const char* fileName,
                   char* data, int dataSize, int* dataLength, char* finalPath, int pathSize) {
  /* Static, so the callback's userData stays valid for the whole run; both are cleared on entry,
     as a second call would find old values. */
  static Request description;
  static Request installer;
  char id[129];
  int failure = 0;

  memset(&description, 0, sizeof(description));
  memset(&installer, 0, sizeof(installer));
  description.buffer = data;
  description.size = dataSize;

  /* A failed start returns at once, without cleanup and with the output arguments untouched. */
  if (wqInitialize(NULL) != 0) return 1;
  if (wqSetWorkPath(workPath) != 0) failure = 2;
  /* From here each step runs only while failure is 0, so the first failing step keeps its number
     and wqCleanup is still reached. */
  if (!failure && wqSetDefaultMaxRetry(3) != 3) failure = 3;
  if (!failure && wqSetDefaultTimeout(30000) != 30000) failure = 4;
  if (!failure && (wqCreateId(id) != 0 || strlen(id) != 32)) failure = 5;
  if (!failure && wqHttpDownloadData(id, dataUrl, 0, OnEvent, &description) != 0) failure = 6;
  if (!failure && !WaitDone(&description)) failure = 7;
  if (!failure && description.result != 0) failure = 8;
  if (!failure && wqCreateId(id) != 0) failure = 9;
  if (!failure && wqHttpDownloadFile(id, fileUrl, fileName, 0, OnEvent, &installer) != 0) failure = 10;
  if (!failure && !WaitDone(&installer)) failure = 11;
  if (!failure && installer.result != 0) failure = 12;
  wqCleanup();
  *dataLength = description.length;
  /* A longer path is cut to pathSize - 1 characters; pathSize must be at least 1. */
  strncpy(finalPath, installer.path, (size_t)pathSize - 1);
  finalPath[pathSize - 1] = '\0';
  return failure;
}

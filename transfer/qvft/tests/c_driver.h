/* The C driver of the library's tests. */
#ifndef QVFT_TESTS_C_DRIVER_H
#define QVFT_TESTS_C_DRIVER_H

#ifdef __cplusplus
extern "C" {
#endif

/* 0 when every step worked, else the number of the first step that failed. */
int QvftDriveFromC(const char* workPath, const char* dataUrl, const char* fileUrl, const char* fileName,
                   char* data, int dataSize, int* dataLength, char* finalPath, int pathSize);

#ifdef __cplusplus
}
#endif

#endif

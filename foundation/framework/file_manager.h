// The file and path manager: where the program's files lie (program, temporary,
// download and image folders), path normalising and comparison, folder trees,
// temporary file names, and starting the printer program on a print file.
//
// Paths use '/'; text with '\' is accepted everywhere. A path is absolute when it
// starts with a separator.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "foundation/framework/manager.h"
#include "foundation/framework/matrix.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

// The printer program beside the main program.
constexpr wchar_t PELK_PRINTER_PROGRAM[] = L"PelkPrinter";

// The file manager handles no events: one state, one event id, no handlers.
class CMatrixFile : public CMatrix {
 public:
  CMatrixFile() : CMatrix(1, 1) {}
  DWORD Initialize();
};

class CFileManager : public CManager {
  DECLARE_DYNCREATE(CFileManager)

 public:
  CFileManager();
  ~CFileManager() override;

  static CFileManager* GetInstance();

  DWORD Initialize() override;
  DWORD Startup() override;
  void Shutdown() override;
  void Cleanup() override;

  // Path texts (no instance needed).
  static BOOL IsAbsolutePath(LPCTSTR path);
  // Splits at the last separator: folder before it, name after it; without one
  // the folder is empty and the name is the whole path.
  static void GetFolderAndFileName(LPCTSTR path, CString& folder, CString& fileName);
  // Drops leading blanks (and extra leading separators: the root of an absolute
  // path stays), turns '\' into '/' and collapses runs of separators.
  static LPCTSTR ReviseFilePath(CString& path);
  // True when both texts name the same path after normalising (not resolved on disk).
  static BOOL IsSameFile(LPCTSTR first, LPCTSTR second);
  // True when the folder exists or was created (parents are not created).
  static BOOL CreateDir(LPCTSTR folder);
  // True when every folder of the path exists or was created; with isFile the
  // last part is a file name and is not created.
  static BOOL CreateDirTree(LPCTSTR path, BOOL isFile);

  // The program folder, without a trailing separator.
  CString GetModuleDirPath();
  // A relative path becomes "<program folder>/<path>".
  LPCTSTR MakeFullPath(CString& path);
  // Always "<program folder>/<path>".
  LPCTSTR MakeFullPathQuickly(CString& path);
  // [file] tempFolder / downloadFolder made absolute and created.
  LPCTSTR GetTempDir();
  LPCTSTR GetDownloadDir();
  // "<temp folder>/<GUID><extension>"; no file is created.
  LPCTSTR MakeTempFile(LPCTSTR extension, CString& result);
  // "images/<business>/logo" and "images/<business>/products" made absolute. A
  // file name is reduced to its base name; one that cannot be made safe gives an
  // empty result and null.
  LPCTSTR GetLogoFolderPath(DWORD businessId, CString& result);
  LPCTSTR GetLogoPath(DWORD businessId, LPCTSTR fileName, CString& result);
  LPCTSTR GetProductImageFolderPath(DWORD businessId, CString& result);
  LPCTSTR GetProductImagePath(DWORD businessId, LPCTSTR fileName, CString& result);

  // Starts the printer program on the print file with "-q" (print at once) and
  // "-o" (quit afterwards) as asked; does not wait. RESULT_OK, or
  // RESULT_CREATE_THREAD_FAILED (logged, last error set) when it cannot start.
  // With phProcess, a handle to the started program is left there for the
  // caller to wait on and close.
  static constexpr BOOL kPrintDirectly = TRUE, kShowPreview = FALSE;
  static constexpr BOOL kQuitAfterwards = TRUE, kStayOpen = FALSE;
  DWORD ExecutePrint(HWND owner, LPCTSTR printFile, BOOL printDirectly, BOOL quitAfterwards,
                     HANDLE* phProcess = nullptr);

 protected:
  CMatrix* GetMatrix() override { return m_pMatrix.get(); }

 private:
  // A folder cached on first use; the text never changes once set.
  struct CachedFolder {
    std::once_flag once;
    CString path;
  };
  LPCTSTR GetConfiguredDir(CachedFolder& cache, int iniRow, LPCWSTR fallback);
  LPCTSTR GetImagePath(DWORD businessId, LPCWSTR kind, LPCTSTR fileName, bool withName, CString& result);

  std::unique_ptr<CMatrixFile> m_pMatrix;
  CachedFolder m_module;
  CachedFolder m_temp;
  CachedFolder m_download;
};

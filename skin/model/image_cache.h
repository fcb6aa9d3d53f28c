// The image cache: scaled copies of skin images kept as files beside the
// program, so that a picture needed at a small fixed size is converted once
// and then loaded directly, also by later runs.
//
// On disk: the index "imagecache.xml" in the program folder (root "qvskin",
// one "caches" per cache set, one "item" per copy, written as UTF-8) and the
// folder "image.cache" with the copies. Each skin set owns one cache. A copy
// belongs to a named cache set ("default" unless a caller names one) and is
// also filed by its source image, so that all copies of a source can be
// deleted together. The index is outside input: names in it that would lead
// out of "image.cache" drop their entry.
//
// Everything runs on the window thread that loads skins and draws; the cache
// has no lock.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gdi/gdi.h"
#include "skin/toolkit/qv_string.h"

class CQVSSet;
class CQVSResImage;
class CQVSImage;
class CQVSImageCacheFile;
class CQVSImageCacheSet;

class CQVSImageCacheItem {
 public:
  // set: the owning set; resource: the image resource the copy is made from, or null.
  CQVSImageCacheItem(CQVSImageCacheSet* set, CQVSResImage* resource, const wchar_t* res, const wchar_t* src,
                     const wchar_t* mime, int width, int height, const wchar_t* fileName);
  // Destroys the icon and deletes the image.
  virtual ~CQVSImageCacheItem();
  CQVSImageCacheItem(const CQVSImageCacheItem&) = delete;
  CQVSImageCacheItem& operator=(const CQVSImageCacheItem&) = delete;

  // The full path of the cached file (built once).
  const wchar_t* GetFilePath();
  // The shared picture with one more reference, or null; writes the file
  // again first when it has gone.
  CQVSImage* GetImageLoader();
  // Drops one reference of the item's own image; at 0 the image is deleted.
  void ReleaseLoader(CQVSImage* image);
  // An icon made once from the cached file at the item's size; null when
  // that fails (tried again on the next call).
  HICON GetImageHandle();
  // Writes the cached file: QVS_OK or QVS_E_CREATEFAILED.
  int CreateFileW();
  // Deletes the cached file: QVS_OK.
  int DeleteFileW();
  // Loads the cached file into the image: 1 or 0.
  int Load(CQVSImage* image);

  CQVSImageCacheSet* GetSet() const { return m_pSet; }
  CQVSResImage* GetResource() const { return m_pResource; }
  CQVSImage* GetImage() const { return m_image.get(); }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  const CQVString& GetRes() const { return m_strRes; }
  const CQVString& GetSrc() const { return m_strSrc; }
  const CQVString& GetFileName() const { return m_strFileName; }
  const CQVString& GetMime() const { return m_strMime; }

 private:
  CQVSImageCacheSet* m_pSet;
  CQVSResImage* m_pResource;
  std::unique_ptr<CQVSImage> m_image;  // made on first use, freed when its last user lets go
  int m_nWidth;
  int m_nHeight;
  HICON m_hIcon = nullptr;
  CQVString m_strRes;
  CQVString m_strSrc;
  CQVString m_strFileName;
  CQVString m_strMime;
  CQVString m_strPath;
};

// A named group of copies in a sub-folder of "image.cache" (empty for sets
// made at run time); owns its items, keyed by file name.
class CQVSImageCacheSet {
 public:
  CQVSImageCacheSet(CQVSImageCacheFile* file, const wchar_t* name, const wchar_t* folder);
  virtual ~CQVSImageCacheSet();
  CQVSImageCacheSet(const CQVSImageCacheSet&) = delete;
  CQVSImageCacheSet& operator=(const CQVSImageCacheSet&) = delete;

  CQVSImageCacheItem* FindItem(const wchar_t* fileName) const;
  // Files the item under its file name and returns it; an earlier item of
  // that name is taken from its source and deleted.
  CQVSImageCacheItem* AddItem(std::unique_ptr<CQVSImageCacheItem> item);

  CQVSImageCacheFile* GetFile() const { return m_pFile; }
  const CQVString& GetName() const { return m_strName; }
  const CQVString& GetFolder() const { return m_strFolder; }
  const std::unordered_map<std::wstring, std::unique_ptr<CQVSImageCacheItem>>& Items() const {
    return m_items;
  }

 private:
  CQVSImageCacheFile* m_pFile;
  CQVString m_strName;
  CQVString m_strFolder;
  std::unordered_map<std::wstring, std::unique_ptr<CQVSImageCacheItem>> m_items;
};

// The copies of one source image, keyed by "%u-%u" of width and height; not owned.
class CQVSImageCacheSource {
 public:
  explicit CQVSImageCacheSource(const wchar_t* src);
  virtual ~CQVSImageCacheSource() = default;

  // Files the item under its size key; another item there is replaced (logged).
  void AddItem(CQVSImageCacheItem* item);
  // Takes the item out when it is the one filed under its size key.
  void RemoveItem(const CQVSImageCacheItem* item);
  const CQVString& GetSrc() const { return m_strSrc; }
  const std::unordered_map<std::wstring, CQVSImageCacheItem*>& Items() const { return m_items; }

 private:
  CQVString m_strSrc;
  std::unordered_map<std::wstring, CQVSImageCacheItem*> m_items;
};

class CQVSImageCacheFile {
 public:
  explicit CQVSImageCacheFile(CQVSSet* set);
  // Close().
  virtual ~CQVSImageCacheFile();
  CQVSImageCacheFile(const CQVSImageCacheFile&) = delete;
  CQVSImageCacheFile& operator=(const CQVSImageCacheFile&) = delete;

  // Places the cache beside the executable and reads or creates its index:
  // 0, 4 when already open, QVS_E_FILEOPEN when the program's path does not
  // fit the path buffer, or the code of Load or Create.
  int Open();
  // Reads an index: QVS_OK, 4 when open, QVS_E_INVALIDARG (null path or
  // empty file), QVS_E_OUTOFMEMORY, QVS_E_FILEOPEN, QVS_E_NULLARG, QVS_E_BADXML.
  int Load(const wchar_t* indexPath);
  // Writes a fresh index and opens the cache: QVS_OK, QVS_E_NULLARG, or
  // QVS_E_FILEOPEN when the index cannot be written (the cache stays closed).
  int Create(const wchar_t* indexPath);
  // Writes the index: QVS_OK, 3 when not open, QVS_E_FILEOPEN when it
  // cannot be written (logged; the changed flag stays so that the next save
  // tries again).
  int Save();
  // Saves when changed, then forgets every source, set and item.
  void Close();

  // The copy of an image resource at a size (set name null or empty:
  // "default"; MIME type null: by the source's extension), made when missing.
  CQVSImageCacheItem* FindAndCreateCache(const wchar_t* setName, CQVSResImage* resource, int width,
                                         int height, const wchar_t* mime);
  // The copy of "#" and an image resource's name, or of a file path (which
  // needs a MIME type), in the set "default".
  CQVSImageCacheItem* FindAndCreateCache(const wchar_t* imageText, int width, int height,
                                         const wchar_t* mime);
  // Deletes the files of every copy of a source: QVS_OK (also when closed),
  // QVS_E_NOTFOUND for a source the open cache does not know.
  int DeleteAllCacheFile(const wchar_t* sourcePath);

  BOOL IsOpen() const { return m_bOpen; }
  BOOL IsChanged() const { return m_bChanged; }
  CQVSSet* GetSkinSet() const { return m_pSet; }
  const CQVString& GetIndexPath() const { return m_strIndexPath; }
  const CQVString& GetBaseFolder() const { return m_strBaseFolder; }
  const CQVString& GetCacheFolder() const { return m_strCacheFolder; }
  CQVSImageCacheSet* FindSet(const wchar_t* name) const;
  CQVSImageCacheSource* FindSource(const wchar_t* src) const;
  const std::unordered_map<std::wstring, std::unique_ptr<CQVSImageCacheSet>>& Sets() const { return m_sets; }
  // Files the item under its source (made on first use).
  void AddItem(CQVSImageCacheItem* item);
  // Takes an item that is about to be deleted out of its source.
  void ForgetItem(const CQVSImageCacheItem* item);

 private:
  // Reads the sets and items of an index text; QVS_OK or QVS_E_BADXML.
  int ReadIndex(const char* text, size_t length);
  // The index text of the sets and items, UTF-8 with a declaration.
  std::string BuildIndex() const;
  // Writes the index text whole; FALSE when the file cannot be written.
  BOOL WriteIndex(const wchar_t* path) const;
  // Sets the index path and the folders from it.
  void SetPaths(const wchar_t* indexPath);
  CQVSImageCacheSet* FindOrMakeSet(const wchar_t* name);
  // The item of this source, size and type in the set, or the free file name
  // for a new one (empty when none is free).
  CQVSImageCacheItem* FindCopy(CQVSImageCacheSet* set, const wchar_t* src, int width, int height,
                               const wchar_t* mime, CQVString* freeName) const;
  // Whether a set keeping its files in the folder holds the file name for
  // another source.
  bool NameHeldForOther(const wchar_t* folder, const wchar_t* fileName, const wchar_t* src) const;
  // Writes a new item's file and files it: the item, or null (deleted and logged with `what`).
  CQVSImageCacheItem* MakeCopy(std::unique_ptr<CQVSImageCacheItem> item, const wchar_t* what);

  CQVSSet* m_pSet;
  BOOL m_bOpen = FALSE;
  BOOL m_bChanged = FALSE;
  UINT m_nCodePage = 0;
  CQVString m_strIndexPath;
  CQVString m_strBaseFolder;
  CQVString m_strCacheFolder;
  std::unordered_map<std::wstring, std::unique_ptr<CQVSImageCacheSet>> m_sets;
  std::unordered_map<std::wstring, std::unique_ptr<CQVSImageCacheSource>> m_sources;
};

// The cached file's name: "%s_%u_%u.%s" of the source's file title, the
// size and the MIME type's extension.
CQVString MakeImageCacheFileName(const wchar_t* source, int width, int height, const wchar_t* mime);
// The name a second source of the same file title gets: "_" and eight hex
// digits of a stable hash of the source path (FNV-1a of its UTF-8) before the
// extension, so that a later run finds the same name.
CQVString MakeImageCacheFileNameOf(const CQVString& name, const wchar_t* source);
// A name read from the index that stays inside its folder: one plain name
// (no '/', '\', NUL, "." or ".."); an empty name passes only when allowed.
bool IsPlainCacheName(const wchar_t* name, bool emptyAllowed);

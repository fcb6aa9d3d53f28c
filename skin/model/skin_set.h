// CQVSSet: one loaded skin. It owns the skin documents loaded into it (plain
// files, streams of packed skin files and one in-memory document of run-time
// objects), maps object ids to objects, keeps one name table per object kind,
// the open packages, and the instance tree of every skinned window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/win/stream.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_string.h"
#include "skin/toolkit/skin_package.h"

class CQVSResColor;
class CQVSResImage;
class CQVSResMenu;
class CQVSDrawElement;
class CQVSDrawElementInst;
class CQVSCtrlInst;
class CQVSInstHost;
class CQVSImageCacheFile;
class CQVSImageCacheItem;
class QvsRuntimeIds;

// An open packed skin file and the one stream a document may hold open in it.
struct QvsPackage {
  CQVCFBFFile file;
  CQVOleStreamFile stream;
  int storageCount = 0;
  bool streamOpen = false;
};

// Control infos answer element look-ups by name (their own Part fills this in).
class CQVSElementLookup {
 public:
  virtual CQVSDrawElement* LookupElement(const wchar_t* name, DWORD flags) = 0;

 protected:
  ~CQVSElementLookup() = default;
};

// Name tables look up by view, so a look-up makes no copy of the name.
inline std::wstring_view QvsNameView(const CQVString& name) {
  return std::wstring_view(name.GetString(), static_cast<size_t>(name.GetLength()));
}

// A name table of the set: names to object ids, open addressing with linear
// probing. A slot keeps its name's hash, so a probe compares texts only on a
// hash match; a key shares the named object's id text (registering copies no
// text). A removal shifts the entries of its run back, so no slot is ever
// left marked as deleted. Names are compared exactly.
class QvsNameTable {
 public:
  // Sets the name's id; a name already present takes the new one.
  void Assign(const CQVString& name, DWORD id);
  // The name's id; 0 when the name is not here.
  DWORD Find(std::wstring_view name) const;
  // Removes the name when it maps to that id.
  void Erase(std::wstring_view name, DWORD id);
  void Clear();
  size_t Size() const { return m_count; }

 private:
  struct Slot {
    CQVString name;  // empty in a free slot
    DWORD hash = 0;
    DWORD id = 0;
  };
  static DWORD Hash(std::wstring_view name);
  // The slot of the name, else the free slot that ends its run.
  size_t Probe(std::wstring_view name, DWORD hash) const;
  void Grow();

  std::vector<Slot> m_slots;  // a power of two in size, or none
  size_t m_count = 0;
};

class CQVSRecolour;

// Frees a control instance where its class is known (the instances' floor):
// the set holds its trees with it.
struct QvsCtrlInstFree {
  QvsCtrlInstFree() = default;
  QvsCtrlInstFree(std::default_delete<CQVSCtrlInst> /*plain*/) {}  // NOLINT: takes over a plain unique_ptr
  void operator()(CQVSCtrlInst* instance) const;
};
using QvsOwnedCtrlInst = std::unique_ptr<CQVSCtrlInst, QvsCtrlInstFree>;

class CQVSSet {
 public:
  static constexpr int kNameTables = 10;

  CQVSSet();
  virtual ~CQVSSet();
  CQVSSet(const CQVSSet&) = delete;
  CQVSSet& operator=(const CQVSSet&) = delete;

  // Documents.
  int CreateTempXML();
  int LoadXMLFile(const wchar_t* file);
  int OpenStorage(const wchar_t* packedFile, const wchar_t* streamName);
  void Unload();
  CQVSXml* FindDocument(DWORD objId) const;
  CQVSXml* GetTempXML() const { return m_pTempXml; }
  int IsStorageOpen(DWORD objId) const;
  void CloseStorage(DWORD objId);
  CQVString GetFullPath(DWORD objId, const wchar_t* file) const;
  int LoadScriptResource();
  // The next object id of a document: index * 65536 + the counter's low 16 bits.
  DWORD NextObjId(WORD docIndex);
  const std::shared_ptr<QvsRuntimeIds>& GetRuntimeIds() const { return m_runtimeIds; }

  // Objects and names. Names ignore a leading '#'; an empty name finds nothing.
  static int NameTableOfType(UINT type);
  // The recolouring state every set draws with (one for the process).
  static CQVSRecolour& Recolour();
  // Run first by every Unload: the window manager lets go of the set's windows.
  static void SetUnloadHook(void (*hook)(CQVSSet* set));
  void RegisterObject(CQVSObject* object);
  void UnregisterObject(CQVSObject* object);
  void AddName(CQVSObject* object);
  void RemoveName(CQVSObject* object);
  void OnObjectRenamed(CQVSObject* object, const CQVString& oldId);
  CQVSObject* FindObject(DWORD objId) const;
  DWORD FindObjectId(int table, const wchar_t* name) const;
  CQVSResColor* FindColor(const wchar_t* name) const;
  DWORD FindFontId(const wchar_t* name, int codePage) const;
  DWORD FindImageId(const wchar_t* name) const;
  CQVSResImage* FindImage(const wchar_t* name) const;
  DWORD FindCursorId(const wchar_t* name) const;
  DWORD FindCmdId(const wchar_t* name) const;
  CQVSResMenu* FindMenu(const wchar_t* name) const;
  // The image resource of that name, or a new one for the file in the
  // temporary document, with an id of the run-time space.
  CQVSResImage* FindOrCreateImage(const wchar_t* file);
  DWORD FindWindowObjId(const wchar_t* name, wchar_t kind) const;
  CQVSObject* FindWindowObj(const wchar_t* name, wchar_t kind) const;
  DWORD FindWindowObjIdByType(const wchar_t* name, const wchar_t* typeName) const;
  CQVSDrawElement* FindCtrlElement(CQVSObject* info, const wchar_t* name, DWORD flags);
  // The registered object of the same id (a clone carries no node of its own).
  CQVSObject* FindMatchedObjectNode(CQVSObject* object, CQVSXml** document) const;
  // Fills the object's unset properties along its "derive" chain, nearer bases first.
  void ApplyDeriveChain(CQVSObject* object, const wchar_t* derive);

  // Instances. A window's instance tree is built over a clone of its control
  // info (with its derive chain applied), which the tree owns. The set owns
  // the trees it makes and those handed to it, until DestroyCtrlInstance or
  // Unload; each window's newest tree is the window's.
  CQVSCtrlInst* CreateCtrlInstance(CQVSInstHost* proxy, CQVSObject* info);
  // The element instances of an info, its derive bases' first; 0 when the info is not registered.
  int CreateInfoElementInstances(CQVSCtrlInst* ctrl, CQVSObject* info, CQVSDrawElementInst* parent,
                                 DWORD flags);
  // The children of a group instance: its window's elements, then its own, then its overrides.
  int CreateChildInstances(CQVSDrawElementInst* group);
  CQVSDrawElementInst* CreateDrawElementInstance(CQVSDrawElement* definition, CQVSCtrlInst* ctrl,
                                                 CQVSDrawElementInst* parent, CQVSDrawElementInst* after,
                                                 DWORD flags);
  // Puts the instance under a group parent, else at its control instance's
  // top level, and makes a group's children. An instance with neither has no
  // tree to join: it is freed and QVS_E_INVALIDARG returned.
  int AttachDrawElementInstance(std::unique_ptr<CQVSDrawElementInst> instance, CQVSDrawElementInst* parent,
                                CQVSDrawElementInst* after, DWORD flags);
  // Takes a tree made elsewhere; it becomes its window's tree.
  CQVSCtrlInst* RegisterCtrlInstance(std::unique_ptr<CQVSCtrlInst> instance);
  // Frees a tree of the set, unless a newer tree of its window replaced it
  // (that one waits for Unload). Any other pointer, one freed already
  // included, is left alone: it is not read.
  void DestroyCtrlInstance(CQVSCtrlInst* instance);

  // The set's image cache, made and opened on first use: null when that
  // opening fails, the same closed cache on later calls.
  CQVSImageCacheFile* GetImageCacheFile();
  // The 16 x 16 copy of "#" and an image name, or of a file path.
  CQVSImageCacheItem* GetImageCache(const wchar_t* imageFile, const wchar_t* mime = nullptr);
  // The copy at a size in the type of an output extension ("png" or "x.png").
  CQVSImageCacheItem* GetImageCacheByExtension(const wchar_t* imageFile, int width, int height,
                                               const wchar_t* extension);

  // Package streams for the documents read from packages.
  QvsPackage* FindPackageOf(DWORD objId) const;

 private:
  std::unique_ptr<CQVSXml> MakeDocument();
  // Takes the document under the next index; the set's look-ups get its address.
  CQVSXml* AddDocument(std::unique_ptr<CQVSXml> doc);
  void FreeDocuments();
  // Frees every tree the set holds, and their clones.
  void FreeInstances();
  // Closes the image cache (saving its index) and deletes it.
  void FreeImageCache();
  // The element instances of an info's derive bases, then its own; visited
  // cuts a chain that comes back to an info already on it.
  int CreateBaseInstances(CQVSCtrlInst* ctrl, CQVSObject* info, CQVSDrawElementInst* parent, DWORD flags,
                          std::vector<CQVSObject*>* visited);
  void CreateOwnInstances(CQVSCtrlInst* ctrl, CQVSObject* info, CQVSDrawElementInst* parent, DWORD flags);
  DWORD Lookup(int table, const wchar_t* name, bool checked) const;

  // Objects by id. The low word of an id (the set's counter) indexes a flat
  // table, as every load registers thousands; an id whose slot another id
  // holds (the counter came round again) goes to the overflow map.
  struct ObjectSlot {
    DWORD id = 0;
    CQVSObject* object = nullptr;
  };
  std::vector<ObjectSlot> m_objectSlots;
  std::unordered_map<DWORD, CQVSObject*> m_objectOverflow;
  QvsNameTable m_names[kNameTables];
  std::map<std::wstring, std::unique_ptr<QvsPackage>> m_packages;
  std::map<WORD, std::unique_ptr<CQVSXml>> m_docsByIndex;
  std::map<std::wstring, CQVSXml*> m_docsByKey;  // the loaded documents by file or stream
  CQVSXml* m_pTempXml = nullptr;
  WORD m_nextDocIndex = 1;
  DWORD m_counter = 1;
  // Every tree the set holds, by address; in address order they are freed.
  std::map<CQVSCtrlInst*, QvsOwnedCtrlInst> m_ownedInstances;
  std::map<CQVSInstHost*, CQVSCtrlInst*> m_instances;  // each window's newest tree
  std::shared_ptr<QvsRuntimeIds> m_runtimeIds;
  std::unique_ptr<CQVSImageCacheFile> m_pImageCache;
};

// Every id of every table of the till is in its skin: the packages load in
// the till's order, each window skins a window of its kind, and its
// controls, elements, commands, menus and images are there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "cashier/skin_ids/all_windows.h"
#include "cashier/tests/fixture_skin.h"
#include "cashier/tests/id_checks.h"
#include "cashier/tests/skin_session.h"
#include "skin/api/qvs_api.h"

namespace cashier::skin_tests {
namespace {

// Joins the failure texts, one to a line, for the assertion messages. An empty list gives an empty
// text.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

class SkinIdsTest : public SkinSuite {};

TEST_F(SkinIdsTest, TheTillsPackagesLoadInItsOrder) {
  // Both checks are needed: the skin can exist although a later document failed, and then only the
  // failure list shows it.
  EXPECT_NE(TillSkin(), nullptr);
  EXPECT_TRUE(TillLoadFailures().empty()) << Lines(TillLoadFailures());
}

TEST_F(SkinIdsTest, EveryIdOfEveryTableIsInTheSkin) {
  void* skin = TillSkin();
  // Stops here with the load failures as the message. Without a skin, the checks below would have
  // nothing to look in.
  ASSERT_NE(skin, nullptr) << Lines(TillLoadFailures());
  // Breaches are gathered over all the windows before the check, so one run names every missing id
  // and not just those of the first window.
  Breaches all;
  for (const skin_ids::SkinWindowIds* ids : skin_ids::AllSkinWindows()) Append(&all, CheckIds(skin, *ids));
  EXPECT_TRUE(all.empty()) << Describe(all);
}

// A table naming ids the fixture's dialog lacks: each is reported with the
// window, none hides another, and what is there is not reported.
TEST_F(SkinIdsTest, PlantedMissingIdsAreAllReportedWithTheWindow) {
  void* skin = fixture::LoadFixture(Scratch().NativePath("planted"));
  ASSERT_NE(skin, nullptr);
  // The fixture's own table must come out clean first. Otherwise a breach reported below might not
  // stem from the planted ids.
  ASSERT_TRUE(CheckIds(skin, fixture::kDialog).empty()) << Describe(CheckIds(skin, fixture::kDialog));

  // Apart from the keypad, which has only a missing one, each list mixes ids that the fixture has
  // with one that it lacks. Here kOkId exists and 1999 does not, so the result must name 1999
  // alone.
  const int controls[] = {fixture::kOkId, 1999};
  const wchar_t* elements[] = {L"top/title", L"top/gone"};
  const int commands[] = {fixture::kSaveCmd, fixture::kMenuCmd, 40000};
  const wchar_t* menus[] = {L"more", L"nomenu"};
  const wchar_t* images[] = {L"#tray.online", L"#tray.gone"};
  const wchar_t* keypad[] = {L"pad/key1"};
  // Placed: one the skin places, one it creates itself, one it has no element for.
  const skin_ids::PlacedControl placed[] = {{fixture::kDateId, skin_ids::Made::kDatePicker},
                                            {fixture::kOkId, skin_ids::Made::kDatePicker},
                                            {1998, skin_ids::Made::kDatePicker}};
  const skin_ids::SkinWindowIds planted{L"fixdlg",      skin_ids::kKindDialog,
                                        L"windows.xml", skin_ids::Placement::kOwnSize,
                                        controls,       elements,
                                        commands,       menus,
                                        images,         keypad,
                                        placed};
  // Each breach becomes "window: what", so the comparison covers the window's name too.
  std::vector<std::string> seen;
  for (const Breach& b : CheckIds(skin, planted)) seen.push_back(Narrow(b.window) + ": " + b.what);
  // Sorted because the order in which the lists are checked is not part of the promise.
  std::sort(seen.begin(), seen.end());
  // The lists must be equal, so an extra report fails as well as a missing one. The date control
  // is placed properly and does not appear. Control 1001 is the OK button, which exists but is
  // created by its own element.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "fixdlg: command 40000 sent by no button, item or menu",
                      "fixdlg: control 1999 missing",
                      "fixdlg: element \"pad/key1\" missing",
                      "fixdlg: element \"top/gone\" missing",
                      "fixdlg: image \"#tray.gone\" missing",
                      "fixdlg: menu \"nomenu\" missing",
                      "fixdlg: placed control 1001: its element creates it instead of placing it",
                      "fixdlg: placed control 1998 has no control element",
                  }));

  // All its lists are empty, so the unknown name itself is the only thing left to report.
  const skin_ids::SkinWindowIds unknown{L"nosuchwindow",
                                        skin_ids::kKindDialog,
                                        L"windows.xml",
                                        skin_ids::Placement::kOwnSize,
                                        {},
                                        {},
                                        {},
                                        {},
                                        {},
                                        {}};
  const Breaches none = CheckIds(skin, unknown);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(Narrow(none[0].window), "nosuchwindow");
  EXPECT_EQ(none[0].what, "no window of that name in the skin");
}

// A missing or broken package or document fails the load at the call that
// meets it, so the till can say its skin did not initialise.
TEST_F(SkinIdsTest, AMissingOrBrokenPackageFailsTheLoad) {
  // A way to break a sound set of packages, with the call that must report it.
  struct Case {
    const char* name;
    // Spoils either the files in the folder or the list of documents to load. Both are made afresh
    // for each case.
    std::function<void(const std::string& folder, SkinDocuments* docs)> spoil;
    // The failure text must begin with this. For added resources it includes the name, which shows
    // that the right one failed.
    const char* call;
  };
  // The broken windows.xml comes with a sound till.xml, so the main load succeeds and the failure
  // moves on to qvsAddSkinResource. With only the broken till.xml, qvsLoadSkin itself fails.
  const Case cases[] = {
      {"no main package",
       [](const std::string& f, SkinDocuments*) { std::filesystem::remove(f + "/till.db"); }, "qvsLoadSkin"},
      {"no main document", [](const std::string&, SkinDocuments* d) { d->mainDocument = L"gone.xml"; },
       "qvsLoadSkin"},
      {"a broken main document",
       [](const std::string& f, SkinDocuments*) {
         packed_skin::WritePackedSkin(f + "/till.db",
                                      packed_skin::Streams{{"till.xml", "<theme><dswindow>"}});
       },
       "qvsLoadSkin"},
      {"a main package that is not a package",
       [](const std::string& f, SkinDocuments*) {
         std::ofstream(f + "/till.db", std::ios::trunc) << "<theme/>";
       },
       "qvsLoadSkin"},
      {"a document missing",
       [](const std::string&, SkinDocuments* d) { d->documents.push_back(L"gone.xml"); },
       "qvsAddSkinResource gone.xml"},
      {"a broken document",
       [](const std::string& f, SkinDocuments*) {
         packed_skin::WritePackedSkin(f + "/till.db",
                                      packed_skin::Streams{{"till.xml", "<theme><manifest/></theme>"},
                                                           {"windows.xml", "<theme><dswindow>"}});
       },
       "qvsAddSkinResource windows.xml"},
      {"no style package",
       [](const std::string& f, SkinDocuments*) { std::filesystem::remove(f + "/style.db"); },
       "qvsAddSkinResource style.db"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, spoilt1, spoilt2 and so on, so damage done by one does not
    // reach the next.
    const std::string folder = Scratch().NativePath("spoilt" + std::to_string(++n));
    std::filesystem::create_directories(folder);
    // The packages are written complete and only then spoilt, so a single thing is wrong in each
    // case.
    SkinDocuments docs = fixture::WritePackages(folder);
    c.spoil(folder, &docs);
    void* skin = nullptr;
    const std::vector<std::string> failures = LoadSkinDocuments(docs, &skin);
    // Exactly one failure is expected: one fault must not bring further reports after it.
    ASSERT_EQ(failures.size(), 1u) << Lines(failures);
    EXPECT_EQ(failures[0].rfind(c.call, 0), 0u) << failures[0];
    // The string_view makes this a comparison of text, where == on the bare pointers would compare
    // addresses. A failed main load must leave the skin null.
    if (std::string_view(c.call) == "qvsLoadSkin") {
      EXPECT_EQ(skin, nullptr);
    } else if (skin) {
      // When a later resource fails, the skin is already loaded and belongs to the test, which has
      // to unload it.
      qvsUnloadSkin(skin);
    }
  }
}

}  // namespace
}  // namespace cashier::skin_tests

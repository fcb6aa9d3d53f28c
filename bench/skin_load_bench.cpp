// Loading a generated skin document of about 10,000 objects (resources and
// windows with element trees) into a skin set, beside a bare parse of the same
// text by the XML parser underneath, in the same program and the same heap
// state; the ratio of the two is printed with its aim.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "bench/pair_ratio.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"

namespace {

// Counts of the generated document: 500 resources, 240 windows of 39 elements
// each (9,360 elements and 240 control infos): about 10,100 objects; then 30
// sets of tool bar, tab, tree and menu windows with items and elements.
constexpr int kColors = 150, kFonts = 100, kImages = 150, kCursors = 50, kCommands = 50;
constexpr int kWindows = 240;

void Window(std::string& s, int w) {
  const std::string n = std::to_string(w);
  const char* type = w % 3 == 0 ? "button" : (w % 3 == 1 ? "dialog" : "");
  s += "<window name=\"wnd" + n + "\" type=\"" + type + "\"" + (w > 0 ? " derive=\"wnd0\"" : "") + ">";
  s += "<property bkcolor=\"#color" + std::to_string(w % kColors) + "\" font=\"font" +
       std::to_string(w % kFonts) + "\" width=\"400\" height=\"300\" transparent=\"false\"/>";
  for (int g = 0; g < 3; ++g) {
    const std::string gid = "g" + std::to_string(g);
    s += "<group id=\"" + gid + "\" name=\"" + gid + "\" left=\"10\" top=\"" + std::to_string(20 * g) +
         "\" width=\"200\" height=\"20\" check=\"false\">";
    s += "<rect id=\"bg\" left=\"0\" top=\"0\" right=\"parent:right,0\" bottom=\"parent:bottom,0\" "
         "fillcolor=\"#color" +
         std::to_string(g) + "\" border=\"1\" bordercolor=\"RGB(10,20,30)\"/>";
    s += "<image id=\"icon\" left=\"2\" top=\"2\" width=\"16\" height=\"16\" src=\"img" + std::to_string(g) +
         ".png\" paintmode=\"stretch\"/>";
    s += "<text id=\"label\" left=\"20\" top=\"0\" width=\"160\" height=\"20\" content=\"Label &amp; " + gid +
         "\" font=\"font1\" textcolor=\"#112233\" txthorzalign=\"left\"/>";
    s += "<line left=\"0\" top=\"19\" width=\"200\" height=\"1\" linecolor=\"#color3\" penwidth=\"1\"/>";
    for (int i = 0; i < 4; ++i) {
      s += "<text id=\"t" + std::to_string(i) + "\" left=\"" + std::to_string(30 * i) +
           "\" top=\"0\" width=\"30\" height=\"20\" content=\"" + std::to_string(i) +
           "\" state=\"normal\" visible=\"true\" cursor=\"hand\"/>";
    }
    s += "<element id=\"label\" property=\"content\" value=\"x\"/>";
    s += "</group>";
  }
  for (int i = 0; i < 6; ++i) {
    s += "<button id=\"b" + std::to_string(i) + "\" left=\"" + std::to_string(40 * i) +
         "\" top=\"80\" width=\"36\" height=\"24\" text=\"OK\" command=\"cmd" + std::to_string(i) +
         "\" subtype=\"pushbutton\"/>";
  }
  for (int i = 0; i < 3; ++i) {
    s += "<ctrl id=\"c" + std::to_string(i) +
         "\" window=\"wnd0\" left=\"0\" top=\"110\" width=\"50\" "
         "height=\"20\"><property caption=\"c\" mode=\"1\"/></ctrl>";
  }
  s += "<rect left=\"0\" top=\"0\" right=\"0\" bottom=\"0\" fillcolor=\"RGB(1,2,3)\"/>";
  s += "<image left=\"0\" top=\"0\" rectinfile=\"0,0,10,10\" picfile=\"bg.png\"/>";
  s += "<text left=\"0\" top=\"140\" content=\"footer\" multiline=\"true\"/>";
  s += "</window>";
}

// The list kinds: per round a list view, list box, header and combo box
// window with their info children and items, and a dialog holding one element
// of each with items of its own.
constexpr int kListKindRounds = 20;

void ListKindWindows(std::string& s) {
  for (int r = 0; r < kListKindRounds; ++r) {
    const std::string n = std::to_string(r);
    s += "<window name=\"lv" + n +
         "\" type=\"listview\"><property/>"
         "<lvinfo itemwidth=\"40\" itemheight=\"24\" mode=\"report\" itemtemplate=\"row\"/>";
    for (int c = 0; c < 3; ++c)
      s += "<column id=\"col" + std::to_string(c) + "\" width=\"80\" text=\"Column\" headtemplate=\"head\"/>";
    for (int i = 0; i < 5; ++i)
      s += "<listitem id=\"it" + std::to_string(i) +
           "\" text=\"Item\"><column column=\"col0\" text=\"a\"/>"
           "<column column=\"col1\" text=\"b\"/></listitem>";
    s += "</window>";
    s += "<window name=\"lb" + n + "\" type=\"listbox\"><listboxinfo itemheight=\"20\"/>";
    for (int i = 0; i < 5; ++i) s += "<listitem id=\"it" + std::to_string(i) + "\" text=\"Item\"/>";
    s += "</window>";
    s += "<window name=\"hd" + n +
         "\" type=\"headerctrl\"><headerinfo itemheight=\"22\"/>"
         "<column id=\"a\" width=\"50\"/><column id=\"b\" width=\"50\"/></window>";
    s += "<window name=\"cb" + n +
         "\" type=\"combobox\"><comboboxinfo combotype=\"dropdownlist\" "
         "sort=\"asc\" listheight=\"200\"/>";
    for (int i = 0; i < 5; ++i) s += "<comboboxitem id=\"e" + std::to_string(i) + "\" text=\"Entry\"/>";
    s += "</window>";
    s += "<window name=\"lists" + n +
         "\" type=\"dialog\">"
         "<listview id=\"lv\" window=\"lv" +
         n +
         "\" mode=\"icon\"><listitem id=\"x\"/></listview>"
         "<listbox id=\"lb\" window=\"lb" +
         n +
         "\"><listitem id=\"x\"/></listbox>"
         "<header id=\"hd\" window=\"hd" +
         n +
         "\"><column id=\"c\"/></header>"
         "<combobox id=\"cb\" window=\"cb" +
         n +
         "\" arrowwidth=\"20\"><comboboxitem id=\"x\"/></combobox>"
         "</window>";
  }
}

// Windows of the edit, calendar and window-class kinds with their info
// children, and a window holding edit and calendar elements.
void EditKindWindows(std::string& s) {
  for (int w = 0; w < 10; ++w) {
    const std::string n = std::to_string(w);
    s += "<window name=\"edit" + n + "\" type=\"" + (w % 2 ? "richedit" : "edit") +
         "\"><property/>"
         "<editinfo marginleft=\"4\" marginright=\"4\" multiline=\"true\" passwordchar=\"*\" prompt=\"Type\" "
         "promptfont=\"font1\"/></window>";
    s += "<window name=\"cal" + n +
         "\" type=\"calendar\"><property/><calendarinfo monthbkcolor=\"#color1\" "
         "titlebkcolor=\"RGB(0,0,255)\" titletxtcolor=\"FFFFFF\" trailingtxtcolor=\"#color2\"/></window>";
    s += "<window name=\"anim" + n +
         "\" type=\"animate\"><property/><animateinfo start=\"true\" width=\"32\" "
         "height=\"32\" delaytime=\"100\" nframecount=\"8\"/></window>";
    s += "<window name=\"dlg" + n +
         "\" type=\"dialog\"><property/><dialoginfo captionheight=\"30\" "
         "minwidth=\"300\" minheight=\"200\" maxwidth=\"1024\" maxheight=\"768\"/></window>";
    s += "<window name=\"sb" + n +
         "\" type=\"scrollbar\"><property/><scrollinfo width=\"17\" height=\"17\" "
         "interval=\"2\"/></window>";
    s += "<window name=\"st" + n +
         "\" type=\"static\"><property/><staticinfo textelement=\"label\"/></window>";
    s += "<window name=\"sl" + n + "\" type=\"slider\"><property/><sliderinfo orient=\"horz\"/></window>";
    s += "<window name=\"editpage" + n + "\" type=\"dialog\"><property/>";
    for (int i = 0; i < 4; ++i) {
      const std::string id = std::to_string(i);
      s += "<edit id=\"e" + id + "\" window=\"edit" + n + "\" left=\"0\" top=\"" + std::to_string(24 * i) +
           "\" width=\"100\" height=\"20\" prompt=\"p\" number=\"true\"/>";
      s += "<calendar id=\"c" + id + "\" window=\"cal" + n +
           "\" left=\"120\" top=\"0\" width=\"200\" "
           "height=\"160\" titlebkcolor=\"#color3\"/>";
    }
    s += "</window>";
  }
}

// Windows of the pane, grid button panel, grid, panel, splitter, progress and
// tray kinds with their info and item children, and a window holding their elements.
void PaneKindWindows(std::string& s) {
  for (int w = 0; w < 10; ++w) {
    const std::string n = std::to_string(w);
    s += "<window name=\"pane" + n +
         "\" type=\"panectrl\"><property/><panectrl titleheight=\"30\" panespace=\"4\" template=\"tpl\"/>"
         "<pcitem id=\"p1\" text=\"One\" height=\"120\" sizemode=\"fixed\"/><pcitem id=\"p2\" text=\"Two\" "
         "expand=\"false\"/><group id=\"tpl\"/></window>";
    s += "<window name=\"gbp" + n +
         "\" type=\"qvgridbtnpanel\"><property/><qvgbpinfo newbtntemp=\"btn\"/><group id=\"btn\"/></window>";
    s += "<window name=\"grid" + n +
         "\" type=\"grid\"><property/><gridinfo itemwidth=\"40\" itemheight=\"40\" columns=\"4\" rows=\"3\" "
         "itemtemplate=\"item\"/><griditem id=\"a\" text=\"A\"/><griditem id=\"b\" check=\"true\"/></window>";
    s += "<window name=\"panel" + n +
         "\" type=\"panel\"><property/><panelinfo layoutelement=\"lay\"/></window>";
    s += "<window name=\"split" + n +
         "\" type=\"splitter\"><property/><splitterinfo orient=\"vert\" leftmin=\"50\" rightmin=\"60\"/>"
         "</window>";
    s += "<window name=\"prog" + n +
         "\" type=\"progress\"><property/><progressinfo leftpad=\"2\" toppad=\"2\" rangeupper=\"200\" "
         "step=\"5\"/></window>";
    s += "<window name=\"tray" + n + "\" type=\"trayctrl\"><property/><trayinfo trayid=\"" + n +
         "\"/></window>";
    s += "<window name=\"panepage" + n + "\" type=\"dialog\"><property/>";
    for (int i = 0; i < 2; ++i) {
      const std::string id = std::to_string(i);
      s += "<grid id=\"g" + id + "\" window=\"grid" + n +
           "\" left=\"0\" top=\"0\" rows=\"2\">"
           "<griditem id=\"x\"/></grid>";
      s += "<panel id=\"p" + id + "\" window=\"panel" + n + "\" layoutelement=\"mine\"/>";
      s += "<splitter id=\"s" + id + "\" window=\"split" + n + "\" leftmin=\"20\"/>";
      s += "<progress id=\"r" + id + "\" window=\"prog" + n + "\" pos=\"30\"/>";
      s += "<tray id=\"t" + id + "\" window=\"tray" + n + "\" trayid=\"9\"/>";
    }
    s += "</window>";
  }
}

// Tool bar, tab, tree and menu windows with their items, and a window holding
// their elements and a tool-bar button template.
void BarKinds(std::string& s, int w) {
  const std::string n = std::to_string(w);
  s += "<window name=\"toolbar" + n +
       "\" type=\"toolbar\"><property/><tbinfo itemwidth=\"24\" itemspace=\"2\"/>";
  for (int i = 0; i < 4; ++i)
    s += "<tbitem id=\"i" + std::to_string(i) + "\" type=\"push\" text=\"T\" width=\"20\"/>";
  s += "</window><window name=\"tab" + n + "\" type=\"tabctrl\"><tabinfo marginleft=\"4\" tableft=\"2\"/>";
  s += "<tbitem id=\"p1\"/><tbitem id=\"p2\"/></window>";
  s += "<window name=\"tree" + n + "\" type=\"tree\"><treeinfo itemheight=\"20\"/>";
  s += "<treeitem id=\"a\"><treeitem id=\"a1\"><treeitem id=\"a11\"/></treeitem></treeitem><treeitem "
       "id=\"b\"/>";
  s += "</window><window name=\"menu" + n + "\" type=\"menu\"><menuinfo itemheight=\"22\"/>";
  s += "<menuitem id=\"m\" type=\"submenu\"><menuitem id=\"m1\"/><menuitem id=\"m2\"/></menuitem>";
  s += "<menuitem type=\"separator\"/></window>";
  s += "<window name=\"bars" + n +
       "\" type=\"dialog\"><tbitemelm id=\"btn\" type=\"push\"><text id=\"text\"/>";
  s += "</tbitemelm><toolbar id=\"t\" window=\"toolbar" + n + "\"><tbitem id=\"e\"/></toolbar>";
  s += "<tab id=\"g\" window=\"tab" + n + "\" marginleft=\"2\"/><tree id=\"r\" window=\"tree" + n +
       "\"><treeitem id=\"x\"/></tree></window>";
}

std::string Document() {
  std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<theme><manifest folder=\"res\"/>";
  s += "<dscolor>";
  for (int i = 0; i < kColors; ++i)
    s += "<color id=\"color" + std::to_string(i) + "\" value=\"RGB(" + std::to_string(i % 256) + ",1,2)\"/>";
  s += "</dscolor><dsfont>";
  for (int i = 0; i < kFonts; ++i)
    s += "<font id=\"font" + std::to_string(i) + "\" fontface=\"Sans\" fontsize=\"" +
         std::to_string(9 + i % 8) + "\" bold=\"" + (i % 2 ? "true" : "false") + "\"/>";
  s += "</dsfont><dsimage>";
  for (int i = 0; i < kImages; ++i)
    s += "<image id=\"img" + std::to_string(i) + ".png\" value=\"img" + std::to_string(i) + ".png\"/>";
  s += "</dsimage><dscursor>";
  for (int i = 0; i < kCursors; ++i) s += "<cursor id=\"cur" + std::to_string(i) + "\" value=\"c.cur\"/>";
  s += "</dscursor><dscommand>";
  for (int i = 0; i < kCommands; ++i)
    s += "<command id=\"cmd" + std::to_string(i) + "\" code=\"" + std::to_string(1000 + i) + "\"/>";
  s += "</dscommand><dswindow>";
  for (int w = 0; w < kWindows; ++w) Window(s, w);
  ListKindWindows(s);
  EditKindWindows(s);
  PaneKindWindows(s);
  for (int w = 0; w < kWindows / 8; ++w) BarKinds(s, w);
  s += "</dswindow></theme>";
  return s;
}

// The document, written once to a temporary file.
struct Fixture {
  std::string text = Document();
  std::string path;
  Fixture() {
    char name[] = "/tmp/skin_load_benchXXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path = name;
    std::ofstream(path, std::ios::binary) << text;
  }
  ~Fixture() { std::remove(path.c_str()); }
};

Fixture& Doc() {
  static Fixture fixture;
  return fixture;
}

void BM_LoadIntoSkinSet(benchmark::State& state) {
  const std::wstring path(Doc().path.begin(), Doc().path.end());
  for (auto _ : state) {
    CQVSSet set;
    if (set.LoadXMLFile(path.c_str()) != QVS_OK) state.SkipWithError("load failed");
    state.PauseTiming();
    set.Unload();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Doc().text.size()));
}
BENCHMARK(BM_LoadIntoSkinSet)->Unit(benchmark::kMillisecond);

// The document is freed untimed, as the skin set's unload is.
void BM_BarePugixmlParse(benchmark::State& state) {
  const std::string& text = Doc().text;
  for (auto _ : state) {
    auto doc = std::make_unique<pugi::xml_document>();
    benchmark::DoNotOptimize(doc->load_buffer(text.data(), text.size()));
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_BarePugixmlParse)->Unit(benchmark::kMillisecond);

// Freed memory stays with the process and the heap is grown to its working
// size before the first timed run: otherwise a side that runs just after the
// heap was given back to the kernel pays for faulting it in again (a bare
// parse then takes 20 to 50 times as long), and the ratio follows the
// shuffled order instead of the work.
void SettleHeap() {
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  const std::wstring path(Doc().path.begin(), Doc().path.end());
  for (int i = 0; i < 2; ++i) {
    CQVSSet set;
    set.LoadXMLFile(path.c_str());
    pugi::xml_document doc;
    doc.load_buffer(Doc().text.data(), Doc().text.size());
    set.Unload();
  }
}

}  // namespace

int main(int argc, char** argv) {
  SettleHeap();
  // A peer that still varies more than 2x was not measured in one state: the run is refused.
  return bench_ratio::RunPairs(argc, argv, {{"BM_LoadIntoSkinSet", "BM_BarePugixmlParse", 10, 2}});
}

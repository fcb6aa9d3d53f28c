/*
 * Turns files with several top-level elements into a document with one root, and back. Reading and
 * creating both start from the same empty wrapper, so callers can search or add elements at once.
 * Writing cuts the wrapper off again by its exact text.
 */
#include "transfer/qvft/qvft_xml.h"

#include <fstream>
#include <sstream>

namespace {

constexpr const char* kWrapper = "qvftdoc";
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

}  // namespace

void QvftNewTopLevel(CMarkupA& doc) {
  doc = CMarkupA();
  doc.AddElem(kWrapper);
  doc.IntoElem();
}

bool QvftReadTopLevel(const std::string& path, CMarkupA& doc) {
  QvftNewTopLevel(doc);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  std::string body = text.str();
  // Drop the declaration; the elements go inside the wrapper.
  if (body.compare(0, 5, "<?xml") == 0) {
    const size_t end = body.find("?>");
    // A declaration without its closing "?>" drops the whole text.
    body.erase(0, end == std::string::npos ? body.size() : end + 2);
  }
  // Parsed apart from doc, so a failure leaves doc as the empty wrapper set up above.
  CMarkupA parsed;
  const std::string wrapped = std::string("<") + kWrapper + ">" + body + "</" + kWrapper + ">";
  if (!parsed.SetDoc(wrapped.c_str())) return false;
  doc = std::move(parsed);
  doc.FindElem(kWrapper);
  doc.IntoElem();
  return true;
}

std::string QvftTopLevelText(const CMarkupA& doc) {
  std::string text = doc.GetDoc();
  const std::string open = std::string("<") + kWrapper + ">";
  const std::string close = std::string("</") + kWrapper + ">";
  // For "<qvftdoc><task/></qvftdoc>" the tags take 9 and 10 of 26 characters, which leaves the 7
  // of "<task/>".
  if (text.compare(0, open.size(), open) == 0 && text.size() >= open.size() + close.size())
    text = text.substr(open.size(), text.size() - open.size() - close.size());
  else
    text.clear();  // the empty wrapper "<qvftdoc/>"
  return kDeclaration + text;
}

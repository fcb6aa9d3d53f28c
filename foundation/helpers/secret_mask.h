// Secrets never reach a log line: the value of a named parameter in an
// address, a query or a form ("...&pwd=xyz&...") is replaced by "***".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pelk_detail {

template <class Char>
bool EndsParamValue(Char c) {
  return c == '&' || c == '#' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\'';
}

template <class Char>
bool StartsParamName(Char c) {
  return c == '?' || c == '&' || c == ';' || c == ' ' || c == '"';
}

}  // namespace pelk_detail

// Masks, in place, the value behind "key=" for each key that starts a
// parameter (at the start of the text or after ? & ; blank or quote), up to
// the next & # blank, line end or quote. An empty value stays empty unless
// maskEmpty is set (a log then does not even tell whether one was given).
template <class Char>
void PelkMaskParamValues(std::basic_string<Char>& text, std::initializer_list<const Char*> keys,
                         bool maskEmpty = false) {
  static constexpr Char kMask[] = {'*', '*', '*', 0};
  for (const Char* key : keys) {
    std::basic_string<Char> probe(key);
    probe += Char('=');
    for (size_t from = 0;;) {
      const size_t at = text.find(probe, from);
      if (at == std::basic_string<Char>::npos) break;
      const size_t value = at + probe.size();
      from = value;
      if (at > 0 && !pelk_detail::StartsParamName(text[at - 1])) continue;
      size_t end = value;
      while (end < text.size() && !pelk_detail::EndsParamValue(text[end])) ++end;
      if (end == value && !maskEmpty) continue;
      text.replace(value, end - value, kMask);
      from = value + 3;
    }
  }
}

/*
 * Rewrites SQL statements and connect strings for the log with their secret values blotted out. A
 * statement is split into tokens, the literals to hide are flagged by token index, and the text is
 * then copied with those ranges replaced. Connect strings skip the tokenizer: they are scanned as
 * JSON members or as key=value pairs. All routes ask IsSecretName whether a name is secret, so a
 * word added there takes effect everywhere.
 */
#include "database/secret_mask.h"

#include <cwctype>
#include <vector>

namespace qvdb {

namespace {

// Tokens hold offsets rather than text, so they are meaningful only beside the string they were
// cut from.
struct Token {
  enum Kind { kIdent, kLiteral, kPunct, kOther } kind;
  size_t begin, end;  // [begin, end) in the statement
};

bool IsIdentChar(wchar_t c) { return iswalnum(static_cast<wint_t>(c)) || c == L'_' || c == L'$' || c > 0x7F; }

std::vector<Token> Tokenize(const std::wstring& s, bool backslashEscapes) {
  std::vector<Token> tokens;
  size_t i = 0, n = s.size();
  while (i < n) {
    wchar_t c = s[i];
    if (iswspace(static_cast<wint_t>(c))) {
      ++i;
      continue;
    }
    size_t start = i;
    if (c == L'\'') {
      ++i;
      while (i < n) {
        // Stepping over both characters keeps an escaped quote from ending the literal. The bound
        // on i + 1 stops i from running past the end when the text closes with a backslash.
        if (backslashEscapes && s[i] == L'\\' && i + 1 < n) {
          i += 2;
          continue;
        }
        if (s[i] == L'\'') {
          // A doubled quote is a quote inside the text: 'it''s' is one literal of seven
          // characters.
          if (i + 1 < n && s[i + 1] == L'\'') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      // The range includes the quotes, so the replacement has to bring its own.
      tokens.push_back({Token::kLiteral, start, i});
    } else if (c == L'`' || c == L'"' || c == L'[') {
      wchar_t close = c == L'[' ? L']' : c;
      ++i;
      while (i < n && s[i] != close) ++i;
      if (i < n) ++i;
      // The range leaves the delimiters out so that the name can be compared directly: [password]
      // at offset 0 gives begin 1 and end 9.
      tokens.push_back({Token::kIdent, start + 1, i > start + 1 ? i - 1 : i});
    } else if (iswdigit(static_cast<wint_t>(c)) ||
               (c == L'.' && i + 1 < n && iswdigit(static_cast<wint_t>(s[i + 1])))) {
      while (i < n && (iswalnum(static_cast<wint_t>(s[i])) || s[i] == L'.')) ++i;
      // Letters are taken in with the digits, so 0x1F or 12e3 stays a single literal.
      tokens.push_back({Token::kLiteral, start, i});
    } else if (IsIdentChar(c)) {
      while (i < n && IsIdentChar(s[i])) ++i;
      tokens.push_back({Token::kIdent, start, i});
    } else {
      ++i;
      tokens.push_back({Token::kPunct, start, i});
    }
  }
  return tokens;
}

// Compares without regard to case and only accepts the full word. LIKES fails when `word` runs out
// at index 4; LIK passes the loop but fails the last test, as word[3] is still E.
bool Is(const std::wstring& s, const Token& t, const wchar_t* word) {
  size_t len = t.end - t.begin;
  for (size_t k = 0; k < len; ++k) {
    if (!word[k] || towlower(static_cast<wint_t>(s[t.begin + k])) != towlower(static_cast<wint_t>(word[k])))
      return false;
  }
  return word[len] == 0;
}

// The kind test matters for quoted names: the token of [(a)] begins at a parenthesis but is a
// name.
bool IsPunct(const std::wstring& s, const Token& t, wchar_t c) {
  return t.kind == Token::kPunct && s[t.begin] == c;
}

// A literal value token, or a signed number (the sign is a separate token).
bool IsSecretIdent(const std::wstring& s, const Token& t) {
  return t.kind == Token::kIdent && IsSecretName(s.c_str() + t.begin, t.end - t.begin);
}

}  // namespace

// Looks for the words anywhere in the lowered name, so PassWord and user_pwd_old both match. A
// chance match merely hides more than needed.
bool IsSecretName(const wchar_t* name, size_t length) {
  static const wchar_t* const kWords[] = {L"pwd", L"passw", L"token", L"secret", L"apikey", L"api_key"};
  std::wstring lower(name, length);
  for (auto& ch : lower) ch = static_cast<wchar_t>(towlower(static_cast<wint_t>(ch)));
  for (const wchar_t* word : kWords)
    if (lower.find(word) != std::wstring::npos) return true;
  return false;
}

std::wstring MaskStatement(LPCTSTR sql, bool backslashEscapes) {
  if (!sql) return std::wstring();
  const std::wstring s(sql);
  const std::vector<Token> t = Tokenize(s, backslashEscapes);
  std::vector<bool> mask(t.size(), false);

  for (size_t k = 0; k < t.size(); ++k) {
    // column = value, column <> value, column LIKE value
    if (IsSecretIdent(s, t[k])) {
      // Each operator character is a token of its own. In pwd <> 'x' the name is token 0, j passes
      // tokens 1 and 2, and token 3 is masked.
      size_t j = k + 1;
      while (
          j < t.size() && t[j].kind == Token::kPunct &&
          (s[t[j].begin] == L'=' || s[t[j].begin] == L'<' || s[t[j].begin] == L'>' || s[t[j].begin] == L'!'))
        ++j;
      if (j < t.size() && t[j].kind == Token::kIdent && Is(s, t[j], L"LIKE")) ++j;
      // Requiring j > k + 1 means at least one operator or LIKE stood between the name and the
      // literal.
      if (j > k + 1 && j < t.size() && t[j].kind == Token::kLiteral) mask[j] = true;
    }
    // (columns) VALUES (values)[, (values)...]
    if (t[k].kind == Token::kIdent && Is(s, t[k], L"VALUES") && k > 0 && IsPunct(s, t[k - 1], L')')) {
      // Walks back from the closing parenthesis to its partner, counting nested pairs; an
      // unbalanced text ends the walk at token 0.
      size_t open = k - 1;
      int depth = 0;
      while (true) {
        if (IsPunct(s, t[open], L')')) ++depth;
        if (IsPunct(s, t[open], L'(') && --depth == 0) break;
        if (open == 0) break;
        --open;
      }
      std::vector<bool> secret;
      bool current = false;
      // Builds one flag per column, stopping before the closing parenthesis at k - 1. For (id,
      // pwd) VALUES (1, 'x') the flags are false, true, so 1 stays and 'x' is masked.
      for (size_t c = open + 1; c + 1 < k; ++c) {
        if (IsPunct(s, t[c], L',')) {
          secret.push_back(current);
          current = false;
        } else if (IsSecretIdent(s, t[c])) {
          current = true;
        }
      }
      secret.push_back(current);
      size_t j = k + 1;
      while (j < t.size() && IsPunct(s, t[j], L'(')) {
        size_t column = 0;
        int level = 0;
        for (++j; j < t.size(); ++j) {
          if (IsPunct(s, t[j], L'(')) ++level;
          // A parenthesis at level 0 closes the row; a deeper one only lowers the level. Commas
          // inside a function call therefore don't move the column on, while literals in the call
          // still count as part of that column.
          if (IsPunct(s, t[j], L')') && level-- == 0) break;
          if (level == 0 && IsPunct(s, t[j], L',')) ++column;
          if (t[j].kind == Token::kLiteral && column < secret.size() && secret[column]) mask[j] = true;
        }
        ++j;  // past ')'
        if (j < t.size() && IsPunct(s, t[j], L',')) ++j;
      }
    }
  }

  // A key/value row that names a secret by value (the setting 'password'):
  // any other value of the statement may be that secret.
  std::vector<bool> namesSecret(t.size(), false);
  bool anyNamesSecret = false;
  for (size_t k = 0; k < t.size(); ++k) {
    // The length test rejects a lone opening quote, for which the subtraction of 2 below would
    // wrap around.
    if (t[k].kind != Token::kLiteral || s[t[k].begin] != L'\'' || t[k].end - t[k].begin < 2) continue;
    if (IsSecretName(s.c_str() + t[k].begin + 1, t[k].end - t[k].begin - 2))
      namesSecret[k] = anyNamesSecret = true;
  }
  // Numbers are masked here too. In name='password' AND value='abc' the first literal stays
  // readable and 'abc' is hidden. Flags set by the first pass are not cleared, so pwd='token1'
  // remains masked.
  if (anyNamesSecret)
    for (size_t k = 0; k < t.size(); ++k)
      if (t[k].kind == Token::kLiteral && !namesSecret[k]) mask[k] = true;

  // `pos` is the end of the source text already handled; each step copies the gap before a masked
  // literal and jumps over the literal. A masked number also turns into a quoted text.
  std::wstring out;
  out.reserve(s.size());
  size_t pos = 0;
  for (size_t k = 0; k < t.size(); ++k) {
    if (!mask[k]) continue;
    out.append(s, pos, t[k].begin - pos);
    out += L"'***'";
    pos = t[k].end;
  }
  out.append(s, pos, std::wstring::npos);
  return out;
}

namespace {

std::wstring MaskJson(const std::wstring& s) {
  // Replaces the string or number value of every secret member.
  std::wstring out;
  size_t i = 0, n = s.size();
  while (i < n) {
    if (s[i] != L'"') {
      out += s[i++];
      continue;
    }
    size_t start = i++;
    while (i < n && s[i] != L'"') i += (s[i] == L'\\' && i + 1 < n) ? 2 : 1;
    // An unclosed string leaves no way to tell where a value ends, so the whole text is given up.
    if (i >= n) return L"***";
    ++i;
    out.append(s, start, i - start);
    // Looks ahead with j while i stays just after the string. If this is no secret key, the loop
    // resumes at i and copies the blanks and colon unchanged.
    size_t j = i;
    while (j < n && iswspace(static_cast<wint_t>(s[j]))) ++j;
    if (j >= n || s[j] != L':' || !IsSecretName(s.c_str() + start + 1, i - start - 2)) continue;
    ++j;
    while (j < n && iswspace(static_cast<wint_t>(s[j]))) ++j;
    if (j < n && s[j] == L'"') {
      ++j;
      while (j < n && s[j] != L'"') j += (s[j] == L'\\' && j + 1 < n) ? 2 : 1;
      if (j >= n) return L"***";
      ++j;
    } else {
      while (j < n && s[j] != L',' && s[j] != L'}') ++j;
    }
    // Blanks around the colon are dropped, and a bare value such as 123 becomes a string.
    out += L":\"***\"";
    i = j;
  }
  return out;
}

std::wstring MaskPairs(const std::wstring& s) {
  // KEY=value;KEY={value with ;};...
  std::wstring out;
  size_t i = 0, n = s.size();
  while (i < n) {
    size_t eq = s.find(L'=', i);
    if (eq == std::wstring::npos) {
      out.append(s, i, std::wstring::npos);
      break;
    }
    std::wstring key = s.substr(i, eq - i);
    size_t j = eq + 1;
    // A braced value may contain semicolons, so the search for the separator starts after the
    // closing brace. UID=sa;PWD={a;b};X=1 becomes UID=sa;PWD=***;X=1.
    if (j < n && s[j] == L'{') {
      size_t close = s.find(L'}', j);
      j = close == std::wstring::npos ? n : close + 1;
    }
    size_t semi = s.find(L';', j);
    size_t end = semi == std::wstring::npos ? n : semi;
    out.append(s, i, eq + 1 - i);
    if (IsSecretName(key.c_str(), key.size()))
      out += L"***";
    else
      out.append(s, eq + 1, end - eq - 1);
    // The last pair had no semicolon, so none is added.
    if (semi == std::wstring::npos) break;
    out += L';';
    i = semi + 1;
  }
  return out;
}

}  // namespace

std::wstring MaskConnectString(LPCTSTR connect) {
  if (!connect || !*connect) return std::wstring();
  std::wstring s(connect);
  size_t first = s.find_first_not_of(L" \t\r\n");
  // Tested before the equals sign, because a JSON value may contain one too.
  if (first != std::wstring::npos && s[first] == L'{') return MaskJson(s);
  if (s.find(L'=') != std::wstring::npos) return MaskPairs(s);
  return L"***";
}

}  // namespace qvdb

#include "descriptions/rich_text.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace viewer::descriptions {

namespace {

void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// One UTF-8 character from `i`; a malformed byte stands for itself (Latin-1).
unsigned long NextCodePoint(const std::string& s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  const int extra = b >= 0xF8 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (extra > 0 && i + static_cast<std::size_t>(extra) < s.size()) {
    unsigned long code = b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char c = byte(i + static_cast<std::size_t>(k));
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      code = (code << 6) | (c & 0x3F);
    }
    if (ok) {
      i += static_cast<std::size_t>(extra) + 1;
      return code;
    }
  }
  ++i;
  return b;
}

}  // namespace

std::string EscapeRich(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
      ++i;
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
      ++i;
      continue;
    }
    const unsigned long code = NextCodePoint(text, i);
    char buffer[24];
    if (code <= 0xFF)
      std::snprintf(buffer, sizeof buffer, "\\'%02lx", code);
    else
      // Signed 16 bits as the format takes them; "?" for readers without Unicode.
      std::snprintf(buffer, sizeof buffer, "\\u%ld?", code > 0xFFFF ? 63L : static_cast<long>(static_cast<short>(code)));
    out += buffer;
  }
  return out;
}

std::string RichPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  if (n > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    out.assign(buffer.data(), static_cast<std::size_t>(n));
  }
  va_end(again);
  return out;
}

std::string RichTextToPlain(const std::string& rich) {
  struct State {
    bool hidden = false;
    bool skip = false;  // a destination whose text is not shown (tables, pictures, \*)
  };
  std::vector<State> stack{State{}};
  std::string out;
  std::size_t i = 0;
  const std::size_t n = rich.size();
  while (i < n) {
    const char c = rich[i];
    State& st = stack.back();
    if (c == '{') {
      stack.push_back(st);
      ++i;
      continue;
    }
    if (c == '}') {
      if (stack.size() > 1) stack.pop_back();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      if (!st.skip && !st.hidden) out += c;
      ++i;
      continue;
    }
    // A control symbol or word.
    ++i;
    if (i >= n) break;
    const char s = rich[i];
    if (s == '\\' || s == '{' || s == '}') {
      if (!st.skip && !st.hidden) out += s;
      ++i;
      continue;
    }
    if (s == '*') {
      st.skip = true;
      ++i;
      continue;
    }
    if (s == '\'') {
      unsigned long code = 0;
      if (i + 2 < n) {
        const std::string hex = rich.substr(i + 1, 2);
        char* end = nullptr;
        code = std::strtoul(hex.c_str(), &end, 16);
        if (end != hex.c_str() + 2) code = '?';
        i += 3;
      } else {
        i = n;
        code = '?';
      }
      if (!st.skip && !st.hidden) AppendUtf8(out, code);
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(s))) {
      ++i;  // another symbol (\~, \-): nothing of its own here
      continue;
    }
    std::size_t w = i;
    while (w < n && std::isalpha(static_cast<unsigned char>(rich[w]))) ++w;
    const std::string word = rich.substr(i, w - i);
    std::size_t p = w;
    if (p < n && (rich[p] == '-' || std::isdigit(static_cast<unsigned char>(rich[p])))) {
      ++p;
      while (p < n && std::isdigit(static_cast<unsigned char>(rich[p]))) ++p;
    }
    const std::string parameter = rich.substr(w, p - w);
    if (p < n && rich[p] == ' ') ++p;  // the delimiter belongs to the word
    i = p;
    if (word == "u") {
      long code = std::strtol(parameter.c_str(), nullptr, 10);
      if (code < 0) code += 65536;
      if (!st.skip && !st.hidden) AppendUtf8(out, static_cast<unsigned long>(code));
      if (i < n && rich[i] == '?') ++i;  // the stand-in character
      continue;
    }
    if (word == "fonttbl" || word == "colortbl" || word == "pict" || word == "stylesheet" || word == "info") {
      st.skip = true;
    } else if (word == "v") {
      st.hidden = parameter != "0";
    } else if (word == "plain") {
      st.hidden = false;
    } else if (st.skip || st.hidden) {
      continue;
    } else if (word == "par" || word == "row" || word == "line") {
      out += '\n';
    } else if (word == "tab" || word == "cell") {
      out += '\t';
    }
  }
  return out;
}

}  // namespace viewer::descriptions

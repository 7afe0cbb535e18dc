#include "common/text/rich_text.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace common {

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

namespace {

void AppendHtml(std::string& out, const std::string& utf8) {
  for (char c : utf8) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
}

}  // namespace

std::string RichTextToHtml(const std::string& rich) {
  struct State {
    bool hidden = false, skip = false, colours = false, bold = false, underline = false;
    int colour = 0;
  };
  std::vector<State> stack{State{}};
  std::vector<std::string> colours;  // "#rrggbb" by index
  int red = 0, green = 0, blue = 0;
  std::string out = "<html><body>", hidden, link;
  bool in_link = false;
  // A run of visible text in the look of the state it was written in.
  std::string run;
  State run_state;
  const auto flush = [&] {
    if (run.empty()) return;
    std::string text;
    AppendHtml(text, run);
    const std::string colour =
        run_state.colour >= 0 && static_cast<std::size_t>(run_state.colour) < colours.size() ? colours[static_cast<std::size_t>(run_state.colour)] : "";
    if (!colour.empty()) text = "<font color=\"" + colour + "\">" + text + "</font>";
    if (run_state.bold) text = "<b>" + text + "</b>";
    if (run_state.underline) text = "<u>" + text + "</u>";
    if (in_link) {
      std::string href;
      AppendHtml(href, run);
      text = "<a href=\"unit:" + href + "\">" + text + "</a>";
      in_link = false;
    }
    out += text;
    run.clear();
  };
  const auto visible = [&](const std::string& utf8) {
    State& st = stack.back();
    if (st.skip) return;
    if (st.hidden) {
      hidden += utf8;
      return;
    }
    if (!run.empty() && (run_state.colour != st.colour || run_state.bold != st.bold || run_state.underline != st.underline)) flush();
    if (run.empty()) {
      run_state = st;
      // The hidden prefix just before makes this run a unit link.
      if (hidden == "www.") in_link = true;
      hidden.clear();
    }
    run += utf8;
  };
  const std::size_t n = rich.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = rich[i];
    if (c == '{') {
      stack.push_back(stack.back());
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
      if (stack.back().colours) {
        if (c == ';') {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", red & 0xFF, green & 0xFF, blue & 0xFF);
          colours.emplace_back(buffer);
          red = green = blue = 0;
        }
      } else {
        visible(std::string(1, c));
      }
      ++i;
      continue;
    }
    ++i;
    if (i >= n) break;
    const char s = rich[i];
    if (s == '\\' || s == '{' || s == '}') {
      visible(std::string(1, s));
      ++i;
      continue;
    }
    if (s == '*') {
      stack.back().skip = true;
      ++i;
      continue;
    }
    if (s == '\'') {
      unsigned long code = '?';
      if (i + 2 < n) {
        const std::string hex = rich.substr(i + 1, 2);
        char* end = nullptr;
        code = std::strtoul(hex.c_str(), &end, 16);
        if (end != hex.c_str() + 2) code = '?';
        i += 3;
      } else {
        i = n;
      }
      std::string utf8;
      AppendUtf8(utf8, code);
      visible(utf8);
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(s))) {
      ++i;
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
    if (p < n && rich[p] == ' ') ++p;
    i = p;
    const int value = parameter.empty() ? 1 : std::atoi(parameter.c_str());
    State& st = stack.back();
    if (word == "u") {
      long code = std::strtol(parameter.c_str(), nullptr, 10);
      if (code < 0) code += 65536;
      std::string utf8;
      AppendUtf8(utf8, static_cast<unsigned long>(code));
      visible(utf8);
      if (i < n && rich[i] == '?') ++i;
    } else if (word == "colortbl") {
      st.colours = true;
    } else if (st.colours) {
      if (word == "red") red = value;
      else if (word == "green") green = value;
      else if (word == "blue") blue = value;
    } else if (word == "fonttbl" || word == "stylesheet" || word == "info") {
      st.skip = true;
    } else if (word == "pict") {
      if (!st.skip) {
        flush();
        out += "<hr size=\"1\" width=\"300\" align=\"left\">";
      }
      st.skip = true;
    } else if (word == "v") {
      st.hidden = value != 0;
    } else if (word == "plain") {
      st.hidden = st.bold = st.underline = false;
      st.colour = 0;
    } else if (word == "cf") {
      st.colour = value;
    } else if (word == "b") {
      st.bold = value != 0;
    } else if (word == "ul") {
      st.underline = value != 0;
    } else if (word == "ulnone") {
      st.underline = false;
    } else if (st.skip || st.hidden) {
      continue;
    } else if (word == "par" || word == "row" || word == "line") {
      flush();
      out += "<br>\n";
    } else if (word == "tab" || word == "cell") {
      flush();
      out += "&nbsp;&nbsp;&nbsp;&nbsp;";
    }
  }
  flush();
  return out + "</body></html>";
}

std::string RichTextWithoutLinkPrefixes(const std::string& rich) {
  static const std::string prefix = "{\\v www.}";
  std::string out;
  out.reserve(rich.size());
  for (std::size_t at = 0;;) {
    const std::size_t found = rich.find(prefix, at);
    out.append(rich, at, found == std::string::npos ? std::string::npos : found - at);
    if (found == std::string::npos) return out;
    at = found + prefix.size();
  }
}

}  // namespace common

#include "numkit/free_form_reader.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace textio {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == ','; }

}  // namespace

FreeFormReader::FreeFormReader(std::istream& in) : in_(&in) {}

FreeFormReader::FreeFormReader(const std::string& path) {
  errno = 0;
  owned_ = std::make_unique<std::ifstream>(path, std::ios::binary);
  in_ = owned_.get();
  if (!owned_->is_open()) {
    open_status_ = kIoFileNotFound;
    open_errno_ = errno;
  }
}

int FreeFormReader::fetch_line(std::string& line) {
  if (open_status_ != kIoOk) return open_status_;
  if (has_peeked_) {
    line = std::move(peeked_);
    has_peeked_ = false;
    ++line_number_;
    last_line_ = line;
    return kIoOk;
  }
  if (!std::getline(*in_, line)) return kIoEndOfFile;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++line_number_;
  last_line_ = line;
  return kIoOk;
}

int FreeFormReader::read_line(std::string& line) { return fetch_line(line); }

int FreeFormReader::peek_line(std::string& line) {
  if (open_status_ != kIoOk) return open_status_;
  if (!has_peeked_) {
    if (!std::getline(*in_, peeked_)) return kIoEndOfFile;
    if (!peeked_.empty() && peeked_.back() == '\r') peeked_.pop_back();
    has_peeked_ = true;
  }
  line = peeked_;
  return kIoOk;
}

int FreeFormReader::skip_comment_lines() {
  std::string line;
  for (;;) {
    const int status = peek_line(line);
    if (status != kIoOk) return status;
    if (line.empty() || line[0] != '#') return kIoOk;
    fetch_line(line);
  }
}

void FreeFormReader::begin_record() {
  in_record_ = true;
  line_loaded_ = false;
  current_.clear();
  pos_ = 0;
}

void FreeFormReader::end_record() {
  in_record_ = false;
  line_loaded_ = false;
}

int FreeFormReader::next_token(std::string& token, bool& null_value) {
  null_value = false;
  for (;;) {
    if (!line_loaded_) {
      const int status = fetch_line(current_);
      if (status != kIoOk) return status;
      line_loaded_ = true;
      pos_ = 0;
    }
    // Skip blanks; one comma directly after a value (or after blanks) is a plain separator,
    // a second comma marks an empty (null) field.
    while (pos_ < current_.size() && (current_[pos_] == ' ' || current_[pos_] == '\t')) ++pos_;
    if (pos_ >= current_.size()) {
      line_loaded_ = false;  // value continues on the next line
      continue;
    }
    if (current_[pos_] == ',') {
      ++pos_;
      null_value = true;
      return kIoOk;
    }
    if (current_[pos_] == '/') {  // slash ends the record: remaining values keep their contents
      pos_ = current_.size();
      null_value = true;
      return kIoOk;
    }
    std::size_t end = pos_;
    if (current_[pos_] == '\'' || current_[pos_] == '"') {
      const char quote = current_[pos_];
      end = current_.find(quote, pos_ + 1);
      if (end == std::string::npos) end = current_.size();
      token = current_.substr(pos_ + 1, end - pos_ - 1);
      pos_ = std::min(end + 1, current_.size());
    } else {
      while (end < current_.size() && !is_separator(current_[end])) ++end;
      token = current_.substr(pos_, end - pos_);
      pos_ = end;
    }
    // Consume the separator that ends this value: blanks and at most one comma.
    while (pos_ < current_.size() && (current_[pos_] == ' ' || current_[pos_] == '\t')) ++pos_;
    if (pos_ < current_.size() && current_[pos_] == ',') ++pos_;
    return kIoOk;
  }
}

bool FreeFormReader::parse_int(std::string_view token, std::int32_t& value) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  std::int32_t parsed = 0;
  const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), parsed);
  if (ec != std::errc{} || ptr != token.data() + token.size() || token.empty()) return false;
  value = parsed;
  return true;
}

bool FreeFormReader::parse_real(std::string_view token, double& value) {
  if (token.empty()) return false;
  std::string text(token);
  for (char& c : text)
    if (c == 'd' || c == 'D' || c == 'q' || c == 'Q') c = 'E';
  // Fortran also takes an exponent without its letter ("1.5-3"): insert the E.
  for (std::size_t k = 1; k < text.size(); ++k) {
    if ((text[k] == '+' || text[k] == '-') && (std::isdigit(static_cast<unsigned char>(text[k - 1])) || text[k - 1] == '.') &&
        text.find_first_of("eE") == std::string::npos) {
      text.insert(k, 1, 'E');
      break;
    }
  }
  for (char c : text)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'E' || c == 'e'))
      return false;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  // A number past the range of a double ("1E999") is no value of any item.
  if (end != text.c_str() + text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool FreeFormReader::parse_logical(std::string_view token, bool& value) {
  if (!token.empty() && token.front() == '.') token.remove_prefix(1);
  if (token.empty()) return false;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(token.front())));
  if (c == 'T') value = true;
  else if (c == 'F') value = false;
  else return false;
  return true;
}

template <typename T>
int FreeFormReader::next_parsed(T& value, bool (*parse)(std::string_view, T&)) {
  std::string token;
  bool null_value = false;
  if (const int status = next_token(token, null_value); status != kIoOk) return status;
  if (null_value) return kIoOk;
  return parse(token, value) ? kIoOk : kIoBadValue;
}

int FreeFormReader::next_value(std::int32_t& value) { return next_parsed(value, parse_int); }

int FreeFormReader::next_value(double& value) { return next_parsed(value, parse_real); }

int FreeFormReader::next_value(float& value) {
  double wide = value;
  const int status = next_value(wide);
  if (status == kIoOk) value = static_cast<float>(wide);
  return status;
}

int FreeFormReader::next_value(bool& value) { return next_parsed(value, parse_logical); }

int FreeFormReader::next_value(std::string& value) {
  std::string token;
  bool null_value = false;
  if (const int status = next_token(token, null_value); status != kIoOk) return status;
  if (!null_value) value = std::move(token);
  return kIoOk;
}

int FreeFormReader::read(std::int32_t& value) { return read_values(value); }
int FreeFormReader::read(double& value) { return read_values(value); }
int FreeFormReader::read(float& value) { return read_values(value); }
int FreeFormReader::read(bool& value) { return read_values(value); }
int FreeFormReader::read(std::string& word) { return read_values(word); }

template <typename T>
int FreeFormReader::read_array_of(std::vector<T>& values, std::size_t count) {
  values.resize(count);
  begin_record();
  int status = kIoOk;
  for (std::size_t n = 0; n < count && status == kIoOk; ++n) status = next_value(values[n]);
  end_record();
  return status;
}

int FreeFormReader::read_array(std::vector<double>& values, std::size_t count) {
  return read_array_of(values, count);
}

int FreeFormReader::read_array(std::vector<std::int32_t>& values, std::size_t count) {
  return read_array_of(values, count);
}

}  // namespace textio

#include "modeller/solver-run/control/run_outcome.hpp"

#include <array>
#include <fstream>
#include <string_view>

#include "modeller/solver-run/control/run_messages.hpp"

namespace modeller {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The solver's error codes of a diverging case.
bool IsDivergence(int code) { return code == 63 || code == 64 || code == 69 || code == 70 || code == 71; }

// The file's last `limit` bytes; nothing when it cannot be read.
std::optional<std::string> FileTail(const std::string& path, std::streamoff limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  const std::streamoff take = std::min<std::streamoff>(size, limit);
  in.seekg(size - take);
  std::string tail(static_cast<std::size_t>(take), '\0');
  in.read(tail.data(), take);
  tail.resize(static_cast<std::size_t>(in.gcount()));
  return tail;
}

}  // namespace

std::optional<std::string> LastOutputLine(const std::string& path, bool complete_only) {
  const auto tail = FileTail(path, 1024);
  if (!tail) return std::nullopt;
  std::string_view rest(*tail);
  if (complete_only) {
    const auto cut = rest.find_last_of("\r\n");
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(0, cut);
  }
  while (!rest.empty()) {
    const auto cut = rest.find_last_of("\r\n\x1a");
    std::string_view line = cut == std::string_view::npos ? rest : rest.substr(cut + 1);
    line = Trim(line);
    if (!line.empty()) return std::string(line);
    if (cut == std::string_view::npos) break;
    rest = rest.substr(0, cut);
  }
  return std::string();
}

int ThreadCountLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  std::string head(static_cast<std::size_t>(kThreadsHeadBytes), '\0');
  in.read(head.data(), kThreadsHeadBytes);
  head.resize(static_cast<std::size_t>(in.gcount()));
  static constexpr std::string_view kWord = "\n  Threads:";
  const std::size_t at = head.find(kWord);
  if (at == std::string::npos) return 0;
  const std::size_t end = head.find('\n', at + kWord.size());
  if (end == std::string::npos) return 0;  // the line is not whole yet
  const std::string_view digits = Trim(std::string_view(head).substr(at + kWord.size(), end - at - kWord.size()));
  int count = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9' || count > 100000) return 0;
    count = count * 10 + (c - '0');
  }
  return count;
}

std::vector<std::string> SummaryLines(const std::string& path) {
  const auto tail = FileTail(path, kSummaryTailBytes);
  if (!tail) return {};
  std::vector<std::string_view> lines;
  for (std::string_view rest(*tail); !rest.empty();) {
    const auto cut = rest.find('\n');
    std::string_view line = Trim(rest.substr(0, cut));
    if (!line.empty() && line.back() == '\r') line = Trim(line.substr(0, line.size() - 1));
    if (!line.empty()) lines.push_back(line);
    if (cut == std::string_view::npos) break;
    rest = rest.substr(cut + 1);
  }
  // The block directly above the closing line: a summary line elsewhere (a cut tail's first
  // line, an earlier run's) is not this run's.
  std::size_t first = lines.empty() ? 0 : lines.size() - 1;
  while (first > 0 && lines[first - 1].starts_with(kSummaryWord)) --first;
  std::vector<std::string> out;
  for (std::size_t i = first; i + 1 < lines.size(); ++i) out.emplace_back(lines[i]);
  return out;
}

std::vector<std::string> ExplainingLines(const std::string& path) {
  // The listing's report of a run's input errors is short; a tail of 8 KiB holds it whole.
  const auto tail = FileTail(path, 8192);
  if (!tail) return {};
  std::vector<std::string> lines;
  std::string_view rest(*tail);
  while (!rest.empty()) {
    const auto cut = rest.find('\n');
    std::string_view line = rest.substr(0, cut);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (cut == std::string_view::npos) break;
    rest = rest.substr(cut + 1);
  }
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  if (lines.empty() || Trim(lines.back()).find("Internal solver error") == std::string_view::npos) return {};
  lines.pop_back();
  std::size_t first = lines.size();
  while (first > 0 && lines.size() - first < kExplainingLinesMax) {
    const std::string_view above = Trim(lines[first - 1]);
    if (above.empty() || above.find("---->") != std::string_view::npos) break;
    --first;
  }
  for (std::size_t i = first; i < lines.size(); ++i)
    if (Trim(lines[i]).rfind("ERR ", 0) == 0) {
      first = i;
      break;
    }
  std::vector<std::string> out;
  for (std::size_t i = first; i < lines.size(); ++i) out.emplace_back(Trim(lines[i]));
  return out;
}

RunOutcome ClassifyRunEnd(bool signalled, int code, const std::string& last_line, bool saves_plot,
                          const std::string& support_address, const std::vector<std::string>& explaining) {
  RunOutcome o;
  o.lastLine = last_line;
  std::string shown;
  for (const std::string& line : explaining) shown += line + "\n";
  const std::string other = common::FormatMessage(kMsgOtherEnding, shown + last_line);
  o.message = other;
  if (signalled || code != 0) {
    if (!signalled && IsDivergence(code)) {
      o.end = RunEnd::kDiverged;
      o.message = std::string(kMsgDivergedStart) + (support_address.empty() ? kSupportWithoutAddress : support_address) +
                  kMsgDivergedEnd;
      o.icon = common::PromptIcon::Error;
    }
    return o;
  }
  static constexpr std::array<std::string_view, 4> kConvergedLines = {
      ">>>>>  Case converged", ">>>>>  Assigned time was reached", ">>>>>  Steady state was reached",
      ">>>>>  Maximum temperature was reached"};
  // A transient run whose stop criterion was not met still ran to its end time: its results
  // are as good as a converged run's, but the user is told the criterion's line.
  static constexpr std::array<std::string_view, 2> kEndTimeLines = {">>>>>  Steady state was not reached",
                                                                     ">>>>>  Maximum temperature was not reached"};
  for (std::string_view l : kConvergedLines)
    if (last_line == l) {
      o.end = RunEnd::kConverged;
      o.converged = true;
      o.message = kMsgConverged;
    }
  for (std::string_view l : kEndTimeLines)
    if (last_line == l) {
      o.end = RunEnd::kConverged;
      o.converged = true;
    }
  if (last_line == ">>>>>  Terminated by user") {
    o.end = RunEnd::kTerminated;
    o.message = kMsgTerminated;
    o.icon = common::PromptIcon::Warning;
  } else if (last_line == ">>>>>  Not converged: Max iterations reached") {
    o.end = RunEnd::kIterations;
    o.message = kMsgIterations;
    o.icon = common::PromptIcon::Warning;
  }
  o.offerToView = saves_plot && o.end != RunEnd::kOther;
  return o;
}

std::string OutcomeText(const RunOutcome& o) { return o.offerToView ? o.message + kMsgOfferToView : o.message; }

}  // namespace modeller

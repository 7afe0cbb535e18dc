#include "modeller/forms/batch/batch_text_fit.hpp"

#include <cstddef>
#include <vector>

namespace modeller {
namespace {

// The byte offset of every character's start, and the text's size last.
std::vector<std::size_t> CharStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  starts.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

// The largest k in [low, high] for which fits(k) holds, the widths growing with k; `low` when
// none does. A search by halves: a row of a long queue is fitted in a few measures.
template <class Fits>
std::size_t LargestFitting(std::size_t low, std::size_t high, const Fits& fits) {
  std::size_t best = low;
  std::size_t lo = low, hi = high;
  while (lo <= hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      if (mid == 0) break;
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace

FittedText FitPath(std::string_view path, int width, const TextMeasure& measure) {
  if (measure(path) <= width) return {std::string(path), true};
  const std::vector<std::size_t> starts = CharStarts(path);
  const std::size_t chars = starts.size() - 1;
  const std::size_t head_chars = chars < kFitPathHead ? chars : kFitPathHead;
  const std::string head(path.substr(0, starts[head_chars]));
  const std::size_t rest = chars - head_chars;
  auto tail = [&](std::size_t k) { return path.substr(starts[chars - k]); };
  const std::size_t k = rest == 0 ? 0 : LargestFitting(1, rest, [&](std::size_t n) {
    return measure(head + std::string(tail(n))) <= width;
  });
  return {head + kFitEllipsis + std::string(tail(k)), false};
}

FittedText FitStatusText(std::string_view text, int head, FitMode mode, int width, const TextMeasure& measure) {
  if (measure(text) <= width) return {std::string(text), true};
  const std::vector<std::size_t> starts = CharStarts(text);
  const std::size_t chars = starts.size() - 1;
  const std::size_t head_chars = head <= 0 ? 0 : (static_cast<std::size_t>(head) < chars ? head : chars);
  std::string kept(text.substr(0, starts[head_chars]));
  if (measure(kept) > width) kept.clear();
  const std::size_t rest = chars - head_chars;
  if (mode == FitMode::kCutEnd) {
    auto shown = [&](std::size_t k) {
      return kept + std::string(text.substr(starts[head_chars], starts[head_chars + k] - starts[head_chars])) +
             kFitEllipsis;
    };
    const std::size_t k = LargestFitting(0, rest, [&](std::size_t n) { return measure(shown(n)) <= width; });
    return {shown(k), false};
  }
  auto shown = [&](std::size_t k) { return kept + kFitEllipsis + std::string(text.substr(starts[chars - k])); };
  const std::size_t k = LargestFitting(0, rest, [&](std::size_t n) { return measure(shown(n)) <= width; });
  return {shown(k), false};
}

}  // namespace modeller

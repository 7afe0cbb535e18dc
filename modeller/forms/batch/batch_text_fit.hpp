// Shortening a text to a width, as the batch queue shows project paths in its rows and the
// selected item's state in its two status lines. The width of a text comes from a measure the
// window gives (its fonts); characters are whole UTF-8 characters, never cut bytes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace modeller {

using TextMeasure = std::function<int(std::string_view)>;

inline constexpr const char* kFitEllipsis = "...";
inline constexpr int kFitPathHead = 25;

struct FittedText {
  std::string shown;
  bool whole = true;  // the full text is shown
};

// A row's project path: whole when it fits `width`; else its first 25 characters, "..." and as
// many of its last characters (one at least) as fit with the head, measured without the "...".
FittedText FitPath(std::string_view path, int width, const TextMeasure& measure);

// A status line's text. Mode 0 keeps the first `head` characters and as many following ones as
// fit with a closing "..."; mode 1 keeps the head, "..." and as many last characters as fit. A
// head wider than the line on its own is left out.
enum class FitMode { kCutEnd = 0, kCutMiddle = 1 };
FittedText FitStatusText(std::string_view text, int head, FitMode mode, int width, const TextMeasure& measure);

}  // namespace modeller

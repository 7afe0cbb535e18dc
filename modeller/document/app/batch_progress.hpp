// A long batch of work under a modal progress window (the main window's): the worker sets the
// text and bar and asks whether the user cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace modeller {

class IBatchProgress {
 public:
  virtual ~IBatchProgress() = default;
  virtual void SetProgress(const std::string& text, std::int32_t percent) = 0;
  virtual bool IsCancelled() const = 0;
};

// Runs a worker under a modal progress window with the title given and returns when it has
// finished. Without a main window there is none: the caller runs the worker itself, silently.
using BatchRunner = std::function<void(const std::string& title, const std::function<void(IBatchProgress&)>& worker)>;

}  // namespace modeller

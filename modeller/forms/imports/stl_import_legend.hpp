// What the STL progress window shows, without the window: the object line, the stage line, the
// detail line and the positions (0 to 100) of the stage and step bars, from what the reader and
// the approximation report; and the cancel request, which QueryContinue turns into a question.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "modeller/imports/stl/stl_progress.hpp"

namespace common {
class IUserPrompt;
}

namespace modeller {

inline constexpr const char* kStlLegendCaption = "STL Import Progress";
inline constexpr const char* kAreYouSure = "Are you sure?";

class CStlImportLegendState : public IStlProgress {
 public:
  // `prompt` asks "Are you sure?" after a cancel request.
  explicit CStlImportLegendState(common::IUserPrompt& prompt) : prompt_(prompt) {}

  // Stage and step 0, the request and the detail line cleared; the counts stay.
  void Reset();
  void SetObjectName(const std::string& name) override;
  void SetStageCount(std::int32_t count) override;
  void SetStage(std::int32_t stage) override;
  void SetStageText(const std::string& text) override;
  void SetStepCount(std::int32_t count) override;
  void SetStep(std::int32_t step) override;
  void SetDetailText(const std::string& text) override;
  // True unless a cancel was asked for and the question is answered Yes; No clears the request.
  bool QueryContinue() override;
  // The Cancel button (and Escape): the window stays open.
  void RequestCancel() { cancel_ = true; }
  bool CancelRequested() const { return cancel_; }

  const std::string& ObjectLine() const { return object_; }
  const std::string& StageLine() const { return stage_line_; }
  const std::string& DetailLine() const { return detail_; }
  // The bars' positions, 0 to 100 (a value past its count shows a full bar).
  int StageBar() const { return stage_bar_; }
  int StepBar() const { return step_bar_; }

  // The window repaints itself when told (none: nothing to repaint).
  std::function<void()> changed;

 private:
  void Changed() {
    if (changed) changed();
  }

  common::IUserPrompt& prompt_;
  std::int32_t stage_ = 0, stage_count_ = 0, step_ = 0, step_count_ = 0;
  bool cancel_ = false;
  std::string object_, stage_line_, detail_;
  int stage_bar_ = 0, step_bar_ = 0;
};

}  // namespace modeller

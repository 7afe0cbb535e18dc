#include "modeller/forms/imports/stl_import_legend.hpp"

#include <algorithm>

#include "common/text/user_prompt.hpp"

namespace modeller {
namespace {

// n of count on a bar of 0 to 100; no count yet is an empty bar.
int BarPosition(std::int32_t n, std::int32_t count) {
  if (count <= 0) return 0;
  const std::int64_t at = std::int64_t{n} * 100 / count;
  return static_cast<int>(std::clamp<std::int64_t>(at, 0, 100));
}

}  // namespace

void CStlImportLegendState::Reset() {
  stage_ = step_ = 0;
  cancel_ = false;
  detail_.clear();
  stage_bar_ = step_bar_ = 0;
  Changed();
}

void CStlImportLegendState::SetObjectName(const std::string& name) {
  object_ = "Object : " + name;
  Changed();
}

void CStlImportLegendState::SetStageCount(std::int32_t count) {
  stage_count_ = count;
  step_bar_ = 0;
  Changed();
}

void CStlImportLegendState::SetStage(std::int32_t stage) {
  stage_ = stage;
  stage_bar_ = BarPosition(stage_, stage_count_);
  Changed();
}

void CStlImportLegendState::SetStageText(const std::string& text) {
  stage_line_ = "Stage " + std::to_string(stage_) + " : " + text;
  Changed();
}

void CStlImportLegendState::SetStepCount(std::int32_t count) {
  step_count_ = count;
  step_bar_ = 0;
  Changed();
}

void CStlImportLegendState::SetStep(std::int32_t step) {
  step_ = step;
  step_bar_ = BarPosition(step_, step_count_);
  Changed();
}

void CStlImportLegendState::SetDetailText(const std::string& text) {
  detail_ = text;
  Changed();
}

bool CStlImportLegendState::QueryContinue() {
  Changed();
  if (!cancel_) return true;
  const bool stop = common::AskYesNo(prompt_, kAreYouSure);
  Changed();
  if (stop) return false;
  cancel_ = false;
  return true;
}

}  // namespace modeller

// What the import data tells the import window's progress window while it reads a file or
// makes a grid; none attached: the calls are skipped and the user never cancels.
#pragma once

#include <cstdint>
#include <string>

namespace modeller {

class IStlProgress {
 public:
  virtual ~IStlProgress() = default;
  virtual void SetObjectName(const std::string& name) = 0;
  virtual void SetStageCount(std::int32_t count) = 0;
  virtual void SetStage(std::int32_t stage) = 0;
  virtual void SetStageText(const std::string& text) = 0;
  virtual void SetStepCount(std::int32_t count) = 0;
  virtual void SetStep(std::int32_t step) = 0;
  virtual void SetDetailText(const std::string& text) = 0;
  // False once the user asked to stop.
  virtual bool QueryContinue() = 0;
};

}  // namespace modeller

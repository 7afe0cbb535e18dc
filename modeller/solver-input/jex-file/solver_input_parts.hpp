// The document's writers of the input set's parts: the information block here, the elements
// file and its element queries through the functions the elements side installs.
#pragma once

#include <functional>
#include <string>

#include "modeller/solver-input/jex-file/jex_file.hpp"

namespace modeller {

class CDocGrid;

struct ElementsFileWriter {
  std::function<bool(const std::string& path, const SolverObjectIds& ids, SolverRunStamp& stamp,
                     std::string& message)>
      write;
  std::function<bool()> hasFanCurve;
  std::function<std::int32_t()> countSubmodelElements;
};

class CDocSolverInputParts : public ISolverInputParts {
 public:
  CDocSolverInputParts(CDocGrid& grid, ElementsFileWriter elements) : grid_(grid), elements_(std::move(elements)) {}

  bool WriteJexFile(const std::string& path, SolverObjectIds& ids, std::string& message) override;
  bool WriteElementsFile(const std::string& path, const SolverObjectIds& ids, SolverRunStamp& stamp,
                         std::string& message) override;
  bool HasFanCurve() override { return elements_.hasFanCurve && elements_.hasFanCurve(); }
  std::int32_t CountSubmodelElements() override {
    return elements_.countSubmodelElements ? elements_.countSubmodelElements() : 0;
  }

 private:
  CDocGrid& grid_;
  ElementsFileWriter elements_;
};

}  // namespace modeller

// The model parameters of the shown frame sorted into the named categories of the information
// panel and the report (a fixed table of member names; parameters of no category go to
// "Miscellaneous"), and their text in RTF or HTML.
#pragma once

#include <string>
#include <vector>

namespace common {
class CUnitsTable;
}

namespace viewer {

class CModelParam;

struct ParameterCategory {
  std::string name;
  std::vector<const CModelParam*> parameters;  // not owned
};

class CParameterCategories {
 public:
  // Rebuilds the categories from the parameters (which must outlive them).
  void Assign(const std::vector<const CModelParam*>& parameters);
  void Clear() { categories_.clear(); }
  const CModelParam* Find(const std::string& name) const;
  // One block per category but the hidden one: the heading, then each parameter's line.
  std::string Format(bool rtf, const common::CUnitsTable& units) const;
  const std::vector<ParameterCategory>& categories() const { return categories_; }

 private:
  std::vector<ParameterCategory> categories_;
};

}  // namespace viewer

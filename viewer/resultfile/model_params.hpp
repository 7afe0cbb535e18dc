// Model parameters of the current frame (the run and model statistics the solver writes with
// every frame), kept in SI, each printing one line of RTF or HTML in its unit's current label.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace common {
class CUnitsTable;
}

namespace viewer {

class CModelParam {
 public:
  CModelParam(std::string name, int unit_category) : name_(std::move(name)), unit_(unit_category) {}
  virtual ~CModelParam() = default;
  // One line of RTF (rtf set) or HTML; values converted from SI into the category's unit.
  virtual std::string FormatValue(bool rtf, const common::CUnitsTable& units) const = 0;
  const std::string& name() const { return name_; }
  int unit_category() const { return unit_; }

 protected:
  std::string UnitLabel(const common::CUnitsTable& units, bool blanks_to_underscores) const;
  std::string name_;
  int unit_;
};

class CScalarModelParam : public CModelParam {
 public:
  CScalarModelParam(std::string name, int unit, double value) : CModelParam(std::move(name), unit), value(value) {}
  std::string FormatValue(bool rtf, const common::CUnitsTable& units) const override;
  double value;
};

class CIntModelParam : public CModelParam {
 public:
  CIntModelParam(std::string name, int unit, std::int32_t value) : CModelParam(std::move(name), unit), value(value) {}
  std::string FormatValue(bool rtf, const common::CUnitsTable& units) const override;
  std::int32_t value;
};

class CVectorModelParam : public CModelParam {
 public:
  CVectorModelParam(std::string name, int unit, std::array<double, 3> value)
      : CModelParam(std::move(name), unit), value(value) {}
  std::string FormatValue(bool rtf, const common::CUnitsTable& units) const override;
  std::array<double, 3> value;
};

class CStringModelParam : public CModelParam {
 public:
  CStringModelParam(std::string name, std::string value) : CModelParam(std::move(name), -1), value(std::move(value)) {}
  std::string FormatValue(bool rtf, const common::CUnitsTable& units) const override;
  std::string value;
};

}  // namespace viewer

// The vocabulary of every report by element id: sections 0-11, groups 12-79, labelled
// properties 80-417, tables 418-453 and enumerated sets 454-497. Report writers hold no texts;
// they ask a provider for the text, the kind of value, the unit category and the choice set.
#pragma once

#include <cstdint>
#include <string>

namespace modeller {

// Kinds of a labelled value or a table column.
enum ReportValueKind : std::int32_t {
  kReportText = 1,
  kReportYesNo = 2,
  kReportChoice = 3,
  kReportInteger = 4,
  kReportReal = 5,
  kReportVector = 6
};

class IReportElementInfoProvider {
 public:
  virtual ~IReportElementInfoProvider() = default;
  virtual void GetReportTitle(std::string& text) const = 0;
  virtual bool GetSectionTitle(std::int32_t id, std::string& text) const = 0;
  virtual bool GetGroupTitle(std::int32_t id, std::string& text) const = 0;
  // The unit category and the choice set are -1 unless the entry names them.
  virtual bool GetPropertyLabel(std::int32_t id, std::string& text, std::int32_t& kind, std::int32_t& unit,
                                std::int32_t& set) const = 0;
  virtual bool GetEnumText(std::int32_t set, std::int32_t value, std::string& text) const = 0;
  virtual bool GetTableInfo(std::int32_t id, std::string& title, std::int32_t& columns) const = 0;
  virtual bool GetColumnLabel(std::int32_t table, std::int32_t column, std::string& text, std::int32_t& kind,
                              std::int32_t& unit, std::int32_t& set) const = 0;
};

// The modeller's vocabulary. Every lookup of an unknown id returns false and leaves the text
// as it was.
class CProjReportElementsInfo : public IReportElementInfoProvider {
 public:
  explicit CProjReportElementsInfo(std::string program_name = "Kelvia") : program_(std::move(program_name)) {}
  void GetReportTitle(std::string& text) const override;
  bool GetSectionTitle(std::int32_t id, std::string& text) const override;
  bool GetGroupTitle(std::int32_t id, std::string& text) const override;
  bool GetPropertyLabel(std::int32_t id, std::string& text, std::int32_t& kind, std::int32_t& unit,
                        std::int32_t& set) const override;
  bool GetEnumText(std::int32_t set, std::int32_t value, std::string& text) const override;
  bool GetTableInfo(std::int32_t id, std::string& title, std::int32_t& columns) const override;
  bool GetColumnLabel(std::int32_t table, std::int32_t column, std::string& text, std::int32_t& kind,
                      std::int32_t& unit, std::int32_t& set) const override;

 private:
  std::string program_;
};

}  // namespace modeller

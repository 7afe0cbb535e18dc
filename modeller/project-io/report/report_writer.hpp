// What the objects and settings write a report through: groups, labelled values and tables
// named by element id. A writer asks its vocabulary for every text, kind and unit; reals arrive
// in SI and the writer shows them in the label's or column's unit category. The HTML, XML and
// RTF writers implement it.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/project-io/report/report_elements.hpp"

namespace modeller {

class CReportWriter {
 public:
  explicit CReportWriter(const IReportElementInfoProvider& info) : info_(info) {}
  virtual ~CReportWriter() = default;
  const IReportElementInfoProvider& Info() const { return info_; }

  virtual void BeginGroup(std::int32_t group) = 0;
  // A group whose title the caller supplies (group 12 of the vocabulary).
  virtual void BeginTitledGroup(const std::string& title) = 0;
  virtual void EndGroup() = 0;
  // The label of the value that follows; a choice takes its set from it.
  virtual void WriteLabel(std::int32_t property) = 0;
  virtual void WriteBool(bool value) = 0;
  virtual void WriteEnum(std::int32_t value) = 0;
  virtual void WriteInt(std::int64_t value) = 0;
  virtual void WriteDouble(double value_si) = 0;
  virtual void WriteVector(const double value_si[3]) = 0;
  virtual void WriteText(const std::string& text) = 0;
  virtual void WriteQuotedText(const std::string& text) = 0;
  virtual void BeginTable(std::int32_t table) = 0;
  virtual void NextRow() = 0;
  virtual void EndTable() = 0;
  // Whether sections add what only one object's own page shows (an imported body's accuracy).
  virtual bool WritesDetails() const { return false; }

 private:
  const IReportElementInfoProvider& info_;
};

// A labelled value in one call: the label, then the value in the form its label shows.
namespace labelled {
inline void Bool(CReportWriter& w, std::int32_t label, bool value) { w.WriteLabel(label), w.WriteBool(value); }
inline void Choice(CReportWriter& w, std::int32_t label, std::int32_t value) { w.WriteLabel(label), w.WriteEnum(value); }
inline void Integer(CReportWriter& w, std::int32_t label, std::int64_t value) { w.WriteLabel(label), w.WriteInt(value); }
inline void Real(CReportWriter& w, std::int32_t label, double value_si) { w.WriteLabel(label), w.WriteDouble(value_si); }
inline void Vector(CReportWriter& w, std::int32_t label, const double value_si[3]) {
  w.WriteLabel(label), w.WriteVector(value_si);
}
}  // namespace labelled

}  // namespace modeller

#include "forms/variable_range.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/model-base/geometry.hpp"
#include "common/units/number_text.hpp"
#include "document/plot_document.hpp"
#include "fields/shown_units.hpp"
#include "xyplots/xy_axis.hpp"

namespace viewer::forms {

namespace {

constexpr int kDigits = 6;

double R6(double x) { return common::RoundToSignificant(x, kDigits); }
double D6(double x) { return RoundDownToSignificant(x, kDigits); }
double U6(double x) { return RoundUpToSignificant(x, kDigits); }

std::string Printed(const char* format, int precision, double value) {
  char text[128];
  std::snprintf(text, sizeof text, format, precision, value);
  return text;
}

}  // namespace

VariableRanges InitialVariableRanges(const CSVarDescriptor& v) {
  const double data_min = v.overall_range().min, data_max = v.overall_range().max;
  VariableRanges r;
  r.domain_min = R6(v.domain_min);
  if (data_min < r.domain_min) r.domain_min = D6(v.domain_min);
  r.domain_max = R6(v.domain_max);
  if (data_max > r.domain_max) r.domain_max = U6(v.domain_max);
  // Rounding outwards snaps to the digit within a billionth, which can still cut a file's end
  // lying that close to it: the end itself then stands.
  if (data_min < r.domain_min) r.domain_min = data_min;
  if (data_max > r.domain_max) r.domain_max = data_max;
  r.palette_min = R6(v.palette_min);
  if (r.domain_min > r.palette_min) r.palette_min = U6(v.palette_min);
  r.palette_max = R6(v.palette_max);
  if (r.domain_max < r.palette_max) r.palette_max = D6(v.palette_max);
  // A palette stored outside the domain (an older settings file, a domain set since) is shown
  // clamped into it, as Apply would store it.
  if (r.palette_min < r.domain_min) r.palette_min = r.domain_min;
  if (r.palette_max > r.domain_max) r.palette_max = r.domain_max;
  return r;
}

std::optional<RangeRefusal> CheckVariableRanges(const VariableRanges& r, const CSVarDescriptor& v,
                                                const common::CUnitsTable* units) {
  const double data_min = v.overall_range().min, data_max = v.overall_range().max;
  if (r.domain_min >= r.domain_max)
    return RangeRefusal{"Domain Range Max must be greater than Domain Range Min.", kRangeDomainMax};
  if (r.domain_min > data_min)
    return RangeRefusal{Printed("Domain Range Min must not be greater than \nthe plotting file minimum of %.*g.", 8,
                                ShownValue(units, v, data_min)),
                        kRangeDomainMin};
  if (r.domain_max < data_max)
    return RangeRefusal{Printed("Domain Range Max must not be less than \nthe plotting file maximum of %.*g.", 8,
                                ShownValue(units, v, data_max)),
                        kRangeDomainMax};
  if (r.palette_min >= r.palette_max)
    return RangeRefusal{"Palette Range Max must be greater than Palette Range Min.", kRangePaletteMax};
  if (r.palette_min < r.domain_min)
    return RangeRefusal{"Palette Range Min must not be less than Domain Range Min.", kRangePaletteMin};
  if (r.palette_max > r.domain_max)
    return RangeRefusal{"Palette Range Max must not be greater than Domain Range Max.", kRangePaletteMax};
  return std::nullopt;
}

bool IsNumberText(const std::string& text) {
  if (text.find('\0') != std::string::npos) return false;
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  char* end = nullptr;
  const double value = std::strtod(p, &end);
  if (end == p) return false;
  if (value == 0 && *p != '0') return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

std::string DomainMinResetText(const CSVarDescriptor& v, const common::CUnitsTable* units) {
  return Printed("%.*g", kDigits, D6(ShownValue(units, v, D6(v.overall_range().min))));
}

std::string DomainMaxResetText(const CSVarDescriptor& v, const common::CUnitsTable* units) {
  return Printed("%.*g", kDigits, U6(ShownValue(units, v, U6(v.overall_range().max))));
}

bool ReadRangeText(const std::string& text, const CSVarDescriptor& v, const common::CUnitsTable* units, double& si) {
  double shown = 0;
  if (text.find('\0') != std::string::npos || !common::ParseDouble(text.c_str(), shown) || !std::isfinite(shown)) return false;
  si = SIOfShown(units, v.unit_category(), shown);
  return true;
}

std::string RangeText(double si, const CSVarDescriptor& v, const common::CUnitsTable* units) {
  return common::FormatDouble(ShownValue(units, v, si));
}

void ApplyVariableRanges(CPlot3DDoc& doc, CSVarDescriptor& v, const VariableRanges& r) {
  doc.BeginUpdateBatch();
  doc.SetSectionRangeAuto(&v, r.domain_min, r.domain_max);
  doc.SetSectionRange(&v, r.palette_min, r.palette_max);
  doc.EndUpdateBatch(true);
}

}  // namespace viewer::forms

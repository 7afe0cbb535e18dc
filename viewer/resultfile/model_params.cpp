#include "resultfile/model_params.hpp"

#include <cstdio>

#include "common/units/units_table.hpp"

namespace viewer {
namespace {

constexpr const char* kRtfUnit =
    "\\par %s (\\plain\\f2\\fs20\\cf2 {\\v www.}%s\\plain\\f2\\fs20\\cf0 ) :\\tab \\plain\\f2\\fs20\\cf2 %g\\plain\\f2\\fs20\\cf0 \n";
constexpr const char* kHtmlUnit = "<p>%s (<span class=\"unit\">%s</span>) : <span class=\"value\">%g</span></p>\n";

template <class... A>
std::string Format(const char* pattern, A... args) {
  const int n = std::snprintf(nullptr, 0, pattern, args...);
  std::string out(static_cast<std::size_t>(n), '\0');
  std::snprintf(out.data(), out.size() + 1, pattern, args...);
  return out;
}

}  // namespace

std::string CModelParam::UnitLabel(const common::CUnitsTable& units, bool blanks_to_underscores) const {
  std::string label = units.Category(unit_).CurrentUnit().name;
  if (blanks_to_underscores)
    for (char& c : label)
      if (c == ' ') c = '_';
  return label;
}

std::string CScalarModelParam::FormatValue(bool rtf, const common::CUnitsTable& units) const {
  if (unit_ < 0)
    return Format(rtf ? "\\par %s :\\tab \\plain\\f2\\fs20\\cf2 %g\\plain\\f2\\fs20\\cf0 \n"
                      : "<p>%s : <span class=\"value\">%g</span></p>\n",
                  name_.c_str(), value);
  return Format(rtf ? kRtfUnit : kHtmlUnit, name_.c_str(), UnitLabel(units, rtf).c_str(),
                units.FromSICurrent(unit_, value, false));
}

std::string CIntModelParam::FormatValue(bool rtf, const common::CUnitsTable& units) const {
  if (unit_ < 0)
    return Format(rtf ? "\\par %s :\\tab \\plain\\f2\\fs20\\cf2 %d\\plain\\f2\\fs20\\cf0 \n"
                      : "<p>%s : <span class=\"value\">%d</span></p>\n",
                  name_.c_str(), value);
  return Format(rtf ? kRtfUnit : kHtmlUnit, name_.c_str(), UnitLabel(units, false).c_str(),
                units.FromSICurrent(unit_, value, false));
}

std::string CVectorModelParam::FormatValue(bool rtf, const common::CUnitsTable& units) const {
  if (unit_ < 0)
    return Format(rtf ? "\\par %s :\\tab \\plain\\f2\\fs20\\cf1 (%g, %g, %g)\\plain\\f2\\fs20\\cf0 \n"
                      : "<p>%s : <span class=\"value\">(%g, %g, %g)</span></p>\n",
                  name_.c_str(), value[0], value[1], value[2]);
  std::array<double, 3> v{};
  for (int a = 0; a < 3; ++a)
    v[static_cast<std::size_t>(a)] = units.FromSICurrent(unit_, value[static_cast<std::size_t>(a)], false);
  return Format(rtf ? "\\par %s (\\plain\\f2\\fs20\\cf2 {\\v www.}%s\\plain\\f2\\fs20\\cf0 ) :\\tab \\plain\\f2\\fs20\\cf1 (%g, %g, %g)\\plain\\f2\\fs20\\cf0 \n"
                    : "<p>%s (<span class=\"unit\">%s</span>) : <span class=\"value\">(%g, %g, %g)</span></p>\n",
                name_.c_str(), UnitLabel(units, rtf).c_str(), v[0], v[1], v[2]);
}

std::string CStringModelParam::FormatValue(bool rtf, const common::CUnitsTable&) const {
  if (name_.empty() && value.empty()) return rtf ? "\\par\n" : "<p><br></p>\n";
  std::string shown = value;
  if (rtf) {
    shown.clear();
    for (char c : value) {
      shown += c;
      if (c == '\\') shown += '\\';
    }
  }
  return Format(rtf ? "\\par %s :\\tab \\plain\\f2\\fs20\\cf2 %s\\plain\\f2\\fs20\\cf0 \n"
                    : "<p>%s : <span class=\"value\">%s</span></p>\n",
                name_.c_str(), shown.c_str());
}

}  // namespace viewer

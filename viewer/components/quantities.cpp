#include "components/quantities.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/units/units_table.hpp"

#include "fields/variables.hpp"

namespace viewer {
namespace {

struct Row {
  const char* heading;  // non-null before the first entry it covers
  std::int32_t code;
  const char* caption;
  const char* unit;
  std::int32_t group, part;
};

constexpr Row kRows[] = {
    {"Device Parameters", 52, "Heat Load", "Power", 0, 4},
    {nullptr, 48, "Volum. Flow Rate", "Volumetric Flow Rate", 0, 4},
    {nullptr, 53, "Maximum Allowed T Inlet", "Temperature", 0, 4},
    {nullptr, 54, "Maximum Inlet Temperature", "Temperature", 0, 4},
    {nullptr, 55, "Maximum Outlet Temperature", "Temperature", 0, 4},
    {nullptr, 49, "T Supply", "Temperature", 0, 4},
    {nullptr, 50, "T Return", "Temperature", 0, 4},
    {nullptr, 51, "Cooling Capacity", "Power", 0, 4},
    {"Resistor Model parameters", 31, "Case Temperature", "Temperature", 0, 4},
    {nullptr, 63, "Bottom/Leads Temperature", "Temperature", 0, 4},
    {nullptr, 32, "Junction Temperature", "Temperature", 0, 4},
    {nullptr, 33, "Junction-To-Case Power", "Power", 0, 4},
    {nullptr, 64, "Junction-To-Board Power", "Power", 0, 4},
    {nullptr, 34, "Resistance, Junction-To-Board", "Thermal Resistance", 0, 0},
    {nullptr, 35, "Resistance, Junction-To-Case", "Thermal Resistance", 0, 0},
    {"DELPHI Model parameters", 42, "Bottom Outer Temperature", "Temperature", 0, 0},
    {nullptr, 43, "Bottom Inner Temperature", "Temperature", 0, 0},
    {nullptr, 44, "Package Side Temperature", "Temperature", 0, 0},
    {nullptr, 45, "Junction Temperature", "Temperature", 0, 0},
    {nullptr, 46, "Top Outer Temperature", "Temperature", 0, 0},
    {nullptr, 47, "Top Inner Temperature", "Temperature", 0, 0},
    {"TEC parameters", 25, "Current", "Current", 0, 0},
    {nullptr, 26, "Cold Side Temperature", "Temperature", 0, 0},
    {nullptr, 27, "Hot Side Temperature", "Temperature", 0, 0},
    {nullptr, 28, "Q_c", "Power", 0, 0},
    {nullptr, 29, "Q_h", "Power", 0, 0},
    {nullptr, 30, "COP", "", 0, 0},
    {nullptr, 36, "Voltage", "Voltage", 0, 0},
    {"Cold Plate parameters", 61, "Inlet Temperature", "Temperature", 0, 0},
    {nullptr, 62, "Outlet Temperature", "Temperature", 0, 0},
    {"Temperature", 3, "Average Temperature", "Temperature", 4, 4},
    {nullptr, 1, "Min Temperature", "Temperature", 1, 1},
    {nullptr, 2, "Max Temperature", "Temperature", 2, 2},
    {nullptr, 17, "Average Surface Temperature", "Temperature", 0, 4},
    {nullptr, 15, "Min Surface Temperature", "Temperature", 0, 1},
    {nullptr, 16, "Max Surface Temperature", "Temperature", 0, 2},
    {nullptr, 20, "(-) Average Surface Temperature", "Temperature", 0, 4},
    {nullptr, 18, "(-) Min Surface Temperature", "Temperature", 0, 1},
    {nullptr, 19, "(-) Max Surface Temperature", "Temperature", 0, 2},
    {nullptr, 23, "(+) Average Surface Temperature", "Temperature", 0, 4},
    {nullptr, 21, "(+) Min Surface Temperature", "Temperature", 0, 1},
    {nullptr, 22, "(+) Max Surface Temperature", "Temperature", 0, 2},
    {nullptr, 59, "Bulk Temperature", "Temperature", 0, 0},
    {"Heat Flux", 4, "Total Heat Transfer Rate", "Power", 0, 3},
    {nullptr, 6, "Convective Heat Transfer Rate", "Power", 0, 3},
    {nullptr, 5, "Conductive Heat Transfer Rate", "Power", 0, 3},
    {nullptr, 7, "Radiative Heat Transfer Rate", "Power", 0, 3},
    {"Flow Rate", 13, "Mass Flow Rate", "Mass Flow Rate", 3, 3},
    {nullptr, 14, "Volum. Flow Rate", "Volumetric Flow Rate", 3, 3},
    {"Pressure", 10, "Average Pressure", "Pressure", 0, 4},
    {nullptr, 8, "Min Pressure", "Pressure", 1, 1},
    {nullptr, 9, "Max Pressure", "Pressure", 2, 2},
    {nullptr, 11, "Pressure Drop", "Pressure", 0, 4},
    {nullptr, 12, "Pressure Gradient", "Pressure Gradient", 0, 4},
    {"Miscellaneous", 24, "Power", "Power", 3, 3},
    {nullptr, 39, "Thermal Conductivity X", "Thermal Conductivity", 0, 4},
    {nullptr, 40, "Thermal Conductivity Y", "Thermal Conductivity", 0, 4},
    {nullptr, 41, "Thermal Conductivity Z", "Thermal Conductivity", 0, 4},
    {"Operating Point", 37, "Operating Point (dP)", "Pressure", 0, 4},
    {nullptr, 38, "Operating Point (Q)", "Volumetric Flow Rate", 0, 3},
    {"Probe values", 57, "Temperature", "Temperature", 0, 4},
    {nullptr, 56, "Pressure", "Pressure", 0, 4},
    {nullptr, 58, "Velocity", "Velocity", 0, 2},
};

struct BuiltRows {
  std::vector<QuantityInfo> entries;
  std::vector<QuantityHeading> headings;
};

// The rows with their unit categories, found once for the program: every result document makes
// a table, and a damaged file's tests make thousands, each of which had looked up every row's
// category by name again.
const BuiltRows& Rows() {
  static const BuiltRows built = [] {
    BuiltRows b;
    std::int32_t rank = 0;
    for (const Row& r : kRows) {
      if (r.heading) b.headings.push_back({r.heading, rank});
      const int unit = UnitCategoryIndex(r.unit);
      b.entries.push_back({r.code, r.caption, unit < 0 ? -1 : unit, rank, r.group, r.part});
      ++rank;
    }
    return b;
  }();
  return built;
}

}  // namespace

// A copy of its own: the values of a document point into their table's entries.
QuantityTable::QuantityTable() : entries_(Rows().entries), headings_(Rows().headings) {}

const QuantityInfo* QuantityTable::FindByCode(std::int32_t code) const {
  for (const QuantityInfo& q : entries_)
    if (q.code == code) return &q;
  return nullptr;
}

bool QuantityValueList::Set(const QuantityInfo* info, double value, bool replace) {
  if (!info) return false;
  const int same = IndexOfCode(info->code);
  if (same >= 0 && !replace) return false;
  std::erase_if(entries_, [&](const QuantityValue& v) { return v.info->rank == info->rank || v.info->code == info->code; });
  auto it = std::upper_bound(entries_.begin(), entries_.end(), info->rank,
                             [](std::int32_t rank, const QuantityValue& v) { return rank < v.info->rank; });
  entries_.insert(it, QuantityValue{info, value});
  return true;
}

bool QuantityValueList::SetByCode(const QuantityTable& table, std::int32_t code, double value, bool replace) {
  return Set(table.FindByCode(code), value, replace);
}

const QuantityValue* QuantityValueList::Find(std::int32_t code) const {
  const int i = IndexOfCode(code);
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)];
}

bool QuantityValueList::Find(std::int32_t code, double& value) const {
  const QuantityValue* v = Find(code);
  if (v) value = v->value;
  return v != nullptr;
}

int QuantityValueList::IndexOfCode(std::int32_t code) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].info->code == code) return static_cast<int>(i);
  return -1;
}

void QuantityValueList::CopyFrom(const QuantityValueList& other) {
  entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
}

void QuantityValueList::Accumulate(const QuantityValueList& other, bool group) {
  const double volume_sum = volume + other.volume, measure_sum = measure + other.measure;
  std::vector<QuantityValue> kept;
  std::size_t a = 0, b = 0;
  while (a < entries_.size() && b < other.entries_.size()) {
    const QuantityValue& mine = entries_[a];
    const QuantityValue& theirs = other.entries_[b];
    if (mine.info->code == theirs.info->code) {
      const std::int32_t rule = group ? mine.info->group_rule : mine.info->part_rule;
      double v = mine.value;
      bool keep = true;
      switch (rule) {
        case kMinimum: v = std::min(mine.value, theirs.value); break;
        case kMaximum: v = std::max(mine.value, theirs.value); break;
        case kSum: v = mine.value + theirs.value; break;
        case kWeightedAverage:
          if (volume_sum != 0)
            v = (mine.value * volume + theirs.value * other.volume) / volume_sum;
          else if (measure_sum != 0)
            v = (mine.value * measure + theirs.value * other.measure) / measure_sum;
          else
            v = 0;
          break;
        default: keep = false;
      }
      if (keep) kept.push_back({mine.info, v});
      ++a;
      ++b;
    } else if (theirs.info->rank >= mine.info->rank) {
      ++a;  // no partner in the other list
    } else {
      ++b;
    }
  }
  entries_ = std::move(kept);
  volume = volume_sum;
  measure = measure_sum;
}

namespace {

constexpr const char* kGroupHtml = "<h3>%s</h3><div class=\"indent\">\n%s</div>\n";
constexpr const char* kGroupRtf =
    "\\par\\pard\\li300\\tx3500\\plain\\f2\\fs20\\cf0 \\par\\plain\\f2\\fs20\\cf0\\b\\ul %s \\plain\\f2\\fs20\\cf0\n%s";
constexpr const char* kUnitHtml = "<p>%s (<span class=\"unit\">%s</span>) : <span class=\"value\">%g</span></p>\n";
constexpr const char* kUnitRtf =
    "\\par %s (\\plain\\f2\\fs20\\cf2 {\\v www.}%s\\plain\\f2\\fs20\\cf0 ) :\\tab \\plain\\f2\\fs20\\cf2 %g\\plain\\f2\\fs20\\cf0 \n";
constexpr const char* kPlainHtml = "<p>%s : <span class=\"value\">%g</span></p>\n";
constexpr const char* kPlainRtf = "\\par %s :\\tab \\plain\\f2\\fs20\\cf2 %g\\plain\\f2\\fs20\\cf0 \n";
constexpr const char* kOperatingHtml =
    "<p>(dP (<span class=\"unit\">%s</span>), Q (<span class=\"unit\">%s</span>)) : <span class=\"value\">(%g, %g)</span></p>\n";
constexpr const char* kOperatingRtf =
    "\\par(dP (\\plain\\f2\\fs20\\cf2 {\\v www.}%s\\plain\\f2\\fs20\\cf0 ), Q (\\plain\\f2\\fs20\\cf2 {\\v www.}%s\\plain\\f2\\fs20\\cf0 ) ) : \\tab \\plain\\f2\\fs20\\cf2 (%g,  %g) \\plain\\f2\\fs20\\cf0 \n";
constexpr const char* kTableHtml = "<p>%s (<span class=\"unit\">%s</span>) : <span class=\"value\">Table defined</span></p>\n";
constexpr const char* kTableRtf =
    "\\par %s (\\plain\\f2\\fs20\\cf2 {\\v www.}%s\\plain\\f2\\fs20\\cf0 ) :\\tab \\plain\\f2\\fs20\\cf2 Table defined\\plain\\f2\\fs20\\cf0 \n";
constexpr const char* kAnisoHtml = "<p>%s (<span class=\"unit\">%s</span>) : <span class=\"value\">(%g, %g, %g)</span></p>\n";
constexpr const char* kAnisoRtf =
    "\\par %s (\\plain\\f2\\fs20\\cf2 {\\v www.}%s\\plain\\f2\\fs20\\cf0 ) :\\tab \\plain\\f2\\fs20\\cf2(%g, %g, %g)\\plain\\f2\\fs20\\cf0 \n";

template <typename... Args>
std::string Printf(const char* format, Args... args) {
  const int n = std::snprintf(nullptr, 0, format, args...);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, format, args...);
  return out;
}

class Shown {
 public:
  Shown(const common::CUnitsTable* units, bool rtf) : units_(units), rtf_(rtf) {}
  bool Known(int category) const { return units_ && category >= 0 && category < units_->CategoryCount(); }
  double Value(int category, double si) const { return Known(category) ? units_->FromSICurrent(category, si, false) : si; }
  std::string Unit(int category) const {
    std::string name = Known(category) ? units_->Category(category).CurrentUnit().name : std::string("SI");
    if (rtf_) std::replace(name.begin(), name.end(), ' ', '_');  // it sits in the view's hidden unit link
    return name;
  }

 private:
  const common::CUnitsTable* units_;
  bool rtf_;
};

}  // namespace

std::string QuantityValueList::Format(const QuantityTable& table, const common::CUnitsTable* units, bool rtf) const {
  const Shown shown(units, rtf);
  const auto& headings = table.headings();
  auto heading_of = [&](std::int32_t rank) -> int {
    int h = -1;
    for (std::size_t i = 0; i < headings.size(); ++i)
      if (headings[i].rank <= rank) h = static_cast<int>(i);
    return h;
  };
  std::string result, body, heading;
  std::int32_t previous_rank = 0;
  bool first = true;
  auto flush = [&] {
    if (!body.empty() || !heading.empty())
      result += Printf(rtf ? kGroupRtf : kGroupHtml, heading.c_str(), body.c_str());
    body.clear();
  };
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const QuantityValue& e = entries_[i];
    const QuantityInfo& q = *e.info;
    const int h = heading_of(q.rank);
    if (first || (h >= 0 && headings[static_cast<std::size_t>(h)].rank > previous_rank)) {
      if (!first) flush();
      heading = h >= 0 ? headings[static_cast<std::size_t>(h)].caption : std::string();
      first = false;
    }
    previous_rank = q.rank;
    const int cat = q.unit_category;
    if (q.code == 37 && i + 1 < entries_.size()) {
      const QuantityValue& flow = entries_[i + 1];
      const int fcat = flow.info->unit_category;
      body += Printf(rtf ? kOperatingRtf : kOperatingHtml, shown.Unit(cat).c_str(), shown.Unit(fcat).c_str(),
                     shown.Value(cat, e.value), shown.Value(fcat, flow.value));
      previous_rank = flow.info->rank;
      ++i;
      continue;
    }
    if (q.code == 39 && i + 2 < entries_.size() && entries_[i + 1].info->code == 40 && entries_[i + 2].info->code == 41) {
      const double x = shown.Value(cat, e.value), y = shown.Value(cat, entries_[i + 1].value),
                   z = shown.Value(cat, entries_[i + 2].value);
      const std::string unit = shown.Unit(cat);
      if (x < 0)
        body += Printf(rtf ? kTableRtf : kTableHtml, q.caption.c_str(), unit.c_str());
      else if (std::fabs(y - x) > 0.001 || std::fabs(z - x) > 0.001)
        body += Printf(rtf ? kAnisoRtf : kAnisoHtml, q.caption.c_str(), unit.c_str(), x, y, z);
      else
        body += Printf(rtf ? kUnitRtf : kUnitHtml, q.caption.c_str(), unit.c_str(), z);
      previous_rank = entries_[i + 2].info->rank;
      i += 2;
      continue;
    }
    // A lone operating-point pressure (no flow rate after it) is shown as an ordinary value.
    if (cat == -1)
      body += Printf(rtf ? kPlainRtf : kPlainHtml, q.caption.c_str(), e.value);
    else
      body += Printf(rtf ? kUnitRtf : kUnitHtml, q.caption.c_str(), shown.Unit(cat).c_str(), shown.Value(cat, e.value));
  }
  if (!body.empty()) flush();
  return result;
}

}  // namespace viewer

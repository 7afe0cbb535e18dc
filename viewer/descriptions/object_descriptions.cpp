#include "descriptions/object_descriptions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/text/rich_text.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "document/xy_plot_nodes.hpp"
#include "fields/shown_units.hpp"
#include "fields/variables.hpp"

namespace viewer::descriptions {

using common::EscapeRich;
using common::RichPrintf;

namespace {

struct KindName {
  std::int32_t code;
  const char* name;
};

constexpr KindName kKindNames[] = {
    {1, "Solid Block"}, {2, "Porous Volume Resistance"}, {3, "Heat Source 3D"}, {4, "Plate"},
    {5, "Porous Planar Resistance"}, {6, "Fan"}, {7, "Heat Source 2D"}, {8, "Enclosure Wall Patch"},
    {9, "Enclosure Vent"}, {10, "Enclosure Fan"}, {11, "Enclosure Open"}, {12, "Enclosure Symmetry Wall"},
    {13, "Cutout (3D/2D)"}, {14, "Gauge (2D)"}, {15, "Cooling Pipe object"}, {16, "Inclined Plate"},
    {17, "Cylinder with SBL properties"}, {18, "Complex object"}, {19, "Package object"}, {20, "Enclosure object"},
    {21, "Enclosure side object"}, {22, "Interior object"}, {23, "Container object"}, {24, "Components array object"},
    {25, "Hollow box object"}, {26, "Heat sink object"}, {27, "PCB object"}, {32, "Submodel"}, {33, "Flow Source"},
    {35, "Contact Resistance"}, {36, "Enclosure Cyclic Condition"}, {37, "Thermo Electric Cooler"},
    {38, "Resistor Model"}, {39, "Thermal Via"}, {40, "Disk with PLT properties"}, {41, "Axial Fan"},
    {42, "Crossflow Fan"}, {43, "Fluid Region"}, {46, "CRAC"}, {47, "Cooling Device"}, {48, "Rack"}, {49, "Tile"},
    {50, "Probe"}, {54, "Heat Pipe"}, {56, "Cold Plate"}, {57, "PCM Block"}, {59, "Inclined Fan"},
};

// The texts' pieces, as the current-object view has always written them.
constexpr const char* kComponentHeader =
    R"({\rtf1\ansi\ansicpg1252\deff0\deftab720{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\froman\fcharset2 Symbol;}{\f2\froman\fprq2 Times New Roman;}{\f3\froman Times New Roman;}})"
    "\n"
    R"({\colortbl\red%d\green%d\blue%d;\red128\green0\blue0;\red128\green0\blue0;})"
    "\n"
    R"(\deflang1033\horzdoc{\*\fchars }{\*\lchars })";
constexpr const char* kTitle = R"(\pard\li300\plain\f2\fs20\par\plain\f2\fs20\cf0 Name:\tab \plain\f2\fs20\cf1 %s)";
constexpr const char* kTitleDisabled =
    R"(\pard\li300\plain\f2\fs20\par\plain\f2\fs20 \cf0 Name:\tab \plain\f2\fs20\cf1 %s (Disabled))";
constexpr const char* kNameplate = R"(\pard\li300\plain\f2\fs20\par\plain\f2\fs20\cf0 Nameplate:\tab \plain\f2\fs20\cf1 %s)";
constexpr const char* kType = R"(\par\plain\f2\fs20\cf0 Type:\tab \plain\f2\fs20\cf1 %s)";
constexpr const char* kTotalPower =
    R"(\par\plain\f2\fs20\cf0 Total Power (\plain\f2\fs20\cf2 {\v www.}%s\plain\f2\fs20\cf0 ) :\tab \plain\f2\fs20\cf2 %g\plain\f2\fs20\cf0 )"
    "\n";
constexpr const char* kPositionHeading =
    R"(\par\pard\li300\tx1080\tx2340\tx3600\plain\f2\fs20\par\plain\f2\fs20\cf0 Object position and size (\plain\f2\fs20\cf2{\v www.}%s\plain\f2\fs20\cf0 ))";
constexpr const char* kMinMaxSize = R"(\par \plain\f2\fs20\cf0 \tab Min\tab Max\tab Size)";
constexpr const char* kAxisRow =
    R"(\par \plain\f2\fs20\cf0 %s\tab \plain\f2\fs20\cf1 %s\plain\f2\fs20 \tab \plain\f2\fs20\cf1 %s\plain\f2\fs20 \tab \plain\f2\fs20\cf1 %s)";
constexpr const char* kEnd = R"(\par\plain\f2\fs2\cf0\par})";

constexpr const char* kProbeValue =
    R"(\par %s (\plain\f2\fs20\cf2 {\v www.}%s\plain\f2\fs20\cf0 ) :\tab \plain\f2\fs20\cf2 %g\plain\f2\fs20\cf0 )"
    "\n";
constexpr const char* kProbePlainValue = R"(\par %s :\tab \plain\f2\fs20\cf2 %g\plain\f2\fs20\cf0 )"
                                         "\n";
constexpr const char* kValuesHeading = R"(\par\pard\li300\tx3500\plain\f2\fs20\cf0 \par\plain\f2\fs20\cf0\b\ul %s \plain\f2\fs20\cf0)"
                                       "\n";

constexpr const char* kSectionHeader =
    R"({\rtf1\ansi\ansicpg1252\deff0\deftab720{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\froman\fcharset2 Symbol;}{\f2\froman\fprq2 Times New Roman;}{\f3\froman Times New Roman;}{\f4\froman Times New Roman;}}{\colortbl\red%d\green%d\blue%d;\red128\green0\blue0;\red128\green0\blue0;}\deflang1033\horzdoc{\*\fchars }{\*\lchars })";
constexpr const char* kSectionTitle = R"(\pard\li300\tx1890\plain\f2\fs20\par\plain\f2\fs20\cf0 Cross-section:\tab \plain\f2\fs20\cf2 %s\plain\f2\fs20)";
constexpr const char* kSectionSeparator =
    R"(\par \plain\f2\fs12\cf0 ---------------------------------------------------------------------------------\plain\f2\fs8)";
constexpr const char* kSectionScalar = R"(\par \plain\f2\fs20\cf0 Scalar variable:\tab \plain\f2\fs20\cf2 %s)";
constexpr const char* kSectionVector = R"(\par \plain\f2\fs20\cf0 Vector variable:\tab \plain\f2\fs20\cf2 %s)";
constexpr const char* kSectionNormal = R"(\par \plain\f2\fs20\cf0 Normal direction:\tab\cf2 %s)";
constexpr const char* kSectionPosition =
    R"(\par\cf0 Position (\plain\f2\fs20\cf1 {\v www.}%s\plain\f2\fs20 ):\tab \plain\f2\fs20\cf1 %g\plain\f4\fs20)";
constexpr const char* kSimpleEnd = R"(\par })";

constexpr const char* kLineHeader =
    R"({\rtf1\ansi\ansicpg1252\deff0\deftab720{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\froman\fcharset2 Symbol;}{\f2\froman Times New Roman;}{\f3\froman Times New Roman;}{\f4\froman\fprq2 Times New Roman;}}{\colortbl\red%d\green%d\blue%d;\red128\green0\blue0;\red128\green0\blue0;}\deflang1033\horzdoc{\*\fchars }{\*\lchars })";
constexpr const char* kLineTitle = R"(\pard\li300\plain\f4\fs20\par\plain\f4\fs20\cf0 Streamline: \plain\f4\fs20\cf1 %s\plain\f4\fs20)";
constexpr const char* kLineSeparator =
    R"(\par \plain\f4\fs12\cf0 ---------------------------------------------------------------------------------)";
constexpr const char* kLinePaint = R"(\par \plain\f4\fs20\cf0 Painted by variable: \plain\f4\fs20\cf1 %s)";
constexpr const char* kInjectorSource = R"(\par \plain\f4\fs20\cf0 Injector Type: \plain\f4\fs20\cf1 Source)";
constexpr const char* kInjectorSink = R"(\par \plain\f4\fs20\cf0 Injector Type: \plain\f4\fs20\cf1 Sink)";
constexpr const char* kInjectorBoth = R"(\par \plain\f4\fs20\cf0 Injector Type: \plain\f4\fs20\cf1 Source+Sink)";
constexpr const char* kLineStart =
    R"(\par \plain\f4\fs20\cf0 Starting position (\plain\f4\fs20\cf2 {\v www.}%s\plain\f4\fs20 )\par \pard\li300\tx900\tx1260\plain\f4\fs20\cf0 \tab X:\tab \plain\f4\fs20\cf1 %g\par \plain\f4\fs20\cf0 \tab Y:\tab \plain\f4\fs20\cf1 %g\par \plain\f4\fs20\cf0 \tab Z:\tab \plain\f4\fs20\cf1 %g\plain\f3\fs20)";
constexpr const char* kLineEnd =
    R"(\par \plain\f4\fs20\cf0 Ending position (\plain\f4\fs20\cf2 {\v www.}%s\plain\f4\fs20 )\par \pard\li300\tx900\tx1260\plain\f4\fs20\cf0 \tab X:\tab \plain\f4\fs20\cf1 %g\par \plain\f4\fs20\cf0 \tab Y:\tab \plain\f4\fs20\cf1 %g\par \plain\f4\fs20 \cf0\tab Z:\tab \plain\f4\fs20\cf1 %g\plain\f3\fs20)";
constexpr const char* kLineIntermediate =
    R"(\par \plain\f4\fs20\cf0 Intermediate position (\plain\f4\fs20\cf2 {\v www.}%s\plain\f4\fs20 )\par \pard\li300\tx900\tx1260\plain\f4\fs20\cf0 \tab X:\tab \plain\f4\fs20\cf1 %g\par \plain\f4\fs20\cf0 \tab Y:\tab \plain\f4\fs20\cf1 %g\par \plain\f4\fs20\cf0 \tab Z:\tab \plain\f4\fs20\cf1 %g\plain\f3\fs20)";

// An XY plot point's and a single-graph plot's texts (the streamline's header and separator).
constexpr const char* kXyPointTitle =
    R"(\pard\li300\plain\f4\fs20\par\plain\f4\fs20\cf0 Point of XY plot: \plain\f4\fs20\cf2 %s\plain\f4\fs20)";
constexpr const char* kXyPointPosition =
    R"(\par \plain\f4\fs20\cf0 Position (\plain\f4\fs20\cf2 {\v www.}%s\plain\f4\fs20 )\par \pard\li300\tx900\tx1260\plain\f4\fs20\cf0 \tab X:\tab \plain\f4\fs20\cf2 %g\par \plain\f4\fs20\cf0 \tab Y:\tab \plain\f4\fs20\cf2 %g\par \plain\f4\fs20\cf0 \tab Z:\tab \plain\f4\fs20\cf2 %g\plain\f3\fs20)";
constexpr const char* kXyPlotTitle = R"(\pard\li300\plain\f4\fs20\par\plain\f4\fs20\cf0 XY plot: \plain\f4\fs20\cf1 %s\plain\f4\fs20)";
constexpr const char* kXyPlotVariable = R"(\par \plain\f4\fs20\cf0 Plot variable: \plain\f4\fs20\cf1 %s)";
constexpr const char* kXyPlotPoints = R"(\par \plain\f4\fs20\cf0 Number of user defined points: \plain\f4\fs20\cf1 %d)";
constexpr const char* kUnitTitle = R"(%s (\plain\f2\fs20\cf2 {\v www.}%s\plain\f2\fs20\cf0 ))";
constexpr const char* kTextCell = R"(\intbl\plain\f2\fs20\cf0\tab )";
constexpr const char* kValueCell = R"(\intbl\plain\f2\fs20\cf1\tab %g\cell)";
constexpr const char* kMissingCell = R"(\intbl\tab N/A \cell)";
constexpr const char* kTimeCell = R"(\intbl\plain\f2\fs20\cf0\tab %g\cell)";
constexpr const char* kTableStart = R"(\par\par \trowd)";
constexpr const char* kParameterHeading = R"(\pard\li300\plain\f2\fs20\par\plain\f2\fs20\cf0 Parameter : \tab \plain\f2\fs20\cf1 %s)";
constexpr const char* kObjectHeading = R"(\pard\li300\plain\f2\fs20\par\plain\f2\fs20\cf0 Object : \tab \plain\f2\fs20\cf1 %s)";

int Category(const char* name) { return UnitCategoryIndex(name); }

// A thin horizontal line as an enhanced metafile: header, move, line, end.
std::string RulePicture() {
  std::vector<std::uint8_t> bytes;
  const auto u32 = [&](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  const auto u16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  constexpr std::uint32_t kHeaderSize = 88, kTotal = 88 + 16 + 16 + 20;
  u32(1), u32(kHeaderSize);
  for (std::uint32_t v : {0u, 0u, 99u, 1u}) u32(v);    // bounds (device units)
  for (std::uint32_t v : {0u, 0u, 100u, 2u}) u32(v);   // frame (0.01 mm)
  u32(0x464D4520), u32(0x10000), u32(kTotal), u32(4);  // " EMF", version, bytes, records
  u16(1), u16(0);                                      // handles, reserved
  u32(0), u32(0), u32(0);                              // no description, no palette
  u32(1024), u32(768), u32(320), u32(240);             // reference device
  u32(27), u32(16), u32(0), u32(0);                    // move to (0, 0)
  u32(54), u32(16), u32(99), u32(0);                   // line to (99, 0)
  u32(14), u32(20), u32(0), u32(16), u32(20);          // end of file
  std::string hex = R"(\par\plain\f2\fs2 {\pict\emfblip\picw100\pich2\picwgoal4498\pichgoal13 )";
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex + "}";
}


std::string Cell5g(double v) { return RichPrintf("%.5g", v); }

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

bool TotalPower(const CObjManNode& node, double& watts) {
  if (const auto* c = dynamic_cast<const CObjManComp*>(&node)) return c->GetPower(watts);
  bool any = false;
  double sum = 0;
  for (const auto& child : node.children) {
    double w = 0;
    if (TotalPower(*child, w)) {
      sum += w;
      any = true;
    }
  }
  watts = sum;
  return any;
}

}  // namespace

const std::string& DescriptionRule() {
  static const std::string rule = RulePicture();
  return rule;
}

const char* ComponentKindName(std::int32_t code) {
  for (const KindName& k : kKindNames)
    if (k.code == code) return k.name;
  return "Unknown";
}

void CollectTableComponents(const CObjManNode& group, std::vector<const CObjManComp*>& out, std::size_t& longest) {
  for (const auto& child : group.children) {
    if (const auto* c = dynamic_cast<const CObjManComp*>(child.get())) {
      out.push_back(c);
      longest = std::max(longest, c->name.size());
    } else if (child->IsGroup()) {
      CollectTableComponents(*child, out, longest);
    }
  }
}

std::uint64_t StaleHintMask(const CObjManNode* node) {
  // What every description shows: values of the frame, in the current units, of the node.
  constexpr std::uint64_t kAny = hints::kFrame | hints::kCurrentNode | hints::kDocument | hints::kUnits;
  if (node == nullptr) return 0;
  if (dynamic_cast<const CObjManComp*>(node) != nullptr || dynamic_cast<const CObjManGroupComp*>(node) != nullptr) return kAny;
  if (dynamic_cast<const CObjManSection*>(node) != nullptr)
    return kAny | hints::kSections | hints::kSectionDisplay | hints::kSectionVariables;
  if (dynamic_cast<const CObjManStreamtrace*>(node) != nullptr) return kAny | hints::kStreamlines | hints::kStreamlineLook;
  if (dynamic_cast<const CObjManProbe*>(node) != nullptr) return kAny | hints::kProbes;
  if (dynamic_cast<const CObjManTable*>(node) != nullptr) return kAny | hints::kTables;
  if (dynamic_cast<const CXyPlotPoint*>(node) != nullptr || dynamic_cast<const CXyPlotNode*>(node) != nullptr)
    return kAny | hints::kXyPlots | hints::kXyPlot | hints::kCurrentXyPlot;
  return 0;
}

double CObjectDescriber::Shown(int category, double si) const { return ShownValue(doc_.units, category, si); }

std::string CObjectDescriber::LengthUnit() const { return EscapeRich(ShownUnitName(doc_.units, Category("Length"))); }

std::string CObjectDescriber::Header() const {
  return RichPrintf(kComponentHeader, static_cast<int>(colour_ & 0xFF), static_cast<int>((colour_ >> 8) & 0xFF),
                    static_cast<int>((colour_ >> 16) & 0xFF));
}

std::string CObjectDescriber::PositionTable(const double lo[3], const double hi[3]) const {
  std::string text = RichPrintf(kPositionHeading, LengthUnit().c_str());
  text += DescriptionRule();
  text += kMinMaxSize;
  text += DescriptionRule();
  static constexpr const char* kAxes[] = {"X", "Y", "Z"};
  for (int a = 0; a < 3; ++a) {
    const bool known = hi[a] - lo[a] >= 0;
    const std::string min = known ? Cell5g(lo[a]) : "N/A", max = known ? Cell5g(hi[a]) : "N/A",
                      size = known ? Cell5g(hi[a] - lo[a]) : "N/A";
    text += RichPrintf(kAxisRow, kAxes[a], min.c_str(), max.c_str(), size.c_str());
  }
  return text;
}

std::string CObjectDescriber::FormatComponent(const CObjManNode& node, std::int32_t kind, const QuantityValueList& values) const {
  // The box starts inverted over the domain, so that a node without geometry shows "N/A".
  Point3 lo = doc_.extent_max, hi = doc_.extent_min;
  GetBounds(node, doc_, lo, hi);
  const int length = Category("Length");
  double shown_lo[3], shown_hi[3];
  bool disabled = true;
  for (int a = 0; a < 3; ++a) {
    shown_lo[a] = Shown(length, lo[a]);
    shown_hi[a] = Shown(length, hi[a]);
    if (shown_hi[a] - shown_lo[a] >= 0) disabled = false;
  }
  const std::string name = EscapeRich(node.name);
  std::string text = Header();
  text += RichPrintf(disabled ? kTitleDisabled : kTitle, name.c_str());
  if (!node.label.empty()) text += RichPrintf(kNameplate, EscapeRich(node.label).c_str());
  text += RichPrintf(kType, ComponentKindName(kind));
  if (node.IsGroup()) {
    double watts = 0;
    if (!TotalPower(node, watts)) watts = 0;
    const int power = Category("Power");
    text += RichPrintf(kTotalPower, EscapeRich(ShownUnitName(doc_.units, power)).c_str(), Shown(power, watts));
  }
  text += PositionTable(shown_lo, shown_hi);
  if (&node == doc_.component_root.get())
    text += doc_.FormatModelParameters(true);
  else
    text += values.Format(doc_.quantities, doc_.units, true);
  text += kEnd;
  return text;
}

void CObjectDescriber::CollectGroupValues(const CObjManNode& group, QuantityValueList& out) const {
  out.Clear();
  bool first = true;
  auto& root = const_cast<CObjManNode&>(group);
  for (auto it = CObjManIterator::Begin(root), end = CObjManIterator::End(root); !(it == end); ++it) {
    const auto* leaf = dynamic_cast<const CObjManComp*>(*it);
    if (leaf == nullptr) continue;
    QuantityValueList values;
    GetResults(*leaf, doc_, values, -1);
    if (first) {
      out.CopyFrom(values);
      first = false;
    } else {
      out.Accumulate(values, true);
    }
    // A cooling device shows its fans' operating points one by one.
    if (group.type_code == 55 && leaf->type_code == 6)
      for (std::int32_t code : {37, 38})
        if (const QuantityValue* v = values.Find(code)) out.Set(v->info, v->value);
  }
  CollectTableValues(group, -1, out, doc_);
}

std::string CObjectDescriber::FormatProbe(const CObjManProbe& probe) const {
  const Point3 at = probe.probe ? probe.probe->position() : Point3{};
  const int length = Category("Length");
  double shown[3];
  for (int a = 0; a < 3; ++a) shown[a] = Shown(length, at[a]);
  std::string text = Header();
  text += RichPrintf(kTitle, EscapeRich(probe.name).c_str());
  text += RichPrintf(kType, "Probe");
  text += PositionTable(shown, shown);
  GridLocation where;
  if (doc_.main_grid && doc_.fields && LocatePointInGrid(*doc_.main_grid, at, where, false)) {
    std::string lines;
    const auto line = [&](const std::string& caption, int category, const std::string& name, double si) {
      if (category >= 0) {
        std::string unit = ShownUnitName(doc_.units, category);
        std::replace(unit.begin(), unit.end(), ' ', '_');  // so that the link covers the whole name
        lines += RichPrintf(kProbeValue, EscapeRich(caption).c_str(), EscapeRich(unit).c_str(), Shown(category, si));
      } else {
        lines += RichPrintf(kProbePlainValue, EscapeRich(name).c_str(), si);
      }
    };
    for (const char* name : {"T", "p"}) {
      const CSVarDescriptor* v = doc_.FindVariable(name);
      const CScalarField* field = v ? doc_.fields->FindField(v) : nullptr;
      double value = 0;
      if (field && field->ValueAt(*doc_.main_grid, at, value)) line(v->caption(), v->unit_category(), v->name(), value);
    }
    if (const CVVarDescriptor* v = doc_.FindVectorVariable("V")) {
      double sum = 0;
      bool all = true;
      for (int c = 0; c < 3 && all; ++c) {
        const CScalarField* field = doc_.fields->FindComponentField(*v, c);
        double value = 0;
        all = field && field->ValueAt(*doc_.main_grid, at, value);
        sum += value * value;
      }
      if (all) line(v->caption(), v->unit_category(), v->name(), std::sqrt(sum));
    }
    if (!lines.empty()) text += RichPrintf(kValuesHeading, "Probe values") + lines;
  }
  text += kEnd;
  return text;
}

std::string CObjectDescriber::FormatSection(const CObjManSection& node) const {
  const CPlotSection* s = node.section.get();
  std::string text = RichPrintf(kSectionHeader, static_cast<int>(colour_ & 0xFF), static_cast<int>((colour_ >> 8) & 0xFF),
                                static_cast<int>((colour_ >> 16) & 0xFF));
  text += RichPrintf(kSectionTitle, EscapeRich(node.name).c_str());
  text += kSectionSeparator;
  const CSVarDescriptor* scalar = s ? s->scalar_variable() : nullptr;
  const CVVarDescriptor* vector = s ? s->vector_variable() : nullptr;
  text += RichPrintf(kSectionScalar, scalar ? EscapeRich(scalar->caption()).c_str() : "Unknown");
  text += RichPrintf(kSectionVector, vector ? EscapeRich(vector->caption()).c_str() : "Unknown");
  text += kSectionSeparator;
  const int normal = s ? s->normal() : 0;
  text += RichPrintf(kSectionNormal, normal == 0 ? "Z" : normal == 1 ? "Y" : "X");
  const int length = Category("Length");
  text += RichPrintf(kSectionPosition, LengthUnit().c_str(), Shown(length, s ? s->position() : 0.0));
  text += kSimpleEnd;
  return text;
}

std::string CObjectDescriber::FormatStreamline(const CObjManStreamtrace& node) const {
  const CPlotStreamtrace* line = node.streamtrace.get();
  std::string text = RichPrintf(kLineHeader, static_cast<int>(colour_ & 0xFF), static_cast<int>((colour_ >> 8) & 0xFF),
                                static_cast<int>((colour_ >> 16) & 0xFF));
  text += RichPrintf(kLineTitle, EscapeRich(node.name).c_str());
  text += kLineSeparator;
  const CSVarDescriptor* paint = doc_.FindVariable(doc_.streamline_settings.strVariable);
  text += RichPrintf(kLinePaint, paint ? EscapeRich(paint->caption()).c_str() : "Unknown");
  text += kLineSeparator;
  const int mode = line ? line->mode : 0;
  text += mode == 1 ? kInjectorSink : mode == 2 ? kInjectorBoth : kInjectorSource;
  text += kLineSeparator;
  const int length = Category("Length");
  const Point3 at = line ? line->start() : Point3{};
  text += RichPrintf(mode == 1 ? kLineEnd : mode == 2 ? kLineIntermediate : kLineStart, LengthUnit().c_str(), Shown(length, at.x),
                     Shown(length, at.y), Shown(length, at.z));
  text += kSimpleEnd;
  return text;
}

std::string CObjectDescriber::FormatXyPoint(const CXyPlotPoint& point) const {
  const int length = Category("Length");
  std::string text = RichPrintf(kLineHeader, static_cast<int>(colour_ & 0xFF), static_cast<int>((colour_ >> 8) & 0xFF),
                                static_cast<int>((colour_ >> 16) & 0xFF));
  text += RichPrintf(kXyPointTitle, EscapeRich(point.name).c_str());
  text += kLineSeparator;
  text += RichPrintf(kXyPointPosition, LengthUnit().c_str(), Shown(length, point.at.x), Shown(length, point.at.y),
                     Shown(length, point.at.z));
  return text + kSimpleEnd;
}

std::string CObjectDescriber::FormatXyPlot(const CXyPlotSingleGraph& plot) const {
  std::string text = RichPrintf(kLineHeader, static_cast<int>(colour_ & 0xFF), static_cast<int>((colour_ >> 8) & 0xFF),
                                static_cast<int>((colour_ >> 16) & 0xFF));
  text += RichPrintf(kXyPlotTitle, EscapeRich(plot.name).c_str());
  text += kLineSeparator;
  const CSVarDescriptor* v = plot.plot ? plot.plot->variable() : nullptr;
  text += RichPrintf(kXyPlotVariable, v != nullptr ? EscapeRich(v->caption()).c_str() : "Unknown");
  text += RichPrintf(kXyPlotPoints, static_cast<int>(plot.children.size()));
  return text + kSimpleEnd;
}

std::string CObjectDescriber::FormatTable(const CObjManTable& table) const {
  if (table.GetColumnCount() == 0 || table.GetRowCount() == 0 || !doc_.component_root) return {};
  // The components the table's paths name, groups giving every component below them.
  std::vector<const CObjManComp*> listed;
  std::size_t longest = 0;
  for (int c = 0; c < table.GetColumnCount(); ++c) {
    const CObjManNode* found = FindComponentByPath(doc_.component_root.get(), doc_.component_root->name + table.GetColumnName(c));
    if (const auto* comp = dynamic_cast<const CObjManComp*>(found)) {
      listed.push_back(comp);
      longest = std::max(longest, comp->name.size());
    } else if (found != nullptr && found->IsGroup()) {
      CollectTableComponents(*found, listed, longest);
    }
  }
  struct Variable {
    const QuantityInfo* info;
    std::string title;
  };
  std::vector<Variable> variables;
  for (int r = 0; r < table.GetRowCount(); ++r) {
    const QuantityInfo* q = doc_.quantities.FindByCode(table.GetRowCode(r));
    if (q == nullptr) continue;
    const std::string unit = ShownUnitName(doc_.units, q->unit_category);
    std::string title = unit.empty() ? EscapeRich(q->caption) : RichPrintf(kUnitTitle, EscapeRich(q->caption).c_str(), EscapeRich(unit).c_str());
    ReplaceAll(title, "Temperature", "T");
    ReplaceAll(title, "Junction", "Jct");
    ReplaceAll(title, "Volume", "Vol");
    variables.push_back({q, std::move(title)});
  }
  const auto text_cell = [](const std::string& s) { return std::string(kTextCell) + s + "\\cell"; };
  const auto value_cell = [&](const QuantityValueList& values, const QuantityInfo& q) {
    double v = 0;
    return values.Find(q.code, v) ? RichPrintf(kValueCell, Shown(q.unit_category, v)) : std::string(kMissingCell);
  };
  const auto bounds = [](const std::vector<int>& widths) {
    std::string s;
    int edge = 0;
    for (int w : widths) s += RichPrintf("\\cellx%d", edge += w);
    return s;
  };
  const auto width = [](std::size_t characters) { return static_cast<int>(std::max<std::size_t>(characters, 5) * 120); };
  const int time_category = Category("Time");
  const std::string time_unit = ShownUnitName(doc_.units, time_category);
  const std::string time_title = RichPrintf(kUnitTitle, "Time", EscapeRich(time_unit).c_str());
  const int time_width = width(time_unit.size() + 5);
  const auto variable_width = [&](const Variable& v) { return width(v.title.size() > 47 ? v.title.size() - 47 : 0); };

  std::string body;
  if (doc_.frame_count() < 2) {
    std::vector<int> widths{width(longest)};
    for (const Variable& v : variables) widths.push_back(variable_width(v));
    body += kTableStart + bounds(widths) + text_cell("Object Name");
    for (const Variable& v : variables) body += text_cell(v.title);
    body += "\\row";
    for (const CObjManComp* comp : listed) {
      QuantityValueList values;
      GetResults(*comp, doc_, values, -1);
      body += text_cell(EscapeRich(comp->name));
      for (const Variable& v : variables) body += value_cell(values, *v.info);
      body += "\\row";
    }
  } else {
    // Every frame's values of every listed component, read once.
    std::vector<std::vector<QuantityValueList>> values(listed.size());
    for (std::size_t c = 0; c < listed.size(); ++c) {
      values[c].resize(static_cast<std::size_t>(doc_.frame_count()));
      for (int f = 0; f < doc_.frame_count(); ++f) GetResults(*listed[c], doc_, values[c][static_cast<std::size_t>(f)], f);
    }
    const auto time_cell = [&](int f) { return RichPrintf(kTimeCell, Shown(time_category, doc_.GetFrame(f)->time)); };
    if (table.grouping == 1) {
      for (const Variable& v : variables) {
        std::vector<int> widths{time_width};
        for (const CObjManComp* comp : listed) widths.push_back(width(comp->name.size()));
        body += kTableStart + RichPrintf(kParameterHeading, v.title.c_str()) + kTableStart + bounds(widths) + text_cell(time_title);
        for (const CObjManComp* comp : listed) body += text_cell(EscapeRich(comp->name));
        body += "\\row";
        for (int f = 0; f < doc_.frame_count(); ++f) {
          body += time_cell(f);
          for (std::size_t c = 0; c < listed.size(); ++c) body += value_cell(values[c][static_cast<std::size_t>(f)], *v.info);
          body += "\\row";
        }
      }
    } else {
      for (std::size_t c = 0; c < listed.size(); ++c) {
        std::vector<int> widths{time_width};
        for (const Variable& v : variables) widths.push_back(variable_width(v));
        body += kTableStart + RichPrintf(kObjectHeading, EscapeRich(listed[c]->name).c_str()) + kTableStart + bounds(widths) +
                text_cell(time_title);
        for (const Variable& v : variables) body += text_cell(v.title);
        body += "\\row";
        for (int f = 0; f < doc_.frame_count(); ++f) {
          body += time_cell(f);
          for (const Variable& v : variables) body += value_cell(values[c][static_cast<std::size_t>(f)], *v.info);
          body += "\\row";
        }
      }
    }
  }
  return Header() + RichPrintf(kTitle, EscapeRich(table.name).c_str()) + body + kEnd;
}

std::string CObjectDescriber::Describe(const CObjManNode* node) const {
  if (node == nullptr) return {};
  if (const auto* comp = dynamic_cast<const CObjManComp*>(node)) {
    QuantityValueList values;
    GetResults(*comp, doc_, values, -1);
    return FormatComponent(*comp, comp->type_code, values);
  }
  if (dynamic_cast<const CObjManGroupComp*>(node) != nullptr) {
    QuantityValueList values;
    CollectGroupValues(*node, values);
    return FormatComponent(*node, node->type_code, values);
  }
  if (const auto* s = dynamic_cast<const CObjManSection*>(node)) return FormatSection(*s);
  if (const auto* l = dynamic_cast<const CObjManStreamtrace*>(node)) return FormatStreamline(*l);
  if (const auto* p = dynamic_cast<const CObjManProbe*>(node)) return FormatProbe(*p);
  if (const auto* t = dynamic_cast<const CObjManTable*>(node)) return FormatTable(*t);
  if (const auto* x = dynamic_cast<const CXyPlotPoint*>(node)) return FormatXyPoint(*x);
  if (const auto* x = dynamic_cast<const CXyPlotSingleGraph*>(node)) return FormatXyPlot(*x);
  return {};
}

}  // namespace viewer::descriptions

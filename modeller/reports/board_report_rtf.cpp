#include "modeller/reports/board_report_rtf.hpp"

#include <cstdio>

#include "common/text/rich_text.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/boards/classic_board_model.hpp"
#include "modeller/objects/boards/classic_components.hpp"

namespace modeller {

namespace {

constexpr const char* kEnd = "\r\n";

class BoardReport {
 public:
  explicit BoardReport(const common::CUnitsTable& units) : units_(units) {}

  void Heading(const char* title) {
    text_ += std::string("\\pard\\ul\\b\\f0\\cf0\\fs20") + kEnd + title + kEnd + "\\ulnone\\b0\\par" + kEnd +
             "\\pard\\li144\\tx3960" + kEnd;
  }
  // Lengths and powers in whole units, conductivities to a tenth.
  void Measured(const char* label, int category, double si) {
    const char* format = category == unit_categories::kThermalConductivity ? "%-5.1f" : "%-5.0f";
    std::string unit;
    double shown = si;
    if (category >= 0 && category < units_.CategoryCount() && !units_.Category(category).units.empty()) {
      unit = units_.Category(category).CurrentUnit().name;
      shown = units_.FromSICurrent(category, si, false);
    }
    text_ += std::string("\\cf0") + label + " (\\cf2" + common::EscapeRich(unit) + "\\cf0):\\tab\\cf1 " +
             Number(format, shown) + "\\par" + kEnd;
  }
  void Plain(const char* label, const std::string& rich) {
    text_ += std::string("\\cf0") + label + ":\\tab\\cf1 " + rich + "\\par" + kEnd;
  }
  void Choice(const char* label, const char* choice) {
    text_ += std::string("\\cf0") + label + ":\\tab\\cf1" + choice + "\\par" + kEnd;
  }
  void Blank() { text_ += std::string("\\par") + kEnd; }
  void Raw(const std::string& text) { text_ += text; }
  static std::string Number(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
  }
  static std::string Count(std::size_t n) { return std::to_string(n); }
  std::string Text() && { return std::move(text_); }

 private:
  const common::CUnitsTable& units_;
  std::string text_;
};

const char* MethodText(std::int32_t method, const char* second) {
  return method == 0 ? "Enter manually" : method == 1 ? second : nullptr;
}

}  // namespace

std::string BuildBoardReportRtf(const std::string& object_name, const CPcbBoard& board,
                                const std::vector<std::unique_ptr<CPcbCompInstance>>& instances,
                                const common::CUnitsTable& units) {
  namespace u = unit_categories;
  const CPcbBoardGeom* geometry = board.geometry.get();
  const CPcbBoardProps* material = board.material.get();
  double components_power = 0.0;
  for (const auto& i : instances) components_power += i->GetPower();
  const double board_power = material != nullptr ? material->power : 0.0;

  BoardReport r(units);
  r.Raw(std::string("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033") + kEnd +
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}" + kEnd +
        "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue128;}" + kEnd + "\\viewkind4\\uc1" + kEnd);
  r.Heading("Summary");
  r.Plain("PCB object name", common::EscapeRich(object_name));
  r.Plain("The number of components", BoardReport::Count(instances.size()));
  r.Measured("Total power", u::kPower, board_power + components_power);
  r.Measured("Total components power", u::kPower, components_power);
  r.Measured("Board power", u::kPower, board_power);
  r.Blank();

  r.Heading("Board Geometry");
  const BoardRect outline = geometry != nullptr && geometry->outline ? geometry->outline->rect : BoardRect{};
  const auto rect_rows = [&r](const BoardRect& rect) {
    r.Measured("Min x", u::kLength, rect.xmin);
    r.Measured("Max x", u::kLength, rect.xmax);
    r.Measured("Min y", u::kLength, rect.ymin);
    r.Measured("Max y", u::kLength, rect.ymax);
  };
  rect_rows(outline);
  r.Measured("Thickness", u::kLength, geometry != nullptr ? geometry->thickness : 0.0);
  r.Blank();
  if (geometry != nullptr && !geometry->cutouts.empty()) {
    r.Heading("Cutouts");
    for (std::size_t i = 0; i < geometry->cutouts.size(); ++i) {
      if (i > 0) r.Blank();
      r.Plain("Cutout No.", BoardReport::Count(i));
      r.Plain("Cutout Name", common::EscapeRich(geometry->cutouts[i]->name));
      rect_rows(geometry->cutouts[i]->rect);
    }
    r.Blank();
  }

  r.Heading("Board Material");
  if (material != nullptr) {
    r.Measured("k, in plane", u::kThermalConductivity, material->inPlaneConductivity);
    r.Measured("k, through plane", u::kThermalConductivity, material->throughConductivity);
  }
  r.Measured("Board power", u::kPower, board_power);
  if (material != nullptr) {
    if (const char* m = MethodText(material->mode, "Using layers")) r.Choice("Thermal conductivity calculation method", m);
    if (material->emissivityOn != 0) r.Plain("Emissivity", BoardReport::Number("%-5.3f", material->emissivity));
  }
  r.Blank();
  if (material != nullptr && material->mode == 1 && !material->layers.empty()) {
    r.Heading("Layers");
    for (std::size_t i = 0; i < material->layers.size(); ++i) {
      const CPcbBoardLayer& layer = *material->layers[i];
      if (i > 0) r.Blank();
      r.Plain("Layer No.", BoardReport::Count(i));
      r.Measured("Thickness", u::kLength, layer.thickness);
      if (const char* m = MethodText(layer.mode, "Using % of metal")) r.Choice("Thermal conductivity calculation method", m);
      r.Measured("k, layer", u::kThermalConductivity, layer.conductivity);
      if (layer.mode == 1) {
        r.Measured("k, metal", u::kThermalConductivity, layer.metalConductivity);
        r.Measured("k, non-metal", u::kThermalConductivity, layer.nonMetalConductivity);
        r.Plain("% of metal", BoardReport::Number("%-5.0f", layer.metalFraction * 100.0));
      }
    }
    r.Blank();
  }

  if (!instances.empty()) {
    static const char* const kRotations[4] = {"0°", "90°", "180°", "270°"};
    static const char* const kSides[2] = {"Top", "Bottom"};
    static const char* const kGaps[4] = {"None", "Air", "Solid block", "Plate"};
    r.Heading("Components");
    for (std::size_t i = 0; i < instances.size(); ++i) {
      const CPcbCompInstance& c = *instances[i];
      const CPcbComp_Box* type = c.component.get();
      if (i > 0) r.Blank();
      r.Plain("Component No.", BoardReport::Count(i));
      r.Plain("Ref. Des.", common::EscapeRich(c.name));
      r.Plain("Component Name", common::EscapeRich(type != nullptr ? type->name : std::string()));
      r.Measured("Power", u::kPower, c.GetPower());
      if (type != nullptr && type->type != CPcbComp_Box::kHeatSource && type->emissivityOn == 1)
        r.Plain("Emissivity", BoardReport::Number("%-5.3f", type->emissivity));
      r.Measured("Pos x", u::kLength, c.x);
      r.Measured("Pos y", u::kLength, c.y);
      if (c.rotation >= 0 && c.rotation < 4) r.Plain("Rotation", common::EscapeRich(kRotations[c.rotation]));
      if (c.side == 0 || c.side == 1) r.Choice("Side", kSides[c.side]);
      const std::int32_t gap = c.gap ? c.gap->gapType : -1;
      if (gap >= 0 && gap < 4) r.Choice("Gap Type", kGaps[gap]);
      if (gap >= 1 && gap <= 3) r.Measured("Gap Height", u::kLength, c.gap->gapHeight);
      if (gap == 2 || gap == 3) r.Measured("k, gap", u::kThermalConductivity, c.gap->gapConductivity);
    }
    r.Blank();
  }
  r.Raw(std::string("}") + kEnd);
  return std::move(r).Text();
}

}  // namespace modeller

#include "forms/info_area.hpp"

#include <cmath>
#include <cstdio>

#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "fields/shown_units.hpp"
#include "sections/plot_section.hpp"

namespace viewer::forms {

namespace {

std::string G(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};

double& CornerOf(InfoRectangle& r, InfoCorner c) {
  switch (c) {
    case InfoCorner::first_min: return r.u0;
    case InfoCorner::second_min: return r.v0;
    case InfoCorner::first_max: return r.u1;
    default: return r.v1;
  }
}

}  // namespace

int LengthCategory() {
  static const int category = UnitCategoryIndex("Length");
  return category;
}

int AreaCategory() {
  static const int category = UnitCategoryIndex("Area");
  return category;
}

InfoAreaTexts DescribeInfoArea(const CPlotSection* s, const common::CUnitsTable* units) {
  InfoAreaTexts t;
  if (s == nullptr || !s->rect.defined) return t;
  t.has_rectangle = true;
  const InfoRectangle& r = s->rect;
  const int length = LengthCategory();
  const double u0 = ShownValue(units, length, r.u0), v0 = ShownValue(units, length, r.v0);
  const double u1 = ShownValue(units, length, r.u1), v1 = ShownValue(units, length, r.v1);
  t.corners = {G(u0), G(v0), G(u1), G(v1)};
  t.sizes = {G(u1 - u0), G(v1 - v0)};
  const auto axes = PlaneAxes(s->normal());
  for (int i = 0; i < 2; ++i) t.axis_headings[static_cast<std::size_t>(i)] = std::string(kAxisNames[axes[static_cast<std::size_t>(i)]]) + " (%s)";
  t.rows[0] = {"Area :", G(ShownValue(units, AreaCategory(), r.area)), AreaCategory(), false};
  std::size_t row = 1;
  if (const CSVarDescriptor* v = s->scalar_variable())
    t.rows[row++] = {"Average " + v->name() + " :", G(ShownValue(units, *v, r.average)), v->unit_category(), true};
  if (const CVVarDescriptor* v = s->vector_variable()) {
    const int flux = v->flux_unit_category();
    t.rows[row++] = {v->flux_caption() + " :", G(ShownValue(units, flux, r.flux)), flux, true};
    t.rows[row++] = {v->full_flux_caption() + " :", G(ShownValue(units, flux, r.full_flux)), flux, true};
  }
  // The area's unit shows only beside other rows.
  t.rows[0].unit_shown = row > 1;
  return t;
}

bool TypeInfoCorner(CPlot3DDoc& doc, InfoCorner corner, double si) {
  CPlotSection* s = doc.GetCurrentSection();
  if (s == nullptr) return false;
  double& at = CornerOf(s->rect, corner);
  if (at == si) return false;  // a NaN on either side counts as a change
  at = si;
  const InfoRectangle& r = s->rect;
  if (r.u1 > r.u0 && r.v1 > r.v0)
    s->SetClipRect(r.u0, r.v0, r.u1, r.v1);
  else
    s->ResetClipRect();
  doc.UpdateViews(hints::kInformationArea);
  return true;
}

void SwitchInfoArea(CPlot3DDoc& doc, bool on) {
  CPlotSection* s = doc.GetCurrentSection();
  if (s == nullptr) return;
  s->rect.shown = on;
  double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  if (on && !s->rect.defined && s->Extent(u0, v0, u1, v1)) {
    const double du = (u1 - u0) / 10, dv = (v1 - v0) / 10;
    s->SetClipRect(u0 + du, v0 + dv, u1 - du, v1 - dv);
  }
  doc.UpdateViews(hints::kInformationArea);
}

}  // namespace viewer::forms

#include "modeller/reports/package_reports.hpp"

#include <array>
#include <cstdint>
#include <span>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/objects/packages/to_layout.hpp"
#include "modeller/project-io/report/labelled_dependent.hpp"
#include "modeller/project-io/report/report_writer.hpp"
#include "modeller/reports/kind_report_blocks.hpp"
#include "modeller/reports/kind_reports.hpp"

namespace modeller {

namespace {
namespace package_label {
constexpr std::int32_t kEmissivity = 115, kConductivity = 174, kConductivities = 175, kWidth = 289, kLength = 290;
constexpr std::int32_t kThickness = 291, kTotal = 293, kAlongWidth = 294, kAlongLength = 295, kDiameter = 296;
constexpr std::int32_t kHeight = 298, kPitch = 299;
}  // namespace package_label
namespace package_group {
constexpr std::int32_t kBody = 52, kMold = 53, kSubstrate = 54, kVia = 55, kDie = 56, kAttach = 57, kBalls = 58;
constexpr std::int32_t kBallsMask = 59, kLeads = 60, kAirGap = 61;
}  // namespace package_group
constexpr std::int32_t kConductivityTable = 439;

enum class Item {
  kGroup,         // opens group `id`
  kEnd,           // closes it
  kReal,          // label `id` with `number`
  kInteger,       // label `id` with `number` as a count
  kConductivity,  // 174 of the part's solid
  kMold,          // 175 and 115 of the mold's solid, when there is one
  kDie,           // the die solid's conductivity (a table when it follows one) and its heat
  kPropertySet,   // the part's own property section
};

using Number = double (*)(const CChipObjLayout&);
using Part = const CModelProps* (*)(const CChipObjLayout&);

struct Row {
  Item item;
  std::int32_t id = 0;
  Number number = nullptr;
  Part part = nullptr;
};

template <class Layout, auto member>
double Value(const CChipObjLayout& l) {
  return static_cast<double>(static_cast<const Layout&>(l).*member);
}
template <class Layout, auto member>
const CModelProps* PartOf(const CChipObjLayout& l) {
  return (static_cast<const Layout&>(l).*member).get();
}

constexpr Row Group(std::int32_t id) { return {Item::kGroup, id}; }
constexpr Row End() { return {Item::kEnd}; }
constexpr Row Real(std::int32_t label, Number n) { return {Item::kReal, label, n}; }
constexpr Row Count(std::int32_t label, Number n) { return {Item::kInteger, label, n}; }
constexpr Row Conductivity(Part p) { return {Item::kConductivity, package_label::kConductivity, nullptr, p}; }

// The blocks several packages share.
constexpr Row kBody[] = {
    Group(package_group::kBody),
    Real(package_label::kWidth, Value<CChipObjLayout, &CChipObjLayout::sizeX>),
    Real(package_label::kLength, Value<CChipObjLayout, &CChipObjLayout::sizeY>),
    Real(package_label::kThickness, Value<CChipObjLayout, &CChipObjLayout::sizeZ>),
    End(),
};

template <class Layout>
constexpr Row kDie[] = {
    Group(package_group::kDie),
    Real(package_label::kWidth, Value<Layout, &Layout::dieWidth>),
    Real(package_label::kLength, Value<Layout, &Layout::dieLength>),
    Real(package_label::kThickness, Value<Layout, &Layout::dieThickness>),
    {Item::kDie, 0, nullptr, PartOf<Layout, &Layout::dieProps>},
    End(),
};

// The leaded kinds' mold of their own width and length (DIP and TO).
template <class Layout>
constexpr Row kSideMold[] = {
    Group(package_group::kMold),
    Real(package_label::kWidth, Value<Layout, &Layout::moldWidth>),
    Real(package_label::kLength, Value<Layout, &Layout::moldLength>),
    Real(package_label::kThickness, Value<CLeadedChipLayout, &CLeadedChipLayout::moldThickness>),
    {Item::kMold, 0, nullptr, PartOf<CLeadedChipLayout, &CLeadedChipLayout::moldProps>},
    End(),
};

double LeadThickness(const CChipObjLayout& l) { return static_cast<const CLeadedChipLayout&>(l).leadThickness; }
// Through-hole leads stand half the mold's thickness above the board.
double HalfMold(const CChipObjLayout& l) { return 0.5 * static_cast<const CLeadedChipLayout&>(l).moldThickness; }

template <Number height>
constexpr Row kLeads[] = {
    Group(package_group::kLeads),
    Count(package_label::kTotal, Value<CLeadedChipLayout, &CLeadedChipLayout::leadCount>),
    Real(package_label::kHeight, height),
    Real(package_label::kWidth, Value<CLeadedChipLayout, &CLeadedChipLayout::leadWidth>),
    Real(package_label::kPitch, Value<CLeadedChipLayout, &CLeadedChipLayout::leadPitch>),
    Conductivity(PartOf<CLeadedChipLayout, &CLeadedChipLayout::leadProps>),
    End(),
};

template <class Layout>
constexpr Row kAirGap[] = {
    Group(package_group::kAirGap),
    Real(package_label::kThickness, Value<Layout, &Layout::airGap>),
    End(),
};

// The die attach and the paddle under it are one layer in the report.
double AttachAndPaddle(const CChipObjLayout& l) {
  const auto& p = static_cast<const CLeadedChipLayout&>(l);
  return p.attachThickness + p.paddleThickness;
}

constexpr Row kLeadedAttach[] = {
    Group(package_group::kAttach),
    Real(package_label::kThickness, AttachAndPaddle),
    Real(package_label::kConductivity, Value<CLeadedChipLayout, &CLeadedChipLayout::attachConductivity>),
    End(),
};

// The rows of each kind of its own.
constexpr Row kResistor[] = {{Item::kPropertySet, 0, nullptr, PartOf<CChipObjLayout_RES, &CChipObjLayout_RES::resistorProps>}};

// A network model's mold is its body.
constexpr Row kDelphi[] = {
    Group(package_group::kMold),
    Real(package_label::kWidth, Value<CChipObjLayout, &CChipObjLayout::sizeX>),
    Real(package_label::kLength, Value<CChipObjLayout, &CChipObjLayout::sizeY>),
    Real(package_label::kThickness, Value<CChipObjLayout, &CChipObjLayout::sizeZ>),
    End(),
};

using Bga = CChipObjLayout_Bga;
constexpr Row kBga[] = {
    Group(package_group::kMold),
    Real(package_label::kThickness, Value<Bga, &Bga::moldThickness>),
    {Item::kMold, 0, nullptr, PartOf<Bga, &Bga::moldProps>},
    End(),
    Group(package_group::kSubstrate),
    Real(package_label::kThickness, Value<Bga, &Bga::substrateThickness>),
    Conductivity(PartOf<Bga, &Bga::substrateProps>),
    End(),
    Group(package_group::kVia),
    Real(package_label::kDiameter, Value<Bga, &Bga::viaDiameter>),
    End(),
    Group(package_group::kBalls),
    Count(package_label::kTotal, Value<Bga, &Bga::ballCount>),
    Count(package_label::kAlongWidth, Value<Bga, &Bga::ballsAlongWidth>),
    Count(package_label::kAlongLength, Value<Bga, &Bga::ballsAlongLength>),
    Real(package_label::kDiameter, Value<Bga, &Bga::ballDiameter>),
    Conductivity(PartOf<Bga, &Bga::ballProps>),
    End(),
    Group(package_group::kBallsMask),
    Real(package_label::kThickness, Value<Bga, &Bga::maskThickness>),
    Real(package_label::kConductivity, Value<Bga, &Bga::maskConductivity>),
    End(),
};
constexpr Row kBgaAttach[] = {
    Group(package_group::kAttach),
    Real(package_label::kThickness, Value<Bga, &Bga::attachThickness>),
    Conductivity(PartOf<Bga, &Bga::attachProps>),
    End(),
};

using Qfp = CChipObjLayout_Qfp;
constexpr Row kQfpMold[] = {
    Group(package_group::kMold),
    Real(package_label::kWidth, [](const CChipObjLayout& l) { return static_cast<const Qfp&>(l).BodyWidth(); }),
    Real(package_label::kLength, [](const CChipObjLayout& l) { return static_cast<const Qfp&>(l).BodyLength(); }),
    Real(package_label::kThickness, Value<CLeadedChipLayout, &CLeadedChipLayout::moldThickness>),
    {Item::kMold, 0, nullptr, PartOf<CLeadedChipLayout, &CLeadedChipLayout::moldProps>},
    End(),
};

struct PackageReport {
  std::int32_t kind;
  std::array<std::span<const Row>, 6> blocks;  // in order; unused ones empty
};

const PackageReport kPackageReports[] = {
    {package_kinds::kResistor, {kBody, kResistor}},
    {package_kinds::kDelphi, {kBody, kDelphi}},
    {package_kinds::kBga, {kBody, kBga, kDie<Bga>, kBgaAttach}},
    {package_kinds::kQfp, {kBody, kQfpMold, kLeads<LeadThickness>, kAirGap<Qfp>, kDie<CLeadedChipLayout>, kLeadedAttach}},
    {package_kinds::kDip,
     {kBody, kSideMold<CChipObjLayout_Dip>, kLeads<HalfMold>, kAirGap<CChipObjLayout_Dip>, kDie<CLeadedChipLayout>,
      kLeadedAttach}},
    {package_kinds::kTO, {kBody, kSideMold<CChipObjLayout_TO2>, kLeads<HalfMold>, kDie<CLeadedChipLayout>, kLeadedAttach}},
};

// The package part's block values.
const CProps_SBL* Solid(const CModelProps* set) { return dynamic_cast<const CProps_SBL*>(set); }

void WriteRow(CReportWriter& w, const Row& row, const CChipObjLayout& layout, const KindReportContext& context) {
  switch (row.item) {
    case Item::kGroup: w.BeginGroup(row.id); return;
    case Item::kEnd: w.EndGroup(); return;
    case Item::kReal: labelled::Real(w, row.id, row.number(layout)); return;
    case Item::kInteger: labelled::Integer(w, row.id, static_cast<std::int64_t>(row.number(layout))); return;
    case Item::kConductivity:
      if (const CProps_SBL* solid = Solid(row.part(layout))) labelled::Real(w, row.id, solid->conductivity[0]);
      return;
    case Item::kMold:
      if (const CProps_SBL* solid = Solid(row.part(layout))) {
        labelled::Vector(w, package_label::kConductivities, solid->conductivity);
        labelled::Real(w, package_label::kEmissivity, solid->emissivity);
      }
      return;
    case Item::kDie:
      if (const CProps_SBL* solid = Solid(row.part(layout))) {
        labelled::Dependent(w, package_label::kConductivity, kConductivityTable, solid->conductivityCurve);
        if (solid->heatSource) kind_blocks::HeatSource(w, *solid->heatSource);
      }
      return;
    case Item::kPropertySet:
      if (const CModelProps* set = row.part(layout)) WriteKindReport(w, *set, context);
      return;
  }
}

}  // namespace

bool WritePackageReport(CReportWriter& w, const CParametricObj& object, CKelviaDoc& doc,
                        const common::CTransform& placement) {
  const auto* layout = dynamic_cast<const CChipObjLayout*>(object.GetLayout());
  if (layout == nullptr) return false;
  for (const PackageReport& report : kPackageReports) {
    if (report.kind != layout->GetPackageKind()) continue;
    // The package's own sets belong to no component of the model.
    const KindReportContext context = ReportContextOf(doc, nullptr, placement);
    for (std::span<const Row> block : report.blocks)
      for (const Row& row : block) WriteRow(w, row, *layout, context);
    return true;
  }
  return false;
}

}  // namespace modeller

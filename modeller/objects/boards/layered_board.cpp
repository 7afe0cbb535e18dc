#include "modeller/objects/boards/layered_board.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/boards/board_ranges.hpp"
#include "modeller/objects/boards/classic_board_model.hpp"

namespace modeller {

namespace {
common::Persistent* MakeLayeredBoard() { return new CNewPcbObj(CNewPcbObj::ForLoading{}); }
common::Persistent* MakeBoardGroup() { return new CNewPcbBoardGrp(CNewPcbBoardGrp::ForLoading{}); }

constexpr double kSmallestNormal = 1.1754943508222875e-38;
constexpr double kTinyBoardArea = 2.220446049250313e-16;

Ref<CProps_THV> NewViaSet() {
  Ref<CProps_THV> set(new CProps_THV);
  set->viaCount = 10000;
  return set;
}

// The placement's axes turned back, per axis made positive.
void UnturnedAbs(const double v[3], const common::TAxisRotation& r, double out[3]) {
  common::ApplyAxisRotationInverse(v, r, out);
  for (int a = 0; a < 3; ++a) out[a] = std::fabs(out[a]);
}

void ReadLegacyMaterial(Archive& ar, double* values[], int n) {
  for (int i = 0; i < n; ++i) *values[i] = ar.readF64();
}
}  // namespace

const ClassInfo CNewPcbObj::kClass{"CNewPcbObj", &CGroupObj::kClass, CNewPcbObj::kSchema, true, &MakeLayeredBoard};
const ClassInfo CNewPcbBoardGrp::kClass{"CNewPcbBoardGrp", &CGroupObj::kClass, CNewPcbBoardGrp::kSchema, true, &MakeBoardGroup};
const ClassInfo CNewPcbBoard::kClass =
    common::ClassOf<CNewPcbBoard>("CNewPcbBoard", &CCompObj::kClass, CNewPcbBoard::kSchema);

CNewPcbBoardGrp* FindEnclosingBoardGroup(const CNodeObj* node) {
  for (CGroupObj* g = node != nullptr ? node->GetParent() : nullptr; g != nullptr; g = g->GetParent())
    if (CNewPcbBoardGrp* group = g->AsBoardGroup(); group != nullptr && group->Board() != nullptr) return group;
  return nullptr;
}

// ---- the older board component

void CNewPcbBoard::serialize(Archive& ar) {
  double* material[] = {&baseConductivity, &inPlaneX, &inPlaneY, &through};
  double* densities[] = {&baseDensity, &baseHeatCapacity, &boardDensity, &boardHeatCapacity};
  if (ar.isStoring()) {
    common::WriteClassTag(ar, CCompObj::kClass);
    CCompObj::serialize(ar);
    for (double* v : material) ar.writeF64(*v);
    ar.writeI32(mode);
    for (double* v : densities) ar.writeF64(*v);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  const Archive::ClassTag tag = common::ReadClassTag(ar, CCompObj::kClass);
  if (tag.info != &CCompObj::kClass) ar.fail(common::ArchiveCause::BadClass, "\"" + tag.info->name + "\" where \"CCompObj\" belongs");
  ar.setObjectSchema(tag.schema);
  CCompObj::serialize(ar);
  ReadLegacyMaterial(ar, material, 4);
  mode = schema >= 1 ? ar.readI32() : 0;
  if (schema == 1 || schema == 2) mode += 1;
  if (schema >= 2) {
    ReadLegacyMaterial(ar, densities, 4);
  } else {
    baseDensity = boardDensity = 1200.0;
    baseHeatCapacity = boardHeatCapacity = 880.0;
  }
  // Values out of range here are replaced by the conversion to the board group, not refused.
}

void CNewPcbBoard::SetSize(const double size[3]) {
  double before[3];
  GetSize(before);
  CCompObj::SetSize(size);
  double after[3];
  GetSize(after);
  if (after[2] != before[2] && GetParent() != nullptr)
    if (CNewPcbObj* board = GetParent()->AsNewPcb()) board->UpdateThermalVias(nullptr);
}

// ---- the board group

CNewPcbBoardGrp::CNewPcbBoardGrp(ForLoading) : viaProps(NewViaSet()) { SetName("Board"); }

CNewPcbBoardGrp::CNewPcbBoardGrp() : viaProps(NewViaSet()) {
  SetName("Board");
  SetFlags(0x1780, node_flags::kSizeLocked);
  Ref<CCompObj> solid(CreateCompObj(kPropsSBL, kGeomBox));
  solid->Release();
  solid->SetName("Board");
  const double size[3] = {0.2, 0.4, 0.0016};
  solid->SetSize(size);
  solid->SetFlags(0x9D80 | 0x40000, 0);
  AddChild(solid.get());
}

CNewPcbBoardGrp::CNewPcbBoardGrp(const CNewPcbBoardGrp& o)
    : Record(o),
      IViaBoard(o),
      ILayeredBoard(o),
      mode(o.mode),
      viaProps(static_cast<CProps_THV*>(o.viaProps ? o.viaProps->Clone() : NewViaSet()->Clone())),
      importedVias(o.importedVias),
      baseConductivity(o.baseConductivity),
      baseDensity(o.baseDensity),
      baseHeatCapacity(o.baseHeatCapacity),
      inPlaneX(o.inPlaneX),
      inPlaneY(o.inPlaneY),
      through(o.through),
      boardDensity(o.boardDensity),
      boardHeatCapacity(o.boardHeatCapacity),
      shape(o.shape) {}

CNewPcbObj* CNewPcbBoardGrp::Board() const { return GetParent() != nullptr ? GetParent()->AsNewPcb() : nullptr; }

CProps_SBL* CNewPcbBoardGrp::GetBoardSolidProps() const {
  if (GetChildCount() == 0) return nullptr;
  CCompObj* solid = GetChildAt(0)->AsCompObj();
  return solid != nullptr ? dynamic_cast<CProps_SBL*>(solid->GetProps()) : nullptr;  // the board's body block
}

void CNewPcbBoardGrp::GetSize(double size[3]) const {
  CTransform frame;
  if (GetChildCount() > 0) {
    frame.SetProduct(GetTransform(), GetChildAt(0)->GetTransform());
    frame.Invert();
  } else {
    frame = GetTransform();
    frame.Invert();
  }
  TBox3D box;
  GetBounds(box, frame);
  for (int a = 0; a < 3; ++a) size[a] = box.IsEmpty() ? 0.0 : box.max(a) - box.min(a);
}

void CNewPcbBoardGrp::SetSize(const double size[3]) {
  double before[3];
  GetSize(before);
  if (GetChildCount() == 1)
    if (CCompObj* solid = GetChildAt(0)->AsCompObj()) {
      double own[3];
      UnturnedAbs(size, solid->GetTransform().Rot, own);
      solid->SetSize(own);
    }
  CGroupObj::SetSize(size);
  double after[3];
  GetSize(after);
  if (after[2] != before[2])
    if (CNewPcbObj* board = Board()) board->UpdateThermalVias(nullptr);
}

void CNewPcbBoardGrp::SetBaseMaterial(const double base[3]) {
  baseConductivity = base[0];
  baseDensity = base[1];
  baseHeatCapacity = base[2];
  Recompute();
}

void CNewPcbBoardGrp::SetBoardConductivity(double k_in, double k_through, double density, double heat_capacity) {
  inPlaneX = inPlaneY = k_in;
  through = k_through;
  if (CProps_SBL* s = GetBoardSolidProps()) {
    s->SetConductivity(k_in, k_in, k_through);
    s->density.SetValue(density);
    s->heatCapacity.SetValue(heat_capacity);
  }
}

void CNewPcbBoardGrp::SetBoardType(std::int32_t new_shape) {
  if (new_shape == shape) return;
  shape = new_shape;
  if (shape == 2 || GetChildCount() == 0) return;
  CCompObj* solid = GetChildAt(0)->AsCompObj();
  if (solid == nullptr) return;
  double size[3];
  solid->GetSize(size);
  const std::int32_t geom = shape == 0 ? kGeomBox : kGeomCylinder;
  solid->SetGeometry(CreateCompGeom(geom));
  const std::int32_t props_kind = solid->GetProps() != nullptr ? solid->GetProps()->GetKind() : kPropsSBL;
  solid->SetVisualProps(CreateVisualProps(geom, props_kind, nullptr));
  solid->SetSize(size);
}

void CNewPcbBoardGrp::Recompute() {
  CProps_SBL* solid = GetBoardSolidProps();
  const CNewPcbObj* board = Board();
  if (solid == nullptr || board == nullptr || mode == kEntered) return;
  double size[3];
  GetSize(size);
  const double T = size[2];
  double sum_t = 0.0, sum_rho = 0.0, sum_cp = 0.0, sum_r = 0.0, sum_k = 0.0;
  for (std::int32_t i = 0; i < board->GetLayerCount(); ++i) {
    const CNewPcbLayer& l = *board->GetLayer(i);
    // A layer without thickness holds no metal and no dielectric.
    if (!(l.thickness > 0.0)) continue;
    const double c = l.coverage / 100.0;
    const double k = (1.0 - c) * baseConductivity + c * l.metalConductivity;
    sum_t += l.thickness;
    sum_rho += ((1.0 - c) * baseDensity + c * l.metalDensity) * l.thickness;
    sum_cp += ((1.0 - c) * baseHeatCapacity + c * l.metalHeatCapacity) * l.thickness;
    sum_r += l.thickness / k;
    sum_k += k * l.thickness;
  }
  double k_in = baseConductivity, k_through = baseConductivity, rho = baseDensity, cp = baseHeatCapacity;
  if (sum_t > 0.0 && sum_t <= T) {
    const double d = T - sum_t;
    k_in = (baseConductivity * d + sum_k) / T;
    k_through = T / (d / baseConductivity + sum_r);
    rho = (sum_rho + d * baseDensity) / T;
    cp = (sum_cp + d * baseHeatCapacity) / T;
  }
  inPlaneX = inPlaneY = k_in;
  through = k_through;
  boardDensity = rho;
  boardHeatCapacity = cp;
  if (mode == kLayersAndVias && viaProps) {
    viaProps->UpdateDerived(size[0], size[1], this);
    k_in = viaProps->effectiveConductivity[0];
    k_through = viaProps->effectiveConductivity[2];
  }
  SetBoardConductivity(k_in, k_through, boardDensity, boardHeatCapacity);
}

bool CNewPcbBoardGrp::HasDrawnLayers() const {
  const CNewPcbObj* board = Board();
  if (board == nullptr) return false;
  for (std::int32_t i = 0; i < board->GetLayerCount(); ++i)
    if (board->GetLayer(i)->drawn != 0) return true;
  return false;
}

bool CNewPcbBoardGrp::IsSameAs(const CNewPcbBoardGrp& o) const {
  const CProps_SBL* mine = GetBoardSolidProps();
  const CProps_SBL* theirs = o.GetBoardSolidProps();
  if (mine == nullptr || theirs == nullptr || !mine->IsEqual(*theirs)) return false;
  if (static_cast<bool>(viaProps) != static_cast<bool>(o.viaProps) || (viaProps && !viaProps->IsEqual(*o.viaProps))) return false;
  if (mode != o.mode || shape != o.shape || baseConductivity != o.baseConductivity || baseDensity != o.baseDensity ||
      baseHeatCapacity != o.baseHeatCapacity || inPlaneX != o.inPlaneX || inPlaneY != o.inPlaneY || through != o.through ||
      boardDensity != o.boardDensity || boardHeatCapacity != o.boardHeatCapacity || importedVias.size() != o.importedVias.size())
    return false;
  for (std::size_t i = 0; i < importedVias.size(); ++i) {
    const ImportedVia &a = importedVias[i], &b = o.importedVias[i];
    if (std::fabs(a.x - b.x) > 1e-6 || std::fabs(a.y - b.y) > 1e-6 || std::fabs(a.diameter - b.diameter) > 1e-6) return false;
  }
  return true;
}

void CNewPcbBoardGrp::ConvertFromLegacyBoard(CNewPcbBoard& legacy) {
  auto density = [](double v) { return v >= 0.001 && v <= 1e6 ? v : 1200.0; };
  auto capacity = [](double v) { return v >= 0.001 && v <= 1e10 ? v : 880.0; };
  baseConductivity = legacy.baseConductivity;
  inPlaneX = legacy.inPlaneX;
  inPlaneY = legacy.inPlaneY;
  through = legacy.through;
  baseDensity = density(legacy.baseDensity);
  boardDensity = density(legacy.boardDensity);
  baseHeatCapacity = capacity(legacy.baseHeatCapacity);
  boardHeatCapacity = capacity(legacy.boardHeatCapacity);
  // Modes past the last one would mean nothing to the board's cells.
  mode = std::clamp(legacy.mode + 1, 0, static_cast<std::int32_t>(kEntered));
  if (auto* set = dynamic_cast<CProps_SBL*>(legacy.GetProps()))  // an old board's block
    SetBoardConductivity(set->conductivity[0], set->conductivity[2], set->density.GetIndependentValue(),
                         set->heatCapacity.GetIndependentValue());
  if (GetChildCount() == 0) return;
  CCompObj* solid = GetChildAt(0)->AsCompObj();
  if (solid == nullptr) return;
  double size[3];
  legacy.GetSize(size);
  solid->SetSize(size);
  solid->SetTransform(legacy.GetTransform());
  solid->SetFlags(legacy.GetFlags(), 0);
  if (legacy.GetProps() != nullptr) solid->SetProps(legacy.GetProps()->Clone());
  if (legacy.GetVisualProps() != nullptr) solid->SetVisualProps(legacy.GetVisualProps());
}

void CNewPcbBoardGrp::GetLaminate(double conductivity[3], double& density, double& heat_capacity) const {
  conductivity[0] = inPlaneX;
  conductivity[1] = inPlaneY;
  conductivity[2] = through;
  density = boardDensity;
  heat_capacity = boardHeatCapacity;
}

double CNewPcbBoardGrp::GetBoardInitialTemperature() const {
  const CProps_SBL* solid = GetBoardSolidProps();
  return solid != nullptr ? solid->initialTemperature : -1.0;
}

std::int32_t CNewPcbBoardGrp::GetDetailMode() const {
  const CNewPcbObj* board = Board();
  return board != nullptr ? board->GetConductivityModel() : 0;
}

void CNewPcbBoardGrp::UpdateLayers() {
  if (CNewPcbObj* board = Board()) board->UpdateLayers();
}

void CNewPcbBoardGrp::GetVia(std::int32_t index, double& x, double& y, double& diameter) const {
  if (index < 0 || index >= GetViaCount()) return;
  const ImportedVia& v = importedVias[static_cast<std::size_t>(index)];
  x = v.x, y = v.y, diameter = v.diameter;
}

bool CNewPcbBoardGrp::HasLayerStack() const { return Board() != nullptr && Board()->GetLayerCount() > 0; }

std::int32_t CNewPcbBoardGrp::GetLayerCount() const { return Board() != nullptr ? Board()->GetLayerCount() : 0; }

void CNewPcbBoardGrp::GetLayer(std::int32_t index, BoardLayer& out) const {
  const CNewPcbLayer* l = Board() != nullptr ? Board()->GetLayer(index) : nullptr;
  if (l == nullptr) return;
  out.position = l->position;
  out.thickness = l->thickness;
  out.metal_conductivity = l->metalConductivity;
  out.area = l->metalArea;
  out.power = l->jouleHeat;
}

double CNewPcbBoardGrp::GetMetalCoverage(std::int32_t layer, double x0, double y0, double x1, double y1) const {
  const CNewPcbLayer* l = Board() != nullptr ? Board()->GetLayer(layer) : nullptr;
  return l != nullptr ? l->GetCoverage(BoardRect{x0, y0, x1, y1}) : 0.0;
}

void CNewPcbBoardGrp::serialize(Archive& ar) {
  double* material[] = {&baseConductivity, &inPlaneX, &inPlaneY, &through};
  double* densities[] = {&baseDensity, &baseHeatCapacity, &boardDensity, &boardHeatCapacity};
  if (ar.isStoring()) {
    SerializeTaggedGroupPart(ar, *this, CGroupObj::kSchema);
    for (double* v : material) ar.writeF64(*v);
    ar.writeI32(mode);
    for (double* v : densities) ar.writeF64(*v);
    ar.writeObject(viaProps.get());
    ar.writeI32(GetViaCount());
    for (const ImportedVia& v : importedVias)
      for (double d : {v.x, v.y, v.diameter}) ar.writeF64(d);
    ar.writeI32(shape);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  SerializeTaggedGroupPart(ar, *this, 1);
  ReadLegacyMaterial(ar, material, 4);
  mode = ar.readI32();
  ReadLegacyMaterial(ar, densities, 4);
  if (schema >= 1) {
    ReadCounted(ar, viaProps);
    if (!viaProps) viaProps = NewViaSet();
  }
  shape = 0;
  importedVias.clear();
  if (schema <= 1) {
    mode += 1;
  } else {
    const std::int32_t n = ar.readI32();
    if (n < 0) ar.fail(common::ArchiveCause::Generic, "a negative count of imported vias");
    ar.checkCount(static_cast<std::uint64_t>(n), 24);
    importedVias.resize(static_cast<std::size_t>(n));
    for (ImportedVia& v : importedVias) {
      v.x = ar.readF64();
      v.y = ar.readF64();
      v.diameter = ar.readF64();
    }
    if (schema >= 3) shape = ar.readI32();
  }
  RequireBoardMaterials(ar, GetName(), material, densities);
  RequireImportedVias(ar, GetName(), importedVias);
  SetFlags(0, node_flags::kSizeLocked);
}

// ---- the board

CNewPcbObj::CNewPcbObj(ForLoading) { SetFlags(0, node_flags::kSizeLocked); }

CNewPcbObj::CNewPcbObj() {
  SetName("PCB");
  const struct {
    const char* name;
    double thickness, coverage;
  } layers[4] = {{"Signal", 3.4e-5, 20.0}, {"Power or Ground", 1.7e-5, 90.0}, {"Power or Ground:1", 1.7e-5, 90.0},
                 {"Signal:1", 3.4e-5, 20.0}};
  for (const auto& l : layers) layers_.push_back(std::make_unique<CNewPcbLayer>(l.name, 0, l.thickness, l.coverage));
  UpdateLayerPositions();
  boardGroup_ = new CNewPcbBoardGrp;
  AddChild(boardGroup_);
  boardGroup_->Recompute();
  SetFlags(0x200 | 0x800, node_flags::kSizeLocked);
}

CNewPcbObj::CNewPcbObj(const CNewPcbObj& o) : Record(o), ILayeredBoardRole(o), IViaBoard(o) {
  for (const auto& l : o.layers_) layers_.push_back(std::make_unique<CNewPcbLayer>(*l));
  for (std::int32_t i = 0; i < GetChildCount() && boardGroup_ == nullptr; ++i) boardGroup_ = GetChildAt(i)->AsBoardGroup();
}

double CNewPcbObj::GetBoardThickness() const {
  if (boardGroup_ == nullptr || boardGroup_->GetChildCount() == 0) return 0.0;
  double size[3], turned[3];
  boardGroup_->GetSize(size);
  UnturnedAbs(size, boardGroup_->GetChildAt(0)->GetTransform().Rot, turned);
  return turned[2];
}

void CNewPcbObj::GetDefaultBoardSize(double size[3]) const {
  const double def[3] = {0.2, 0.4, 0.0016};
  for (int a = 0; a < 3; ++a) size[a] = boardGroup_ != nullptr ? def[a] : 0.0;
}

void CNewPcbObj::RecomputeBoard() {
  if (boardGroup_ != nullptr) boardGroup_->Recompute();
}

std::int32_t CNewPcbObj::GetConductivityModel() const {
  if (boardGroup_ == nullptr || boardGroup_->mode == CNewPcbBoardGrp::kEntered) return 0;
  if (boardGroup_->mode == CNewPcbBoardGrp::kImportedVias) return 2;
  if (layers_.empty()) return 0;
  return std::any_of(layers_.begin(), layers_.end(), [](const auto& l) { return l->drawn != 0; }) ? 2 : 1;
}

bool CNewPcbObj::LayersFitBoardThickness() const {
  const double t = GetBoardThickness();
  if (boardGroup_ == nullptr || t <= kSmallestNormal) return true;
  double sum = 0.0;
  for (const auto& l : layers_) sum += l->thickness;
  return sum <= t;
}

bool CNewPcbObj::IsBoardThinnerThanSides() const {
  const double t = GetBoardThickness();
  if (t <= kSmallestNormal) return true;
  double size[3] = {0, 0, 0};
  if (boardGroup_ != nullptr) boardGroup_->GetSize(size);
  return t <= size[0] && t <= size[1];
}

bool CNewPcbObj::IsSameAs(const CNewPcbObj& o) const {
  if (boardGroup_ == nullptr || o.boardGroup_ == nullptr || !boardGroup_->IsSameAs(*o.boardGroup_)) return false;
  if (layers_.size() != o.layers_.size()) return false;
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (!layers_[i]->IsSameAs(*o.layers_[i])) return false;
  return true;
}

void CNewPcbObj::CopyBoardFrom(const CNewPcbObj& o) {
  if (boardGroup_ != nullptr && o.boardGroup_ != nullptr) {
    CProps_SBL* mine = boardGroup_->GetBoardSolidProps();
    const CProps_SBL* theirs = o.boardGroup_->GetBoardSolidProps();
    if (mine != nullptr && theirs != nullptr) mine->CopyFrom(*theirs);
    CNewPcbBoardGrp& g = *boardGroup_;
    const CNewPcbBoardGrp& h = *o.boardGroup_;
    g.mode = h.mode;
    g.baseConductivity = h.baseConductivity, g.baseDensity = h.baseDensity, g.baseHeatCapacity = h.baseHeatCapacity;
    g.inPlaneX = h.inPlaneX, g.inPlaneY = h.inPlaneY, g.through = h.through;
    g.boardDensity = h.boardDensity, g.boardHeatCapacity = h.boardHeatCapacity;
  }
  layers_.clear();
  for (const auto& l : o.layers_) AddLayer(l.get());
}

void CNewPcbObj::AddLayer(const CNewPcbLayer* layer) {
  auto added = layer != nullptr ? std::make_unique<CNewPcbLayer>(*layer) : std::make_unique<CNewPcbLayer>("Signal", 0, 3.4e-5, 20.0);
  double top = 0.0;
  for (const auto& l : layers_) top = std::max(top, l->position + l->thickness);
  added->position = top;
  layers_.push_back(std::move(added));
}

void CNewPcbObj::DeleteLayer(std::int32_t index) {
  if (index >= 0 && index < GetLayerCount()) layers_.erase(layers_.begin() + index);
}

CNewPcbLayer* CNewPcbObj::GetLayer(std::int32_t index) const {
  return index >= 0 && index < GetLayerCount() ? layers_[static_cast<std::size_t>(index)].get() : nullptr;
}

void CNewPcbObj::UpdateLayers() {
  for (const auto& l : layers_) l->UpdateJouleHeat();
}

double CNewPcbObj::UpdateLayerPositions() {
  double z = 0.0;
  for (const auto& l : layers_) {
    l->position = z;
    z += l->thickness;
  }
  return z;
}

void CNewPcbObj::UpdateLayersForBoardArea() {
  if (boardGroup_ == nullptr) return;
  double size[3];
  boardGroup_->GetSize(size);
  const double area = size[0] * size[1];
  if (!(area >= kTinyBoardArea)) return;
  for (const auto& l : layers_) {
    if (l->drawn == 0) continue;
    const double percent = std::min(1.0, l->metalArea / area) * 100.0;
    l->coverage = l->inverted != 0 ? 100.0 - percent : percent;
  }
}

void CNewPcbObj::UpdateThermalVias(CCompObj* via) {
  auto refresh = [this](CCompObj& c) {
    auto* set = dynamic_cast<CProps_THV*>(c.GetProps());  // the board's vias
    if (set == nullptr) return;
    double size[3];
    c.GetSize(size);
    set->UpdateDerived(size[0], size[1], boardGroup_);
  };
  if (via != nullptr) {
    refresh(*via);
    return;
  }
  std::vector<CCompObj*> vias;
  // Depth first in child order, as the tree walk visits them.
  std::function<void(CGroupObj&)> walk = [&](CGroupObj& g) {
    for (std::int32_t i = 0; i < g.GetChildCount(); ++i) {
      CNodeObj* child = g.GetChildAt(i);
      if (CCompObj* c = child->AsCompObj(); c != nullptr && c->GetProps() != nullptr && c->GetProps()->GetKind() == kPropsTHV)
        vias.push_back(c);
      if (CGroupObj* inner = child->AsGroupObj()) walk(*inner);
    }
  };
  walk(*this);
  for (CCompObj* c : vias) refresh(*c);
}

// The board's own rule, not its board group's: a group without a grid zone of its own refuses
// every size, which left a typed size silently undone.
bool CNewPcbObj::IsValidSize(const double size[3]) const {
  if (boardGroup_ == nullptr) return false;
  const int c = common::MinorAxis({size[0], size[1], size[2]});
  const int others[3][2] = {{1, 2}, {2, 0}, {0, 1}};
  double stack = 0.0;
  for (const auto& l : layers_) stack += l->thickness;
  // The thickness must hold the layers; the sides must stay boards, not strips.
  return size[others[c][0]] > 0.01 && size[others[c][1]] > 0.01 && stack < size[c];
}

void CNewPcbObj::GetSize(double size[3]) const {
  CTransform frame = GetTransform();
  frame.Invert();
  TBox3D box;
  GetBounds(box, frame);
  for (int a = 0; a < 3; ++a) size[a] = box.IsEmpty() ? 0.0 : box.max(a) - box.min(a);
}

void CNewPcbObj::SetSize(const double size[3]) {
  if (!IsValidSize(size)) return;
  double current[3];
  GetSize(current);
  const double diff[3] = {size[0] - current[0], size[1] - current[1], size[2] - current[2]};
  if (std::max({std::fabs(diff[0]), std::fabs(diff[1]), std::fabs(diff[2])}) <= 1e-6) return;
  double group_size[3], in_board[3];
  boardGroup_->GetSize(group_size);
  double turned[3];
  common::ApplyAxisRotation(group_size, boardGroup_->GetTransform().Rot, turned);
  for (int a = 0; a < 3; ++a) in_board[a] = std::fabs(turned[a]) + diff[a];
  double back[3];
  UnturnedAbs(in_board, boardGroup_->GetTransform().Rot, back);
  boardGroup_->SetSize(back);
  if (boardGroup_->GetChildCount() == 0 || GetChildCount() <= 1) return;
  CTransform solid;
  solid.SetProduct(boardGroup_->GetTransform(), boardGroup_->GetChildAt(0)->GetTransform());
  int axis = -1, up = 0;
  for (int a = 0; a < 3; ++a)
    if (solid.Rot.index[static_cast<std::size_t>(a)] == 2) axis = a, up = solid.Rot.sign[static_cast<std::size_t>(a)] > 0 ? 1 : 0;
  if (axis < 0) return;
  // The mounted parts follow the face they stand on.
  CTransform shift;
  shift.Trans[static_cast<std::size_t>(axis)] = diff[axis];
  TransformChildren(up, GetChildCount() - up, shift);
}

void CNewPcbObj::GetLaminate(double conductivity[3], double& density, double& heat_capacity) const {
  if (boardGroup_ != nullptr) {
    boardGroup_->GetLaminate(conductivity, density, heat_capacity);
    return;
  }
  // No board group yet (an old board before its conversion): the dielectric's defaults.
  conductivity[0] = conductivity[1] = conductivity[2] = 0.3;
  density = 1200.0;
  heat_capacity = 880.0;
}

double CNewPcbObj::GetBoardInitialTemperature() const {
  return boardGroup_ != nullptr ? boardGroup_->GetBoardInitialTemperature() : -1.0;
}

CModelProps* CNewPcbObj::SolidProps() const { return boardGroup_ != nullptr ? boardGroup_->GetBoardSolidProps() : nullptr; }

bool CNewPcbObj::IsParamSupported(std::int32_t id) const {
  return id == kPowerParam && SolidProps() != nullptr && SolidProps()->IsParamSupported(id);
}
std::int32_t CNewPcbObj::GetParamDependent(std::int32_t id, CDependentPropImpl& out) const {
  return id == kPowerParam && SolidProps() != nullptr ? SolidProps()->GetParamDependent(id, out) : 0;
}
std::int32_t CNewPcbObj::GetParam(std::int32_t id, double& out) const {
  return id == kPowerParam && SolidProps() != nullptr ? SolidProps()->GetParam(id, out) : 0;
}
std::int32_t CNewPcbObj::SetParamDependent(std::int32_t id, const CDependentPropImpl& value) {
  return id == kPowerParam && SolidProps() != nullptr ? SolidProps()->SetParamDependent(id, value) : 0;
}
std::int32_t CNewPcbObj::SetParam(std::int32_t id, double value) {
  return id == kPowerParam && SolidProps() != nullptr ? SolidProps()->SetParam(id, value) : 0;
}

bool CNewPcbObj::ConvertLegacyBoard() {
  if (!pending_ || !legacy_) return false;
  if (CNodeObj* detached = legacy_->DetachFromParent()) detached->Release();  // legacy_ keeps it
  boardGroup_ = new CNewPcbBoardGrp;
  InsertChild(0, boardGroup_, false);
  boardGroup_->ConvertFromLegacyBoard(*legacy_);
  pending_ = false;
  return true;
}

void CNewPcbObj::serialize(Archive& ar) {
  if (ar.isStoring()) {
    SerializeTaggedGroupPart(ar, *this, CGroupObj::kSchema);
    ar.writeI32(GetLayerCount());
    for (const auto& l : layers_) ar.writeObject(l.get());
    ar.writeObject(boardGroup_);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, kSchema);
  SerializeTaggedGroupPart(ar, *this, 1);
  // A layer's bad value is told as its board's.
  common::ReadAsObject(GetName(), [&] { ReadOwnedList(ar, layers_, ar.readI32()); });
  boardGroup_ = nullptr;
  legacy_.reset(nullptr);
  pending_ = false;
  // The board group (or old board) is one of the children written above: a reference to it.
  bool is_new = false;
  if (schema == 0) {
    auto* legacy = ar.readObjectOf<CNewPcbBoard>(&is_new);
    if (legacy != nullptr && (is_new || IndexOfChild(legacy) < 0)) {
      if (is_new) delete legacy;
      ar.fail(common::ArchiveCause::Generic, "an old board that is not among its board's children");
    }
    legacy_.reset(legacy);
    pending_ = legacy != nullptr;
  } else {
    auto* group = ar.readObjectOf<CNewPcbBoardGrp>(&is_new);
    if (group != nullptr && (is_new || IndexOfChild(group) < 0)) {
      if (is_new) delete group;
      ar.fail(common::ArchiveCause::Generic, "a board group that is not among its board's children");
    }
    boardGroup_ = group;
  }
  if (schema <= 1) UpdateLayerPositions();
  SetFlags(0, node_flags::kSizeLocked);
}

}  // namespace modeller

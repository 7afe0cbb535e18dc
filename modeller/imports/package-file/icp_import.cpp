#include "modeller/imports/package-file/icp_import.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/files/file_ops.hpp"
#include "common/files/path_forms.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/record_reopens.hpp"

namespace modeller {

namespace {

constexpr const char* kBadFormat = "Incorrect format of the file.";
constexpr double kFlat = 1e-9;
// Files far larger than any package are refused before they are read whole.
constexpr std::uint64_t kMaxFileSize = 256u << 20;

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t Left() const { return bytes_.size() - at_; }
  bool Take(void* out, std::size_t n) {
    if (Left() < n) return false;
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

std::string CleanName(const std::string& raw) {
  std::string s;
  for (char c : raw)
    if (c != '"') s += c;
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  const auto first = std::find_if_not(s.begin(), s.end(), blank);
  const auto last = std::find_if_not(s.rbegin(), s.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

bool ReadSection(ByteReader& in, std::size_t values, std::vector<IcpRecord>& out) {
  std::int32_t count = 0;
  if (!in.Take(&count, 4) || count < 0) return false;
  // The smallest record: an empty name and its values.
  const std::size_t smallest = 4 + 8 * values;
  if (static_cast<std::uint64_t>(count) > in.Left() / smallest) return false;
  out.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t n = 0;
    if (!in.Take(&n, 4) || n < 0 || n > 255) return false;
    std::string name(static_cast<std::size_t>(n), '\0');
    if (!in.Take(name.data(), name.size())) return false;
    IcpRecord r;
    r.name = CleanImportedName(CleanName(name));
    if (!in.Take(r.v.data(), 8 * values)) return false;
    // Box corners, powers and properties: none may be NaN or infinite.
    const auto end = r.v.begin() + static_cast<std::ptrdiff_t>(values);
    if (!std::all_of(r.v.begin(), end, [](double v) { return std::isfinite(v); })) return false;
    out.push_back(std::move(r));
  }
  return true;
}

// Group names among the project objects compared without regard to case.
class NoCaseNameChecker : public CNodeNameChecker {
 public:
  explicit NoCaseNameChecker(const CGroupObj* group) : CNodeNameChecker(group, nullptr), group_(group) {}
  bool IsUnique(const std::string& name) const override {
    auto upper = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return s;
    };
    const std::string wanted = upper(name);
    for (std::int32_t i = 0; i < group_->GetChildCount(); ++i)
      if (upper(group_->GetChildAt(i)->GetName()) == wanted) return false;
    return true;
  }

 private:
  const CGroupObj* group_;
};

// A volume that is not a number sorts as 0, so that the order stays a strict weak ordering.
double Volume(const IcpRecord& r) {
  const double v = std::fabs((r.v[1] - r.v[0]) * (r.v[3] - r.v[2]) * (r.v[5] - r.v[4]));
  return std::isnan(v) ? 0.0 : v;
}

// A flat record's normal axis, or -1 for a box.
int FlatNormal(const IcpRecord& r) {
  const double d[3] = {r.v[1] - r.v[0], r.v[3] - r.v[2], r.v[5] - r.v[4]};
  for (int axis = 0; axis < 3; ++axis)
    if (std::fabs(d[axis]) < kFlat) return axis;
  return -1;
}

// A component on the record's box: a rectangle turned into the plane of its normal, or a box.
Ref<CCompObj> MakeComponent(const IcpRecord& r, std::int32_t kind, int normal) {
  Ref<CCompObj> comp(CreateCompObj(kind, normal >= 0 ? 0 : 1));
  comp->Release();
  comp->SetName(r.name);
  const double d[3] = {r.v[1] - r.v[0], r.v[3] - r.v[2], r.v[5] - r.v[4]};
  common::CTransform t;
  t.Trans = {r.v[0], r.v[2], r.v[4]};
  double size[3] = {d[0], d[1], d[2]};
  if (normal == 0) {
    t.RotateQuarterTurns(1, 3);
    size[0] = d[2];
    size[1] = d[1];
    size[2] = 0;
  } else if (normal == 1) {
    t.RotateQuarterTurns(0, 1);
    size[0] = d[0];
    size[1] = d[2];
    size[2] = 0;
  } else if (normal == 2) {
    size[2] = 0;
  }
  comp->SetTransform(t);
  comp->SetSize(size);
  return comp;
}

}  // namespace

std::optional<IcpPackage> ReadIcpPackage(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  IcpPackage p;
  if (!ReadSection(in, 11, p.blocks) || !ReadSection(in, 7, p.sources) || !ReadSection(in, 8, p.plates))
    return std::nullopt;
  return p;
}

bool CompareIcpBlockVolume(const IcpRecord& a, const IcpRecord& b) { return Volume(a) > Volume(b); }

Ref<CGroupObj> BuildIcpGroup(const IcpPackage& package, const std::string& name) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName(name);
  std::vector<IcpRecord> blocks = package.blocks;
  std::stable_sort(blocks.begin(), blocks.end(), CompareIcpBlockVolume);
  for (const IcpRecord& r : blocks) {
    Ref<CCompObj> c = MakeComponent(r, kPropsSBL, -1);
    auto* p = static_cast<CProps_SBL*>(c->GetProps());
    for (std::size_t i = 0; i < 3; ++i) p->conductivity[i] = r.v[6 + i];
    p->density.SetValue(r.v[9]);
    p->heatCapacity.SetValue(r.v[10]);
    group->AddChild(c.get());
  }
  for (const IcpRecord& r : package.sources) {
    const int normal = FlatNormal(r);
    Ref<CCompObj> c = MakeComponent(r, normal >= 0 ? kPropsHS2 : kPropsHS3, normal);
    static_cast<CProps_HSx*>(c->GetProps())->SetPower(r.v[6]);
    group->AddChild(c.get());
  }
  for (const IcpRecord& r : package.plates) {
    const int normal = FlatNormal(r);
    if (normal < 0) continue;  // only flat plates
    Ref<CCompObj> c = MakeComponent(r, kPropsPLT, normal);
    auto* p = static_cast<CProps_PLT*>(c->GetProps());
    p->thickness = r.v[6];
    for (double& k : p->conductivity) k = r.v[7];
    group->AddChild(c.get());
  }
  return group;
}

std::string IcpGroupName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 4) name.resize(name.size() - 4);
  return name;
}

bool ImportIcpFile(CKelviaDoc& doc, const std::string& path) {
  auto refuse = [&] {
    common::ShowErrorMessage(doc.App().Prompt(), kBadFormat);
    return false;
  };
  std::vector<std::uint8_t> bytes;
  {
    common::FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) return refuse();
    const auto size = common::StreamSize(file.get());
    if (!size || *size > kMaxFileSize) return refuse();
    bytes.resize(static_cast<std::size_t>(*size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return refuse();
  }
  const std::optional<IcpPackage> package = ReadIcpPackage(bytes);
  if (!package || doc.GetProjectObjects() == nullptr) return refuse();
  std::string name;
  NoCaseNameChecker(doc.GetProjectObjects()).MakeUniqueName(IcpGroupName(path), name);
  Ref<CGroupObj> group = BuildIcpGroup(*package, name);
  if (RefuseUnopenable(*group, path.substr(common::FindFileName(path)), doc.App().Prompt())) return false;
  doc.AddToProjectObjects(group.get(), true);  // one step, the project marked
  return true;
}

}  // namespace modeller

#include "common/model-base/transform.hpp"

#include <numbers>

#include "common/model-base/json_access.hpp"

namespace common {

namespace {
// a after b, rotation part only.
TAxisRotation Compose(const TAxisRotation& a, const TAxisRotation& b) {
  TAxisRotation r;
  for (int row = 0; row < 3; ++row) {
    const int ai = a.index[static_cast<std::size_t>(row)];
    r.index[static_cast<std::size_t>(row)] = b.index[static_cast<std::size_t>(ai)];
    r.sign[static_cast<std::size_t>(row)] = a.sign[static_cast<std::size_t>(row)] * b.sign[static_cast<std::size_t>(ai)];
  }
  return r;
}

// One right-handed quarter turn about X, Y and Z: x -> (x, -z, y), (z, y, -x), (-y, x, z).
const TAxisRotation kQuarter[3] = {
    {{0, 2, 1}, {1, -1, 1}},
    {{2, 1, 0}, {1, 1, -1}},
    {{1, 0, 2}, {-1, 1, 1}},
};

TAxisRotation Turns(int axis, int turns) {
  TAxisRotation q;
  for (int i = 0; i < ((turns % 4) + 4) % 4; ++i) q = Compose(q, kQuarter[axis]);
  return q;
}

constexpr std::size_t X = 0, Y = 1, Z = 2;
}  // namespace

bool IsValidRotation(const TAxisRotation& r) {
  bool seen[3] = {false, false, false};
  for (std::size_t i = 0; i < 3; ++i) {
    if (r.index[i] < 0 || r.index[i] > 2 || seen[r.index[i]]) return false;
    if (r.sign[i] != 1 && r.sign[i] != -1) return false;
    seen[r.index[i]] = true;
  }
  return true;
}

void ApplyAxisRotation(const double v[3], const TAxisRotation& r, double out[3]) {
  double t[3];
  for (std::size_t i = 0; i < 3; ++i) t[i] = r.sign[i] * v[r.index[i]];
  for (std::size_t i = 0; i < 3; ++i) out[i] = t[i];
}

void ApplyAxisRotationInverse(const double v[3], const TAxisRotation& r, double out[3]) {
  double t[3];
  for (std::size_t i = 0; i < 3; ++i) t[r.index[i]] = r.sign[i] * v[i];
  for (std::size_t i = 0; i < 3; ++i) out[i] = t[i];
}

void SetAxisRotationIdentity(TAxisRotation& r) { r = TAxisRotation{}; }

void CTransform::SetProduct(const CTransform& a, const CTransform& b) {
  double moved[3];
  ApplyAxisRotation(b.Trans.data(), a.Rot, moved);
  const TAxisRotation rot = Compose(a.Rot, b.Rot);
  for (std::size_t i = 0; i < 3; ++i) Trans[i] = moved[i] + a.Trans[i];
  Rot = rot;
}

void CTransform::Invert() {
  TAxisRotation inv;
  for (std::size_t r = 0; r < 3; ++r) {
    inv.index[static_cast<std::size_t>(Rot.index[r])] = static_cast<std::int32_t>(r);
    inv.sign[static_cast<std::size_t>(Rot.index[r])] = Rot.sign[r];
  }
  double back[3];
  ApplyAxisRotationInverse(Trans.data(), Rot, back);
  for (std::size_t i = 0; i < 3; ++i) Trans[i] = back[i] == 0.0 ? 0.0 : -back[i];
  Rot = inv;
}

void CTransform::Conjugate(const CTransform& a) {
  CTransform inverse = a;
  inverse.Invert();
  Multiply(a);
  PreMultiply(inverse);
}

void CTransform::RotateQuarterTurns(int axis, int turns) { Rot = Compose(Rot, Turns(axis, turns)); }
void CTransform::CycleAxesYZX() { Rot = Compose(Compose(Rot, Turns(1, 1)), Turns(2, 1)); }
void CTransform::CycleAxesZXY() { Rot = Compose(Compose(Rot, Turns(1, 3)), Turns(0, 3)); }

bool CTransform::SetAxes(double x, double y, double z) {
  TAxisRotation r;
  const double v[3] = {x, y, z};
  for (std::size_t i = 0; i < 3; ++i) {
    const double a = v[i] < 0 ? -v[i] : v[i];
    if (!(a >= 1.0 && a < 4.0)) return false;
    r.index[i] = static_cast<std::int32_t>(a) - 1;
    r.sign[i] = v[i] < 0 ? -1 : 1;
  }
  if (!IsValidRotation(r)) return false;
  Rot = r;
  return true;
}

void CTransform::TranslateLocal(const double v[3]) {
  double moved[3];
  ApplyAxisRotation(v, Rot, moved);
  for (std::size_t i = 0; i < 3; ++i) Trans[i] += moved[i];
}

void CTransform::GetMatrix3(double m[9]) const {
  for (int i = 0; i < 9; ++i) m[i] = 0.0;
  for (std::size_t r = 0; r < 3; ++r) m[3 * r + static_cast<std::size_t>(Rot.index[r])] = Rot.sign[r];
}

void CTransform::GetMatrix4(double m[16], bool without_translation) const {
  for (int i = 0; i < 16; ++i) m[i] = 0.0;
  for (std::size_t r = 0; r < 3; ++r) m[4 * static_cast<std::size_t>(Rot.index[r]) + r] = Rot.sign[r];
  for (std::size_t i = 0; i < 3; ++i) m[12 + i] = without_translation ? 0.0 : Trans[i];
  m[15] = 1.0;
}

void CTransform::GetQuarterTurns(int turns[3]) const {
  int a = 0, b = 0, c = 0;
  if (Rot.index[Z] == 0) {
    c = 0;
    b = Rot.sign[Z] == -1 ? 1 : 3;
    if (Rot.index[Y] == 2)
      a = Rot.sign[Y] == -1 ? 1 : 3;
    else
      a = Rot.sign[Y] == 1 ? 0 : 2;
  } else {
    b = 0;
    if (Rot.index[Z] == 1)
      a = Rot.sign[Z] == 1 ? 1 : 3;
    else
      a = Rot.sign[Z] == 1 ? 0 : 2;
    if (Rot.index[X] == 0)
      c = Rot.sign[X] == 1 ? 0 : 2;
    else
      c = Rot.sign[Y] == 1 ? 1 : 3;
  }
  if (a == 2 && c == 2) a = 0, b = 2, c = 0;
  turns[0] = a;
  turns[1] = b;
  turns[2] = c;
}

int CTransform::InverseAxisIndex(int local_axis) const {
  for (int r = 0; r < 3; ++r)
    if (Rot.index[static_cast<std::size_t>(r)] == local_axis) return r;
  return -1;
}

void CTransform::Apply(const double p[3], double out[3]) const {
  ApplyAxisRotation(p, Rot, out);
  for (std::size_t i = 0; i < 3; ++i) out[i] += Trans[i];
}

void CTransform::FromJson(const Json& object) {
  JsonGetDoubles3(object, "Trans", Trans.data());
  TAxisRotation r = Rot;
  JsonGetInt(object, "RotX_I", r.index[X]);
  JsonGetInt(object, "RotX_S", r.sign[X]);
  JsonGetInt(object, "RotY_I", r.index[Y]);
  JsonGetInt(object, "RotY_S", r.sign[Y]);
  JsonGetInt(object, "RotZ_I", r.index[Z]);
  JsonGetInt(object, "RotZ_S", r.sign[Z]);
  if (IsValidRotation(r)) Rot = r;  // a rotation that is no placement keeps the former one
}

void CTransform::ToJson(Json& object) const {
  JsonSetDoubles3(object, "Trans", Trans.data());
  object["RotX_I"] = Rot.index[X];
  object["RotX_S"] = Rot.sign[X];
  object["RotY_I"] = Rot.index[Y];
  object["RotY_S"] = Rot.sign[Y];
  object["RotZ_I"] = Rot.index[Z];
  object["RotZ_S"] = Rot.sign[Z];
}

std::string FormatAxisLabel(const CTransform& t, int local_axis, bool upper_case) {
  const int r = t.InverseAxisIndex(local_axis);
  if (r < 0) return "";
  std::string s(1, t.Rot.sign[static_cast<std::size_t>(r)] < 0 ? '-' : '+');
  s.push_back((upper_case ? "XYZ" : "xyz")[r]);
  return s;
}

double QuarterTurnAngle(int n) {
  static const double kAngles[4] = {0.0, std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 2};
  return kAngles[((n % 4) + 4) % 4];
}

void WritePoint3(Archive& ar, const double p[3]) {
  for (int i = 0; i < 3; ++i) ar.writeF64(p[i]);
}

void ReadPoint3(Archive& ar, double p[3]) {
  for (int i = 0; i < 3; ++i) p[i] = ar.readF64();
}

void WriteTransform(Archive& ar, const CTransform& t) {
  WritePoint3(ar, t.Trans.data());
  auto part = [&](std::size_t row, int shift) {
    return static_cast<std::uint16_t>((t.Rot.index[row] | (t.Rot.sign[row] < 0 ? 4 : 0)) << shift);
  };
  ar.writeU16(static_cast<std::uint16_t>(part(Z, 0) | part(Y, 4) | part(X, 8)));
}

void ReadTransform(Archive& ar, CTransform& t) {
  double p[3];
  ReadPoint3(ar, p);
  const std::uint16_t word = ar.readU16();
  TAxisRotation r;
  auto part = [&](std::size_t row, int shift) {
    r.index[row] = (word >> shift) & 3;
    r.sign[row] = ((word >> shift) & 4) ? -1 : 1;
  };
  part(Z, 0);
  part(Y, 4);
  part(X, 8);
  if (!IsValidRotation(r)) ar.fail(ArchiveCause::Generic, "placement axes are not a permutation");
  t.Trans = {p[0], p[1], p[2]};
  t.Rot = r;
}

}  // namespace common

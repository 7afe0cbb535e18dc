// An object's placement: a translation plus a rotation restricted to quarter turns, held as a
// signed permutation of the axes (world row r takes local axis index[r] with sign[r]).
// Values, copied freely; archive form 26 bytes (translation, axes word), JSON form "Trans" and
// the six "Rot*" members.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/archive/archive.hpp"
#include "common/model-base/json_serializer.hpp"

namespace common {

struct TAxisRotation {
  std::array<std::int32_t, 3> index{0, 1, 2};
  std::array<std::int32_t, 3> sign{1, 1, 1};
  bool operator==(const TAxisRotation&) const = default;
};

void ApplyAxisRotation(const double v[3], const TAxisRotation& r, double out[3]);
void ApplyAxisRotationInverse(const double v[3], const TAxisRotation& r, double out[3]);
void SetAxisRotationIdentity(TAxisRotation& r);

class CTransform final : public IJsonSerializer {
 public:
  std::array<double, 3> Trans{0, 0, 0};
  TAxisRotation Rot;

  bool operator==(const CTransform& o) const { return Trans == o.Trans && Rot == o.Rot; }

  void SetProduct(const CTransform& a, const CTransform& b);  // this = a after b
  void Multiply(const CTransform& b) { SetProduct(*this, b); }
  void PreMultiply(const CTransform& a) { SetProduct(a, *this); }
  void Invert();
  void Conjugate(const CTransform& a);
  void RotateQuarterTurns(int axis, int turns);
  void CycleAxesYZX();
  void CycleAxesZXY();
  // Signed one-based axis numbers per world row; false (nothing changed) unless they name a
  // permutation of the three axes with non-zero signs.
  bool SetAxes(double x, double y, double z);
  void TranslateLocal(const double v[3]);
  void GetMatrix3(double m[9]) const;
  void GetMatrix4(double m[16], bool without_translation) const;
  void GetQuarterTurns(int turns[3]) const;
  int InverseAxisIndex(int local_axis) const;
  void Apply(const double p[3], double out[3]) const;

  void FromJson(const Json& object) override;
  void ToJson(Json& object) const override;
};

std::string FormatAxisLabel(const CTransform& t, int local_axis, bool upper_case);
double QuarterTurnAngle(int n);

// 24 bytes of translation and the 16-bit axes word; reading refuses an axes word that is not a
// permutation with the generic archive error.
void WriteTransform(Archive& ar, const CTransform& t);
void ReadTransform(Archive& ar, CTransform& t);
void WritePoint3(Archive& ar, const double p[3]);
void ReadPoint3(Archive& ar, double p[3]);

bool IsValidRotation(const TAxisRotation& r);

}  // namespace common

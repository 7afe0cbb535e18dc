// Short-lived views into a property set's values: one double, an array of them driven as one,
// and the emissivity of the faces. A view points into the set that made it and is released
// before the set goes.
#pragma once

#include <vector>

#include "common/model-base/obj_base.hpp"

namespace modeller {

class IScalarProp {
 public:
  virtual ~IScalarProp() = default;
  virtual double Get() const = 0;
  virtual void Set(double value) = 0;
};

class ISurfaceProp {
 public:
  virtual ~ISurfaceProp() = default;
  // side 0 the negative face, 1 the positive face; one pair serves all three axes.
  virtual double Get(int axis, int side) const = 0;
  virtual void Set(int axis, int side, double value) = 0;
  virtual void SetAll(double value) = 0;
};

class CScalarPropImpl : public common::ObjRefCounterImpl<IScalarProp> {
 public:
  explicit CScalarPropImpl(double* value) : value_(value) {}
  double Get() const override { return *value_; }
  void Set(double value) override { *value_ = value; }

 private:
  double* value_;
};

class CScalarPropArrayImpl : public common::ObjRefCounterImpl<IScalarProp> {
 public:
  CScalarPropArrayImpl() { views_.reserve(2); }
  void Add(IScalarProp* view);
  double Get() const override { return views_.empty() ? 0.0 : views_.front()->Get(); }
  void Set(double value) override {
    for (auto& v : views_) v->Set(value);
  }

 private:
  std::vector<common::Ref<common::ObjRefCounterImpl<IScalarProp>>> views_;
};

class CSurfacePropImpl : public common::ObjRefCounterImpl<ISurfaceProp> {
 public:
  CSurfacePropImpl(double* negative, double* positive) : negative_(negative), positive_(positive) {}
  double Get(int, int side) const override { return side == 0 ? *negative_ : *positive_; }
  void Set(int, int side, double value) override { *(side == 0 ? negative_ : positive_) = value; }
  void SetAll(double value) override { *negative_ = *positive_ = value; }

 private:
  double* negative_;
  double* positive_;
};

using ScalarView = common::Ref<common::ObjRefCounterImpl<IScalarProp>>;
using SurfaceView = common::Ref<common::ObjRefCounterImpl<ISurfaceProp>>;

inline ScalarView MakeScalarView(double* value) { return ScalarView(new CScalarPropImpl(value)); }
inline SurfaceView MakeSurfaceView(double* negative, double* positive) {
  return SurfaceView(new CSurfacePropImpl(negative, positive));
}

// What a set's getter answers when it hands out a view of its own values: the view in `out`, and
// whether the value applies (true unless the set says otherwise).
inline bool ExposeScalar(ScalarView& out, double* value, bool applies = true) {
  out = MakeScalarView(value);
  return applies;
}
inline bool ExposeSurface(SurfaceView& out, double* negative, double* positive) {
  out = MakeSurfaceView(negative, positive);
  return true;
}

}  // namespace modeller

// The parameters of a parametric object: a counted object that knows its kind's defaults, builds
// the owner's children from them, compares itself with another parameter set and answers the
// grid's and the document's questions about what it generates.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "common/archive/record_of.hpp"
#include "common/model-base/obj_base.hpp"
#include "modeller/model/props/prop_views.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CModelProps;
class CParametricObj;
class CReportWriter;
class IModelDocument;

class CObjLayout : public common::RecordOf<CObjLayout, 0, common::CObjBase> {
 public:
  static const ClassInfo kClass;

  CObjLayout() = default;
  CObjLayout(const CObjLayout& other) = default;
  void serialize(Archive&) override {}

  // A new layout of the same kind and parameters, no reference taken.
  virtual CObjLayout* Clone() const { return new CObjLayout; }
  virtual void SetDefaults(IModelDocument* /*document*/) {}
  virtual void SetDefaultsSized(IModelDocument* /*document*/, double /*x*/, double /*y*/, double /*z*/) {}
  // Replaces the owner's generated children with those its parameters describe.
  virtual void BuildChildren(CParametricObj& /*owner*/) {}
  // The initial temperature of the generated solids, through which a new reference temperature
  // resets it; false (no view) when the kind has none. The second asks the same.
  virtual bool GetInitialTemperatureProp(ScalarView& out) {
    out.reset();
    return false;
  }
  bool GetTemperatureProp(ScalarView& out) { return GetInitialTemperatureProp(out); }
  virtual bool IsEmissivityUpdateNeeded(double /*threshold*/) const { return false; }
  virtual void UpdateEmissivity(double /*threshold*/) {}
  virtual void OnChildAppearanceChanged(CNodeObj* /*child*/) {}
  // The parameters as a section of the project report, through the owner's kind's hook.
  virtual void WriteReport(CReportWriter& report, const CParametricObj& owner, IModelDocument* document) const;
  // The smallest size (for the arrays: the size of all copies) SetSize takes; false when none.
  virtual bool GetExtent(double& /*x*/, double& /*y*/, double& /*z*/) const { return false; }
  virtual bool CanResizeAlong(int /*axis*/) const { return false; }
  virtual bool IsEqual(const CObjLayout& /*other*/) const { return true; }
  bool IsDifferent(const CObjLayout& other) const { return !IsEqual(other); }

 protected:
  // Every kind writes this class's (empty) tag before its own fields, and checks it on reading.
  void SerializeBaseTag(Archive& ar);
  // One set's initial temperature: false (no view) without the set or the value.
  static bool InitialTemperatureOf(CModelProps* set, ScalarView& out);
  // The initial temperatures of the sets that have one, driven as one view; true even when
  // none has (the view then sets nothing).
  static bool InitialTemperaturesOf(std::initializer_list<CModelProps*> sets, ScalarView& out);
};

// A clone holding one reference (released by the caller); null for null.
CObjLayout* CloneLayout(const CObjLayout* layout);

}  // namespace modeller

// Shared by the forms' tests: a table of T1 - T2 names the probe whose temperature it follows.
#pragma once

#include <gtest/gtest.h>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/linear_func_form.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller::probe_source_support {

// A monitor probe named "Probe" in the project's interior.
inline CCompObj* AddProbe(CKelviaDoc& doc) {
  Ref<CCompObj> comp(CreateCompObj(kPropsMPO, kGeomBox));
  comp->Release();
  comp->SetName("Probe");
  doc.GetRoot()->GetInterior()->AddChild(comp.get());
  return comp.get();
}

// The table dialog's T1 that probe, T2 the constant `t2` in the unit shown.
inline void NameTheProbe(CPropDlgBaseForm& table, const char* t2) {
  namespace c = linear_func_controls;
  ASSERT_TRUE(table.SetText(c::kT1, "/Interior/Probe"));
  EXPECT_FALSE(table.Choose(c::kT2Mode, 1));
  ASSERT_TRUE(table.SetText(c::kConstantT2, t2));
}

}  // namespace modeller::probe_source_support

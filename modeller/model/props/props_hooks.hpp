// What a property set does through layers above this library: its report section, its lines of
// the solver's elements file and its property dialogs. Those layers register one set of hooks
// per property-set kind at start-up; the library links and runs without them. A kind without a
// hook writes nothing and has no dialog (an unregistered dialog behaves as one that could not
// be created).
#pragma once

#include <cstdint>
#include <functional>

#include "common/model-base/transform.hpp"

namespace modeller {

class CModelProps;
class CCompObj;
class IModelDocument;
class CParentWindow;
class CPropertyPanel;
class CReportWriter;    // the project report, defined by the report layer
class CElementsFile;    // an open elements file of a run, defined by the solver-input writer
class CSolverElement;   // one solver element, defined by the solver-element layer

struct PropsKindHooks {
  std::function<void(const CModelProps& set, CReportWriter& report, const common::CTransform& placement,
                     const CCompObj* comp, IModelDocument* document)>
      write_report;
  std::function<void(const CModelProps& set, CElementsFile& file, const CSolverElement& element,
                     IModelDocument* document)>
      write_solver_record;
  // Modal dialog; true when closed with OK.
  std::function<bool(CModelProps& set, CCompObj* comp, IModelDocument* document, CParentWindow* parent)>
      edit_properties;
  // Modal dialog opened at a page (in-out); `result` is the dialog's own answer.
  std::function<bool(CModelProps& set, CCompObj* comp, IModelDocument* document, std::int32_t& page,
                     std::int32_t& result, CParentWindow* parent)>
      edit_properties_at;
  // Modal dialog for several components at once (no object): the distribute-power state in and
  // out; true when closed with OK.
  std::function<bool(CModelProps& set, IModelDocument* document, std::int32_t distribute_in,
                     std::int32_t& distribute_out, CParentWindow* parent)>
      edit_selected;
  // Modeless dialog as a child of `parent`; null when it could not be created.
  std::function<CPropertyPanel*(CModelProps& set, CCompObj* comp, IModelDocument* document, CParentWindow* parent)>
      create_property_panel;
};

// Replaces the hooks of a kind 0..28; false (nothing kept) for any other kind.
bool RegisterPropsKindHooks(std::int32_t kind, PropsKindHooks hooks);
// The hooks of a kind; all empty for an unregistered kind or one outside the table.
const PropsKindHooks& GetPropsKindHooks(std::int32_t kind);

}  // namespace modeller

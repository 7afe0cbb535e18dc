// What a parametric kind does through layers above it: its property dialogs and its report
// section. Those layers register one set of hooks per kind (by its class name) at start-up; a
// kind without hooks has no dialog and writes no section.
#pragma once

#include <functional>
#include <string>

namespace modeller {

class CObjLayout;
class CParametricObj;
class IModelDocument;
class CParentWindow;
class CPropertyPanel;
class CReportWriter;

struct ParametricKindHooks {
  // Modal dialog on a clone of the layout, handed back on OK; true when closed with OK.
  std::function<bool(CParametricObj& object, IModelDocument* document, CParentWindow* parent)> edit_properties;
  // Modeless dialog as a child of `parent`; null when it could not be created.
  std::function<CPropertyPanel*(CParametricObj& object, IModelDocument* document, CParentWindow* parent)>
      create_property_panel;
  // The layout's parameters as a section of the project report.
  std::function<void(const CObjLayout& layout, CReportWriter& report, const CParametricObj& owner,
                     IModelDocument* document)>
      write_report;
};

// Replaces the hooks of the kind whose class bears this name.
void RegisterParametricKindHooks(const std::string& class_name, ParametricKindHooks hooks);
// Sets only the report section of a kind, keeping its dialogs.
void SetParametricKindReport(const std::string& class_name, decltype(ParametricKindHooks::write_report) section);
// The hooks of a kind; all empty for one that registered none.
const ParametricKindHooks& GetParametricKindHooks(const std::string& class_name);

}  // namespace modeller

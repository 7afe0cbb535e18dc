// The document's rows as a scripted run reaches them ("command ID"): a row runs only when its
// rule enables it, as from a menu; the repeat buttons' posted commands run right after theirs.
#pragma once

#include "modeller/app/app_obj.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/commands/textures_script.hpp"
#include "modeller/app/stl_script_window.hpp"

namespace modeller {

class ScriptCommandTable {
 public:
  explicit ScriptCommandTable(CAppObj& app);
  ~ScriptCommandTable();
  ScriptCommandTable(const ScriptCommandTable&) = delete;
  ScriptCommandTable& operator=(const ScriptCommandTable&) = delete;

  ScriptCommandOutcome Run(int id);

 private:
  CAppObj& app_;
  DocumentCommandState state_;
  actions::ActionTable table_;
  CStlScriptWindow import_window_;  // File > Import > STL File... and STEP File...
  TexturesScriptWindow textures_;   // Select texture
};

}  // namespace modeller

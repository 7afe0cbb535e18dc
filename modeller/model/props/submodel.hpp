// The submodel: a box whose boundary conditions the solver writes to a file of its own after
// the run. The set holds the file name, relative to the project's folder and unique within the
// model.
#pragma once

#include <string>
#include <vector>

#include "modeller/model/props/props_of_kind.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

// The submodel file names in use below a node, depth first in child order.
class CSubmodelFileNameChecker : public CNodeNameChecker {
 public:
  explicit CSubmodelFileNameChecker(CNodeObj* root);
  // A name the solver may join to the run folder: not absolute, no drive, no "..".
  bool IsValidName(const std::string& name) const override;
  bool IsUnique(const std::string& name) const override;
  // The name when free, else "-n" inserted before the extension (first free n, counting on
  // from a number the stem ends with); true when the name was free.
  bool MakeUniqueFileName(const std::string& name, std::string& out) const;
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

bool IsSafeSubmodelFileName(const std::string& name);
// A stored name made safe: an unsafe one keeps its file-name part.
std::string SafeSubmodelFileName(const std::string& name);

class CProps_SMO : public CPropsOfKind<CProps_SMO, kPropsSMO> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;

  static PropFields Fields();

  CProps_SMO() { SetDefaults(); }
  void serialize(Archive& ar) override;
  // The project's title, "-", "submodel" and the project-file extension.
  void SetDefaults() override;
  // Unique among the submodel files of the document's model.
  void InitForDocument(IModelDocument& doc) override;
  bool HasPropertyDialog() const override { return true; }

  std::string fileName;
};

}  // namespace modeller

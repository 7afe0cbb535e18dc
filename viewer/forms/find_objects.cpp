#include "forms/find_objects.hpp"

#include <cctype>
#include <cmath>

#include "components/quantities.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"

namespace viewer::forms {

namespace {

std::string FoldCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class Search {
 public:
  Search(const CPlot3DDoc& doc, const FindCriteria& c)
      : doc_(doc), c_(c), pattern_(c.case_sensitive ? c.name : FoldCase(c.name)) {}

  void Node(const CObjManNode* node, std::string& path, std::vector<FoundObject>& out) {
    if (node == nullptr) return;
    path += node->name;
    const std::string full = c_.case_sensitive ? path : FoldCase(path);
    const std::string name = c_.case_sensitive ? node->name : FoldCase(node->name);
    bool match = c_.name_rule == kExactName     ? name == pattern_
                 : c_.name_rule == kPartialName ? name.find(pattern_) != std::string::npos
                 : c_.name_rule == kPartialPath ? full.find(pattern_) != std::string::npos
                                                : true;
    const auto* comp = dynamic_cast<const CObjManComp*>(node);
    if (match && c_.match_type) match = comp != nullptr && comp->type_code == c_.type_code;
    if (match && c_.power_rule != kIgnorePower) match = comp != nullptr && PowerMatches(*comp);
    if (match && (node->flags & (kNodeHidden | kNodeStateThree)) == 0) out.push_back({path, node});
    if (node->IsGroup()) {
      const std::size_t own = path.size();
      for (const auto& child : node->children) {
        path += "/";
        Node(child.get(), path, out);
        path.resize(own);
      }
    }
  }

 private:
  bool PowerMatches(const CObjManComp& comp) const {
    QuantityValueList values;
    GetResults(comp, doc_, values, -1);
    double x = 0;
    if (!values.Find(24, x)) return false;
    switch (c_.power_rule) {
      case kNonZeroPower: return !(x == 0);  // NaN counts as not 0
      case kZeroPower: return x == 0;
      case kPowerAbove: return x > c_.power;
      case kPowerBelow: return x < c_.power;
      default: return true;
    }
  }
  const CPlot3DDoc& doc_;
  const FindCriteria& c_;
  std::string pattern_;
};

}  // namespace

std::vector<FoundObject> FindObjects(const CPlot3DDoc& doc, const FindCriteria& criteria) {
  std::vector<FoundObject> out;
  Search search(doc, criteria);
  std::string path;
  search.Node(doc.component_root.get(), path, out);
  path.clear();
  search.Node(doc.probes.get(), path, out);
  return out;
}

FindEnabling FindFieldsEnabled(const FindCriteria& c) {
  return {c.name_rule != kIgnoreName, c.match_type, c.power_rule == kPowerAbove || c.power_rule == kPowerBelow};
}

}  // namespace viewer::forms

// "Select Monitor Probe or Gauge": one line per monitor probe, monitored block or resistor and
// gauge of the project (the current object left out), by its path from the model root. OK
// with exactly one line selected makes that path the choice; with none the choice is empty,
// and an empty choice must leave the caller's name as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CCompObj;
class CKelviaDoc;

namespace probe_collect_controls {
inline constexpr int kDialog = 300, kList = 10817;
inline constexpr int kProbeImage = 33, kOtherImage = 13;
inline constexpr const char* kCaption = "Select Monitor Probe or Gauge";
inline constexpr const char* kColumn = "Name";
inline constexpr int kColumnWidth = 240;
}  // namespace probe_collect_controls

struct ProbeLine {
  std::string path;
  int image = 0;
  CCompObj* comp = nullptr;
};

// The project's temperature sources a dependent value may name, depth first in tree order;
// an object whose path would skip a node hidden from the listings cannot be named and is left out.
std::vector<ProbeLine> CollectProbeLines(const CKelviaDoc& doc);

class CProbeCollectDlgForm : public CPropDlgBaseForm {
 public:
  CProbeCollectDlgForm(FormHost host, const CKelviaDoc& doc);
  const std::vector<ProbeLine>& Lines() const { return lines_; }
  // After OK: the selected line's path, empty when none was selected (or the dialog cancelled).
  const std::string& ChosenName() const { return chosen_; }

 protected:
  void StoreProperties() override;

 private:
  std::vector<ProbeLine> lines_;
  std::int32_t selected_ = -1;
  std::string chosen_;
};

}  // namespace modeller

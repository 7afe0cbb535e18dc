#include "modeller/forms/imports/stl_import_session.hpp"

#include <algorithm>
#include <cstdio>

#include "common/text/user_prompt.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/stl-objects/stl_objects.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"

namespace modeller {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string G(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

common::OpenFileRequest StlOpenRequest(StlImportMode mode, const std::string& lastPath) {
  common::OpenFileRequest request;
  if (mode == StlImportMode::kStl) {
    request.title = "Select STL File";
    request.filter = "STL Format Files (*.stl)|*.stl|All files (*.*)|*.*|";
    request.extension = "stl";
  } else {
    request.title = "Select STEP File";
    request.filter = "STEP Format Files (*.step, *.stp)|*.step;*stp|All files (*.*)|*.*|";
    request.extension = "step";
  }
  request.initialFolder = FolderOf(lastPath);
  request.initialName = NameOf(lastPath);
  return request;
}

CStlImportSession::CStlImportSession(const common::CUnitsTable& units) : units_(units) {
  parts_.push_back(std::make_unique<CStlObject>());
  parts_[0]->name = kStlAssemblyName;
  ResetFileUnit();
}

CStlImportSession::~CStlImportSession() { DropGroup(); }

void CStlImportSession::DropGroup() {
  // The assembly the last import made may have outlived its project (another opened while the
  // window stayed): out of every tree, it announces its end to no document, not to one gone.
  if (group_ && group_->GetParent() == nullptr) group_->SetDocument(nullptr);
  group_.reset();
}

std::string CStlImportSession::Title() const {
  return mode_ == StlImportMode::kStl ? "Import STL Files" : "Import STEP Files";
}

std::optional<std::size_t> CStlImportSession::IndexOf(const CStlObject* part) const {
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].get() == part) return i;
  return std::nullopt;
}

std::unique_ptr<CStlObject> CStlImportSession::ReadStlFile(const std::string& path, std::string& refusal) const {
  CStlImportData data;
  if (legend_ != nullptr) legend_->Reset();
  data.legend = legend_;
  if (!data.ReadFile(path)) {
    refusal = data.refusal;
    return nullptr;
  }
  auto part = std::make_unique<CStlObject>();
  data.CopyToObject(*part);
  return part;
}

std::size_t CStlImportSession::AddStlFiles(const std::vector<std::string>& paths, common::IUserPrompt* prompt) {
  std::size_t added = 0;
  for (const std::string& path : paths) {
    lastPath_ = path;
    std::string refusal;
    if (std::unique_ptr<CStlObject> part = ReadStlFile(path, refusal)) {
      AddPart(std::move(part));
      ++added;
    } else if (prompt != nullptr) {
      common::ShowErrorMessage(*prompt, common::FormatMessage(kMsgStlFileUnreadable, refusal));
    }
  }
  UpdateBoundsAndStatus();
  return added;
}

CStlObject& CStlImportSession::AddPart(std::unique_ptr<CStlObject> part) {
  parts_.push_back(std::move(part));
  return *parts_.back();
}

std::size_t CStlImportSession::Open(common::IUserPrompt& prompt) {
  if (mode_ != StlImportMode::kStl) return 0;
  const std::vector<std::string> paths = prompt.ChooseOpenFiles(StlOpenRequest(mode_, lastPath_));
  if (paths.empty()) return 0;
  const std::size_t first = parts_.size();
  const std::size_t added = AddStlFiles(paths, &prompt);
  // Only the parts this Open brought are recognised: a kind the user chose for an earlier part
  // stays.
  RecogniseFrom(first);
  return added;
}

void CStlImportSession::RecogniseFrom(std::size_t first) {
  for (std::size_t i = std::max<std::size_t>(first, 1); i < parts_.size(); ++i) {
    parts_[i]->DetectCylinder();
    parts_[i]->DetectBlock();
  }
}

std::optional<std::string> CStlImportSession::ChooseStepFile(common::IUserPrompt& prompt) {
  std::optional<std::string> path = prompt.ChooseOpenFile(StlOpenRequest(StlImportMode::kStep, lastPath_));
  if (path) lastPath_ = *path;
  return path;
}

bool CStlImportSession::IsSelected(const CStlObject* part) const {
  return std::find(selection_.begin(), selection_.end(), part) != selection_.end();
}

std::vector<CStlObject*> CStlImportSession::SelectedParts(bool* sameKind) const {
  std::vector<CStlObject*> out;
  for (CStlObject* part : selection_)
    if (!IsAssembly(part)) out.push_back(part);
  if (sameKind != nullptr)
    *sameKind = std::all_of(out.begin(), out.end(), [&](const CStlObject* p) { return p->importKind == out[0]->importKind; });
  return out;
}

Check CStlImportSession::StorePage() {
  if (!PageShown()) return std::nullopt;
  for (CStlObject* part : selection_)
    if (Check refused = page_.StorePart(*part, units_)) return refused;
  return std::nullopt;
}

void CStlImportSession::LoadPage() {
  if (!PageShown()) return;
  bool sameKind = true;
  const std::vector<CStlObject*> parts = SelectedParts(&sameKind);
  page_.ShowPart(*parts.front(), units_, fileUnit_, sameKind);
}

void CStlImportSession::SetSelection(const std::vector<const CStlObject*>& parts) {
  (void)StorePage();  // a page that would not store is dropped with the old selection
  selection_.clear();
  for (const std::unique_ptr<CStlObject>& p : parts_)
    if (std::find(parts.begin(), parts.end(), p.get()) != parts.end()) selection_.push_back(p.get());
  LoadPage();
}

void CStlImportSession::SelectPart(const CStlObject* part, bool toggle) {
  std::vector<const CStlObject*> next;
  if (part != nullptr && toggle) next.assign(selection_.begin(), selection_.end());
  if (part != nullptr) {
    const auto at = std::find(next.begin(), next.end(), part);
    if (at != next.end())
      next.erase(at);
    else
      next.push_back(part);
  }
  SetSelection(next);
}

void CStlImportSession::SelectParts(const std::vector<const CStlObject*>& parts) {
  std::vector<const CStlObject*> next;
  for (const CStlObject* p : parts)
    if (!IsAssembly(p)) next.push_back(p);
  SetSelection(next);
}

std::string CStlImportSession::NoSelectionText() const {
  return IsSelected(parts_[0].get()) ? std::string(kStlAssemblyName) + " Selected" : "No Selection";
}

std::size_t CStlImportSession::DeleteSelected() {
  std::size_t removed = 0;
  for (std::size_t i = parts_.size(); i-- > 1;)
    if (IsSelected(parts_[i].get())) {
      parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(i));
      ++removed;
    }
  selection_.clear();
  if (removed > 0) UpdateBoundsAndStatus();
  return removed;
}

std::size_t CStlImportSession::NewAssembly() {
  DropGroup();
  CStlObject& assembly = *parts_[0];
  assembly.Reset();
  assembly.name = kStlAssemblyName;
  const std::size_t removed = parts_.size() - 1;
  while (parts_.size() > 1) parts_.pop_back();
  selection_.clear();
  if (removed > 0) UpdateBoundsAndStatus();
  return removed;
}

void CStlImportSession::UnhideAll() {
  for (std::unique_ptr<CStlObject>& p : parts_) p->visible = 1;
}

void CStlImportSession::ToggleVisibility(CStlObject& part) {
  if (IsAssembly(&part)) {
    const std::int32_t next = part.visible ? 0 : 1;
    for (std::unique_ptr<CStlObject>& p : parts_) p->visible = next;
  } else {
    part.visible = part.visible ? 0 : 1;
  }
}

bool CStlImportSession::Rename(CStlObject& part, const std::string& name) {
  if (name.empty()) return false;
  part.name = name;
  return true;
}

void CStlImportSession::ResetFileUnit() { fileUnit_ = units_.Category(kStlLengthCategory).current; }

void CStlImportSession::SetFileUnit(std::int32_t unit) {
  const auto count = static_cast<std::int32_t>(units_.Category(kStlLengthCategory).units.size());
  if (unit < 0 || unit >= count) return;
  (void)StorePage();
  fileUnit_ = unit;
  LoadPage();  // the extents and automatic steps follow the unit
}

void CStlImportSession::UpdateBoundsAndStatus() {
  BoundingBox all;
  for (std::size_t i = 1; i < parts_.size(); ++i) {
    const BoundingBox& b = parts_[i]->bounds;
    if (b.IsEmpty()) continue;
    all.Extend({b.min[0], b.min[1], b.min[2]});
    all.Extend({b.max[0], b.max[1], b.max[2]});
  }
  parts_[0]->bounds = all;
  if (all.IsEmpty()) {
    status_.clear();
    return;
  }
  const std::string& unit = units_.Category(kStlLengthCategory).units[static_cast<std::size_t>(fileUnit_)].name;
  status_ = "Min{" + G(all.min[0]) + "; " + G(all.min[1]) + "; " + G(all.min[2]) + "} Max{" + G(all.max[0]) + "; " +
            G(all.max[1]) + "; " + G(all.max[2]) + "} Size {" + G(all.Extent(0)) + ", " + G(all.Extent(1)) + ", " +
            G(all.Extent(2)) + "} " + unit;
}

StlImportResult CStlImportSession::Import(CKelviaDoc& doc) {
  StlImportResult result;
  if ((result.refused = StorePage())) return result;
  std::vector<CStlObject*> chosen;
  if (IsSelected(parts_[0].get())) {
    for (std::size_t i = 1; i < parts_.size(); ++i) chosen.push_back(parts_[i].get());
  } else {
    chosen = SelectedParts();
  }
  if (chosen.empty()) return result;
  result.made = ImportStlParts(doc, *parts_[0], chosen, fileUnit_, group_, &result.failed);
  if (group_ && group_->GetChildCount() > 0)
    for (CStlObject* part : chosen) part->visible = 0;
  return result;
}

}  // namespace modeller

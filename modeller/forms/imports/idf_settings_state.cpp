#include "modeller/forms/imports/idf_settings_state.hpp"

#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

void CIdfSettingsState::Refresh(const IdfLoadedFiles& files) {
  dropped_.clear();
  rows_ = BuildIdfRows(files, &dropped_);
  boardName_.clear();
  if (files.loadedBoard) {
    try {
      boardName_ = IdfText(files.loadedBoard.Get(), &IIdfBoard::GetName);
    } catch (const IdfCallError&) {
      // The name stays empty.
    }
  }
  componentsPrecision = 0.0;
}

std::pair<std::string, bool> CIdfSettingsState::ChangeFilter(int kind, const std::string& shownText) {
  if (kind < 0 || kind > 3) return {shownText, kind_ != 0};
  if (kind_ != 0) texts_[static_cast<std::size_t>(kind_)] = shownText;
  kind_ = kind;
  return {kind_ == 0 ? std::string() : texts_[static_cast<std::size_t>(kind_)], kind_ != 0};
}

bool CIdfSettingsState::ApplySelection(std::uint8_t value, const std::string& text, const LengthParser& parse) {
  IdfSelectionFilter filter;
  filter.kind = static_cast<IdfFilterKind>(kind_);
  if (filter.kind == IdfFilterKind::kSmallerThan) {
    const std::optional<double> threshold = parse ? parse(text) : std::nullopt;
    if (!threshold) return false;
    filter.sizeThreshold = *threshold;
  } else {
    filter.prefix = text;
  }
  ApplySelectionFilter(rows_, filter, value);
  return true;
}

Ref<CNewPcbObj> CIdfSettingsState::Finish(const IdfLoadedFiles& files, const std::string& folder,
                                          const BoardConverter& convert, IModelDocument* document,
                                          std::string& message) const {
  message.clear();
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  pcb->SetName(boardName_);
  pcb->SetFlags(0, 0x10);  // shown closed in the object tree
  if (!files.loadedBoard) return pcb;
  const PreciseOutlineRequest outline{folder, {holesPrecision, importCutouts, importHoles}, convert};
  IdfConversionOptions options;
  options.importVias = importVias;
  options.componentsPrecision = componentsPrecision;
  options.preciseOutline = preciseOutline ? &outline : nullptr;
  const IdfConversionResult result = ConvertToLayeredPcb(*pcb, *files.loadedBoard, rows_, options, document);
  if (!result.refusal.empty()) {
    message = "The board cannot be imported: " + result.refusal + ".";
    return {};
  }
  message = result.message;
  if (!result.finished) return {};
  std::vector<std::string> dropped = dropped_;
  dropped.insert(dropped.end(), result.dropped.begin(), result.dropped.end());
  if (!dropped.empty()) message += (message.empty() ? "" : "\n") + DroppedPartsText(dropped);
  if (!result.overlaps.empty())
    message += (message.empty() ? "" : "\n") + DroppedPartsText(result.overlaps, 5, "pairs overlapping") +
               "\nThe model check lists the overlapping parts until one of each pair is moved or trimmed: "
               "Model Check > Component Conflicts > Trim All cuts the later of each pair back to the earlier.";
  return pcb;
}

}  // namespace modeller

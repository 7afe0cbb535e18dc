// The pin-fin and plate-fin heat sinks' dialogs without a window: one sink layout, two sets of
// pages on tabs (the fin kind chooses the set). Every page works on the working copy of the
// layout the object carries while the dialog is open; OK and Apply check the pages in order, test
// that the fins fit on the base and rebuild; Cancel puts the opening layout and name back.
#pragma once

#include <vector>

#include "modeller/forms/parametric/layout_copy_form.hpp"

namespace modeller {

class CHeatSinkPinsObj;
class CHeatSinkPinsLayout;

namespace heat_sink_controls {
inline constexpr int kTabs = 11029;  // the tabs: a choice of the page, also for a script
// Base
inline constexpr int kName = 10415, kBaseWidth = 10438, kBaseLength = 10439, kBaseThickness = 10440;
inline constexpr int kBaseProperties = 10442, kCompactModel = 11116;
// Pins and Plate Fins
inline constexpr int kPinType = 11035, kCountAcross = 10416, kCountAlong = 10418;
inline constexpr int kFinHeight = 10429, kFinLength = 10427, kFinWidth = 10426, kTapered = 11033, kTipWidth = 11034;
// Sink Type
inline constexpr int kFabrication = 11036;  // "&Extruded/Cast", "&Bonded"
inline constexpr int kGrooveWidth = 11040, kGrooveDepth = 11041, kAdhesive = 11054, kAdhesiveMaterial = 11042;
inline constexpr int kFinProperties = 10431;
// Options and Margins
inline constexpr int kMarginLeft = 10412, kMarginRight = 10411, kMarginFront = 10414, kMarginBack = 10413;
inline constexpr int kOffsetAcross = 10422, kOffsetAlong = 10423;
// Grid
inline constexpr int kCellsBetween = 11269, kCellsHeight = 11270, kCellsLength = 11271;
// The plate-fin dialog's own
inline constexpr int kLibrary = 11440;
}  // namespace heat_sink_controls

namespace heat_sink_messages {
inline constexpr int kCountAboveOne = 1304, kTipWidth = 1307, kOffsets = 485, kNoFit = 1113, kGroove = 1345;
}

// The pages, each a panel of the dialog; a dialog shows some of them in its own order.
enum class HeatSinkPage : int { kBase, kPins, kPlateFins, kSinkType, kPinOptions, kPlateMargins, kGrid };

class CHeatSinkDlgForm : public CLayoutCopyForm<CHeatSinkPinsLayout> {
 public:
  // The pages by the layout's fin kind (the object must hold a sink layout).
  CHeatSinkDlgForm(FormHost host, CHeatSinkPinsObj& object);

  bool IsPlateFin() const { return plate_; }
  const std::vector<HeatSinkPage>& Pages() const { return pages_; }
  static const char* PageTitle(HeatSinkPage page);
  // The position of the page shown; the next dialog of the same kind opens on the last one stored.
  int Page() const { return page_; }
  void SelectPage(int index);
  // The panel of a page, -1 when the dialog has none.
  int PanelOf(HeatSinkPage page) const;

  // The kind of the property set "Properties..." opened last (its window is that kind's).
  std::int32_t EditedSetKind() const { return editedKind_; }

 protected:
  void OnOpen() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  Check Validate() override;
  void StoreProperties() override;

 private:
  Check ValidatePage(HeatSinkPage page) const;
  Check ValidateFit();
  void WriteLayout();
  PressOutcome EditSet(CModelProps* set);
  std::int32_t editedKind_ = -1;
  PressOutcome ChooseAdhesive();
  PressOutcome OpenLibrary();
  // The members from the working copy.
  void ReadWorking();

  bool plate_ = false;
  std::vector<HeatSinkPage> pages_;
  std::int32_t page_ = 0;
  int pageConfirmed_ = 0;

  double baseWidth_ = 0, baseLength_ = 0, baseThickness_ = 0;
  std::int32_t compact_ = 0;
  std::int32_t pinType_ = 0;  // 0 solid block, 1 cylinder
  double countAcross_ = 0, countAlong_ = 0;
  double finHeight_ = 0, finLength_ = 0, finWidth_ = 0, tipWidth_ = 0;
  std::int32_t tapered_ = 0;
  std::int32_t fabrication_ = 0;
  double grooveWidth_ = 0, grooveDepth_ = 0, adhesiveConductivity_ = 0;
  double margins_[4] = {0, 0, 0, 0};  // left, right, front, back
  double offsets_[2] = {0, 0};        // widthwise, lengthwise
  double cells_[3] = {0, 0, 0};       // between fins, along the fin height, along the plate length
};

}  // namespace modeller

// The category tree of the Model Check window without a window: its ten items, their labels
// with the number of findings, the state images, switching a category from its icon, and when
// "&Update" is enabled.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modeller/document/settings/model_error_settings.hpp"

namespace modeller {

// Images of the tree's image list.
enum CheckTreeImage : std::int32_t {
  kImageConflicts = 0,
  kImageWarnings = 1,
  kImageCategoryOff = 2,
  kImageCategoryOn = 3,
  kImageCategoryFixed = 4,  // on, and not switchable
};

// Which page an item shows.
enum class CheckPage { kPlaceholder, kComponentConflicts, kPropertyConflicts, kCloselySpaced, kMates, kFanVelocity,
                       kConductivity, kMiscellaneous };

struct CheckTreeItem {
  const char* name;
  std::int32_t mask;
  std::int32_t parent;  // index of the parent item, -1 for a root
  CheckPage page;
};

inline constexpr std::array<CheckTreeItem, 10> kCheckTreeItems{{
    {"Conflicts", 1, -1, CheckPage::kPlaceholder},
    {"Warnings", 2, -1, CheckPage::kPlaceholder},
    {"Component Conflicts", 4, 0, CheckPage::kComponentConflicts},
    {"Properties Conflicts", 2048, 0, CheckPage::kPropertyConflicts},
    {"Closely Spaced", 1024, 1, CheckPage::kCloselySpaced},
    {"Mates", 4096, 1, CheckPage::kMates},
    {"Properties", 16, 1, CheckPage::kPlaceholder},
    {"Fan Velocity", 128, 6, CheckPage::kFanVelocity},
    {"Thermal Conductivity", 256, 6, CheckPage::kConductivity},
    {"Miscellaneous", 512, 6, CheckPage::kMiscellaneous},
}};

// The pages other code opens by number (0 to 6), as tree item indexes.
inline constexpr std::array<std::int32_t, 7> kOpenablePages{2, 3, 4, 5, 7, 8, 9};

inline constexpr const char* kCannotSwitchText = "You cannot change state of this item";

struct CheckTreeLabel {
  std::string text;   // "Name (count)"
  std::int32_t image;
};

class CheckTreeForm {
 public:
  explicit CheckTreeForm(CModelErrorSettings& settings) : settings_(settings) {}

  // Every item's label and image from the current findings and category switches.
  std::array<CheckTreeLabel, kCheckTreeItems.size()> Labels() const;

  // A click on an item's icon. Refused (false, `message` set) for an item that may not be
  // switched; otherwise the item and every item below it are switched together (true): the
  // document is then modified and the checks run again.
  bool ClickIcon(std::int32_t item, std::string& message);

  // "&Update" is enabled exactly while the automatic update is off.
  bool UpdateEnabled() const { return settings_.autoUpdate == 0; }
  void SetAutomaticUpdate(bool on) { settings_.autoUpdate = on ? 1 : 0; }

  // The tree item of an openable page number; -1 outside 0 to 6.
  static std::int32_t ItemOfPage(std::int32_t number);

 private:
  void SetCategoryOn(std::int32_t item, std::int32_t value);
  CModelErrorSettings& settings_;
};

}  // namespace modeller

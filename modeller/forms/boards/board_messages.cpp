#include "modeller/forms/boards/board_messages.hpp"

#include <array>
#include <utility>

namespace modeller {

std::string BoardMessageText(int id) {
  namespace m = board_messages;
  static constexpr std::array<std::pair<int, const char*>, 19> kTexts{{
      {m::kCaption, "PCB Layout"},
      {m::kSelectComponent, "Please select a component name"},
      {m::kHeightAbove, "Please specify height >= 0"},
      {m::kSelectToUpdate, "Please select a component you wish to update"},
      {m::kLayersSum, "The sum of layers is not equal to the board thickness"},
      {m::kValidName, "Please specify a valid name"},
      {m::kOneLayer, "Please specify at least one layer"},
      {m::kNumber, "Please enter a number"},
      {m::kRefDes, "Please enter a valid reference designator"},
      {m::kConductivity, "Please specify thermal conductivity >= 0"},
      {m::kThickness, "Please specify Thickness > 0"},
      {m::kXRange, "Please specify X max >=  X min"},
      {m::kYRange, "Please specify Y max >=  Y min"},
      {m::kDeleteAllComponents, "Are you sure you want to delete all component?"},
      {m::kDeleteAllCutouts, "Are you sure you want to delete all cutouts?"},
      {m::kDeleteAllLayers, "Are you sure you want to delete all layers?"},
      {m::kDeleteComponent, "Are you sure you want to delete this component?"},
      {m::kDeleteCutout, "Are you sure you want to delete this cutout?"},
      {m::kDeleteLayer, "Are you sure you want to delete this layer?"},
  }};
  for (const auto& [number, text] : kTexts)
    if (number == id) return text;
  return {};
}

Refusal BoardRefusal(int message, int control) { return {message, BoardMessageText(message), control}; }

}  // namespace modeller

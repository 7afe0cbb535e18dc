// The board dialogs' fixed messages by number, and refusals made of them.
#pragma once

#include <string>

#include "modeller/forms/frame/refusal.hpp"

namespace modeller {

namespace board_messages {
inline constexpr int kCaption = 4309;
inline constexpr int kSelectComponent = 4310, kHeightAbove = 4312, kSelectToUpdate = 4313, kLayersSum = 4314;
inline constexpr int kValidName = 4316, kOneLayer = 4317, kNumber = 4318, kRefDes = 4321, kConductivity = 4322;
inline constexpr int kThickness = 4323, kXRange = 4324, kYRange = 4325;
inline constexpr int kDeleteAllComponents = 4337, kDeleteAllCutouts = 4338, kDeleteAllLayers = 4339;
inline constexpr int kDeleteComponent = 4340, kDeleteCutout = 4341, kDeleteLayer = 4342;
}  // namespace board_messages

// Empty for a number the board dialogs have no text for.
std::string BoardMessageText(int id);
Refusal BoardRefusal(int message, int control);

}  // namespace modeller

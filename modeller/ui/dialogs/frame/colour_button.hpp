// A colour button of a property dialog: its face shows the colour the form holds (0x00BBGGRR, as
// objects store colours), and a click offers the colour chooser through the program's prompt,
// over the dialog, with the custom colours the user kept in this run; a colour chosen goes to the
// form and onto the face.
#pragma once

#include <cstdint>
#include <functional>

namespace modeller {

class CPropertyPanel;

void BindColourButton(CPropertyPanel& dialog, int id, int panel, std::function<std::uint32_t()> colour,
                      std::function<void(std::uint32_t)> set_colour);

}  // namespace modeller

// The enclosure's fixed sides in the views: a click on one stands for the model's root, and
// none is dragged.
#pragma once

namespace modeller {
class CNodeObj;
}

namespace modeller::ui {

bool IsFixedEnclosureSide(const CNodeObj* node);

}  // namespace modeller::ui

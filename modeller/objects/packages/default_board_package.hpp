// The IC package a layered board's "Add IC Package" places: a resistor model named "U1" (U2,
// U3 ... when taken) standing on the board solid's top face.
#pragma once

namespace modeller {

class CChipObj;
class CNewPcbObj;
class IModelDocument;

// Appended to the board, which holds it; the document gives the defaults (none: the kinds').
CChipObj* CreateDefaultChipObj(CNewPcbObj& board, IModelDocument* document);

}  // namespace modeller

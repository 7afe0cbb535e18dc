// Per-block lists of volume elements (boxes of cells), face elements (rectangles of cell
// faces) and triangular cells, entries e = 0..largest length (entry 0 never filled), filled by
// the element input in reading order and walked by the cell marking.
#pragma once

#include <cstdint>

#include "codes/code_word.hpp"
#include "state/store_array.hpp"

namespace solver {

// Volume-element kinds.
inline constexpr std::int32_t kVolBlock = 1, kVolSolid = 2, kVolPorous = 3, kVolTricell = 4, kVolGrdblk = 5,
                              kVolStubblk = 6;
// Face-element kinds: the face kinds of the code word (kFaceFan .. kFaceCyclic).

struct VolElem {
  std::int32_t iBeg = 0, iEnd = 0, jBeg = 0, jEnd = 0, kBeg = 0, kEnd = 0, kind = 0, elem = 0;
  Text<180> name, jexId;
};

struct FaceElem {
  std::int32_t orient = 0, plane = 0, aMin = 0, aMax = 0, bMin = 0, bMax = 0, kind = 0, elem = 0;
  Text<180> name, jexId;
};

using TriElem = VolElem;  // kind is always 4

struct ElementLists {
  StoreArray<VolElem, 2> VolElemList;    // (0..maxVol, ib)
  StoreArray<FaceElem, 2> FaceElemList;  // (0..maxFace, ib)
  StoreArray<TriElem, 2> TriElemList;    // (0..maxTricell, ib)
};

ElementLists& element_lists();
// Shorthands: VolElemList(e, ib), FaceElemList(e, ib), TriElemList(e, ib).
inline VolElem& VolElemList(std::int32_t e, std::int32_t ib) { return element_lists().VolElemList(e, ib); }
inline FaceElem& FaceElemList(std::int32_t e, std::int32_t ib) { return element_lists().FaceElemList(e, ib); }
inline TriElem& TriElemList(std::int32_t e, std::int32_t ib) { return element_lists().TriElemList(e, ib); }

void AllocateVolElems();
void AllocateFaceElems();
void AllocateTriElems();

}  // namespace solver

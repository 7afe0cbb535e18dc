// The layout of the code word, checked once where it is defined.
#include "codes/code_word.hpp"

namespace solver {

static_assert(kMaxElementIndex == kKindUnit - 1, "the index takes the bits below the kind");
static_assert(Code_Kind(Make_Code(kFaceCyclic, kMaxElementIndex)) == kFaceCyclic);
static_assert(Code_Index(Make_Code(kFaceCyclic, kMaxElementIndex)) == kMaxElementIndex);
static_assert(Code_Kind(-Make_Code(kCellSolid, 5)) == -kCellSolid && Code_Index(-Make_Code(kCellSolid, 5)) == -5,
              "a negative word decodes as the negation of its negation");

}  // namespace solver

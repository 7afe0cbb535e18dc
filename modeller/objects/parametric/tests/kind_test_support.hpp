// Shared by the parametric kinds' tests: an object on its kind's default layout, or on that
// layout as `change` edits it, built again from it; and an object's archive round trip.
#pragma once

#include <gtest/gtest.h>

#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

template <class Obj, class Layout>
Ref<Obj> OnLayout(Ref<Obj> object, void (*change)(Layout&)) {
  object->ResetLayout(nullptr);
  if (change != nullptr) {
    change(*object->Layout());
    object->ReleaseChildren();
    object->Rebuild();
  }
  return object;
}

// `object` stored, read back equal to it and stored again to the same bytes; `loaded`, when
// given, takes the copy read. Fatal when nothing is read: call it under ASSERT_NO_FATAL_FAILURE.
template <class Obj>
void ExpectRoundTrip(Obj& object, Ref<Obj>* loaded = nullptr) {
  const auto bytes = modeller::testing::Store(&object);
  Ref<Obj> read = modeller::testing::Load<Obj>(bytes);
  ASSERT_NE(read.get(), nullptr);
  EXPECT_TRUE(read->IsEqual(object));
  EXPECT_EQ(modeller::testing::Store(read.get()), bytes);
  if (loaded != nullptr) *loaded = read;
}

}  // namespace modeller

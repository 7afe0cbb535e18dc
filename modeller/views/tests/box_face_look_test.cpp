#include <gtest/gtest.h>

#include "common/appearance/textures.hpp"
#include "common/appearance/visual_props.hpp"
#include "modeller/views/box_face_look.hpp"

namespace modeller {
namespace {

// Local x along the container's -y, local y along its x.
common::CTransform Turned() {
  common::CTransform t;
  t.Rot.index = {1, 0, 2};
  t.Rot.sign = {1, -1, 1};
  return t;
}

TEST(BoxFaceLook, TextureCoordinatesFollowTheFacesRotationThePlacementAndTheTiles) {
  const common::TBox3D box{0, 0, 0, 2, 4, 1};
  const common::TPoint3D p{0.5, 1, 1};  // on the top face
  struct Case {
    const char* what;
    common::CTransform placement;
    std::int32_t rotation;
    bool stretch;
    float u, v;
  } cases[] = {
      {"stretched, unturned: u along x, v along y", {}, 0, true, 0.25f, 0.25f},
      {"a quarter turn: u along -y, v along x", {}, 1, true, 0.75f, 0.25f},
      {"placement turned: the look's x runs along -y", Turned(), 0, true, 0.75f, 0.25f},
      {"tiled: 200 / (100 pixels x 0.1 scale x tile 1) a unit", {}, 0, false, 10.0f, 20.0f},
  };
  for (const Case& c : cases) {
    FaceLook face;
    face.rotation = c.rotation;
    face.local_axis = 2, face.local_side = 1;
    const auto uv = FaceTexCoord(face, c.placement, box, p, c.stretch, 1.0, 0.1, 100, 100);
    EXPECT_FLOAT_EQ(uv[0], c.u) << c.what;
    EXPECT_FLOAT_EQ(uv[1], c.v) << c.what;
  }
  // The corners of a stretched face run 0..1.
  FaceLook top;
  top.local_axis = 2, top.local_side = 1;
  EXPECT_EQ(FaceTexCoord(top, {}, box, {0, 0, 1}, true, 1, 1, 8, 8), (std::array<float, 2>{0, 0}));
  EXPECT_EQ(FaceTexCoord(top, {}, box, {2, 4, 1}, true, 1, 1, 8, 8), (std::array<float, 2>{1, 1}));
}

TEST(BoxFaceLook, PerFaceLooksGiveEachFaceItsOwnThroughThePlacement) {
  common::Ref<common::CTexture> bricks(new common::CTexture("Bricks"));
  common::Ref<common::CVisualPropsFaced> look(new common::CVisualPropsFaced(0x0000FF));
  const auto plain = BoxFaceLooks(*look, Turned());
  EXPECT_FALSE(AnyTextured(plain));
  for (const FaceLook& f : plain) EXPECT_EQ(f.colour, 0x0000FFu);
  look->SetFaceTexture(0, 1, bricks.get(), 3);  // the look's x-max
  look->SetFaceColor(1, 0, 0x00FF00);           // its y-min
  const auto faces = BoxFaceLooks(*look, Turned());
  ASSERT_TRUE(AnyTextured(faces));
  // The container's y-min face is the look's x-max, its x-min the look's y-min.
  EXPECT_EQ(faces[2].texture, bricks.get());
  EXPECT_EQ(faces[2].rotation, 3);
  EXPECT_EQ(faces[0].texture, nullptr);
  EXPECT_EQ(faces[0].colour, 0x00FF00u);
  for (int n : {1, 3, 4, 5}) EXPECT_EQ(faces[static_cast<std::size_t>(n)].texture, nullptr) << n;
  // One texture on the whole object: every face, with its rotation.
  common::Ref<common::CVisualPropsSolid> solid(new common::CVisualPropsSolid);
  solid->SetTexture(bricks.get(), 2);
  for (const FaceLook& f : BoxFaceLooks(*solid, {})) {
    EXPECT_EQ(f.texture, bricks.get());
    EXPECT_EQ(f.rotation, 2);
  }
}

}  // namespace
}  // namespace modeller

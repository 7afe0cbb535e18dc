#include "modeller/ui/views/view_3d_looked_shapes.hpp"

#include <GL/glew.h>

#include "common/appearance/texture_mapping.hpp"
#include "common/appearance/textures.hpp"
#include "common/appearance/visual_props.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/ui/views/view_3d_shapes.hpp"
#include "modeller/ui/views/view_gadgets.hpp"
#include "modeller/views/box_face_look.hpp"
#include "modeller/views/self_drawn_shapes.hpp"
#include "modeller/views/shape_faces_3d.hpp"

namespace modeller::ui {

namespace {

struct LocalSink {
  void Normal(const double n[3]) { glNormal3dv(n); }
  void Vertex(const double p[3]) { glVertex3dv(p); }
};

// The side's coordinates: round the rim and up, turned by the top's quarter turns.
std::array<float, 2> SideTexCoord(const FaceLook& top, const common::CTexture& texture, const ShapeFacePart& side,
                                  const ShapeFaceVertex& v, double z0, double z1, double model_size, int width, int rows) {
  const int r = ((top.rotation % 4) + 4) % 4;
  const int direction = r >= 2 ? -1 : 1;
  const auto coord = [&](double lo, double hi, double x, int pixels) {
    return common::TexCoord(texture.stretch(), static_cast<float>(texture.tileSize()), static_cast<float>(lo),
                            static_cast<float>(hi), static_cast<float>(x), direction, static_cast<float>(model_size),
                            static_cast<float>(pixels));
  };
  const float round = coord(0, side.rim, v.around, r % 2 == 0 ? width : rows);
  const float up = coord(z0, z1, v.p.z, r % 2 == 0 ? rows : width);
  return r % 2 == 0 ? std::array<float, 2>{round, up} : std::array<float, 2>{up, round};
}

void DrawLookedSlab(const CPreprocObj& o, const ShapeSlab& slab, double model_size, gui::GlTextureCache& textures) {
  CCompObj& node = *o.GetNode();
  common::CVisualProps& look = *node.GetVisualProps();
  const double* size = slab.size;
  double m[16];
  slab.placement.GetMatrix4(m, false);
  glPushMatrix();
  glMultMatrixd(m);
  const std::vector<ShapeFacePart> parts = ShapeFaceParts(o.GetGeomKind(), size);
  if (parts.empty()) {
    // Tetrahedra, pyramids and domes take the look's colour, no texture.
    GlColour(look.GetColor());
    const common::CTransform identity;
    LocalSink sink;
    glBegin(GL_TRIANGLES);
    ShapeEmitter<LocalSink>(sink, identity, size, SecondHeightOf(node)).Faces(o.GetGeomKind());
    glEnd();
    glPopMatrix();
    return;
  }
  // The looks of the faces in the object's own axes; a whole-object texture on all six.
  const std::array<FaceLook, 6> faces = BoxFaceLooks(look, common::CTransform());
  const common::TBox3D box{0, 0, 0, size[0], size[1], size[2]};
  const double e = o.GetGeomKind() == kGeomDisk ? PlanarDiskThickness(size[0], size[1]) : 0;
  const double z0 = e > 0 ? -e / 2 : 0, z1 = e > 0 ? e / 2 : size[2];
  for (const ShapeFacePart& part : parts) {
    const FaceLook& f = faces[static_cast<std::size_t>(part.face)];
    const common::TextureCache* image = BeginFaceLook(f, textures);
    const bool textured = image != nullptr;
    glBegin(GL_TRIANGLES);
    for (const ShapeFaceVertex& v : part.triangles) {
      if (textured) {
        const std::array<float, 2> uv =
            part.side ? SideTexCoord(f, *f.texture, part, v, z0, z1, model_size, image->image_width, image->image_height)
                      : FaceTexCoord(f, common::CTransform(), box, v.p, f.texture->stretch(), f.texture->tileSize(),
                                     model_size, image->image_width, image->image_height);
        glTexCoord2f(uv[0], uv[1]);
      }
      glNormal3d(v.n.x, v.n.y, v.n.z);
      glVertex3d(v.p.x, v.p.y, v.p.z);
    }
    glEnd();
    if (textured) glDisable(GL_TEXTURE_2D);
  }
  glPopMatrix();
}

}  // namespace

const common::TextureCache* BeginFaceLook(const FaceLook& face, gui::GlTextureCache& textures) {
  const common::TextureCache* image = face.texture != nullptr ? face.texture->PrepareImage() : nullptr;
  if (image == nullptr || !textures.Bind(image, image->cache_width, image->cache_height, image->bgr.data())) {
    GlColour(face.colour);
    return nullptr;
  }
  glEnable(GL_TEXTURE_2D);
  glColor3ub(255, 255, 255);  // the picture as it is, lit
  return image;
}

void DrawLookedShape(const CPreprocObj& o, const common::CTransform& placement, double model_size,
                     gui::GlTextureCache& textures) {
  CCompObj& node = *o.GetNode();
  double size[3];
  node.GetSize(size);
  const common::TPoint3D shift{placement.Trans[0] - o.GetTransform().Trans[0],
                               placement.Trans[1] - o.GetTransform().Trans[1],
                               placement.Trans[2] - o.GetTransform().Trans[2]};
  // A slab of a cylinder or prism that cut-outs split shows the look as a whole shape would.
  for (const ShapeSlab& slab : DrawnSlabs(o, size, shift)) DrawLookedSlab(o, slab, model_size, textures);
}

void DrawLookedUnitFaces(const CPreprocObj& o, const RenderedShapes& shapes, const std::vector<std::int8_t>& faces,
                         double model_size, gui::GlTextureCache& textures) {
  const std::array<FaceLook, 6> looks = BoxFaceLooks(*o.GetNode()->GetVisualProps(), o.GetTransform());
  // The looks come in the container's faces; the triangles name the outline's own.
  std::array<int, 6> of_own{0, 1, 2, 3, 4, 5};
  for (int n = 0; n < 6; ++n) {
    const FaceLook& f = looks[static_cast<std::size_t>(n)];
    const int own = f.local_axis * 2 + f.local_side;
    if (own >= 0 && own < 6) of_own[static_cast<std::size_t>(own)] = n;
  }
  const common::TBox3D& box = o.GetBox();
  for (std::size_t i = 0; i < shapes.faces.size() && i < faces.size(); ++i) {
    const int own = faces[i] >= 0 && faces[i] < 6 ? faces[i] : 0;
    const FaceLook& f = looks[static_cast<std::size_t>(of_own[static_cast<std::size_t>(own)])];
    const common::TextureCache* image = BeginFaceLook(f, textures);
    const PlacedTriangle& t = shapes.faces[i];
    glBegin(GL_TRIANGLES);
    glNormal3d(t.normal.x, t.normal.y, t.normal.z);
    for (const common::TPoint3D& p : t.v) {
      if (image != nullptr) {
        const auto uv = FaceTexCoord(f, o.GetTransform(), box, p, f.texture->stretch(), f.texture->tileSize(), model_size,
                                     image->image_width, image->image_height);
        glTexCoord2f(uv[0], uv[1]);
      }
      glVertex3d(p.x, p.y, p.z);
    }
    glEnd();
    if (image != nullptr) glDisable(GL_TEXTURE_2D);
  }
}

}  // namespace modeller::ui

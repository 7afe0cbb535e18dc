// The 3D model view: the open project's model in perspective on a GL canvas, through the camera
// of the headless views, each object's box shaded in its component-type colour (custom colours
// where the node shows them, wireframe nodes as edges), the current object's edges in the
// current-object colour. A click makes the object under it current (Ctrl+click toggles it in
// the selection); with the select tool a drag from an object moves the current object (snapped
// onto other objects' faces or the step, one undo step at the release, Esc drops it), one from
// empty space draws a rubber band that adds what it meets to the selection; the pan/rotate tool's drag and the middle
// button turn the model about its centre, the zoom tool's drag zooms (Esc drops either), the wheel zooms about the
// cursor; Home shows the model from the default direction again. While the distance measurement is open, the snap point
// under the cursor shows blue and a click hands it over. The paint, rotate-texture, pick-colour and mate tools light
// the face (or object) under the cursor and act on it at a click; objects in their custom colours show their colours
// and textures face by face. The triad (bottom left) and the gravity arrow (top left) show the view's orientation; a
// double click on the arrow opens the Global Conditions.
//
// C3DView's files, one concept each:
//   view_3d.cpp            the canvas, camera, drawing of the objects, mouse and keys
//   view_3d_pick.cpp       picking by GL selection
//   view_3d_move.cpp       the move drag of the current object
//   view_3d_measure.cpp    the distance measurement's snap points
//   view_3d_paint.cpp      the face tools and the custom looks of box faces
//   view_3d_decor.cpp      labels, the current object's axes, the room's grid, the sun marker
//   view_3d_gadgets.cpp    the triad and the gravity arrow
//   view_3d_elements.cpp   the solver elements shown in grid mode
// Its helpers of their own: view_3d_arrays (vertex arrays), view_3d_symbols (the symbols of
// the component kinds), view_3d_looked_shapes (shapes in their custom looks).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "modeller/document/app/update_listener.hpp"
#include "modeller/solver-run/control/run_services.hpp"
#include "platform/gui/dib_image.hpp"
#include "modeller/views/doc_manipulators.hpp"
#include "modeller/views/snap_points_3d.hpp"
#include "modeller/views/camera_3d.hpp"
#include "modeller/views/decor_3d.hpp"
#include "modeller/views/selection_pick.hpp"
#include "modeller/views/view_history.hpp"
#include "modeller/ui/views/view_3d_arrays.hpp"
#include "modeller/ui/views/view_3d_symbols.hpp"
#include "modeller/ui/views/view_gadgets.hpp"
#include "platform/gui/gl_canvas.hpp"
#include "platform/gui/gl_textures.hpp"

namespace modeller {
class CAppObj;
class CCompObj;
class CPreprocObj;
class CGridUi;
class CKelviaDoc;
class CPreprocModelData;
struct CSolvElem3DDraw;
}  // namespace modeller

namespace modeller::ui {

// The first 3D view made answers the solver runs' picture requests (and gives the project file's
// header its picture) until it goes.
class C3DView : public gui::GlCanvas,
                public IUpdateListener,
                public IViewStateHolder,
                public IProjectReports,
                public IModelPicture {
 public:
  // `grid_editor`: the open document's (grid mode's solver-cell switch), or none.
  // `post_command`: runs a command of the main window later (the dialogs a double click opens).
  C3DView(wxWindow* parent, wxWindowID id, CAppObj& app, std::function<CGridUi*()> grid_editor = {},
          std::function<void(int command)> post_command = {});
  ~C3DView() override;

  // Draws the scene into the back buffer (a paint then shows it); false without a GL context.
  bool Render();
  const C3DCamera& Camera() const { return camera_; }
  // The object drawn nearest under the client pixel (a 3 x 3 pick region), or null; `face`: the
  // face of its box (in the container's axes) hit, -1 for a shape other than a box or an edge;
  // `hit`: the nearest point hit. By GL selection; without a GL context the boxes are
  // projected (the box's face the ray enters, where it enters).
  CNodeObj* PickAt(int x, int y, int* face = nullptr, common::TPoint3D* hit = nullptr);
  // The objects drawn in the band (client pixels): one wholly inside once, one its edges cut
  // once for each pick region hitting it.
  std::vector<CNodeObj*> PickInRect(const PixelRect& band);
  // Off: boxes projected even with a GL context (what the benchmark compares).
  void PickBySelection(bool on) { pick_by_selection_ = on; }
  void ShowWholeModel();
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

  // The view's history: states saved after each turn, zoom and reset.
  void CaptureViewState(CViewUndoState& state) override;
  void ApplyViewState(const CViewUndoState& state) override;
  void ViewPrevious() { history_.StepBack(); }
  void ViewNext() { history_.StepForward(); }
  const CViewUndoQueue& History() const { return history_; }
  // The rubber band's corners while one is drawn (empty otherwise), client pixels.
  PixelRect RubberBand() const;

  // The run's picture: the model from the default view, 250 x 250 pixels with a white margin of
  // 10, as a 24-bit PCX file; the user's view is back afterwards. False, and no file, without
  // a GL context, framebuffer or disk.
  bool SaveViewImage(const std::string& path) override;
  // The report's 3D picture: the same drawing as a PNG.
  bool SaveModelPicture(const std::string& path) override;
  // Whether the objects are drawn from vertex arrays (the solver elements from a list) or
  // vertex by vertex (the same pixels).
  void UseVertexArrays(bool use) { vertex_arrays_ = use; }
  void SetCommandPoster(std::function<void(int command)> post_command) { post_command_ = std::move(post_command); }
  // The objects whose part of the vertex arrays was emitted, since the view was made: after an
  // edit, those the edit's notices named and those it changed (a neighbour's cut pieces).
  std::uint64_t ObjectsEmitted() const { return objects_emitted_; }
  std::uint64_t VerticesUploaded() const { return arrays_.vertices_uploaded; }
  // The face (or, at -1, the whole object) the paint, texture, pick or mate tool lights.
  std::pair<const CNodeObj*, std::int32_t> ToolHover() const { return tool_hover_; }
  // The report is the document's (the application's reports take only the view's picture).
  bool WriteProjectReport(const std::string&, int, bool) override { return false; }

 private:
  // The model drawn whole from the default direction into a 250-pixel square, the user's view
  // kept; false without a model or a context.
  bool RenderPicture(gui::TDIBMem& dib);
  CKelviaDoc* Document() const;
  // The document's model as the view draws and picks it, kept from one paint or pick to the
  // next and let go after every notification (an edit's nodes do not outlive it here).
  CPreprocModelData* ModelData();
  void DropModelData();
  void LayOutCamera(const CPreprocModelData* data);
  // The model through the camera into the bound framebuffer's viewport.
  void DrawModel(const CPreprocModelData& data);
  // The objects' faces and edges: from the view's vertex arrays, built again when the model
  // data or a node's marks change (`model_size`: what tiled textures are measured against).
  void DrawModelItems(const CPreprocModelData& data, double model_size);
  // One object's faces (then its edges) into the sink, `batch` the primitive the sink has begun
  // (0 none), changed as the object needs.
  template <class Sink>
  void EmitObjectFaces(const CPreprocObj& o, Sink& sink, unsigned& batch, bool room);
  template <class Sink>
  void EmitObjectEdges(const CPreprocObj& o, Sink& sink, unsigned& batch);
  template <class Sink>
  void EmitModelItems(const CPreprocModelData& data, Sink& sink);
  // Which build of the model data: the view's own count of builds and the data's serial (the 2D
  // views' paint may rebuild the shared data in place).
  std::uint64_t ModelDataBuild(const CPreprocModelData& data) const {
    return data_build_ * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(data.serial());
  }
  std::uint64_t ModelArraysKey(const CPreprocModelData& data) const;
  // The arrays from each object's kept part, emitted again only where it is stale.
  void BuildModelArrays(const CPreprocModelData& data);
  ObjectArrays EmitObjectArrays(const CPreprocObj& o, bool room);
  // Marks or notices that change a few objects' vertices but none of their counts: those
  // objects written over their places in the buffers; false where the whole is to be built.
  bool PatchModelArrays(const CPreprocModelData& data);
  // `same_data`: the model data of the arrays' build, whose cut pieces are the ones emitted.
  bool ObjectArraysStale(const CPreprocObj& o, const ObjectArrays& kept, bool room, bool same_data) const;
  std::uint32_t EdgeColour(const CPreprocObj& o) const;
  // A box in its own look, or what draws itself (a body's triangles or edges, a board's layers).
  void DrawApart(const CPreprocObj& o, const common::TBox3D& box, bool faces, double model_size);
  void DrawRubberBand();
  // Grid mode with the solver-grid cells shown: the elements in place of the objects.
  bool ShowsSolverElements() const;
  void DrawSolverElements();
  void DrawElementRecords(const std::vector<CSolvElem3DDraw>& records);
  // A box of the model as drawn: moved with the current object while it is dragged.
  common::TPoint3D DragShift(std::uint32_t flags) const;
  common::TBox3D Shifted(const common::TBox3D& box, std::uint32_t flags) const;
  common::CTransform Shifted(const common::CTransform& placement, std::uint32_t flags) const;
  // The rubber band's objects added to the selection, the root and the container edited never.
  void SelectInRect();
  // Selection passes over the objects given, under a pick region centred at GL window (x, y);
  // `buffer`: the program's buffer size for the kind of pick, grown as needed. Snap points go
  // in as boxes of half side `snap_half` under their object's name, their index and their
  // object's name again.
  std::vector<SelectionHit> SelectionPass(const std::vector<const CPreprocObj*>& objects, double x, double y,
                                          double width, double height, bool faces, int& buffer,
                                          const std::vector<SnapPoint>& snaps = {}, double snap_half = 0);
  // PickAt, and while measuring with `snap` given the snap point nearest the viewer under the
  // pixel, unless an object's face lies nearer (then none, and the face is picked).
  CNodeObj* PickPoint(int x, int y, int* face, common::TPoint3D* hit, std::optional<SnapPoint>* snap);
  void DrawForPick(const CPreprocObj& o, bool faces);
  std::uint32_t RegisterPickObject(CNodeObj* node);
  // Each object's picture under the camera, in the model data's order; kept while neither the
  // model data nor the camera changes (the hover picks at every move of the mouse).
  const std::vector<PictureBounds>& Pictures(const CPreprocModelData& data);
  CNodeObj* PickByProjection(const CPreprocModelData& data, int x, int y, int* face, common::TPoint3D* hit);
  void OnMouse(wxMouseEvent& event);
  // The select tool's drag from an object: the current object moved through the document's
  // manipulator, in the plane through the grabbed point across the pressed ray; the picture
  // follows, the model changes at the release.
  bool BeginMove(const wxPoint& at);
  void MoveTo(const wxPoint& at);
  void EndMove(bool commit);
  // While the distance measurement is open and the select tool is on: the snap point hovered,
  // drawn blue; a click hands the point (else the object and face) to the measurement.
  bool Measuring() const;
  // The snap points of the model data, collected once per build of it; where their boxes of
  // half side `half` lie in the window, kept while the camera stays (each hover reads them).
  const std::vector<SnapPoint>& SnapPoints(CKelviaDoc& doc, const CPreprocModelData& data);
  const std::vector<PictureBounds>& SnapPictures(CKelviaDoc& doc, const CPreprocModelData& data, double half);
  void HoverSnapPoint(const wxPoint& at);
  bool MeasureClick(const wxPoint& at);
  void DrawChosenSnapPoint(const CPreprocModelData& data);
  // The paint (3), rotate-texture (4), pick-colour (5) and mate (6) tools: the object and face
  // under the cursor as the tool keeps it (the face only where the tool can use it), lit while
  // hovered; a click acts on it.
  std::int32_t MouseTool() const;
  static bool IsFaceTool(std::int32_t tool) { return tool >= 3 && tool <= 6; }
  std::pair<CNodeObj*, std::int32_t> ToolPickAt(const wxPoint& at);
  void HoverTool(const wxPoint& at);
  void ToolClick(const wxPoint& at);
  // Whether the object's custom look differs face by face or shows a texture; such a box is
  // drawn in its look face by face (colours, textures).
  bool HasOwnFaces(const CPreprocObj& o) const;
  void DrawLookedBox(const CPreprocObj& o, const common::TBox3D& box, double model_size);
  // The hovered face or object and the faces of the mating being made, white over their colour.
  void DrawToolOverlays(const CPreprocModelData& data);
  // The select tool's object under the cursor, its edges in the current object's colour.
  void HoverSelect(const wxPoint& at);
  void ShowObjectTip(const wxPoint& at, CNodeObj* under);
  void DrawSelectHover(const CPreprocModelData& data);
  // The triad in panel 1, the gravity arrow in panel 2 (when gravity is not zero).
  void DrawGadgets();
  bool OnGravityArrow(const wxPoint& at) const;
  void OnDoubleClick(const wxMouseEvent& e);
  // Beside the objects (`objects_drawn`: not the solver elements in their place): their labels,
  // the current object's axes, the room's tile grid, the sun marker; the reference point's lines.
  void DrawDecorations(const CPreprocModelData& data, bool objects_drawn);
  void DrawLabels(const CPreprocModelData& data);
  void DrawGroupAxes(const CPreprocModelData& data);
  void DrawRoomGrid(const CPreprocModelData& data);
  void DrawReferenceLines(const CPreprocModelData& data);
  // The sun marker (over the whole model in build mode with heat transfer and the sun on); a
  // click on it does nothing, a double click opens the Global Conditions' heat page.
  std::optional<SunMarker3D> SunMarker(const CPreprocModelData& data) const;
  void DrawSunMarker(const CPreprocModelData& data);
  bool OnSunMarker(const wxPoint& at);
  class LabelTexts;
  void ReleaseLabelTextures();  // with the view's context current

  CAppObj& app_;
  std::shared_ptr<CPreprocModelData> data_;  // shared with the other views (CAppObj::ViewsModelData)
  const CKelviaDoc* data_doc_ = nullptr;
  bool data_stale_ = false;
  std::uint64_t data_build_ = 0;  // counts the model data built
  bool vertex_arrays_ = true;
  bool pick_by_selection_ = true;
  unsigned element_list_ = 0;  // the element pass's GL list, 0 none yet
  std::uint64_t element_list_key_ = 0;
  std::vector<CNodeObj*> pick_names_;  // a selection pass's names: index 0 none
  // The selection passes' buffers: they only grow, so a large model pays for growing once.
  struct PickBuffers {
    int point = kPointPickBuffer, rect = kRectPickBuffer;
  } pick_buffers_;
  std::vector<PictureBounds> pictures_;
  std::vector<SnapPoint> snap_points_;
  std::uint64_t snap_points_build_ = 0;
  std::vector<PictureBounds> snap_pictures_;
  std::uint64_t snap_pictures_build_ = 0;
  Matrix4 snap_pictures_camera_{};
  GLViewRect snap_pictures_viewport_;
  double snap_pictures_half_ = 0;
  std::uint64_t pictures_build_ = 0;
  Matrix4 pictures_camera_{};
  GLViewRect pictures_viewport_;
  ModelArrays arrays_;
  // Each object's part of the arrays, by its node, kept across builds of the model data.
  std::unordered_map<const CNodeObj*, ObjectArrays> object_arrays_;
  // The nodes the notices since the last build of the arrays named (their parts and those of
  // the objects below them are emitted again); all of them after a notice about the whole.
  std::unordered_set<const CNodeObj*> named_;
  bool all_named_ = true;
  bool arrays_room_ = false;  // the room's settings the parts were emitted with
  std::uint64_t arrays_build_ = 0;          // the model data's build the arrays were made of
  std::vector<const CNodeObj*> arrays_nodes_;  // their objects' nodes in order
  std::uint64_t objects_emitted_ = 0;
  std::function<CGridUi*()> grid_editor_;
  // The model, the triad (17 x 17 mm, bottom left) and the gravity arrow (top left).
  C3DCamera camera_{{{0, 0, 0, 0, 0, 0}, {2, 1, 0, 0, 17, 17}, {2, 2, 0, 0, 17, 17}}};
  bool fit_pending_ = true;
  bool armed_ = false, rotating_ = false, zooming_ = false, banding_ = false, refused_ = false, middle_ = false;
  wxPoint band_from_, band_to_;
  bool owns_header_picture_ = false;
  CViewUndoQueue history_{*this};
  wxPoint pressed_at_;
  std::unique_ptr<CDocManipulator> manipulator_;
  bool moving_ = false;
  common::TPoint3D grabbed_{0, 0, 0}, across_{0, 0, 1};                  // the grab plane's point and normal
  common::TPoint3D move_shift_{0, 0, 0};                                 // of the current object's picture
  std::pair<const CNodeObj*, std::int32_t> measure_hover_{nullptr, -1};  // compared, never read
  std::pair<const CNodeObj*, std::int32_t> tool_hover_{nullptr, -1};     // compared, never read
  std::string tip_;  // the tip shown, so that a move over the same object sets none
  const CNodeObj* select_hover_ = nullptr;                               // compared, never read
  std::function<void(int command)> post_command_;
  gui::GlTextureCache textures_;
  TGLAxesTriadSW triad_;
  TGLDirVector gravity_arrow_;
  SymbolDrawer3D symbols_;
  std::shared_ptr<LabelTexts> label_texts_;
};

}  // namespace modeller::ui

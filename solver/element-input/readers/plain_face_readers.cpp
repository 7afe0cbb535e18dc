// Face elements without items of their own (gauges, symmetry and cyclic planes) and the
// radiating surfaces: the face head, the rectangle's checks and the position echo.
#include <cstdlib>
#include <string>

#include "element-input/element_lists.hpp"
#include "element-input/file_access.hpp"
#include "element-input/listing_echo.hpp"
#include "element-input/reader_context.hpp"
#include "element-input/reader_steps.hpp"
#include "element-input/readers.hpp"
#include "elements/gauges.hpp"
#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {
namespace {

struct PlainFaceKind {
  Kind kind;
  std::int32_t face_kind;
  const char* routine;
  const char* word;  // of the element line
  const char* id_item;
  const char* name_item;
  const char* echo_word;
};

constexpr PlainFaceKind kHole{Kind::HOLE, kFaceHole, "get_HOLE", " GAUGE #", "<ID Hole>", "<Name Hole>", " GAUGE "};
constexpr PlainFaceKind kSymm{Kind::SYMM, kFaceSymm, "get_SYMM", " SYMM #", "<ID Symm>", "<Name Symm>", " SYMM  "};
constexpr PlainFaceKind kCyclic{Kind::CYCLIC, kFaceCyclic, "get_CYCLIC", " CYCLIC #", "<ID Cyclic>", "<Name Cyclic>",
                                " CYCLIC "};

ElementHead read_plain_face(const PlainFaceKind& k) {
  begin_reader(k.routine, k.word);
  const ElementHead head = read_face_head(k.kind, k.face_kind, k.id_item, k.name_item);
  if (echo_on()) {
    echo_heading(k.echo_word, head.name);
    echo_face_position(head.box);
  }
  return head;
}

}  // namespace

void get_HOLE() {
  const ElementHead head = read_plain_face(kHole);
  auto& h = holes();
  const std::int32_t ib = grid().CurBlock;
  h.ID_HOLE(head.n, ib) = head.id;
  h.iFace_HOLE(head.n, ib) = head.entry;
}

void get_SYMM() { read_plain_face(kSymm); }

void get_CYCLIC() { read_plain_face(kCyclic); }

void get_RADSRF() {
  begin_reader("get_RADSRF", " RADSRF #");
  set_element_id(-2);
  const ElementHead head = read_face_head(Kind::RADSRF, kFaceRadsrf, "", "<Name RadSrf>", false);
  const std::int32_t normal = head.box[0], plane = head.box[1];
  const bool faces_out = (plane == 0 && normal < 0) || (plane == grid().cNi && normal == 1) ||
                         (plane == grid().cNj && normal == 2) || (plane == grid().cNk && normal == 3);
  if (faces_out) Input_Error("Incorrect sign of the normal");
  const double emiss = current_file().read_real("emiss_RADSRF");
  if (emiss <= 0 || emiss > 1) Input_Error("emiss_RADSRF  must be >0 and <=1");
  radsrf_emissivity(head.n) = emiss;
  if (!echo_on()) return;
  echo_heading(" RADSRF ", head.name);
  IndexBox shown = head.box;
  shown[0] = std::abs(normal);
  echo_face_position(shown);
  echo_blank();
  echo_line(" Surface emissivity =" + e10_3(emiss));
}

}  // namespace solver::element_input

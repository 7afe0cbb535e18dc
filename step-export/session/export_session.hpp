// The STEP export session: the bodies finished so far with their names and colours, the shapes
// of the part being built and the bodies of the parametric group being built. The module keeps
// one session for the process, driven one call at a time from the caller's interface thread.
// Every operation returns 0 on success and non-zero on failure; nothing thrown leaves it, and a
// failed shape adds nothing anywhere, so names and colours stay paired with their bodies.
#pragma once

#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <string>
#include <vector>

#include "session/step_document.hpp"
#include "shapes/object_shape.hpp"

namespace meshford {

class ExportSession {
 public:
  // Starts a session named after the model. Shapes left by an unfinished session are dropped
  // too, so that no earlier body is written under a later object's name.
  int Begin(std::string model_name);

  // Builds one object's shape and adds it: to the part (part flag 1), to the group (part flag 0,
  // group flag 1), or as a finished body with its name and colour (both flags 0). Kinds without
  // a form and other flag combinations add nothing and succeed.
  int ProcessObject(std::uint32_t part_flag, std::int32_t group_flag, const ObjectDescription& description,
                    std::string name, std::uint32_t colour);

  // Adds a shape built elsewhere (an imported body's faceted solid) as ProcessObject adds a
  // built one.
  int AddShape(std::uint32_t part_flag, std::int32_t group_flag, const TopoDS_Shape& shape, std::string name,
               std::uint32_t colour);

  // Fuses the part's shapes into one body and adds it to the group (group flag exactly 1) or as
  // a finished body with the name and colour; the part is emptied in every case.
  int PartEnd(std::uint32_t group_flag, std::string name, std::uint32_t colour);

  // Fuses the group's bodies into one finished body with the name and colour; the group is
  // emptied in every case.
  int ParamEnd(std::string name, std::uint32_t colour);

  // Writes the finished bodies as a STEP file at `path`; 0 only when the file was written. With
  // no finished body nothing is written or emptied; otherwise the session is emptied.
  int End(const std::string& path, const StepHeader& header);

  const std::vector<NamedBody>& result_shapes() const { return result_shapes_; }
  std::size_t part_shape_count() const { return part_shapes_.size(); }
  std::size_t group_shape_count() const { return group_shapes_.size(); }

 private:
  void clear_shapes() noexcept;

  std::string model_name_;
  std::vector<NamedBody> result_shapes_;  // each body with its name and colour, so none can slip
  std::vector<TopoDS_Shape> part_shapes_;
  std::vector<TopoDS_Shape> group_shapes_;
};

}  // namespace meshford

/* Meshford's exported functions. Callers load the library and bind each export by name; the
 * pointer types below match the exports. All texts are 8-bit C strings; every result is a
 * 32-bit int.
 *
 * STEP export session (one per process, driven from one thread): ExportMeshfordBegin, then per
 * object ExportMeshfordProcessObject (inside ExportMeshfordPartBegin/PartEnd for a part of
 * several shapes, inside ExportMeshfordParamBegin/ParamEnd for a parametric group), then
 * ExportMeshfordEnd. Session exports return 0 on success and non-zero on failure; a failed
 * shape adds nothing, so names and colours stay with their bodies.
 *
 * ConvertBoard: 0 STL written, -1 no description file, 1 no closed board outline, 2 stopped by
 * the progress callback, 3 malformed description or the board or its STL could not be made. The
 * callback is given 0 at each step (the body, each cutout, each hole) and 1 every 20 ms while a
 * boolean cut runs longer: a non-zero answer stops the conversion, inside a cut too.
 * Meshford: 1 all parts written, 4 cancelled, 3 a part could not be written (the rest were),
 * 0 or 2 or 3 the STEP file could not be read (part count 0, no callback).
 * A file whose shapes hold no shell is one that could not be read.
 * StlToMeshford: 0 STEP written, non-zero otherwise (no STEP file left). */
#ifndef MESHFORD_H
#define MESHFORD_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#define MESHFORD_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

typedef int (*MeshfordBoardProgress)(double always_zero);
typedef void (*MeshfordPartWritten)(void* context);
typedef bool (*MeshfordCancelAsked)(void* context);

MESHFORD_EXPORT int ExportMeshfordBegin(const char* model_name);
MESHFORD_EXPORT int ExportMeshfordParamBegin(void);
MESHFORD_EXPORT int ExportMeshfordPartBegin(void);
/* Colours are 0x00BBGGRR. Kinds: 0 1 4 8 box on P1 P2; 2 11 quadrilateral P1-P4 extruded by
 * height along axis; 3 10 elliptic cylinder in the box P1 (low) P2 (high) along axis; 5 triangle
 * P1-P3 extruded; 6 tetrahedron P1-P4; 7 pyramid, base P1 P2 P4 P3, apex P5; others build
 * nothing. Axis 0 X, 1 Y, 2 Z. */
MESHFORD_EXPORT int ExportMeshfordProcessObject(uint32_t part_flag, int32_t group_flag, uint32_t kind,
                                                const char* name, uint32_t colour,
                                                double x1, double y1, double z1, double x2, double y2, double z2,
                                                double x3, double y3, double z3, double x4, double y4, double z4,
                                                double x5, double y5, double z5, double height, int32_t axis);
/* An imported body as its triangles: facet_count triangles of three corners, nine doubles each
 * (x, y, z of the first corner, ...), in the file's unit; a closed surface becomes a solid, any
 * other a shell. No triangle of any area adds nothing. */
MESHFORD_EXPORT int ExportMeshfordProcessMesh(uint32_t part_flag, int32_t group_flag, const char* name, uint32_t colour,
                                              const double* corners, int32_t facet_count);
MESHFORD_EXPORT int ExportMeshfordPartEnd(uint32_t group_flag, const char* name, uint32_t colour);
MESHFORD_EXPORT int ExportMeshfordParamEnd(const char* name, uint32_t colour);
MESHFORD_EXPORT int ExportMeshfordEnd(const char* path, const char* author, const char* organization,
                                      const char* title);

MESHFORD_EXPORT int ConvertBoard(const char* description_path, const char* stl_path,
                                 MeshfordBoardProgress progress);
MESHFORD_EXPORT int Meshford(const char* step_path, const char* stl_path, MeshfordPartWritten part_written,
                             MeshfordCancelAsked cancel_asked, void* context, int32_t* part_count);
MESHFORD_EXPORT int StlToMeshford(const char* stl_path, const char* step_path);
/* Texts of the calling thread's Meshford run, copied into text (size bytes with its end, cut to
 * fit); the result is the whole text's length. MeshfordLastFailure: why the last run read
 * nothing, "" when it read the file. MeshfordPartName: while part_written runs, the product name
 * of that part ("" when the file gives none). */
MESHFORD_EXPORT int32_t MeshfordLastFailure(char* text, int32_t size);
MESHFORD_EXPORT int32_t MeshfordPartName(char* text, int32_t size);

typedef int (*ExportMeshfordBeginFn)(const char*);
typedef int (*ExportMeshfordParamBeginFn)(void);
typedef int (*ExportMeshfordPartBeginFn)(void);
typedef int (*ExportMeshfordProcessObjectFn)(uint32_t, int32_t, uint32_t, const char*, uint32_t, double, double,
                                             double, double, double, double, double, double, double, double,
                                             double, double, double, double, double, double, int32_t);
typedef int (*ExportMeshfordProcessMeshFn)(uint32_t, int32_t, const char*, uint32_t, const double*, int32_t);
typedef int (*ExportMeshfordPartEndFn)(uint32_t, const char*, uint32_t);
typedef int (*ExportMeshfordParamEndFn)(const char*, uint32_t);
typedef int (*ExportMeshfordEndFn)(const char*, const char*, const char*, const char*);
typedef int (*ConvertBoardFn)(const char*, const char*, MeshfordBoardProgress);
typedef int (*MeshfordFn)(const char*, const char*, MeshfordPartWritten, MeshfordCancelAsked, void*, int32_t*);
typedef int (*StlToMeshfordFn)(const char*, const char*);
typedef int32_t (*MeshfordTextFn)(char*, int32_t);

#ifdef __cplusplus
}
#endif

#endif /* MESHFORD_H */

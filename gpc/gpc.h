#pragma once
// Boolean operations on polygons made of any number of contours (outer boundaries and holes,
// self-intersecting or not), by one bottom-to-top scanbeam sweep. Plain records and free
// functions: every block comes from malloc, and callers release results with
// gpc_free_polygon / gpc_free_tristrip.
#include <cstdint>
#include <cstdio>

enum gpc_op {
  GPC_DIFF = 0,  // subject minus clip
  GPC_INT = 1,   // intersection
  GPC_XOR = 2,   // exclusive-or
  GPC_UNION = 3
};

struct gpc_vertex {
  double x;
  double y;
};

struct gpc_vertex_list {
  int32_t num_vertices;
  gpc_vertex* vertex;
};

struct gpc_polygon {
  int32_t num_contours;
  int32_t* hole;  // one flag per contour, 1 = hole; may be null (every contour external)
  gpc_vertex_list* contour;
};

struct gpc_tristrip {
  int32_t num_strips;
  gpc_vertex_list* strip;
};

// result = subject op clip. result must be empty, or be subject or clip itself (that polygon
// is then released and replaced). Contours are closed rings of either orientation; holes are
// recognised by even-odd parity, the input hole flags are not read. The inputs' vertex counts
// are changed and restored during the call: no other thread may read them meanwhile.
// An allocation failure is written to stderr and gives an empty result.
void gpc_polygon_clip(gpc_op op, gpc_polygon* subject, gpc_polygon* clip, gpc_polygon* result);

// The same operation delivered as triangle strips covering the result area.
void gpc_tristrip_clip(gpc_op op, gpc_polygon* subject, gpc_polygon* clip, gpc_tristrip* result);
// Triangle strips covering one polygon.
void gpc_polygon_to_tristrip(gpc_polygon* p, gpc_tristrip* t);

// Appends a copy of contour with the given hole flag.
void gpc_add_contour(gpc_polygon* p, gpc_vertex_list* contour, int hole);

// Text form: contour count, then per contour its vertex count, its hole flag (when flags are
// read/written) and one "x y" line per vertex. Reading fills p without releasing what it
// held; it returns 0 and leaves p empty when the text is not a well-formed polygon.
int gpc_read_polygon(FILE* f, int read_hole_flags, gpc_polygon* p);
void gpc_write_polygon(FILE* f, int write_hole_flags, gpc_polygon* p);

void gpc_free_polygon(gpc_polygon* p);
void gpc_free_tristrip(gpc_tristrip* t);

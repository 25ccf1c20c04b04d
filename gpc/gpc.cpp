#include "gpc/gpc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// Vatti's scanbeam sweep: the plane is cut into horizontal bands at every vertex height;
// within a band the active edges are straight, their crossings are found and ordered, and
// each boundary or crossing point is classified by which of its four quadrants lie inside
// the result. That class says whether an output contour starts, grows or closes there.

namespace {

enum { CLIP = 0, SUBJ = 1 };
enum { ABOVE = 0, BELOW = 1 };
enum { LEFT = 0, RIGHT = 1 };
enum { ALONE = 0, HEAD = 1, TAIL = 2 };  // bundle state
enum { H_NONE = 0, H_BOTTOM = 1, H_TOP = 2 };

// Vertex classes: tr + 2 tl + 4 br + 8 bl, one bit per quadrant inside the result.
enum {
  V_EMX = 1,   // external maximum
  V_ELI = 2,   // external left intermediate
  V_ERI = 4,   // external right intermediate
  V_RED = 5,   // right edge
  V_IMM = 6,   // internal maximum and minimum
  V_IMN = 7,   // internal minimum
  V_EMN = 8,   // external minimum
  V_EMM = 9,   // external maximum and minimum
  V_LED = 10,  // left edge
  V_ILI = 11,  // internal left intermediate
  V_IRI = 13,  // internal right intermediate
  V_IMX = 14   // internal maximum
};

// Horizontal-edge state after an edge, by state and 2 (exists - 1) + parity.
const int kNextHState[3][6] = {
    {H_BOTTOM, H_TOP, H_TOP, H_BOTTOM, H_NONE, H_NONE},
    {H_NONE, H_NONE, H_NONE, H_NONE, H_TOP, H_TOP},
    {H_NONE, H_NONE, H_NONE, H_NONE, H_BOTTOM, H_BOTTOM},
};

struct AllocFailure {};

[[noreturn]] void Fail(const char* stage) {
  std::fprintf(stderr, "gpc malloc failure: %s\n", stage);
  throw AllocFailure{};
}

void* Alloc(size_t bytes, const char* stage) {
  if (bytes == 0) return nullptr;
  void* p = std::malloc(bytes);
  if (!p) Fail(stage);
  return p;
}

template <class T>
T* AllocN(size_t n, const char* stage) {
  if (n > SIZE_MAX / sizeof(T)) Fail(stage);
  return static_cast<T*>(Alloc(n * sizeof(T), stage));
}

// Fixed-size records handed out from malloc'd chunks; Rewind reuses the chunks, Release
// frees them. One malloc per few hundred records instead of one each.
template <class T>
class Pool {
 public:
  explicit Pool(const char* stage) : stage_(stage) {}
  void SetStage(const char* stage) { stage_ = stage; }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() { Release(); }

  T* Get() {
    if (!cur_ || used_ == kChunk) {
      if (cur_ && cur_->next) {
        cur_ = cur_->next;
      } else {
        Chunk* c = static_cast<Chunk*>(Alloc(sizeof(Chunk), stage_));
        c->next = nullptr;
        if (cur_)
          cur_->next = c;
        else
          first_ = c;
        cur_ = c;
      }
      used_ = 0;
    }
    return &cur_->items[used_++];
  }
  void Rewind() {
    cur_ = first_;
    used_ = 0;
  }
  void Release() {
    while (first_) {
      Chunk* n = first_->next;
      std::free(first_);
      first_ = n;
    }
    cur_ = nullptr;
    used_ = 0;
  }

 private:
  static const int kChunk = 256;
  struct Chunk {
    Chunk* next;
    T items[kChunk];
  };
  const char* stage_;
  Chunk* first_ = nullptr;
  Chunk* cur_ = nullptr;
  int used_ = 0;
};

struct VertexNode {
  double x, y;
  VertexNode* next;
};

// A run of a contour's vertices, v[ini] to v[fin - 1] in order. A contour grows at both ends,
// so its first run fills towards the front and its last towards the back; reading a contour
// back then walks a few runs instead of a node per vertex.
struct VertexRun {
  static const int kSize = 16;
  VertexRun* next;
  int32_t ini, fin;
  gpc_vertex v[kSize];
};

// An output contour under construction (runs c[LEFT] to c[RIGHT]), or a triangle strip (a
// left and a right vertex list, each with head v and tail).
struct OutNode {
  int active;  // vertex count; contours: 0 once merged into another list
  int hole;
  VertexRun* c[2];      // contours only
  VertexNode* v[2];     // strips only
  VertexNode* tail[2];  // strips only
  OutNode* next;
  OutNode* proxy;  // contours: the node that holds the merged list (itself while active)
};

// A bound: edges going strictly up from a local minimum along its contour's reduced vertices,
// forwards or backwards. Its edge records are made as the sweep reaches them, so only the
// active ones take memory.
struct Bound {
  double y, x, dx;       // bottom vertex and first edge's slope: the bound's place in the tables
  const gpc_vertex* v;   // the contour's reduced vertices
  int32_t n;             // their count
  int32_t first;         // index of the bottom vertex
  int32_t edges;         // edge count
  int8_t step;           // +1 forwards, -1 backwards
  uint8_t type;          // owner: CLIP or SUBJ
};

struct Edge {
  gpc_vertex bot, top;
  double xb, xt, dx;
  OutNode* outp[2];    // [ABOVE/BELOW]
  // Small flags kept in bytes.
  uint8_t type;        // owner: CLIP or SUBJ
  uint8_t bundle[2][2];  // [ABOVE/BELOW][CLIP/SUBJ]
  uint8_t bside[2];      // [CLIP/SUBJ]: LEFT or RIGHT
  uint8_t bstate[2];     // [ABOVE/BELOW]
  Edge* prev;          // active edge table; next also links the free records
  Edge* next;
  Edge* sprev;         // the beam's table sorted by x at its top
  const Bound* bound;  // the edge's bound,
  int32_t at;          // the index of its top vertex there,
  int32_t left;        // and how many edges of the bound follow it
};

// The bounds starting at one height: a run of the ordered bound list.
struct LmtEntry {
  double y;
  int32_t first;
  int32_t count;
};

struct Intersection {
  Edge* ie[2];
  double x, y;  // y measured from the bottom of the scanbeam
  Intersection* next;
};

inline bool Eq(double a, double b) { return std::fabs(a - b) <= DBL_EPSILON; }

// Edge::bundle read as one word (its bytes [ABOVE][CLIP], [ABOVE][SUBJ], [BELOW][CLIP],
// [BELOW][SUBJ]): a lone edge of the clip, or of the subject, above and below.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr uint32_t kLoneClip = 0x00010001u, kLoneSubj = 0x01000100u;
#else
constexpr uint32_t kLoneClip = 0x01000100u, kLoneSubj = 0x00010001u;
#endif

// Everything one operation allocates, so that a failure half-way releases all of it.
struct Sweep {
  gpc_op op;
  bool strips;

  // The tables sized by the input come from one block: the reduced contours, their bounds
  // and local minima. One block also lets the C allocator keep it for the next operation
  // instead of returning it each time.
  void* block = nullptr;
  gpc_vertex* verts = nullptr;  // reduced contours, one after the other
  size_t v_index = 0;
  bool copy_inputs = false;     // every contour copied: the inputs go before the sweep
  Bound* bound_recs = nullptr;  // in the order found
  Bound** bounds = nullptr;     // ordered for the local-minimum table
  int num_bounds = 0;
  LmtEntry* lmt = nullptr;
  int lmt_entries = 0;

  // Edge records of the active table; those that leave go on a free list for the next.
  Pool<Edge> edge_pool{"edge table creation"};
  Edge* free_edges = nullptr;
  Edge* NewEdge(const Bound* b, int32_t k, int32_t left);
  void FreeEdge(Edge* e) {
    e->next = free_edges;
    free_edges = e;
  }

  Pool<VertexNode> vertices{"tristrip vertex creation"};
  Pool<VertexRun> runs{"vertex node creation"};
  Pool<OutNode> nodes{"polygon node creation"};
  Pool<Intersection> it_pool{"IT insertion"};

  OutNode* out = nullptr;       // contours: most recent first; strips: in order
  OutNode* out_tail = nullptr;  // strips: the last node

  gpc_polygon* inputs[2] = {nullptr, nullptr};  // whose counts may be negated

  explicit Sweep(gpc_op o, bool s) : op(o), strips(s) {
    if (s) nodes.SetStage("tristrip node creation");
  }
  ~Sweep() {
    std::free(block);
    RestoreCounts();
  }
  void RestoreCounts() {
    for (gpc_polygon* p : inputs)
      if (p)
        for (int c = 0; c < p->num_contours; c++)
          if (p->contour[c].num_vertices < 0) p->contour[c].num_vertices = -p->contour[c].num_vertices;
  }

  // ---- output of contours
  VertexNode* NewVertex(double x, double y) {
    VertexNode* v = vertices.Get();
    v->x = x;
    v->y = y;
    v->next = nullptr;
    return v;
  }
  static OutNode* Root(OutNode* p) {
    OutNode* r = p;
    while (r->proxy != r) r = r->proxy;
    while (p->proxy != r) {  // path compression
      OutNode* n = p->proxy;
      p->proxy = r;
      p = n;
    }
    return r;
  }
  // A run whose vertices start and end at pos (room on both sides in the middle).
  VertexRun* NewRun(int pos, VertexRun* next) {
    VertexRun* r = runs.Get();
    r->next = next;
    r->ini = r->fin = pos;
    return r;
  }
  void AddLocalMin(Edge* e, double x, double y) {
    OutNode* p = nodes.Get();
    VertexRun* r = NewRun(VertexRun::kSize / 2, nullptr);
    r->v[r->fin++] = gpc_vertex{x, y};
    p->active = 1;
    p->hole = 0;
    p->proxy = p;
    p->c[LEFT] = p->c[RIGHT] = r;
    p->next = out;
    out = p;
    e->outp[ABOVE] = p;
  }
  void AddLeft(OutNode* p, double x, double y) {
    if (!p) return;
    OutNode* r = Root(p);
    VertexRun* h = r->c[LEFT];
    if (h->ini == 0) h = r->c[LEFT] = NewRun(VertexRun::kSize, h);
    h->v[--h->ini] = gpc_vertex{x, y};
    r->active++;
  }
  void AddRight(OutNode* p, double x, double y) {
    if (!p) return;
    OutNode* r = Root(p);
    VertexRun* t = r->c[RIGHT];
    if (t->fin == VertexRun::kSize) t = t->next = r->c[RIGHT] = NewRun(0, nullptr);
    t->v[t->fin++] = gpc_vertex{x, y};
    r->active++;
  }
  // Joining two lists redirects every node of p's contour to q's: with proxies kept as a
  // forest (Root), that is one link instead of a walk over all output nodes.
  void MergeLeft(OutNode* p, OutNode* q) {
    if (!p || !q) return;
    OutNode* rp = Root(p);
    OutNode* rq = Root(q);
    rq->hole = 1;
    if (rp != rq) {
      rp->c[RIGHT]->next = rq->c[LEFT];
      rq->c[LEFT] = rp->c[LEFT];
      rq->active += rp->active;
      rp->active = 0;
      rp->proxy = rq;
    }
  }
  void MergeRight(OutNode* p, OutNode* q) {
    if (!p || !q) return;
    OutNode* rp = Root(p);
    OutNode* rq = Root(q);
    rq->hole = 0;
    if (rp != rq) {
      rq->c[RIGHT]->next = rp->c[LEFT];
      rq->c[RIGHT] = rp->c[RIGHT];
      rq->active += rp->active;
      rp->active = 0;
      rp->proxy = rq;
    }
  }

  // ---- output of strips
  void NewStrip(Edge* e, double x, double y) {
    OutNode* t = nodes.Get();
    t->active = 1;
    t->hole = 0;
    t->proxy = t;
    t->v[LEFT] = t->tail[LEFT] = NewVertex(x, y);
    t->v[RIGHT] = t->tail[RIGHT] = nullptr;
    t->next = nullptr;
    if (out_tail)
      out_tail->next = t;
    else
      out = t;
    out_tail = t;
    e->outp[ABOVE] = t;
  }
  void StripVertex(Edge* e, int which, int side, double x, double y) {
    if (!e) return;
    OutNode* t = e->outp[which];
    if (!t) return;
    VertexNode* v = NewVertex(x, y);
    if (t->tail[side])
      t->tail[side]->next = v;
    else
      t->v[side] = v;
    t->tail[side] = v;
    t->active++;
  }

  void AllocTables(const gpc_polygon* a, const gpc_polygon* b);
  void BuildLmt(gpc_polygon* p, int type);
  void Run(gpc_polygon* subject, gpc_polygon* clip, gpc_polygon* alias);
  double StartBeam(double yb, int& local_min, bool advance);
  double StartNextBeam(double yb, double yt, Bound** nb, int nnew);
  void BoundaryContour(Edge* e, int vclass, double yb, double& px, OutNode*& cf);
  void BoundaryStrip(Edge* e, int vclass, double yb, Edge*& cf, int& cft);
  void CrossingContour(Edge* e0, Edge* e1, int vclass, double ix, double iy);
  void CrossingStrip(Edge* e0, Edge* e1, int vclass, double ix, double iy);
  void TakeContours(gpc_polygon* result);
  void TakeStrips(gpc_tristrip* result);

  Edge* aet = nullptr;
};

// ---------------------------------------------------------------- contour pre-test

struct Box {
  double xmin, ymin, xmax, ymax;
};

Box* ContourBoxes(const gpc_polygon* p) {
  Box* box = AllocN<Box>((size_t)p->num_contours, "Bounding box creation");
  for (int c = 0; c < p->num_contours; c++) {
    Box b{DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX};
    const gpc_vertex_list& l = p->contour[c];
    for (int i = 0; i < l.num_vertices; i++) {
      b.xmin = std::min(b.xmin, l.vertex[i].x);
      b.xmax = std::max(b.xmax, l.vertex[i].x);
      b.ymin = std::min(b.ymin, l.vertex[i].y);
      b.ymax = std::max(b.ymax, l.vertex[i].y);
    }
    box[c] = b;
  }
  return box;
}

inline bool Overlap(const Box& a, const Box& b) {
  return !(a.xmax < b.xmin || a.xmin > b.xmax || a.ymax < b.ymin || a.ymin > b.ymax);
}

// Contours that cannot touch the other polygon are left out of a difference or an
// intersection by negating their vertex count; building the edge tables restores it.
void MinimaxTest(gpc_polygon* subj, gpc_polygon* clip, gpc_op op) {
  Box* s_box = nullptr;
  Box* c_box = nullptr;
  char* o_table = nullptr;
  try {
    s_box = ContourBoxes(subj);
    c_box = ContourBoxes(clip);
    const int ns = subj->num_contours, nc = clip->num_contours;
    o_table = AllocN<char>((size_t)ns * (size_t)nc, "overlap table creation");
    for (int s = 0; s < ns; s++)
      for (int c = 0; c < nc; c++) o_table[(size_t)c * ns + s] = Overlap(s_box[s], c_box[c]);
    for (int c = 0; c < nc; c++) {
      bool any = false;
      for (int s = 0; s < ns && !any; s++) any = o_table[(size_t)c * ns + s];
      if (!any) clip->contour[c].num_vertices = -clip->contour[c].num_vertices;
    }
    if (op == GPC_INT) {
      for (int s = 0; s < ns; s++) {
        bool any = false;
        for (int c = 0; c < nc && !any; c++) any = o_table[(size_t)c * ns + s];
        if (!any) subj->contour[s].num_vertices = -subj->contour[s].num_vertices;
      }
    }
  } catch (...) {
    std::free(s_box);
    std::free(c_box);
    std::free(o_table);
    throw;
  }
  std::free(s_box);
  std::free(c_box);
  std::free(o_table);
}

// ---------------------------------------------------------------- edge tables

// Room for every vertex of the contours taking part (a negative count marks a contour left
// out): its reduced copy, and one bound and one local minimum at most each.
void Sweep::AllocTables(const gpc_polygon* a, const gpc_polygon* b) {
  size_t total = 0;
  for (const gpc_polygon* p : {a, b})
    for (int c = 0; c < p->num_contours; c++) {
      int n = p->contour[c].num_vertices;
      if (n > 0) total += (size_t)n;
    }
  if (total == 0) return;
  const size_t per = sizeof(Bound) + sizeof(Bound*) + sizeof(LmtEntry) + sizeof(gpc_vertex);
  if (total > SIZE_MAX / per) Fail("edge table creation");
  block = Alloc(total * per, "edge table creation");
  char* q = static_cast<char*>(block);
  bound_recs = reinterpret_cast<Bound*>(q);
  q += total * sizeof(Bound);
  bounds = reinterpret_cast<Bound**>(q);
  q += total * sizeof(Bound*);
  lmt = reinterpret_cast<LmtEntry*>(q);
  q += total * sizeof(LmtEntry);
  verts = reinterpret_cast<gpc_vertex*>(q);
}

Edge* Sweep::NewEdge(const Bound* b, int32_t k, int32_t left) {
  Edge* e = free_edges;
  if (e)
    free_edges = e->next;
  else
    e = edge_pool.Get();
  const int32_t kt = b->step > 0 ? (k + 1 == b->n ? 0 : k + 1) : (k == 0 ? b->n - 1 : k - 1);
  e->bot = b->v[k];
  e->top = b->v[kt];
  e->xb = e->bot.x;
  e->dx = (e->top.x - e->bot.x) / (e->top.y - e->bot.y);
  e->xt = e->xb;
  e->outp[ABOVE] = e->outp[BELOW] = nullptr;
  e->type = b->type;
  e->bundle[ABOVE][CLIP] = e->bundle[ABOVE][SUBJ] = 0;
  e->bundle[BELOW][CLIP] = e->bundle[BELOW][SUBJ] = 0;
  e->bside[CLIP] = (op == GPC_DIFF) ? RIGHT : LEFT;
  e->bside[SUBJ] = LEFT;
  e->bstate[ABOVE] = e->bstate[BELOW] = ALONE;
  e->prev = e->next = nullptr;
  e->bound = b;
  e->at = kt;
  e->left = left;
  return e;
}

void Sweep::BuildLmt(gpc_polygon* p, int type) {
  for (int c = 0; c < p->num_contours; c++) {
    gpc_vertex_list& l = p->contour[c];
    if (l.num_vertices < 0) {
      l.num_vertices = -l.num_vertices;
      continue;
    }
    const int m = l.num_vertices;
    // A vertex between two neighbours of its own height adds nothing to the outline. A
    // contour without such vertices is swept in place (half the memory the sweep streams
    // through), unless the result replaces the inputs, which are then released first.
    const gpc_vertex* lv = l.vertex;
    auto kept = [lv, m](int i) {
      const double yp = lv[i == 0 ? m - 1 : i - 1].y, yn = lv[i + 1 == m ? 0 : i + 1].y, y = lv[i].y;
      return yp != y || yn != y;
    };
    int n = 0;
    while (n < m && kept(n)) n++;
    const gpc_vertex* v = lv;
    if (n < m || copy_inputs) {
      gpc_vertex* w = verts + v_index;
      if (n) std::memcpy(w, lv, (size_t)n * sizeof(gpc_vertex));
      for (int i = n; i < m; i++)
        if (kept(i)) w[n++] = lv[i];
      v_index += (size_t)n;
      v = w;
    }
    if (n == 0) continue;

    // The bounds going forwards, then those going backwards, each in vertex order.
    auto pass = [&](auto direction) __attribute__((always_inline)) {
      constexpr bool forward = decltype(direction)::value;
      auto step = [n](int i) { return forward ? (i + 1 == n ? 0 : i + 1) : (i == 0 ? n - 1 : i - 1); };
      double yp = v[n - 1].y, y = v[0].y;
      for (int min = 0; min < n; min++) {
        const double yn = v[min + 1 == n ? 0 : min + 1].y;
        const bool is_min = forward ? (yp >= y && yn > y) : (yp > y && yn >= y);
        yp = y;
        y = yn;
        if (!is_min) continue;
        int num_edges = 1;
        int max = step(min);
        while (v[step(max)].y > v[max].y) {
          num_edges++;
          max = step(max);
        }
        const gpc_vertex bot = v[min], top = v[step(min)];
        Bound* b = &bound_recs[num_bounds];
        b->y = bot.y;
        b->x = bot.x;
        b->dx = (top.x - bot.x) / (top.y - bot.y);
        b->v = v;
        b->n = n;
        b->first = min;
        b->edges = num_edges;
        b->step = forward ? 1 : -1;
        b->type = (uint8_t)type;
        bounds[num_bounds] = b;
        num_bounds++;
      }
    };
    pass(std::true_type());
    pass(std::false_type());
  }
}

void InsertEdgeInAet(Edge*& aet, Edge* edge) {
  Edge* prev = nullptr;
  Edge* cur = aet;
  while (cur && (cur->xb < edge->xb || (cur->xb == edge->xb && cur->dx <= edge->dx))) {
    prev = cur;
    cur = cur->next;
  }
  edge->prev = prev;
  edge->next = cur;
  if (cur) cur->prev = edge;
  if (prev)
    prev->next = edge;
  else
    aet = edge;
}

// Bundle for an edge after the first (last is set).
inline __attribute__((always_inline)) void BundleNext(Edge* e, double yb, double& yt, Edge*& last) {
  const double top = e->top.y;
  const uint8_t goes_on = top != yb;
  if (goes_on && top < yt) yt = top;
  // Both flags written at fixed places and the new one kept at hand: a read of a flag just
  // written at a place given by the owner stalls the processor.
  const bool subj = e->type == SUBJ;
  e->bundle[ABOVE][CLIP] = subj ? 0 : goes_on;
  e->bundle[ABOVE][SUBJ] = subj ? goes_on : 0;
  e->bstate[ABOVE] = ALONE;
  if (!goes_on) return;
  if (Eq(last->xb, e->xb) && Eq(last->dx, e->dx) && last->top.y != yb) {
    e->bundle[ABOVE][e->type] ^= last->bundle[ABOVE][e->type];
    e->bundle[ABOVE][!e->type] = last->bundle[ABOVE][!e->type];
    e->bstate[ABOVE] = HEAD;
    last->bundle[ABOVE][CLIP] = 0;
    last->bundle[ABOVE][SUBJ] = 0;
    last->bstate[ABOVE] = TAIL;
  }
  last = e;
}

// Bundles of coinciding edges above yb, visited in table order; yt becomes the lowest top
// above yb. last is null before the first edge, then the last one seen that goes on above yb.
inline __attribute__((always_inline)) void Bundle(Edge* e, double yb, double& yt, Edge*& last) {
  if (last) return BundleNext(e, yb, yt, last);
  if (e->top.y != yb && e->top.y < yt) yt = e->top.y;
  const uint8_t goes_on = e->top.y != yb;
  const bool subj = e->type == SUBJ;
  e->bundle[ABOVE][CLIP] = subj ? 0 : goes_on;
  e->bundle[ABOVE][SUBJ] = subj ? goes_on : 0;
  e->bstate[ABOVE] = ALONE;
  last = e;
}

// The active table of the beam starting at yb, in one walk: the edges going on from the
// beam below (advance) pass their state from above to below, an edge ending at yb gives way
// to the next of its bound, the bounds starting at yb are merged in by x and dx, and each
// edge gets its bundle as it takes its place. The merge puts every bound where inserting
// them one by one from the left would; a slope that is not a number has no order, and such
// bounds are inserted one by one. Gives the top of the beam.
double Sweep::StartBeam(double yb, int& local_min, bool advance) {
  Bound** nb = nullptr;
  int nnew = 0;
  if (local_min < lmt_entries && lmt[local_min].y == yb) {
    nb = bounds + lmt[local_min].first;
    nnew = lmt[local_min].count;
    local_min++;
  }
  double yt = local_min < lmt_entries ? lmt[local_min].y : HUGE_VAL;
  bool merge = true;
  for (int i = 0; i < nnew; i++)
    if (std::isnan(nb[i]->dx)) merge = false;
  if (advance && merge && aet) return StartNextBeam(yb, yt, nb, nnew);
  Edge* last = nullptr;
  Edge* head = nullptr;
  Edge* tail = nullptr;
  int k = 0;
  for (Edge* e = aet, *next; e; e = next) {
    next = e->next;
    Edge* cur = e;
    if (advance) {
      if (e->top.y == yb && e->left > 0) {
        Edge* succ = NewEdge(e->bound, e->at, e->left - 1);
        succ->outp[BELOW] = e->outp[ABOVE];
        succ->bstate[BELOW] = e->bstate[ABOVE];
        succ->bundle[BELOW][CLIP] = e->bundle[ABOVE][CLIP];
        succ->bundle[BELOW][SUBJ] = e->bundle[ABOVE][SUBJ];
        cur = succ;
        FreeEdge(e);
      } else {
        e->outp[BELOW] = e->outp[ABOVE];
        e->bstate[BELOW] = e->bstate[ABOVE];
        e->bundle[BELOW][CLIP] = e->bundle[ABOVE][CLIP];
        e->bundle[BELOW][SUBJ] = e->bundle[ABOVE][SUBJ];
        e->xb = e->xt;
        e->outp[ABOVE] = nullptr;
      }
    }
    for (;;) {
      Edge* x = cur;
      if (merge && k < nnew && !(cur->xb < nb[k]->x || (cur->xb == nb[k]->x && cur->dx <= nb[k]->dx))) {
        x = NewEdge(nb[k], nb[k]->first, nb[k]->edges - 1);
        k++;
      }
      x->prev = tail;
      if (tail)
        tail->next = x;
      else
        head = x;
      tail = x;
      if (merge) Bundle(x, yb, yt, last);
      if (x == cur) break;
    }
  }
  for (; merge && k < nnew; k++) {
    Edge* x = NewEdge(nb[k], nb[k]->first, nb[k]->edges - 1);
    x->prev = tail;
    if (tail)
      tail->next = x;
    else
      head = x;
    tail = x;
    Bundle(x, yb, yt, last);
  }
  if (tail) tail->next = nullptr;
  aet = head;
  if (!merge) {
    for (int i = 0; i < nnew; i++) InsertEdgeInAet(aet, NewEdge(nb[i], nb[i]->first, nb[i]->edges - 1));
    for (Edge* e = aet; e; e = e->next) Bundle(e, yb, yt, last);
  }
  return yt;
}

// StartBeam's common case, the table of the beam below going on and every new bound ordered:
// the same walk with the bounds merged in a first stretch, the rest a plain walk.
double Sweep::StartNextBeam(double yb, double yt, Bound** nb, int nnew) {
  auto go_on = [&](Edge* e) __attribute__((always_inline)) -> Edge* {
    if (e->top.y == yb && e->left > 0) {
      Edge* succ = NewEdge(e->bound, e->at, e->left - 1);
      succ->outp[BELOW] = e->outp[ABOVE];
      succ->bstate[BELOW] = e->bstate[ABOVE];
      std::memcpy(succ->bundle[BELOW], e->bundle[ABOVE], sizeof e->bundle[ABOVE]);
      FreeEdge(e);
      return succ;
    }
    e->outp[BELOW] = e->outp[ABOVE];
    e->bstate[BELOW] = e->bstate[ABOVE];
    std::memcpy(e->bundle[BELOW], e->bundle[ABOVE], sizeof e->bundle[ABOVE]);
    e->xb = e->xt;
    e->outp[ABOVE] = nullptr;
    return e;
  };
  auto is_before = [](const Edge* e, const Bound* b) { return e->xb < b->x || (e->xb == b->x && e->dx <= b->dx); };
  Edge* head = nullptr;
  Edge* tail = nullptr;
  Edge* last = nullptr;
  auto place = [&](Edge* x) __attribute__((always_inline)) {
    x->prev = tail;
    if (tail)
      tail->next = x;
    else
      head = x;
    tail = x;
    Bundle(x, yb, yt, last);
  };
  Edge* next = aet;  // the next edge of the table below
  int k = 0;
  for (; next && k < nnew;) {
    Edge* after = next->next;
    Edge* cur = go_on(next);
    for (; k < nnew && !is_before(cur, nb[k]); k++) place(NewEdge(nb[k], nb[k]->first, nb[k]->edges - 1));
    place(cur);
    next = after;
  }
  if (next && !tail) {
    Edge* after = next->next;
    place(go_on(next));
    next = after;
  }
  // Every bound placed: the plain walk, with a table already begun.
  for (; next;) {
    Edge* after = next->next;
    Edge* cur = go_on(next);
    cur->prev = tail;
    tail->next = cur;
    tail = cur;
    BundleNext(cur, yb, yt, last);
    next = after;
  }
  for (; k < nnew; k++) place(NewEdge(nb[k], nb[k]->first, nb[k]->edges - 1));
  aet = head;
  tail->next = nullptr;
  return yt;
}

// Crossings by height, those of equal height in the order they were found: a merge sort of
// the list, so a beam with many crossings costs k log k, not k^2.
Intersection* SortByHeight(Intersection* list) {
  if (!list || !list->next) return list;
  for (size_t k = 1;; k *= 2) {
    Intersection* p = list;
    Intersection* tail = nullptr;
    list = nullptr;
    size_t merges = 0;
    while (p) {
      merges++;
      Intersection* q = p;
      size_t np = 0, nq = k;
      while (np < k && q) {
        np++;
        q = q->next;
      }
      while (np > 0 || (nq > 0 && q)) {
        Intersection* e;
        if (np > 0 && (nq == 0 || !q || p->y <= q->y)) {
          e = p;
          p = p->next;
          np--;
        } else {
          e = q;
          q = q->next;
          nq--;
        }
        if (tail)
          tail->next = e;
        else
          list = e;
        tail = e;
      }
      p = q;
    }
    tail->next = nullptr;
    if (merges <= 1) return list;
  }
}

// Whether e1's bundle directly follows e0 in the active table (a bundle's tails lie just
// before its head).
bool Neighbours(const Edge* e0, const Edge* e1) {
  const Edge* n = e0->next;
  while (n && n->bstate[ABOVE] == TAIL) n = n->next;
  return n == e1;
}

// ---------------------------------------------------------------- boundary actions

void Sweep::BoundaryContour(Edge* edge, int vclass, double yb, double& px, OutNode*& cf) {
  const double xb = edge->xb;
  switch (vclass) {
    case V_EMN:
    case V_IMN:
      AddLocalMin(edge, xb, yb);
      px = xb;
      cf = edge->outp[ABOVE];
      break;
    case V_ERI:
      if (xb != px) {
        AddRight(cf, xb, yb);
        px = xb;
      }
      edge->outp[ABOVE] = cf;
      cf = nullptr;
      break;
    case V_ELI:
      AddLeft(edge->outp[BELOW], xb, yb);
      px = xb;
      cf = edge->outp[BELOW];
      break;
    case V_EMX:
      if (xb != px) {
        AddLeft(cf, xb, yb);
        px = xb;
      }
      MergeRight(cf, edge->outp[BELOW]);
      cf = nullptr;
      break;
    case V_ILI:
      if (xb != px) {
        AddLeft(cf, xb, yb);
        px = xb;
      }
      edge->outp[ABOVE] = cf;
      cf = nullptr;
      break;
    case V_IRI:
      AddRight(edge->outp[BELOW], xb, yb);
      px = xb;
      cf = edge->outp[BELOW];
      edge->outp[BELOW] = nullptr;
      break;
    case V_IMX:
      if (xb != px) {
        AddRight(cf, xb, yb);
        px = xb;
      }
      MergeLeft(cf, edge->outp[BELOW]);
      cf = nullptr;
      edge->outp[BELOW] = nullptr;
      break;
    case V_IMM:
      if (xb != px) {
        AddRight(cf, xb, yb);
        px = xb;
      }
      MergeLeft(cf, edge->outp[BELOW]);
      edge->outp[BELOW] = nullptr;
      AddLocalMin(edge, xb, yb);
      cf = edge->outp[ABOVE];
      break;
    case V_EMM:
      if (xb != px) {
        AddLeft(cf, xb, yb);
        px = xb;
      }
      MergeRight(cf, edge->outp[BELOW]);
      edge->outp[BELOW] = nullptr;
      AddLocalMin(edge, xb, yb);
      cf = edge->outp[ABOVE];
      break;
    case V_LED:
      if (edge->bot.y == yb) AddLeft(edge->outp[BELOW], xb, yb);
      edge->outp[ABOVE] = edge->outp[BELOW];
      px = xb;
      break;
    case V_RED:
      if (edge->bot.y == yb) AddRight(edge->outp[BELOW], xb, yb);
      edge->outp[ABOVE] = edge->outp[BELOW];
      px = xb;
      break;
    default:
      break;
  }
}

void Sweep::BoundaryStrip(Edge* edge, int vclass, double yb, Edge*& cf, int& cft) {
  const double xb = edge->xb;
  OutNode* cf_above = cf ? cf->outp[ABOVE] : nullptr;
  switch (vclass) {
    case V_EMN:
      NewStrip(edge, xb, yb);
      cf = edge;
      break;
    case V_ERI:
      edge->outp[ABOVE] = cf_above;
      if (cf && xb != cf->xb) StripVertex(edge, ABOVE, RIGHT, xb, yb);
      cf = nullptr;
      break;
    case V_ELI:
      StripVertex(edge, BELOW, LEFT, xb, yb);
      edge->outp[ABOVE] = nullptr;
      cf = edge;
      break;
    case V_EMX:
      if (cf && xb != cf->xb) StripVertex(edge, BELOW, RIGHT, xb, yb);
      edge->outp[ABOVE] = nullptr;
      cf = nullptr;
      break;
    case V_IMN:
      if (cft == V_LED && cf) {
        if (cf->bot.y != yb) StripVertex(cf, BELOW, LEFT, cf->xb, yb);
        NewStrip(cf, cf->xb, yb);
      }
      edge->outp[ABOVE] = cf ? cf->outp[ABOVE] : nullptr;
      StripVertex(edge, ABOVE, RIGHT, xb, yb);
      break;
    case V_ILI:
      NewStrip(edge, xb, yb);
      cf = edge;
      cft = V_ILI;
      break;
    case V_IRI:
      if (cft == V_LED && cf) {
        if (cf->bot.y != yb) StripVertex(cf, BELOW, LEFT, cf->xb, yb);
        NewStrip(cf, cf->xb, yb);
      }
      StripVertex(edge, BELOW, RIGHT, xb, yb);
      edge->outp[ABOVE] = nullptr;
      break;
    case V_IMX:
      StripVertex(edge, BELOW, LEFT, xb, yb);
      edge->outp[ABOVE] = nullptr;
      cft = V_IMX;
      break;
    case V_IMM:
      StripVertex(edge, BELOW, LEFT, xb, yb);
      edge->outp[ABOVE] = cf_above;
      if (cf && xb != cf->xb) StripVertex(cf, ABOVE, RIGHT, xb, yb);
      cf = edge;
      break;
    case V_EMM:
      StripVertex(edge, BELOW, RIGHT, xb, yb);
      edge->outp[ABOVE] = nullptr;
      NewStrip(edge, xb, yb);
      cf = edge;
      break;
    case V_LED:
      if (edge->bot.y == yb) StripVertex(edge, BELOW, LEFT, xb, yb);
      edge->outp[ABOVE] = edge->outp[BELOW];
      cf = edge;
      cft = V_LED;
      break;
    case V_RED:
      edge->outp[ABOVE] = cf_above;
      if (cft == V_LED) {
        if (cf && cf->bot.y == yb) {
          StripVertex(edge, BELOW, RIGHT, xb, yb);
        } else if (edge->bot.y == yb) {
          if (cf) StripVertex(cf, BELOW, LEFT, cf->xb, yb);
          StripVertex(edge, BELOW, RIGHT, xb, yb);
        }
      } else {
        StripVertex(edge, BELOW, RIGHT, xb, yb);
        StripVertex(edge, ABOVE, RIGHT, xb, yb);
      }
      cf = nullptr;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- crossing actions

void Sweep::CrossingContour(Edge* e0, Edge* e1, int vclass, double ix, double iy) {
  OutNode* p = e0->outp[ABOVE];
  OutNode* q = e1->outp[ABOVE];
  switch (vclass) {
    case V_EMN:
    case V_IMN:
      AddLocalMin(e0, ix, iy);
      e1->outp[ABOVE] = e0->outp[ABOVE];
      break;
    case V_ERI:
      if (p) {
        AddRight(p, ix, iy);
        e1->outp[ABOVE] = p;
        e0->outp[ABOVE] = nullptr;
      }
      break;
    case V_ELI:
      if (q) {
        AddLeft(q, ix, iy);
        e0->outp[ABOVE] = q;
        e1->outp[ABOVE] = nullptr;
      }
      break;
    case V_EMX:
      if (p && q) {
        AddLeft(p, ix, iy);
        MergeRight(p, q);
        e0->outp[ABOVE] = e1->outp[ABOVE] = nullptr;
      }
      break;
    case V_ILI:
      if (p) {
        AddLeft(p, ix, iy);
        e1->outp[ABOVE] = p;
        e0->outp[ABOVE] = nullptr;
      }
      break;
    case V_IRI:
      if (q) {
        AddRight(q, ix, iy);
        e0->outp[ABOVE] = q;
        e1->outp[ABOVE] = nullptr;
      }
      break;
    case V_IMX:
      if (p && q) {
        AddRight(p, ix, iy);
        MergeLeft(p, q);
        e0->outp[ABOVE] = e1->outp[ABOVE] = nullptr;
      }
      break;
    case V_IMM:
      if (p && q) {
        AddRight(p, ix, iy);
        MergeLeft(p, q);
        AddLocalMin(e0, ix, iy);
        e1->outp[ABOVE] = e0->outp[ABOVE];
      }
      break;
    case V_EMM:
      if (p && q) {
        AddLeft(p, ix, iy);
        MergeRight(p, q);
        AddLocalMin(e0, ix, iy);
        e1->outp[ABOVE] = e0->outp[ABOVE];
      }
      break;
    default:
      break;
  }
}

// Nearest active edge beside e that has an output above, and its x at height y.
Edge* OutputEdgeBeside(Edge* e, bool left, double y, double& x) {
  Edge* d = left ? e->prev : e->next;
  while (d && !d->outp[ABOVE]) d = left ? d->prev : d->next;
  if (d) x = d->bot.x + d->dx * (y - d->bot.y);
  return d;
}

void Sweep::CrossingStrip(Edge* e0, Edge* e1, int vclass, double ix, double iy) {
  OutNode* p = e0->outp[ABOVE];
  OutNode* q = e1->outp[ABOVE];
  double px = 0, nx = 0;
  switch (vclass) {
    case V_EMN:
      NewStrip(e1, ix, iy);
      e0->outp[ABOVE] = e1->outp[ABOVE];
      break;
    case V_ERI:
      if (p) {
        Edge* prev = OutputEdgeBeside(e0, true, iy, px);
        StripVertex(prev, ABOVE, LEFT, px, iy);
        StripVertex(e0, ABOVE, RIGHT, ix, iy);
        e1->outp[ABOVE] = e0->outp[ABOVE];
        e0->outp[ABOVE] = nullptr;
      }
      break;
    case V_ELI:
      if (q) {
        Edge* next = OutputEdgeBeside(e1, false, iy, nx);
        StripVertex(e1, ABOVE, LEFT, ix, iy);
        StripVertex(next, ABOVE, RIGHT, nx, iy);
        e0->outp[ABOVE] = e1->outp[ABOVE];
        e1->outp[ABOVE] = nullptr;
      }
      break;
    case V_EMX:
      if (p && q) {
        StripVertex(e0, ABOVE, LEFT, ix, iy);
        e0->outp[ABOVE] = e1->outp[ABOVE] = nullptr;
      }
      break;
    case V_IMN: {
      Edge* prev = OutputEdgeBeside(e0, true, iy, px);
      Edge* next = OutputEdgeBeside(e1, false, iy, nx);
      if (!prev || !next) break;
      StripVertex(prev, ABOVE, LEFT, px, iy);
      StripVertex(next, ABOVE, RIGHT, nx, iy);
      NewStrip(prev, px, iy);
      e1->outp[ABOVE] = prev->outp[ABOVE];
      StripVertex(e1, ABOVE, RIGHT, ix, iy);
      NewStrip(e0, ix, iy);
      next->outp[ABOVE] = e0->outp[ABOVE];
      StripVertex(next, ABOVE, RIGHT, nx, iy);
      break;
    }
    case V_ILI:
      if (p) {
        StripVertex(e0, ABOVE, LEFT, ix, iy);
        Edge* next = OutputEdgeBeside(e1, false, iy, nx);
        StripVertex(next, ABOVE, RIGHT, nx, iy);
        e1->outp[ABOVE] = e0->outp[ABOVE];
        e0->outp[ABOVE] = nullptr;
      }
      break;
    case V_IRI:
      if (q) {
        StripVertex(e1, ABOVE, RIGHT, ix, iy);
        Edge* prev = OutputEdgeBeside(e0, true, iy, px);
        StripVertex(prev, ABOVE, LEFT, px, iy);
        e0->outp[ABOVE] = e1->outp[ABOVE];
        e1->outp[ABOVE] = nullptr;
      }
      break;
    case V_IMX:
      if (p && q) {
        StripVertex(e0, ABOVE, RIGHT, ix, iy);
        StripVertex(e1, ABOVE, LEFT, ix, iy);
        e0->outp[ABOVE] = e1->outp[ABOVE] = nullptr;
        Edge* prev = OutputEdgeBeside(e0, true, iy, px);
        Edge* next = OutputEdgeBeside(e1, false, iy, nx);
        if (!prev || !next) break;
        StripVertex(prev, ABOVE, LEFT, px, iy);
        NewStrip(prev, px, iy);
        StripVertex(next, ABOVE, RIGHT, nx, iy);
        next->outp[ABOVE] = prev->outp[ABOVE];
        StripVertex(next, ABOVE, RIGHT, nx, iy);
      }
      break;
    case V_IMM:
      if (p && q) {
        StripVertex(e0, ABOVE, RIGHT, ix, iy);
        StripVertex(e1, ABOVE, LEFT, ix, iy);
        Edge* prev = OutputEdgeBeside(e0, true, iy, px);
        Edge* next = OutputEdgeBeside(e1, false, iy, nx);
        if (!prev || !next) break;
        StripVertex(prev, ABOVE, LEFT, px, iy);
        NewStrip(prev, px, iy);
        StripVertex(next, ABOVE, RIGHT, nx, iy);
        e1->outp[ABOVE] = prev->outp[ABOVE];
        StripVertex(e1, ABOVE, RIGHT, ix, iy);
        NewStrip(e0, ix, iy);
        next->outp[ABOVE] = e0->outp[ABOVE];
        StripVertex(next, ABOVE, RIGHT, nx, iy);
      }
      break;
    case V_EMM:
      if (p && q) {
        StripVertex(e0, ABOVE, LEFT, ix, iy);
        NewStrip(e1, ix, iy);
        e0->outp[ABOVE] = e1->outp[ABOVE];
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- the sweep

// The four quadrant flags of a point from the two owners' inside flags, combined by op.
inline int Combine(gpc_op op, int c, int s) {
  switch (op) {
    case GPC_XOR:
      return c ^ s;
    case GPC_UNION:
      return c || s;
    default:
      return c && s;
  }
}

void Sweep::Run(gpc_polygon* subject, gpc_polygon* clip, gpc_polygon* alias) {
  // Kept in locals: every byte the sweep writes into a record might, to the compiler, be them.
  const bool strips = this->strips;
  const gpc_op op = this->op;
  inputs[0] = subject;
  inputs[1] = clip;
  if ((op == GPC_INT || op == GPC_DIFF) && subject->num_contours > 0 && clip->num_contours > 0)
    MinimaxTest(subject, clip, op);
  copy_inputs = alias != nullptr;
  AllocTables(subject, clip);
  if (subject->num_contours > 0) BuildLmt(subject, SUBJ);
  if (clip->num_contours > 0) BuildLmt(clip, CLIP);
  inputs[0] = inputs[1] = nullptr;  // every count is back

  // Local-minimum table: bounds by height, then by bottom x, then by dx; bounds that tie
  // keep the order in which they were found, which is the order of their records.
  std::sort(bounds, bounds + num_bounds, [](const Bound* a, const Bound* b) {
    if (a->y != b->y) return a->y < b->y;
    if (a->x != b->x) return a->x < b->x;
    if (a->dx != b->dx) return a->dx < b->dx;
    return a < b;
  });
  for (int i = 0; i < num_bounds; i++) {
    if (lmt_entries > 0 && lmt[lmt_entries - 1].y == bounds[i]->y)
      lmt[lmt_entries - 1].count++;
    else
      lmt[lmt_entries++] = LmtEntry{bounds[i]->y, i, 1};
  }
  if (alias) gpc_free_polygon(alias);
  if (lmt_entries == 0) return;

  // The parities on the left of the edge at hand, both owners in one number as the answer
  // table reads them: clip << 1 | subject.
  int parity = ((op == GPC_DIFF) ? RIGHT : LEFT) << 1 | LEFT;
  // The operation's answer for each pair of inside flags (clip << 1 | subject).
  const uint8_t comb[4] = {(uint8_t)Combine(op, 0, 0), (uint8_t)Combine(op, 0, 1), (uint8_t)Combine(op, 1, 0),
                           (uint8_t)Combine(op, 1, 1)};
  int local_min = 0;
  // Every vertex is a bound's bottom or the top of an edge, so the next beam starts at the
  // lowest of the next local minimum and the tops of the edges going on: the heights need no
  // table of their own.
  double yb = lmt[0].y;
  double yt = StartBeam(yb, local_min, false);
  for (;;) {
    int horiz[2] = {H_NONE, H_NONE};
    double px = -DBL_MAX;
    OutNode* cf = nullptr;
    Edge* cf_edge = nullptr;
    int cft = 0;

    // The class of each edge's point at yb, from the parities on its left, and what the
    // output does there.
    auto classify = [&](Edge* e) __attribute__((always_inline)) {
      uint32_t flags;  // the four bundle flags at once
      std::memcpy(&flags, e->bundle, sizeof flags);
      if (!flags) return;

      e->bside[CLIP] = (uint8_t)(parity >> 1);
      e->bside[SUBJ] = (uint8_t)(parity & 1);

      const bool subj = e->type == SUBJ;
      if (!strips && flags == (subj ? kLoneSubj : kLoneClip) && e->bot.y != yb && horiz[CLIP] == H_NONE &&
          horiz[SUBJ] == H_NONE) {
        // The common case, a lone edge passing through the beam with nothing horizontal on
        // its left: it flips its owner's parity, and where that changes the answer its
        // contour goes on above (a left or right edge of the result).
        const int before = comb[parity];
        parity ^= subj ? 1 : 2;
        if (before != comb[parity]) {
          e->outp[ABOVE] = e->outp[BELOW];
          px = e->xb;
        }
        return;
      }

      int exists[2];
      exists[CLIP] = e->bundle[ABOVE][CLIP] + (e->bundle[BELOW][CLIP] << 1);
      exists[SUBJ] = e->bundle[ABOVE][SUBJ] + (e->bundle[BELOW][SUBJ] << 1);
      const int pC = parity >> 1, pS = parity & 1;
      const int hC = horiz[CLIP] != H_NONE, hS = horiz[SUBJ] != H_NONE;
      const int aC = e->bundle[ABOVE][CLIP], aS = e->bundle[ABOVE][SUBJ];
      const int bC = e->bundle[BELOW][CLIP], bS = e->bundle[BELOW][SUBJ];
      const int eC = exists[CLIP] != 0, eS = exists[SUBJ] != 0;
      bool contributing;
      switch (op) {
        case GPC_XOR:
          contributing = eC || eS;
          break;
        case GPC_UNION:
          contributing = (eC && (!pS || hS)) || (eS && (!pC || hC)) || (eC && eS && pC == pS);
          break;
        default:
          contributing = (eC && (pS || hS)) || (eS && (pC || hC)) || (eC && eS && pC == pS);
          break;
      }
      const int br = comb[pC << 1 | pS];
      const int bl = comb[(pC ^ aC) << 1 | (pS ^ aS)];
      const int tr = comb[(pC ^ hC) << 1 | (pS ^ hS)];
      const int tl = comb[(pC ^ hC ^ bC) << 1 | (pS ^ hS ^ bS)];

      parity ^= aC << 1 | aS;
      if (exists[CLIP]) horiz[CLIP] = kNextHState[horiz[CLIP]][((exists[CLIP] - 1) << 1) + (parity >> 1)];
      if (exists[SUBJ]) horiz[SUBJ] = kNextHState[horiz[SUBJ]][((exists[SUBJ] - 1) << 1) + (parity & 1)];

      if (contributing) {
        const int vclass = tr + (tl << 1) + (br << 2) + (bl << 3);
        if (strips) {
          BoundaryStrip(e, vclass, yb, cf_edge, cft);
        } else if ((vclass == V_LED || vclass == V_RED) && e->bot.y != yb) {
          // The common case, an edge passing through the beam: its contour goes on above.
          e->outp[ABOVE] = e->outp[BELOW];
          px = e->xb;
        } else {
          BoundaryContour(e, vclass, yb, px, cf);
        }
      }
    };

    // Edges ending at yb leave; the others get their x at the top of the beam and go into
    // the table sorted by it, which finds the crossings inside the beam.
    const bool ultimo = yt == HUGE_VAL;  // nothing goes on above yb
    const double dy = yt - yb;
    it_pool.Rewind();
    Edge* st = nullptr;  // sorted edge table: rightmost first, linked leftwards
    double st_xt = -HUGE_VAL;  // the x of its first edge
    Intersection* it = nullptr;  // in the order found, sorted by height below
    Intersection** it_tail = &it;
    auto leave_or_sort = [&](Edge* e, Edge* next) __attribute__((always_inline)) {
      if (e->top.y == yb) {
        Edge* prev = e->prev;
        if (prev)
          prev->next = next;
        else
          aet = next;
        if (next) next->prev = prev;
        if (e->bstate[BELOW] == HEAD && prev && prev->bstate[BELOW] == TAIL) {
          prev->outp[BELOW] = e->outp[BELOW];
          prev->bstate[BELOW] = ALONE;
          if (prev->prev && prev->prev->bstate[BELOW] == TAIL) prev->bstate[BELOW] = HEAD;
        }
        FreeEdge(e);
        return;
      }
      e->xt = (e->top.y == yt) ? e->top.x : e->bot.x + e->dx * (yt - e->bot.y);
      if (ultimo) return;
      uint16_t above;  // both owners' flags above at once
      std::memcpy(&above, e->bundle[ABOVE], sizeof above);
      if (!above && e->bstate[ABOVE] != HEAD) return;
      if (e->xt >= st_xt) {  // right of every edge sorted so far, the common case
        e->sprev = st;
        st = e;
        st_xt = e->xt;
        return;
      }
      Edge** slot = &st;
      while (*slot) {
        Edge* s = *slot;
        if (e->xt >= s->xt || e->dx == s->dx) break;  // in order: no crossing
        double den = (s->xt - s->xb) - (e->xt - e->xb);
        if (std::fabs(den) <= DBL_EPSILON) break;
        double r = (e->xb - s->xb) / den;
        Intersection* ni = it_pool.Get();
        ni->ie[0] = s;
        ni->ie[1] = e;
        ni->x = s->xb + r * (s->xt - s->xb);
        ni->y = r * dy;
        ni->next = nullptr;
        *it_tail = ni;
        it_tail = &ni->next;
        slot = &s->sprev;
      }
      e->sprev = *slot;
      *slot = e;
      st_xt = st->xt;
    };

    if (strips) {
      // A strip's point may read the output below an edge on its left, which an edge leaving
      // the table changes: every class first.
      for (Edge* e = aet; e; e = e->next) classify(e);
      for (Edge* e = aet, *next; e; e = next) {
        next = e->next;
        leave_or_sort(e, next);
      }
    } else {
      // A contour's point reads only its own edge, so one pass does both.
      for (Edge* e = aet, *next; e; e = next) {
        next = e->next;
        classify(e);
        leave_or_sort(e, next);
      }
    }

    if (ultimo) break;
    it = SortByHeight(it);

    // Crossings at one height (three edges through one point, say) leave the table in an
    // order where a pair may not be neighbours yet, and swapping such a pair ties the active
    // table into a ring. The crossings left are always exactly the pairs still out of their
    // final order, so one of them is a pair of neighbours: take that one first.
    for (Intersection** ip = &it; *ip; ip = &(*ip)->next) {
      if (!Neighbours((*ip)->ie[0], (*ip)->ie[1])) {
        Intersection** jp = &(*ip)->next;
        while (*jp && !Neighbours((*jp)->ie[0], (*jp)->ie[1])) jp = &(*jp)->next;
        if (!*jp) break;  // not reachable; the table stays a list, sorted out in the next beam
        Intersection* j = *jp;
        *jp = j->next;
        j->next = *ip;
        *ip = j;
      }
      Intersection* in = *ip;
      Edge* e0 = in->ie[0];
      Edge* e1 = in->ie[1];
      if ((e0->bundle[ABOVE][CLIP] || e0->bundle[ABOVE][SUBJ]) &&
          (e1->bundle[ABOVE][CLIP] || e1->bundle[ABOVE][SUBJ])) {
        const double ix = in->x, iy = in->y + yb;
        int inside[2];
        for (int o = CLIP; o <= SUBJ; o++)
          inside[o] = (e0->bundle[ABOVE][o] && !e0->bside[o]) || (e1->bundle[ABOVE][o] && e1->bside[o]) ||
                      (!e0->bundle[ABOVE][o] && !e1->bundle[ABOVE][o] && e0->bside[o] && e1->bside[o]);
        const int a0C = e0->bundle[ABOVE][CLIP], a0S = e0->bundle[ABOVE][SUBJ];
        const int a1C = e1->bundle[ABOVE][CLIP], a1S = e1->bundle[ABOVE][SUBJ];
        const int iC = inside[CLIP], iS = inside[SUBJ];
        const int tr = comb[iC << 1 | iS];
        const int tl = comb[(iC ^ a1C) << 1 | (iS ^ a1S)];
        const int br = comb[(iC ^ a0C) << 1 | (iS ^ a0S)];
        const int bl = comb[(iC ^ a1C ^ a0C) << 1 | (iS ^ a1S ^ a0S)];
        const int vclass = tr + (tl << 1) + (br << 2) + (bl << 3);
        if (strips)
          CrossingStrip(e0, e1, vclass, ix, iy);
        else
          CrossingContour(e0, e1, vclass, ix, iy);
      }

      // Crossing swaps the sides on which the two bundles lie.
      if (e0->bundle[ABOVE][CLIP]) e1->bside[CLIP] = !e1->bside[CLIP];
      if (e1->bundle[ABOVE][CLIP]) e0->bside[CLIP] = !e0->bside[CLIP];
      if (e0->bundle[ABOVE][SUBJ]) e1->bside[SUBJ] = !e1->bside[SUBJ];
      if (e1->bundle[ABOVE][SUBJ]) e0->bside[SUBJ] = !e0->bside[SUBJ];

      // e0's bundle (e0 and the tails just before it) moves to just after e1.
      Edge* first = e0;
      if (e0->bstate[ABOVE] == HEAD)
        while (first->prev && first->prev->bstate[ABOVE] == TAIL) first = first->prev;
      Edge* before = first->prev;
      Edge* mid = e0->next;
      Edge* after = e1->next;
      if (!mid || mid == first) continue;  // not ordered as expected: leave the table as it is
      if (before)
        before->next = mid;
      else
        aet = mid;
      mid->prev = before;
      e1->next = first;
      first->prev = e1;
      e0->next = after;
      if (after) after->prev = e0;
    }

    // ---- the next beam starts where this one ends
    yb = yt;
    yt = StartBeam(yb, local_min, true);
  }
}

void Sweep::TakeContours(gpc_polygon* result) {
  result->num_contours = 0;
  result->hole = nullptr;
  result->contour = nullptr;
  int count = 0;
  for (OutNode* p = out; p; p = p->next) {
    if (p->active <= 2) p->active = 0;  // the counts were kept as the lists grew
    if (p->active) count++;
  }
  if (count == 0) return;
  int32_t* hole = nullptr;
  gpc_vertex_list* contour = nullptr;
  try {
    hole = AllocN<int32_t>((size_t)count, "hole flag table creation");
    contour = AllocN<gpc_vertex_list>((size_t)count, "contour creation");
    for (int c = 0; c < count; c++) contour[c] = gpc_vertex_list{0, nullptr};
    int c = 0;
    for (OutNode* p = out; p; p = p->next) {
      if (!p->active) continue;
      contour[c].vertex = AllocN<gpc_vertex>((size_t)p->active, "vertex creation");
      contour[c].num_vertices = p->active;
      hole[c] = p->hole;
      // The runs in order give the contour backwards.
      gpc_vertex* w = contour[c].vertex + p->active;
      for (const VertexRun* r = p->c[LEFT]; r; r = r->next)
        for (int i = r->ini; i < r->fin; i++) *--w = r->v[i];
      c++;
    }
  } catch (...) {
    if (contour)
      for (int c = 0; c < count; c++)
        if (contour[c].num_vertices) std::free(contour[c].vertex);
    std::free(contour);
    std::free(hole);
    throw;
  }
  result->num_contours = count;
  result->hole = hole;
  result->contour = contour;
}

void Sweep::TakeStrips(gpc_tristrip* result) {
  result->num_strips = 0;
  result->strip = nullptr;
  int count = 0;
  for (OutNode* t = out; t; t = t->next)
    if (t->active > 2) count++;
  if (count == 0) return;
  gpc_vertex_list* strip = AllocN<gpc_vertex_list>((size_t)count, "tristrip list creation");
  for (int s = 0; s < count; s++) strip[s].num_vertices = 0;
  try {
    int s = 0;
    for (OutNode* t = out; t; t = t->next) {
      if (t->active <= 2) continue;
      gpc_vertex* v = AllocN<gpc_vertex>((size_t)t->active, "tristrip creation");
      strip[s].vertex = v;
      strip[s].num_vertices = t->active;
      int k = 0;
      VertexNode* lt = t->v[LEFT];
      VertexNode* rt = t->v[RIGHT];
      while (lt || rt) {
        if (lt) {
          v[k++] = gpc_vertex{lt->x, lt->y};
          lt = lt->next;
        }
        if (rt) {
          v[k++] = gpc_vertex{rt->x, rt->y};
          rt = rt->next;
        }
      }
      s++;
    }
  } catch (...) {
    for (int s = 0; s < count; s++)
      if (strip[s].num_vertices) std::free(strip[s].vertex);
    std::free(strip);
    throw;
  }
  result->num_strips = count;
  result->strip = strip;
}

// Heights that are not numbers would break the ordering of the tables: such input gives an
// empty result instead.
bool AllFinite(const gpc_polygon* p) {
  for (int c = 0; c < p->num_contours; c++)
    for (int i = 0; i < p->contour[c].num_vertices; i++)
      if (!std::isfinite(p->contour[c].vertex[i].x) || !std::isfinite(p->contour[c].vertex[i].y)) return false;
  return true;
}

bool TrivialEmpty(gpc_op op, const gpc_polygon* subj, const gpc_polygon* clip) {
  if (!AllFinite(subj) || !AllFinite(clip)) return true;
  return (subj->num_contours == 0 && clip->num_contours == 0) ||
         (subj->num_contours == 0 && (op == GPC_INT || op == GPC_DIFF)) ||
         (clip->num_contours == 0 && op == GPC_INT);
}

}  // namespace

// ---------------------------------------------------------------- public functions

void gpc_polygon_clip(gpc_op op, gpc_polygon* subject, gpc_polygon* clip, gpc_polygon* result) {
  gpc_polygon* alias = (result == subject || result == clip) ? result : nullptr;
  if (TrivialEmpty(op, subject, clip)) {
    if (alias) gpc_free_polygon(alias);
    result->num_contours = 0;
    result->hole = nullptr;
    result->contour = nullptr;
    return;
  }
  try {
    Sweep sw(op, false);
    sw.Run(subject, clip, alias);
    sw.TakeContours(result);
  } catch (const AllocFailure&) {
    // The message is out; the caller gets an empty result and no working record is left.
    if (alias) gpc_free_polygon(alias);
    result->num_contours = 0;
    result->hole = nullptr;
    result->contour = nullptr;
  }
}

void gpc_tristrip_clip(gpc_op op, gpc_polygon* subject, gpc_polygon* clip, gpc_tristrip* result) {
  result->num_strips = 0;
  result->strip = nullptr;
  if (TrivialEmpty(op, subject, clip)) return;
  try {
    Sweep sw(op, true);
    sw.Run(subject, clip, nullptr);
    sw.TakeStrips(result);
  } catch (const AllocFailure&) {
    result->num_strips = 0;
    result->strip = nullptr;
  }
}

void gpc_polygon_to_tristrip(gpc_polygon* p, gpc_tristrip* t) {
  gpc_polygon empty = {0, nullptr, nullptr};
  gpc_tristrip_clip(GPC_DIFF, p, &empty, t);
}

void gpc_add_contour(gpc_polygon* p, gpc_vertex_list* contour, int hole) {
  const int n = p->num_contours;
  const int nv = contour->num_vertices > 0 ? contour->num_vertices : 0;
  int32_t* flags = nullptr;
  gpc_vertex_list* list = nullptr;
  gpc_vertex* vertex = nullptr;
  try {
    flags = AllocN<int32_t>((size_t)n + 1, "contour hole addition");
    list = AllocN<gpc_vertex_list>((size_t)n + 1, "contour addition");
    vertex = AllocN<gpc_vertex>((size_t)nv, "contour addition");
  } catch (const AllocFailure&) {
    std::free(flags);
    std::free(list);
    return;
  }
  for (int c = 0; c < n; c++) {
    flags[c] = p->hole ? p->hole[c] : 0;  // a polygon without flags has external contours
    list[c] = p->contour[c];
  }
  flags[n] = hole;
  list[n].num_vertices = nv;
  list[n].vertex = vertex;
  if (nv) std::memcpy(vertex, contour->vertex, (size_t)nv * sizeof(gpc_vertex));
  std::free(p->hole);
  std::free(p->contour);
  p->hole = flags;
  p->contour = list;
  p->num_contours = n + 1;
}

namespace {

// Grows a table of T to hold at least need entries, doubling; false (and the table as it
// was) when memory runs out.
template <class T>
bool Reserve(T*& table, size_t& capacity, size_t need) {
  if (need <= capacity) return true;
  size_t cap = std::max<size_t>(capacity * 2, 4);
  while (cap < need) cap *= 2;
  if (cap > SIZE_MAX / sizeof(T)) return false;
  T* t = static_cast<T*>(std::realloc(table, cap * sizeof(T)));
  if (!t) return false;
  table = t;
  capacity = cap;
  return true;
}

}  // namespace

// The counts in the text are only claims: the tables grow as contours and vertices really
// arrive, so a short text that announces millions allocates what it holds.
int gpc_read_polygon(FILE* f, int read_hole_flags, gpc_polygon* p) {
  p->num_contours = 0;
  p->hole = nullptr;
  p->contour = nullptr;
  int n = 0;
  if (std::fscanf(f, "%d", &n) != 1 || n < 0) return 0;
  gpc_polygon r = {0, nullptr, nullptr};
  size_t holes_cap = 0, contours_cap = 0;
  bool ok = true;
  for (int c = 0; c < n && ok; c++) {
    int nv = 0, h = 0;
    if (std::fscanf(f, "%d", &nv) != 1 || nv < 0 || (read_hole_flags && std::fscanf(f, "%d", &h) != 1) ||
        !Reserve(r.hole, holes_cap, (size_t)c + 1) || !Reserve(r.contour, contours_cap, (size_t)c + 1)) {
      ok = false;
      break;
    }
    r.hole[c] = h;
    r.contour[c] = gpc_vertex_list{0, nullptr};
    r.num_contours = c + 1;
    gpc_vertex_list& l = r.contour[c];
    size_t cap = 0;
    for (int v = 0; v < nv; v++) {
      gpc_vertex x;
      if (std::fscanf(f, "%lf %lf", &x.x, &x.y) != 2 || !Reserve(l.vertex, cap, (size_t)v + 1)) {
        ok = false;
        break;
      }
      l.vertex[v] = x;
      l.num_vertices = v + 1;
    }
  }
  if (!ok) {
    gpc_free_polygon(&r);
    return 0;
  }
  *p = r;
  return 1;
}

void gpc_write_polygon(FILE* f, int write_hole_flags, gpc_polygon* p) {
  std::fprintf(f, "%d\n", p->num_contours);
  for (int c = 0; c < p->num_contours; c++) {
    std::fprintf(f, "%d\n", p->contour[c].num_vertices);
    if (write_hole_flags) std::fprintf(f, "%d\n", p->hole ? p->hole[c] : 0);
    for (int v = 0; v < p->contour[c].num_vertices; v++)
      std::fprintf(f, "% .*lf % .*lf\n", 15, p->contour[c].vertex[v].x, 15, p->contour[c].vertex[v].y);
  }
}

void gpc_free_polygon(gpc_polygon* p) {
  for (int c = 0; c < p->num_contours; c++) std::free(p->contour[c].vertex);
  std::free(p->hole);
  std::free(p->contour);
  p->hole = nullptr;
  p->contour = nullptr;
  p->num_contours = 0;
}

void gpc_free_tristrip(gpc_tristrip* t) {
  for (int s = 0; s < t->num_strips; s++) std::free(t->strip[s].vertex);
  std::free(t->strip);
  t->strip = nullptr;
  t->num_strips = 0;
}

#pragma once
// The request a track is drawn with, and the drawing helpers shared by track drawing and
// the units that draw parts of tracks (segments, the live track).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/matrices.h"
#include "ModulosComunes/geometria/vectores.h"

class IDCcoord;
class TMovilMovingMap;
class TPuntVol;

// A view's world-to-pixel transform as a drawing used it (mode 0 flat, else perspective of
// the ground plane), rounded as the view rounds its pixels.
struct TTransformaPant {
  int modo = 0;
  TMatriz3 matriz;
  TPointIG Aplica(const vector2D& v) const;
};
TTransformaPant Transforma_De(const IDCcoord& dc);

// What drawing keeps with a track, by point index: the projected positions for the track's
// projection handle, the value colours, and the pixels of the last drawing. A drawing does
// not store its pixels point by point: it keeps its transform and the ranges of points it
// drew, and a pixel is made when asked for. All of it belongs to the point list as it was:
// a change that moves points (Cambios of the list) drops it.
class TCachePintarTrack {
 public:
  TCachePintarTrack();
  ~TCachePintarTrack();
  TCachePintarTrack(const TCachePintarTrack&) = delete;
  TCachePintarTrack& operator=(const TCachePintarTrack&) = delete;

  std::vector<vector2D> proy;
  std::vector<TColorIG> colores;
  // Pixels: those written, outside the drawn ranges; stale (x -10000) there after Anula.
  std::vector<TPointIG> pant;
  bool anuladas = false;
  bool transformadas = false;
  TTransformaPant transforma;
  std::vector<std::pair<int, int>> rangos;  // sorted, apart
  // Ranges of the drawing under way (Pinta), closed when it ends.
  bool en_pintura = false;
  std::vector<std::pair<int, int>> rangos_nuevos;
  uint32_t cambios = 0;  // the change count of the point list the values belong to

  // ---- The simplified line and its index, in projected metres (proy). The points go in
  // runs of 256; each run's box holds its points and the next run's first. Per point, its
  // run's Douglas-Peucker tolerance below which it is kept (a run's first point always is),
  // stored run by run in decreasing order with the point's place in its run: the points of
  // a run kept at a tolerance are a prefix.
  static constexpr int kBitsTrozo = 8;
  static constexpr int kTrozo = 1 << kBitsTrozo;
  struct TCaja {
    double x0, y0, x1, y1;
  };
  std::vector<TCaja> cajas;
  std::vector<float> tolerancias;
  std::vector<uint8_t> lugares;
  int n_lod = 0;  // points the runs were made for
  uint16_t proyeccion_lod = 0;  // the projection handle of proy they were made in
  // The runs for the first n points of proy, in projection h: those made before in the same
  // projection are kept, the last (partial) one and the new ones made.
  void Actualiza_Lod(int n, uint16_t h);
  // The points of run r (first a) kept at tolerance eps, by their place in the run, into
  // marcas (a bit each); answers how many.
  int Marca_Lod(int r, double eps, uint64_t marcas[4]) const;

  // ---- The segments as drawing walks them, found in one pass over the points and kept
  // until the points change or the track is computed again (appended points are added):
  // per point that opens a segment style or is not joined to the one before, 2 k + (1 for a
  // style); and the points with attachments.
  std::vector<int> cortes;
  std::vector<int> con_adjuntos;
  int n_cortes = 0;  // points scanned
  // The last point of the segment that goes on at p, as the track's Punto_Final_Tramo.
  int Fin_Tramo(int p, int n) const;
  bool Adjuntos_Entre(int f, int l) const;

  // ---- The 3D line: every point's vertex (projected metres and the height drawn) and colour,
  // uploaded once to the view's buffers, with a simplification of its own in 3D (runs of
  // kTrozo points, as above) so that a frame sends only what shows at under half a pixel.
  // Made again when the projection, the heights asked for, the colours or the points change.
  struct TLinea3D;
  std::unique_ptr<TLinea3D> linea3d;
  uint32_t version_proy = 0;     // grows when proy is computed again
  uint32_t version_colores = 0;  // grows when a value colour is set
  // x, y, z of every point as the last 3D drawing made them (empty before one).
  const std::vector<float>& Vertices_3D() const;
  // Indices the last 3D drawing sent.
  int Indices_3D() const;

  TPointIG Pant(int i) const;
  void Set_Pant(int i, const TPointIG& p, int n);
  void Anula();
  // Pixels for every range into pant (n points), so that one of them can be written.
  void Materializa(int n);
  // The end of a drawing: its transform and ranges replace those of the last one.
  void Cierra_Pintura(const TTransformaPant& t, int n);
  void Vacia();

 private:
  bool En_Rangos(int i) const;
};

// Filled by the caller; the drawing passes change it as they go.
struct TDatosPintarTrack {
  int Extra_Grosor = 0;        // 1 adds a pixel (a selected track)
  int Grosor = -1;             // pixels; negative: the track's own
  int Punto_Desde = -1;        // negative: from the start
  int Punto_Hasta = -1;        // negative: to the end
  TColorIG* Color = nullptr;   // replaces the track's and its segments' colours
  bool Guardar_Pant = true;    // keep each drawn pixel in its point
  int Estilo = -1;             // pen style; negative: the track's or the segment's
  bool Pintar_Puntos = false;  // point markers
  unsigned Flags = 0;          // bit 0 selected, 1 under the pointer, 3 markers wanted
  int Punto_Senyalado = -1;
  int Sel_Desde = -1, Sel_Hasta = -1;  // a missing end takes the start
  int Subtrack_Desde = -1, Subtrack_Hasta = -1;
  int Alfa = 255;  // 1 to 255; 0 or above 255: opaque
  bool Suavizado = false;
};

// Markers at the vertices of a drawn run: the track-point mark while there are fewer than
// 1000 and no colours, else 7 x 7 squares in the vertex colour (black without colours).
// With climb flags only climbing vertices get one.
void PintaPuntosPolilinea(IDCcoord& dc, const TPointIG* puntos, int n, const char* subiendo,
                          const TColorIG* colores);
// The height a point is drawn at in the 3D view, whole metres; faltan grows to the terrain
// parts still missing, refrescar asks the terrain again.
int AlturaPunt3Dview(TPuntVol& p, IDCcoord& dc, bool propias, int& faltan, bool refrescar);


// The moving map says whether a mobile is shown; without it every mobile is.
void Enlaza_Movil_Visible(bool (*funcion)(const TMovilMovingMap*));
bool Movil_Visible(const TMovilMovingMap* m);

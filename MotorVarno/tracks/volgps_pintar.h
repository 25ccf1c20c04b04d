#pragma once
// The request a track is drawn with, and the drawing helpers shared by track drawing and
// the units that draw parts of tracks (segments, the live track).
#include <vector>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"

class IDCcoord;
class TMovilMovingMap;
class TPuntVol;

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

// x, y (projected metres), z of every vertex of the last segment drawn in 3D on this thread.
const std::vector<float>& Vertices_3D_Ultimo_Tramo();

// The moving map says whether a mobile is shown; without it every mobile is.
void Enlaza_Movil_Visible(bool (*funcion)(const TMovilMovingMap*));
bool Movil_Visible(const TMovilMovingMap* m);

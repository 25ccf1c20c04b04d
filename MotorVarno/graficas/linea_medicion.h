#pragma once
// The distance and bearing ruler of the map: a first point fixed by a click, a free end that
// follows the pointer, and the text of the result when the second click ends it.
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/graficas/grabador.h"

class IDCcoord;

// An element of its own, so that the pointer can find it on the map.
class TLineaMedicionDistancia : public TElementoGPS {
 public:
  TLineaMedicionDistancia() : TElementoGPS(TIPO_OBJ_NINGUNO, nullptr) {}
  // 0 idle, 1 following the pointer, 2 ended (the result stays readable).
  int estado = 0;
  TPuntoCoord inicio, fin;
  double distancia = 0;  // metres, on the ellipsoid
  double rumbo = 0;      // degrees clockwise from north, 0 to 360

  bool Siguiendo() const { return estado == 1; }
  // Fixes the first point; the free end starts there.
  void Init(IDCcoord& vista, const TPuntoCoord& p);
  // Moves the free end; false when the ruler is not following the pointer.
  bool MoviendoMouse(const TPuntoCoord& p);
  // The rubber band from the first point to the pixel, with the running distance.
  void PintaMouseMove(IDCcoord& vista, const TPointIG& pixel);
  // Ends the ruler at p and gives the result text.
  void Fin(IDCcoord& vista, const TPuntoCoord& p, DString& texto);
  // The result: modo 0 one line, 1 one line per value.
  void Obten_Str(DString& texto, int modo) const;
  void Cancela() { estado = 0; }
  // The vertex drawn within 5 pixels (Manhattan) of the pixel: 0 the first point. The free
  // end follows the pointer itself, so it is never found.
  bool Localiza(IDCcoord& vista, const TPointIG& pixel, int& indice);

 private:
  void Calcula();
  // The area under the rubber band; the map paints the band within each repaint.
  TGrabador grabador;
};

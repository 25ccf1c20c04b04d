/*
 * Draws the set's existing entities in index order, each with its own line attributes or else its
 * layer's, skipping those of hidden layers, and tells whether anything was drawn.
 */
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vista/IDC_coord.h"

bool TMapaVectorial::Pinta(IDCcoord& dc, int) {
  bool algo = false;
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (!cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& l = cjto.lineas[i];
    if (l.capa && !l.capa->visible) continue;
    TAttrLines a;
    if (l.Tiene_AttrLines()) {
      a = l.attr;
    } else if (l.capa) {
      // A layer colour of -1 leaves the default colour.
      if (l.capa->color1 != -1) a.color = (uint32_t)l.capa->color1;
      a.ancho_pix = l.capa->ancho;
      a.ancho_metros = l.capa->ancho_metros;
    }
    const int modo = l.tipo_linea == TIPO_LINEA_POLIGONO ? 24 : 0;
    if (l.Pinta(dc, modo, -1, -1, &a, true) != 0) algo = true;
  }
  return algo;
}

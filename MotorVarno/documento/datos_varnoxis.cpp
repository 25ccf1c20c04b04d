#include "MotorVarno/documento/datos_varnoxis.h"

#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/tracks/cjto_vuelos.h"
#include "MotorVarno/tracks/tabla_proximidad_wpts_tracks.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

TDatos_Varnoxis::TDatos_Varnoxis() : multiple(this) { undo.Set_Documento(this); }

TDatos_Varnoxis::~TDatos_Varnoxis() { delete clipboard; }

void TDatos_Varnoxis::SetClipboard(TClipboardObjsVarno* c) {
  if (c == clipboard) return;
  delete clipboard;
  clipboard = c;
}

TElementoGPS* TDatos_Varnoxis::CreaElementoGPS(int tipo, TElementoGPS* padre) {
  switch (tipo) {
    case TIPO_OBJ_TRACK: {
      TVolGPS* v = new TVolGPS(padre);
      v->flags |= FLAG_ELEM_GUARDAR_COMO;  // a new track has no file yet
      return v;
    }
    case TIPO_OBJ_PUNTO_TRACK:
      return new TPuntVol(padre);
    case TIPO_OBJ_CONJUNTO: {
      TConjuntoElemsGPS* g = new TConjuntoElemsGPS(padre);
      g->flags |= FLAG_ELEM_GUARDAR_COMO;  // a new group has no file yet
      return g;
    }
    default:
      return nullptr;
  }
}

namespace {
bool Contiene_En(TElementoGPS& raiz, const TElementoGPS* e, int profundidad) {
  if (&raiz == e) return true;
  if (profundidad > 64 || !raiz.TieneHijos()) return false;
  VectorP<TElementoGPS> hijos{0, 10, false};
  if (raiz.ObtenHijos_Adv(hijos, nullptr) <= 0) return false;
  for (int i = 0; i < hijos.Numero(); i++)
    if (Contiene_En(hijos[i], e, profundidad + 1)) return true;
  return false;
}
}  // namespace

bool TDatos_Varnoxis::Contiene(const TElementoGPS* e) const {
  if (!e) return false;
  if (Contiene_En(const_cast<TConjuntoElemsGPS&>(conjunto_raiz), e, 0)) return true;
  for (int i = 0; i < elementos.Numero(); i++)
    if (Contiene_En(const_cast<TElementoGPS&>(elementos[i]), e, 0)) return true;
  return false;
}

void Enlaza_Documento_Proximidad() {
  TEnlacesDocumentoProximidad& e = Enlaces_Documento_Proximidad();
  e.vuelos = [](TDatos_Varnoxis* d) -> TCjtoVuelos* {
    for (int i = 0; d && i < d->Numero(); i++)
      if ((*d)[i].Tipo() == TIPO_OBJ_LISTA_TRACKS) return static_cast<TCjtoVuelos*>(&(*d)[i]);
    return nullptr;
  };
  e.balizas = [](TDatos_Varnoxis* d) -> TVecBalizas* {
    for (int i = 0; d && i < d->Numero(); i++)
      if ((*d)[i].Tipo() == TIPO_OBJ_LISTA_BALIZAS) return static_cast<TVecBalizas*>(&(*d)[i]);
    return nullptr;
  };
  e.verifica_objeto = [](TDatos_Varnoxis* d, const TElementoGPS* x) { return d && d->Contiene(x); };
}

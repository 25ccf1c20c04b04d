#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

// ---- levels and their cells

// Only the cells read are kept, so a level of a large grid costs nothing until drawn.
TCeldaVectorialFast* TLevelVectorialFast::Celda(int i1, int i2) {
  if (i1 < 0 || i2 < 0 || i1 >= celdas_x || i2 >= celdas_y) return nullptr;
  for (auto& c : celdas)
    if (c->i1 == i1 && c->i2 == i2) return c.get();
  celdas.emplace_back(new TCeldaVectorialFast(i1, i2));
  return celdas.back().get();
}

TCeldaVectorialFast* TLevelVectorialFast::Lee_Celda(int i1, int i2) {
  std::lock_guard<std::mutex> l(mapa->cerrojo_cache);
  TCeldaVectorialFast* c = Celda(i1, i2);
  if (!c) return nullptr;
  if (!c->leida) c->leida = mapa->Lee_Celda_Disk(*c, *this, i1, i2);
  return c->leida ? c : nullptr;
}

int64_t TLevelVectorialFast::Memoria_Usada() const {
  int64_t total = 0;
  for (const auto& c : celdas) {
    total += (int64_t)sizeof(TCeldaVectorialFast);
    for (int i = 0; i < c->cjto.lineas.Numero(); i++) {
      if (!c->cjto.lineas.Existe(i)) continue;
      total += (int64_t)sizeof(TPolilineaCoords) +
               (int64_t)c->cjto.lineas[i].Numero_Puntos() * (int64_t)sizeof(TPuntoCoord);
    }
  }
  return total;
}

// ---- the map

TMapaVectorialFast::TMapaVectorialFast(TElementoGPS* padre) : TZonaMapa(padre) {}

TMapaVectorialFast::~TMapaVectorialFast() = default;

TLevelVectorialFast& TMapaVectorialFast::Anyade_Nivel() {
  niveles.emplace_back(new TLevelVectorialFast(this, (int)niveles.size()));
  return *niveles.back();
}

int64_t TMapaVectorialFast::Memoria_Usada_Cache() const {
  std::lock_guard<std::mutex> l(cerrojo_cache);
  int64_t total = 0;
  for (const auto& n : niveles) total += n->Memoria_Usada();
  return total;
}

bool TMapaVectorialFast::Lee_Vectores(const TStringNomFitx&, const TProyeccion&, int, DString&, TMonitorProc*,
                                      const char*) {
  leido = true;
  return true;
}

// ---- the writer: this build has none of its own

bool TMapaVectorialFastCreator::Crea(const TStringNomFitx&, const TRectCoord&, const TProyeccion&, DString& error,
                                     const TParamsCreateVect&, TMonitorProc*) {
  error = "Fast vector maps cannot be written";
  return false;
}

bool TMapaVectorialFastCreator::Anyade_Poly_a_MPVF(TCjtoPolilineasCoords&, TPolilineaCoords&, int, int, int, int, int,
                                                   TExtRoutingInfo*) {
  return false;
}

bool TMapaVectorialFastCreator::Reordena_Por_Capa(int, TMonitorProc*, int, int, const std::vector<int32_t>&) {
  return false;
}

bool TMapaVectorialFastCreator::Cierra(TMonitorProc*, DString& error) {
  error = "Fast vector maps cannot be written";
  return false;
}

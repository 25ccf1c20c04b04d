#pragma once
// Reliefs: a relief is an elevation grid loaded as a map (kind 6); the document keeps them in
// one list (kind 29), finest first, beside the references to reliefs that are sub-maps of
// loaded multi-layer maps. The grid itself and the heights grow here.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"

class TCjtoCharts;

class TRelieve : public TMapa {
 public:
  explicit TRelieve(TElementoGPS* padre);
  ~TRelieve() override;

  // Reliefs are never edited as maps.
  bool Editable() const { return false; }
};

class TRelieves : public TListaRelievesCharts {
 public:
  explicit TRelieves(TElementoGPS* padre);
  ~TRelieves() override;
  TRelieves(const TRelieves&) = delete;
  TRelieves& operator=(const TRelieves&) = delete;

  // --- element operations
  void Vacia() override;
  bool Incre_Extremos(TRectCoord& r) override;
  void Cambia_Datums_Todo(int desde, int hasta) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  int Numero() const override { return lista.Numero(); }
  TElementoGPS* ElemN(int n) override { return lista.Existe(n) ? &lista[n] : nullptr; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& hijos, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return lista.Numero() > 0; }
  // Takes an own relief out without deleting it.
  bool Saca_Hijo(TElementoGPS& hijo) override;

  // --- the map set's view
  int Numero_Propios() const override { return propios.Numero(); }
  TMapa* Relieve_Propio(int i) override { return propios.Existe(i) ? &propios[i] : nullptr; }
  void Vacia_Refs() override { refs.Vacia(); }
  void Anyade_Ref(TMapa& relieve) override;
  void Actu_Lista_Refs() override;

  // --- the list
  // Adopts the relief (allocated with new) at pos (-1 the end); answers its index among the
  // own reliefs.
  int Anyade(TRelieve& relieve, int pos = -1);
  // The relief of the combined list with that file name (case ignored), or null.
  TRelieve* Busca_Relieve(const TStringNomFitx& fichero) const;
  bool Existe(int i) const { return lista.Existe(i); }
  TRelieve& operator[](int i) { return lista[i]; }
  int64_t Memoria_Total_Usada();

  TCjtoCharts* Charts = nullptr;  // the document's map set, not owned

 private:
  VectorP<TRelieve> propios{0, 5, true};  // loaded on their own, owned
  VectorP<TRelieve> refs{0, 5, false};    // sub-maps of multi-layer maps
  VectorP<TRelieve> lista{0, 5, false};   // propios then refs
};

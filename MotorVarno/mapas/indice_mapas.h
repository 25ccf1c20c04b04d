#pragma once
// TIndiceMapas: the catalogue of map and elevation files on disk (kind 255). For now it keeps
// the list of the map files it was given and finds one by its name without folder; its index
// file and scans grow here.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TIndiceMapas : public TElementoGPS {
 public:
  explicit TIndiceMapas(TElementoGPS* padre);
  ~TIndiceMapas() override;
  TIndiceMapas(const TIndiceMapas&) = delete;
  TIndiceMapas& operator=(const TIndiceMapas&) = delete;

  bool Busca_Elemento_GPS(const TElementoGPS& e) const override { return &e == this; }
  void Cambia_Datums_Todo(int desde, int hasta) override {}

  // Files a loaded map in the catalogue; mantener keeps an entry already there unchanged.
  // False when the file was already catalogued.
  bool Anyade_Chart_Lista_Marcos(const TStringNomFitx& fichero, bool mantener);
  // A catalogued file whose name without folder is that of fichero (case ignored) at another
  // path; false when none.
  bool Busca_Mismo_Nombre(const TStringNomFitx& fichero, TStringNomFitx& encontrado) const;
  bool Contiene(const TStringNomFitx& fichero) const;
  int Numero_Mapas() const { return mapas.Numero(); }
  // The i-th catalogued map file, null past the end.
  const TStringNomFitx* Fichero_Mapa(int i) const { return mapas.Existe(i) ? &mapas[i] : nullptr; }
  // Memory of the list of catalogued maps.
  int64_t Memoria_Lista_Mapas() const;
  // The document's datum change; true when the catalogue followed it.
  bool Cambia_Datums(int desde, int hasta) { return true; }

 private:
  VectorP<TStringNomFitx> mapas{0, 50, true};
};

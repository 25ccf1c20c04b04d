#pragma once
// TConjuntoElemsGPS: a group of elements of any kind kept as one unit, a "profile". A GPX
// file holding several tracks, routes and waypoint files opens as one group and the group
// saves them all back into one file. Groups nest; the document keeps one root group,
// "Profiles", which holds the opened groups and is not a file itself.
#include <cstdint>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TConjuntoElemsGPS : public TElementoGPS {
 public:
  static const int TIPO = 59;

  explicit TConjuntoElemsGPS(TElementoGPS* padre) : TConjuntoElemsGPS(padre, false) {}
  // The document makes its root group so.
  TConjuntoElemsGPS(TElementoGPS* padre, bool raiz);
  ~TConjuntoElemsGPS() override;  // deletes every member

  bool IsFile() const override { return !raiz; }
  void Vacia() override;
  // Writes every member, and the tracks the track list took over, into one GPX file (KML or
  // KMZ by the extension); the group then takes the file's name.
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* formato) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Incre_Extremos(TRectCoord& r) override;
  // Without a filter, or for kind -1, every member; for a kind, the members of that kind
  // (routes too when waypoint files are asked for) and those of nested groups.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return miembros.Numero() > 0; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  // An empty group has nothing to show or hide.
  bool Visible_Modificable() override { return miembros.Numero() > 0; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  // Always at the end: the position is not used.
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool Saca_Hijo(TElementoGPS& hijo) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  int NumeroMiembros() const { return miembros.Numero(); }
  TElementoGPS& Miembro(int i) { return miembros[i]; }

  // The members (one level) holding unsaved changes.
  void Obten_Modificados(VectorP<TElementoGPS>& lista);
  // The visible members of a kind, and those of visible nested groups.
  void GetElementosTipo(TTipoObjetoGPS tipo, VectorP<TElementoGPS>& lista);
  // The group, this one or a nested one at any depth, among whose visible members the
  // element is; null when none.
  TConjuntoElemsGPS* GetPadre2(TElementoGPS& e);
  // Adopts the elements of lista as the members; lista gets the former members back.
  void InsertaElems(VectorP<TElementoGPS>& lista);
  // A track of the group's file that the track list owns now: the group no longer holds it
  // but still writes it when saved, while it lives.
  void Recuerda_Track(TElementoGPS& track);
  // What saving the group writes: the members, those of nested groups and the remembered
  // tracks that still live, each once.
  void Elementos_Fichero(VectorP<TElementoGPS>& lista);
  const std::vector<uint32_t>& Ids_Tracks_Lista() const { return tracks_lista; }
  // A new empty group inside this one, with a fresh numbered name in the tracks folder.
  TConjuntoElemsGPS* CreaNuevo();

  // The group, this one or a nested one, whose file holds the track the track list took
  // over; null when none.
  TConjuntoElemsGPS* Fichero_De(TElementoGPS& track);

  bool raiz = false;  // the document's own root group

 private:
  VectorP<TElementoGPS> miembros{0, 10, true};
  // Run ids of the remembered tracks: a closed track is simply no longer found.
  std::vector<uint32_t> tracks_lista;
};

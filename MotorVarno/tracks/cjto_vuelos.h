#pragma once
// The document's track list (kind 26, "Tracks"): it owns the loaded tracks, answers summary
// fields over them, accepts tracks and routes dropped on it and merges the tracks downloaded
// from a device (backups, flights, names, standing-still ends, take-off sites, signatures).
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TDatos_Varnoxis;
class TVectorComandas;
class TVolGPS;

// What the list needs of the layers above: a dropped polyline made into a track (the
// polyline tools). Bound at start-up; unbound, a polyline is refused.
struct TEnlacesVuelos {
  bool (*polilinea_a_track)(TElementoGPS& polilinea, TVolGPS& track) = nullptr;
};
TEnlacesVuelos& Enlaces_Vuelos();

// Where the backups of downloaded tracks go when the setting names no folder.
extern const char* const kCarpetaBackupTracks;  // "backuptracks"

class TCjtoVuelos : public TElementoGPS {
 public:
  TCjtoVuelos(TElementoGPS* padre, bool);
  ~TCjtoVuelos() override;
  TCjtoVuelos(const TCjtoVuelos&) = delete;
  TCjtoVuelos& operator=(const TCjtoVuelos&) = delete;

  int Numero() const override { return vuelos.Numero(); }
  TElementoGPS* ElemN(int n) override;
  TVolGPS* Vuelo(int n) { return vuelos.Existe(n) ? &vuelos[n] : nullptr; }
  void Vacia() override;
  // The list adopts the track at pos (-1 the end); answers its index.
  int Anyade_Trk(TVolGPS& track, int pos = -1);
  // The first track whose file name is fichero (case ignored); -1 when none.
  int Pos_Vuelo(const TStringNomFitx& fichero) const;
  // Merges tracks just downloaded: without mantener they are only deleted. downloaded ends
  // empty (its tracks deleted or adopted); mensaje tells about tracks without date.
  void Integra_Tracks_Descargados(bool mantener, VectorP<TVolGPS>& descargados, DString& mensaje);

  // Sized in the constructor, where the track is a complete type.
  VectorP<TVolGPS> vuelos;

 private:
  // Signed IGC copies of the tracks in the backup folder; their names stay as they were.
  void Guarda_Backups(VectorP<TVolGPS>& descargados);
  // Names track v (not yet in the list) for flight n of its day, skipping taken names.
  void Nombra_Descargado(TVolGPS& v, int n);
};

class TVecVuelos : public TCjtoVuelos {
 public:
  static const int TIPO = TIPO_OBJ_LISTA_TRACKS;

  TVecVuelos(TElementoGPS* padre, TDatos_Varnoxis* documento);
  ~TVecVuelos() override;

  bool IsFile() const override { return false; }
  bool Visible_Modificable() override { return true; }
  int MemoriaUsada() override { return 0; }
  bool TieneHijos() const override { return vuelos.Numero() > 0; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  int Tipo_Obj_Hijo() const override { return TIPO_OBJ_TRACK; }
  int PuedeCopiarCortarPegarBorrar() override { return 4; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool Aceptas_Drag(TElementoGPS& e, bool soltar) override;
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  // Takes the track out without deleting it.
  bool Saca_Hijo(TElementoGPS& hijo) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;

  TVolGPS* PrimerTrackVisible();
  int Numero_Visibles() const;
  // Tracks that are not a mobile's live recording.
  int NumeroNoMovingMap() const;
  // Deletes every live recording of a mobile.
  void VaciaMovingMap();
  // The dated track that started first; null when none qualifies.
  TVolGPS* TrackMasAntiguo();

  TElementoGPS* gestor = nullptr;         // owned: the folder node of track files, may be null
  TDatos_Varnoxis* documento = nullptr;   // not owned
};

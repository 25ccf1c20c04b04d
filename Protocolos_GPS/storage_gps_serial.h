#pragma once
// The GPS receiver on the configured port as a node of the devices tree. Connecting asks the
// facade for its identification and the protocol in use for what it transfers; the node then
// lists a file manager per kind it downloads, each downloading from the receiver when first
// listed, and uploads what is dropped on it or sent to it.
#include "Protocolos_GPS/storage_elements.h"

class TStorageElement_GPS_Serial;

// A file manager filled from the receiver, not from a folder.
class TManagerFilesMainSEser : public TManagerFilesMainSE {
 public:
  TManagerFilesMainSEser(TStorageElement_GPS_Serial* nodo, TTipoObjetoGPS tipo);
  ~TManagerFilesMainSEser() override;

  // Downloads when not scanned; a failed download leaves it collapsed and empty.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  // A track of the receiver's list (list only) is fetched now; any other item is the element
  // the manager downloaded, handed over once to whoever loads it.
  TElementoGPS* DownloadElem(TElementoGPS* e, bool& cancelado) override;

  // Collapsed, not scanned and without items: the next listing downloads again.
  void Vacia_y_Colapsa();
  // Deletes the folder of the manager's folder text with its contents and makes it again.
  bool PrepareFolder();
  // Takes the element as an item; the manager owns it until it is loaded.
  void Anyade_Descargado(TElementoGPS& e);

  bool solo_lista = false;  // the tracks are the receiver's list, fetched one by one
  TStorageElement_GPS_Serial* nodo;

 private:
  VectorP<TElementoGPS> descargados{10, 10, true};
};

class TStorageElement_GPS_Serial : public TStorageElementBase {
 public:
  explicit TStorageElement_GPS_Serial(TElementoGPS* padre);
  ~TStorageElement_GPS_Serial() override;

  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  void Obten_Campos_Props(TCampos& campos) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return true; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  // Uploads a track, route, waypoint or waypoint file: the facade's result, its text in error.
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  bool Permite_Explorador_Ficheros() const override { return false; }

  // Identifies the receiver; false leaves the node as it was.
  bool Connect(bool persist);
  bool Scan(TManagerFilesMainSEser& gestor);
  using TStorageElementBase::Scan;
  // The facade's result of switching the receiver off; error: its text when it failed.
  bool Click_Command_Comm_Apagar_GPS(DString& error);
  // "COM" n+1, "USB", "Internet" or the all-ports text.
  static DString Texto_Puerto(int puerto);

  bool baja_tracks = false;
  bool baja_balizas = false;
  bool baja_rutas = false;
  bool recibe_tracks = false;
  bool recibe_balizas = false;
  bool recibe_rutas = false;
  bool puede_apagar = false;
  DString propietario;
  DString nombre_protocolo;
  int puerto = 0;
  TManagerFilesMainSEser gps_tracks;
  TManagerFilesMainSEser gps_balizas;
  TManagerFilesMainSEser gps_rutas;
};

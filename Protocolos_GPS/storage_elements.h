#pragma once
// The devices tree: the list of storage devices (GPS units, memory cards, handhelds and the
// computer's own data folders) under the data tree, and the message node it shows when there
// is nothing to list. No device is discovered on this platform yet, so the list shows no
// children and nothing scanned is there to forget.
#include <memory>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/documento/dispositivos_documento.h"

// A node whose display name is its own text (kind none): the tree shows it as a message.
class TMessageElemGPS : public TElementoGPS {
 public:
  explicit TMessageElemGPS(const char* texto, TElementoGPS* padre = nullptr)
      : TElementoGPS(TIPO_OBJ_NINGUNO, padre), texto(texto ? texto : "") {}
  void Nom__Elemento(DString& t) override { t = texto; }
  DString texto;
};

// One storage device. The base takes no kind of element and selects no drive.
class TStorageElementBase : public TStorageElementDocumento {
 public:
  explicit TStorageElementBase(TElementoGPS* padre) : TStorageElementDocumento(padre) {}
  // The folder an element of that kind is copied to; false when the storage takes no such kind.
  bool GetPathDestino(int tipo, TStringNomFitx& carpeta) override { return false; }
  // Chooses the drive a copy of the element goes to; true when a folder was found for it.
  bool SelectDriveDevice(TElementoGPS* elemento) override { return false; }
  // Whether a file of that kind may be copied to the device (error says why not).
  bool AcceptsFile(int tipo, const TElementoGPS* fichero, DString& error) override { return true; }
};

// A handheld running the system's mobile edition, reached as a drive: its maps folder and its
// data folder are texts that may list several folders separated by "," or ";".
class TStorageElementQuelby_Pocket : public TStorageElementBase {
 public:
  explicit TStorageElementQuelby_Pocket(TElementoGPS* padre) : TStorageElementBase(padre) {}
  // Maps, elevation models, catalogue and tile entries go to the maps folder; tracks, routes,
  // waypoints, waypoint files and element groups to the data folder; nothing else. With
  // several folders, the first on the selected drive (none there: false).
  bool GetPathDestino(int tipo, TStringNomFitx& carpeta) override;
  // The element's kind (a file-manager node stands for the kind of its files) picks the
  // folder text; a drive not chosen yet becomes that of its first folder.
  bool SelectDriveDevice(TElementoGPS* elemento) override;
  bool AcceptsFile(int, const TElementoGPS*, DString&) override { return true; }

  // The folder text for a kind; empty when the device takes no such kind.
  const DString& Carpetas_Tipo(int tipo) const;
  // The drive of a folder: "X:" for a lettered drive, else its first two path components.
  static DString Unidad_De(const char* carpeta);

  DString carpeta_mapas;
  DString carpeta_datos;
  DString unidad;  // the drive selected for the copy; empty until one is
};

// The computer's own data folders, as configured.
class TStorageElementQuelby_Varnoxis_PC : public TStorageElementBase {
 public:
  explicit TStorageElementQuelby_Varnoxis_PC(TElementoGPS* padre) : TStorageElementBase(padre) {}
  void Nom__Elemento(DString& t) override { t = "Varnoxis PC"; }
  // Tracks, routes and waypoint files to their folders; elevation models, maps, catalogue
  // and tile entries to the maps folder; anything else (a single waypoint too): false.
  bool GetPathDestino(int tipo, TStringNomFitx& carpeta) override;
};

class TListStorageElements : public TListStorageElementsBase {
 public:
  // How devices are found: automatically, or not at all.
  enum { DESCUBRIMIENTO_NINGUNO = 0, DESCUBRIMIENTO_AUTOMATICO = 3 };

  explicit TListStorageElements(TElementoGPS* padre) : TListStorageElementsBase(padre) {}
  ~TListStorageElements() override;

  void ClearScan() override { scans_olvidados++; }
  bool TieneHijos() const override { return false; }

  // No device here answers a switch-off or a disconnection: false.
  bool Click_Command_Comm_Apagar_GPS(TElementoGPS* elemento) override { return false; }
  bool Click_Command_Popup_Archivo_DisconectDevice(TElementoGPS* elemento) override { return false; }
  // The handheld reached by address; none is connected.
  TStorageElementQuelby_Pocket* Get_iPhone() override { return nullptr; }
  // The storage of the computer's own folders, made on first use and kept with the list.
  TStorageElementQuelby_Varnoxis_PC* Get_Varnoxis() override;
  void Set_Modo_Descubrimiento(int modo) override { modo_descubrimiento = modo; }

  int modo_descubrimiento = DESCUBRIMIENTO_NINGUNO;
  int scans_olvidados = 0;  // how often the scans were dropped

 private:
  std::unique_ptr<TStorageElementQuelby_Varnoxis_PC> varnoxis_pc;
};

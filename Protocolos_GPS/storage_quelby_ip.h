#pragma once
// A Quelby handheld reached over the network by its address instead of as a mounted drive.
// No network link is made here: the node keeps the address and password, its set-up and its
// connection check succeed, and it holds no folders, so nothing is copied to it.
#include "Protocolos_GPS/storage_elements.h"

class TStorageElementQuelby_byIP : public TStorageElementQuelby_Pocket {
 public:
  TStorageElementQuelby_byIP(TElementoGPS* padre, const char* direccion, const char* password);
  ~TStorageElementQuelby_byIP() override;

  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  // A rescan keeps it; only a disconnection removes it.
  bool EsHardDrive() const override { return false; }
  bool Verifica_Conexion() override { return true; }

  // The node of the device named by the settings "Conn_iPhone_IP" and "Conn_iPhone_Password"
  // once its set-up succeeded; null (error says why) when it failed. The devices tree adds
  // the node it gets.
  static TStorageElementQuelby_byIP* Conecta_Desde_Ajustes(TElementoGPS* padre, DString& error);
  // The connection set-up the devices tree runs after construction (false: the tree drops
  // the node). Nothing to connect here.
  bool InitDlg(DString& error);
  // The device went away: the node asks its tree to delete it.
  void TeHanDesconectado();
  // A path inside the device's documents folder as the same path under the prefix, with a
  // backslash after the prefix as the device writes it; empty when the path is not inside
  // that folder.
  static void TransformPath_iPhone(DString& ruta, const char* prefijo);
};

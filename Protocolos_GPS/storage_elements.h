#pragma once
// TListStorageElements: the list of storage devices (GPS units, memory cards) under the data
// tree. No device is listed on this platform yet, so there is nothing scanned to forget.
#include "MotorVarno/documento/dispositivos_documento.h"

class TListStorageElements : public TListStorageElementsBase {
 public:
  explicit TListStorageElements(TElementoGPS* padre) : TListStorageElementsBase(padre) {}

  void ClearScan() override { scans_olvidados++; }
  bool TieneHijos() const override { return false; }

  int scans_olvidados = 0;  // how often the scans were dropped
};

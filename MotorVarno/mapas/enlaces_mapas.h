#pragma once
// The maps' hooks into the program, bound together at start-up.
class TElementoGPS;
class TTElementoGPS_Sels;

struct TEnlacesMapas {
  // Loads the symbol pack of plug-in maps that use the Garmin layer types (the icon cache).
  void (*carga_pack_simbolos)(const char* pack) = nullptr;
  // The selection flags of a map drawn as an element, from the viewer's selection record.
  int (*mascara_seleccion)(TTElementoGPS_Sels& sels, const TElementoGPS& e) = nullptr;
};
void Enlaza_Mapas(const TEnlacesMapas& e);

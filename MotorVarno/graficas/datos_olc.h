#pragma once
// An online-contest claim: one percent-encoded line of key=value pairs joined by "&" (the
// flight as IGC may follow). For now the claim's route is what the program reads back.
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"

class TRuta;

class TDatosOLC {
 public:
  TDatosOLC() = default;

  // Fills Ruta with the waypoints of a claim file ("w<i>b*" latitude and "w<i>l*" longitude
  // keys, in WGS 84). An unreadable file leaves its reason in Descripcion, not in error.
  bool Lee_OLC(const TStringNomFitx& nombre, DString& error);

  TRuta* Ruta = nullptr;  // not owned
  DString Descripcion;
};

// The claim reader in the form the route's hook takes.
bool Lee_Ruta_OLC_Enlace(const TStringNomFitx& fichero, DString& error, TRuta& ruta);

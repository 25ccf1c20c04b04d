#include "MotorVarno/graficas/datos_olc.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

// A waypoint of the claim as the keys give it, in degrees.
struct TPosOLC {
  double lat = 0, lon = 0;
  bool sur = false, oeste = false;
};

void Anyade_Wpt(TRuta& ruta, const TPosOLC& p) {
  double lat = p.sur ? -p.lat : p.lat;
  double lon = p.oeste ? -p.lon : p.lon;
  // A position off the globe is a damaged claim: it adds nothing.
  if (lat < -90 || lat > 90 || lon < -180 || lon > 180) return;
  TBaliza* w = new TBaliza(&ruta);
  w->posicion = TPuntoGrados(lon, lat);
  w->posicion.Convierte_Datum(0, -1);
  ruta.Anyade(*w, -1, false);
}

}  // namespace

bool TDatosOLC::Lee_OLC(const TStringNomFitx& nombre, DString& error) {
  (void)error;
  TFicheroQRB f;
  if (!Ruta) return false;
  if (!f.Abre(nombre, mfLectura | mfTexto)) {
    Error_Fichero_Lengua(Descripcion, 51, nombre.c_str());
    return false;
  }
  Ruta->Vacia();
  DString linea;
  f.get_linea_CR(linea);
  f.Cierra();
  TPalabrasStr pares(linea, "&");
  int actual = 0;
  bool hay = false;
  TPosOLC pos;
  for (int i = 0; i < pares.Numero(); i++) {
    const char* par = pares[i];
    const char* igual = std::strchr(par, '=');
    if (!igual || igual == par || igual[1] == 0) continue;
    std::string clave(par, (size_t)(igual - par));
    const char* valor = igual + 1;
    const char* k = clave.c_str();
    // "w", index digit, "b" or "l", component.
    if (k[0] != 'w' || !std::isdigit((unsigned char)k[1]) || (k[2] != 'b' && k[2] != 'l')) continue;
    int indice = k[1] - '0';
    if (hay && indice != actual) {
      Anyade_Wpt(*Ruta, pos);
      pos = TPosOLC();
    }
    actual = indice;
    hay = true;
    bool lat = k[2] == 'b';
    double& v = lat ? pos.lat : pos.lon;
    const char* comp = k + 3;
    if (std::strcmp(comp, "h") == 0) {
      if (lat) pos.sur = valor[0] == 'S';
      else pos.oeste = valor[0] == 'W';
    } else if (std::strcmp(comp, "g") == 0) {
      v += std::atoi(valor);
    } else if (std::strcmp(comp, "m") == 0) {
      v += std::atoi(valor) / 60.0;
    } else if (std::strcmp(comp, "md") == 0) {
      v += std::atoi(valor) / 60000.0;
    }
  }
  if (hay) Anyade_Wpt(*Ruta, pos);
  return true;
}

bool Lee_Ruta_OLC_Enlace(const TStringNomFitx& fichero, DString& error, TRuta& ruta) {
  TDatosOLC olc;
  olc.Ruta = &ruta;
  bool ok = olc.Lee_OLC(fichero, error);
  if (!ok && error.strlen() == 0) error = olc.Descripcion;
  return ok;
}

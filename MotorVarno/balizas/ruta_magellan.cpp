// Magellan route files: NMEA-framed waypoint (PMGNWPL) and route (PMGNRTE) sentences,
// read and written through the NMEA codec the protocol layer binds.
#include <cstdio>
#include <memory>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/codec_nmea.h"
#include "MotorVarno/balizas/guarda_temporal.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

const char* const FORMATO_MAG =
    "$PMGNFMT,%RTE,NUM_MSG,ID,FLAG,NUM,NAME,WPT_NAME1,ICON1,WPT_NAME2,ICON2,CHKSUM"
    "%WPL,LAT,HEMI,LON,HEMI,ALT,UNIT,NAME,MSG,ICON,CHKSUM,%META,ASCII";

// The format line carries its checksum like every other sentence, so that a reader checking
// each line takes it.
DString Linea_Formato_Mag() {
  unsigned x = 0;
  for (const char* c = FORMATO_MAG + 1; *c; c++) x ^= (unsigned char)*c;
  DString linea(FORMATO_MAG);
  char cola[8];
  snprintf(cola, sizeof cola, "*%02X\r\n", x & 0xFF);
  linea << cola;
  return linea;
}

// Route sentences are cut so that each one stays within the NMEA line length (82 characters
// with "$" and the line end): receivers and other programs read no longer lines.
const int LARGO_MAX_SENTENCIA = 80;

}  // namespace

bool TRuta::Lee_RTE_Magellan(DString& primera, TFicheroQRB& f, DString& error) {
  const TCodecNMEA* codec = Codec_NMEA();
  if (!codec) {
    error = Error_Sin_Codec_NMEA();
    return false;
  }
  TBalizas balizas(nullptr);
  std::vector<std::unique_ptr<TRuta>> rutas;
  DString linea = primera;
  for (;;) {
    linea.Saca_EspaciosTabs_AntesDespues();
    linea.Saca_Returns_AntesDespues();
    if (linea.strlen() == 0) break;
    std::unique_ptr<TSentenciaNMEA> s = codec->Nueva_Sentencia();
    DString razon;
    if (!s->Lee(linea, razon)) {
      error = razon;
      return false;
    }
    // A sentence that does not match its checksum was damaged: its fields cannot be trusted.
    if (s->Tiene_Checksum() && !s->Checksum_Valido()) {
      error = "Wrong checksum in NMEA message: ";
      error << linea;
      return false;
    }
    DString dir(s->Direccion());
    if (dir == "PMGNWPL") {
      TBaliza* w = new TBaliza(this);
      if (!s->Lee_Baliza_Mag(*w, error)) {
        delete w;
        return false;
      }
      balizas.Anyade(*w, -1, false);
    } else if (dir == "PMGNRTE") {
      std::unique_ptr<TRuta> r(new TRuta(nullptr));
      int total = 0, numero = 0;
      if (!s->Lee_Ruta_Mag(*r, balizas, total, numero, true, error)) return false;
      if (numero == 1 || rutas.empty()) {
        rutas.push_back(std::move(r));
      } else {
        TRuta& ultima = *rutas.back();
        for (int i = 0; i < r->balizas.Numero(); i++) {
          if (!r->balizas.Existe(i)) continue;
          TBaliza* w = new TBaliza(&ultima);
          *w = r->balizas[i];
          ultima.Anyade(*w);
        }
      }
    }
    if (!f.get_linea_CR(linea)) break;
  }

  std::vector<std::unique_ptr<TRuta>> llenas;
  for (auto& r : rutas)
    if (r->Numero() > 0) llenas.push_back(std::move(r));
  if (llenas.empty()) {
    error = "There are no routes in this file";
    return false;
  }
  // The first route becomes this one; it keeps the file it was read from as its name.
  Vacia();
  TRuta& primera_ruta = *llenas[0];
  for (int i = 0; i < primera_ruta.balizas.Numero(); i++) {
    if (!primera_ruta.balizas.Existe(i)) continue;
    TBaliza* w = new TBaliza(this);
    *w = primera_ruta.balizas[i];
    Anyade(*w);
  }
  for (size_t i = 1; i < llenas.size(); i++) {
    if (!otras_rutas) otras_rutas = new VectorP<TRuta>;
    otras_rutas->Anyade(*llenas[i].release());
  }
  return true;
}

bool TRuta::Guarda_RTE_Magellan(const TStringNomFitx& fichero, DString& error) {
  const TCodecNMEA* codec = Codec_NMEA();
  if (!codec) {
    error = Error_Sin_Codec_NMEA();
    return false;
  }
  DString texto = Linea_Formato_Mag();
  std::vector<int> existen;
  for (int i = 0; i < balizas.Numero(); i++)
    if (balizas.Existe(i)) {
      codec->Pon_Baliza_Mag(balizas[i], texto);
      existen.push_back(i);
    }

  const DString nombre = codec->Nombre_Ruta_Mag(*this);
  // Greedy cut: as many waypoints per sentence as fit, at least one.
  std::vector<std::pair<int, int>> trozos;  // first index into existen, count
  for (size_t a = 0; a < existen.size();) {
    int n = 1;
    while (a + n < existen.size()) {
      DString prueba;
      codec->Pon_Ruta_Mag(*this, 99, 99, existen[a], n + 1, nombre, prueba);
      if (prueba.strlen() > LARGO_MAX_SENTENCIA) break;
      n++;
    }
    trozos.push_back({(int)a, n});
    a += n;
  }
  if (trozos.empty()) trozos.push_back({0, 0});
  for (size_t k = 0; k < trozos.size(); k++) {
    int primera = existen.empty() ? 0 : existen[trozos[k].first];
    codec->Pon_Ruta_Mag(*this, (int)trozos.size(), (int)k + 1, primera, trozos[k].second, nombre,
                        texto);
  }
  texto << "$PMGNCMD,END*3D\r\n";

  TEscrituraPorTemporal w;
  if (!w.Abre(fichero, error)) return false;
  w.Texto() << texto;
  return w.Cierra(error);
}

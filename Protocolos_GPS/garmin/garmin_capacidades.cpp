#include "Protocolos_GPS/garmin/garmin_capacidades.h"

#include <cstdio>
#include <cstring>

#include "Protocolos_GPS/error_pr.h"
#include "Protocolos_GPS/garmin/garmin_paquetes.h"
#include "Protocolos_GPS/protocolo.h"
#include "MotorVarno/config/idioma_gps.h"

TListaProtsGarmin ListaProtsGarmin;

void TProtCaps::SetDefecto() {
  producto = -1;
  d_wpt = 100;
  d_rte_hdr = 201;
  d_rte_link = -1;
  d_trk_pt = 300;
  d_trk_hdr = -1;
  d_almanac = -1;
  d_fecha = 600;
  d_pvt = -1;
  link = 1;
  a_rte = 200;
  a_trk = -1;
  a_almanac = -1;
  a_pvt = -1;
  laps = 0;
  courses = 0;
}

void TProtCaps::SetProt(char tag, int n) {
  if (tag == 'A') {
    if (n >= -99 && n <= 99) a_comandos = n;
    else if (n >= 100 && n <= 199) a_wpt = n;
    else if (n >= 200 && n <= 299) a_rte = n;
    else if (n >= 300 && n <= 399) a_trk = n;
    else if (n >= 500 && n <= 599) a_almanac = n;
    else if (n >= 600 && n <= 699) a_fecha = n;
    else if (n >= 700 && n <= 799) a_posicion = n;
    else if (n >= 800 && n <= 899) a_pvt = n;
    else if (n >= 900 && n <= 999) a_9xx = n;
    if (n == 1006) courses = 1;
    if (n == 906) laps = 1;
  } else if (tag == 'D') {
    if (n >= 210 && n <= 219) d_rte_link = n;
    else if (n >= 200 && n <= 209) d_rte_hdr = n;
    else if (n >= 300 && n <= 309) d_trk_pt = n;
    else if (n >= 310 && n <= 319) d_trk_hdr = n;
    else if (n >= 500 && n <= 509) d_almanac = n;
    else if (n >= 600 && n <= 609) d_fecha = n;
    else if (n >= 700 && n <= 709) d_posicion = n;
    else if (n >= 800 && n <= 809) {
      if (d_pvt < 0) d_pvt = n;
    } else if (n >= 100 && n <= 199) d_wpt = n;
  } else if (tag == 'L') {
    link = n;
  }
}

int TProtCaps::Pid_Wpt_Data() const {
  if (link == 1) return 35;
  if (link == 2) return 43;
  throw_TErrorPr(true, "Error en L0XX en Pid_Wpt_Data()", "");
}

int TProtCaps::Pid_Rte_Wpt_Data() const {
  if (link == 1) return 30;
  if (link == 2) return 39;
  throw_TErrorPr(true, "Error en L0XX en Pid_Rte_Wpt_Data()", "");
}

void TListaProtsGarmin::Obten_Protocolos(int producto, TProtCaps& caps) {
  caps.SetDefecto();
  caps.producto = producto;
  for (int i = 0; i < Numero(); i++) {
    if (!Existe(i)) continue;
    const TProtCaps& f = (*this)[i];
    if (f.producto == producto) {
      caps = f;
      return;
    }
  }
}

namespace {

// The zero-terminated string at b[i], cut at the end of the data.
std::string Cadena(const uint8_t* b, int n, int i) {
  int k = i;
  while (k < n && b[k]) k++;
  return std::string(reinterpret_cast<const char*>(b + i), (size_t)(k - i));
}

}  // namespace

void Lee_Product_ID(const TPaqueteDatosGarmin& p, TDatosVersionGPS& version) {
  const uint8_t* b = p.datos.datos;
  const int n = p.datos.len;
  if (n < 2) return;
  version.id_producto = (int16_t)(b[0] | (b[1] << 8));
  if (n <= 4) return;
  std::string desc = Cadena(b, n, 4);
  version.version << desc.c_str();
  if ((int)desc.size() + 5 >= n) return;
  int i = 4 + (int)desc.size() + 1;
  while (n - i >= 2 && b[i]) {
    int k = i;
    while (k < n && b[k]) k++;
    if (k >= n) break;  // a string that does not fit is left out
    std::string s(reinterpret_cast<const char*>(b + i), (size_t)(k - i));
    version.lineas_producto << s.c_str() << "\r\n";
    i = k + 1;
  }
}

void Lee_Extended_Product(const TPaqueteDatosGarmin& p, TDatosVersionGPS& version) {
  if (p.datos.len <= 0) return;
  version.lineas_producto << Cadena(p.datos.datos, p.datos.len, 0).c_str() << "\r\n";
}

void Set_Capacidades_Por_Rx(const TPaqueteDatosGarmin& p, TProtCaps& caps, std::string& texto) {
  if (p.pid != GARMIN_PID_PROTOCOL_ARRAY) {
    const char* t = PtrIdiomaDef ? PtrIdiomaDef->Comm[1].c_str() : "";
    throw_TErrorPr(true, *t ? t : "_???_", "Error en el Pid_Product_Array", p.StrInfo().c_str());
  }
  caps.SetDefecto();
  std::string s;
  for (int i = 0; i + 3 <= p.datos.len; i += 3) {
    const uint8_t* r = p.datos.datos + i;
    const int n = r[1] | (r[2] << 8);
    caps.SetProt((char)r[0], n);
    char e[16];
    std::snprintf(e, sizeof e, "%c%03d ", (char)r[0], n);
    s += e;
  }
  if (!texto.empty()) texto += "\r\n";
  texto += s;
}

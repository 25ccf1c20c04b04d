// The Magellan route sentence (PMGNRTE).
#include <cstdlib>
#include <cstring>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/ruta.h"
#include "Protocolos_GPS/comanda_nmea.h"
#include "Protocolos_GPS/comanda_nmea_textos.h"

// --- routes

namespace {

// Magellan icon codes are one or two lower-case letters ("a", "ai").
bool Es_Icono_Mag(const DString& t) {
  int n = t.strlen();
  if (n < 1 || n > 2) return false;
  for (int i = 0; i < n; i++)
    if (t[i] < 'a' || t[i] > 'z') return false;
  return true;
}

}  // namespace

// Receivers and programs write the entries after the route number in three ways: the route
// name and then the waypoint names, waypoint names each followed by its icon, or the name and
// then such pairs. A word 5 that names a waypoint of the list is taken as the first waypoint,
// and an icon code right after a waypoint is no waypoint.
void TComandaNMEA::Lee_Ruta_Mag(TRuta& r, const TBalizas& balizas, int& total, int& numero,
                                bool con_nombre) {
  if (Numero_Palabras() < 6) Error_Mensaje("NMEA-Mag: Error en el mensaje NMEA PMGNRTE");
  total = std::atoi(Palabra(1));
  numero = std::atoi(Palabra(2));
  if (std::strcmp(Palabra(3), "c") != 0) return;
  int i = 5;
  r.nombre = Palabra(4);
  if (con_nombre) {
    DString nom(Palabra(5));
    nom.Saca_Espacios_AntesDespues();
    if (nom.strlen() == 0 || balizas.Busca(nom.c_str()) < 0) {
      r.nombre = Palabra(5);
      i = 6;
    }
  }
  bool tras_baliza = false;
  for (; i < Numero_Palabras(); i++) {
    DString nom(Palabra(i));
    nom.Saca_Espacios_AntesDespues();
    if (nom.strlen() == 0 || nom == "a") {
      tras_baliza = false;
      continue;
    }
    int k = balizas.Busca(nom.c_str());
    if (k < 0) {
      if (tras_baliza && Es_Icono_Mag(nom)) {
        tras_baliza = false;
        continue;
      }
      Error_Mensaje("NMEA-Mag: Baliza de ruta no encontrada", false);
    }
    TBaliza* w = new TBaliza(&r);
    *w = balizas[k];
    r.Anyade(*w);
    tras_baliza = true;
  }
}

// A reader that finds no route name takes the first word for a waypoint: the name is never
// empty, and never that of one of the route's waypoints.
DString TComandaNMEA::Nombre_Ruta_Mag(const TRuta& r) {
  DString nombre = Campo_Texto_NMEA(r.nombre.nom_fitx_sinext().c_str());
  if (nombre.strlen() == 0) nombre = "ROUTE";
  for (int i = 0; i < r.balizas.Numero(); i++)
    if (r.balizas.Existe(i) && Dstrcmpi(Nombre_Baliza_Mag(r.balizas[i]).c_str(), nombre.c_str()) == 0) {
      nombre << " RTE";
      break;
    }
  return nombre;
}

void TComandaNMEA::Pon_Ruta_Mag(const TRuta& r, int total, int numero, int primera, int cuantas,
                                const char* nombre) {
  DString t;
  t << total;
  Anyade_Campo(t);
  t = "";
  t << numero;
  Anyade_Campo(t);
  Anyade_Campo("c");
  Anyade_Campo("1");
  Anyade_Campo(nombre ? DString(nombre) : Nombre_Ruta_Mag(r));
  // Readers that take the route's entries as name and icon pairs, and those that look for the
  // name first, both find the waypoints: the default icon "a" follows the name and each
  // waypoint, and is never taken for a waypoint.
  Anyade_Campo("a");
  int n = 0;
  for (int i = primera < 0 ? 0 : primera; i < r.balizas.Numero(); i++) {
    if (cuantas >= 0 && n >= cuantas) break;
    if (!r.balizas.Existe(i)) continue;
    Anyade_Campo(Nombre_Baliza_Mag(r.balizas[i]));
    Anyade_Campo("a");
    n++;
  }
}


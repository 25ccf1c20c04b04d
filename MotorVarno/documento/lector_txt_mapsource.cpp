#include "MotorVarno/documento/lector_txt_mapsource.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/unidades/unidades.h"

namespace {

// Field k of a line, counting from 1 (the kind); empty past the end.
const DString& Campo(const Vector<DString>& c, int k) {
  static const DString vacio;
  return k - 1 < c.Numero() ? c[c.Origen() + k - 1] : vacio;
}

DString Error_Lectura(int n) {
  DString e;
  e.Dsprintf("Error %d reading Garmin TXT file", n);
  return e;
}

// The system's decimal parser reads any text, "abc" as 0: a position word that is not a plain
// number would be stored as a point on the equator. Digits with at most one point; NaN for
// anything else.
double Numero_Mapsource(const char* s) {
  int digitos = 0, puntos = 0;
  for (const char* q = s; *q; q++) {
    if (*q >= '0' && *q <= '9') digitos++;
    else if (*q != '.' || ++puntos > 1) return NAN;
  }
  return digitos ? Datof(s, false) : NAN;
}

double Numero_Mapsource(const DString& palabra) { return Numero_Mapsource(palabra.c_str()); }

// "N40.5" or "S3": the hemisphere letter, then unsigned degrees; NaN when the letter is not
// one of the two of that axis or the degrees do not read.
double Grados_Hemisferio(const DString& palabra, bool latitud, bool& negativo) {
  const char* s = palabra.c_str();
  const char c = (char)std::toupper((unsigned char)*s);
  if (latitud ? (c != 'N' && c != 'S') : (c != 'E' && c != 'W')) return NAN;
  negativo = c == 'S' || c == 'W';
  return Numero_Mapsource(s + 1);
}

// Minutes and seconds of a sexagesimal position: up to 60, which rounded exports write for
// 59.9996.
double Sexagesimal(const DString& palabra) {
  double x = Numero_Mapsource(palabra);
  return x <= 60 ? x : NAN;
}

// The datum of a "Datum" line. Garmin's list names the mean solution of a datum
// "European 1950 mean" where the table says "European 1950 (Mean)".
int Busca_Datum(const DString& nombre) {
  int d = Datums.Obten_Datum_Str(nombre.c_str());
  const int n = nombre.strlen();
  if (d >= 0 || n <= 5 || DString(nombre.Mid(n - 5, 5)).Strcmpi(" mean") != 0) return d;
  DString media(nombre.Mid(0, n - 5));
  media << " (Mean)";
  return Datums.Obten_Datum_Str(media.c_str());
}

// An altitude with an optional unit name, in metres; -9999 when empty.
float Altura(const DString& campo) {
  DString t(campo);
  t.Saca_EspaciosTabs_AntesDespues();
  if (t.strlen() == 0) return -9999;
  double x = Unidades.Lee_String_Unit(MAG_ALTURA, t);
  x = Unidades.Convierte_a_Metrico(x, MAG_ALTURA, -1);
  return std::isfinite(x) && std::fabs(x) < 1e6 ? (float)x : -9999.0f;
}

}  // namespace

void TLectorTXTMapsource::Inicia() {
  utm = false;
  notacion = 0;
  datum = -1;
  nuevo_tramo = true;
  nombre_tramo = "";
  rutas = 0;
  fallo_baliza = false;
  aviso = "";
  campo_modo = 9;
  campo_color = 10;
  campo_simbolo = 11;
}

bool TLectorTXTMapsource::Lee_Fecha_Garmin_TXT(const DString& campo, TTemps& t) {
  Vector<DString> p;
  campo.Separa_En_Palabras(" ", p);
  if (p.Numero() < 2) return false;
  TTemps x;
  if (!x.Lee_Fecha_mm_aa(p[p.Origen()].c_str()) || !x.Lee_Hora(p[p.Origen() + 1].c_str()))
    return false;
  // Exports made with a twelve-hour clock end the time with "AM" or "PM".
  if (p.Numero() > 2) {
    const DString& m = p[p.Origen() + 2];
    const bool pm = m.Strcmpi("PM") == 0, am = m.Strcmpi("AM") == 0;
    if (pm || am) {
      if (x.hora < 1 || x.hora > 12) return false;
      x.hora = x.hora % 12 + (pm ? 12 : 0);
    }
  }
  if (!x.Es_Valido()) return false;
  t = x;
  return true;
}

bool TLectorTXTMapsource::Lee_Coord_Garmin_TXT(const DString& campo, TPuntoCoord& p,
                                               DString& error) {
  Vector<DString> w;
  campo.Separa_En_Palabras(" ", w);
  const int n = w.Numero();
  auto W = [&](int k) -> const DString& { return w[w.Origen() + k - 1]; };
  // The positions are in the file's datum; with no "Datum" line, or one the table does not
  // know, MapSource's own default, WGS 84.
  const int desde = datum >= 0 ? datum : 0;
  if (n < 2) {
    error = Error_Lectura(3);
    return false;
  }
  if (utm) {
    if (n < 4) {
      error = Error_Lectura(3);
      return false;
    }
    DString zona(W(1));
    zona << W(2);
    TPuntoUTM u;
    DString e;
    TPuntoGrados g;
    // The grid lies on the ellipsoid of the file's datum: inverted there, then shifted.
    if (std::isnan(Numero_Mapsource(W(3))) || std::isnan(Numero_Mapsource(W(4))) || std::isnan(Numero_Mapsource(W(1))) ||
        !u.Lee_X_Y(W(3).c_str(), W(4).c_str(), zona.c_str(), e) ||
        !UTM_a_Grados(u, g, desde, -1, e)) {
      error = Error_Lectura(3);
      return false;
    }
    p = g;
    if (!p.Rellenado()) {
      error = Error_Lectura(3);
      return false;
    }
    return true;
  }
  bool sur = false, oeste = false;
  double lat = NAN, lon = NAN;
  if (notacion == 0) {
    lat = Grados_Hemisferio(W(1), true, sur);
    lon = Grados_Hemisferio(W(2), false, oeste);
  } else if (notacion == 1) {
    if (n < 4) {
      error = Error_Lectura(5);
      return false;
    }
    if (W(1).strlen() < 2) {
      error = Error_Lectura(4);
      return false;
    }
    lat = Grados_Hemisferio(W(1), true, sur) + Sexagesimal(W(2)) / 60;
    lon = Grados_Hemisferio(W(3), false, oeste) + Sexagesimal(W(4)) / 60;
  } else {
    if (n < 6) {
      error = Error_Lectura(6);
      return false;
    }
    if (W(1).strlen() < 2) {
      error = Error_Lectura(7);
      return false;
    }
    lat = Grados_Hemisferio(W(1), true, sur) + Sexagesimal(W(2)) / 60 + Sexagesimal(W(3)) / 3600;
    lon = Grados_Hemisferio(W(4), false, oeste) + Sexagesimal(W(5)) / 60 +
          Sexagesimal(W(6)) / 3600;
  }
  // A number that does not read, or lies off the globe, would be stored as garbage.
  if (!std::isfinite(lat) || !std::isfinite(lon) || lat > 90 || lon > 180) {
    error = Error_Lectura(3);
    return false;
  }
  p = TPuntoGrados(oeste ? -lon : lon, sur ? -lat : lat, 0);
  p.Convierte_Datum(desde, -1);
  return true;
}

bool TLectorTXTMapsource::Lee_Waypoint_TXT(const Vector<DString>& campos, TBaliza& w,
                                           DString& error) {
  if (campos.Numero() < 7) {
    error = "Error 1 reading Garmin TXT waypoint file";
    return false;
  }
  TPuntoCoord p;
  if (!Lee_Coord_Garmin_TXT(Campo(campos, 5), p, error)) return false;
  w.SetSubString(TBaliza::TXT_NOMBRE, Campo(campos, 2).c_str());
  w.SetSubString(TBaliza::TXT_DESCRIPCION, Campo(campos, 3).c_str());
  w.posicion = p;
  w.posicion.altura = Altura(Campo(campos, 6));
  w.presentacion.Lee_TXT_Garmin(Campo(campos, campo_modo).c_str());
  w.color_texto = Color_a_RGB555(TColoresIG::White.color);
  w.color_fondo = Color_a_RGB555(TColoresIG::Black.color);
  w.presentacion.Set_Bit(TModoPresentacion::ALTURA, false);
  const DString& color = Campo(campos, campo_color);
  if (color.strlen() > 0) {
    TColorIG c;
    if (c.Lee_StrNom(color.c_str())) w.color_texto = Color_a_RGB555(c.color);
  }
  const DString& simbolo = Campo(campos, campo_simbolo);
  if (simbolo.strlen() > 0) {
    w.SetSubString(TBaliza::TXT_SIMBOLO, GarminIcons.Busca_StrIconMapsource(simbolo.c_str()));
    w.Reset_Icono();
  }
  return true;
}

bool TLectorTXTMapsource::Lee(const TStringNomFitx& fichero, DString& error, TBalizas* balizas,
                              TRuta* ruta, TVolGPS* vuelo) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto, nullptr)) {
    const char* defecto = "Cannot open file %s";
    DString fmt = Texto_Lengua("DirizAVE", 50, defecto);
    error.Dsprintf_Verificado("s", defecto, fmt.c_str(), fichero.c_str());
    return false;
  }
  f.Lee_BOM();
  bool ok = Lee(f, error, balizas, ruta, vuelo);
  f.Cierra();
  return ok;
}

bool TLectorTXTMapsource::Lee(TFicheroQRB& f, DString& error, TBalizas* balizas, TRuta* ruta,
                              TVolGPS* vuelo) {
  Inicia();
  // A route needs the waypoints its points name: a private list collects them when no file
  // is handed in.
  std::unique_ptr<TBalizas> propias;
  TBalizasBase* lista = balizas;
  if (!lista && ruta) {
    propias.reset(new TBalizas(nullptr));
    lista = propias.get();
  }
  DString linea;
  Vector<DString> campos;
  const int64_t tamanyo = f.FileSize64();
  for (;;) {
    linea = "";
    f.get_linea(linea);
    if (linea.strlen() == 0) {
      if (f.PosActual64() >= tamanyo) break;
      continue;
    }
    char* s = const_cast<char*>(linea.c_str());
    if (char* lf = std::strchr(s, '\n')) linea = DString(linea.Mid(0, (int)(lf - s)));
    campos.Vacia();
    linea.Separa_En_Palabras("\t", campos, -1, true);
    if (campos.Numero() < 2) continue;
    const DString& tipo = Campo(campos, 1);
    if (tipo == "Grid") {
      const char* g = Campo(campos, 2).c_str();
      if (std::strstr(g, "hddd.ddddd")) {
        utm = false;
        notacion = 0;
      } else if (std::strstr(g, "mm.mmm'")) {
        utm = false;
        notacion = 1;
      } else if (std::strstr(g, "mm'ss.s")) {
        utm = false;
        notacion = 2;
      } else if (Campo(campos, 2) == "UTM") {
        utm = true;
      } else {
        error = "Varnoxis will only import UTM or Lat/Lon Garmin TXT files";
        return false;
      }
    } else if (tipo == "Header") {
      // The waypoint header names its columns: where the three presentation fields stand.
      int modo = -1, color = -1, simbolo = -1;
      for (int k = 2; k <= campos.Numero(); k++) {
        const DString& c = Campo(campos, k);
        if (c == "Display Mode") modo = k;
        else if (c == "Color") color = k;
        else if (c == "Symbol") simbolo = k;
      }
      if (modo > 0 && color > 0 && simbolo > 0 && Campo(campos, 5) == "Position") {
        campo_modo = modo;
        campo_color = color;
        campo_simbolo = simbolo;
      }
    } else if (tipo == "Datum") {
      DString d(Campo(campos, 2));
      d.Saca_EspaciosTabs_AntesDespues();
      datum = Busca_Datum(d);
      // Read as WGS 84, MapSource's default, and said so: the positions may be far off.
      if (datum < 0 && Datums.Numero() > 0) {
        aviso = "@";
        aviso << Texto_Lengua("DirizAVE", 56, "Unknown datum:") << " " << d;
      } else {
        aviso = "";
      }
    } else if (tipo == "Waypoint") {
      if (!lista) continue;
      TBaliza* w = new TBaliza(lista);
      if (Lee_Waypoint_TXT(campos, *w, error)) {
        lista->Anyade(*w, -1, false);
      } else {
        delete w;
        fallo_baliza = true;
      }
    } else if (tipo == "Route") {
      if (!ruta) continue;
      if (++rutas > 1) {
        error = Texto_Lengua("Rutas", 29, "Only one route per file can be read");
        return false;
      }
      ruta->nombre = Campo(campos, 2).c_str();
    } else if (tipo == "Route Waypoint") {
      if (!ruta || !lista) continue;
      const DString& nombre = Campo(campos, 2);
      for (int i = 0; i < lista->Numero(); i++) {
        if (!lista->Existe(i) || std::strcmp((*lista)[i].Nombre(), nombre.c_str()) != 0) continue;
        TBaliza* w = new TBaliza(ruta);
        *w = (*lista)[i];
        ruta->Anyade(*w, -1, false);
        break;
      }
    } else if (tipo == "Track") {
      if (!vuelo) continue;
      nombre_tramo = Campo(campos, 2);
      nuevo_tramo = true;
    } else if (tipo == "Trackpoint") {
      if (!vuelo) continue;
      TPuntoCoord p;
      DString e;
      if (!Lee_Coord_Garmin_TXT(Campo(campos, 2), p, e)) continue;
      TPuntVol* pv = new TPuntVol(vuelo);
      pv->coord = p;
      TTemps t;
      if (Lee_Fecha_Garmin_TXT(Campo(campos, 3), t)) pv->tiempo = t.Segs1970();
      float a = Altura(Campo(campos, 4));
      pv->SetAlturaGPSBaro(a, a);
      if (nuevo_tramo) {
        pv->flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
        pv->Tramo().nombre = nombre_tramo;
        nuevo_tramo = false;
      }
      // One recomputation at the end: each point's own would make the read quadratic.
      vuelo->Anyade_Punto(*pv, -1, false);
    }
  }
  if (vuelo) vuelo->Recalculate(true, false);
  if (fallo_baliza) {
    if (error.strlen() == 0) error = "Error 1 reading Garmin TXT waypoint file";
    return false;
  }
  if (aviso.strlen() > 0) error = aviso;
  return true;
}

#include "MotorVarno/graficas/datos_olc.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "MotorVarno/config/ajustes_defecto.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "pda/Linux/Linux_Utilities.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/tracks/optimiza_ruta_olc.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/unidades/unidades.h"

namespace {

DString Texto_OLC(int n, const char* defecto) { return Texto_Idioma("OLC", n, defecto); }

// "hh:mm:ss" of a time.
DString Hora_OLC(const TTemps& t) {
  DString s;
  s.Dsprintf("%02d:%02d:%02d", t.hora, t.minuto, (int)t.segundos);
  return s;
}

// A length in metres in the user's distance unit, with its unit name.
DString Distancia_Usuario(double metros) {
  DString s;
  s.Dsprintf("%.2f ", Unidades.Convierte_a_Usuario(metros, MAG_DISTANCIA));
  s << Unidades.Nombre_Unidad(Unidades.Unidad_Por_Defecto(MAG_DISTANCIA));
  return s;
}

void Par_OLC(DString& s, const char* clave, const char* valor) {
  DString v(valor);
  TDatosOLC::Codifica_Valor(v);
  s << clave << "=" << v << "&";
}

void Par_OLC(DString& s, const char* clave, int valor) {
  DString v;
  v.Dsprintf("%d", valor);
  Par_OLC(s, clave, v.c_str());
}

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

TDatosOLC::TDatosOLC() {
  for (int32_t& p : PuntosTrack) p = -1;
}

// ---------------------------------------------------------------- classes and names

int TDatosOLC::Identifica_Clase(const char* clase) {
  static const struct {
    const char* nombre;
    int numero;
  } clases[] = {{"Unknown", 0},          {"PW5", 1},
                {"Club", 2},             {"standard", 3},
                {"15-meter", 4},         {"18-meter", 5},
                {"Double Sitter", 6},    {"Open", 7},
                {"HG Flexible Wing", 1}, {"HG Rigid Wing", 2},
                {"Paraglider", 3},       {"Paraglider Open", 3},
                {"Paraglider Sport", 4}, {"Paraglider Tandem", 5}};
  if (!clase) return 0;
  for (const auto& c : clases)
    if (strcasecmp(c.nombre, clase) == 0) return c.numero;
  return 0;
}

DString TDatosOLC::Nom_Tipo_Ruta() const {
  if (TipoReclamacion == 1) return Texto_OLC(13, "Free distance, 5 points");
  if (TipoReclamacion != 0 && TipoReclamacion != 2) return DString("_!!!!");
  switch (TipoRuta) {
    case OLC_TRIANGULO: return Texto_OLC(11, "Triangle");
    case OLC_TRIANGULO_FAI: return Texto_OLC(12, "FAI triangle");
    case OLC_LIBRE_5: return Texto_OLC(13, "Free distance, 5 points");
    case OLC_CUADRILATERO: return Texto_OLC(42, "Quadrilateral");
    default: return DString("_!!!!");
  }
}

// ---------------------------------------------------------------- binding and routes

void TDatosOLC::Init(TVolGPS& vol, TRuta& ruta, TVolGPS*) {
  Vol = &vol;
  Ruta = &ruta;
  if (vol.NumeroPuntos() < 2) return;
  IdPlaneador = vol.id_planeador;
  TipoRuta = OLC_LIBRE_5;
  // Every word but the last is the first name; underscores part words as spaces do.
  std::string piloto(vol.piloto.c_str());
  for (char& c : piloto)
    if (c == '_') c = ' ';
  DString texto_piloto(piloto.c_str());
  TPalabrasStr palabras(texto_piloto, " ");
  Vector<DString> lista;
  for (int i = 0; i < palabras.Numero(); i++)
    if (palabras[i][0]) lista.Anyade(DString(palabras[i]));
  Nombre = "";
  Apellido = "";
  if (lista.Numero() < 2) {
    Nombre = vol.piloto;
  } else {
    for (int i = 0; i + 1 < lista.Numero(); i++) {
      if (i) Nombre << " ";
      Nombre << lista[i];
    }
    Apellido = lista[lista.Numero() - 1];
  }
  FechaNacimiento = Config.defecto.Default_Birth_Date.ReadValT();
  TipoPlaneador = vol.tipo_planeador;
  Despegue = vol.despegue;
  Indice = 100;
  Aeronave = 1;
  Clase = vol.clase_competicion;
  CodigoFT = CODIGO_FT;
  FicheroIGC = vol.nombre;
  FicheroIGC.Cambia_Ext("IGC");
  HoraInicioVuelo = vol.Temps_Punt_UTC(0);
  HoraFinVuelo = vol.Temps_Punt_UTC(vol.NumeroPuntos() - 1);
  Ruta->Vacia();
  DistPuntuable = DistCircuito = Hueco = HuecoRelativo = 0;
  if (vol.ruta_olc) {
    *Ruta = *vol.ruta_olc;
    Calcula_Dist_Ruta();
  }
}

void TDatosOLC::Calcula_Ruta(int tipo, int, TMonitorProc& monitor, bool) {
  TipoRuta = (ETrackRutaOLC)tipo;
  {
    TMonitorProcCritSect cs;  // the progress window reads the text
    monitor.str_proceso = Nom_Tipo_Ruta();
  }
  if (!Ruta || !Vol) return;
  Ruta->Vacia();
  for (int32_t& p : PuntosTrack) p = -1;
  // The search closes and scores routes as the claim kind does.
  TReglasCierre reglas;
  if (TipoReclamacion == 2) {
    reglas.relativo = -1;
    reglas.fijo = 3000;
    reglas.resta_hueco = false;
  } else {
    reglas.relativo = Config.tracks.Guilty_Triangle_Percent.Get() / 100.0;
  }
  Calcula_Ruta_Track(*Vol, *Ruta, TipoRuta, monitor, PuntosTrack, &reglas);
  const int n = Ruta->Numero();
  for (int i = 0; i < n; i++) {
    DString nombre;
    if (i == 0) {
      nombre = Texto_OLC(21, "Start");
    } else {
      nombre = Texto_OLC(22, "TP");
      char b[16];
      std::snprintf(b, sizeof b, "%d", i);
      nombre << b;
    }
    (*Ruta)[i].SetSubString(0, nombre.c_str());
  }
  if (n == 0) {
    // No route of the kind (a closed kind nothing closes): no points, rather than the
    // points of the kind computed before.
    Calcula_Dist_Ruta();
    const bool cerrada = TipoRuta == OLC_TRIANGULO || TipoRuta == OLC_TRIANGULO_FAI || TipoRuta == OLC_IDA_VUELTA;
    if (cerrada && !monitor.HayStop())
      Descripcion = Texto_OLC(44, "No route of this kind closes within the closing gap the rules allow");
    return;
  }
  (*Ruta)[n - 1].SetSubString(0, Texto_OLC(23, "Finish").c_str());
  Ruta->TeGuarde();
  Calcula_Dist_Ruta();
}

void TDatosOLC::Calcula_Mejor_Ruta(int tipo_reclamacion, TMonitorProc& monitor) {
  TipoReclamacion = tipo_reclamacion;
  if (tipo_reclamacion != 0) {
    Calcula_Ruta(OLC_LIBRE_6, 0, monitor);
    return;
  }
  monitor.Start(4);
  double puntos[3];
  for (int k = 0; k < 3; k++) {
    TMonitorProcHijo hijo(&monitor, 1);
    Calcula_Ruta(k, 0, hijo);
    puntos[k] = Puntuacion;
  }
  int mejor = OLC_LIBRE_5;
  if (puntos[0] > puntos[1] && puntos[0] > puntos[2])
    mejor = OLC_TRIANGULO;
  else if (puntos[1] > puntos[0] && puntos[1] > puntos[2])
    mejor = OLC_TRIANGULO_FAI;
  TMonitorProcHijo hijo(&monitor, 1);
  Calcula_Ruta(mejor, 0, hijo);
}

// ---------------------------------------------------------------- scoring

void TDatosOLC::Calcula_Dist_Ruta() {
  Tramos.Vacia();
  Descripcion = "";
  DistLibre = DistPuntuable = DistCircuito = Hueco = HuecoRelativo = 0;
  // A route that cannot be scored must not keep the points of the one before.
  Puntuacion = 0;
  if (!Ruta) return;
  const double L = Ruta->Distancia_Total();
  const int n = Ruta->Numero();
  if (n < 2) return;
  auto pos = [&](int i) -> const TPuntoCoord& { return (*Ruta)[i].posicion; };
  auto dist = [&](int a, int b) { return a < n && b < n ? Distancia(pos(a), pos(b), DIST_CIRCULO_MAXIMO) : 0.0; };
  auto tramo = [&](int a, int b) { return b < n ? Ruta->Distancia_entre_wpt(a, b) : 0.0; };

  bool circuito = false, triangulo_fai = false;
  double T = -1;
  switch (TipoRuta) {
    case OLC_TRIANGULO:
    case OLC_TRIANGULO_FAI:
    case OLC_LIBRE_6: {
      const double l[3] = {tramo(1, 2), tramo(2, 3), dist(3, 1)};
      for (double x : l) Tramos.Anyade(x);
      T = l[0] + l[1] + l[2];
      Hueco = dist(0, 4);
      triangulo_fai = l[0] >= 0.28 * T && l[1] >= 0.28 * T && l[2] >= 0.28 * T;
      circuito = true;
      break;
    }
    case OLC_IDA_VUELTA: {
      const double l = tramo(1, 2);
      Tramos.Anyade(l);
      T = 2 * l;
      Hueco = dist(0, 3);
      circuito = true;
      break;
    }
    case OLC_CUADRILATERO: {
      const double l[4] = {tramo(1, 2), tramo(2, 3), tramo(3, 4), dist(4, 1)};
      for (double x : l) Tramos.Anyade(x);
      T = l[0] + l[1] + l[2] + l[3];
      Hueco = dist(0, 5);
      circuito = true;
      break;
    }
    default:
      Hueco = -1;
      T = -1;
      break;
  }
  double P = 10000;
  HuecoRelativo = 100;
  if (circuito && T > 1) {
    HuecoRelativo = Hueco / T;
    P = 100 * HuecoRelativo;
  }
  NoCerrado = TipoReclamacion == 2 ? Hueco > 3000 : P > Config.tracks.Guilty_Triangle_Percent.Get();
  Ruta->modo_fai = TRuta::FAI_NO;

  const bool libre_puro = TipoReclamacion == 2;
  const double B = libre_puro ? 1.0 : 1.5, C = libre_puro ? 1.2 : 1.75, D = libre_puro ? 1.4 : 2.0;
  const double G = libre_puro ? 0 : Hueco;
  auto cerrado = [&](double factor) {
    DistCircuito = T;
    DistPuntuable = T - G;
    Puntuacion = (T - G) * factor;
    DistLibre = -1;
    Ruta->modo_fai = TRuta::FAI_TRIANGULO;
  };
  switch (TipoRuta) {
    case OLC_TRIANGULO:
      if (T > 1)
        cerrado(C);
      else
        Descripcion = Texto_OLC(28, "The triangle is too small to be scored");
      break;
    case OLC_TRIANGULO_FAI:
      if (T > 1 && triangulo_fai) {
        cerrado(D);
      } else {
        Descripcion = Texto_OLC(29, "Not a FAI triangle: a leg is shorter than 28% of the total");
        DistCircuito = DistPuntuable = Puntuacion = 0;
        DistLibre = -1;
      }
      break;
    case OLC_IDA_VUELTA:
    case OLC_CUADRILATERO:
      cerrado(C);
      break;
    case OLC_LIBRE_5:
    case OLC_LIBRE_6:
    case OLC_LIBRE_2:
    case OLC_LIBRE_3:
    case OLC_LIBRE_4:
      DistLibre = DistPuntuable = L;
      Puntuacion = B * L;
      DistCircuito = Hueco = HuecoRelativo = -1;
      NoCerrado = false;
      break;
    default:
      break;
  }
  if (NoCerrado) Puntuacion = 0;
  if (Vol) {
    const int a = PuntosTrack[0], b = n <= 10 ? PuntosTrack[n - 1] : -1;
    const int m = Vol->NumeroPuntos();
    if (a >= 0 && a < m && b >= 0 && b < m && Vol->PuntoExiste(a) && Vol->PuntoExiste(b)) {
      HoraSalida = Vol->Temps_Punt_UTC(a);
      HoraLlegada = Vol->Temps_Punt_UTC(b);
    }
  }
}

// ---------------------------------------------------------------- the claim line

void TDatosOLC::Codifica_String(DString& s) {
  // Line ends are dropped, not coded.
  std::string t;
  for (const char* p = s.c_str(); *p; p++)
    if (*p != '\r' && *p != '\n') t += *p;
  s = Linux_Codifica_Porcentaje(t.c_str(), "&=").c_str();
}

void TDatosOLC::Codifica_Valor(DString& s) {
  // Line ends are dropped, not coded.
  std::string t;
  for (const char* p = s.c_str(); *p; p++)
    if (*p != '\r' && *p != '\n') t += *p;
  s = Linux_Codifica_Porcentaje(t.c_str(), "").c_str();
}

void TDatosOLC::Guarda_Baliza(int i, DString& s) {
  if (!Ruta || !Ruta->Existe(i)) return;
  TPuntoGrados g;
  if (!(*Ruta)[i].posicion.A_Grados(g, 0)) return;
  // Degrees, minutes and thousandths of a minute; thousandths that round up to a whole
  // minute carry, and sixty minutes carry into the degrees.
  auto partes = [](double grados, int& g, int& m, int& md) {
    const double a = std::fabs(grados);
    g = (int)a;
    int k = (int)((a - g) * 60 * 1000 + 0.2);
    if (k >= 60000) {
      g++;
      k -= 60000;
    }
    m = k / 1000;
    md = k % 1000;
  };
  const struct {
    double valor;
    char eje;
    const char* positivo;
    const char* negativo;
  } ejes[2] = {{g.y, 'b', "N", "S"}, {g.x, 'l', "E", "W"}};
  for (const auto& e : ejes) {
    int gr, m, md;
    partes(e.valor, gr, m, md);
    char clave[16], valor[16];
    std::snprintf(clave, sizeof clave, "w%d%ch", i, e.eje);
    Par_OLC(s, clave, e.valor < 0 ? e.negativo : e.positivo);
    std::snprintf(clave, sizeof clave, "w%d%cg", i, e.eje);
    Par_OLC(s, clave, gr);
    std::snprintf(clave, sizeof clave, "w%d%cm", i, e.eje);
    std::snprintf(valor, sizeof valor, "%02d", m);
    Par_OLC(s, clave, valor);
    std::snprintf(clave, sizeof clave, "w%d%cmd", i, e.eje);
    std::snprintf(valor, sizeof valor, "%03d", md);
    Par_OLC(s, clave, valor);
  }
}

bool TDatosOLC::Obten_String_OLC(DString& s, bool) {
  // Each value is encoded on its own, so that none can add or split a pair.
  s = "";
  Par_OLC(s, "OLCvnolc", Nombre.c_str());
  Par_OLC(s, "na", Apellido.c_str());
  DString geb;
  geb.Dsprintf("%02d.%02d.%02d", FechaNacimiento.dia, FechaNacimiento.mes, ((FechaNacimiento.anyo % 100) + 100) % 100);
  Par_OLC(s, "geb", geb.c_str());
  Par_OLC(s, "gty", TipoPlaneador.c_str());
  Par_OLC(s, "igcfn", FicheroIGC.nom_fitx_sinext().c_str());
  Par_OLC(s, "sta", Despegue.c_str());
  Par_OLC(s, "region", Region.c_str());
  Par_OLC(s, "ft", CodigoFT);
  Par_OLC(s, "gid", IdPlaneador.c_str());
  Par_OLC(s, "ind", Indice);
  Par_OLC(s, "flugzeug", Aeronave);
  Par_OLC(s, "klasse", Identifica_Clase(Clase.c_str()));
  Par_OLC(s, "t0", Hora_OLC(HoraInicioVuelo).c_str());
  Par_OLC(s, "s0", Hora_OLC(HoraSalida).c_str());
  Par_OLC(s, "fstart", Hora_OLC(HoraSalida).c_str());
  Par_OLC(s, "ffinish", Hora_OLC(HoraLlegada).c_str());
  if (Ruta)
    for (int i = 0; i < Ruta->Numero() && i < 10; i++) Guarda_Baliza(i, s);
  Par_OLC(s, "s4", Hora_OLC(HoraFinVuelo).c_str());
  DString fichero(FicheroIGC.c_str());
  Codifica_Valor(fichero);
  s << "&ligcfn=" << fichero;
  return true;
}

bool TDatosOLC::Guarda_OLC(const TStringNomFitx& nombre, DString& error) {
  TFicheroQRB f;
  if (!f.Abre(nombre, mfEscritura | mfTexto | mfTemporal | mfSinBOM)) {
    Error_Fichero_Lengua(error, 51, nombre.c_str());
    return false;
  }
  f.SeparadorSalida = 0;
  DString linea;
  Obten_String_OLC(linea);
  bool ok = f.PonTokenBin(linea.c_str(), linea.strlen());
  if (ok && Vol) ok = f.PonTokenBin("\r\n", 2) && Vol->Guarda_IGC(f, error, true, nullptr);
  // The temporary file replaces the old claim only when everything was written.
  if (!f.CierraEx(ok, nullptr) || !ok) {
    if (error.strlen() == 0) Error_Fichero_Lengua(error, 51, nombre.c_str());
    return false;
  }
  return true;
}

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

void TDatosOLC::Guarda_a_IGC(TVolGPS& vol) {
  if (!vol.ruta_olc) vol.ruta_olc = new TRuta(&vol);
  if (Ruta && Ruta != vol.ruta_olc) *vol.ruta_olc = *Ruta;
  DString piloto(Nombre);
  piloto << " " << Apellido;
  vol.piloto = piloto;
  vol.id_planeador = IdPlaneador;
  vol.tipo_planeador = TipoPlaneador;
  vol.despegue = Despegue;
  vol.clase_competicion = Clase;
  vol.CancelaFirmaIGC_PropsPiloto();
  vol.TeModifique();
}

bool TDatosOLC::Obten_String_Descripcion_Ruta(DString& s) {
  if (Descripcion.strlen()) {
    s = Descripcion;
    return false;
  }
  if (!Vol || Vol->NumeroPuntos() == 0) {
    s = "This track is void!";
    return false;
  }
  s = "";
  s << Texto_OLC(18, "Flight start") << " " << Hora_OLC(HoraInicioVuelo) << "\r\n";
  const int n = Ruta ? Ruta->Numero() : 0;
  for (int i = 0; i < n; i++) {
    const TBaliza& w = (*Ruta)[i];
    DString posicion;
    w.posicion.Coord_a_String(1, posicion, false, -1);
    TTempsUTC t;
    const int p = i < 10 ? PuntosTrack[i] : -1;
    if (p >= 0 && p < Vol->NumeroPuntos() && Vol->PuntoExiste(p)) t = Vol->Temps_Punt_UTC(p);
    s << w.GetSubString(0) << "\t" << posicion << "    " << Hora_OLC(t);
    if (i > 0) s << "    \t" << Distancia_Usuario(Ruta->Distancia_entre_wpt(i - 1, i));
    s << "\r\n";
  }
  {
    DString posicion;
    Vol->operator[](Vol->NumeroPuntos() - 1).coord.Coord_a_String(1, posicion, false, -1);
    s << Texto_OLC(19, "Landing") << " " << posicion << "\r\n";
    s << Texto_OLC(20, "Flight end") << " " << Hora_OLC(HoraFinVuelo) << "\r\n";
  }
  for (int i = 0; i < Tramos.Numero(); i++) {
    const int j = i + 1 < Tramos.Numero() ? i + 2 : 1;
    DString linea;
    linea.Dsprintf("     Dist. b%d-b%d  ", i + 1, j);
    linea << Distancia_Usuario(Tramos[i]);
    DString porcentaje;
    porcentaje.Dsprintf("   %.2f%%", DistCircuito > 0 ? 100 * Tramos[i] / DistCircuito : 0.0);
    s << linea << porcentaje << "\r\n";
  }
  if (DistLibre > 0) s << Texto_OLC(24, "Free distance") << "\t" << Distancia_Usuario(DistLibre) << "\r\n";
  if (DistPuntuable > 0 && TipoReclamacion != 2)
    s << Texto_OLC(25, "Contest distance") << "\t" << Distancia_Usuario(DistPuntuable) << "\r\n";
  if (DistCircuito > 0) {
    s << (Tramos.Numero() == 3 ? Texto_OLC(27, "Triangle") : Texto_Idioma("DirizAVE", 7, "Length")) << "\t"
      << Distancia_Usuario(DistCircuito) << "\r\n";
    if (HuecoRelativo > 0.01) {
      DString h;
      h.Dsprintf("\t%.2f%%    %.3f Km", 100 * HuecoRelativo, Hueco / 1000);
      s << Texto_OLC(34, "Closing gap") << h << "\r\n";
    }
    s << (NoCerrado ? Texto_OLC(35, "Not closed") : Texto_OLC(36, "Closed")) << "\r\n";
  }
  if (Puntuacion >= 0) s << Texto_OLC(26, "Points") << " " << Distancia_Usuario(Puntuacion) << "\r\n";
  return true;
}

bool Lee_Ruta_OLC_Enlace(const TStringNomFitx& fichero, DString& error, TRuta& ruta) {
  TDatosOLC olc;
  olc.Ruta = &ruta;
  bool ok = olc.Lee_OLC(fichero, error);
  if (!ok && error.strlen() == 0) error = olc.Descripcion;
  return ok;
}

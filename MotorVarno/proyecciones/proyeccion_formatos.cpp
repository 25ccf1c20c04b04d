// Projection descriptions of other formats: the calibration (IMP) text, ArcInfo and WKT
// ".prj" files, OziExplorer map lines, ECW names, elevation-model headers and zone maps.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/proyecciones/gestor_wkt.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/unidades/unidades.h"
#include "Proyecciones/proy_transversal_mercator.h"

namespace {

// The false northing that marks a southern UTM zone in an ArcInfo ".prj": other readers take
// any "Yshift" of a UTM projection as the southern hemisphere, and the value is the one the
// southern zones use.
const double kFalsoNorteSur = 10000000;

// The non-empty words between commas (a leading comma makes no word either).
void Palabras_Coma(const DString& texto, Vector<DString>& lista) {
  lista.Vacia(true);
  const char* t = texto.c_str();
  for (;;) {
    const char* fin = std::strchr(t, ',');
    int n = fin ? (int)(fin - t) : (int)std::strlen(t);
    if (n > 0) lista.Anyade(-1).Anyade(t, n);
    if (!fin) break;
    t = fin + 1;
  }
}

DString Datum_Desconocido(const char* nombre) {
  DString t = Texto_Idioma("DirizAVE", 56, "Unknown datum:");
  if (static_cast<const CDString&>(t).Ultimo_Caracter() != ' ') t << " ";
  return t << nombre;
}

DString Real8(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.8f", v);
  return DString(buf);
}

// Shifts in the ArcInfo text: enough decimals for millimetres in any unit, no trailing zeros.
DString Real_Corto(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  DString r(buf);
  char* s = r.Get_str();
  int n = r.strlen();
  while (n > 0 && s[n - 1] == '0') s[--n] = 0;
  if (n > 0 && s[n - 1] == '.') s[--n] = 0;
  return r;
}

// The datum name written into an ArcInfo ".prj": the short names that other readers know
// (they take any other name, "NAD 27" included, as WGS 84); the table's own name otherwise.
// Reading accepts both, through the table's aliases.
DString Nombre_Datum_ArcInfo(int datum) {
  // -1 names the internal datum, and a short name missing from the table answers -1 too:
  // rows are compared, never the answer of a failed look-up.
  datum = Datums.Resuelve(datum);
  for (const char* comun : {"WGS84", "NAD27", "NAD83", "WGS72", "ED50", "GDA94"}) {
    const int d = Datums.Obten_Datum_Str(comun);
    if (d >= 0 && Datums.Resuelve(d) == datum) return DString(comun);
  }
  DString nombre;
  Datums.Obten_Str(nombre, datum);
  return nombre;
}

// The unit and offset settings survive when a transverse Mercator is recognised as UTM.
void Verifica_TM_a_UTM_Con_Offsets(TProyeccion& p) {
  if (p.Es_NULL()) return;
  TOffsetsProyeccion o = p.proy->offsets_proy;
  p.Verifica_TM_a_UTM();
  if (p.proy) {
    p.proy->offsets_proy = o;
    p.proy->offsets_proy.activos = o.TieneOffsets();
  }
}

}  // namespace

// ---------------------------------------------------------------- calibration text

bool TProyeccion::Lee_IMP(DString& texto, DString& error) {
  DString parte_proy = texto, parte_offsets;
  int barra = texto.strchr('|');
  if (barra > 0) {
    parte_proy = texto.Mid(0, barra);
    parte_offsets = texto.Mid(barra + 1, texto.strlen() - barra - 1);
  }
  if (parte_proy.strlen() == 0) {
    Vacia();
    error = "Projection not found";
    return false;
  }
  Vector<DString> palabras;
  Palabras_Coma(parte_proy, palabras);
  if (palabras.Numero() == 0) {
    Vacia();
    error = "Projection not found";
    return false;
  }
  if (palabras.Numero() == 1 && Disdigit((unsigned char)palabras[0][0])) {
    if (Set_Proyeccion((EProyeccion)palabras[0].atoi())) return true;
    error = "Projection not found";
    return false;
  }
  // The kind number in front is not used: the identifier names the projection.
  if (Disdigit((unsigned char)palabras[0][0])) palabras.Elimina(0);
  if (palabras.Numero() == 0 || !Set_Proyeccion(palabras[0])) {
    error = "Error reading IMP file, projection not accepted: ";
    if (palabras.Numero()) error << palabras[0];
    return false;
  }
  bool ok = proy->Lee_IMP(palabras);
  if (!ok) {
    error = "Error reading IMP file: ";
    error << palabras[0];
  } else if (parte_offsets.strlen()) {
    Vector<DString> w;
    Palabras_Coma(parte_offsets, w);
    if (w.Numero() >= 5) {
      TOffsetsProyeccion& o = proy->offsets_proy;
      // Units and the height factor come back as they were written, so a projection in
      // feet stays in feet.
      // feet stays in feet. Only lengths are taken as units.
      auto longitud = [](const char* nombre) {
        TEnumUnidades u = Unidades.Busca_Unidad(nombre);
        return u >= UNI_M && u < UNI_M + 10 ? u : UNI_NINGUNA;
      };
      TEnumUnidades u = longitud(w[0]);
      if (u != UNI_NINGUNA) o.unidad_xy = u;
      u = longitud(w[1]);
      if (u != UNI_NINGUNA) o.unidad_z = u;
      double propz = Datof(w[2], false);
      if (std::isfinite(propz) && propz != 0) o.propz = (float)propz;
      double x = Datof(w[3], false), y = Datof(w[4], false);
      o.offsets.x = std::isfinite(x) ? x : 0;
      o.offsets.y = std::isfinite(y) ? y : 0;
    }
  }
  proy->offsets_proy.activos = proy->offsets_proy.TieneOffsets();
  Verifica_TM_a_UTM_Con_Offsets(*this);
  return ok;
}

void TProyeccion::Guarda_IMP(DString& texto) const {
  if (!proy) return;
  texto << (int)proy->tipo << "," << proy->Nombre_ID() << ",";
  proy->Guarda_IMP(texto);
  const TOffsetsProyeccion& o = proy->offsets_proy;
  if (!o.TieneOffsets()) return;
  texto << "|" << Unidades.Nombre_Unidad(o.unidad_xy) << "," << Unidades.Nombre_Unidad(o.unidad_z) << ","
        << Real8(o.propz) << "," << Real8(o.offsets.x) << "," << Real8(o.offsets.y);
}

// ---------------------------------------------------------------- ".prj" files

bool TProyeccion::Lee_PRJ(TFicheroQRB& f, DString& error, int& datum) {
  int64_t pos = f.PosActual64();
  DString linea;
  f.get_linea(linea);
  f.Posicionate64(pos);
  if (linea.strchr('[') > 0) return Lee_PRJ_SHP(f, error, datum);
  return Lee_PRJ_DEM(f, error, datum);
}

bool TProyeccion::Lee_PRJ(const TStringNomFitx& nombre, DString& error, int& datum) {
  TFicheroQRB f;
  if (!f.Abre(nombre, mfLectura | mfTexto)) {
    error.Dsprintf_Verificado("s", "The file %s cannot be opened", Texto_Idioma("DirizAVE", 50).c_str(),
                              nombre.c_str());
    return false;
  }
  return Lee_PRJ(f, error, datum);
}

bool TProyeccion::Lee_PRJ_DEM(TFicheroQRB& f, DString& error, int& datum) {
  Vacia();
  bool con_proy = false, con_datum = false;
  bool con_zona = false, con_xshift = false, con_yshift = false;
  int zona = 0;
  double xshift = 0, yshift = 0;
  DString linea;
  // Every line is taken, the last one too when no line break ends it.
  for (;;) {
    linea = "";
    f.get_linea(linea);
    if (linea.strlen() == 0) break;
    Vector<DString> w;
    if (linea.Separa_En_Palabras("\t", w, 2) < 2 && linea.Separa_En_Palabras(" ", w, 2) < 2) continue;
    DString clave = w[0];
    clave.Saca_EspaciosTabs_AntesDespues();
    DString valor = w[1];
    valor.Saca_EspaciosTabs_AntesDespues();
    if (clave == "Projection") {
      if (!Lee_DEM_HDR(valor, error) && (valor.strchr(',') < 0 || !Lee_IMP(valor, error))) return false;
      con_proy = true;
    } else if (clave == "Datum") {
      datum = Datums.Obten_Datum_Str(valor);
      if (datum < 0) {
        error = Datum_Desconocido(valor);
        return false;
      }
      con_datum = true;
    } else if (clave == "Zone") {
      zona = valor.atoi();
      con_zona = true;
    } else if (clave == "Xshift") {
      xshift = Datof(valor, false);
      con_xshift = true;
    } else if (clave == "Yshift") {
      yshift = Datof(valor, false);
      con_yshift = true;
    }
  }
  if (!con_proy || !con_datum) {
    error = "Data not found in PRJ file.";
    return false;
  }
  bool sur = false;
  if (Get_Proyeccion() == PROY_UTM) {
    if (con_zona) {
      if (zona < 1 || zona > 60) {
        error = "Wrong UTM zone in PRJ file: ";
        error << zona;
        return false;
      }
      TZona z;
      z.numero = (int8_t)zona;
      Set_Zona_UTM(z);
    }
    // A southern zone is written with its false northing as the y shift.
    if (con_yshift && yshift >= kFalsoNorteSur - 0.001) {
      sur = true;
      yshift -= kFalsoNorteSur;
    }
    if (sur) {
      TZona z = Get_Zona_UTM();
      z.Set_Letra_NS('S');
      Set_Zona_UTM(z);
    }
    // Without a zone line nothing gave the zone: a UTM of no zone converts nothing.
    int n = Get_Zona_UTM().numero;
    if (n < 1 || n > 60) {
      error = "Wrong UTM zone in PRJ file: ";
      error << n;
      return false;
    }
  } else if (con_zona) {
    TZona z;
    z.numero = (int8_t)std::max(-128, std::min(127, zona));
    Set_Zona_UTM(z);
  }
  if (con_xshift) proy->offsets_proy.offsets.x = xshift;
  if (con_yshift) proy->offsets_proy.offsets.y = yshift;
  Verifica_TM_a_UTM_Con_Offsets(*this);
  proy->offsets_proy.activos = proy->offsets_proy.TieneOffsets();
  return true;
}

bool TProyeccion::Lee_PRJ_SHP(TFicheroQRB& f, DString& error, int& datum) {
  Vacia();
  TItemXML raiz;
  TGestorWKT wkt;
  if (!wkt.Lee(f, raiz, error)) return false;
  TItemXML* projcs = raiz.Busca_Item("PROJCS");
  TItemXML* geogcs = raiz.Busca_Item("GEOGCS");
  if (projcs) {
    TItemXML* projection = projcs->Busca_Item("PROJECTION");
    if (!projection) {
      error = "PROJECTION tag not found";
      return false;
    }
    DString nombre = projection->valor;
    nombre.Sustituye('_', ' ');
    // ESRI text names the transverse Mercator of the Gauss-Krüger zones after them.
    if (strcasecmp(nombre.c_str(), "Gauss Kruger") == 0) nombre = "Transverse Mercator";
    if (!Set_Proyeccion(nombre)) {
      error = "WKT Projection not found ";
      error << nombre;
      return false;
    }
    error = "";
    if (!proy->Lee_Params_WKT(*projcs, error)) {
      if (error.strlen() == 0) error = "Cannot read this proyection params.";
      return false;
    }
    Verifica_TM_a_UTM();
  } else {
    Set_Proyeccion(PROY_LATLON);
  }
  if (!geogcs) {
    error = "Datum info not found in WKT prj file";
    return false;
  }
  datum = Datums.Obten_Datum_Geotiff(geogcs->valor);
  if (datum < 0 && projcs) {
    TItemXML* d = projcs->Busca_Item("DATUM");
    if (d) datum = Datums.Obten_Datum_Geotiff(d->valor);
  }
  if (datum < 0) {
    TItemXML* d = geogcs->Busca_Item("DATUM");
    if (d) datum = Datums.Obten_Datum_Geotiff(d->valor);
  }
  if (datum >= 0) return true;
  error = "Unknown Datum in WKT prj file:";
  error << geogcs->valor;
  return false;
}

bool TProyeccion::Grava_PRJ(TFicheroQRB& f, DString& error, int datum) const {
  if (!proy) {
    error = "Projection not found";
    return false;
  }
  if (!Datums.Existe(datum)) {
    DString n;
    n << datum;
    error = Datum_Desconocido(n);
    return false;
  }
  // Lines are written whole, without the separator the file puts after text tokens.
  struct Separador {
    TFicheroQRB& f;
    char antes;
    explicit Separador(TFicheroQRB& g) : f(g), antes(g.SeparadorSalida) { f.SeparadorSalida = 0; }
    ~Separador() { f.SeparadorSalida = antes; }
  } separador(f);
  const EProyeccion k = proy->tipo;
  bool sur = false;
  if (k == PROY_UTM) {
    f.fprintf("Projection    UTM\r\nZone          %d\r\n", (int)Get_Zona_UTM().numero);
    auto* utm = dynamic_cast<const TProyeccionUTM*>(proy);
    sur = utm && !utm->norte;
  } else if (k == PROY_LATLON) {
    f.fprintf("Projection    GEOGRAPHIC\r\n");
  } else {
    DString imp;
    Guarda_IMP(imp);
    f.fprintf("Projection    %s\r\n", imp.c_str());
  }
  f.fprintf("Datum         %s\r\n", Nombre_Datum_ArcInfo(datum).c_str());
  f.fprintf("Zunits        METERS\r\n");
  f.fprintf("Units         %s\r\n", k == PROY_LATLON ? "DD" : "METERS");
  const vector3D& o = proy->offsets_proy.offsets;
  if (sur || std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z) > 1e-6) {
    f.fprintf("Xshift        %s\r\n", Real_Corto(o.x).c_str());
    f.fprintf("Yshift        %s\r\n", Real_Corto(o.y + (sur ? kFalsoNorteSur : 0)).c_str());
  }
  return true;
}

bool TProyeccion::Grava_PRJ(const TStringNomFitx& nombre, DString& error, int datum) const {
  TStringNomFitx prj(nombre.c_str());
  // Beside a name whose extension is in capitals the ".PRJ" is too; otherwise ".prj", the
  // form other programs look for on case-sensitive file systems.
  DString ext = nombre.extension();
  bool mayusculas = ext.strlen() > 0;
  for (const char* p = ext.c_str(); *p; p++)
    if (*p >= 'a' && *p <= 'z') mayusculas = false;
  prj.Cambia_Ext(mayusculas ? "PRJ" : "prj");
  auto error_escritura = [&]() {
    error.Dsprintf_Verificado("s", "The file %s cannot be written", Texto_Idioma("DirizAVE", 51).c_str(),
                              prj.c_str());
    return false;
  };
  if (!proy) {
    error = "Projection not found";
    return false;
  }
  // Written under a temporary name: a failed write keeps the previous file.
  TFicheroQRB f;
  if (!f.Abre(prj, mfEscritura | mfTexto | mfSinBOM | mfTemporal)) return error_escritura();
  if (!Grava_PRJ(f, error, datum)) {
    f.CierraEx(false);
    return false;
  }
  if (!f.Cierra()) return error_escritura();
  return true;
}

// ---------------------------------------------------------------- OziExplorer

bool TProyeccion::Lee_OZI(DString& linea_proy, DString& linea_setup, DString& error) {
  Vector<DString> w;
  Palabras_Coma(linea_proy, w);
  if (w.Numero() < 2) {
    error = "Error reading MAP file.";
    return false;
  }
  if (!Set_Proyeccion(w[1])) {
    error = "Error reading MAP file: projection not compatible with Varnoxis: ";
    error << w[1];
    return false;
  }
  Vector<DString> setup;
  linea_setup.Separa_En_Palabras(",", setup, -1, true);
  proy->offsets_proy.activos = false;
  if (proy->Lee_OZI(setup)) return true;
  error = "Error reading MAP file.";
  return false;
}

bool TProyeccion::Guarda_Ozi(DString& nombre_proy, DString& linea_setup, DString& error) const {
  linea_setup = ",,,,,,,,,";
  switch (Get_Proyeccion()) {
    case PROY_UTM:
      nombre_proy = "(UTM) Universal Transverse Mercator";
      return true;
    case PROY_LATLON:
      nombre_proy = "Latitude/Longitude";
      return true;
  }
  error = "This Varnoxis version does not accept saving this projection for Ozi";
  return false;
}

// ---------------------------------------------------------------- ECW and elevation models

bool TProyeccion::Lee_ECW(DString& nombre, DString& error) {
  if (nombre == "MERCATOR") nombre = "Elliptical Mercator";
  if (Set_Proyeccion(nombre)) {
    error = "";
    return true;
  }
  error = "Error reading ECW, projection not accepted: ";
  error << nombre;
  return false;
}

bool TProyeccion::Lee_DEM_HDR(DString& nombre, DString& error) {
  if (Set_Proyeccion(nombre)) return true;
  error = "Error reading DEM, projection not accepted: ";
  error << nombre;
  return false;
}

bool TProyeccion::Lee_DEM_AUX(DString& texto, DString& error) {
  Vector<DString> w;
  texto.Separa_En_Palabras(" ", w, 3);
  if (w.Numero() == 0 || !Set_Proyeccion(w[0])) {
    error = "Error reading DEM, projection not accepted: ";
    error << texto;
    return false;
  }
  if (w[0] != "UTM") return true;
  // A zone number outside the sixty zones is refused rather than wrapped into a byte.
  int zona = w.Numero() < 2 ? 0 : w[1].atoi();
  if (zona < 1 || zona > 60) {
    error = "Error reading DEM, projection 1";
    return false;
  }
  TZona z;
  z.numero = (int8_t)zona;
  Set_Zona_UTM(z);
  return true;
}

// ---------------------------------------------------------------- zone maps

void TProyeccion::Guarda_ZNA(TFicheroQRB& f) const { f << (int)Get_Proyeccion(); }

void TProyeccion::Lee_ZNA(TFicheroQRB& f) {
  int k = -1;
  f >> k;
  // Every kind the writer stores comes back; only an unknown one falls back to degrees.
  if (!Set_Proyeccion((EProyeccion)k)) Set_Proyeccion(PROY_LATLON);
}

/*
 * Turns the lines of a text list into point entities of a vector map. CreateMap keeps the
 * rectangle, item limit and code pages in the parser, prepares the map's layers and projection,
 * and passes on to ParseFile, which loads the field-style file before it opens the list.
 * ParseStream cuts the bytes into lines, and a fresh record per line reads its name, type and
 * position, then translates the type and adds the point. The layers must be in the map before the
 * first line is read, because each point looks its layer up there.
 */
#include "mapfactory/txtMapParser.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "Proyecciones/proy_lambert.h"
#include "mapfactory/mapFactoryUtils.h"

namespace {

// A decimal number written with "." and nothing else around it but blanks.
bool Decimal(const std::string& s, double& v) {
  const std::string t = Sin_Blancos_Utils(s);
  if (t.empty()) return false;
  char* fin = nullptr;
  v = std::strtod(t.c_str(), &fin);
  // The whole text must be consumed, so "45.5N" fails; isfinite also turns away "nan" and "inf",
  // which strtod accepts.
  return fin == t.c_str() + t.size() && std::isfinite(v);
}

bool Entero(const std::string& s, long& v) {
  const std::string t = Sin_Blancos_Utils(s);
  if (t.empty()) return false;
  char* fin = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would reject a
  // good number.
  errno = 0;
  v = std::strtol(t.c_str(), &fin, 10);
  return !errno && fin == t.c_str() + t.size();
}

// Degrees to units of 360/2^31, truncated.
int32_t Unidades_Grado_POI(double grados) { return (int32_t)(grados * 5965232.355555556); }

// Tries two names for the same datum; a negative result means the list has neither, and CBDNyme
// then rejects the line.
int Datum_NTF() {
  int d = Datums.Obten_Datum_Str("NTF");
  if (d < 0) d = Datums.Obten_Datum_Str("NTF France");
  return d;
}

}  // namespace

bool CGeoNames::ParseLine(DString& line, TRectCoord& rect) {
  std::vector<std::string> c;
  const std::string l = line.c_str();
  // Empty fields are kept, so two tabs in a row still advance the column number; the text after
  // the last tab is a field too.
  for (size_t a = 0;;) {
    const size_t b = l.find('\t', a);
    c.push_back(l.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  if (c.size() < 8) return false;
  nombre = Sin_Blancos_Utils(c[1]).c_str();
  tipo = Sin_Blancos_Utils(c[7]).c_str();
  double lat, lon;
  if (!Decimal(c[4], lat) || !Decimal(c[5], lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180) return false;
  // For example 45.5 degrees becomes 271418072 units, the fraction dropped.
  posicion.lat = Unidades_Grado_POI(lat);
  posicion.lon = Unidades_Grado_POI(lon);
  posicion.altura = 0;
  // An empty or non-numeric altitude gives 0 and does not reject the line.
  if (c.size() >= 16) posicion.altura = (float)std::atoi(c[15].c_str());
  return rect.Punto_Interior(posicion);
}

bool CBDNyme::ParseLine(DString& line, TRectCoord& rect) {
  const std::string l = line.c_str();
  if (l.size() < 114) return false;
  codigo = Sin_Blancos_Utils(l.substr(8, 5)).c_str();
  nombre = Sin_Blancos_Utils(l.substr(25, 70)).c_str();
  tipo = Sin_Blancos_Utils(l.substr(95, 4)).c_str();
  long e, n;
  // Base 10 is fixed in Entero, so the leading zeros of these fixed-width fields are harmless:
  // "060000" is 60000 decametres, 600000 metres below.
  if (!Entero(l.substr(13, 6), e) || !Entero(l.substr(19, 6), n)) return false;
  const int ntf = Datum_NTF();
  if (ntf < 0) return false;
  TProyeccion p;
  p.Set_Proyeccion(PROY_LAMBERT_II_ETENDU);
  TPuntoCoord g;
  if (!p.Proyeccion_a_Coords(vector2D(10.0 * e, 10.0 * n), g, ntf)) return false;
  // The plane gives NTF degrees; the map's are those of the first datum of the list.
  TPuntoGrados gr(g.Lon(), g.Lat());
  DString error;
  if (!Transforma_Grados_Datum(gr, ntf, 0, error)) return false;
  posicion.lat = TPuntoCoord::Codifica(gr.y);
  posicion.lon = TPuntoCoord::Codifica(gr.x);
  posicion.altura = 0;
  return rect.Punto_Interior(posicion);
}

bool CPOIData::AddPolyline(TMapaVectorial& mapa, TDatosPRT& prt, Vector<DString>& sinTraducir, int index,
                           int outputCodepage, int codepage) {
  DString t(tipo);
  prt.relacion.TranslateData(t);
  // An unchanged text is the only sign that the relation has no entry for the type.
  if (t.Strcmp(tipo.c_str()) == 0) {
    bool visto = false;
    for (int i = 0; i < sinTraducir.Numero() && !visto; i++) visto = sinTraducir.Existe(i) && sinTraducir[i].Strcmp(tipo.c_str()) == 0;
    if (!visto) sinTraducir.Anyade(tipo);
    return false;
  }
  long capa;
  if (!Entero(t.c_str(), capa) || capa < 1 || capa > 16383) return false;
  // Created only after the checks above, so no early return can leave the line without an owner.
  TPolilineaCoords* l = new TPolilineaCoords(&mapa.cjto);
  l->tipo_linea = TIPO_LINEA_PUNTO;
  l->Anyade_Punto(posicion);
  l->id_entidad = index;
  // capa_id holds the layer's own number, capa what the search for that number in the map's layers
  // returns.
  l->capa_id = (int32_t)capa;
  l->capa = mapa.cjto.capas.Busca((int)capa);
  l->nombre = nombre;
  l->nombre.SetCodepage(codepage, outputCodepage);
  mapa.cjto.Anyade(l);
  return true;
}

template <class T>
bool CTxtMapParser<T>::ParseLine(TMapaVectorial& mapa, int index, TDatosPRT& prt, Vector<DString>& sinTraducir,
                                 DString& line) {
  T r;
  if (!r.ParseLine(line, rectangulo)) return false;
  return r.AddPolyline(mapa, prt, sinTraducir, index, outputCodepage, codepage);
}

template <class T>
void CTxtMapParser<T>::ParseStream(FILE* f, int64_t tam, TMapaVectorial& mapa, TDatosPRT& prt, TMonitorProc* proc) {
  if (proc) {
    // Progress counts lines when there is an item limit and bytes otherwise; the byte total is
    // clamped to fit an int.
    proc->str_paso = "Reading file";
    proc->Start(maxItems > 0 ? maxItems : (int)std::min<int64_t>(tam, 0x7fffffff));
  }
  Vector<DString> sinTraducir(16, 16);
  std::string l;
  int numero = 0;
  bool larga = false;
  auto trata = [&]() {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (proc) proc->Incre(maxItems > 0 ? 1 : (int)l.size() + 1);
    if (l.empty() && !larga) return;  // a blank line
    DString d(l.c_str());
    if (larga || !ParseLine(mapa, numero, prt, sinTraducir, d)) {
      DString w("Could'nt add line : ");
      w << d;
      Warning_Varnoxis(20101, w.c_str(), 1);
    }
    // Failed lines use up a number too, blank ones do not: if the first line is skipped, the
    // second still gets entity id 1.
    numero++;
  };
  // An int, so that EOF stays distinct from the byte 0xFF.
  int c;
  for (;;) {
    // The limit is on entities in the map, so skipped lines do not use it up, while entities
    // already there count.
    if (maxItems > 0 && mapa.cjto.Numero() >= maxItems) break;
    l.clear();
    larga = false;
    bool algo = false;
    while ((c = std::getc(f)) != EOF && c != '\n') {
      algo = true;
      // A zero byte would cut the text short when the DString is built from c_str().
      if (c == 0) continue;
      if ((int)l.size() < kMaxLinea) l.push_back((char)c);
      else larga = true;
    }
    // A final newline makes no extra line, while a last line without one is still handled and ends
    // the loop below.
    if (!algo && c == EOF) break;
    trata();
    if (c == EOF) break;
    if (proc && proc->HayStop()) break;
  }
}

template <class T>
bool CTxtMapParser<T>::ParseFile(TMapaVectorial& mapa, TMonitorProc& proc, DString& err) {
  TStringNomFitx prtNombre(nomFitx);
  prtNombre.Cambia_Ext("prt");
  TDatosPRT prt;
  DString e;
  if (!prt.Lee_PRT(prtNombre, &e)) {
    err = "The POI list ";
    err << nomFitx.nom_fitx_ext() << " has no field-style file: " << e;
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> f(fopen_utf8(nomFitx.c_str(), "rb"), std::fclose);
  if (!f) {
    err = "The POI list ";
    err << nomFitx << " cannot be opened";
    return false;
  }
  std::fseek(f.get(), 0, SEEK_END);
  // The size only feeds the progress display; a failed ftell becomes 0 and reading goes on.
  const long tam = std::ftell(f.get());
  std::fseek(f.get(), 0, SEEK_SET);
  ParseStream(f.get(), tam < 0 ? 0 : tam, mapa, prt, &proc);
  mapa.Set_Escala_Mpix(0.4);
  return true;
}

template <class T>
bool CTxtMapParser<T>::CreateMap(const TStringNomFitx& file, TMapa& map, TCapasPolilineasMain& capas, int maxItems_,
                                 const TRectCoord& rect, TMonitorProc& proc, EProyeccion proyeccion,
                                 int outputCodepage_, int codepage_, DString& err) {
  rectangulo = rect;
  proc.str_proceso = "Creating map ";
  nomFitx = file;
  maxItems = maxItems_;
  TMapaVectorial* v = map.GetMapaVectorialEd();
  // An existing editable vector map is reused and not emptied here; otherwise the new one replaces
  // whatever map was held.
  if (!v) {
    delete map.MapaVectorial;
    v = new TMapaVectorial(&map);
    map.MapaVectorial = v;
  }
  Copia_Capas_Arbol(capas, v->cjto.capas);
  v->proyeccion.Set_Proyeccion(proyeccion);
  outputCodepage = outputCodepage_;
  codepage = codepage_;
  return ParseFile(*v, proc, err);
}

// The template bodies live in this file, so another record type needs its instantiation here and
// its extern declaration in the header.
template class CTxtMapParser<CGeoNames>;
template class CTxtMapParser<CBDNyme>;

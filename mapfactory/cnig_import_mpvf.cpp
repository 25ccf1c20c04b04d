// The topographic import's writing into the compiled map: the entity writer of its maps.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/geometria/rect4d.h"
#include "MotorVarno/config/ajustes_cnig.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/mapas/chart.h"

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "mapfactory/cnig_import.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"

namespace {

// The same three layers as Es_Rio in cnig_import.cpp, so what is joined there as a river is also
// what con_rios switches off here.
bool Es_Rio_Mpvf(int capa) { return capa == 271 || capa == 282 || capa == 287; }

// The copy takes a layer of the set by id, with its styles and scales.
void Pon_Capa_Cnig(TCjtoPolilineasCoords& cjto, TPolilineaCoords& e, int id) {
  // The id is set even when neither list has it; capa is then null. Main layers are searched
  // before sublayers.
  e.capa_id = id;
  e.capa = cjto.capas.Busca(id);
  if (!e.capa) e.capa = cjto.subcapas.Busca(id);
}

}  // namespace

namespace cnig {

// Each entity goes through fixed steps: copy, simplify, label with its elevation, choose layers,
// then write one to three times. The steps mark saltar instead of leaving early, and a single test
// before the writing drops the entity.
void Guarda_Poligonos_MPVF(TMapaVectorialFastCreator* w, TMapaVectorial& mapa, int nivel1, int nivel2, int fila1,
                           int fila2, TMonitorProc* monitor, double tolerancia, const TProyeccion& proyeccion,
                           bool altimetria, bool con_rios, const char* nombre, const TSalidaEntidad& salida) {
  TCjtoPolilineasCoords& cjto = mapa.cjto;
  const int n = cjto.lineas.Numero();
  // Progress is shown only for sets of more than 30,000 entities; smaller ones leave the caller's
  // progress text alone.
  const bool con_monitor = monitor && n > 30000;
  if (con_monitor) {
    DString t("Guardando vectores de ");
    t << (nombre ? nombre : "");
    monitor->str_paso = t;
    monitor->Start(n);
  }
  // A given salida takes the place of the writer; with neither of them nothing is written.
  auto Escribe = [&](TPolilineaCoords& e, int i) {
    if (salida)
      salida(cjto, e, i);
    else if (w)
      w->Anyade_Poly_a_MPVF(cjto, e, i, nivel1, nivel2, fila1, fila2, static_cast<TDatosExtraAnyade*>(nullptr));
  };
  int i = 0;
  for (int k = 0; k < n; k++) {
    if (!cjto.lineas.Existe(k)) continue;
    if (con_monitor) monitor->Incre(1);
    // Counted before any reason to skip, so an entity has the same index at each level and stroke
    // whatever the tolerance drops. Holes in the set do not count.
    const int indice = i++;
    TPolilineaCoords e(&cjto);
    e = cjto.lineas[k];
    bool saltar = false;
    if (tolerancia > 0 && e.Numero_Puntos() > 1) {
      // A length below 1 is worked out again, since the choices below depend on it.
      if (e.longitud < 1) e.Calcula_Longitud();
      if (e.longitud > tolerancia) {
        // A true result from the reduction drops the entity. The tolerance is passed with its
        // square: 2.0 goes with 4.0.
        saltar = e.Reduccion_Douglas_Peucker(proyeccion, tolerancia, tolerancia * tolerancia);
      } else if (e.Numero_Puntos() == 2 && e.longitud < 1e-6) {
        // A line of no length is a point.
        e.puntos.ReduceElementosA(1);
        e.puntos_planos.ReduceElementosA(0);
        e.tipo_linea = TIPO_LINEA_PUNTO;
      } else {
        // A line no longer than the tolerance would be invisible at this level: at 60 metres, one
        // of 45 is dropped.
        saltar = true;
      }
    }
    int h = 0;
    const bool cota = e.Tiene_AttrLines();
    // Outside altimetry only layers 278 and 279 are labelled, with the sign turned: a limite1 of
    // 12.7 is cut to 12 and becomes -12 in both the attribute and the name.
    if (!saltar && cota && (altimetria || e.capa_id == 278 || e.capa_id == 279)) {
      h = (int)e.attr.limite1;
      if (!altimetria) {
        h = -h;
        e.attr.limite1 = (float)h;
      }
      e.nombre = "";
      e.nombre << h;
      // The zero contour of an altimetry sheet is not written.
      if (altimetria && h == 0) saltar = true;
    }
    bool copia_1062 = false, copia_1051 = false;
    if (altimetria && cota) {
      // Contours at 50, 150 or 250 change to layer 60 or 63. At 200 a contour outside layer 61
      // goes to 1061 with a copy on 1062; at 500 or 1000 a further copy goes on 1051. Layer 61
      // keeps its layer at the hundreds, and a height such as 120 changes nothing.
      if (h % 50 == 0 && h % 100 != 0) {
        Pon_Capa_Cnig(cjto, e, e.capa_id == 61 ? 60 : 63);
      } else if (h % 100 == 0) {
        if (e.capa_id != 61) {
          Pon_Capa_Cnig(cjto, e, 1061);
          copia_1062 = true;
        }
        copia_1051 = h % 500 == 0;
      }
    }
    // Layer 280 serves CNIG_Unir_Rios as a link between river pieces but is not written itself.
    // Rivers are left out when a separate river map has already supplied them.
    if (saltar || e.capa_id == 280 || (!con_rios && Es_Rio_Mpvf(e.capa_id))) continue;
    if (e.etiqueta) e.Act_AttrLines().limite2 = (float)(e.etiqueta->tam / 8);
    // The choice follows nivel1, so a call covering several levels uses one layer for them all.
    if (e.capa_id == 1050) Pon_Capa_Cnig(cjto, e, nivel1 == 0 ? 1051 : 1052);
    Escribe(e, indice);
    // The same copy changes layer and is written again under the same index, so these writes must
    // come after the main one.
    if (copia_1062) {
      Pon_Capa_Cnig(cjto, e, 1062);
      Escribe(e, indice);
    }
    if (copia_1051) {
      Pon_Capa_Cnig(cjto, e, 1051);
      Escribe(e, indice);
    }
  }
}

}  // namespace cnig

// ---------------------------------------------------------------- the import run

namespace {

struct TCnigError {
  DString texto;
};

// Ends the whole import; Importa_CNIG catches it and returns the text as its error. Trouble with a
// single sheet is logged and the sheet skipped instead.
[[noreturn]] void Falla_Cnig(const DString& t) { throw TCnigError{t}; }

void Log_Cnig(TFicheroQRB* log, const DString& t) {
  // The log pointer stays null until Importa_CNIG has opened the log file.
  if (!log) return;
  std::string s(t.c_str());
  s += "\r\n";
  log->PonTokenBin(s.data(), (int)s.size());
}

void Paso_Cnig(TMonitorProc* m, const DString& t) {
  if (!m) return;
  m->str_paso = t;
}

// Folders end in a separator so that file names can be appended directly: "C:\maps" in quotes
// becomes C:\maps/. An empty text stays empty, since a lone slash would name the root folder.
DString Carpeta_Cnig(DString c) {
  c.Saca_EspaciosTabs_AntesDespues();
  std::string s(c.c_str());
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  if (!s.empty() && s.back() != '/' && s.back() != '\\') s += "/";
  return DString(s.c_str());
}

// A folder setting; empty, its folder under "CNIG/" in the application-data folder.
DString Carpeta_Ajuste_Cnig(const DString& valor, const char* nombre) {
  // The trimming changes the string it is called on, so it works on a copy of the setting.
  if (DString(valor).Saca_EspaciosTabs_AntesDespues().strlen()) return Carpeta_Cnig(valor);
  DString c = TStringNomFitx::Ret_Path_AppData();
  if (c.strlen() && c[c.strlen() - 1] != '/') c << "/";
  c << "CNIG/" << nombre;
  return Carpeta_Cnig(c);
}

// The farthest latitude of an area, either way.
const double kLatMaxCnig = 85.0;

bool Es_Hoja_Dgn(const TStringNomFitx& f) {
  for (const char* e : {"dgn", "d01", "d02", "d03", "d04", "z01", "z02", "z03", "z04"})
    if (f.es_extension(e)) return true;
  return false;
}

// With Lat_Cnig, its inverse, this lets the area be cut into bands of equal height on the Mercator
// plane, where equal steps of latitude would give unequal heights.
double Merc_Cnig(double lat) {
  TProyeccion p;
  p.Set_Proyeccion(PROY_MERCATOR);
  vector3D v;
  TPuntoCoord c;
  c = TPuntoGrados(0, lat);
  p.Coords_a_Proyeccion(c, v, 0);
  return v.y;
}

double Lat_Cnig(double y) {
  TProyeccion p;
  p.Set_Proyeccion(PROY_MERCATOR);
  TPuntoCoord g;
  p.Proyeccion_a_Coords(vector3D(0, y, 0), g, 0);
  return g.Lat();
}

// The values given here hold for a run without a creator file. The two corners may come in either
// order, so the code takes the smaller and larger value where order matters.
struct TRunCnig {
  DString planim, levels, rios, temp, aux, output;
  double lat1 = 36.0, lon1 = -10.0, lat2 = 44.0, lon2 = 4.5;
  int pinceladas = 8, ncapas1 = 1;
  DString nom_output = "EspañaCNIG.mpvf", mapa_base = "spain.mpv";
  TFicheroQRB* log = nullptr;
  TMonitorProc* monitor = nullptr;
  THusoHojasCnig hojas;
};

bool Abre_MPV_Cnig(const TStringNomFitx& f, TMapa& m, DString& error, TMonitorProc* monitor) {
  if (!m.Lee(f, error, monitor)) return false;
  // A calibration file's drawing is read with the file: loading it again would read it in the
  // datum of the map's extent, not in the one the calibration names.
  if (TMapaVectorial* v = m.GetMapaVectorialEd())
    if (v->cjto.Numero() > 0) return true;
  if (!m.Crea__TDib(error, false, monitor, nullptr)) {
    error << " Error Abre_MPV " << f.c_str();
    return false;
  }
  return true;
}

// Zone 28 gives WGS84 and zone 30 gives European 1950, except for sheets 1110 and 1111, which are
// WGS84 in any zone.
const char* Datum_Hoja_Cnig(int huso, int num) {
  return huso < 29 || num == 1110 || num == 1111 ? "WGS84" : "European 1950";
}

// Writes the calibration text through which a drawing is opened as a map, with its UTM zone and
// datum. VectorMap carries the file name without a folder, so the calibration has to lie beside
// the copy of the drawing.
void Escribe_Imp_Cnig(const TStringNomFitx& imp, const TStringNomFitx& copia, int huso, int num) {
  std::string t = "Varnoxis MAP File\r\n<Header>\r\nVersion=2\r\nVerVarnoxis=6.4.f\r\nProjection=0,UTM,";
  t += std::to_string(huso) + ",N,\r\nCoordinates=1\r\nDatum=";
  t += Datum_Hoja_Cnig(huso, num);
  t += "\r\n</Header>\r\n<Map>\r\nVectorMap=";
  t += copia.nom_fitx_ext().c_str();
  t += "\r\nBitmapWidth=-1\r\nBitmapHeight=-1\r\nType=6\r\n</Map>\r\n<Calibration>\r\n"
       "P0=-1.00000000,-1.00000000,A,200.00000000,0.00000000\r\n"
       "P1=-1.00000000,-1.00000000,A,200.00000000,0.00000000\r\n</Calibration>\r\n";
  TFicheroQRB f;
  if (!f.Abre(imp, mfEscritura | mfBinario | mfTemporal) || !f.PonTokenBin(t.data(), (int)t.size()) || !f.Cierra())
    Falla_Cnig("Error creando achivo IMP");
}

// The drawing's entities take the ids of the layer file's layers, with their styles.
void Capas_Hoja_Cnig(TMapaVectorial& v, const TStringNomFitx& clay) {
  DString e;
  // A missing layer file is passed over quietly; the layer pointers are reset only after the new
  // layers have been read.
  if (TFitxUtils::Verifica_Existencia_Archivo(clay.c_str()) && v.Lee_CLAY(clay, e)) v.ResetPtrCapas();
}

// Names of the entities that begin "K." stay as they are through the label linking.
void Vincula_Etiquetas_Cnig(TCjtoPolilineasCoords& c) {
  // Names are saved and put back by index, which relies on the linking leaving the entities where
  // they are.
  std::vector<std::pair<int, DString>> guardados;
  for (int i = 0; i < c.lineas.Numero(); i++)
    if (c.lineas.Existe(i) && std::strncmp(c.lineas[i].nombre.c_str(), "K.", 2) == 0)
      guardados.emplace_back(i, c.lineas[i].nombre);
  c.Vincular_Etiqutas_Entidades(-1, -1, false, 0);
  for (auto& g : guardados) c.lineas[g.first].nombre = g.second;
}

// Runs once per stroke at level 0 and once for each higher level that takes sheets. Each file is
// copied to the temp folder, looked up in the sheet table, tested against the band, loaded from
// its cached map or from the drawing, and written. The first load does the costly preparation and
// saves it, so later calls start from the cache.
void Anyade_Carpeta_DGNs(TRunCnig& r, TMapaVectorialFastCreator& w, const DString& carpeta, int nivel, int fila1,
                         int fila2, double latA, double latB, double lonA, double lonB, double tolerancia,
                         const TProyeccion& proy, bool altimetria) {
  // Labels, trees and rivers are handled only in the planimetry pass of level 0. The result is
  // saved in the cache, and the higher levels read it from there.
  const bool primera = nivel == 0 && !altimetria;
  if (r.monitor) r.monitor->Start(8000);
  {
    DString t("L");
    t << nivel << " lat1=" << latA << " lat2=" << latB << " alti=" << (altimetria ? 1 : 0);
    Log_Cnig(r.log, t);
    Log_Cnig(r.log, DString("Tratando carpeta: ") << carpeta);
  }
  int encontrados = 0, usables = 0, guardados = 0;
  TStringNomFitx patron(carpeta.c_str());
  patron << "*";
  TIteradorFitx it(patron);
  while (it.Siguiente()) {
    if (it.Es_Carpeta()) continue;
    if (r.monitor) r.monitor->Incre(1);
    const TStringNomFitx fichero(it.c_str());
    encontrados++;
    if (!Es_Hoja_Dgn(fichero)) continue;
    usables++;
    TStringNomFitx copia(r.temp.c_str());
    copia << fichero.nom_fitx_ext();
    // The old extension stays in the name: a0123bc7.d01 becomes a0123bc7.d01.dgn, so its
    // calibration and cached map do not collide with those of a0123bc7.dgn.
    if (!fichero.es_extension("dgn")) copia << ".dgn";
    // A copy already in the temp folder is used as it is, even from an earlier run, so a changed
    // sheet is taken up only after its copy and cached map are removed.
    if (!TFitxUtils::Verifica_Existencia_Archivo(copia.c_str()) &&
        !TFitxUtils::Copy_File(fichero.c_str(), copia.c_str(), false))
      Falla_Cnig("Error copiando dgn");
    // The sheet is marked as used before the band test, so Reporta_Uso lists sheets that had no
    // file, not those outside the area.
    const int huso = r.hojas.GetUsoCnig(copia.c_str(), altimetria);
    const int num = THusoHojasCnig::GetNumHoja(copia.c_str());
    const bool hay_rect = r.hojas.HayRect(copia.c_str());
    bool en_banda = true;
    // A sheet of unknown extent passes as inside the band until its drawing has been read and
    // measured further down.
    if (hay_rect && latA > 0) en_banda = r.hojas.MapaRectOk(copia.c_str(), latA, latB, lonA, lonB);
    // A zone below 2 covers both the -1 of an unknown sheet and the 0 that atoi gives for text
    // without a number.
    if (huso < 2 || !en_banda) continue;
    TStringNomFitx imp(copia);
    imp.Cambia_Ext("imp");
    if (!TFitxUtils::Verifica_Existencia_Archivo(imp.c_str())) Escribe_Imp_Cnig(imp, copia, huso, num);
    // A river map of the sheet replaces its own rivers.
    bool rios_propios = true;
    TStringNomFitx rios(r.rios.c_str());
    rios << copia.nom_fitx_sinext();
    rios << ".mpv";
    if (TFitxUtils::Verifica_Existencia_Archivo(rios.c_str())) {
      TMapa mr(nullptr);
      DString e;
      if (!Abre_MPV_Cnig(rios, mr, e, r.monitor)) {
        // A river map that cannot be opened is logged, and the sheet's own rivers are then used.
        Log_Cnig(r.log, DString("Error en archivo de rios: ") << e);
      } else {
        Log_Cnig(r.log, DString("Tratando rios: ") << rios.nom_fitx_ext());
        if (TMapaVectorial* v = mr.GetMapaVectorialEd())
          cnig::Guarda_Poligonos_MPVF(&w, *v, nivel, nivel, fila1, fila2, r.monitor, tolerancia, proy, altimetria,
                                      true, rios.nom_fitx_ext().c_str());
        rios_propios = false;
      }
    }
    TStringNomFitx cache(r.temp.c_str());
    cache << "mpv/" << imp.nom_fitx_sinext() << ".mpv";
    TMapa m(nullptr);
    DString e;
    bool preparar = true;
    TStringNomFitx leido = cache;
    // A cached map that fails to open is not fatal: the drawing is read instead, prepared again
    // and saved over it.
    if (TFitxUtils::Verifica_Existencia_Archivo(cache.c_str()) && Abre_MPV_Cnig(cache, m, e, r.monitor)) {
      preparar = false;
    } else {
      e = "";
      leido = imp;
      if (!Abre_MPV_Cnig(imp, m, e, r.monitor)) {
        Log_Cnig(r.log, DString("ERROR GRAVE: ") << e);
        // An unreadable sheet does not stop the run, but it is missing from guardados, which must
        // not end at zero.
        continue;
      }
    }
    TMapaVectorial* v = m.GetMapaVectorialEd();
    if (!v) {
      Log_Cnig(r.log, DString("ERROR GRAVE: ") << leido.c_str());
      continue;
    }
    DString paso("L");
    // Later uses append to paso itself, so the progress text grows with each step.
    paso << nivel << "  " << fichero.nom_fitx_ext() << "    " << latA << "-" << latB;
    if (preparar) {
      // The drawing's points are in the datum its calibration names; the compiled map's are
      // in WGS84.
      if (v->datum > 0) {
        for (int i = 0; i < v->cjto.lineas.Numero(); i++)
          if (v->cjto.lineas.Existe(i)) v->cjto.lineas[i].Cambia_Datums_Todo(v->datum, 0);
        // Datum 0 is WGS84. It must be set before the map is cached, since a cached map is written
        // without another conversion.
        v->datum = 0;
      }
      // The sheet is drawn in its own datum; the compiled map is in WGS84.
      TStringNomFitx clay(r.temp.c_str());
      clay << "default.clay";
      Capas_Hoja_Cnig(*v, clay);
      // Labels are linked while the tree alignments are still whole lines; the split into single
      // trees comes after.
      if (primera) {
        Paso_Cnig(r.monitor, paso << " (<<etiq)");
        Vincula_Etiquetas_Cnig(v->cjto);
        CNIG_Separa_Alineacion_Arboles(v->cjto);
        // Joining rivers that a separate river map replaces would be wasted work, as they are not
        // written.
        if (rios_propios) {
          Paso_Cnig(r.monitor, paso << " (<<rios)");
          CNIG_Unir_Rios(v->cjto, leido.c_str());
        }
      }
      Paso_Cnig(r.monitor, paso << " (<<MPV)");
      DString eg;
      if (!m.GravateComo(cache, eg, r.monitor, nullptr)) {
        DString t(" error guardando ");
        // Unlike a sheet that cannot be read, a cache that cannot be saved ends the run.
        t << cache.c_str() << " " << eg;
        Falla_Cnig(t);
      }
    }
    // Measured once per sheet: the extent goes into the table, so the next stroke can reject the
    // sheet before opening it. hay_rect was read before the loading, so it still tells whether the
    // table knew the extent.
    if (!hay_rect && latA > 0) {
      // The extent of the drawing's own entities: the map's answers nothing for a drawing.
      TRectCoord ext;
      for (int i = 0; i < v->cjto.lineas.Numero(); i++)
        if (v->cjto.lineas.Existe(i)) v->cjto.lineas[i].Incre_Extremos(ext);
      // A drawing without entities has no extent, and the sheet stays counted as inside the band.
      if (ext.lleno) {
        const TPuntoCoord sw = ext.ExtremoSW(), ne = ext.ExtremoNE();
        TRect4d rc;
        rc.Set_Extremos(vector2D(sw.Lon(), sw.Lat()), vector2D(ne.Lon(), ne.Lat()));
        r.hojas.Set_Rect_Mapa(copia.c_str(), rc);
        en_banda = r.hojas.MapaRectOk(copia.c_str(), latA, latB, lonA, lonB);
      }
    }
    if (!en_banda) continue;
    Log_Cnig(r.log, DString("Tratando: ") << leido.nom_fitx_ext());
    Paso_Cnig(r.monitor, paso << " (<<VMAP)");
    cnig::Guarda_Poligonos_MPVF(&w, *v, nivel, nivel, fila1, fila2, r.monitor, tolerancia, proy, altimetria,
                                rios_propios, leido.nom_fitx_ext().c_str());
    // Counts sheets handed to the writer, even if none of their entities survived the tolerance.
    guardados++;
  }
  // Three separate errors tell an empty folder, a folder without drawings, and drawings outside
  // the area. The counts belong to one call, so a single stroke that meets no sheet ends the
  // import.
  if (encontrados == 0) Falla_Cnig(DString("No se han encotrado archivos en: ") << patron.c_str());
  if (usables == 0) Falla_Cnig(DString("No se han encotrado archivos DGN en: ") << patron.c_str());
  if (guardados == 0)
    Falla_Cnig(DString("No se han encotrado archivos útiles (dentro del RECT) DGN en: ") << patron.c_str());
  DString t("Resumen:  Archivos encontrados=");
  t << encontrados << " Archivos usables=" << usables << "  Archivos guardados en mpvf=" << guardados;
  Log_Cnig(r.log, t);
}

}  // namespace

namespace cnig {

std::vector<std::pair<int, int>> Pinceladas(int ny, int n) {
  std::vector<std::pair<int, int>> r;
  if (n < 1) n = 1;
  // The step is one row more than the whole quotient, so there can be fewer strokes than asked for
  // but never more. With 20 rows and 8 strokes the step is 3: rows 0-2, 3-5 and so on to 18-19,
  // seven strokes.
  const int filas = ny / n, paso = filas + 1;
  for (int k = 0; (int64_t)k * paso < ny; k++) r.emplace_back(k * paso, std::min(k * paso + filas, ny - 1));
  return r;
}

// Settings and folders are checked first, then the log, the base map, the layer file and the sheet
// table are opened. After that the output is created, level 0 is filled stroke by stroke and
// levels 1 to 4 whole. Failures along the way are thrown and turned into the error text at the
// end.
bool Importa_CNIG(TMonitorProc* monitor, const char* creator, DString& error) {
  TRunCnig r;
  r.monitor = monitor;
  TFicheroQRB log;
  bool log_abierto = false;
  std::unique_ptr<TMapa> base;
  try {
    // The corners are read as WGS84 latitudes and longitudes, so the run refuses any other
    // coordinate datum.
    if (Config.coordenadas.Datum.Get() != 0) Falla_Cnig("Error de datum, no está en WGS84");
    if (creator && *creator) {
      TDiccionarioQRB d;
      DString e;
      if (!d.LeeFitx(TStringNomFitx(creator), e)) Falla_Cnig(e);
      r.planim = Carpeta_Cnig(d["carpeta_planim"]);
      r.levels = Carpeta_Cnig(d["carpeta_levels"]);
      r.rios = Carpeta_Cnig(d["carpeta_rios"]);
      r.temp = Carpeta_Cnig(d["carpeta_temp"]);
      r.aux = Carpeta_Cnig(d["carpeta_aux"]);
      r.output = Carpeta_Cnig(d["carpeta_output"]);
      r.lat1 = d["lat1"].atof(false);
      r.lon1 = d["lon1"].atof(false);
      r.lat2 = d["lat2"].atof(false);
      r.lon2 = d["lon2"].atof(false);
      r.pinceladas = d["pinceladas"].atoi();
      r.ncapas1 = d["ncapas1"].atoi();
      r.nom_output = d["nom_output"];
      r.nom_output.Saca_EspaciosTabs_AntesDespues();
      r.mapa_base = d["mapa_base"];
      r.mapa_base.Saca_EspaciosTabs_AntesDespues();
      // The base map is the one setting of the creator file that falls back to a default name when
      // empty.
      if (!r.mapa_base.strlen()) r.mapa_base = "spain.mpv";
    } else {
      r.planim = Carpeta_Ajuste_Cnig(Config.cnig.CNIG_Planim.Get(), "planim");
      r.levels = Carpeta_Ajuste_Cnig(Config.cnig.CNIG_Levels.Get(), "levels");
      r.rios = Carpeta_Ajuste_Cnig(Config.cnig.CNIG_Rios.Get(), "rios");
      r.temp = Carpeta_Ajuste_Cnig(Config.cnig.CNIG_Temp.Get(), "temp");
      r.aux = Carpeta_Ajuste_Cnig(Config.cnig.CNIG_Aux.Get(), "aux");
      r.output = Carpeta_Ajuste_Cnig(Config.cnig.CNIG_Output.Get(), "output");
    }
    // The cells of the area come from the Mercator plane: an area off the globe (or not a
    // number) would ask for more cells than memory holds.
    const bool lats_ok = std::fabs(r.lat1) <= kLatMaxCnig && std::fabs(r.lat2) <= kLatMaxCnig;
    // The limits are written as "within range" and then negated because a comparison with NaN is
    // false, so a NaN is refused too.
    const bool lons_ok = std::fabs(r.lon1) <= 180 && std::fabs(r.lon2) <= 180;
    if (!lats_ok || !lons_ok) Falla_Cnig("Coordenadas lat1/lon1/lat2/lon2 fuera de rango");
    // A stroke count below 1 would divide by nothing: one stroke.
    if (r.pinceladas < 1) r.pinceladas = 1;
    // ncapas1 is the last level that takes the planimetry sheets: with 2, levels 1 and 2 get them
    // while 3 and 4 hold the base map alone.
    if (r.ncapas1 < 1) r.ncapas1 = 1;
    // Levels past the last take nothing more.
    if (r.ncapas1 > 4) r.ncapas1 = 4;
    TStringNomFitx salida(r.output.c_str());
    salida << r.nom_output.c_str();
    salida.Cambia_Ext("mpvf");
    TStringNomFitx nom_log(salida);
    nom_log.Cambia_Ext("txt");
    if (!TFitxUtils::Verifica_Existencia_Carpeta(r.planim.c_str())) Falla_Cnig("Carpeta planimetria no encontrada");
    if (!TFitxUtils::Verifica_Existencia_Carpeta(r.levels.c_str())) Falla_Cnig("Carpeta levels no encontrada");
    if (!TFitxUtils::Verifica_Existencia_Carpeta(r.temp.c_str())) Falla_Cnig("Carpeta temp no encontrada");
    if (!TFitxUtils::Verifica_Existencia_Carpeta(r.rios.c_str()))
      Falla_Cnig(DString("Carpeta rios no encontrada : ") << r.rios);
    if (!TFitxUtils::Verifica_Existencia_Carpeta(r.aux.c_str())) Falla_Cnig("Carpeta auxiliar no encontrada");
    if (!TFitxUtils::Verifica_Existencia_Carpeta(r.output.c_str())) Falla_Cnig("Carpeta output no encontrada");
    DString mpv(r.temp);
    mpv << "mpv";
    if (!TFitxUtils::Verifica_Existencia_Carpeta(mpv.c_str()) && !TFitxUtils::Crea_Carpeta(mpv.c_str()))
      Falla_Cnig(DString("Error creando carpeta: ") << mpv);
    TStringNomFitx topo(r.aux.c_str());
    topo << "topo.zip";
    if (!TFitxUtils::Verifica_Existencia_Archivo(topo.c_str()))
      Falla_Cnig(DString("Archivo topo.zip no encontrado ") << topo.c_str());
    // Failures before this point reach the caller only through error, as there is no log yet.
    if (!log.Abre(nom_log, mfEscritura | mfBinario)) Falla_Cnig("No puede abrir archivo output - txt");
    log_abierto = true;
    r.log = &log;

    base.reset(new TMapa(nullptr));
    TStringNomFitx nom_base(r.aux.c_str());
    nom_base << r.mapa_base.c_str();
    {
      DString e;
      if (!base->Lee(nom_base, e, monitor)) Falla_Cnig(e);
      base->GetMapaVectorialEd();
      if (!base->Crea__TDib(e, false, monitor, nullptr)) Falla_Cnig("Error 2 al abrir mapa MPV base");
    }
    Log_Cnig(r.log, DString("Mapa base abierto: ") << nom_base.nom_fitx_ext());
    TStringNomFitx clay(r.aux.c_str()), cod(r.aux.c_str()), clay_w(r.temp.c_str()), cod_w(r.temp.c_str());
    clay << "default_cnig.clay";
    cod << "default.cod";
    clay_w << "default.clay";
    cod_w << "default.cod";
    // The layer file changes its name on the way: Anyade_Carpeta_DGNs looks for default.clay in
    // the temp folder.
    if (!TFitxUtils::Copy_File(clay.c_str(), clay_w.c_str(), false) ||
        !TFitxUtils::Copy_File(cod.c_str(), cod_w.c_str(), false))
      Falla_Cnig("Error Copy_File cod o clay");
    // Lee throws plain text, which the const char* handler below turns into the error.
    r.hojas.Lee(r.aux.c_str());
    {
      TStringNomFitx clay_salida(salida);
      clay_salida.Cambia_Ext("clay");
      if (TFitxUtils::Verifica_Existencia_Archivo(clay_salida.c_str())) TFitxUtils::Delete_File(clay_salida.c_str());
    }
    TRectCoord rect;
    rect.Importa_LatLon84(std::min(r.lon1, r.lon2), std::min(r.lat1, r.lat2), std::max(r.lon1, r.lon2),
                          std::max(r.lat1, r.lat2));
    TMapaVectorialFastCreator w(nullptr);
    w.escala = 1.0;
    w.nombre_iconos = "topo";
    w.fichero_iconos_mapa = topo;
    {
      DString e;
      if (!w.capas.LeeX(clay_w, e, nullptr)) Falla_Cnig("eRROR");
    }
    TIndiceGeoCodesMPVFCreatorMinimo indice(nullptr, 0);
    w.indice_creador = &indice;
    TProyeccion proy;
    proy.Set_Proyeccion(PROY_MERCATOR);
    // One cell for each 2000 units of the rectangle, at least one: a width of 900,000 gives 450
    // columns at level 0, then 50, 16, 5 and 1 at the coarser levels.
    const int nx = std::max(1, (int)(rect.Ancho() / 2000)), ny = std::max(1, (int)(rect.Alto() / 2000));
    TParamsCreateVect params;
    params.nombre_iconos = "topo";
    params.fichero_iconos = topo;
    params.Anyade(0, 12, nx, ny, 11);
    params.Anyade(12, 46, nx / 9, ny / 9, 11);
    params.Anyade(46, 150, nx / 27, ny / 27, 12);
    params.Anyade(150, 500, nx / 81, ny / 81, 12);
    params.Anyade(500, 1000, nx / 250, ny / 250, 12);
    {
      DString e;
      if (!w.Crea(salida, rect, proy, e, params, monitor)) Falla_Cnig(e);
    }
    // The order of the layer file decides how the entities of a cell are sorted, for all levels
    // alike.
    std::vector<int32_t> orden;
    for (int i = 0; i < w.capas.Numero(); i++)
      if (w.capas.Existe(i)) orden.push_back(w.capas[i].id);
    TMapaVectorial* vb = base->GetMapaVectorialEd();
    if (!vb) Falla_Cnig("Error 2 al abrir mapa MPV base");
    const DString nombre_base = nom_base.nom_fitx_ext();
    const std::vector<std::pair<int, int>> trazos = Pinceladas(ny, r.pinceladas);
    // This must equal the step inside Pinceladas, or the latitude bands would drift away from the
    // cell rows. With 20 rows and 8 strokes it is 3, so d is 3/20 of the Mercator height.
    const int s = ny / r.pinceladas + 1;
    const double m1 = Merc_Cnig(r.lat1), d = s * (Merc_Cnig(r.lat2) - m1) / ny;
    // A stroke is filled from the base map, the planimetry and the contours, then sorted and saved
    // before the next begins. A sheet that crosses several bands is visited in each of them, with
    // the rows limited to f1..f2.
    for (int k = 0; k < (int)trazos.size(); k++) {
      const int f1 = trazos[(size_t)k].first, f2 = trazos[(size_t)k].second;
      const double latA = Lat_Cnig(m1 + k * d), latB = Lat_Cnig(m1 + (k + 1) * d);
      cnig::Guarda_Poligonos_MPVF(&w, *vb, 0, 0, f1, f2, monitor, 2.0, proy, false, true, nombre_base.c_str());
      Anyade_Carpeta_DGNs(r, w, r.planim, 0, f1, f2, std::min(latA, latB), std::max(latA, latB),
                          std::min(r.lon1, r.lon2), std::max(r.lon1, r.lon2), 2.0, proy, false);
      Anyade_Carpeta_DGNs(r, w, r.levels, 0, f1, f2, std::min(latA, latB), std::max(latA, latB),
                          std::min(r.lon1, r.lon2), std::max(r.lon1, r.lon2), 2.2, proy, true);
      w.Reordena_Por_Capa(0, monitor, f1, f2, orden);
      Paso_Cnig(monitor, DString("Saving L") << 0);
      DString e;
      if (!w.Guarda_Pincelada(0, monitor, f1, f2, e)) Falla_Cnig(e);
    }
    for (int L = 1; L <= 4; L++) {
      // Simplification follows the scale: a level whose escala_min is 12 gets a tolerance of 60
      // metres.
      const double t = 5 * params.niveles[(size_t)L].escala_min;
      cnig::Guarda_Poligonos_MPVF(&w, *vb, L, L, -1, -1, monitor, t, proy, false, true, nombre_base.c_str());
      // Contour sheets are not added above level 0. The planimetry sheets use the whole area as
      // their band here, since all rows are written in one pass.
      if (L <= r.ncapas1)
        Anyade_Carpeta_DGNs(r, w, r.planim, L, -1, -1, std::min(r.lat1, r.lat2), std::max(r.lat1, r.lat2),
                            std::min(r.lon1, r.lon2), std::max(r.lon1, r.lon2), t, proy, false);
      w.Reordena_Por_Capa(L, monitor, -1, -1, orden);
      Paso_Cnig(monitor, DString("Saving L") << L);
      DString e;
      if (!w.Guarda_Pincelada(L, monitor, 0, -1, e)) Falla_Cnig(e);
    }
    {
      DString e;
      if (!w.Cierra(monitor, e)) Falla_Cnig(e);
    }
    // The layer block again with the counts the cells raised; this completes the map.
    if (!w.ReGuardaCapas()) Falla_Cnig("Error writing the fast vector map");
    // The report has to wait until the sheets have been visited, and goes into the log just before
    // it closes.
    r.hojas.Reporta_Uso(log);
    log.Cierra();
    return true;
  } catch (const TCnigError& e) {
    error = e.texto;
  } catch (const char* s) {
    error = s ? s : "";
  } catch (DString& s) {
    error = s;
  } catch (...) {
    error = "Undef Exception";
  }
  // The log gets the failure as its last line only if it was opened.
  if (log_abierto) {
    Log_Cnig(&log, DString("PANIC: ") << error);
    log.Cierra();
  }
  return false;
}

}  // namespace cnig

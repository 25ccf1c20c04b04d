// The second half of a run: the sources, the map head, the levels (level 0 in bands of cell
// rows), the statistics files and the checksum. The map is written under a temporary name
// and gets its final name only once its checksum is in, through the file class's replace.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "MotorVarno/vectorial/red_creator.h"
#include "MotorVarno/visor/visor_resto.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "mapfactory/mapStats.h"
#include "mapfactory/mapStats_mpvf.h"
#include "mapfactory/red_creator_mp.h"
#include "mapfactory/red_creator_navteq.h"
#include "mapfactory/red_creator_rx.h"
#include "mapfactory/red_creator_teleatlas.h"

namespace {

DString Texto_Formato(const char* seccion, int n, const char* defecto, const char* valor) {
  DString fmt = Texto_Idioma(seccion, n, defecto), t;
  t.Dsprintf_Verificado("s", defecto, fmt.c_str(), valor);
  return t;
}

void Paso_Texto(TMonitorProc& proc, const DString& t) {
  proc.str_paso = t;
  proc.Actu();
}

void Proceso_Texto(TMonitorProc& proc, const DString& t) {
  proc.str_proceso = t;
}

// The temporary file is dropped on every way out but the one that renames it.
struct TBorraTemporal {
  TStringNomFitx fichero;
  bool activo = true;
  ~TBorraTemporal() {
    if (activo) TFitxUtils::Delete_File(fichero.c_str());
  }
};

// East-west and north-south sizes of the rectangle in whole metres (spherical earth).
void Tamanyo_Metros(const TRectCoord& r, int& ancho, int& alto) {
  const TPuntoCoord sw = r.ExtremoSW(), ne = r.ExtremoNE();
  const double m = 6371000.0 * M_PI / 180.0;
  const double lat = (sw.Lat() + ne.Lat()) / 2 * M_PI / 180.0;
  ancho = (int)(std::fabs(ne.Lon() - sw.Lon()) * m * std::cos(lat));
  alto = (int)(std::fabs(ne.Lat() - sw.Lat()) * m);
}

// The restriction map's name: the text up to its first "#" and "|".
DString Stem_Restricciones(const DString& texto) {
  std::string t = texto.c_str();
  t = t.substr(0, t.find('#'));
  t = t.substr(0, t.find('|'));
  return DString(t.c_str());
}

std::vector<int> Lista_Red(const TListaCapas& l) {
  std::vector<int> v;
  for (int i = 0; i < l.Numero(); i++) v.push_back(l[i]);
  return v;
}

// The network builder of the source: Navteq's reads the vendor tables; an RX source's reads
// its restrictions as the source format gives them.
TRedCreator* Nuevo_Creador_Red(const TMapImport& m, const DString& restricciones) {
  if (m.flags & TMapImport::Navteq) {
    TRedCreator_Navteq* c = new TRedCreator_Navteq();
    c->capas_red1 = Lista_Red(m.capasRed1);
    c->clases_red1 = Lista_Red(m.funcClassRed1);
    c->millas = (m.flags & TMapImport::SpeedMPH) != 0;
    c->codepage_fuente = m.codepage;
    c->codepage_salida = m.outputCodepage;
    return c;
  }
  if (m.formatoFuentes == 1) {
    TRedCreatorMP* c = new TRedCreatorMP();
    c->roadRestrictionsMap = restricciones;
    return c;
  }
  TRedCreatorRX* c = new TRedCreatorRX();
  c->roadRestrictionsMap = restricciones;
  return c;
}

TMapaListaParaMPVF& Nueva_Entrada(std::vector<TMapaListaParaMPVF>& lista) {
  lista.emplace_back();
  return lista.back();
}

}  // namespace

void TMapImport::CreaDefaultPrj(const TStringNomFitx& origen, const TStringNomFitx& carpeta) {
  TStringNomFitx destino(carpeta);
  destino << "default.prj";
  Copy_File(origen, destino);
}

bool TMapImport::Genera_Mapa(TMonitorProc& proc, DString& err, TMapStats& raiz, TMapStats& proceso,
                             const TStringNomFitx& vmap, const TTempsLocal& inicio) {
  const DString ext = GetMapExtension();
  // Sources.
  TStringNomFitx redMapa;
  if (networkMap.strlen()) redMapa = GetNomFitx(carpetaTemp.c_str(), networkMap.c_str(), ext.c_str());
  else if (!((flags & RX) && (formatoFuentes == 0 || formatoFuentes == 2))) {
    err = Texto_Idioma("MapFactory", 4, "map.cfg names no road network map (networkMap)");
    return false;
  }
  if (flags & Navteq) CreaDefaultPrj(GetNomFitx(carpetaFormats.c_str(), "default", "prj"), carpetaTemp);
  if (flags & TeleAtlas) {
    // The delivery's area maps open as maps of their own.
    for (char c = '0'; c <= '9'; c++)
      for (char a : {'a', 'A'}) {
        const char nombre[3] = {a, c, 0};
        const TStringNomFitx shp = GetNomFitx(carpetaTemp.c_str(), nombre, "shp");
        if (TFitxUtils::Verifica_Existencia_Archivo(shp.c_str()))
          Crea_Archivo_IMP(GetNomFitx(carpetaTemp.c_str(), nombre, "imp"), shp, true);
      }
    Proceso_Texto(proc, "");
    Paso_Texto(proc, "2.1 Fusionar las tablas FRC y TOW");
    Fusiona_Campos_FRC_TOW(GetNomFitx(carpetaTemp.c_str(), networkMap.c_str(), "imp"), &proc);
  } else if (!hayRectangulo) {
    const char* defecto = "%s: the key %s is missing or not valid";
    DString fmt = Texto_Idioma("MapFactory", 10, defecto), t;
    t.Dsprintf_Verificado("ss", defecto, fmt.c_str(), creatorFile.nom_fitx_ext().c_str(), "lat1, lon1, lat2, lon2");
    throw t;
  }
  TStringNomFitx clay = GetNomFitx(carpetaClay.c_str(), layers.c_str(), "clay");
  if (!TFitxUtils::Verifica_Existencia_Archivo(clay.c_str()))
    throw Texto_Formato("MapFactory", 5, "The layer-style file %s does not exist", clay.c_str());
  {
    DString e;
    if (!capas.LeeX(clay, e, nullptr)) throw e;
  }
  // Every prepared source saved into the map can also be opened as a map of its own.
  Crea_Archivo_IMP(networkMap, true);
  for (const DString* lista : {&mapListPoligons, &mapListPoligonsFar}) {
    Vector<DString> n(4, 16);
    if (lista->strlen()) lista->Separa_En_Palabras(",", n, -1, true);
    for (int i = 0; i < n.Numero(); i++)
      if (n.Existe(i)) Crea_Archivo_IMP(n[i], true);
  }
  capasNoUsarLista.Vacia();
  capasNoUsarLista.Anyade_Lista(capasNoUsarCfg.c_str());
  capasNoUsarLista.Anyade_Lista(capasNoUsar.c_str());
  if (mapType == 0) mapType = (flags & NotRoutableMap) ? 2 : 1;

  TMapaVectorialFastCreator w(nullptr);
  TNodoStatsMapa nodoRaiz(raiz);
  w.stats = &nodoRaiz;
  w.version_formato = versionMpvf;
  w.codepage = outputCodepage;
  w.nombre_iconos = poiIcons;
  w.texto_capas = nombreCapas;
  if (versionMpvf >= 20) {
    w.fichero_iconos_mapa = carpetaPoiIcons;
    w.fichero_iconos_mapa << poiIcons;
  }
  w.id_internacional = internationalId;
  w.id_serie = serieId;
  w.texto_mapa = descripcion;
  w.flags = mapType;
  w.omitir_carriles = (flags & NoLanes) != 0;
  w.omitir_niveles = (flags & NoHInfo) != 0;
  // The network builder of the source, and the pair of networks the writer stores.
  std::unique_ptr<TRedCreatorBase> creador;
  if (flags & TeleAtlas) {
    TRedCreator_Teleatlas* ta = new TRedCreator_Teleatlas();
    ta->millas = (flags & SpeedMPH) != 0;
    creador.reset(ta);
  } else {
    Crea_Archivo_IMP(Stem_Restricciones(roadRestrictionsMap), true);
    creador.reset(Nuevo_Creador_Red(*this, roadRestrictionsMap));
  }
  creador->version_mapa = versionMpvf;
  creador->carpeta_datos = carpetaTemp;
  creador->version_indice = TIndiceGeoCodesMPVF::GetVersion(versionMpvf);
  std::unique_ptr<TRedesMapa> redes(new TRedesMapa());
  redes->redes[0] = new TRedMapa(true, &redes->tmc);
  redes->redes[1] = new TRedMapa(false, &redes->tmc);
  redes->redes[0]->version = CalculaVersionRed();
  TTablaTMCs tmc;
  // A map that keeps no network goes on without one when its roads cannot be compiled.
  auto Red_Paso = [&](const std::function<void(DString&)>& paso) {
    DString e;
    try {
      paso(e);
    } catch (const DString& t) {
      if (!(flags & NotRoutableMap)) throw;
      Warning_Varnoxis(10002, t.c_str(), 1);
    } catch (const char* t) {
      if (!(flags & NotRoutableMap)) throw;
      Warning_Varnoxis(10002, t, 1);
    }
  };
  // The compiler writes the TMC side file beside the network map; the map's copy is named
  // after the map.
  auto Copia_Tablas_TMC = [&](const TStringNomFitx& red) {
    if (!red.strlen()) return;
    TStringNomFitx de = red;
    de.Elimina_Ultima_Extension();
    de << ".TMCTables.dat";
    if (!TFitxUtils::Verifica_Existencia_Archivo(de.c_str())) return;
    TStringNomFitx a = vmap;
    a.Elimina_Ultima_Extension();
    a << ".TMCTables.dat";
    if (!TFitxUtils::Copy_File(de.c_str(), a.c_str(), false)) throw DString("Cannot write ") << a;
  };
  // The address index: with geocoding the importer's builder, which the detailed network's
  // compilation fills; else the minimal empty one.
  std::unique_ptr<TIndiceGeoCodesMPVFCreator> indice = Prepara_Indice(*creador, *redes->redes[0], w);
  TIndiceGeoCodesMPVFCreatorMinimo indiceVacio(nullptr, outputCodepage);
  w.indice_creador = indice ? static_cast<TIndiceGeoCodesMPVFEscritor*>(indice.get()) : &indiceVacio;

  TMapa mapaPOI(nullptr), mapaSM(nullptr), mapaBorde(nullptr);
  {
    DString extras("/mainExtras=");
    extras << sra.Numero();
    if (!Crea_Mapa_PI(mapaPOI, capasNoUsarLista, extras, proc, err)) return false;
  }
  Crea_Mapa_SM(mapaSM, proc);
  if (versionMpvf >= 24 && (flags & UsePOIIndex) && (flags & UseGeocoding)) {
    creador->mapas_pois[0] = mapaPOI.GetMapaVectorialEd();
    creador->pois_por_categoria = (flags & IndexPOIByCategory) != 0;
  }
  // The border map goes first: its lines mark the detailed network's border joints, which
  // become the international nodes that link this map to its neighbours.
  Crea_Mapa_Borde_Exterior(mapaBorde, proc);
  if (TMapaVectorial* vb = mapaBorde.GetMapaVectorialEd())
    if (TRedCreator* c = dynamic_cast<TRedCreator*>(creador.get())) c->frontera = &vb->cjto;
  proceso.Stop();
  TMapStats& red = raiz.Get("Network", false, 5);
  red.SumarizeIt(false);
  red.Start();
  {
    TMapStats& detallada = red.Get("DetailedNetwork", false, 5);
    detallada.Start();
    Red_Paso([&](DString& e) { CreateDetailedNetwork(*creador, *redes->redes[0], tmc, redMapa, proc, e); });
    detallada.Stop();
    // The side file goes beside the map; the simplified network's would replace it.
    if (flags & UseTMC) Copia_Tablas_TMC(redMapa);
    TMapStats& simplificada = red.Get("SimplifiedNetwork", false, 5);
    simplificada.Start();
    TMapa mapaRed1(nullptr);
    if (!(flags & CreaSoloRed0))
      Red_Paso([&](DString&) {
        CreateSimplifiedNetwork(mapaRed1, *redes->redes[1], *redes->redes[0], redMapa, proc, 268435456,
                                simplificada, &tmc);
      });
    simplificada.Stop();
  }
  red.Stop();
  if (flags & NotRoutableMap) {
    redes.reset();
  } else {
    if ((flags & CreaSoloRed0) || redes->redes[1]->NumCeldas() == 0) {
      delete redes->redes[1];
      redes->redes[1] = nullptr;
    }
    // A network waiting in its temporary file has handed its cells over to it.
    if (redes->redes[0]->NumCeldas() == 0 && !redes->redes[0]->nombre_temporal.strlen()) redes.reset();
  }
  w.redes = redes.get();
  if (flags & CopyAllLayers)
    for (int i = 0; i < capas.Numero(); i++)
      if (capas.Existe(i)) capas[i].visible = true;
  Proceso_Texto(proc, Texto_Idioma("MapFactory", 11, "Building the outer border map"));
  if (!hayRectangulo) {
    TMapaVectorial* vb = mapaBorde.GetMapaVectorialEd();
    if (!vb || !vb->extremos.lleno)
      throw Texto_Idioma("MapFactory", 12, "The map has no extent: give lat1, lon1, lat2 and lon2 or a border map");
    rectangulo = vb->extremos;
  }
  Copia_Capas_Arbol(capas, w.capas);
  if (mapaBorde.ZonaUtil.Numero_Puntos() >= 3) w.borde = mapaBorde.ZonaUtil;

  TParamsCreateVect params;
  int ancho = 0, alto = 0;
  Tamanyo_Metros(rectangulo, ancho, alto);
  SetParams(params, ancho, alto);
  params.version_red = CalculaVersionRed();
  const int filasPasada = celdasY / pinceladas;

  proceso.Start();
  TMapStats& cabecera = proceso.Get("SaveMap_Head_Network_Geocoding", false, 5);
  cabecera.Start();
  Paso_Texto(proc, Texto_Formato("MapFactory", 3, "Map %s", carpetaSalida.nom_fitx_ext().c_str()));
  // The writer puts its own temporary file under this name on closing; the checksum goes in
  // after that, and only then the map gets its name.
  TBorraTemporal temporal;
  temporal.fichero = vmap;
  temporal.fichero << ".part";
  {
    DString e;
    if (!w.Crea(temporal.fichero, rectangulo, proyeccion, e, params, &proc)) throw e;
  }
  // Textured buildings name their images in the creator's texture folder (beside the creator
  // when relative); their rectified copies are working files of the run. Without the folder
  // no texture is looked for.
  if (carpetaTexturas.strlen()) {
    TStringNomFitx t(carpetaTexturas.c_str());
    if (!t.Path_Absoluto()) t.Set_Path_y_Fitx(creatorFile.npath().c_str(), carpetaTexturas.c_str());
    TStringNomFitx r;
    r.Set_Path_y_Fitx(carpetaTemp.c_str(), "textures_rect");
    w.params_crea.carpeta_texturas = t.c_str();
    w.params_crea.carpeta_texturas_rect = r.c_str();
  }
  w.texturas = w.params_crea.carpeta_texturas.strlen() > 0;
  cabecera.Stop();
  proceso.Stop();
  Paso_Texto(proc, "Getting stats");
  DString texto;
  w.Guarda_Stats_Cabecera(texto);
  // The networks are in the map's header now, their statistics taken: their cells go before
  // the levels take their room.
  if (redes)
    for (TRedMapa* r : redes->redes)
      if (r) r->Vacia();

  // Level 0.
  Paso_Texto(proc, "Initialiting map saving");
  std::vector<TMapaListaParaMPVF> lista0, listaSup;
  // The TeleAtlas builder's tables by road record go with the network map; the builder
  // lives until the map is closed.
  TRedCreator_Teleatlas* ta = (flags & TeleAtlas) ? dynamic_cast<TRedCreator_Teleatlas*>(creador.get()) : nullptr;
  TTablaSimplific* simplific = ta && ta->simplific.NumTramos() > 0 ? &ta->simplific : nullptr;
  if (redMapa.strlen()) {
    TMapaListaParaMPVF& e = Nueva_Entrada(lista0);
    e.fichero = redMapa;
    e.primero = 0;
    if (ta) {
      const size_t n = (size_t)std::max(ta->num_registros, 0);
      if (ta->velocidades_maximas.size() >= n && !ta->velocidades_maximas.empty())
        e.velocidades = ta->velocidades_maximas.data();
      if (ta->estructuras.size() >= n && !ta->estructuras.empty()) e.estructuras = ta->estructuras.data();
      if (ta->carriles.Numero() > 0) e.carriles = &ta->carriles;
      e.registros = (int)n;
    }
  }
  Vector<DString> nombres(4, 16);
  if (mapListPoligons.strlen()) mapListPoligons.Separa_En_Palabras(",", nombres, -1, true);
  for (int i = 0; i < nombres.Numero(); i++)
    if (nombres.Existe(i) && nombres[i].strlen())
      Nueva_Entrada(lista0).fichero = GetNomFitx(carpetaTemp.c_str(), nombres[i].c_str(), ext.c_str());
  for (TMapa* m : {&mapaPOI, &mapaBorde, &mapaSM}) Nueva_Entrada(lista0).mapa = m;

  TListaCapas huerfanas;
  std::vector<int32_t> orden;
  for (int i = 0; i < w.capas.Numero(); i++)
    if (w.capas.Existe(i)) orden.push_back(w.capas[i].id);
  TMapStats& nodoCapas = raiz.Get("Layers", false, 5);
  TMapStats& capa0 = nodoCapas.Get("Layer0", false, 5);
  capa0.Start();
  TStatsCapaLevels stats0;
  int indice_ent = 0;
  auto rango = [&](int r, int u) {
    DString t;
    t << r << "-" << u << " / " << celdasY;
    return t;
  };
  for (int r = 0; r < celdasY;) {
    const int ultima = r + filasPasada < celdasY ? r + filasPasada : celdasY - 1;
    for (TMapaListaParaMPVF& e : lista0) {
      DString t("Rendering L0 ");
      t << rango(r, ultima) << "  " << e.Nombre();
      Paso_Texto(proc, t);
      Guarda_Poligonos_MPVF(w, e, 0, 0, r, ultima, &proc, indice_ent, capasNoUsarLista, huerfanas, -1, &stats0,
                            &e == &lista0.front() && redMapa.strlen() ? simplific : nullptr);
    }
    Paso_Texto(proc, DString("Sorting ") << rango(r, ultima));
    w.Reordena_Por_Capa(0, &proc, r, ultima, orden);
    if (flags & Navteq) w.Simplifica_Poligonos_Capa(&proc, r, ultima, 7455);
    Paso_Texto(proc, DString("Saving ") << rango(r, ultima));
    DString e;
    if (!w.Guarda_Pincelada(0, &proc, r, ultima, e)) throw e;
    r = ultima + 1;
  }
  if (TLevelVectorialFastCreator* n = w.NivelCreador(0)) n->Guarda_Stats(texto);
  stats0.Guarda_Stats(texto);
  capa0.Stop();

  // Upper levels.
  nombres.Vacia(true);
  if (mapListPoligonsFar.strlen()) mapListPoligonsFar.Separa_En_Palabras(",", nombres, -1, true);
  for (TMapa* m : {&mapaBorde, &mapaSM}) Nueva_Entrada(listaSup).mapa = m;
  for (int i = 0; i < nombres.Numero(); i++)
    if (nombres.Existe(i) && nombres[i].strlen())
      Nueva_Entrada(listaSup).fichero = GetNomFitx(carpetaTemp.c_str(), nombres[i].c_str(), ext.c_str());
  indice_ent = 268435456;
  for (int j = 1; j < (int)params.niveles.size(); j++) {
    DString nj("Layer");
    nj << j;
    TMapStats& capaj = nodoCapas.Get(nj.c_str(), false, 5);
    capaj.Start();
    const double x = 5 * params.niveles[(size_t)j].escala_min;
    TStatsCapaLevels statsj;
    for (TMapaListaParaMPVF& e : listaSup) {
      DString t("Rendering L");
      t << j << "  " << e.Nombre();
      Paso_Texto(proc, t);
      if (j <= e.nivel)
        Guarda_Poligonos_MPVF(w, e, j, j, -1, -1, &proc, indice_ent, capasNoUsarLista, huerfanas, x, &statsj,
                              nullptr);
    }
    Paso_Texto(proc, DString("Sorting L") << j);
    w.Reordena_Por_Capa(j, &proc, -1, -1, orden);
    Paso_Texto(proc, DString("Saving L") << j);
    DString e;
    if (!w.Guarda_Pincelada(j, &proc, 0, -1, e)) throw e;
    if (TLevelVectorialFastCreator* n = w.NivelCreador(j)) n->Guarda_Stats(texto);
    statsj.Guarda_Stats(texto);
    capaj.Stop();
  }
  nodoCapas.Stop();
  {
    DString e;
    if (!w.Cierra(&proc, e)) throw e;
  }
  Proceso_Texto(proc, "Guardando estadísticas");
  Paso_Texto(proc, "");

  // Statistics.
  if (huerfanas.Numero() > 0) {
    texto << "Capas Huerfanas: ";
    for (int i = 0; i < huerfanas.Numero(); i++) texto << huerfanas[i] << ",";
    texto << "\r\n";
  }
  TStringNomFitx fstats = GetNomFitx(carpetaSalida.c_str(), nomMapa.c_str(), "mpvf_stats");
  TFicheroQRB fs;
  const bool stats_abierto = fs.Abre(fstats, mfEscritura, nullptr);
  if (stats_abierto) fs.PonTokenBin(texto.c_str(), texto.strlen());
  texto = "";
  if (!w.ReGuardaCapas()) throw DString("Error writing the fast vector map");
  TTempsLocal fin;
  fin.Set_Ahora();
  DString a, b;
  inicio.A_str_dd_mmm_aa__hora_mseg(a);
  fin.A_str_dd_mmm_aa__hora_mseg(b);
  texto << "Started at " << a << " and ended at " << b << "\r\n";
  raiz.Stop();
  DString dur;
  TDifTemps(fin - inicio).A_str_Hora(dur, true, true, true, true);
  texto << "Time used " << dur << "\r\n";
  const bool desarrollo = Modo_Desarrollador();
  if (desarrollo) {
    raiz.ToString(texto, false);
    if (flags & ShowFullStats) raiz.ToString(texto, true);
  }
  if (stats_abierto) {
    fs.PonTokenBin(texto.c_str(), texto.strlen());
    fs.Cierra(nullptr);
  }

  // Checksum, then the final name.
  uint32_t crc = 0;
  if (!temporal.fichero.FileCrc32(crc, fcaAdd, &proc)) {
    err = "CRC32 not Added";
    return false;
  }
  // The file class's replace puts the map under its name in one step, the previous map kept
  // until then; the ".BAK" it leaves goes unless one was there before, as the joins do.
  TStringNomFitx bak = vmap;
  bak << ".BAK";
  const bool habia_bak = TFitxUtils::Verifica_Existencia_Archivo(bak.c_str());
  if (!TFicheroQRB::Reemplaza(temporal.fichero, vmap)) {
    err = "The map cannot be given its name: ";
    err << vmap << " (" << std::strerror(errno) << ")";
    return false;
  }
  temporal.activo = false;
  if (!habia_bak) TFitxUtils::Delete_File(bak.c_str());
  if (desarrollo) {
    Paso_Texto(proc, " xml");
    TFicheroQRB fx;
    if (fx.Abre(GetNomFitx(carpetaSalida.c_str(), nomMapa.c_str(), "xml"), mfEscritura, nullptr)) {
      raiz.ToXML(fx, false);
      fx.Cierra(nullptr);
    }
    if (flags & ShowFullStats) {
      Paso_Texto(proc, " xml full");
      DString n(nomMapa);
      n << "_Full";
      TFicheroQRB ff;
      if (ff.Abre(GetNomFitx(carpetaSalida.c_str(), n.c_str(), "xml"), mfEscritura, nullptr)) {
        raiz.ToXML(ff, true);
        ff.Cierra(nullptr);
      }
    }
  }
  return true;
}

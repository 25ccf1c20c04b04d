// The viewer's runs that reach outside the document: the map factory and the quality control
// of compiled maps, the routing country, the tile cache of a remote map along a track, the
// file browser and the video beside a file.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/dibujo/visor_grandes_bitmaps.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_video.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fabrica.h"
#include "MotorVarno/visor/visor_resto.h"
#include "pda/Linux/Linux_Utilities.h"

namespace {

// Compiles maps through the importer and checks the results, sets the routing country, fills a
// remote map's tile cache, reveals files and plays a companion video. RunMapFactory drives the
// first part: it closes the open maps, imports, calls Ejecuta_Control_Calidad for creator files
// and finally offers the new map. With a caller's monitor, the import and the per-map checks run
// directly on it; without one they go through Ejecuta_Proceso_Lento. Carpeta_Salida_Creador
// reports failure by throwing a DString, which RunMapFactory turns back into text through
// Sin_Excepciones.
DString Titulo_E1_Fabrica() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

const char* const kVerificando = "Verificando VMAPs...";

// The extensions of the creator files whose output the quality control walks.
bool Es_Creador(const TStringNomFitx& n) {
  static const char* const kCreadores[] = {"ta_creator", "ta_creatorB", "nq_creator",
                                           "creator",    "creatorB",    "nq_creatorB"};
  DString ext = n.extension();
  for (const char* c : kCreadores)
    if (ext.strlen() && strcasecmp(ext.c_str(), c) == 0) return true;
  return false;
}

// "nombre_fecha" names one folder beside the creator file: nothing that climbs out of it.
bool Nombre_Carpeta_Llano(const DString& n) {
  const char* p = n.c_str() ? n.c_str() : "";
  // Two dots are refused anywhere in the name, not just as a whole path step, so "a..b" fails as
  // well as "../a".
  if (std::strstr(p, "..")) return false;
  // The cast to unsigned char matters: where char is signed, bytes from 0x80 up, as in accented
  // UTF-8 names, would be negative and be refused as control characters.
  for (; *p; p++)
    if (*p == '/' || *p == '\\' || (unsigned char)*p < 0x20) return false;
  return true;
}

// The output folder of a creator file's runs: "output_<nombre_fecha>" beside it.
TStringNomFitx Carpeta_Salida_Creador(const TStringNomFitx& creador) {
  TDiccionarioQRB version;
  TStringNomFitx ini(creador.Obten_Carpeta());
  ini << "version.ini";
  DString error;
  // The reader's own text is thrown when it gives one. Callers need a handler for DString.
  if (!version.LeeFitx(ini, error, true)) throw error.strlen() ? error : DString("version.ini cannot be read");
  DString fecha = version["nombre_fecha"];
  fecha.Saca_EspaciosTabs_AntesDespues();
  if (!Nombre_Carpeta_Llano(fecha)) {
    DString e("version.ini: nombre_fecha is not a plain folder name: ");
    e << fecha;
    throw e;
  }
  TStringNomFitx carpeta(creador.Obten_Carpeta());
  // With nombre_fecha "2020_05", a creator file in /m/ gives /m/output_2020_05/.
  carpeta << "output_" << fecha << "/";
  return carpeta;
}

// The compiled map a run has just written: the newest ".vmap" of the output folder changed
// since the run began; empty when there is none.
std::string Mapa_Hecho(const TStringNomFitx& carpeta, time_t desde) {
  std::string mejor;
  time_t t_mejor = 0;
  TStringNomFitx patron(carpeta);
  patron << "*.*";
  TIteradorFitx it(patron);
  while (it.Siguiente()) {
    if (it.Es_Carpeta() || !it.es_extension("vmap")) continue;
    struct stat st;
    // The extra second lets in a file stamped just before the start: with desde 1000, a time of
    // 999 passes and 998 does not. Between two files with equal times, the one visited later wins.
    if (::stat(it.c_str(), &st) != 0 || st.st_mtime + 1 < desde || st.st_mtime < t_mejor) continue;
    mejor = it.c_str();
    t_mejor = st.st_mtime;
  }
  return mejor;
}

}  // namespace

// ------------------------------------------------------------------------------ map factory

namespace {

// The text of whatever a run threw.
template <class F>
DString Sin_Excepciones(F&& f, const char* indefinido) {
  // An empty answer means that f finished, so callers who need to tell failure apart must pass a
  // non-empty indefinido. It also stands in for a thrown text that is empty.
  try {
    f();
  } catch (DString& s) {
    return s.strlen() ? s : DString(indefinido);
  } catch (const char* s) {
    return DString(s && *s ? s : indefinido);
  } catch (...) {
    return DString(indefinido);
  }
  return DString("");
}

}  // namespace

// Import errors and check errors are shown separately, and a failed import does not stop the check
// of a creator file. A null name is handled as an empty one.
void TVisor_Varnoxis_Comun::RunMapFactory(const char* nombre, TMonitorProc* monitor) {
  const DString titulo = Titulo_E1_Fabrica();
  const char* n = nombre ? nombre : "";
  // Taken before the import starts, since Mapa_Hecho uses it to tell this run's map from those
  // already in the folder.
  const time_t inicio = std::time(nullptr);
  DString error;
  bool ok = false;
  DString fallo = Sin_Excepciones(
      [&] {
        Cerrar_Todos_Mapas();
        // Walks from the last chart to the first, so that closing one cannot shift the indexes
        // still to be visited. Charts that are not a TMapa are left open.
        if (datos)
          for (int i = datos->charts.Numero() - 1; i >= 0; i--)
            if (TMapa* m = dynamic_cast<TMapa*>(datos->charts.ElemN(i))) datos->charts.Cierra_Chart(*m, false);
        if (!monitor) {
          DString t = Texto_Idioma("MapFactory", 13, "Map factory...");
          ok = Ejecuta_Proceso_Lento(func_import_maps, (void*)n, error, t.c_str(), titulo.c_str(), true);
        } else {
          // The worker turns every exception of the importer into its text.
          ok = func_import_maps((void*)n, error, monitor);
        }
      },
      "undef error func_import_maps");
  // A throw skips the assignment to ok, which stays false, so the thrown text is what the message
  // below shows.
  if (fallo.strlen()) error = fallo;
  if (!ok) MessageBox_Procesos_Lentos(error.c_str(), titulo.c_str(), 16);

  if (!Es_Creador(TStringNomFitx(n))) return;
  // The check's failures, the opening of its maps included, are shown as the import's are:
  // nothing leaves this run.
  fallo = Sin_Excepciones([&] { Ejecuta_Control_Calidad(n, monitor); }, "undef error Ejecuta_Control_Calidad");
  if (fallo.strlen()) MessageBox_Procesos_Lentos(fallo.c_str(), titulo.c_str(), 16);
  // A run under a caller's monitor ends here without asking anything.
  if (!ok || monitor) return;
  // The run ends by naming the map it made, and offers to open it.
  std::string hecho;
  // The empty default text is enough because the result is judged by hecho alone: it stays empty
  // if version.ini cannot be read or no map is recent enough.
  Sin_Excepciones([&] { hecho = Mapa_Hecho(Carpeta_Salida_Creador(TStringNomFitx(n)), inicio); }, "");
  if (hecho.empty()) return;
  const char* defecto = "The map factory made the map %s. Open it now?";
  const DString fmt = Texto_Idioma("MapFactory", 18, defecto);
  DString t;
  t.Dsprintf_Verificado("s", defecto, fmt.c_str(), hecho.c_str());
  if (MessageBox_Procesos_Lentos(t.c_str(), titulo.c_str(), 4 | 32) == 6) Abre_Archivo_Dlg(hecho.c_str());
}

// A ".quality" file is used where it stands. Another file is first mapped to the same name inside
// its output folder, so /m/x.creator becomes /m/output_2020/x.creator when nombre_fecha is 2020.
// After that only the folder counts, except for the name "international", which selects a
// different check over the open charts.
void TVisor_Varnoxis_Comun::Ejecuta_Control_Calidad(const char* nombre, TMonitorProc* monitor) {
  TStringNomFitx n(nombre ? nombre : "");
  const DString titulo = Titulo_E1_Fabrica();
  if (!n.es_extension("quality")) {
    TStringNomFitx movido = Carpeta_Salida_Creador(n);
    movido << n.nom_fitx_ext();
    n = movido;
  }
  if (!datos) return;

  if (strcasecmp(n.nom_fitx_sinext().c_str(), "international") == 0) {
    DString error;
    Ejecuta_Proceso_Lento(func_quality_control_international, &datos->charts, error, kVerificando, titulo.c_str(),
                          true);
    return;
  }

  Cerrar_Todos_Mapas();
  // The maps of the folder, in name order so that a run repeats itself.
  std::vector<std::string> mapas;
  // The paths are gathered before the first map is opened, so files appearing during the checks do
  // not alter the list.
  TStringNomFitx patron(n.Obten_Carpeta());
  patron << "*.*";
  TIteradorFitx it(patron);
  while (it.Siguiente()) {
    if (it.Es_Carpeta() || !it.es_extension("vmap")) continue;
    mapas.push_back(it.c_str());
  }
  std::sort(mapas.begin(), mapas.end());
  for (const std::string& m : mapas) {
    TStringNomFitx compania(m.c_str());
    compania.Cambia_Ext("mpvf_quality");
    // A map with its companion file present, such as a.mpvf_quality beside a.vmap, is skipped.
    // Deleting that file makes the map eligible again.
    if (TFitxUtils::Verifica_Existencia_Archivo(compania.c_str())) continue;
    TElementoGPS* abierto = Abre_Archivo_Dlg(m.c_str());
    if (!abierto) continue;
    TMapa* mapa = datos->charts.Primario();
    // Maps that fail this test are opened and closed again without a check.
    if (mapa && mapa->MapaVectorial && mapa->MapaVectorial->EsFast()) {
      if (monitor) {
        datos->charts.QualityControl(*mapa, monitor);
      } else {
        DString error;
        // A false result closes this map and ends the whole loop, so the maps after it in name
        // order are not checked.
        if (!Ejecuta_Proceso_Lento(func_quality_control, mapa, error, kVerificando, titulo.c_str(), true)) {
          Elimina_Objeto(*mapa, false);
          break;
        }
      }
    }
    // The map belonging to the opened element is preferred; the primary chart is the fallback when
    // the lookup finds none.
    TMapa* propio = datos->Busca_Mapa(abierto);
    if (propio || mapa) Elimina_Objeto(*(propio ? propio : mapa), false);
  }
}

// ------------------------------------------------------------------------------ routing country

bool TVisor_Varnoxis_Comun::SetDefaultCountry(DString& pais) {
  // The open routing map is tried first, then the map index, which may open another map. When both
  // fail, the setting is left as it was.
  if (!datos || !pais.strlen()) return false;
  auto Fija = [&](const DString& valor) {
    // An equal value returns early, so the document is not marked as modified. This comparison is
    // case-sensitive, unlike the search below.
    if (std::strcmp(Config.mapa.DefaultCountry.Get().c_str(), valor.c_str()) == 0) return;
    Config.mapa.DefaultCountry = valor.c_str();
    Datos_Modificados(nullptr);
  };
  if (TMapaVectorialBase* v = datos->charts.GetDefaultRoutingMap()) {
    for (size_t i = 0; i < v->paises.size(); i++) {
      // Either list may match, but the entry from paises is what gets stored: if paises[2] is "X"
      // and paises2[2] is "Y", asking for "y" stores "X". The size test covers a shorter paises2.
      bool es = strcasecmp(v->paises[i].c_str(), pais.c_str()) == 0 ||
                (i < v->paises2.size() && strcasecmp(v->paises2[i].c_str(), pais.c_str()) == 0);
      if (!es) continue;
      Fija(v->paises[i]);
      return true;
    }
  }
  TStringNomFitx mapa;
  // The country is stored only once its map has opened, and then exactly as the caller wrote it.
  if (datos->Indice().BuscaMapaPais(pais.c_str(), mapa) && Abre_Archivo_Dlg(mapa.c_str())) {
    Fija(pais);
    return true;
  }
  return false;
}

// ------------------------------------------------------------------------------ tile cache of a remote map

bool func_Command_Popup_Vistas_CacheMaps(void* contexto, DString& error, TMonitorProc* monitor) {
  // The context must point to a TPeticionCacheMaps, since the cast from void* checks nothing.
  TPeticionCacheMaps& p = *static_cast<TPeticionCacheMaps*>(contexto);
  TDatos_Varnoxis* datos = p.visor ? p.visor->datos : nullptr;
  if (!datos) return false;
  VectorP<TMapa> remotos(1, 4, false);
  datos->charts.GetChartsRemote(remotos);
  if (remotos.Numero() != 1) {
    error = Texto_Idioma("DirizAVE", 343, "Exactly one remote map must be open to fill its cache");
    return false;
  }
  if (!Config.directorios.use_cache_webmaps.Get()) {
    error = "Cache of remote maps is disabled!";
    return false;
  }
  TMapa& mapa = remotos[remotos.Origen()];
  // A null element makes both casts null and ends in the error below.
  TVolGPS* track = dynamic_cast<TVolGPS*>(p.elemento);
  TRuta* ruta = dynamic_cast<TRuta*>(p.elemento);
  if (!track && !ruta) {
    error = "The element must be a track or a route";
    return false;
  }
  const int n = track ? track->NumeroPuntos() : ruta->Numero();
  if (monitor) monitor->Start(n);
  for (int i = 0; i < n; i++) {
    TPuntoCoord c;
    bool con_posicion = false;
    if (track) {
      c = (*track)[i].coord;
      // Points without a position are not sampled but still advance the progress, which was
      // started with the full count.
      con_posicion = c.lat != TPuntoCoord::lat_no_fijada;
    } else if (ruta->Existe(i)) {
      c = (*ruta)[i].posicion;
      con_posicion = c.lat != TPuntoCoord::lat_no_fijada;
    }
    // Each level asks for its own tiles, which the map fetches and keeps in its cache.
    for (int nivel = 0; con_posicion && nivel < 4; nivel++) {
      TParamsSubTDib params;
      params.nivel = nivel;
      // The colour is discarded; the call is made for the tile it loads. A track of 500 placed
      // points makes 2000 such calls.
      mapa.GetColor(c, &params);
    }
    if (monitor && (!monitor->Incre() || monitor->HayStop())) {
      error = Texto_Idioma("DirizAVE", 81, "Process cancelled by the user");
      return false;
    }
  }
  return true;
}

void TVisor_Varnoxis_Comun::Click_Command_Popup_Vistas_CacheMaps(TElementoGPS* e) {
  DString titulo;
  NomComanda(Command_Popup_Vistas_CacheMaps, titulo, nullptr);
  const DString caption = Titulo_E1_Fabrica();
  TPeticionCacheMaps* peticion = new TPeticionCacheMaps;
  peticion->visor = this;
  peticion->elemento = e;
  TProcesosLentos p;
  p.funcion = func_Command_Popup_Vistas_CacheMaps;
  // The worker casts this pointer straight back to TPeticionCacheMaps, so it must be set from that
  // exact type.
  p.datos = peticion;
  p.objeto = peticion;
  p.titulo = titulo.c_str() ? titulo.c_str() : "";
  p.texto = caption.c_str();
  p.usar_thread = true;
  p.Ejecuta();
  delete p.objeto;  // still ours when the job ran on this thread
}

// ------------------------------------------------------------------------------ file browser and video

void TVisor_Varnoxis_Comun::Show_File_Explorer(const char* nombre) {
  const char* n = nombre ? nombre : "";
  // An empty name goes straight to the warning, as does a path that no longer exists.
  if (*n && (TFitxUtils::Verifica_Existencia_Carpeta(n) || TFitxUtils::Verifica_Existencia_Archivo(n))) {
    if (fn_Revela_Archivo)
      fn_Revela_Archivo(n);
    else
      Mac_RevealInFinder(n);
    return;
  }
  DString aviso("Show_File_Explorer: no folder, no file. ");
  aviso << n;
  Warning_Varnoxis(33001, aviso.c_str(), 1);
}

// An explicit parameter wins over the element's own file name. With neither, the empty name passed
// on leads to the warning.
void TVisor_Varnoxis_Comun::Click_Command_Popup_Archivo_FileExplorer(TElementoGPS* e, const char* param) {
  if (param && *param)
    Show_File_Explorer(param);
  else
    Show_File_Explorer(e && e->nombre.c_str() ? e->nombre.c_str() : "");
}

void TVisor_Varnoxis_Comun::PlayVideoWithSameName(const char* nombre) {
  if (!Config.video.PlayVideosWithSameName.Get() || !nombre || !*nombre) return;
  TStringNomFitx video(nombre);
  // Only the extension changes, so /t/day1.trk looks for /t/day1.avi in the same folder. A missing
  // video is normal and ends quietly.
  video.Cambia_Ext("avi");
  if (!TFitxUtils::Verifica_Existencia_Archivo(video.c_str())) return;
  DString error;
  // A failed launch is logged rather than shown, and only when it comes with a text.
  if (!Ejecuta_Archivo_Externo(video, nullptr, error) && error.strlen()) RegistraComun(error.c_str(), true);
}

/*
 * Turns a creator file into a compiled map. The static entry chooses a side job, a batch or a
 * vendor importer by the file's extension, and a batch comes back through the same entry for each
 * member. An importer reads its configuration, fixes folders and map name, prepares the sources
 * and passes on to Genera_Mapa; each stage uses fields filled by the one before, so their order
 * matters. Steps may fail by throwing a text at any depth, which GenerateMap or the entry turns
 * into false and err.
 */
#include "mapfactory/MapImport.h"

#include <memory>
#include <new>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/visor/visor_resto.h"
#include "MotorVarno/routing/red_creator_base.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "mapfactory/cnig_import.h"
#include "mapfactory/mapImportNavteq.h"
#include "mapfactory/mapImport_edificios.h"
#include "mapfactory/mapImportRX.h"
#include "mapfactory/mapImportTeleatlas.h"
#include "mapfactory/mapStats.h"

namespace {

void Texto_Proceso_Importa(TMonitorProc& proc, const DString& texto) {
  proc.str_proceso = texto;
}

// Runs one importer's pipeline; the importer goes whatever happens.
bool Genera_Con(std::unique_ptr<TMapImport> importador, TMonitorProc& proc, DString& err) {
  return importador->GenerateMap(proc, err);
}

// The jobs of the entry that answer with a text of their own until they are carried.
bool Trabajo_No_Disponible(const TStringNomFitx& file, const char* trabajo, DString& err) {
  err = "This program cannot ";
  err << trabajo << " yet: " << file;
  return false;
}

}  // namespace

// Subfolders are made by appending text, so the base folder must end in "/": "X/MapFactory/" gives
// "X/MapFactory/Formats/".
TMapImport::TMapImport(const TStringNomFitx& creatorFile) : creatorFile(creatorFile) {
  carpetaConfig = Carpeta_Config_Defecto();
  carpetaFormats = carpetaConfig;
  carpetaFormats << "Formats/";
  carpetaClay = carpetaConfig;
  carpetaClay << "clay/";
  carpetaPoiIcons = carpetaConfig;
  carpetaPoiIcons << "poi_icons/";
  proyeccion.Set_Proyeccion(PROY_MERCATOR);
}

TMapImport::~TMapImport() = default;

// Thrown by value as a DString, which GenerateMap catches and copies into err. It calls the pure
// virtual Datos_Fuente, so it must not be used from this class's constructor or destructor.
void TMapImport::Paso_No_Disponible(const char* paso) const {
  DString e("This program cannot import ");
  e << Datos_Fuente() << " data yet (" << paso << "): " << creatorFile;
  throw e;
}


// ------------------------------------------------------------------------------ the entry

bool TMapImport::MapImport(const char* creatorFile, TMonitorProc* proc, DString& err) {
  // A local monitor stands in for a null one, so everything below can take a reference without
  // testing it.
  TMonitorProc propio;
  TMonitorProc& monitor = proc ? *proc : propio;
  const TStringNomFitx n(creatorFile ? creatorFile : "");
  try {
    // Batches and side jobs return before the existence check further down, which covers the
    // vendor creator files alone.
    if (n.es_extension("creatorB") || n.es_extension("ta_creatorB") || n.es_extension("nq_creatorB"))
      return Importa_Varios(n, monitor, err);
    if (n.es_extension("creatorX")) return Unifica_Mapas(n, monitor, err);
    if (n.es_extension("ta_creatorE")) return Crea_Mapa_Edificios_Teleatlas(n, monitor, err);
    if (n.es_extension("map_conversor")) return FormatConversion(n, monitor, err);
    if (n.es_extension("cnig_creator")) return Importa_CNIG(n, monitor, err);
    const bool vendor = n.es_extension("ta_creator") || n.es_extension("nq_creator") || n.es_extension("creator");
    if (!vendor) {
      err = "Solo archivos ta_creator, mq_creator y creator!";
      return false;
    }
    if (!TFitxUtils::Verifica_Existencia_Archivo(n.c_str())) {
      const char* defecto = "Cannot open file %s";
      DString fmt = Texto_Idioma("DirizAVE", 50, defecto);
      err.Dsprintf_Verificado("s", defecto, fmt.c_str(), n.c_str());
      return false;
    }
    if (n.es_extension("ta_creator")) return Genera_Con(std::make_unique<TMapImportTeleatlas>(n), monitor, err);
    if (n.es_extension("nq_creator")) return Genera_Con(std::make_unique<TMapImportNavteq>(n), monitor, err);
    // Of the three vendor extensions only plain "creator" is left here, and it means an RX source.
    return Genera_Con(std::make_unique<TMapImportRX>(n), monitor, err);
  } catch (const char* s) {
    err = s ? s : "";
  } catch (DString& s) {
    err = s;
  } catch (...) {
    // A text already in err says more than the generic one, so it is kept.
    if (!err.strlen()) err = Texto_Idioma("DirizAVE", 219, "Unknown error");
  }
  // Reached only from a handler: a thrown null or empty text still ends with something to show.
  if (!err.strlen()) err = Texto_Idioma("DirizAVE", 219, "Unknown error");
  return false;
}

// Each member is a creator file in the batch's own folder. With mapType "TA", the value "spain"
// under "map1" in folder F/ runs F/spain.ta_creator. A recognised mapType wins over the batch's
// extension, and plain "creator" is the fallback. Since the member's extension is one of these
// three, a batch cannot name another batch.
bool TMapImport::Importa_Varios(const TStringNomFitx& batchFile, TMonitorProc& proc, DString& err) {
  TDiccionarioQRB d;
  if (!d.LeeFitx(batchFile, err)) return false;
  const DString tipo = d["mapType"];
  DString ext("creator");
  if (tipo.Strcmp("TA") == 0)
    ext = "ta_creator";
  else if (tipo.Strcmp("NQ") == 0)
    ext = "nq_creator";
  else if (batchFile.es_extension("ta_creatorB"))
    ext = "ta_creator";
  else if (batchFile.es_extension("nq_creatorB"))
    ext = "nq_creator";
  // The first empty key ends the batch: without "map3", a "map4" is not looked at.
  for (int i = 1; i <= 100; i++) {
    DString clave("map");
    clave << i;
    DString miembro = d[clave.c_str()];
    miembro.Saca_EspaciosTabs_AntesDespues();
    if (!miembro.strlen()) return true;
    TStringNomFitx f(batchFile.Obten_Carpeta());
    f << miembro << "." << ext;
    // Cleared for each member, because the entry keeps a non-empty err when it meets an unknown
    // exception and would then report an earlier member's text.
    err = "";
    // The first member that fails ends the batch with its error; members already run are not
    // undone.
    if (!MapImport(f.c_str(), &proc, err)) return false;
    // A requested stop ends the batch as a success, without starting the next member.
    if (proc.stop) return true;
  }
  return true;
}

bool TMapImport::Crea_Mapa_Edificios_Teleatlas(const TStringNomFitx& file, TMonitorProc& monitor, DString& err) {
  return Crea_Mapa_Edificios_TA(file, &monitor, err);
}

bool TMapImport::Importa_CNIG(const TStringNomFitx& file, TMonitorProc& monitor, DString& err) {
  return cnig::Importa_CNIG(&monitor, file.c_str(), err);
}

bool TMapImport::FormatConversion(const TStringNomFitx& file, TMonitorProc&, DString& err) {
  // The layout of a conversion file is not known to this program.
  return Trabajo_No_Disponible(file, "read DBF conversion files", err);
}

// ------------------------------------------------------------------------------ the pipeline

bool TMapImport::GenerateMap(TMonitorProc& proc, DString& err) {
  try {
    if (Genera_Pasos(proc, err)) return true;
  } catch (const char* s) {
    err = s ? s : "";
  } catch (const DString& s) {
    err = s;
  } catch (const TXErrorVectoresDG& x) {
    // A container's misuse deep in a step: the run stops with its code, not the process.
    err = "Varnoxis vector exception #";
    err << x.Codigo() << " compiling " << creatorFile;
  } catch (const std::bad_alloc&) {
    err = "Out of memory compiling ";
    err << creatorFile;
  }
  // Reached after a handler and also when a step answered false. The step's own reason stays in
  // err; the generic text fills in only when there is none.
  if (!err.strlen()) err = Texto_Idioma("DirizAVE", 219, "Unknown error");
  return false;
}

bool TMapImport::Genera_Pasos(TMonitorProc& proc, DString& err) {
  // proceso and config are references obtained through this object, and Genera_Mapa receives them
  // too, so it has to live until the whole run returns.
  TMapStats raiz("Map", true);
  TTempsLocal inicio;
  inicio.Set_Ahora();
  TMapStats& proceso = raiz.Get("Process", false, 5);
  proceso.Start();
  TMapStats& config = proceso.Get("MapConfig", false, 5);
  config.Start();
  Texto_Proceso_Importa(proc, Texto_Idioma("MapFactory", 1, "Reading the configuration"));
  // These reads come first because the calls after them use what they fill in: the source folders,
  // nombreFecha, the flags and the lists of "map.cfg".
  LeeVersionIni();
  LeeConfigData();
  if (!LeeMapConfig(err)) return false;
  // Sets carpetaSalida and carpetaTemp, so it must precede both the map's path and the preparation
  // of the sources.
  Prepara_Lista_Carpetas(creatorFile, nombreFecha.c_str(), src, sro, (flags & Subcarpetas) != 0, false);
  // Preparing the sources names no map: the build counter stays for the run that compiles.
  if (flags & DecompressOnly) {
    // This early way out does not reach the Stop further down, so the configuration timer is ended
    // here.
    config.Stop();
    Prepara_Fuentes(proc, proceso);
    return true;
  }

  // The counter has moved on once this returns: a run that fails later has still used its number.
  // Number 12 also ends the description as " 12".
  const int numero = SetMapName();
  TStringNomFitx vmap(carpetaSalida);
  vmap << nomMapa << ".vmap";
  {
    const char* defecto = "Map %s";
    DString fmt = Texto_Idioma("MapFactory", 3, defecto), t;
    t.Dsprintf_Verificado("s", defecto, fmt.c_str(), vmap.nom_fitx_ext().c_str());
    Warning_Varnoxis(10001, t.c_str(), 2);
  }
  descripcion << " " << numero;
  // Checked before the sources are prepared, so that a missing icon pack ends the run ahead of the
  // long work. The default version 17 does not need the pack.
  if (versionMpvf >= 20) {
    TStringNomFitx iconos(carpetaPoiIcons);
    iconos << poiIcons;
    if (!TFitxUtils::Verifica_Existencia_Archivo(iconos.c_str())) {
      err = "The POI icon pack is missing: ";
      err << iconos;
      return false;
    }
  }
  config.Stop();
  Prepara_Fuentes(proc, proceso);
  return Genera_Mapa(proc, err, raiz, proceso, vmap, inicio);
}

// The configuration files are copied in every case; AvoidCopyTempFiles skips the rest and leaves
// the run with the working files already there.
void TMapImport::Prepara_Fuentes(TMonitorProc& proc, TMapStats& proceso) {
  CopiaArchivosConfiguracion(carpetaFormats.c_str(), mapListConfigFiles.c_str(), &proc);
  if (flags & AvoidCopyTempFiles) return;
  // Newer deliveries replace the old files before anything is unpacked, so that compressed ones
  // among them are inflated too; joining comes last because it reads the unpacked files.
  UpgradeExternalFiles(&proc, proceso, src, sro, sra, additionalMapList.c_str(), nombresParciales.c_str());
  Descomprime_Archivos_GZ(&proc, proceso);
  JoinFiles(&proc, proceso, mapList.c_str(), mapListAux.c_str(), nombresParciales.c_str(), formatoFuentes,
            theMap.c_str(), (flags & UseCompatibleDBFHeads) != 0);
}

// MapImport is static, so the engine can call it without holding an importer.
void Enlaza_Importador_Mapas() {
  SetFuncImportaMapas(TMapImport::MapImport);
  SetFuncUnirRios(CNIG_Unir_Rios);
}

// The caller owns the returned builder. It keeps a pointer to w's languages, not a copy, so w must
// live as long as the builder uses them.
std::unique_ptr<TIndiceGeoCodesMPVFCreator> TMapImport::Prepara_Indice(TRedCreatorBase& creador, TRedMapa& detallada,
                                                                       TMapaVectorialFastCreator& w) {
  // Cleared first, so that a run without geocoding leaves no index from earlier use in the network
  // builder.
  creador.indice = nullptr;
  if (!(flags & UseGeocoding)) return nullptr;
  // The two flags combine as bits: both give 3, DuplicateFrontierStreets alone gives 2.
  const unsigned modo = ((flags & UseZipIndex) ? 1u : 0u) | ((flags & DuplicateFrontierStreets) ? 2u : 0u);
  std::unique_ptr<TIndiceGeoCodesMPVFCreator> b(SetCreatorIndex(creador, modo, detallada));
  // An importer may answer null; the result is then the same as without geocoding, and the network
  // builder's two version fields stay untouched.
  if (b) {
    b->idiomas = &w.idiomas;
    b->SetVersion(versionMpvf);
    b->sufijo_paises = addCountryName;
    creador.version_mapa = versionMpvf;
    // The index has a version number of its own, derived from the map's, and the network builder
    // is given both.
    creador.version_indice = TIndiceGeoCodesMPVFCreator::GetVersion(versionMpvf);
  }
  return b;
}

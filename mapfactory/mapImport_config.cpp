// The run's configuration: "version.ini" beside the creator file, the creator file itself,
// "map.cfg" of the formats folder, the map name with its build counter ("autonum.ini") and the
// level pyramid of the compiled map.
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <dirent.h>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/config/configuracion.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_params.h"
#include "mapfactory/MapImport.h"

namespace {

// Z10: a key of a configuration file is missing or unusable.
DString Texto_Clave_Config(const char* fichero, const char* clave) {
  const char* defecto = "%s: the key %s is missing or not valid";
  DString fmt = Texto_Idioma("MapFactory", 10, defecto);
  DString t;
  // With the default text, "map.cfg" and "factorX" give "map.cfg: the key factorX is missing or
  // not valid".
  t.Dsprintf_Verificado("ss", defecto, fmt.c_str(), fichero, clave);
  return t;
}

// A value that becomes part of a file or folder name: nothing that leaves its folder.
bool Nombre_Llano_Config(const DString& n) {
  // An empty name passes, so callers that need one must test for it. Two dots in a row are refused
  // anywhere, even in "a..b", while "a.b" is accepted. The casts to unsigned char let accented
  // letters through: as negative chars they would count as control characters.
  const char* p = n.c_str() ? n.c_str() : "";
  if (std::strstr(p, "..")) return false;
  for (; *p; p++)
    if (*p == '/' || *p == '\\' || (unsigned char)*p < 0x20 || (unsigned char)*p == 0x7f) return false;
  return true;
}

char Ultimo_Caracter_Config(const DString& s) { return s.Ultimo_Caracter(); }

// A folder text of a configuration file: "\" written for "/", and a final separator.
DString Carpeta_Config_Normalizada(const DString& carpeta) {
  TStringNomFitx c(carpeta);
  c.Set_dir_carac_linux();
  // "EU\maps" becomes "EU/maps/". An empty text stays empty, as a lone separator would turn it
  // into the root folder.
  if (c.strlen() && Ultimo_Caracter_Config(c) != '/') c << "/";
  return c;
}

// The folder rel below base, its parts compared ignoring case when no exact match exists.
DString Carpeta_SinCaso_Config(const DString& base, const DString& rel) {
  const DString r = Carpeta_Config_Normalizada(rel);
  DString hallada;
  if (Busca_Carpeta_SinCaso(base.c_str(), r.c_str(), hallada)) return hallada;
  // A folder that is not found is no error here: the path comes back as written. The two texts are
  // simply joined, so base must already end in a separator.
  DString c(base);
  c << r;
  return c;
}

bool Clave_Activa(const TDiccionarioQRB& d, const char* clave) { return d[clave].atoi() != 0; }

// Reads a key=value file with its values trimmed; throws the reader's text.
void Lee_Diccionario_Config(TDiccionarioQRB& d, const TStringNomFitx& fichero) {
  DString error;
  // When the reader leaves no text, the file name is thrown so that the message still says which
  // file failed.
  if (!d.LeeFitx(fichero, error, true)) throw error.strlen() ? error : DString(fichero);
  d.Saca_EspaciosTabs_AntesDespues();
}

}  // namespace

// ------------------------------------------------------------------------------ helpers

void TListaCapas::Anyade_Lista(const char* texto) {
  // Adds to what the list already holds, which lets the creator file and map.cfg both contribute
  // to capasRed1 and funcClassRed1. Empty parts are skipped: "3,,5" adds 3 and 5, not a layer 0. A
  // null text adds nothing.
  Vector<DString> partes(4, 16);
  DString(texto ? texto : "").Separa_En_Palabras_SinEspacios(",", partes, -1, false);
  for (int i = 0; i < partes.Numero(); i++)
    if (partes.Existe(i) && partes[i].strlen()) Anyade(partes[i].atoi());
}

bool TListaCapas::Contiene(int capa) const { return std::find(capas.begin(), capas.end(), capa) != capas.end(); }

DString TMapImport::Carpeta_Config_Defecto() {
  DString c = TStringNomFitx::Ret_Path_AppData();
  if (c.strlen() && Ultimo_Caracter_Config(c) != '/') c << "/";
  c << "MapFactory/";
  return c;
}

// The exact spelling wins; only without it is the folder scanned, and the first entry that differs
// just in case is taken. When nothing matches, the exact path is returned, so the result does not
// prove that the file exists.
TStringNomFitx TMapImport::Busca_Archivo_SinCaso(const DString& folder, const char* name) {
  TStringNomFitx exacto;
  exacto.Set_Path_y_Fitx(folder.c_str(), name);
  if (TFitxUtils::Verifica_Existencia_Archivo(exacto.c_str())) return exacto;
  // An empty folder means the current one, which opendir needs spelled out; the returned path is
  // still built from the folder as given.
  DString carpeta(folder.strlen() ? folder.c_str() : ".");
  DIR* d = opendir(carpeta.c_str());
  if (!d) return exacto;
  TStringNomFitx hallado = exacto;
  while (dirent* e = readdir(d))
    if (strcasecmp(e->d_name, name) == 0) {
      hallado.Set_Path_y_Fitx(folder.c_str(), e->d_name);
      break;
    }
  closedir(d);
  return hallado;
}

// ------------------------------------------------------------------------------ version.ini

void TMapImport::LeeVersionIni() {
  // Has to run before LeeConfigData, which reads the LittleVersion flag, fills in the "%1" of
  // descripcion, and starts from the mapsPath and carpetaFormats set here.
  TDiccionarioQRB d;
  Lee_Diccionario_Config(d, Busca_Archivo_SinCaso(creatorFile.Obten_Carpeta(), "version.ini"));
  descripcion = d["descripcion"];
  nombreFecha = d["nombre_fecha"];
  nombreCapas = d["nombre_capas"];
  layers = d["layers"];
  // The version can only be raised: 24 here and 22 in the creator file leave 24.
  versionMpvf = std::max(versionMpvf, d["version_mpvf"].atoi());
  // The value holds a switch and a layer list parted by "#": "1#12,14" sets the flag and adds
  // "12,14" to capasNoUsar. With "0#12" the layer is still added although the flag is not set.
  Vector<DString> partes(2, 2);
  d["LittleVersion"].Separa_En_Palabras("#", partes, -1, true);
  if (partes.Numero() > 0 && partes.Existe(0) && partes[0].atoi() != 0) flags |= LittleVersion;
  if (partes.Numero() > 1 && partes.Existe(1)) capasNoUsar << partes[1];
  if (Clave_Activa(d, "DecompressOnly")) flags |= DecompressOnly;
  if (Clave_Activa(d, "AvoidCopyTempFiles")) flags |= AvoidCopyTempFiles;
  if (Clave_Activa(d, "NotRoutableMap")) flags |= NotRoutableMap;
  if (Clave_Activa(d, "SaveMPVMaps")) flags |= SaveMPVMaps;
  serieId = d["serieId"].atoi();
  if (serieId == 0) throw Texto_Clave_Config("version.ini", "serieId");
  // The edition tag names the output folder and the build counter.
  if (!Nombre_Llano_Config(nombreFecha)) throw Texto_Clave_Config("version.ini", "nombre_fecha");
  DString config = d["config_path"];
  // An absent path keeps the folder already set. This must come before the four folders below,
  // which are all looked up under carpetaConfig.
  if (config.strlen()) carpetaConfig = Carpeta_Config_Normalizada(config);
  mapsPath = d["maps_path"];
  carpetaPoiIcons = Carpeta_SinCaso_Config(carpetaConfig, "poi_icons");
  carpetaClay = Carpeta_SinCaso_Config(carpetaConfig, "clay");
  carpetaDetailedBorders = Carpeta_SinCaso_Config(carpetaConfig, "detailed_borders");
  carpetaFormats = Carpeta_SinCaso_Config(carpetaConfig, "Formats");
}

// ------------------------------------------------------------------------------ creator file

bool TMapImport::LeeConfigData() {
  // Values are gathered first and the required keys checked near the end, so a throw leaves the
  // members partly filled. Failures are thrown; the only value returned is true.
  TDiccionarioQRB d;
  Lee_Diccionario_Config(d, creatorFile);
  const DString nombre = creatorFile.nom_fitx_ext();

  const double lat1 = d["lat1"].atof(false), lon1 = d["lon1"].atof(false);
  const double lat2 = d["lat2"].atof(false), lon2 = d["lon2"].atof(false);
  // The little version forces these keys in the dictionary itself, whatever the file says. It has
  // to happen before the flag tables below read them.
  if (flags & LittleVersion)
    for (const char* k : {"NoUsarIndicePOIs", "NoUsarTMC", "NoUsarCarriles", "NoUsarInfoH", "NotUseZipIndex",
                          "NotDuplicateFrontierStreets"})
      d.SetItem(k, "1");

  hayRectangulo = true;
  // Only lat1 decides: a value closer to zero than 0.001, as from an absent key, means that the
  // map is not limited to a rectangle.
  if (std::fabs(lat1) < 0.001) {
    hayRectangulo = false;
  } else {
    TPuntoCoord a, b;
    // The corners may be given in either order: lat1 = 43 and lat2 = 41 still put 41 in a and 43
    // in b.
    a.lat = TPuntoCoord::Codifica(std::min(lat1, lat2));
    a.lon = TPuntoCoord::Codifica(std::min(lon1, lon2));
    b.lat = TPuntoCoord::Codifica(std::max(lat1, lat2));
    b.lon = TPuntoCoord::Codifica(std::max(lon1, lon2));
    rectangulo = TRectCoord(a, b);
  }
  versionMpvf = std::max(versionMpvf, d["version_mpvf"].atoi());
  pinceladas = d["pinceladas"].atoi();
  nomMapa = d["nom_mapa"];
  codepage = d["codepage"].atoi();
  outputCodepage = d["outputCodepage"].atoi();
  if (outputCodepage < 1) outputCodepage = codepage;
  internationalId = d["internationalId"].atoi();
  keyboard = d["Keyboard"];
  carpetaTexturas = d["textures"];
  notAddCountryGeocode = d["NotAddCountryGeocode"];
  DString v = d["layers"];
  // The creator file overrides version.ini only when it has a value; if neither names the layers,
  // the default further down applies.
  if (v.strlen()) layers = v;
  v = d["poi_icons"];
  if (v.strlen()) poiIcons = v;
  const DString cfg = d["cfgPath"];
  // Moves carpetaFormats one folder down, and LeeMapConfig looks for map.cfg there, so that method
  // must run after this one.
  if (cfg.strlen()) carpetaFormats = Carpeta_SinCaso_Config(carpetaFormats, cfg);
  mapType = d["map_type"].atoi();
  const DString desc = d["descripcion"];
  const DString proy = d["proyeccion"];
  mapDetailedBorder = d["mapDetailedBorder"];
  capasNoUsar << d["capasNoUsar"];
  maxItems = d["maxItems"].atoi();
  POIMapFormat = d["POIMapFormat"];
  addCountryName = d["addCountryName"];
  const DString red1 = d["capasRed1"], clases1 = d["funcClassRed1"];

  struct TFlagClave {
    const char* clave;
    uint32_t flag;
  };
  static const TFlagClave kActivas[] = {
      {"CopyAllLayers", CopyAllLayers}, {"CreaSoloRed0", CreaSoloRed0}, {"borraBarrios", BorraBarrios},
      {"left_driving", LeftDriving},    {"ShowFullStats", ShowFullStats}, {"SpeedMPH", SpeedMPH},
      {"NoUsarCarriles", NoLanes},      {"NoUsarInfoH", NoHInfo},
  };
  // These keys switch a feature off, so the test is reversed: UseTMC is set unless NoUsarTMC is
  // active, and a file that names none of them gets all these features. Flags are only added here,
  // never cleared.
  static const TFlagClave kNegadas[] = {
      {"NoUsarIndicePOIs", UsePOIIndex},
      {"NoCargarGeocoding", UseGeocoding},
      {"NoUsarTMC", UseTMC},
      {"NotUseZipIndex", UseZipIndex},
      {"NotDuplicateFrontierStreets", DuplicateFrontierStreets},
      {"NoIndexPOIByCategory", IndexPOIByCategory},
      {"NoEliminarIDRepetidas", EliminateRepeatedIds},
      {"NotUseSM", UseSM},
  };
  for (const TFlagClave& f : kActivas)
    if (Clave_Activa(d, f.clave)) flags |= f.flag;
  for (const TFlagClave& f : kNegadas)
    if (!Clave_Activa(d, f.clave)) flags |= f.flag;

  // "Map of %1" with the text "Spain" becomes "Map of Spain". The replacement comes before the
  // code page change so that the inserted text is converted too.
  descripcion.Sustituye("%1", desc.c_str());
  if (outputCodepage > 0 && outputCodepage != 2) descripcion.ChangeCodepage(outputCodepage);
  if (!layers.strlen()) layers = "layers";
  if (pinceladas < 1) pinceladas = 1;

  DString prefijo(mapsPath);
  for (const char* k : {"src", "sro", "sra"}) {
    DString raiz(k);
    // The third letter of the key picks the list: "src" by its c, "sro" by its o, and the rest go
    // to sra. A new key would need its own case.
    Vector<DString>& lista = k[2] == 'c' ? src : k[2] == 'o' ? sro : sra;
    d.ListItems(prefijo, raiz, lista, 1, 100000);
  }

  // The map name names the compiled file: nothing that climbs out of its folder.
  if (!Nombre_Llano_Config(nomMapa)) throw Texto_Clave_Config(nombre.c_str(), "nom_mapa");
  if (!cfg.strlen()) throw Texto_Clave_Config(nombre.c_str(), "cfgPath");
  if (internationalId == 0) throw Texto_Clave_Config(nombre.c_str(), "internationalId");
  if (!keyboard.strlen()) throw Texto_Clave_Config(nombre.c_str(), "Keyboard");
  if (Config.coordenadas.Datum.Get() != 0)
    throw Texto_Idioma("MapFactory", 9, "The map factory works only with the WGS 84 datum: choose WGS 84 in the "
                                        "coordinate options");

  // Mercator replaces a projection that is absent, refused by Set_Proyeccion or null after being
  // set. The order matters: the text is tried only when there is one.
  if (!proy.strlen() || !proyeccion.Set_Proyeccion(proy) || proyeccion.Es_NULL())
    proyeccion.Set_Proyeccion(PROY_MERCATOR);
  // Tested after the flag tables, which may have just set CreaSoloRed0; in that case the lists for
  // the simplified network stay as they are.
  if (!(flags & CreaSoloRed0)) {
    capasRed1.Anyade_Lista(red1.c_str());
    funcClassRed1.Anyade_Lista(clases1.c_str());
  }
  return true;
}

// ------------------------------------------------------------------------------ map name

int TMapImport::SetMapName() {
  // Name "Iberia", edition "A1", version 25, only UseTMC missing, no maxItems and counter 7 give
  // "IberiaA1_V25_NoTMC_7". The result overwrites nomMapa, so a second call would lengthen the
  // finished name and use up another number.
  DString n = nomMapa.strlen() ? nomMapa : DString(creatorFile.nom_fitx_ext());
  n << nombreFecha << "_V" << versionMpvf;
  struct TSufijo {
    const char* texto;
    bool activo;
  };
  // The order of the rows is the order in the name. Some rows show a flag that is set, others one
  // that is missing.
  const TSufijo sufijos[] = {
      {"_Little", (flags & LittleVersion) != 0},
      {"_NoSimplifiedNetwotk", (flags & CreaSoloRed0) != 0},
      {"_NoPOIIdx", !(flags & UsePOIIndex)},
      {"_NoTMC", !(flags & UseTMC)},
      {"_NoGeoCoding", !(flags & UseGeocoding)},
      {"_NoLanes", (flags & NoLanes) != 0},
      {"_NoHInfo", (flags & NoHInfo) != 0},
      {"_NoZipIndex", !(flags & UseZipIndex)},
      {"_NoDuplicatedStreets", !(flags & DuplicateFrontierStreets)},
      {"_NoRed", (flags & NotRoutableMap) != 0},
  };
  for (const TSufijo& s : sufijos)
    if (s.activo) n << s.texto;
  if (maxItems > 0) n << "_r" << maxItems;

  const TStringNomFitx autonum = Busca_Archivo_SinCaso(carpetaConfig, "autonum.ini");
  int numero = 1;
  {
    // The store and the counter live only in this block. The key includes nombreFecha, so each
    // edition counts on its own, starting from 1.
    TConfiguracion almacen(autonum.c_str(), 0);
    almacen.Init();
    DString clave("Autonum_");
    clave << nombreFecha;
    TintConfig contador(true, "Name", clave.c_str(), &almacen, 1);
    numero = contador.Get();
    // This run keeps the number it read and the store gets the next one: reading 7 names this map
    // 7 and leaves 8.
    contador = numero + 1;
    // Two runs of the same edition must never get one name: the counter is kept or the run stops.
    if (!almacen.Flush()) {
      DString e("The build counter cannot be stored: ");
      e << autonum;
      throw e;
    }
  }
  n << "_" << numero;
  nomMapa = n;
  nomMapaZ2 = n;
  nomMapaZ2 << "_z2";
  return numero;
}

// ------------------------------------------------------------------------------ map.cfg

bool TMapImport::LeeMapConfig(DString& err) {
  // Unlike the two readers above, a file that cannot be read or a key that is not valid is
  // reported through err and false, not thrown.
  TDiccionarioQRB d;
  if (!d.LeeFitx(Busca_Archivo_SinCaso(carpetaFormats, "map.cfg"), err)) return false;
  d.Saca_EspaciosTabs_AntesDespues();
  struct TTexto {
    const char* clave;
    DString* miembro;
  };
  const TTexto textos[] = {
      {"mapList", &mapList},
      {"mapListAux", &mapListAux},
      {"mapListPoligons", &mapListPoligons},
      {"mapListPoligonsFar", &mapListPoligonsFar},
      {"mapListBorders", &mapListBorders},
      {"mapListPOIs", &mapListPOIs},
      {"simplifiedMapList", &simplifiedMapList},
      {"capasNoUsar", &capasNoUsarCfg},
      {"mapListConfigFiles", &mapListConfigFiles},
      {"additionalMapList", &additionalMapList},
      {"networkMap", &networkMap},
      {"theMap", &theMap},
      {"POIMap", &POIMap},
      {"localityMap", &localityMap},
      {"roadRestrictionsMap", &roadRestrictionsMap},
      {"administrativeTree", &administrativeTree},
      {"cityCenter", &cityCenter},
      {"NombresParciales", &nombresParciales},
  };
  // Each member is assigned even when its key is absent, so no earlier value survives. The layers
  // not to use go to capasNoUsarCfg, apart from those of the other two files.
  for (const TTexto& t : textos) *t.miembro = d[t.clave];
  factorX = d["factorX"].atoi();
  factorY = d["factorY"].atoi();
  nodosCeldaRed0 = d["nodosCeldaRed0"].atoi();
  nodosCeldaRed1 = d["nodosCeldaRed1"].atoi();
  DString formato = d["formatoFuentes"];
  formato.A_Mayusculas();
  // Upper case was forced above, so "mp" and "MP" both give 1; "TXT" gives 2 and any other text,
  // or none, gives 0.
  formatoFuentes = formato.Strcmp("MP") == 0 ? 1 : formato.Strcmp("TXT") == 0 ? 2 : 0;
  // Needs the flags of LeeConfigData, and adds to the lists which that method began.
  if (!(flags & CreaSoloRed0)) {
    capasRed1.Anyade_Lista(d["capasRed1"].c_str());
    funcClassRed1.Anyade_Lista(d["funcClassRed1"].c_str());
  }
  if (Clave_Activa(d, "Subcarpetas")) flags |= Subcarpetas;
  if (Clave_Activa(d, "UseCompatibleDBFHeads")) flags |= UseCompatibleDBFHeads;
  niveles.Vacia(true);
  DString sin_prefijo(""), capa("capa");
  d.ListItems(sin_prefijo, capa, niveles, 1, 10);

  if (formatoFuentes == 1 && !theMap.strlen()) {
    err = Texto_Clave_Config("map.cfg", "MP");
    return false;
  }
  // The cell size divides the map's extent: without it there is no level 0.
  for (const char* k : {"factorX", "factorY"})
    if ((k[6] == 'X' ? factorX : factorY) < 1) {
      // The seventh character tells the two keys apart; factorX is tested first and is the one
      // reported when both are below 1.
      err = Texto_Clave_Config("map.cfg", k);
      return false;
    }
  return true;
}

// ------------------------------------------------------------------------------ levels

bool TMapImport::SetParams(TParamsCreateVect& params, int width, int height) {
  // Tested again before dividing, because these members are filled elsewhere and a zero would end
  // the run here.
  if (factorX < 1 || factorY < 1) throw Texto_Clave_Config("map.cfg", factorX < 1 ? "factorX" : "factorY");
  // Whole-number division with a floor of one cell: a width of 90000 with factorX 100 gives 900
  // cells, and a width of 50 gives 1.
  celdasX = std::max(1, width / factorX);
  celdasY = std::max(1, height / factorY);
  const int X = celdasX, Y = celdasY;
  params.niveles.clear();
  // Without levels in map.cfg a fixed pyramid is used, each level taking up the scale where the
  // last one ended. 5000 cells a side become 5000, 555, 185, 61 and 20.
  if (niveles.Numero() == 0) {
    params.Anyade(0, 15.3, X, Y, 12);
    params.Anyade(15.3, 46, X / 9, Y / 9, 12);
    params.Anyade(46, 150, X / 27, Y / 27, 12);
    params.Anyade(150, 500, X / 81, Y / 81, 12);
    params.Anyade(500, 10000, X / 250, Y / 250, 12);
    // The extra level is added only while the fifth still has more than 4 cells in its two sides
    // together: 20 + 20 adds one of 2 by 2, but 2 + 2 adds none.
    if (X / 250 + Y / 250 > 4) params.Anyade(10000, 10000000, X / 2500, Y / 2500, 12);
  } else {
    double desde = 0;
    int suma_anterior = 0;
    for (int i = 0; i < niveles.Numero(); i++) {
      Vector<DString> partes(2, 2);
      // Each entry is "upper scale,divisor". With 800 cells a side, "20,1" and "60,10" give 800 by
      // 800 for 0 to 20 and 80 by 80 for 20 to 60.
      if (!niveles.Existe(i) || niveles[i].Separa_En_Palabras(",", partes, -1, true) != 2)
        throw "Error en la configuración de las capas (map.cgf)";
      const double escala = partes[0].atof(false);
      const int divisor = partes[1].atoi();
      // A divisor below 1 would divide by zero or turn the grid inside out.
      if (divisor < 1) throw "Error en la configuración de las capas (map.cgf)";
      // The first five entries are always taken; a later one only if the entry before it had more
      // than 4 cells in its two sides together. The sum and the lower scale move on even when an
      // entry is skipped.
      if (i < 5 || suma_anterior > 4) params.Anyade(desde, escala, X / divisor, Y / divisor, 12);
      suma_anterior = X / divisor + Y / divisor;
      desde = escala;
    }
  }
  params.todas_capas = (flags & CopyAllLayers) != 0;
  // Uses the higher of the versions in the two files, so both must have been read: 24 gives 1 and
  // 25 gives 2.
  params.codificacion = versionMpvf < 25 ? 1 : 2;
  return true;
}

// The functions of the root object "Varnoxis" that need no viewer: program commands by
// number, file checksums and folders, quadtree keys, value elements, texts and downloads.
// The rest goes to the host's hook.
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>

#include "ModulosComunes/config/idioma.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/raster/visor_varnoxis_format.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_params.h"
#include "MotorVarno/script/varno_script.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

[[noreturn]] void Error_Raiz(const std::string& m) { throw TXErrorScript(0, m); }

std::string Fmt_Raiz(const std::string& fmt, const std::string& nombre) {
  std::string r = fmt;
  const size_t p = r.find("%s");
  if (p != std::string::npos) r.replace(p, 2, nombre);
  return r;
}

std::string Fijo_Raiz(double x, int decimales) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimales, x);
  return b;
}

void Existe_Raiz(const std::string& fichero) {
  if (!TFitxUtils::Verifica_Existencia_Archivo(fichero.c_str()))
    Error_Raiz(Fmt_Raiz(Texto_Idioma("DirizAVE", 50, "The file %s cannot be opened").c_str(), fichero));
}

// Text slots of every live runner, by number: commands fill them through the number alone.
std::mutex& Cerrojo_Ranuras() {
  static std::mutex m;
  return m;
}
std::unordered_map<uint32_t, std::string*>& Tabla_Ranuras() {
  static std::unordered_map<uint32_t, std::string*> t;
  return t;
}

}  // namespace

uint32_t TVarnoScript::Nueva_Ranura_Texto() {
  static uint32_t siguiente = 0;
  std::lock_guard<std::mutex> l(Cerrojo_Ranuras());
  uint32_t n;
  do {
    n = ++siguiente;
  } while (n == 0 || Tabla_Ranuras().count(n));
  auto texto = std::make_unique<std::string>();
  Tabla_Ranuras()[n] = texto.get();
  ranuras.emplace_back(n, std::move(texto));
  return n;
}

std::string* TVarnoScript::Busca_Ranura_Texto(uint32_t n) {
  std::lock_guard<std::mutex> l(Cerrojo_Ranuras());
  auto it = Tabla_Ranuras().find(n);
  return it == Tabla_Ranuras().end() ? nullptr : it->second;
}

void TVarnoScript::Libera_Ranuras() {
  std::lock_guard<std::mutex> l(Cerrojo_Ranuras());
  for (auto& r : ranuras) Tabla_Ranuras().erase(r.first);
  ranuras.clear();
}

TElementoGPS* TVarnoScript::Comanda_Raiz(int comanda, const TTokenCS* parametro, bool, TTokenCS& r) {
  TElementoGPS* e = EjecutaComandaPpal(comanda, parametro ? parametro->texto.c_str() : nullptr, nullptr);
  Referencia(r, e);
  return e;
}

void TVarnoScript::Ejecuta_Funcion_Varnoxis(const std::string& f, const TParametrosFunc& p, TTokenCS& r) {
  const int n = p.argumentos.Numero();
  auto comanda = [&](int c, const std::string& parametro) {
    Referencia(r, EjecutaComandaPpal(c, parametro.c_str(), nullptr));
  };
  auto comanda_nula = [&](int c) { Referencia(r, EjecutaComandaPpal(c, nullptr, nullptr)); };
  static const struct {
    const char* nombre;
    int comanda;
  } una[] = {{"DownloadTrack", 1001}, {"SendTrackGPS", 756}, {"OpenTrailhub", 705},
             {"SetAsPrimaryMap", 355}, {"SendToBack", 357},  {"BringToFront", 358},
             {"OpenWebPage", 556},     {"NewVectorMap", 314}};
  for (const auto& c : una) {
    if (f != c.nombre) continue;
    p.VerificaNumero(1, f);
    comanda(c.comanda, p.GetAsString(0));
    return;
  }
  DString error;
  if (f == "Exec") {
    if (n == 0) Error_Raiz("Need parameters in Exec command.");
    const int32_t c = p.GetAsInteger(0);
    comanda(c, n >= 2 ? p.GetAsString(1) : std::string());
  } else if (f == "OpenWPT" || f == "Open") {
    const int c = f == "Open" ? 554 : 402;
    if (n == 0) {
      comanda_nula(c);
      return;
    }
    const std::string fichero = p.GetAsString(0);
    const std::string opciones = n >= 2 ? p.GetAsString(1) : std::string();
    const std::string parametro = opciones.empty() ? fichero : "\"" + fichero + "\" " + opciones;
    TMonitorProc* mon = nullptr;
    if (c == 554 && monitor) {
      TMonitorProcCritSect cerrojo;
      monitor->str_proceso = Fmt_Raiz(Texto_Idioma("DirizAVE", 82, "Opening %s...").c_str(), parametro).c_str();
      mon = monitor;
    }
    Referencia(r, EjecutaComandaPpal(c, parametro.c_str(), mon));
  } else if (f == "CloseAll" || f == "CloseWeb") {
    p.VerificaNumero(0, f);
    comanda_nula(f == "CloseAll" ? 503 : 556);
  } else if (f == "Export2DView") {
    p.VerificaNumero(1, f);
    EjecutaComandaPpal(Command_Archivo_ExportarImagen, p.GetAsString(0).c_str(), nullptr);
  } else if (f == "ImportWptsTxt" || f == "ImportTrackTxt") {
    p.VerificaNumero(2, f);
    comanda(f == "ImportWptsTxt" ? 415 : 722, p.GetAsString(0) + "|" + p.GetAsString(1));
  } else if (f == "ImportMap") {
    p.VerificaNumero(4, f);
    comanda(316, p.GetAsString(0) + "|" + p.GetAsString(1) + "|" + p.GetAsString(2) + "|" + p.GetAsString(3));
  } else if (f == "UnifyMaps") {
    if (n < 5) p.VerificaNumero(5, f);
    std::string t = p.GetAsString(0) + "," + p.GetAsString(1) + "," + Fijo_Raiz(p.GetAsDouble(2), 6) + "," +
                    Fijo_Raiz(p.GetAsDouble(3), 6) + "," + (p.GetAsInteger(4) ? "1" : "0");
    if (n >= 9)
      for (int i = 5; i < 9; i++) t += "," + Fijo_Raiz(p.GetAsDouble(i), 6);
    if (n >= 10) t += "," + std::to_string(p.GetAsInteger(9));
    if (n >= 11) t += "," + p.GetAsString(10);
    if (n >= 12) t += "," + std::to_string(p.GetAsInteger(11));
    // The element travels as its per-run id, which the command looks up; never an address.
    if (n >= 13) t += "," + std::to_string(p.GetAsObject(12)->Id_Ejecucion());
    comanda(317, t);
  } else if (f == "UnifyDems") {
    if (n < 1) p.VerificaNumero(1, f);
    std::string t = p.GetAsString(0) + ",";
    std::string* error_comanda = nullptr;
    if (n >= 5) {
      for (int i = 1; i < 5; i++) t += "," + Fijo_Raiz(p.GetAsDouble(i), 15);
      // The error text the command fills is a slot of this runner, named by its number.
      const uint32_t ranura = Nueva_Ranura_Texto();
      error_comanda = Busca_Ranura_Texto(ranura);
      t += "," + std::to_string(ranura);
      if (n >= 6) t += "," + std::to_string(p.GetAsInteger(5));
    }
    comanda(660, t);
    if (error_comanda && !error_comanda->empty()) Error_Raiz(*error_comanda);
  } else if (f == "CheckCRC32" || f == "AppendCRC32") {
    p.VerificaNumero(1, f);
    const std::string fichero = p.GetAsString(0);
    Existe_Raiz(fichero);
    uint32_t crc = 0;
    const bool ok = TStringNomFitx(fichero.c_str()).FileCrc32(crc, f == "CheckCRC32" ? fcaCheck : fcaAdd, monitor);
    if (!ok) Error_Raiz(f == "CheckCRC32" ? "CRC Error" : "CRC Writting error");
  } else if (f == "CheckMd5" || f == "AppendMd5") {
    p.VerificaNumero(2, f);
    const std::string fichero = p.GetAsString(0), texto = p.GetAsString(1);
    Existe_Raiz(fichero);
    char d[17];
    const bool ok = TStringNomFitx(fichero.c_str()).FileMd5(d, texto.c_str(), f == "CheckMd5" ? fcaCheck : fcaAdd);
    if (!ok) Error_Raiz(f == "CheckMd5" ? "Check Md5 Error" : "Md5 Writting error");
  } else if (f == "DirScan") {
    p.VerificaNumero(1, f);
    auto* v = new TVecVarno();
    Adopta(v);
    TIteradorFitx it(TStringNomFitx(p.GetAsString(0).c_str()));
    while (it.Siguiente()) {
      const DString nombre = it.nom_fitx_ext();
      // On this system a hidden entry is one whose name starts with a dot ("." and ".." too).
      if (nombre.c_str()[0] == '.') continue;
      auto x = std::make_unique<TVarVarno>();
      x->texto = it.c_str();
      v->items.push_back(std::move(x));
    }
    Referencia(r, v);
  } else if (f == "Split") {
    p.VerificaNumero(2, f);
    const std::string t = p.GetAsString(0), sep = p.GetAsString(1);
    auto* v = new TVecVarno();
    Adopta(v);
    size_t a = 0;
    for (;;) {
      const size_t b = sep.empty() ? std::string::npos : t.find_first_of(sep, a);
      auto x = std::make_unique<TVarVarno>();
      x->texto = t.substr(a, b == std::string::npos ? std::string::npos : b - a);
      v->items.push_back(std::move(x));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    Referencia(r, v);
  } else if (f == "CreateSpecificCXML" && hooks.crea_cxml) {
    p.VerificaNumero(4, f);
    std::string err;
    if (!hooks.crea_cxml(p.GetAsString(0), p.GetAsString(1), p.GetAsString(2), p.GetAsString(3), err))
      Error_Raiz(err);
  } else if (f == "NewTempFileName") {
    p.VerificaNumero(1, f);
    r.SetAsString(GestorArchivosTemporales.Nuevo(p.GetAsString(0).c_str()).c_str());
  } else if (f == "XCopy") {
    p.VerificaNumero(2, f);
    if (!TFitxUtils::XCopy(p.GetAsString(0).c_str(), p.GetAsString(1).c_str(), error, false, monitor, "*.*"))
      Error_Raiz(error.c_str());
  } else if (f == "Copy") {
    p.VerificaNumero(2, f);
    if (!TFitxUtils::Copy(p.GetAsString(0).c_str(), p.GetAsString(1).c_str(), error, true, monitor))
      Error_Raiz(error.c_str());
  } else if (f == "Delete") {
    p.VerificaNumero(1, f);
    const std::string fichero = p.GetAsString(0);
    if (TFitxUtils::Verifica_Existencia_Archivo(fichero.c_str())) {
      std::error_code ec;
      std::filesystem::remove(std::filesystem::u8path(fichero), ec);
      if (TFitxUtils::Verifica_Existencia_Archivo(fichero.c_str())) Error_Raiz("Can't delete file " + fichero);
    }
  } else if (f == "QuadTreeStr_to_Rect") {
    p.VerificaNumero(1, f);
    auto* v = new TVarVarno();
    v->clase = TVarVarno::kRectProj;
    Adopta(v);
    QuadTreeStr_to_Rect(p.GetAsString(0).c_str(), v->rect, '0');
    Referencia(r, v);
  } else if (f == "CoordM_to_QuadTreeStr") {
    p.VerificaNumero(3, f);
    const int32_t niveles = p.GetAsInteger(0);
    const double x = p.GetAsDouble(1), y = p.GetAsDouble(2);
    DString clave;
    CoordM_to_QuadTreeStr(niveles, vector2D(x, y), clave);
    r.SetAsString(clave.c_str());
  } else if (f == "DownloadPlugIn") {
    // Code is never fetched from the network: plug-ins come with the program.
    p.VerificaNumero(2, f);
    p.GetAsString(0);
    p.GetAsInteger(1);
    Error_Raiz("Plug-ins are not downloaded: they come with the program");
  } else if (f == "ExportGraph" || f == "Export2DViewEx") {
    p.VerificaNumero(4, f);
    TElementoGPS* e = p.GetAsObject(0);
    const std::string fichero = p.GetAsString(1);
    const int32_t ancho = p.GetAsInteger(2), alto = p.GetAsInteger(3);
    const bool grafica = f == "ExportGraph";
    const auto& hook = grafica ? hooks.exporta_grafica : hooks.exporta_vista2d;
    if (!hook) Error_Raiz(grafica ? "Error in event OnCreateGraph" : "Error in event OnCreateView2D");
    std::string err;
    bool ok;
    try {
      ok = hook(e, fichero, ancho, alto, err);
    } catch (...) {
      if (grafica) throw;
      Error_Raiz("VarnoScript: Exception in Varnoxis Engine, OnCreateView2D");
    }
    if (!ok) Error_Raiz(err);
  } else if (f == "ConfigComm") {
    p.VerificaNumero(4, f);
    const int32_t a = p.GetAsInteger(0);
    const std::string b = p.GetAsString(1), c = p.GetAsString(2);
    const int32_t d = p.GetAsInteger(3);
    if (!hooks.config_comm) Error_Raiz("OnConfigComm not defined!");
    hooks.config_comm(a, b, c, d);
  } else if (f == "DownloadMap") {
    p.VerificaNumero(1, f);
    const std::string t = p.GetAsString(0);
    if (hooks.descarga_mapa) hooks.descarga_mapa(t);
  } else if (f == "StartBroadcast") {
    p.VerificaNumero(1, f);
    const TBroadCastChannel* c = dynamic_cast<const TBroadCastChannel*>(p.GetAsObject(0));
    if (!c) Error_Raiz("Internal VarnoScript Error");
    EjecutaComandaPpal(Command_MovingMap_Flota, (c->Id + "," + c->Web).c_str(), nullptr);
  } else if (f == "CompileSymbolsZip") {
    p.VerificaNumero(1, f);
    TStringNomFitx zip(p.GetAsString(0).c_str());
    if (!CacheBMP.CompilaZIP(zip, error)) Error_Raiz(error.c_str());
  } else if (f == "Compress4to1") {
    p.VerificaNumero(5, f);
    TStringNomFitx n[5];
    for (int i = 0; i < 5; i++) n[i] = TStringNomFitx(p.GetAsString(i).c_str());
    if (!TVisorVarnoxisFormat::Script_Compress4to1(n[0], n[1], n[2], n[3], n[4], error)) Error_Raiz(error.c_str());
  } else if (f == "CreateNewVMAP") {
    p.VerificaNumero(5, f);
    const std::string fichero = p.GetAsString(0);
    const TVarVarno* rect = p.GetAsVarRef(1);
    if (rect->clase != TVarVarno::kRectProj) Error_Raiz("Object should be TRectProj");
    DString descripcion(p.GetAsString(2).c_str());
    const std::string niveles = p.GetAsString(3), estilos = p.GetAsString(4);
    TProyeccion proy;
    if (!proy.Lee_IMP(descripcion, error)) Error_Raiz(error.c_str());
    TRectCoord extension;
    if (!proy.Proyeccion_a_Coords(rect->rect, extension, -1)) Error_Raiz("Error in ProyCS->Proyeccion_a_Coords");
    // One level set for the whole program, read again at every call.
    static TParamsCreateVect* params = new TParamsCreateVect();
    params->Lee_Str(DString(niveles.c_str()), TStringNomFitx(fichero.c_str()));
    auto* creador = new TMapaVectorialFastCreator(nullptr);
    Adopta(creador);  // not the document's; "EndCreate" destroys it
    if (!creador->capas.Lee_clay_Str(estilos.c_str(), error)) Error_Raiz(error.c_str());
    if (!creador->Crea(TStringNomFitx(fichero.c_str()), extension, proy, error, *params, nullptr))
      Error_Raiz(error.c_str());
    Referencia(r, creador);
  } else if (f == "Warning") {
    p.VerificaNumero(2, f);
    Warning_Varnoxis(0, p.GetAsString(0).c_str(), 1);
  } else if (f == "Idioma") {
    p.VerificaNumero(1, f);
    DString t(("{" + p.GetAsString(0) + "}").c_str());
    if (PtrIdiomaDef) PtrIdiomaDef->Sustituye_Id_Idioma(t);
    r.SetAsString(t.c_str());
  } else if (f == "PropertyName") {
    p.VerificaNumero(1, f);
    DString t;
    Nombre_Campo(p.GetAsInteger(0), t, 0);
    r.SetAsString(t.c_str());
  } else if (f == "InternetWebTxRx") {
    p.VerificaNumero(1, f);
    const std::string url = p.GetAsString(0);
    std::string texto, err;
    bool ok;
    if (hooks.descarga_http) {
      ok = hooks.descarga_http(url, texto, err);
    } else {
      TInternetQRB red;
      DString t;
      ok = red.DescargaHTTP_QRB_Str(url.c_str(), t, error, nullptr);
      texto = t.c_str();
      err = error.c_str();
    }
    // A failed download stops the script with its reason instead of looking like an empty page.
    if (!ok) Error_Raiz(err.empty() ? "Error downloading " + url : err);
    r.SetAsString(texto);
  } else if (f == "GetHost") {
    p.VerificaNumero(1, f);
    const int32_t cual = p.GetAsInteger(0);
    DString h;
    if (!Config.GetValorStr("Internet", cual == 0 ? "ServiceHost" : "WebHost", h) || h.strlen() == 0)
      h = cual == 0 ? "services.varnoxis.org" : "www.varnoxis.org";
    r.SetAsString(h.c_str());
  } else if (f == "new") {
    p.VerificaNumero(1, f);
    const std::string tipo = p.GetAsString(0);
    TElementoGPS* e = nullptr;
    if (tipo == "TBroadcast") {
      e = new TBroadCastChannel();
    } else if (tipo == "TCoord") {
      auto* v = new TVarVarno();
      v->clase = TVarVarno::kCoord;
      e = v;
    } else if (tipo == "TArray") {
      e = new TVecVarno();
    } else if (tipo == "TRectProj") {
      auto* v = new TVarVarno();
      v->clase = TVarVarno::kRectProj;
      e = v;
    } else if (tipo == "TWaypoints" && hooks.funcion_raiz && hooks.funcion_raiz(f, p, r)) {
      return;  // the document holds it
    } else {
      Error_Raiz(Fmt_Raiz("Unknown type for new '%s' ", tipo));
    }
    Adopta(e);
    Referencia(r, e);
  } else if (f == "Convert") {
    p.VerificaNumero(2, f);
  } else if (f == "DownloadTrackGPS") {
    p.VerificaNumero(0, f);
  } else if (f == "ZoomMPix" || f == "OpenWebPageExternaly") {
    p.VerificaNumero(1, f);
  } else if (f == "OpenShellWeb" || f == "Quit") {
  } else if (f == "InputUser") {
    p.VerificaNumero(2, f);
    r.SetAsString("");
  } else if (f == "GetPocketPCID") {
    r.SetAsString("");
  } else if (f == "IsPocketPCPresent") {
    r.SetAsInteger(0);
  } else if (f == "CopyToPocketPC") {
    Error_Raiz("");
  } else if (f == "CreateCodepageConverter") {
    Error_Raiz("Error in CreateCodepageFile");
  } else if (!hooks.funcion_raiz || !hooks.funcion_raiz(f, p, r)) {
    Error_Raiz(Fmt_Raiz("Unknown function '%s' ", f));
  }
}

// The POI map of a TeleAtlas delivery, in either of its layouts, and the settlement classes.
#include "mapfactory/mapImportTeleatlas.h"

#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/mapImportRX.h"

namespace {

TEnumCampo Campo_TA(const char* nombre) { return BuscaCampoRegistrado((std::string("ShapesDBF::") + nombre).c_str()); }

void Paso_PI(TMonitorProc& proc, const char* texto) {
  proc.str_paso = texto;
  proc.Actu();
}

// The entity takes its row of the table and its name the output code page.
int Lee_Fila_PI(TDataFuncAnyadirPOI& d, TCjtoPolilineasCoords& cjto, TPolilineaCoords& e) {
  const int n = d.contador++;
  if (TShapesDBFParser* t = cjto.tabla_dbf.get())
    if (t->NuevoDatosShape(e.datos_dbf, n) >= 0) e.Lee_Atributos_DBF(&cjto.capas);
  e.nombre.SetCodepage(d.codepage, d.outputCodepage);
  e.capa = nullptr;
  return n;
}

}  // namespace

int TMapImportTeleatlas::FuncProcesarPOI_NEW(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& e) {
  TDataFuncAnyadirPOI& d = *static_cast<TDataFuncAnyadirPOI*>(contexto);
  Lee_Fila_PI(d, cjto, e);
  if (e.ruta && e.ruta->polyid > 0) e.capa_id = e.ruta->polyid;
  return 1;
}

int TMapImportTeleatlas::FuncProcesarPOI_OLD(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& e) {
  TDataFuncAnyadirPOI& d = *static_cast<TDataFuncAnyadirPOI*>(contexto);
  Lee_Fila_PI(d, cjto, e);
  const int64_t id = e.datos_dbf.Extrae_Campo_Int64(d.campoId, false);
  const int64_t munid = e.datos_dbf.Extrae_Campo_Int64(d.campoMunid, false);
  e.ruta.reset(new TExtRoutingInfo());
  e.ruta->lareaId = munid;
  if (const TData_piea* i = d.BuscaItem64(id)) e.capa_id = i->capa;
  return 1;
}

bool TMapImportTeleatlas::Crea_Mapa_PI(TMapa& map, TListaCapas& capasNoUsar, DString& extras, TMonitorProc& proc,
                                       DString& err) {
  const bool nuevo = extras.GetParam("/mainExtras=", " ").atoi() > 0;
  const bool ok = nuevo ? Crea_Mapa_PI_NEW(map, capasNoUsar, proc, err) : Crea_Mapa_PI_OLD(map, capasNoUsar, proc, err);
  if (ok)
    if (TMapaVectorial* v = map.GetMapaVectorialEd()) {
      v->Crea_Rects(&proc);
      Save_Mapa_Debug(*v, "pois", &proc);
    }
  return ok;
}

namespace {

// The map "pi" of the working folder read through its calibration file: its vector data, to
// be loaded by Carga_Datos_PI once the hook is in. Null when it cannot be read.
TMapaVectorial* Abre_Mapa_PI(TMapImport& imp, TMapa& map, TMonitorProc& proc, DString& err) {
  const TStringNomFitx f = imp.GetNomFitx(imp.carpetaTemp.c_str(), "pi", "imp");
  imp.Crea_Archivo_IMP(f, imp.GetNomFitx(imp.carpetaTemp.c_str(), "pi", "shp"), true);
  if (!map.Lee(f, err, &proc)) return nullptr;
  return map.GetMapaVectorialEd();
}

// Loads the data through the installed hook. A map whose data gives no extent (no POI at
// all) is an empty POI map: a warning, and the run goes on.
bool Carga_Datos_PI(TMapa& map, TMapaVectorial& v, TMonitorProc& proc, DString& err) {
  const bool ok = map.Crea__TDib(err, false, &proc, nullptr);
  v.Set_Func_Entidad(nullptr, nullptr);
  if (ok) return true;
  const bool sin_extension =
      err.Strcmp(Texto_Idioma("Menu", 280, "The extent of the vector map could not be found").c_str()) == 0;
  err << " map pi.imp";
  if (!sin_extension) return false;
  Warning_Varnoxis(25002, err.c_str(), 1);
  return true;
}

// The table "pi.dbf" read through the hook, then the data loaded.
bool Lee_PI(TMapImport& imp, TMapa& map, TMapaVectorial& v, TDataFuncAnyadirPOI& d,
            TMapaVectorial::TFuncEntidad hook, TMonitorProc& proc, DString& err) {
  v.Set_Func_Entidad(hook, &d);
  if (!v.Abre_DBF(imp.GetNomFitx(imp.carpetaTemp.c_str(), "pi", "dbf"), &proc, err, false)) {
    v.Set_Func_Entidad(nullptr, nullptr);
    return false;
  }
  d.campoId = Campo_TA("ID");
  d.campoMunid = Campo_TA("MUNID");
  return Carga_Datos_PI(map, v, proc, err);
}

}  // namespace

bool TMapImportTeleatlas::Crea_Mapa_PI_NEW(TMapa& map, TListaCapas& capasNoUsar, TMonitorProc& proc, DString& err) {
  TMapaVectorial* v = Abre_Mapa_PI(*this, map, proc, err);
  if (!v) return false;
  TDataFuncAnyadirPOI d{*v, capasNoUsar};
  d.outputCodepage = outputCodepage;
  d.codepage = codepage;
  d.formatoFuentes = formatoFuentes;
  Paso_PI(proc, " Reading POI Data ");
  return Lee_PI(*this, map, *v, d, &TMapImportTeleatlas::FuncProcesarPOI_NEW, proc, err);
}

bool TMapImportTeleatlas::Crea_Mapa_PI_OLD(TMapa& map, TListaCapas& capasNoUsar, TMonitorProc& proc, DString& err) {
  TMapaVectorial* v = Abre_Mapa_PI(*this, map, proc, err);
  if (!v) return false;
  TDataFuncAnyadirPOI d{*v, capasNoUsar};
  d.outputCodepage = outputCodepage;
  d.codepage = codepage;
  d.formatoFuentes = formatoFuentes;
  // The categories; a delivery without the table has none.
  {
    TShapesDBFParser piea;
    DString e;
    if (piea.Abre(GetNomFitx(carpetaTemp.c_str(), "piea", "dbf"), e, nullptr, false)) {
      const TEnumCampo id = Campo_TA("ID"), feattyp = Campo_TA("FEATTYP"), atttyp = Campo_TA("ATTTYP"),
                       attvalue = Campo_TA("ATTVALUE");
      proc.Start(piea.Numero());
      proc.str_proceso = "Lee PIEA";
      for (int i = 0; i < piea.Numero(); i++) {
        proc.Incre(1);
        TDatosShapeDBF f;
        if (piea.NuevoDatosShape(f, i) < 0) continue;
        DString tipo = f.Extrae_Campo_DString(atttyp, false), valor = f.Extrae_Campo_DString(attvalue, false);
        d.Trata_Registro_PIEA(f.Extrae_Campo_Int64(id, false), (int)f.Extrae_Campo_Int64(feattyp, false), tipo, valor);
      }
    }
  }
  Paso_PI(proc, " Leyendo PI y relacionado con PIEA");
  return Lee_PI(*this, map, *v, d, &TMapImportTeleatlas::FuncProcesarPOI_OLD, proc, err);
}

bool TMapImportTeleatlas::Cambia_Capa_SM(TPolilineaCoords& e) {
  static const int capas[13] = {8198, 8193, 8193, 8194, 8194, 8195, 8195, 8195, 8195, 8196, 8196, 8197, 8198};
  const int c = e.capa_id;
  const bool valida = c >= 1 && c <= 12;
  e.capa_id = valida ? capas[c] : 8198;
  return valida;
}

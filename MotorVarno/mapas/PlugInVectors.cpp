// Vector drawings written through the vector-map plug-in of the file's extension.
#include <algorithm>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/mapas/mapas_dll_priv.h"
#include "MotorVarno/polilineas/dibujo_vectorial.h"

bool TListaMapasPlugIn::Guarda_Vectorial_Import(const TStringNomFitx& fichero, const TDibujoVectorial& dibujo,
                                                DString& error, TMonitorProc* monitor) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(Busca_PlugInVecImport(fichero));
  if (!p) {
    error = "There is No plugIn for this...";
    return false;
  }
  const auto& f = p->f;
  if (!f.Open_Vector_Map || !f.Add_Poliline_Vector_Map || !f.Close_Vector_Map) {
    error = "The plugin has no vector map saving functions.";
    return false;
  }
  try {
    const DString carpeta = TStringNomFitx::Ret_Path_Exe();
    TVectorMapPlugIn mapa;
    mapa.carpeta_programa = carpeta.c_str();
    mapa.lectura = 0;
    mapa.escritura1 = 1;
    mapa.escritura2 = 1;
    TStringPlugInPriv err;
    const DString n = p->Nombre_Codepage(fichero);
    if (!Llama_PlugIn("VarnoPlugIn_Open_Vector_Map", err.texto, [&] { return f.Open_Vector_Map(n.c_str(), &mapa, &err); })) {
      error = err.texto;
      return false;
    }
    bool ok = true;
    if (f.Add_Layer) {
      for (const TCapa9& c : dibujo.capas) {
        TLineAttributesPlugIn a;
        a.tipo = 0;
        a.capa = c.id;
        a.nombre = c.nombre.c_str();
        a.color1 = a.color2 = c.color;
        a.ancho = (float)c.ancho;
        if (!Llama_PlugIn("VarnoPlugIn_Add_Layer", err.texto, [&] { return f.Add_Layer(&mapa, &a, &err); })) {
          ok = false;
          break;
        }
      }
    }
    if (ok) {
      if (monitor) monitor->Start((int)dibujo.polilineas.size());
      std::vector<TVectorPointPlugIn> puntos;
      for (const TPolilinea9& l : dibujo.polilineas) {
        puntos.assign(l.puntos.size(), TVectorPointPlugIn());
        for (size_t i = 0; i < l.puntos.size(); i++) {
          puntos[i].x = l.puntos[i].x;
          puntos[i].y = l.puntos[i].y;
          puntos[i].z = l.puntos[i].z;
        }
        TLineAttributesPlugIn a;
        a.color1 = l.color1;
        a.color2 = l.color2;
        a.tipo = l.puntos.size() == 1 ? 3 : l.tipo;
        a.capa = l.capa;
        a.ancho = (float)std::max(1.0, l.ancho);
        a.id = l.id;
        a.nombre = l.nombre.strlen() ? l.nombre.c_str() : nullptr;
        a.reserva_puntos = (int32_t)puntos.size();
        if (!Llama_PlugIn("VarnoPlugIn_Add_Poliline_Vector_Map", err.texto, [&] {
              return f.Add_Poliline_Vector_Map(&mapa, &a, (int)puntos.size(), puntos.data(), &err);
            })) {
          ok = false;
          break;
        }
        if (monitor && (!monitor->Incre(1) || monitor->HayStop())) {
          err.texto = "STOP";
          ok = false;
          break;
        }
      }
    }
    if (!ok) error = err.texto;
    TStringPlugInPriv err_cierre;
    if (!Llama_PlugIn("VarnoPlugIn_Close_Vector_Map", err_cierre.texto, [&] { return f.Close_Vector_Map(&mapa, &err_cierre); })) {
      if (error.strlen() == 0) error = err_cierre.texto;
      ok = false;
    }
    return ok;
  } catch (...) {
    error = "Exception in Guarda_Vectorial_Import";
    return false;
  }
}

// ---- stubs
#include "MotorVarno/mapas/PlugInVectors.h"

bool TListaMapasPlugIn::Vector_Open(const TStringNomFitx&, TVectorMapPlugIn&, DString&) { return false; }
bool TListaMapasPlugIn::Vector_Read(TVectorMapPlugIn&, TReadVectorMapPlugIn&, DString&, TMonitorProc*) { return false; }
bool TListaMapasPlugIn::Vector_Close(TVectorMapPlugIn&, DString&) { return false; }
bool TListaMapasPlugIn::Vector_Guarda_Capa(TVectorMapPlugIn&, TLineAttributesPlugIn&, DString&) { return false; }
bool TListaMapasPlugIn::Vector_Guarda_Polilinea(TVectorMapPlugIn&, TLineAttributesPlugIn&, int, TVectorPointPlugIn*,
                                                DString&) {
  return false;
}
bool TListaMapasPlugIn::Vector_Elimina_Polilinea(TVectorMapPlugIn&, int, DString&) { return false; }
bool TListaMapasPlugIn::Lee_Header_Vectorial(const TStringNomFitx&, TRectIGd&, DString&, DString&, DString&,
                                             TMonitorProc*) {
  return false;
}
bool TListaMapasPlugIn::Open_F_Vector_Map(const TStringNomFitx&, TVectorMapFastPlugIn&, DString&) { return false; }
bool TListaMapasPlugIn::ReadCell_F_Vector_Map(TVectorMapFastPlugIn&, TReadVectorMapPlugIn&, DString&) { return false; }
void TListaMapasPlugIn::Close_F_Vector_Map(TVectorMapFastPlugIn&) {}

int32_t VarnoPCallbackNewLayer(TReadVectorMapPlugIn*, TLineAttributesPlugIn*) { return -1; }
int32_t VarnoPCallbackNewLine(TReadVectorMapPlugIn*, TLineAttributesPlugIn*) { return -1; }
int32_t VarnoPCallbackNewPoint(TReadVectorMapPlugIn*, int32_t, TVectorPointPlugIn*, bool) { return -1; }
int32_t VarnoPCallbackNewIsland(TReadVectorMapPlugIn*, int32_t) { return -1; }
int32_t VarnoPCallbackNewRestriction(TReadVectorMapPlugIn*, TLineRestrictionsPlugIn*) { return -1; }
void Capa_a_AttrPlugIn(const TCapaPolilineas&, TLineAttributesPlugIn&) {}

TPlugInVectorMapLoader::TPlugInVectorMapLoader() = default;
TPlugInVectorMapLoader::~TPlugInVectorMapLoader() = default;
bool TPlugInVectorMapLoader::Lee_Vectorial(const TStringNomFitx&, const TProyeccion&, int, DString&, TMonitorProc*,
                                           TCjtoPolilineasCoords&, const char*) {
  return false;
}
bool TPlugInVectorMapLoader::SavePolyline(TPolilineaCoords&, DString&) { return false; }
bool TPlugInVectorMapLoader::DeletePolyline(TPolilineaCoords&, DString&) { return false; }
bool TPlugInVectorMapLoader::Close(DString&) { return true; }
bool TPlugInVectorMapLoader::GravateComo(const TStringNomFitx&, DString&, TMonitorProc*, TCjtoPolilineasCoords&) {
  return false;
}
std::unique_ptr<TVectorMapLoader> Crea_PlugInVectorMapLoader(const TStringNomFitx&) { return nullptr; }
void Enlaza_PlugIns_Vectoriales() {}

TMapaVectorialFastPlugIn::TMapaVectorialFastPlugIn(TElementoGPS* padre) : TMapaVectorialFast(padre) {}
TMapaVectorialFastPlugIn::~TMapaVectorialFastPlugIn() = default;
bool TMapaVectorialFastPlugIn::Lee_Cabecera(const TStringNomFitx&, DString&, TMonitorProc*, TPolilineaCoords*, bool) {
  return false;
}
bool TMapaVectorialFastPlugIn::Lee_Celda_Disk(TCeldaVectorialFast&, TLevelVectorialFast&, int, int) { return false; }
void Enlaza_Carga_Pack_Simbolos(TCargaPackSimbolos) {}

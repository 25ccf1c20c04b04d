#pragma once
// Vector maps read and written through format plug-ins: the loader an editable vector map
// keeps for a plug-in's file, the fast vector maps a plug-in serves cell by cell, and the
// callbacks through which a plug-in hands over layers, entities and points.
#include <cstdint>

#include "MotorVarno/mapas/datos_plugin.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/vectorial/VectorMap_Loader.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

class TListaMapasPlugIn;
class TCapaPolilineas;

// The reader context with the host's fields after the plug-in's part.
struct TReadVectorMapPlugInHost : TReadVectorMapPlugIn {
  TCjtoPolilineasCoords* cjto = nullptr;
  const TProyeccion* proyeccion = nullptr;
  int32_t datum = 0;
  double ultimo[3] = {-1.0, -1.0, -1.0};  // the last point received
  bool hay_ultimo = false;
};

// The reader callbacks (the context is a TReadVectorMapPlugInHost).
int32_t VarnoPCallbackNewLayer(TReadVectorMapPlugIn* r, TLineAttributesPlugIn* a);
int32_t VarnoPCallbackNewLine(TReadVectorMapPlugIn* r, TLineAttributesPlugIn* a);
int32_t VarnoPCallbackNewPoint(TReadVectorMapPlugIn* r, int32_t entidad, TVectorPointPlugIn* p, bool ultimo);
int32_t VarnoPCallbackNewIsland(TReadVectorMapPlugIn* r, int32_t entidad);
int32_t VarnoPCallbackNewRestriction(TReadVectorMapPlugIn* r, TLineRestrictionsPlugIn* x);

// A layer as the plug-ins see it (the inverse of the layer callback).
void Capa_a_AttrPlugIn(const TCapaPolilineas& capa, TLineAttributesPlugIn& a);

class TPlugInVectorMapLoader : public TVectorMapLoader {
 public:
  TPlugInVectorMapLoader();
  ~TPlugInVectorMapLoader() override;
  TPlugInVectorMapLoader(const TPlugInVectorMapLoader&) = delete;
  TPlugInVectorMapLoader& operator=(const TPlugInVectorMapLoader&) = delete;

  bool Lee_Vectorial(const TStringNomFitx& fichero, const TProyeccion& proyeccion, int datum, DString& error,
                     TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, const char* opciones) override;
  bool SavingRandomAccess() override { return acceso_aleatorio; }
  bool SavePolyline(TPolilineaCoords& entidad, DString& error) override;
  bool DeletePolyline(TPolilineaCoords& entidad, DString& error) override;
  bool SaveLayer(TCapaPolilineas& capa, DString& error) override { return false; }
  bool Close(DString& error) override;
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   TCjtoPolilineasCoords& cjto) override;

  void Set_Proyeccion(const TProyeccion& p, int d) override {
    proyeccion = p;
    datum = d;
  }
  bool Abierto() const { return abierto; }

  TVectorMapPlugIn mapa;
  bool abierto = false;
  TProyeccion proyeccion;
  int datum = 0;
  bool acceso_aleatorio = false;
};

// The loader of a file whose extension a plug-in reads as a vector map; null otherwise.
std::unique_ptr<TVectorMapLoader> Crea_PlugInVectorMapLoader(const TStringNomFitx& fichero);
// Gives the editable vector maps the plug-ins' loaders (Enlaza_Crea_VectorMapLoader).
void Enlaza_PlugIns_Vectoriales();

// A fast vector map served by a plug-in: its extent from the plug-in's quadtree key, one level
// of one cell, whose entities come from the plug-in.
class TMapaVectorialFastPlugIn : public TMapaVectorialFast {
 public:
  explicit TMapaVectorialFastPlugIn(TElementoGPS* padre);
  ~TMapaVectorialFastPlugIn() override;

  bool Lee_Cabecera(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, TPolilineaCoords* poligono,
                    bool solo_indice) override;
  bool Lee_Celda_Disk(TCeldaVectorialFast& celda, TLevelVectorialFast& nivel, int i1, int i2) override;

  TVectorMapFastPlugIn* registro = nullptr;  // owned while open
};

// The symbol pack of plug-in maps that use the Garmin layer types is loaded by the icon
// cache, which lives beside the waypoints; bound at start-up. Unbound, nothing is loaded.
typedef void (*TCargaPackSimbolos)(const char* pack);
void Enlaza_Carga_Pack_Simbolos(TCargaPackSimbolos f);

// The outer-border map: coast and national borders cut from the countries map, then the
// borders of the subdivision maps, each boundary kept once.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/MapImport.h"

namespace {

const int kCapaCosta = 7681, kCapaFrontera = 7682, kCapaSubzona1 = 7683, kCapaSubzona2 = 7684;

TMapaVectorial& Vectorial_Borde(TMapa& map) {
  if (TMapaVectorial* v = map.GetMapaVectorialEd()) return *v;
  delete map.MapaVectorial;
  TMapaVectorial* v = new TMapaVectorial(&map);
  map.MapaVectorial = v;
  return *v;
}

void Texto_Proceso_Borde(TMonitorProc& proc, const DString& t) {
  proc.str_proceso = t;
}

// The box of an entity's points, in coordinate units.
struct TCajaBorde {
  int64_t x0 = INT64_MAX, x1 = INT64_MIN, y0 = INT64_MAX, y1 = INT64_MIN;
  explicit TCajaBorde(const TPolilineaCoords& l) {
    for (int k = 0; k < l.Numero_Puntos(); k++) {
      const TPuntoCoord& p = l.Punto(k);
      x0 = std::min<int64_t>(x0, p.lon), x1 = std::max<int64_t>(x1, p.lon);
      y0 = std::min<int64_t>(y0, p.lat), y1 = std::max<int64_t>(y1, p.lat);
    }
  }
  // With a margin of about fifty metres, beyond what counts as lying on a line at any latitude.
  bool Toca(const TCajaBorde& o) const {
    const int64_t m = 3000;
    return !(o.x0 - m > x1 || o.x1 + m < x0 || o.y0 - m > y1 || o.y1 + m < y0);
  }
};

// Moves every entity of de to the end of a, with the layer when it is not -1.
void Traspasa(TCjtoPolilineasCoords& de, TCjtoPolilineasCoords& a, int capa) {
  for (int k = 0; k < de.Numero(); k++) {
    if (!de.lineas.Existe(k)) continue;
    TPolilineaCoords& l = de.lineas[k];
    de.lineas.Elimina_sinDesp_sinDelete(k);
    if (capa != -1) l.capa_id = capa;
    l.capa = nullptr;
    l.Set_Padre(&a);
    a.Anyade(&l);
  }
  de.lineas.Vacia();
}

}  // namespace

void TMapImport::Crea_Mapa_SM(TMapa& map, TMonitorProc& proc) {
  const char* nombre = (flags & Navteq) ? "namedplc" : "sm";
  // The joined sources keep the vendor's spelling of their names.
  DString buscado(nombre);
  buscado << ".shp";
  const TStringNomFitx fuente = Busca_Archivo_SinCaso(DString(carpetaTemp.c_str()), buscado.c_str());
  TStringNomFitx imp = fuente;
  imp.Cambia_Ext("imp");
  Crea_Archivo_IMP(imp, fuente, true);
  TMapaVectorial& v = Vectorial_Borde(map);
  DString error;
  if (!TFitxUtils::Verifica_Existencia_Archivo(fuente.c_str())) throw DString("Error");
  // The settlement classes read the places' own records.
  if (!v.Abre_DBF(fuente, &proc, error, false)) throw error;
  TDataFuncProcesarSM d;
  d.mapa = &v;
  d.outputCodepage = outputCodepage;
  d.codepage = codepage;
  d.formatoFuentes = formatoFuentes;
  v.Set_Func_Entidad(&TMapImport::FuncProcesarSM, &d);
  if (!Lee_Fuente(fuente, v, &proc, error)) {
    error << " (" << fuente.nom_fitx_ext() << ")";
    Warning_Varnoxis(25001, error.c_str(), 1);
  }
  v.Set_Func_Entidad(nullptr, nullptr);
  Prepara_Capas_SM(v);
  v.Cierra_DBF();
  TCjtoPolilineasCoords& c = v.cjto;
  // A Navteq place listed again right after itself is one place.
  if ((flags & Navteq) && c.Numero() >= 2) {
    int anterior = -1;
    bool quitadas = false;
    for (int i = 0; i < c.lineas.Numero(); i++) {
      if (!c.lineas.Existe(i)) continue;
      const int id = c.lineas[i].ruta ? c.lineas[i].ruta->id : -1;
      if (anterior >= 0 && id >= 0 && id == c.lineas[anterior].ruta->id) {
        c.lineas.Elimina_sinDesp(i);
        quitadas = true;
        continue;
      }
      anterior = id >= 0 ? i : -1;
    }
    if (quitadas) c.lineas.Compacta(true);
  }
  v.Crea_Rects(&proc);
  Save_Mapa_Debug(v, "cities", &proc);
}

void TMapImport::Anyade_Fronteras_SubZona(const char* nombre, TMapaVectorial& borde, TMonitorProc& proc, int capa) {
  const TStringNomFitx fichero = GetNomFitx(carpetaTemp.c_str(), nombre, GetMapExtension());
  // The source opens as a map of its own too.
  Crea_Archivo_IMP(DString(nombre), true);
  TMapaVectorial v(nullptr);
  TDataFuncAnyadirBorders d;
  d.formatoFuentes = formatoFuentes;
  d.rx = (flags & RX) ? 1 : 0;
  v.Set_Func_Entidad(&TMapImport::FuncAnyadir_Borders, &d);
  DString error;
  if (!Lee_Fuente(fichero, v, &proc, error)) {
    DString t("Error reading ");
    t << fichero.nom_fitx_ext() << ": " << error;
    throw t;
  }
  v.Set_Func_Entidad(nullptr, nullptr);
  Explota_Poligonos(v, proc, fichero.nom_fitx_ext().c_str());
  DString t("Incorporando ");
  t << nombre;
  Texto_Proceso_Borde(proc, t);
  TCjtoPolilineasCoords& c = v.cjto;
  proc.Start(c.Numero());
  // The lines of the border map do not change once in: their boxes are kept, so that each
  // line is cut only against those near it.
  std::vector<TCajaBorde> cajas;
  for (int i = c.Numero() - 1; i >= 0; i--) {
    proc.Incre();
    if (!c.lineas.Existe(i)) continue;
    for (int k = (int)cajas.size(); k < borde.cjto.Numero(); k++) cajas.emplace_back(borde.cjto.lineas[k]);
    const TCajaBorde caja(c.lineas[i]);
    // Cut against what the map holds already, this source's earlier pieces included.
    TCjtoPolilineasCoords cerca(nullptr), fuera(nullptr), en(nullptr);
    for (int k = 0; k < (int)cajas.size(); k++)
      if (borde.cjto.lineas.Existe(k) && caja.Toca(cajas[(size_t)k])) cerca.lineas.Anyade(borde.cjto.lineas[k]);
    cerca.Recorta_Por_Polilineas_Nuevas(c.lineas[i], fuera, en, 0);
    // Lent, not owned.
    while (cerca.lineas.Numero() > 0) cerca.lineas.Eliminado_Objeto(cerca.lineas.Numero() - 1);
    Traspasa(fuera, borde.cjto, capa);
  }
}

void TMapImport::Crea_Mapa_Borde_Exterior(TMapa& map, TMonitorProc& proc) {
  TMapaVectorial& v = Vectorial_Borde(map);
  Copia_Capas_Arbol(capas, v.cjto.capas);
  if (!(flags & RX)) {
    const char* paises = (flags & TeleAtlas) ? "a0" : "CartoCountry";
    const TStringNomFitx fichero = GetNomFitx(carpetaTemp.c_str(), paises, "shp");
    proc.str_paso = "";
    DString error;
    // A countries map that does not load leaves the border map as it is.
    if (!Lee_Fuente(fichero, v, &proc, error)) return;
    Explota_Poligonos(v, proc, fichero.nom_fitx_ext().c_str());
    TCjtoPolilineasCoords mar(nullptr), tierra(nullptr), costa(nullptr), resto(nullptr);
    TCjtoPolilineasCoords& c = v.cjto;
    for (int i = 0; i < c.Numero(); i++) {
      if (!c.lineas.Existe(i)) continue;
      TPolilineaCoords& l = c.lineas[i];
      c.lineas.Elimina_sinDesp_sinDelete(i);
      l.capa = nullptr;
      l.Set_Padre(nullptr);
      (l.nombre.c_str()[0] == '$' ? mar : resto).lineas.Anyade(l);
    }
    c.lineas.Vacia();
    Texto_Proceso_Borde(proc, "Incorporando A0 (separando costa y frontera)");
    proc.Start(resto.Numero());
    for (int i = resto.Numero() - 1; i >= 0; i--) {
      proc.Incre();
      if (resto.lineas.Existe(i)) mar.Recorta_Por_Polilineas_Nuevas(resto.lineas[i], tierra, costa, 0);
    }
    Traspasa(costa, c, kCapaCosta);
    Traspasa(tierra, c, kCapaFrontera);
  }
  if (flags & (TeleAtlas | Navteq)) {
    const bool ta = (flags & TeleAtlas) != 0;
    Anyade_Fronteras_SubZona(ta ? "a1" : "AdminBndy2", v, proc, kCapaSubzona1);
    Anyade_Fronteras_SubZona(ta ? "a7" : "AdminBndy3", v, proc, kCapaSubzona2);
  } else {
    Vector<DString> nombres(4, 16);
    if (mapListBorders.strlen()) mapListBorders.Separa_En_Palabras(",", nombres, -1, true);
    for (int i = 0; i < nombres.Numero(); i++)
      if (nombres.Existe(i) && nombres[i].strlen()) Anyade_Fronteras_SubZona(nombres[i].c_str(), v, proc, -1);
  }
  v.Crea_Rects(&proc);
}

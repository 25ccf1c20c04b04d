// The administrative areas of an address index as elements of the data tree: built lazily as
// the user unfolds them, with their fields, their rectangle drawn and zoom in the menu.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

// The enumerators index both defs and campos in Campo_Area, and the last one is their count. A new
// field therefore needs the same position here and in defs, plus its own case in
// Retorna_Val_Campo_Global2.
enum { kCampoNombre, kCampoNivel, kCampoArea, kCampoNumero, kCampoCalles, kCampoTeclado, kCampoZip, kCampoRect, kCamposArea };

// The first call registers the whole table under call_once, so threads that arrive together wait
// until it is complete. The index is not checked and must lie between 0 and kCamposArea - 1.
TEnumCampo Campo_Area(int i) {
  struct TDef {
    const char* nombre;
    const char* titulo;
    int magnitud;
  };
  static const TDef defs[kCamposArea] = {
      {"IndexGC::Name", "Name", 0},          {"IndexGC::Level", "Level", 0},     {"IndexGC::narea", "Id Area", 20},
      {"IndexGC::Numero", "Count", 20},      {"IndexGC::nstreets", "Num Streets", 20},
      {"IndexGC::keyboard", "Keyboard", 0},  {"IndexGC::zip", "Zip", 0},         {"IndexGC::rect", "Rect", 0},
  };
  static TEnumCampo campos[kCamposArea];
  static std::once_flag hecho;
  std::call_once(hecho, [] {
    for (int k = 0; k < kCamposArea; k++)
      campos[k] = RegistraCampo(defs[k].nombre, defs[k].titulo, (TEnumTipoMagnitudes)defs[k].magnitud, -1);
  });
  return campos[i];
}

// Stores the number together with its text, rounded to no decimals.
void Pon_Numero_Area(TValCampo& v, double n) {
  char b[32];
  std::snprintf(b, sizeof b, "%.0f", n);
  v = TValCampo(n, b);
}

}  // namespace

TAreaElemGPS::TAreaElemGPS(TIndiceGeoCodesMPVF* indice, int area, TElementoGPS* padre)
    : TElementoGPS(255, padre), indice(indice), area(area) {}

TAreaElemGPS::~TAreaElemGPS() = default;

void TAreaElemGPS::Nom__Elemento(DString& texto) {
  // Area 0 is the root of the branch and has a fixed title; an element without an index gets the
  // same one.
  if (area == 0 || !indice) {
    texto = "Areas";
    return;
  }
  indice->Lee_Areas();
  texto = indice->GetNombreArea(area);
  texto.SetCodepage(indice->codepage);
}

// Compares the names byte by byte as stored, without normalising them. Both elements must have an
// index.
bool TAreaElemGPS::operator<(const TAreaElemGPS& o) const {
  return std::strcmp(indice->GetNombreArea(area), o.indice->GetNombreArea(o.area)) < 0;
}

// The children are created on the first call and owned by hijos; later calls hand out the same
// objects. The return value is the size of the whole list, including what it held before.
int TAreaElemGPS::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  if (!indice) return lista.Numero();
  indice->Lee_Areas();
  if (!hijos) {
    hijos.reset(new std::vector<std::unique_ptr<TAreaElemGPS>>());
    // Starts at 1 so that area 0, the root, cannot become a child.
    for (int i = 1; i < indice->numero_areas; i++) {
      if (indice->GetParentArea(i) != area) continue;
      std::unique_ptr<TAreaElemGPS> h(new TAreaElemGPS(indice, i, this));
      // Sorted insertion by name; among equal names the one inserted last comes first.
      auto pos = std::lower_bound(hijos->begin(), hijos->end(), h,
                                  [](const std::unique_ptr<TAreaElemGPS>& a, const std::unique_ptr<TAreaElemGPS>& b) {
                                    return *a < *b;
                                  });
      hijos->insert(pos, std::move(h));
    }
  }
  for (auto& h : *hijos) lista.Anyade(*h);
  return lista.Numero();
}

// Answers without creating children: from hijos once they are built, otherwise by looking for the
// first area whose parent is this one.
bool TAreaElemGPS::TieneHijos() const {
  if (hijos) return !hijos->empty();
  if (!indice) return false;
  indice->Lee_Areas();
  for (int i = 1; i < indice->numero_areas; i++)
    if (indice->GetParentArea(i) == area) return true;
  return false;
}

// Looks for the object itself, by address, and only through branches already unfolded; the search
// builds nothing.
bool TAreaElemGPS::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  if (!hijos) return false;
  for (const auto& h : *hijos)
    if (h->Busca_Elemento_GPS(e)) return true;
  return false;
}

// Counts descendants at any depth by climbing from each area towards the root. With 3 under 2 and
// 2 under 0, asking for area 0 counts both.
int TAreaElemGPS::GetNumeroSubAreas(int a) const {
  if (!indice) return 0;
  int n = 0;
  for (int i = 0; i < indice->numero_areas; i++) {
    if (i == a) continue;
    int p = indice->GetParentArea(i);
    // The limit on k ends the climb if the parent links form a loop.
    for (int k = 0; p >= 0 && k <= indice->numero_areas; k++) {
      if (p == a) {
        n++;
        break;
      }
      // The test for the root comes after the comparison with a, so that asking for area 0 itself
      // still counts.
      if (p == 0) break;
      p = indice->GetParentArea(p);
    }
  }
  return n;
}

void TAreaElemGPS::Calcula_ncalles() {
  if (!indice) return;
  // Every street record of the area is counted, however many there are.
  ncalles = indice->Cuenta_Calles(area);
}

bool TAreaElemGPS::Retorna_Val_Campo_Global2(TEnumCampo c, TValCampo& v, TParamsRetValCampo&) {
  if (!indice) return false;
  // Answered before Lee_Areas, so this field does not make the method read the areas.
  if ((int)c == 2706) {
    Pon_Numero_Area(v, (double)indice->Memoria_Estimada());
    return true;
  }
  indice->Lee_Areas();
  int k = -1;
  for (int i = 0; i < kCamposArea; i++)
    if (c == Campo_Area(i)) k = i;
  switch (k) {
    case kCampoNombre: {
      DString t(indice->GetNombreArea(area));
      t.SetCodepage(indice->codepage);
      v = TValCampo(0, t.c_str());
      return true;
    }
    case kCampoNivel: Pon_Numero_Area(v, indice->GetNivelArea(area)); return true;
    case kCampoArea: Pon_Numero_Area(v, area); return true;
    case kCampoNumero: Pon_Numero_Area(v, GetNumeroSubAreas(area)); return true;
    case kCampoCalles:
      // A negative ncalles means not counted yet; the count is made when the field is first asked
      // for.
      if (ncalles < 0) Calcula_ncalles();
      Pon_Numero_Area(v, ncalles);
      return true;
    case kCampoTeclado: {
      DString t(indice->teclado.c_str());
      v = TValCampo(0, t.c_str());
      return true;
    }
    case kCampoZip: {
      // The lock covers the lookup and the use of the pointer it returns.
      TCriticalSectionQRBEntra bloqueo(indice->cerrojo);
      bool mas = false;
      const char* z = indice->BuscaPostCodePorArea(area, mas);
      v = TValCampo(0, z ? z : "");
      return true;
    }
    case kCampoRect: {
      TRectCoordf r;
      // The text stays empty when the area has no rectangle, and the field still counts as
      // answered.
      char b[160] = "";
      if (indice->GetRectCoordArea(area, r))
        std::snprintf(b, sizeof b, "%.6f,%.6f / %.6f,%.6f", r.extremo_sw.x, r.extremo_sw.y, r.extremo_ne.x,
                      r.extremo_ne.y);
      v = TValCampo(0, b);
      return true;
    }
    default: return false;
  }
}

void TAreaElemGPS::Obten_Campos_Props(TCampos& campos) {
  for (int i = 0; i < kCamposArea; i++) campos.Anyade(Campo_Area(i));
}

bool TAreaElemGPS::Incre_Extremos(TRectCoord& r) {
  if (!indice) return false;
  indice->Lee_Areas();
  TRectCoordf f;
  // Without a filled rectangle r is left as it came.
  if (!indice->GetRectCoordArea(area, f) || !f.Lleno()) return false;
  return r.Incrementa(f);
}

void TAreaElemGPS::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels*) {
  if (!indice) return;
  indice->Lee_Areas();
  TRectCoordf f;
  if (!indice->GetRectCoordArea(area, f) || !f.Lleno()) return;
  // Corners in the order SW, SE, NE, NW and SW again, so that four lines between neighbours close
  // the outline.
  const double x[5] = {f.extremo_sw.x, f.extremo_ne.x, f.extremo_ne.x, f.extremo_sw.x, f.extremo_sw.x};
  const double y[5] = {f.extremo_sw.y, f.extremo_sw.y, f.extremo_ne.y, f.extremo_ne.y, f.extremo_sw.y};
  TPointIG pts[5];
  for (int i = 0; i < 5; i++) {
    TPuntoCoord p;
    p.lon = TPuntoCoord::Codifica(x[i]);
    p.lat = TPuntoCoord::Codifica(y[i]);
    p.altura = 0;
    // All corners are converted before the first line is drawn: if one fails, no part of the
    // outline appears.
    if (!dc.cvar(p, pts[i])) return;
  }
  dc.SetPen(TColoresIG::LtBlue, 1, 0);
  for (int i = 0; i < 4; i++) dc.Line(pts[i], pts[i + 1], 0);
}

bool TAreaElemGPS::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = 19;
  fichero = "";
  return false;
}

bool TAreaElemGPS::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Vistas_Zoom_To_it);
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  return true;
}

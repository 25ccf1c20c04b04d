/*
 * Puts the tree panel in a frame and lets a test drive it through elements whose answers it sets
 * itself. ElemPrueba keeps its children in a vector and decides by public flags whether it accepts
 * drags, takes children in, lets them go or reorders them. The ArbolDatos fixture gives the viewer
 * its document before it builds the panel, and takes it away only after the panel is gone. Bombea
 * runs pending toolkit events after the window is shown and after it is destroyed.
 */
#pragma once
// The data tree panel in a real window, over elements of the test's own making or of a real
// document; shared by the tree's tests.
#include <gtest/gtest.h>
#include <wx/imaglist.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <string>

#include "EntornoWx.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_aparte.h"
#include "Protocolos_GPS/message_elem_gps.h"
#include "support/DiccionarioAparte.h"
#include "support/TestSupport.h"

#include "forms/wx/wx_Frame_Arbol_Datos.h"

namespace arbol_prueba {

// An element with children of its own making.
struct ElemPrueba : TElementoGPS {
  VectorP<TElementoGPS> hijos{0, 100, true};
  bool visible_mod = false;
  explicit ElemPrueba(const char* n, TElementoGPS* padre = nullptr) : TElementoGPS(TIPO_OBJ_CONJUNTO, padre) {
    nombre = n;
  }
  ElemPrueba* Hijo(const char* n) {
    auto* h = new ElemPrueba(n, this);
    hijos.Anyade(*h);
    return h;
  }
  // Appends to the list without emptying it and returns the list's whole length, so entries
  // already there are counted too.
  int ObtenHijos_Adv(VectorP<TElementoGPS>& l, TObtenHijosParams*) override {
    for (int i = 0; i < hijos.Numero(); i++) l.Anyade(hijos[i]);
    return l.Numero();
  }
  bool TieneHijos() const override { return hijos.Numero() > 0; }
  bool Visible_Modificable() override { return visible_mod; }
  bool IsFile() const override { return es_fichero; }
  bool GetIcon(int& i, TStringNomFitx& f) override {
    i = icono;
    f = fichero_icono.c_str();
    return true;
  }
  // A container that reorders moves its child d places.
  bool Desplaza_Orden_hijo(TElementoGPS* h, int d) override {
    if (!reordena) return false;
    // A null child only asks whether this container reorders at all.
    if (!h) return true;
    int i = 0;
    while (i < hijos.Numero() && &hijos[i] != h) i++;
    // A child that is not here, or a target outside the list, is refused before anything has
    // moved.
    if (i == hijos.Numero() || i + d < 0 || i + d >= hijos.Numero()) return false;
    // Borrows the pointers while hijos is emptied, hence false; the elements must survive both
    // lists.
    VectorP<TElementoGPS> orden(0, 10, false);
    for (int k = 0; k < hijos.Numero(); k++) orden.Anyade(hijos[k]);
    hijos.Vacia(false);
    for (int k = 0; k < orden.Numero(); k++)
      if (k != i) hijos.Anyade(orden[k]);
    // The place counts in the list without h: in A B C, moving A by 1 inserts it at 1 of B C and
    // gives B A C.
    hijos.Anyade(*h, i + d);
    return true;
  }
  // Drops: what it accepts, whether it takes a child in (at its place) and lets one go.
  bool Aceptas_Drag(TElementoGPS&, bool copia) override { return copia ? acepta_copia : acepta_mover; }
  bool Inserta_Hijo(TElementoGPS& h, TPosInsertaHijo pos, DString& error) override {
    if (!inserta) {
      error = error_inserta.c_str();
      return false;
    }
    if (pos.rechazable) {  // a copy of its own making
      Hijo(h.nombre.c_str());
      return true;
    }
    h.Set_Padre(this);
    // A place equal to the count is valid and appends; a negative or larger one also goes to the
    // end.
    if (pos.pos >= 0 && pos.pos <= hijos.Numero())
      hijos.Anyade(h, pos.pos);
    else
      hijos.Anyade(h);
    return true;
  }
  // With saca false the list is not touched. A removed child is not deleted, so it can be put into
  // another parent.
  bool Saca_Hijo(TElementoGPS& h) override { return saca && hijos.EliminaP_sinDelete(&h); }
  // Joins the names without separators, so one-letter names read best: A, B, C give "ABC".
  std::string Orden() const {
    std::string r;
    for (int i = 0; i < hijos.Numero(); i++) r += hijos[i].nombre.c_str();
    return r;
  }
  bool acepta_mover = false, acepta_copia = false, inserta = true, saca = true;
  std::string error_inserta;
  bool reordena = false;
  bool es_fichero = false;
  int icono = 0;
  std::string fichero_icono;
};

inline void Bombea() {
  // Handling one event may queue others, hence several turns. The true argument makes a nested
  // call return quietly.
  for (int i = 0; i < 5; i++) wxTheApp->Yield(true);
}

class ArbolDatos : public ::testing::Test {
 protected:
  void SetUp() override {
    VARNO_REQUIRE_WX();
    exe_antes = TStringNomFitx::Ret_Path_Exe().c_str();
    TStringNomFitx::Set_this_Path_Exe((varno_test::DataDir() + "/varnoxis").c_str());
    Enlaza_Frame_Arbol_Datos();
    visor_prueba::Pon_Datos(visor, &datos);
    marco = new wxFrame(nullptr, wxID_ANY, "arbol", wxDefaultPosition, wxSize(300, 400));
    panel = new TCFrame_Arbol_Datos;
    panel->Create(marco);
    panel->Construct();
    marco->Show();
    Bombea();
  }
  void TearDown() override {
    // A skipped SetUp still reaches TearDown, with no frame made and nothing to undo.
    if (!marco) return;
    delete panel;
    marco->Destroy();
    // Destroy only queues the frame, so the loop has to turn for it to go while the document is
    // still in place.
    Bombea();
    visor_prueba::Pon_Datos(visor, nullptr);
    // The setter takes a program path and the getter returns its folder, so a last name has to be
    // added; which one does not matter.
    TStringNomFitx::Set_this_Path_Exe((exe_antes + "/x").c_str());
  }
  wxGenericTreeCtrl& Arbol() { return *panel->Arbol(); }
  std::string Texto(wxTreeItemId n) { return Arbol().GetItemText(n).ToStdString(); }
  wxTreeItemId Seleccionado() {
    wxArrayTreeItemIds ids;
    // None or several selected gives an invalid id.
    return Arbol().GetSelections(ids) == 1 ? ids[0] : wxTreeItemId();
  }

  std::string exe_antes;
  varno_test::DiccionarioAparte diccionario;  // the built-in texts, whatever an earlier window read
  // The main window's viewer, made where its class is known (visor_aparte.h).
  visor_prueba::VisorPropio visor_propio = visor_prueba::Nuevo_Visor_Ventana();
  TVisor_Varnoxis& visor = *visor_propio;
  // Built from the viewer, so it must stay declared after it; members are destroyed in reverse,
  // and the document goes first.
  TDatos_Varnoxis datos{&visor_prueba::Comun(visor)};
  wxFrame* marco = nullptr;
  TCFrame_Arbol_Datos* panel = nullptr;
};

}  // namespace arbol_prueba

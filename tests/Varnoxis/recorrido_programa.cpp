// The program itself (its own main, every hook it binds) with a walker that acts as a user
// would once the files of the command line are open. VARNO_RECORRIDO says what it does:
//   "menus", "barras", "arbol"   every command of the menu bar, of the button bars, or of the
//                                data tree's context menus (one representative node per kind)
//   steps separated by ";"       "c:N" or "c:N,param" a command as from the menu, "t:KIND:N"
//                                tree command N on the first node of an element kind,
//                                "menu:KIND" the items of the context menu a right click on
//                                that node brings up,
//                                "s:KIND" select that node, "d:N" wait N ms, "cierra" close
//                                the main window, "r:cancel|yes|no|ok|escape|intro" how modal
//                                windows are answered from then on (cancel: as the window's
//                                close box; escape and intro: the key pressed),
//                                "enlaces" list the start-up hooks left unbound, "ayudas" the
//                                menu bar's items with their help, "ayudas_arbol" those of the
//                                data tree's popups, "web" the web panel's page, "titulo" the
//                                title bar, "caja" where the map box lies on the screen,
//                                "clic:X,Y" a left click on the map box's pixel, "clic_en:LON,LAT"
//                                one where the map shows that place, "donde:LON,LAT" where
//                                on the screen it shows it, "o:NAME=VALUE"
//                                a change made in the next Options (their rows are listed),
//                                "e:N" command N's state and help, "sub:N" the items of its
//                                submenu, "recientes" the recent files, "puntos" the points
//                                of every loaded track, "seleccion" the selected element
//                                and the data tree's selected nodes, "px:LAT,LON" the map
//                                box's pixel of a position, "nodos" the data tree's texts.
// One line per event on standard output: PASO before each command, MODAL for each modal
// window answered, POPUP for each popup menu the command brought up, SIN_ACCION when the
// viewer reported the command as having no action, COLGADO when a step did not end, ESTADO
// for "e:N".
#include <dlfcn.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>
#include <wx/generic/treectlg.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/vista/idc_gps.h"
#include "forms/comun/property_table.h"
#include "forms/comun/tcFrame_Arbol.h"
#include "forms/comun/tcFrame_Propiedades.h"
#include "forms/comun/tcFrame_Web_Navigator.h"
#include "forms/wx/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/Unit_Form_Opciones_New.h"
#include "forms/wx/barras_dibujadas.h"
#include "forms/wx/frame_2d.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_Frame_Arbol_Datos.h"
#include "forms/wx/wx_GestorFrames_Anclados.h"
#include "forms/wx/wx_main_frame.h"
#include "forms/wx/wx_menu_varno.h"
#include "forms/wx/wx_toolbar_varno.h"
#include "forms/wx/wx_vcl_Form.h"

int varnoxis_main(int argc, char** argv);

namespace {

void Linea(const std::string& t) {
  std::fprintf(stdout, "%s\n", t.c_str());
  std::fflush(stdout);
}

std::string Texto(const wxString& s) {
  std::string t = s.utf8_str().data();
  for (char& c : t)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return t;
}

// ---- the watchdog: a step that does not end in time ends the program.
std::atomic<long long> inicio_paso{0};
std::atomic<int> segundos_limite{60};
char paso_actual[512] = "";

long long Ahora_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Vigilante() {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long long t = inicio_paso.load();
    if (t && Ahora_ms() - t > segundos_limite.load() * 1000LL) {
      std::fprintf(stdout, "COLGADO %s\n", paso_actual);
      std::fflush(stdout);
      _exit(3);
    }
  }
}

// ---- one command to run, with where it came from.
struct TPaso {
  std::string origen;  // menu, barra, arbol or guion
  int comanda = -1;
  std::string parametro;
  std::string texto;
  int tipo_nodo = -2;  // the tree: the element kind of the node; -1 the tree's root
  std::function<void()> accion;  // other steps of a script
};

MyFrame* Marco() { return wxTheApp ? dynamic_cast<MyFrame*>(wxTheApp->GetTopWindow()) : nullptr; }

class Recorrido_Programa : public wxTimer {
 public:
  Recorrido_Programa(std::string orden, std::vector<std::string> ficheros) : orden(std::move(orden)), ficheros(std::move(ficheros)) {}

  // ---- modal windows and popup menus
  // Runs every 40 ms, also inside the modal loops the commands start.
  struct Cerrador : wxTimer {
    explicit Cerrador(Recorrido_Programa& r) : r(r) {}
    void Notify() override { r.Cierra_Modales(); }
    Recorrido_Programa& r;
  };

  // Every modal window the toolkit shows passes here (message boxes, file choosers, forms).
  struct Gancho : wxModalDialogHook {
    int Enter(wxDialog* d) override {
      pila.push_back(d);
      entradas.push_back(++cuenta);
      return wxID_NONE;
    }
    void Exit(wxDialog* d) override {
      for (size_t i = pila.size(); i-- > 0;)
        if (pila[i] == d) {
          pila.erase(pila.begin() + (long)i);
          entradas.erase(entradas.begin() + (long)i);
        }
    }
    std::vector<wxDialog*> pila;
    // Which showing each is: a new dialog may take the address of one gone.
    std::vector<int> entradas;
    int cuenta = 0;
  };
  Gancho gancho;

  void Cierra_Modales() {
    if (gancho.pila.empty()) return;
    wxDialog* d = gancho.pila.back();
    const int entrada = gancho.entradas.back();
    // A progress window asks nothing: a user waits for its job, since closing it or pressing
    // Escape cancels it. So are the command line's files waited for before the walk, and so is
    // every job of a walk that answers its windows otherwise than by cancelling; on a slow
    // machine the window shows for jobs that end before it on a fast one.
    if (dynamic_cast<TForm_Esperar_Proceso*>(d) && (!recogido || respuesta != wxID_CANCEL)) return;
    if (d != visto || entrada != entrada_vista) {
      visto = d;
      entrada_vista = entrada;
      cerrado = nullptr;
      intentos = 0;
      std::string t = "MODAL " + Texto(d->GetTitle());
      // A message box says what it says.
      for (wxWindow* h : d->GetChildren())
        if (h->IsKindOf(wxCLASSINFO(wxStaticText))) t += " | " + Texto(h->GetLabel());
      if (auto* m = dynamic_cast<wxMessageDialogBase*>(d)) t += " | " + Texto(m->GetMessage());
      Linea(t);
      // Whose modal window it is, and whether it stays in front of it.
      wxWindow* padre = d->GetParent();
      Linea("PADRE " + std::string(padre ? Texto(padre->GetLabel()) : std::string("-")) + " | " + Texto(wxString(d->GetClassInfo()->GetClassName())) + " | encima=" +
            std::to_string(d->HasFlag(wxSTAY_ON_TOP) || d->HasFlag(wxFRAME_FLOAT_ON_PARENT) ? 1 : 0));
      modales++;
      if (auto* o = dynamic_cast<TForm_Opciones_New*>(d)) Opciones(*o);
    }
    // Left on screen a moment, as a user would read it (r:deja leaves it there).
    if (respuesta == -1 || ++intentos < 3) return;
    if (intentos > 60) {
      if (intentos == 61) Linea("NO_SE_CIERRA " + Texto(d->GetTitle()));
      return;
    }
    if (respuesta == -2 && intentos == 20) Linea("ESCAPE_SIN_EFECTO " + Texto(d->GetTitle()));
    if (respuesta == -3 && intentos == 20) Linea("INTRO_SIN_EFECTO " + Texto(d->GetTitle()));
    if ((respuesta == -2 || respuesta == -3) && intentos < 20) {
      // The key a user presses, through the display server, to the window that has the focus.
      if (intentos % 5 == 3) {
        d->Raise();
        d->SetFocus();
        wxUIActionSimulator().Char(respuesta == -2 ? WXK_ESCAPE : WXK_RETURN);
      }
    } else if (d == cerrado && intentos % 10 != 0) {
      // Asked to end: its loop ends on its own turn, or it is asked again a little later.
    } else if (dynamic_cast<wxFileDialog*>(d)) {
      // The toolkit's own chooser: its cancel.
      d->EndModal(wxID_CANCEL);
    } else if (dynamic_cast<wxMessageDialogBase*>(d) && !dynamic_cast<wxGenericMessageDialog*>(d)) {
      // A native message box runs the toolkit's own loop: its response.
      using TRespuesta = void (*)(void*, int);
      static TRespuesta respuesta_gtk = reinterpret_cast<TRespuesta>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
      // GTK_RESPONSE_CANCEL, GTK_RESPONSE_YES, GTK_RESPONSE_NO, GTK_RESPONSE_OK
      const int r = respuesta == wxID_YES ? -8 : respuesta == wxID_NO ? -9 : respuesta == wxID_OK ? -5 : -6;
      if (respuesta_gtk && d->m_widget) respuesta_gtk(d->m_widget, r);
    } else if (respuesta == wxID_CANCEL || intentos > 20) {
      d->Close();
    } else if (dynamic_cast<TForm*>(d)) {
      // The form's button of that answer, pressed; at the end of a walk "do not save".
      const int resultado = respuesta == wxID_OK ? 1 : respuesta == wxID_YES ? 6 : 7;
      wxButton* b = Boton(d, fin ? 7 : resultado);
      if (!b && (fin || resultado == 6)) b = Boton(d, fin ? 6 : 1);
      if (!b && fin) b = Boton(d, 1);
      if (b) {
        wxCommandEvent e(wxEVT_BUTTON, b->GetId());
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
      } else {
        d->Close();
      }
    } else {
      d->EndModal(respuesta);
    }
    cerrado = d;
  }

  // The rows of the Options as the panel lists them: the pending changes first, each the
  // choice of the row's list with that text, else typed as it stands. OPCION name | value,
  // and LISTA name | choices for the rows with a list.
  void Opciones(TForm_Opciones_New& o) {
    TPropertyTableQRB& tabla = o.Propiedades().Tabla();
    auto Valor = [](TElementoGPS& e, int campo) {
      TValCampo v;
      e.Retorna_Val_Campo_Global1(campo, v, false, true);
      return std::string(v.texto.c_str());
    };
    for (const auto& cambio : cambios_opciones)
      for (int i = 0; i < tabla.Numero(); i++) {
        TPropertyItemQRB& it = tabla.Item(i);
        auto* e = static_cast<TElementoGPS*>(it.datos);
        if (!e || cambio.first != it.nombre.c_str()) continue;
        TValCampo v;
        v.texto = cambio.second.c_str();
        v.tipo = 2;
        VectorP<TValCampo> lista(10, 10, true);
        if (e->Get_Lista_Campo(nullptr, it.id, lista))
          for (int k = 0; k < lista.Numero(); k++)
            if (lista.Existe(k) && cambio.second == lista[k].texto.c_str()) {
              v.numero = lista[k].numero;
              v.tipo = 1;
            }
        DString error;
        if (!e->Modifica_Campo_Global2(it.id, v, error)) Linea("OPCION_RECHAZADA " + cambio.first + " " + error.c_str());
      }
    cambios_opciones.clear();
    for (int i = 0; i < tabla.Numero(); i++) {
      TPropertyItemQRB& it = tabla.Item(i);
      auto* e = static_cast<TElementoGPS*>(it.datos);
      if (!e || it.caption) continue;
      Linea("OPCION " + std::string(it.nombre.c_str()) + " | " + Valor(*e, it.id));
      VectorP<TValCampo> lista(10, 10, true);
      if (!e->Get_Lista_Campo(nullptr, it.id, lista) || lista.Numero() > 40) continue;
      std::string l = "LISTA " + std::string(it.nombre.c_str());
      for (int k = 0; k < lista.Numero(); k++)
        if (lista.Existe(k)) l += " | " + std::string(lista[k].texto.c_str());
      Linea(l);
    }
  }
  std::vector<std::pair<std::string, std::string>> cambios_opciones;

  static wxButton* Boton(wxWindow* w, int resultado) {
    for (wxWindow* h : w->GetChildren()) {
      auto* b = dynamic_cast<wxButton*>(h);
      auto* c = dynamic_cast<TControl*>(h);
      if (b && c && c->dfm.ModalResult == resultado && b->IsShown()) return b;
      if (wxButton* r = Boton(h, resultado)) return r;
    }
    return nullptr;
  }

  // A popup menu opened: noted and taken down, as a click elsewhere would.
  void Popup(wxMenu* m) {
    Linea("POPUP");
    popups++;
    using TPopdown = void (*)(void*);
    static TPopdown popdown = reinterpret_cast<TPopdown>(dlsym(RTLD_DEFAULT, "gtk_menu_popdown"));
    wxWeakRef<wxMenu> ref(m);
    wxTheApp->CallAfter([ref]() {
      if (ref && popdown && ref->m_menu) popdown(ref->m_menu);
    });
  }

  // ---- the walk
  // From the first turn of the loop on: modal windows of the start-up are answered too.
  void Prepara() {
    gancho.Register();
    // A failed toolkit assertion is a fault to see, not a dialog to wait on.
    wxSetAssertHandler([](const wxString& f, int l, const wxString& fn, const wxString& c, const wxString& m) {
      Linea("ASERCION " + Texto(c) + " " + Texto(fn) + " " + Texto(f) + ":" + std::to_string(l) + " " + Texto(m));
    });
    cerrador = new Cerrador(*this);
    cerrador->Start(40);
    std::thread(Vigilante).detach();
    if (const char* s = std::getenv("VARNO_RECORRIDO_LIMITE")) segundos_limite = std::atoi(s);
    std::snprintf(paso_actual, sizeof paso_actual, "the start-up and the files of the command line");
    inicio_paso = Ahora_ms();
  }

  // The walk starts on its timer once no modal window of the start-up is left: a user cannot
  // reach the menus before.
  void Empieza() { Start(50, wxTIMER_ONE_SHOT); }

  void Recoge() {
    recogido = true;
    Espera_Procesos();
    MyFrame* m = Marco();
    if (!m) {
      Linea("SIN_VENTANA");
      std::exit(4);
    }
    // The size a user gives the window on a screen of this size.
    m->SetSize(0, 0, 1280, 900);
    Asienta();
    Cuenta_Base();
    if (orden == "menus") Recoge_Menus();
    else if (orden == "barras") Recoge_Barras();
    else if (orden == "arbol") Recoge_Arbol();
    else Lee_Guion();
    Linea("PASOS " + std::to_string(pasos.size()));
  }

  void Notify() override {
    if (!gancho.pila.empty()) {
      Start(50, wxTIMER_ONE_SHOT);
      return;
    }
    if (!recogido) {
      Recoge();
      if (Marco()) Start(10, wxTIMER_ONE_SHOT);
      return;
    }
    if (siguiente >= pasos.size()) {
      inicio_paso = 0;
      Linea("FIN " + std::to_string(pasos.size()) + " modales=" + std::to_string(modales) +
            " popups=" + std::to_string(popups));
      if (orden == "menus" || orden == "barras" || orden == "arbol") {
        // The walk ends as a user ends: the window's close, yes to its questions, nothing saved.
        respuesta = wxID_YES;
        fin = true;
        if (MyFrame* m = Marco()) m->Close();
      }
      return;
    }
    TPaso& p = pasos[siguiente++];
    espera = 5;
    Ejecuta(p);
    if (Marco()) Start(espera, wxTIMER_ONE_SHOT);
  }

  void Ejecuta(TPaso& p) {
    MyFrame* m = Marco();
    if (!m) return;
    std::snprintf(paso_actual, sizeof paso_actual, "%s %d %s %s", p.origen.c_str(), p.comanda, p.parametro.c_str(),
                  p.texto.c_str());
    inicio_paso = Ahora_ms();
    if (p.accion) {
      Linea("PASO " + std::string(paso_actual));
      p.accion();
    } else {
      TVisor_Varnoxiswx& v = m->Visor();
      v.ultima_sin_accion = -1;
      bool hecho = false;
      if (p.origen == "menu") hecho = Ejecuta_Menu(*m, p);
      else if (p.origen == "barra") hecho = Ejecuta_Barra(*m, p);
      else if (p.origen == "arbol") hecho = Ejecuta_Arbol(*m, p);
      else hecho = Ejecuta_Guion(*m, p);
      if (hecho && Marco() && Marco()->Visor().ultima_sin_accion == p.comanda)
        Linea("SIN_ACCION " + std::to_string(p.comanda) + " " + p.origen + " " + p.texto);
    }
    Asienta();
    inicio_paso = 0;
    if (Marco()) Reabre();
  }

  // Lets the window settle: pending events, then the slow processes a command started.
  void Asienta() {
    for (int i = 0; i < 3 && wxTheApp; i++) wxTheApp->Yield(true);
    Espera_Procesos();
  }

  void Espera_Procesos() {
    const long long fin = Ahora_ms() + 30000;
    while (Procesos_Lentos_On() && Ahora_ms() < fin) {
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // ---- the document: what the walk works on stays open
  struct TCuentas {
    int tracks = 0, balizas = 0, rutas = 0, mapas = 0;
  };
  TCuentas Cuenta() {
    TCuentas c;
    if (MyFrame* m = Marco()) {
      TDatos_Varnoxis& d = m->Datos();
      // Lists may keep the slot of an element gone.
      auto n = [](auto& v) {
        int k = 0;
        for (int i = 0; i < v.Numero(); i++) k += v.Existe(i) ? 1 : 0;
        return k;
      };
      c.tracks = n(d.vuelos.vuelos);
      c.balizas = n(d.balizas.ficheros);
      c.rutas = n(d.rutas.rutas);
      // The map set keeps an empty placeholder while no map is open.
      for (int i = 0; i < d.charts.VecCharts.Numero(); i++)
        if (d.charts.VecCharts.Existe(i) && !d.charts.VecCharts[i].MapaVacio) c.mapas++;
    }
    return c;
  }
  void Cuenta_Base() {
    base = Cuenta();
    Linea("DOCUMENTO tracks=" + std::to_string(base.tracks) + " waypoints=" + std::to_string(base.balizas) +
          " routes=" + std::to_string(base.rutas) + " maps=" + std::to_string(base.mapas));
  }
  // The files of the command line, in the order track, waypoints, route, map: whichever of
  // them a command closed opens again.
  void Reabre() {
    if (orden != "menus" && orden != "barras" && orden != "arbol") return;
    const TCuentas c = Cuenta();
    const bool falta[4] = {c.tracks < base.tracks, c.balizas < base.balizas, c.rutas < base.rutas,
                           c.mapas < base.mapas};
    Vector<TStringNomFitx> lista(0, 4);
    for (size_t i = 0; i < ficheros.size() && i < 4; i++)
      if (falta[i]) lista.Anyade(-1) = TStringNomFitx(ficheros[i].c_str());
    if (lista.Numero() == 0) return;
    Linea("REABRE " + std::to_string(lista.Numero()));
    inicio_paso = Ahora_ms();
    std::snprintf(paso_actual, sizeof paso_actual, "reopening the files");
    Marco()->Visor().Abre_Archivos(lista, nullptr, false, -1, nullptr);
    Asienta();
    inicio_paso = 0;
  }

  // ---- the menu bar
  void Recoge_Menu(wxMenu* menu, const std::string& camino) {
    for (wxMenuItem* it : menu->GetMenuItems()) {
      if (it->IsSeparator()) continue;
      const std::string texto = camino + "/" + Texto(it->GetItemLabelText());
      if (it->GetSubMenu()) {
        Recoge_Menu(it->GetSubMenu(), texto);
        continue;
      }
      TPaso p;
      p.origen = "menu";
      int c = it->GetId();
      DString par;
      MenuVarnoM.GetCommandString(c, par);
      p.comanda = c;
      p.parametro = par.c_str();
      p.texto = texto;
      Anyade(p);
    }
  }
  void Recoge_Menus() {
    wxMenuBar* barra = Marco()->GetMenuBar();
    if (!barra) return;
    for (size_t i = 0; i < barra->GetMenuCount(); i++) Recoge_Menu(barra->GetMenu(i), Texto(barra->GetMenuLabelText(i)));
    // Leaving the program comes last, by the window's own close.
    std::vector<TPaso> resto;
    for (TPaso& p : pasos)
      if (p.comanda != 506) resto.push_back(p);
    pasos.swap(resto);
  }
  static wxMenuItem* Busca_Item(wxMenu* menu, int comanda, const std::string& parametro) {
    for (wxMenuItem* it : menu->GetMenuItems()) {
      if (it->GetSubMenu()) {
        if (wxMenuItem* r = Busca_Item(it->GetSubMenu(), comanda, parametro)) return r;
        continue;
      }
      int c = it->GetId();
      DString par;
      MenuVarnoM.GetCommandString(c, par);
      if (c == comanda && parametro == par.c_str()) return it;
    }
    return nullptr;
  }
  bool Ejecuta_Menu(MyFrame& m, TPaso& p) {
    m.Actu_Menu_Config();
    wxMenuItem* it = nullptr;
    if (wxMenuBar* barra = m.GetMenuBar())
      for (size_t i = 0; i < barra->GetMenuCount() && !it; i++) it = Busca_Item(barra->GetMenu(i), p.comanda, p.parametro);
    if (!it) {
      Linea("NO_EN_MENU " + std::to_string(p.comanda) + " " + p.texto);
      return false;
    }
    if (!it->IsEnabled()) {
      Linea("DESACTIVADO " + std::to_string(p.comanda) + " " + p.texto);
      return false;
    }
    Linea("PASO " + std::string(paso_actual));
    wxCommandEvent e(wxEVT_MENU, it->GetId());
    e.SetEventObject(&m);
    if (it->IsCheckable()) e.SetInt(it->IsChecked() ? 0 : 1);
    m.ProcessWindowEvent(e);
    return true;
  }

  // ---- the button bars of the main window and of the map views
  static void Tiras(wxWindow* w, std::vector<TFrame_ToolBarVarno*>& r) {
    if (auto* t = dynamic_cast<TFrame_ToolBarVarno*>(w)) r.push_back(t);
    for (wxWindow* h : w->GetChildren()) Tiras(h, r);
  }
  static std::vector<TFrame_ToolBarVarno*> Tiras() {
    std::vector<TFrame_ToolBarVarno*> r;
    for (wxWindow* w : wxTopLevelWindows) Tiras(w, r);
    return r;
  }
  void Recoge_Barras() {
    std::vector<TFrame_ToolBarVarno*> tiras = Tiras();
    for (size_t t = 0; t < tiras.size(); t++)
      for (size_t b = 0; b < tiras[t]->Pila().barras.size(); b++) {
        TToolBarQRB* barra = tiras[t]->Pila().barras[b].get();
        // A bar a user does not see (the 3D one in 2D, polyline editing outside it) is not walked.
        if (!barra || !barra->visible || !tiras[t]->IsShownOnScreen()) continue;
        for (auto& tool : barra->tools) {
          if (tool->tipo != TToolButtonQRB::Boton) continue;
          TPaso p;
          p.origen = "barra";
          int id = -1;
          DString par;
          TFrame_ToolBarVarno::GetCommandButton(tool->comanda.c_str(), id, par);
          p.comanda = id;
          p.parametro = tool->comanda.c_str();
          p.texto = std::to_string(t) + "/" + std::to_string(b) + " " + tool->caption.c_str();
          Anyade(p);
        }
      }
  }
  bool Ejecuta_Barra(MyFrame&, TPaso& p) {
    for (TFrame_ToolBarVarno* t : Tiras()) {
      t->Actu_Botones();
      for (auto& barra : t->Pila().barras) {
        if (!barra || !barra->visible) continue;
        for (auto& tool : barra->tools) {
          if (tool->tipo != TToolButtonQRB::Boton || p.parametro != tool->comanda.c_str()) continue;
          if (!tool->visible || !tool->enabled) {
            Linea("DESACTIVADO " + std::to_string(p.comanda) + " " + p.texto);
            return false;
          }
          Linea("PASO " + std::string(paso_actual));
          // What a release on the button runs.
          if (t->Pila().fn_Ejecuta) t->Pila().fn_Ejecuta(p.parametro.c_str());
          return true;
        }
      }
    }
    Linea("NO_EN_BARRA " + std::to_string(p.comanda) + " " + p.texto);
    return false;
  }

  // ---- the data tree's context menus
  static TCFrame_Arbol_Datos* Arbol(MyFrame& m) {
    TCFrame_Arbol_Datos* a = m.Gestor() ? m.Gestor()->Busca<TCFrame_Arbol_Datos>() : nullptr;
    if (!a) {
      m.Click_Command_Vistas_Ver_Arbol_Datos();
      a = m.Gestor() ? m.Gestor()->Busca<TCFrame_Arbol_Datos>() : nullptr;
    }
    return a;
  }
  // The first node, in tree order, whose element is of the kind (-1: the root's first child).
  static wxTreeItemId Nodo(TCFrame_Arbol_Datos& a, int tipo) {
    wxGenericTreeCtrl* t = a.Arbol();
    if (!t) return wxTreeItemId();
    std::vector<wxTreeItemId> cola{t->GetRootItem()};
    while (!cola.empty()) {
      wxTreeItemId n = cola.front();
      cola.erase(cola.begin());
      if (!n.IsOk()) continue;
      TElementoGPS* e = a.GetElementoGPS(n);
      if (e && n != t->GetRootItem() && (tipo == -1 || e->Tipo() == tipo)) return n;
      if (t->ItemHasChildren(n)) a.Expand(n);
      wxTreeItemIdValue c;
      for (wxTreeItemId h = t->GetFirstChild(n, c); h.IsOk(); h = t->GetNextChild(n, c)) cola.push_back(h);
    }
    return wxTreeItemId();
  }
  // What the tree's popup shows and what it answers.
  static inline std::vector<std::pair<int, std::string>>* recogidos = nullptr;
  static inline int elegido = wxID_NONE;
  static void Recoge_Items(wxMenu& m, const std::string& camino, std::vector<std::pair<int, std::string>>& r) {
    for (wxMenuItem* it : m.GetMenuItems()) {
      if (it->IsSeparator()) continue;
      const std::string t = camino + "/" + Texto(it->GetItemLabelText());
      if (it->GetSubMenu()) Recoge_Items(*it->GetSubMenu(), t, r);
      else if (it->IsEnabled()) r.push_back({it->GetId(), t});
    }
  }
  // "ayudas_arbol": the popup's items are printed with their help instead.
  // and what the main window's status bar shows while the pointer is over the item.
  static inline int tipo_ayudas = -2;
  static void Imprime_Ayudas(wxWindow* w, wxMenu& m, const std::string& camino) {
    for (wxMenuItem* it : m.GetMenuItems()) {
      if (it->IsSeparator()) continue;
      const std::string t = camino + " > " + Texto(it->GetItemLabelText());
      wxMenuEvent ev(wxEVT_MENU_HIGHLIGHT, it->GetId(), &m);
      wxMenu::ProcessMenuEvent(&m, ev, w);
      const wxStatusBar* sb = Marco() ? Marco()->GetStatusBar() : nullptr;
      Linea("POPUP_MENU " + std::to_string(tipo_ayudas) + t + " | " + Texto(it->GetHelp()) + " | " +
            (sb ? Texto(sb->GetStatusText(0)) : std::string()) + (it->GetSubMenu() ? " | submenu" : " | item"));
      if (it->GetSubMenu()) Imprime_Ayudas(w, *it->GetSubMenu(), t);
    }
  }
  static int Popup_Arbol(wxWindow* w, wxMenu& m, const wxPoint&) {
    if (tipo_ayudas != -2) {
      Imprime_Ayudas(w, m, "");
      wxMenuEvent fin(wxEVT_MENU_CLOSE, wxID_ANY, &m);
      wxMenu::ProcessMenuEvent(&m, fin, w);
      return wxID_NONE;
    }
    if (recogidos) Recoge_Items(m, "", *recogidos);
    return elegido;
  }
  // Selects the node and asks for its menu as a right click does: the tree's item event,
  // then the toolkit's context request that follows it.
  static bool Clic_Derecho(TCFrame_Arbol_Datos& a, wxTreeItemId n) {
    wxGenericTreeCtrl* t = a.Arbol();
    if (!t || !n.IsOk()) return false;
    t->UnselectAll();
    t->SelectItem(n);
    wxTheApp->Yield(true);
    wxRect r;
    t->GetBoundingRect(n, r, true);
    const wxPoint p(r.x + 2, r.y + r.height / 2);
    wxTreeEvent e(wxEVT_TREE_ITEM_MENU, t, n);
    e.SetPoint(p);
    t->ProcessWindowEvent(e);
    wxContextMenuEvent c(wxEVT_CONTEXT_MENU, t->GetId(), t->ClientToScreen(p));
    c.SetEventObject(t);
    t->ProcessWindowEvent(c);
    return true;
  }
  void Recoge_Arbol() {
    MyFrame& m = *Marco();
    TCFrame_Arbol_Datos* a = Arbol(m);
    if (!a) return;
    TFrame_Arbol_Datos::fn_Popup = Popup_Arbol;
    // One node of each element kind, in tree order.
    std::vector<int> tipos;
    wxGenericTreeCtrl* t = a->Arbol();
    std::vector<wxTreeItemId> cola{t->GetRootItem()};
    while (!cola.empty()) {
      wxTreeItemId n = cola.front();
      cola.erase(cola.begin());
      if (!n.IsOk()) continue;
      TElementoGPS* e = a->GetElementoGPS(n);
      if (e && n != t->GetRootItem()) {
        bool nuevo = true;
        for (int k : tipos) nuevo = nuevo && k != e->Tipo();
        if (nuevo) tipos.push_back(e->Tipo());
      }
      if (t->ItemHasChildren(n)) a->Expand(n);
      wxTreeItemIdValue c;
      for (wxTreeItemId h = t->GetFirstChild(n, c); h.IsOk(); h = t->GetNextChild(n, c)) cola.push_back(h);
    }
    for (int k : tipos) {
      std::vector<std::pair<int, std::string>> items;
      recogidos = &items;
      elegido = wxID_NONE;
      Clic_Derecho(*a, Nodo(*a, k));
      recogidos = nullptr;
      for (auto& it : items) {
        TPaso p;
        p.origen = "arbol";
        int c = it.first;
        DString par;
        MenuVarnoM.GetCommandString(c, par);
        p.comanda = c;
        p.parametro = par.c_str();
        p.texto = "kind " + std::to_string(k) + " " + it.second;
        p.tipo_nodo = k;
        Anyade(p);
      }
    }
    // The tree's own popup of the walk may not linger.
    wxTheApp->Yield(true);
  }
  bool Ejecuta_Arbol(MyFrame& m, TPaso& p) {
    TCFrame_Arbol_Datos* a = Arbol(m);
    wxTreeItemId n = a ? Nodo(*a, p.tipo_nodo) : wxTreeItemId();
    if (!n.IsOk()) {
      Linea("SIN_NODO " + std::to_string(p.tipo_nodo) + " " + p.texto);
      return false;
    }
    // The item of the menu as it is now, by command and parameter.
    std::vector<std::pair<int, std::string>> items;
    recogidos = &items;
    elegido = wxID_NONE;
    Clic_Derecho(*a, n);
    recogidos = nullptr;
    int id = wxID_NONE;
    for (auto& it : items) {
      int c = it.first;
      DString par;
      MenuVarnoM.GetCommandString(c, par);
      if (c == p.comanda && p.parametro == par.c_str()) id = it.first;
    }
    if (id == wxID_NONE) {
      Linea("DESACTIVADO " + std::to_string(p.comanda) + " " + p.texto);
      return false;
    }
    Linea("PASO " + std::string(paso_actual));
    elegido = id;
    Clic_Derecho(*a, n);
    elegido = wxID_NONE;
    return true;
  }

  // ---- scripts
  static int Tipo_Nombre(const std::string& s) {
    if (s == "track") return TIPO_OBJ_TRACK;
    if (s == "ruta") return TIPO_OBJ_RUTA;
    if (s == "baliza") return TIPO_OBJ_BALIZA;
    if (s == "balizas") return TIPO_OBJ_BALIZAS;
    if (s == "mapa") return TIPO_OBJ_MAPA;
    return std::atoi(s.c_str());
  }
  void Lee_Guion() {
    std::string g = orden;
    size_t i = 0;
    while (i <= g.size()) {
      size_t f = g.find(';', i);
      if (f == std::string::npos) f = g.size();
      const std::string s = g.substr(i, f - i);
      i = f + 1;
      if (s.empty()) continue;
      TPaso p;
      p.origen = "guion";
      p.texto = s;
      if (s.rfind("c:", 0) == 0) {
        const std::string r = s.substr(2);
        const size_t coma = r.find(',');
        p.comanda = std::atoi(r.c_str());
        if (coma != std::string::npos) p.parametro = r.substr(coma + 1);
      } else if (s.rfind("t:", 0) == 0) {
        const std::string r = s.substr(2);
        const size_t dos = r.find(':');
        p.origen = "arbol";
        p.tipo_nodo = Tipo_Nombre(r.substr(0, dos));
        p.comanda = std::atoi(r.substr(dos + 1).c_str());
        // The tree's items carry their own parameters: the first item of the command.
        p.accion = [this, p]() mutable {
          p.accion = nullptr;
          MyFrame* m = Marco();
          TCFrame_Arbol_Datos* a = m ? Arbol(*m) : nullptr;
          if (!a) return;
          TFrame_Arbol_Datos::fn_Popup = Popup_Arbol;
          std::vector<std::pair<int, std::string>> items;
          recogidos = &items;
          elegido = wxID_NONE;
          Clic_Derecho(*a, Nodo(*a, p.tipo_nodo));
          recogidos = nullptr;
          for (auto& it : items) {
            int c = it.first;
            DString par;
            MenuVarnoM.GetCommandString(c, par);
            if (c != p.comanda) continue;
            elegido = it.first;
            m->Visor().ultima_sin_accion = -1;
            Clic_Derecho(*a, Nodo(*a, p.tipo_nodo));
            elegido = wxID_NONE;
            if (Marco() && Marco()->Visor().ultima_sin_accion == p.comanda)
              Linea("SIN_ACCION " + std::to_string(p.comanda) + " arbol");
            return;
          }
          Linea("DESACTIVADO " + std::to_string(p.comanda) + " arbol");
        };
      } else if (s.rfind("menu:", 0) == 0) {
        // The items of the context menu of the first node of an element kind, as a right
        // click on it brings up: MENU_ARBOL kind | item | item...
        const int tipo = Tipo_Nombre(s.substr(5));
        p.accion = [tipo]() {
          MyFrame* m = Marco();
          TCFrame_Arbol_Datos* a = m ? Arbol(*m) : nullptr;
          wxTreeItemId n = a ? Nodo(*a, tipo) : wxTreeItemId();
          if (!n.IsOk()) {
            Linea("SIN_NODO " + std::to_string(tipo));
            return;
          }
          TFrame_Arbol_Datos::fn_Popup = Popup_Arbol;
          std::vector<std::pair<int, std::string>> items;
          recogidos = &items;
          elegido = wxID_NONE;
          // A right click through the display server on the node's label, as a user gives it:
          // the tree selects the node (or leaves an already selected one) by itself.
          wxGenericTreeCtrl* t = a->Arbol();
          t->EnsureVisible(n);
          wxTheApp->Yield(true);
          wxRect r;
          t->GetBoundingRect(n, r, true);
          wxUIActionSimulator u;
          u.MouseMove(t->ClientToScreen(wxPoint(r.x + std::min(r.width / 2, 20), r.y + r.height / 2)));
          wxTheApp->Yield(true);
          u.MouseClick(wxMOUSE_BTN_RIGHT);
          for (int k = 0; k < 20 && items.empty(); k++) {
            wxMilliSleep(10);
            wxTheApp->Yield(true);
          }
          recogidos = nullptr;
          std::string l = "MENU_ARBOL " + std::to_string(tipo) + " |";
          for (auto& it : items) l += " " + it.second + " |";
          Linea(l);
        };
      } else if (s.rfind("s:", 0) == 0) {
        const int tipo = Tipo_Nombre(s.substr(2));
        p.accion = [tipo]() {
          MyFrame* m = Marco();
          TCFrame_Arbol_Datos* a = m ? Arbol(*m) : nullptr;
          wxTreeItemId n = a ? Nodo(*a, tipo) : wxTreeItemId();
          if (n.IsOk()) {
            a->Arbol()->UnselectAll();
            a->Arbol()->SelectItem(n);
          } else {
            Linea("SIN_NODO " + std::to_string(tipo));
          }
        };
      } else if (s.rfind("d:", 0) == 0) {
        const int ms = std::atoi(s.c_str() + 2);
        // The program's own loop runs meanwhile (idle animation included): the next step waits.
        p.accion = [this, ms]() { espera = ms; };
      } else if (s.rfind("r:", 0) == 0) {
        const std::string r = s.substr(2);
        const int id = r == "yes" ? wxID_YES : r == "no" ? wxID_NO : r == "ok" ? wxID_OK : r == "deja" ? -1 : r == "escape" ? -2 : r == "intro" ? -3 : wxID_CANCEL;
        p.accion = [this, id]() { respuesta = id; };
      } else if (s == "vista") {
        // The corners of the map view: west north east south, in degrees.
        p.accion = []() {
          MyFrame* m = Marco();
          IDC_Varnoxis* v = m ? m->Visor().vista : nullptr;
          if (!v) return;
          const TRectIG r = v->GetClientRect();
          TPuntoCoord a, b;
          if (!v->cvar_inv(TPointIG(r.left, r.top), a) || !v->cvar_inv(TPointIG(r.right, r.bottom), b)) return;
          char t[200];
          std::snprintf(t, sizeof t, "VISTA %.6f %.6f %.6f %.6f 3d=%d tilt=%.3f", a.Lon(), a.Lat(), b.Lon(), b.Lat(),
                        v->modo3D, v->anguloX);
          Linea(t);
        };
      } else if (s.rfind("e:", 0) == 0) {
        // A command's state as its menu item shows it after the update pass: enabled, checked
        // and the help the status bar shows while the pointer is over it; a command of no menu
        // as the viewer answers, with the reason it keeps.
        const int comanda = std::atoi(s.c_str() + 2);
        p.accion = [comanda]() {
          MyFrame* m = Marco();
          if (!m) return;
          m->Actu_Menu_Config();
          wxMenuItem* it = nullptr;
          if (wxMenuBar* barra = m->GetMenuBar())
            for (size_t i = 0; i < barra->GetMenuCount() && !it; i++) it = Busca_Item(barra->GetMenu(i), comanda, "");
          std::string t = "ESTADO " + std::to_string(comanda);
          if (it) {
            t += " menu=1 enabled=" + std::to_string(it->IsEnabled() ? 1 : 0) +
                 " checked=" + std::to_string(it->IsCheckable() && it->IsChecked() ? 1 : 0) + " | " + Texto(it->GetHelp());
          } else {
            int tipo = 0, valor = 0;
            bool visible = true, enabled = true;
            m->Visor().Obten_Estado_Boton_2((TComandasVarnoxis)comanda, tipo, valor, visible, enabled, nullptr);
            DString motivo;
            if (!enabled) m->Visor().Motivo_Desactivada((TComandasVarnoxis)comanda, motivo);
            t += " menu=0 enabled=" + std::to_string(enabled ? 1 : 0) + " checked=" + std::to_string(tipo == 1 && valor) +
                 " | " + (motivo.c_str() ? motivo.c_str() : "");
          }
          Linea(t);
        };
      } else if (s.rfind("sub:", 0) == 0) {
        // The submenu of the menu bar's item of command N: whether it can open and its items.
        const int comanda = std::atoi(s.c_str() + 4);
        p.accion = [comanda]() {
          MyFrame* m = Marco();
          wxMenuBar* barra = m ? m->GetMenuBar() : nullptr;
          if (!barra) return;
          m->Actu_Menu_Config();
          std::function<wxMenuItem*(wxMenu*)> busca = [&](wxMenu* menu) -> wxMenuItem* {
            for (wxMenuItem* it : menu->GetMenuItems()) {
              if (!it->GetSubMenu()) continue;
              if (it->GetId() == comanda) return it;
              if (wxMenuItem* r = busca(it->GetSubMenu())) return r;
            }
            return nullptr;
          };
          wxMenuItem* it = nullptr;
          for (size_t i = 0; i < barra->GetMenuCount() && !it; i++) it = busca(barra->GetMenu(i));
          std::string t = "SUBMENU " + std::to_string(comanda);
          if (it) {
            t += " enabled=" + std::to_string(it->IsEnabled() ? 1 : 0) + " |";
            for (wxMenuItem* h : it->GetSubMenu()->GetMenuItems()) t += " " + Texto(h->GetItemLabelText()) + " |";
          } else {
            t += " none";
          }
          Linea(t);
        };
      } else if (s == "recientes") {
        // How many files the list of recent files holds.
        p.accion = []() {
          int n = 0;
          for (int i = 0; i < TConfigRecent::NumEntradas; i++) n += Config.RecentFiles.recent.ItemVisible(i) ? 1 : 0;
          Linea("RECIENTES " + std::to_string(n));
        };
      } else if (s == "cuenta") {
        p.accion = [this]() {
          const TCuentas c = Cuenta();
          MyFrame* m = Marco();
          Linea("DOCUMENTO tracks=" + std::to_string(c.tracks) + " waypoints=" + std::to_string(c.balizas) +
                " routes=" + std::to_string(c.rutas) + " maps=" + std::to_string(c.mapas) +
                " live=" + std::to_string(m && m->Datos().flota.EsActivo() ? 1 : 0) +
                " reliefs=" + std::to_string(m ? m->Datos().relieves.Numero_Propios() : 0));
        };
      } else if (s == "play") {
        // The playback state, the clock and where the selected mobile stands.
        p.accion = []() {
          MyFrame* m = Marco();
          if (!m) return;
          TDatos_Varnoxis& d = m->Datos();
          TDatosGPSActual fix;
          const bool hay = d.flota.Ultimo(fix) && fix.tiene_posicion;
          char t[200];
          std::snprintf(t, sizeof t, "PLAY estado=%d reloj=%.0f movil=%d %.6f %.6f", m->Visor().Estado_Play(),
                        d.animador.reloj.Segs1970(), hay ? 1 : 0, hay ? fix.posicion.Lon() : 0.0,
                        hay ? fix.posicion.Lat() : 0.0);
          Linea(t);
        };
      } else if (s == "seleccion") {
        // The selected element as the document holds it, and the data tree's selected nodes:
        // SELECCION kind name | kind name |...
        p.accion = []() {
          MyFrame* m = Marco();
          TCFrame_Arbol_Datos* a = m ? Arbol(*m) : nullptr;
          if (!a) return;
          auto Nombre = [](TElementoGPS* e) {
            return e ? std::to_string(e->Tipo()) + " " + e->nombre.nom_fitx_ext().c_str() : std::string("-");
          };
          std::string l = "SELECCION " + Nombre(m->Datos().GetElemSelect()) + " |";
          VectorP<TElementoGPS> lista(0, 4, false);
          a->GetSelectedElems(lista);
          for (int i = 0; i < lista.Numero(); i++)
            if (lista.Existe(i)) l += " " + Nombre(&lista[i]) + " |";
          Linea(l);
        };
      } else if (s == "puntos") {
        // Every point of every loaded track: PUNTO file index longitude latitude.
        p.accion = []() {
          MyFrame* m = Marco();
          if (!m) return;
          TDatos_Varnoxis& d = m->Datos();
          for (int t = 0; t < d.vuelos.vuelos.Numero(); t++) {
            if (!d.vuelos.vuelos.Existe(t)) continue;
            TVolGPS& v = d.vuelos.vuelos[t];
            for (int i = 0; i < v.NumeroPuntos(); i++) {
              if (!v.PuntoExiste(i)) continue;
              char l[160];
              std::snprintf(l, sizeof l, " %d %.7f %.7f", i, v[i].coord.Lon(), v[i].coord.Lat());
              Linea("PUNTO " + std::string(v.nombre.nom_fitx_ext().c_str()) + l);
            }
          }
        };
      } else if (s == "campos") {
        // The track list's columns for every loaded track: heading and value as the list shows them.
        p.accion = []() {
          MyFrame* m = Marco();
          if (!m) return;
          TCampos campos;
          campos.Set_Campos_ListaTracks();
          TDatos_Varnoxis& d = m->Datos();
          for (int t = 0; t < d.vuelos.vuelos.Numero(); t++) {
            if (!d.vuelos.vuelos.Existe(t)) continue;
            TVolGPS& v = d.vuelos.vuelos[t];
            for (int i = 0; i < campos.Numero(); i++) {
              if (!campos.Existe(i)) continue;
              const TEnumCampo f = campos[i].campo;
              DString titulo;
              Abreviacion_Campo(f, titulo);
              TValCampo val;
              v.Retorna_Val_Campo_Global1(f, val, false, false);  // as the list asks
              Linea("CAMPO " + std::string(v.nombre.nom_fitx_ext().c_str()) + " " + std::to_string(f) + " " +
                    titulo.c_str() + " | " + val.texto.c_str() + " | " + std::to_string(val.numero));
            }
          }
        };
      } else if (s == "props") {
        // The docked properties panel: the element it shows, its rows and whether it painted.
        p.accion = []() {
          MyFrame* m = Marco();
          TCFrame_Propiedades* pp = m && m->Gestor() ? m->Gestor()->Busca<TCFrame_Propiedades>() : nullptr;
          if (!pp) {
            Linea("PROPS none");
            return;
          }
          if (pp->GetFrame()) pp->GetFrame()->Update();
          DString nombre;
          if (pp->GetElem()) pp->GetElem()->Nom__Elemento(nombre);
          const TRectIG& c = pp->Tabla().cliente;
          Linea("PROPS kind=" + std::to_string(pp->GetElem() ? pp->GetElem()->Tipo() : -1) + " rows=" +
                std::to_string(pp->Tabla().Numero()) + " painted=" + std::to_string(c.right > c.left ? 1 : 0) +
                " " + nombre.c_str());
        };
      } else if (s.rfind("tecla:", 0) == 0) {
        // A key pressed on the data tree, through the display server.
        const int k = std::atoi(s.c_str() + 6);
        p.accion = [k]() {
          MyFrame* m = Marco();
          TCFrame_Arbol_Datos* a = m ? Arbol(*m) : nullptr;
          if (!a || !a->Arbol()) return;
          a->Arbol()->SetFocus();
          wxTheApp->Yield(true);
          wxUIActionSimulator().Char(k);
        };
      } else if (s.rfind("foto:", 0) == 0) {
        // The screen as a user sees it, into a picture file.
        const std::string f = s.substr(5);
        p.accion = [f]() {
          if (MyFrame* m = Marco()) m->Update();
          wxTheApp->Yield(true);
          const int r = std::system(("import -window root '" + f + "' >/dev/null 2>&1").c_str());
          Linea("FOTO " + std::to_string(r) + " " + f);
        };
      } else if (s == "ayudas") {
        // Every item of the menu bar: its path, its help and what the status bar shows while
        // the pointer is over it (the frame's own answer to the highlight).
        p.accion = []() {
          MyFrame* m = Marco();
          wxMenuBar* barra = m ? m->GetMenuBar() : nullptr;
          if (!barra) return;
          std::function<void(wxMenu*, const std::string&)> recorre = [&](wxMenu* menu, const std::string& camino) {
            for (wxMenuItem* it : menu->GetMenuItems()) {
              if (it->IsSeparator()) continue;
              const std::string nombre = camino + " > " + std::string(it->GetItemLabelText().utf8_str());
              wxMenuEvent ev(wxEVT_MENU_HIGHLIGHT, it->GetId(), menu);
              ev.SetEventObject(m);
              m->ProcessWindowEvent(ev);
              const wxStatusBar* sb = m->GetStatusBar();
              const std::string estado = sb ? std::string(sb->GetStatusText(0).utf8_str()) : "";
              Linea("MENU " + nombre + " | " + std::string(it->GetHelp().utf8_str()) + " | " + estado);
              if (it->GetSubMenu()) recorre(it->GetSubMenu(), nombre);
            }
          };
          for (size_t i = 0; i < barra->GetMenuCount(); i++)
            recorre(barra->GetMenu(i), std::string(barra->GetMenuLabelText(i).utf8_str()));
          wxMenuEvent fin(wxEVT_MENU_CLOSE, wxID_ANY, nullptr);
          fin.SetEventObject(m);
          m->ProcessWindowEvent(fin);
        };
      } else if (s == "ayudas_arbol") {
        // The data tree's popup of one node of each element kind, every item with its help.
        p.accion = []() {
          MyFrame* m = Marco();
          TCFrame_Arbol_Datos* a = m ? Arbol(*m) : nullptr;
          if (!a) return;
          TFrame_Arbol_Datos::fn_Popup = Popup_Arbol;
          std::vector<int> tipos;
          for (int k = 0; k < 100; k++)
            if (Nodo(*a, k).IsOk()) tipos.push_back(k);
          for (int k : tipos) {
            tipo_ayudas = k;
            Clic_Derecho(*a, Nodo(*a, k));
          }
          tipo_ayudas = -2;
        };
      } else if (s == "web") {
        // The page the web page panel shows; "WEB none" without the panel.
        p.accion = []() {
          MyFrame* m = Marco();
          TCFrame_Web_Navigator* w = m && m->Gestor() ? m->Gestor()->Busca<TCFrame_Web_Navigator>() : nullptr;
          Linea("WEB " + (w ? w->Pagina() : std::string("none")));
        };
      } else if (s.rfind("o:", 0) == 0) {
        // A change for the next Options: "o:NAME=VALUE".
        const std::string r = s.substr(2);
        const size_t igual = r.find('=');
        p.accion = [this, r, igual]() { cambios_opciones.push_back({r.substr(0, igual), igual == std::string::npos ? "" : r.substr(igual + 1)}); };
      } else if (s == "titulo") {
        // The main window's title bar.
        p.accion = []() {
          if (MyFrame* m = Marco()) Linea("TITULO " + Texto(m->GetTitle()));
        };
      } else if (s == "caja") {
        // Where the map box lies on the screen: x y width height.
        p.accion = []() {
          MyFrame* m = Marco();
          wxWindow* c = m && m->Panel() ? m->Panel()->Caja() : nullptr;
          if (!c) return;
          const wxPoint o = c->ClientToScreen(wxPoint(0, 0));
          const wxSize t = c->GetClientSize();
          Linea("CAJA " + std::to_string(o.x) + " " + std::to_string(o.y) + " " + std::to_string(t.x) + " " +
                std::to_string(t.y));
        };
      } else if (s.rfind("clic:", 0) == 0) {
        // A left click on the map box at its pixel x,y, through the display server.
        int x = 0, y = 0;
        std::sscanf(s.c_str() + 5, "%d,%d", &x, &y);
        p.accion = [x, y]() {
          MyFrame* m = Marco();
          wxWindow* c = m && m->Panel() ? m->Panel()->Caja() : nullptr;
          if (!c) return;
          wxUIActionSimulator u;
          u.MouseMove(c->ClientToScreen(wxPoint(x, y)));
          wxTheApp->Yield(true);
          u.MouseClick();
          wxTheApp->Yield(true);
        };
      } else if (s.rfind("clic_en:", 0) == 0) {
        // A left click where the map view shows the place lon,lat, through the display server.
        double lon = 0, lat = 0;
        std::sscanf(s.c_str() + 8, "%lf,%lf", &lon, &lat);
        p.accion = [lon, lat]() {
          MyFrame* m = Marco();
          wxWindow* c = m && m->Panel() ? m->Panel()->Caja() : nullptr;
          IDC_Varnoxis* v = m ? m->Visor().vista : nullptr;
          TPointIG q;
          if (!c || !v || !v->cvar(TPuntoGrados(lon, lat, 0), q)) {
            Linea("CLIC_FUERA " + std::to_string(lon) + " " + std::to_string(lat));
            return;
          }
          wxUIActionSimulator u;
          u.MouseMove(c->ClientToScreen(wxPoint(q.x, q.y)));
          wxTheApp->Yield(true);
          u.MouseClick();
          wxTheApp->Yield(true);
        };
      } else if (s.rfind("donde:", 0) == 0) {
        // Where on the screen the map view shows the place lon,lat: DONDE lon lat x y.
        double lon = 0, lat = 0;
        std::sscanf(s.c_str() + 6, "%lf,%lf", &lon, &lat);
        const std::string lugar = s.substr(6);
        p.accion = [lon, lat, lugar]() {
          MyFrame* m = Marco();
          wxWindow* c = m && m->Panel() ? m->Panel()->Caja() : nullptr;
          IDC_Varnoxis* v = m ? m->Visor().vista : nullptr;
          TPointIG q;
          if (!c || !v || !v->cvar(TPuntoGrados(lon, lat, 0), q)) {
            Linea("DONDE " + lugar + " fuera");
            return;
          }
          const wxPoint e = c->ClientToScreen(wxPoint(q.x, q.y));
          Linea("DONDE " + lugar + " " + std::to_string(e.x) + " " + std::to_string(e.y));
        };
      } else if (s.rfind("px:", 0) == 0) {
        // Where the view draws a position: "px:LAT,LON" gives PX lat lon x y in the map
        // box's pixels, or PX lat lon none.
        double lat = 0, lon = 0;
        std::sscanf(s.c_str() + 3, "%lf,%lf", &lat, &lon);
        p.accion = [lat, lon]() {
          MyFrame* m = Marco();
          IDC_Varnoxis* v = m ? m->Visor().vista : nullptr;
          char t[160];
          TPuntoCoord c;
          c = TPuntoGrados(lon, lat, 0);
          TPointIG q;
          if (v && v->cvar(c, q))
            std::snprintf(t, sizeof t, "PX %.6f %.6f %d %d", lat, lon, q.x, q.y);
          else
            std::snprintf(t, sizeof t, "PX %.6f %.6f none", lat, lon);
          Linea(t);
        };
      } else if (s == "nodos") {
        // Every node of the data tree, opened, in tree order: NODO depth | kind | text.
        p.accion = []() {
          MyFrame* m = Marco();
          TCFrame_Arbol_Datos* a = m ? Arbol(*m) : nullptr;
          wxGenericTreeCtrl* t = a ? a->Arbol() : nullptr;
          if (!t) return;
          std::function<void(wxTreeItemId, int)> recorre = [&](wxTreeItemId n, int nivel) {
            if (!n.IsOk()) return;
            TElementoGPS* e = a->GetElementoGPS(n);
            if (n != t->GetRootItem() || !t->HasFlag(wxTR_HIDE_ROOT))
              Linea("NODO " + std::to_string(nivel) + " | " + std::to_string(e ? e->Tipo() : -1) + " | " +
                    Texto(t->GetItemText(n)));
            if (t->ItemHasChildren(n)) a->Expand(n);
            wxTreeItemIdValue c;
            for (wxTreeItemId h = t->GetFirstChild(n, c); h.IsOk(); h = t->GetNextChild(n, c)) recorre(h, nivel + 1);
          };
          recorre(t->GetRootItem(), 0);
        };
      } else if (s == "enlaces") {
        p.accion = []() {
          const std::vector<std::string> sin = Enlaces_Sin_Enlazar();
          for (const std::string& h : sin) Linea("SIN_ENLACE " + h);
          Linea("ENLACES " + std::to_string(Propietarios_Enlaces().size()) + " " + std::to_string(sin.size()));
        };
      } else if (s == "cierra") {
        p.accion = []() {
          if (MyFrame* m = Marco()) m->Close();
        };
      } else {
        Linea("PASO_DESCONOCIDO " + s);
        continue;
      }
      pasos.push_back(p);
    }
  }
  bool Ejecuta_Guion(MyFrame& m, TPaso& p) {
    Linea("PASO " + std::string(paso_actual));
    m.Ejecuta_Comanda(p.comanda, p.parametro.c_str(), false, nullptr, &m.Visor());
    return true;
  }

  void Anyade(const TPaso& p) {
    for (const TPaso& q : pasos)
      if (q.origen == p.origen && q.comanda == p.comanda && q.parametro == p.parametro && q.tipo_nodo == p.tipo_nodo)
        return;
    pasos.push_back(p);
  }

  std::string orden;
  std::vector<std::string> ficheros;
  std::vector<TPaso> pasos;
  size_t siguiente = 0;
  bool recogido = false;
  int espera = 5;  // ms before the next step
  TCuentas base;
  Cerrador* cerrador = nullptr;
  wxWindow* visto = nullptr;
  int entrada_vista = 0;
  wxWindow* cerrado = nullptr;
  int intentos = 0;
  int respuesta = wxID_CANCEL;
  bool fin = false;
  int modales = 0, popups = 0;
};

Recorrido_Programa* recorrido = nullptr;
const char* orden_recorrido = nullptr;
std::vector<std::string> ficheros_recorrido;

// Sees every event: starts the walk once the files of the command line are open, and notes
// the popup menus.
class Filtro : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& e) override {
    if (!recorrido && wxTheApp && wxTheApp->IsMainLoopRunning()) {
      // The timers need the toolkit's loop.
      recorrido = new Recorrido_Programa(orden_recorrido, ficheros_recorrido);
      recorrido->Prepara();
    }
    if (e.GetEventType() == WM_QRB_AUTOOPEN && recorrido && !empezado) {
      // After the opening this event runs.
      empezado = true;
      wxTheApp->CallAfter([]() { recorrido->Empieza(); });
    }
    if (!recorrido) return Event_Skip;
    if (e.GetEventType() == wxEVT_MENU_OPEN) {
      auto& m = static_cast<wxMenuEvent&>(e);
      if (m.GetMenu() && !m.GetMenu()->GetMenuBar() && m.IsPopup()) recorrido->Popup(m.GetMenu());
    }
    return Event_Skip;
  }
  bool empezado = false;
};

}  // namespace

int main(int argc, char** argv) {
  const char* orden = std::getenv("VARNO_RECORRIDO");
  std::vector<std::string> ficheros;
  for (int i = 1; i < argc; i++) ficheros.push_back(argv[i]);

  if (orden && *orden) {
    orden_recorrido = orden;
    ficheros_recorrido = ficheros;
    wxEvtHandler::AddFilter(new Filtro);
  }
  const int r = varnoxis_main(argc, argv);
  Linea("SALIDA " + std::to_string(r));
  return r;
}

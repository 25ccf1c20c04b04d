// The program itself (its own main, every hook it binds) with a walker that acts as a user
// would once the files of the command line are open. VARNO_RECORRIDO says what it does:
//   "menus", "barras", "arbol"   every command of the menu bar (then of the button bars), of
//                                the button bars, or of the data tree's context menus (one
//                                representative node per kind), each pressed through the
//                                display server as a user presses it and judged by what it
//                                changed ("arbol" answers the tree's popups for the user
//                                instead; "popups" presses and judges them)
//   steps separated by ";"       "c:N" or "c:N,param" a command as from the menu, "m:N,param",
//                                "b:N,param" and "a:KIND:N" its item of the menu bar, its
//                                button or its item in the tree's popup, pressed and judged
//                                as the walks do, "quita:N" its handler as if unbound, "t:KIND:N"
//                                tree command N on the first node of an element kind,
//                                "menu:KIND" the items of the context menu a right click on
//                                that node brings up (the greyed ones marked so),
//                                "s:KIND" select that node, "d:N" wait N ms, "cierra" close
//                                the main window, "sale" end the loop with the window up, "r:cancel|yes|no|ok|escape|intro" how modal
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
// for "e:N". VARNO_RECORRIDO_EXE, when set, is where the program takes itself to be
// installed: its plug-ins are those of the "plugins" folder beside that one's folder.
#include <dlfcn.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>
#include <wx/generic/treectlg.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/config/Ini_Manager.h"
#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "MotorVarno/vista/idc_gps.h"
#include "forms/comun/property_table.h"
#include "forms/comun/tcFrame_2D.h"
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
#include "pda/Linux/Linux_PlugIns.h"

int varnoxis_main(int argc, char** argv);

// A fingerprint of the screen's pixels in the rectangle (recorrido_huella.cpp).
unsigned long long Huella_Pantalla(int x, int y, int w, int h);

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
  std::string boton;   // a bar's button: its command string, "id,argument"
  int tipo_nodo = -2;  // the tree: the element kind of the node; -1 the tree's root
  std::function<void()> accion;  // other steps of a script
};

MyFrame* Marco() { return wxTheApp ? dynamic_cast<MyFrame*>(wxTheApp->GetTopWindow()) : nullptr; }
// The main window's viewer as the walk reaches it: through its desktop face.
TVisor_Escritorio& Visor_Recorrido(MyFrame& m) { return *Escritorio_Visor(&m.Visor()); }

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
      if (auto* m = dynamic_cast<wxMessageDialogBase*>(d)) {
        t += " | " + Texto(m->GetMessage());
        mensajes++;
      }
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
    if (Menus()) Recoge_Menus();
    // The whole walk of the menus goes on to the button bars, on the same document.
    if (orden == "menus" || orden == "barras") Recoge_Barras();
    if (orden == "arbol" || orden == "popups") Recoge_Arbol();
    if (!Paseo()) Lee_Guion();
    if (TGestorFormsPpal* g = m->Gestor())
      for (int i = 0; i < g->Numero(); i++) paneles_base.insert(g->Frame(i));
    if (IDC_Varnoxis* v = Visor_Recorrido(*m).vista) vista_base = v->Get_Centro_y_Escala(centro_base, escala_base);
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
      if (Paseo()) {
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
      TVisor_Escritorio& v = Visor_Recorrido(*m);
      v.ultima_sin_accion = -1;
      bool hecho = false;
      // The walk of the tree's popups still answers them for the user (the popup's own id):
      // pressed through the toolkit and judged, it does not come to its end yet.
      const bool directo = p.origen == "arbol" && orden == "arbol";
      const bool juzga = (p.origen == "menu" || p.origen == "barra" || p.origen == "arbol") && !directo;
      TFoto antes;
      if (juzga) {
        // What the press needs before it (the tree shown, the node chosen) is no effect of it.
        Prepara_Paso(*m, p);
        Asienta();
        antes = Foto(p.comanda, p.parametro);
      }
      if (directo) hecho = Ejecuta_Arbol_Directo(*m, p);
      else if (juzga) hecho = Ejecuta_Pulsando(*m, p);
      else hecho = Ejecuta_Guion(*m, p);
      if (hecho && Marco() && Visor_Recorrido(*Marco()).ultima_sin_accion == p.comanda)
        Linea("SIN_ACCION " + std::to_string(p.comanda) + " " + p.origen + " " + p.texto);
      Asienta();
      if (hecho && juzga && Marco()) {
        // A check item the command turned on or off is pressed again: the next commands meet the
        // document and the view as the walk found them (not a 3D view turning by itself).
        const TFoto despues = Juzga(p, antes);
        // A check item of the tree's popup that the menu bar does not hold, by its own mark.
        const int antes_arbol = marca_arbol;
        const bool cambio_arbol = p.origen == "arbol" && antes.marca < 0 && antes_arbol >= 0 && Marco() &&
                                  Marca_Arbol(*Marco(), p) != antes_arbol;
        if (Paseo() && ((antes.marca >= 0 && despues.marca >= 0 && antes.marca != despues.marca) || cambio_arbol) && Marco()) {
          Prepara_Paso(*Marco(), p);
          const std::string no = Pulsa(*Marco(), p);
          Linea("RESTAURA " + std::to_string(p.comanda) + " " + p.parametro + (no.empty() ? "" : " " + no));
          Asienta();
        }
      }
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
  // The files the loaded elements were read from.
  std::set<std::string> Abiertos() {
    std::set<std::string> r;
    MyFrame* m = Marco();
    if (!m) return r;
    TDatos_Varnoxis& d = m->Datos();
    auto anyade = [&](auto& v) {
      for (int i = 0; i < v.Numero(); i++)
        if (v.Existe(i) && v[i].nombre.c_str()) r.insert(v[i].nombre.c_str());
    };
    anyade(d.vuelos.vuelos);
    anyade(d.balizas.ficheros);
    anyade(d.rutas.rutas);
    anyade(d.fotos.carpetas);
    for (int i = 0; i < d.charts.VecCharts.Numero(); i++)
      if (d.charts.VecCharts.Existe(i) && !d.charts.VecCharts[i].MapaVacio && d.charts.VecCharts[i].nombre.c_str())
        r.insert(d.charts.VecCharts[i].nombre.c_str());
    return r;
  }
  void Cuenta_Base() {
    base = Cuenta();
    const std::set<std::string> a = Abiertos();
    for (const std::string& f : ficheros)
      if (a.count(f)) abiertos_base.push_back(f);
    // (The tree's own walk keeps its first nodes: on the fixture's track, a segment command of its
    // popup crashes the program later in that walk, not found yet.)
    if (Paseo() && orden != "arbol") preferidos.insert(abiertos_base.begin(), abiertos_base.end());
    Linea("DOCUMENTO tracks=" + std::to_string(base.tracks) + " waypoints=" + std::to_string(base.balizas) +
          " routes=" + std::to_string(base.rutas) + " maps=" + std::to_string(base.mapas) + " files=" +
          std::to_string(abiertos_base.size()));
  }
  // Whichever of the files of the command line a command closed opens again.
  void Reabre() {
    if (!Paseo()) return;
    const std::set<std::string> a = Abiertos();
    Vector<TStringNomFitx> lista(0, 4);
    for (const std::string& f : abiertos_base)
      if (!a.count(f)) lista.Anyade(-1) = TStringNomFitx(f.c_str());
    if (lista.Numero() == 0) return;
    Linea("REABRE " + std::to_string(lista.Numero()));
    inicio_paso = Ahora_ms();
    std::snprintf(paso_actual, sizeof paso_actual, "reopening the files");
    Visor_Recorrido(*Marco()).Abre_Archivos(lista, nullptr, false, -1, nullptr);
    Asienta();
    inicio_paso = 0;
  }

  // ---- what a step changed
  // What a user can see of the program, taken before and after each command: each part is
  // compared as it stands.
  struct TFoto {
    std::string documento, vista, paneles, ventanas, ajustes, almacen, ficheros, menus, estado, portapapeles;
    std::string externos;  // what the desktop's openers were asked to open
    unsigned long long pixeles = 0;
    int modales = 0, mensajes = 0, popups = 0;
    int marca = -1;  // the check mark of the command's own item
  };
  static std::string Num(double v) {
    char t[40];
    std::snprintf(t, sizeof t, "%.7g", v);
    return t;
  }
  // The items of a menu with their state, in order.
  static void Estado_Menu(wxMenu* menu, std::string& r) {
    for (wxMenuItem* it : menu->GetMenuItems()) {
      if (it->IsSeparator()) continue;
      r += std::to_string(it->GetId()) + Texto(it->GetItemLabelText()) + (it->IsEnabled() ? "+" : "-") +
           (it->IsCheckable() && it->IsChecked() ? "x" : "") + ";";
      if (it->GetSubMenu()) Estado_Menu(it->GetSubMenu(), r);
    }
  }
  // The files of the home, but for the program's log and the walk's own; the settings file
  // apart.
  static void Lista_Ficheros(std::string& ficheros, std::string& ajustes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(fs::current_path(ec), fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      const fs::path& f = it->path();
      const std::string n = f.filename().string();
      if (!it->is_regular_file(ec) || n == "salida" || n == ".abiertos" || n.rfind("pantalla", 0) == 0 || f.extension() == ".log" ||
          f.string().find("/.cache/") != std::string::npos)
        continue;
      const auto t = fs::last_write_time(f, ec).time_since_epoch().count();
      const std::string linea = f.string() + " " + std::to_string(fs::file_size(f, ec)) + " " + std::to_string(t) + ";";
      (n == "gps.ini" ? ajustes : ficheros) += linea;
    }
  }
  TFoto Foto(int comanda = -1, const std::string& parametro = "") {
    TFoto f;
    MyFrame* m = Marco();
    if (!m) return f;
    TDatos_Varnoxis& d = m->Datos();
    TVisor_Escritorio& v = Visor_Recorrido(*m);
    // The document: its elements, their points, what is modified, selected, undoable.
    {
      std::string& r = f.documento;
      auto lista = [&](auto& l, const char* k) {
        r += k;
        for (int i = 0; i < l.Numero(); i++)
          if (l.Existe(i)) r += " " + std::to_string(l[i].Numero()) + (l[i].Modificado() ? "*" : "");
        r += ";";
      };
      lista(d.vuelos.vuelos, "t");
      lista(d.balizas.ficheros, "w");
      lista(d.rutas.rutas, "r");
      // The maps in their drawing order.
      for (int i = 0; i < d.charts.VecOrden.Numero(); i++)
        if (d.charts.VecOrden.Existe(i)) r += " o" + std::to_string((size_t)&d.charts.VecOrden[i]);
      const TCuentas c = Cuenta();
      VectorP<TElementoGPS> mod(10, 10, false);
      d.Obten_Modificados(mod);
      r += "m" + std::to_string(c.mapas) + " d" + std::to_string(d.relieves.Numero()) + " mod" + std::to_string(mod.Numero()) +
           " sel" + std::to_string((size_t)d.GetElemSelect()) + " multi" + std::to_string(d.Multiple().Numero()) + " undo" +
           std::to_string(d.Undo().Numero()) + " moviles" + std::to_string(d.flota.Numero()) + " vivo" +
           std::to_string(d.flota.EsActivo() ? 1 : 0) + " play" + std::to_string(v.Estado_Play()) + " anim" +
           std::to_string((size_t)d.animador.animado) + " nav" + std::to_string((size_t)d.flota.navegacion) + " fotos" +
           std::to_string([&] {
             int k = 0;
             for (int i = 0; i < d.fotos.carpetas.Numero(); i++) k += d.fotos.carpetas.Existe(i) ? 1 : 0;
             return k;
           }());
    }
    // The view: where it looks, how, the pointer's mode, and the pixels of the map box.
    if (IDC_Varnoxis* vi = v.vista) {
      const TRectIG r = vi->GetClientRect();
      TPuntoCoord a, b;
      vi->cvar_inv(TPointIG(r.left, r.top), a);
      vi->cvar_inv(TPointIG(r.right, r.bottom), b);
      f.vista = Num(a.Lon()) + " " + Num(a.Lat()) + " " + Num(b.Lon()) + " " + Num(b.Lat()) + " 3d" + std::to_string(vi->modo3D) +
                " x" + Num(vi->anguloX) + " r" + Num(vi->rumbo) + " modo" + std::to_string(vi->modo) + " estado" +
                std::to_string((int)v.estado) + " " + Texto(m->GetTitle());
    }
    if (m->Panel() && m->Panel()->Caja() && m->Panel()->Caja()->IsShownOnScreen()) {
      wxWindow* c = m->Panel()->Caja();
      const wxPoint o = c->ClientToScreen(wxPoint(0, 0));
      const wxSize t = c->GetClientSize();
      // The same twice in a row: a view still drawing is waited for.
      f.pixeles = Huella_Pantalla(o.x, o.y, t.x, t.y);
      for (int i = 0; i < 20; i++) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        const unsigned long long otra = Huella_Pantalla(o.x, o.y, t.x, t.y);
        if (otra == f.pixeles) break;
        f.pixeles = otra;
      }
    }
    // The panels: which, where and how large.
    if (TGestorFormsPpal* g = m->Gestor())
      for (int i = 0; i < g->Numero(); i++) {
        TFrameFlotante* p = g->Frame(i);
        if (!p) continue;
        DString t;
        p->GetTitle(t);
        wxWindow* w = p->GetFrame();
        f.paneles += std::string(typeid(*p).name()) + " " + (t.c_str() ? t.c_str() : "") + (g->EsVisible(p) ? " v" : " o");
        if (w) f.paneles += " " + std::to_string(w->IsShownOnScreen()) + " " + std::to_string(w->GetSize().x) + "x" + std::to_string(w->GetSize().y);
        // The element a properties panel shows.
        if (auto* pp = dynamic_cast<TCFrame_Propiedades*>(p)) f.paneles += " e" + std::to_string((size_t)pp->GetElem());
        // The data tree's rows a user sees, in their order (a sort of a file's waypoints).
        if (auto* a = dynamic_cast<TCFrame_Arbol_Datos*>(p))
          if (wxGenericTreeCtrl* t = a->Arbol())
            for (wxTreeItemId n = t->GetFirstVisibleItem(); n.IsOk(); n = t->GetNextVisible(n))
              f.paneles += " " + Texto(t->GetItemText(n));
        f.paneles += ";";
      }
    // The top-level windows but the main one, with their titles.
    for (wxWindow* w : wxTopLevelWindows)
      if (w != m && w->IsShown()) f.ventanas += Texto(w->GetLabel()) + ";";
    f.modales = gancho.cuenta;
    f.mensajes = mensajes;
    f.popups = popups;
    // The settings as the registered ones read.
    for (int i = 0; i < Config.Numero_Ajustes(); i++)
      if (TvarConfig* a = Config.Ajuste(i)) {
        DString t;
        a->GetValorStr(t);
        f.ajustes += std::string(t.c_str() ? t.c_str() : "") + ";";
      }
    // The store's own text besides: a write reaches the file only at the store's next flush,
    // up to ten seconds later, so a command's new key would show there after the wait or not.
    if (TIniManager* ini = Config.GetIni()) {
      const DString t = ini->Texto();
      f.almacen = t.c_str() ? t.c_str() : "";
    }
    Lista_Ficheros(f.ficheros, f.ajustes);
    if (const char* casa = std::getenv("HOME")) {
      std::error_code ec;
      f.externos = std::to_string(std::filesystem::file_size(std::string(casa) + "/.abiertos", ec));
    }
    // The menus' items and the status bar.
    if (wxMenuBar* barra = m->GetMenuBar()) {
      m->Actu_Menu_Config();
      for (size_t i = 0; i < barra->GetMenuCount(); i++) Estado_Menu(barra->GetMenu(i), f.menus);
      if (comanda >= 0)
        for (size_t i = 0; i < barra->GetMenuCount(); i++)
          if (wxMenuItem* it = Busca_Item(barra->GetMenu(i), comanda, parametro))
            f.marca = it->IsCheckable() ? (it->IsChecked() ? 1 : 0) : -1;
    }
    if (const wxStatusBar* sb = m->GetStatusBar())
      for (int i = 0; i < sb->GetFieldsCount(); i++) f.estado += Texto(sb->GetStatusText(i)) + ";";
    // The system clipboard's text.
    if (wxTheClipboard->Open()) {
      wxTextDataObject t;
      if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(t)) f.portapapeles = Texto(t.GetText());
      wxTheClipboard->Close();
    }
    return f;
  }
  // The effects seen, one letter each: d document, v view, p panel, f file, s settings,
  // w window with a title, m message, c check mark or state of the menus' items, k the
  // system clipboard's text.
  static std::string Efectos(const TFoto& a, const TFoto& b) {
    std::string r;
    if (a.documento != b.documento) r += 'd';
    if (a.vista != b.vista || a.pixeles != b.pixeles) r += 'v';
    if (a.paneles != b.paneles) r += 'p';
    if (a.ficheros != b.ficheros) r += 'f';
    if (a.ajustes != b.ajustes || a.almacen != b.almacen) r += 's';
    // A page, a mail or a folder opened by the desktop is a window of another program.
    if (a.ventanas != b.ventanas || b.modales - b.mensajes > a.modales - a.mensajes || b.popups > a.popups ||
        a.externos != b.externos)
      r += 'w';
    if (b.mensajes > a.mensajes || a.estado != b.estado) r += 'm';
    if (a.menus != b.menus || a.marca != b.marca) r += 'c';
    if (a.portapapeles != b.portapapeles) r += 'k';
    return r;
  }
  // The command's declared effect against the one seen: silent, or none of its declared ones.
  TFoto Juzga(const TPaso& p, const TFoto& antes) {
    TFoto despues = Foto(p.comanda, p.parametro);
    std::string visto = Efectos(antes, despues);
    // Work that shows on a later turn (an animated zoom, a panel laid out after) is waited for:
    // a second, four under the sanitizers, whose builds run several times slower.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    const int turnos = 80;
#else
    const int turnos = 20;
#endif
    // A status text may come before the work it announces: wait on for a declared effect.
    const TFilaComanda* fila = Fila_Comanda(p.comanda);
    const std::string declarado = fila && fila->efecto ? fila->efecto : "";
    auto falta = [&] {
      return visto.empty() || (!declarado.empty() && visto.find_first_of(declarado) == std::string::npos);
    };
    for (int i = 0; i < turnos && falta(); i++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Asienta();
      despues = Foto(p.comanda, p.parametro);
      visto = Efectos(antes, despues);
    }
    // A choice of a group already chosen keeps its check mark: the menu shows it.
    bool ya_marcada = false;
    if (visto.empty() && antes.marca == 1 && despues.marca == 1) {
      Linea("YA_MARCADA " + std::to_string(p.comanda) + " " + p.parametro);
      visto = "c";
      ya_marcada = true;
    }
    // A view command may find the view where it would put it (the whole document already
    // shown): once more from a closer view.
    if (visto.empty() && !reintento && Marco()) {
      reintento = true;
      Linea("REINTENTO " + std::to_string(p.comanda) + " " + p.parametro);
      Marco()->Ejecuta_Comanda(Command_Vistas_ZoomDins, "", false, nullptr, &Marco()->Visor());
      Asienta();
      if (Marco()) Prepara_Paso(*Marco(), p);
      Asienta();
      const TFoto otra = Foto(p.comanda, p.parametro);
      // The tree's item is pressed twice now: its mark before the first press is the one the
      // walk puts back.
      const int marca_primera = marca_arbol;
      const std::string no = Marco() ? Pulsa(*Marco(), p) : "NO_EN_MENU";
      TFoto r = otra;
      if (no.empty()) {
        Asienta();
        r = Juzga(p, otra);
      } else {
        Linea("EFECTO " + std::to_string(p.comanda) + " " + p.parametro + " | " + p.texto + " | visto= " + no);
        Linea("SILENCIOSO " + std::to_string(p.comanda) + " " + p.parametro + " | " + p.texto);
      }
      marca_arbol = marca_primera;
      reintento = false;
      return r;
    }
    // A check item whose work is to change the view that shows only its mark may have nothing
    // to show where the walk is (a 25 km grid in a view 10 km wide): pressed back, then once
    // more on the view of the start, the whole document, where a user turning it on sees it.
    const bool con_marca = antes.marca >= 0 || despues.marca >= 0 || (p.origen == "arbol" && marca_arbol >= 0);
    if (con_marca && !ya_marcada && declarado.find('v') != std::string::npos && !visto.empty() &&
        visto.find_first_not_of("csf") == std::string::npos && !reintento && vista_base && Marco() && Visor_Recorrido(*Marco()).vista &&
        !Visor_Recorrido(*Marco()).vista->modo3D) {
      reintento = true;
      Linea("REINTENTO_INICIO " + std::to_string(p.comanda) + " " + p.parametro);
      IDC_Varnoxis* v = Visor_Recorrido(*Marco()).vista;
      TPuntoCoord centro;
      float escala = 0;
      const bool donde = v->Get_Centro_y_Escala(centro, escala);
      Prepara_Paso(*Marco(), p);
      std::string no = Pulsa(*Marco(), p);
      Asienta();
      TFoto r = despues;
      if (no.empty() && Marco()) {
        Vuelve_Vista_Base(*Marco());
        Prepara_Paso(*Marco(), p);
        Asienta();
        const TFoto otra = Foto(p.comanda, p.parametro);
        no = Marco() ? Pulsa(*Marco(), p) : "NO_EN_MENU";
        r = otra;
        if (no.empty()) {
          Asienta();
          r = Juzga(p, otra);
        }
      }
      if (!no.empty()) {
        Linea("EFECTO " + std::to_string(p.comanda) + " " + p.parametro + " | " + p.texto + " | visto= " + no);
        Linea("SIN_VISTA " + std::to_string(p.comanda) + " " + p.parametro + " | " + p.texto + " | " + no);
      }
      // The next commands meet the view the walk had.
      if (donde && Marco() && Visor_Recorrido(*Marco()).vista == v) {
        v->Posiciona_Centro_y_Escala(centro, escala);
        v->Calcula_Matrices();
        Visor_Recorrido(*Marco()).Invalidate(&InvTodo);
        Asienta();
      }
      reintento = false;
      return r;
    }
    const std::string cola = std::to_string(p.comanda) + " " + p.parametro + " | " + p.texto;
    Linea("EFECTO " + cola + " | visto=" + visto + " declarado=" + declarado + " ms=" + std::to_string(Ahora_ms() - inicio_paso.load()));
    if (visto.empty()) Linea("SILENCIOSO " + cola);
    else if (!declarado.empty() && visto.find_first_of(declarado) == std::string::npos)
      Linea("EFECTO_DISTINTO " + cola + " | visto=" + visto + " declarado=" + declarado);
    // A check item whose work is to change the view is not done by its mark: the map shows it.
    if (con_marca && !ya_marcada && declarado.find('v') != std::string::npos && !visto.empty() &&
        visto.find_first_not_of("csf") == std::string::npos)
      Linea("SIN_VISTA " + cola + " | visto=" + visto + " | " + despues.vista);
    return despues;
  }

  // ---- the menu bar pressed as a user presses it: a click on the menu's title, then the
  // keys to the item and Return, through the display server.
  struct TGtk {
    template <class F>
    static F S(const char* n) {
      return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, n));
    }
    struct Rect {
      int x, y, width, height;
    };
    void* (*seleccionado)(void*) = S<void* (*)(void*)>("gtk_menu_shell_get_selected_item");
    int (*mapeado)(void*) = S<int (*)(void*)>("gtk_widget_get_mapped");
    void* (*padre)(void*) = S<void* (*)(void*)>("gtk_widget_get_parent");
    void (*marco)(void*, Rect*) = S<void (*)(void*, Rect*)>("gtk_widget_get_allocation");
    void* (*ventana)(void*) = S<void* (*)(void*)>("gtk_widget_get_window");
    int (*origen)(void*, int*, int*) = S<int (*)(void*, int*, int*)>("gdk_window_get_origin");
    bool Listo() const { return seleccionado && mapeado && padre && marco && ventana && origen; }
  };
  TGtk gtk;
  bool reintento = false;
  int menu_pulsado = -1;  // the id whose menu event the filter saw
  int menu_esperado = -1;
  std::set<int> quitadas;  // "quita:N": the command's menu event is swallowed, as if unbound

  template <class F>
  static bool Hasta(F f, int ms) {
    const long long fin = Ahora_ms() + ms;
    while (!f()) {
      if (Ahora_ms() > fin) return false;
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Whether a click at the point of the screen reaches the window, as the display server stacks
  // the windows: the pointer is put there and the toolkit asked what lies under it. A top-level
  // window over it is put behind, as a click on the window's own would bring that forward.
  static bool Alcanza(wxWindow* w, const wxPoint& p) {
    using TPtr = void* (*)(void*);
    using TEn = void* (*)(void*, int*, int*);
    static TPtr display = reinterpret_cast<TPtr>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    static TPtr asiento = reinterpret_cast<TPtr>(dlsym(RTLD_DEFAULT, "gdk_display_get_default_seat"));
    static TPtr puntero = reinterpret_cast<TPtr>(dlsym(RTLD_DEFAULT, "gdk_seat_get_pointer"));
    static TEn en = reinterpret_cast<TEn>(dlsym(RTLD_DEFAULT, "gdk_device_get_window_at_position"));
    static TPtr arriba = reinterpret_cast<TPtr>(dlsym(RTLD_DEFAULT, "gdk_window_get_toplevel"));
    static TPtr ventana = reinterpret_cast<TPtr>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    if (!display || !asiento || !puntero || !en || !arriba || !ventana) return true;
    wxTopLevelWindow* propia = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(w));
    if (!propia || !propia->m_widget) return true;
    wxUIActionSimulator().MouseMove(p);
    for (int intento = 0; intento < 4; intento++) {
      Hasta([&]() { return false; }, 30);
      void* dev = puntero(asiento(display(nullptr)));
      void* bajo = dev ? en(dev, nullptr, nullptr) : nullptr;
      void* tope = bajo ? arriba(bajo) : nullptr;
      if (tope && tope == arriba(ventana(propia->m_widget))) return true;
      // The window over it goes behind, or the own comes forward.
      bool bajada = false;
      for (wxWindow* o : wxTopLevelWindows)
        if (o != propia && o->IsShown() && o->m_widget && ventana(o->m_widget) && arriba(ventana(o->m_widget)) == tope) {
          o->Lower();
          bajada = true;
        }
      if (!bajada) propia->Raise();
    }
    return false;
  }
  // The items from the top menu down to the command's.
  static bool Camino(wxMenu* menu, int comanda, const std::string& parametro, std::vector<wxMenuItem*>& r) {
    for (wxMenuItem* it : menu->GetMenuItems()) {
      r.push_back(it);
      if (it->GetSubMenu()) {
        if (Camino(it->GetSubMenu(), comanda, parametro, r)) return true;
      } else if (!it->IsSeparator()) {
        int c = it->GetId();
        DString par;
        MenuVarnoM.GetCommandString(c, par);
        if (c == comanda && parametro == par.c_str()) return true;
      }
      r.pop_back();
    }
    return false;
  }
  // Escape until no menu of the bar is open.
  void Cierra_Menus(wxMenu* arriba) {
    for (int i = 0; i < 6 && gtk.mapeado(arriba->m_menu); i++) {
      wxUIActionSimulator().Char(WXK_ESCAPE);
      Hasta([&]() { return false; }, 30);
    }
  }
  // A greyed item: what its help shows while it is greyed, and whether that is the reason the
  // viewer keeps for it (motivo=1) or the item's own description (motivo=0).
  static std::string Desactivado(MyFrame& m, const TPaso& p, wxMenuItem* it) {
    DString motivo;
    const bool con = Visor_Recorrido(m).Motivo_Desactivada((TComandasVarnoxis)p.comanda, motivo);
    return "DESACTIVADO motivo=" + std::to_string(con ? 1 : 0) + " | " + Texto(it->GetHelp());
  }
  // "" when pressed; else why not: DESACTIVADO (with the help), NO_EN_MENU, NO_ABRE, NO_LLEGA.
  std::string Pulsa_Menu(MyFrame& m, const TPaso& p) {
    wxMenuBar* barra = m.GetMenuBar();
    if (!barra || !gtk.Listo()) return "NO_EN_MENU";
    m.Actu_Menu_Config();
    int top = -1;
    std::vector<wxMenuItem*> camino;
    for (size_t i = 0; i < barra->GetMenuCount() && top < 0; i++)
      if (Camino(barra->GetMenu(i), p.comanda, p.parametro, camino)) top = (int)i;
    if (top < 0) return "NO_EN_MENU";
    for (wxMenuItem* it : camino)
      if (!it->IsEnabled()) return Desactivado(m, p, camino.back());
    wxMenu* arriba = barra->GetMenu(top);
    wxUIActionSimulator u;
    // The click on the title.
    TGtk::Rect r{};
    gtk.marco(arriba->m_owner, &r);
    int ox = 0, oy = 0;
    gtk.origen(gtk.ventana(arriba->m_owner), &ox, &oy);
    u.MouseMove(ox + r.x + r.width / 2, oy + r.y + r.height / 2);
    Hasta([&]() { return false; }, 10);
    u.MouseClick();
    if (!Hasta([&]() { return gtk.mapeado(arriba->m_menu) != 0; }, 2000)) {
      Cierra_Menus(arriba);
      return "NO_ABRE";
    }
    // The opening ran the update pass: the path is looked up again, items may have been remade.
    for (size_t nivel = 0;; nivel++) {
      camino.clear();
      if (!Camino(arriba, p.comanda, p.parametro, camino) || nivel >= camino.size()) {
        Cierra_Menus(arriba);
        return "NO_EN_MENU";
      }
      wxMenuItem* it = camino[nivel];
      if (!it->IsEnabled()) {
        Cierra_Menus(arriba);
        return Desactivado(m, p, camino.back());
      }
      wxMenu* contiene = it->GetMenu();
      void* caparazon = contiene ? contiene->m_menu : nullptr;
      void* objetivo = it->GetMenuItem();
      bool llega = false;
      for (int k = 0; caparazon && k < (int)contiene->GetMenuItemCount() + 3 && !llega; k++) {
        if (gtk.seleccionado(caparazon) == objetivo) {
          llega = true;
          break;
        }
        void* antes = gtk.seleccionado(caparazon);
        u.Char(WXK_DOWN);
        Hasta([&]() { return gtk.seleccionado(caparazon) != antes; }, 500);
      }
      if (!llega) {
        Cierra_Menus(arriba);
        return "NO_LLEGA";
      }
      if (it->GetSubMenu()) {
        wxMenu* sub = it->GetSubMenu();
        u.Char(WXK_RIGHT);
        if (!Hasta([&]() { return gtk.mapeado(sub->m_menu) != 0; }, 1500)) {
          Cierra_Menus(arriba);
          return "NO_ABRE";
        }
        continue;
      }
      menu_pulsado = -1;
      menu_esperado = it->GetId();
      u.Char(WXK_RETURN);
      const bool visto = Hasta([&]() { return menu_pulsado == menu_esperado; }, 3000);
      menu_esperado = -1;
      Hasta([&]() { return !gtk.mapeado(arriba->m_menu); }, 1000);
      return visto ? "" : "NO_LLEGA";
    }
  }

  // ---- a command pressed where it came from: "" when pressed, else why not
  std::string Pulsa(MyFrame& m, const TPaso& p) {
    if (p.origen == "barra") return Pulsa_Barra(m, p);
    if (p.origen == "arbol") return Pulsa_Arbol(m, p);
    return Pulsa_Menu(m, p);
  }
  // The panels of the start of the walk; the bars and the popups are pressed in the layout a
  // user meets at the start, not in a map view a web page squeezed to a strip.
  std::set<TFrameFlotante*> paneles_base;
  // The view of the start of the walk: the whole document.
  bool vista_base = false;
  TPuntoCoord centro_base;
  float escala_base = 0;
  // The centre is where the view's centre pixel lies: a resize of the box puts that pixel low
  // in it while track-up is set (a panel closed after the view was placed), so the centre is
  // looked for in the middle of the box too.
  void Vuelve_Vista_Base(MyFrame& m) {
    IDC_Varnoxis* v = Visor_Recorrido(m).vista;
    TPuntoCoord c;
    float e = 0;
    if (!vista_base || !v || v->modo3D) return;
    const TRectIG r = v->GetClientRect();
    const TPointIG medio((r.left + r.right) / 2 + v->desplazCentro.x, (r.top + r.bottom) / 2 + v->desplazCentro.y);
    if (v->Get_Centro_y_Escala(c, e) && c == centro_base && e == escala_base && v->pixelCentro == medio) return;
    v->Posiciona_Centro_y_Escala(centro_base, escala_base);
    v->Calcula_Matrices();
    Visor_Recorrido(m).Invalidate(&InvTodo);
    Asienta();
  }
  void Cierra_Paneles_Nuevos(MyFrame& m) {
    TGestorFormsPpal* g = m.Gestor();
    if (!g) return;
    std::vector<TFrameFlotante*> nuevos;
    for (int i = 0; i < g->Numero(); i++)
      if (TFrameFlotante* f = g->Frame(i))
        if (!paneles_base.count(f) && !dynamic_cast<TCFrame_Arbol_Datos*>(f)) nuevos.push_back(f);
    for (TFrameFlotante* f : nuevos) m.Cierra_Frame_new(f, false, true);
    if (!nuevos.empty()) Asienta();
  }
  // A window left over the map (a floating panel, a window a command opened) goes behind the
  // main window: the view's pixels are the map's, as a user who brings the window forward sees.
  void Descubre_Mapa(MyFrame& m) {
    // A panel brought forward in the map's place (a second map view) hides the map the menus
    // and the tree act on: its tab is chosen again, as a user who looks for that map does.
    if (TGestorFormsPpal* g = m.Gestor())
      for (int i = 0; i < g->Numero(); i++)
        if (auto* p = dynamic_cast<TCFrame_2D*>(g->Frame(i)))
          if (m.Panel() && p->Frame_2D() == m.Panel() && !g->EsVisible(p)) {
            g->SetVisible(p);
            Asienta();
          }
    wxWindow* caja = m.Panel() ? m.Panel()->Caja() : nullptr;
    if (!caja || !caja->IsShownOnScreen()) return;
    const wxRect r(caja->ClientToScreen(wxPoint(0, 0)), caja->GetClientSize());
    bool bajada = false;
    for (wxWindow* o : wxTopLevelWindows)
      if (o != &m && o->IsShown() && o->GetScreenRect().Intersects(r) && !gancho.pila.size()) {
        if (auto* t = dynamic_cast<wxTopLevelWindow*>(o)) t->Lower();
        bajada = true;
      }
    if (bajada) Asienta();
  }
  void Prepara_Paso(MyFrame& m, const TPaso& p) {
    Descubre_Mapa(m);
    // A panel a command opened may lie over the bars or the tree (a roadbook docked where the
    // tree was): the next press finds the layout of the start.
    if (p.origen == "barra" || (p.origen == "arbol" && orden == "popups")) Cierra_Paneles_Nuevos(m);
    // A node's command is pressed on the view of the start, not where the last one left it
    // (a zoom to a map that leaves the track out of sight).
    if (p.origen == "arbol" && orden == "popups") Vuelve_Vista_Base(m);
    if (p.origen == "barra") {
      for (TFrame_ToolBarVarno* t : Tiras()) {
        if (!t->IsShownOnScreen() || !t->PaintBox) continue;
        for (auto& barra : t->Pila().barras)
          if (barra && barra->visible)
            for (auto& tool : barra->tools)
              if (tool->tipo == TToolButtonQRB::Boton && Es_Boton(tool->comanda.c_str(), p) && !tool->rect.IsEmpty()) {
                Alcanza(t->PaintBox, t->PaintBox->ClientToScreen(tool->rect.GetTopLeft() + wxPoint(2, 2)));
                wxUIActionSimulator().MouseMove(10, 1000);
                return;
              }
      }
      return;
    }
    if (p.origen != "arbol") return;
    TCFrame_Arbol_Datos* a = Arbol(m);
    wxTreeItemId n = a ? Nodo(*a, p.tipo_nodo) : wxTreeItemId();
    if (!n.IsOk()) return;
    wxGenericTreeCtrl* t = a->Arbol();
    if (!(t->IsSelected(n) && t->GetSelections(sel_tmp) == 1)) {
      t->UnselectAll();
      t->SelectItem(n);
    }
    t->EnsureVisible(n);
    wxTheApp->Yield(true);
    // A window left over the tree (a panel a command opened) is put behind it, as a click on
    // the tree's window would.
    wxRect r;
    if (!t->GetBoundingRect(n, r, true)) return;
    Alcanza(t, t->ClientToScreen(Punto_Etiqueta(t, r)));
  }
  wxArrayTreeItemIds sel_tmp;
  // DESACTIVADO N path | motivo=M | help; the others as they come.
  bool Ejecuta_Pulsando(MyFrame& m, TPaso& p) {
    const std::string no = Pulsa(m, p);
    if (!no.empty()) {
      const size_t sp = no.find(' ');
      Linea(no.substr(0, sp) + " " + std::to_string(p.comanda) + " " + p.origen + " " + p.texto +
            (sp == std::string::npos ? "" : " |" + no.substr(sp)));
      return false;
    }
    Linea("PASO " + std::string(paso_actual));
    return true;
  }

  // ---- the menu bar
  // "menus", or "menus:PATH|PATH" for the items under those paths only (File/Recent Tracks...).
  bool Menus() const { return orden == "menus" || orden.rfind("menus:", 0) == 0; }
  // A walk through every command of some kind, as opposed to a script.
  bool Paseo() const { return Menus() || orden == "barras" || orden == "arbol" || orden == "popups"; }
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
    std::vector<std::string> bajo;  // "menus:A|B": under A or B
    for (size_t i = 6; i <= orden.size() && orden.size() > 6;) {
      const size_t f = std::min(orden.find('|', i), orden.size());
      bajo.push_back(orden.substr(i, f - i));
      i = f + 1;
    }
    std::vector<TPaso> resto;
    for (TPaso& p : pasos) {
      bool dentro = bajo.empty();
      for (const std::string& b : bajo) dentro = dentro || p.texto.rfind(b, 0) == 0;
      if (p.comanda != Command_Archivo_Close && dentro) resto.push_back(p);
    }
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
          // Leaving the program comes last, by the window's own close.
          if (id == Command_Archivo_Close) continue;
          p.comanda = id;
          p.parametro = par.c_str() ? par.c_str() : "";
          p.boton = tool->comanda.c_str();
          p.texto = std::to_string(t) + "/" + std::to_string(b) + " " + tool->caption.c_str();
          Anyade(p);
        }
      }
  }
  // The strips whose release the walk hears of: each strip's own run, told first.
  std::vector<wxWeakRef<TFrame_ToolBarVarno>> oidas;
  std::string boton_pulsado;
  void Oye(TFrame_ToolBarVarno& t) {
    for (auto& o : oidas)
      if (o.get() == &t) return;
    oidas.emplace_back(&t);
    std::function<void(const char*)> propia = t.Pila().fn_Ejecuta;
    t.Pila().fn_Ejecuta = [this, propia](const char* c) {
      boton_pulsado = c ? c : "";
      int id = -1;
      DString par;
      TFrame_ToolBarVarno::GetCommandButton(c, id, par);
      if (propia && !quitadas.count(id)) propia(c);
    };
  }
  static bool Es_Boton(const char* comanda, const TPaso& p) {
    int id = -1;
    DString par;
    TFrame_ToolBarVarno::GetCommandButton(comanda, id, par);
    return id == p.comanda && p.parametro == (par.c_str() ? par.c_str() : "");
  }
  // A click on the button through the display server, as a user gives it; a greyed button is
  // pointed at, and its tip read.
  std::string Pulsa_Barra(MyFrame& m, const TPaso& p) {
    for (TFrame_ToolBarVarno* t : Tiras()) {
      if (!t->IsShownOnScreen() || !t->PaintBox) continue;
      t->Actu_Botones();
      for (auto& barra : t->Pila().barras) {
        if (!barra || !barra->visible) continue;
        for (auto& tool : barra->tools) {
          if (tool->tipo != TToolButtonQRB::Boton || !Es_Boton(tool->comanda.c_str(), p)) continue;
          if (!tool->visible) return "OCULTO";
          if (tool->rect.IsEmpty()) return "NO_PINTADO";
          Oye(*t);
          // The body of a drop-down button, off its arrow.
          const wxRect r = tool->rect;
          const wxPoint dentro(r.x + (tool->desplegable ? std::max(1, (r.width - 8) / 2) : r.width / 2), r.y + r.height / 2);
          wxUIActionSimulator u;
          wxWindow* caja = t->PaintBox;
          if (!Alcanza(caja, caja->ClientToScreen(dentro))) return "NO_LLEGA tapado";
          // From off the button: the move over it is a move the bar sees.
          u.MouseMove(caja->ClientToScreen(wxPoint(dentro.x, -4)));
          Hasta([&]() { return false; }, 10);
          u.MouseMove(caja->ClientToScreen(dentro));
          if (!tool->enabled) {
            Hasta([&]() { return !caja->GetToolTipText().empty(); }, 1000);
            DString motivo;
            const bool con = Visor_Recorrido(m).Motivo_Desactivada((TComandasVarnoxis)p.comanda, motivo) && motivo.strlen();
            const std::string tip = Texto(caja->GetToolTipText());
            const bool visto = con && tip.find(Texto(wxString::FromUTF8(motivo.c_str()))) != std::string::npos;
            u.MouseMove(10, 1000);
            return "DESACTIVADO motivo=" + std::to_string(visto ? 1 : 0) + " | " + tip;
          }
          Hasta([&]() { return false; }, 10);
          boton_pulsado.clear();
          u.MouseClick();
          // The pointer leaves the bars before a tip comes up over the map.
          u.MouseMove(10, 1000);
          const bool oido = Hasta([&]() { return Es_Boton(boton_pulsado.c_str(), p); }, 3000);
          if (oido) return "";
          const wxPoint o = caja->ClientToScreen(dentro);
          return "NO_LLEGA oido=" + boton_pulsado + " en " + std::to_string(o.x) + "," + std::to_string(o.y) + " visible=" +
                 std::to_string(caja->IsShownOnScreen() ? 1 : 0) + " tamanyo=" + std::to_string(caja->GetSize().x) + "x" +
                 std::to_string(caja->GetSize().y);
        }
      }
    }
    return "NO_EN_BARRA";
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
  // The first node, in tree order, whose element is of the kind (-1: the root's first child);
  // in a walk, one of an element read from the command line's files first, not one a command
  // made (an empty new track is no track to play).
  static inline std::set<std::string> preferidos;
  // Where a user clicks a node's label: a little into it, on the part the tree shows (a tree
  // narrowed by a panel beside it cuts long labels off under its vertical scroll bar, which
  // the toolkit lays over the client area).
  static wxPoint Punto_Etiqueta(wxGenericTreeCtrl* t, const wxRect& r) {
    const int barra = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, t), 12);
    const int x = std::min(r.x + std::min(r.width / 2, 20), t->GetClientSize().x - barra - 2);
    return wxPoint(std::max(x, r.x + 1), r.y + r.height / 2);
  }
  static wxTreeItemId Nodo(TCFrame_Arbol_Datos& a, int tipo) {
    wxGenericTreeCtrl* t = a.Arbol();
    if (!t) return wxTreeItemId();
    std::vector<wxTreeItemId> cola{t->GetRootItem()};
    wxTreeItemId primero;
    while (!cola.empty()) {
      wxTreeItemId n = cola.front();
      cola.erase(cola.begin());
      if (!n.IsOk()) continue;
      TElementoGPS* e = a.GetElementoGPS(n);
      if (e && n != t->GetRootItem() && (tipo == -1 || e->Tipo() == tipo)) {
        if (preferidos.empty() || (e->nombre.c_str() && preferidos.count(e->nombre.c_str()))) return n;
        if (!primero.IsOk()) primero = n;
      }
      if (t->ItemHasChildren(n)) a.Expand(n);
      wxTreeItemIdValue c;
      for (wxTreeItemId h = t->GetFirstChild(n, c); h.IsOk(); h = t->GetNextChild(n, c)) cola.push_back(h);
    }
    return primero;
  }
  // What the tree's popup shows and what it answers.
  struct TItemPopup {
    int id;
    std::string texto;
    bool activo;
    std::string ayuda;
    int marca;  // -1 no check item
  };
  static inline std::vector<TItemPopup>* recogidos = nullptr;
  static inline int elegido = wxID_NONE;
  static void Recoge_Items(wxMenu& m, const std::string& camino, std::vector<TItemPopup>& r, bool activo = true) {
    for (wxMenuItem* it : m.GetMenuItems()) {
      if (it->IsSeparator()) continue;
      const std::string t = camino + "/" + Texto(it->GetItemLabelText());
      if (it->GetSubMenu()) Recoge_Items(*it->GetSubMenu(), t, r, activo && it->IsEnabled());
      else r.push_back({it->GetId(), t, activo && it->IsEnabled(), Texto(it->GetHelp()), it->IsCheckable() ? (it->IsChecked() ? 1 : 0) : -1});
    }
  }
  // The next popup of the tree is the toolkit's own, which the walk goes through with the keys.
  static inline bool popup_real = false, popup_llamado = false;
  static inline wxMenu* menu_propio = nullptr;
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
  static int Popup_Arbol(wxWindow* w, wxMenu& m, const wxPoint& donde) {
    if (tipo_ayudas != -2) {
      Imprime_Ayudas(w, m, "");
      wxMenuEvent fin(wxEVT_MENU_CLOSE, wxID_ANY, &m);
      wxMenu::ProcessMenuEvent(&m, fin, w);
      return wxID_NONE;
    }
    if (recogidos) Recoge_Items(m, "", *recogidos);
    if (popup_real) {
      popup_real = false;
      popup_llamado = true;
      menu_propio = &m;
      const int id = w->GetPopupMenuSelectionFromUser(m, donde);
      menu_propio = nullptr;
      return id;
    }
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
    const wxPoint en_pantalla = t->ClientToScreen(p);
    // The command the item runs may take the tree down with its panel.
    wxWeakRef<wxGenericTreeCtrl> vivo(t);
    wxTreeEvent e(wxEVT_TREE_ITEM_MENU, t, n);
    e.SetPoint(p);
    t->ProcessWindowEvent(e);
    if (!vivo) return true;
    wxContextMenuEvent c(wxEVT_CONTEXT_MENU, t->GetId(), en_pantalla);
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
      std::vector<TItemPopup> items;
      recogidos = &items;
      elegido = wxID_NONE;
      Clic_Derecho(*a, Nodo(*a, k));
      recogidos = nullptr;
      for (auto& it : items) {
        TPaso p;
        p.origen = "arbol";
        int c = it.id;
        DString par;
        MenuVarnoM.GetCommandString(c, par);
        if (c == Command_Archivo_Close) continue;
        p.comanda = c;
        p.parametro = par.c_str();
        p.texto = "kind " + std::to_string(k) + " " + it.texto;
        p.tipo_nodo = k;
        Anyade(p);
      }
    }
    // The tree's own popup of the walk may not linger.
    wxTheApp->Yield(true);
  }
  // The node's popup item: greyed, what its help says; else a right click on the node through
  // the display server, and in the popup the toolkit shows, the keys to the item and Return.
  std::string Pulsa_Arbol(MyFrame& m, const TPaso& p) {
    marca_arbol = -1;
    TCFrame_Arbol_Datos* a = Arbol(m);
    wxTreeItemId n = a ? Nodo(*a, p.tipo_nodo) : wxTreeItemId();
    if (!n.IsOk()) return "SIN_NODO";
    // The item as the menu is now, by command and parameter.
    TFrame_Arbol_Datos::fn_Popup = Popup_Arbol;
    std::vector<TItemPopup> items;
    recogidos = &items;
    elegido = wxID_NONE;
    Clic_Derecho(*a, n);
    recogidos = nullptr;
    const TItemPopup* item = nullptr;
    for (auto& it : items) {
      int c = it.id;
      DString par;
      MenuVarnoM.GetCommandString(c, par);
      if (c == p.comanda && p.parametro == par.c_str()) item = &it;
    }
    if (!item) return "NO_EN_MENU";
    marca_arbol = item->marca;
    if (!item->activo) {
      DString motivo;
      const bool con = Visor_Recorrido(m).Motivo_Desactivada((TComandasVarnoxis)p.comanda, motivo) && motivo.strlen();
      const bool visto = con && item->ayuda == Texto(wxString::FromUTF8(motivo.c_str()));
      return "DESACTIVADO motivo=" + std::to_string(visto ? 1 : 0) + " | " + item->ayuda;
    }
    if (!gtk.Listo()) return "NO_ABRE";
    wxGenericTreeCtrl* t = a->Arbol();
    t->EnsureVisible(n);
    wxTheApp->Yield(true);
    wxRect r;
    if (!t->GetBoundingRect(n, r, true)) return "NO_ABRE";
    // The node by its text: the command may take it down with the tree's rows.
    Linea("NODO " + std::to_string(p.tipo_nodo) + " " + Texto(t->GetItemText(n)));
    nav = TNavegacion();
    nav.comanda = p.comanda;
    nav.parametro = p.parametro;
    nav.desde = Ahora_ms();
    menu_pulsado = -1;
    menu_esperado = -2;
    popup_real = true;
    popup_llamado = false;
    if (!navegador) navegador = new Navegador(*this);
    navegador->Start(20);
    wxUIActionSimulator u;
    const wxPoint donde = t->ClientToScreen(Punto_Etiqueta(t, r));
    if (!Alcanza(t, donde)) {
      navegador->Stop();
      popup_real = false;
      return "NO_ABRE tapado";
    }
    u.MouseMove(donde);
    Hasta([&]() { return false; }, 10);
    u.MouseClick(wxMOUSE_BTN_RIGHT);
    const bool hecho = Hasta([&]() { return nav.hecho && !menu_propio && (!nav.resultado.empty() || menu_pulsado == menu_esperado); }, 8000);
    navegador->Stop();
    popup_real = false;
    menu_esperado = -1;
    if (!hecho) return nav.resultado.empty() ? "NO_LLEGA" : nav.resultado;
    // A click the tree did not take as one on the node (it was scrolling to it): once more.
    if (nav.resultado == "NO_ABRE sin_popup" && !reintento_clic) {
      reintento_clic = true;
      t->ScrollTo(n);
      const std::string r2 = Pulsa_Arbol(m, p);
      reintento_clic = false;
      return r2;
    }
    return nav.resultado;
  }
  bool reintento_clic = false;
  // The item chosen as the popup's answer, without showing it.
  bool Ejecuta_Arbol_Directo(MyFrame& m, TPaso& p) {
    TCFrame_Arbol_Datos* a = Arbol(m);
    wxTreeItemId n = a ? Nodo(*a, p.tipo_nodo) : wxTreeItemId();
    if (!n.IsOk()) {
      Linea("SIN_NODO " + std::to_string(p.tipo_nodo) + " " + p.texto);
      return false;
    }
    TFrame_Arbol_Datos::fn_Popup = Popup_Arbol;
    std::vector<TItemPopup> items;
    recogidos = &items;
    elegido = wxID_NONE;
    Clic_Derecho(*a, n);
    recogidos = nullptr;
    int id = wxID_NONE;
    for (auto& it : items) {
      int c = it.id;
      DString par;
      MenuVarnoM.GetCommandString(c, par);
      if (c == p.comanda && p.parametro == par.c_str() && it.activo) id = it.id;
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
  // The keys through the tree's popup, on a timer that runs inside the popup's own loop.
  struct Navegador : wxTimer {
    explicit Navegador(Recorrido_Programa& r) : r(r) {}
    void Notify() override { r.Navega(); }
    Recorrido_Programa& r;
  };
  Navegador* navegador = nullptr;
  int marca_arbol = -1;  // the check mark of the tree's item before it was pressed
  // The check mark of the tree's item now; -1 none.
  int Marca_Arbol(MyFrame& m, const TPaso& p) {
    TCFrame_Arbol_Datos* a = Arbol(m);
    wxTreeItemId n = a ? Nodo(*a, p.tipo_nodo) : wxTreeItemId();
    if (!n.IsOk()) return -1;
    TFrame_Arbol_Datos::fn_Popup = Popup_Arbol;
    std::vector<TItemPopup> items;
    recogidos = &items;
    elegido = wxID_NONE;
    Clic_Derecho(*a, n);
    recogidos = nullptr;
    for (auto& it : items) {
      int c = it.id;
      DString par;
      MenuVarnoM.GetCommandString(c, par);
      if (c == p.comanda && p.parametro == par.c_str()) return it.marca;
    }
    return -1;
  }
  struct TNavegacion {
    int comanda = -1;
    std::string parametro;
    size_t nivel = 0;
    bool movido = false, pulsado = false;
    long long desde = 0, tecla = 0;
    bool hecho = false;
    std::string resultado;
  };
  TNavegacion nav;
  void Falla_Navegacion(const std::string& r) {
    nav.resultado = r;
    nav.hecho = true;
    using TPopdown = void (*)(void*);
    static TPopdown popdown = reinterpret_cast<TPopdown>(dlsym(RTLD_DEFAULT, "gtk_menu_popdown"));
    if (menu_propio && popdown && menu_propio->m_menu) popdown(menu_propio->m_menu);
  }
  void Navega() {
    if (nav.hecho) return;
    if (!menu_propio) {
      if (Ahora_ms() - nav.desde > 4000) {
        nav.resultado = popup_llamado ? "NO_ABRE" : "NO_ABRE sin_popup";
        nav.hecho = true;
      }
      return;
    }
    std::vector<wxMenuItem*> camino;
    if (!Camino(menu_propio, nav.comanda, nav.parametro, camino) || nav.nivel >= camino.size())
      return Falla_Navegacion("NO_EN_MENU");
    wxMenuItem* it = camino[nav.nivel];
    wxMenu* contiene = it->GetMenu();
    void* caparazon = contiene ? contiene->m_menu : nullptr;
    if (!caparazon || !gtk.mapeado(caparazon)) {
      if (Ahora_ms() - nav.desde > 4000) Falla_Navegacion("NO_ABRE sin_mostrar");
      return;
    }
    // The pointer onto the item, then, once the menu shows it under the pointer, a click: a
    // submenu's item opens its submenu, a command's runs it.
    void* sel = gtk.seleccionado(caparazon);
    wxUIActionSimulator u;
    void* widget = it->GetMenuItem();
    if (!nav.movido) {
      TGtk::Rect r{};
      gtk.marco(widget, &r);
      int ox = 0, oy = 0;
      gtk.origen(gtk.ventana(widget), &ox, &oy);
      u.MouseMove(ox + r.x + std::min(r.width / 2, 30), oy + r.y + r.height / 2);
      nav.movido = true;
      nav.tecla = Ahora_ms();
      return;
    }
    if (sel != widget) {
      if (Ahora_ms() - nav.tecla > 1500) Falla_Navegacion("NO_LLEGA");
      return;
    }
    if (it->GetSubMenu()) {
      wxMenu* sub = it->GetSubMenu();
      if (!sub->m_menu || !gtk.mapeado(sub->m_menu)) {
        // A submenu opens on its own after a moment under the pointer; a click opens it at once.
        if (!nav.pulsado && Ahora_ms() - nav.tecla > 1000) {
          u.MouseClick();
          nav.pulsado = true;
        }
        if (Ahora_ms() - nav.tecla > 2500) Falla_Navegacion("NO_ABRE submenu");
        return;
      }
      nav.nivel++;
      nav.movido = nav.pulsado = false;
      nav.desde = Ahora_ms();
      return;
    }
    nav.hecho = true;
    menu_esperado = it->GetId();
    u.MouseClick();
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
      if (s.rfind("m:", 0) == 0) {
        // The command's item of the menu bar, pressed and judged as the walk of the menus does.
        const std::string r = s.substr(2);
        const size_t coma = r.find(',');
        p.origen = "menu";
        p.comanda = std::atoi(r.c_str());
        if (coma != std::string::npos) p.parametro = r.substr(coma + 1);
      } else if (s.rfind("a:", 0) == 0 || s.rfind("b:", 0) == 0) {
        // "a:KIND:N" the item of command N in the popup of the first node of that kind, "b:N,ARG"
        // the button of command N; pressed and judged as the walk presses them.
        const std::string r = s.substr(2);
        if (s[0] == 'a') {
          const size_t dos = r.find(':');
          p.origen = "arbol";
          p.tipo_nodo = Tipo_Nombre(r.substr(0, dos));
          p.comanda = std::atoi(r.substr(dos + 1).c_str());
        } else {
          const size_t coma = r.find(',');
          p.origen = "barra";
          p.comanda = std::atoi(r.c_str());
          p.parametro = coma == std::string::npos ? "" : r.substr(coma + 1);
          p.boton = std::to_string(p.comanda) + (coma == std::string::npos ? "" : "," + p.parametro);
        }
      } else if (s.rfind("quita:", 0) == 0) {
        // The command's handler as if it were not bound: its menu event goes nowhere.
        const int c = std::atoi(s.c_str() + 6);
        p.accion = [this, c]() { quitadas.insert(c); };
      } else if (s.rfind("c:", 0) == 0) {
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
          std::vector<TItemPopup> items;
          recogidos = &items;
          elegido = wxID_NONE;
          Clic_Derecho(*a, Nodo(*a, p.tipo_nodo));
          recogidos = nullptr;
          for (auto& it : items) {
            int c = it.id;
            DString par;
            MenuVarnoM.GetCommandString(c, par);
            if (c != p.comanda || !it.activo) continue;
            elegido = it.id;
            Visor_Recorrido(*m).ultima_sin_accion = -1;
            Clic_Derecho(*a, Nodo(*a, p.tipo_nodo));
            elegido = wxID_NONE;
            if (Marco() && Visor_Recorrido(*Marco()).ultima_sin_accion == p.comanda)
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
          std::vector<TItemPopup> items;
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
          u.MouseMove(t->ClientToScreen(Punto_Etiqueta(t, r)));
          wxTheApp->Yield(true);
          u.MouseClick(wxMOUSE_BTN_RIGHT);
          for (int k = 0; k < 20 && items.empty(); k++) {
            wxMilliSleep(10);
            wxTheApp->Yield(true);
          }
          recogidos = nullptr;
          std::string l = "MENU_ARBOL " + std::to_string(tipo) + " |";
          // A greyed item is listed as such.
          for (auto& it : items) l += " " + it.texto + (it.activo ? "" : " (greyed)") + " |";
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
      } else if (s == "sale") {
        // The loop ended with the window still up, as the desktop's end of the session ends it.
        p.accion = []() { wxTheApp->ExitMainLoop(); };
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
          IDC_Varnoxis* v = m ? Visor_Recorrido(*m).vista : nullptr;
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
            Visor_Recorrido(*m).Obten_Estado_Boton_2((TComandasVarnoxis)comanda, tipo, valor, visible, enabled, nullptr);
            DString motivo;
            if (!enabled) Visor_Recorrido(*m).Motivo_Desactivada((TComandasVarnoxis)comanda, motivo);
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
          for (int i = 0; i < TConfigRecent::NumEntradas; i++) n += Config.files.RecentFiles.recent.ItemVisible(i) ? 1 : 0;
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
          std::snprintf(t, sizeof t, "PLAY estado=%d reloj=%.0f movil=%d %.6f %.6f", Visor_Recorrido(*m).Estado_Play(),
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
          IDC_Varnoxis* v = m ? Visor_Recorrido(*m).vista : nullptr;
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
          IDC_Varnoxis* v = m ? Visor_Recorrido(*m).vista : nullptr;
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
          IDC_Varnoxis* v = m ? Visor_Recorrido(*m).vista : nullptr;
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
  int modales = 0, popups = 0, mensajes = 0;
  std::vector<std::string> abiertos_base;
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
    if (e.GetEventType() == wxEVT_MENU) {
      if (e.GetId() == recorrido->menu_esperado) recorrido->menu_pulsado = e.GetId();
      int c = e.GetId();
      DString par;
      MenuVarnoM.GetCommandString(c, par);
      if (recorrido->quitadas.count(c)) return Event_Processed;
    }
    if (e.GetEventType() == wxEVT_MENU_OPEN) {
      auto& m = static_cast<wxMenuEvent&>(e);
      // The tree's popup the walk opened is gone through, not taken down.
      bool propio = false;
      for (wxMenu* x = m.GetMenu(); x; x = x->GetParent()) propio = propio || x == Recorrido_Programa::menu_propio;
      if (m.GetMenu() && !m.GetMenu()->GetMenuBar() && m.IsPopup() && !propio) recorrido->Popup(m.GetMenu());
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

  // A plug-in folder of the test's own: the program stands as if installed beside it.
  if (const char* exe = std::getenv("VARNO_RECORRIDO_EXE")) Linux_FijaRutaExePlugIns(exe);
  if (orden && *orden) {
    orden_recorrido = orden;
    ficheros_recorrido = ficheros;
    wxEvtHandler::AddFilter(new Filtro);
  }
  const int r = varnoxis_main(argc, argv);
  Linea("SALIDA " + std::to_string(r));
  return r;
}


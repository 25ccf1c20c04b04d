#pragma once
// The calibration panel, docked at the bottom while a map is calibrated (viewer state 1): a
// wizard of pages (the projection, the useful zone traced on the map, then one page per
// calibration point) that recomputes the calibration after every page it reads and redraws the
// view with it; OK writes the IMP calibration beside the picture. While it is open the main
// window hides its button bars.
// The pages and their controls live in the toolkit layer above, made through the maker that
// layer binds; the panel speaks to them through the two small interfaces below.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "Proyecciones/proyeccion_virtual.h"
#include "forms/comun/frame_flotante.h"

class TCFrame_Calibrar_Inferior;
class TMapa;
class TProyeccion;
class TPuntoCoordE;
class TPuntoUnion;
class TVisor_Varnoxis;
class TZonaMapa;

// How the points show and read their coordinates, shared by the panel and its point pages.
struct TDatosCalibraDefecto {
  EProyeccion sistema = PROY_LATLON;  // the system points are typed in
  uint8_t zona_numero = 0;            // UTM zone of typed UTM coordinates
  char zona_letra = 0;
  char hemisferio_lat = 0;  // 'N', 'S' or 0
  char hemisferio_lon = 0;  // 'E', 'W' or 0
};

// One calibration point page as the panel sees it.
class TFrame_Calibrar_Punto_Base {
 public:
  virtual ~TFrame_Calibrar_Punto_Base() = default;
  virtual void Activa(TPuntoUnion* punto, TMapa* mapa, TVisor_Varnoxis* visor, TCFrame_Calibrar_Inferior* panel,
                      TDatosCalibraDefecto* defecto) = 0;
  // The page into its point; true when both the picture position and the coordinates read.
  virtual bool Lee(bool mensajes) = 0;
  // A pick on the map at a picture position, with the coordinates there when known (may be
  // null); true when taken.
  virtual bool Click_Punto(double x, double y, const TPuntoCoordE* coords) = 0;
  virtual void Set_Focus() = 0;
  virtual void Actu_Sistema_Coordenadas() = 0;
  virtual void Set_Vertical(bool vertical) = 0;
  virtual TPuntoUnion* Punto() const = 0;
};

// The panel's contents as the panel sees them: the page control, the projection editor and the
// buttons.
class TFrame_Calibrar_Inferior_Base {
 public:
  virtual ~TFrame_Calibrar_Inferior_Base() = default;
  virtual wxWindow* Ventana() = 0;
  virtual int Num_Paginas() = 0;
  // Shows a page without telling the panel.
  virtual void Muestra_Pagina(int i) = 0;
  virtual void Caption_Pagina(int i, const char* texto) = 0;
  // A new last page holding a point frame of that name.
  virtual TFrame_Calibrar_Punto_Base* Anyade_Pagina(const char* caption, const char* nombre) = 0;
  // Takes the page out and destroys it with its point frame.
  virtual void Elimina_Pagina(int i) = 0;
  virtual void Init_Proyeccion(TProyeccion& proyeccion, int datum) = 0;
  // Reads the projection editor into the projection given to Init_Proyeccion.
  virtual bool Lee_Proyeccion(int& datum) = 0;
  virtual void Set_Vertical_Proyeccion(bool vertical) = 0;
  virtual void Caption_Control(const char* nombre, const char* texto) = 0;
  virtual void Enable_Control(const char* nombre, bool si) = 0;
  virtual void Coloca_Control(const char* nombre, int top, int left) = 0;
  virtual void Alto_Control(const char* nombre, int alto) = 0;
  virtual void Tamanyo(int& ancho, int& alto) = 0;
};

typedef TFrame_Calibrar_Inferior_Base* (*TFnCrea_Frame_Calibrar)(wxWindow* padre, TCFrame_Calibrar_Inferior* panel);
void Enlaza_Crea_Frame_Calibrar(TFnCrea_Frame_Calibrar f);

class TCFrame_Calibrar_Inferior : public TFrameFlotante {
 public:
  TCFrame_Calibrar_Inferior();
  ~TCFrame_Calibrar_Inferior() override;

  // ---- the panel base
  void Construct() override;
  void GetTitle(DString& titulo) override;
  EPosFrames GetDefaultPos() override { return posFrameAbajo; }
  void GetRecomendedSizes(int& ancho, int& alto) override;
  wxWindow* GetFrame() override { return Frame() ? Frame()->Ventana() : nullptr; }
  void Pinta_2D(IDC&) override;
  bool CanClose() override { return true; }
  bool QueryClose() override;

  // ---- the wizard
  void Activate(TMapa* mapa, TVisor_Varnoxis* visor);
  TMapa* Mapa() const { return mapa; }
  TVisor_Varnoxis* Visor() const { return visor; }
  bool Lee_Pagina(bool mensajes);
  void Set_Pagina_Activa(int pagina);
  void Actu_Botones();
  void Anyade_Pagina(int i);
  // The user's delete request for the current point (the point page's button).
  void EliminaPunto();
  void EliminaPunto(int i);
  void Calcula_datos_defecto();
  void Actu_Sistema_Coordenadas_Frames();
  void Recalcula_Pinta_Mapa(bool forzar);
  void FinEditMarcos();
  void EvBotonStartMarcos();
  void BotSiguienteClick();
  void BotAtrasClick();
  void BotOkClick();
  void BotCancelarClick();
  // The tab control: a change the user asks for reads the page first (never refused), then
  // the new page becomes current.
  void PageControl_CalibrarChanging();
  void PageControl_CalibrarChange(int nueva);
  void Frame_ProyeccionesComboBoxProyeccionesChange();
  void Frame_ProyeccionesComboBoxDatumsChange();

  // ---- what the map view hands on while the panel is open
  // A left-button release on the map, taken as a pick of the current point's picture position.
  void LButtonUp(const TPointIG& p);
  // Point pages show the cross cursor.
  bool Usar_Cursor_Cruz() const { return pagina_actual - paginas_previas >= 0; }
  void Revisa_Verticalidad();

  TFrame_Calibrar_Inferior_Base* Frame() const { return Ventana() ? frame : nullptr; }
  int Pagina_Actual() const { return pagina_actual; }
  int Paginas_Previas() const { return paginas_previas; }
  bool Calibracion_Valida() const { return calibracion_valida; }
  bool Confirmado() const { return confirmado; }
  const TDatosCalibraDefecto& Defecto() const { return defecto; }
  TFrame_Calibrar_Punto_Base* Frame_Punto(int i) { return frames_punto.Existe(i) ? &frames_punto[i] : nullptr; }
  int Num_Frames_Punto() const { return frames_punto.Numero(); }
  TZonaMapa* Zona_Mapa() const { return zona_mapa; }

 private:
  int Num_Puntos() const;
  void Revisa_Vert_Panel_Inferior();

  TFrame_Calibrar_Inferior_Base* frame = nullptr;  // owned by the panel's window
  TMapa* mapa = nullptr;                           // not owned
  TVisor_Varnoxis* visor = nullptr;                // not owned
  bool confirmado = false;
  int pagina_actual = 0;
  int paginas_previas = 2;  // the projection and the useful-zone pages
  bool calibracion_valida = false;
  TDatosCalibraDefecto defecto;
  TZona zona_nuevos;  // given to every point Next creates: none
  TZonaMapa* zona_mapa = nullptr;  // owned
  VectorP<TFrame_Calibrar_Punto_Base> frames_punto{10, 10, false};
  bool vertical = false;
  // The map was a picture opened to be calibrated: leaving without OK drops it, even once its
  // points calibrate, since no calibration file backs it.
  bool mapa_nuevo = false;
};

#pragma once
// Track graphs: the data fields of one or several tracks or routes against time, distance or
// a further field. Each field is a series on its own vertical axis (shared on one baseline for
// the default altitude graph, stacked otherwise); the horizontal axis is common. Everything is
// drawn in graph units through IDCgraficas, whose scales the layout works out at every paint.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/dibujo/idc_var.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/tracks/volgps.h"

typedef int TEnumCampo;
class TCampos;
class TTrackRutaBase;
class TPolilineaCoords;

// Graph units to pixels: x right, y down, origen_y pixels of top margin.
class IDCgraficas : public IDCvector2D {
 public:
  int ancho = 0, alto = 0;  // pixels, set by the owner before each paint
  float escala_y = 1, escala_x = 1;
  float origen_y = 0;
  float escala_fija = 0.25f;
  int alto_texto = 0;
  int y_etiquetas = 1;  // row of the point labels
  int y_marcas = -1;    // row of the large style's marker band

  bool cvar(const vector2D& v, TPointIG& p) override {
    p.x = static_cast<int>(v.x * escala_x);
    p.y = static_cast<int>(origen_y + v.y * escala_y);
    return true;
  }
  bool cvar(const vector2D& v, vector2D& p) override {
    p.x = v.x * escala_x;
    p.y = origen_y + v.y * escala_y;
    return true;
  }
  bool cvar_inv(const TPointIG& p, vector2D& v) override {
    v.x = escala_x ? p.x / escala_x : 0;
    v.y = escala_y ? p.y / escala_y : 0;
    return true;
  }
  float Escala() override { return 0; }
  // The integer multiplier of pixel sizes (ticks, gaps).
  int Factor() const { return fontScale > 0 ? fontScale : 1; }
  // Thumbnail: a strip too low for axes.
  bool Miniatura() const { return alto <= 44 && ancho > 200; }
};

// The tracks of a graph: one (uno) or a list (lista), never owned.
class TVuelosGraficas {
 public:
  TTrackRutaBase* resaltado = nullptr;
  VectorP<TTrackRutaBase>* lista = nullptr;
  TTrackRutaBase* uno = nullptr;

  int Numero() const { return uno ? 1 : lista ? lista->Numero() : 0; }
  bool Existe(int i) const { return uno ? i == 0 : lista && lista->Existe(i); }
  TTrackRutaBase& operator[](int i) const { return uno ? *uno : (*lista)[i]; }
};

// 0 time, 1 distance, 2 a field.
typedef int EParametroX;
// 0 lines, 1 and 3 filled, 4 large (title, picture, marker band), 100 the highlighted interval.
typedef int EEstiloGraficas;

// The X mapping: seconds from inicio, metres from desplazamiento, or the raw field value.
class TCalcX {
 public:
  EParametroX* param_x = nullptr;
  TEnumCampo* campo_x = nullptr;
  TTempsUTC inicio, fin;
  float desplazamiento = 0;
  float total = 0;
  TVuelosGraficas* vuelos = nullptr;

  bool Init(TIntervalTempsUTC* intervalo);
  double PosX(int track, int p);
  double PosX_2(int track, int segmento, int p);
  double PosX(const TTempsUTC& t) const;
  void PosX_Inv(float x, float& valor) const { valor = x + desplazamiento; }
  void PosX_Inv(float x, TTempsUTC& t) const;
  double XDifTemps(const TDifTemps& d) const { return Modo() == 0 ? d.segs : 0; }
  float Total() const { return total; }
  int Modo() const { return param_x ? *param_x : 0; }

 private:
  double inicio_segs = 0;  // inicio in seconds since 1970
};

// One series: a field on its own vertical axis.
class TVisualizacionY {
 public:
  explicit TVisualizacionY(TEnumCampo campo);

  float factor = 1;  // graph units per field unit
  TEnumCampo campo;
  float dy = 0;
  float origen = 0;  // graph row of the baseline (minimo)
  float minimo = 0, maximo = 0;
  TColorIG color_serie;
  TVuelosGraficas* vuelos = nullptr;
  TCalcX* mapeo_x = nullptr;
  TDibIGformat fondo;
  bool fondo_error = false;
  float x_eje = 0;  // pixel column of the axis
  float paso = 100;

  void Calcula_DY();
  void Calcula_DY(float minimo, float maximo);
  float LenRotulosY(IDC& dc, bool compacta);
  // The pixel row of point p of track t; -1e9 when the point has no value.
  double Calcula_Y(int t, int p, IDCgraficas& dc);
  double cvary(float valor, IDCgraficas& dc) const {
    return (origen - (valor - minimo) * factor) * dc.escala_y + dc.origen_y;
  }

  void Pinta_Eje_Vertical(IDCgraficas& dc, bool rejilla, float extension, bool compacta, EEstiloGraficas estilo,
                          bool primera, bool propios, TColorIG& c_ejes, TColorIG& c_rejilla);
  void Pinta_Bitmap_Fondo(IDCgraficas& dc, const vector2D& a, const vector2D& b);
  void Pinta_Grafica(int x0, IDCgraficas& dc, EEstiloGraficas estilo, bool compacta, bool solapadas, bool propios,
                     TColorIG& c_texto, TColorIG& c_relleno, TColorIG& c_fondo_etiqueta, TColorIG& c_contorno,
                     TIntervalTempsUTC* intervalo, TIntervalTempsUTC* otro);
};

class TGraficasGPS2 {
 public:
  TGraficasGPS2(TTrackRutaBase& track, TIntervalTempsUTC& intervalo, bool compacta);
  TGraficasGPS2(VectorP<TTrackRutaBase>& tracks, TIntervalTempsUTC& intervalo, bool compacta, TCampos* campos,
                TEnumCampo* campo_x);
  explicit TGraficasGPS2(TPolilineaCoords& polilinea);
  TGraficasGPS2(const TGraficasGPS2&) = delete;
  TGraficasGPS2& operator=(const TGraficasGPS2&) = delete;

  void Init(bool ruta, bool por_defecto, TCampos* campos, TEnumCampo* campo_x);
  void Set_Campos(TCampos& campos);
  void Obten_Campos(TCampos& campos);

  // Lays out and draws; tamanyo receives the drawn extent. Colours, used when propios: text,
  // axes, grid, fill, label background, outlines.
  void Pinta(TPointIG& tamanyo, bool propios, TColorIG& c_texto, TColorIG& c_ejes, TColorIG& c_rejilla,
             TColorIG& c_relleno, TColorIG& c_fondo_etiqueta, TColorIG& c_contorno);
  void Pinta_Ejes(float hueco, float total, float arriba, bool primera, bool propios, TColorIG& c_ejes,
                  TColorIG& c_rejilla);
  void Pinta_Eje_Horizontal(const vector2D& a, const vector2D& b, int fila_rejilla, bool propios, TColorIG& c_ejes);

  int cvarxmetr(float x) const {
    return static_cast<int>(idc.escala_x * (origen_x + x - mapeo_x.desplazamiento));
  }
  int Calcula_X(const TTempsUTC& t) const { return static_cast<int>(idc.escala_x * (mapeo_x.PosX(t) + origen_x)); }
  double cvary(float valor) { return ejes_y.Numero() ? ejes_y[0].cvary(valor, idc) : 0; }
  bool Calcula_Hora(int columna, TTempsUTC& t);
  int Localiza_Vuelo(const TTempsUTC& t, int fila);
  bool Calcula_Solapadas_Unit();

  // Curves drawn: series times tracks.
  int Numero_Curvas() const { return ejes_y.Numero() * vuelos.Numero(); }

  EEstiloGraficas estilo = -1;
  EParametroX param_x = 0;
  TEnumCampo campo_x = 35;
  bool ajustar = true;
  bool compacta = false;
  bool margen_titulo = false;
  bool solapadas = false;
  IDCgraficas idc;
  TFontIG font_grande;
  VectorP<TVisualizacionY> ejes_y{5, 5, true};
  TCalcX mapeo_x;
  TVuelosGraficas vuelos;
  TTrackRutaBase* vuelo_resaltado = nullptr;
  TIntervalTempsUTC* intervalo = nullptr;
  TIntervalTempsUTC* intervalo_x = nullptr;
  TVolGPS vol_polilinea{nullptr};
  float x_ejes = 4;
  float margen_derecho = 6;
  float origen_x = 0;

 private:
  void Enlaza();
  bool font_grande_creada = false;
};

// Axis tick helpers (times in seconds).
// Raises paso to the next step of the time list and sets the major step with it.
void Normaliza_Dif_Temps(double& paso, double& mayor);
// Rounds t down to a boundary of the step.
void Normaliza_Temps(TTemps& t, double paso);
// Whether t falls on the major step (counted from midnight UTC).
bool Tiempo_Normalizado_Con(const TTemps& t, double mayor);
// The label of a tick in the step's precision, with unit letters when asked.
void Crea_String_Temps(const TTemps& t, DString& texto, double paso, bool letras);
// The next 1-2-5 value at or above x.
double Aumenta_Normalizando_125(double x);

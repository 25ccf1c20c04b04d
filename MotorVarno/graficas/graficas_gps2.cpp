#include "MotorVarno/graficas/graficas_gps2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/config/ajustes_graficas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/unidades/unidades.h"

namespace {

constexpr TEnumCampo kCampoAlturaSuelo = 12;
constexpr TEnumCampo kCampoAltura = 6;
constexpr int kMagnitudFechaHora = 10;

// The seconds of point p without the calendar round trip of Temps_Punt_UTC, where the track
// keeps them.
double Segs_Punto_Graf(TTrackRutaBase& t, int p) {
  if (TVolGPS* v = dynamic_cast<TVolGPS*>(&t))
    if (v->puntos.Existe(p)) return v->puntos[p].tiempo.segs;
  return t.Temps_Punt_UTC(p).Segs1970();
}

bool Valor_Punto_Graf(TTrackRutaBase& t, TEnumCampo campo, int segmento, int p, double& valor) {
  TValCampo v;
  TParamsRetValCampo params;
  params.solo_numero = true;
  if (!t.Retorna_Val_Campo_Punto_2(campo, segmento, p, v, params)) return false;
  valor = v.numero;
  return std::isfinite(valor);
}

// The point model answers a missing altitude with the ground's or 0: the curve must skip it
// (below -1000 m, as that model reads it) as it skips -9999, not plunge to the ground.
bool Altura_Ausente_Graf(TTrackRutaBase& t, int p) {
  TVolGPS* v = dynamic_cast<TVolGPS*>(&t);
  return v && v->puntos.Existe(p) && v->puntos[p].Altura() < -1000;
}

DString Entero_Graf(double v) {
  DString t;
  t.Dsprintf("%d", static_cast<int>(v));
  return t;
}

TSizeIG Extension_Graf(IDC& dc, const DString& t) { return dc.GetTextExtent(t.c_str(), t.strlen()); }

// The graph font of the settings, its height times the context's factor.
void Fuente_Graficas(IDCgraficas& dc) {
  LOGFONT lf = Config.graficas.Graficas_Fuente.f();
  lf.lfHeight *= dc.Factor();
  dc.SetFont(lf);
}

}  // namespace

// ---- tick helpers ----

void Normaliza_Dif_Temps(double& paso, double& mayor) {
  static const double kPasos[][2] = {{1, 60},       {5, 60},        {60, 3600}, {300, 3600},
                                     {600, 3600},   {1800, 86400},  {3600, 86400},
                                     {86400, 0},    {2592000, 0}};
  for (const auto& p : kPasos)
    if (paso < p[0]) {
      paso = p[0];
      mayor = p[1];
      return;
    }
  paso = 31536000;
}

void Normaliza_Temps(TTemps& t, double paso) {
  if (paso > 5184000) {
    t.mes = t.dia = 1;
    t.hora = t.minuto = 0;
    t.segundos = 0;
    return;
  }
  if (paso > 172800) t.dia = 1;
  if (paso > 7200) t.hora = 0;
  if (paso > 600)
    t.minuto = 0;
  else if (paso > 120)
    t.minuto -= t.minuto % 5;
  if (paso > 30)
    t.segundos = 0;
  else if (paso > 2)
    t.segundos = static_cast<float>(static_cast<int>(t.segundos) / 5 * 5);
  else
    t.segundos = static_cast<float>(static_cast<int>(t.segundos));
}

bool Tiempo_Normalizado_Con(const TTemps& t, double mayor) {
  if (mayor >= 86400 || mayor <= 0) return false;
  const double s = t.hora * 3600.0 + t.minuto * 60.0 + t.segundos;
  if (s < 1) return false;
  const double q = s / mayor;
  return q - std::floor(q) < 0.0001;
}

void Crea_String_Temps(const TTemps& t, DString& texto, double paso, bool letras) {
  if (paso > 5184000)
    texto.Dsprintf("%d", t.anyo);
  else if (paso > 172800)
    texto.Dsprintf("%d-%d", t.mes, t.anyo);
  else if (paso > 7200)
    texto.Dsprintf("%d-%d-%02d", t.dia, t.mes, t.anyo % 100);
  else if (paso > 600 && paso < 3600 && t.minuto != 0)
    texto.Dsprintf("%d:%02d", t.hora, t.minuto);  // a half-hour tick is a time, not its hour again
  else if (paso > 600)
    texto.Dsprintf(letras ? "%dh" : "%d", t.hora);
  else if (paso > 30)
    texto.Dsprintf(letras ? "%dm" : "%d", t.minuto);
  else
    texto.Dsprintf("%d", static_cast<int>(t.segundos));
}

double Aumenta_Normalizando_125(double x) {
  if (x < 1) return 1;
  const double c = std::pow(10.0, static_cast<int>(std::log10(x)));
  const double d = x / c;
  if (d < 1.001) return c;
  if (d < 2.001) return c * 2;
  if (d < 5.001) return c * 5;
  return c * 10;
}

// ---- TCalcX ----

bool TCalcX::Init(TIntervalTempsUTC* intervalo) {
  if (!vuelos || vuelos->Numero() == 0 || !vuelos->Existe(0)) return false;
  TTrackRutaBase& primero = (*vuelos)[0];
  desplazamiento = 0;
  switch (Modo()) {
    case 1:
      total = static_cast<float>(primero.Distancia_Total());
      if (intervalo && intervalo->inicio >= 1) {
        TTempsUTC a, b;
        a.SetSegs1970(intervalo->inicio);
        b.SetSegs1970(intervalo->fin);
        const int p0 = primero.Posicion_Tiempo(a, true), p1 = primero.Posicion_Tiempo(b, true);
        desplazamiento = static_cast<float>(primero.Distancia_Total_Hasta(p0));
        total = static_cast<float>(primero.Distancia_Total_Hasta(p1)) - desplazamiento;
      }
      return true;
    case 2: {
      double mn = 0, mx = 0;
      if (!campo_x || !primero.Retorna_Extremos_Campo(*campo_x, mn, mx, true, -1, -1)) mn = mx = 0;
      total = static_cast<float>(mx - mn);
      return true;
    }
    default: {
      bool hay = false;
      double a = 0, b = 0;
      for (int i = 0; i < vuelos->Numero(); i++) {
        if (!vuelos->Existe(i)) continue;
        TTrackRutaBase& t = (*vuelos)[i];
        const int n = t.NumeroPuntos();
        if (n <= 0 || t.Track_sin_Fecha()) continue;
        const double s0 = Segs_Punto_Graf(t, 0), s1 = Segs_Punto_Graf(t, n - 1);
        if (!hay || s0 < a) a = s0;
        if (!hay || s1 > b) b = s1;
        hay = true;
      }
      inicio_segs = hay ? a : 0;
      if (hay) {
        inicio.SetSegs1970(a);
        fin.SetSegs1970(b);
      } else {
        inicio = fin = TTempsUTC();
      }
      total = static_cast<float>(b - a);
      return true;
    }
  }
}

double TCalcX::PosX(int t, int p) { return PosX_2(t, 0, p); }

double TCalcX::PosX_2(int t, int segmento, int p) {
  TTrackRutaBase& v = (*vuelos)[t];
  switch (Modo()) {
    case 1:
      return v.Distancia_Total_Hasta_2(segmento, p) - desplazamiento;
    case 2: {
      double x = 0;
      return campo_x && Valor_Punto_Graf(v, *campo_x, segmento, p, x) ? x : 0;
    }
    default:
      if (dynamic_cast<TVolGPS*>(&v)) return Segs_Punto_Graf(v, p) - inicio_segs;
      return v.Temps_Punt_UTC_2(segmento, p).Segs1970() - inicio_segs;
  }
}

double TCalcX::PosX(const TTempsUTC& t) const {
  if (Modo() != 0 || inicio.Es_NULL()) return 0;
  return t.Segs1970() - inicio_segs;
}

void TCalcX::PosX_Inv(float x, TTempsUTC& t) const { t.SetSegs1970(inicio_segs + x); }

// ---- TVisualizacionY ----

TVisualizacionY::TVisualizacionY(TEnumCampo c) : campo(c), color_serie(0) {
  switch (c) {
    case CAMPOGPS_velocidad: case CAMPOGPS_velocidad_aire: case CAMPOGPS_viento_velocidad:
      factor = 20, paso = 1; break;
    case CAMPOGPS_viento_direccion: factor = 15, paso = 15; break;
    case CAMPOGPS_vario: case CAMPOGPS_fineza: case CAMPOGPS_pendiente:
      factor = 40, paso = 1; break;
    case CAMPOGPS_temperatura: factor = 70, paso = 10; break;
    default: factor = 1, paso = 100; break;
  }
}

void TVisualizacionY::Calcula_DY() {
  bool hay = false;
  double mn = 0, mx = 0;
  for (int i = 0; vuelos && i < vuelos->Numero(); i++) {
    if (!vuelos->Existe(i)) continue;
    double a = 0, b = 0;
    if (!(*vuelos)[i].Retorna_Extremos_Campo(campo, a, b, false, -1, -1)) continue;
    if (!hay || a < mn) mn = a;
    if (!hay || b > mx) mx = b;
    hay = true;
  }
  if (!hay) {
    Calcula_DY(0, paso);
    return;
  }
  maximo = static_cast<float>((static_cast<int>(mx / paso) + 1) * paso);
  if (mn < 0) mn -= paso;
  minimo = static_cast<float>(static_cast<int>(mn / paso) * paso);
  dy = maximo - minimo;
}

void TVisualizacionY::Calcula_DY(float a, float b) {
  minimo = a;
  maximo = b;
  dy = b - a;
}

float TVisualizacionY::LenRotulosY(IDC& dc, bool compacta) {
  const double v = std::max(std::fabs(minimo), std::fabs(minimo + dy));
  const TSizeIG e = Extension_Graf(dc, Entero_Graf(v));
  const float g = 8.0f * (dc.fontScale > 0 ? dc.fontScale : 1) + 1.1f * e.cx;
  return compacta ? g : static_cast<float>(static_cast<int>(1.2f * e.cy + static_cast<int>(g)));
}

double TVisualizacionY::Calcula_Y(int t, int p, IDCgraficas& dc) {
  double v = 0;
  if (!vuelos || !vuelos->Existe(t) || !Valor_Punto_Graf((*vuelos)[t], campo, 0, p, v)) return -1e9;
  return cvary(static_cast<float>(v), dc);
}

// ---- TGraficasGPS2 ----

void TGraficasGPS2::Enlaza() {
  mapeo_x.param_x = &param_x;
  mapeo_x.campo_x = &campo_x;
  mapeo_x.vuelos = &vuelos;
}

TGraficasGPS2::TGraficasGPS2(TTrackRutaBase& t, TIntervalTempsUTC& i, bool c) : compacta(c), intervalo(&i) {
  Enlaza();
  vuelos.uno = &t;
  Init(t.Tipo() == 1, c, nullptr, nullptr);
}

TGraficasGPS2::TGraficasGPS2(VectorP<TTrackRutaBase>& lista, TIntervalTempsUTC& i, bool c, TCampos* campos,
                             TEnumCampo* cx)
    : compacta(c), margen_titulo(!c), intervalo(&i) {
  Enlaza();
  vuelos.lista = &lista;
  margen_derecho = cx ? 16 : 6;
  Init(false, true, campos, cx);
}

TGraficasGPS2::TGraficasGPS2(TPolilineaCoords& polilinea) {
  Enlaza();
  for (int i = 0; i < polilinea.Numero_Puntos(); i++) {
    TPuntVol p;
    // Without GPS or barometric heights the point's altitude is the vertex's own.
    p.coord = polilinea.Punto(i);
    vol_polilinea.Anyade_Punto_cp(p, -1, false);
  }
  vol_polilinea.RecalculateTodo();
  vuelos.uno = &vol_polilinea;
  // A line has no times: its profile runs along the distance, as a route's does.
  param_x = 1;
}

void TGraficasGPS2::Init(bool ruta, bool por_defecto, TCampos* campos, TEnumCampo* cx) {
  solapadas = false;
  origen_x = 0;
  if (cx) {
    campo_x = *cx;
    param_x = 2;
  } else {
    int p = Ajuste_Int("Graficas", "ParamX_Graficas", -1);
    if (p < 0) {
      p = Modo_Uso_Aire() ? 0 : 1;
      Ajuste_Set_Int("Graficas", "ParamX_Graficas", p);
    }
    param_x = ruta ? 1 : p;
    campo_x = 35;
  }
  if (campos) {
    Set_Campos(*campos);
  } else if (por_defecto) {
    solapadas = true;
    ejes_y.Vacia(true);
    if (Modo_Uso_Aire()) ejes_y.Anyade(*new TVisualizacionY(kCampoAlturaSuelo));
    ejes_y.Anyade(*new TVisualizacionY(kCampoAltura));
    for (int k = 0; k < ejes_y.Numero(); k++) {
      ejes_y[k].vuelos = &vuelos;
      ejes_y[k].mapeo_x = &mapeo_x;
    }
  } else {
    TCampos c;
    c << Ajuste_Str("Campos", "Graficas", "6,").c_str();
    Set_Campos(c);
  }
}

void TGraficasGPS2::Set_Campos(TCampos& campos) {
  ejes_y.Vacia(true);
  for (int k = 0; k < campos.Numero(); k++) {
    if (!campos.Existe(k)) continue;
    TVisualizacionY* s = new TVisualizacionY(campos[k].campo);
    s->color_serie = TColoresIG::Siguiente_Color_Predeterminado();
    s->vuelos = &vuelos;
    s->mapeo_x = &mapeo_x;
    ejes_y.Anyade(*s);
  }
}

void TGraficasGPS2::Obten_Campos(TCampos& campos) {
  campos.Vacia(true);
  for (int k = 0; k < ejes_y.Numero(); k++) campos.Anyade(ejes_y[k].campo);
}

bool TGraficasGPS2::Calcula_Solapadas_Unit() {
  if (ejes_y.Numero() < 2) return false;
  const TEnumTipoMagnitudes m = Magnitud_Campo(ejes_y[0].campo);
  for (int k = 1; k < ejes_y.Numero(); k++)
    if (Magnitud_Campo(ejes_y[k].campo) != m) return false;
  return true;
}

bool TGraficasGPS2::Calcula_Hora(int columna, TTempsUTC& t) {
  if (idc.escala_x == 0 || !vuelos.Existe(0)) return false;
  const double x = columna / idc.escala_x - origen_x;
  switch (param_x) {
    case 0:
      mapeo_x.PosX_Inv(static_cast<float>(x), t);
      return true;
    case 1: {
      TTrackRutaBase& v = vuelos[0];
      const int n = v.NumeroPuntos();
      if (n <= 0) return false;
      int p = 0;
      while (p < n - 1 && v.Distancia_Total_Hasta(p) < x + mapeo_x.desplazamiento) p++;
      if (!v.PuntoExiste(p)) return false;
      t = v.Temps_Punt_UTC(p);
      return true;
    }
    default:
      return false;
  }
}

int TGraficasGPS2::Localiza_Vuelo(const TTempsUTC& t, int fila) {
  int mejor = 0;
  double distancia = 0;
  bool hay = false;
  for (int s = 0; s < ejes_y.Numero(); s++)
    for (int k = 0; k < vuelos.Numero(); k++) {
      if (!vuelos.Existe(k)) continue;
      const int p = vuelos[k].Posicion_Tiempo(t, false);
      if (p < 0) continue;
      const double y = ejes_y[s].Calcula_Y(k, p, idc);
      if (y < -1e8) continue;
      const double d = std::fabs(y - fila);
      if (!hay || d < distancia) mejor = k, distancia = d, hay = true;
    }
  return mejor;
}

namespace {
// Whether a point of the graph's tracks carries a segment comment or picture to label.
bool Con_Etiquetas_Graf(const TVuelosGraficas& vuelos) {
  for (int k = 0; k < vuelos.Numero(); k++) {
    if (!vuelos.Existe(k)) continue;
    TTrackRutaBase& track = vuelos[k];
    for (int p = 0; p < track.NumeroPuntos(); p++) {
      int seg = 0, q = p, imagen = -1;
      track.BuscaTramoPunto(p, seg, q);
      if (track.Comentario_Tramo_2(seg, q).strlen() > 0 || track.Imagen_Tramo_2(seg, q, imagen)) return true;
    }
  }
  return false;
}
}  // namespace

void TGraficasGPS2::Pinta(TPointIG& tamanyo, bool propios, TColorIG& c_texto, TColorIG& c_ejes, TColorIG& c_rejilla,
                          TColorIG& c_relleno, TColorIG& c_fondo_etiqueta, TColorIG& c_contorno) {
  const int n = ejes_y.Numero();
  if (n == 0 || !vuelos.Existe(0)) return;
  const bool miniatura = idc.Miniatura();
  // Font and style.
  if (compacta) {
    if (estilo < 0) estilo = 0;
  } else {
    Fuente_Graficas(idc);
    if (estilo < 0) estilo = Ajuste_Int("Graficas", "Estilo", 0);
  }
  if (estilo == 4) {
    if (!font_grande_creada) font_grande.Create("Arial", 14, 1, true, 1, false), font_grande_creada = true;
    idc.SetFont(font_grande);
  }
  idc.escala_x = idc.escala_y = 1;
  idc.alto_texto = idc.GetTextExtent("W", 1).cy;
  for (int k = 0; k < n; k++) ejes_y[k].Calcula_DY();
  const bool misma_magnitud = Calcula_Solapadas_Unit();
  if (solapadas && misma_magnitud) {
    float mn = ejes_y[0].minimo, mx = ejes_y[0].maximo;
    for (int k = 1; k < n; k++) mn = std::min(mn, ejes_y[k].minimo), mx = std::max(mx, ejes_y[k].maximo);
    for (int k = 0; k < n; k++) ejes_y[k].Calcula_DY(mn, mx);
  }
  float arriba = idc.alto_texto / 2 + 2;
  idc.y_etiquetas = 1;
  idc.y_marcas = -1;
  if (estilo == 4) {
    DString titulo = vuelos[0].nombre.nom_fitx_sinext();
    idc.SetFont("Arial", 20, 0, 0, 0, 0, false, false, 0);
    idc.SetTextColor(propios ? c_texto : TColorIG(0x5C3206));
    idc.SetBkMode(4);
    idc.SetTextAlign(6);
    idc.TextOut(idc.ancho / 2, 5, titulo.c_str());
    idc.SetTextAlign(0);
    idc.SetFont(font_grande);
    idc.y_etiquetas = 25;
    idc.y_marcas = 47;
    arriba += 50;
  }
  if (margen_titulo) arriba += idc.alto_texto + 2;
  // The labels (an IGC's comment records among them) get their own row above the curves,
  // where their leaders end, instead of being written over them.
  if (estilo != 4 && !miniatura && Con_Etiquetas_Graf(vuelos)) arriba += idc.alto_texto + 4;
  x_ejes = 4;
  // Vertical layout in graph units.
  float H = 0;
  if (solapadas) {
    for (int k = 0; k < n; k++) H = std::max(H, static_cast<float>(static_cast<int>(ejes_y[k].dy * ejes_y[k].factor)));
    for (int k = 0; k < n; k++) {
      if (k == 0 || !misma_magnitud) x_ejes += ejes_y[k].LenRotulosY(idc, compacta);
      ejes_y[k].x_eje = x_ejes;
      ejes_y[k].origen = H;
    }
  } else {
    float media = 0;
    for (int k = 0; k < n; k++) {
      x_ejes = std::max(x_ejes, ejes_y[k].LenRotulosY(idc, compacta));
      media += ejes_y[k].dy * ejes_y[k].factor;
    }
    media /= n;
    for (int k = 0; k < n; k++) {
      TVisualizacionY& s = ejes_y[k];
      if (ajustar && s.dy > 0) s.factor = media / s.dy;
      H += s.dy * s.factor;
      s.x_eje = x_ejes;
      s.origen = H;
    }
  }
  const float g = 1.4f * idc.alto_texto + 8;
  const float hueco = compacta ? g : 2 * g;
  if (!mapeo_x.Init(intervalo_x)) return;
  const float total = mapeo_x.total;
  if (ajustar) {
    const float usado = (solapadas ? static_cast<int>(hueco) : n * static_cast<int>(hueco)) + arriba;
    float libre = idc.alto - usado;
    if (miniatura) libre = std::max(libre, static_cast<float>(idc.alto - idc.alto / 3));
    idc.escala_y = std::max(10.0f, libre) / (std::fabs(H) < 1e-5f ? 0.001f : H);
    float ancho = std::max(10.0f, idc.ancho - x_ejes - margen_derecho);
    if (miniatura) ancho *= 1.1f;
    idc.escala_x = ancho / (1 + total);
  } else {
    idc.escala_x = idc.escala_y = idc.escala_fija;
  }
  origen_x = x_ejes / idc.escala_x;
  if (miniatura) origen_x /= 5;
  idc.origen_y = arriba;
  if (!solapadas)
    for (int k = 0; k < n; k++) ejes_y[k].origen += static_cast<int>(k * hueco / idc.escala_y);
  if (!miniatura) Pinta_Ejes(hueco, total, arriba, true, propios, c_ejes, c_rejilla);
  vuelos.resaltado = vuelo_resaltado;
  const bool suelo = vuelos.uno && Ajuste_Bool("Tracks", "Draw_LandAltitude_Graph", false);
  for (int k = 0; k < n; k++)
    if (ejes_y[k].campo != kCampoAlturaSuelo || suelo)
      ejes_y[k].Pinta_Grafica(static_cast<int>(origen_x), idc, estilo, compacta, solapadas, propios, c_texto,
                              c_relleno, c_fondo_etiqueta, c_contorno, nullptr, nullptr);
  if (!miniatura) Pinta_Ejes(hueco, total, arriba, false, propios, c_ejes, c_rejilla);
  vuelos.resaltado = nullptr;
  if (intervalo && intervalo->inicio >= 1)
    for (int k = 0; k < n; k++)
      if (ejes_y[k].campo != kCampoAlturaSuelo || suelo)
        ejes_y[k].Pinta_Grafica(static_cast<int>(origen_x), idc, 100, compacta, solapadas, propios, c_texto,
                                c_relleno, c_fondo_etiqueta, c_contorno, intervalo, nullptr);
  tamanyo = TPointIG(static_cast<int>(idc.escala_x * (total + x_ejes)),
                     static_cast<int>(idc.origen_y + idc.escala_y * (H + g)));
}

// ---- axes ----

void TGraficasGPS2::Pinta_Ejes(float hueco, float total, float, bool primera, bool propios, TColorIG& c_ejes,
                               TColorIG& c_rejilla) {
  if (primera && estilo != 4) return;
  idc.SetBkMode(4);
  const int n = ejes_y.Numero();
  const bool rejilla = n == 1 || !solapadas;
  for (int k = 0; k < n; k++) {
    TVisualizacionY& s = ejes_y[k];
    if (estilo == 4 && primera && n == 1) {
      s.Pinta_Bitmap_Fondo(idc, vector2D(origen_x, s.origen), vector2D(origen_x + total, 0));
      TPointIG a, b;
      idc.cvar(vector2D(origen_x, 0), a);
      idc.cvar(vector2D(origen_x + total, 0), b);
      idc.SetPen(propios ? c_ejes : TColorIG(0), 1, 0);
      idc.Line(a.x, idc.y_marcas - 1, b.x, idc.y_marcas - 1);
      idc.Line(a.x, idc.y_marcas + 1, b.x, idc.y_marcas + 1);
      idc.RestorePen();
    }
    s.Pinta_Eje_Vertical(idc, rejilla, total, compacta, estilo, primera, propios, c_ejes, c_rejilla);
    if (primera) continue;
    if (!solapadas || k == n - 1) {
      // The grid reaches the top of the plot, or of the series' own band when stacked.
      const int fila = k == 0 || solapadas ? 0 : static_cast<int>(s.origen - s.dy * s.factor);
      Pinta_Eje_Horizontal(vector2D(origen_x, s.origen), vector2D(origen_x + total, s.origen), fila, propios,
                           c_ejes);
    }
    (void)hueco;
  }
}

void TVisualizacionY::Pinta_Eje_Vertical(IDCgraficas& dc, bool rejilla, float extension, bool compacta,
                                         EEstiloGraficas estilo, bool primera, bool propios, TColorIG& c_ejes,
                                         TColorIG& c_rejilla) {
  const TColorIG ejes = propios ? c_ejes : TColorIG(0), grid = propios ? c_rejilla : TColorIG(0);
  const int s = dc.Factor();
  float col = x_eje / dc.escala_x;
  if (dc.Miniatura()) col /= 5;
  dc.SetPen(ejes, 1, 0);
  dc.LineD(col, origen, col, origen - dy * factor);
  TPointIG px_arriba, px_eje;
  dc.cvar(vector2D(col, origen - dy * factor), px_arriba);
  if (estilo == 4 && primera) {
    dc.RestorePen();
    return;
  }
  dc.SetTextColor(ejes);
  if (!compacta) {
    DString nombre;
    Nombre_Campo(campo, nombre);
    nombre << " [" << Str_Unidad_Campo(campo) << "]";
    Fuente_Graficas(dc);
    dc.SetTextAlign(0);
    dc.TextOut(px_arriba.x + 4 * s, px_arriba.y, nombre.c_str());
  }
  double paso_eje = paso;
  double desde = minimo;
  const bool fecha = Magnitud_Campo(campo) == kMagnitudFechaHora;
  if (fecha) {
    const double alto_px = dy * factor * dc.escala_y;
    paso_eje = dy / std::max(1.0, alto_px / (dc.alto_texto + 2));
    double mayor = 0;
    Normaliza_Dif_Temps(paso_eje, mayor);
    TTempsUTC t;
    t.SetSegs1970(minimo);
    Normaliza_Temps(t, paso_eje);
    desde = t.Segs1970();
  }
  if (paso_eje <= 0) paso_eje = 1;
  dc.SetTextAlign(2);
  bool primero = true;
  int fila_previa = 0;
  for (double v = desde; v <= minimo + dy; v += paso_eje) {
    const double vi = static_cast<double>(static_cast<long long>(v));
    const float fila = static_cast<float>(static_cast<int>(origen - (vi - minimo) * factor));
    dc.cvar(vector2D(col, fila), px_eje);
    dc.SetPen(ejes, 1, 0);
    dc.Line(px_eje.x - 4 * s, px_eje.y, px_eje.x, px_eje.y);
    if (dc.alto > 40 && (primero || std::abs(px_eje.y - fila_previa) > dc.alto_texto || fecha)) {
      DString t;
      if (fecha) {
        TTempsUTC u;
        u.SetSegs1970(vi);
        u.A_str_Hora(t, true, true, true, false);
      } else {
        t = Entero_Graf(vi);
      }
      dc.TextOut(px_eje.x - 8 * s, px_eje.y - dc.alto_texto / 2, t.c_str());
      primero = false;
      fila_previa = px_eje.y;
    }
    if (rejilla && std::fmod(std::fabs(vi), 500.0) == 0) {
      dc.SetPen(grid, 1, 0);
      dc.LineD(col, fila, col + extension, fila);
    }
  }
  dc.SetTextAlign(0);
  dc.RestorePen();
}

void TGraficasGPS2::Pinta_Eje_Horizontal(const vector2D& a, const vector2D& b, int fila_rejilla, bool propios,
                                         TColorIG& c_ejes) {
  const TColorIG ejes = propios ? c_ejes : TColorIG(0);
  const int s = idc.Factor();
  idc.SetPen(ejes, 1, 0);
  idc.LineD(a.x, a.y, b.x, b.y);
  TPointIG pa, pb, pr;
  idc.cvar(a, pa);
  idc.cvar(b, pb);
  idc.cvar(vector2D(a.x, fila_rejilla), pr);
  const int fila_etiquetas = pa.y + 10 * s, fila_ticks = pa.y + 5 * s;
  idc.SetTextAlign(6);
  idc.SetTextColor(ejes);
  const int ancho_px = pb.x - pa.x;
  auto Tick = [&](int x) {
    idc.SetPen(ejes, 1, 0);
    idc.Line(x, pa.y, x, fila_ticks);
  };
  if (param_x == 0) {
    const double span = mapeo_x.fin.Segs1970() - mapeo_x.inicio.Segs1970();
    double paso = span / std::max(1, static_cast<int>(ancho_px * 0.03125)), mayor = 0;
    Normaliza_Dif_Temps(paso, mayor);
    TTempsUTC t = mapeo_x.inicio;
    Normaliza_Temps(t, paso);
    const double ini = mapeo_x.inicio.Segs1970(), fin = mapeo_x.fin.Segs1970();
    for (double x = t.Segs1970(); x < fin; x += paso) {
      if (x < ini) continue;
      TTempsUTC u;
      u.SetSegs1970(x);
      const int col = Calcula_X(u);
      Tick(col);
      const bool en_mayor = mayor > 0 && Tiempo_Normalizado_Con(u, mayor);
      if (idc.alto > 40) {
        DString texto;
        Crea_String_Temps(TTempsLocal(u), texto, en_mayor ? mayor : paso, en_mayor);
        idc.TextOut(col, fila_etiquetas, texto.c_str());
      }
      idc.SetPen(ejes, 1, en_mayor ? 1 : 2);
      idc.Line(col, pa.y, col, pr.y);
    }
  } else {
    const TEnumTipoMagnitudes mag = param_x == 1 ? MAG_DISTANCIA : Magnitud_Campo(campo_x);
    const double u = Unidades.Convierte_a_Usuario(1, mag);
    const float total = mapeo_x.total, despl = mapeo_x.desplazamiento;
    const int w = Extension_Graf(idc, Entero_Graf(total * u)).cx;
    const int cuenta = std::max(1, ancho_px / (w + 1));
    double paso = u > 0 ? static_cast<int>(1 / u + 0.5) : 1;
    if (paso < total / cuenta) paso = Aumenta_Normalizando_125(total / cuenta);
    if (paso < 1e-9) paso = 1;
    for (double v = 0; v < total + despl; v += paso) {
      if (v < despl) continue;
      const int col = static_cast<int>(idc.escala_x * (v + origen_x - despl));
      Tick(col);
      if (idc.alto > 40) idc.TextOut(col, fila_etiquetas, Entero_Graf(v * u).c_str());
    }
  }
  if (!compacta) {
    DString titulo;
    if (param_x == 1) {
      titulo = Texto_Idioma("DirizAVE", 7, "Distance");
      titulo << " [" << Unidades.Nombre_Unidad_Mag(MAG_DISTANCIA) << "]";
    } else if (param_x == 2) {
      Nombre_Campo(campo_x, titulo);
      titulo << " [" << Str_Unidad_Campo(campo_x) << "]";
    } else {
      titulo = Texto_Idioma("Vuelos", 113, "Time");
    }
    idc.TextOut((pa.x + pb.x) / 2, fila_etiquetas + idc.alto_texto, titulo.c_str());
  }
  idc.SetPen(ejes, 1, 0);
  idc.SetTextAlign(0);
  idc.RestorePen();
}

void TVisualizacionY::Pinta_Bitmap_Fondo(IDCgraficas& dc, const vector2D& a, const vector2D& b) {
  TPointIG pa, pb;
  dc.cvar(a, pa);
  dc.cvar(b, pb);
  const TRectIG r(std::min(pa.x, pb.x), std::min(pa.y, pb.y), std::max(pa.x, pb.x), std::max(pa.y, pb.y));
  if (!fondo_error && fondo.Width() == 0) {
    TStringNomFitx f;
    f.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols/internal/OskaviGraphs.bmp");
    DString error;
    if (!fondo.Lee(f.c_str(), error, nullptr, nullptr) || fondo.Width() == 0) fondo_error = true;
  }
  if (fondo_error) {
    dc.SetPen(TColoresIG::LtGreen, 1, 0);
    dc.SetBrush(TColoresIG::LtGreen);
    dc.Rectangle(r);
    dc.RestorePen();
    dc.RestoreBrush();
    return;
  }
  dc.StretchDIBits(r, TRectIG(0, 0, fondo.Width(), fondo.AbsHeight()), fondo);
}

// ---- curves ----

namespace {
struct EtiquetaGraf {
  vector2D punto;
  DString texto;
  int imagen = -1;
};
}  // namespace

void TVisualizacionY::Pinta_Grafica(int x0, IDCgraficas& dc, EEstiloGraficas estilo, bool compacta, bool, bool propios,
                                    TColorIG& c_texto, TColorIG& c_relleno, TColorIG& c_fondo_etiqueta,
                                    TColorIG& c_contorno, TIntervalTempsUTC* intervalo, TIntervalTempsUTC*) {
  if (!vuelos || !mapeo_x) return;
  const bool varios = vuelos->lista != nullptr;
  const bool miniatura = dc.Miniatura();
  const int campo_color = Ajuste_Int("Campos", "Colorear", -1);
  std::vector<vector2D> pts;
  std::vector<TColorIG> colores;
  std::vector<EtiquetaGraf> etiquetas;
  for (int t = 0; t < vuelos->Numero(); t++) {
    if (!vuelos->Existe(t)) continue;
    TTrackRutaBase& track = (*vuelos)[t];
    const int n = track.NumeroPuntos();
    if (n <= 0) continue;
    TColorIG texto = propios ? c_texto : TColorIG(Ajuste_Int("Windows", "Vision_Nocturna", 0) ? 0xFFFFFF : 0);
    dc.SetTextColor(texto);
    const bool rellena = (estilo == 1 && !compacta && !varios) || estilo == 3 || estilo == 4 || estilo == 100 ||
                         (campo == kCampoAlturaSuelo && (compacta || varios));
    TColorIG contorno = propios ? c_contorno : TColorIG(estilo == 4 ? 0xFFFFFF : 0);
    const TColorIG relleno =
        propios ? c_relleno : TColorIG(Ajuste_Int("TiempoReal", "XX_OffRoadOnRoadMode", 0) ? 0x666666 : 0x006666);
    const int w = (&track == vuelos->resaltado && (compacta || varios)) ? 2 : 1;
    TColorVariableParams* tabla = campo_color >= 0 ? track.color_variable : nullptr;
    int p0 = 0, p1 = n - 1;
    if (intervalo && intervalo->inicio >= 1) {
      TTempsUTC a, b;
      a.SetSegs1970(intervalo->inicio);
      b.SetSegs1970(intervalo->fin);
      p0 = std::max(0, track.Posicion_Tiempo(a, true));
      p1 = std::min(n - 1, track.Posicion_Tiempo(b, true));
      if (p1 < p0) continue;
    }
    // Room kept for the last point's label.
    int limite = 1 << 30;
    bool ultima_etiqueta = false;
    {
      int seg = 0, q = p1;
      track.BuscaTramoPunto(p1, seg, q);
      const DString c = track.Comentario_Tramo_2(seg, q);
      int imagen = -1;
      const bool hay_imagen = track.Imagen_Tramo_2(seg, q, imagen);
      if (c.strlen() > 0 || hay_imagen) {
        ultima_etiqueta = true;
        int ancho = hay_imagen ? 16 : Extension_Graf(dc, c).cx;
        TPointIG px;
        dc.cvar(vector2D(mapeo_x->PosX_2(t, seg, q) + x0, 0), px);
        limite = px.x - ancho - 5;
      }
    }
    pts.clear();
    colores.clear();
    etiquetas.clear();
    pts.reserve(p1 - p0 + 3);
    double x_prev = -1e300;
    bool retenido = false;
    double fila_retenida = 0;
    double valor_previo = 0;
    bool hay_previo = false;
    for (int p = p0; p <= p1; p++) {
      int seg = 0, q = p;
      track.BuscaTramoPunto(p, seg, q);
      double x = mapeo_x->PosX_2(t, seg, q) + x0;
      if (x < x_prev) x = x_prev;
      x_prev = x;
      double v = 0;
      if (!Valor_Punto_Graf(track, campo, seg, q, v)) continue;
      if (campo == kCampoAltura && (v == -9999 || Altura_Ausente_Graf(track, q))) continue;
      const double fila = origen - factor * (v - minimo);
      if (!miniatura && x < x0) {
        retenido = true;
        fila_retenida = fila;
        valor_previo = v, hay_previo = true;
        continue;
      }
      if (retenido) {
        pts.emplace_back(x0, fila_retenida);
        if (tabla) colores.push_back(tabla->ColorParam(valor_previo, color_serie));
        retenido = false;
      }
      if (tabla) {
        double vc = 0;
        const int qc = hay_previo || p > p0 ? std::max(p0, q - 1) : q;
        if (!Valor_Punto_Graf(track, campo_color, seg, qc, vc)) vc = 0;
        colores.push_back(tabla->ColorParam(vc, color_serie));
      }
      hay_previo = true;
      valor_previo = v;
      pts.emplace_back(x, fila);
      // Segment labels.
      const DString c = track.Comentario_Tramo_2(seg, q);
      int imagen = -1;
      const bool hay_imagen = track.Imagen_Tramo_2(seg, q, imagen);
      if ((c.strlen() > 0 || hay_imagen) && etiquetas.size() < 49) {
        EtiquetaGraf e;
        e.punto = vector2D(x, fila);
        e.texto = c;
        e.imagen = hay_imagen ? imagen : -1;
        etiquetas.push_back(e);
      }
    }
    if (pts.empty()) continue;
    const int m = static_cast<int>(pts.size());
    // Labels, with leaders from the point up to the label row.
    int fin_etiqueta = -(1 << 30);
    std::vector<vector2D> marcas;
    for (size_t k = 0; k < etiquetas.size(); k++) {
      const EtiquetaGraf& e = etiquetas[k];
      TPointIG px;
      dc.cvar(e.punto, px);
      const int ancho = e.imagen >= 0 ? 16 : Extension_Graf(dc, e.texto).cx;
      const bool es_ultima = ultima_etiqueta && k + 1 == etiquetas.size() && e.punto.x == pts.back().x;
      const int izq = es_ultima ? px.x - ancho : px.x;
      const bool dibuja = es_ultima || (ultima_etiqueta ? izq + ancho < limite : izq > fin_etiqueta);
      const int fila_etiqueta = dc.alto_texto / 2 + dc.y_etiquetas;
      if (dibuja) {
        dc.SetPen(contorno, 1, 0);
        dc.Line(px.x, px.y - 5, izq + ancho / 2, fila_etiqueta);
        dc.SetBkColor(propios ? c_fondo_etiqueta : TColorIG(0xFFFFFF));
        dc.SetBkMode(es_ultima ? 5 : 5);
        dc.TextOut(izq, fila_etiqueta - dc.alto_texto / 2, e.texto.c_str());
        dc.SetBkMode(4);
        fin_etiqueta = es_ultima ? izq + ancho - 11 : izq + ancho + 11;
      }
      if (estilo == 4) {
        dc.SetPen(contorno, 1, 0);
        dc.SetBrush(contorno);
        dc.CircleSolid(TPointIG(px.x, dc.y_marcas), 2);
        if (marcas.size() < 20) marcas.push_back(e.punto);
      }
    }
    const bool con_colores = tabla && static_cast<int>(colores.size()) == m;
    const TColorIG curva(0x0000CC);
    if (!(rellena && estilo == 4)) {
      if (con_colores)
        dc.PolylineD(pts.data(), m, colores.data(), w);
      else {
        dc.SetPen(curva, 1, 0);
        dc.PolylineD(pts.data(), m, nullptr, 1);
      }
    }
    if (rellena) {
      const double base = estilo == 4 ? 0 : origen;
      pts.emplace_back(pts.back().x, base);
      pts.emplace_back(pts.front().x, base);
      dc.SetPen(contorno, 1, 0);
      dc.SetBrush(relleno);
      dc.PolygonD(pts.data(), m + 2);
      if (estilo == 4) {
        dc.SetPen(curva, 1, 0);
        dc.PolylineD(pts.data(), m + 1, nullptr, 1);
        dc.SetPen(contorno, 1, 0);
        for (const vector2D& q : marcas) {
          TPointIG px;
          dc.cvar(q, px);
          dc.Line(px.x, px.y, px.x, dc.y_marcas + 4);
        }
      }
      dc.RestoreBrush();
    }
    dc.RestorePen();
  }
}

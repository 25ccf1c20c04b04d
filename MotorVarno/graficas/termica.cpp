#include "MotorVarno/graficas/termica.h"

#include <cmath>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_luces3d.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/raster/quad_proy.h"
#include "MotorVarno/vista/IDC_coord.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// The track's mean vertical speed (200) or height change (122), in raw units. A track that
// does not answer them yet gets them here, by the same rules: integer altitudes, the change
// from the take-off altitude (the first of the first ten points with one).
double Campo_Crudo(TVolGPS& sub, TEnumCampo campo) {
  TValCampo v;
  if (sub.Retorna_Val_Campo_Global1(campo, v, true, false)) return v.numero;
  int n = sub.NumeroPuntos();
  if (n < 2) return 0;
  int ultima = (int)sub[n - 1].Altura();
  if (campo == CAMPOTRAMO_vario_medio) {
    double t = sub.Duracion();
    return t > 1 ? (ultima - (int)sub[0].Altura()) / t : 0;
  }
  double despegue = -9999;
  for (int i = 0; i < n && i < 10; i++)
    if (sub[i].Altura() >= -1000) {
      despegue = sub[i].Altura();
      break;
    }
  return ultima - (int)despegue;
}

}  // namespace

TTermica::TTermica(TVolGPS* vol) : TTramoTrack(vol, TRAMO_TERMICA), Caras(0, 100) {}

TTermica::~TTermica() = default;

void SetAlphaColor(TColorIG& color, int alfa) { color.color |= (uint32_t)(alfa & 0xFF) << 24; }

TTermica& TTermica::operator=(const TTermica& o) {
  if (this == &o) return *this;
  Eje.Vacia();
  for (int i = 0; i < o.Eje.Numero(); i++) Eje.Anyade() = o.Eje[i];
  return *this;
}

double TTermica::TiempoTotal() const {
  int n = Eje.Numero();
  if (n < 2) return 0;
  return Eje[n - 1].hora.Segs1970() - Eje[0].hora.Segs1970();
}

void TTermica::Calculate(TVolGPS& sub, int ini) {
  Eje.Vacia();
  int n = sub.NumeroPuntos();
  if (n == 0) return;
  PuntoIni = ini;
  PuntoFin = ini + n - 1;
  double t_derecha = 0, t_izquierda = 0;
  FraccionDerecha = FraccionIzquierda = 0;
  GirosIzquierda = GirosDerecha = NumGiros = 0;
  VarioMax = -1000;
  VarioMin = 1000;
  double suma = 0;
  int desde = 0;
  for (int k = 1; k < n; k++) {
    double a = sub.Calcula_Angulo_Giro(k);
    double dt = sub[k].tiempo.segs - sub[k - 1].tiempo.segs;
    if (a < 0)
      t_derecha += dt;
    else
      t_izquierda += dt;
    suma += a;
    if (suma > 2 * M_PI) {
      Anyade_Punto_Eje(desde, k, sub);
      GirosIzquierda++;
      suma -= 2 * M_PI;
    }
    if (suma < -2 * M_PI) {
      Anyade_Punto_Eje(desde, k, sub);
      GirosDerecha++;
      suma += 2 * M_PI;
    }
    double v = sub.Vario(k);
    if (v > VarioMax) VarioMax = v;
    if (v < VarioMin) VarioMin = v;
  }
  NumGiros = GirosIzquierda + GirosDerecha;
  if (VarioMax <= -999) VarioMax = 0;
  if (VarioMin >= 999) VarioMin = 0;

  Duracion = sub.Duracion();
  if (Duracion.segs > 1) {
    FraccionDerecha = t_derecha / Duracion.segs;
    FraccionIzquierda = t_izquierda / Duracion.segs;
  }
  VelVertical = Campo_Crudo(sub, 200);
  DistRecorrida = (float)sub.Distancia_Total();
  Velocidad = Duracion.segs > 0.1 ? DistRecorrida / Duracion.segs : 0;
  DifAltura = -Campo_Crudo(sub, 122);

  PosIni = sub[0].coord;
  PosFin = sub[n - 1].coord;
  DistRecta = Distancia(PosIni, PosFin, DIST_CIRCULO_MAXIMO);
  double te = sub[n - 1].tiempo.segs - sub[0].tiempo.segs;

  // Turns whose radius strays from the others take the mean of the regular ones.
  int m = Eje.Numero();
  if (m >= 3) {
    double media = 0, var = 0;
    for (int i = 0; i < m; i++) media += Eje[i].radio;
    media /= m;
    Vector<double> q(m, 10);
    for (int i = 0; i < m; i++) {
      double d = (Eje[i].radio - media) * (Eje[i].radio - media);
      q.Anyade(d);
      var += d;
    }
    var /= m;
    double suma_r = 0;
    int regulares = 0;
    for (int i = 0; i < m; i++)
      if (q[i] < var) {
        suma_r += Eje[i].radio;
        regulares++;
      }
    if (regulares > 0) {
      double media2 = suma_r / regulares;
      for (int i = 0; i < m; i++)
        if (q[i] >= var) Eje[i].radio = media2;
    }
  }
  RadioMedio = 0;
  if (m > 0) {
    for (int i = 0; i < m; i++) RadioMedio += Eje[i].radio;
    RadioMedio /= m;
  }
  VelDeriva = te > 1 ? DistRecta / te : 0;
  RumboDeriva = (float)Demora_Coords(PosIni, PosFin, false);
  Inclinacion = std::atan2(DistRecta, -DifAltura);
}

void TTermica::Anyade_Punto_Eje(int& desde, int hasta, TVolGPS& sub) {
  double sx = 0, sy = 0, sa = 0, paso_max = 0;
  TPuntoUTM zona_desde;
  int cuenta = 0;
  for (int i = desde; i < hasta; i++) {
    // Every point in the zone of the first: eastings of two zones do not average.
    TPuntoUTM u;
    sub[i].coord.A_UTM(u);
    if (i == desde)
      zona_desde = u;
    else
      u.Set_Zona_UTM(zona_desde.zona);
    sx += u.x;
    sy += u.y;
    sa += sub[i].Altura();
    cuenta++;
    if (i > 0) {
      double d = Distancia(sub[i - 1].coord, sub[i].coord, DIST_CIRCULO_MAXIMO);
      if (d > paso_max) paso_max = d;
    }
  }
  if (cuenta == 0) return;
  TPuntTermica& p = Eje.Anyade();
  TPuntoUTM centro = zona_desde;
  centro.x = sx / cuenta;
  centro.y = sy / cuenta;
  p.posicion = centro;
  p.posicion.altura = (float)(sa / cuenta);
  p.hora = TTempsUTC(sub[hasta].tiempo);
  int k = Eje.Numero();
  if (k >= 2) {
    double L = (float)(sub[hasta - 1].distancia - sub[desde].distancia);
    double d = Distancia(Eje[k - 2].posicion, Eje[k - 1].posicion, DIST_CIRCULO_MAXIMO);
    // The turn's own path, less the drift, is one circumference: 2 pi r.
    double radio = std::fmax(0.7 * paso_max, (L - d) / (2 * M_PI));
    double dt = sub[hasta - 1].tiempo.segs - sub[desde].tiempo.segs;
    double ascenso = dt > 0.1 ? (sub[hasta - 1].Altura() - sub[desde].Altura()) / dt : 0;
    ascenso = std::fmax(ascenso, 0.01);
    p.radio = radio;
    p.ascenso_max = p.ascenso_min = ascenso;
    if (k == 2) {
      Eje[0].radio = radio;
      Eje[0].ascenso_max = Eje[0].ascenso_min = ascenso;
    }
  }
  desde = hasta;
}

void TTermica::Nom__Elemento(DString& texto) {
  texto = "";
  if (PtrIdiomaDef && PtrIdiomaDef->Vuelos.Existe(185)) texto = PtrIdiomaDef->Vuelos[185];
}

bool TTermica::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  switch (campo) {
    case CAMPOTRAMO_vueltas:
      v.numero = NumGiros;
      v.texto = "";
      v.texto << (int)NumGiros;
      return false;
    case CAMPOTRAMO_vueltas_izquierda: v.numero = GirosIzquierda; break;
    case CAMPOTRAMO_vueltas_derecha: v.numero = GirosDerecha; break;
    case CAMPOTRAMO_radio_medio: v.numero = RadioMedio; break;
    case CAMPOTRAMO_rumbo_deriva: v.numero = RumboDeriva; break;
    case CAMPOTRAMO_velocidad_deriva: v.numero = VelDeriva; break;
    case CAMPOTRAMO_inclinacion: v.numero = Inclinacion; break;
    case CAMPOTRAMO_tipo:
      Nom__Elemento(v.texto);
      return true;
    case CAMPOTRAMO_icono: {
      // A picture field: number formatting would put "0" in place of the name.
      Nom__Elemento(v.texto);
      TStringNomFitx f = TCacheBMP::Carpeta_Simbolos();
      f << "/internal/thermal.bmp";
      v.icono = CacheBMP.Carga_DIB_nomfitx(f, false);
      return true;
    }
    default:
      return TTramoTrack::Retorna_Val_Campo_Global2(campo, v, p);
  }
  Prepara_String_Campo(campo, v, p);
  return true;
}

bool TTermica::GetIcon(int& icono, TStringNomFitx&) {
  icono = 18;
  return false;
}

void TTermica::Obten_Campos_Props(TCampos& campos) {
  for (TEnumCampo c : {210, 200, 201, 108, 112, 127, 123, 212, 204, 205, 206, 207, 215, 216})
    campos.Anyade(c);
}

bool TTermica::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  menu.Anyade_Comanda(Command_Vistas_Zoom_To_it);
  return true;
}

namespace {
// A position in the OpenGL view's space: projected metres, the altitude as height.
bool Proyecta_3D_Termica(IDCcoord& dc, const TPuntoCoord& c, vector3D& v) {
  if (!dc.Coord_a_Proy(c, v)) return false;
  v.z = c.altura;
  return true;
}
}  // namespace

void TTermica::Calcula_Caras(IDCcoord& dc) {
  Caras.Vacia();
  ProyCaras = nullptr;
  const int m = Eje.Numero();
  if (m < 2) return;
  TColorVariableParams colores;
  colores.SetDegreadadoVario();
  double bajo = -0.5, alto = Eje[0].ascenso_max;
  for (int i = 0; i < m; i++) {
    bajo = std::fmin(bajo, Eje[i].ascenso_min);
    alto = std::fmax(alto, Eje[i].ascenso_max);
  }
  colores.SetExtremos(bajo, alto);
  for (int i = 0; i + 1 < m; i++) {
    const TPuntTermica& p1 = Eje[i];
    const TPuntTermica& p2 = Eje[i + 1];
    vector3D c1, c2;
    if (!Proyecta_3D_Termica(dc, p1.posicion, c1) || !Proyecta_3D_Termica(dc, p2.posicion, c2)) continue;
    const double dz = c2.z - c1.z;
    if (!(dz > 0) || !(std::hypot(c2.x - c1.x, c2.y - c1.y) < 12 * dz)) continue;
    const TColorIG col1 = colores.ColorParam(p1.ascenso_max, 0);
    const TColorIG col2 = colores.ColorParam(p2.ascenso_max, 0);
    for (int w = 0; w < 8; w++) {
      const double a0 = w * M_PI / 4, a1 = (w + 1) * M_PI / 4;
      struct {
        const TPuntTermica* centro;
        double rumbo, radio;
      } esquinas[4] = {{&p1, a0, p1.radio}, {&p1, a1, p1.radio}, {&p2, a1, p2.radio}, {&p2, a0, p2.radio}};
      auto* q = new TQuadProy();
      bool ok = true;
      for (int k = 0; k < 4 && ok; k++) {
        TPuntoCoord e;
        Calcula_Punto_con_Rumbo_y_Dist(esquinas[k].centro->posicion, e, esquinas[k].rumbo, esquinas[k].radio);
        e.altura = esquinas[k].centro->posicion.altura;
        ok = Proyecta_3D_Termica(dc, e, q->v[k]);
        q->color[k] = k < 2 ? col1 : col2;
      }
      if (!ok) {
        delete q;
        continue;
      }
      q->Calcula_Normal_Central();
      Caras.Anyade(*q);
    }
  }
  // Smoothed normals over the neighbouring quads of the ring below, the same ring and the
  // ring above; a quad that is not there counts as zero.
  const int n = Caras.Numero();
  const vector3D cero(0, 0, 0);
  auto central = [&](int j, int s) -> const vector3D& {
    s = (s + 8) % 8;
    int pos = 8 * j + s;
    return (j < 0 || pos >= n) ? cero : Caras[pos].normal_central;
  };
  for (int pos = 0; pos < n; pos++) {
    const int j = pos / 8, s = pos % 8;
    vector3D nn[9];
    for (int f = 0; f < 3; f++)
      for (int c = 0; c < 3; c++) nn[3 * f + c] = central(j - 1 + f, s - 1 + c);
    TQuadProy& q = Caras[pos];
    TQuadProy::Calcula_Normal(q.normal[0], nn[0], nn[1], nn[3], nn[4]);
    TQuadProy::Calcula_Normal(q.normal[1], nn[1], nn[2], nn[4], nn[5]);
    TQuadProy::Calcula_Normal(q.normal[2], nn[4], nn[5], nn[7], nn[8]);
    TQuadProy::Calcula_Normal(q.normal[3], nn[3], nn[4], nn[6], nn[7]);
  }
  ProyCaras = dc.Proyeccion();
}

void TTermica::Pinta_Paredes(IDCcoord& dc) const {
  IDCOpenGL* gl = dc.OpenGL();
  if (!gl || Eje.Numero() == 0) return;
  const bool transparente = Config.vista3d.TransparentThermals.Get();
  if (transparente) {
    vector3D w, o;
    if (!Proyecta_3D_Termica(dc, Eje[0].posicion, w)) return;
    bool vis = false;
    gl->cvar_a2D(w, o, vis, true);
    // Behind the eye the window depth leaves 0..1.
    if (!(o.z >= 0 && o.z <= 1)) return;
    gl->SetBlend(true);
    gl->SetDepthTest(false);
  }
  const bool sombrear = Config.vista3d.Shading.GetValor() != 0;
  const bool por_esquina = Config.luces3d.Modo_Shade.Get();
  const int modo = Config.vista3d._3DRenderMode.Get();
  TTexturaIG sin_textura;
  vector2D pts[4];
  for (int i = 0; i < Caras.Numero(); i++) {
    const TQuadProy& q = Caras[i];
    TColorIG c[4];
    for (int k = 0; k < 4; k++) {
      c[k] = q.color[k];
      if (sombrear) c[k] = gl->Modifica_Color_Luz(c[k], por_esquina ? q.normal[k] : q.normal_central, true);
      c[k].color &= 0xFFFFFF;
      SetAlphaColor(c[k], 100);
    }
    gl->Quad_Textura(4, q.v, q.normal, pts, sin_textura, modo, c, por_esquina, nullptr);
  }
  if (transparente) {
    gl->SetBlend(false);
    gl->SetDepthTest(true);
  }
}

void TTermica::Pinta(IDCcoord& dc) {
  if (!Config.vista3d.See_3d_Thermals.Get() || !dc.OpenGL() || !dc.OpenGLActivado() || dc.modo3D != 2) return;
  dc.OpenGL()->LineWidth(1);
  if (Caras.Numero() == 0 || ProyCaras != dc.Proyeccion()) Calcula_Caras(dc);
  Pinta_Paredes(dc);
  const TColorIG rojo(0x0000FF);
  Dibuja_Triangulo(dc, rojo, rojo, false);
}

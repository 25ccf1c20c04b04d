/*
 * Shows one field of the viewer as a tile, with a grey header for the name and a body drawn
 * according to the field. Init binds the tile to a viewer and a field, then sets its menu and
 * size. Actualiza reads the value, checks the alarm and asks for a repaint, and Pinta later draws
 * from the stored text, number and colours. Some painters also ask the selected mobile or the
 * viewer for more data while drawing. The display mode, 0 for text and 1 for a dial, is saved per
 * field in the settings.
 */
#include "forms/wx/Unit_Frame_Visor_Campo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "ModulosComunes/dibujo/TDibIG.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/mapa_satelites.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/routing/signpost_paint.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/visor/brujula_escala.h"
#include "MotorVarno/visor/reloj_display_analogico.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/Unit_Form_Alarmas_Campos.h"
#include "forms/wx/wx_vcl_PaintBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

// One cached symbol image shared by the tiles, created at the first symbol painted.
TDatosSigSymbolo* SigSymbolo = nullptr;

namespace {
double Reloj_Sistema() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

// The repaint limit in Actualiza and the stamp in Pinta both read this pointer, so a replacement
// must return seconds since 1970.
double (*Reloj_Visor_Campos)() = Reloj_Sistema;

namespace {

const double kPi = 3.14159265358979323846;
// Gives each tile its own window name. It is not lowered when a tile goes, so a name does not come
// back.
int contador_tiles = 0;

bool Es(TEnumCampo c, std::initializer_list<int> lista) {
  return std::find(lista.begin(), lista.end(), c) != lista.end();
}

// Builds the path one folder at a time: the program's folder, symbols, internal, then the file.
TStringNomFitx Fichero_Interno(const char* nombre) {
  TStringNomFitx carpeta, interna, f;
  carpeta.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols");
  interna.Set_Path_y_Fitx(carpeta.c_str(), "internal");
  f.Set_Path_y_Fitx(interna.c_str(), nombre);
  return f;
}

// Null without a viewer or a document; the painters test the result before use.
TDatosMovilMovingMap* Movil(TVisor_Escritorio* v) {
  return v && v->datos ? v->datos->flota.MovilSeleccionado() : nullptr;
}

const TColorIG kGrisCabecera(0xE6E6E6u), kNegro(0u), kBlanco(0xFFFFFFu);

}  // namespace

TFrame_Visor_Campo::TFrame_Visor_Campo(TControl* padre, TFrame* prop) : TFrame(padre), propietario(prop) {
  Create_wx(padre);
  SetName(wxString::Format("Frame_Visor_Campo_%d", ++contador_tiles));
  // The labels are hidden because Pinta draws the name and value itself. LabelValor still receives
  // the text, which the copy command reads.
  if (LabelNombre) LabelNombre->Hide();
  if (LabelValor) LabelValor->Hide();
  Colores_Normales();
  // Read before any resize: this height is the unit from which the taller tiles are worked out.
  alto_diseno = GetSize().y;
}

TFrame_Visor_Campo::~TFrame_Visor_Campo() = default;

void TFrame_Visor_Campo::DeclareControls() {
  LabelNombre = Control<TLabel>("LabelNombre");
  LabelValor = Control<TLabel>("LabelValor");
  Label1 = Control<TLabel>("Label1");
  PanelCampo = Control<TPanel>("PanelCampo");
  PaintBoxCampo = Control<TPaintBox>("PaintBoxCampo");
  PopupMenuVisorCampo = Control<TPopupMenu>("PopupMenuVisorCampo");
  MenuVisorDigital = Control<TMenuItem>("MenuVisorDigital");
  MenuVisorReloj = Control<TMenuItem>("MenuVisorReloj");
  MenuVisorBarra = Control<TMenuItem>("MenuVisorBarra");
  MenuVisorGrafica = Control<TMenuItem>("MenuVisorGrafica");
  MenuVisorAlarmas = Control<TMenuItem>("MenuVisorAlarmas");
  MenuVisorSelecCampos = Control<TMenuItem>("MenuVisorSelecCampos");
  MenuVisorCopiar = Control<TMenuItem>("MenuVisorCopiar");
  MenuCamposVerLista = Control<TMenuItem>("MenuCamposVerLista");
  MenuVisorResetearValor = Control<TMenuItem>("MenuVisorResetearValor");
  DECLARA_EVENTO_VCL(TFrame_Visor_Campo, MenuVisorDigitalClick);
  DECLARA_EVENTO_VCL(TFrame_Visor_Campo, MenuVisorAlarmasClick);
  DECLARA_EVENTO_VCL(TFrame_Visor_Campo, MenuVisorSelecCamposClick);
  DECLARA_EVENTO_VCL(TFrame_Visor_Campo, MenuVisorCopiarClick);
  DECLARA_EVENTO_VCL(TFrame_Visor_Campo, PaintBoxCampoPaint);
  DECLARA_EVENTO_VCL(TFrame_Visor_Campo, MenuCamposVerListaClick);
  DECLARA_EVENTO_VCL(TFrame_Visor_Campo, MenuVisorResetearValorClick);
  DECLARA_EVENTO_VCL(TFrame_Visor_Campo, MenuVisorRelojClick);
}

void TFrame_Visor_Campo::Colores_Normales() {
  // Read on each call, so a change of the night setting reaches the tile at its next update
  // without an alarm.
  const bool noche = Config.windows.Vision_Nocturna.Get() != 0;
  color_fondo = noche ? kNegro : kBlanco;
  color_texto = noche ? kBlanco : kNegro;
}

void TFrame_Visor_Campo::Ajusta_Alto(int alto) { Ajusta_Tamanyo(GetSize().x, alto); }

void TFrame_Visor_Campo::Ajusta_Tamanyo(int ancho, int alto) {
  SetSize(ancho, alto);
  // The body follows at once, not on a later size event.
  RelayoutVCL();
  if (PanelCampo) PanelCampo->RelayoutVCL();
}

void TFrame_Visor_Campo::Init(TVisor_Varnoxis* v, TEnumCampo c) {
  visor = Escritorio_Visor(v);
  campo = c;
  Nombre_Campo(campo, nombre);
  if (LabelNombre) LabelNombre->SetLabel(wxString::FromUTF8(nombre.c_str()));
  // Has to come before Actualiza, which already tests the alarm against the first value.
  alarma.Lee(campo);
  Actualiza();

  struct Entrada {
    TMenuItem* item;
    DString caption;  // empty: the layout's
    bool visible;
  };
  const bool reloj = Tiene_Reloj(campo);
  const Entrada entradas[] = {
      {MenuVisorDigital, Texto_Idioma("Menu", 572), reloj},
      {MenuVisorReloj, Texto_Idioma("Menu", 573), reloj},
      {MenuVisorBarra, "Ver en modo barra", false},
      {MenuVisorGrafica, "Ver en modo gráfica", false},
      {MenuVisorAlarmas, Texto_Idioma("Vuelos", 162), true},
      {MenuVisorSelecCampos, Texto_Idioma("Vuelos", 43), true},
      {MenuCamposVerLista, Texto_Idioma("MovingMap", 15), true},
      {MenuVisorResetearValor, Texto_Idioma("MovingMap", 58),
       campo == CAMPOGPS_odometro_total || campo == CAMPOGPS_odometro_parcial},
      {MenuVisorCopiar, "",
       campo == CAMPOFLOTA_mensajes_erroneos || campo == CAMPOFLOTA_ultimos_mensajes},
  };
  for (const Entrada& e : entradas) {
    if (!e.item) continue;
    if (e.caption.strlen()) e.item->caption = e.caption;
    e.item->Visible = e.visible;
  }
  if (MenuVisorDigital) MenuVisorDigital->Checked = modo == 0;
  if (MenuVisorReloj) MenuVisorReloj->Checked = modo == 1;

  // Width and height are chosen apart. With a design height of 40, the satellite view gets 320 by
  // 120 and a plain field 160 by 40.
  int ancho = 160, alto = alto_diseno;
  if (campo == CAMPOFLOTA_mensajes_erroneos || campo == CAMPOFLOTA_ultimos_mensajes) {
    ancho = 320;
  } else if (campo == CAMPOGPS_vista_satelites || campo == CAMPOGPS_texto_siguiente) {
    ancho = 320;
    alto = 3 * alto_diseno;
  } else if (Es(campo, {47, 66, 67, 87, 313, 314, 372, 2606})) {
    alto = 3 * alto_diseno;
  }
  // The key is the field number, so the choice of a dial belongs to the field and not to one tile.
  // It overrides the height chosen above but leaves the width.
  if (Ajuste_Int("ViewMode", std::to_string(campo).c_str(), 0) == 1) {
    alto = 3 * alto_diseno;
    modo = 1;
  }
  Ajusta_Tamanyo(ancho, alto);
}

// On failure the text is empty and the number 0, so a caller that ignores the result shows a blank
// and not the previous value.
bool TFrame_Visor_Campo::Valor_Campo(TEnumCampo c, DString& texto, double& numero) {
  texto = "";
  numero = 0;
  if (!visor) return false;
  TValCampo v;
  // The element's query, which the viewer answers with its own fields and the document's.
  TElementoGPS* e = visor;
  // The qualified name calls the base version directly, without virtual dispatch to the viewer's
  // class.
  if (!e->TElementoGPS::Retorna_Val_Campo_Global1(c, v, false, true)) return false;
  texto = v.texto;
  // Numbers travel in international units; the tile shows the user's.
  const TEnumTipoMagnitudes m = Magnitud_Campo(c);
  // Text fields have no unit and keep their number. For the others, if the international unit is
  // m/s and the user's is km/h, 10 becomes 36.
  numero = TUnidades::IsMagnitudeString(m)
               ? v.numero
               : Unidades.Convierte(v.numero, m, Unidades.Unidad_Internacional(m), Unidades.Unidad_Por_Defecto(m));
  return true;
}

void TFrame_Visor_Campo::Actualiza() {
  // These two fields have no value read and no alarm checked; their body is painted empty.
  if (campo != CAMPOGPS_modo_termica && campo != CAMPOGPS_modo_ascenso) {
    Valor_Campo(campo, texto_valor, valor);
    if (LabelValor) LabelValor->SetLabel(wxString::FromUTF8(texto_valor.c_str()));
    // The alarm is tested on a metric number, so the result does not depend on the unit the user
    // has chosen. It must be set before Verifica_Alarma, which reads it.
    valor_metrico = Unidades.Convierte_a_Metrico(valor, Magnitud_Campo(campo), -1);
    Verifica_Alarma();
  }
  // The two mouse fields repaint on every update, the others when over a second has passed since
  // the last paint. After a paint at 100.0, an update at 100.6 asks for nothing and one at 101.1
  // does. The value is stored in both cases, so a paint from another cause shows the latest.
  // Refresh gets false because Pinta covers the background itself.
  if (campo == CAMPOGPS_coordenadas_raton || campo == CAMPOGPS_distancia_raton ||
      Reloj_Visor_Campos() - ultimo_pintado.Segs1970() > 1.0) {
    if (PaintBoxCampo) PaintBoxCampo->Refresh(false);
  }
  if (MenuVisorDigital) MenuVisorDigital->Checked = modo == 0;
  if (MenuVisorReloj) MenuVisorReloj->Checked = modo == 1;
}

void TFrame_Visor_Campo::Verifica_Alarma() {
  // Changes colours for the next paint and draws nothing. The red stays until an update where
  // Verifica gives false, which brings back the day or night pair.
  if (alarma.Verifica(valor_metrico)) {
    color_fondo = TColoresIG::LtRed;
    color_texto = kBlanco;
    if (alarma.Con_Sonido) ThreadPitidos.Ejecuta_WAV(TStringNomFitx(alarma.Fichero_Sonido.c_str()), false, 0, 3);
  } else {
    Colores_Normales();
  }
}

// ------------------------------------------------------------------------------ paint

void TFrame_Visor_Campo::PaintBoxCampoPaint(TvclObject*) {
  if (!PaintBoxCampo || !PaintBoxCampo->Canvas.dc) return;
  IDC& dc = *PaintBoxCampo->Canvas.dc;
  ancho_pintado = PaintBoxCampo->Width();
  alto_pintado = PaintBoxCampo->Height();
  // Just after a resize the paint may still come at the old size.
  if (const TDibIG* b = PaintBoxCampo->Canvas.Bitmap()) {
    // The smaller size wins: a box now 320 wide with a bitmap still 160 wide is painted 160 wide.
    ancho_pintado = std::min(ancho_pintado, b->Width());
    alto_pintado = std::min(alto_pintado, b->AbsHeight());
  }
  Pinta(dc, ancho_pintado, alto_pintado);
}

void TFrame_Visor_Campo::Pinta(IDC& dc, int w, int h) {
  dc.ClearLabels();
  dc.SetPen(kNegro, 1, 0);
  dc.SetBrush(kGrisCabecera);
  dc.Rectangle(0, 0, w - 1, 20);
  dc.Rectangle_Vacio(TRectIG(0, 0, w - 1, 20));
  dc.SetBkMode(1);
  dc.SetTextColor(kNegro);
  dc.SetFont("Arial", 18, 0, 0, 0, 0, false, false, 0);
  dc.TextOut(2, 2, nombre.c_str());

  // Starts at 19, inside the header's 0 to 20, so no gap is left between the two frames.
  const TRectIG cuerpo(0, 19, w - 1, h - 1);
  dc.SetPen(kNegro, 1, 0);
  dc.SetBrush(color_fondo);
  dc.Rectangle(cuerpo);
  dc.Rectangle_Vacio(cuerpo);
  dc.SetTextColor(color_texto);
  switch (campo) {
    case CAMPOGPS_coordenadas_raton:
    case CAMPOGPS_posicion_actual: {
      DString t = texto_valor;
      const int tab = t.strchr('\t');
      std::string s = t.c_str() ? t.c_str() : "";
      // A tab parts the two halves of the position; as a line break it puts them on two lines. The
      // change is made in a copy, so texto_valor keeps its tab.
      if (tab >= 0) s[(size_t)tab] = '\n';
      TRectIG r(cuerpo.left + 2, cuerpo.top + 1, cuerpo.right + 2, cuerpo.bottom + 1);
      // Two lines must fit a one-line tile.
      dc.SetFont("Arial", 16, 0, 0, 0, 0, false, false, 0);
      dc.DrawTextA(s.c_str(), (int)s.size(), r, 0);
      break;
    }
    case CAMPOGPS_rumbo_3d: Pinta_Brujula(dc, cuerpo); break;
    // For these fields the tile is just the header and the empty body.
    case CAMPOGPS_barra_navegacion:
    case CAMPOGPS_modo_termica:
    case CAMPOGPS_modo_ascenso: break;
    case CAMPOGPS_vista_satelites: {
      TMapaSatelites mapa;
      // The field's text is data to parse here, not something to print.
      mapa.Lee_Satelites(texto_valor, true, true, 0);
      mapa.Pinta(dc, cuerpo, true);
      break;
    }
    case CAMPOGPS_imagen: Pinta_Imagen_Movil(dc, cuerpo); break;
    case CAMPOGPS_giro_siguiente: Pinta_Flecha(dc, cuerpo); break;
    case CAMPOGPS_icono_siguiente:
    case CAMPOGPS_icono_giro_siguiente: Pinta_Sig_Simbolo(dc, cuerpo); break;
    case CAMPOGPS_texto_siguiente: Pinta_Senyal(dc, cuerpo); break;
    case CAMPOGPSSEA_boat_wind_picture: Pinta_Vientos(dc, cuerpo); break;
    default: Pinta_Texto(dc, cuerpo); break;
  }
  // Stamped at the end of every paint, also those Actualiza did not ask for, so each one restarts
  // the one-second wait.
  ultimo_pintado.SetSegs1970(Reloj_Visor_Campos());
  pintados++;
}

void TFrame_Visor_Campo::Pinta_Texto(IDC& dc, const TRectIG& cuerpo) {
  dc.SetFont("Arial", 28, 0, 0, 0, 0, false, false, 0);
  dc.SetTextColor(color_texto);
  if (modo == 0) {
    dc.TextOut(cuerpo.left + 2, cuerpo.top + 2, texto_valor.c_str());
    return;
  }
  // In dial mode a field without a dial leaves the body empty.
  if (!Tiene_Reloj(campo)) return;
  TRelojAnalogico r;
  const double grado = kPi / 180;
  if (campo == CAMPOGPS_velocidad_actual) {
    r.valor_min = 0;
    // The scale follows the value in the user's unit: 49 is drawn on 0 to 50, 50 on 0 to 140 and
    // 140 on 0 to 220. The marks split these ranges into 10, 10 and 8 parts, so a new range needs
    // steps that divide it evenly.
    if (valor < 50) {
      r.valor_max = 50, r.paso_marcas = 5, r.paso_submarcas = 1;
    } else if (valor < 140) {
      r.valor_max = 140, r.paso_marcas = 14, r.paso_submarcas = 3.5;
    } else {
      r.valor_max = 220, r.paso_marcas = 27.5, r.paso_submarcas = 6.875;
    }
    r.angulo_min = 250 * grado, r.angulo_max = 0, r.factor_angulo = -1;
    r.color_por_signo = false, r.decimales = 0, r.tam_fuente = 20;
  } else if (campo == CAMPOGPS_rumbo_actual) {
    r.valor_min = 0, r.valor_max = 360, r.paso_marcas = 45, r.paso_submarcas = 3;
    // A full turn for 360 units, one degree each, with the eight marks 45 apart.
    r.angulo_min = -270 * grado, r.angulo_max = 90 * grado, r.factor_angulo = 1;
    r.color_por_signo = true, r.decimales = 1, r.tam_fuente = 12;
  } else {
    // Every other field with a dial shares this scale around zero: 330 degrees for 10 units, 33
    // for each.
    r.valor_min = -5, r.valor_max = 5, r.paso_marcas = 1, r.paso_submarcas = 0.2;
    r.angulo_min = 345 * grado, r.angulo_max = 15 * grado, r.factor_angulo = -1;
    r.color_por_signo = true, r.decimales = 0, r.tam_fuente = 20;
  }
  r.Pinta(dc, cuerpo, valor);
}

void TFrame_Visor_Campo::Pinta_Brujula(IDC& dc, const TRectIG& cuerpo) {
  // Made at the first paint and kept for the later ones.
  if (!brujula) brujula.reset(new TBrujula(true));
  TDatosMovilMovingMap* m = Movil(visor);
  if (!m) return;
  const int lado = std::min(cuerpo.Width(), cuerpo.Height());
  // Centres the largest square that fits: a body from 0 to 300 across and 100 high gives a side of
  // 100 and x = 100. The clip keeps the compass inside that square less a margin of 2.
  const int x = (cuerpo.left + cuerpo.right - lado) / 2, y = (cuerpo.top + cuerpo.bottom - lado) / 2;
  TRectIG r(x + 2, y + 2, x + lado - 2, y + lado - 2);
  dc.SelectClipRect(r);
  brujula->Pinta(dc, m->Rumbo_Aparente(), r);
  dc.Fin_SelectClipRgn();
}

void TFrame_Visor_Campo::Pinta_Imagen_Movil(IDC& dc, const TRectIG& cuerpo) {
  TDatosMovilMovingMap* m = Movil(visor);
  if (!m || !m->imagen) return;
  TDibIG& dib = *m->imagen;
  const int pw = dib.Width(), ph = dib.AbsHeight();
  // Also keeps the divisions below away from a zero width or height of the image and a zero width
  // of the body.
  if (pw < 10 || cuerpo.Width() < 10 || ph <= 0) return;
  TRectIG r = cuerpo;
  const double a = (double)ph / pw;
  // Keeps the image's proportions by trimming the body on the two sides with room to spare. An
  // image of 200 by 100 in a body of 300 by 100 has a = 0.5 against 0.33, so d = 50 and it is
  // drawn 200 wide.
  if (a > (double)r.Height() / r.Width()) {
    const int d = (int)((r.Width() - r.Height() / a) / 2);
    r.left += d, r.right -= d;
  } else {
    const int d = (int)((r.Height() - r.Width() * a) / 2);
    r.top += d, r.bottom -= d;
  }
  dc.StretchDIBits(r, TRectIG(0, 0, pw, ph), dib, 0);
}

void TFrame_Visor_Campo::Pinta_Flecha(IDC& dc, const TRectIG& cuerpo) {
  TDatosMovilMovingMap* m = Movil(visor);
  if (!m || !m->objetivo) return;
  const TPointIG c((cuerpo.left + cuerpo.right) / 2, (cuerpo.top + cuerpo.bottom) / 2);
  // Half the arrow's length: a shorter side of 60 gives 25, an arrow of 50 through the centre.
  const double l = std::min(cuerpo.Width(), cuerpo.Height()) / 2.4;
  // The bearing runs clockwise from straight up; screen y grows downwards.
  const double t = (valor - 90) * kPi / 180;
  const TPointIG d((int)(std::cos(t) * l), (int)(std::sin(t) * l));
  dc.SetPen(color_texto, 2, 0);
  dc.SetBrush(color_texto);
  dc.Flecha(TPointIG(c.x - d.x, c.y - d.y), TPointIG(c.x + d.x, c.y + d.y), 20, 20, true, 0, -1, 0.5f);
}

void TFrame_Visor_Campo::Pinta_Sig_Simbolo(IDC& dc, const TRectIG& cuerpo) {
  if (!texto_valor.strlen()) return;
  if (!SigSymbolo) SigSymbolo = new TDatosSigSymbolo;
  TDatosSigSymbolo& s = *SigSymbolo;
  // The field's text is the path of the image, read again when the path changes. A failed read
  // leaves dib null, so the next paint tries once more.
  if (!s.dib || std::string(s.fichero.c_str() ? s.fichero.c_str() : "") != texto_valor.c_str()) {
    s.fichero = TStringNomFitx(texto_valor.c_str());
    delete s.dib;
    s.dib = new TDibIGformat;
    DString error;
    if (!s.dib->Lee(texto_valor.c_str(), error, nullptr, nullptr)) {
      delete s.dib;
      s.dib = nullptr;
    }
    s.rect = s.dib ? TRectIG(0, 0, s.dib->Width(), s.dib->AbsHeight()) : TRectIG(0, 0, 0, 0);
  }
  if (s.dib && s.rect.Width() > 0) dc.StretchDIBits(cuerpo, s.rect, *s.dib, 0);
}

void TFrame_Visor_Campo::Pinta_Senyal(IDC& dc, const TRectIG& cuerpo) {
  TRectIG r(cuerpo.left + 2, cuerpo.top + 2, cuerpo.right - 2, cuerpo.bottom - 2);
  // The cast matters: where char is signed, the byte 0xAC would read as -84 and never equal 172.
  // An empty text gives 0 and goes to the plain drawing below.
  const unsigned char primero = texto_valor.strlen() ? (unsigned char)texto_valor.c_str()[0] : 0;
  if (primero == '@' || primero == '~' || primero == 0xAC) {
    TSignPostPaint senyal;
    // A sign that cannot be built leaves the body empty; its raw text is not printed.
    if (senyal.NewSignPost(dc, texto_valor.c_str(), nullptr, 16, 1, color_texto, 0, 2)) {
      dc.SelectClipRect(r);
      senyal.Pinta(dc, TPointIG(r.left, r.top), false, true, 16, 1, color_texto, 0, 2);
      dc.Fin_SelectClipRgn();
    }
    return;
  }
  dc.SetFont("Arial", 16, 0, 0, 0, 0, false, false, 0);
  dc.SetTextColor(color_texto);
  dc.DrawTextA(texto_valor.c_str(), (int)texto_valor.strlen(), r, 16);
}

void TFrame_Visor_Campo::Pinta_Vientos(IDC& dc, const TRectIG& cuerpo) {
  DString t68, t2604, nada;
  double x = 0, w1 = 0, w2 = 0;
  // These values are asked for at paint time, apart from the tile's own. Just the texts of the
  // first two are used, so x is a throwaway, and just the numbers of the last two.
  Valor_Campo(68, t68, x);
  Valor_Campo(2604, t2604, x);
  Valor_Campo(2611, nada, w1);
  Valor_Campo(2610, nada, w2);
  TDibIGformat dib;
  DString error;
  // If the picture cannot be read, the texts and lines are still drawn on the plain body.
  if (dib.Lee(Fichero_Interno("boat_wind.bmp").c_str(), error, nullptr, nullptr) && dib.Width() > 0)
    dc.StretchDIBits(cuerpo, TRectIG(0, 0, dib.Width(), dib.AbsHeight()), dib, 0);
  const TPointIG c((cuerpo.left + cuerpo.right) / 2, (cuerpo.top + cuerpo.bottom) / 2);
  dc.SetFont("Arial", 16, 0, 0, 0, 0, false, false, 0);
  dc.SetTextColor(color_texto);
  dc.TextOut(c.x - 20, cuerpo.bottom - 40, t68.c_str());
  dc.TextOut(c.x - 20, cuerpo.bottom - 20, t2604.c_str());
  // The angles were converted to the user's unit: back to radians.
  const double r1 = Unidades.Convierte_a_Metrico(w1, MAG_ANGULO, -1), r2 = Unidades.Convierte_a_Metrico(w2, MAG_ANGULO, -1);
  const struct {
    double a;
    TColorIG color;
  } lineas[] = {{kPi / 2 - r1, TColoresIG::LtCyan}, {kPi / 2 - r2, TColoresIG::LtBlue}};
  // Each angle runs clockwise from straight up, hence the subtraction from a quarter turn, and y
  // is subtracted because the screen grows downwards. For 90 degrees the angle becomes 0 and the
  // line runs from 20 to 50 pixels right of the centre.
  for (const auto& l : lineas) {
    dc.SetPen(l.color, 3, 0);
    dc.Line(TPointIG(c.x + (int)(20 * std::cos(l.a)), c.y - (int)(20 * std::sin(l.a))),
            TPointIG(c.x + (int)(50 * std::cos(l.a)), c.y - (int)(50 * std::sin(l.a))), 0);
  }
}

// ------------------------------------------------------------------------------ menu

void TFrame_Visor_Campo::MenuVisorDigitalClick(TvclObject*) {
  modo = 0;
  Ajusta_Alto(alto_diseno);
  // Saved under the field number, where Init looks for it when a tile shows this field again.
  Ajuste_Set_Int("ViewMode", std::to_string(campo).c_str(), 0);
  Actualiza();
}

void TFrame_Visor_Campo::MenuVisorRelojClick(TvclObject*) {
  if (!Tiene_Reloj(campo)) return;
  modo = 1;
  Ajusta_Alto(4 * alto_diseno);
  Ajuste_Set_Int("ViewMode", std::to_string(campo).c_str(), 1);
  Actualiza();
}

void TFrame_Visor_Campo::MenuVisorAlarmasClick(TvclObject*) {
  TForm_Alarmas_Campos* f = new TForm_Alarmas_Campos(this);
  f->Ejecuta(alarma, campo, true);
  // Destroy and not delete: wx puts off freeing a top-level window until its pending events are
  // handled.
  f->Destroy();
}

void TFrame_Visor_Campo::MenuVisorResetearValorClick(TvclObject*) {
  if (visor && visor->datos) {
    if (campo == CAMPOGPS_odometro_total) visor->datos->flota.Reset_Odometro_Total();
    if (campo == CAMPOGPS_odometro_parcial) visor->datos->flota.Reset_Odometro_Parcial();
  }
  // Reads the value again at once; the repaint still waits for the one-second limit.
  Actualiza();
}

void TFrame_Visor_Campo::MenuVisorCopiarClick(TvclObject*) {
  // Takes the hidden label's text, which Actualiza sets from the value, so the clipboard gets the
  // last value read.
  if (LabelValor) Clipboard_SetTextBuf(DString(LabelValor->GetLabel().utf8_str().data()));
}

// Field values as the user sees them: display text in the user's units, the summary line,
// the default choice lists, picture values drawn in property cells, and sorting elements by
// a field.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_tablas.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {

// Turns field values into what the user reads or sees, and orders elements by them. Numbers arrive
// in the international unit, and the text step picks the display unit, the rounding and the
// decimals, while sorting asks for the raw figures so that rows stay comparable. Secret fields are
// masked or refused in the text, summary, list and sort paths. Scale lists and icons come from
// functions linked in from outside; each use loads the pointer once and tests it, so an unlinked
// function just means no list or no icon.
std::atomic<TFuncListaEscalas> lista_escalas{nullptr};
std::atomic<TFuncIconoCampo> icono_campo{nullptr};
std::atomic<TFuncIconoCampo> icono_3d{nullptr};

// The fixed length keeps the mask from telling how long the hidden value is.
const char kMascara[] = "********";

DString Texto_Dic(int seccion, int n) {
  DString t;
  Texto_Diccionario_Campo(seccion, n, t);
  return t;
}

// The integer part of a number that may lie outside int (or be NaN).
long long Parte_Entera(double x) {
  if (!(x == x)) return 0;
  // Casting a double beyond the range of long long is undefined, so the value is clamped just
  // inside it.
  if (x >= 9.2e18) return 9200000000000000000LL;
  if (x <= -9.2e18) return -9200000000000000000LL;
  return (long long)std::trunc(x);
}

int Cifras_Enteras(double x) {
  int n = 1;
  // 950 counts 3 digits, 1000 counts 4 and 0.5 counts 1. The limit of 400 ends the loop for
  // infinity, which never drops below 10.
  for (double a = std::trunc(std::fabs(x)); a >= 10 && n < 400; a /= 10) n++;
  return n;
}

// Accepts top bytes 0x10 to 0x32, and the same test with the high bit set, 0x80 to 0xB2. A plain
// 0x00FFFFFF is therefore an ordinary colour.
bool Es_Color_Sistema(uint32_t c) { return c >= 0x10000000u && ((c >> 24) & 0x7F) <= 50; }

uint32_t Palabra_Color(double numero) {
  if (!(numero == numero)) return 0;
  if (numero >= 4294967295.0) return 0xFFFFFFFFu;
  if (numero <= -2147483648.0) return 0x80000000u;
  // Going through a signed 64-bit integer makes negative numbers wrap as stored colour words do:
  // -1 becomes 0xFFFFFFFF. A direct cast of a negative double to unsigned is undefined.
  return (uint32_t)(int64_t)numero;
}

// Text formats of the font renderer: one line, centred in height.
const int kTextoLinea = 0x20 | 0x04;

void Rellena(IDC& dc, const TRectIG& r, TColorIG c) {
  dc.SetPen(c, 1, 0);
  dc.SetBrush(c);
  dc.Rectangle(r);
}

bool Es_Texto_Dic(const DString& texto, int seccion, int n) {
  return texto.strlen() > 0 && texto == Texto_Dic(seccion, n);
}

}  // namespace

void Enlaza_Lista_Escalas_Campo(TFuncListaEscalas funcion) { lista_escalas.store(funcion); }
void Enlaza_Icono_Campo(TFuncIconoCampo funcion) { icono_campo.store(funcion); }
void Enlaza_Icono_3D_Campo(TFuncIconoCampo funcion) { icono_3d.store(funcion); }

void Enmascara_Campo_Secreto(TValCampo& v) {
  // An unset secret shows empty and a set one shows the mask. Masking twice gives the same result,
  // because the mask itself counts as text.
  if (v.texto.strlen() > 0 || v.numero != 0) v.texto = kMascara;
  else v.texto = "";
  v.numero = 0;
}

bool Es_Campo_Redondeo(TEnumCampo campo) {
  switch (campo) {
    case CAMPOGPS_distancia_siguiente: case CAMPOGPS_distancia_destino:
    case CAMPOGPS_distancia_socio: case CAMPOGPS_distancia_poi: case CAMPOGPS_distancia_poi_1:
    case CAMPOGPS_distancia_poi_2: case CAMPOGPS_distancia_poi_3: case CAMPOGPS_distancia_poi_4:
    case CAMPOGPS_distancia_poi_5:
    case CAMPOBALIZA_distancia_proximidad: case CAMPOPUNTORUTA_distancia_tramo:
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Display text

void TElementoGPS::Prepara_String_Campo(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  Prepara_String_Campo_S(campo, v, p, Magnitud_Campo(campo));
}

// Formats in stages: secrets and magnitudes that are already text leave early, then the unit is
// chosen and the number converted, then decimals are settled and the text printed. Later decimal
// rules override earlier ones, so their order matters. Only the local copy of the number is
// converted; v.numero keeps the figure it came with.
void TElementoGPS::Prepara_String_Campo_S(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p,
                                          TEnumTipoMagnitudes m) {
  if (Es_Campo_Secreto(campo)) {
    Enmascara_Campo_Secreto(v);
    return;
  }
  switch ((int)m) {
    case 10: case 16: case 18: case 26: case 41:
      return;  // the reporting element wrote the text
    case 22:
      v.texto = Texto_Dic(SECC_WINDOWS, v.numero > 0.5 ? 7 : 8);
      v.texto.Elimina_Umpersand();
      return;
    default:
      break;
  }
  if (TUnidades::IsMagnitudeString(m)) return;

  const bool redondeo = Es_Campo_Redondeo(campo);
  const TEnumUnidades por_defecto = Unidades.Unidad_Por_Defecto(m);
  double x = v.numero;
  int u = v.unidad;
  if (!p.unidades_crudas) {
    // Adding 49 here makes the later cut to whole hundreds round to the nearest: 760 m becomes 809
    // and shows 800, while 740 becomes 789 and shows 700. It must happen before the unit is
    // replaced below.
    if (redondeo && u == UNI_M) {
      if (x > 500) x += 49;
      else if (x < -500) x -= 49;
    }
    u = por_defecto;
    if (u == UNI_M && std::fabs(x) > 1000 && redondeo) {
      u = UNI_KM;
    } else if (u == UNI_HORA) {
      // The limits apply to the number before conversion: 119 is shown in seconds, 3999 in minutes
      // and 4000 in hours.
      if (std::fabs(x) < 120) u = UNI_SEGUNDO;
      else if (std::fabs(x) < 4000) u = UNI_MINUTO;
    }
    x = Unidades.Convierte(x, m, Unidades.Unidad_Internacional(m), (TEnumUnidades)u);
  } else {
    // A raw number is in the international unit, and is named so.
    u = Unidades.Unidad_Internacional(m);
  }
  v.unidad = u;
  // Sorting asks a value of every row: the text would cost more than the sort itself.
  if (p.solo_numero) return;

  DString& t = v.texto;
  t = "";
  if (m == MAG_ESCALA_MAPA && por_defecto == UNI_ESCALA) t = "1:";
  // The user's unit was read once above: the settings are not asked again.
  int decimales = Unidades.Decimales_Display(por_defecto, m);
  const int cifras = TUnidades::Cifras_Display(por_defecto);
  if (m == MAG_VELOCIDAD && std::fabs(x) > 10) decimales = 0;
  if (campo == CAMPOGPS_tiempo_socio && u == UNI_SEGUNDO) decimales = 0;
  // Keeps about four significant figures: 12.3456 km shows two decimals, 1.5 km three and 12345 km
  // none. Metres never get more than one.
  if ((m == MAG_DISTANCIA || m == MAG_DISTANCIA_CORTA) && x > 1) {
    decimales = 4 - Cifras_Enteras(x);
    if (decimales < 0) decimales = 0;
    if (decimales > 3) decimales = 3;
    if (u == UNI_M && decimales > 1) decimales = 1;
  }
  // Rounded distances replace the decimals chosen above. Outside metres they get one decimal below
  // the threshold, which the road mode setting puts at 1000 or 5; in metres, 137 is cut to 130.
  if (redondeo) {
    const double umbral = Config.tiempo_real.XX_OffRoadOnRoadMode.Get() == 0 ? 1000 : 5;
    decimales = u != UNI_M && std::fabs(x) < umbral ? 1 : 0;
    if (u == UNI_M) {
      if (std::fabs(x) > 500) x = std::trunc(x / 100) * 100;
      else if (std::fabs(x) > 99) x = std::trunc(x / 10) * 10;
    }
  }
  if (campo == CAMPOGPS_precision) decimales = 0;

  char buf[512];
  if (cifras > 0) {
    // Units with a fixed digit count are zero-padded and cut, not rounded: with 3 digits, 7.9
    // prints "007".
    std::snprintf(buf, sizeof buf, "%0*lld", cifras, Parte_Entera(x));
    t << buf;
  } else {
    if (m == MAG_ESCALA_MAPA) {
      if (x < 10) decimales = 1;
      if (x < 1) decimales = 2;
    }
    if (decimales == 0) {
      // The nudge moves the rounding point: 2.45 becomes 2.55 and prints "3". Values between -1
      // and 0 are set to zero, so "-0" never appears.
      if (x > 0) x += 0.1;
      else if (x <= -1) x -= 0.1;
      else if (x > -1 && x < 0) x = 0;
    }
    if (decimales < 0) decimales = 0;
    if (decimales > 20) decimales = 20;
    // The largest double has 309 digits before the point, so with 20 decimals at most the text
    // fits the buffer.
    std::snprintf(buf, sizeof buf, "%.*f", decimales, x);
    size_t n = std::strlen(buf);
    // A lone ".0" is dropped, so 5.0 reads "5"; with two or more decimals the zeros stay.
    if (decimales == 1 && n >= 3 && buf[n - 2] == '.' && buf[n - 1] == '0') buf[n - 2] = 0;
    t << buf;
  }
  if (p.con_unidad) {
    // Uses the unit actually shown, which may have moved from metres to kilometres or from hours
    // to minutes.
    DString nombre_unidad = Unidades.Nombre_Unidad((TEnumUnidades)u);
    if (nombre_unidad.strlen() > 0) t << ' ' << nombre_unidad;
  }
}

void TElementoGPS::Obten_String_Campos(DString& texto, const TCampos& campos, bool cortas) {
  texto = "";
  for (int i = 0; i < campos.Numero(); i++) {
    TEnumCampo c = campos[i].campo;
    DString etiqueta;
    if (cortas) Abreviacion_Campo(c, etiqueta);
    else Nombre_Campo(c, etiqueta, 0);
    TValCampo v;
    Retorna_Val_Campo_Global1(c, v, false, true);
    // The element may answer without formatting; a secret never shows.
    if (Es_Campo_Secreto(c)) Enmascara_Campo_Secreto(v);
    texto << etiqueta << ": " << v.texto << "  ";
  }
}

// ---------------------------------------------------------------------------------------------
// Choice lists

bool TElementoGPS::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  // A list of choices would show values of the secret, so none is offered.
  if (Es_Campo_Secreto(campo)) return false;
  // The possible parents are the grandparent's children of the same type as the present parent,
  // which may itself be among them. Without a grandparent there is nothing to choose.
  if (campo == CAMPOELEM_padre) {
    TElementoGPS* abuelo = padre ? padre->padre : nullptr;
    if (!abuelo) return false;
    VectorP<TElementoGPS> hijos(0, 10, false);
    abuelo->ObtenHijos_Adv(hijos, nullptr);
    for (int i = 0; i < hijos.Numero(); i++) {
      TElementoGPS& h = hijos[hijos.Origen() + i];
      if (h.tipo != padre->tipo) continue;
      // The entries are allocated here and handed over by pointer, so the receiving list has to be
      // one that frees its contents.
      TValCampo* v = new TValCampo();
      // The number is the element itself; the related object carries the same pointer.
      v->numero = (double)(uintptr_t)&h;
      v->objeto = &h;
      v->texto = h.nombre.nom_fitx_ext();
      lista.Anyade(*v);
    }
    return true;
  }
  switch ((int)Magnitud_Campo(campo)) {
    case MAG_NUMERO: {
      // The extra first entry carries a dictionary text that PintaPropiedad recognises, drawing
      // the words instead of a colour sample.
      if (campo == CAMPOBALIZA_color_fondo)
        lista.Anyade(*new TValCampo(16777215, Texto_Dic(SECC_DIRIZAVE, 54).c_str()));
      for (int i = 0; i < TColoresIG::Numero_Predeterminados(); i++)
        lista.Anyade(*new TValCampo((double)TColoresIG::Predeterminado(i).color, ""));
      return true;
    }
    case MAG_ESCALA_MAPA: {
      TFuncListaEscalas f = lista_escalas.load();
      if (!f) return false;
      TValCampo actual;
      // The current value is fetched raw, so the scale function receives it in the international
      // unit; the selection it reports is not needed here.
      Retorna_Val_Campo_Global1(campo, actual, true, false);
      int sel = 0;
      f(dc, lista, sel, actual.numero, false);
      return true;
    }
    default:
      return false;
  }
}

bool TElementoGPS::Hay_Lista_Campo(TEnumCampo campo) {
  VectorP<TValCampo> lista(0, 10, true);
  // Builds the whole list just to learn whether there is one, and passes a null device context,
  // which the linked scale function must accept.
  return Get_Lista_Campo(nullptr, campo, lista);
}

// ---------------------------------------------------------------------------------------------
// Picture values

bool TElementoGPS::PintaPropiedad(IDC& dc, const TRectIG& r, TColorIG& c1, TColorIG& c2,
                                  TEnumCampo campo, TValCampo* valor, bool con_texto) {
  // Colours and icons return true. The hatch, line and grey samples are drawn too but return
  // false, so false does not mean that the cell was left untouched.
  if (!HayPintaPropiedad(campo)) return false;
  // Declared at function level because valor may point to it until the end.
  TValCampo propio;
  if (!valor) {
    Retorna_Val_Campo_Global1(campo, propio, false, false);
    valor = &propio;
  }
  TValCampo& v = *valor;
  const int m = (int)Magnitud_Campo(campo);
  switch (m) {
    case 14: {
      uint32_t c = Palabra_Color(v.numero);
      DString texto;
      // These choices have no colour of their own and are known only by their text. The cell is
      // not filled, and c1 serves to choose a contrasting text colour.
      const bool especial = Es_Texto_Dic(v.texto, SECC_DIRIZAVE, 54) ||
                            Es_Texto_Dic(v.texto, SECC_MAPAS, 164) ||
                            Es_Texto_Dic(v.texto, SECC_DIRIZAVE, 163) ||
                            Es_Texto_Dic(v.texto, SECC_MENU, 337);
      if (especial) {
        c = c1.color;
        texto = v.texto;
      } else {
        TColorIG relleno(c);
        relleno.DescodificaColorSistema();
        Rellena(dc, r, relleno);
        // The name comes from the coded value, so it is read before c is replaced by the decoded
        // colour, which the contrast of the text needs.
        if (Es_Color_Sistema(c)) TColorIG(c).GetColorName(texto);
        c = relleno.color;
      }
      if (con_texto && texto.strlen() > 0) {
        TRectIG rt(r.left + 1, r.top, r.right - 1, r.bottom);
        dc.SetBkMode(4);
        dc.SetTextColor(TColorIG(c).OppositeBW());
        dc.DrawTextA(texto.c_str(), -1, rt, kTextoLinea);
      }
      return true;
    }
    case 19:
    case 42:
    case 45: {
      if (m == 45) {
        TFuncIconoCampo f = icono_3d.load();
        TDibIGyMask* i = f ? f(v.texto.c_str()) : nullptr;
        // An unknown 3D icon falls back to the configured animation icon. If that fails too, the
        // icon already in the value is kept; otherwise the value, even the caller's own, is
        // changed.
        if (!i && f) i = f(Config.tiempo_real.Nom_3DIcon_MovingMap_Anim.c_str());
        if (i) v.icono = i;
      }
      // A background of FF00FF means no fill, leaving whatever is already drawn behind the icon.
      if ((c1.color & 0xFFFFFF) != 0xFF00FF) Rellena(dc, r, c1);
      TDibIGyMask* icono = v.icono;
      if (!icono) {
        TFuncIconoCampo f = icono_campo.load();
        if (f && v.texto.strlen() > 0) icono = f(v.texto.c_str());
      }
      // Stays 0 when no icon is drawn, so the name then starts 3 pixels from the left edge.
      int ancho = 0;
      if (icono && icono->Width() > 0 && icono->AHeight() > 0) {
        const int w = icono->Width(), h = icono->AHeight();
        TRectIG origen(0, 0, w, h), destino;
        // Icons are only ever shrunk: one 48 wide and 32 high in a 16-pixel row is drawn 24 by 16.
        // The product is taken in long long to avoid overflow.
        if (r.Height() < h) {
          const int alto = r.Height() > 0 ? r.Height() : 0;
          destino = TRectIG(r.left, r.top, r.left + (int)((long long)w * alto / h), r.top + alto);
        } else {
          destino = TRectIG(r.left + 1, r.top + 1, r.left + 1 + w, r.top + 1 + h);
        }
        dc.StretchDIBits_Mask(destino, origen, *icono);
        ancho = destino.right - r.left;
      }
      if (con_texto && v.texto.strlen() > 0) {
        TStringNomFitx f(v.texto.c_str());
        DString nombre = TStringNomFitx(f.nom_fitx_ext().c_str()).nom_fitx_sinext();
        TRectIG rt(r.left + ancho + 3, r.top + 1, r.right, r.bottom - 1);
        dc.SetBkMode(0);
        dc.SetBkColor(c1);
        dc.SetTextColor(c2);
        dc.DrawTextA(nombre.c_str(), -1, rt, kTextoLinea);
      }
      return true;
    }
    case 38: {
      const int alto = r.Height();
      if (v.texto.strlen() > 0) {
        TRectIG rt(r.left + alto, r.top, r.right, r.bottom);
        dc.SetTextColor(c2);
        dc.DrawTextA(v.texto.c_str(), -1, rt, kTextoLinea);
      }
      if (!Es_Texto_Dic(v.texto, SECC_MAPAS, 164)) {
        // The sample is a square with a 3-pixel margin, 14 by 14 in a 20-pixel row, and the text
        // begins one row height in, clear of it.
        TRectIG muestra(r.left + 3, r.top + 3, r.left + 3 + (alto - 6), r.top + 3 + (alto - 6));
        dc.SetPen(c2, 1, 0);
        dc.SetHatchBrush(c2, (int)Parte_Entera(v.numero));
        dc.Rectangle(muestra);
        // Without this the hatch would carry over to whatever is filled next.
        dc.RestoreBrush();
      }
      return false;
    }
    case 39: {
      const int estilo = (int)Parte_Entera(v.numero);
      // Style 7 is drawn 7 pixels wide, 6 or anything above 7 is 3 wide, and lower styles 1.
      const int grueso = estilo == 7 ? 7 : estilo >= 6 ? 3 : 1;
      const int medio = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
      if (!Es_Texto_Dic(v.texto, SECC_MAPAS, 164)) {
        dc.SetPen(c2, grueso, estilo);
        dc.Line(r.left, y, medio - 5, y);
      }
      if (v.texto.strlen() > 0) {
        TRectIG rt(medio, r.top, r.right, r.bottom);
        dc.SetTextColor(c2);
        dc.DrawTextA(v.texto.c_str(), -1, rt, kTextoLinea);
      }
      // Puts back a thin pen of style 0, so later drawing does not inherit the sample's style.
      dc.SetPen(c2, 1, 0);
      return false;
    }
    case 40: {
      // Higher values are darker: 0 gives 256, clamped to 255 (white), 100 gives 156 and 256 gives
      // black. The multiplication copies the grey into the three colour bytes.
      long long g = 256 - Parte_Entera(v.numero);
      if (g < 0) g = 0;
      if (g > 255) g = 255;
      const uint32_t gris = (uint32_t)g * 0x010101u;
      TRectIG celda(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2);
      Rellena(dc, celda, TColorIG(gris));
      return false;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Sorting by a field

void Sort_VectorP_ElementosGPS(VectorP<TElementoGPS>& elementos, TEnumCampo campo, int direccion,
                               const TPuntoCoord* referencia) {
  // Reads one key per element first, then sorts keys with their pointers and refills the list, so
  // no element is moved or asked twice. Any direction that is not negative sorts ascending.
  // Elements with equal keys may change their relative order.
  const int n = elementos.Numero(), o = elementos.Origen();
  if (n < 2) return;
  const int m = (int)Magnitud_Campo(campo);
  const bool por_texto = m == 0 || m == 6 || m == 18 || m == 19;
  const bool descendente = direccion < 0;
  // Keys beside their elements, sorted by value (an introsort); texts stay in their own
  // strings and the pairs point at them.
  std::vector<std::pair<double, TElementoGPS*>> numeros;
  std::vector<std::pair<const char*, TElementoGPS*>> textos;
  std::vector<DString> guardados;
  if (por_texto) {
    textos.reserve((size_t)n);
    // Sized once before any text is stored, since the pairs keep pointers into these strings and a
    // growing vector could move them.
    guardados.resize((size_t)n);
  } else {
    numeros.reserve((size_t)n);
  }
  TValCampo v;
  for (int i = 0; i < n; i++) {
    TElementoGPS* e = &elementos[o + i];
    const TPuntoCoord* pos =
        referencia && campo == CAMPOBALIZA_distancia_proximidad ? e->CoordPtr(0) : nullptr;
    // The value is reused for every row, so it is cleared lest an element that gives no answer
    // inherit the previous key.
    v.numero = 0;
    v.texto = "";
    // With a reference point, proximity is measured afresh from it; elements without a position
    // fall back to their own field value.
    if (pos) {
      v.numero = Distancia(*referencia, *pos, DIST_CIRCULO_MAXIMO);
    } else {
      TParamsRetValCampo p;
      // Display units would mix scales, putting 2 km below 900 m; raw numbers share one unit.
      p.unidades_crudas = true;
      p.solo_numero = !por_texto;
      // Secrets are masked as Retorna_Val_Campo_Global1 masks them.
      if (e->Retorna_Val_Campo_Global2(campo, v, p) && Es_Campo_Secreto(campo)) Enmascara_Campo_Secreto(v);
    }
    if (por_texto) {
      guardados[(size_t)i] = v.texto;
      const char* t = guardados[(size_t)i].c_str();
      textos.emplace_back(t ? t : "", e);
    } else {
      numeros.emplace_back(v.numero, e);
    }
  }
  // The list must let go of the elements without destroying them, because the sorted pairs still
  // point at them.
  elementos.Vacia(false);
  elementos.Num_Maximo(n);  // one allocation, not one per growth step
  if (por_texto) {
    std::sort(textos.begin(), textos.end(), [descendente](const auto& a, const auto& b) {
      // Compares byte by byte, so case matters: "Z" comes before "a" when ascending.
      int c = std::strcmp(a.first, b.first);
      return descendente ? c > 0 : c < 0;
    });
    for (auto& p : textos) elementos.Anyade(*p.second);
    return;
  }
  // Numbers that compare with nothing (NaN) go last, so the order stays a strict one.
  auto fin = std::partition(numeros.begin(), numeros.end(),
                            [](const auto& p) { return p.first == p.first; });
  // Sorts only up to fin, which leaves the NaN keys last in both directions.
  std::sort(numeros.begin(), fin, [descendente](const auto& a, const auto& b) {
    return descendente ? a.first > b.first : a.first < b.first;
  });
  for (auto& p : numeros) elementos.Anyade(*p.second);
}

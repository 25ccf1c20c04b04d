// The data fields of a waypoint: what each field number reports and accepts, which ones the
// property sheet may edit or offer a choice for, and how the sheet groups them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/adjuntos/manager_contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/geocache_visits.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_tablas.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "MotorVarno/gestor_coords/gestor_coords.h"
#include "MotorVarno/unidades/unidades.h"

// The font description travels as the classic 284-byte record: five 32-bit integers, eight
// bytes and the 256-byte face name, in that order and with no padding.
static_assert(sizeof(LOGFONT) == 284, "the font record is 284 bytes");
// CAMPOBALIZA_fuente hands this record out and takes it back through a bare pointer, with memcpy
// over sizeof(LOGFONT), so a shifted field would be read wrongly without any run-time sign. The
// offsets follow from the layout: five 4-byte integers end at 20, with lfWeight the last of them
// at 16; eight single bytes end at 28; 28 plus the 256-byte face name gives 284.
static_assert(offsetof(LOGFONT, lfWeight) == 16 && offsetof(LOGFONT, lfItalic) == 20 &&
                  offsetof(LOGFONT, lfFaceName) == 28,
              "the font record keeps its field offsets");

namespace {

// One full turn in radians; headings are exchanged in radians and folded into this range before
// they are stored.
const double DOS_PI = 6.283185307179586;

DString Texto_L(int n, const char* defecto) { return Texto_Lengua("Balizas", n, defecto); }
DString Texto_E(int n, const char* defecto) { return Texto_Lengua("DirizAVE", n, defecto); }

// The five label positions as the choice list and the field text name them.
DString Texto_Posicion(int i) {
  // The index is the label position as stored in the presentation word and also selects the
  // dictionary text, 18 to 22. There is no range check, so a caller must pass 0 to 4; the query
  // tests its stored position against 4 first for that reason.
  static const char* const defecto[5] = {"Default", "Above", "Below", "Left", "Right"};
  return Texto_L(18 + i, defecto[i]);
}

// GetSubString may give a null pointer for a text the waypoint lacks; this turns it into an empty
// string before it reaches a DString.
const char* Texto_o_Vacio(const char* t) { return t ? t : ""; }

DString Texto_Sin_Simbolo() { return Texto_L(26, "(none)"); }

// The transparent background: the dictionary's text, which the colour list of the field
// offers too.
bool Es_Texto_Transparente(const DString& t) {
  // An empty text has to be refused first: if the dictionary gave an empty text below, an empty
  // input would compare equal to it and make the background transparent.
  if (t.strlen() == 0) return false;
  if (t == Texto_E(54, "Transparency")) return true;
  DString lista;
  Texto_Diccionario_Campo(SECC_DIRIZAVE, 54, lista);
  return t == lista;
}

// Local seconds since 1970 of a UTC time, and back.
double Segs_Locales(const TTemps64_UTC& t) {
  TTempsLocal l{TTempsUTC(t)};
  return l.Segs1970();
}

double Local_a_UTC(double local) {
  TDifTemps dif;
  bool verano = false;
  Get_HoraLocal_Data(dif, verano);
  return local + dif.segs;
}

// The presentation bit each shown-item field stands for.
uint32_t Bit_Presentacion(TEnumCampo campo) {
  // The result serves both for reading and for setting the bit, so the two directions cannot drift
  // apart. A new shown-item field needs its line here as well as in the query, the change and the
  // editable list; without it the mask is 0 and names no bit.
  switch (campo) {
    case CAMPOBALIZA_muestra_nombre: return TModoPresentacion::NOMBRE;
    case CAMPOBALIZA_muestra_descripcion: return TModoPresentacion::DESCRIPCION;
    case CAMPOBALIZA_muestra_altura: return TModoPresentacion::ALTURA;
    case CAMPOBALIZA_muestra_simbolo: return TModoPresentacion::SIMBOLO;
    case CAMPOBALIZA_muestra_enlace: return TModoPresentacion::LINK;
    case CAMPOBALIZA_muestra_circulo: return TModoPresentacion::CIRCULO;
    default: return 0;
  }
}

// The radar speed limit shares the presentation word with the other flags and takes bits 24 to 27,
// mask 0x0F000000. Four bits hold 0 to 15 in steps of 10 km/h, with 0 meaning no limit.
const uint32_t RADAR_LIMITE_DESPL = 24;
const uint32_t RADAR_LIMITE_MASCARA = 0xFu << RADAR_LIMITE_DESPL;

}  // namespace

// ------------------------------------------------------------------------------ queries

bool TBaliza::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  // Text and number start empty, so a case that returns without filling them reports an empty
  // value. The other members of v keep what the caller had in them unless a case sets them.
  v.texto = "";
  v.numero = 0;
  // For plain numeric fields: the number must be in v before Prepara_String_Campo runs, since v is
  // the one way it gets the value.
  auto numero = [&](double x) {
    v.numero = x;
    Prepara_String_Campo(campo, v, p);
    return true;
  };
  try {
    switch (campo) {
      // An attached big logo wins over the waypoint's own icon, which is tried when no attachment
      // name was found. The two fields differ in the search: one asks the container by action, the
      // other by attachment type. Finding neither still returns true, with an empty text.
      case CAMPOGPS_icono_siguiente: case CAMPOGPS_icono_radar: {
        TContenedor* c = GetContenedor(0);
        DString adjunto;
        if (c) {
          if (campo == CAMPOGPS_icono_siguiente) {
            adjunto = c->Busca(AccionCont_LogoGrande);
          } else {
            TFitxCont* f = c->F_Busca_Tipo(TipoCont_Logo_Grande);
            if (f) adjunto = f->nombre;
          }
        }
        if (adjunto.strlen() > 0) {
          v.texto = adjunto;
          v.icono = CacheBMP.Carga_DIB_nomfitx(adjunto.c_str(), false);
        } else if (Verifica_Carga_DIB()) {
          v.texto = icono->nom_fitx;
          v.icono = icono;
        }
        if (simbolo == 801 || simbolo == 802) v.numero = -1;
        return true;
      }
      case CAMPOBALIZA_nombre: case CAMPOELEM_nombre_fichero:
        Nom__Elemento(v.texto);
        return true;
      case CAMPOBALIZA_descripcion:
        v.texto = Texto_o_Vacio(GetSubString(TXT_DESCRIPCION));
        return true;
      case CAMPOBALIZA_icono: {
        // The text falls through three levels: the file name of the icon that loaded, else the
        // symbol name as stored, else the "(none)" text. A symbol whose picture cannot be loaded
        // is thus still named.
        v.tipo = 4;
        v.texto = Texto_Sin_Simbolo();
        DString simb(GetSubString(TXT_SIMBOLO));
        if (Verifica_Carga_DIB()) {
          v.texto = icono->nom_fitx;
          v.icono = icono;
        } else if (simb.strlen() > 0) {
          v.texto = simb;
        }
        return true;
      }
      case CAMPOBALIZA_simbolo:
        v.texto = Texto_o_Vacio(GetSubString(TXT_SIMBOLO));
        return true;
      case CAMPOBALIZA_posicion:
        v.objeto = &posicion;
        posicion.Coord_a_String(v.texto, false, -1);
        return true;
      case CAMPOBALIZA_zoom_visible: {
        // The stored zoom is a hundred times the value shown: a stored 50 reports 0.5. Anything
        // under 0.0001 counts as not set and gets the "(none)" text, with the number still filled
        // in.
        float z = zoom_visible.AsFloat();
        if (z < 0.0001f) {
          v.numero = z / 100;
          v.texto = Texto_E(143, "(none)");
          return true;
        }
        return numero(z / 100);
      }
      case CAMPOBALIZA_altura:
        if (posicion.altura < -9990) return true;  // unknown: empty text and 0
        return numero(posicion.altura);
      case CAMPOBALIZA_color_texto:
        v.tipo = 16;
        return numero(RGB555_a_Color(color_texto));
      case CAMPOBALIZA_color_fondo:
        v.tipo = 16;
        // Transparency is a bit of its own, so the stored background colour survives while it is
        // on. The number -1 tells the caller that there is no colour to show.
        if (presentacion.Bit(TModoPresentacion::FONDO_TRANSPARENTE)) {
          v.numero = -1;
          v.texto = Texto_E(54, "Transparency");
          return true;
        }
        return numero(RGB555_a_Color(color_fondo));
      case CAMPOBALIZA_posicion_texto: {
        // Positions above 4 have no name in the table and are shown as their number.
        int pos = presentacion.Posicion_Texto();
        v.numero = pos;
        if (pos <= 4)
          v.texto = Texto_Posicion(pos);
        else
          v.texto << pos;
        return true;
      }
      case CAMPOBALIZA_distancia_proximidad: case CAMPOBALIZA_demora_proximidad: {
        // Both values are measured from the proximity centre to the waypoint. Without a centre the
        // field has no value and the result is false, with the text left empty.
        TPuntoCoord centro;
        if (!GetCoordProximityCenter(centro)) return false;
        if (campo == CAMPOBALIZA_distancia_proximidad) return numero(Distancia(centro, posicion, DIST_CIRCULO_MAXIMO));
        return numero((float)Demora_Coords(centro, posicion, false));
      }
      case CAMPOBALIZA_texto_x:
        // The text is filled in although the result is false, here and for the other axis, so the
        // text can be used even when the return value says no.
        posicion.Coord_a_String_X(v.texto);
        return false;
      case CAMPOBALIZA_texto_y:
        posicion.Coord_a_String_Y(v.texto);
        return false;
      case CAMPOBALIZA_fuente:
        v.tipo = 4;
        // The number carries the text colour along with the font, and the change of this field
        // expects it back in the same place. Without a font of its own the waypoint reports the
        // "Default" label and leaves v.objeto alone.
        v.numero = RGB555_a_Color(color_texto);
        if (!fuente) {
          v.texto = Texto_Posicion(0);
          return true;
        }
        v.objeto = &fuente->logfont;
        v.texto = fuente->logfont.lfFaceName;
        return true;
      case CAMPO_ADJUNTOS_BALIZAS:
        // This is the waypoint's own container, not a copy, and it is null when there are no
        // attachments. The change of this field recognises that same pointer.
        v.objeto = contenedor;
        if (contenedor) v.texto = contenedor->Descripcion();
        return true;
      case CAMPOBALIZA_muestra_nombre:
      case CAMPOBALIZA_muestra_descripcion:
      case CAMPOBALIZA_muestra_altura:
      case CAMPOBALIZA_muestra_simbolo:
      case CAMPOBALIZA_muestra_enlace:
      case CAMPOBALIZA_muestra_circulo: v.tipo = 16; return numero(presentacion.Bit(Bit_Presentacion(campo)) ? 1 : 0);
      case CAMPOBALIZA_enlace:
        v.texto = Texto_o_Vacio(GetSubString(TXT_LINK));
        return true;
      case CAMPOBALIZA_fecha_hora:
        // A time under one second since 1970 means that the waypoint has no time; text and number
        // then stay empty and the result is still true.
        if (tiempo.segs >= 1) {
          TTempsLocal l{TTempsUTC(tiempo)};
          l.A_str_aaaa_mm_dd_hora(v.texto);
          v.numero = l.Segs1970();
        }
        return true;
      case CAMPOBALIZA_rumbo: {
        // The heading is held in one byte in steps of two degrees, and 255 means none. A byte of
        // 45 is 90 degrees, reported as about 1.5708 radians; no heading is reported as -1 with no
        // text.
        int b = presentacion.Rumbo_Byte();
        if (b == 255) {
          v.numero = -1;
          return true;
        }
        return numero(b * 2 * 0.017453292);
      }
      case CAMPOBALIZA_velocidad_radar: {
        int nibble = (int)((presentacion.w & RADAR_LIMITE_MASCARA) >> RADAR_LIMITE_DESPL);
        if (nibble == 0) return true;
        // Tens of km/h become metres per second: a stored 5 is 50 km/h, reported as about 13.89.
        return numero(nibble * 10 / 3.6);
      }
      case CAMPOBALIZA_radar_orientado: {
        int f = presentacion.Bit(TModoPresentacion::RADAR_ORIENTADO) ? 1 : 0;
        v.numero = f;
        v.texto << f;
        return true;
      }
      case CAMPOBALIZA_fecha: case CAMPOBALIZA_hora:
        if (tiempo.segs >= 1) {
          TTempsLocal l{TTempsUTC(tiempo)};
          if (campo == CAMPOBALIZA_fecha)
            l.A_str_dd_mm_aaaa(v.texto);
          else
            l.A_str_Hora(v.texto, true, true, true, false);
          v.numero = Segs_Locales(tiempo);
        }
        return true;
      case CAMPOBALIZA_grupo_general: case CAMPOBALIZA_grupo_posicion:
        return false;
      case CAMPO_GEOCACHE_ESTADO: case CAMPO_GEOCACHE_FECHA: case CAMPO_GEOCACHE_NOTAS:
        // Visit data is looked up by the waypoint's name, not by the object, so what is found
        // depends on the current name.
        geocache_visits.Retorna_Val_Campo(Nombre(), campo, v);
        return true;
      case CAMPOBALIZA_adjuntos_play:
        // The field exists when the container has at least one file and answers that it holds a
        // type other than the big logo; otherwise false tells the caller that there is nothing to
        // offer.
        if (!contenedor || contenedor->Numero_Archivos() == 0 ||
            !contenedor->Hay_Tipo_Diferente_Para_Play(TipoCont_Logo_Grande))
          return false;
        v.texto = contenedor->Descripcion();
        v.objeto = contenedor;
        return true;
      case CAMPOPUNTORUTA_distancia_tramo:
      case CAMPOPUNTORUTA_distancia_acumulada:
      case CAMPOPUNTORUTA_demora:
      case CAMPOPUNTORUTA_numero:
      case CAMPOPUNTORUTA_fineza_media: {
        // These values depend on the neighbouring points, which the waypoint does not know. It
        // finds its own index in the parent and lets the parent work them out; without a parent,
        // or when the parent does not list it, there is no value.
        if (!Padre()) return false;
        int i = Padre()->Indice_Subobjeto(this);
        if (i < 0) return false;
        return Padre()->Retorna_Val_Campo_Punto(campo, i, v, p);
      }
      case CAMPOBALIZA_radio_proximidad:
        v.tipo = 1;
        return numero(radio.AsFloat());
      case CAMPOELEM_memoria:
        v.numero = MemoriaUsada();
        v.texto << (int)v.numero;
        return true;
      case CAMPOELEM_padre:
        if (Padre()) v.texto = Padre()->nombre.nom_fitx_ext();
        return true;
      case CAMPOCONT_valor_2870:
        return contenedor ? contenedor->Retorna_Val_Campo_Global2(campo, v, p) : false;
      default:
        // Run-time fields may read the kept GPX extensions.
        return contenedor && campo >= CAMPO_REGISTRADO_BASE &&
               contenedor->Retorna_Val_Campo_Global_ext(campo, v, p, nullptr);
    }
  } catch (...) {
    // No exception leaves this method: whatever is thrown while a value is built ends up as this
    // text and a false result.
    v.texto = "Undef. error in TBaliza::Retorna_Val_Campo_Global2";
    return false;
  }
}

// ------------------------------------------------------------------------------ changes

bool TBaliza::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  switch (campo) {
    case CAMPOBALIZA_nombre: case CAMPOELEM_nombre_fichero:
      SetSubString(TXT_NOMBRE, v.texto.c_str());
      break;
    case CAMPOBALIZA_descripcion:
      SetSubString(TXT_DESCRIPCION, v.texto.c_str());
      break;
    case CAMPOBALIZA_icono: case CAMPOBALIZA_simbolo: {
      // The "(none)" text that the query shows for a missing symbol must come back as an empty
      // symbol, or it would be stored as a symbol name. Other texts lose their file extension,
      // because the icon query reports a file name while the waypoint stores the bare name.
      if (v.texto == Texto_Sin_Simbolo()) {
        SetSubString(TXT_SIMBOLO, "");
      } else {
        TStringNomFitx f(v.texto.c_str());
        SetSubString(TXT_SIMBOLO, f.nom_fitx_sinext().c_str());
      }
      Reset_Icono();
      Verifica_Carga_DIB();
      break;
    }
    case CAMPOBALIZA_zoom_visible:
      // The value is taken from the text, not from v.numero, and scaled by 100 as the query
      // expects: "0.5" is stored as 50.
      zoom_visible.Set((float)(v.texto.atof(false) * 100));
      break;
    case CAMPOBALIZA_altura: {
      if (!std::isfinite(v.numero)) return false;
      // Values not already in metres are converted first, so the limits of -500 and 12000 apply in
      // metres. The lower limit also keeps an edited altitude well away from the values under
      // -9990 that mean unknown.
      double h = v.unidad == UNI_M ? v.numero : Unidades.Convierte_a_Metrico(v.numero, MAG_ALTURA, -1);
      posicion.altura = (float)(h < -500 ? -500 : h > 12000 ? 12000 : h);
      break;
    }
    case CAMPOBALIZA_color_texto:
      color_texto = Color_a_RGB555((uint32_t)v.AsInteger());
      break;
    case CAMPOBALIZA_color_fondo:
      // Choosing transparency leaves the stored colour untouched; choosing a colour clears the
      // bit, since the query reports transparency for as long as the bit is set.
      if (Es_Texto_Transparente(v.texto)) {
        presentacion.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, true);
      } else {
        presentacion.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, false);
        color_fondo = Color_a_RGB555((uint32_t)v.AsInteger());
      }
      break;
    case CAMPOBALIZA_posicion_texto: {
      // The choice arrives as text and is matched against the same five names the list offers. An
      // unknown text leaves the position as it was.
      int hallada = -1;
      for (int i = 0; i < 5 && hallada < 0; i++)
        if (v.texto == Texto_Posicion(i)) hallada = i;
      if (hallada >= 0) presentacion.Set_Posicion_Texto(hallada);
      break;
    }
    case CAMPOBALIZA_fuente: {
      // The description comes as the record itself; nothing to copy from is no change.
      if (!v.objeto) return false;
      if (!fuente) fuente = new TFontIG();
      LOGFONT lf;
      // v.objeto must point to a full LOGFONT record, as all its bytes are copied. The copy then
      // gets a closing zero in the last byte of the face name, because a caller's name may fill
      // the whole array.
      std::memcpy(&lf, v.objeto, sizeof(LOGFONT));
      lf.lfFaceName[sizeof(lf.lfFaceName) - 1] = 0;
      fuente->Create(lf, 1.0f);
      fuente->Recreate();
      // The font field sets the text colour too, so a caller must fill the number of v with the
      // colour it wants to keep.
      color_texto = Color_a_RGB555((uint32_t)v.AsInteger());
      break;
    }
    case CAMPO_ADJUNTOS_BALIZAS: {
      // The editor keeps its own container: the waypoint takes a copy, never the caller's object.
      auto* otro = static_cast<TElementoGPS*>(v.objeto);
      // When the caller edited the waypoint's own container in place there is nothing to copy;
      // going on would assign the container to itself. A null or an object of another type removes
      // the attachments.
      if (otro == contenedor) break;
      if (otro && otro->Tipo() == TIPO_OBJ_ADJUNTOS)
        *CreateContenedor() = *static_cast<TContenedor*>(otro);
      else
        DeleteContenedor();
      break;
    }
    case CAMPOBALIZA_muestra_nombre:
    case CAMPOBALIZA_muestra_descripcion:
    case CAMPOBALIZA_muestra_altura:
    case CAMPOBALIZA_muestra_simbolo:
    case CAMPOBALIZA_muestra_enlace:
    case CAMPOBALIZA_muestra_circulo: presentacion.Set_Bit(Bit_Presentacion(campo), v.AsInteger() != 0); break;
    case CAMPOBALIZA_enlace:
      SetSubString(TXT_LINK, v.texto.c_str());
      break;
    case CAMPOBALIZA_desnivel:
      posicion.altura = (float)Unidades.Convierte_a_Metrico(v.texto.atof(false), MAG_ALTURA, -1);
      break;
    case CAMPOBALIZA_rumbo: {
      // The checks run in this order because a NaN fails the comparison with -0.5 and must be
      // caught before it, while a large negative value, even an infinite one, is taken as "no
      // heading".
      double a = v.numero;
      if (std::isnan(a)) return false;
      if (a < -0.5) {
        presentacion.Set_Rumbo_Byte(255);
        break;
      }
      // Small negative angles and whole turns come back into one turn before the byte is
      // made, so that no heading wraps into a byte of another meaning.
      if (!std::isfinite(a)) return false;
      a = std::fmod(a, DOS_PI);
      if (a < 0) a += DOS_PI;
      // The small addition makes up for the rounding of the constants before the cast cuts the
      // fraction off. Byte 45 is reported as a hair under 90 degrees; without the addition it
      // would come back as 44. A value just under a full turn can reach 180 here, which the
      // remainder below turns into 0. As an example of folding, -0.1 radians becomes about 354.3
      // degrees and byte 177.
      int b = (int)((a * 57.2957763671875 + 0.0001) / 2);
      presentacion.Set_Rumbo_Byte(b % 180);
      break;
    }
    case CAMPOBALIZA_velocidad_radar: {
      if (!std::isfinite(v.numero)) return false;
      // Metres per second to tens of km/h, limited to what four bits can hold and then rounded:
      // 13.89 gives 5, and speeds over 150 km/h are stored as 15. The limit must come before the
      // shift, or a larger number would spill into the neighbouring bits.
      double k = v.numero * 3.6 / 10;
      int n = (int)std::lround(k < 0 ? 0 : k > 15 ? 15 : k);
      presentacion.w = (presentacion.w & ~RADAR_LIMITE_MASCARA) | ((uint32_t)n << RADAR_LIMITE_DESPL);
      v.numero = k;
      Reset_Icono();
      break;
    }
    case CAMPOBALIZA_radar_orientado:
      presentacion.Set_Bit(TModoPresentacion::RADAR_ORIENTADO, v.AsInteger() != 0);
      break;
    case CAMPOBALIZA_fecha: case CAMPOBALIZA_hora: {
      if (!std::isfinite(v.numero)) return false;
      // The date and hour fields arrive as local seconds since 1970. The hour field replaces the
      // whole instant, date included, whereas the date field takes just the date from the new
      // value and keeps the time of day already stored.
      double u = Local_a_UTC(v.numero);
      if (campo == CAMPOBALIZA_hora) {
        tiempo.segs = u;
        break;
      }
      TTempsUTC nueva(TTemps64_UTC{u});
      TTempsUTC t(tiempo);
      t.Set_Fecha(nueva);
      tiempo.segs = t.Segs1970();
      break;
    }
    case CAMPO_GEOCACHE_ESTADO: case CAMPO_GEOCACHE_FECHA: case CAMPO_GEOCACHE_NOTAS:
      // Kept apart from the waypoint file: the waypoint itself is unchanged.
      geocache_visits.Modifica_Campo(Nombre(), campo, v);
      return true;
    case CAMPOBALIZA_radio_proximidad: {
      if (!std::isfinite(v.numero)) return false;
      double r = v.numero < 0 ? 0 : v.numero > 1000000 ? 1000000 : v.numero;
      if (v.unidad != UNI_M) r = Unidades.Convierte_a_Metrico(r, Magnitud_Campo(campo), -1);
      radio.Set((float)r);
      break;
    }
    case CAMPOELEM_padre: {
      // The number names one of the parents the field's choice list offers; any other number
      // is refused rather than taken for an element.
      double x = v.numero + 0.1;
      if (!(x >= 0 && x < 9007199254740992.0)) return false;
      uintptr_t buscado = (uintptr_t)x;
      if (buscado == 0) return true;
      TElementoGPS* abuelo = Padre() ? Padre()->Padre() : nullptr;
      if (!abuelo) return false;
      VectorP<TElementoGPS> hijos(0, 10, false);
      abuelo->ObtenHijos_Adv(hijos, nullptr);
      for (int i = 0; i < hijos.Numero(); i++) {
        TElementoGPS& h = hijos[hijos.Origen() + i];
        // The number is compared with addresses of elements that exist, and is not itself used as
        // a pointer. A candidate must be a child of the grandparent and of the same type as the
        // present parent; naming the present parent succeeds without a move.
        if ((uintptr_t)&h == buscado && h.Tipo() == Padre()->Tipo())
          return &h == Padre() ? true : ChangeParent(h);
      }
      return false;
    }
    case CAMPOCONT_valor_2870:
      return contenedor ? contenedor->Modifica_Campo_Global2(campo, v, error) : false;
    // These are accepted so that TeModifique runs, but nothing is stored here: the coordinates are
    // not taken from v.
    case CAMPOCOORD_lat: case CAMPOCOORD_lon: case CAMPOCOORD_altura:
      break;
    default:
      // A field the waypoint has no rule for changes nothing.
      return false;
  }
  TeModifique();
  return true;
}

// ------------------------------------------------------------------------------ editing

bool TBaliza::Campo_Global_Editable(TEnumCampo campo) const {
  // The answers up to the read-only test hold for read-only waypoints too; what follows the test
  // needs a waypoint that may be changed. The order of the three parts is therefore part of the
  // rule.
  if (::Magnitud_Campo(campo) == 27) return true;
  switch (campo) {
    case CAMPOBALIZA_posicion: case CAMPO_ADJUNTOS_BALIZAS: case CAMPO_GEOCACHE_ESTADO: case CAMPO_GEOCACHE_NOTAS:
      return true;
    default:
      break;
  }
  if (flags & FLAG_ELEM_SOLO_LECTURA) return false;
  switch (campo) {
    case CAMPOBALIZA_nombre:
    case CAMPOBALIZA_descripcion:
    case CAMPOBALIZA_icono:
    case CAMPOBALIZA_zoom_visible:
    case CAMPOBALIZA_altura:
    case CAMPOBALIZA_color_texto:
    case CAMPOBALIZA_color_fondo:
    case CAMPOBALIZA_posicion_texto:
    case CAMPOBALIZA_fuente:
    case CAMPO_ADJUNTOS_BALIZAS:
    case CAMPOBALIZA_muestra_nombre:
    case CAMPOBALIZA_muestra_descripcion:
    case CAMPOBALIZA_muestra_altura:
    case CAMPOBALIZA_muestra_simbolo:
    case CAMPOBALIZA_enlace:
    case CAMPOBALIZA_muestra_enlace:
    case CAMPOBALIZA_muestra_circulo:
    case CAMPOBALIZA_rumbo:
    case CAMPOBALIZA_velocidad_radar:
    case CAMPOBALIZA_radar_orientado:
    case CAMPOBALIZA_fecha:
    case CAMPOBALIZA_hora:
    case CAMPOBALIZA_radio_proximidad:
    case CAMPOCOORD_lat:
    case CAMPOCOORD_lon:
    case CAMPOCOORD_altura: case CAMPOELEM_nombre_fichero: case CAMPOELEM_padre:
      return true;
    default:
      return false;
  }
}

bool TBaliza::Hay_Lista_Campo(TEnumCampo campo) {
  // The icon field announces a choice although Get_Lista_Campo adds no values for it and returns
  // false, so a caller cannot take true here as a promise of a filled list.
  return campo == CAMPOBALIZA_icono || campo == CAMPOBALIZA_posicion_texto || Magnitud_Campo(campo) == MAG_NUMERO;
}

bool TBaliza::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  switch (campo) {
    case CAMPOBALIZA_icono:
      return false;
    case CAMPO_GEOCACHE_ESTADO:
      geocache_visits.GetListaStatus(lista);
      return true;
    case CAMPOBALIZA_posicion_texto:
      // Each entry carries the stored position as its number and the same text that
      // Modifica_Campo_Global2 compares with, so names and matching must keep using
      // Texto_Posicion.
      for (int i = 0; i < 5; i++) lista.Anyade(*new TValCampo(i, Texto_Posicion(i).c_str()));
      return true;
    default:
      return TElementoGPS::Get_Lista_Campo(dc, campo, lista);
  }
}

TEnumTipoMagnitudes TBaliza::Magnitud_Campo(TEnumCampo campo) { return ::Magnitud_Campo(campo); }

TElementoGPS* TBaliza::Retorna_Val_Campo_Elemento(TEnumCampo campo) {
  // Two fields are edited through a manager object instead of a plain value. The container manager
  // receives the address of the pointer, as the waypoint may have no container yet; a null result
  // means that the field has no such element.
  if (campo == CAMPO_ADJUNTOS_BALIZAS)
    return TContenedorManager::GetGlobalContenedorManager(&contenedor, this,
                                                          (flags & FLAG_ELEM_SOLO_LECTURA) == 0);
  if (campo != CAMPOBALIZA_posicion) return nullptr;
  const bool editable = (flags & (FLAG_ELEM_SOLO_LECTURA | 0x80)) == 0;
  return TCoordsManager::GetGlobalCoordsManager(posicion, this, editable, posicion.altura > -9999);
}

// ------------------------------------------------------------------------------ layouts

void TBaliza::Obten_Campos_Listas(TCampos& campos) {
  campos.Anyade(CAMPOBALIZA_nombre);
  // The columns depend on the parent: a waypoint without one lists just its name, and the two
  // distances make sense only among the ordered points of a track or a route.
  if (!Padre()) return;
  if (Padre()->Tipo() >= 2) campos.Anyade(CAMPOBALIZA_descripcion);
  if (Padre()->Tipo() == TIPO_OBJ_TRACK || Padre()->Tipo() == TIPO_OBJ_RUTA) {
    campos.Anyade(CAMPOPUNTORUTA_distancia_tramo);
    campos.Anyade(CAMPOPUNTORUTA_distancia_acumulada);
  }
}

bool TBaliza::AnyadeSubCampos(TCampos& campos, TEnumCampo grupo) {
  DString ext = contenedor ? contenedor->GetExtensionsGPX() : DString("");
  // The XML configuration has the first word on what a group contains, and it also sees the GPX
  // extensions kept with the waypoint. The built-in groups below are used when it has nothing for
  // this group; false means that the field is not a group.
  if (CamposXML.Obten_SubCampos_Props(grupo, campos, TIPO, 0, ext.c_str())) return true;
  auto pon = [&](std::initializer_list<int> l) {
    for (int c : l) campos.Anyade(c);
    return true;
  };
  switch (grupo) {
    case CAMPOBALIZA_grupo_general: return pon({CAMPOBALIZA_nombre, CAMPOBALIZA_descripcion, CAMPOBALIZA_enlace});
    case CAMPOBALIZA_grupo_posicion:
      return pon({CAMPOBALIZA_altura, CAMPOBALIZA_distancia_proximidad, CAMPOBALIZA_demora_proximidad,
                  CAMPOBALIZA_radio_proximidad, CAMPOBALIZA_rumbo});
    case CAMPOBALIZA_grupo_simbolo:
      return pon({CAMPOBALIZA_fuente, CAMPOBALIZA_icono, CAMPOBALIZA_color_texto, CAMPOBALIZA_color_fondo,
                  CAMPOBALIZA_posicion_texto});
    case CAMPOBALIZA_grupo_presentacion:
      return pon({CAMPOBALIZA_muestra_nombre, CAMPOBALIZA_muestra_descripcion, CAMPOBALIZA_muestra_altura,
                  CAMPOBALIZA_muestra_simbolo, CAMPOBALIZA_muestra_circulo, CAMPOBALIZA_muestra_enlace,
                  CAMPOBALIZA_zoom_visible});
    case CAMPOBALIZA_grupo_radar: return pon({CAMPOBALIZA_velocidad_radar, CAMPOBALIZA_radar_orientado});
    default: return false;
  }
}

void TBaliza::Obten_Campos_Props(TCampos& campos) {
  // Points under a track get a short fixed sheet and leave here, before the configuration is
  // consulted and without subfields.
  if (Padre() && (Padre()->Tipo() == TIPO_OBJ_TRACK || Padre()->Tipo() == TIPO_OBJ_PUNTO_TRACK)) {
    for (int c : {CAMPOBALIZA_nombre, CAMPOBALIZA_icono, CAMPOBALIZA_altura, CAMPOGPS_icono_siguiente})
      campos.Anyade(c);
    return;
  }
  DString ext = contenedor ? contenedor->GetExtensionsGPX() : DString("");
  // The caller's list may already hold fields; the loop at the end starts from this index so that
  // their subfields are left alone.
  const int primero = campos.Numero();
  if (CamposXML.Obten_Campos_Props(campos, TIPO, 0, ext.c_str())) {
    if (!IsGeoCache()) {
      // The visit log belongs to geocaches, so a configured layout loses it for other waypoints. A
      // negative number means that the field was not registered.
      TEnumCampo logs = BuscaCampoRegistrado("WPT:logs");
      if (logs >= 0) campos.Elimina(logs);
    }
  } else {
    for (int g : {CAMPOBALIZA_grupo_general, CAMPOBALIZA_posicion, CAMPOBALIZA_grupo_posicion,
                  CAMPOBALIZA_grupo_simbolo, CAMPOBALIZA_grupo_presentacion, CAMPO_ADJUNTOS_BALIZAS})
      campos.Anyade(g);
    if (Modo_Desarrollador()) campos.Anyade(CAMPOBALIZA_grupo_radar);
  }
  for (int i = primero; i < campos.Numero(); i++) {
    TDatosCampo& d = campos[i];
    // Subfields that came with the field are dropped before it is asked again, so entries are not
    // doubled. Fields that are not groups end up with none.
    delete d.subcampos;
    d.subcampos = nullptr;
    TCampos sub;
    if (!AnyadeSubCampos(sub, d.campo)) continue;
    // The entries are copied to the heap because the temporary list ends with this turn of the
    // loop.
    for (int k = 0; k < sub.Numero(); k++) d.GetCampos().Anyade(*new TDatosCampo(sub[k]));
  }
}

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
#include "MotorVarno/elementos/campos_tablas.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "MotorVarno/gestor_coords/gestor_coords.h"
#include "MotorVarno/unidades/unidades.h"

// The font description travels as the classic 284-byte record: five 32-bit integers, eight
// bytes and the 256-byte face name, in that order and with no padding.
static_assert(sizeof(LOGFONT) == 284, "the font record is 284 bytes");
static_assert(offsetof(LOGFONT, lfWeight) == 16 && offsetof(LOGFONT, lfItalic) == 20 &&
                  offsetof(LOGFONT, lfFaceName) == 28,
              "the font record keeps its field offsets");

namespace {

const double DOS_PI = 6.283185307179586;

DString Texto_L(int n, const char* defecto) { return Texto_Lengua("Balizas", n, defecto); }
DString Texto_E(int n, const char* defecto) { return Texto_Lengua("DirizAVE", n, defecto); }

// The five label positions as the choice list and the field text name them.
DString Texto_Posicion(int i) {
  static const char* const defecto[5] = {"Default", "Above", "Below", "Left", "Right"};
  return Texto_L(18 + i, defecto[i]);
}

const char* Texto_o_Vacio(const char* t) { return t ? t : ""; }

DString Texto_Sin_Simbolo() { return Texto_L(26, "(none)"); }

// The transparent background: the dictionary's text, which the colour list of the field
// offers too.
bool Es_Texto_Transparente(const DString& t) {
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
  switch (campo) {
    case 718: return TModoPresentacion::NOMBRE;
    case 719: return TModoPresentacion::DESCRIPCION;
    case 720: return TModoPresentacion::ALTURA;
    case 721: return TModoPresentacion::SIMBOLO;
    case 723: return TModoPresentacion::LINK;
    case 724: return TModoPresentacion::CIRCULO;
    default: return 0;
  }
}

const uint32_t RADAR_LIMITE_DESPL = 24;
const uint32_t RADAR_LIMITE_MASCARA = 0xFu << RADAR_LIMITE_DESPL;

}  // namespace

// ------------------------------------------------------------------------------ queries

bool TBaliza::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  v.texto = "";
  v.numero = 0;
  auto numero = [&](double x) {
    v.numero = x;
    Prepara_String_Campo(campo, v, p);
    return true;
  };
  try {
    switch (campo) {
      case 314: case 319: {
        TContenedor* c = GetContenedor(0);
        DString adjunto;
        if (c) {
          if (campo == 314) {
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
      case 701: case 2707:
        Nom__Elemento(v.texto);
        return true;
      case 702:
        v.texto = Texto_o_Vacio(GetSubString(TXT_DESCRIPCION));
        return true;
      case 703: {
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
      case 704:
        v.texto = Texto_o_Vacio(GetSubString(TXT_SIMBOLO));
        return true;
      case 705:
        v.objeto = &posicion;
        posicion.Coord_a_String(v.texto, false, -1);
        return true;
      case 706: {
        float z = zoom_visible.AsFloat();
        if (z < 0.0001f) {
          v.numero = z / 100;
          v.texto = Texto_E(143, "(none)");
          return true;
        }
        return numero(z / 100);
      }
      case 707:
        if (posicion.altura < -9990) return true;  // unknown: empty text and 0
        return numero(posicion.altura);
      case 708:
        v.tipo = 16;
        return numero(RGB555_a_Color(color_texto));
      case 709:
        v.tipo = 16;
        if (presentacion.Bit(TModoPresentacion::FONDO_TRANSPARENTE)) {
          v.numero = -1;
          v.texto = Texto_E(54, "Transparency");
          return true;
        }
        return numero(RGB555_a_Color(color_fondo));
      case 711: {
        int pos = presentacion.Posicion_Texto();
        v.numero = pos;
        if (pos <= 4)
          v.texto = Texto_Posicion(pos);
        else
          v.texto << pos;
        return true;
      }
      case 713: case 741: {
        TPuntoCoord centro;
        if (!GetCoordProximityCenter(centro)) return false;
        if (campo == 713) return numero(Distancia(centro, posicion, DIST_CIRCULO_MAXIMO));
        return numero((float)Demora_Coords(centro, posicion, false));
      }
      case 714:
        posicion.Coord_a_String_X(v.texto);
        return false;
      case 715:
        posicion.Coord_a_String_Y(v.texto);
        return false;
      case 716:
        v.tipo = 4;
        v.numero = RGB555_a_Color(color_texto);
        if (!fuente) {
          v.texto = Texto_Posicion(0);
          return true;
        }
        v.objeto = &fuente->logfont;
        v.texto = fuente->logfont.lfFaceName;
        return true;
      case 717:
        v.objeto = contenedor;
        if (contenedor) v.texto = contenedor->Descripcion();
        return true;
      case 718: case 719: case 720: case 721: case 723: case 724:
        v.tipo = 16;
        return numero(presentacion.Bit(Bit_Presentacion(campo)) ? 1 : 0);
      case 722:
        v.texto = Texto_o_Vacio(GetSubString(TXT_LINK));
        return true;
      case 725:
        if (tiempo.segs >= 1) {
          TTempsLocal l{TTempsUTC(tiempo)};
          l.A_str_aaaa_mm_dd_hora(v.texto);
          v.numero = l.Segs1970();
        }
        return true;
      case 727: {
        int b = presentacion.Rumbo_Byte();
        if (b == 255) {
          v.numero = -1;
          return true;
        }
        return numero(b * 2 * 0.017453292);
      }
      case 728: {
        int nibble = (int)((presentacion.w & RADAR_LIMITE_MASCARA) >> RADAR_LIMITE_DESPL);
        if (nibble == 0) return true;
        return numero(nibble * 10 / 3.6);
      }
      case 729: {
        int f = presentacion.Bit(TModoPresentacion::RADAR_ORIENTADO) ? 1 : 0;
        v.numero = f;
        v.texto << f;
        return true;
      }
      case 730: case 731:
        if (tiempo.segs >= 1) {
          TTempsLocal l{TTempsUTC(tiempo)};
          if (campo == 730)
            l.A_str_dd_mm_aaaa(v.texto);
          else
            l.A_str_Hora(v.texto, true, true, true, false);
          v.numero = Segs_Locales(tiempo);
        }
        return true;
      case 732: case 733:
        return false;
      case CAMPO_GEOCACHE_ESTADO: case CAMPO_GEOCACHE_FECHA: case CAMPO_GEOCACHE_NOTAS:
        geocache_visits.Retorna_Val_Campo(Nombre(), campo, v);
        return true;
      case 742:
        if (!contenedor || contenedor->Numero_Archivos() == 0 ||
            !contenedor->Hay_Tipo_Diferente_Para_Play(TipoCont_Logo_Grande))
          return false;
        v.texto = contenedor->Descripcion();
        v.objeto = contenedor;
        return true;
      case 1301: case 1302: case 1303: case 1304: case 1307: {
        if (!Padre()) return false;
        int i = Padre()->Indice_Subobjeto(this);
        if (i < 0) return false;
        return Padre()->Retorna_Val_Campo_Punto(campo, i, v, p);
      }
      case 1401:
        v.tipo = 1;
        return numero(radio.AsFloat());
      case 2706:
        v.numero = MemoriaUsada();
        v.texto << (int)v.numero;
        return true;
      case 2711:
        if (Padre()) v.texto = Padre()->nombre.nom_fitx_ext();
        return true;
      case 2870:
        return contenedor ? contenedor->Retorna_Val_Campo_Global2(campo, v, p) : false;
      default:
        // Run-time fields may read the kept GPX extensions.
        return contenedor && campo >= CAMPO_REGISTRADO_BASE &&
               contenedor->Retorna_Val_Campo_Global_ext(campo, v, p, nullptr);
    }
  } catch (...) {
    v.texto = "Undef. error in TBaliza::Retorna_Val_Campo_Global2";
    return false;
  }
}

// ------------------------------------------------------------------------------ changes

bool TBaliza::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  switch (campo) {
    case 701: case 2707:
      SetSubString(TXT_NOMBRE, v.texto.c_str());
      break;
    case 702:
      SetSubString(TXT_DESCRIPCION, v.texto.c_str());
      break;
    case 703: case 704: {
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
    case 706:
      zoom_visible.Set((float)(v.texto.atof(false) * 100));
      break;
    case 707: {
      if (!std::isfinite(v.numero)) return false;
      double h = v.unidad == UNI_M ? v.numero : Unidades.Convierte_a_Metrico(v.numero, MAG_ALTURA, -1);
      posicion.altura = (float)(h < -500 ? -500 : h > 12000 ? 12000 : h);
      break;
    }
    case 708:
      color_texto = Color_a_RGB555((uint32_t)v.AsInteger());
      break;
    case 709:
      if (Es_Texto_Transparente(v.texto)) {
        presentacion.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, true);
      } else {
        presentacion.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, false);
        color_fondo = Color_a_RGB555((uint32_t)v.AsInteger());
      }
      break;
    case 711: {
      int hallada = -1;
      for (int i = 0; i < 5 && hallada < 0; i++)
        if (v.texto == Texto_Posicion(i)) hallada = i;
      if (hallada >= 0) presentacion.Set_Posicion_Texto(hallada);
      break;
    }
    case 716: {
      // The description comes as the record itself; nothing to copy from is no change.
      if (!v.objeto) return false;
      if (!fuente) fuente = new TFontIG();
      LOGFONT lf;
      std::memcpy(&lf, v.objeto, sizeof(LOGFONT));
      lf.lfFaceName[sizeof(lf.lfFaceName) - 1] = 0;
      fuente->Create(lf, 1.0f);
      fuente->Recreate();
      color_texto = Color_a_RGB555((uint32_t)v.AsInteger());
      break;
    }
    case 717: {
      // The editor keeps its own container: the waypoint takes a copy, never the caller's object.
      auto* otro = static_cast<TElementoGPS*>(v.objeto);
      if (otro == contenedor) break;
      if (otro && otro->Tipo() == TIPO_OBJ_ADJUNTOS)
        *CreateContenedor() = *static_cast<TContenedor*>(otro);
      else
        DeleteContenedor();
      break;
    }
    case 718: case 719: case 720: case 721: case 723: case 724:
      presentacion.Set_Bit(Bit_Presentacion(campo), v.AsInteger() != 0);
      break;
    case 722:
      SetSubString(TXT_LINK, v.texto.c_str());
      break;
    case 726:
      posicion.altura = (float)Unidades.Convierte_a_Metrico(v.texto.atof(false), MAG_ALTURA, -1);
      break;
    case 727: {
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
      int b = (int)((a * 57.2957763671875 + 0.0001) / 2);
      presentacion.Set_Rumbo_Byte(b % 180);
      break;
    }
    case 728: {
      if (!std::isfinite(v.numero)) return false;
      double k = v.numero * 3.6 / 10;
      int n = (int)std::lround(k < 0 ? 0 : k > 15 ? 15 : k);
      presentacion.w = (presentacion.w & ~RADAR_LIMITE_MASCARA) | ((uint32_t)n << RADAR_LIMITE_DESPL);
      v.numero = k;
      Reset_Icono();
      break;
    }
    case 729:
      presentacion.Set_Bit(TModoPresentacion::RADAR_ORIENTADO, v.AsInteger() != 0);
      break;
    case 730: case 731: {
      if (!std::isfinite(v.numero)) return false;
      double u = Local_a_UTC(v.numero);
      if (campo == 731) {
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
    case 1401: {
      if (!std::isfinite(v.numero)) return false;
      double r = v.numero < 0 ? 0 : v.numero > 1000000 ? 1000000 : v.numero;
      if (v.unidad != UNI_M) r = Unidades.Convierte_a_Metrico(r, Magnitud_Campo(campo), -1);
      radio.Set((float)r);
      break;
    }
    case 2711: {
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
        if ((uintptr_t)&h == buscado && h.Tipo() == Padre()->Tipo())
          return &h == Padre() ? true : ChangeParent(h);
      }
      return false;
    }
    case 2870:
      return contenedor ? contenedor->Modifica_Campo_Global2(campo, v, error) : false;
    case 2508: case 2509: case 2514:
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
  if (::Magnitud_Campo(campo) == 27) return true;
  switch (campo) {
    case 705: case 717: case CAMPO_GEOCACHE_ESTADO: case CAMPO_GEOCACHE_NOTAS:
      return true;
    default:
      break;
  }
  if (flags & FLAG_ELEM_SOLO_LECTURA) return false;
  switch (campo) {
    case 701: case 702: case 703: case 706: case 707: case 708: case 709: case 711:
    case 716: case 717: case 718: case 719: case 720: case 721: case 722: case 723: case 724:
    case 727: case 728: case 729: case 730: case 731: case 1401: case 2508: case 2509:
    case 2514: case 2707: case 2711:
      return true;
    default:
      return false;
  }
}

bool TBaliza::Hay_Lista_Campo(TEnumCampo campo) {
  return campo == 703 || campo == 711 || Magnitud_Campo(campo) == MAG_NUMERO;
}

bool TBaliza::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  switch (campo) {
    case 703:
      return false;
    case CAMPO_GEOCACHE_ESTADO:
      geocache_visits.GetListaStatus(lista);
      return true;
    case 711:
      for (int i = 0; i < 5; i++) lista.Anyade(*new TValCampo(i, Texto_Posicion(i).c_str()));
      return true;
    default:
      return TElementoGPS::Get_Lista_Campo(dc, campo, lista);
  }
}

TEnumTipoMagnitudes TBaliza::Magnitud_Campo(TEnumCampo campo) { return ::Magnitud_Campo(campo); }

TElementoGPS* TBaliza::Retorna_Val_Campo_Elemento(TEnumCampo campo) {
  if (campo == 717)
    return TContenedorManager::GetGlobalContenedorManager(&contenedor, this,
                                                          (flags & FLAG_ELEM_SOLO_LECTURA) == 0);
  if (campo != 705) return nullptr;
  const bool editable = (flags & (FLAG_ELEM_SOLO_LECTURA | 0x80)) == 0;
  return TCoordsManager::GetGlobalCoordsManager(posicion, this, editable, posicion.altura > -9999);
}

// ------------------------------------------------------------------------------ layouts

void TBaliza::Obten_Campos_Listas(TCampos& campos) {
  campos.Anyade(701);
  if (!Padre()) return;
  if (Padre()->Tipo() >= 2) campos.Anyade(702);
  if (Padre()->Tipo() == TIPO_OBJ_TRACK || Padre()->Tipo() == TIPO_OBJ_RUTA) {
    campos.Anyade(1301);
    campos.Anyade(1302);
  }
}

bool TBaliza::AnyadeSubCampos(TCampos& campos, TEnumCampo grupo) {
  DString ext = contenedor ? contenedor->GetExtensionsGPX() : DString("");
  if (CamposXML.Obten_SubCampos_Props(grupo, campos, TIPO, 0, ext.c_str())) return true;
  auto pon = [&](std::initializer_list<int> l) {
    for (int c : l) campos.Anyade(c);
    return true;
  };
  switch (grupo) {
    case 732: return pon({701, 702, 722});
    case 733: return pon({707, 713, 741, 1401, 727});
    case 734: return pon({716, 703, 708, 709, 711});
    case 735: return pon({718, 719, 720, 721, 724, 723, 706});
    case 736: return pon({728, 729});
    default: return false;
  }
}

void TBaliza::Obten_Campos_Props(TCampos& campos) {
  if (Padre() && (Padre()->Tipo() == TIPO_OBJ_TRACK || Padre()->Tipo() == TIPO_OBJ_PUNTO_TRACK)) {
    for (int c : {701, 703, 707, 314}) campos.Anyade(c);
    return;
  }
  DString ext = contenedor ? contenedor->GetExtensionsGPX() : DString("");
  const int primero = campos.Numero();
  if (CamposXML.Obten_Campos_Props(campos, TIPO, 0, ext.c_str())) {
    if (!IsGeoCache()) {
      TEnumCampo logs = BuscaCampoRegistrado("WPT:logs");
      if (logs >= 0) campos.Elimina(logs);
    }
  } else {
    for (int g : {732, 705, 733, 734, 735, 717}) campos.Anyade(g);
    if (Modo_Desarrollador()) campos.Anyade(736);
  }
  for (int i = primero; i < campos.Numero(); i++) {
    TDatosCampo& d = campos[i];
    delete d.subcampos;
    d.subcampos = nullptr;
    TCampos sub;
    if (!AnyadeSubCampos(sub, d.campo)) continue;
    for (int k = 0; k < sub.Numero(); k++) d.GetCampos().Anyade(*new TDatosCampo(sub[k]));
  }
}

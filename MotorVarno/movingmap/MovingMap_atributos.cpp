// The mobile's attributes (stored per remote identifier in "Vehicles"), the free inputs a
// source sends with its fixes, the names in the data tree and on the map, the context menu.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/elementos/datos_extra_campos.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// Percent codes for what would end a key or value of the settings file, open a section or a
// comment, or be trimmed away: a remote identifier or a server's text can then never make
// another key or section.
DString Atributos_Escapa(const char* s, bool clave) {
  // Escaping works on bytes and can be undone because '%' is itself escaped. As a key, "AB:1"
  // becomes "AB%3A1"; as a value it stays unchanged, since the section, key and comment marks are
  // escaped just for keys. Spaces and tabs are coded at either end of the text, where trimming
  // would lose them, and kept as they are inside it.
  DString r;
  const size_t n = std::strlen(s);
  for (size_t i = 0; i < n; i++) {
    const unsigned char c = (unsigned char)s[i];
    const bool borde = (i == 0 || i + 1 == n) && (c == ' ' || c == '\t');
    if (c == '%' || c < 0x20 || c == 0x7f || borde || (clave && std::strchr("[]=:;#", c))) {
      // Exactly enough room for '%', two hexadecimal digits and the terminator.
      char b[4];
      std::snprintf(b, sizeof b, "%%%02X", c);
      r << b;
    } else {
      r += (char)c;
    }
  }
  return r;
}

int Atributos_Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Inverse of Atributos_Escapa for keys and values alike. A '%' not followed by two hexadecimal
// digits is copied literally instead of being rejected.
DString Atributos_Desescapa(const char* s) {
  DString r;
  for (const char* q = s; *q; q++) {
    int a, b;
    // The order of the tests matters: at the end of the text q[1] is the terminator, which gives
    // -1, so q[2] is not read beyond it. For "%3A" the digits give 3 * 16 + 10 = 58, the colon.
    if (*q == '%' && (a = Atributos_Hex(q[1])) >= 0 && (b = Atributos_Hex(q[2])) >= 0) {
      r += (char)(a * 16 + b);
      q += 2;
    } else {
      r += *q;
    }
  }
  return r;
}

// "name.ext" of a path.
DString Atributos_Nombre_Fichero(const char* ruta) {
  const char* b = std::strrchr(ruta, '/');
  const char* b2 = std::strrchr(ruta, '\\');
  // Both separators are accepted and the later one wins, so "a/b\c.ico" gives "c.ico". A path with
  // no separator is returned whole.
  if (b2 && (!b || b2 > b)) b = b2;
  return DString(b ? b + 1 : ruta);
}

// The items of a text split at a separator.
Vector<DString> Atributos_Parte(const char* texto, char sep) {
  Vector<DString> r;
  const char* q = texto;
  // Empty items are kept: n separators give n + 1 items, and an empty text gives one empty item.
  // Callers must therefore tolerate blanks, such as the one after a trailing separator.
  while (true) {
    const char* fin = std::strchr(q, sep);
    DString parte;
    parte.strncpy(q, fin ? (int)(fin - q) : (int)std::strlen(q));
    r.Anyade(parte);
    if (!fin) break;
    q = fin + 1;
  }
  return r;
}

}  // namespace

// The type tag is checked before the static_cast, so a mobile with no parent, or with a parent of
// another type, yields null. Callers have to test for it.
TControlFlota* TDatosMovilMovingMap::Flota() const {
  return padre && padre->tipo == TIPO_OBJ_CONTROL_FLOTA ? static_cast<TControlFlota*>(padre) : nullptr;
}

bool TDatosMovilMovingMap::Flota_Con_Varios() const {
  TControlFlota* f = Flota();
  return f && f->Numero() > 1;
}

// ------------------------------------------------------------------ attributes

void TDatosMovilMovingMap::Guarda_Atributos(DString& texto) const {
  // The text is a chain of items closed by '*', for example "AB1*X904=Ana*X908=1*" with an "A" put
  // before the identifier "AB1". The numbers must agree with the field constants that
  // Lee_Atributos switches on.
  texto << "A" << Identificador.c_str() << "*";
  auto item = [&texto](int campo, const char* valor) {
    // Empty values are left out, so reading the text back leaves those attributes as the mobile
    // already had them.
    if (!valor || !*valor) return;
    char b[16];
    std::snprintf(b, sizeof b, "X%d=", campo);
    texto << b << valor << "*";
  };
  item(904, Atributos.nick.c_str());
  item(905, Atributos.matricula.c_str());
  char b[16];
  if (track) {
    // Written as an unsigned decimal because Lee_Atributos parses it with strtoul in base 10.
    std::snprintf(b, sizeof b, "%u", (uint32_t)track->color_vol);
    item(906, b);
  }
  item(907, Atributos.texto.c_str());
  // Just the file name is stored, so after a read Nombre_Icono holds no folder.
  item(903, Atributos_Nombre_Fichero(Nombre_Icono.c_str()).c_str());
  if (track && track->icono_3d.strlen()) item(170, Atributos_Nombre_Fichero(track->icono_3d.c_str()).c_str());
  if (track) item(908, track->IsVisible() ? "1" : "0");
  item(87, Imagen_Nombre.c_str());
  item(611, Atributos.canal.c_str());
  item(612, Atributos.flota.c_str());
}

bool TDatosMovilMovingMap::Guarda_Atributos_F() const { return Guarda_Atributos_F(Config); }
bool TDatosMovilMovingMap::Lee_Atributos_F() { return Lee_Atributos_F(Config); }

bool TDatosMovilMovingMap::Guarda_Atributos_F(TConfiguracion& ajustes) const {
  // The primary mobile has no entry in "Vehicles"; both saving and reading refuse it with false.
  if (EsPrimario()) return false;
  DString texto;
  Guarda_Atributos(texto);
  // The key and the value are escaped separately. Reading must build the key with the same call,
  // or the entry would not be found.
  ajustes.SetValorStr("Vehicles", Atributos_Escapa(Identificador.c_str(), true).c_str(),
                     Atributos_Escapa(texto.c_str(), false).c_str());
  return true;
}

bool TDatosMovilMovingMap::Lee_Atributos_F(TConfiguracion& ajustes) {
  if (EsPrimario()) return false;
  DString texto;
  ajustes.GetValorStr("Vehicles", Atributos_Escapa(Identificador.c_str(), true).c_str(), texto);
  // An absent or empty entry returns false with the attributes untouched. The escapes are undone
  // on the whole text before it is split into items.
  return texto.strlen() > 0 && Lee_Atributos(Atributos_Desescapa(texto.c_str()).c_str());
}

// True means that the text had the leading 'A', not that some field was recognised. Unknown fields
// are skipped, so a text with additional numbers still loads.
bool TDatosMovilMovingMap::Lee_Atributos(const char* texto) {
  if (!texto || texto[0] != 'A') return false;
  const Vector<DString> items = Atributos_Parte(texto, '*');
  // Item 0 is the 'A' with the identifier; it is skipped and not compared with this mobile's own.
  for (int i = 1; i < items.Numero(); i++) {
    const char* it = items[i].c_str();
    const char* igual = std::strchr(it, '=');
    if (it[0] != 'X' || !igual) continue;
    // atoi stops at the '=', so "X904=Ana" gives field 904 and the value "Ana". The split is at
    // the first '=', which lets a value contain others.
    const int campo = std::atoi(it + 1);
    const char* valor = igual + 1;
    switch (campo) {
      case CAMPOPILOTO_nick: Atributos.nick = valor; break;
      case CAMPOPILOTO_matricula: Atributos.matricula = valor; break;
      case CAMPOPILOTO_email: Atributos.texto = valor; break;
      case CAMPOPILOTO_icono: Nombre_Icono = valor; break;
      case CAMPOGPS_imagen: Imagen_Nombre = valor; break;
      case CAMPOFLOTA_canal: Atributos.canal = valor; break;
      case CAMPOFLOTA_flota: Atributos.flota = valor; break;
      case CAMPOPILOTO_color:
        // Colour, visibility and 3D icon belong to the track, so without one these items are
        // dropped.
        if (track) track->color_vol = TColorIG((uint32_t)std::strtoul(valor, nullptr, 10)); break;
      case CAMPOPILOTO_track_visible:
        if (track) track->Modifica_Visible(std::atoi(valor) != 0); break;
      case CAMPOVOL_icono_3d: if (track) track->icono_3d = valor; break;
      default: break;
    }
  }
  return true;
}

// ------------------------------------------------------------------ inputs

void TDatosMovilMovingMap::LeeAtributosEntradasGPS(const TDatosGPSActual& fix) {
  Pon_Ultimo_Fix(fix);
  // A fix without event text keeps the previous message in place.
  if (fix.texto_evento.strlen()) Texto_Mensaje = fix.texto_evento;
  if (fix.texto_sensores.strlen()) Lee_Entradas(fix.texto_sensores);
}

// Takes "name=value" items separated by ';'. Calibrations come from the settings as
// "name=title:offset:factor", separated by '|', and apply to names that begin with "Campo".
void TDatosMovilMovingMap::Lee_Entradas(const DString& texto) {
  const Vector<DString> items = Atributos_Parte(texto.c_str(), ';');
  const Vector<DString> calibraciones = Atributos_Parte(Config.tiempo_real.ParamsPelsin.Get().c_str(), '|');
  for (int i = 0; i < items.Numero(); i++) {
    const char* it = items[i].c_str();
    const char* igual = std::strchr(it, '=');
    // Drops items with no '=' or with an empty name, including the blank one that an empty text
    // produces.
    if (!igual || igual == it) continue;
    DString nombre;
    nombre.strncpy(it, (int)(igual - it));
    DString titulo = nombre;
    TValCampo v;
    v.texto = igual + 1;
    v.numero = std::atoi(igual + 1);
    if (std::strncmp(nombre.c_str(), "Campo", 5) == 0) {
      for (int k = 0; k < calibraciones.Numero(); k++) {
        const char* cal = calibraciones[k].c_str();
        const char* ig = std::strchr(cal, '=');
        if (!ig) continue;
        DString clave;
        clave.strncpy(cal, (int)(ig - cal));
        if (std::strncmp(clave.c_str(), nombre.c_str(), 6) != 0) continue;
        const Vector<DString> partes = Atributos_Parte(ig + 1, ':');
        if (partes.Numero() < 3) continue;  // no defined calibration: kept raw
        titulo = partes[0];
        // Factor times reading plus offset: with "Campo1=Temp:-10:0.5", an input "Campo1=40" gives
        // 0.5 * 40 - 10 = 10. The text is then rewritten so that it agrees with the number.
        v.numero = std::atof(partes[2].c_str()) * v.numero + std::atof(partes[1].c_str());
        char b[48];
        std::snprintf(b, sizeof b, "%g", v.numero);
        v.texto = b;
      }
    }
    // Inputs live under their own prefix, so a source can never take over a named field of
    // the program (an input "Speed" is not field 21), and a mobile registers a bounded
    // number of them (the registry is never emptied during a run).
    DString registrado = "Input:";
    registrado << nombre.c_str();
    if (!Nombre_Campo_Fichero_Valido(registrado.c_str())) continue;
    TEnumCampo campo = BuscaCampoRegistrado(registrado.c_str());
    if (campo >= 0) {
      const TCampoRegistrado* r = CamposR ? CamposR->Busca(campo) : nullptr;
      // A name already registered for another type of object is left alone.
      if (!r || r->tipo != TIPO_OBJ_MOVIL) continue;
    }
    if (!Extra) Extra = new TDatosExtraCampos(this);
    // The limit applies just to fields this mobile does not hold yet, so known inputs go on
    // updating once it is reached. The check comes before RegistraCampo, so a refused input adds
    // nothing to the registry.
    if (campo < 0 || Extra->Busca(campo) < 0) {
      if (Extra->Numero() >= MAX_ENTRADAS_MOVIL) continue;
      // A field that another mobile registered is reused, and keeps the title it was first given.
      if (campo < 0) campo = RegistraCampo(registrado.c_str(), titulo.c_str(), (TEnumTipoMagnitudes)21, TIPO_OBJ_MOVIL);
    }
    DString error;
    Extra->Modifica_Campo_Global2(campo, v, error);
  }
}

// ------------------------------------------------------------------ names and menu

void TDatosMovilMovingMap::Nom__Elemento(DString& texto) {
  if (!EsPrimario()) {
    texto = Atributos.nick.strlen() ? Atributos.nick : Identificador;
    return;
  }
  if (Flota_Con_Varios()) {
    texto = "MyGPS: ";
    texto << Config.gprs.GPRS_Sending_Nick.Get().c_str();
  } else {
    texto = "GPS";
  }
}

void TDatosMovilMovingMap::Nom__Elemento_InMap(DString& texto) {
  if (!EsPrimario()) {
    texto = Atributos.nick.strlen() ? Atributos.nick : Identificador;
    return;
  }
  texto = Tipo_Movil == MOVINGMAP_REPLAY_TRACK ? "Sim" : "MyGPS";
  const DString nick = Config.gprs.GPRS_Sending_Nick.Get();
  if (nick.strlen()) texto << ":" << nick.c_str();
}

void TDatosMovilMovingMapPlayTrack::Nom__Elemento_InMap(DString& texto) {
  texto = "";
  // The cast gives null for a null animado or another kind of element. The name is then sought in
  // order: pilot, element, and finally the base class's name.
  if (auto* t = dynamic_cast<TVolGPS*>(animado))
    if (t->GetPilotName(texto) && texto.strlen()) return;
  if (animado) animado->Nom__Elemento(texto);
  if (!texto.strlen()) TDatosMovilMovingMap::Nom__Elemento_InMap(texto);
}

bool TDatosMovilMovingMap::Requiere_Repintar() const {
  const TPuntVol p = UltimoV();
  // The half-millisecond margin keeps rounding from asking for a repaint: after one at 100.0000, a
  // point at 100.0003 does not count as new and one at 100.0010 does. Times below one second never
  // ask for it. Hora_Repintado is not advanced here.
  return p.tiempo.segs >= 1 && p.tiempo.segs > Hora_Repintado.Segs1970() + 0.0005;
}

bool TDatosMovilMovingMap::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int) {
  // Each false return comes before any command is added, so the caller's menu is then unchanged.
  if (flags & 0x80) return false;
  TControlFlota* f = Flota();
  const bool seleccionado = f && f->MovilSeleccionado() == this;
  if (f && f->Numero() > 1) {
    menu.Anyade_Comanda(Command_Popup_MovingMap_SelectMobile, !seleccionado, nullptr, nullptr, nullptr, -1, false);
  } else if (EsPrimario() && !(flags & 0x02)) {
    // A primary mobile that is not in a fleet of several gets a menu only if flag 0x02 is set; a
    // remote one does not need it.
    return false;
  }
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades_Movil, seleccionado, nullptr, nullptr, nullptr, -1, false);
  menu.Anyade_Comanda(Command_MovingMap_Muestra_Lista, false, nullptr, nullptr, nullptr, -1, false);
  // Deleting and going to a mobile are offered just for remote ones.
  if (!EsPrimario()) {
    menu.Anyade_Comanda(Command_Popup_MovingMap_DeleteMobile, false, nullptr, nullptr, nullptr, -1, false);
    menu.Anyade_Comanda(Command_Popup_MovingMap_Goto_a_El, false, nullptr, nullptr, nullptr, -1, false);
  }
  return true;
}

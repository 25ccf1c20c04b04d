// Option fields: a setting bound by section and key, or a special program value by kind.
#include <cmath>
#include <cstring>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/sistema/rscom_base.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "ModulosComunes/tiempo/zonas_horarias.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_colores.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_mapa.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/config/nombres_protocolos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/opciones/manager_config.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/movingmap/config_joystick.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_menus.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"

namespace {
// Printed with up to 10 decimals, trailing zeros (and a bare point) dropped.
DString SinCeros(double x) {
  DString s;
  s.Dsprintf("%.10f", x);
  int n = s.strlen();
  if (s.strchr('.') >= 0) {
    while (n > 0 && s[n - 1] == '0') n--;
    if (n > 0 && s[n - 1] == '.') n--;
  }
  DString r = s.Mid(0, n);
  if (r == "-0") r = "0";
  return r;
}

bool Guarda(TVisor_Varnoxis_Comun* visor, const char* seccion, const char* clave, const char* texto) {
  if (visor) return visor->Config_SetValorStr(seccion, clave, texto);
  return Config.SetValorStr(seccion, clave, texto);
}

// A name in a folder of the program folder ("symbols", "symbols/movingmap.zip").
TStringNomFitx EnCarpetaPrograma(const char* nombre, const char* carpeta) {
  TStringNomFitx f(nombre);
  f.Set_Path_Exe();
  f.cd(carpeta, true);
  return f;
}

// File name and extension only.
DString NombreYExtension(const char* texto) {
  TStringNomFitx f(texto);
  return f.nom_fitx_ext();
}

// The recorder identifier of IGC names: characters that cannot stand in a file name or in an
// IGC header go (as UTF-8 sequences or single code-page 1252 bytes); too short an identifier
// is padded with "Y"; at most four characters are kept.
DString LimpiaNombreIGC(const DString& t) {
  static const char* const kUtf8[] = {"\xC2\xAA", "\xC2\xB7", "\xC2\xBF", "\xC2\xA1", "\xC2\xA8"};
  static const char kQuitar[] = "-+*!\"|\\\xAA\xB7#$%&/()=?'\xBF\xA1[]{}\xA8_";
  std::string s(t.c_str());
  for (const char* u : kUtf8)
    for (size_t p; (p = s.find(u)) != std::string::npos;) s.erase(p, 2);
  std::string r;
  for (char c : s)
    if (!std::strchr(kQuitar, c)) r += c;
  if (r.size() <= 2) r = (r + "YYYYY").substr(0, 3);
  if (r.size() > 4) r.resize(4);
  return DString(r.c_str());
}

// What a new track would be called: the naming settings applied to a one-point track of
// 23 March 2002, 12:45:32 UTC.
DString NombreTrackMuestra() {
  DString id = Config.tracks.Default_IGC_Name.Get();
  DString limpio = LimpiaNombreIGC(id);
  if (!(limpio == id)) Config.tracks.Default_IGC_Name = limpio;
  TVolGPS track(nullptr);
  auto* p = new TPuntVol(&track);
  p->tiempo = TTemps64_UTC(TTempsUTC(2002, 3, 23, 12, 45, 32).Segs1970());
  track.Anyade_Punto(*p, -1, true);
  track.Set_Nombre_Nuevo(1, nullptr);
  return NombreYExtension(track.nombre.c_str());
}

// Files of a pattern, numbered in iteration order.
void ListaFicheros(const TStringNomFitx& patron, VectorP<TValCampo>& lista) {
  TIteradorFitx it(patron);
  int n = 0;
  while (it.Siguiente()) {
    if (it.Es_Carpeta()) continue;
    lista.Anyade(*new TValCampo(n++, it.nom_fitx_ext()));
  }
}

int NumeroDeTexto(VectorP<TValCampo>& lista, const DString& texto) {
  for (int i = 0; i < lista.Numero(); i++)
    if (lista[i].texto == texto) return (int)lista[i].numero;
  return -1;
}

const double kFactorFuente = -1.3333300352096558;

// A language's name as lists show it: UTF-8, cut at the first "|", accelerator marks removed;
// empty for a number the dictionary does not have.
DString NombreIdioma(int n) {
  DString t("");
  if (PtrIdiomaDef && n >= 0 && n < PtrIdiomaDef->Numero_Idiomas()) t = PtrIdiomaDef->Nombre_Idioma(n);
  int barra = t.strchr('|');
  if (barra >= 0) t = t.Mid(0, barra);
  t.Elimina_Caracter_Todos('&');
  t.Set_codepage(65001);
  return t;
}

void ListaIdiomas(VectorP<TValCampo>& lista) {
  int n = PtrIdiomaDef ? PtrIdiomaDef->Numero_Idiomas() : 0;
  for (int i = 0; i < n; i++) {
    DString t = NombreIdioma(i);
    if (t.strlen() > 0) lista.Anyade(*new TValCampo(i, t.c_str()));
  }
}

DString TextoTodos() { return Texto_Lengua("Vuelos", 253, "All"); }

// The category filters of the track lists: language 401 is kind 100, difficulty 402 is 102,
// activity 403 is 101.
TintConfig& FiltroCategoria(int tipo) {
  switch (tipo) {
    case 101: return Config.tracks.Filtro_Categoria_Actividad;
    case 102: return Config.tracks.Filtro_Categoria_Dificultad;
    default: return Config.tracks.Filtro_Categoria_Idioma;
  }
}
int CategoriaDeTipo(int tipo) { return tipo == 101 ? CAMPOCAT_actividad : CAMPOCAT_dificultad; }

// The name of a projection kind in the registry; empty when no projection has it.
DString NombreProyeccion(int tipo) {
  int n = ListaProyecciones ? ListaProyecciones->PosVec_EProyeccion((EProyeccion)tipo) : -1;
  return n >= 0 ? ListaProyecciones->NomProyeccion(n) : DString("");
}

// Every projection with a public coordinate system: (kind, name).
void ListaProyeccionesPublicas(VectorP<TValCampo>& lista) {
  int n = ListaProyecciones ? ListaProyecciones->Numero() : 0;
  for (int i = 0; i < n; i++)
    if (ListaProyecciones->Proyeccion_Con_Sistema_Publico(i))
      lista.Anyade(*new TValCampo(ListaProyecciones->GetEProyeccion(i),
                                  ListaProyecciones->NomProyeccion(i).c_str()));
}

// A port of the list named by a special option's qualifier; none outside the four records.
TConfigPuerto* Puerto(int n) {
  if (n < 0 || n >= TConfigPuertos::MaxPuertos) return nullptr;
  return &Config.Puertos[n];
}

// The speeds a port offers; -1 leaves it to the protocol.
const int kVelocidadesPuerto[] = {-1, 4800, 9600, 19200, 38400, 57600, 115200};

DString Texto_Velocidad_Puerto(int v) {
  if (v <= 0) return Texto_Lengua("Menu", 337, "Automatic");
  DString t;
  t << v;
  return t;
}

// The ports a user can choose: the serial devices present (and the paths of "Com"/
// "Linux_Serial_Ports"), by their number, then the first USB device.
void Lista_Puertos_Serie(VectorP<TValCampo>& lista) {
  std::vector<TDispositivoSerie> d;
  TRscombase::Lista_Dispositivos(d);
  for (size_t i = 0; i < d.size(); i++) lista.Anyade(*new TValCampo((double)i, d[i].dispositivo.c_str()));
  lista.Anyade(*new TValCampo(TRscombase::PuertoUSB, "USB"));
}

DString Texto_Puerto_Serie(int puerto) {
  if (puerto == TRscombase::PuertoUSB) return "USB";
  if (puerto == -103) return "Internet";
  if (puerto == -101 && PtrIdiomaDef) return PtrIdiomaDef->Gps[100];
  DString t = TRscombase::NombreDispositivo(puerto);
  if (!t.strlen()) t << "COM" << puerto + 1;
  return t;
}

// The port of a text: an entry of the list, else a typed device path, which joins the extra
// paths of the settings so that it keeps its number. -1000 when it names nothing.
int Puerto_De_Texto(const DString& texto0) {
  DString texto = texto0;
  texto.Saca_Espacios_AntesDespues();
  if (!texto.strlen()) return -1000;
  VectorP<TValCampo> lista{10, 10, true};
  Lista_Puertos_Serie(lista);
  for (int i = 0; i < lista.Numero(); i++)
    if (lista[i].texto == texto.c_str()) return (int)lista[i].numero;
  if (texto.c_str()[0] != '/') return -1000;
  DString extra = Ajuste_Str("Com", "Linux_Serial_Ports", "");
  if (extra.strlen()) extra << ";";
  extra << texto;
  Ajuste_Set_Str("Com", "Linux_Serial_Ports", extra.c_str());
  std::vector<TDispositivoSerie> d;
  TRscombase::Lista_Dispositivos(d);
  for (size_t i = 0; i < d.size(); i++)
    if (d[i].dispositivo == texto.c_str()) return (int)i;
  return -1000;
}
}  // namespace

// ---------------------------------------------------------------- setting option

TCampoConfigAdv::TCampoConfigAdv(DString& titulo, int tipo, DString& seccion, DString& clave,
                                 DString& extra, TEnumTipoMagnitudes mag, DString& comanda_txt,
                                 TVisor_Varnoxis_Comun* visor)
    : visor(visor), tipo(tipo), seccion(seccion), clave(clave), mag(mag) {
  DString ident;
  if (tipo == 7) {
    ident.Dsprintf("CnfU::%d", (int)mag);
  } else {
    ident << "CnfA::" << seccion << "/" << clave;
    if (extra.strlen() > 0) ident << "/" << extra;
  }
  if (comanda_txt.strlen() > 0) ident << "/c=" << comanda_txt;
  if (this->mag == 0) {
    switch (tipo) {
      case 1: case 4: this->mag = MAG_NUMERO_0DEC; break;
      case 6: this->mag = MAG_NUMERO_1DEC; break;
      case 8: this->mag = MAG_TEXTO_28; break;
      case 9: this->mag = MAG_TEXTO_29; break;
      case 10: this->mag = (TEnumTipoMagnitudes)36; break;
      case 11: this->mag = MAG_NUMERO; break;
      case 13: this->mag = (TEnumTipoMagnitudes)102; break;
      default: break;
    }
  }
  DString cap = titulo;
  if (comanda_txt.strlen() > 0) {
    int coma = comanda_txt.strchr(',');
    if (coma > 0) {
      comanda = comanda_txt.Mid(0, coma).atoi();
      param_comanda = comanda_txt.Mid(coma + 1, comanda_txt.strlen() - coma - 1);
    } else {
      comanda = comanda_txt.atoi();
    }
    if (cap.strlen() == 0) NomComanda(comanda, cap, param_comanda);
  }
  campo = RegistraCampo(ident, cap, this->mag, -1);
}

void TCampoConfigAdv::Anyade_Value(TItemXML& item) {
  if (!TConfigManagerMain::VerificaPlataform(item, nullptr)) return;
  DString id(item["id"].c_str()), texto(item["Text"].c_str());
  if (id.strlen() == 0 || texto.strlen() == 0) return;
  valores.Anyade(*new TValCampo(id.atof(false), texto));
}

bool TCampoConfigAdv::Retorna_Val_Campo_Global0(TValCampo& v, bool flag) {
  if (tipo == 7) {
    v.texto = Unidades.Nombre_Unidad(Unidades.Unidad_Por_Defecto(mag));
    return true;
  }
  Config.GetValorStr(seccion, clave, v.texto);
  v.numero = v.texto.atof(false);
  if (tipo == 2) v.texto = SinCeros(v.numero);
  if (mag == MAG_TIEMPO) {
    TDifTemps d;
    d.Lee_Hora(v.texto);
    v.numero = d.segs;
  } else if ((int)mag == 16) {
    TTemps t;
    t.Lee_Fecha_mmm_Hora(v.texto);
    v.numero = t.Segs1970();
    t.A_str_dd_mm_aaaa(v.texto);
  }
  for (int i = 0; i < valores.Numero(); i++) {
    if (std::fabs(valores[i].numero - v.numero) < 0.000001) {
      v.texto = valores[i].texto;
      Sustituye_Referencias_Lengua(v.texto);
      return true;
    }
  }
  switch ((int)mag) {
    case 14: case 22: v.numero = v.texto.atoi(); v.texto = ""; break;
    case 20: v.numero = v.texto.atof(false); v.texto = ""; break;
    case 28: break;
    case 102: v.texto = " "; break;
    case 37: v.tipo = 4; break;
    default: {
      TParamsRetValCampo p;
      p.unidades_crudas = false;
      p.con_unidad = flag;
      TElementoGPS::Prepara_String_Campo_S(campo, v, p, mag);
    }
  }
  return true;
}

bool TCampoConfigAdv::Modifica_Campo_Global(TValCampo& v) {
  if (tipo == 7) {
    Unidades.Cambia_Default_Unit(mag, Unidades.Busca_Unidad(v.texto));
    return true;
  }
  if (v.unidad != 0) Unidades.Cambia_Default_Unit(mag, (TEnumUnidades)v.unidad);
  DString texto;
  auto metrico = [&](double x) {
    TEnumUnidades u = Unidades.Unidad_Por_Defecto(mag);
    if (u != 0 && u != Unidades.Unidad_Internacional(mag)) x = Unidades.Convierte_a_Metrico(x, mag, u);
    return x;
  };
  switch ((int)mag) {
    case 0: case 28: case 29: case 101: texto = v.texto; break;
    case 1: case 2: case 3: case 6: case 46: texto.Dsprintf("%.7f", metrico(v.numero)); break;
    case 8: case 31: texto.Dsprintf("%.6f", metrico(v.numero)); break;
    case 14: texto.Dsprintf("0x%08X", (unsigned)(int)v.numero); break;
    case 15: TDifTemps(v.numero).A_str_Hora(texto, true, true, true, false); break;
    case 16: {
      TTemps t;
      t.SetSegs1970(v.numero);
      t.A_str_dd_mmm_aaaa__hora(texto);
      break;
    }
    case 20: case 22: case 36: texto = SinCeros(v.numero); break;
    default: return false;
  }
  // The store answers false for a key no setting declares, yet the text is written.
  Guarda(visor, seccion, clave, texto);
  return true;
}

bool TCampoConfigAdv::Get_Lista_Campo(VectorP<TValCampo>& lista) {
  if (tipo == 7) {
    Vector<DString> nombres{10, 10};
    Unidades.Rellena_Lista_Combo(nombres, mag);
    for (int i = 0; i < nombres.Numero(); i++) lista.Anyade(*new TValCampo(i, nombres[i]));
    return true;
  }
  int antes = lista.Numero();
  for (int i = 0; i < valores.Numero(); i++) {
    auto* v = new TValCampo(valores[i]);
    Sustituye_Referencias_Lengua(v->texto);
    lista.Anyade(*v);
  }
  return lista.Numero() > antes;
}

void TCampoConfigAdv::SetByDefault() { Config.SetValorDefault(seccion, clave); }

// The hypsometric colours are previewed as their colour scale.
bool TCampoConfigAdv::PintaPropiedad(IDC& dc, const TRectIG& celda, TColorIG& c1, TColorIG& c2) {
  if (mag != (TEnumTipoMagnitudes)102) return false;
  colores_hipsometricos.Pinta_Escala_Colores(dc, celda, -1, 2, nullptr);
  return true;
}

// ---------------------------------------------------------------- special option

TEnumTipoMagnitudes TCampoConfigRaro::Magnitud_Tipo(int tipo) {
  switch (tipo) {
    case 33: case 45: return (TEnumTipoMagnitudes)19;
    case 34: case 46: case 51: case 67: case 69: case 72: case 73: case 74: case 75: case 90:
      return MAG_NUMERO_1DEC;
    case 47: case 281: case 282: case 283: case 284: return MAG_TEXTO_28;
    case 53: case 103: return MAG_NUMERO_0DEC;
    case 54: return (TEnumTipoMagnitudes)37;
    case 59: return (TEnumTipoMagnitudes)45;
    default: return MAG_TEXTO;
  }
}

TCampoConfigRaro::TCampoConfigRaro(int tipo, int aux, const char* titulo, TEnumCampo campo_dado,
                                   TVisor_Varnoxis_Comun* visor)
    : visor(visor), tipo(tipo), aux(aux) {
  DString ident;
  ident.Dsprintf("CnfR::%d", tipo);
  if (aux != 0) ident.Dsprintf("CnfR::%d%d", tipo, aux);
  campo = campo_dado == -1 ? RegistraCampo(ident, titulo, Magnitud_Tipo(tipo), -1) : campo_dado;
}

// Shown sizes are rounded both ways so that a size saved reads back as the size shown.
int TCampoConfigRaro::Tamanyo_Mostrado(int guardado) {
  if (guardado >= 0) return guardado;
  return (int)std::lround(guardado / kFactorFuente);
}

int TCampoConfigRaro::Tamanyo_Guardado(double mostrado) {
  if (mostrado > 0) mostrado *= kFactorFuente;
  return (int)std::lround(mostrado);
}

TConfigDirs* TCampoConfigRaro::GetConfigDirListAux() {
  switch (aux) {
    case 3: return &Config.directorios.Vuelos;
    case 4: return &Config.directorios.Balizas;
    case 5: return &Config.directorios.Rutas;
    case 6: return &Config.directorios.Perfiles;
    case 7: return &Config.directorios.Fotos;
    default: return &Config.directorios.Maps2;
  }
}

bool TCampoConfigRaro::Retorna_Val_Campo_Global0(TValCampo& v, bool flag) {
  v.texto = "";
  switch (tipo) {
    case 29:
      v.numero = Config.coordenadas.Coordenadas_Sistema.Get();
      v.texto = NombreProyeccion((int)v.numero);
      return true;
    case 30:
      v.numero = Config.coordenadas.DatumDisplay.Get();
      v.texto = Datums.Indica_Datum_Usado_Display();
      return true;
    case 31:
      v.numero = Config.general.num_idioma.Get();
      v.texto = NombreIdioma((int)v.numero);
      return true;
    case 32: v.texto = "Voces!!!"; return true;
    case 33: case 45: {
      DString n = tipo == 33 ? Config.tiempo_real.Nom_Bitmap_MovingMap2.Get()
                             : Config.tiempo_real.Nom_Bitmap_MovingMapAnim.Get();
      TStringNomFitx f(n.c_str());
      if (!f.Path_Absoluto()) f = EnCarpetaPrograma(f.nom_fitx_ext(), "symbols/movingmap.zip").c_str();
      if (f.extension().strlen() == 0) f += ".bmp";
      v.texto = f;
      return true;
    }
    case 42: {
      TDifTemps d;
      bool verano = false;
      Get_HoraLocal_Data(d, verano);
      double dif = -d.segs;
      Vector<TTimeZonesQRB> zonas{100, 10};
      Enum_TimeZone_Names(zonas);
      for (int i = 0; i < zonas.Numero(); i++)
        if (std::fabs(zonas[i].dif_utc - dif) <= 1) v.texto = zonas[i].nombre;
      if (v.texto.strlen() == 0) TDifTemps(dif).A_str_Hora(v.texto, true, true, false, false);
      return true;
    }
    case 44:
      v.numero = Config.coordenadas.Datum.Get();
      v.texto = Datums.Indica_Datum_Usado_Internal();
      return true;
    case 46: {
      TDifTemps d;
      bool verano = false;
      Get_HoraLocal_Data(d, verano);
      v.numero = verano ? 1 : 0;
      return true;
    }
    case 47: case 105: return true;
    case 24: case 25: case 26: case 27: {
      TConfigPuerto* p = Puerto(aux);
      if (!p) return false;
      if (tipo == 24) {
        v.numero = p->puerto;
        v.texto = Texto_Puerto_Serie(p->puerto);
      } else if (tipo == 25) {
        v.texto = p->nombre_protocolo.strlen() ? p->nombre_protocolo : DString(Nombre_Protocolo(p->protocolo));
        const int i = Busca_Protocolo(v.texto.c_str());
        v.numero = i >= 0 ? i : p->protocolo;
      } else if (tipo == 26) {
        v.numero = p->velocidad;
        v.texto = Texto_Velocidad_Puerto(p->velocidad);
      } else {
        v.numero = p->datum;
        if (p->datum >= 0 && p->datum < Datums.Numero()) v.texto = Datums[p->datum].nombre;
      }
      return true;
    }
    case 34: {
      TConfigPuerto* p = Puerto(aux);
      if (!p) return false;
      v.numero = p->correccion_geoide ? 1 : 0;
      return true;
    }
    case 50:
      if (!visor || !visor->Retorna_Val_Campo_Global1(campo, v, false, true)) return false;
      if (campo == CAMPOGPS_bateria_equipo && v.numero < 0)
        v.texto = Texto_Lengua("DirizAVE", 245, "None");
      return true;
    case 51: v.numero = Config.tiempo_real.UseStaticNavigation_p.GetValor(); return true;
    case 53: v.numero = Tamanyo_Mostrado(Config.balizas.Balizas_Fuente.GetFontSize()); return true;
    case 54:
      v.numero = (double)(uint32_t)Config.balizas.Balizas_Color.Get();
      v.texto = Config.balizas.Balizas_Fuente.f().lfFaceName;
      v.objeto = Config.balizas.Balizas_Fuente.f2();
      return true;
    case 55: case 57: {
      v.texto = tipo == 55 ? DString(Config.directorios.IconosBalizas_Combo_2.c_str())
                           : DString(Config.colores.Hypsometric_Colors.c_str());
      VectorP<TValCampo> lista{10, 10, true};
      Get_Lista_Campo(lista);
      v.numero = NumeroDeTexto(lista, v.texto);
      return true;
    }
    case 58:
      v.numero = DString(Config.mapa.PrimaryProjection.c_str()).atoi();
      v.texto = NombreProyeccion((int)v.numero);
      return true;
    case 59: v.texto = Config.tiempo_real.Nom_3DIcon_MovingMap_Anim.c_str(); return true;
    case 56: v.texto = NombreTrackMuestra(); return true;
    case 100: {
      int n = Config.tracks.Filtro_Categoria_Idioma.Get();
      if (n == -2) {
        n = Config.general.num_idioma.Get();
        Config.tracks.Filtro_Categoria_Idioma = n;
      }
      v.numero = n;
      v.texto = n == -1 ? TextoTodos() : NombreIdioma(n);
      return true;
    }
    case 101: case 102: {
      int n = FiltroCategoria(tipo).Get();
      v.numero = n;
      if (n == -1)
        v.texto = TextoTodos();
      else
        TCategoria(CategoriaDeTipo(tipo), (uint8_t)n).Get_Descripcion(v.texto);
      return true;
    }
    case 103: {
      v.numero = Config.campos.Campos_Colorear.Get();
      VectorP<TValCampo> lista{30, 10, true};
      Anyade_Campos_ColorVariable(lista);
      for (int i = 0; i < lista.Numero(); i++)
        if (lista[i].numero == v.numero) v.texto = lista[i].texto;
      return true;
    }
    case 104:
      v.numero = -1;
      if (visor) visor->Get_Dispositivo_Bluetooth(v.texto);
      return true;
    case 281: case 282: case 283: case 284: {
      TConfigDirs* d = GetConfigDirListAux();
      int i = tipo - 281;
      if (i < d->Numero()) v.texto = (*d)[i];
      return true;
    }
    default:
      if (tipo >= 80 && tipo <= 91) return Retorna_Val_Campo_Global0_Raro_Joystick(tipo, v, aux);
      return false;
  }
}

bool TCampoConfigRaro::Modifica_Campo_Global(TValCampo& v) {
  switch (tipo) {
    case 24: case 25: case 26: case 27: {
      TConfigPuerto* p = Puerto(aux);
      if (!p) return false;
      if (tipo == 24) {
        // A typed text is looked up, or kept as a device path of its own.
        const int n = v.tipo == 2 ? Puerto_De_Texto(v.texto) : (int)v.numero;
        if (n == -1000) return false;
        p->puerto = p->puerto_encontrado = n;
      }
      if (tipo == 25) {
        // A name of the protocol layer's list; before the list is registered, the name as given.
        const int i = Busca_Protocolo(v.texto.c_str());
        if (i < 0 && Nombres_Protocolos_Registrados()) return false;
        p->nombre_protocolo = i >= 0 ? DString(Nombre_Protocolo(i)) : v.texto;
        if (i >= 0) p->protocolo = i;
      }
      if (tipo == 26) p->velocidad = (int)v.numero;
      if (tipo == 27) {
        p->datum = Datums.Obten_Datum_Str(v.texto);
        Config.files.Recent_Datums.Nuevo_Archivo(v.texto);
      }
      Config.Puertos.Guarda();
      return true;
    }
    case 29: {
      Config.coordenadas.Coordenadas_Sistema = (int)v.numero;
      TProyeccionVirtual* p =
          ListaProyecciones ? ListaProyecciones->Proyeccion_Tipo((EProyeccion)(int)v.numero) : nullptr;
      if (p) Config.coordenadas.DatumDisplay = p->datum_preferido < 0 ? 0 : p->datum_preferido;
      return true;
    }
    case 34: {
      // The port's geoid correction is its flag for receivers that send ellipsoidal heights.
      TConfigPuerto* p = Puerto(aux);
      if (!p) return false;
      Config.com.Usa_Altura_Elipsoidal = v.numero != 0;
      p->correccion_geoide = v.numero != 0;
      Config.Puertos.Guarda();
      return true;
    }
    case 30:
      Config.coordenadas.DatumDisplay = Datums.Obten_Datum_Str(v.texto);
      Config.files.Recent_Datums.Nuevo_Archivo(v.texto);
      return true;
    case 31: {
      int n = (int)v.numero;
      if (n != Config.general.num_idioma.Get()) {
        Config.general.num_idioma = n;
        if (visor) visor->Cambia_Idioma(n);
      }
      return true;
    }
    case 33: Config.tiempo_real.Nom_Bitmap_MovingMap2 = NombreYExtension(v.texto).c_str(); return true;
    case 45: Config.tiempo_real.Nom_Bitmap_MovingMapAnim = NombreYExtension(v.texto).c_str(); return true;
    case 42: Set_HoraLocal_Dif(TDifTemps(v.numero * -60)); return true;
    case 44: {
      Config.files.Recent_Datums.Nuevo_Archivo(v.texto);
      int n = Datums.Obten_Datum_Str(v.texto);
      if (visor) visor->Cambia_Datum_Interno(n);
      return true;
    }
    case 46:
      Config.tiempo_real.TimeZoneAutoSummer = v.numero > 0.1;
      Set_HoraLocal_Verano();
      return true;
    case 47: case 105: return true;
    case 51: Config.tiempo_real.UseStaticNavigation_p = (int)v.numero; return true;
    case 53: {
      int n = Tamanyo_Guardado(v.numero);
      Config.balizas.Balizas_Fuente.SetFontSize(n);
      v.numero = n;
      return true;
    }
    case 54: {
      LOGFONT lf = Config.balizas.Balizas_Fuente.f();
      Config.balizas.Balizas_Fuente = lf;
      Config.balizas.Balizas_Color = TColorIG((uint32_t)v.numero);
      return true;
    }
    case 55: Config.directorios.IconosBalizas_Combo_2 = v.texto.c_str(); return true;
    case 57:
      Guarda(visor, "Colores", "Hypsometric_Colors", v.texto);
      return true;
    case 58: {
      DString t;
      t.itoa((int)v.numero);
      Config.mapa.PrimaryProjection = t.c_str();
      return true;
    }
    case 59: Config.tiempo_real.Nom_3DIcon_MovingMap_Anim = NombreYExtension(v.texto).c_str(); return true;
    case 100: case 101: case 102:
      if ((int)v.numero != FiltroCategoria(tipo).Get()) FiltroCategoria(tipo) = (int)v.numero;
      return true;
    case 103: {
      Config.campos.Campos_Colorear = (int)v.numero;
      // The command without a field switches the colouring off and on; with the chosen one
      // it keeps it and recolours.
      DString campo;
      campo.itoa((int)v.numero);
      if (visor) visor->Ejecuta_Comanda(Command_Vuelos_ColorVariable, false, campo.c_str(), -1);
      return true;
    }
    case 104:
      if (visor) visor->Set_Dispositivo_Bluetooth((int)v.numero);
      return true;
    case 281: case 282: case 283: case 284: {
      TConfigDirs* d = GetConfigDirListAux();
      int i = tipo - 281;
      if (i < d->Numero()) {
        Vector<DString> carpetas{10, 10};
        for (int j = 0; j < d->Numero(); j++) carpetas.Anyade(j == i ? v.texto : (*d)[j]);
        DString texto;
        for (int j = 0; j < carpetas.Numero(); j++) {
          if (j) texto << ";";
          texto << carpetas[j];
        }
        d->texto = texto.c_str();
        d->Init(true);
      } else {
        d->Anyade(v.texto);
      }
      d->Guarda();
      return true;
    }
    default:
      if (tipo >= 80 && tipo <= 91) return Modifica_Campo_Global_Raro_Joystick(tipo, v, aux);
      return false;
  }
}

bool TCampoConfigRaro::Get_Lista_Campo(VectorP<TValCampo>& lista) {
  switch (tipo) {
    case 24: Lista_Puertos_Serie(lista); return true;
    case 25:
      for (int i = 0; i < 64 && *Nombre_Protocolo(i); i++) lista.Anyade(*new TValCampo(i, Nombre_Protocolo(i)));
      return true;
    case 26:
      for (int v : kVelocidadesPuerto) lista.Anyade(*new TValCampo(v, Texto_Velocidad_Puerto(v).c_str()));
      return true;
    case 27: case 30: case 44: Datums.Get_Lista(lista); return true;
    case 29: case 58: ListaProyeccionesPublicas(lista); return true;
    case 31: ListaIdiomas(lista); return true;
    case 33: case 45: CacheBMP.Get_Lista_Iconos_Pointers(lista, true); return true;
    case 42: {
      Vector<TTimeZonesQRB> zonas{100, 10};
      Enum_TimeZone_Names(zonas);
      for (int i = 0; i < zonas.Numero(); i++) {
        double s = zonas[i].dif_utc;
        s += s > 0 ? 0.5 : -0.5;
        lista.Anyade(*new TValCampo((int)(s / 60), zonas[i].nombre.c_str()));
      }
      return true;
    }
    case 55: {
      ListaFicheros(EnCarpetaPrograma("*.zip", "symbols"), lista);
      return true;
    }
    case 57: {
      TStringNomFitx p("*.hipcolrs");
      p.Set_Path_AppData();
      ListaFicheros(p, lista);
      return true;
    }
    case 100:
      lista.Anyade(*new TValCampo(-1, TextoTodos().c_str()));
      ListaIdiomas(lista);
      return true;
    case 103: Anyade_Campos_ColorVariable(lista); return true;
    case 101: case 102:
      lista.Anyade(*new TValCampo(-1, TextoTodos().c_str()));
      TCategoria(CategoriaDeTipo(tipo), TCategoria::SinValor).Get_Lista_Campo(lista);
      return true;
    default:
      if (tipo >= 80 && tipo <= 91) return Get_Lista_Campo_Raro_Joystick(tipo, lista);
      return false;
  }
}

bool TCampoConfigRaro::Lista_Abierta() { return tipo == 24; }

bool TCampoConfigRaro::Campo_Global_Editable() {
  if (tipo >= 80 && tipo <= 91) return Campo_Global_Editable_Raro_Joystick(tipo, aux);
  return tipo != 50 && tipo != 56;
}

bool TCampoConfigRaro::EsVisible(TCampoConfigBase* anterior) {
  if (tipo == 51) return Config.tiempo_real.UseStaticNavigation_p.GetValor() != -1;
  if (tipo >= 80 && tipo <= 91) return EsVisible_Raro_Joystick(tipo, aux);
  if (tipo >= 282 && tipo <= 284) {
    if (!anterior) return false;
    TValCampo v;
    anterior->Retorna_Val_Campo_Global0(v, false);
    return v.texto.strlen() > 0;
  }
  return true;
}

bool TCampoConfigRaro::EsDeletable() {
  if (tipo >= 282 && tipo <= 284) return tipo - 281 < GetConfigDirListAux()->Numero();
  return false;
}

// Playing the attachments of elements (one entry, all of a waypoint or track point, those of
// a proximity alarm or a track animation) and the interface's click sounds. Which viewer
// shows what is decided here; the viewers are hooks of the window layer. Attachments are data:
// nothing here runs a file, and the external program gets only documents and media.
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_video.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/simbolos_navegacion.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

namespace {

// Documents and media that the system's program may open. Anything else (programs,
// scripts, launchers, archives that unpack themselves) stays shut.
const char* const kExtensionesExternas[] = {
    "pdf",  "txt",  "rtf",  "odt", "ods",  "odp",  "doc", "docx", "xls", "xlsx", "ppt", "pptx", "csv",
    "htm",  "html", "jpg",  "jpeg", "png", "gif",  "bmp", "tif",  "tiff", "svg", "webp", "mp3", "wav",
    "ogg",  "oga",  "flac", "m4a", "aac",  "wma",  "mp4", "m4v",  "avi", "mov",  "mkv", "webm", "mpg",
    "mpeg", "wmv",  "3gp",  "flv", "epub", "dbf",
};

const char* const kExtensionesFoto[] = {"jpg", "bmp", "cbmp", "png", "svg"};

template <size_t N>
bool Extension_En(const TStringNomFitx& f, const char* const (&lista)[N]) {
  for (const char* e : lista)
    if (f.es_extension(e)) return true;
  return false;
}

DString Caption_Adjuntos() { return Texto_Idioma("DirizAVE", 1); }

// The entry of the container whose file is f (when there is one).
TFitxCont* Entrada_De(TContenedor* c, const TStringNomFitx& f) { return c ? c->F_Busca_Fichero(f) : nullptr; }

// The attachment's file, or the program's symbol of that name when the file is missing.
TStringNomFitx Fichero_Adjunto(TContenedor& c, const DString& nombre) {
  TStringNomFitx f(nombre.c_str());
  if (!TFitxUtils::Verifica_Existencia_Archivo(f.c_str())) c.VerificaPathSymbols(f);
  return f;
}

// The text of a refusal to hand a file on.
DString Texto_Rechazo(const TStringNomFitx& f) {
  DString t = Texto_Idioma("Fotos", 90);
  t << " " << f.nom_fitx_ext().c_str();
  return t;
}

// The external program for an attachment: refused for programs and for what is not a document
// or a medium (the refusal goes to the log too, as nobody may be looking); from a proximity (2)
// or an animation (9) only after a Yes.
bool Abre_Externo(TVisor_Varnoxis_Comun& v, TContenedor* c, const TStringNomFitx& f, int origen, DString& error) {
  TFitxCont* entrada = Entrada_De(c, f);
  bool permitido = !(entrada && entrada->Es_Programa());
  if (permitido) permitido = TVisor_Varnoxis_Comun::Externo_Permitido(f, error);
  if (!permitido) {
    error = Texto_Rechazo(f);
    RegistraComun(error.c_str(), true);
    return false;
  }
  if (origen == 2 || origen == 9) {
    DString pregunta = Texto_Idioma("Fotos", 91);
    pregunta << "\r\n" << f.nom_fitx_ext().c_str();
    int r = v.datos ? v.datos->MessageBoxGPS(pregunta.c_str(), Caption_Adjuntos().c_str(), 0x24, 0, nullptr) : 2;
    if (r != 6) return false;
  }
  return v.Ejecuta_Archivo_Externo(f, nullptr, error);
}

TStringNomFitx Fichero_Sonido_Interfaz(const char* base) {
  TStringNomFitx carpeta, f;
  carpeta.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols/sounds");
  DString nombre(base);
  nombre << "wav";
  f.Set_Path_y_Fitx(carpeta.c_str(), nombre.c_str());
  return f;
}

}  // namespace

bool TVisor_Varnoxis_Comun::Externo_Permitido(const TStringNomFitx& fichero, DString& error) {
  if (Extension_En(fichero, kExtensionesExternas)) return true;
  error = Texto_Rechazo(fichero);
  return false;
}

bool TVisor_Varnoxis_Comun::Ejecuta_Contenedor(TContenedor* c, int origen, DString& error, int n, TDifTemps* tiempo,
                                              const char* titulo) {
  if (!c) return false;
  DString t(titulo ? titulo : "");
  if (!t.strlen()) c->GetTitulo(t);

  if (n >= 0) {
    if (n >= c->Numero_Archivos()) return false;
    TStringNomFitx f(c->Archivo(n).nombre);
    if (f.es_extension("wav")) return ThreadPitidos.Ejecuta_WAV(f, false, 0, 3);
    if (Extension_En(f, kExtensionesFoto)) {
      DString nombre = f.nom_fitx_ext();
      return Ejecuta_Visor_Fotos_Contenedor(c, f, error, tiempo, nombre.c_str());
    }
    if (f.es_extension("txt")) return Ejecuta_Visor_Textos_Contenedor(c, f, error, tiempo, t.c_str());
    return Abre_Externo(*this, c, f, origen, error);
  }

  bool hecho = false;
  DString nombre;
  if (n != -2 && Config.tiempo_real.PlaySoundsAttached.Get() && (nombre = c->Busca_Tipo(TipoCont_Sonido)).strlen())
    hecho |= ThreadPitidos.Ejecuta_WAV(TStringNomFitx(nombre.c_str()), false, 0, 3);
  // A proximity alarm only sounds.
  if (origen == 6) return hecho;
  if (Config.tiempo_real.PlayImagesAttached.Get() && (nombre = c->Busca_Tipo(TipoCont_Foto)).strlen()) {
    TStringNomFitx f = Fichero_Adjunto(*c, nombre);
    t = f.nom_fitx_ext();
    if (Config.video.reproductor_defecto.Get())
      hecho |= Abre_Externo(*this, c, f, origen, error);
    else
      hecho |= Ejecuta_Visor_Fotos_Contenedor(c, f, error, tiempo, t.c_str());
  }
  if (Config.tiempo_real.PlayVideosAttached.Get() && (nombre = c->Busca_Tipo(TipoCont_Video)).strlen()) {
    TStringNomFitx f = Fichero_Adjunto(*c, nombre);
    t = f.nom_fitx_ext();
    hecho |= Ejecuta_Visor_Fotos_Contenedor(c, f, error, tiempo, t.c_str());
  }
  if (Config.tiempo_real.PlayTextsAttached.Get() && (nombre = c->Busca_Tipo(TipoCont_Texto)).strlen()) {
    TStringNomFitx f = Fichero_Adjunto(*c, nombre);
    hecho |= Ejecuta_Visor_Textos_Contenedor(c, f, error, tiempo, t.c_str());
  }
  if ((nombre = c->Busca_Tipo(TipoCont_Externo)).strlen())
    hecho |= Abre_Externo(*this, c, TStringNomFitx(nombre.c_str()), origen, error);
  return hecho;
}

void TVisor_Varnoxis_Comun::Click_Command_Contenedor_Ejecuta(TElementoGPS* e) {
  if (!e) return;
  DString error;
  if (TFitxCont* f = dynamic_cast<TFitxCont*>(e)) {
    TContenedor* c = f->contenedor;
    for (int i = 0; c && i < c->Numero_Archivos(); i++)
      if (&c->Archivo(i) == f) {
        Ejecuta_Contenedor(c, 5, error, i, nullptr, nullptr);
        break;
      }
  }
  if (e->Tipo() == 32 && Externo_Permitido(e->nombre, error)) Ejecuta_Archivo_Externo(e->nombre, nullptr, error);
  // Viewers report nothing here, but a file that is not opened says why.
  DString rechazo = Texto_Idioma("Fotos", 90);
  if (datos && error.strlen() && std::strncmp(error.c_str(), rechazo.c_str(), rechazo.strlen()) == 0)
    datos->MessageBoxGPS(error.c_str(), Caption_Adjuntos().c_str(), 0x10, 0, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Pupup_Vistas_EjecutaAsociado(TElementoGPS* e, const char* parametro) {
  if (!e) return;
  TContenedor* c = nullptr;
  if (e->Tipo() == TIPO_OBJ_BALIZA) {
    c = e->GetContenedor(-1);
  } else if (e->Tipo() == TIPO_OBJ_TRACK) {
    TVolGPS* t = dynamic_cast<TVolGPS*>(e);
    int64_t i = indice_seleccionado;
    if (t && i >= 0 && i < t->NumeroPuntos()) {
      c = (*t)[(int)i].GetContenedor();
      if (!c) {
        int p = t->Punto_Inicio_Tramo((int)i);
        if (p >= 0 && p < t->NumeroPuntos() && (*t)[p].tramo) c = (*t)[p].tramo->contenedor;
      }
    }
  }
  if (!c || c->Numero_Archivos() == 0) return;

  int n = -1;
  if (parametro && *parametro) {
    TContenedor& cont = *c;
    if (TFitxCont* f = cont.F_Busca_Fichero(TStringNomFitx(parametro))) {
      for (int i = 0; i < cont.Numero_Archivos(); i++)
        if (&cont.Archivo(i) == f) n = i;
    } else if (std::atoi(parametro) == -2) {
      TFitxCont* unico = cont.F_Busca_Unico_Para_Play();
      if (!unico) {
        MostrarListaElementoGPS(e, 56);
        return;
      }
      for (int i = 0; i < cont.Numero_Archivos(); i++)
        if (&cont.Archivo(i) == unico) n = i;
    }
  }
  DString error;
  if (!Ejecuta_Contenedor(c, 5, error, n, nullptr, nullptr) && error.strlen() && datos)
    datos->MessageBoxGPS(error.c_str(), Caption_Adjuntos().c_str(), 4112, 0, nullptr);
}

void TVisor_Varnoxis_Comun::EvEjecContenedorAnimacion(TContenedor* c, TDifTemps* tiempo, float) {
  if (!c) return;
  DString error;
  Ejecuta_Contenedor(c, 9, error, -1, tiempo, nullptr);
}

void TVisor_Varnoxis_Comun::Click_Command_Audio_Click(TComandasVarnoxis comanda) {
  switch (comanda) {
    case Command_Audio_Click: ThreadPitidos.Ejecuta_WAV(Fichero_Sonido_Interfaz("soundClick."), false, 0, 3); break;
    case Command_Audio_Click_Voz: {
      TStringNomFitx f;
      Set_Voice_Sound_Path("300", f);
      ThreadPitidos.Ejecuta_WAV(f, false, 2, 3);
      break;
    }
    case Command_Audio_Click_Velocidad_Maxima:
      ThreadPitidos.Ejecuta_WAV(Fichero_Sonido_Interfaz("soundMaxVelocityReached."), false, 3, 3);
      break;
    case Command_Audio_Click_Volumen:
      ThreadPitidos.Ejecuta_WAV(Fichero_Sonido_Interfaz("soundClick."), false, 1, 3);
      break;
    default: break;
  }
}

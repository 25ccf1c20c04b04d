// Track files: the read and save dispatch by extension, the TRK text file, the live save
// that appends and thins, the BTRK block file, the element streams and the binary point block.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/texto/codepages.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/datum_ozi.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "MotorVarno/elementos/ficheros_bloques.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_formatos_tabla.h"

namespace {

// Compares the whole extension without regard to letter case, so "trk" and "Trk" both match "TRK"
// but "BTRK" does not.
bool Ext_Es_Trk(const DString& ext, const char* e) { return strcasecmp(ext.c_str(), e) == 0; }

// The shortest text that reads back as the same float.
const char* Real(float x, char (&b)[32]) {
  // Nine significant digits are enough for any float, so the loop ends with a text that reads back
  // exactly. 0.1f stops at 6 digits with "0.1"; 16777216 needs 8, because 6 digits would read back
  // as 16777200. A NaN never equals itself and simply leaves with the 9 digit form.
  for (int d = 6; d <= 9; d++) {
    snprintf(b, sizeof b, "%.*g", d, (double)x);
    if (strtof(b, nullptr) == x) break;
  }
  // The result points into the caller's buffer, so it lasts only until the next call with the same
  // b.
  return b;
}

// Sets the coordinate form of the saved points. The value goes into the U line and into each point
// line, and the two must agree or the reader takes the coordinates in the wrong form.
int Sistema_Guardar() { return Ajuste_Int("Coordenadas", "Sistema_Guardar", 1); }

// Little-endian fixed-width values of the binary forms.
bool Pon_LE(TFicheroQRB& f, uint32_t v, int n) {
  // Shifting makes the byte order independent of the machine. Only the n low bytes are written, so
  // n must be 1 to 4: 0x0102 with n = 4 gives 02 01 00 00, with n = 1 only 02.
  unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                        (unsigned char)(v >> 24)};
  return f.PonTokenBin(b, n);
}

bool Lee_LE(TFicheroQRB& f, uint32_t& v, int n) {
  // The bytes start at zero so that a value shorter than four bytes is widened without sign. When
  // the read fails v keeps what it had, and callers must not use it.
  unsigned char b[4] = {0, 0, 0, 0};
  if (!f.LeeTokenBin(b, n)) return false;
  v = (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
  return true;
}

// A TRK point line is never shorter than this: bounds what a count read from a file reserves.
const int kMinBytesLineaT = 40;


// The value of a header line: from the third character on.
const char* Valor(const DString& linea) { return linea.strlen() > 2 ? linea.c_str() + 2 : ""; }

DString Recortado_Trk(const char* s) {
  DString t(s);
  t.Saca_EspaciosTabs_AntesDespues();
  return t;
}

// Lines written as tag and two blanks keep their text after both.
DString Texto_Tras_Blancos(const DString& linea) {
  // Only one blank is removed after the two characters Valor skips, so text that itself starts
  // with blanks keeps them, unlike with Recortado_Trk.
  const char* v = Valor(linea);
  if (*v == ' ') v++;
  return DString(v);
}

}  // namespace

// ---------------------------------------------------------------- dispatch

bool TVolGPS::LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                    bool solo_cabecera, const char*) {
  // The name changes before anything is read and stays changed if the read fails.
  nombre = fichero;
  recalcular = true;
  DString ext = fichero.extension();
  // This extension is refused without filling error, so the caller gets false and no text to show.
  if (Ext_Es_Trk(ext, "FugawiKK")) return false;
  const TFormatoTrack* f = Formato_Track(ext.c_str());
  bool ok = false;
  // The built-in table goes first. A plug-in is asked only when the extension is unknown or its
  // table entry can save but not read.
  if (f && f->lee) {
    ok = f->lee(*this, fichero, error, monitor, solo_cabecera);
  } else if ((!f || !f->lee) && ListaMapasPlugIn.EsFicheroTrack(fichero)) {
    ok = Lee_Track_PlugIn(fichero, error, monitor);
  } else {
    error = "Unknown file format opening track: ";
    error << fichero.c_str();
    return false;
  }
  // The readers only load points and header values; the values derived from them are worked out
  // here, once, and not after a failed read.
  if (ok) Recalculate(true, false);
  return ok;
}

bool TVolGPS::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                          const char* datos) {
  // Once points have been thinned from memory, the file holds more than memory does and a full
  // rewrite would lose them. The save therefore turns into an append, which goes to nombre and not
  // to fichero.
  if (puntos_reducidos > 0) return GravateAppendReduciendo(error, 100000);
  DString ext = fichero.extension();
  // The vector exports write tracks elsewhere: refused here without a message.
  if (Es_Exportacion_Vectorial(ext.c_str())) return false;
  const TFormatoTrack* f = Formato_Track(ext.c_str());
  // The error text below is reached both for an unknown extension and for a format that can only
  // be read.
  if (f && f->guarda) return f->guarda(*this, fichero, error, monitor, datos);
  error = "Unknown file format saving tracks: ";
  error << fichero.c_str();
  return false;
}

// ---------------------------------------------------------------- the formats' entries

bool Lee_Formato_TRK(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc* m, bool c) {
  // The readers here share one signature so that LeeEx can call any of them through the table.
  // Arguments that a format has no use for are left unnamed or dropped.
  return t.Lee_TRK(f, e, m, c);
}
bool Lee_Formato_BTRK(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc* m, bool c) {
  return t.Lee_BTRK(f, e, m, c);
}
bool Lee_Formato_PLT(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc* m, bool) {
  return t.Lee_OZI(f, e, m);
}
bool Lee_Formato_IGC(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc* m, bool c) {
  return t.Lee_IGC(f, e, m, c);
}
bool Lee_Formato_XML(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc* m, bool c) {
  return t.Lee_XML(f, e, m, c);
}
bool Lee_Formato_CMP(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) { return t.Lee_CMP(f, e); }
bool Lee_Formato_TXT(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) { return t.Lee_TXT(f, e); }
bool Lee_Formato_HRM(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return t.Lee_Pulso_HRM(f, e);
}
bool Lee_Formato_CSV(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return t.Lee_Pulso_CSV(f, e);
}
bool Lee_Formato_APRS(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return t.Lee_APRS(f, e);
}
bool Lee_Formato_NMEA(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return t.Lee_NMEA(f, e);
}
bool Lee_Formato_LOG(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, bool) {
  return t.Lee_LOG_Magellan(f, e);
}

bool Guarda_Formato_TRK(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc* m, const char*) {
  // Guarda_TRK takes its target from nombre, so the name has to be set first. It is not put back
  // if the save fails.
  t.nombre = f;
  return t.Guarda_TRK(e, m);
}
bool Guarda_Formato_BTRK(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc* m, const char* datos) {
  t.nombre = f;
  return t.Guarda_BTRK(e, m, datos);
}
bool Guarda_Formato_IGC(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc* m, const char*) {
  t.nombre = f;
  return t.Guarda_IGC(e, true, m);
}
bool Guarda_Formato_XML(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc* m, const char*) {
  // Only a GPX target renames the track before it is written (its "trk" carries the name).
  if (!f.es_extension("GPX")) return t.Guarda_GPX(f, e, m);
  // The old name is kept because the new one has to be in place while the file is written; a
  // failed save must leave the track with the name it had.
  TStringNomFitx antes = t.nombre;
  t.nombre = f;
  if (t.Guarda_GPX(f, e, m)) return true;
  t.nombre = antes;
  return false;
}
bool Guarda_Formato_PLT(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, const char*) {
  t.nombre = f;
  return t.Guarda_PLT(e);
}
bool Guarda_Formato_JSON(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, const char*) {
  return t.Guarda_JSON(f, e);
}
bool Guarda_Formato_BORDER(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, const char*) {
  return t.Guarda_BORDER(f, e);
}
bool Guarda_Formato_NMEA(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, const char*) {
  return t.Guarda_NMEA(f, e);
}
bool Guarda_Formato_LOG(TVolGPS& t, const TStringNomFitx& f, DString& e, TMonitorProc*, const char*) {
  t.nombre = f;
  return t.Guarda_LOG_Magellan(e);
}

// ---------------------------------------------------------------- TRK

bool TVolGPS::Lee_TRK(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                      bool solo_cabecera) {
  nombre = fichero;
  // An empty name counts as a successful read of nothing, with no error text.
  if (!fichero.strlen()) return true;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto | mfCache, nullptr)) {
    Error_Fichero_Lengua(error, 50, fichero.c_str());
    return false;
  }
  // This overload owns the file: the stream version below leaves it open on every path, so one
  // close here covers success and failure.
  bool ok = Lee_TRK(f, error, monitor, solo_cabecera);
  f.Cierra();
  return ok;
}

bool TVolGPS::Lee_TRK(TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool solo_cabecera) {
  recalcular = true;
  fin_lectura = false;
  hora_local_propia = false;
  descripcion = "";
  const int64_t tamanyo = f.FileSize64();
  // Progress is counted in bytes and the monitor takes an int, so sizes above 2 GB are capped,
  // here and at each step below.
  if (monitor) monitor->Start(tamanyo > 0x7FFFFFFF ? 0x7FFFFFFF : (int)tamanyo);
  // Both values apply to points as they are read, so the U and G lines must come before the first
  // T line. A G line further down would affect only the points after it.
  int sistema = 0;
  int datum = -1;
  // The last point accepted. Lines t, a and A carry no point number and belong to the T line
  // before them, so the order of lines in the file matters.
  TPuntVol* ultimo = nullptr;
  DString linea;
  while (f.get_linea_CR(linea)) {
    // An empty line gets tag 0 and falls through to default, like any tag not listed, such as the
    // B line that Guarda_TRK writes.
    const int largo = linea.strlen();
    const char tag = largo ? linea[0] : 0;
    switch (tag) {
      case 'G': {
        DString v = Recortado_Trk(Valor(linea));
        datum = Datums.Obten_Datum_Str(v.c_str());
        // An unknown datum stops the read, as the positions could not be converted; other odd
        // header lines are just passed over.
        if (datum < 0) {
          error = Texto_Datum_Desconocido(v.c_str());
          return false;
        }
        break;
      }
      case 'U': sistema = Recortado_Trk(Valor(linea)).atoi(); break;
      case 'P': modelo_gps = Recortado_Trk(Valor(linea)); break;
      case 'Q': serie_gps = Texto_Tras_Blancos(linea); break;
      case 'N': if (largo > 3) piloto = Recortado_Trk(Valor(linea)); break;
      case 'I': if (largo > 3) icono = Texto_Tras_Blancos(linea); break;
      case 'b': if (largo > 3) icono_3d = Texto_Tras_Blancos(linea); break;
      case 'D': if (largo > 3) despegue = Recortado_Trk(Valor(linea)); break;
      case 'd': if (largo > 3) aterrizaje = Recortado_Trk(Valor(linea)); break;
      case 'C': {
        DString v = Recortado_Trk(Valor(linea));
        Vector<DString> p(8, 4);
        v.Separa_En_Palabras(" ,", p, 20, false);
        const int n = p.Numero();
        // The first number goes into the low byte: "255 128 0" gives 0x0080FF. Each number is cut
        // to 8 bits so that it cannot spill into its neighbour. Values missing from a shorter line
        // leave the fields as they were.
        if (n > 2)
          color_vol.color = (uint32_t)(p[0].atoi() & 0xFF) | ((uint32_t)(p[1].atoi() & 0xFF) << 8) |
                        ((uint32_t)(p[2].atoi() & 0xFF) << 16);
        if (n > 3) ancho_linea = p[3].atoi();
        if (n > 4) ancho_metros = (float)atof(p[4].c_str());
        if (n > 5) estilo_linea = p[5].atoi();
        break;
      }
      case 'L':
        if (largo > 3) dif_hora_local.Lee_Hora(linea.c_str() + 3);
        hora_local_propia = true;
        break;
      case 'V': {
        DString v = Recortado_Trk(Valor(linea));
        Vector<DString> p(10, 4);
        v.Separa_En_Palabras(" ", p, 20, false);
        const int n = p.Numero();
        // The values are positional and taken in groups, so a line with fewer values fills the
        // leading groups and leaves the rest untouched. The order must stay that of the V line in
        // Guarda_TRK.
        if (n > 1) {
          vario_min_guardado = (float)atof(p[0].c_str());
          vario_max_guardado = (float)atof(p[1].c_str());
        }
        if (n > 4) {
          valor_e_guardado = p[2].atoi();
          altura_max_guardada = p[3].atoi();
          valor_a_guardado = p[4].atoi();
        }
        if (n > 6) {
          altura_min_guardada = p[5].atoi();
          distancia_recta_guardada = (float)atof(p[6].c_str());
        }
        if (n > 8) {
          energia_guardada = (float)atof(p[7].c_str());
          mantiene_distancias = p[8].atoi() != 0;
        }
        break;
      }
      case 'M': {
        DString v(largo > 3 ? linea.c_str() + 3 : "");
        // Each M line is one line of the description. The break goes before every line but the
        // first, so the text does not end in an extra one.
        if (descripcion.strlen()) descripcion << "\r\n";
        descripcion << v.c_str();
        break;
      }
      case 'Z': copiloto = Recortado_Trk(Valor(linea)); break;
      case 'R': nombre_polar = Recortado_Trk(Valor(linea)); break;
      case 's': nombre_corto = Recortado_Trk(Valor(linea)); break;
      case 'E': {
        DString v(Valor(linea));
        Vector<DString> p(8, 4);
        // Fields are split at "|" because the start date in field 2 may hold blanks. Fields 2 and
        // 3, start and duration, are written by Guarda_TRK but not taken from here.
        v.Separa_En_Palabras("|", p, 13, true);
        const int n = p.Numero();
        if (n > 1) {
          sin_fecha = p[0].atoi() != 0;
          desplazado_fechado = p[1].atoi() != 0;
        }
        if (n > 4) vuelo_sin_track = p[4].atoi() != 0;
        if (n >= 6) {
          // A count is a wish: the room reserved never exceeds what the file can hold.
          int64_t c = atoll(p[5].c_str());
          // A 4000 byte file allows 4000 / 40 + 1 = 101 points, so a count of 1000000 reserves
          // 101. The count never limits the read: points beyond it are still added.
          int64_t cabe = tamanyo / kMinBytesLineaT + 1;
          if (c > cabe) c = cabe;
          if (c > puntos.Numero()) puntos.Num_Maximo((int)c);
        }
        break;
      }
      case 'i': {
        datos_igc.registro_I = Valor(linea);
        campos_punt->Lee_CampoI_IGC(datos_igc.registro_I.c_str(), nullptr);
        break;
      }
      case 'j': id_competicion = Recortado_Trk(Valor(linea)); break;
      case 'k': clase_competicion = Recortado_Trk(Valor(linea)); break;
      case 'g': id_planeador = Recortado_Trk(Valor(linea)); break;
      case 'e': tipo_planeador = Recortado_Trk(Valor(linea)); break;
      case 'f': id_usuario = Recortado_Trk(Valor(linea)); break;
      case 'c': {
        DString v(Valor(linea));
        Vector<DString> p(8, 4);
        v.Separa_En_Palabras(" ", p, 100, false);
        // Each word is "type:value", as in "3:2". The type is matched against the track's own
        // categories; words without a colon and types the track does not have are ignored.
        for (int i = 0; i < p.Numero(); i++) {
          const char* dp = strchr(p[i].c_str(), ':');
          if (!dp) continue;
          const int id = atoi(p[i].c_str());
          const int valor = atoi(dp + 1);
          for (int k = 0; k < categorias.Numero(); k++)
            if (categorias[k].tipo == id) categorias[k].valor = (uint8_t)valor;
        }
        break;
      }
      case 'z':
        // Guarda_TRK writes z as the last header line, so a header-only read can stop here with
        // every field loaded and the bounds known. Without a valid z line the read goes on through
        // the points.
        if (solo_cabecera) {
          DString v = Recortado_Trk(Valor(linea));
          double x[4];
          if (sscanf(v.c_str(), "%lf,%lf,%lf,%lf", &x[0], &x[1], &x[2], &x[3]) == 4) {
            extremos_vol.Importa_LatLon84(x[0], x[1], x[2], x[3]);
            return true;
          }
        }
        break;
      case 'T': {
        TPuntVol* p = new TPuntVol(this);
        if (p->Lee_de_TRK(linea, sistema)) {
          // Points are converted from the datum of the G line before they join the track, so the
          // track never mixes datums.
          p->Cambia_Datums_Todo(datum, -1);
          Anyade_Punto(*p, -1, false);
          // The lines that follow write through this pointer, so they reach the point after it has
          // been handed to the track.
          ultimo = p;
        } else {
          // A line that does not read as a point is left out; the lines bound to it go too.
          delete p;
          // Without this reset the extra lines of a rejected point would be attached to the
          // previous good one. The read itself goes on and can still return true with error filled
          // in.
          ultimo = nullptr;
          error = "There are some aberrant points in this track";
        }
        break;
      }
      case 't': if (ultimo) ultimo->Lee_de_TRK_Extra(linea); break;
      case 'a':
        if (ultimo) ultimo->CreateContenedor()->Lee_Linea_TRK_IGC(linea.c_str());
        break;
      case 'A':
        if (ultimo) {
          TDatosTramoTrack& t = ultimo->Tramo();
          // The container is made only when a first A line needs it. It hangs from the point's
          // tramo data, while the a lines above go to the container of the point itself.
          if (!t.contenedor) t.contenedor = new TContenedor(ultimo);
          t.contenedor->Lee_Linea_TRK_IGC(linea.c_str());
        }
        break;
      // An F line ends the track, and anything after it stays unread in the file.
      case 'F': return true;
      default: break;
    }
    if (monitor) {
      monitor->SetNpasos((int)(f.PosActual64() > 0x7FFFFFFF ? 0x7FFFFFFF : f.PosActual64()));
      // A stop asked for by the user makes the read fail, but the points added so far stay in the
      // track.
      if (monitor->stop) {
        error = Texto_Idioma("DirizAVE", 81);
        return false;
      }
    }
  }
  return true;
}

bool TVolGPS::Guarda_TRK(DString& error, TMonitorProc* monitor) {
  // A name already ending in the extension keeps its letter case.
  if (!Ext_Es_Trk(nombre.extension(), "TRK")) nombre.Cambia_Ext("TRK");
  TFicheroQRB f;
  if (!f.Abre(nombre, mfEscritura | mfTexto | mfTemporal, nullptr)) {
    Error_Fichero_Lengua(error, 51, nombre.c_str());
    return false;
  }
  // The stream version closes the file itself, so there is no close here on either path.
  if (!Guarda_TRK(f, monitor)) {
    Error_Fichero_Lengua(error, 51, nombre.c_str());
    return false;
  }
  return true;
}

bool TVolGPS::Guarda_TRK(TFicheroQRB& f, TMonitorProc* monitor) {
  const int cp = DUString::default_codepage;
  // The mark must be the first bytes of the file, ahead of the header, which is gathered in s and
  // written in one go further down.
  f.Guarda_BOM(cp);
  DString s;
  char b[32];
  const char* cpn = TCodePageHelper::CodepageNumToName(cp);
  if (cpn && *cpn) { s = "B  "; s << cpn << "\r\n"; }
  s << "G  " << Datums.Indica_Datum_Usado_Internal().c_str() << "\r\n";
  const int sistema = Sistema_Guardar();
  s << "U  " << sistema << "\r\n";
  // Empty values write no line at all, and the reader then leaves the field as it is.
  auto linea = [&s](const char* tag, const DString& v) {
    if (v.strlen()) s << tag << v.c_str() << "\r\n";
  };
  linea("P  ", modelo_gps);
  linea("Q  ", serie_gps);
  linea("N  ", piloto);
  linea("I  ", icono);
  linea("b  ", icono_3d);
  linea("D  ", despegue);
  linea("d  ", aterrizaje);
  s << "C  " << (int)(color_vol.color & 0xFF) << " " << (int)((color_vol.color >> 8) & 0xFF) << " "
    << (int)((color_vol.color >> 16) & 0xFF) << " " << ancho_linea << " " << Real(ancho_metros, b)
    << " " << estilo_linea << "\r\n";
  if (hora_local_propia) {
    DString h;
    dif_hora_local.A_str_Hora(h, true, true, true, false);
    s << "L  " << h.c_str() << "\r\n";
  }
  // Real returns the shared buffer b, so each call gets its own statement. Two calls in one chain
  // could both run before either text is appended, depending on the language standard, and the
  // same number would be written twice.
  s << "V  " << Real(vario_min_guardado, b) << " ";
  s << Real(vario_max_guardado, b) << " " << valor_e_guardado << " " << altura_max_guardada << " "
    << valor_a_guardado << " " << altura_min_guardada << " ";
  s << Real(distancia_recta_guardada, b) << " ";
  s << Real(energia_guardada, b) << " " << (mantiene_distancias ? 1 : 0) << "\r\n";
  if (descripcion.strlen()) {
    Vector<DString> l(8, 8);
    // The split is at "\r" and any "\n" is removed, so "\r\n" text gives one M line per line. A
    // line break left inside would start a line with a tag of its own.
    descripcion.Separa_En_Palabras("\r", l, -1, true);
    for (int i = 0; i < l.Numero(); i++) {
      l[i].Elimina_Caracter_Todos('\n');
      s << "M  " << l[i].c_str() << "\r\n";
    }
  }
  linea("Z  ", copiloto);
  linea("R  ", nombre_polar);
  linea("s  ", nombre_corto);
  {
    DString ini, dur;
    TTemps(inicio_guardado).A_str_dd_mmm_aa__hora(ini);
    duracion_guardada.A_str_Hora(dur, true, true, true, false);
    // The reader finds these by position: 0 sin_fecha, 1 desplazado_fechado, 4 vuelo_sin_track, 5
    // the count. The count includes empty slots, which does no harm because the reader only
    // reserves room with it.
    s << "E " << (sin_fecha ? 1 : 0) << "|" << (desplazado_fechado ? 1 : 0) << "|" << ini.c_str()
      << "|" << dur.c_str() << "|" << (vuelo_sin_track ? 1 : 0) << "|" << puntos.Numero()
      << "\r\n";
  }
  // A record that came with the track goes back as it was read; otherwise one is built from the
  // fields in use.
  if (datos_igc.registro_I.strlen()) {
    s << "i " << datos_igc.registro_I.c_str() << "\r\n";
  } else {
    DString i;
    campos_punt->Set_CampoI_IGC(i);
    // Only the I record itself: run-time field lines belong to flight recorder files.
    std::string t(i.c_str());
    while (!t.empty() && (t.back() == '\r' || t.back() == '\n')) t.pop_back();
    size_t corte = t.find_last_of("\r\n");
    const char* ultimo = t.c_str() + (corte == std::string::npos ? 0 : corte + 1);
    if (*ultimo && strcmp(ultimo, "I00") != 0) s << "i " << ultimo << "\r\n";
  }
  linea("j ", id_competicion);
  linea("k ", clase_competicion);
  linea("g ", id_planeador);
  linea("e ", tipo_planeador);
  linea("f ", id_usuario);
  if (categorias.Numero()) {
    s << "c ";
    for (int i = 0; i < categorias.Numero(); i++)
      s << (int)categorias[i].tipo << ":" << (int)categorias[i].valor << " ";
    s << "\r\n";
  }
  {
    // Keep this the last header line: a header-only read stops at it and would miss whatever came
    // after.
    double w = 0, so = 0, e = 0, n = 0;
    extremos_vol.Exporta_LatLon84(w, so, e, n);
    // This b hides the 32 byte one on purpose of size: four coordinates with six decimals do not
    // fit in that.
    char b[160];
    snprintf(b, sizeof b, "z  %.6f,%.6f,%.6f,%.6f\r\n", w, so, e, n);
    s << b;
  }
  f.PonTokenBin(s.c_str(), s.strlen());
  if (monitor) monitor->Start(puntos.Numero());
  DString p;
  const char* fn = f.GetNombre().c_str();
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    puntos[i].Crea_Str_TRK(p, sistema, mantiene_distancias, fn);
    p << "\r\n";
    f.PonTokenBin(p.c_str(), p.strlen());
    if (monitor) monitor->Incre(1);
  }
  DString err;
  // Closing is part of the save, since a write error may only show up here. The track is marked
  // through TeGuarde only after a good close, and callers must not write to f afterwards.
  if (!f.CierraEx(true, &err)) return false;
  TeGuarde();
  return true;
}

bool TVolGPS::LeeFitx(TFicheroQRB& f, DString& error, TMonitorProc* monitor) {
  const bool ok = Lee_TRK(f, error, monitor, false);
  recalcular = true;
  // Lee_TRK only loads, so the derived values are brought up to date here, as LeeEx does for its
  // readers.
  if (ok) Recalculate(true, false);
  return ok;
}

// ---------------------------------------------------------------- live save

bool TVolGPS::GravateAppendReduciendo(DString& error, int keep_last) {
  const DString ext = nombre.extension();
  const bool trk = Ext_Es_Trk(ext, "TRK");
  // Only TRK and IGC can be extended at the end. Any other format is rewritten whole from memory,
  // which is possible only while no point has been thinned away; after that the save is refused.
  if (!trk && !Ext_Es_Trk(ext, "IGC")) {
    if (puntos_reducidos > 0) {
      error = "Error name in GravateAppendReduciendo ";
      error << nombre.c_str();
      return false;
    }
    return GravateI(error, nullptr);
  }
  if (puntos.Numero() == 0) return true;
  // No saved time yet means the file has to be started with its header; later calls add only the
  // new points.
  const bool primera = !ultimo_guardado.Es_Valido();
  int escritos = 0;
  if (!trk) {
    if (!Guarda_Vivo_IGC(error, primera, escritos)) return false;
  } else {
  TFicheroQRB f;
  if (!f.Abre(nombre, mfAnyadir | mfTexto, nullptr)) {
    Error_Fichero_Lengua(error, 51, nombre.c_str());
    return false;
  }
  if (primera) {
    // This call writes the header and all points and also closes f, which is why only the other
    // branch closes it.
    if (!Guarda_TRK(f, nullptr)) {
      Error_Fichero_Lengua(error, 51, nombre.c_str());
      return false;
    }
    escritos = puntos.Numero();
  } else {
    // The last saved point is looked up by time because thinning moves the indices between calls.
    // If it is not found, i becomes the last point and nothing is appended, rather than writing
    // points twice.
    int i = Posicion_Tiempo(ultimo_guardado, false);
    if (i < 0) i = puntos.Numero() - 1;
    const int sistema = Sistema_Guardar();
    DString p;
    for (int k = i + 1; k < puntos.Numero(); k++) {
      if (!puntos.Existe(k)) continue;
      puntos[k].Crea_Str_TRK(p, sistema, mantiene_distancias, nombre.c_str());
      p << "\r\n";
      f.PonTokenBin(p.c_str(), p.strlen());
      escritos++;
    }
    DString err;
    // A failed close returns before ultimo_guardado moves on, so the next call tries the same
    // points again.
    if (!f.CierraEx(true, &err)) {
      Error_Fichero_Lengua(error, 51, nombre.c_str());
      return false;
    }
  }
  }
  if (!inicio_vivo.Es_Valido()) inicio_vivo = TTempsUTC(puntos[0].tiempo);
  ultimo_guardado = TTempsUTC(puntos[puntos.Numero() - 1].tiempo);
  if (escritos > 0) {
    // The file holds every point: memory keeps one in t of those already saved, except the
    // last keep_last ones.
    if (reduccion_desde < 0) reduccion_desde = 0;
    if (reduccion_hasta < 0) reduccion_hasta = 0;
    // With 1200 points and keep_last = 100 this is 1099, so points 1100 to 1199 stay whole.
    const int ultimo = puntos.Numero() - 1 - keep_last;
    if (reduccion_hasta < ultimo) reduccion_hasta = ultimo;
    const int ajuste = Ajuste_Int("TiempoReal", "Track_Reduction", 80);
    // Thinning waits until more than 500 points have gathered, so that compacting does not run on
    // each save. A setting of 0 turns it off.
    if (reduccion_hasta - reduccion_desde > 500 && ajuste != 0) {
      // The setting is the percentage to drop: 50 keeps one in 2, 90 one in 10, 95 one in 20, and
      // any other value, 80 included, one in 5.
      const int t = ajuste == 50 ? 2 : ajuste == 90 ? 10 : ajuste == 95 ? 20 : 5;
      int quitados = 0;
      for (int i = reduccion_desde + 1; i <= reduccion_hasta && i < puntos.Numero(); i++) {
        // The test works on the indices from before the pass, so removed slots must stay in place
        // until Compacta. In the 1200 point example, 1 to 1099 lose 880 points and keep the 219
        // multiples of 5.
        if (i % t == 0 || !puntos.Existe(i)) continue;
        puntos.EliminaEx(i, false, true);
        quitados++;
      }
      puntos.Compacta();
      // Both ends move to the last point kept, 1099 - 880 = 219 in the example, so the next pass
      // starts after it and does not thin the same points again.
      reduccion_desde = reduccion_hasta = reduccion_hasta - quitados;
      // From now on GravateComo sends every save through this method.
      puntos_reducidos += quitados;
    }
  }
  // Compacting should leave no empty slots; those found are only logged, and the save still
  // succeeds.
  int vacios = 0;
  for (int i = 0; i < puntos.Numero(); i++)
    if (!puntos.Existe(i)) vacios++;
  if (vacios) {
    DString t;
    t.Dsprintf("Track reduction: %d points missing in the track %s.", vacios, nombre.c_str());
    RegistraComun(t.c_str(), true);
  }
  return true;
}

// ---------------------------------------------------------------- BTRK

bool TVolGPS::Lee_BTRK(const TStringNomFitx& fichero, DString& error, TMonitorProc*,
                       bool solo_cabecera) {
  nombre = fichero;
  const TFormatoBloques* formato = Formato_Bloques();
  if (!formato) {
    error = "Block files are not available";
    return false;
  }
  std::unique_ptr<TLectorBloques> lector(formato->nuevo_lector());
  TLectorBloques& r = *lector;
  TRectCoord rect;
  int32_t numero = 0;
  // The order is fixed: open, header, the track's own record, then the points. The first failure
  // ends the read, and the unique_ptr frees the reader on every return.
  if (!r.OpenFileRead(fichero, error) || !r.InitRead(*this, error, rect, numero))
    return false;
  if (!r.ReadObject(*this, error)) {
    // Not even the track's own record: the file is cut short.
    if (!error.strlen()) error = "Error reading BWPT file";
    return false;
  }
  if (solo_cabecera) return true;
  // A point record takes at least 21 bytes: the header's count reserves no more than that.
  int64_t cabe = r.TamanyoFichero() / 21 + 1;
  // A header count of 1000 in a 2100 byte file reserves 2100 / 21 + 1 = 101 places. The loop below
  // does not depend on the count and runs until no point can be read.
  if (numero > 0) puntos.Num_Maximo(puntos.Numero() + (int)(numero < cabe ? numero : cabe));
  for (;;) {
    TPuntVol* p = new TPuntVol(this);
    // The end of the file and a damaged record both give false here. The error text tells them
    // apart: the check after the loop fails the read only if there is one.
    if (!r.ReadObjectPuntVol(*p, error)) {
      delete p;
      break;
    }
    Anyade_Punto(*p, -1, false);
  }
  if (error.strlen()) return false;
  Incre_Extremos(extremos_vol);
  TeGuarde();
  return true;
}

bool TVolGPS::Guarda_BTRK(DString& error, TMonitorProc* monitor, const char* datos) {
  if (!Ext_Es_Trk(nombre.extension(), "BTRK")) nombre.Cambia_Ext("BTRK");
  TFicheroQRB f;
  if (!f.Abre(nombre, mfEscritura | mfBinario | mfTemporal, nullptr)) {
    Error_Fichero_Lengua(error, 51, nombre.c_str());
    return false;
  }
  // The stream version does not promise a closed file, so a failure closes it here with false
  // instead of true, and TeGuarde is not reached.
  if (!Guarda_BTRK(f, monitor, error, datos)) {
    f.CierraEx(false);
    return false;
  }
  // The block writer may already have closed the file in EndSave, so it is closed only if still
  // open.
  if (f.Abierto() && !f.CierraEx(true, &error)) {
    Error_Fichero_Lengua(error, 51, nombre.c_str());
    return false;
  }
  TeGuarde();
  return true;
}

bool TVolGPS::Guarda_BTRK(TFicheroQRB& f, TMonitorProc* monitor, DString& error,
                          const char* datos) {
  const TFormatoBloques* formato = Formato_Bloques();
  if (!formato) {
    error = "Block files are not available";
    return false;
  }
  std::unique_ptr<TEscritorBloques> escritor(formato->nuevo_escritor(f));
  TEscritorBloques& s = *escritor;
  // The order mirrors Lee_BTRK, which expects the track's own record before any point. The count
  // passed includes empty slots, and the reader uses it only to reserve room.
  if (!s.InitSave(*this, error, datos, puntos.Numero())) return false;
  if (!s.AddObject(*this, error)) return false;
  if (monitor) monitor->Start(puntos.Numero());
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    if (!s.AddObject(puntos[i], error)) return false;
    if (monitor) monitor->Incre(1);
  }
  // The file is complete only after EndSave, so its result is the result of the whole save.
  return s.EndSave(error);
}

// ---------------------------------------------------------------- element streams

bool TVolGPS::GravaStream(TFicheroStreamElementoGPS& s) {
  if (!s.fichero) return false;
  TFicheroQRB& f = *s.fichero;
  switch (s.tipo_stream) {
    // Type 2 carries only the look of the track, no points: colour in 4 bytes, width in 1, so
    // widths from 0 to 255 survive, and from version 9 the categories. LeeStream must read exactly
    // the same layout.
    case 2: {
      bool ok = Pon_LE(f, color_vol.color, 4) && Pon_LE(f, (uint32_t)(uint8_t)ancho_linea, 1);
      if (ok && s.version > 8) {
        // The number of categories goes first, as the receiver may have a different number and has
        // to know how many bytes to take.
        ok = Pon_LE(f, (uint32_t)categorias.Numero(), 4);
        for (int i = 0; ok && i < categorias.Numero(); i++)
          ok = Pon_LE(f, (uint32_t)categorias[i].tipo, 4) && Pon_LE(f, categorias[i].valor, 1);
      }
      return ok;
    }
    case 1:
    case 4: {
      DString error;
      return Guarda_IGC(f, error, false, s.monitor);
    }
    case 5: return Guarda_TRK(f, s.monitor);
    default: return false;
  }
}

bool TVolGPS::LeeStream(TFicheroStreamElementoGPS& s) {
  if (!s.fichero) return false;
  TFicheroQRB& f = *s.fichero;
  switch (s.tipo_stream) {
    case 2: {
      uint32_t c, ancho;
      if (!Lee_LE(f, c, 4) || !Lee_LE(f, ancho, 1)) return false;
      color_vol.color = c;
      ancho_linea = (int32_t)ancho;
      if (s.version > 8) {
        uint32_t n;
        // The limit keeps the casts of i to int below from turning negative. A count larger than
        // the data ends at the first read that fails.
        if (!Lee_LE(f, n, 4) || n > 0x7FFFFFFF) return false;
        // Categories beyond the track's own are read and left aside.
        for (uint32_t i = 0; i < n; i++) {
          uint32_t id, v;
          if (!Lee_LE(f, id, 4) || !Lee_LE(f, v, 1)) return false;
          // Categories are matched by position and not by type, so both the type and the value of
          // the slot are replaced.
          if ((int)i < categorias.Numero()) {
            categorias[(int)i].tipo = (int32_t)id;
            categorias[(int)i].valor = (uint8_t)v;
          }
        }
      }
      return true;
    }
    case 1:
    case 4: return Lee_IGC(f, s.error, s.monitor, false);
    case 5: {
      if (!Lee_TRK(f, s.error, s.monitor, false)) return false;
      // The TRK reader leaves derived values alone, so they are recalculated here as in LeeFitx.
      Recalculate(true, false);
      return true;
    }
    default: return false;
  }
}

// ---------------------------------------------------------------- binary point block

bool TVolGPS::Guarda_Puntos_BIN(TFicheroQRB& f, EProyeccion proyeccion) {
  // The field list goes first because the reader needs it to know what each point holds.
  campos_punt->Guarda_BIN(f);
  // The first point has none before it to be joined to. This changes the track in memory too, not
  // just what is written.
  if (puntos.Numero() > 0) puntos[0].flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  uint32_t n = 0;
  // Only existing points are counted, since the reader takes exactly this many records and an
  // empty slot writes none.
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) n++;
  Pon_LE(f, n, 4);
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) puntos[i].Guarda_BIN(f, proyeccion, (*campos_punt));
  return true;
}

bool TVolGPS::Lee_Puntos_BIN(TFicheroQRB& f, EProyeccion proyeccion) {
  campos_punt->Lee_BIN(f);
  uint32_t leido = 0;
  // A block whose count is cut short or too large is taken as one without points.
  if (!Lee_LE(f, leido, 4) || leido > 0x7FFFFFFF) return true;
  int32_t n = (int32_t)leido;
  // Each point takes at least its fixed bytes: a count beyond the file is damage.
  const int64_t queda = f.FileSize64() - f.PosActual64();
  // With 80 bytes left, a count of 1000 is cut to 10. The subtraction is in 64 bits and so is the
  // product, which could overflow an int.
  if ((int64_t)n * 8 > queda) n = (int32_t)(queda / 8);
  for (int32_t i = 0; i < n; i++) {
    TPuntVol* p = new TPuntVol(this);
    // A point that does not read ends the block; those before it stay in the track and the result
    // is still true.
    if (!p->Lee_BIN(f, proyeccion, (*campos_punt))) {
      delete p;
      break;
    }
    Anyade_Punto(*p, -1, false);
  }
  return true;
}

bool TVolGPS::Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  // A full read with no header-only stop; the last argument is one that LeeEx does not use.
  return LeeEx(fichero, error, monitor, false, nullptr);
}

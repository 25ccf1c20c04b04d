// IGC and IGZ flight files: the reader (keeping what it does not interpret, so a foreign file
// can be written back unchanged), the writer with the system's header and L records, the
// signature check and the signed save, the live save of a flight recorder file and the IGC
// file names.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/firma_Varnoxis_IGC.h"
#include "MotorVarno/tracks/volgps.h"
#include "pda/Linux/Linux_Privado.h"

namespace {

bool Ext_Es(const DString& ext, const char* e) { return strcasecmp(ext.c_str(), e) == 0; }

// The memory file answers its size through the int form only.
int64_t Tamanyo(TFicheroQRB& f) {
  const int64_t t = f.FileSize64();
  return t > 0 ? t : f.FileSize();
}

bool Prefijo(const char* linea, const char* p, int n) { return std::strncmp(linea, p, (size_t)n) == 0; }

// The text after the first colon, when the colon is not the line's first character.
const char* Tras_Dos_Puntos(const char* linea) {
  const char* c = std::strchr(linea, ':');
  return c && c != linea ? c + 1 : nullptr;
}

DString Recortado(const char* s) {
  DString t(s ? s : "");
  t.Saca_EspaciosTabs_AntesDespues();
  return t;
}

void Anyade_Linea(DString& texto, const char* linea) {
  if (texto.strlen()) texto << "\r\n";
  texto << linea;
}

// Two digits at s; -1 when either is not a digit.
int Dos(const char* s) {
  if (s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return -1;
  return (s[0] - '0') * 10 + (s[1] - '0');
}

// The UTC midnight of an HFDTE record: "HFDTEddmmyy" or the labelled "HFDTEDATE:ddmmyy,nn".
bool Lee_Fecha_DTE(const char* linea, TTemps64_UTC& fecha) {
  const char* d = std::strchr(linea, ':');
  if (d) {
    d++;
    while (*d == ' ' || *d == '\t') d++;
  } else if (std::strlen(linea) >= 11) {
    d = linea + 5;
  } else {
    return false;
  }
  if (std::strlen(d) < 6) return false;
  const int dia = Dos(d), mes = Dos(d + 2), anyo = Dos(d + 4);
  if (dia < 1 || mes < 1 || mes > 12 || anyo < 0) return false;
  const int completo = anyo < 50 ? 2000 + anyo : 1900 + anyo;
  if (dia > TTemps::Dias_del_Mes(mes, completo)) return false;
  fecha.segs = TTempsUTC(completo, mes, dia).Segs1970();
  return true;
}

// Hours east of UTC, as the zone record writes them: whole hours as before, other offsets
// with the decimals they need.
void Texto_Zona(double dif_segs, DString& out) {
  // An offset set elsewhere beyond any zone is written as none.
  const double s = std::isfinite(dif_segs) && std::fabs(dif_segs) <= 14 * 3600.0 ? std::round(dif_segs) : 0;
  const long long entero = (long long)s;
  char b[32];
  if (entero % 3600 == 0) {
    std::snprintf(b, sizeof b, "%lld", -(entero / 3600));
  } else {
    std::snprintf(b, sizeof b, "%.4f", -s / 3600.0);
    char* p = b + std::strlen(b) - 1;
    while (*p == '0') *p-- = 0;
    if (*p == '.') *p = 0;
  }
  out << b;
}

// A B record is never shorter than this (with its line end): bounds what a count reserves.
const int kMinBytesRegistroB = 37;

// Reads the first `hasta` bytes of the file into the digest.
bool Digiere(TFicheroQRB& f, int64_t hasta, TDatosFirmaIGC_md5_FicheroQRB& a) {
  if (!f.Posicionate(0)) return false;
  char b[65536];
  for (int64_t hecho = 0; hecho < hasta;) {
    const int n = (int)std::min<int64_t>((int64_t)sizeof b, hasta - hecho);
    if (!f.LeeTokenBin(b, n)) return false;
    a.Anyade(b, n);
    hecho += n;
  }
  return true;
}

// Where the first G record starts: a line whose first character, blanks aside, is "G".
int64_t Inicio_Registro_G(TFicheroQRB& f, int64_t total) {
  if (!f.Posicionate(0)) return -1;
  char b[65536];
  bool inicio_linea = true;
  int64_t linea = 0;
  for (int64_t pos = 0; pos < total;) {
    const int n = (int)std::min<int64_t>((int64_t)sizeof b, total - pos);
    if (!f.LeeTokenBin(b, n)) return -1;
    for (int i = 0; i < n; i++) {
      const char c = b[i];
      if (c == '\r' || c == '\n') {
        inicio_linea = true;
        linea = pos + i + 1;
      } else if (inicio_linea && (c == ' ' || c == '\t')) {
        continue;
      } else {
        if (inicio_linea && c == 'G') return linea;
        inicio_linea = false;
      }
    }
    pos += n;
  }
  return -1;
}

// The point encoder dates the first fix of each new UTC day. A fix less than an hour after
// the previous one needs no date record: readers carry the day over by themselves, and some
// take the record as one more day change.
void Quita_Fecha_Continua(DString& registros, double antes, double ahora) {
  if (registros.strncmp("HFDTE", 5) != 0 || antes <= 1 || ahora <= antes || ahora - antes >= 3600)
    return;
  const int fin = registros.strchr('\n');
  if (fin >= 0) registros = DString(registros.c_str() + fin + 1);
}

// Writes the text once it holds a block, and at the end.
bool Vuelca(TFicheroQRB& f, DString& s, bool todo) {
  if (!todo && s.strlen() < 65536) return true;
  const bool ok = f.PonTokenBin(s.c_str(), s.strlen());
  s = "";
  return ok;
}

// An extracted archive member, in a folder only the user may enter, removed with the folder.
class TTemporalIGZ {
 public:
  ~TTemporalIGZ() {
    std::error_code e;
    if (!carpeta.empty()) std::filesystem::remove_all(carpeta, e);
  }
  bool Extrae(const TStringNomFitx& archivo) {
    std::error_code e;
    std::filesystem::path base = std::filesystem::temp_directory_path(e);
    if (e) base = "/tmp";
    carpeta = Linux_CreaCarpetaPrivada(base.c_str(), "varnoxis-igz-");
    if (carpeta.empty()) return false;
    DString nom = archivo.nom_fitx_ext();
    const int punto = nom.strchr_inv('.');
    if (punto > 0) nom = nom.Mid(0, punto);
    TStringNomFitx miembro(nom.c_str());
    miembro << ".igc";
    destino = TStringNomFitx(carpeta.c_str());
    destino << "/flight.igc";
    return Desenzipa(archivo, miembro, destino, false);
  }
  TStringNomFitx destino;

 private:
  std::string carpeta;
};

}  // namespace

void TDatosExtra_IGC::Vacia() {
  registro_A = "";
  otros_H = "";
  registro_I = "";
}

// ---------------------------------------------------------------- reading

bool TVolGPS::Lee_IGC(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                      bool solo_cabecera) {
  nombre = fichero;
  const bool igz = Ext_Es(fichero.extension(), "IGZ");
  TTemporalIGZ temporal;
  TStringNomFitx leer(fichero);
  if (igz) {
    if (!temporal.Extrae(fichero)) {
      error = "Error unziping file in IGZ";
      return false;
    }
    leer = temporal.destino;
  }
  TFicheroQRB f;
  if (!f.Abre(leer, mfLectura | mfTexto | mfCache, nullptr)) {
    Error_Fichero_Lengua(error, 50, nombre.c_str());
    return false;
  }
  const bool ok = Lee_IGC(f, error, monitor, solo_cabecera);
  f.Cierra();
  if (igz) {
    flags |= 0x01;
    // The unzipped file goes with this call: a signed flight keeps its bytes instead.
    if (firma_ajena_fichero.strlen()) {
      std::string todo;
      const bool leido = Lee_Fichero_Firmado(todo);
      Olvida_Firma_Ajena();
      if (leido) firma_ajena.Anyade(todo.data(), (int)todo.size());
    }
  }
  return ok;
}

namespace {

bool Estado_Fichero(const char* nombre, int64_t& tam, int64_t& fecha) {
  struct stat st;
  if (::stat(nombre, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  tam = (int64_t)st.st_size;
  fecha = (int64_t)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  return true;
}

}  // namespace

bool TVolGPS::Referencia_Fichero_Firmado(const TStringNomFitx& fichero, int64_t total) {
  int64_t tam = 0, fecha = 0;
  if (!fichero.strlen() || !Estado_Fichero(fichero.c_str(), tam, fecha) || tam != total) return false;
  firma_ajena_fichero = fichero;
  firma_ajena_tam = tam;
  firma_ajena_fecha = fecha;
  return true;
}

bool TVolGPS::Lee_Fichero_Firmado(std::string& bytes) const {
  int64_t tam = 0, fecha = 0;
  if (!Estado_Fichero(firma_ajena_fichero.c_str(), tam, fecha) || tam != firma_ajena_tam || fecha != firma_ajena_fecha)
    return false;
  FILE* fp = std::fopen(firma_ajena_fichero.c_str(), "rb");
  if (!fp) return false;
  bytes.resize((size_t)tam);
  const bool ok = tam == 0 || std::fread(&bytes[0], 1, (size_t)tam, fp) == (size_t)tam;
  std::fclose(fp);
  return ok;
}

bool TVolGPS::Lee_IGC(TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool solo_cabecera) {
  // The records are ASCII and kept as their bytes: a text recoded on every read would grow
  // with each save and shift the columns of a kept I record.
  struct TBytesTalCual {
    TFicheroQRB& f;
    int antes;
    explicit TBytesTalCual(TFicheroQRB& f) : f(f), antes(f.CodepageFitx) { f.CodepageFitx = -1; }
    ~TBytesTalCual() { f.CodepageFitx = antes; }
  } bytes_tal_cual(f);
  TPasadaPuntos pasada;
  Olvida_Firma_Ajena();
  texto_firma = "";
  datos_igc.Vacia();
  descripcion = "";
  hora_local_propia = false;
  vuelo_firmado = firma_propia = false;
  recalcular = true;
  const int64_t total = Tamanyo(f);
  if (monitor) monitor->Start(total > 0x7FFFFFFF ? 0x7FFFFFFF : (int)total);
  TTemps64_UTC fecha(0);
  bool con_fecha = false;
  bool tras_b = false;
  bool g_primera = false;
  bool con_tarea = false;
  int lineas = 0;
  // The file's line, and the fixes that could not be read: the first one's line and their count.
  int numero_linea = 0, primera_perdida = 0, perdidos = 0;
  TPuntVol* ultimo = nullptr;
  Vector<TEnumCampo> referencias(4, 4);
  DString linea;
  while (f.get_linea_CR(linea)) {
    numero_linea++;
    const int largo = linea.strlen();
    if (!largo) continue;
    const char* l = linea.c_str();
    lineas++;
    switch (l[0]) {
      case 'A': {
        datos_igc.registro_A = linea;
        datos_igc.registro_A << "\r\n";
        const char* r = l + 1;
        if (largo >= 4 && (Prefijo(l, "AXXX", 4) || Prefijo(l, "AZQJ", 4))) r = l + 4;
        DString t = Recortado(r);
        const int barra = t.strchr('|');
        if (barra >= 0) {
          modelo_gps = Recortado(t.Mid(0, barra).c_str());
          serie_gps = Recortado(t.c_str() + barra + 1);
        } else {
          modelo_gps = t;
        }
        break;
      }
      case 'H': {
        if (largo < 5) {
          Anyade_Linea(datos_igc.otros_H, l);
          break;
        }
        const char* codigo = l + 2;
        const char* dp = std::strchr(l, ':');
        const DString valor = Recortado(dp ? dp + 1 : "");
        if (Prefijo(codigo, "DTE", 3)) {
          TTemps64_UTC d;
          if (Lee_Fecha_DTE(l, d)) {
            fecha = d;
            con_fecha = true;
          }
        } else if (Prefijo(codigo, "PLT", 3)) {
          piloto = valor;
        } else if (Prefijo(codigo, "TZO", 3)) {
          // Zones lie within 14 hours of UTC: another offset is no zone, and stays unread.
          const double horas = std::atof(valor.c_str());
          if (horas >= -14 && horas <= 14) {
            dif_hora_local = TDifTemps(-std::round(horas * 3600.0));
            hora_local_propia = true;
          }
        } else if (Prefijo(codigo, "SIT", 3)) {
          despegue = valor;
        } else if (Prefijo(codigo, "GTY", 3)) {
          tipo_planeador = valor;
        } else if (Prefijo(codigo, "GID", 3)) {
          id_planeador = valor;
        } else if (Prefijo(codigo, "CID", 3)) {
          id_competicion = valor;
        } else if (Prefijo(codigo, "CCL", 3)) {
          clase_competicion = valor;
        } else if (Prefijo(codigo, "SCM", 3)) {
          copiloto = valor;
        } else if (Prefijo(codigo, "DTM", 3)) {
        } else if (Prefijo(codigo, "PRS", 3)) {
          sensor_presion = valor;
        } else {
          datos_igc.otros_H << l << "\r\n";
        }
        break;
      }
      case 'I': {
        datos_igc.registro_I = linea;
        datos_igc.registro_I << "\r\n";
        // A field reference past the "LZQJ FIELD" records read so far is a fault of the file.
        for (int i = 0, n = largo >= 3 ? Dos(l + 1) : 0; i < n && 3 + (i + 1) * 7 <= largo; i++) {
          const char* e = l + 3 + i * 7;
          if (e[4] != '>') continue;
          const int r = Dos(e + 5);
          if (r < 0 || r >= referencias.Numero()) {
            error = "Error reading IGC file: the I record refers to an undeclared field";
            return false;
          }
        }
        campos_punt->Lee_CampoI_IGC(l, &referencias);
        break;
      }
      case 'B': {
        if (!con_fecha) {
          error = "Record HFDTE is necesary in the file to select a date";
          return false;
        }
        tras_b = true;
        // Made in place: the track keeps its points inline; until the next fix the last one
        // takes the L records that follow it.
        TPuntVol& p = puntos.Anyade();
        p = TPuntVol(this);
        p.Set_Padre(this);
        if (p.Lee_de_IGC(l, fecha, *campos_punt)) {
          Punto_Anyadido(puntos.Numero() - 1, false);
          ultimo = &p;
        } else {
          puntos.EliminaUltim();
          ultimo = puntos.Numero() > 0 ? &puntos[puntos.Numero() - 1] : nullptr;
          if (!perdidos++) primera_perdida = numero_linea;
        }
        break;
      }
      case 'G':
        if (!vuelo_firmado && lineas == 1) g_primera = true;
        vuelo_firmado = true;
        texto_firma << l;
        break;
      case 'C':
        Lee_Registro_C_IGC(l, !con_tarea);
        con_tarea = true;
        break;
      case 'L':
        if (!tras_b) {
          if (!Lee_L_Cabecera_IGC(linea, total, solo_cabecera, referencias)) return true;
        } else {
          Lee_L_Punto_IGC(linea, ultimo);
        }
        break;
      default: break;
    }
    if (monitor) {
      const int64_t p = f.PosActual64();
      monitor->SetNpasos((int)(p > 0x7FFFFFFF ? 0x7FFFFFFF : p));
      if (monitor->stop) {
        error = Texto_Idioma("DirizAVE", 81);
        return false;
      }
    }
  }
  if (perdidos) {
    // The track keeps what was read: the user is told what that is and what was dropped.
    error = "";
    error << "line " << primera_perdida << ": " << perdidos
          << (perdidos == 1 ? " IGC fix record could not be read and was dropped; "
                            : " IGC fix records could not be read and were dropped; ")
          << puntos.Numero() << " fixes read";
  }
  if (g_primera) vuelo_firmado = false;
  if (vuelo_firmado) {
    if (TFirmaVarnoIGC::EsFirma_Varnoxis(texto_firma)) {
      firma_propia = true;
      const int64_t firmado = Inicio_Registro_G(f, total);
      TDatosFirmaIGC_md5_FicheroQRB a;
      if (firmado < 0 || !Digiere(f, firmado, a) || !TFirmaVarnoIGC::Verifica_Firma(a, texto_firma)) {
        DString t("Detected modified Varnoxis IGC file ");
        t << nombre.c_str() << " " << texto_firma.c_str();
        RegistraComun(t.c_str(), true);
        vuelo_firmado = firma_propia = false;
        texto_firma = "";
      }
    } else if (!Referencia_Fichero_Firmado(f.GetNombre(), total)) {
      // Not a plain file of its own (an archive entry, a text in memory): its bytes are kept.
      std::string todo;
      if (f.Posicionate(0) && f.LeeTokenBinCreciendo(todo, total) && (int64_t)todo.size() == total)
        firma_ajena.Anyade(todo.data(), (int)todo.size());
    }
  }
  // A logger without one of the altitudes writes zeros there.
  bool gps = false, baro = false;
  for (int i = 0; i < puntos.Numero() && !(gps && baro); i++) {
    if (!puntos.Existe(i)) continue;
    if (puntos[i].altura_gps > 0.5f) gps = true;
    if (puntos[i].altura_baro > 0.5f) baro = true;
  }
  if (!gps || !baro)
    for (int i = 0; i < puntos.Numero(); i++) {
      if (!puntos.Existe(i)) continue;
      TPuntVol& p = puntos[i];
      p.coord.altura = -9999;
      p.SetAlturaGPSBaro(gps ? p.altura_gps : -9999, baro ? p.altura_baro : -9999);
    }
  Recalculate(true, false);
  TeGuarde();
  return true;
}

// Header L records; false ends the read (the bounding box of a header-only read).
bool TVolGPS::Lee_L_Cabecera_IGC(const DString& linea, int64_t total, bool solo_cabecera,
                                 Vector<TEnumCampo>& referencias) {
  const char* l = linea.c_str();
  const char* v = Tras_Dos_Puntos(l);
  auto Toma = [v](DString& d) {
    if (v) d = v;
  };
  if (Prefijo(l, "LVARNOXISVERSION", 16) || Prefijo(l, "LZQJ     VERSION", 16)) return true;
  if (Prefijo(l, "LVARNOXISICON", 13) || Prefijo(l, "LZQJ     ICON", 13)) {
    Toma(icono);
  } else if (Prefijo(l, "LVARNOXIS3DICON", 13) || Prefijo(l, "LZQJ     3DICON", 13)) {
    Toma(icono_3d);
  } else if (Prefijo(l, "LVARNOXISEMAIL", 14) || Prefijo(l, "LZQJ     EMAIL", 14)) {
    Toma(email);
  } else if (Prefijo(l, "LZQJ     POLAR", 14)) {
    Toma(nombre_polar);
  } else if (Prefijo(l, "LZQJ     LANDING:", 17)) {
    Toma(aterrizaje);
  } else if (Prefijo(l, "LZQJ     SHORTNAME:", 19)) {
    Toma(nombre_corto);
  } else if (Prefijo(l, "LVARNOXISUSERID", 15) || Prefijo(l, "LZQJ     USERID", 15)) {
    Toma(id_usuario);
  } else if (Prefijo(l, "LVARNOXISCOLOR", 14) || Prefijo(l, "LZQJ     COLOR", 14)) {
    if (v && std::strlen(v) >= 9) {
      auto Tres = [v](int i) { return (v[i] - '0') * 100 + (v[i + 1] - '0') * 10 + (v[i + 2] - '0'); };
      bool digitos = true;
      for (int i = 0; i < 9; i++) digitos = digitos && v[i] >= '0' && v[i] <= '9';
      if (digitos)
        color_vol.color = (uint32_t)(Tres(0) & 0xFF) | ((uint32_t)(Tres(3) & 0xFF) << 8) |
                          ((uint32_t)(Tres(6) & 0xFF) << 16);
    }
  } else if (Prefijo(l, "LVARNOXISWIDTH", 14) || Prefijo(l, "LZQJ     WIDTH", 14)) {
    if (v) ancho_linea = std::atoi(v);
  } else if (Prefijo(l, "LZQJ     WIDT_M", 15)) {
    if (v) ancho_metros = (float)std::atof(v);
  } else if (Prefijo(l, "LZQJ     LINETYPE", 17)) {
    if (v) estilo_linea = std::atoi(v);
  } else if (Prefijo(l, "LZQJ FIELD", 10)) {
    campos_punt->Lee_Field_CampoI_IGC(l, referencias);
  } else if (Prefijo(l, "LZQJ POINTSCOUNT", 16)) {
    if (linea.strlen() >= 18) {
      // A count is a wish: the room reserved never exceeds what the file can hold.
      long long c = std::atoll(l + 17);
      const long long cabe = total / kMinBytesRegistroB + 1;
      if (c > cabe) c = cabe;
      if (c > 0 && c <= 9999999 && c > puntos.Numero()) puntos.Num_Maximo((int)c);
    }
  } else if (Prefijo(l, "LZQJ COORDBOX", 13)) {
    if (solo_cabecera && linea.strlen() >= 15) {
      DString t(l + 14);
      const int lf = t.strchr('\n');
      if (lf >= 0) t = t.Mid(0, lf);
      t.Saca_EspaciosTabs_AntesDespues();
      double x[4];
      char resto;
      if (std::sscanf(t.c_str(), "%lf,%lf,%lf,%lf%c", &x[0], &x[1], &x[2], &x[3], &resto) == 4) {
        extremos_vol.Importa_LatLon84(x[0], x[1], x[2], x[3]);
        return false;
      }
    }
  } else {
    Anyade_Linea(descripcion, l + 1);
  }
  return true;
}

// L records after the first fix belong to the last point read.
void TVolGPS::Lee_L_Punto_IGC(const DString& linea, TPuntVol* ultimo) {
  const char* l = linea.c_str();
  if (Prefijo(l, "LVARNOXISVERSION", 16) || Prefijo(l, "LZQJ     VERSION", 16)) return;
  if (!ultimo) return;
  if (Prefijo(l, "LVARNOXISTRX", 12) || Prefijo(l, "LZQJ     TRX", 12)) {
    ultimo->Lee_de_IGC_Extra(l + 12);
  } else if (Prefijo(l, "LVARNOXISTRC", 12) || Prefijo(l, "LZQJ     TRC", 12)) {
    Anyade_Linea(ultimo->Tramo().nombre, l + 12);
  } else if (Prefijo(l, "LVARNOXISTRA", 12) || Prefijo(l, "LZQJ     TRA", 12)) {
    ultimo->CreateContenedor()->Lee_Linea_TRK_IGC(l);
  } else if (Prefijo(l, "LZQJ     TTA", 12)) {
    ultimo->CreateContenedorTramo()->Lee_Linea_TRK_IGC(l);
  } else {
    Anyade_Linea(ultimo->Tramo().nombre, l + 1);
  }
}

bool TVolGPS::Set_IGC(DString& texto, DString& error, TMonitorProc* monitor) {
  TFicheroQRBdatos f(mfLectura | mfTexto, texto.c_str(), texto.strlen());
  const int largo = texto.strlen();
  igc_completo = false;
  DString error_puntos;
  if (!Lee_IGC(f, error_puntos, monitor, false)) {
    error = error_puntos;
    return false;
  }
  // A point that cannot be read leaves its text in the error while the read goes on.
  const char fin = largo ? texto.c_str()[largo - 1] : 0;
  igc_completo = (fin == '\n' || fin == '\r') && !error_puntos.strlen();
  if (error_puntos.strlen()) error = error_puntos;
  firma_ajena = texto;
  return true;
}

// ---------------------------------------------------------------- writing

bool TVolGPS::Guarda_IGC_2(TFicheroQRB& f, DString& error) {
  int tr = 0;
  try {
    DString s;
    if (datos_igc.registro_A.strlen()) {
      s << datos_igc.registro_A;
    } else {
      DString a("AZQJ");
      a << id_logger << modelo_gps;
      if (serie_gps.strlen()) a << "|" << serie_gps;
      a << "\r\n";
      datos_igc.registro_A = a;
      s << a;
    }
    tr = 1;
    const TTempsUTC salida = Hora__Salida();
    {
      DString h;
      h.Dsprintf("HFDTE%02d%02d%02d\r\n", salida.dia, salida.mes, ((salida.anyo % 100) + 100) % 100);
      s << h;
    }
    s << "HFPLTPilot:" << piloto << "\r\n";
    s << "HFTZOTimezone:";
    Texto_Zona(Hora_Local_Vol().segs, s);
    s << "\r\n";
    s << "HFSITSite:" << despegue << "\r\n";
    s << "HPGTYGliderType:" << tipo_planeador << "\r\n";
    s << "HPGIDGliderID:" << id_planeador << "\r\n";
    s << "HFDTM100DATUM:WGS-1984\r\n";
    s << "HFCIDCOMPETITIONID:" << id_competicion << "\r\n";
    s << "HFCCLCOMPETITIONCLASS:" << clase_competicion << "\r\n";
    if (copiloto.strlen()) s << "HFSCMSecondCrewMember:" << copiloto << "\r\n";
    if (sensor_presion.strlen()) s << "HFPRSPRESSALTSENSOR:" << sensor_presion << "\r\n";
    s << datos_igc.otros_H;
    tr = 2;
    if (icono.strlen()) s << "LZQJ     ICON:" << icono << "\r\n";
    if (icono_3d.strlen()) s << "LZQJ     3DICON:" << icono_3d << "\r\n";
    {
      char b[64];
      std::snprintf(b, sizeof b, "LZQJ     COLOR:%03u%03u%03u\r\n", color_vol.color & 0xFF,
                    (color_vol.color >> 8) & 0xFF, (color_vol.color >> 16) & 0xFF);
      s << b;
      if (ancho_linea != 2) {
        std::snprintf(b, sizeof b, "LZQJ     WIDTH:%d\r\n", ancho_linea);
        s << b;
      }
      if (ancho_metros > 0) {
        std::snprintf(b, sizeof b, "LZQJ     WIDT_M:%g\r\n", (double)ancho_metros);
        s << b;
      }
      if (estilo_linea > 0) {
        std::snprintf(b, sizeof b, "LZQJ     LINETYPE:%d\r\n", estilo_linea);
        s << b;
      }
    }
    auto Texto = [&s](const char* etiqueta, const DString& v) {
      if (v.strlen()) s << etiqueta << v << "\r\n";
    };
    Texto("LZQJ     EMAIL:", email);
    Texto("LZQJ     USERID:", id_usuario);
    Texto("LZQJ     POLAR:", nombre_polar);
    Texto("LZQJ     LANDING:", aterrizaje);
    Texto("LZQJ     SHORTNAME:", nombre_corto);
    if (descripcion.strlen()) {
      std::string d(descripcion.c_str());
      size_t i = 0;
      for (;;) {
        const size_t fin = d.find("\r\n", i);
        s << "L" << d.substr(i, fin == std::string::npos ? std::string::npos : fin - i).c_str()
          << "\r\n";
        if (fin == std::string::npos) break;
        i = fin + 2;
      }
    }
    tr = 3;
    if (tarea) {
      // The task writes to the file itself: what is held goes first. A failed write shows
      // when the file is closed.
      if (!Vuelca(f, s, true)) {
        Error_Fichero_Lengua(error, 51, nombre.c_str());
        return false;
      }
      tarea->Guarda_Ruta_IGC_C(f, Hora__Salida_Local());
    }
    tr = 4;
    s << "LZQJ POINTSCOUNT:" << puntos.Numero() << "\r\n";
    {
      double w = 0, so = 0, e = 0, n = 0;
      extremos_vol.Exporta_LatLon84(w, so, e, n);
      char b[160];
      std::snprintf(b, sizeof b, "LZQJ COORDBOX:%.6f,%.6f,%.6f,%.6f\r\n", w, so, e, n);
      s << b;
    }
    // The kept I record, unless it names fields through references: those need the field
    // records, which only the built form writes.
    std::string registro_i(datos_igc.registro_I.c_str());
    registro_i = registro_i.substr(0, registro_i.find_first_of("\r\n"));
    bool con_referencias = false;
    for (size_t i = 3; i + 7 <= registro_i.size(); i += 7)
      if (registro_i[i + 4] == '>') con_referencias = true;
    if (!registro_i.empty() && !con_referencias) {
      s << registro_i.c_str() << "\r\n";
    } else {
      DString i;
      campos_punt->Set_CampoI_IGC(i);
      s << i;
    }
    tr = 5;
    TTemps64_UTC t(salida.Segs1970());
    const char* fn = f.GetNombre().c_str();
    DString p;
    for (int i = 0; i < puntos.Numero(); i++) {
      if (!puntos.Existe(i)) continue;
      const double antes = t.segs;
      if (!puntos[i].Guarda_IGC(p, *campos_punt, t, error, fn)) {
        error << " >>np=" << i;
        return false;
      }
      Quita_Fecha_Continua(p, antes, t.segs);
      s << p;
      if (!Vuelca(f, s, false)) {
        Error_Fichero_Lengua(error, 51, nombre.c_str());
        return false;
      }
    }
    tr = 6;
    DString version;
    GetSWVersion(version);
    s << "LZQJ     VERSION:" << version << "\r\n";
    if (!Vuelca(f, s, true)) {
      Error_Fichero_Lengua(error, 51, nombre.c_str());
      return false;
    }
    return true;
  } catch (...) {
    error = "Undef Error in TVolGPS::Guarda_IGC_2 tr=";
    error << tr;
    return false;
  }
}

bool TVolGPS::Copia_Fichero_Firmado(TFicheroQRB& f, DString& error) const {
  int64_t tam = 0, fecha = 0;
  if (!Estado_Fichero(firma_ajena_fichero.c_str(), tam, fecha) || tam != firma_ajena_tam || fecha != firma_ajena_fecha)
    return false;
  FILE* fp = std::fopen(firma_ajena_fichero.c_str(), "rb");
  if (!fp) return false;
  std::vector<char> buf(1 << 20);
  int64_t copiados = 0;
  bool ok = true;
  while (ok && copiados < tam) {
    const size_t n = std::fread(buf.data(), 1, (size_t)std::min<int64_t>((int64_t)buf.size(), tam - copiados), fp);
    if (n == 0) break;
    if (!f.PonTokenBin(buf.data(), (int)n)) {
      Error_Fichero_Lengua(error, 51, nombre.c_str());
      ok = false;
    }
    copiados += (int64_t)n;
  }
  std::fclose(fp);
  return ok && copiados == tam;
}

bool TVolGPS::Guarda_IGC(TFicheroQRB& f, DString& error, bool firma, TMonitorProc*) {
  try {
    if (firma && firma_ajena.strlen()) {
      if (!f.PonTokenBin(firma_ajena.c_str(), firma_ajena.strlen())) {
        Error_Fichero_Lengua(error, 51, nombre.c_str());
        return false;
      }
      TeGuarde();
      return true;
    }
    if (firma && firma_ajena_fichero.strlen()) {
      if (Copia_Fichero_Firmado(f, error)) {
        TeGuarde();
        return true;
      }
      if (error.strlen()) return false;
      // The signed file changed on disk or is gone: its signature no longer covers what is
      // kept here, and the flight is written without it.
      CancelaFirmaIGC_ModifPuntos();
    }
    TDatosFirmaIGC_md5_FicheroQRB acumulador;
    const bool propia = firma && firma_propia;
    THookEscrituraQRB hook = f.HookEscritura;
    void* datos_hook = f.DatosHook;
    if (propia) acumulador.ConnectToFitx(f);
    const bool ok = Guarda_IGC_2(f, error);
    if (propia) {
      f.HookEscritura = hook;
      f.DatosHook = datos_hook;
    }
    if (!ok) return false;
    if (firma && vuelo_firmado) {
      if (firma_propia) texto_firma = acumulador.Fin();
      if (texto_firma.strlen() && !f.PonTokenBin(texto_firma.c_str(), texto_firma.strlen())) {
        Error_Fichero_Lengua(error, 51, nombre.c_str());
        return false;
      }
    }
    TeGuarde();
    return true;
  } catch (...) {
    error = "Undef error in TVolGPS::Guarda_IGC";
    return false;
  }
}

bool TVolGPS::Guarda_IGC(DString& error, bool firma, TMonitorProc* monitor) {
  if (!Ext_Es(nombre.extension(), "IGC")) nombre.Cambia_Ext("IGC");
  // The safe replace: the old flight stays under its name until the whole new one, forced to
  // the disk, is renamed over it; the temporary file is noted so that a kill leaves nothing.
  TFicheroQRB f;
  if (!f.Abre(nombre, mfEscritura | mfTexto | mfSinBOM | mfTemporal, nullptr)) {
    Error_Fichero_Lengua(error, 51, nombre.c_str());
    return false;
  }
  const bool ok = Guarda_IGC(f, error, firma, monitor);
  DString e;
  if (!f.CierraEx(ok, &e)) {
    if (ok) {
      Error_Fichero_Lengua(error, 51, nombre.c_str());
      if (e.strlen() > 0) error << " (" << e.c_str() << ")";
    }
    return false;
  }
  // A signed copy now stands under the flight's name: it is the file kept by reference.
  if (ok && firma && firma_ajena_fichero.strlen()) {
    const int64_t tam = firma_ajena_tam;
    Olvida_Firma_Ajena();
    Referencia_Fichero_Firmado(nombre, tam);
  }
  return ok;
}

// The live save of a flight recorder file: the whole flight the first time, then the new
// points over the previous G line, which is written again after them.
bool TVolGPS::Guarda_Vivo_IGC(DString& error, bool primera, int& escritos) {
  TDatosFirmaIGC_md5_FicheroQRB* a = acumulador_firma;
  const bool encima = !primera && a && a->posicion >= 1;
  TFicheroQRB f;
  const int modo = encima ? (mfLectura | mfActualizar | mfTexto | mfSinBOM)
                          : (mfAnyadir | mfTexto | mfSinBOM);
  if (!f.Abre(nombre, modo, nullptr) || (encima && !f.Posicionate64(a->posicion))) {
    Error_Fichero_Lengua(error, 51, nombre.c_str());
    return false;
  }
  if (a) a->ConnectToFitx(f);
  if (primera) {
    if (a) a->Reset();
    if (!Guarda_IGC(f, error, false, nullptr)) {
      TDatosFirmaIGC_md5_FicheroQRB::DisconnectFitx(f);
      f.Cierra();
      return false;
    }
    escritos = puntos.Numero();
  } else {
    int i = Posicion_Tiempo(ultimo_guardado, false);
    if (i < 0) i = puntos.Numero() - 1;
    TTemps64_UTC t(ultimo_guardado.Segs1970());
    DString p, s;
    for (int k = i + 1; k < puntos.Numero(); k++) {
      if (!puntos.Existe(k)) continue;
      const double antes = t.segs;
      if (!puntos[k].Guarda_IGC(p, *campos_punt, t, error, nombre.c_str())) {
        error << " >>np=" << k;
        TDatosFirmaIGC_md5_FicheroQRB::DisconnectFitx(f);
        f.Cierra();
        return false;
      }
      Quita_Fecha_Continua(p, antes, t.segs);
      s << p;
      escritos++;
    }
    f.PonTokenBin(s.c_str(), s.strlen());
  }
  TDatosFirmaIGC_md5_FicheroQRB::DisconnectFitx(f);
  if (a) {
    // The G line stays out of the digest: the next save writes over it.
    a->posicion = (int)f.PosActual64();
    DString g = a->Fin();
    g << "\r\n";
    f.PonTokenBin(g.c_str(), g.strlen());
  }
  DString e;
  if (!f.CierraEx(true, &e)) {
    Error_Fichero_Lengua(error, 51, nombre.c_str());
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- names

int charIGC_to_int(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

bool TVolGPS::Verifica_Nombre_IGC_reducido() const {
  DString n = nombre.nom_fitx_ext();
  const int punto = n.strchr_inv('.');
  if (punto >= 0) n = n.Mid(0, punto);
  if (n.strlen() != 8) return false;
  const TTempsLocal l = Hora__Salida_Local();
  return charIGC_to_int(n[0]) == ((l.anyo % 10) + 10) % 10 && charIGC_to_int(n[1]) == l.mes &&
         charIGC_to_int(n[2]) == l.dia;
}

bool Set_Nuevo_Nombre_Nuevo_IGC_Largo(TStringNomFitx& nombre, const char* carpeta,
                                      TTempsLocal& inicio, const DString&) {
  const DString id = Config.tracks.Default_IGC_Name.Get();
  const char* ext = Config.tracks.DefaultTrackFormat.Get() == 1 ? ".TRK" : ".IGC";
  TStringNomFitx anterior;
  bool tomado = false;
  for (int n = 1; n <= 98 && !tomado; n++) {
    DString base;
    base.Dsprintf("%04d-%02d-%02d-KWZ-%s-%02d", inicio.anyo, inicio.mes, inicio.dia, id.c_str(), n);
    base << ext;
    TStringNomFitx t(carpeta ? carpeta : "");
    if (t.strlen() && t[t.strlen() - 1] != '/') t << "/";
    t << base;
    std::error_code e;
    if (std::filesystem::exists(t.c_str(), e)) {
      anterior = t;
    } else {
      nombre = t;
      tomado = true;
    }
  }
  bool nuevo = true;
  const float ventana = Config.tracks.AppendPreviousTrackTime.Get();
  if (ventana > 0 && anterior.strlen()) {
    TVolGPS previo(nullptr);
    DString error;
    if (previo.LeeEx(anterior, error, nullptr, false, nullptr) && previo.NumeroPuntos() > 0) {
      const TTempsLocal ultimo = previo.Temps_Punt_Local(previo.NumeroPuntos() - 1);
      if (inicio.Segs1970() - ultimo.Segs1970() < ventana) {
        nombre = anterior;
        nuevo = false;
      }
    }
  }
  if (ventana < 0) Config.tracks.AppendPreviousTrackTime = -ventana;
  return nuevo;
}

// ---------------------------------------------------------------- declared task

void TVolGPS::Lee_Registro_C_IGC(const char* linea, bool primera) {
  if (!tarea) tarea = new TRuta(this);
  tarea->Lee_Ruta_IGC_C(DString(linea), primera);
  recalcular = true;
}

void TVolGPS::Libera_IGC() {
  delete acumulador_firma;
  acumulador_firma = nullptr;
  delete tarea;
  tarea = nullptr;
  delete ruta_olc;
  ruta_olc = nullptr;
}

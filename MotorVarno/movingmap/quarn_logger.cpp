/*
 * Formats navigation events as text lines and appends them to one log file per local day. Each
 * logging method builds its own part of the line and passes it to Escribe, which puts the stamp
 * from Head in front and writes the whole through Log. Head is also where the file changes when
 * the local day does. Until InitLogger has opened a file, lines are dropped. The lock is recursive
 * because Escribe holds it while Head and Abre take it again.
 */
#include "MotorVarno/movingmap/quarn_logger.h"

#include <cmath>
#include <cstdio>

#include "ModulosComunes/config/idioma.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"

static TQuarnLogger logger_global;
TQuarnLogger* QuarnLogger = &logger_global;

namespace {

bool Mismo_Dia(const TTempsLocal& a, const TTempsLocal& b) {
  return a.dia == b.dia && a.mes == b.mes && a.anyo == b.anyo;
}

// Shared by all loggers; while it is null, or when it reports no value, Campo reads every field as
// 0.
bool (*lee_campo)(TDatos_Varnoxis*, int, double&) = nullptr;

double Campo(TDatos_Varnoxis* d, int campo) {
  double v = 0;
  if (!lee_campo || !lee_campo(d, campo, v)) return 0;
  return v;
}

}  // namespace

TQuarnLogger::~TQuarnLogger() { Cierra(); }

void TQuarnLogger::Enlaza_Campos(bool (*campo)(TDatos_Varnoxis*, int, double&)) { lee_campo = campo; }

void TQuarnLogger::Ahora(TTempsLocal& t) const {
  if (reloj)
    reloj(t);
  else
    t.Set_Ahora();
}

void TQuarnLogger::Cierra() {
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  delete Log;
  Log = nullptr;
}

void TQuarnLogger::Abre(const TTempsLocal& dia) {
  Cierra();
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  // Head compares this day with the present one to decide when to open the next file.
  Dia_Log = dia;
  DString base = TStringNomFitx::Ret_Path_AppData();
  if (!base.strlen()) base = TStringNomFitx::Ret_Path_Exe();
  TStringNomFitx carpeta;
  carpeta.Set_Path_y_Fitx(base.c_str(), "log");
  TFitxUtils::Crea_Carpeta(carpeta.c_str());
  char nombre[32];
  std::snprintf(nombre, sizeof nombre, "data%4d%02d%02d.txt", dia.anyo, dia.mes, dia.dia);
  TStringNomFitx f;
  f.Set_Path_y_Fitx(carpeta.c_str(), nombre);
  // This log must not become the common log of the foundation code.
  TRegistra* comun = TRegistra::Comun();
  Log = new TRegistra(f.c_str(), true, true, true, true);
  TRegistra::SetComun(comun);
}

void TQuarnLogger::InitLogger() {
  TTempsLocal hoy;
  Ahora(hoy);
  Abre(hoy);
}

bool TQuarnLogger::UsaBoolLogger(int) const {
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  return Log != nullptr;
}

void TQuarnLogger::Head(DString& linea) {
  TTempsLocal ahora;
  Ahora(ahora);
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo);
    // Only an open log changes file here, so asking for a header never starts logging. The first
    // line after midnight closes the old file and goes into the new one.
    if (Log && !Mismo_Dia(ahora, Dia_Log)) Abre(ahora);
  }
  char fecha[32];
  std::snprintf(fecha, sizeof fecha, "%02d%02d%04d", ahora.dia, ahora.mes, ahora.anyo);
  DString hora;
  ahora.A_str_Hora(hora, true, true, true, false);
  linea << "QNV" << Id_Dispositivo << " " << fecha << " " << hora << " ";
}

void TQuarnLogger::Escribe(const DString& resto) {
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  if (!Log) return;
  DString linea;
  Head(linea);
  linea << resto;
  // Head may have deleted the log and opened another, so the member is read again here; a pointer
  // kept from before the call could dangle.
  if (Log) Log->Reg(linea.c_str(), false);
}

void TQuarnLogger::SetNDIdentifier(DString& id) {
  const int n = id.strlen();
  if (n < 3) {
    Id_Dispositivo = "";
    return;
  }
  // With 15 characters the part starts at 8 and takes 4, leaving out the last 3. With 5 characters
  // it starts at 0 and takes 2, and with 3 the result is empty.
  const int desde = n - 7 < 0 ? 0 : n - 7;
  Id_Dispositivo = id.Mid(desde, n - 3 - desde);
}

void TQuarnLogger::SetWarningCode(char letra, int n) {
  if (letra == 'E' && n == 1) return;
  char codigo[16];
  std::snprintf(codigo, sizeof codigo, "%c%03d", letra, n);
  std::lock_guard<std::recursive_mutex> g(cerrojo);
  Codigo_Aviso = codigo;
}

void TQuarnLogger::LogJourneyStart(bool a, bool b, int n) {
  char t[64];
  // For n 7 with a true and b false the text is "J JOU0007 Y S ".
  std::snprintf(t, sizeof t, "J JOU%04d %s%s", n, a ? "Y " : "N ", b ? "F " : "S ");
  Escribe(DString(t));
}

void TQuarnLogger::LogJourneyEnd(int n) {
  char t[32];
  std::snprintf(t, sizeof t, "J JOU%04d E ", n);
  Escribe(DString(t));
}

void TQuarnLogger::LogNavigationMode(int modo) {
  DString t("M ");
  // Mode 0 is written as 2 and every other mode as 3.
  t << (modo != 0 ? 3 : 2);
  Escribe(t);
}

void TQuarnLogger::LogRouteRecalculated(int n) {
  char t[32];
  std::snprintf(t, sizeof t, "R %02d", n);
  Escribe(DString(t));
}

void TQuarnLogger::LogFunctionOnOff(bool on, int n, bool i) {
  char t[32];
  // Switching on function 12 with i false gives "F 0012v1".
  std::snprintf(t, sizeof t, "F %04d%c%01d", n, i ? 'i' : 'v', on ? 1 : 0);
  Escribe(DString(t));
}

void TQuarnLogger::LogWarningMessage(DString texto) {
  DString t("W ");
  t << texto;
  Escribe(t);
}

const char* TQuarnLogger::Rumbo_Texto(double r) {
  // Each word covers 45 degrees centred on its direction, so the limits are odd multiples of 22.5
  // degrees. A course of 1.0 (57.3 degrees) lies under 3 * p8 (67.5) and gives NE. The last part
  // of the turn is north again, hence the second N test; beyond a full turn the word is blank.
  const double p8 = M_PI / 8;
  if (r < p8) return "N  ";
  if (r < 3 * p8) return "NE ";
  if (r < 5 * p8) return "E  ";
  if (r < 7 * p8) return "SE  ";
  if (r < 9 * p8) return "S  ";
  if (r < 11 * p8) return "SW ";
  if (r < 13 * p8) return "W  ";
  if (r < 15 * p8) return "NW ";
  if (r <= 2 * M_PI) return "N ";
  return "  ";
}

void TQuarnLogger::LogRouteData(TDatos_Varnoxis* d) {
  if (!UsaBoolLogger(0)) return;
  // Negative values of fields 90, 21 and 99 are written as 0, which keeps a minus sign out of the
  // columns.
  auto pos = [](double v) { return v < 0 ? 0 : v; };
  char t[160];
  // The factor 3.6 turns metres per second into km/h: 10 in field 21 is written as 036.00. The
  // first two fields carry their sign and are padded to ten characters, so 41.5 becomes
  // +041.50000.
  std::snprintf(t, sizeof t, "T %+010.5f %+010.5f %02.0f %06.2f %03.0f %02.0f %s", Campo(d, 198), Campo(d, 199),
                pos(Campo(d, 90)), pos(Campo(d, 21)) * 3.6, pos(Campo(d, 99)) * 3.6, Campo(d, 218),
                Rumbo_Texto(Campo(d, 22)));
  Escribe(DString(t));
}

void TQuarnLogger::NewTrackPoint(TDatos_Varnoxis* d) {
  // Leaving before the time is noted means that points met while logging is off do not delay the
  // first one written later.
  if (!UsaBoolLogger(0)) return;
  TTempsLocal ahora;
  Ahora(ahora);
  {
    std::lock_guard<std::recursive_mutex> g(cerrojo);
    // The interval runs from the last point accepted, not the last one offered: of points at 0, 5
    // and 10 s, those at 0 and 10 are written.
    if (!Ultimo_Punto.Es_NULL() && ahora - Ultimo_Punto < 9.9) return;
    Ultimo_Punto = ahora;
  }
  LogRouteData(d);
}

void Enlaza_QuarnLogger_Idioma() {
  TIdiomaDef::Set_Aviso_Codigo([](char letra, int n) {
    if (QuarnLogger) QuarnLogger->SetWarningCode(letra, n);
  });
}

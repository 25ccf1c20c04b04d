#include "ModulosComunes/sistema/registra.h"

#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/tiempo/tiempo.h"

std::atomic<TRegistra*> TRegistra::comun{nullptr};

namespace {

const char kErrorRotacion[] = "Can\xC2\xB4t open file REGISTRA to write";

}  // namespace

TRegistra::TRegistra(const char* nombre_, bool noHeaders, bool keepFolder, bool noRotation,
                     bool numbered)
    : sinCabeceras(noHeaders),
      mantieneCarpeta(keepFolder),
      sinRotacion(noRotation),
      numerados(numbered),
      fichero(new TFicheroQRB),
      nombre(nombre_) {
  TRegistra* nadie = nullptr;
  comun.compare_exchange_strong(nadie, this);
  Init();
}

TRegistra::~TRegistra() {
  // The closing mark is written even when the last entry closed the file, so every run of a
  // log with headers ends with "End".
  if (!sinCabeceras && activo) {
    try {
      Reg("End\r\n", true);
    } catch (...) {
    }
  }
  TRegistra* yo = this;
  comun.compare_exchange_strong(yo, nullptr);
  delete seccion;
  seccion = nullptr;
  fichero->CierraEx(true, nullptr);
  delete fichero;
}

void TRegistra::Init() {
  if (!seccion) seccion = new TCriticalSectionQRB;
  TCriticalSectionQRBEntra dentro(seccion);
  if (!mantieneCarpeta || nombre.strlen() == 0) nombre.Set_Path_AppData();
  nombre_old_listo = false;
  activo = true;
  tick_inicio = GetTickCount();
  if (!sinCabeceras) {
    // Written with the first entry that reaches the file: at static start-up no folder is
    // known yet, and the banner must still open the log.
    cabecera_pendiente = true;
    Reg(nullptr, false);
  }
}

DString TRegistra::Hora_Actual() {
  TTempsUTC utc;
  utc.Set_Ahora();
  TTempsLocal t(utc);
  DString s;
  s.Dsprintf("%d-%02d-%02d %02d:%02d:%02d", t.anyo, t.mes, t.dia, t.hora, t.minuto,
             int(t.segundos));
  return s;
}

TRegistra& TRegistra::operator<<(const char* texto) {
  Reg(texto, false);
  return *this;
}

TRegistra& TRegistra::operator<<(char c) {
  char s[2] = {c, 0};
  Reg(s, false);
  return *this;
}

TRegistra& TRegistra::operator<<(int n) {
  DString s;
  s << n;
  Reg(s, false);
  return *this;
}

// After opening (the log's own file or a numbered one): raw text, written at the end.
void TRegistra::PreparaFichero() {
  fichero->SeparadorSalida = 0;
  fichero->Posicionate64(fichero->FileSize64());
}

bool TRegistra::AbreFichero() {
  if (fichero->Abre(nombre, mfLectura | mfActualizar | mfTexto) ||
      fichero->Abre(nombre, mfEscritura | mfActualizar | mfTexto)) {
    PreparaFichero();
    return true;
  }
  return false;
}

// name-NN.ext: the last existing one is continued, or the first free one is made.
bool TRegistra::AbreNumerado() {
  TStringNomFitx base(nombre);
  DString sinext = nombre.nom_fitx_sinext();
  DString ext = nombre.extension();
  auto Numerado = [&](int n) {
    TStringNomFitx r(base);
    DString f;
    f.Dsprintf("%s-%02d", sinext.c_str(), n);
    if (ext.strlen() > 0) f << "." << ext;
    r.Set_nom_fitx_ext(f);
    return r;
  };
  int n = 1;
  while (n <= 99 && TFitxUtils::Verifica_Existencia_Archivo_1(Numerado(n))) n++;
  bool ok = false;
  if (n > 1) ok = fichero->Abre(Numerado(n - 1), mfLectura | mfActualizar | mfTexto);
  if (!ok && n <= 99) ok = fichero->Abre(Numerado(n), mfEscritura | mfActualizar | mfTexto);
  if (ok) PreparaFichero();
  return ok;
}

void TRegistra::Rota() {
  TFitxUtils::Delete_File(nombre_old);
  TFitxUtils::Move_File(nombre, nombre_old);
  TFicheroQRB nuevo;
  if (!nuevo.Abre(nombre, mfEscritura | mfBinario)) throw kErrorRotacion;
  nuevo.PonTokenBin(" ", 1);
  nuevo.CierraEx(true, nullptr);
}

void TRegistra::Reg(const char* texto, bool stamp) {
  if (!activo || !seccion) return;
  TCriticalSectionQRBEntra dentro(seccion);

  if (!nombre_old_listo) {
    if ((!mantieneCarpeta || nombre.strlen() == 0) && !nombre.Set_Path_AppData()) return;
    nombre_old = nombre;
    nombre_old.Cambia_Ext(".OLD");
    nombre_old_listo = true;
  }

  if (!fichero->Abierto()) {
    if (!AbreFichero()) {
      // The entry is dropped either way; a numbered log takes the next one in another file.
      if (numerados) AbreNumerado();
      return;
    }
  }

  DString entrada;
  // An entry of several lines (the banner is one) closes the file after it.
  bool cerrar = numerados || (texto && std::strchr(texto, '\n'));
  if (cabecera_pendiente) {
    cerrar = true;
    entrada << "\r\n";
    for (int i = 0; i < 64; i++) entrada << '*';
    entrada << "\r\n" << Hora_Actual() << " Start\r\n";
    cabecera_pendiente = false;
  }
  if (texto) {
    entrada << "\r\n";
    if (stamp) {
      entrada << Hora_Actual() << "  ";
      for (int i = 0; i < Indentacion; i++) entrada << "   ";
    }
    entrada << texto;
  }
  if (entrada.strlen() == 0) return;
  fichero->PonTokenBin(entrada.c_str(), entrada.strlen());
  fichero->Flush();

  int64_t p = fichero->PosActual64();
  if (p >= TamanyoMaximo) {
    if (cerrar || !sinRotacion) fichero->CierraEx(true, nullptr);
    if (!sinRotacion) Rota();
  } else if (cerrar) {
    fichero->CierraEx(true, nullptr);
  }
}

void RegistraComun(const char* texto, bool stamp) {
  if (TRegistra* r = TRegistra::Comun()) r->Reg(texto, stamp);
}

#include "MotorVarno/movingmap/thread_pitidos.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_vistas.h"
#include "MotorVarno/config/config_gps.h"

TThreadPitidos ThreadPitidos;

namespace {

// The button click sounds too often to be logged.
bool Es_Click(const TStringNomFitx& f) { return std::strstr(f.c_str() ? f.c_str() : "", "soundButton.wav") != nullptr; }

const char* Base_Aviso(int codigo) {
  switch (codigo) {
    case 1: return "posokgps";
    case 2: return "conngps";
    case 3: return "discgps";
    case 4: return "noposgps";
    case 5: return "errorgps";
    default: return "";
  }
}

}  // namespace

TThreadPitidos::TThreadPitidos() : TThreadQRB("TThreadPitidos") {}

TThreadPitidos::~TThreadPitidos() {
  if (reproductor) reproductor->Release();
  if (iniciado) {
    parar = true;
    despierta.SetEvent();
    for (int i = 0; i < 100 && !terminado; i++) Sleep(100);
    if (terminado) Espera();
  }
  cola.Vacia(true);
  if (carpeta_temporal.strlen()) {
    // The sounds taken out of containers go with the run.
    TStringNomFitx patron;
    patron.Set_Path_y_Fitx(carpeta_temporal.c_str(), "*.*");
    TIteradorFitx it(patron);
    while (it.Siguiente())
      if (!it.Es_Carpeta()) TFitxUtils::Delete_File(it.c_str());
  }
}

int TThreadPitidos::Volumen_Tipo(TEnumTipoWav tipo) {
  const int v = Config.vistas.Volumen.Get();
  switch (tipo) {
    case 1: return v * Config.vistas.Volumen_Clicks.Get() / 100;
    case 2: return v * Config.vistas.Volumen_Voces.Get() / 100;
    case 3: return v * Config.vistas.Volumen_Alarmas.Get() / 100;
    default: return v;
  }
}

bool TThreadPitidos::Es_WAV(const char* fichero) {
  if (!fichero || !*fichero) return false;
  FILE* f = std::fopen(fichero, "rb");
  if (!f) return false;
  unsigned char c[12] = {};
  const size_t n = std::fread(c, 1, sizeof c, f);
  std::fclose(f);
  return n == sizeof c && std::memcmp(c, "RIFF", 4) == 0 && std::memcmp(c + 8, "WAVE", 4) == 0;
}

bool TThreadPitidos::GetSoundMute() const { return Config.vistas.Volumen_Mute.Get(); }
void TThreadPitidos::SetSoundMute(bool m) { Config.vistas.Volumen_Mute = m; }
int TThreadPitidos::GetSoundVolume() const { return Config.vistas.Volumen.Get(); }
void TThreadPitidos::SetSoundVolume(int v) { Config.vistas.Volumen = v; }

void TThreadPitidos::Anota(const TStringNomFitx& f, TEnumTipoWav tipo, TEnumSubtipoWav subtipo) {
  pedidos++;
  std::string linea = f.c_str() ? f.c_str() : "";
  linea += " " + std::to_string(tipo) + " " + std::to_string(subtipo);
  std::lock_guard<std::mutex> l(cerrojo);
  if ((int)recientes.size() >= kMaxRecientes) recientes.erase(recientes.begin());
  recientes.push_back(linea);
}

bool TThreadPitidos::Ejecuta_WAV(const TStringNomFitx& fichero, bool, TEnumTipoWav tipo, TEnumSubtipoWav subtipo) {
  if (!Es_Click(fichero)) {
    DString t;
    t.Dsprintf("*** Playing the sound %s", fichero.c_str() ? fichero.c_str() : "");
    RegistraComun(t.c_str(), true);
  }
  TStringNomFitx f(fichero);
  TrataMultipleFiles(f);
  if (GetSoundMute()) return true;
  Anota(f, tipo, subtipo);
  if (reproductor) return reproductor->Play(f, Volumen_Tipo(tipo));
  return true;
}

bool TThreadPitidos::Ejecuta_WAVs(Vector<TStringNomFitx>& ficheros, bool, TEnumTipoWav tipo, TEnumSubtipoWav subtipo) {
  RegistraComun("*** Ejecuta_WAVs (salen al reves):", false);
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    DString t;
    t.Dsprintf("  >>>>>>> %s", ficheros[i].c_str());
    RegistraComun(t.c_str(), false);
  }
  if (!GetSoundMute() && ficheros.Numero() > 0) {
    for (int i = 0; i < ficheros.Numero(); i++)
      if (ficheros.Existe(i)) Anota(ficheros[i], tipo, subtipo);
    if (reproductor) return reproductor->Play(ficheros, Volumen_Tipo(tipo));
  }
  RegistraComun("*** Ejecuta_WAVs (salen al reves) }}}}", false);
  return true;
}

TTempsUTC TThreadPitidos::Ultimo_Aviso() const {
  std::lock_guard<std::mutex> l(cerrojo);
  return ultimo_aviso;
}

void TThreadPitidos::AvisoVoz(int codigo) {
  avisos++;
  {
    std::lock_guard<std::mutex> l(cerrojo);
    ultimo_aviso.Set_Ahora();
  }
  DString nombre(Base_Aviso(codigo));
  const int idioma = Config.general.num_idioma.Get();
  nombre << (idioma == 1 || idioma == 8 ? "_es" : "_en") << ".wav";
  TStringNomFitx carpeta, f;
  carpeta.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols/sounds");
  f.Set_Path_y_Fitx(carpeta.c_str(), nombre.c_str());
  if (TFitxUtils::Verifica_Existencia_Archivo(f.c_str())) Ejecuta_WAV(f, false, 0, 3);
}

bool TThreadPitidos::TrataMultipleFiles(TStringNomFitx& fichero) {
  if (!fichero.strlen() || !TFitxUtils::Pertenece_MultipleFile(fichero)) return false;
  // Only an entry of a container file: a plain file in a folder stays where it is.
  const TStringNomFitx contenedor = fichero.MainFile();
  struct stat st;
  TVirtualFatMultipleFiles* gestor = Get_MultipleFiles_Manager();
  if (stat(contenedor.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !gestor || !gestor->Smell(contenedor))
    return false;
  const DString miembro = fichero.SubFile();
  // The member's name comes from the container: it must not lead out of the folder.
  if (!miembro.strlen() || std::strchr(miembro.c_str(), '/') || std::strstr(miembro.c_str(), "..")) return false;
  TStringNomFitx carpeta;
  {
    std::lock_guard<std::mutex> l(cerrojo);
    if (!carpeta_temporal.strlen()) {
      const DString app = TStringNomFitx::Ret_Path_AppData();
      TFitxUtils::Crea_Carpeta(app.c_str());
      TStringNomFitx symbols;
      symbols.Set_Path_y_Fitx(app.c_str(), "symbols");
      TFitxUtils::Crea_Carpeta(symbols.c_str());
      carpeta_temporal.Set_Path_y_Fitx(symbols.c_str(), "temp");
      TFitxUtils::Crea_Carpeta(carpeta_temporal.c_str());
      chmod(carpeta_temporal.c_str(), 0700);
    }
    carpeta = carpeta_temporal;
  }
  TStringNomFitx destino;
  destino.Set_Path_y_Fitx(carpeta.c_str(), miembro.c_str());
  DString error;
  if (!TFitxUtils::Copy(fichero.c_str(), destino.c_str(), error, true)) return false;
  fichero = destino;
  return true;
}

void TThreadPitidos::Start_Vario(double valor, int a, int b) {
  bool despertar;
  {
    std::lock_guard<std::mutex> l(cerrojo);
    despertar = vario < 1;
    vario = valor;
    vario_a = a;
    vario_b = b;
  }
  if (!iniciado.exchange(true)) Start();
  if (despertar) despierta.SetEvent();
}

void TThreadPitidos::End_Vario() {
  std::lock_guard<std::mutex> l(cerrojo);
  vario = 0;
  repite = false;
}

int TThreadPitidos::Run() {
  try {
    while (true) {
      despierta.WaitForSingleObject(-1);
      if (parar) break;
      for (;;) {
        Vector<TWavConTipo> copia{10, 10};
        {
          std::lock_guard<std::mutex> l(cerrojo);
          for (int i = 0; i < cola.Numero(); i++)
            if (cola.Existe(i)) copia.Anyade(cola[i]);
        }
        for (int i = 0; i < copia.Numero() && !parar; i++) {
          // A player would play each entry at its kind's volume; there is none here.
          if (!Config.vistas.Volumen_Hardware.Get() && copia[i].Tipo != 9) (void)Volumen_Tipo(copia[i].Tipo);
        }
        bool otra;
        {
          std::lock_guard<std::mutex> l(cerrojo);
          otra = repite && !parar;
        }
        if (!otra) break;
        for (int t = 0; t < 2000 && !parar; t += 50) Sleep(50);
      }
      if (parar) break;
    }
  } catch (...) {
  }
  return 0;
}

void TThreadPitidos::Click(int) {
  if (!GetSoundMute()) pedidos++;
}

std::vector<std::string> TThreadPitidos::Recientes() const {
  std::lock_guard<std::mutex> l(cerrojo);
  return recientes;
}

void TThreadPitidos::Olvida_Recientes() {
  std::lock_guard<std::mutex> l(cerrojo);
  recientes.clear();
}

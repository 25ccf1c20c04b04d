// The download worker and its queue.
#include "ModulosComunes/internet/Thread_FileDownload.h"

#include <cstdio>
#include <cstring>
#include <exception>

TThreadFileDownload* ThreadFileDownload = new TThreadFileDownload;

namespace {

const char kMarcaError[] = "ERROR=";

// A server that refuses a file answers "ERROR=" and its reason instead of the file.
bool EsRespuestaError(const char* texto, DString& error) {
  if (std::strncmp(texto, kMarcaError, 6) != 0) return false;
  error = texto + 6;
  return true;
}

// The same answer when it arrived as the downloaded file itself.
bool FicheroEsError(const TStringNomFitx& nombre, DString& error) {
  FILE* f = std::fopen(nombre.c_str(), "rb");
  if (!f) return false;
  char b[4097];
  size_t n = std::fread(b, 1, sizeof b - 1, f);
  std::fclose(f);
  b[n] = 0;
  return EsRespuestaError(b, error);
}

}  // namespace

TThreadFileDownload::TThreadFileDownload() : TThreadQRB("TThreadFileDownload"), evento(new TEventQRB), cola(5, 5) {}

TThreadFileDownload::~TThreadFileDownload() {
  acabar = true;
  monitor.Cancelar();  // the transfer in progress stops at its next block
  evento->SetEvent();
  Espera();  // at once when the worker never started
  delete evento;
  evento = nullptr;
}

void TThreadFileDownload::Init() {
  TCriticalSectionQRBEntra l(seccion);
  if (iniciado || acabar) return;
  acabado = false;
  iniciado = true;
  if (!Start()) iniciado = false;
}

void TThreadFileDownload::DownLoadFile(TStringNomFitx& file, DString& url, DString& fields,
                                       TFuncDownloadCallback callback, void* user, bool solo_https) {
  {
    TCriticalSectionQRBEntra l(seccion);
    TDownloadDataThread& job = cola.Anyade(0);
    job.data.url = url;
    job.data.campos = fields;
    job.data.fichero = file;
    job.data.descarga = true;
    job.data.solo_https = solo_https;
    job.callback = callback;
    job.user = user;
  }
  Init();
  evento->SetEvent();
}

void TThreadFileDownload::Cancel() {
  if (!iniciado || !descargando) return;
  evento->SetEvent();
  for (int i = 0; i < 100 && descargando; i++) Sleep(100);
}

void TThreadFileDownload::GetStringState(DString& text) {
  if (!iniciado) text << " NoIniciado ";
  if (acabar) text << " Acabar ";
  if (acabado) text << " Acabado ";
  if (descargando) text << " Descargando ";
  if (error.strlen()) text << "Err:" << error;
}

bool TThreadFileDownload::ColaVacia() {
  TCriticalSectionQRBEntra l(seccion);
  return cola.Numero() == 0;
}

void TThreadFileDownload::Procesa(TDownloadDataThread& job) {
  TDownloadData& d = job.data;
  const TStringNomFitx final_(d.fichero);
  TStringNomFitx part(final_);
  part << ".part";
  d.fichero = part;
  DString err;
  bool ok = false;
  try {
    if (d.descarga && final_.strlen()) {
      // Through the client directly, so that the monitor can cancel the transfer.
      TInternetQRB cliente(d.texto_a.c_str(), d.texto_b.c_str(), nullptr);
      cliente.solo_https = d.solo_https;
      ok = cliente.DescargaHTTP_QRB_File(d.url.c_str(), part, err, &monitor, nullptr, nullptr, true, &d.respuesta);
      if (!ok && !err.strlen() && monitor.HayStop()) err = "Cancelled";
    } else {
      ok = TInternetQRB::FuncDownloadData(&d, err, &monitor);
    }
    if (ok && (EsRespuestaError(d.respuesta.c_str(), err) || (final_.strlen() && FicheroEsError(part, err))))
      ok = false;
    if (ok && final_.strlen()) {
      // rename replaces the old file in one step: readers see the old or the new file, whole.
      if (std::rename(part.c_str(), final_.c_str()) != 0) {
        ok = false;
        err = "Error saving local file ";
        err << final_;
      }
    }
  } catch (DString& e) {
    ok = false;
    err = e;
  } catch (std::exception& e) {
    ok = false;
    err = e.what();
  } catch (...) {
    ok = false;
    err = "Error downloading the file.";
  }
  if (!ok && final_.strlen()) std::remove(part.c_str());
  d.fichero = final_;
  if (job.callback) {
    try {
      job.callback(job.user, d, err, ok);
    } catch (...) {
      // One caller's faulty callback does not stop the downloads of the others.
    }
  }
}

int TThreadFileDownload::Run() {
  while (!acabar) {
    if (ColaVacia()) evento->WaitForSingleObject(-1);
    if (acabar) break;
    descargando = true;
    while (!acabar) {
      TDownloadDataThread* job;
      {
        TCriticalSectionQRBEntra l(seccion);
        if (cola.Numero() == 0) break;
        // New jobs go in at position 0, so this one stays the last while it runs.
        job = &cola[cola.Origen() + cola.Numero() - 1];
      }
      Procesa(*job);
      TCriticalSectionQRBEntra l(seccion);
      cola.EliminaP(job);
    }
    descargando = false;
  }
  acabado = true;
  iniciado = false;
  return 0;
}

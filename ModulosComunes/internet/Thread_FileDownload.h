#pragma once
// Background downloads: one worker thread fetches queued files into "<target>.part", puts each
// in place only when it arrived whole and well, and reports through the job's callback (on the
// worker thread).
#include <atomic>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"

typedef void (*TFuncDownloadCallback)(void* user, TDownloadData& job, DString& error, bool ok);

// One queued job.
struct TDownloadDataThread {
  TDownloadData data;
  TFuncDownloadCallback callback = nullptr;
  void* user = nullptr;
};

class TThreadFileDownload : public TThreadQRB {
 public:
  // Written by one thread and read by the other while it waits.
  std::atomic<bool> iniciado{false};     // started and not ended normally
  std::atomic<bool> acabar{false};       // the owner asked the worker to end
  std::atomic<bool> acabado{false};      // the worker has ended
  std::atomic<bool> descargando{false};  // working through the queue
  TEventQRB* evento;
  DString error;
  // New jobs at position 0, the worker takes the last: jobs run in the order queued.
  Vector<TDownloadDataThread> cola;
  TCriticalSectionQRB seccion;  // guards cola; never held during a transfer or a callback

  TThreadFileDownload();
  // Ends the worker: the transfer in progress is cancelled, the thread joined, queued jobs
  // dropped without callback.
  ~TThreadFileDownload() override;

  // Queues a download of url into file (fields goes with the job but downloads ignore it),
  // starts the worker when needed and wakes it; returns at once.
  // solo_https: the transfer and its redirects use https only.
  void DownLoadFile(TStringNomFitx& file, DString& url, DString& fields, TFuncDownloadCallback callback,
                    void* user, bool solo_https = false);
  // Starts the worker when it is not started.
  void Init();
  // Wakes a working worker and waits up to 10 s for it to empty the queue.
  void Cancel();
  void GetStringState(DString& text);

  int Run() override;

 private:
  void Procesa(TDownloadDataThread& job);
  bool ColaVacia();
  // Cancels the transfer in progress at destruction.
  TMonitorProc monitor;
};

// The program's download thread (created at start-up, started on first use, deleted at exit).
extern TThreadFileDownload* ThreadFileDownload;

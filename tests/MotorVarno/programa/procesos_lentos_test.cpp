// Slow processes through a host of the test's own: a spy window function and message box.
#include "MotorVarno/programa/procesos_lentos.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/internet/DropBoxClient.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"

namespace {

// What the spy window saw, and what it does: nothing (answers false, the runner waits),
// cancel the job and wait until its monitor is finished, or give up on it.
enum class Ventana { Nada, Cancela, Abandona };
// The one record shared by the host functions and the tests, handed over as their context. SetUp
// resets the counters, accion, titulo and texto; largo, modo, flags and the message texts keep
// what an earlier test left, so check them after a call that sets them.
struct Espia {
  std::atomic<int> llamadas{0};
  std::string titulo, texto;
  bool largo = false;
  int modo = -1;
  Ventana accion = Ventana::Nada;
  int mensajes = 0;
  std::string mensaje, titulo_mensaje;
  int flags = 0;
} espia;

// Jobs wait on this until a window shows them (or the test lets them go).
std::atomic<bool> liberado{false};

// Returning true says the window has seen the job through or given up on it; false leaves the
// waiting to the runner. noResponde marks the giving up.
bool FuncVentana(void* ctx, TMonitorProc& m, const char* titulo, const char* texto, bool& noResponde,
                 EModoProcesosLentos modo, bool largo) {
  EXPECT_EQ(ctx, &espia);
  espia.llamadas++;
  espia.titulo = titulo;
  espia.texto = texto;
  espia.largo = largo;
  espia.modo = modo;
  switch (espia.accion) {
    case Ventana::Nada:
      // Lets EsperaLiberado finish, which ties the end of that job to the window having been
      // called.
      liberado = true;
      return false;
    case Ventana::Cancela:
      // As the window's button, which shows once the job has started its monitor.
      while (m.pos.load() < 0) Sleep(1);
      m.Cancelar();
      while (!m.finalizado.load()) Sleep(5);
      return true;
    case Ventana::Abandona:
      while (m.pos.load() < 0) Sleep(1);
      m.Cancelar();
      // Set by the window while the job's thread may still be running, so here the flag does not
      // mean that the job has ended.
      m.finalizado = true;
      noResponde = true;
      return true;
  }
  return false;
}

int FuncMensaje(void* ctx, const char* texto, const char* titulo, int flags, int, TCallbackVarno*) {
  espia.mensajes++;
  espia.mensaje = texto;
  espia.titulo_mensaje = titulo;
  espia.flags = flags;
  return 1;
}

// Loops until liberado is set, so it outlasts the runner's wait and a window has to appear. It
// succeeds and still fills error, which shows that the text is handed back on success too.
bool EsperaLiberado(void*, DString& error, TMonitorProc* m) {
  m->Start(10);
  while (!liberado.load()) Sleep(2);
  error = "done";
  return true;
}

// d points to the milliseconds, which must stay alive until the job ends. The monitor is not
// started here, so do not pair this job with Cancela or Abandona, which wait for pos to leave its
// negative value.
bool Duerme(void* d, DString&, TMonitorProc*) {
  Sleep(*static_cast<int*>(d));
  return true;
}

class ProcesosLentos : public ::testing::Test {
 protected:
  void SetUp() override {
    espia.llamadas = 0;
    espia.accion = Ventana::Nada;
    espia.mensajes = 0;
    espia.titulo = espia.texto = "";
    liberado = false;
    SetCallbackProcesosLentos(FuncVentana, FuncMensaje, &espia);
  }
  // The order matters: liberado is set before EndProcesosLentos joins the threads, otherwise a job
  // still looping on it would keep the join waiting forever.
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    liberado = true;
    EndProcesosLentos();
    EXPECT_FALSE(Procesos_Lentos_On());
  }
  // A description with the usual texts and a thread of its own; the tests adjust its fields before
  // calling Ejecuta. f and d are plain pointers, so what d points to must outlive the job.
  static TProcesosLentos Proceso(TFuncProcesoLento f, void* d = nullptr) {
    TProcesosLentos p;
    p.funcion = f;
    p.datos = d;
    p.titulo = "Working";
    p.texto = "Varnoxis";
    p.usar_thread = true;
    return p;
  }
};

TEST_F(ProcesosLentos, WithoutHostTheJobRunsOnTheCallingThread) {
  SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
  pthread_t visto{};
  struct D {
    pthread_t* visto;
  } d{&visto};
  DString err;
  // The last argument asks for a thread, yet without a host the job runs on the caller's, as the
  // compared ids show. It still gets a monitor, since its result is m != nullptr.
  bool r = Ejecuta_Proceso_Lento(
      [](void* p, DString& e, TMonitorProc* m) {
        *static_cast<D*>(p)->visto = pthread_self();
        e = "why";
        return m != nullptr;
      },
      &d, err, "t", "c", true);
  EXPECT_TRUE(r);
  EXPECT_STREQ(err.c_str(), "why");
  EXPECT_TRUE(pthread_equal(visto, pthread_self()));
}

TEST_F(ProcesosLentos, ShortJobsShowNoWindow) {
  struct Caso {
    int ms;        // the job's length
    int espera;    // the description's wait time
    bool ventana;  // whether the window function is called
  };
  // The default wait, -1, ends somewhere between 150 and 700 ms. The same 700 ms job shows no
  // window once the wait is raised to 5000.
  const Caso casos[] = {{0, -1, false}, {150, -1, false}, {700, 5000, false}, {700, -1, true}};
  for (const Caso& c : casos) {
    espia.llamadas = 0;
    int ms = c.ms;
    TProcesosLentos p = Proceso(Duerme, &ms);
    p.tiempo_espera = c.espera;
    EXPECT_TRUE(p.Ejecuta());
    EXPECT_EQ(espia.llamadas.load() > 0, c.ventana) << c.ms << " ms, wait " << c.espera;
    EXPECT_FALSE(Procesos_Lentos_On());
  }
}

TEST_F(ProcesosLentos, TheWindowGetsTheTextsAndTheRunnerWaitsWhenItDoesNot) {
  // The two sides of the limit: a title of 50 characters is not long, one of 51 is.
  for (int n : {50, 51}) {
    std::string titulo(n, 'x');
    TProcesosLentos p = Proceso(EsperaLiberado);
    p.titulo = titulo.c_str();
    p.no_esperar = true;
    // The window of the first pass left this true; without the reset the second job could end
    // before its window is called.
    liberado = false;
    ASSERT_TRUE(p.Ejecuta());
    EXPECT_STREQ(p.error.c_str(), "done");
    EXPECT_EQ(espia.titulo, titulo);
    EXPECT_EQ(espia.texto, "Varnoxis");
    EXPECT_EQ(espia.modo, mplThread);
    EXPECT_EQ(espia.largo, n > 50) << n;
  }
}

TEST_F(ProcesosLentos, AThrowingJobEndsWithItsMessage) {
  struct Caso {
    TFuncProcesoLento f;
    const char* error;
  };
  // One case for each kind of throw: DString and const char* add their text to the message, while
  // another type such as int gives a fixed one. The lambdas spell out bool because a body that
  // just throws would be deduced as void.
  const Caso casos[] = {
      {[](void*, DString&, TMonitorProc*) -> bool { throw DString("disk on fire"); },
       "Exception TTPL::Execute disk on fire"},
      {[](void*, DString&, TMonitorProc*) -> bool { throw "no memory"; }, "Exception TTPL::Execute no memory"},
      {[](void*, DString&, TMonitorProc*) -> bool { throw 42; }, "Undefined error in TTPL::Execute"},
  };
  for (const Caso& c : casos) {
    DString err;
    EXPECT_FALSE(Ejecuta_Proceso_Lento(c.f, nullptr, err, "t", "c", true));
    EXPECT_STREQ(err.c_str(), c.error);
  }
  EXPECT_FALSE(Procesos_Lentos_On());
}

// The shipped dictionary in English, for the runner's own texts.
struct Idioma {
  varno_test::EntornoConfig env;
  // Saved by the member initializer, before the constructor's body points PtrIdiomaDef at d.
  TIdiomaDefGPS* guardado = PtrIdiomaDef;
  TIdiomaDefGPS d{(varno_test::DataDir() + "/idioma.def").c_str()};
  Idioma() {
    Config.general.num_idioma = 0;
    PtrIdiomaDef = &d;
    DString err;
    EXPECT_TRUE(Inicia_Idioma_Varnoxis(err)) << err.c_str();
  }
  // The body runs before the members are destroyed, so PtrIdiomaDef is put back while d still
  // exists.
  ~Idioma() { PtrIdiomaDef = guardado; }
};

// Incre returns false once the monitor is cancelled. The job then fails with error left empty,
// which is what makes the runner put in its own text.
bool HastaCancelar(void*, DString&, TMonitorProc* m) {
  m->Start(1000);
  while (m->Incre()) Sleep(2);
  return false;
}

TEST_F(ProcesosLentos, ACancelledJobWithoutReasonGetsTheCancelText) {
  Idioma idioma;
  espia.accion = Ventana::Cancela;
  TProcesosLentos p = Proceso(HastaCancelar);
  p.no_esperar = true;
  EXPECT_FALSE(p.Ejecuta());
  EXPECT_STREQ(p.error.c_str(), "Process cancelled by the user");
  EXPECT_STREQ(p.error.c_str(), PtrIdiomaDef->Gps[81].c_str());
  // A reason of the job's own stays.
  TProcesosLentos q = Proceso([](void*, DString& e, TMonitorProc* m) {
    m->Start(10);
    while (!m->HayStop()) Sleep(2);
    // Set after the cancel is seen: a text that is not empty is kept and the runner's cancel text
    // is not used.
    e = "stopped at 3";
    return false;
  });
  q.no_esperar = true;
  EXPECT_FALSE(q.Ejecuta());
  EXPECT_STREQ(q.error.c_str(), "stopped at 3");
}

TEST_F(ProcesosLentos, OverlappingJobsKeepTheFlagUntilBothEnd) {
  // No window: each runner waits for its own job.
  SetCallbackProcesosLentos([](void*, TMonitorProc&, const char*, const char*, bool&,
                               EModoProcesosLentos, bool) { return false; },
                            nullptr, nullptr);
  std::atomic<bool> corto_hecho{false}, largo_hecho{false};
  // The short job starts 100 ms late and ends at about 500 ms, while the long one runs to 1200.
  // That leaves some 700 ms to see the flag still on; bring the lengths closer and the check
  // depends on the machine's load.
  int ms_corto = 400, ms_largo = 1200;
  std::thread largo([&] {
    DString e;
    Ejecuta_Proceso_Lento(Duerme, &ms_largo, e, "long", "c", true);
    largo_hecho = true;
  });
  std::thread corto([&] {
    Sleep(100);
    DString e;
    Ejecuta_Proceso_Lento(Duerme, &ms_corto, e, "short", "c", true);
    corto_hecho = true;
  });
  while (!corto_hecho.load()) Sleep(5);
  EXPECT_TRUE(Procesos_Lentos_On());
  EXPECT_FALSE(largo_hecho.load());
  corto.join();
  largo.join();
  EXPECT_FALSE(Procesos_Lentos_On());
}

TEST_F(ProcesosLentos, AJobGivenUpOnCountsUntilItsThreadEnds) {
  espia.accion = Ventana::Abandona;
  TProcesosLentos p = Proceso([](void*, DString&, TMonitorProc* m) {
    m->Start(10);
    while (!liberado.load()) Sleep(2);  // deaf to the cancel
    m->Incre();                         // its monitor is still alive
    return true;
  });
  p.no_esperar = true;
  // Returns false while the job's thread is still looping: the window gave up on it, and nothing
  // has set liberado yet.
  EXPECT_FALSE(p.Ejecuta());
  EXPECT_STREQ(p.error.c_str(), "The thread does not respond");
  EXPECT_TRUE(Procesos_Lentos_On());
  Sleep(50);
  EXPECT_TRUE(Procesos_Lentos_On());
  liberado = true;
  // The thread needs a moment to leave its loop after liberado is set, so the flag is polled with
  // a bound instead of being read once.
  varno_test::Espera_Hasta([] { return !Procesos_Lentos_On(); }, 120, 5);
  EXPECT_FALSE(Procesos_Lentos_On());
  EndProcesosLentos();  // joins the thread and frees task and monitor
}

TEST_F(ProcesosLentos, EndJoinsAThreadStillRunning) {
  espia.accion = Ventana::Abandona;
  std::atomic<bool> acabado{false};
  TProcesosLentos p = Proceso(
      [](void* d, DString&, TMonitorProc* m) {
        m->Start(10);
        Sleep(300);
        // The flag lives on the test's stack, so the thread must be joined before the test
        // returns. Being true right after EndProcesosLentos shows that the call waited out the 300
        // ms.
        static_cast<std::atomic<bool>*>(d)->store(true);
        return true;
      },
      &acabado);
  p.no_esperar = true;
  EXPECT_FALSE(p.Ejecuta());
  EXPECT_TRUE(Procesos_Lentos_On());
  EndProcesosLentos();
  EXPECT_TRUE(acabado.load());
  EXPECT_FALSE(Procesos_Lentos_On());
}

TEST_F(ProcesosLentos, FailureMessageOnlyWithAReason) {
  struct Caso {
    const char* error;
    int mensajes;
  };
  // With mensaje_error set, a failed job brings up one message box if it left a text and none if
  // the text is empty.
  for (const Caso& c : {Caso{"cannot write", 1}, Caso{"", 0}}) {
    espia.mensajes = 0;
    TProcesosLentos p = Proceso([](void* d, DString& e, TMonitorProc*) {
      e = static_cast<const char*>(d);
      return false;
    }, (void*)c.error);
    p.mensaje_error = true;
    EXPECT_FALSE(p.Ejecuta());
    EXPECT_EQ(espia.mensajes, c.mensajes) << c.error;
    if (c.mensajes) {
      EXPECT_EQ(espia.mensaje, "cannot write");
      EXPECT_EQ(espia.titulo_mensaje, "Varnoxis");
      EXPECT_EQ(espia.flags, 16);
    }
  }
}

TEST_F(ProcesosLentos, TheWorkerDeletesTheOwnedObjectAndFeedsTheParentMonitor) {
  struct Objeto : TObjetoProcesoLento {
    std::atomic<int>* borrados;
    explicit Objeto(std::atomic<int>* b) : borrados(b) {}
    ~Objeto() override { (*borrados)++; }
  };
  std::atomic<int> borrados{0};
  TMonitorProc padre;
  padre.Start(2000);
  TProcesosLentos p = Proceso([](void*, DString&, TMonitorProc*) { return true; });
  // Ownership passes to the process, which deletes the object, so it must come from new and not be
  // deleted here.
  p.objeto = new Objeto(&borrados);
  p.monitor_padre = &padre;
  EXPECT_TRUE(p.Ejecuta());
  EXPECT_EQ(borrados.load(), 1);
  // The job never touched its own monitor, yet its end moves the parent on by 1000 of its 2000
  // steps.
  EXPECT_EQ(padre.pos.load(), 1000);
  // A job that throws leaves it to the task.
  TProcesosLentos q = Proceso([](void*, DString&, TMonitorProc*) -> bool { throw "x"; });
  q.objeto = new Objeto(&borrados);
  EXPECT_FALSE(q.Ejecuta());
  // The counter goes from 1 to 2: the object of the throwing job is also gone by the time Ejecuta
  // returns.
  EXPECT_EQ(borrados.load(), 2);
}

TEST_F(ProcesosLentos, WorkOnTheCallingThreadRefreshesOncePerSecond) {
  TMonitorProcLentosSinThread m;
  {
    // The lock covers just the writing of the text; its block closes before Start.
    TMonitorProcCritSect cs;
    m.str_proceso = "Reading";
  }
  m.Start(100);
  for (int i = 0; i < 20; i++) m.Incre();
  m.SetNpasos(30);
  // The 20 steps and the SetNpasos call take far less than a second, so the window function is
  // called once for all of them. Its title is the monitor's own str_proceso.
  EXPECT_EQ(espia.llamadas.load(), 1);
  EXPECT_EQ(espia.modo, mplSinThread);
  EXPECT_EQ(espia.titulo, "Reading");
}

TEST_F(ProcesosLentos, OnlineStorageTransfersRunAsSlowProcesses) {
  Idioma idioma;
  Enlaza_Procesos_Lentos_Internet();
  DropBoxClient::TEjecutaTransferencia ejecuta = DropBoxClient::Ejecutor();
  ASSERT_NE(ejecuta, nullptr);
  struct Caso {
    bool subida;
    const char* titulo;
  };
  for (const Caso& c : {Caso{false, "Downloading..."}, Caso{true, "Uploading file..."}}) {
    liberado = false;
    DString err;
    // The last argument tells an upload from a download and picks the window's title.
    // EsperaLiberado ends once the window is called, so the titles checked below have been set by
    // then.
    EXPECT_TRUE(ejecuta(EsperaLiberado, nullptr, err, c.subida));
    EXPECT_STREQ(err.c_str(), "done");
    EXPECT_EQ(espia.titulo, c.titulo);
    EXPECT_EQ(espia.texto, PtrIdiomaDef->Gps[1].c_str());
  }
  // The executor is shared beyond this test, so it is unhooked again at the end.
  DropBoxClient::Enlaza_Ejecutor(nullptr);
}

}  // namespace

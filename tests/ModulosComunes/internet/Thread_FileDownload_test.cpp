/*
 * Runs TThreadFileDownload against a local test server and checks the files, callback reports and
 * state text it leaves behind. Encola queues a job, the worker thread carries it out and calls
 * Informe::Callback, and the test blocks in Espera until enough reports are in. The report list is
 * filled under a mutex, but the tests index it without the lock, which is sound only because no
 * job that could still report is left by then. A new test has to keep to that, or take the lock.
 */
#include "ModulosComunes/internet/Thread_FileDownload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "ServidorDescargas.h"

using varno_test::ReadFile;
using varno_test::WriteFile;

namespace {

bool Existe(const std::string& f) { return access(f.c_str(), F_OK) == 0; }

// What the callbacks reported, in the order they ran. The callbacks run on the worker: a
// report must outlive the queue that calls it (declared before it, destroyed after the join).
struct Informe {
  struct Fin {
    std::string fichero, error;
    bool ok;
  };
  std::mutex m;
  std::condition_variable cv;
  std::vector<Fin> fines;
  bool lanzar = false;  // the next callback throws after recording

  // Runs on the worker thread; user is the Informe that Encola passed as the last argument of
  // DownLoadFile.
  static void Callback(void* user, TDownloadData& job, DString& error, bool ok) {
    Informe* in = static_cast<Informe*>(user);
    bool lanza;
    {
      std::lock_guard<std::mutex> l(in->m);
      in->fines.push_back({job.fichero.c_str(), error.c_str(), ok});
      lanza = in->lanzar;
      // Cleared under the same lock that read it, so setting lanzar once makes just one callback
      // throw.
      in->lanzar = false;
      in->cv.notify_all();
    }
    // Thrown after the report is stored and announced, so the waiting test still sees the job
    // whose callback fails.
    if (lanza) throw DString("callback failure");
  }
  // Returns false on timeout. The predicate is checked before sleeping, so reports that arrived
  // earlier count too.
  bool Espera(size_t n, int segundos = 20) {
    std::unique_lock<std::mutex> l(m);
    return cv.wait_for(l, std::chrono::seconds(segundos), [&] { return fines.size() >= n; });
  }
};

class DownloadQueue : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(srv.port(), 0) << "test server did not start"; }
  void Encola(TThreadFileDownload& q, const std::string& path, const std::string& local, Informe* in) {
    TStringNomFitx f(local.c_str());
    DString url(srv.url(path).c_str()), campos;
    q.DownLoadFile(f, url, campos, in ? Informe::Callback : nullptr, in);
  }
  // Server and folder are fixture members, so they outlive a queue that is local to a test body.
  ServidorDescargas srv;
  varno_test::TempDir tmp;
};

TEST_F(DownloadQueue, JobsRunInOrderAndOnlyGoodAnswersReplaceFiles) {
  Informe in;
  TThreadFileDownload q;
  DString estado;
  q.GetStringState(estado);
  EXPECT_STREQ(estado.c_str(), " NoIniciado ");

  // Old contents show the difference between the outcomes: a good answer replaces them, a failed
  // one must leave them untouched.
  WriteFile(tmp.file("b.dat"), "old b");
  WriteFile(tmp.file("err.dat"), "old err");
  WriteFile(tmp.file("missing.dat"), "old missing");
  struct Case {
    const char* path;
    const char* local;
    bool ok;
    const char* contenido;  // of the local file afterwards
    const char* error;      // part of the error text
  };
  const Case cases[] = {
      {"/f/a", "a.dat", true, "data of a", ""},
      {"/f/b", "b.dat", true, "data of b", ""},  // replaces the old file
      {"/error", "err.dat", false, "old err", "Map not available"},
      {"/nothing", "missing.dat", false, "old missing", "404"},
      {"/f/c", "c.dat", true, "data of c", ""},
  };
  for (const Case& c : cases) Encola(q, c.path, tmp.file(c.local), &in);
  // Fatal on purpose: the loop below indexes fines[0] to fines[4].
  ASSERT_TRUE(in.Espera(5));
  for (size_t i = 0; i < 5; i++) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.path);
    EXPECT_EQ(in.fines[i].fichero, tmp.file(c.local));  // the final name, not the ".part"
    EXPECT_EQ(in.fines[i].ok, c.ok);
    // An empty expected text is found at position 0, so the successful rows accept whatever error
    // text was reported.
    EXPECT_NE(in.fines[i].error.find(c.error), std::string::npos) << in.fines[i].error;
    EXPECT_EQ(ReadFile(tmp.file(c.local)), c.contenido);
    EXPECT_FALSE(Existe(tmp.file(c.local) + ".part"));
  }
  // A waiting worker reports nothing.
  varno_test::Espera_Hasta([&] { return !q.descargando; });
  estado = "";
  q.GetStringState(estado);
  EXPECT_STREQ(estado.c_str(), "");
}

TEST_F(DownloadQueue, AFailingCallbackDoesNotStopTheWorker) {
  Informe in;
  TThreadFileDownload q;
  in.lanzar = true;
  Encola(q, "/f/one", tmp.file("one"), &in);
  ASSERT_TRUE(in.Espera(1));
  Encola(q, "/f/two", tmp.file("two"), nullptr);  // no callback: silent
  Encola(q, "/f/three", tmp.file("three"), &in);
  // Two reports mean "one" and "three". As jobs run in order, the silent "two" has finished by
  // then as well, and fines[1] belongs to "three".
  ASSERT_TRUE(in.Espera(2));
  EXPECT_TRUE(in.fines[1].ok);
  EXPECT_EQ(ReadFile(tmp.file("two")), "data of two");
  EXPECT_EQ(ReadFile(tmp.file("three")), "data of three");
}

TEST_F(DownloadQueue, DestroyingTheQueueCancelsTheTransferInProgress) {
  WriteFile(tmp.file("slow"), "old slow");
  Informe in;
  auto q = std::make_unique<TThreadFileDownload>();
  Encola(*q, "/slow", tmp.file("slow"), &in);
  Encola(*q, "/f/later", tmp.file("later"), &in);  // dropped without callback
  // Wait until bytes of the slow answer have arrived.
  varno_test::Espera_Hasta([&] { return Existe(tmp.file("slow.part.$$$")); });
  ASSERT_TRUE(q->descargando);
  const auto t0 = std::chrono::steady_clock::now();
  q.reset();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(s, 3.0);  // the answer would take 30 s more
  // The cancelled transfer still reports once, with ok false, while the job waiting behind it adds
  // no report.
  ASSERT_EQ(in.fines.size(), 1u);
  EXPECT_FALSE(in.fines[0].ok);
  EXPECT_EQ(ReadFile(tmp.file("slow")), "old slow");
  EXPECT_FALSE(Existe(tmp.file("slow.part")));
  EXPECT_FALSE(Existe(tmp.file("slow.part.$$$")));
  EXPECT_FALSE(Existe(tmp.file("later")));
}

}  // namespace

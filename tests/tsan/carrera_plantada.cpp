// A race planted on purpose between a worker thread and an idle callback of the toolkit's main
// loop, as every window handler runs: the worker writes a value that the callback reads with
// no lock. Under ThreadSanitizer the report must come out with the suppressions of
// ./test.sh --tsan; tsan_suppressions_test runs this program and reads its report.
#include <glib.h>

#include <thread>

namespace {

int valor_compartido = 0;

void __attribute__((noinline)) Escribe_Desde_Hilo() { valor_compartido = 42; }

gboolean __attribute__((noinline)) Lee_En_Reposo(gpointer bucle) {
  static int visto = 0;
  visto += valor_compartido;
  g_main_loop_quit(static_cast<GMainLoop*>(bucle));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main() {
  GMainLoop* bucle = g_main_loop_new(nullptr, FALSE);
  std::thread hilo(Escribe_Desde_Hilo);
  // The idle callback runs once the loop turns; the worker's write has no order with it.
  g_idle_add(Lee_En_Reposo, bucle);
  g_main_loop_run(bucle);
  hilo.join();
  g_main_loop_unref(bucle);
  return 0;
}

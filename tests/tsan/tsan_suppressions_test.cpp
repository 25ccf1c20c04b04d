// The suppressions of ./test.sh --tsan silence only races whose racing accesses lie in the
// toolkit's libraries: a race planted between a worker and an idle callback (the callback
// runs below the main loop of the toolkit, as every window handler does) is reported. The
// same program under a line that matches any frame in the main loop's library shows why
// such lines are not used: there it goes unreported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestSupport.h"

namespace {

std::string Ejecuta(const std::string& supresiones) {
  // The options of ./test.sh --tsan, but for the halt.
  const std::string orden = "TSAN_OPTIONS='halt_on_error=0 exitcode=0 ignore_noninstrumented_modules=1 suppressions=" +
                            supresiones + "' '" +
                            CARRERA_PLANTADA + "' 2>&1";
  return varno_test::Run(orden).output;
}

TEST(TsanSupresiones, ARacePlantedBelowTheMainLoopIsReported) {
#if !defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "only the ThreadSanitizer build (./test.sh --tsan) can see the race";
#endif
  const std::string informe = Ejecuta(SUPRESIONES_TSAN);
  EXPECT_NE(informe.find("WARNING: ThreadSanitizer: data race"), std::string::npos) << informe;
  EXPECT_NE(informe.find("Escribe_Desde_Hilo"), std::string::npos) << informe;
  EXPECT_NE(informe.find("Lee_En_Reposo"), std::string::npos) << informe;

  varno_test::TempDir d;
  varno_test::WriteFile(d.file("todo_frame.txt"), "race:libglib-2.0.so.0\n");
  const std::string oculto = Ejecuta(d.file("todo_frame.txt"));
  EXPECT_EQ(oculto.find("ThreadSanitizer: data race"), std::string::npos) << oculto;
}

}  // namespace

#pragma once
// What the toolkit benchmarks share: the toolkit started on the display, and a reporter that
// keeps each row's time so the ratios can be printed after the table.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace varno_bench {

// False (with a line on stderr) when there is no display.
inline bool Inicia_Toolkit(char* argv0) {
  static int wargc = 1;
  static char* wargv[] = {argv0, nullptr};
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(wargc, wargv)) {
    std::fprintf(stderr, "the toolkit needs a display: run under xvfb-run\n");
    return false;
  }
  return true;
}

class TReporterTiempos : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        tiempos[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // The row's median when it had repetitions, else its single run, else the first row whose
  // name starts with nombre; 0 when none ran.
  double Tiempo(const std::string& nombre) const {
    auto m = tiempos.find(nombre + "_median");
    if (m != tiempos.end()) return m->second;
    auto u = tiempos.find(nombre);
    if (u != tiempos.end()) return u->second;
    for (const auto& [n, v] : tiempos)
      if (n.rfind(nombre, 0) == 0) return v;
    return 0;
  }
  std::map<std::string, double> tiempos;
};

}  // namespace varno_bench

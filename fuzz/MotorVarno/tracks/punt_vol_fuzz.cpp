// Track point lines: TRK point and segment lines, IGC "LZQJ FIELD:", I and B records, read
// line by line as a track file reader would. Any line reads without a fault; an I record
// names only fields that exist (-1 for a reference the file never gave); an accepted TRK line
// writes a line that reads again and, from the second writing on, writes the same; an
// accepted B record writes a B record that reads again with the same time of day (a
// time out of range, such as second 87, comes back normalised). Each input
// starts from an empty field registry.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/punt_vol.h"

namespace {
double Hora_Del_Dia(double s) {
  double r = std::fmod(s, 86400);
  return r < 0 ? r + 86400 : r;
}

std::string Linea_B(const DString& salida) {
  std::string s(salida.c_str());
  size_t b = s.find("\r\nB");
  size_t inicio = s.rfind('B', 0) == 0 ? 0 : (b == std::string::npos ? std::string::npos : b + 2);
  if (inicio == std::string::npos) return std::string();
  return s.substr(inicio, s.find("\r\n", inicio) - inicio);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string texto = varno_fuzz::Texto(data, size);
  TCamposRegistrados* anterior = CamposR;
  CamposR = new TCamposRegistrados();
  {
    TLimiteRegistrosCampos limite;
    TCamposPuntVol campos;
    Vector<TEnumCampo> referencias;
    TTemps64_UTC t_lectura(0);
    size_t a = 0;
    while (a <= texto.size()) {
      size_t b = texto.find('\n', a);
      if (b == std::string::npos) b = texto.size();
      const std::string linea = texto.substr(a, b - a);
      a = b + 1;
      if (linea.rfind("LZQJ FIELD:", 0) == 0) {
        campos.Lee_Field_CampoI_IGC(linea.c_str(), referencias);
      } else if (linea[0] == 'I') {
        campos.Lee_CampoI_IGC(linea.c_str(), &referencias);
        for (int i = 0; i < campos.Numero(); i++) {
          const TEnumCampo c = campos[i].campo;
          FUZZ_CHECK(c == -1 || c < CAMPO_REGISTRADO_BASE || CamposR->Busca(c));
        }
        DString i_record;
        campos.Set_CampoI_IGC(i_record);
      } else if (linea[0] == 'B') {
        TPuntVol p;
        if (!p.Lee_de_IGC(linea.c_str(), t_lectura, campos)) continue;
        TTemps64_UTC t_escritura(0);
        DString salida, error;
        FUZZ_CHECK(p.Guarda_IGC(salida, campos, t_escritura, error, ""));
        const std::string b_record = Linea_B(salida);
        TPuntVol q;
        TTemps64_UTC t2(0);
        FUZZ_CHECK(q.Lee_de_IGC(b_record.c_str(), t2, campos));
        FUZZ_CHECK(Hora_Del_Dia(q.tiempo.segs) == Hora_Del_Dia(p.tiempo.segs));
      } else if (linea[0] == 't') {
        TPuntVol p;
        FUZZ_CHECK(p.Lee_de_TRK_Extra(DString(linea.c_str())));
      } else {
        TPuntVol p;
        DString l(linea.c_str());
        const int tipo = linea.size() > 1 && linea[1] == 'U' ? 0 : 1;
        if (!p.Lee_de_TRK(l, tipo)) continue;
        DString uno, dos, tres;
        p.Crea_Str_TRK(uno, tipo, 0, "");
        TPuntVol q;
        FUZZ_CHECK(q.Lee_de_TRK(uno, tipo));
        q.Crea_Str_TRK(dos, tipo, 0, "");
        TPuntVol r;
        FUZZ_CHECK(r.Lee_de_TRK(dos, tipo));
        r.Crea_Str_TRK(tres, tipo, 0, "");
        FUZZ_CHECK(dos == tres);
      }
    }
  }
  Campos_DeleteGlobals();
  CamposR = anterior;
  return 0;
}

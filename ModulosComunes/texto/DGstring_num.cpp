// Numbers to and from text for DString. Nothing here depends on the process locale: the
// readers are our own, and the C library's printf is run under the "C" locale of the thread.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/texto/DGstring_interno.h"

namespace {

locale_t Locale_C() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  return loc;
}

// Switches the calling thread to the "C" locale for the lifetime of the guard.
class TLocaleC {
 public:
  TLocaleC() : anterior_(Locale_C() ? uselocale(Locale_C()) : (locale_t)0) {}
  ~TLocaleC() {
    if (anterior_) uselocale(anterior_);
  }
  TLocaleC(const TLocaleC&) = delete;
  TLocaleC& operator=(const TLocaleC&) = delete;

 private:
  locale_t anterior_;
};

}  // namespace

char* Ditoa(int value, char* buffer, int radix) {
  if (radix < 2 || radix > 36) radix = 10;
  char tmp[40];
  int n = 0;
  bool negativo = radix == 10 && value < 0;
  // Other radixes write the 32-bit two's complement as unsigned.
  unsigned u = negativo ? 0u - (unsigned)value : (unsigned)value;
  do {
    unsigned d = u % (unsigned)radix;
    tmp[n++] = (char)(d < 10 ? '0' + d : 'a' + d - 10);
    u /= (unsigned)radix;
  } while (u);
  char* p = buffer;
  if (negativo) *p++ = '-';
  while (n) *p++ = tmp[--n];
  *p = 0;
  return buffer;
}

void Dformat_real(char* buf, size_t size, double value, int d) {
  TLocaleC c;
  if (d < 0)
    std::snprintf(buf, size, "%f", value);
  else
    std::snprintf(buf, size, "%.*f", d, value);
}

/*
 * Checks DStringF, a string that takes its buffer from a shared pool when built and gives it back
 * when destroyed. The tests follow buffers through that cycle by address, by capacity sum and by
 * count, first on one thread and then on eight. The single-thread tests drain the pool first,
 * because its contents outlive each test.
 */
#include "ModulosComunes/texto/DgStringF.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Takes every buffer off the pool, so a test starts from an empty pool.
struct PoolVacio {
  // Holding the strings keeps their buffers out of the pool until this vector is destroyed.
  std::vector<std::unique_ptr<DStringF>> tomados;
  PoolVacio() {
    for (;;) {
      auto s = std::make_unique<DStringF>();
      if (s->Es_Null()) break;
      tomados.push_back(std::move(s));
    }
  }
};

TEST(DStringF, SmallBuffersAreReusedLastInFirstOut) {
  PoolVacio vacio;
  EXPECT_EQ(DStringF::SizeCache(), 0);
  const char* primero;
  const char* segundo;
  {
    DStringF a;
    EXPECT_TRUE(a.Es_Null()) << "an empty pool gives a null string";
    a << "first";  // capacity 5 + 15, given back last
    a.SetCodepage(1252);
    a.Set_prec_float(3);
    primero = a.Get_str();
    // Locals are destroyed in reverse order, so b gives its buffer back before a, and d below gets
    // a's.
    DStringF b;
    b << "second";  // capacity 6 + 15
    segundo = b.Get_str();
  }
  EXPECT_EQ(DStringF::SizeCache(), 20 + 21);
  DStringF d;
  EXPECT_EQ(d.Get_str(), primero);
  EXPECT_STREQ(d.c_str(), "") << "the text is emptied";
  EXPECT_EQ(d.f_codepageC(), 1252) << "the header of the last owner comes along";
  EXPECT_EQ(d.prec_floatC(), 3);
  DStringF c;
  EXPECT_EQ(c.Get_str(), segundo);
  EXPECT_EQ(DStringF::SizeCache(), 0);

  // Everything else is a DString.
  d << 2.5 << " " << 7;
  // The precision of 3 set on a came along with the buffer, so 2.5 prints as 2.500.
  EXPECT_STREQ(d.c_str(), "2.500 7");
  DStringF copia(d);
  EXPECT_STREQ(copia.c_str(), "2.500 7");
  copia = "x";
  EXPECT_STREQ(copia.c_str(), "x");
}

TEST(DStringF, LargeBuffersAndAFullPoolAreFreed) {
  PoolVacio vacio;
  {
    DStringF grande;
    grande << std::string(300, 'x').c_str();
    EXPECT_GT(grande.clentot(), 256);
  }
  EXPECT_EQ(DStringF::SizeCache(), 0);
  EXPECT_TRUE(DStringF().Es_Null()) << "the large buffer did not enter the pool";

  {
    DStringF exacta;
    exacta.Incre_A(256, false);  // the largest buffer the pool keeps
  }
  EXPECT_EQ(DStringF::SizeCache(), 256);
  // Takes the 256 buffer out again, so the pool is empty before the filling below.
  DStringF sale;
  EXPECT_FALSE(sale.Es_Null());

  // Fill the pool to its limit; one more buffer is freed, not kept.
  {
    std::vector<std::unique_ptr<DStringF>> v;
    // All strings live at once, so none can reuse another's buffer; destroying v offers one more
    // than the limit.
    for (int i = 0; i < DStringFManager::MaxBuffers + 1; i++) {
      v.push_back(std::make_unique<DStringF>());
      *v.back() << "abc";  // capacity 18
    }
  }
  EXPECT_EQ(DStringF::SizeCache(), DStringFManager::MaxBuffers * 18);
  PoolVacio otra;
  EXPECT_EQ(static_cast<int>(otra.tomados.size()), DStringFManager::MaxBuffers);
}

// Eight threads take and give back buffers at once (run under ThreadSanitizer too).
TEST(DStringF, ManyThreadsShareThePool) {
  std::vector<std::thread> hilos;
  // One counter per thread, so the threads share no test data and need no lock.
  std::vector<int> errores(8, 0);
  for (int h = 0; h < 8; h++)
    hilos.emplace_back([h, &errores] {
      for (int i = 0; i < 3000; i++) {
        DStringF a;
        a << "thread " << h << " line " << i;
        DStringF b;
        b << a;
        // Every fiftieth round pushes b beyond the pool's size limit, mixing freed buffers with
        // pooled ones.
        if (i % 50 == 0) b << std::string(300, 'z').c_str();
        if (std::string(a.c_str()) != "thread " + std::to_string(h) + " line " + std::to_string(i))
          errores[h]++;
        if (i % 500 == 0 && DStringF::SizeCache() < 0) errores[h]++;
      }
    });
  for (auto& t : hilos) t.join();
  for (int e : errores) EXPECT_EQ(e, 0);
  EXPECT_LE(DStringF::SizeCache(), DStringFManager::MaxBuffers * DStringFManager::MaxCapacidad);
}

}  // namespace

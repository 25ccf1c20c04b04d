#pragma once
// Linux side of the TCP client: a blocking-free connect, send and receive on a POSIX socket,
// each bounded by a time-out through poll(), so a silent or vanished peer never hangs the
// calling thread.
#include <cstddef>
#include <string>

// Connects to host (a name or an address) and port within timeout_ms (0 or less: 30 s).
// Answers the socket, or -1 with err holding the reason.
int Linux_ConectaTCP(const char* host, int port, int timeout_ms, std::string& err);

// Sends all n bytes, each wait for room bounded by timeout_ms. false with err on failure
// (the peer gone included: no SIGPIPE reaches the process).
bool Linux_EnviaTCP(int fd, const void* datos, size_t n, int timeout_ms, std::string& err);

// Waits at most timeout_ms for bytes and reads at most n of them. Answers the count read, 0
// when the peer closed its side, -1 on failure or time-out (err says which; tiempo_agotado
// tells a time-out apart when given).
long Linux_RecibeTCP(int fd, void* buf, size_t n, int timeout_ms, std::string& err,
                     bool* tiempo_agotado = nullptr);

void Linux_CierraTCP(int fd);

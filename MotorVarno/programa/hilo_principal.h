#pragma once
// Work that only the main thread may do (message boxes, questions, anything with windows)
// asked for from a worker: the worker queues it and waits until the main thread has run it.
// The main thread runs the queue wherever it waits for workers (the slow-process runner and
// its progress window) and when the host's wake-up reaches its event loop.

// Runs fn(datos) on the main thread and returns once it has run; on the main thread itself
// it runs at once. True when it ran.
bool Ejecuta_En_Hilo_Principal(void (*fn)(void*), void* datos);

// Main thread: runs every queued request, in order. Elsewhere it does nothing.
void Atiende_Hilo_Principal();

// The host's way to make its event loop call Atiende_Hilo_Principal soon (null: none). It is
// called on the worker, right after a request was queued.
void Enlaza_Despierta_Hilo_Principal(void (*despierta)());

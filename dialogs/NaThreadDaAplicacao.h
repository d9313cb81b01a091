#pragma once
// Work that belongs to the application's thread (screen controls, the caller's queries), asked
// for by a worker that must wait for it.
#include <functional>

// Runs passo on the application's thread and returns once it has run: at once when called there
// or when there is no application; otherwise queued to it while the caller waits. What passo
// throws goes to the installed handler of unhandled exceptions.
void NaThreadDaAplicacao(const std::function<void()>& passo);

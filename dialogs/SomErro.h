#pragma once
// Where the operator's error sound comes from and how the system beeps.
//
// The wave file is a setting: the environment variable PA_ERROR_SOUND names it; by default it is
// "c:\work\Erro.wav" on Windows, where the plant's workstations keep it, and "Erro.wav" beside
// the host executable elsewhere. It is read again on every call.
#include <QString>

#include <functional>

QString ArquivoSomErro();

// The system's default beep.
void BipeSistema();

// Replaces the beep (tests count beeps, which no platform lets one observe); an empty function
// brings back the system's. Returns the one installed before.
std::function<void()> DefinirBipe(std::function<void()> bipe);

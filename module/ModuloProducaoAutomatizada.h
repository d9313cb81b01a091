#pragma once
/* The module's binary interface: the three functions a host calls, with C linkage, in this order:
 *
 *   DBSync(0, session, 0)              adopt the host's open database session (any number of
 *                                      times, after a change of company or user, say);
 *   Ex_F_ProducaoAutomatizada(0, modal) open the station window (any number of times);
 *   LibExit()                          release what the module holds; the host may then unload it.
 *
 * The host keeps its session open until after LibExit. Arguments the host does not use are 0.
 * On 32-bit Windows the functions use the stdcall convention, exported undecorated by
 * ProducaoAutomatizada.def. A failure inside DBSync or Ex_F_ProducaoAutomatizada reaches the host
 * as a C++ exception derived from std::exception (host and module share one C++ runtime). */
#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define PA_STDCALL __stdcall
#else
#define PA_STDCALL
#endif

#if defined(_WIN32)
#define PA_EXPORTA __declspec(dllexport)
#else
#define PA_EXPORTA __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* sessao: the host's open session; for the embedded database, embeddedHandle(session). */
PA_EXPORTA void PA_STDCALL DBSync(uintptr_t reservado1, uintptr_t sessao, uintptr_t reservado2);
/* modal non-zero: checks the server clock, shows the window modally and returns when it closes;
 * zero: shows the window and returns at once. */
PA_EXPORTA void PA_STDCALL Ex_F_ProducaoAutomatizada(uintptr_t reservado, uint8_t modal);
/* What the release of the window toolkit returns (0); the host gives it no meaning. */
PA_EXPORTA int32_t PA_STDCALL LibExit(void);

typedef void(PA_STDCALL* TDBSync)(uintptr_t, uintptr_t, uintptr_t);
typedef void(PA_STDCALL* TEx_F_ProducaoAutomatizada)(uintptr_t, uint8_t);
typedef int32_t(PA_STDCALL* TLibExit)(void);

#ifdef __cplusplus
}
#endif

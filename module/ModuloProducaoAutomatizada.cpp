// The exported functions and the load-time set-up of the module's library. The module's code
// lives in a library of its own that this one depends on, so the loader finishes initialising
// that code (its static objects included) before the set-up below runs, as Windows does before
// a DLL's entry point.
#include "ModuloProducaoAutomatizada.h"

#include "AberturaProducaoAutomatizada.h"
#include "CargaModulo.h"
#include "SincronizacaoSessao.h"

#include <QtDebug>

#include <exception>

namespace {

struct CargaDoModulo {
    CargaDoModulo()
    {
        // An exception must not leave a library's loading; DBSync reports the missing set-up.
        try {
            InicializarModulo();
        } catch (const std::exception& e) {
            qCritical().noquote() << QStringLiteral("O módulo Produção Automatizada não foi inicializado:")
                                  << QString::fromUtf8(e.what());
        }
    }
};

const CargaDoModulo cargaDoModulo;

} // namespace

extern "C" {

PA_EXPORTA void PA_STDCALL DBSync(uintptr_t, uintptr_t sessao, uintptr_t)
{
    SincronizarSessao(sessao);
}

PA_EXPORTA void PA_STDCALL Ex_F_ProducaoAutomatizada(uintptr_t, uint8_t modal)
{
    AbrirProducaoAutomatizada(modal != 0);
}

PA_EXPORTA int32_t PA_STDCALL LibExit(void)
{
    return FinalizarModulo();
}

} // extern "C"

#pragma once
// The one way out for exceptions that no code of the module handles, as the application-wide
// handler of unhandled exceptions is in a toolkit that has one. Qt has none, and an exception
// that leaves an event handler through Qt's event loop is undefined behaviour, so every event
// handler of the module runs inside ExecutarProtegido (or is connected through Protegido), which
// hands what it throws to the installed handler. DBSync installs the error dialog's Translate.
// Without an installed handler the message goes to the log.
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class QObject;

// sender: the object whose handler raised (may be null); e: what it raised.
using TTratadorExcecoes = std::function<void(QObject* sender, const std::exception& e)>;

// Replaces the handler for every thread; an empty function puts the log back. Returns the handler
// that was installed before.
TTratadorExcecoes DefinirTratadorExcecoes(TTratadorExcecoes tratador);

// The message of an exception as the handler shows it (what() read as UTF-8).
QString MensagemExcecao(const std::exception& e);

// Hands the exception being handled (call from a catch block) to the installed handler. The
// handler runs on the application's thread: a call from another thread waits for it there. A
// handler that throws in its turn only reaches the log: nothing leaves this call.
void TratarExcecaoCorrente(QObject* sender) noexcept;

// Runs an event handler; whatever it throws goes to the installed handler.
template <typename Acao>
void ExecutarProtegido(QObject* sender, Acao&& acao) noexcept
{
    try {
        std::forward<Acao>(acao)();
    } catch (...) {
        TratarExcecaoCorrente(sender);
    }
}

// The handler as a slot for QObject::connect: acao takes all of the signal's arguments or none;
// whatever it throws goes to the installed handler.
template <typename Acao>
auto Protegido(QObject* sender, Acao acao)
{
    return [sender, acao = std::move(acao)](auto&&... argumentos) mutable noexcept {
        ExecutarProtegido(sender, [&] {
            if constexpr (std::is_invocable_v<Acao&, decltype(argumentos)...>)
                acao(std::forward<decltype(argumentos)>(argumentos)...);
            else
                acao();
        });
    };
}

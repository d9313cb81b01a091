#include "CargaModulo.h"

#include "EDatabaseError.h"
#include "EmbeddedBackend.h"
#include "FormatSettings.h"
#include "OrbisDatabase.h"
#include "TDataModule_Library.h"
#include "TF_Erro.h"
#include "TF_PesquisaGlobal.h"
#include "TF_PesquisaGlobal2.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"
#include "TF_ProducaoAutomatizada.h"
#include "TratadorExcecoes.h"

#include <QApplication>

#include <stdexcept>
#include <utility>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;
TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;
QPointer<TF_ProducaoAutomatizada> F_ProducaoAutomatizada;

namespace {

// The widget application the module made because the host had none.
QApplication* aplicacaoPropria = nullptr;

void prepararToolkit()
{
    QCoreApplication* existente = QCoreApplication::instance();
    if (existente) {
        if (!qobject_cast<QApplication*>(existente))
            throw std::runtime_error("A aplicação hospedeira não é uma aplicação de janelas: "
                                     "o módulo Produção Automatizada não pode abrir suas janelas");
        return;
    }
    // QApplication keeps argc and argv for its whole life.
    static int argc = 1;
    static char nome[] = "ProducaoAutomatizada";
    static char* argv[] = {nome, nullptr};
    aplicacaoPropria = new QApplication(argc, argv);
}

} // namespace

void InicializarModulo()
{
    prepararToolkit();
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = new TF_PesquisaGlobal;
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    if (!F_PesquisaGlobal5Report)
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    if (!F_Erro)
        F_Erro = new TF_Erro;
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library(std::make_shared<TEmbeddedDriver>(orbis::orbisRoutines()));
    formatSettings().setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
}

void ExigirModuloInicializado()
{
    if (!F_PesquisaGlobal || !F_PesquisaGlobal2 || !F_PesquisaGlobal5 || !F_PesquisaGlobal5Report || !F_Erro
        || !DataModule_Library)
        throw EDatabaseError(QStringLiteral("O módulo Produção Automatizada não foi inicializado"));
}

int FinalizarModulo()
{
    DefinirTratadorExcecoes({});
    if (QCoreApplication::instance()) {
        QList<QPointer<QWidget>> estacoes;
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (qobject_cast<TF_ProducaoAutomatizada*>(janela))
                estacoes << janela;
        qDeleteAll(estacoes);
    }
    delete std::exchange(F_PesquisaGlobal, nullptr);
    delete std::exchange(F_PesquisaGlobal2, nullptr);
    delete std::exchange(F_PesquisaGlobal5, nullptr);
    delete std::exchange(F_PesquisaGlobal5Report, nullptr);
    delete std::exchange(F_Erro, nullptr);
    delete std::exchange(DataModule_Library, nullptr);
    delete std::exchange(aplicacaoPropria, nullptr);
    return 0;
}

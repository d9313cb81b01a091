#pragma once
// The plant's schema in a temporary database, the module's connection on it, and a workstation
// named ESTACAO01 (the remote-desktop client name) for company 1, whose peripheral row is 77.
#include "../database/BancoOrbisTeste.h"

#include <QtGlobal>

class EtiquetaBancoTeste : public BancoOrbisTeste {
protected:
    void SetUp() override
    {
        BancoOrbisTeste::SetUp();
        clientNameAnterior_ = qgetenv("ClientName");
        qputenv("ClientName", "estacao01");
        sessaoHost->execute("INSERT INTO ORBIS_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Teste')");
        sessaoHost->execute("INSERT INTO ORBIS_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, "
                            "RESOLUCAO_IMPRESSORA_ZEBRA) VALUES (77, 1, 'Estacao01', '1')");
        modulo->SetEmpresa(1);
    }

    void TearDown() override
    {
        qputenv("ClientName", clientNameAnterior_);
        BancoOrbisTeste::TearDown();
    }

private:
    QByteArray clientNameAnterior_;
};

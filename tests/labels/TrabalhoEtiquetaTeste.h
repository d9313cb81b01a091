#pragma once
// Label jobs on their own threads against the plant schema: a line with a factory code, box
// numbers of eight digits, a template layout that prints the box number between bars, and a
// virtual network label printer of the test's own.
#include "../peripherals/AplicacaoTeste.h"
#include "EtiquetaBancoTeste.h"
#include "TGeraEtiquetaTesteira.h"
#include "VirtualLabelPrinter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

// A printer of its own: its labels, each the box number the job printed.
struct Impressora {
    explicit Impressora(const QString& pasta) : virtual_(pasta.toStdString()) { virtual_.start(); }

    QString porta() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(virtual_.port()); }

    QStringList caixas() const
    {
        QStringList numeros;
        for (const devices::PrintedJob& trabalho : virtual_.jobs()) {
            QFile arquivo(QString::fromStdString(trabalho.file.string()));
            if (arquivo.open(QIODevice::ReadOnly))
                numeros << QString::fromUtf8(arquivo.readAll()).section(u'|', 1, 1);
        }
        return numeros;
    }

    devices::VirtualLabelPrinter virtual_;
};

class TrabalhoEtiquetaTeste : public EtiquetaBancoTeste {
protected:
    static void SetUpTestSuite() { AplicacaoTeste(); }

    void SetUp() override
    {
        EtiquetaBancoTeste::SetUp();
        sessaoHost->execute("INSERT INTO ORBIS_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
                            "CODIGO_FABRICA) VALUES (3, 1, 'Desossa', '7')");
        sessaoHost->execute("INSERT INTO ORBIS_PCP.PARAMETRO_NUMERO_ETIQUETA (CODIGO_EMPRESA, FORMATO_NUMERO_CAIXA, "
                            "IMPRIME_EMPRESA) VALUES (1, '00000000', 1)");
        sessaoHost->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
                            "VALUES (10, 'Caixa', 1, 'SELECT :NUMERO_CAIXA CAIXA FROM DUAL', '^XA^FD|<<CAIXA>>|^FS^XZ')");
        etiqueta.imprimeTesteira = true;
        etiqueta.idLayoutImpressao = 10;
        etiqueta.idLinhaProducao = 3;
        etiqueta.portaImpressora = zebra.porta();
    }

    // Runs the job to its end, the window's events (hooks, messages) handled meanwhile.
    static bool aguardar(const TConclusaoEtiqueta& conclusao)
    {
        const QDeadlineTimer prazo(60000);
        while (!conclusao.FprocessoTerminado && !prazo.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return conclusao.FprocessoTerminado;
    }

    QTemporaryDir pastas;
    Impressora zebra{pastas.filePath(QStringLiteral("zebra"))};
    TEtiqueta etiqueta;
};


#pragma once
// The search windows' test plant: products whose descriptions hold the characters a search value
// could try to smuggle into a statement (a quote, %, _, --, ;, ' OR '1'='1), one inactive
// product, and a way to drive a window while it is shown modally.
#include "../database/BancoOrbisTeste.h"
#include "../peripherals/AplicacaoTeste.h"
#include "ObservadorJanela.h"
#include "TModeloConsulta.h"
#include "TratadorExcecoes.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

struct ProdutoPesquisa {
    int sequencial;
    const char* codigo;
    const char* descricao;
    int ativo;
};

inline const std::vector<ProdutoPesquisa> kProdutosPesquisa{
    {1, "PIC", "Picanha", 1},
    {2, "ACM", "Acém", 1},
    {3, "PAT", "Patinho", 1},
    {4, "MAM", "Maminha", 0},
    {5, "CXA", "Caixa d'água", 1},
    {6, "P50", "Picanha 50% gordura", 1},
    {7, "PUX", "Picanha_X", 1},
    {8, "CMT", "Corte -- especial; ok", 1},
    {9, "INJ", "x' OR '1'='1", 1},
};

class PesquisaTeste : public BancoOrbisTeste {
protected:
    // Before the fixture's windows are made.
    static void SetUpTestSuite() { AplicacaoTeste(); }

    void SetUp() override
    {
        BancoOrbisTeste::SetUp();
        for (const ProdutoPesquisa& p : kProdutosPesquisa)
            sessaoHost->execute(QStringLiteral("INSERT INTO ORBIS_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, "
                                               "DESCRICAO, ATIVO) VALUES (%1, '%2', '%3', %4)")
                                    .arg(p.sequencial)
                                    .arg(QString::fromUtf8(p.codigo), QString::fromUtf8(p.descricao).replace("'", "''"))
                                    .arg(p.ativo)
                                    .toStdString());
        tratadorAnterior = DefinirTratadorExcecoes([this](QObject*, const std::exception& e) {
            errosTratados << MensagemExcecao(e);
        });
    }

    void TearDown() override
    {
        DefinirTratadorExcecoes(tratadorAnterior);
        BancoOrbisTeste::TearDown();
    }

    // Runs `acao` on the window of type Janela once it is shown modally and active; `abrir` is
    // what shows it (an Open). Fails the test when the window never appears.
    template <typename Janela, typename Abrir>
    auto comJanela(Abrir&& abrir, std::function<void(Janela&)> acao)
    {
        ObservadorJanela<Janela> observador([acao](Janela& janela) {
            janela.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
            acao(janela);
        });
        auto resultado = abrir();
        EXPECT_TRUE(observador.apareceu());
        return resultado;
    }

    // The values of one column of a grid, in the grid's order.
    static QStringList coluna(const QTableView& grade, int coluna)
    {
        QStringList valores;
        for (int linha = 0; linha < grade.model()->rowCount(); ++linha)
            valores << grade.model()->index(linha, coluna).data().toString();
        return valores;
    }

    static void clicarTitulo(QTableView& grade, int coluna)
    {
        QHeaderView* titulos = grade.horizontalHeader();
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2, titulos->height() / 2));
    }

    // A double click as the mouse makes it: a click, then the second press and its release.
    static void duploClique(QTableView& grade, int linha, int coluna)
    {
        const QPoint ponto = grade.visualRect(grade.model()->index(linha, coluna)).center();
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseRelease(grade.viewport(), Qt::LeftButton, {}, ponto);
    }

    // Types the text key by key (letters outside ASCII as the keyboard sends them: a key with its
    // text) and presses Enter.
    static void digitarEEnter(QWidget* campo, const QString& texto)
    {
        campo->setFocus();
        for (QChar c : texto) {
            if (c.unicode() < 128)
                QTest::keyClick(campo, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_A, QString(c), Qt::NoModifier);
        }
        QTest::keyClick(campo, Qt::Key_Return);
    }

    // The last statement the connection opened.
    TStatementLogEntry ultimaInstrucao()
    {
        const std::vector<TStatementLogEntry> entradas = comandos.entradas();
        return entradas.empty() ? TStatementLogEntry{} : entradas.back();
    }

    QStringList errosTratados;
    TTratadorExcecoes tratadorAnterior;
};

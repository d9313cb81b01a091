// Whole reading cycles of a station on its own serial reader and scale (simulated on ptys): each
// rejected box leaves one audit row with its columns, misprinted labels included, a stop while
// waiting leaves none, a database failure stops the station with a row that says why, and the
// monitor log is saved on ending.
#include "EstacaoTeste.h"
#include "EDatabaseError.h"
#include "TThreadLeitura.h"

#include <QDir>
#include <QRegularExpression>

namespace {
struct CasoErro {
    const char* nome;
    // A pre-label whose own barcode is read; 0: the reader sends texto.
    int preEtiqueta;
    QString texto;
    double peso; // 0: no scale attached
    QString mensagem;
    QString idPreEtiqueta;
    QString linha;
    // Expected reading string; "*" stands for the barcode.
    QString stringPlc;
};

// Pre-label 10101's barcode with its characters from `posicao` (1-based) replaced by `texto`.
QString misprint(int posicao, const QString& texto)
{
    return QStringLiteral("0001000010000010101R10050").replace(posicao - 1, texto.size(), texto);
}

std::vector<CasoErro> casos()
{
    return {
        {"produto_zerado", 0, QStringLiteral("0000000000000010101R10050"), 12.5,
         QStringLiteral("ERROR_0001: Não leitura de pré-etiqueta na balança"), QStringLiteral("<null>"),
         QStringLiteral("1"), QStringLiteral("0000000000000010101R1005012500g")},
        {"id_zerado", 0, QStringLiteral("0001000010000000000R10050"), 12.5,
         QStringLiteral("ERROR_0001: Não leitura de pré-etiqueta na balança"), QStringLiteral("<null>"),
         QStringLiteral("<null>"), QStringLiteral("0001000010000000000R10050")},
        {"sem_peso", 10102, {}, 0, QStringLiteral("ERROR_0002: Não leitura de peso na balança"), QStringLiteral("<null>"),
         QStringLiteral("1"), QStringLiteral("*")},
        {"nao_existe", 0, QStringLiteral("0001000010000099999R10050"), 12.5,
         QStringLiteral("ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)"), QStringLiteral("<null>"),
         QStringLiteral("<null>"), QStringLiteral("0001000010000099999R10050")},
        {"caixa_usada", 10190, {}, 12.5,
         QStringLiteral("ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)"),
         QStringLiteral("10190"), QStringLiteral("1"), QStringLiteral("*12500g")},
        {"linha_inativa", 60101, {}, 12.5,
         QStringLiteral("ERROR_0014: Linha de produção não está ativa ou não pertence a linha automática"),
         QStringLiteral("<null>"), QStringLiteral("6"), QStringLiteral("*")},
        {"amostra_pendente", 10112, {}, 12.5, QStringLiteral("ERROR_0018: Coleta de amostra não realizada!"),
         QStringLiteral("10112"), QStringLiteral("1"), QStringLiteral("*12500g")},
        {"tamanho_errado", 0, QStringLiteral("000100001000001010R10050"), 12.5,
         QStringLiteral("ERROR_0019: Layout de etiqueta com diferença no tamanho de caracteres permitidos.: "
                        "000100001000001010R10050"),
         QStringLiteral("<null>"), QStringLiteral("<null>"), QString(29, u'0') + u'g'},
        // Misprinted or misread labels: a product code or piece count that is no number is a
        // label not read; an id that is no number belongs to no box, and is found before weighing.
        {"produto_com_letras", 0, misprint(5, QStringLiteral("A")), 12.5,
         QStringLiteral("ERROR_0001: Não leitura de pré-etiqueta na balança"), QStringLiteral("<null>"),
         QStringLiteral("1"), QStringLiteral("*12500g")},
        {"produto_com_nul", 0, misprint(2, QString(3, QChar(0))), 12.5,
         QStringLiteral("ERROR_0001: Não leitura de pré-etiqueta na balança"), QStringLiteral("<null>"),
         QStringLiteral("1"), QStringLiteral("*12500g")},
        {"id_com_letras", 0, misprint(15, QStringLiteral("X")), 12.5,
         QStringLiteral("ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)"), QStringLiteral("<null>"),
         QStringLiteral("<null>"), QStringLiteral("*")},
        {"id_com_nul", 0, misprint(12, QString(1, QChar(0))), 12.5,
         QStringLiteral("ERROR_0004: Código não gerado no encaixotamento (Caixa não existe)"), QStringLiteral("<null>"),
         QStringLiteral("<null>"), QStringLiteral("*")},
        {"pecas_com_letras", 0, misprint(23, QStringLiteral("A")), 12.5,
         QStringLiteral("ERROR_0001: Não leitura de pré-etiqueta na balança"), QStringLiteral("10101"),
         QStringLiteral("1"), QStringLiteral("*12500g")},
    };
}
} // namespace

class CicloErroTest : public EstacaoTeste, public ::testing::WithParamInterface<CasoErro> {};

TEST_P(CicloErroTest, GravaLinhaDeAuditoriaComAsColunas)
{
    const CasoErro& caso = GetParam();
    if (caso.peso > 0)
        ligarBalanca(caso.peso);
    abrirJanela();
    iniciar();
    const int antes = linhasAuditoria();
    const QString codigo = caso.preEtiqueta ? codigoBarras(caso.preEtiqueta) : caso.texto;
    ler(codigo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhasAuditoria() == antes + 1; }, kEsperaMs));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), caso.mensagem);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_PRE_ETIQUETA")), caso.idPreEtiqueta);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LINHA_PRODUCAO")), caso.linha);
    QString esperado = caso.stringPlc;
    esperado.replace(u'*', codigo);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), esperado);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LOTE_ENTRADA")), QStringLiteral("<null>"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_TABELA_PCP")), QStringLiteral("<null>"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("DATA_PRODUCAO")), QStringLiteral("<null>"));
    // The station goes on waiting for the next box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("ERP Disponível - Aguardando..."); }, kEsperaMs));
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Parar"));
}

INSTANTIATE_TEST_SUITE_P(Erros, CicloErroTest, ::testing::ValuesIn(casos()),
                         [](const auto& parametro) { return std::string(parametro.param.nome); });

TEST_F(EstacaoTeste, CaixaInexistenteMantemALinhaDaCaixaAnterior)
{
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    const int antes = linhasAuditoria();
    ler(codigoBarras(60101));
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhasAuditoria() == antes + 1; }, kEsperaMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() == 2; }, kEsperaMs));
    ler(QStringLiteral("0001000010000099999R10050"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhasAuditoria() == antes + 2; }, kEsperaMs));
    EXPECT_TRUE(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")).startsWith(QStringLiteral("ERROR_0004")));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LINHA_PRODUCAO")), QStringLiteral("6"));
}

TEST_F(EstacaoTeste, PararEnquantoAguardaCaixaTerminaSemGravar)
{
    abrirJanela();
    iniciar();
    const int antes = linhasAuditoria();
    QPointer<TThreadLeitura> thread = janela->ThreadLeitura();
    ASSERT_TRUE(thread);
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    EXPECT_TRUE(thread.isNull() || thread->isFinished());
    EXPECT_EQ(status(), QStringLiteral("Parado"));
    EXPECT_EQ(linhasAuditoria(), antes);
}

TEST_F(EstacaoTeste, FalhaDoBancoDuranteOCicloParaAEstacaoComSuaLinha)
{
    const QString barcode = codigoBarras(10101);
    abrirJanela();
    iniciar();
    const int antes = linhasAuditoria();
    QPointer<TThreadLeitura> thread = janela->ThreadLeitura();
    ASSERT_TRUE(thread);
    // The lines' table disappears while the station waits for a box (the grid does not read it):
    // the acquisition's reading of the pre-label with its line fails with the server's error.
    sessaoHost->executeNative("ALTER TABLE ORBIS_PCP__LINHA_PRODUCAO RENAME TO LINHA_PRODUCAO_FORA");
    try {
        consultar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.LINHA_PRODUCAO"));
        ADD_FAILURE() << "the lines' table is still readable";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.serverCode(), 942);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-00942"))) << e.what();
    }
    ler(barcode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela->btnInicio->text() == QStringLiteral("Iniciar"); }, kEsperaMs));
    sessaoHost->executeNative("ALTER TABLE LINHA_PRODUCAO_FORA RENAME TO ORBIS_PCP__LINHA_PRODUCAO");
    EXPECT_EQ(status(), QStringLiteral("Parado"));
    EXPECT_TRUE(janela->vErroThread);
    EXPECT_TRUE(thread.isNull() || thread->isFinished());
    // One row that tells the operator what happened: the server's error and the label read so
    // far; no pre-label id, line, order, entry or date yet.
    ASSERT_EQ(linhasAuditoria(), antes + 1);
    EXPECT_TRUE(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")).startsWith(QStringLiteral("ORA-00942")))
        << ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")).toStdString();
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), barcode);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_PRE_ETIQUETA")), QStringLiteral("<null>"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LINHA_PRODUCAO")), QStringLiteral("<null>"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LOTE_ENTRADA")), QStringLiteral("<null>"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_TABELA_PCP")), QStringLiteral("<null>"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("DATA_PRODUCAO")), QStringLiteral("<null>"));
}

TEST_F(EstacaoTeste, FimDoTrabalhoGravaOLogDoMonitor)
{
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    // The fixture's folder is the system's temporary folder for the test.
    const QDir temporaria(ambiente.pasta());
    const QStringList arquivos = temporaria.entryList({QStringLiteral("logEsteira*.doc")});
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^logEsteira\\d{8}_\\d{6}\\.doc$")).match(arquivos.front()).hasMatch());
    QFile f(temporaria.filePath(arquivos.front()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral(": Inicio do Execute ")));
}

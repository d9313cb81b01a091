// The Asuan line on the real cycle: the station's PLC handshake with the PLC simulator over
// loopback through the real tag library, good and rejected boxes, the set-up errors of a tag
// server or tag names that are wrong, a PLC that turns to nonsense mid-reading, one that fails
// while the station reads a box or before it hears the box was taken, and one that withdraws a
// reading only once the station is ready again.
#include "EsteiraAsuanTeste.h"

#include "TextosErro.h"

namespace {

using EsteiraAsuanTest = EsteiraAsuanTeste;

TEST_F(EsteiraAsuanTest, CaixasPeloHandshakeDoPlc)
{
    iniciarAsuan();
    EXPECT_EQ(caixa(codigoBarras(40101) + QStringLiteral("12500g")), QStringLiteral("Gerado Lote Entrada"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), codigoBarras(40101) + QStringLiteral("12500g"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_LINHA_PRODUCAO")), QStringLiteral("4"));
    // No pieces on an Asuan box is an error of its own.
    EXPECT_EQ(caixa(codigoBarras(40111) + QStringLiteral("12500g")), TextosErro::ERROR_0010);
    EXPECT_EQ(plc.readingsTaken(), 2u);
    const QStringList log = janela->LinhasMonitor();
    EXPECT_FALSE(log.filter(QStringLiteral("Valor DSR(PLC): 1")).isEmpty());
    EXPECT_FALSE(log.filter(QStringLiteral("\"GetValue myitemdata0\" : valor retornado 48")).isEmpty());

    EXPECT_TRUE(operador->mensagens.isEmpty()) << operador->mensagens.join(u'\n').toStdString();
    // Stopping lowers the ready flag and lets the PLC go.
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    EXPECT_EQ(plc.registerValue(kPronto), 0);
}

TEST_F(EsteiraAsuanTest, CaracterInvalidoNoMeioDaLeitura)
{
    iniciarAsuan();
    plc.setFault(devices::PlcFault::BadCharacter);
    EXPECT_EQ(caixa(codigoBarras(40101) + QStringLiteral("12500g")),
              TextosErro::Mensagem(QStringLiteral("ERROR_9997")));
    plc.setFault(devices::PlcFault::None);
    EXPECT_EQ(caixa(codigoBarras(40102) + QStringLiteral("12500g")), QStringLiteral("Gerado Lote Entrada"));
}

// A PLC that misses a beat while the station reads a box, goes away right after, before it heard
// the box was taken, or raises its data-ready flag before its data: the box is recorded once. A
// reading cut short stays on offer and is read whole; a reading taken is withdrawn by the PLC
// before the station is ready again, instead of being read a second time once the PLC answers
// again; a reading with no characters is asked again with the ready flag up, which the box's data
// then fill.
TEST_F(EsteiraAsuanTest, PlcQueFalhaDuranteOuDepoisDaLeitura)
{
    const QString e9996 = TextosErro::Mensagem(QStringLiteral("ERROR_9996"));
    const struct {
        const char* nome;
        devices::PlcFault falha;
        int caixa;
        QStringList linhas; // the audit rows written, in order
    } casos[] = {
        {"no meio da leitura", devices::PlcFault::DropOnceMidReading, 40101,
         {TextosErro::Mensagem(QStringLiteral("ERROR_9997")), kSucesso}},
        {"depois da leitura", devices::PlcFault::DropAfterReading, 40102, {kSucesso, e9996}},
        {"leitura vazia antes dos dados", devices::PlcFault::EmptyReadingOnce, 40103, {kSucesso}},
    };
    iniciarAsuan();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString ultimaAntes = ultimoIdAuditoria();
        const std::size_t tomadas = plc.readingsTaken();
        plc.setFault(caso.falha);
        plc.queueReading((codigoBarras(caso.caixa) + QStringLiteral("12500g")).toStdString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return mensagensDesde(ultimaAntes).size() >= caso.linhas.size(); }, kEsperaMs));
        plc.setFault(devices::PlcFault::None);
        EXPECT_TRUE(leituraRetirada(tomadas));
        EXPECT_EQ(mensagensDesde(ultimaAntes), caso.linhas);
        EXPECT_EQ(plc.readingsTaken(), tomadas + 1);
    }
    // The empty reading was met: its box's data come only while the ready flag stays up, and a
    // flag that dropped for it would have lost the box with it.
    EXPECT_FALSE(janela->LinhasMonitor().filter(QStringLiteral("Leitura sem caracteres")).isEmpty());
}

// A PLC that keeps its data-ready flag up until the station's ready flag is back, good and refused
// boxes queued back to back: each is taken once, in order, and none is read a second time.
TEST_F(EsteiraAsuanTest, PlcQueRetiraALeituraQuandoAEstacaoVoltaAFicarPronta)
{
    const struct {
        int caixa;
        QString linha;
    } caixas[] = {{40101, kSucesso}, {40111, TextosErro::ERROR_0010}, {40102, kSucesso}, {40103, kSucesso}};
    plc.setWithdrawal(devices::PlcWithdrawal::WhenReadyAgain);
    iniciarAsuan();
    const QString ultimaAntes = ultimoIdAuditoria();
    QStringList leituras;
    QStringList linhas;
    for (const auto& c : caixas) {
        leituras << codigoBarras(c.caixa) + QStringLiteral("12500g");
        linhas << c.linha;
        plc.queueReading(leituras.last().toStdString());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return mensagensDesde(ultimaAntes).size() >= linhas.size(); }, kEsperaMs))
        << mensagensDesde(ultimaAntes).join(u'\n').toStdString();
    // The last box withdrawn, the station ready again: a box read twice has its second row by then.
    EXPECT_TRUE(leituraRetirada(std::size(caixas) - 1));
    EXPECT_EQ(mensagensDesde(ultimaAntes), linhas);
    EXPECT_EQ(mensagensDesde(ultimaAntes, QStringLiteral("STRING_PLC")), leituras);
    EXPECT_EQ(plc.readingsTaken(), std::size(caixas));
    // Nor did the station give up waiting for a reading to be withdrawn.
    EXPECT_TRUE(janela->LinhasMonitor().filter(QStringLiteral("não retirou")).isEmpty());
}

// Wrong settings stop the start with the errors and rows the station keeps for them.
TEST_F(EsteiraAsuanTest, ErrosDeInicioDoPlc)
{
    struct Caso {
        const char* nome;
        QString preparo;
        QStringList linhas; // the audit rows written, in order
        QString aviso;
    };
    const QString e9993 = TextosErro::Mensagem(QStringLiteral("ERROR_9993"));
    const QString e9995 = TextosErro::Mensagem(QStringLiteral("ERROR_9995"));
    const QString e9996 = TextosErro::Mensagem(QStringLiteral("ERROR_9996"));
    const std::vector<Caso> casos{
        {"servidor recusado", QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PLC_TAG_SERVER = '127.0.0.1:1'"),
         {e9996, e9996, e9993}, e9995},
        {"tag de escrita desconhecida", QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PLC_TAG_WRITE_ITEM1 = 'Outra.DTR'"),
         {e9996}, QString()},
        {"tags de leitura desconhecidas", QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PLC_TAG_READ_ITEM1 = 'Outra.Leitura'"),
         QStringList(32, e9996), QString()},
        // Last: the workstation loses its parameters, so no tag name is known.
        {"estação sem parâmetros", QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET ESTACAO = 'OUTRA'"),
         {TextosErro::Mensagem(QStringLiteral("ERROR_9994")), e9996, e9996, e9993}, e9995},
    };
    abrirJanela(kLinhaAsuan);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PLC_TAG_SERVER = '127.0.0.1:%1', "
                                "PLC_TAG_WRITE_ITEM1 = 'Esteira1.DTR', PLC_TAG_READ_ITEM1 = 'Esteira1.Leitura'")
                     .arg(plc.port()));
        executar(caso.preparo);
        const qsizetype avisosAntes = advertencias.textos().size();
        const QString ultimaAntes = ultimoIdAuditoria();
        QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
        EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Iniciar"));
        EXPECT_EQ(status(), QStringLiteral("Parado"));
        EXPECT_EQ(advertencias.textos().mid(avisosAntes), caso.aviso.isEmpty() ? QStringList() : QStringList{caso.aviso});
        EXPECT_EQ(mensagensDesde(ultimaAntes), caso.linhas);
    }
}

} // namespace

// CarregarParametrizacaoPeriferico on the plant's schema: a head without items, an item that
// replaces the head where it is not null and brings its scale model, the default item, NULL
// parity and flow control, rows that do not match, and the query as sent.
#include "BancoPerifericos.h"
#include "CarregarParametrizacaoPeriferico.h"

#include <gtest/gtest.h>

namespace {

class CarregarParametrizacao : public BancoPerifericos {
protected:
    void SetUp() override
    {
        BancoPerifericos::SetUp();
        executar("INSERT INTO ORBIS_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, BALANCA,"
                 " ARMAZENA_BUFFER, PORTA, SLEEP, CARACTER_ESTAB, CARACTER_ZERADA, MASCARA_STRING_PESO,"
                 " UTILIZA_ESTABILIZACAO_BALANCA, UTILIZA_ESTABILIZACAO_BALANCAO, TAMANHO_STRING, NUMERO_DECIMAIS,"
                 " INICIO_STRING, FIM_STRING, POSICOES_PESO, POSICOES_ESTAB, QUANTIDADE_VERIFICACAO_PESO,"
                 " VARIACAO_VERIFICACAO_PESO, BITS_SEGUNDOS, BITS_DADOS, BITS_PARADA, PARIDADE, CONTROLE_FLUXO,"
                 " INTERVALO_PESO, PORTA_LEITOR, TIPO_LEITOR, STRING_INICIO_LEITOR, STRING_FIM_LEITOR,"
                 " BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR,"
                 " CONTROLE_FLUXO_LEITOR, PORTA_LEITOR_2, PORTA_LEITOR_PH, EQUIP_CLAS_PORTA,"
                 " EQUIP_CLAS_BITS_PARADA, EQUIP_CLAS_INICIO_TOUCINHO, USA_SPOOL_IMPRESSAO_ETIQUETA,"
                 " TERMINAL_SEM_PORTA_SERIAL, PORTA_IMPRESSORA_1)"
                 " VALUES (1, 1, 'ESTACAO01', 'toledo 9091',"
                 " 1, 'com3', 150, 'PX', 'Z', '##0.000',"
                 " 1, 0, 6, 3,"
                 " 2, 13, 5, 3, 4,"
                 " 20, 9600, 8, 1.5, 'ímpar', 'hardware',"
                 " 500, 'com4', 'Serial', '<', '>',"
                 " 115200, 7, 2, 'PAR',"
                 " 'SOFTWARE', 'com8', 'com9', 'com10',"
                 " 1.5, 40000, 1,"
                 " 1, '/dev/usb/lp0')");
        limparLog();
    }

    void inserirItem(int id, const QString& colunas, const QString& valores)
    {
        executar(QStringLiteral("INSERT INTO ORBIS_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM,"
                                " ID_PARAMETRO_BALANCA%1) VALUES (%2, 1%3)")
                     .arg(colunas.isEmpty() ? QString() : ", " + colunas)
                     .arg(id)
                     .arg(valores.isEmpty() ? QString() : ", " + valores));
    }
};

TEST_F(CarregarParametrizacao, cabecalhoSemItensDaOsValoresDoCabecalho)
{
    const TParametrizacaoPeriferico p = CarregarParametrizacaoPeriferico(1, "ESTACAO01", 0);

    EXPECT_TRUE(p.Parametrizado);
    EXPECT_TRUE(p.ArmazenaBuffer);
    EXPECT_EQ(p.Balanca, "TOLEDO 9091");
    EXPECT_EQ(p.TipoRotinaBalanca, "G");
    EXPECT_EQ(p.PortaComunicacao, "COM3");
    EXPECT_EQ(p.TempoEspera, 150);
    EXPECT_EQ(p.CaracterEstab, "P");
    EXPECT_EQ(p.CaracterOsc, "Z");
    EXPECT_EQ(p.MascaraStringPeso, "##0.000");
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 0);
    EXPECT_EQ(p.TamanhoBuffer, 0);
    EXPECT_EQ(p.TamanhoString, 6);
    EXPECT_EQ(p.NumeroDecimais, 3);
    EXPECT_EQ(p.CaracterInicio, 2);
    EXPECT_EQ(p.CaracterFim, 13);
    EXPECT_EQ(p.PosicoesInicioPeso, 5);
    EXPECT_EQ(p.PosicoesInicioEstab, 3);
    EXPECT_EQ(p.QuantidadeVerificacaoPeso, 4);
    EXPECT_EQ(p.VariacaoVerificacaoPeso, 20);
    EXPECT_EQ(p.BitsSegundos, 9600);
    EXPECT_EQ(p.BitsDados, 8);
    EXPECT_EQ(p.BitsParada, 1.5);
    EXPECT_EQ(p.Paridade, ppImpar);
    EXPECT_EQ(p.ControleFluxo, cfHardware);
    EXPECT_EQ(p.IntervaloPeso, 500);
    EXPECT_EQ(p.PortaComunicacaoLeitor, "COM4");
    EXPECT_EQ(p.TipoLeitor, "Serial");
    EXPECT_EQ(p.StringInicioLeitor, "<");
    EXPECT_EQ(p.StringFimLeitor, ">");
    EXPECT_EQ(p.BitsSegundosLeitor, 115200);
    EXPECT_EQ(p.BitsDadosLeitor, 7);
    EXPECT_EQ(p.BitsParadaLeitor, 2);
    EXPECT_EQ(p.ParidadeLeitor, ppPar);
    EXPECT_EQ(p.ControleFluxoLeitor, cfSoftware);
    EXPECT_EQ(p.PortaComunicacaoLeitor2, "COM8");
    EXPECT_EQ(p.PortaComunicacaoLeitorPH, "COM9");
    EXPECT_EQ(p.EquipClasPortaComunicacao, "COM10");
    // Read as a whole number: 1.5 rounds half to even.
    EXPECT_EQ(p.EquipClasBitsParada, 2);
    // A 16-bit field keeps the low 16 bits of a larger number.
    EXPECT_EQ(p.PosicaoInicialToucinho, static_cast<std::int16_t>(40000));
    EXPECT_TRUE(p.UsaSpoolImpressaoEtiqueta);
    EXPECT_EQ(p.TerminalSemPortaSerial, 1);
    EXPECT_EQ(p.portaImpressora1, "/dev/usb/lp0");
    EXPECT_EQ(p.id_parametro_balanca, 1);
    // Fields only an item has.
    EXPECT_EQ(p.balancaComunicacao, "");
    EXPECT_EQ(p.balancaIP, "");
    EXPECT_EQ(p.balancaIpPorta, 0);
    EXPECT_EQ(p.ComandoLeituraPrix, 0);
    EXPECT_EQ(p.protocoloBalancaPrix, 0);
    EXPECT_EQ(p.protocoloCapturaPeso, 0);
    EXPECT_EQ(p.detectar_porta_serial, 0);
    EXPECT_EQ(p.id_parametro_balanca_item, 0);
}

TEST_F(CarregarParametrizacao, itemSubstituiOCabecalhoOndeNaoENuloETrazSeuModelo)
{
    executar("INSERT INTO ORBIS_PCP.BALANCA (ID_BALANCA, DESCRICAO_BALANCA, NOME_MODELO_BALANCA, ROTINA,"
             " FORMA_ENVIO_PESO, POSICAO_INICIO_SEQ_PESAGEM, TAMANHO_SEQ_PESAGEM) VALUES (5, 'Prix', 'prix 4', 'p', 1, 2, 4)");
    inserirItem(10,
                "ID_BALANCA, PADRAO, COMUNICACAO, IP, IP_PORTA, DETECTAR_PORTA_SERIAL, PORTA, BITS_SEGUNDOS,"
                " TAMANHO_BUFFER, COMANDO_LEITURA_BALANCA, PROTOCOLO_CAPTURA_PESO, POSICAO_INICIO_SEQ_PESAGEM",
                "5, 1, 'I', '10.0.0.7', 50000, 1, 'com7', 19200, 17, 3, 2, 7");

    const TParametrizacaoPeriferico p = CarregarParametrizacaoPeriferico(1, "ESTACAO01", 10);

    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.Balanca, "PRIX 4");
    EXPECT_EQ(p.TipoRotinaBalanca, "P");
    EXPECT_EQ(p.PortaComunicacao, "COM7");
    EXPECT_EQ(p.BitsSegundos, 19200);
    EXPECT_EQ(p.TamanhoBuffer, 17);
    EXPECT_EQ(p.CaracterEstab, "P");
    EXPECT_EQ(p.Paridade, ppImpar);
    EXPECT_EQ(p.FormaEnvioPeso, 1);
    EXPECT_EQ(p.PosicaoInicioIndicadorPesagem, 7);
    EXPECT_EQ(p.TamanhoIndicadorPesagem, 4);
    EXPECT_EQ(p.balancaComunicacao, "I");
    EXPECT_EQ(p.balancaIP, "10.0.0.7");
    EXPECT_EQ(PortaRedeBalanca(p), 50000);
    EXPECT_EQ(p.detectar_porta_serial, 1);
    EXPECT_EQ(p.ComandoLeituraPrix, 3);
    EXPECT_EQ(p.protocoloBalancaPrix, 2);
    EXPECT_EQ(p.protocoloCapturaPeso, 2);
    EXPECT_EQ(p.id_parametro_balanca_item, 10);
    EXPECT_EQ(p.PortaComunicacaoLeitor, "COM4");
}

TEST_F(CarregarParametrizacao, itemZeroTomaOPadraoENuloContaComoPadrao)
{
    inserirItem(11, "PADRAO, PORTA", "0, 'COM11'");
    inserirItem(12, "PADRAO, PORTA", "NULL, 'COM12'");

    EXPECT_EQ(CarregarParametrizacaoPeriferico(1, "ESTACAO01", 0).PortaComunicacao, "COM12");
    EXPECT_EQ(CarregarParametrizacaoPeriferico(1, "ESTACAO01", 11).PortaComunicacao, "COM11");
}

TEST_F(CarregarParametrizacao, paridadeEFluxoNulosEModeloSemRotina)
{
    executar("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PARIDADE = NULL, CONTROLE_FLUXO = NULL");
    executar("INSERT INTO ORBIS_PCP.BALANCA (ID_BALANCA, DESCRICAO_BALANCA) VALUES (6, 'Sem rotina')");
    inserirItem(20, "ID_BALANCA, PADRAO", "6, 1");

    const TParametrizacaoPeriferico p = CarregarParametrizacaoPeriferico(1, "ESTACAO01", 0);

    EXPECT_EQ(p.Paridade, ppEspaco);
    EXPECT_EQ(p.ControleFluxo, cfNenhum);
    EXPECT_EQ(p.TipoRotinaBalanca, "G");
    EXPECT_EQ(p.Balanca, "TOLEDO 9091");
    EXPECT_EQ(p.id_parametro_balanca_item, 20);
}

TEST_F(CarregarParametrizacao, semLinhaDevolveORegistroVazio)
{
    inserirItem(30, "PADRAO, PORTA", "1, 'COM5'");
    struct Caso {
        const char* nome;
        std::int32_t empresa;
        const char* estacao;
        std::int32_t item;
    };
    for (const Caso& c : {Caso{"itemInexistente", 1, "ESTACAO01", 999}, Caso{"outraEmpresa", 2, "ESTACAO01", 0},
                          Caso{"outraEstacao", 1, "ESTACAO02", 0}}) {
        SCOPED_TRACE(c.nome);

        const TParametrizacaoPeriferico p = CarregarParametrizacaoPeriferico(c.empresa, c.estacao, c.item);

        EXPECT_FALSE(p.Parametrizado);
        EXPECT_EQ(p.PortaComunicacao, "");
        EXPECT_EQ(p.BitsSegundos, 0);
        EXPECT_EQ(p.Paridade, ppNenhum);
        EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
        EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
        EXPECT_EQ(p.id_parametro_balanca, 0);
    }
}

TEST_F(CarregarParametrizacao, consultaMarcadaComParametrosTipados)
{
    CarregarParametrizacaoPeriferico(1, "ESTACAO01", 0);

    const std::vector<TStatementLogEntry> enviados = this->enviados();
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_TRUE(enviados[0].sql.startsWith("SELECT /*ROTINASBALANCA*/"));
    EXPECT_EQ(enviados[0].params, (TBoundParams{{"NOME_ESTACAO", TVariant(QStringLiteral("ESTACAO01"))},
                                                {"CODIGO_EMPRESA", TVariant(1)},
                                                {"ITEM_BALANCA", TVariant(0)}}));
}

} // namespace

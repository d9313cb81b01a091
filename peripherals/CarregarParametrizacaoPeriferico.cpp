/*
 * Builds one SQL statement that joins a workstation's head row with its items and their scale
 * models, then turns the resulting row into a settings record. Linha wraps the open query and
 * converts columns by name, preencher assigns them to the record, and the public function chooses
 * the item filter, binds the parameters and runs the query. The column names and aliases in the
 * select list tie the two halves together: renaming one there means renaming it in preencher as
 * well.
 */
#include "CarregarParametrizacaoPeriferico.h"

#include "DatabaseRegistry.h"
#include "TQuery.h"

namespace {

// Head P, item PBI, model B. Item settings replace the head's where not null.
const QStringList selecao = {
    "SELECT /*ROTINASBALANCA*/",
    "       NVL(PBI.ARMAZENA_BUFFER, P.ARMAZENA_BUFFER) ARMAZENA_BUFFER,",
    "       NVL(B.NOME_MODELO_BALANCA, P.BALANCA) BALANCA,",
    "       NVL(B.ROTINA, 'G') ROTINA,",
    "       NVL(PBI.PORTA, P.PORTA) PORTA,",
    "       NVL(PBI.SLEEP, P.SLEEP) SLEEP,",
    "       NVL(PBI.CARACTER_ESTAB, P.CARACTER_ESTAB) CARACTER_ESTAB,",
    "       NVL(PBI.CARACTER_ZERADA, P.CARACTER_ZERADA) CARACTER_ZERADA,",
    "       NVL(PBI.MASCARA_STRING_PESO, P.MASCARA_STRING_PESO) MASCARA_STRING_PESO,",
    "       NVL(PBI.UTILIZA_ESTABILIZACAO_BALANCA, P.UTILIZA_ESTABILIZACAO_BALANCA) UTILIZA_ESTABILIZACAO_BALANCA,",
    "       P.UTILIZA_ESTABILIZACAO_BALANCAO,",
    "       NVL(PBI.TAMANHO_BUFFER, 0) TAMANHO_BUFFER,",
    "       NVL(PBI.TAMANHO_STRING, P.TAMANHO_STRING) TAMANHO_STRING,",
    "       NVL(PBI.NUMERO_DECIMAIS, P.NUMERO_DECIMAIS) NUMERO_DECIMAIS,",
    "       NVL(PBI.INICIO_STRING, P.INICIO_STRING) INICIO_STRING,",
    "       NVL(PBI.FIM_STRING, P.FIM_STRING) FIM_STRING,",
    "       NVL(PBI.POSICOES_PESO, P.POSICOES_PESO) POSICOES_PESO,",
    "       NVL(PBI.POSICOES_ESTAB, P.POSICOES_ESTAB) POSICOES_ESTAB,",
    "       NVL(PBI.QUANTIDADE_VERIFICACAO_PESO, P.QUANTIDADE_VERIFICACAO_PESO) QUANTIDADE_VERIFICACAO_PESO,",
    "       NVL(PBI.VARIACAO_VERIFICACAO_PESO, P.VARIACAO_VERIFICACAO_PESO) VARIACAO_VERIFICACAO_PESO,",
    "       NVL(PBI.BITS_SEGUNDOS, P.BITS_SEGUNDOS) BITS_SEGUNDOS,",
    "       NVL(PBI.BITS_DADOS, P.BITS_DADOS) BITS_DADOS,",
    "       NVL(PBI.BITS_PARADA, P.BITS_PARADA) BITS_PARADA,",
    "       NVL(PBI.PARIDADE, P.PARIDADE) PARIDADE,",
    "       NVL(PBI.CONTROLE_FLUXO, P.CONTROLE_FLUXO) CONTROLE_FLUXO,",
    "       NVL(PBI.INTERVALO_PESO, P.INTERVALO_PESO) INTERVALO_PESO,",
    "       P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,",
    "       P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR,",
    "       P.PARIDADE_LEITOR, P.CONTROLE_FLUXO_LEITOR, P.ENVIAR_FEEDBACK_LEITOR_SERIAL,",
    "       NVL(PBI.FORMA_ENVIO_PESO, B.FORMA_ENVIO_PESO) FORMA_ENVIO_PESO,",
    "       NVL(PBI.POSICAO_INICIO_SEQ_PESAGEM, B.POSICAO_INICIO_SEQ_PESAGEM) POSICAO_INICIO_SEQ_PESAGEM,",
    "       NVL(PBI.TAMANHO_SEQ_PESAGEM, B.TAMANHO_SEQ_PESAGEM) TAMANHO_SEQ_PESAGEM,",
    "       P.ATIVA_LEITOR_2, P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2,",
    "       P.STRING_FIM_LEITOR_2, P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2, P.BITS_PARADA_LEITOR_2,",
    "       P.PARIDADE_LEITOR_2, P.CONTROLE_FLUXO_LEITOR_2, P.ENV_FEEDBACK_LEITOR_SERIAL_2,",
    "       P.TAMANHO_STRING_LEITOR_2,",
    "       P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.BITS_DADOS_LEITOR_PH,",
    "       P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH, P.CONTROLE_FLUXO_LEITOR_PH, P.UTILIZA_LEITOR_PH,",
    "       P.STRING_INICIO_LEITOR_PH, P.STRING_FIM_LEITOR_PH, P.TAMANHO_MEDICAO_PH,",
    "       P.POSICAO_INICIO_MEDICAO_PH, P.NUMERO_DECIMAIS_MEDICAO_PH, P.TAMANHO_STRING_LEITOR_PH,",
    "       P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL, P.UTILIZA_RFID,",
    "       P.EQUIP_CLAS_UTILIZA, P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR,",
    "       P.EQUIP_CLAS_CARC_FIM_STR, P.EQUIP_CLAS_PORTA, P.EQUIP_CLAS_BITS_SEGUNDOS,",
    "       P.EQUIP_CLAS_BITS_DADOS, P.EQUIP_CLAS_BITS_PARADA, P.EQUIP_CLAS_PARIDADE,",
    "       P.EQUIP_CLAS_CONTROLE_FLUXO, P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO,",
    "       P.EQUIP_CLAS_INICIO_LOMBO, P.EQUIP_CLAS_TAMANHO_LOMBO, P.EQUIP_CLAS_INICIO_PCM,",
    "       P.EQUIP_CLAS_TAMANHO_PCM,",
    "       PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, PBI.CASAS_DECIMAIS_ARREDONDA_PESO,",
    "       P.TROCAR_PROD_BALANCA_ZERADA, P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2,",
    "       PBI.COMUNICACAO, PBI.IP, PBI.IP_PORTA, P.TERMINAL_DIF, PBI.DETECTAR_PORTA_SERIAL,",
    "       PBI.ID_PARAMETRO_BALANCA_ITEM, P.ID_PARAMETRO_BALANCA",
    "  FROM ORBIS_PCP.PARAMETRO_BALANCA P",
    "  LEFT OUTER JOIN ORBIS_PCP.PARAMETRO_BALANCA_ITEM PBI",
    "    ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA",
    "  LEFT OUTER JOIN ORBIS_PCP.BALANCA B",
    "    ON B.ID_BALANCA = PBI.ID_BALANCA",
    " WHERE P.ESTACAO = :NOME_ESTACAO",
    "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
};

// Reads the current row's columns by name with the record's conversions.
class Linha {
public:
    // Holds only a reference: the query must outlive this object and stay open on a row while
    // columns are read.
    explicit Linha(TQuery& q) : q_(q) {}

    QString texto(const char* coluna) const { return q_.FieldByName(coluna).AsString(); }
    // Serial port names are read through this, so a stored "com3" becomes "COM3" and matches the
    // spelling DetectarPortaBalanca builds for its case-sensitive comparison.
    QString maiusculas(const char* coluna) const { return texto(coluna).toUpper(); }
    // Longer text is cut without an error, and empty text stays empty: "ES" gives "E".
    QString primeiroCaracter(const char* coluna) const { return texto(coluna).left(1); }
    std::int32_t int32(const char* coluna) const { return q_.FieldByName(coluna).AsInteger(); }
    // The low 16 bits, as a 16-bit field keeps a larger number.
    std::int16_t int16(const char* coluna) const { return static_cast<std::int16_t>(int32(coluna)); }
    double real(const char* coluna) const { return q_.FieldByName(coluna).AsFloat(); }
    // Passes through the integer conversion before widening, so the result is a whole number even
    // though the field is a double. Use real() where a fraction must survive.
    double inteiroComoReal(const char* coluna) const { return int32(coluna); }
    // Only exactly 1 is true; 0, 2 and -1 are all false.
    bool um(const char* coluna) const { return int32(coluna) == 1; }
    TParidadePeriferico paridade(const char* coluna) const { return ParidadeDoTexto(texto(coluna)); }
    TControleFluxo fluxo(const char* coluna) const { return ControleFluxoDoTexto(texto(coluna)); }

private:
    TQuery& q_;
};

// Needs the query to be on a row; the caller checks IsEmpty first. Each column is fetched by its
// result name, so the order of these assignments is free, but a name absent from the select list
// is found out only at run time.
void preencher(TParametrizacaoPeriferico& p, const Linha& l)
{
    // Marks that a row was found. The other fields cannot tell, because a stored row may itself
    // hold zeros and empty texts.
    p.Parametrizado = true;
    // NVL replaces nulls only, so an item's explicit 0 wins over a head's 1 and gives false here.
    // When the head has no item, the outer join leaves the item columns null and the head's 1
    // gives true.
    p.ArmazenaBuffer = l.um("ARMAZENA_BUFFER");
    // The joined model's name comes first; the head's own BALANCA is used when no model is joined
    // or its name is null.
    p.Balanca = l.maiusculas("BALANCA");
    // The query supplies 'G' when no model is joined or the model's routine is null, so that is
    // the value to expect for a head without items.
    p.TipoRotinaBalanca = l.maiusculas("ROTINA");
    p.PortaComunicacao = l.maiusculas("PORTA");
    p.TempoEspera = l.int32("SLEEP");
    p.CaracterEstab = l.primeiroCaracter("CARACTER_ESTAB");
    p.CaracterOsc = l.primeiroCaracter("CARACTER_ZERADA");
    p.MascaraStringPeso = l.texto("MASCARA_STRING_PESO");
    // Kept as a number and not reduced to a flag, so a value such as 2 stays distinct from 1.
    p.UtilizaEstabilizacaoBalanca = l.int32("UTILIZA_ESTABILIZACAO_BALANCA");
    // Comes from the head alone, unlike the similarly named setting above, so an item cannot
    // override it.
    p.UtilizaEstabilizacaoBalancao = l.int32("UTILIZA_ESTABILIZACAO_BALANCAO");
    // Falls back to 0 and not to a head value: without an item, or with a null in the item, the
    // size is 0.
    p.TamanhoBuffer = l.int32("TAMANHO_BUFFER");
    p.TamanhoString = l.int32("TAMANHO_STRING");
    p.NumeroDecimais = l.int32("NUMERO_DECIMAIS");
    // The scale's start and end marks are numbers, whereas the readers' marks further down are
    // kept as text.
    p.CaracterInicio = l.int32("INICIO_STRING");
    p.CaracterFim = l.int32("FIM_STRING");
    p.PosicoesInicioPeso = l.int32("POSICOES_PESO");
    p.PosicoesInicioEstab = l.int32("POSICOES_ESTAB");
    p.QuantidadeVerificacaoPeso = l.int32("QUANTIDADE_VERIFICACAO_PESO");
    // Read as an integer although the field is a double, so the tolerance is a whole number.
    p.VariacaoVerificacaoPeso = l.inteiroComoReal("VARIACAO_VERIFICACAO_PESO");
    p.BitsSegundos = l.int32("BITS_SEGUNDOS");
    p.BitsDados = l.int32("BITS_DADOS");
    // Read as a real number because 1.5 is a meaningful value: the serial configuration tests for
    // exactly 1 and 1.5.
    p.BitsParada = l.real("BITS_PARADA");
    p.Paridade = l.paridade("PARIDADE");
    p.ControleFluxo = l.fluxo("CONTROLE_FLUXO");
    p.IntervaloPeso = l.int32("INTERVALO_PESO");
    // The reader's settings, up to the feedback flag, come from the head without an item override,
    // so choosing another item of the same head leaves them unchanged.
    p.PortaComunicacaoLeitor = l.maiusculas("PORTA_LEITOR");
    p.TipoLeitor = l.texto("TIPO_LEITOR");
    p.StringInicioLeitor = l.texto("STRING_INICIO_LEITOR");
    p.StringFimLeitor = l.texto("STRING_FIM_LEITOR");
    p.BitsSegundosLeitor = l.int32("BITS_SEGUNDOS_LEITOR");
    p.BitsDadosLeitor = l.int32("BITS_DADOS_LEITOR");
    p.BitsParadaLeitor = l.real("BITS_PARADA_LEITOR");
    p.ParidadeLeitor = l.paridade("PARIDADE_LEITOR");
    p.ControleFluxoLeitor = l.fluxo("CONTROLE_FLUXO_LEITOR");
    p.EnviarFeedBackLeitorSerial = l.int32("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    // This and the next two settings fall back from the item to the scale model, not to the head.
    // Without an item there is no model either, and the columns are null.
    p.FormaEnvioPeso = l.int32("FORMA_ENVIO_PESO");
    p.PosicaoInicioIndicadorPesagem = l.int32("POSICAO_INICIO_SEQ_PESAGEM");
    p.TamanhoIndicadorPesagem = l.int32("TAMANHO_SEQ_PESAGEM");
    // The second reader also depends on the head alone and has its own full set of port settings,
    // independent of the first reader's.
    p.AtivaLeitor2 = l.int32("ATIVA_LEITOR_2");
    p.PortaComunicacaoLeitor2 = l.maiusculas("PORTA_LEITOR_2");
    p.TipoLeitor2 = l.texto("TIPO_LEITOR_2");
    p.StringInicioLeitor2 = l.texto("STRING_INICIO_LEITOR_2");
    p.StringFimLeitor2 = l.texto("STRING_FIM_LEITOR_2");
    p.BitsSegundosLeitor2 = l.int32("BITS_SEGUNDOS_LEITOR_2");
    p.BitsDadosLeitor2 = l.int32("BITS_DADOS_LEITOR_2");
    p.BitsParadaLeitor2 = l.real("BITS_PARADA_LEITOR_2");
    p.ParidadeLeitor2 = l.paridade("PARIDADE_LEITOR_2");
    p.ControleFluxoLeitor2 = l.fluxo("CONTROLE_FLUXO_LEITOR_2");
    p.EnviarFeedBackLeitorSerial2 = l.int32("ENV_FEEDBACK_LEITOR_SERIAL_2");
    // The PH reader's fields follow the same rule: head values only, with the port name in upper
    // case and the start and end marks as stored.
    p.PortaComunicacaoLeitorPH = l.maiusculas("PORTA_LEITOR_PH");
    p.TipoLeitorPH = l.texto("TIPO_LEITOR_PH");
    p.BitsSegundosLeitorPH = l.int32("BITS_SEGUNDOS_LEITOR_PH");
    p.BitsDadosLeitorPH = l.int32("BITS_DADOS_LEITOR_PH");
    p.BitsParadaLeitorPH = l.real("BITS_PARADA_LEITOR_PH");
    p.ParidadeLeitorPH = l.paridade("PARIDADE_LEITOR_PH");
    p.ControleFluxoLeitorPH = l.fluxo("CONTROLE_FLUXO_LEITOR_PH");
    p.TerminalPossuiLeitorPH = l.int32("UTILIZA_LEITOR_PH");
    p.StringInicioLeitorPH = l.texto("STRING_INICIO_LEITOR_PH");
    p.StringFimLeitorPH = l.texto("STRING_FIM_LEITOR_PH");
    p.TamanhoMedicaoPH = l.int32("TAMANHO_MEDICAO_PH");
    p.PosicaoInicioMedicaoPH = l.int32("POSICAO_INICIO_MEDICAO_PH");
    p.NumeroDecimaisMedicaoPH = l.int32("NUMERO_DECIMAIS_MEDICAO_PH");
    p.UsaSpoolImpressaoEtiqueta = l.um("USA_SPOOL_IMPRESSAO_ETIQUETA");
    p.TerminalSemPortaSerial = l.int32("TERMINAL_SEM_PORTA_SERIAL");
    p.utilizaRFID = l.int32("UTILIZA_RFID");
    p.EquipClasConfirmacaoAuto = l.um("EQUIP_CLAS_CONFIRMACAO_AUTO");
    p.EquipClasCarcIniStr = l.texto("EQUIP_CLAS_CARC_INI_STR");
    p.EquipClasCarcFimStr = l.texto("EQUIP_CLAS_CARC_FIM_STR");
    p.EquipClasPortaComunicacao = l.maiusculas("EQUIP_CLAS_PORTA");
    p.EquipClasBitsSegundos = l.int32("EQUIP_CLAS_BITS_SEGUNDOS");
    p.EquipClasBitsDados = l.int32("EQUIP_CLAS_BITS_DADOS");
    // Uses the integer conversion, so this field holds whole numbers only, while the stop bits of
    // the scale and the readers are read as real numbers.
    p.EquipClasBitsParada = l.inteiroComoReal("EQUIP_CLAS_BITS_PARADA");
    p.EquipClasParidade = l.paridade("EQUIP_CLAS_PARIDADE");
    p.EquipClasControleFluxo = l.fluxo("EQUIP_CLAS_CONTROLE_FLUXO");
    // From here the small numbers go through int16, which keeps the low 16 bits: 70000 would
    // arrive as 4464 (70000 - 65536).
    p.PosicaoInicialToucinho = l.int16("EQUIP_CLAS_INICIO_TOUCINHO");
    p.TamanhoToucinho = l.int16("EQUIP_CLAS_TAMANHO_TOUCINHO");
    p.PosicaoInicialLombo = l.int16("EQUIP_CLAS_INICIO_LOMBO");
    p.TamanhoLombo = l.int16("EQUIP_CLAS_TAMANHO_LOMBO");
    p.PosicaoCarneMagra = l.int16("EQUIP_CLAS_INICIO_PCM");
    p.TamanhoCarneMagra = l.int16("EQUIP_CLAS_TAMANHO_PCM");
    p.ComandoLeituraPrix = l.int16("COMANDO_LEITURA_BALANCA");
    // The same column also fills protocoloCapturaPeso below; both fields must be kept in step if
    // the column changes.
    p.protocoloBalancaPrix = l.int16("PROTOCOLO_CAPTURA_PESO");
    p.trocarProdBalancaZerada = l.int16("TROCAR_PROD_BALANCA_ZERADA");
    p.protocoloCapturaPeso = l.int16("PROTOCOLO_CAPTURA_PESO");
    // Printer ports keep the case in which they were stored, unlike the serial ports, which are
    // converted to upper case.
    p.portaImpressora1 = l.texto("PORTA_IMPRESSORA_1");
    p.portaImpressora2 = l.texto("PORTA_IMPRESSORA_2");
    p.balancaComunicacao = l.texto("COMUNICACAO");
    p.balancaIP = l.texto("IP");
    // Ports above 32767 come out negative: 50000 is held as -15536, and converting that to an
    // unsigned 16-bit number gives 50000 again.
    p.balancaIpPorta = l.int16("IP_PORTA");
    p.terminalDIF = l.int16("TERMINAL_DIF");
    p.detectar_porta_serial = l.int16("DETECTAR_PORTA_SERIAL");
    // Identifiers travel as doubles, which hold whole numbers exactly up to 2^53.
    // GravarPortaSerialDetectada binds this one back as a float to address the item. The column is
    // null when the head has no item.
    p.id_parametro_balanca_item = l.real("ID_PARAMETRO_BALANCA_ITEM");
    p.id_parametro_balanca = l.real("ID_PARAMETRO_BALANCA");
}

} // namespace

// Workstation and company select the head, and the item filter should then leave a single row.
// Only the row the query stands on after opening is read, and the statement has no ORDER BY, so
// the result is definite only if the data marks one default item per head.
TParametrizacaoPeriferico CarregarParametrizacaoPeriferico(std::int32_t codigoEmpresa, const QString& nomeEstacao,
                                                           std::int32_t itemBalanca)
{
    TQuery q(kDataBase);
    // The shared text ends inside the WHERE clause, so either filter below can be appended as a
    // further AND.
    q.SQL() = selecao;
    // An explicit item must still belong to this workstation and company, since the head
    // conditions stay in force; otherwise no row comes back. In the other branch, NVL(PBI.PADRAO,
    // 1) accepts an item marked 1, an item with a null mark, and the row of a head without items.
    if (itemBalanca != 0) {
        q.SQL() << "   AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA";
    } else {
        // The default item, or the head alone; the item parameter stays bound either way.
        q.SQL() << "   AND NVL(PBI.PADRAO, 1) = 1";
        // True whenever this branch runs, because the bound value is 0. It exists so that the
        // statement contains the name bound below.
        q.SQL() << "   AND :ITEM_BALANCA = 0";
    }
    q.ParamByName("NOME_ESTACAO").setAsString(nomeEstacao);
    q.ParamByName("CODIGO_EMPRESA").setAsInteger(codigoEmpresa);
    q.ParamByName("ITEM_BALANCA").setAsInteger(itemBalanca);
    q.Open();

    TParametrizacaoPeriferico parametro;
    // The temporary Linha lives until preencher returns, which is as long as its reference to the
    // query is needed.
    if (!q.IsEmpty())
        preencher(parametro, Linha(q));
    q.Close();
    return parametro;
}

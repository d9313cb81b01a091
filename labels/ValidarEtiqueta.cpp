#include "ValidarEtiqueta.h"

#include "DateFormat.h"
#include "EDatabaseError.h"
#include "NumberFormat.h"
#include "PecasDisponiveis.h"
#include "RastreioOrigem.h"
#include "RotinasAuxiliares.h"
#include "TQuery.h"
#include "ValorOpcional.h"

#include <optional>

namespace {

const QString CR = QStringLiteral("\r");

// Why a copy was refused; an empty message refuses it silently.
struct Recusa {
    QString mensagem;
    qint32 fonte = 0;
};
using Resultado = std::optional<Recusa>;

struct Contexto {
    const TEtiqueta& e;
    const QString& banco;
    // The server's clock when validation started.
    TDateTime agora;
};

using Verificacao = Resultado (*)(const Contexto&);

void vincular(TQuery& q, const QString& nome, const TVariant& valor)
{
    q.ParamByName(nome).setValue(NuloSeAusente(valor));
}

bool existe(const Contexto& c, const QString& sql, const QString& parametro, const TVariant& valor)
{
    TQuery q(c.banco);
    q.SQL() << sql;
    vincular(q, parametro, valor);
    q.Open();
    return !q.IsEmpty();
}

Resultado pecasDisponiveis(const Contexto& c)
{
    if (!c.e.validaPcPrdRastreabilidade)
        return std::nullopt;
    double disponiveis = 0;
    try {
        TQuery q(c.banco);
        q.SQL() = ConsultaPecasDisponiveis();
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(c.e.codigoProduto.trimmed());
        vincular(q, QStringLiteral("ID_ITEM_TABELA_PCP"), c.e.idItemTabelaPcp);
        q.Open();
        disponiveis = q.FieldByName(QStringLiteral("QUANTIDADE_PC_RESTANTE")).AsFloat();
    } catch (const std::exception&) {
        return Recusa{};
    }
    if (disponiveis >= c.e.qtdPC)
        return std::nullopt;
    return Recusa{QStringLiteral("Rastreabilidade Ativada para esta OP!") + CR + CR +
                      QStringLiteral("Quantidade de Peças informada (") + floatToStr(c.e.qtdPC) +
                      QStringLiteral(") ultrapassou a quantidade restante possível(") + floatToStr(disponiveis) +
                      QStringLiteral(") em Relação a Matéria Prima que Entrou na Produção!"),
                  18};
}

Resultado codigoFabrica(const Contexto& c)
{
    if (!c.e.imprimeCodigoFabricaCodBar || !c.e.codigoFabricaCodBar.isEmpty())
        return std::nullopt;
    return Recusa{QStringLiteral("É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
                                 "Linha código => ") +
                      floatToStr(c.e.idLinhaProducao),
                  20};
}

Resultado ordemProducao(const Contexto& c)
{
    if (existe(c, QStringLiteral("SELECT ID_TABELA_PCP FROM ORBIS_PCP.TABELA_PCP WHERE ID_TABELA_PCP = :id_tabela_pcp"),
               QStringLiteral("id_tabela_pcp"), c.e.idTabelaPcp))
        return std::nullopt;
    return Recusa{QStringLiteral("Ordem de Produção não informada!") + CR + QStringLiteral("É necessário Informar!"), 24};
}

Resultado lote(const Contexto& c)
{
    if (existe(c, QStringLiteral("SELECT NUMERO_LOTE FROM ORBIS_PCP.PARAMETRO_LOTE WHERE NUMERO_LOTE = :numero_lote"),
               QStringLiteral("numero_lote"), TVariant(c.e.numeroLote)))
        return std::nullopt;
    return Recusa{QStringLiteral("Informe o Lote!"), 35};
}

Resultado produto(const Contexto& c)
{
    if (!c.e.codigoProduto.trimmed().isEmpty())
        return std::nullopt;
    return Recusa{QStringLiteral("Informe o Produto!"), 35};
}

Resultado quantidadePecas(const Contexto& c)
{
    if (c.e.qtdPC != 0)
        return std::nullopt;
    return Recusa{QStringLiteral("Informe a Quantidade de Peças!"), 35};
}

Resultado tara(const Contexto& c)
{
    if (!c.e.validaTara || c.e.tara >= 0)
        return std::nullopt;
    return Recusa{QStringLiteral("Tara inválida, não pode ser negativa!"), 30};
}

Resultado pesoZerado(const Contexto& c)
{
    if (!c.e.validaPeso || c.e.pesoLiquido != 0)
        return std::nullopt;
    return Recusa{QStringLiteral("Peso inválido!") + CR + QStringLiteral("Peso 0(zerado)!"), 30};
}

Resultado quantidadeMinima(const Contexto& c)
{
    if (!c.e.validaQtdMinima || c.e.qtdPC >= c.e.qtdPcMinima)
        return std::nullopt;
    return Recusa{QStringLiteral("Quantidade inferior à quantidade mínima exigida para cada caixa!") + CR +
                      QStringLiteral("( Mínimo: ") + floatToStr(c.e.qtdPcMinima) + QStringLiteral(" )"),
                  20};
}

Resultado quantidadeMaxima(const Contexto& c)
{
    if (!c.e.validaQtdMaxima || c.e.qtdPC <= c.e.qtdPcMaxima)
        return std::nullopt;
    return Recusa{QStringLiteral("Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: ") +
                      floatToStr(c.e.qtdPcMaxima) + QStringLiteral(" )"),
                  20};
}

Resultado situacaoItem(const Contexto& c)
{
    QString situacao;
    double produzida = 0;
    try {
        TQuery q(c.banco);
        q.SQL() << QStringLiteral("SELECT I.SITUACAO, NVL(I.QUANTIDADE_PRODUZIDA, 0) QUANTIDADE_PRODUZIDA")
                << QStringLiteral("  FROM ORBIS_PCP.ITEM_TABELA_PCP I")
                << QStringLiteral("  JOIN ORBIS_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO")
                << QStringLiteral(" WHERE I.ID_ITEM_TABELA_PCP = :id_item_tabela_pcp")
                << QStringLiteral("   AND P.CODIGO_PRODUTO = :codigo_produto");
        vincular(q, QStringLiteral("id_item_tabela_pcp"), c.e.idItemTabelaPcp);
        q.ParamByName(QStringLiteral("codigo_produto")).setAsString(c.e.codigoProduto.trimmed());
        q.Open();
        if (q.IsEmpty())
            return std::nullopt;
        situacao = q.FieldByName(QStringLiteral("SITUACAO")).AsString();
        produzida = q.FieldByName(QStringLiteral("QUANTIDADE_PRODUZIDA")).AsFloat();
    } catch (const EDatabaseError& erro) {
        return Recusa{erro.message(), 12};
    }
    if (situacao == QStringLiteral("P"))
        return Recusa{QStringLiteral("Item em Pausa!"), 35};
    if (situacao == QStringLiteral("C"))
        return Recusa{QStringLiteral("Item já concluído!"), 35};
    if (produzida > 0)
        return Recusa{QStringLiteral("Operação não permitida! Já existe lançamento de produção manual para este produto ") +
                          c.e.codigoProduto + QStringLiteral(" e OP ") + c.e.idTabelaPcp.toString() + QStringLiteral(" !"),
                      18};
    return std::nullopt;
}

// An order that takes whatever is produced (a generic order) closes its item once this box
// reaches the quantity to produce plus the tolerance, so that the next box goes elsewhere. An item
// without a quantity to produce has no such limit.
Resultado fecharItemAtingido(const Contexto& c)
{
    if (!c.e.OrdemProducaoGenerica)
        return std::nullopt;
    try {
        TQuery q(c.banco);
        q.SQL() << QStringLiteral("SELECT COUNT(LE.ID_LOTE_ENTRADA) CAIXAS, NVL(SUM(LE.PESO), 0) PESO, I.SITUACAO,")
                << QStringLiteral("       I.QUANTIDADE_PRODUZIR + I.QUANTIDADE_PRODUZIR * NVL(I.TOLERANCIA, 0) / 100 LIMITE")
                << QStringLiteral("  FROM ORBIS_PCP.ITEM_TABELA_PCP I")
                << QStringLiteral("  LEFT JOIN ORBIS_PCP.LOTE_ENTRADA LE ON LE.ID_TABELA_PCP = I.ID_TABELA_PCP")
                << QStringLiteral("                                    AND LE.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP")
                << QStringLiteral("                                    AND LE.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO")
                << QStringLiteral(" WHERE I.ID_TABELA_PCP = :id_tabela_pcp")
                << QStringLiteral("   AND I.ID_ITEM_TABELA_PCP = :id_item_tabela_pcp")
                << QStringLiteral("   AND I.SEQUENCIAL_PRODUTO = :sequencial_produto")
                << QStringLiteral(" GROUP BY I.SITUACAO, I.QUANTIDADE_PRODUZIR, I.TOLERANCIA");
        vincular(q, QStringLiteral("id_tabela_pcp"), c.e.idTabelaPcp);
        vincular(q, QStringLiteral("id_item_tabela_pcp"), c.e.idItemTabelaPcp);
        q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(c.e.sequencialProduto);
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("SITUACAO")).AsString() != QStringLiteral("A") ||
            q.FieldByName(QStringLiteral("LIMITE")).IsNull())
            return std::nullopt;
        const double producao = c.e.unidadeMedidaProduto == QStringLiteral("U")
                                    ? q.FieldByName(QStringLiteral("CAIXAS")).AsFloat() + 1
                                    : q.FieldByName(QStringLiteral("PESO")).AsFloat() + c.e.pesoLiquido;
        if (q.FieldByName(QStringLiteral("LIMITE")).AsFloat() >= producao)
            return std::nullopt;
        TQuery fechar(c.banco);
        fechar.SQL() << QStringLiteral("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C'")
                     << QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :id_item_tabela_pcp")
                     << QStringLiteral("   AND SEQUENCIAL_PRODUTO = :sequencial_produto");
        vincular(fechar, QStringLiteral("id_item_tabela_pcp"), c.e.idItemTabelaPcp);
        fechar.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(c.e.sequencialProduto);
        fechar.ExecSQL();
    } catch (const std::exception&) {
        // The box is valid either way; the item is closed by hand or by a later box.
    }
    return std::nullopt;
}

Resultado idiomaProduto(const Contexto& c)
{
    if (!c.e.validaIdiomaProduto)
        return std::nullopt;
    TQuery q(c.banco);
    q.SQL() << QStringLiteral("SELECT DESCRICAO FROM ORBIS_VEN.PRODUTO_PCP")
            << QStringLiteral(" WHERE SEQUENCIAL_PRODUTO = :sequencial_produto AND ID_IDIOMA = :id_idioma");
    q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(c.e.sequencialProduto);
    vincular(q, QStringLiteral("id_idioma"), c.e.idIdioma);
    q.Open();
    if (!q.IsEmpty())
        return std::nullopt;
    return Recusa{QStringLiteral("Idioma não cadastrado para o produto selecionado!"), 20};
}

Resultado faixaPeso(const Contexto& c)
{
    if (!c.e.validaPesoMinimoMaximo || (c.e.pesoLiquido >= c.e.pesoMinimo && c.e.pesoLiquido <= c.e.pesoMaximo))
        return std::nullopt;
    const QString padrao = QStringLiteral("0.000 Kg");
    return Recusa{QStringLiteral("Peso inválido!") + CR + QStringLiteral("Deve estar entre ") +
                      formatFloat(padrao, c.e.pesoMinimo) + QStringLiteral(" e ") + formatFloat(padrao, c.e.pesoMaximo),
                  23};
}

// The production date may lie at most the company's stock horizon ahead of the server's day.
Resultado horizonteEstoque(const Contexto& c)
{
    if (!c.e.validarDataValidade)
        return std::nullopt;
    TDateTime maiorData = 0;
    try {
        TQuery q(c.banco);
        q.SQL() << QStringLiteral("SELECT NVL(PM.DIAS_FUTUROS_ESTOQUE, 0) DIAS_FUTUROS_ESTOQUE")
                << QStringLiteral("  FROM ORBIS_VEN.PRODUTO P")
                << QStringLiteral("  JOIN ORBIS_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL")
                << QStringLiteral("  JOIN ORBIS_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO")
                << QStringLiteral("  JOIN ORBIS_MAT.PARAMETRO_MATERIAIS PM ON PM.CODIGO_EMPRESA = A.CODIGO_EMPRESA")
                << QStringLiteral(" WHERE P.SEQUENCIAL_PRODUTO = :sequencial_produto");
        q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(c.e.sequencialProduto);
        q.Open();
        if (q.IsEmpty())
            return std::nullopt;
        maiorData = dateOf(c.agora) + q.FieldByName(QStringLiteral("DIAS_FUTUROS_ESTOQUE")).AsFloat();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (maiorData >= dateOf(c.e.dataProducao))
        return std::nullopt;
    return Recusa{QStringLiteral("Data de Produção(") + dateToStr(c.e.dataProducao) + QStringLiteral(") inválida!!") + CR +
                      QStringLiteral("A maior data possível setada nos parâmetros de Materiais (parâmetro \"Dias Futuro "
                                     "Estoque\") é ") +
                      dateToStr(maiorData) + QStringLiteral(".") + CR +
                      QStringLiteral("Altere o parâmetro ou modifique a data de produção na Ordem de Produção."),
                  20};
}

Resultado dataValidade(const Contexto& c)
{
    if (c.e.dataValidade >= c.agora)
        return std::nullopt;
    return Recusa{QStringLiteral("Data de Validade(") + dateToStr(c.e.dataValidade) + QStringLiteral(") inválida!!"),
                  20};
}

bool rendimentoNaDesossa(const Contexto& c)
{
    return c.e.utilizaRendimento && c.e.origemProcessoLinha == QStringLiteral("D");
}

Resultado ordemIniciada(const Contexto& c)
{
    if (!rendimentoNaDesossa(c) || c.e.operacaoProcessoTela == QStringLiteral("RE"))
        return std::nullopt;
    try {
        TQuery q(c.banco);
        q.SQL() << QStringLiteral("SELECT SUBSTR(ORBIS_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(:id_tabela_pcp), 1, 30)")
                << QStringLiteral("       SITUACAO FROM DUAL");
        vincular(q, QStringLiteral("id_tabela_pcp"), c.e.idTabelaPcp);
        q.Open();
        if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() == QStringLiteral("Iniciada"))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return Recusa{QStringLiteral("Ordem de Produção não Iniciada pelo Controle de Produção!"), 25};
}

// The yield parameter: the product's family has a raw material that some product is made of.
Resultado parametroRendimento(const Contexto& c)
{
    if (!rendimentoNaDesossa(c) || c.e.producao != 1)
        return std::nullopt;
    try {
        TQuery q(c.banco);
        q.SQL() << QStringLiteral("SELECT COUNT(*) QUANTIDADE")
                << QStringLiteral("  FROM ORBIS_VEN.PRODUTO P")
                << QStringLiteral("  JOIN ORBIS_PCP.GRUPO G ON G.ID_GRUPO = P.ID_GRUPO")
                << QStringLiteral("  JOIN ORBIS_PCP.FAMILIA F ON F.ID_FAMILIA = G.ID_FAMILIA")
                << QStringLiteral("  JOIN ORBIS_PCP.FAMILIA_MATERIA_PRIMA FM ON FM.ID_FAMILIA = F.ID_FAMILIA")
                << QStringLiteral("  JOIN ORBIS_MAT.MATERIAL M ON M.CODIGO_MATERIAL = FM.CODIGO_MATERIAL")
                << QStringLiteral("  JOIN ORBIS_VEN.PRODUTO PM ON PM.CODIGO_MATERIAL = M.CODIGO_MATERIAL")
                << QStringLiteral(" WHERE P.CODIGO_PRODUTO = :codigo_produto");
        q.ParamByName(QStringLiteral("codigo_produto")).setAsString(c.e.codigoProduto.trimmed());
        q.Open();
        if (q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() > 0)
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return Recusa{QStringLiteral("Rendimento ativado!!!") + CR + QStringLiteral("Produto ") + c.e.codigoProduto.trimmed() +
                      QStringLiteral(" não possui \"parâmetro de rendimento\" cadastrado.") + CR +
                      QStringLiteral("Processo abortado!"),
                  25};
}

Resultado saldoRastreio(const Contexto& c)
{
    if (c.e.idRastreioOrigem.isEmpty() || c.e.idRastreioOrigem.isNull())
        return std::nullopt;
    const TRastreioOrigem rastreio = CarregarRastreioOrigem(c.banco, c.e.idRastreioOrigem.toDouble());
    if (c.e.pesoLiquido <= rastreio.saldoProduzir || rastreio.unidadeMedida.toUpper() != QStringLiteral("KG"))
        return std::nullopt;
    const QString padrao = QStringLiteral("#####0.00");
    return Recusa{QStringLiteral("Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: ") +
                      formatFloat(padrao, rastreio.pesoRecepcionado) + QStringLiteral(" Kg, Quantidade Produzida ") +
                      formatFloat(padrao, rastreio.pesoProduzido) + QStringLiteral(" Kg. Ordem de Recebimento ") +
                      floatToStr(rastreio.idOrdemRecebimento) + QStringLiteral(" de ") +
                      dateToStr(rastreio.dataRecebimento) + QStringLiteral(" ID. Rastreio: ") +
                      floatToStr(rastreio.idRastreioOrigem),
                  18};
}

// The order, the box and the item; lines of origin "T" and reprocessing screens have none to check.
constexpr Verificacao kVerificacoesOrdem[] = {
    ordemProducao, lote, produto, quantidadePecas, tara, pesoZerado, quantidadeMinima, quantidadeMaxima,
    situacaoItem, fecharItemAtingido, idiomaProduto, faixaPeso,
};
constexpr Verificacao kVerificacoesFinais[] = {
    horizonteEstoque, dataValidade, ordemIniciada, parametroRendimento, saldoRastreio,
};

bool semVerificacoesDaOrdem(const TEtiqueta& e)
{
    return e.origemProcessoLinha == QStringLiteral("T") || e.operacaoProcessoTela == QStringLiteral("RE") ||
           e.operacaoProcessoTela == QStringLiteral("RP");
}

Resultado primeiraRecusa(const Contexto& c)
{
    if (Resultado r = pecasDisponiveis(c))
        return r;
    if (c.e.origemProcessoLinha == QStringLiteral("T")) {
        if (Resultado r = codigoFabrica(c))
            return r;
    }
    if (!semVerificacoesDaOrdem(c.e)) {
        for (Verificacao verificar : kVerificacoesOrdem)
            if (Resultado r = verificar(c))
                return r;
    }
    for (Verificacao verificar : kVerificacoesFinais)
        if (Resultado r = verificar(c))
            return r;
    return std::nullopt;
}

} // namespace

bool ValidarEtiqueta(TrabalhoEtiqueta& trabalho)
{
    const Contexto contexto{trabalho.etiqueta, trabalho.dataBaseNameThread, DataServidor()};
    const Resultado recusa = primeiraRecusa(contexto);
    if (!recusa)
        return true;
    if (!recusa->mensagem.isEmpty())
        trabalho.MostrarMensagem(recusa->mensagem, recusa->fonte, true);
    return false;
}

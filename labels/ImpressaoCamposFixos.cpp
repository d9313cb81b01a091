/*
 * Prints one copy of a label whose columns are described by layout rows in the database. The
 * rendering opens the label query with the job's parameters, wraps it in an outer SELECT built
 * from the layout's fields, and turns the rows into a temporary file or into text sent straight to
 * the port. A rendering that throws becomes the operator's layout message and an undo of the job's
 * stages, and a file that fails to print is undone too. One object serves one copy: its fields
 * carry the file's path and whether the undo has run from step to step.
 */
#include "ImpressaoCamposFixos.h"

#include "ArquivoEtiqueta.h"
#include "DesfazerEtiqueta.h"
#include "EImpressora.h"
#include "AtualizarRegistroAbate.h"
#include "EnviarTextoImpressora.h"
#include "ImprimirArquivoPorta.h"
#include "MontarColunaLayout.h"
#include "NumberFormat.h"
#include "RotinasAuxiliares.h"
#include "Spooler.h"
#include "TQuery.h"
#include "TextoHexadecimal.h"
#include "VincularParametroEtiqueta.h"
#include "VocabularioEtiqueta.h"

#include <QFile>

#include <optional>
#include <stdexcept>

namespace {

constexpr qint32 kFonteGrande = 20;
constexpr qint32 kFontePequena = 9;
const QString kCR = QStringLiteral("\r");

// Stops the rendering; its text ends the operator's layout-error message.
class EErroLayout : public std::runtime_error {
public:
    explicit EErroLayout(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// The label file goes away however the copy ends: printed, failed or never printed.
struct ArquivoTemporario {
    // Runs when the owning ImpressaoCamposFixos ends, after any printing. An empty path means the
    // copy never reached the writing of a file.
    ~ArquivoTemporario()
    {
        if (!caminho.isEmpty())
            QFile::remove(caminho);
    }
    QString caminho;
};

// Where the rendering left the copy.
enum class Renderizada { NaoImpressa, EmArquivo, EnviadaDireto };

TipoColunaEtiqueta tipoDoValor(const TVariant& valor)
{
    if (valor.isNumeric())
        return TipoColunaEtiqueta::Numero;
    if (valor.type() == TVarType::Date)
        return TipoColunaEtiqueta::Data;
    if (valor.type() == TVarType::UString || valor.type() == TVarType::OleStr)
        return TipoColunaEtiqueta::Texto;
    return TipoColunaEtiqueta::Outro;
}

// The layer reports no column types, so the first value that is not null tells; a column null
// on every row renders empty whatever its type, as text. A column the query lacks fails here.
TipoColunaEtiqueta tipoDaColuna(TQuery& dados, const QString& coluna)
{
    // Looked up before the loop, so a missing column throws even when the query has no rows.
    const int indice = dados.FieldByName(coluna).Index();
    // Rewinds for each column, since the previous one left the cursor at its first value. With
    // null, null, 12.5 the third row decides: Numero.
    for (dados.First(); !dados.Eof(); dados.Next()) {
        const TVariant valor = dados.Fields(indice).AsVariant();
        if (!valor.isNull())
            return tipoDoValor(valor);
    }
    return TipoColunaEtiqueta::Texto;
}

QString comandoEtiqueta(const QStringList& colunas, const QString& sqlEtiqueta)
{
    // A layout that yields no columns still needs a valid SELECT; the NULL column keeps the row
    // count, so the check for an empty result works as usual.
    if (colunas.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + sqlEtiqueta + u')';
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + kCR + QStringLiteral("   FROM (") +
           sqlEtiqueta + u')';
}

class ImpressaoCamposFixos {
public:
    ImpressaoCamposFixos(TrabalhoEtiqueta& trabalho, const CabecalhoLayoutEtiqueta& layout)
        : trabalho_(trabalho), layout_(layout), banco_(trabalho.dataBaseNameThread)
    {
    }

    bool imprimir()
    {
        // Stays NaoImpressa when the rendering throws, which makes the result below false without
        // touching any printer.
        Renderizada renderizada = Renderizada::NaoImpressa;
        try {
            renderizada = renderizar();
        } catch (const std::exception& erro) {
            // Outside the try's reach: an undo that throws in here leaves imprimir and ends in the
            // caller.
            erroDeLayout(QString::fromUtf8(erro.what()));
        }
        // Done for a failed or empty rendering as well; only a layout with id 0 is passed over.
        if (layout_.id != 0)
            SetarDataUtilizacaoLayout(banco_, layout_.id);
        // A copy sent directly has already gone out, so only one left in a file is printed here.
        const bool impressa = renderizada == Renderizada::EnviadaDireto
                              || (renderizada == Renderizada::EmArquivo && imprimirArquivo());
        // A slaughter record is marked printed only when its label came out.
        if (impressa)
            AtualizarRegistroAbate(trabalho_);
        return impressa;
    }

private:
    Renderizada renderizar()
    {
        // Throws rather than returning nothing, so the dereference further down always has a name.
        const std::optional<QString> nomeArquivo = escolherNomeArquivo();
        if (!layout_.ativo) {
            const QString mensagem = QStringLiteral("O Layout Informado(") + floatToStr(layout_.id) +
                                     QStringLiteral(") encontra-se inativo! Por favor, verifique!");
            // The operator sees this text twice: here on its own, then at the end of the layout
            // error that the throw leads to.
            avisar(mensagem, kFonteGrande);
            throw EErroLayout(mensagem);
        }
        // SQL given by the job replaces the layout's when it is not blank; the columns still come
        // from the layout's fields.
        const QString sqlEtiqueta = trabalho_.etiqueta.sqlFixaImpressao.trimmed().isEmpty()
                                        ? layout_.sql
                                        : trabalho_.etiqueta.sqlFixaImpressao.trimmed();
        TQuery dados(banco_);
        // Must come before montarColunas, which reads the rows of this query to find the column
        // types.
        abrirDados(dados, sqlEtiqueta);
        const QStringList colunas = montarColunas(dados);

        TQuery etiqueta(banco_);
        etiqueta.SQL() << comandoEtiqueta(colunas, sqlEtiqueta);
        // The label query sits whole inside the outer one, so its parameters reappear there under
        // the same names and take the values already bound.
        for (const TParam& param : dados.Params())
            etiqueta.ParamByName(param.Name()).setValue(param.Value());
        etiqueta.Open();
        if (etiqueta.IsEmpty()) {
            // Shows its own message and undoes the stages itself, so this is a normal return and
            // not a layout error.
            semDados(etiqueta);
            return Renderizada::NaoImpressa;
        }
        // Read only after montarColunas, which may have just set it because of a Unicode field.
        if (trabalho_.Impressaodll)
            return enviarDireto(etiqueta) ? Renderizada::EnviadaDireto : Renderizada::NaoImpressa;
        gravarArquivo(etiqueta, *nomeArquivo);
        return Renderizada::EmArquivo;
    }

    // Taken even for a copy that goes straight to the port: a folder too full stops any copy.
    std::optional<QString> escolherNomeArquivo() const
    {
        const QString pasta = DiretorioTemporario() + QStringLiteral("ORBIS/");
        std::optional<QString> nome =
            NomeArquivoEtiqueta(pasta, trabalho_.etiqueta.numeroCaixa, &QDateTime::currentDateTime);
        if (!nome)
            throw EErroLayout(QStringLiteral("Não há nome livre para o arquivo de etiqueta da caixa ") +
                              trabalho_.etiqueta.numeroCaixa + QStringLiteral(" em ") + pasta);
        return nome;
    }

    void abrirDados(TQuery& dados, const QString& sqlEtiqueta)
    {
        dados.SQL() << sqlEtiqueta;
        // Built from the SQL actually chosen, so the parameters match the job's own statement as
        // well as the layout's.
        const auto parametros = MontarParametrosEtiqueta(
            trabalho_.etiqueta, sqlEtiqueta, {TipoLayoutEtiqueta::CamposFixos, trabalho_.quantidadeEtiquetasInternas});
        for (int i = 0; i < parametros->Count(); ++i) {
            const TParametrosEtiqueta& entrada = parametros->Get(i);
            VincularParametroEtiqueta(dados.ParamByName(entrada.nome), entrada);
        }
        dados.Open();
    }

    std::vector<CampoLayout> lerCampos()
    {
        TQuery query(banco_);
        // Both tables have an ORDEM, hence the alias. The sort fixes the order of the label's
        // columns: record 1 fields 1 and 2, then record 2 field 1.
        query.SQL() << QStringLiteral("SELECT r.ordem ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO,")
                    << QStringLiteral("       l.ORDEM, l.NOME, l.TIPO, l.CONTEUDO, l.FORMATO, l.TAMANHO,")
                    << QStringLiteral("       l.ELIMINA_ESPACO_VAZIO, r.FIXO")
                    << QStringLiteral("  FROM ORBIS_VEN.LAYOUT_EXP_CAMPO l")
                    << QStringLiteral("  JOIN ORBIS_VEN.layout_exp_registro r")
                    << QStringLiteral("    ON r.id_layout_exp_registro = l.id_layout_exp_registro")
                    << QStringLiteral(" WHERE r.id_layout_exp = :id_layout_exp")
                    << QStringLiteral(" ORDER BY r.ordem, l.ordem");
        query.ParamByName(QStringLiteral("id_layout_exp")).setAsFloat(layout_.id);
        query.Open();
        std::vector<CampoLayout> campos;
        for (; !query.Eof(); query.Next()) {
            const TField tamanho = query.FieldByName(QStringLiteral("TAMANHO"));
            // Filled by position, so the values must keep the order of CampoLayout's members. A
            // null TAMANHO stays "no size", distinct from 0.
            campos.push_back({query.FieldByName(QStringLiteral("ORDEM_REGISTRO")).AsInteger(),
                              query.FieldByName(QStringLiteral("ORDEM")).AsInteger(),
                              query.FieldByName(QStringLiteral("NOME")).AsString(),
                              query.FieldByName(QStringLiteral("TIPO")).AsString(),
                              query.FieldByName(QStringLiteral("CONTEUDO")).AsString(),
                              query.FieldByName(QStringLiteral("FORMATO")).AsString(),
                              tamanho.IsNull() ? std::nullopt : std::optional<qint32>(tamanho.AsInteger()),
                              query.FieldByName(QStringLiteral("ELIMINA_ESPACO_VAZIO")).AsInteger() == 1,
                              query.FieldByName(QStringLiteral("FIXO")).AsInteger() == 1});
        }
        return campos;
    }

    // Each column preceded by a blank; a field holding Unicode text sends the copy to the port.
    QStringList montarColunas(TQuery& dados)
    {
        QStringList colunas;
        for (const CampoLayout& campo : lerCampos()) {
            // For a value field, conteudo is the name of a column of the label query; one that is
            // not there throws and ends as a layout error. Other fields need no type lookup.
            const TipoColunaEtiqueta tipo =
                campo.deValor() ? tipoDaColuna(dados, campo.conteudo) : TipoColunaEtiqueta::Outro;
            if (const std::optional<QString> coluna = MontarColunaLayout(campo, tipo))
                colunas << u' ' + *coluna;
            // Tested even when the field produced no column. The flag belongs to the job and
            // nothing in this class clears it, so it outlasts this copy.
            if (campo.unicode())
                trabalho_.Impressaodll = true;
        }
        return colunas;
    }

    void semDados(TQuery& etiqueta)
    {
        QString mensagem = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (") +
                           floatToStr(layout_.id) + QStringLiteral(") ! Parametros: ");
        for (const TParam& param : etiqueta.Params())
            mensagem += param.Name() + QStringLiteral(" = ") + ValorParametroComoTexto(param.Value()) + kCR;
        mensagem += QStringLiteral("Total parametros: ") + QString::number(etiqueta.Params().size());
        // Undone before the message is shown. If the undo throws, imprimir's handler reports a
        // layout error instead and tries the undo again with reason "03-".
        desfazer(MotivoDesfazer::kSemDados + mensagem);
        avisar(mensagem, kFonteGrande);
    }

    // A port that refuses leaves the copy unprinted without a word: the port's failure is no
    // fault of the layout, and nothing was written that needs undoing.
    bool enviarDireto(TQuery& etiqueta)
    {
        // Values are run together across columns and rows with no separator, unlike the file's
        // lines. A column whose name contains "UNICODE", in capitals, holds hexadecimal text and
        // is decoded first.
        QString texto;
        for (etiqueta.First(); !etiqueta.Eof(); etiqueta.Next())
            for (const ColunaEtiqueta& coluna : ColunasDaLinhaAtual(etiqueta))
                texto += coluna.nome.contains(QStringLiteral("UNICODE")) ? HexParaTexto(coluna.valor.toLatin1())
                                                                         : coluna.valor;
        try {
            // Only EImpressora means a refused port; any other exception goes on to imprimir and
            // is handled as a layout error.
            EnviarTextoImpressora(texto, trabalho_.etiqueta.portaImpressora);
            return true;
        } catch (const EImpressora&) {
            return false;
        }
    }

    void gravarArquivo(TQuery& etiqueta, const QString& nome)
    {
        QStringList linhas;
        for (etiqueta.First(); !etiqueta.Eof(); etiqueta.Next())
            linhas << LinhasDaEtiqueta(ColunasDaLinhaAtual(etiqueta));
        // Set before the writing, so a file left half written by a failure is removed as well.
        arquivo_.caminho = nome;
        GravarArquivoEtiqueta(nome, linhas);
    }

    bool imprimirArquivo()
    {
        const TEtiqueta& e = trabalho_.etiqueta;
        // The two routines report differently: the spooler returns 0 for success, while
        // ImprimirArquivoPorta returns true for a failure.
        const bool falhou =
            e.usaSpoolImpressora
                ? ImprimirArquivoSpooler(arquivo_.caminho, QString(),
                                         [this](const QString& mensagem) { avisar(mensagem, kFontePequena); }) != 0
                : ImprimirArquivoPorta(arquivo_.caminho, e.portaImpressora,
                                       [this](const QString& mensagem) { avisar(mensagem, kFonteGrande); });
        // This runs after imprimir's try block, so an undo that throws here passes to the caller.
        if (falhou)
            desfazer(MotivoDesfazer::kFalhaImpressao);
        return !falhou;
    }

    void erroDeLayout(const QString& erro)
    {
        const QString mensagem = QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !") + kCR +
                                 floatToStr(layout_.id) + QStringLiteral(" - ") + layout_.descricao + u'!' + kCR +
                                 kCR + erro;
        // Shown before the undo, so the operator learns of the layout error even if the undo then
        // throws.
        avisar(mensagem, kFontePequena);
        desfazer(MotivoDesfazer::kLayout + mensagem);
    }

    // A rollback that failed did nothing (one transaction), so a later one may still run.
    void desfazer(const QString& motivo)
    {
        // Keeps a copy's stages from being undone twice when more than one failure path is taken.
        if (desfeita_)
            return;
        DesfazerEtiqueta(trabalho_.etiqueta, motivo);
        // Set only after the call returns; a throw leaves it false, which is what lets a later
        // attempt run.
        desfeita_ = true;
    }

    void avisar(const QString& mensagem, qint32 fonte) { trabalho_.MostrarMensagem(mensagem, fonte, true); }

    TrabalhoEtiqueta& trabalho_;
    // Held by reference, like the job, so both must outlive the object.
    const CabecalhoLayoutEtiqueta& layout_;
    const QString banco_;
    bool desfeita_ = false;
    ArquivoTemporario arquivo_;
};

} // namespace

bool ImprimirCamposFixos(TrabalhoEtiqueta& trabalho, const CabecalhoLayoutEtiqueta& layout)
{
    // The temporary lives until imprimir has returned, so the label file is deleted before the
    // caller gets the result.
    return ImpressaoCamposFixos(trabalho, layout).imprimir();
}

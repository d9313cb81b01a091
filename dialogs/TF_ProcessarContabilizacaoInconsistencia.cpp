#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "DateFormat.h"
#include "NumberFormat.h"
#include "RotinasAuxiliares.h"
#include "TModeloConsulta.h"
#include "TQuery.h"
#include "TRodapeGrade.h"
#include "TratadorExcecoes.h"

#include <QHeaderView>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>
#include <memory>
#include <stdexcept>

namespace {

std::vector<TColunaConsulta> Colunas()
{
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        {QStringLiteral("Empresa"), QStringLiteral("CODIGO_EMPRESA"), esquerda, {}},
        {QStringLiteral("Data"), QStringLiteral("DATA"), esquerda,
         [](const TVariant& v) { return dateToStr(v.toDateTime()); }},
        {QStringLiteral("Chave"), QStringLiteral("CHAVE"), esquerda, {}},
        {QStringLiteral("Espécie"), QStringLiteral("ESPECIE"), esquerda, {}},
        {QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), esquerda, {}},
        {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), esquerda, {}},
    };
}

// Widths of every column but the last, which takes the rest of the grid.
constexpr int kLarguras[] = {76, 74, 69, 126, 146};

std::unique_ptr<TQuery> ConsultaInconsistencias()
{
    auto consulta = std::make_unique<TQuery>(kDataBase);
    consulta->SQL() = QStringList{QStringLiteral("select i.*,"),
                                  QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                                  QStringLiteral("  from orbis_fis.inconsistencia_contabilizacao i"),
                                  QStringLiteral("order by i.data,"),
                                  QStringLiteral("         i.especie")};
    return consulta;
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    ToolBar1->addSeparator();
    B_Imprime = BotaoBarra(QStringLiteral("&Imprime"), false);
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    connect(B_Imprime, &QToolButton::clicked, this, Protegido(B_Imprime, [this] { B_ImprimeClick(); }));

    DS_Inconsistencia = new TModeloConsulta(Colunas(), this);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(DS_Inconsistencia);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->hide();
    for (int coluna = 0; coluna < int(std::size(kLarguras)); ++coluna)
        cxGrid1->setColumnWidth(coluna, kLarguras[coluna]);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1Rodape = new TRodapeGrade(cxGrid1, 0, this);
    Conteudo()->setSpacing(0);
    Conteudo()->addWidget(cxGrid1, 1);
    Conteudo()->addWidget(cxGrid1Rodape);

    Relatorio.BeforePrint = [this] { RelatorioBeforePrint(); };

    FormCreate();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresaAtual().toDouble());
    // Two reads of the server's clock, as the period runs from one to the other.
    const QString inicio = dateToStr(DataServidor());
    const QString fim = dateToStr(DataServidor());
    sPeriodoContabil = inicio + QStringLiteral(" a ") + fim;
    DS_Inconsistencia->Abrir(ConsultaInconsistencias());
    Q_Inconsistencia = DS_Inconsistencia->Consulta();
    AtualizarRodape();
}

void TF_ProcessarContabilizacaoInconsistencia::ReabrirInconsistencias()
{
    DS_Inconsistencia->Reabrir();
    AtualizarRodape();
}

void TF_ProcessarContabilizacaoInconsistencia::AtualizarRodape()
{
    // Every row counts, not only those the grid has read so far; the query keeps the rest for the
    // grid to take as it scrolls.
    cxGrid1Rodape->setTexto(formatFloat(QStringLiteral("Total:,0"), Q_Inconsistencia->RecordCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull())
        throw std::runtime_error("Nenhuma impressora padrão instalada para imprimir o relatório.");
    QPrinter impressora(padrao, QPrinter::HighResolution);
    Imprimir(impressora);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    Relatorio.pplbEmpresa = sEmpresaContabil;
    Relatorio.pplbPeriodo = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::Imprimir(QPrinter& impressora)
{
    Relatorio.DefinirLinhas(LinhasRelatorio());
    Relatorio.ConfigurarPagina(impressora);
    Relatorio.Imprimir(impressora);
}

std::vector<TLinhaInconsistenciaContabil> TF_ProcessarContabilizacaoInconsistencia::LinhasRelatorio()
{
    // The grid takes the rows it has not read yet first: walking the query from its first row
    // leaves it at its end, where the grid would look for more.
    DS_Inconsistencia->LerTudo();
    TQuery& q = *Q_Inconsistencia;
    std::vector<TLinhaInconsistenciaContabil> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back({q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsVariant(),
                          q.FieldByName(QStringLiteral("DATA")).AsVariant(),
                          q.FieldByName(QStringLiteral("CHAVE")).AsVariant(),
                          q.FieldByName(QStringLiteral("ESPECIE")).AsString(),
                          q.FieldByName(QStringLiteral("DOCUMENTO")).AsString(),
                          q.FieldByName(QStringLiteral("DESCRICAO_ERRO")).AsString()});
    return linhas;
}

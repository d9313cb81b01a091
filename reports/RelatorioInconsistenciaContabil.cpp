/*
 * Builds the three bands of the accounting inconsistency list and hands them to TLayoutBandas,
 * which calls back for the elements of each place it lays out. Imprimir runs BeforePrint first,
 * takes the print date and the band width once, and then lets the bands read the rows and header
 * texts straight from the object. The printer must already have the layout of ConfigurarPagina,
 * since the band width is read from it. Only the description can make a row higher than its band.
 */
#include "RelatorioInconsistenciaContabil.h"

#include "DateFormat.h"
#include "LayoutBandas.h"
#include "TextoArial.h"

#include <QPageLayout>
#include <QPrinter>

namespace {

// Millimetres from the left and top of each band.
constexpr double kAlturaCabecalho = 38.1;
// The least height of a row: a description that needs 10 mm gets 10 mm, one that needs 3 mm still
// gets 3.704. On A4 the margins leave about 271.6 mm, and the header and the footer leave about
// 228.5 mm of that, room for 61 rows of this height.
constexpr double kAlturaDetalhe = 3.704;
constexpr double kAlturaRodape = 5.027;
constexpr double kMargemPagina = 6.35;
constexpr double kMargemInferior = 19.05;
constexpr double kLarguraRegra = 202.142;
constexpr double kEspessuraRegra = 0.75;
constexpr double kEsquerdaDescricao = 107.95;
constexpr double kLarguraDescricao = 85.461;

TElementoRelatorio Regra(double esquerda, double topo)
{
    return TElementoRelatorio::Linha(QPointF(esquerda, topo), QPointF(esquerda + kLarguraRegra, topo),
                                     kEspessuraRegra);
}

std::vector<TElementoRelatorio> Cabecalho(const QString& empresa, const QString& periodo)
{
    const TFonteRelatorio italico = FonteArial(9, false, true);
    const TFonteRelatorio titulos = FonteArial(8);
    constexpr double kTopoTitulos = 33.338;
    return {
        TextoUmaLinha(99.748, 11.377, 97.102, QStringLiteral("Relação Inconsistências Contabilização"),
                      FonteArial(14, true), Qt::AlignRight | Qt::AlignTop),
        Regra(0.265, 18.256),
        TextoUmaLinha(0.794, 20.638, 15.61 - 0.794, QStringLiteral("Empresa:"), italico),
        TextoUmaLinha(15.61, 20.638, 113.242, empresa, italico),
        TextoUmaLinha(2.117, 25.4, 15.61 - 2.117, QStringLiteral("Período:"), italico),
        TextoUmaLinha(15.61, 25.4, 67.733, periodo, italico),
        Regra(0, 32.808),
        TextoUmaLinha(0.794, kTopoTitulos, 13.229 - 0.794, QStringLiteral("Empresa"), titulos),
        TextoUmaLinha(13.229, kTopoTitulos, 40.217 - 13.229, QStringLiteral("Data"), titulos),
        TextoUmaLinha(40.217, kTopoTitulos, 49.477 - 40.217, QStringLiteral("Chave"), titulos),
        TextoUmaLinha(49.477, kTopoTitulos, 86.519 - 49.477, QStringLiteral("Espécie"), titulos),
        TextoUmaLinha(86.519, kTopoTitulos, kEsquerdaDescricao - 86.519, QStringLiteral("Documento"), titulos),
        TextoUmaLinha(kEsquerdaDescricao, kTopoTitulos, kLarguraDescricao, QStringLiteral("Descrição"), titulos),
        Regra(0, 37.306),
    };
}

// Null and empty values are caught before the conversion and give a blank cell. Dates go through
// dateToStr, as the footer's date does, so both show the same form.
QString Texto(const TVariant& valor)
{
    if (valor.isNull() || valor.isEmpty())
        return QString();
    return valor.type() == TVarType::Date ? dateToStr(valor.toDateTime()) : valor.toString();
}

// The whole description, wrapped in its column and as high as the band is at its place.
TElementoRelatorio Descricao(const TLinhaInconsistenciaContabil& linha, double altura)
{
    // Imprimir measures this same element to size the row, so the font, width and wrapping set
    // here decide both the row's height and the painted text.
    return TElementoRelatorio::Texto(QRectF(kEsquerdaDescricao, 0, kLarguraDescricao, altura), linha.DESCRICAO_ERRO,
                                     FonteArial(8), Qt::AlignLeft | Qt::AlignTop, true);
}

std::vector<TElementoRelatorio> Detalhe(const TLinhaInconsistenciaContabil& linha, double altura)
{
    const TFonteRelatorio fonte = FonteArial(8);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    return {
        TextoUmaLinha(0.529, 0, 11.113, Texto(linha.CODIGO_EMPRESA), fonte, direita),
        TextoUmaLinha(13.229, 0, 16.933, Texto(linha.DATA), fonte),
        TextoUmaLinha(30.956, 0, 17.463, Texto(linha.CHAVE), fonte, direita),
        TextoUmaLinha(49.213, 0, 35.983, linha.ESPECIE, fonte),
        TextoUmaLinha(86.519, 0, 20.638, linha.DOCUMENTO, fonte),
        Descricao(linha, altura),
    };
}

std::vector<TElementoRelatorio> Rodape(const TContextoBanda& contexto, const QString& emissao, double larguraBanda)
{
    const TFonteRelatorio fonte = FonteArial(9);
    constexpr double kTopo = 0.529;
    constexpr double kEsquerdaEmissao = 138.377;
    constexpr double kEsquerdaData = 153.723;
    constexpr double kEsquerdaPagina = 178.859;
    constexpr double kEsquerdaNumero = 194.998;
    return {
        Regra(0, 0),
        TextoUmaLinha(0, kTopo, kEsquerdaEmissao, QStringLiteral("Orbis - Sistemas Corporativos - RB"), fonte),
        TextoUmaLinha(kEsquerdaEmissao, kTopo, kEsquerdaData - kEsquerdaEmissao, QStringLiteral("Emissão:"), fonte),
        TextoUmaLinha(kEsquerdaData, kTopo, kEsquerdaPagina - kEsquerdaData, emissao, fonte),
        TextoUmaLinha(kEsquerdaPagina, kTopo, kEsquerdaNumero - kEsquerdaPagina, QStringLiteral("Pag.:"), fonte),
        // Up to the band's edge: a longer page number grows to the left.
        TextoUmaLinha(kEsquerdaNumero, kTopo, larguraBanda - kEsquerdaNumero, QString::number(contexto.pagina), fonte,
                      Qt::AlignRight | Qt::AlignTop),
    };
}

} // namespace

// Replaces the rows as a whole. Imprimir does not use them up, so a second print without a new
// call repeats them.
void TRelatorioInconsistenciaContabil::DefinirLinhas(std::vector<TLinhaInconsistenciaContabil> linhas)
{
    linhas_ = std::move(linhas);
}

void TRelatorioInconsistenciaContabil::ConfigurarPagina(QPrinter& impressora) const
{
    // The designed 210.079 x 296.863 mm is A4 as the designer measured it; matched to A4, the
    // printer is asked for its A4 paper.
    impressora.setPageLayout(QPageLayout(QPageSize(QSizeF(210.079, 296.863), QPageSize::Millimeter),
                                         QPageLayout::Portrait,
                                         QMarginsF(kMargemPagina, kMargemPagina, kMargemPagina, kMargemInferior),
                                         QPageLayout::Millimeter));
}

int TRelatorioInconsistenciaContabil::Imprimir(QPrinter& impressora)
{
    // Runs before anything is read, because the hook may change the header texts and even replace
    // the rows, whose count is taken at the end.
    if (BeforePrint)
        BeforePrint();
    // Taken once, so a print that runs past midnight shows the same date in every footer.
    const QString emissao = dateToStr(currentDateTime());
    const double larguraBanda = impressora.pageLayout().paintRect(QPageLayout::Millimeter).width();
    // The callbacks refer to this object, the printer and the locals above, so the layout must not
    // outlive this call. A row is measured with a box of height 0, as its height is what is being
    // asked; Detalhe then receives the height granted to the row as c.altura.
    const TLayoutBandas layout(
        TBanda{kAlturaCabecalho, [this](const TContextoBanda&) { return Cabecalho(pplbEmpresa, pplbPeriodo); }},
        TBanda{kAlturaDetalhe, [this](const TContextoBanda& c) { return Detalhe(linhas_[c.linha], c.altura); },
               [this, &impressora](int linha) { return Descricao(linhas_[linha], 0).AlturaNecessaria(impressora); }},
        TBanda{kAlturaRodape, [&](const TContextoBanda& c) { return Rodape(c, emissao, larguraBanda); }});
    return layout.Imprimir(impressora, int(linhas_.size()));
}

#include "CanalImpressoraTexto.h"

#include "ImpressoraAtual.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

CanalImpressoraTexto::CanalImpressoraTexto() = default;

// A channel dropped without fechar must not print what it has.
CanalImpressoraTexto::~CanalImpressoraTexto()
{
    if (painter_ && painter_->isActive()) {
        printer_->abort();
        painter_->end();
    }
}

void CanalImpressoraTexto::abrir()
{
    const QString nome = NomeImpressoraAtual();
    if (nome.isEmpty())
        throw EFalhaCanal(EtapaCanal::Selecao, QStringLiteral("nenhuma impressora instalada"));
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPrinterName(nome);
    if (!printer_->isValid() || printer_->printerName() != nome)
        throw EFalhaCanal(EtapaCanal::Selecao,
                          QStringLiteral("impressora %1 não utilizável pelo Qt").arg(nome));
    printer_->setDocName(QStringLiteral("Spooler Document Name"));
    // The job starts here, as opening a printer port does; a printer refusing it fails the open.
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get()))
        throw EFalhaCanal(EtapaCanal::Abertura,
                          QStringLiteral("impressão não iniciada na impressora %1").arg(nome));
    texto_.clear();
}

void CanalImpressoraTexto::escrever(const QString& texto)
{
    texto_ += texto;
}

void CanalImpressoraTexto::fechar()
{
    if (!painter_ || !painter_->isActive())
        throw EFalhaCanal(EtapaCanal::Fechamento, QStringLiteral("impressão não iniciada"));
    pintarLinhas();
    const bool entregue = painter_->end();
    texto_.clear();
    if (!entregue)
        throw EFalhaCanal(EtapaCanal::Fechamento,
                          QStringLiteral("impressão não entregue à impressora %1").arg(printer_->printerName()));
}

void CanalImpressoraTexto::pintarLinhas()
{
    QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    fonte.setPointSize(10);
    painter_->setFont(fonte);
    const QFontMetrics medidas(fonte, printer_.get());
    const int altura = painter_->viewport().height();

    QStringList linhas = texto_.split(QLatin1Char('\n'));
    // Text ending in a line break has no further line to print.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();

    int base = medidas.ascent();
    for (QString linha : linhas) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (base + medidas.descent() > altura) {
            printer_->newPage();
            base = medidas.ascent();
        }
        painter_->drawText(0, base, linha);
        base += medidas.lineSpacing();
    }
}

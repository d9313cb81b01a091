#include "ErrorTablePdf.h"

#include "ConsultasEstacao.h"
#include "RelatorioTabelaErros.h"
#include "Session.h"

#include <QPrinter>

#include <stdexcept>

int saveErrorTable(oracle::Session& session, const QString& pdfPath)
{
    std::vector<TLinhaTabelaErros> rows;
    oracle::Cursor cursor = session.query(ConsultasEstacao::TabelaErros().join(u'\n').toStdString());
    const auto text = [&](int column) {
        return cursor.value(column).isNull() ? QString() : QString::fromStdString(cursor.value(column).asText());
    };
    while (cursor.next())
        rows.push_back({text(0), text(1), text(2), text(3)});

    // The logo of company 1, as the station reads it for the company it runs for.
    TRelatorioTabelaErros report([&session] {
        oracle::Cursor logo = session.query("SELECT LOGOTIPO FROM ORBIS_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
        if (!logo.next() || logo.value(0).isNull())
            return QImage();
        const oracle::Value::Blob& bytes = logo.value(0).asBlob();
        return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    });
    report.DefinirLinhas(std::move(rows));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    report.ConfigurarPagina(printer);
    const int pages = report.Imprimir(printer);
    if (printer.printerState() == QPrinter::Error)
        throw std::runtime_error("cannot write " + pdfPath.toStdString());
    return pages;
}
